// The page's replay of the search (page/search.js), without a browser: node --test.
//
//   GRAPH_PATHS_CODE=build/page-code.html node --test tests/search_test.js
//
// The marks of the code must fit the program's own bfs as the build puts it into the page
// (page-code.html, made from main.cpp's tags by page/code.cmake); the search must be the
// program's, move by move, on the cases that decide it; the addresses, the sentences and the
// judging of a guess must say what they should.
"use strict";

const test = require("node:test");
const assert = require("node:assert");
const fs = require("node:fs");
const path = require("node:path");
const Search = require("../page/search.js");

const code = process.env.GRAPH_PATHS_CODE || path.join(__dirname, "..", "build", "page-code.html");

// The lines of bfs (or dfs) as the page shows them, each with its tag ("" for none), and their
// text.
function codeLines(name) {
  const html = fs.readFileSync(code, "utf8");
  const block = new RegExp('<pre data-code="' + name + '">(.*?)</pre>', "s").exec(html);
  assert.ok(block, code + " holds no code of " + name);
  const lines = [...block[1].matchAll(/<span class="line"(?: data-tag="([a-z-]+)")?>(.*?)<\/span>/g)];
  assert.ok(lines.length > 0, code + " holds no line of code");
  const text = (line) => line.replace(/&lt;/g, "<").replace(/&gt;/g, ">").replace(/&amp;/g, "&");
  return { tags: lines.map((m) => m[1] || ""), text: lines.map((m) => text(m[2])) };
}

// The lists of an undirected graph entered as the pairs given, in the program's order: each
// id appended to the other's list.
function listsOf(n, pairs) {
  const lists = Array.from({ length: n }, () => []);
  pairs.forEach(([a, b]) => { lists[a].push(b); lists[b].push(a); });
  return lists;
}

// The trace the program prints for a search, a line each.
const traceOf = (search) => search.steps.flatMap((step) => step.moves.flatMap((m) => m.trace));

test("every mark of the code fits one line of the program's bfs", () => {
  const { tags, text } = codeLines("bfs");
  const marks = Search.markLines(tags);
  assert.match(text[marks.enqueue[0]], /q\.push\(rootVid\);$/);
  assert.match(text[marks.found[0]], /if \(wasVisited\[tv->id\]\) \{$/);
  assert.match(text[marks.found[4]], /distanceTo\[tv->id\] = distanceTo\[frontVid\] \+ 1;$/);
  assert.deepStrictEqual(marks.skip, [marks.found[0], marks.found[0] + 1]);
  assert.ok(text.every((line) => !line.includes("// page:")), "a tag shown on the page");
  // A tag gone, or put on a second line, is told at once.
  assert.throws(() => Search.markLines(tags.map((t) => (t === "pop" ? "" : t))), /tagged pop/);
  assert.throws(() => Search.markLines(tags.map((t) => (t === "push" ? "pop" : t))), /tagged pop/);
});

test("every mark of the code fits one line of the program's dfs", () => {
  const { tags, text } = codeLines("dfs");
  const marks = Search.markLines(tags, true);
  assert.match(text[marks["push-root"][1]], /path\.push_back\(\{vid, g->getAdjVertices\(vid, out\)\}\);$/);
  assert.match(text[marks.found[5]], /distanceTo\[next\] = distanceTo\[top\.vid\] \+ 1;$/);
  assert.match(text[marks.pop[2]], /path\.pop_back\(\);$/);
  assert.match(text[marks.push[1]], /path\.push_back\(\{next, g->getAdjVertices\(next, out\)\}\);$/);
  assert.deepStrictEqual(marks.skip.slice(0, 5), marks.found.slice(0, 5));
  assert.throws(() => Search.markLines(tags.map((t) => (t === "back" ? "" : t)), true),
                /dfs has 0 lines tagged back/);
});

test("the search is the program's, move by move", () => {
  // A path 0 - 1 - 2 from 0: the trace, then the arrays.
  const path3 = Search.run(listsOf(3, [[0, 1], [1, 2]]), 0);
  assert.deepStrictEqual(traceOf(path3), [
    "Enqueue 0", "Dequeue  0", "getAdjVertices() find vertices adjacent to 0: 1, ",
    "bfs(): Distance to 1 = 1", "Dequeue  1",
    "getAdjVertices() find vertices adjacent to 1: 0, 2, ", "bfs(): Distance to 2 = 2",
    "Dequeue  2", "getAdjVertices() find vertices adjacent to 2: 1, "]);
  assert.deepStrictEqual(path3.fromVertex, [-1, 0, 1]);
  assert.deepStrictEqual(path3.distanceTo, [0, 1, 2]);
  assert.deepStrictEqual(path3.steps.map((s) => s.moves.map((m) => m.kind)),
                         [["enqueue"], ["dequeue", "found"], ["dequeue", "skip", "found"],
                          ["dequeue", "skip"]]);
  // The tie-break: the neighbour taken from the queue first, in the order of entry.
  assert.strictEqual(Search.run(listsOf(4, [[0, 1], [0, 2], [1, 3], [2, 3]]), 0).fromVertex[3], 1);
  assert.strictEqual(Search.run(listsOf(4, [[0, 2], [0, 1], [2, 3], [1, 3]]), 0).fromVertex[3], 2);
  // A root with no neighbours: one step of its own, one with its empty list.
  const alone = Search.run(listsOf(3, [[1, 2]]), 0);
  assert.deepStrictEqual(alone.fromVertex, [-1, -1, -1]);
  assert.deepStrictEqual(alone.distanceTo, [0, -1, -1]);
  assert.strictEqual(alone.steps.length, 2);
});

test("the state of each move, the queue and the entries of the list", () => {
  const ring = Search.run(listsOf(8, [[0, 1], [1, 2], [2, 3], [3, 4], [4, 5], [0, 5], [1, 4],
                                      [6, 7]]), 0);
  // Step 2 takes 1, whose list is 0, 2, 4: at its move 2, 0 was skipped and 2 found.
  const state = Search.stateAt(ring, 2, 2);
  assert.deepStrictEqual(state.queue, [5, 2]);
  assert.strictEqual(state.vertexState(1), "current");
  assert.strictEqual(state.vertexState(0), "done");
  assert.strictEqual(state.vertexState(4), "unseen");
  assert.strictEqual(state.examining, 2);
  assert.deepStrictEqual([0, 1, 2].map(state.entryState), ["examined", "examining", "pending"]);
  assert.ok(state.isNew(2) && !state.isNew(5));
  // At the very end the queue is empty.
  assert.deepStrictEqual(Search.stateAt(ring, 6, ring.steps[6].moves.length - 1).queue, []);
});

test("the sentences tell each move with this graph's numbers", () => {
  const ring = Search.run(listsOf(8, [[0, 1], [1, 2], [2, 3], [3, 4], [4, 5], [0, 5], [1, 4],
                                      [6, 7]]), 0);
  const rows = [
    [0, 0, "Step 0: the root 0 joins the queue: wasVisited[0] = true, distanceTo[0] = 0. Each " +
           "step after this takes one vertex from the front of the queue."],
    [3, 0, "Step 3: 5 leaves the front of the queue. Its list is 4, 0."],
    [3, 1, "4, entry 1 of 2 in 5's list, was found before, at distance 2: nothing changes."],
    [4, 2, "3, entry 2 of 2 in 2's list, is new: wasVisited[3] = true, distanceTo[3] = " +
           "distanceTo[2] + 1 = 3, fromVertex[3] = 2, and 3 joins the back of the queue."],
    [6, 2, "4, entry 2 of 2 in 3's list, was found before, at distance 2: nothing changes. The " +
           "queue is empty: the search is over. 6 and 7 were never reached: no path leads to " +
           "them from 0."],
  ];
  rows.forEach(([s, m, said]) => assert.strictEqual(Search.narrate(ring, s, m), said));
  assert.strictEqual(Search.inWords([5, 6, 7]), "5, 6 and 7");
});

test("addresses name the root, the step and the move, and nothing else is one", () => {
  const search = Search.run(listsOf(3, [[0, 1], [1, 2]]), 1);
  assert.strictEqual(Search.address(search, 1, 0, 0), "#root=1&step=1.0");
  assert.strictEqual(Search.address(search, 1, 2, 1), "#step=1");
  const depth = Search.runDepthFirst(listsOf(3, [[0, 1], [1, 2]]), 1);
  assert.strictEqual(Search.address(depth, 1, 0, 0), "#search=depth&root=1&step=1.0");
  assert.strictEqual(Search.address(depth, 0, 0, 1), "#search=depth&step=0.0");
  assert.strictEqual(Search.contrastAddress(1, 1), "#search=both");
  assert.strictEqual(Search.contrastAddress(2, 1), "#search=both&root=2");
  const breadth = (root, step, move) => ({ search: "breadth", root, step, move });
  const rows = [
    ["#step=2", breadth(0, 2, -1)],
    ["#step=2.1", breadth(0, 2, 1)],
    ["#root=2", breadth(2, 0, -1)],
    ["#root=2&step=1.0", breadth(2, 1, 0)],
    ["#search=depth&root=2&step=1.0", { search: "depth", root: 2, step: 1, move: 0 }],
    ["#search=depth", { search: "depth", root: 0, step: 0, move: -1 }],
    ["#search=breadth&step=1", breadth(0, 1, -1)],
    ["#search=both&root=1", { search: "both", root: 1, step: 0, move: -1 }],
    ["#search=both&step=1", breadth(0, 0, -1)],
    ["#search=depthstep=1", breadth(0, 0, -1)],
    ["#search=wide", breadth(0, 0, -1)],
    ["#root=3", breadth(0, 0, -1)],
    ["#step=x", breadth(0, 0, -1)],
    ["#step=-1", breadth(0, 0, -1)],
    ["", breadth(0, 0, -1)],
  ];
  rows.forEach(([hash, asked]) => assert.deepStrictEqual(Search.readAddress(hash, 3, 0), asked,
                                                         hash));
});

test("a guess is judged against the step's own finds", () => {
  const star = Search.run(listsOf(4, [[0, 1], [0, 2], [2, 3]]), 0);
  const right = Search.judge(star, 1, new Set([1, 2]));
  assert.ok(right.right);
  const wrong = Search.judge(star, 1, new Set([1, 3]));
  assert.ok(!wrong.right);
  assert.deepStrictEqual([...wrong.marks].sort(), [[1, "right"], [2, "missed"], [3, "wrong"]]);
  // A step that finds nothing is answered right by picking nothing.
  assert.ok(Search.judge(star, 2, new Set()).right);
  assert.ok(!Search.judge(star, 2, new Set([3])).right);
  // What was right, missed and wrong, in words: step 1 scans 0's list, 1 and 2; step 2 1's, 0.
  const said = [
    [1, [1, 3], "1 is new in 0's list, as picked. 2 is in 0's list and not found before: " +
                "missed. 3 is not in 0's list."],
    [1, [1, 2], "1 and 2 are new in 0's list, as picked."],
    [2, [0], "0 was found before, at distance 0."],
    [2, [], "Nothing in 1's list is new."],
  ];
  said.forEach(([s, picks, text]) => assert.strictEqual(Search.explainGuess(star, s, new Set(picks)), text));
});

test("depth-first: a guess is of the vertex pushed next, and told why", () => {
  // The triangle from 0: 1 goes on the path, then 2 from 1's list; then back to the end.
  const triangle = Search.runDepthFirst(listsOf(3, [[0, 1], [0, 2], [1, 2]]), 0);
  assert.ok(Search.judge(triangle, 1, new Set([1])).right);
  const wrong = Search.judge(triangle, 2, new Set([1]));
  assert.ok(!wrong.right);
  assert.deepStrictEqual([...wrong.marks].sort(), [[1, "wrong"], [2, "missed"]]);
  // Past the last step nothing goes on the path: picking none is right.
  assert.ok(Search.judge(triangle, 3, new Set()).right);
  assert.ok(!Search.judge(triangle, 3, new Set([2])).right);
  assert.strictEqual(Search.depthGuessWhy(triangle, 2),
                     "0 in 1's list was visited before; 2 in 1's list is new, so 2 goes on the path next.");
  // A wrong pick told why first: after the one in the same list, or visited before.
  const chord = Search.runDepthFirst(listsOf(8, [[0, 1], [1, 2], [2, 3], [3, 4], [4, 5], [5, 6],
                                                 [6, 7], [7, 0]]), 0);
  assert.strictEqual(Search.depthGuessWhy(chord, 1, new Set([7])),
                     "7 comes after 1 in 0's list, and 1 is new, so 1 goes on the path first; 1 " +
                     "in 0's list is new, so 1 goes on the path next.");
  assert.strictEqual(Search.depthGuessWhy(triangle, 2, new Set([0])),
                     "0 was visited before, at step 0; 0 in 1's list was visited before; 2 in 1's " +
                     "list is new, so 2 goes on the path next.");
  assert.strictEqual(Search.depthGuessWhy(triangle, 3),
                     "0 in 2's list was visited before; 1 in 2's list was visited before; 2's list " +
                     "is done, back to 1; 1's list is done, back to 0; 2 in 0's list was visited " +
                     "before; 0's list is done, and the path is empty. The search is over.");
  // A long way back, down a path of 10: its first and last clauses, what lies between counted.
  const path = Search.runDepthFirst(listsOf(10, [0, 1, 2, 3, 4, 5, 6, 7, 8].map((v) => [v, v + 1])), 0);
  assert.strictEqual(Search.depthGuessWhy(path, 10),
                     "8 in 9's list was visited before; 9's list is done, back to 8; 8's list is " +
                     "done, back to 7; then 5 lists done; 2's list is done, back to 1; 1's list is " +
                     "done, back to 0; 0's list is done, and the path is empty. The search is over.");
});

test("depth-first: each move's state, path and sentence", () => {
  // The path 0 - 1 - 2 with a leaf 3 on 0, from 0: 0, 1, 2, back to 0, then 3.
  const search = Search.runDepthFirst(listsOf(4, [[0, 1], [1, 2], [0, 3]]), 0);
  const rows = [
    // step, move, the states of 0 to 3, the path, the sentence
    [0, 0, "current unseen unseen unseen", [[0, 0]],
     "Step 0: the root 0 goes on the path: wasVisited[0] = true, distanceTo[0] = 0. Its list is " +
     "1, 3. Each step puts one vertex on the path."],
    [0, 1, "current stacked unseen unseen", [[0, 1]],
     "1, entry 1 of 2 in 0's list, is new: distanceTo[1] = distanceTo[0] + 1 = 1, its depth in " +
     "the search's tree, fromVertex[1] = 0, and 1 goes on the path."],
    [1, 0, "stacked current unseen unseen", [[0, 1], [1, 0]],
     "Step 1: 1 goes on the path, on top of 0: wasVisited[1] = true. Its list is 0, 2."],
    [1, 1, "stacked current unseen unseen", [[0, 1], [1, 1]],
     "0, entry 1 of 2 in 1's list, was visited before, at depth 0 in the search's tree: " +
     "nothing changes."],
    [2, 2, "stacked current done unseen", [[0, 1], [1, 2]], "2's list is done: back to 1."],
    [2, 3, "current done done unseen", [[0, 1]], "1's list is done: back to 0."],
    [2, 4, "current done done stacked", [[0, 2]],
     "3, entry 2 of 2 in 0's list, is new: distanceTo[3] = distanceTo[0] + 1 = 1, its depth in " +
     "the search's tree, fromVertex[3] = 0, and 3 goes on the path."],
    [3, 2, "current done done done", [[0, 2]], "3's list is done: back to 0."],
  ];
  for (const [s, m, states, path, said] of rows) {
    const state = Search.stateAt(search, s, m);
    assert.strictEqual([0, 1, 2, 3].map(state.vertexState).join(" "), states, s + "." + m);
    assert.deepStrictEqual(state.path, path, s + "." + m);
    assert.strictEqual(Search.narrate(search, s, m), said, s + "." + m);
  }
  // The last move: 0 popped, the search over, every vertex reached.
  const end = search.steps[3].moves.length - 1;
  assert.strictEqual(Search.narrate(search, 3, end), "0's list is done: it leaves the path. The " +
                     "path is empty: the search is over. Every vertex was reached.");
  const state = Search.stateAt(search, 3, end);
  assert.deepStrictEqual([0, 1, 2, 3].map(state.vertexState), ["done", "done", "done", "done"]);
  assert.ok(state.last);
  // The top's list: entries looked at before the one the top is at are examined.
  const at = Search.stateAt(search, 1, 1);
  assert.deepStrictEqual([0, 1].map(at.entryState), ["examining", "pending"]);
  assert.strictEqual(at.scanned, 1);
  assert.deepStrictEqual([0, 1].map(Search.stateAt(search, 2, 3).entryState), ["examined", "pending"]);
  // Reached in this step: the vertex it pushes and the one it finds.
  const found = Search.stateAt(search, 1, 2);
  assert.deepStrictEqual([0, 1, 2, 3].map(found.isNew), [false, true, true, false]);
  assert.strictEqual(Search.codeKind(search, 0, 0), "push-root");
  assert.strictEqual(Search.codeKind(search, 1, 0), "push");
});

test("the contrast counts what depth-first reaches deeper", () => {
  const cases = [
    ["the triangle", 3, [[0, 1], [0, 2], [1, 2]], 0, [2], 2,
     "From 0, depth-first search reaches 1 of the 3 vertices farther than breadth-first search, " +
     "which finds the shortest: 2 at 2, not 1. The deepest is 2, at 2."],
    ["a path", 3, [[0, 1], [1, 2]], 1, [], 0,
     "From 1, depth-first search reaches each of the 3 vertices at the same distance as " +
     "breadth-first search: here its tree gives shortest paths too."],
    ["a cycle of 6", 6, [[0, 1], [1, 2], [2, 3], [3, 4], [4, 5], [5, 0]], 0, [4, 5], 5,
     "From 0, depth-first search reaches 2 of the 6 vertices farther than breadth-first search, " +
     "which finds the shortest: 4 at 4, not 2; 5 at 5, not 1. The deepest is 5, at 5."],
    ["an isolated root", 3, [[1, 2]], 0, [], 0, null],
  ];
  for (const [name, n, pairs, root, deeper, deepest, sentence] of cases) {
    const lists = listsOf(n, pairs);
    const result = Search.contrast(Search.run(lists, root), Search.runDepthFirst(lists, root));
    assert.deepStrictEqual(result.deeper, deeper, name);
    assert.strictEqual(result.deepest, deepest, name);
    if (sentence) assert.strictEqual(result.sentence, sentence, name);
  }
});

test("a graph without a cycle is told from one with", () => {
  const cases = [
    ["a path", 4, [[0, 1], [1, 2], [2, 3]], true],
    ["a forest of two", 5, [[0, 1], [2, 3], [3, 4]], true],
    ["no edge", 3, [], true],
    ["a pair entered twice", 3, [[0, 1], [1, 0], [1, 2]], true],
    ["a triangle", 3, [[0, 1], [1, 2], [2, 0]], false],
    ["a loop", 2, [[0, 1], [1, 1]], false],
    ["a cycle apart from a tree", 7, [[0, 1], [2, 3], [3, 4], [4, 5], [5, 2]], false],
  ];
  for (const [name, n, pairs, forest] of cases) {
    const lists = listsOf(n, pairs.filter(([a, b]) => a !== b));
    pairs.filter(([a, b]) => a === b).forEach(([a]) => lists[a].push(a));
    assert.strictEqual(Search.isForest(lists), forest, name);
  }
});

// The depth-first search as the program's Paths defines it, recursively: the reference
// the replay must agree with, on graphs small enough for recursion.
function depthFirstByRecursion(lists, root) {
  const n = lists.length;
  const seen = new Array(n).fill(false);
  const fromVertex = new Array(n).fill(-1);
  const distanceTo = new Array(n).fill(-1);
  const order = [];
  const visit = (v) => {
    seen[v] = true;
    order.push(v);
    lists[v].forEach((w) => {
      if (!seen[w]) {
        fromVertex[w] = v;
        distanceTo[w] = distanceTo[v] + 1;
        visit(w);
      }
    });
  };
  distanceTo[root] = 0;
  visit(root);
  return { order, fromVertex, distanceTo };
}

test("depth-first: the triangle reaches 2 through 1, at distance 2, move by move", () => {
  const search = Search.runDepthFirst(listsOf(3, [[0, 1], [0, 2], [1, 2]]), 0);
  assert.deepStrictEqual(search.distanceTo, [0, 1, 2]);
  assert.deepStrictEqual(search.fromVertex, [-1, 0, 1]);
  // Breadth-first reaches it from 0, at distance 1.
  assert.deepStrictEqual(Search.run(listsOf(3, [[0, 1], [0, 2], [1, 2]]), 0).distanceTo, [0, 1, 1]);
  const moves = search.steps.map((step) => step.moves.map((m) =>
    m.kind + (m.other !== undefined ? " " + m.other : m.kind === "pop" ? " to " + m.back : "")));
  assert.deepStrictEqual(moves, [
    ["push", "found 1"],
    ["push", "skip 0", "found 2"],
    ["push", "skip 0", "skip 1", "pop to 1", "pop to 0", "skip 2", "pop to -1"]]);
  // The path after each move, bottom first, each vertex with the entry it is at.
  assert.deepStrictEqual(search.steps[2].moves.map((_, m) => Search.pathAt(search, 2, m)), [
    [[0, 1], [1, 2], [2, 0]], [[0, 1], [1, 2], [2, 1]], [[0, 1], [1, 2], [2, 2]],
    [[0, 1], [1, 2]], [[0, 1]], [[0, 2]], []]);
  assert.strictEqual(Search.printed(search),
                     "getAdjVertices() find vertices adjacent to 0: 1, 2, \n" +
                     "getAdjVertices() find vertices adjacent to 1: 0, 2, \n" +
                     "getAdjVertices() find vertices adjacent to 2: 0, 1, \n" +
                     "\nThe fromVertex[ ] array data member of the Path instance contains: \n" +
                     "-1, 0, 1, \n" +
                     "\nThe distanceTo[ ] array data member of the Path instance contains: \n" +
                     "0, 1, 2, \n");
});

test("depth-first: a step for each vertex pushed, as the recursive search visits them", () => {
  const star = Array.from({ length: 6 }, (_, v) => [0, v + 1]);
  const cycle = Array.from({ length: 7 }, (_, v) => [v, (v + 1) % 7]);
  const graphs = {
    path: [5, [[0, 1], [1, 2], [2, 3], [3, 4]], 0],
    pathFromItsMiddle: [5, [[0, 1], [1, 2], [2, 3], [3, 4]], 2],
    triangle: [3, [[0, 1], [0, 2], [1, 2]], 2],
    star: [7, star, 0],
    starFromALeaf: [7, star, 4],
    cycle: [7, cycle, 3],
    twoComponents: [6, [[0, 1], [1, 2], [3, 4], [4, 5]], 1],
    isolatedRoot: [4, [[1, 2], [2, 3]], 0],
    grid: [9, [[0, 1], [1, 2], [3, 4], [4, 5], [6, 7], [7, 8], [0, 3], [3, 6], [1, 4], [4, 7],
               [2, 5], [5, 8]], 4],
  };
  Object.entries(graphs).forEach(([name, [n, pairs, root]]) => {
    const lists = listsOf(n, pairs);
    const search = Search.runDepthFirst(lists, root);
    const want = depthFirstByRecursion(lists, root);
    assert.deepStrictEqual(search.fromVertex, want.fromVertex, name);
    assert.deepStrictEqual(search.distanceTo, want.distanceTo, name);
    assert.deepStrictEqual(search.steps.map((step) => step.vertex), want.order, name);
    // Each vertex reached is pushed once and popped once; the search ends with the path empty.
    const kinds = search.steps.flatMap((step) => step.moves.map((m) => m.kind));
    assert.strictEqual(kinds.filter((k) => k === "push").length, want.order.length, name);
    assert.strictEqual(kinds.filter((k) => k === "pop").length, want.order.length, name);
    // The path after every move, against a stack kept by the moves themselves.
    const stack = [];
    search.steps.forEach((step, st) => step.moves.forEach((move, m) => {
      if (move.kind === "push") stack.push([move.vertex, 0]);
      else if (move.kind === "pop") stack.pop();
      else stack[stack.length - 1][1] = move.entry + 1;
      assert.deepStrictEqual(Search.pathAt(search, st, m), stack, name + " " + st + "." + m);
      assert.strictEqual(move.depth, stack.length, name);
    }));
    assert.deepStrictEqual(stack, [], name);
  });
});

test("depth-first: no recursion, whatever the depth", () => {
  const n = 200000;
  const lists = Array.from({ length: n }, (_, v) => [v - 1, v + 1].filter((w) => w >= 0 && w < n));
  const search = Search.runDepthFirst(lists, 0);
  assert.strictEqual(search.distanceTo[n - 1], n - 1);
  assert.strictEqual(search.steps.length, n);
});

// The program's own searches' output for an input: its depth-first search's, as it puts it into
// the page it writes (laid out by a stand-in Graphviz, since only the page's data is read), and
// its breadth-first search's, as the dialogue prints it.
function programsData(input) {
  const { execFileSync } = require("node:child_process");
  const os = require("node:os");
  const work = fs.mkdtempSync(path.join(os.tmpdir(), "depth-first-"));
  try {
    fs.mkdirSync(path.join(work, "bin"));
    for (const name of ["dot", "neato"]) {
      fs.writeFileSync(path.join(work, "bin", name),
                       "#!/bin/sh\ncat >/dev/null\necho '<svg viewBox=\"0 0 1 1\"></svg>'\n",
                       { mode: 0o755 });
    }
    const page = path.join(work, "page.html");
    const dialogue = execFileSync(process.env.GRAPH_PATHS_PROGRAM, ["--html", page], {
      input, env: { ...process.env, PATH: path.join(work, "bin") + ":" + process.env.PATH },
      stdio: ["pipe", "pipe", "inherit"], encoding: "utf8" });
    const html = fs.readFileSync(page, "utf8");
    const data = JSON.parse(/<script type="application\/json" id="search">(.*?)<\/script>/s.exec(html)[1]);
    // The breadth-first search's own lines, as the dialogue prints them: from its start to the
    // first query's prompt.
    const start = dialogue.indexOf("Using Breadth-First-Serach... \n");
    const end = dialogue.indexOf("\nWhich vertex would you like");
    data.breadthFirst = dialogue.slice(start + "Using Breadth-First-Serach... \n".length,
                                       end < 0 ? dialogue.length : end);
    return data;
  } finally {
    fs.rmSync(work, { recursive: true, force: true });
  }
}

// Graphs to replay from every root: the ring, the triangle and a star with a loop and a pair
// entered twice; and random graphs, with repeated pairs, loops and parts apart.
function replayedInputs() {
  const inputs = [];
  for (const [n, pairs] of [[8, "0 1\n1 2\n2 3\n3 4\n4 5\n0 5\n1 4\n6 7\n"], [3, "0 1\n0 2\n1 2\n"],
                            [5, "0 1\n0 2\n0 3\n3 3\n0 1\n2 4\n"]]) {
    for (let root = 0; root < n; root += 1) inputs.push(n + "\n" + pairs + "-1 -1\n" + root + "\n");
  }
  let seed = 7;
  const next = (m) => { seed = (seed * 1103515245 + 12345) % 2147483648; return seed % m; };
  for (let round = 0; round < 6; round += 1) {
    const n = 2 + next(12);
    let text = n + "\n";
    for (let e = next(2 * n); e > 0; e -= 1) text += next(n) + " " + next(n) + "\n";
    inputs.push(text + "-1 -1\n" + next(n) + "\n");
  }
  return inputs;
}

// Every line the replay writes for a search against the line the program prints in its place,
// named by its number and both texts where they differ.
function assertSameLines(replayed, printed, input) {
  const ours = replayed.split("\n");
  const theirs = printed.split("\n");
  for (let k = 0; k < Math.max(ours.length, theirs.length); k += 1) {
    assert.strictEqual(ours[k], theirs[k], "line " + (k + 1) + " of the output for\n" + input);
  }
}

test("both searches: the replay writes each line the program's own bfs and dfs print", () => {
  replayedInputs().forEach((input) => {
    const data = programsData(input);
    assertSameLines(Search.printed(Search.run(data.lists, data.root)), data.breadthFirst, input);
    assertSameLines(Search.printed(Search.runDepthFirst(data.lists, data.root)), data.depthFirst,
                    input);
  });
});
