// The page's script: shows the search that Search (search.js) replays, move by move or step by
// step, on the drawing Graphviz laid out, by setting classes only, so nothing of it moves. A move
// touches only what it changes: each vertex, edge, row and line of the trace keeps the classes it
// was last given, and is written to only when they differ. Beside it are the modes: guessing
// what a step finds before it is shown, and a search from another root.
"use strict";

(function () {
  const { $, data, lists, n, dialogueRoot, setText } = Given;
  const drawing = $("drawing");
  // The layout not shown, kept in a template. The page comes with the other one as text, which
  // the parser only scans: it is made into elements the first time it is asked for
  // (switchLayout), so that a page opens without building the 2,200 elements of the largest.
  const otherLayout = document.createElement("template");
  const otherMarkup = $("other-layout");
  const status = $("status");
  const narration = $("narration");
  const announcer = $("announce");
  const answer = $("answer");
  const slider = $("slider");
  const playButton = $("play");
  const layoutButton = $("layout");
  const movesButton = $("moves");
  const guessButton = $("guess");
  const checkButton = $("check");
  const scoreLine = $("score");
  const rerootButton = $("reroot");
  const legendButton = $("legend-button");
  const fullButton = $("full");
  const heading = $("heading");
  const searchButton = $("search-kind");
  const contrastButton = $("contrast");
  // ---- The page's state, all of it in one place.

  const page = {
    // What is shown: the search, the move, the modes.
    search: null,  // the search shown: Search.run or Search.runDepthFirst from its root
    depth: false,  // whether it is the depth-first search
    contrast: null,  // both searches from its root, side by side (see the contrast's part), or null
    moveOrder: [],  // its moves in order, [step, move]
    at: 0,  // the index in moveOrder of the move shown
    byMoves: true,  // forward and back go a move at a time, or a step
    chosen: -1,  // the vertex whose path is shown; -1 for none
    timer: null,  // the interval that plays the search; null when it is paused
    shape: true,  // which layout is shown: the graph's own shape, or rows by distance
    guess: null,  // the guess mode's state (see the guess mode's part), or null when it is off
    // What the screen holds now, so that a move writes only what it changes.
    vertices: [],  // vertices[v]: v's element in the layout shown, and the classes it has
    edges: new Map(),  // "a-b" (a < b): the edge's element, and the classes it has
    drawn: null,  // what the drawing shows (see changeable), to know what the next move may change
    address: null,  // the address of the move shown, until it is written
    announced: "",  // what was last announced: each move is announced once
    announcedAt: -Infinity,  // when, by performance.now(); while playing, at most one a while
    announcing: null,  // the timer of an announcement held back while playing
  };

  // ---- The layouts: Graphviz's drawings made ready, the root on top, one layer per few edges.

  // The band that a path shows around a vertex, made the first time the vertex is on one and
  // shown by its style while it is; or beneath an edge (an outline of its own), a path just
  // before it, there while the edge is on the path alone. Made when needed, so that a move never
  // styles 2,200 hidden bands.
  function giveBand(element) {
    if (element.tagName === "path") {
      if (bandOf(element)) return;
      const band = document.createElementNS(element.namespaceURI, "path");
      band.setAttribute("class", "band");
      band.setAttribute("d", element.getAttribute("d"));
      element.before(band);
    } else if (!element.querySelector(".band")) {
      element.querySelector("ellipse:last-of-type").after(around(element, 10, "band"));
    }
  }
  // A copy of a vertex's circle, by wider all round, with the classes given.
  const around = (vertex, by, classes) => {
    const circle = vertex.querySelector("ellipse");
    const copy = circle.cloneNode(false);
    copy.setAttribute("rx", String(Number(circle.getAttribute("rx")) + by));
    copy.setAttribute("ry", String(Number(circle.getAttribute("ry")) + by));
    copy.setAttribute("class", classes);
    return copy;
  };
  const bandOf = (edge) => {
    const before = edge.previousElementSibling;
    return before && before.classList.contains("band") ? before : null;
  };

  // Gives the root of the search shown its outer ring, the first time a vertex is one: Graphviz
  // drew one for the dialogue's root alone (marked so by prepareVertex), and a ring on every
  // vertex would be 200 shapes more to lay out at every load.
  function giveRing(element) {
    if (!element.querySelector(".ring")) {
      element.querySelector("ellipse").after(around(element, 4, "ring added"));
    }
  }

  // Sets an element's classes, and touches it only if they change.
  function setClasses(item, classes) {
    if (item.classes !== classes) {
      item.classes = classes;
      item.element.setAttribute("class", classes);
    }
  }

  // Sets an edge's classes, with its band beneath it while it is on the path and only then.
  function setEdgeClasses(item, classes) {
    if (classes.includes(" path")) {
      giveBand(item.element);
    } else if (item.classes.includes(" path")) {
      const band = bandOf(item.element);
      if (band) band.remove();
    }
    setClasses(item, classes);
  }

  // Gives a vertex of a layout what every state needs: its outer ring marked, where Graphviz drew
  // one (for the dialogue's root), and a second line for its distance, which a search from
  // another root may give a vertex that the dialogue's never reached.
  function prepareVertex(element) {
    const ellipses = element.querySelectorAll("ellipse");
    if (ellipses.length > 1) ellipses[1].classList.add("ring");
    const texts = element.querySelectorAll("text");
    texts[0].classList.add("name");
    if (texts.length > 1) {
      texts[1].classList.add("distance");
      return;
    }
    // One line, centred: moved up by half a line, with the distance's line below it.
    const size = Number(texts[0].getAttribute("font-size")) || 14;
    const y = Number(texts[0].getAttribute("y"));
    texts[0].setAttribute("y", String(y - size * 0.55));
    const distance = texts[0].cloneNode(false);
    distance.setAttribute("y", String(y + size * 0.55));
    distance.setAttribute("class", "distance");
    texts[0].after(distance);
  }

  // The two ends of an edge's element, from its id (eA-B); null for any other element.
  function edgeEnds(element) {
    const ends = /^e(\d+)-(\d+)$/.exec(element.id);
    return ends ? [Number(ends[1]), Number(ends[2])] : null;
  }

  // Where Graphviz put each shape of the layouts, kept so that a layout can be placed again for
  // another root from Graphviz's own drawing: an ellipse's centre, a text's place, an edge's
  // outline, and an SVG's box; each shape's kept the first time a layout moves it, so that a
  // load reads none of the 2,000 outlines that a turn leaves as they are.
  const drawnAt = new Map();
  const drawnShapes = "g.node ellipse, g.node text, path.edge";  // those kept, and put back
  const placeOf = { ellipse: ["cx", "cy"], text: ["x", "y"], path: ["d"], svg: ["viewBox",
    "width", "height"] };  // what each keeps
  function remember(shape) {
    if (!drawnAt.has(shape)) {
      drawnAt.set(shape, placeOf[shape.tagName].map((a) => [a, shape.getAttribute(a)]));
    }
  }

  // Places a layout (the block of its layers) for the search shown from root: the graph's own
  // shape with the root put at the top (Layout.rootOnTop says how), or rows by the search's
  // distances (Graphviz's own rows for the dialogue's breadth-first search, else Layout.rowsOf).
  // Every vertex's place, labels and edges move to match, from where Graphviz drew them, and the
  // box is made anew around what the drawing then covers. The vertices themselves move, their
  // labels upright; the edges of a drawing only turned are turned with it by their layers' one
  // transform each, as Graphviz drew them, and those of a fan or rows are drawn anew. O(N + E),
  // and nothing when the layout already stands so.
  function placeLayout(container, root, byRows, distances, parents, own) {
    const key = root + (byRows ? " rows " + (own ? "own" : distances.join()) : " shape");
    if (container.placedFor === key) return;
    // Placed before, its shapes are put back where Graphviz drew them; not yet, they stand there.
    const moved = container.placedFor !== undefined;
    container.placedFor = key;
    const svgs = Array.from(container.children);
    const graphAt = svgs[0].querySelector("g.graph").getAttribute("transform");
    const edgeLayers = container.querySelectorAll(":scope > svg.edges > g");
    // Made again when needed.
    container.querySelectorAll(".band, .ring.added").forEach((shape) => shape.remove());
    if (moved) {
      container.querySelectorAll(drawnShapes).forEach((e) => {
        (drawnAt.get(e) || []).forEach(([a, value]) => e.setAttribute(a, value));
      });
      edgeLayers.forEach((layer) => layer.setAttribute("transform", graphAt));
    }
    const setBox = (box) => svgs.forEach((svg) => box.forEach(([a, value]) => svg.setAttribute(a, value)));
    setBox(drawnAt.get(svgs[0]));
    // Each vertex's group, found in one pass: a search by id within an element scans it all.
    const groups = [];
    container.querySelectorAll("g.node").forEach((g) => { groups[Number(g.id.slice(1))] = g; });
    const outer = (v) => {
      // Graphviz's outer ellipse: the root's second, the others' one.
      const ellipses = groups[v].querySelectorAll("ellipse:not(.added)");
      const e = ellipses[ellipses.length - 1];
      return [Number(e.getAttribute("cx")), Number(e.getAttribute("cy")),
              Number(e.getAttribute("rx")), Number(e.getAttribute("ry"))];
    };
    if (byRows && own) return;
    const places = Array.from({ length: n }, (_, v) => outer(v));
    let plan;
    let to;
    if (byRows) {
      plan = { turned: false };
      to = Layout.rowsOf(places, distances, Layout.rowGap(places, 80, data.across), parents,
                         data.across);
    } else {
      plan = Layout.rootOnTop(places, root);
      if (plan === null) return;
      to = places.map(([x, y]) => plan.moved(x, y));
    }
    const [tx, ty] = Layout.shiftOf(svgs[0].querySelector("g.graph").getAttribute("transform"));
    if (plan.turned) {
      const turn = " rotate(" + [plan.turn, places[root][0], places[root][1]].map(Layout.round)
        .join(" ") + ")";
      edgeLayers.forEach((layer) => layer.setAttribute("transform", graphAt + turn));
    } else {
      container.querySelectorAll("path.edge").forEach((path) => {
        const ends = edgeEnds(path);
        if (ends) {
          remember(path);
          path.setAttribute("d", Layout.edgeOutline(path.getAttribute("d"), ends[0], ends[1],
                                                    places, to));
        }
      });
    }
    for (let v = 0; v < n; v += 1) {
      const [nx, ny] = to[v];
      const [dx, dy] = [nx - places[v][0], ny - places[v][1]];
      groups[v].querySelectorAll("ellipse").forEach((ellipse) => {
        remember(ellipse);
        ellipse.setAttribute("cx", Layout.round(nx));
        ellipse.setAttribute("cy", Layout.round(ny));
      });
      groups[v].querySelectorAll("text").forEach((text) => {
        remember(text);
        text.setAttribute("x", Layout.round(Number(text.getAttribute("x")) + dx));
        text.setAttribute("y", Layout.round(Number(text.getAttribute("y")) + dy));
      });
    }
    const [x, y, width, height] = Layout.box(places, to, tx, ty);
    setBox([["viewBox", [x, y, width, height].join(" ")], ["width", width + "pt"],
            ["height", height + "pt"]]);
  }

  // Prepares a layout (Graphviz's SVG) to be shown move by move: each vertex as prepareVertex
  // says, and the edges spread over layers, each an SVG of its own laid exactly over the
  // drawing, so that a move repaints only the layers of the edges it changes, not all 2,000 of
  // them: at most 8 for the edges, which the browser composites one by one (see the style), and
  // 16 for the vertices. The layout is then a block that holds the drawing and its layers, which
  // placeLayouts places for the search shown.
  function prepareLayout(svg) {
    svg.querySelectorAll("g.node").forEach(prepareVertex);
    remember(svg);
    const graph = svg.querySelector("g.graph");
    const layout = document.createElement("div");
    layout.className = "layout";
    svg.replaceWith(layout);
    layout.append(svg);
    const spread = (elements, most, layers, className) => {
      const per = Math.max(most, Math.ceil(elements.length / layers));
      for (let first = 0; first < elements.length; first += per) {
        const layer = svg.cloneNode(false);
        layer.setAttribute("class", className);
        const group = graph.cloneNode(false);
        group.removeAttribute("id");
        group.append(...elements.slice(first, first + per));
        layer.append(group);
        layout.append(layer);
      }
    };
    spread(Array.from(graph.querySelectorAll(":scope > .edge")), 64, 8, "layer edges");
    // In id order, which is the order Tab takes them in.
    const id = (node) => Number(node.id.slice(1));
    spread(Array.from(graph.querySelectorAll(":scope > g.node")).sort((a, b) => id(a) - id(b)),
           16, 16, "layer nodes");
  }

  // Finds the vertices and edges of the layout shown (prepared by prepareLayout) by their ids
  // (vV, eA-B), and lets the keyboard reach each vertex.
  function findElements() {
    page.vertices = [];
    page.edges = new Map();
    for (let v = 0; v < n; v += 1) {
      const element = document.getElementById("v" + v);
      element.setAttribute("tabindex", "0");
      element.setAttribute("role", "button");
      // Its name says all its texts say, and more: they are not read out besides.
      element.querySelectorAll("text").forEach((text) => text.setAttribute("aria-hidden", "true"));
      page.vertices.push({ element, classes: element.getAttribute("class"),
                      distance: element.querySelector("text.distance"), label: null, name: null });
    }
    drawing.querySelectorAll(".edge").forEach((element) => {
      const ends = edgeEnds(element);
      if (ends) {
        const [a, b] = ends;
        // A group named in words, as each move names it (the program writes no title for it).
        element.setAttribute("role", "group");
        page.edges.set(a + "-" + b, { element, classes: element.getAttribute("class"), a, b });
      }
    });
  }

  // ---- The search shown: its trace, and a search from any root.



  // Runs the search from root and shows its first move.
  function searchFrom(root) {
    page.search = page.depth ? Search.runDepthFirst(lists, root) : Search.run(lists, root);
    page.moveOrder = Search.moveOrder(page.search);
    const title = (page.depth ? "Depth-first" : "Breadth-first") + " search from vertex " + root;
    heading.textContent = title;
    document.title = title;
    searchButton.setAttribute("aria-pressed", String(page.depth));
    Panels.arrange(page.depth, Boolean(page.contrast));
    slider.max = String(page.byMoves ? page.moveOrder.length - 1 : page.search.steps.length - 1);
    page.drawn = null;
    placeLayouts();
    Panels.setSearch(page.search, page.moveOrder);
  }

  // Places both layouts for the search shown, the other once it is prepared: the root on top of
  // the shape, and the rows by its own distances.
  function placeLayouts() {
    const own = !page.depth && page.search.root === dialogueRoot;
    const shown = drawing.firstElementChild;
    const other = otherLayout.content.firstElementChild;
    [[shown, !page.shape], [other, page.shape]].forEach(([layout, byRows]) => {
      if (layout && layout.classList.contains("layout")) {
        placeLayout(layout, page.search.root, byRows, page.search.distanceTo, page.search.fromVertex,
                    own);
      }
    });
  }

  const stepOf = (k) => page.moveOrder[k][0];
  // The index in all of the end of step s.
  const endOf = (s) => (s + 1 < page.search.steps.length
    ? page.moveOrder.findIndex(([t]) => t === s + 1) - 1
    : page.moveOrder.length - 1);

  // ---- A move shown: the drawing, the queue, the table, the trace, the code and the answer.

  // The path to v along a search's tree, root first.
  function pathIn(search, v) {
    const path = [];
    for (let u = v; u >= 0; u = search.fromVertex[u]) path.unshift(u);
    return path;
  }

  // The path to v along the search's tree shown.
  const pathTo = (v) => pathIn(page.search, v);

  // The vertices and edges that a move from the state shown to state may change, when it stays
  // within a step or goes to the next or the one before and nothing else changed: for
  // breadth-first search, the vertices scanned in either step, the entries of their lists, and
  // the edges to them; for depth-first search, the same for each vertex on top of the path at a
  // move from the one shown to this one, both ends included, and for the vertices the two steps
  // pushed (new in one, and their tree edges); everything when not (null). page.drawn keeps
  // what the drawing shows now to tell: the move, the vertex whose path is shown, the guess's
  // marks, and whether the search is over.
  function changeable(state) {
    const guess = page.guess;
    const now = { step: state.step, at: page.at, chosen: page.chosen,
                  marks: guess ? guess.marks : null, picked: guess ? [...guess.picked].join() : "",
                  last: state.last, vertices: page.vertices };
    const before = page.drawn;
    page.drawn = now;
    if (!before || Math.abs(before.step - now.step) > 1 || before.chosen !== now.chosen ||
        before.marks !== now.marks || before.picked !== now.picked || before.last !== now.last ||
        before.vertices !== now.vertices) {
      return null;
    }
    const changed = { vertices: new Set([page.search.root]), edges: new Set() };
    const scanned = new Set();  // the vertices whose lists the move may change
    if (page.search.depth) {
      for (const s of [before.step, now.step]) scanned.add(page.search.steps[s].vertex);
      for (let k = Math.min(before.at, now.at); k <= Math.max(before.at, now.at); k += 1) {
        const [s, m] = page.moveOrder[k];
        const top = page.search.steps[s].moves[m].top;
        if (top >= 0) scanned.add(top);
      }
    } else {
      for (const s of [before.step, now.step]) if (s > 0) scanned.add(page.search.steps[s].vertex);
    }
    scanned.forEach((v) => {
      changed.vertices.add(v);
      lists[v].forEach((w) => {
        changed.vertices.add(w);
        changed.edges.add(Math.min(v, w) + "-" + Math.max(v, w));
      });
    });
    return changed;
  }

  // An edge's name, in words, from its classes: "edge 0 to 1, tree edge, examined".
  const edgeWords = [["tree", "tree edge"], ["new", "found in this step"], ["stack", "on the path"], ["dfstree", "depth-first's tree edge"],
                     ["examining", "being examined"], ["pending", "to come"], ["path", "on the path shown"]];
  function nameEdge(item) {
    const classes = item.classes.split(" ");
    const words = edgeWords.filter(([c]) => classes.includes(c)).map(([, w]) => w);
    if (classes.includes("examined") && !classes.includes("examining")) words.push("examined");
    const name = ["edge " + item.a + " to " + item.b, ...words].join(", ");
    if (item.name !== name) {
      item.name = name;
      item.element.setAttribute("aria-label", name);
    }
  }

  // A vertex's state as its name tells it.
  const stateWords = { unseen: "not found yet", queued: "in the queue", current: "being scanned",
                       stacked: "on the path", done: "done" };

  function showDrawing(state) {
    const path = new Set();
    const pathEdges = new Set();
    if (page.chosen >= 0 && state.found(page.chosen)) {
      const walk = pathTo(page.chosen);
      walk.forEach((u, k) => {
        path.add(u);
        if (k > 0) pathEdges.add(Math.min(u, walk[k - 1]) + "-" + Math.max(u, walk[k - 1]));
      });
    }
    const scannedList = new Map();  // edge of the scanned list: its entry's index
    if (state.scanned >= 0) {
      lists[state.scanned].forEach((w, k) => {
        scannedList.set(Math.min(w, state.scanned) + "-" + Math.max(w, state.scanned), k);
      });
    }
    const marked = page.guess && page.guess.marks ? page.guess.marks : null;
    const changed = changeable(state);
    const showVertex = (item, v) => {
      let classes = "node " + (v === page.search.root ? "root " : "") + state.vertexState(v);
      if (v === page.search.root) giveRing(item.element);
      if (state.isNew(v)) classes += " new";
      if (state.last && !state.found(v)) classes += " unreached";
      if (v === state.examining) classes += " examining";
      if (path.has(v)) {
        classes += " path";
        giveBand(item.element);
      }
      if (page.guess && page.guess.picked.has(v) && !marked) classes += " picked";
      if (marked && marked.has(v)) classes += " " + marked.get(v);
      setClasses(item, classes);
      const label = state.found(v) ? "d=" + page.search.distanceTo[v] : "";
      if (item.label !== label) {
        item.label = label;
        item.distance.textContent = label;
      }
      // Its name holds what it shows, its id and d=D, so that speech input can name it.
      const name = "vertex " + v + (label ? ", " + label : "") +
        (v === page.search.root ? ", the root" : "") + ", " +
        (state.last && !state.found(v) ? "never reached" : stateWords[state.vertexState(v)]) +
        (state.found(v) ? ", distance " + page.search.distanceTo[v] : "") +
        (page.guess && page.guess.picked.has(v) && !marked ? ", picked" : "") +
        (marked && marked.has(v) ? ", guessed " + marked.get(v) : "");
      if (item.name !== name) {
        item.name = name;
        item.element.setAttribute("aria-label", name);
      }
    };
    const showEdge = (item, key) => {
      const { a, b } = item;
      const child = page.search.fromVertex[b] === a ? b : page.search.fromVertex[a] === b ? a : -1;
      let classes = "edge";
      if (child >= 0 && state.found(child)) {
        classes += " tree";
        // Found in the step shown: told from the tree's older edges.
        if (state.isNew(child)) classes += " new";
        // On the path of a depth-first search: its lower end's list is at this edge.
        const childState = state.vertexState(child);
        if (page.search.depth && (childState === "stacked" || childState === "current")) {
          classes += " stack";
        }
      }
      if (scannedList.has(key)) {
        const entry = state.entryState(scannedList.get(key));
        classes += entry === "pending" ? " pending" : entry === "examined" ? " examined"
                                                                          : " examined examining";
      }
      if (pathEdges.has(key)) classes += " path";
      setEdgeClasses(item, classes);
      nameEdge(item);
    };
    if (changed) {
      changed.vertices.forEach((v) => showVertex(page.vertices[v], v));
      changed.edges.forEach((key) => {
        if (page.edges.has(key)) showEdge(page.edges.get(key), key);
      });
    } else {
      page.vertices.forEach(showVertex);
      page.edges.forEach(showEdge);
    }
  }

  // The queue in words, front first: its first dozen vertices, then how many more.
  function queueInWords(queue) {
    if (queue.length === 0) return "empty";
    const named = queue.slice(0, 12).join(" ");
    return queue.length > 12 ? named + " ... and " + (queue.length - 12) + " more" : named;
  }

  function describe(state) {
    const s = state.step;
    const moves = page.search.steps[s].moves.length;
    const queue = queueInWords(state.queue);
    // Moves counted as the address counts them, from 0, at every move of the step.
    const move = " (move " + state.move + " of " + (moves - 1) + ")";
    if (page.search.depth) {
      const now = page.search.steps[s].moves[state.move];
      const top = now.kind === "pop" ? (now.back >= 0 ? "back to " + now.back : now.vertex + " popped")
        : now.kind === "push" ? now.vertex + ", its list fetched"
          : now.vertex + ", entry " + now.entry;
      // The path in words, the root first: a deep one by its root and its top four, so that the
      // step line keeps to one line on a projector's 1024 (the stack's heading counts them).
      const on = state.path.map(([v]) => v);
      const path = on.length === 0 ? "empty" : on.length <= 6 ? on.join(" ")
        : on[0] + " ... " + on.slice(-4).join(" ");
      const line = "Step " + s + " of " + (page.search.steps.length - 1) + move + ": " + top +
        ", path: " + path;
      return state.last ? line + "; the search is over" : line;
    }
    const line = "Step " + s + " of " + (page.search.steps.length - 1) + move + ": " +
      (s === 0 ? "Enqueue " : "Dequeue ") + page.search.steps[s].vertex + ", queue: " + queue;
    return state.last ? line + "; the search is over" : line;
  }











  // Runs f at the start of the frame after the next, once the next is drawn.
  function afterNextFrame(f) {
    requestAnimationFrame(() => requestAnimationFrame(f));
  }

  // Says the step line and the sentence to a screen reader, in one announcement, once for what
  // they say: a move shown again (for a vertex chosen, or the other layout) says nothing again.
  const announceEvery = 2500;  // ms a screen reader takes to say a move, about
  function announce() {
    const said = status.textContent + ". " + narration.textContent;
    if (said === page.announced) return;
    // While playing, an announcement waits until the last has had time to be said, and then
    // says the move shown by then: they keep up with the play instead of queueing behind it.
    const wait = page.timer ? page.announcedAt + announceEvery - performance.now() : 0;
    if (wait > 0) {
      if (!page.announcing) {
        page.announcing = setTimeout(() => {
          page.announcing = null;
          announce();
        }, wait);
      }
      return;
    }
    page.announced = said;
    page.announcedAt = performance.now();
    announcer.textContent = said;
  }

  // A sentence longer than its box's two lines gets a third, the drawing a line less. Read once
  // the move is written, with the layout that keeping its marks in view needs anyway.
  function fitSentence() {
    if (narration.classList.contains("long")) narration.classList.remove("long");
    if (narration.scrollHeight > narration.clientHeight + 1) narration.classList.add("long");
  }


  // Marks the page while a vertex is chosen, for the full-screen view to show its answer.
  function markChosen() {
    const chosen = page.chosen >= 0;
    if (document.body.classList.contains("chosen") !== chosen) {
      document.body.classList.toggle("chosen", chosen);
    }
  }

  function showAnswer(state) {
    markChosen();
    rerootButton.hidden = page.chosen < 0 || page.chosen === page.search.root;
    setText(rerootButton, "Search from " + page.chosen);
    if (page.chosen < 0) {
      setText(answer, "Click a vertex, or go to it with Tab and press Enter, to see its path from the root. Escape clears it.");
    } else if (state.last && !state.found(page.chosen)) {
      // Only once the search is over: until then, no vertex unseen gives away whether it will be.
      setText(answer, "No path from " + page.search.root + " to " + page.chosen);
    } else if (!state.found(page.chosen)) {
      setText(answer, "Vertex " + page.chosen + " is not found yet");
    } else {
      setText(answer, "Path from " + page.search.root + " to " + page.chosen + ": " +
        pathTo(page.chosen).join(" ") + ", distance " + page.search.distanceTo[page.chosen]);
    }
  }

  function show() {
    if (page.contrast) {
      showContrast();
      View.follow(null);  // the contrast shows both searches whole
      return;
    }
    const [s, m] = page.moveOrder[page.at];
    const state = Search.stateAt(page.search, s, m);
    showDrawing(state);
    const asking = page.guess && page.guess.phase === "asking";
    setText(status, asking ? question() : describe(state));
    setText(narration, asking
      ? (page.search.depth
        ? "Pick it: click it, or press Space on it; then press Enter or Check. Pick none if you think the search goes back down the path to its end."
        : "Pick them: click each, or press Space on it; then press Enter or Check. Pick none if you think it finds none.")
      : Search.narrate(page.search, s, m));
    Panels.show(state, page.at, Search.codeKind(page.search, s, m));
    showAnswer(state);
    announce();
    const place = String(page.byMoves ? page.at : s);
    if (slider.value !== place) slider.value = place;
    // Read out as the step line says it, not as the index of a move.
    const moves = page.search.steps[s].moves.length;
    slider.setAttribute("aria-valuetext", "step " + s + " of " + (page.search.steps.length - 1) +
      (page.byMoves ? ", move " + m + " of " + (moves - 1) : ""));
    const first = page.at === 0;
    const last = page.at === page.moveOrder.length - 1;
    $("first").disabled = $("back").disabled = first;
    $("forward").disabled = $("last").disabled = last || Boolean(asking);
    checkButton.hidden = !asking;
    fitSentence();
    Panels.scroll();
    View.follow(focusOf(state));
    // The address follows once the move is drawn, in the frame after: rewriting it costs some
    // milliseconds for a large drawing, which the move's own frame cannot spare.
    const pending = page.address !== null;
    page.address = Search.address(page.search, s, m, dialogueRoot);
    if (!pending) afterNextFrame(writeAddress);
  }

  // ---- Going through the search: moves and steps, play, the address, the layout, another root.

  function writeAddress() {
    if (location.hash !== page.address) history.replaceState(null, "", page.address);
    page.address = null;
  }

  // Goes to move k of all (kept within the moves).
  function goTo(k) {
    if (page.contrast) leaveContrast();
    page.at = Math.max(0, Math.min(page.moveOrder.length - 1, k));
    show();
  }

  // Goes a move or a step forward (by 1) or back (by -1), as the granularity says.
  function go(by) {
    if (page.guess) {
      guessGo(by);
      return;
    }
    if (page.byMoves) {
      goTo(page.at + by);
    } else {
      goTo(endOf(Math.max(0, Math.min(page.search.steps.length - 1, stepOf(page.at) + by))));
    }
  }

  function goFirst() {
    if (page.guess) startAsking(1);
    else goTo(page.byMoves ? 0 : endOf(0));
  }

  function goLast() {
    if (page.guess) startAsking(lastQuestion() + 1);
    else goTo(page.moveOrder.length - 1);
  }

  // Goes where the address says: its search, root, step and move, or the contrast.
  function followAddress() {
    const asked = Search.readAddress(location.hash, n, dialogueRoot);
    const depth = asked.search === "both" ? page.depth : asked.search === "depth";
    if (!page.search || asked.root !== page.search.root || depth !== page.depth) {
      page.depth = depth;
      searchFrom(asked.root);
    }
    if (asked.search === "both") {
      if (!page.contrast) showBoth();
      return;
    }
    // Past the last step is the last; what is no step at all, the first (readAddress).
    const s = Math.min(asked.step, page.search.steps.length - 1);
    const moves = page.search.steps[s].moves.length;
    const m = asked.move >= 0 && asked.move < moves ? asked.move : moves - 1;
    goTo(page.moveOrder.findIndex(([t, u]) => t === s && u === m));
  }

  function pause() {
    clearInterval(page.timer);
    page.timer = null;
    playButton.textContent = "Play";
    playButton.setAttribute("aria-pressed", "false");
  }

  function play() {
    if (page.guess) return;
    if (page.contrast) leaveContrast();
    if (page.at === page.moveOrder.length - 1) goTo(0);
    page.timer = setInterval(() => {
      go(1);
      if (page.at === page.moveOrder.length - 1) pause();
    }, Number($("speed").value) / (page.byMoves ? 2 : 1));
    playButton.textContent = "Pause";
    playButton.setAttribute("aria-pressed", "true");
  }

  const togglePlay = () => (page.timer ? pause() : play());

  function choose(v) {
    page.chosen = v;
    show();
  }

  // Goes by moves or by steps; by steps, a move within a step goes to the step's end.
  function switchGranularity() {
    page.byMoves = !page.byMoves;
    movesButton.textContent = page.byMoves ? "By moves" : "By steps";
    movesButton.setAttribute("aria-pressed", String(!page.byMoves));
    slider.max = String(page.byMoves ? page.moveOrder.length - 1 : page.search.steps.length - 1);
    if (!page.byMoves) goTo(endOf(stepOf(page.at)));
    else show();
  }

  // Shows the other layout in place of this one, at the same move.
  function switchLayout() {
    const focused = document.activeElement && document.activeElement.closest &&
                    document.activeElement.closest("#drawing .node");
    const shown = drawing.firstElementChild;
    // The other layout is made and prepared the first time it is asked for, so that a page
    // opens without its cost.
    if (!otherLayout.content.firstElementChild) {
      otherLayout.innerHTML = otherMarkup.textContent;
      otherMarkup.remove();
    }
    if (otherLayout.content.firstElementChild.tagName === "svg") {
      prepareLayout(otherLayout.content.firstElementChild);
      placeLayouts();
    }
    const other = otherLayout.content.firstElementChild;
    otherLayout.content.append(shown);
    drawing.append(document.adoptNode(other));
    page.shape = !page.shape;
    layoutButton.textContent = page.shape ? "Layout: by shape" : "Layout: by distance";
    findElements();
    show();
    // The same vertex keeps the focus, in the other layout.
    if (focused) document.getElementById(focused.id).focus();
  }

  // Searches from v instead, from its first move; the address holds the new root.
  function reroot(v) {
    pause();
    page.chosen = -1;
    const contrast = Boolean(page.contrast);
    if (contrast) leaveContrast();
    searchFrom(v);
    if (contrast) showBoth();
    else if (page.guess) startAsking(1);
    else goTo(0);
  }

  // Switches to the other search, breadth-first or depth-first, from the same root: at its end
  // if the search shown was at its end, or at its first move.
  function switchSearch() {
    pause();
    const atEnd = page.at === page.moveOrder.length - 1;
    if (page.contrast) leaveContrast();
    page.depth = !page.depth;
    searchFrom(page.search.root);
    if (page.guess) startAsking(1);
    else goTo(atEnd ? page.moveOrder.length - 1 : 0);
  }

  // ---- The contrast: both searches from the root shown, their trees and distances side by side.

  // Shows both searches from the root of the one shown, until a move leaves the contrast.
  function showBoth() {
    pause();
    if (page.guess) toggleGuess();
    const root = page.search.root;
    const breadth = page.depth ? Search.run(lists, root) : page.search;
    const depth = page.depth ? page.search : Search.runDepthFirst(lists, root);
    page.contrast = { breadth, depth, result: Search.contrast(breadth, depth) };
    contrastButton.setAttribute("aria-pressed", "true");
    page.drawn = null;
    Panels.forget();
    Panels.arrange(page.depth, true);
    show();
  }

  function leaveContrast() {
    page.contrast = null;
    contrastButton.setAttribute("aria-pressed", "false");
    page.drawn = null;
    Panels.forget();
    Panels.arrange(page.depth, false);
  }

  function toggleContrast() {
    if (page.contrast) goTo(page.at);
    else showBoth();
  }

  function showContrast() {
    const { breadth, depth, result } = page.contrast;
    const root = breadth.root;
    const deeper = new Set(result.deeper);
    const chosenPath = new Set();
    if (page.chosen >= 0 && breadth.position[page.chosen] >= 0) {
      [breadth, depth].forEach((search) => pathIn(search, page.chosen).forEach((u) => chosenPath.add(u)));
    }
    page.vertices.forEach((item, v) => {
      const reached = breadth.position[v] >= 0;
      let classes = "node " + (v === root ? "root " : "") + (reached ? "done" : "unseen unreached");
      if (v === root) giveRing(item.element);
      if (deeper.has(v)) classes += " deeper";
      if (chosenPath.has(v)) {
        classes += " path";
        giveBand(item.element);
      }
      setClasses(item, classes);
      const [b, d] = [breadth.distanceTo[v], depth.distanceTo[v]];
      const label = !reached ? "" : deeper.has(v) ? "d=" + b + " / " + d : "d=" + b;
      if (item.label !== label) {
        item.label = label;
        item.distance.textContent = label;
      }
      // Its name holds what it shows, as for a move.
      const name = "vertex " + v + (label ? ", " + label : "") + (v === root ? ", the root" : "") +
        ", " + (!reached
        ? "never reached"
        : deeper.has(v) ? "distance " + b + " breadth-first, " + d + " depth-first"
          : "distance " + b + " in both searches");
      if (item.name !== name) {
        item.name = name;
        item.element.setAttribute("aria-label", name);
      }
    });
    page.edges.forEach((item) => {
      const { a, b } = item;
      const inTree = (search) => search.fromVertex[b] === a || search.fromVertex[a] === b;
      setEdgeClasses(item, "edge" + (inTree(breadth) ? " tree" : "") +
                           (inTree(depth) ? " dfstree" : ""));
      nameEdge(item);
    });
    setText(status, "Breadth-first and depth-first search from vertex " + root + ", side by side");
    setText(narration, result.sentence);
    announce();
    Panels.showBoth(breadth, depth);
    markChosen();
    rerootButton.hidden = page.chosen < 0 || page.chosen === root;
    setText(rerootButton, "Search from " + page.chosen);
    if (page.chosen < 0) {
      setText(answer, "Click a vertex to see its path along both trees.");
    } else if (breadth.position[page.chosen] < 0) {
      setText(answer, "No path from " + root + " to " + page.chosen);
    } else {
      setText(answer, "Breadth-first: " + pathIn(breadth, page.chosen).join(" ") + ", distance " +
        breadth.distanceTo[page.chosen] + "; depth-first: " + pathIn(depth, page.chosen).join(" ") +
        ", distance " + depth.distanceTo[page.chosen]);
    }
    $("first").disabled = $("back").disabled = false;
    $("forward").disabled = $("last").disabled = false;
    checkButton.hidden = true;
    const pending = page.address !== null;
    page.address = Search.contrastAddress(root, dialogueRoot);
    if (!pending) afterNextFrame(writeAddress);
  }

  // ---- Guess first: the page asks which vertices each step finds before it shows it.

  // The questions are numbered by the step they ask about, from 1: for breadth-first search,
  // which vertices step s finds, asked at the end of step s - 1 and answered at the end of
  // step s; for depth-first search, which vertex step s pushes onto the path, asked once step
  // s - 1 has pushed its vertex and answered once step s has pushed its own, the last question
  // being whether any more goes on the path at all.
  const lastQuestion = () => page.search.steps.length - (page.search.depth ? 0 : 1);
  const askedAt = (s) => (page.search.depth ? page.search.firstMove[s - 1] : endOf(s - 1));
  const answeredAt = (s) => (!page.search.depth ? endOf(s)
    : s < page.search.steps.length ? page.search.firstMove[s] : page.moveOrder.length - 1);

  // The step line of a question.
  function question() {
    const s = page.guess.step;
    const steps = page.search.steps.length - 1;
    if (!page.search.depth) return "Step " + s + " of " + steps + ": which vertices will this step find?";
    return s <= steps ? "Step " + s + " of " + steps + ": which vertex goes on the path next?"
                      : "After step " + steps + ": does any vertex go on the path next?";
  }

  // Asks question s, showing the search as it stands before it; past the last question, the
  // mode has nothing more to ask.
  function startAsking(s) {
    clearInterval(page.guess.playing);
    if (s > lastQuestion()) {
      page.guess.phase = "over";
      page.guess.marks = null;
      goTo(page.moveOrder.length - 1);
      // The summary: right first time, of the steps answered.
      let right = 0;
      page.guess.answered.forEach((wasRight) => { if (wasRight) right += 1; });
      narration.textContent = "Guessing is over: right first time at " + right + " of " +
        page.guess.answered.size + " steps answered, of " + lastQuestion() + ". " +
        narration.textContent;
      announce();
      return;
    }
    page.guess.phase = "asking";
    page.guess.step = s;
    page.guess.picked = new Set();
    page.guess.marks = null;
    goTo(askedAt(s));
  }

  // Takes the guess, plays the step's moves, and marks what was right, missed and wrong.
  function check() {
    if (!page.guess || page.guess.phase !== "asking") return;
    const s = page.guess.step;
    const judged = Search.judge(page.search, s, page.guess.picked);
    if (!page.guess.answered.has(s)) page.guess.answered.set(s, judged.right);
    showScore();
    page.guess.phase = "playing";
    const end = answeredAt(s);
    goTo(askedAt(s) + 1);
    page.guess.playing = setInterval(() => {
      if (page.at < end) {
        goTo(page.at + 1);
        return;
      }
      clearInterval(page.guess.playing);
      page.guess.phase = "answered";
      page.guess.marks = judged.marks;
      show();
      narration.textContent = (judged.right ? "Right! " : "Not quite. ") +
        (page.search.depth ? Search.depthGuessWhy(page.search, s)
                           : Search.explainGuess(page.search, s, page.guess.picked) + " " +
                             narration.textContent);
      announce();
    }, Number($("speed").value) / 4);
  }

  function guessGo(by) {
    if (page.guess.phase === "playing") return;
    if (by > 0 && page.guess.phase === "answered") startAsking(page.guess.step + 1);
    else if (by < 0) {
      const from = page.guess.phase === "over" ? lastQuestion() + 1 : page.guess.step;
      startAsking(Math.max(1, from - 1));
    }
  }

  function showScore() {
    let right = 0;
    page.guess.answered.forEach((wasRight) => { if (wasRight) right += 1; });
    scoreLine.textContent = "Right at " + right + " of " + page.guess.answered.size + " steps";
  }

  function toggleGuess() {
    pause();
    if (page.guess) {
      clearInterval(page.guess.playing);
      page.guess = null;
      guessButton.setAttribute("aria-pressed", "false");
      playButton.disabled = false;
      scoreLine.hidden = true;
      show();
      return;
    }
    page.guess = { phase: "asking", step: 1, picked: new Set(), marks: null, answered: new Map(),
              playing: null };
    guessButton.setAttribute("aria-pressed", "true");
    // Guessing goes a step at a time, as each is answered: Play is off meanwhile.
    playButton.disabled = true;
    scoreLine.hidden = false;
    showScore();
    if (page.contrast) leaveContrast();
    startAsking(Math.min(stepOf(page.at) + 1, lastQuestion() + 1));
  }

  function pick(v) {
    const picked = !page.guess.picked.has(v);
    if (picked) page.guess.picked.add(v);
    else page.guess.picked.delete(v);
    show();
    // A pick is read out, with all the picks so far.
    const picks = [...page.guess.picked].sort((a, b) => a - b);
    announcer.textContent = v + (picked ? " picked" : " no longer picked") + "; picked: " +
      (picks.length ? Search.inWords(picks) : "none");
  }

  // Shows the legend over the drawing, or puts it back in the panel.
  function toggleLegend() {
    const shown = document.body.classList.toggle("legend-shown");
    legendButton.setAttribute("aria-expanded", String(shown));
  }

  // ---- What a move is about, for the view that follows it in full screen (view.js).

  // The vertices a move is about, the first first: the one examined, the one whose list is
  // scanned (in guess mode, the one the question is about), then that list; the root before
  // any is scanned. needed: how many of them must stay in view.
  function focusOf(state) {
    const asking = page.guess && page.guess.phase === "asking";
    const v = asking && !page.search.depth ? page.search.steps[page.guess.step].vertex
                                           : state.scanned;
    if (v < 0) return { points: [page.search.root, ...lists[page.search.root]], needed: 1 };
    const examined = state.examining >= 0 && !asking ? [state.examining] : [];
    return { points: [...examined, v, ...lists[v]], needed: examined.length + 1 };
  }

  // ---- The drawing saved, for slides (save.js saves it).

  // The saved drawing's name: the page's own file name, the layout, the search and the move
  // (ring-by-shape-bfs-from-0-step-3.1.svg), so that the saves of two pages or two layouts
  // never take each other's name.
  function savedName(s, m) {
    const file = decodeURIComponent(location.pathname.split("/").pop() || "page")
      .replace(/\.html?$/i, "").replace(/[^\w.-]+/g, "-") || "page";
    const search = page.contrast ? "bfs-and-dfs" : page.search.depth ? "dfs" : "bfs";
    return file + (page.shape ? "-by-shape-" : "-by-distance-") + search + "-from-" +
      page.search.root + (page.contrast ? "" : "-step-" + s + "." + m) + ".svg";
  }

  // Saves the drawing of the move shown (save.js), under its name.
  function saveDrawing() {
    const [s, m] = page.moveOrder[page.at];
    Save.save(savedName(s, m));
  }

  // ---- The controls and the keys.

  $("first").addEventListener("click", goFirst);
  $("back").addEventListener("click", () => go(-1));
  $("forward").addEventListener("click", () => go(1));
  $("last").addEventListener("click", goLast);
  playButton.addEventListener("click", togglePlay);
  layoutButton.addEventListener("click", switchLayout);
  movesButton.addEventListener("click", switchGranularity);
  guessButton.addEventListener("click", toggleGuess);
  checkButton.addEventListener("click", check);
  legendButton.addEventListener("click", toggleLegend);
  fullButton.addEventListener("click", View.toggleFull);
  $("save").addEventListener("click", saveDrawing);
  // The menu closes once a button in it is pressed, but for the zoom's, pressed in turn.
  $("menu").addEventListener("click", (event) => {
    if (event.target.closest("button") && !event.target.closest(".zoom")) $("menu").open = false;
  });
  searchButton.addEventListener("click", switchSearch);
  contrastButton.addEventListener("click", toggleContrast);
  $("zoom-in").addEventListener("click", () => View.zoom(1.25));
  $("zoom-out").addEventListener("click", () => View.zoom(0.8));
  $("zoom-fit").addEventListener("click", View.fit);
  rerootButton.addEventListener("click", () => reroot(page.chosen));
  slider.addEventListener("input", () => {
    if (!page.guess) goTo(page.byMoves ? Number(slider.value) : endOf(Number(slider.value)));
    else show();  // a guess is asked step by step: the slider goes back to where it was
  });
  $("speed").addEventListener("change", () => { if (page.timer) { pause(); play(); } });
  drawing.addEventListener("click", (event) => {
    if (View.tookDrag()) return;
    const vertex = event.target.closest(".node");
    if (!vertex) return;
    const v = Number(vertex.id.slice(1));
    if (page.guess && page.guess.phase === "asking") pick(v);
    else choose(v);
  });
  window.addEventListener("hashchange", () => { if (!page.guess) followAddress(); });

  // The keys act on the whole page, wherever the focus is, but for what a control does itself:
  // Space and Enter on a button press that button alone, and a list or the slider keeps every
  // key. The one-letter keys can be turned off, for those whose speech input types letters.
  const letterKeys = $("letter-keys");
  document.addEventListener("keydown", (event) => {
    if (event.altKey || event.ctrlKey || event.metaKey) return;
    const control = event.target.closest &&
      event.target.closest("button, select, input, textarea, summary");
    // A summary, the menu's, acts as a button does.
    const button = control && (control.tagName === "BUTTON" || control.tagName === "SUMMARY");
    if (control && (!button || event.key === " " || event.key === "Enter")) {
      return;
    }
    if (event.key.length === 1 && event.key !== " " && !letterKeys.checked) return;
    const vertexElement = event.target.closest && event.target.closest(".node");
    const vertex = vertexElement ? Number(vertexElement.id.slice(1)) : -1;
    const asking = page.guess && page.guess.phase === "asking";
    switch (event.key) {
      // Page Up and Page Down too: what a presenter's clicker sends.
      case "ArrowLeft": case "PageUp": go(-1); break;
      case "ArrowRight": case "PageDown": go(1); break;
      case "Home": goFirst(); break;
      case "End": goLast(); break;
      case " ":
        if (vertex >= 0 && asking) pick(vertex);
        else if (vertex >= 0) choose(vertex);
        else togglePlay();
        break;
      case "Enter":
        if (asking) check();
        else if (vertex >= 0) choose(vertex);
        else return;
        break;
      case "Escape":
        // One Escape leaves the full screen, the legend over it closed too.
        if (document.body.classList.contains("full")) {
          if (document.body.classList.contains("legend-shown")) toggleLegend();
          View.toggleFull();
        } else if (document.body.classList.contains("legend-shown")) {
          toggleLegend();
        } else {
          choose(-1);
        }
        break;
      case "+": case "=": View.zoom(1.25); break;
      case "-": View.zoom(0.8); break;
      case "0": View.fit(); break;
      case "f": case "F": View.toggleFull(); break;
      case "s": case "S": saveDrawing(); break;
      case "l": case "L": switchLayout(); break;
      case "m": case "M": switchGranularity(); break;
      case "g": case "G": toggleGuess(); break;
      case "t": case "T": Panels.toggleWholeTrace(); break;
      case "d": case "D": switchSearch(); break;
      case "c": case "C": toggleContrast(); break;
      case "?": toggleLegend(); break;
      case "r": case "R": if (vertex >= 0) reroot(vertex); else return; break;
      default: return;
    }
    event.preventDefault();
  }, true);

  $("controls").hidden = false;
  $("modes").hidden = false;
  prepareLayout(drawing.querySelector("svg"));
  findElements();
  followAddress();
  // A graph without a cycle, a tree or a forest, opens on rows by distance, as a textbook
  // draws it.
  if (Search.isForest(lists)) switchLayout();
}());
