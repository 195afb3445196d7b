// The page's replay of the search: plain functions, with nothing of the page in them, so that
// Node's own test runner can try them. From the adjacency lists that the program printed last,
// in its order, they run the program's breadth-first search from any root, as its bfs does, and
// answer every move of it: the state after each move, the sentence that tells it, the lines of
// the program's code that it runs, and the trace that the program prints by then.
//
// The steps are the frames' own: step 0 is the root's Enqueue, step s the s-th Dequeue with all
// of its list examined. Move 0 of a step s >= 1 takes its vertex from the front of the queue and
// gets its list; move k examines the k-th entry of that list. Step 0 has one move.
"use strict";

const Search = (function () {
  // The line the program's getAdjVertices prints for v's list, as either search fetches it.
  const listLine = (v, list) =>
    "getAdjVertices() find vertices adjacent to " + v + ": " + list.map((w) => w + ", ").join("");

  // Runs the search from root over lists (lists[v]: v's neighbours, in the order of v's list)
  // and answers it move by move, in O(N + E): for each step its vertex and its moves, each move
  // with what it did; then the order in which the vertices were queued, and the two arrays as
  // the program prints them at the end (-1 where the search never came).
  function run(lists, root) {
    const n = lists.length;
    const wasVisited = new Array(n).fill(false);
    const fromVertex = new Array(n).fill(-1);
    const distanceTo = new Array(n).fill(-1);
    const order = [root];  // the queue's whole history: taken from its front one by one
    wasVisited[root] = true;
    distanceTo[root] = 0;
    const steps = [{ vertex: root, moves: [{ kind: "enqueue", vertex: root, queued: 1,
                                              trace: ["Enqueue " + root] }] }];
    for (let front = 0; front < order.length; front += 1) {
      const v = order[front];
      const list = lists[v];
      const moves = [{ kind: "dequeue", vertex: v, list, queued: order.length,
                       trace: ["Dequeue  " + v, listLine(v, list)] }];
      list.forEach((w, k) => {
        if (wasVisited[w]) {
          moves.push({ kind: "skip", vertex: v, entry: k, other: w, queued: order.length,
                       trace: [] });
          return;
        }
        wasVisited[w] = true;
        order.push(w);
        fromVertex[w] = v;
        distanceTo[w] = distanceTo[v] + 1;
        moves.push({ kind: "found", vertex: v, entry: k, other: w, queued: order.length,
                     trace: ["bfs(): Distance to " + w + " = " + distanceTo[w]] });
      });
      steps.push({ vertex: v, moves });
    }
    const position = new Array(n).fill(-1);  // position[v]: v's place in order; -1 if never
    order.forEach((v, k) => { position[v] = k; });
    return { root, n, lists, steps, order, position, fromVertex, distanceTo };
  }

  // The program's depth-first search from root over lists, as its dfs runs it, answered move by
  // move in O(N + E): the path of the search kept as a stack of its own, each vertex on it with
  // the entry of its list it is at, and no recursion, whatever the depth. A step is one vertex
  // pushed onto the path, as the program's trace has one line for each: its move 0 pushes it
  // (marked visited, its list fetched); each move after looks at an entry of the top vertex's
  // list (visited: skipped; not: its distanceTo and fromVertex set, and it goes on the path
  // next) or pops the top vertex whose list is done, the search going back to the one below.
  // Each move keeps the top of the path after it and the entry the top is at (pathAt gives the
  // whole path), so that a deep search takes no more than its moves.
  function runDepthFirst(lists, root) {
    const n = lists.length;
    const wasVisited = new Array(n).fill(false);
    const fromVertex = new Array(n).fill(-1);
    const distanceTo = new Array(n).fill(-1);
    const foundAt = new Array(n).fill(-1);  // foundAt[w]: the entry of fromVertex[w]'s list
    // When each vertex was reached (its distanceTo set), pushed and popped, as the index of the
    // move in the whole search; -1 for never.
    const reached = new Array(n).fill(-1);
    const pushed = new Array(n).fill(-1);
    const popped = new Array(n).fill(-1);
    let moveCount = 0;
    const order = [];  // the vertices in the order they were pushed
    const steps = [];
    const path = [];  // [vertex, the next entry of its list to look at]
    const top = () => (path.length ? path[path.length - 1] : [-1, 0]);
    const push = (v) => {
      wasVisited[v] = true;
      pushed[v] = moveCount;
      moveCount += 1;
      order.push(v);
      path.push([v, 0]);
      steps.push({ vertex: v, moves: [{ kind: "push", vertex: v, list: lists[v], top: v, at: 0,
                                        depth: path.length,
                                        trace: [listLine(v, lists[v])] }] });
    };
    const moved = (move) => {
      const [v, k] = top();
      steps[steps.length - 1].moves.push({ ...move, top: v, at: k, depth: path.length,
                                           trace: [] });
      moveCount += 1;
    };
    distanceTo[root] = 0;
    reached[root] = 0;
    push(root);
    while (path.length > 0) {
      const [v, k] = top();
      if (k === lists[v].length) {
        path.pop();
        popped[v] = moveCount;
        moved({ kind: "pop", vertex: v, back: top()[0] });
        continue;
      }
      const w = lists[v][k];
      top()[1] = k + 1;
      if (wasVisited[w]) {
        moved({ kind: "skip", vertex: v, entry: k, other: w });
        continue;
      }
      distanceTo[w] = distanceTo[v] + 1;
      fromVertex[w] = v;
      foundAt[w] = k;
      reached[w] = moveCount;
      moved({ kind: "found", vertex: v, entry: k, other: w });
      push(w);
    }
    const position = new Array(n).fill(-1);  // position[v]: v's place in order; -1 if never
    order.forEach((v, k) => { position[v] = k; });
    // The index in the whole search of each step's first move.
    const firstMove = [];
    steps.reduce((k, step) => { firstMove.push(k); return k + step.moves.length; }, 0);
    return { depth: true, root, n, lists, steps, order, position, fromVertex, distanceTo,
             foundAt, reached, pushed, popped, firstMove };
  }

  // The path of a depth-first search once move m of step s is done, bottom first, each vertex
  // with the next entry of its list it is at: the tree's way from the root to the top, each
  // vertex below the top just past the entry that found the one above it. O(depth).
  function pathAt(search, s, m) {
    const move = search.steps[s].moves[m];
    const path = [];
    for (let v = move.top, at = move.at; v >= 0; v = search.fromVertex[v]) {
      path.push([v, at]);
      at = search.foundAt[v] + 1;
    }
    return path.reverse();
  }

  // What the program prints for a search: its trace, a line each, then the two arrays, as the
  // dialogue writes them.
  function printed(search) {
    const lines = search.steps.flatMap((step) => step.moves.flatMap((move) => move.trace));
    return lines.concat(arrayLines(search)).map((line) => line + "\n").join("");
  }

  // The lines of the two arrays, as the program prints them once the search is over.
  function arrayLines(search) {
    const array = (values) => values.map((x) => x + ", ").join("");
    return ["", "The fromVertex[ ] array data member of the Path instance contains: ",
            array(search.fromVertex), "",
            "The distanceTo[ ] array data member of the Path instance contains: ",
            array(search.distanceTo)];
  }

  // The path to v along a search's tree, root first.
  function treePath(search, v) {
    const path = [];
    for (let u = v; u >= 0; u = search.fromVertex[u]) path.unshift(u);
    return path;
  }

  // The moves of a search in their order, as [step, move] pairs.
  function moveOrder(search) {
    const all = [];
    search.steps.forEach((step, s) => step.moves.forEach((_, m) => all.push([s, m])));
    return all;
  }

  // The state of the search once move m of step s is done: for each vertex its state (unseen,
  // queued, current or done) and whether it is new (found in this step), the one examined, the
  // queue front first, and for each edge of the scanned list whether it has been examined, is
  // being examined, or is still to come.
  function stateAt(search, s, m) {
    if (search.depth) return depthStateAt(search, s, m);
    const step = search.steps[s];
    const move = step.moves[m];
    const last = s === search.steps.length - 1 && m === step.moves.length - 1;
    const foundBefore = s > 0 ? search.steps[s - 1].moves[search.steps[s - 1].moves.length - 1].queued
                              : 0;
    const queued = move.queued;  // how many vertices have been found by now
    const found = (v) => search.position[v] >= 0 && search.position[v] < queued;
    const vertexState = (v) => {
      if (!found(v)) return "unseen";
      if (s > 0 && search.position[v] < s - 1) return "done";
      return s > 0 && search.position[v] === s - 1 ? "current" : "queued";
    };
    const isNew = (v) => found(v) && search.position[v] >= foundBefore;
    const examining = move.kind === "skip" || move.kind === "found" ? move.other : -1;
    const entry = move.kind === "skip" || move.kind === "found" ? move.entry : -1;
    return {
      step: s, move: m, last, found, vertexState, isNew, examining,
      visited: found,  // marked when it is queued, as it is found
      scanned: s > 0 ? step.vertex : -1,
      // entries of the scanned list: examined before (entry < k), examined now, still to come
      entryState: (k) => (k < entry ? "examined" : k === entry ? "examining" : "pending"),
      queue: search.order.slice(s, queued),
    };
  }

  // The same for a depth-first search: each vertex unseen, on the path ("stacked"), at its top
  // ("current", its list being walked) or done (popped off it); new if reached in this step;
  // the one examined; the top's list in place of the scanned one, its entries before the one
  // the top is at examined; and the path, bottom first, in place of the queue. O(1) but for
  // the path, O(depth).
  function depthStateAt(search, s, m) {
    const move = search.steps[s].moves[m];
    const k = search.firstMove[s] + m;  // the move's index in the whole search
    const last = s === search.steps.length - 1 && m === search.steps[s].moves.length - 1;
    const found = (v) => search.reached[v] >= 0 && search.reached[v] <= k;
    const vertexState = (v) => {
      if (!found(v)) return "unseen";
      if (search.popped[v] >= 0 && search.popped[v] <= k) return "done";
      return v === move.top ? "current" : "stacked";
    };
    const isNew = (v) => found(v) && search.reached[v] >= search.firstMove[s] -
      (s > 0 ? 1 : 0);
    const examining = move.kind === "skip" || move.kind === "found" ? move.other : -1;
    const entry = examining >= 0 ? move.entry : -1;
    return {
      step: s, move: m, last, found, vertexState, isNew, examining,
      // Marked when it is pushed, a move after its distance is set.
      visited: (v) => search.pushed[v] >= 0 && search.pushed[v] <= k,
      scanned: move.top,
      entryState: (j) => (j === entry ? "examining" : j < move.at ? "examined" : "pending"),
      path: pathAt(search, s, m),
      queue: [],
    };
  }

  // The names of vertices in words: "6", "6 and 7", "5, 6 and 7".
  function inWords(vertices) {
    if (vertices.length < 2) return vertices.join("");
    return vertices.slice(0, -1).join(", ") + " and " + vertices[vertices.length - 1];
  }

  // A list in a sentence: its first dozen entries, then how many more (the trace has it whole),
  // so that a hub's sentence keeps to the sentence's box.
  function listSentence(list) {
    if (list.length === 0) return "Its list is empty.";
    return "Its list is " + list.slice(0, 12).join(", ") +
      (list.length > 12 ? " and " + (list.length - 12) + " more." : ".");
  }

  // An entry of v's list named by its place, counted from 1 as a class counts, and its length:
  // "entry 2 of 3 in 0's list". The step line, the stack and the sentences all name it so.
  function entryWords(search, v, k) {
    return "entry " + (k + 1) + " of " + search.lists[v].length + " in " + v + "'s list";
  }

  // The same, short, for the step line and the stack: "0's entry 2 of 3, vertex 7".
  function entryOf(search, v, k) {
    return v + "'s entry " + (k + 1) + " of " + search.lists[v].length + ", vertex " +
      search.lists[v][k];
  }

  // A move of a depth-first search in a sentence, with the numbers of this graph. Its distanceTo
  // is the depth in its tree, the length of the path it took, and is named so.
  function depthSentence(search, s, move) {
    const v = move.vertex;
    const d = search.distanceTo;
    const list = () => " " + listSentence(move.list);
    if (move.kind === "push" && s === 0) {
      return "Step 0: the root " + v + " goes on the path: wasVisited[" + v + "] = true, " +
        "distanceTo[" + v + "] = 0." + list() + " Each step puts one vertex on the path.";
    }
    if (move.kind === "push") {
      return "Step " + s + ": " + v + " goes on the path, on top of " + search.fromVertex[v] +
        ": wasVisited[" + v + "] = true." + list();
    }
    if (move.kind === "skip") {
      return move.other + ", " + entryWords(search, v, move.entry) +
        ", was visited before, at depth " + d[move.other] + " in the search's tree: nothing changes.";
    }
    if (move.kind === "found") {
      const w = move.other;
      return w + ", " + entryWords(search, v, move.entry) + ", is new: distanceTo[" + w +
        "] = distanceTo[" + v + "] + 1 = " + d[w] + ", its depth in the search's tree, fromVertex[" +
        w + "] = " + v + ", and " + w + " goes on the path.";
    }
    return v + "'s list is done: " + (move.back >= 0 ? "back to " + move.back + "."
                                                     : "it leaves the path.");
  }

  // What move m of step s did, in a sentence or two, with the numbers of this graph.
  function narrate(search, s, m) {
    const step = search.steps[s];
    const move = step.moves[m];
    const v = move.vertex;
    const d = search.distanceTo;
    let said;
    if (search.depth) {
      said = depthSentence(search, s, move);
    } else if (move.kind === "enqueue") {
      said = "Step 0: the root " + v + " joins the queue: wasVisited[" + v + "] = true, " +
        "distanceTo[" + v + "] = 0. Each step after this takes one vertex from the front of the queue.";
    } else if (move.kind === "dequeue") {
      said = "Step " + s + ": " + v + " leaves the front of the queue. " +
        listSentence(move.list);
    } else if (move.kind === "skip") {
      said = move.other + ", " + entryWords(search, v, move.entry) + ", was found before, at distance " +
        d[move.other] + ": nothing changes.";
    } else {
      const w = move.other;
      said = w + ", " + entryWords(search, v, move.entry) + ", is new: wasVisited[" + w +
        "] = true, distanceTo[" + w + "] = distanceTo[" + v + "] + 1 = " + d[w] +
        ", fromVertex[" + w + "] = " + v + ", and " + w + " joins the back of the queue.";
    }
    if (s === search.steps.length - 1 && m === step.moves.length - 1) {
      const never = [];
      search.position.forEach((p, u) => { if (p < 0) never.push(u); });
      said += search.depth ? " The path is empty: the search is over."
                           : " The queue is empty: the search is over.";
      if (never.length) {
        said += " " + inWords(never) + (never.length > 1 ? " were" : " was") +
          " never reached: no path leads to " + (never.length > 1 ? "them" : "it") +
          " from " + search.root + ".";
      } else {
        said += " Every vertex was reached.";
      }
    }
    return said;
  }

  // The lines of the program's bfs that each kind of move runs, by the tags they carry in
  // main.cpp ("// page: TAG"), which the build puts on the lines of the code shown.
  const codeRoles = {
    enqueue: ["push-root", "trace-root", "visit-root", "root-distance"],
    dequeue: ["front", "pop", "trace-front", "fetch-list"],
    skip: ["visited-test", "skip"],
    found: ["visited-test", "visit", "push", "from", "distance", "trace-distance"],
  };

  // For each kind of move, the indices of the lines of code that it runs, from each line's tag
  // ("" for none), in bfs or, if depth, in dfs. Throws, naming the tag, if a tag is on no line or
  // on more than one: the tags in the function must be made to fit the moves again.
  // The same for the program's dfs. The root's push is a kind of its own, "push-root".
  const depthCodeRoles = {
    "push-root": ["visit-root", "push-root"],
    push: ["visit", "push"],
    skip: ["top", "list-done", "entry", "next-entry", "visited-test", "skip"],
    found: ["top", "list-done", "entry", "next-entry", "visited-test", "distance", "from"],
    pop: ["top", "list-done", "pop", "back"],
  };

  // The kind of move m of step s, as the code's marks know it.
  const codeKind = (search, s, m) => {
    const kind = search.steps[s].moves[m].kind;
    return search.depth && s === 0 && m === 0 ? "push-root" : kind;
  };

  function markLines(tags, depth) {
    const roles = depth ? depthCodeRoles : codeRoles;
    const marks = {};
    Object.keys(roles).forEach((kind) => {
      marks[kind] = roles[kind].map((tag) => {
        const lines = [];
        tags.forEach((t, k) => { if (t === tag) lines.push(k); });
        if (lines.length !== 1) {
          throw new Error("the code of " + (depth ? "dfs" : "bfs") + " has " + lines.length +
                          " lines tagged " + tag);
        }
        return lines[0];
      });
    });
    return marks;
  }

  // The address of move m of step s: #step=S at a step's end, #step=S.M within it, with the
  // root before it where it is not the dialogue's (#root=R&step=S.M), and search=depth first for
  // a depth-first search (#search=depth&step=S). The contrast of the two searches from a root
  // is #search=both, with the root after it where it is not the dialogue's.
  function address(search, s, m, dialogueRoot) {
    const end = m === search.steps[s].moves.length - 1;
    const step = "step=" + s + (end ? "" : "." + m);
    return "#" + (search.depth ? "search=depth&" : "") +
      (search.root === dialogueRoot ? "" : "root=" + search.root + "&") + step;
  }

  function contrastAddress(root, dialogueRoot) {
    return "#search=both" + (root === dialogueRoot ? "" : "&root=" + root);
  }

  // What an address asks for: the search ("breadth", "depth", or "both" for the contrast), the
  // root (the dialogue's if none is named), the step and the move (the step's end if none is
  // named); an address that is no such thing asks for step 0 of the breadth-first search.
  function readAddress(hash, n, dialogueRoot) {
    const match = /^#(?:search=(breadth|depth|both)(?=&|$)&?)?(?:root=(\d+))?(?:&?step=(\d+)(?:\.(\d+))?)?$/
      .exec(hash);
    if (!match || (match[2] !== undefined && Number(match[2]) >= n) ||
        (match[1] === "both" && match[3] !== undefined)) {
      return { search: "breadth", root: dialogueRoot, step: 0, move: -1 };
    }
    return {
      search: match[1] || "breadth",
      root: match[2] !== undefined ? Number(match[2]) : dialogueRoot,
      step: match[3] !== undefined ? Number(match[3]) : 0,
      move: match[4] !== undefined ? Number(match[4]) : -1,
    };
  }

  // How a guess of the vertices that step s finds went: each vertex picked or found, right,
  // missed or wrong, and whether the step was answered right. For a depth-first search the
  // guess is of the vertex that step s pushes onto the path; past the last step, of none, the
  // search going back down the path to its end.
  function judge(search, s, picked) {
    const foundHere = new Set();
    if (search.depth) {
      if (s < search.steps.length) foundHere.add(search.steps[s].vertex);
    } else {
      search.steps[s].moves.forEach((move) => { if (move.kind === "found") foundHere.add(move.other); });
      if (s === 0) foundHere.add(search.root);
    }
    const marks = new Map();
    foundHere.forEach((v) => marks.set(v, picked.has(v) ? "right" : "missed"));
    picked.forEach((v) => { if (!foundHere.has(v)) marks.set(v, "wrong"); });
    let right = true;
    marks.forEach((mark) => { if (mark !== "right") right = false; });
    return { marks, right };
  }

  // What a guess of step s of a breadth-first search got right, missed and got wrong, in
  // sentences with this graph's numbers: "1 and 5 are new in 0's list, as picked.", "4 is in
  // 1's list and not found before: missed.", "6 is not in 2's list.", "0 was found before, at
  // distance 0.".
  function explainGuess(search, s, picked) {
    const v = search.steps[s].vertex;
    const list = search.lists[v];
    const { marks } = judge(search, s, picked);
    const of = (mark) => [...marks].filter(([, m]) => m === mark).map(([u]) => u).sort((a, b) => a - b);
    const [right, missed, wrong] = ["right", "missed", "wrong"].map(of);
    const are = (vertices) => inWords(vertices) + (vertices.length > 1 ? " are" : " is");
    const said = [];
    if (right.length) said.push(are(right) + " new in " + v + "'s list, as picked.");
    if (missed.length) said.push(are(missed) + " in " + v + "'s list and not found before: missed.");
    wrong.forEach((w) => said.push(list.includes(w)
      ? w + " was found before, at distance " + search.distanceTo[w] + "."
      : w + " is not in " + v + "'s list."));
    if (said.length === 0) said.push("Nothing in " + v + "'s list is new.");
    return said.join(" ");
  }

  // Why the depth-first search pushes what it pushes after step s - 1's vertex, in a sentence
  // with this graph's numbers: the entries it skips, the lists it finds done (going back), and
  // the entry that is new; or, past the last step, how it goes back to its end.
  // A vertex picked (picked) that was not the one is told first, and why not: visited before,
  // after the one in the same list, or in no list walked before it.
  function depthGuessWhy(search, s, picked) {
    const said = [];
    const w = s < search.steps.length ? search.steps[s].vertex : -1;
    [...(picked || [])].sort((a, b) => a - b).forEach((p) => {
      if (p === w) return;
      const u = w >= 0 ? search.fromVertex[w] : -1;
      if (search.position[p] >= 0 && search.position[p] < s) {
        said.push(p + " was visited before, at step " + search.position[p]);
      } else if (u >= 0 && search.lists[u].indexOf(p, search.foundAt[w] + 1) >= 0) {
        said.push(p + " comes after " + w + " in " + u + "'s list, and " + w + " is new, so " + w +
                  " goes on the path first");
      } else if (search.position[p] < 0) {
        said.push(p + " is never reached: no path leads to it from " + search.root);
      } else {
        said.push(p + " is in no list the search walks before " + (w >= 0 ? "it finds " + w : "its end"));
      }
    });
    search.steps[s - 1].moves.slice(1).forEach((move) => {
      if (move.kind === "skip") said.push(move.other + " in " + move.vertex + "'s list was visited before");
      if (move.kind === "pop") {
        said.push(move.vertex + "'s list is done" +
          (move.back >= 0 ? ", back to " + move.back : ", and the path is empty"));
      }
      if (move.kind === "found") {
        said.push(move.other + " in " + move.vertex + "'s list is new, so " + move.other +
          " goes on the path next");
      }
    });
    // A long way back told by its first three clauses and its last three, what lies between
    // counted, so that the sentence stays a sentence on the largest graph.
    if (said.length > 8) {
      const between = said.slice(3, -3);
      const skipped = between.filter((clause) => clause.endsWith("visited before")).length;
      const done = between.length - skipped;
      const counted = [skipped ? skipped + (skipped === 1 ? " entry" : " entries") + " visited before" : "",
                       done ? done + (done === 1 ? " list" : " lists") + " done" : ""];
      said.splice(3, between.length, "then " + counted.filter(Boolean).join(" and "));
    }
    const sentence = said.join("; ") + ".";
    return sentence.charAt(0).toUpperCase() + sentence.slice(1) +
      (s >= search.steps.length ? " The search is over." : "");
  }

  // The two searches from one root side by side: for each vertex reached, breadth-first's
  // distance (the shortest) and depth-first's, the vertices depth-first reaches deeper, the
  // deepest it reaches, and a sentence that says so. O(N).
  function contrast(breadth, depth) {
    const deeper = [];
    let deepest = breadth.root;
    for (let v = 0; v < breadth.n; v += 1) {
      if (depth.distanceTo[v] > breadth.distanceTo[v]) deeper.push(v);
      if (depth.distanceTo[v] > depth.distanceTo[deepest]) deepest = v;
    }
    const reached = depth.order.length;
    const root = breadth.root;
    let sentence;
    if (deeper.length === 0) {
      sentence = "From " + root + ", depth-first search reaches each of the " + reached +
        " vertices at the same distance as breadth-first search: here its tree gives shortest paths too.";
    } else {
      const named = deeper.slice(0, 12).map((v) => v + " at " + depth.distanceTo[v] + ", not " +
                                                  breadth.distanceTo[v]);
      sentence = "From " + root + ", depth-first search reaches " + deeper.length + " of the " +
        reached + " vertices farther than breadth-first search, which finds the shortest: " +
        named.join("; ") + (deeper.length > 12 ? " and " + (deeper.length - 12) + " more" : "") +
        ". The deepest is " + deepest + ", at " + depth.distanceTo[deepest] + ".";
    }
    return { deeper, deepest, sentence };
  }

  // Whether the graph of these lists has no cycle: no loop, and one edge fewer than vertices in
  // each of its parts. A pair entered twice is one edge drawn twice, not a cycle.
  function isForest(lists) {
    const n = lists.length;
    const part = Array.from({ length: n }, (_, v) => v);
    const find = (v) => { while (part[v] !== v) v = part[v] = part[part[v]]; return v; };
    const seen = new Set();
    for (let v = 0; v < n; v += 1) {
      for (const w of lists[v]) {
        if (w === v) return false;
        const key = Math.min(v, w) * n + Math.max(v, w);
        if (seen.has(key)) continue;
        seen.add(key);
        const [a, b] = [find(v), find(w)];
        if (a === b) return false;
        part[a] = b;
      }
    }
    return true;
  }

  return { run, runDepthFirst, entryOf, pathAt, treePath, printed, arrayLines, moveOrder, stateAt, narrate, codeKind, markLines,
           address, contrastAddress, readAddress, judge, explainGuess, depthGuessWhy, contrast, inWords,
           isForest };
}());

if (typeof module !== "undefined") module.exports = Search;
