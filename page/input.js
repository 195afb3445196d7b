// The program's input for a graph, read as the program reads it and written as it takes it:
// the vertex count, the pairs up to the first that holds a negative id, and the root; the lists
// the program builds from the pairs; and pairs that build given lists again. Plain functions,
// nothing of the page in them; Node's test runner checks them against the program itself
// (tests/input_test.js).
"use strict";

const Input = (function () {
  // The largest graph a page is made for, as the program's limits for frames and a page.
  const mostVertices = 200;
  const mostEdges = 2000;
  const intMax = 2147483647;

  // The white space the program's reads skip, as the C locale's isspace has it.
  const blank = (c) => c === " " || c === "\t" || c === "\n" || c === "\v" || c === "\f" ||
    c === "\r";

  // A reader of integers over text, as the program's `std::cin >> int` reads them: blanks
  // skipped, a sign, then digits up to the first that is not; a number past an int, or no digit
  // at all, fails. Each read answers { value, line, token }, or { end: true } at the end of the
  // text; a failed one has no value, and token is what stood there up to the next blank.
  function reader(text) {
    let at = 0;
    let line = 1;
    return function next() {
      while (at < text.length && blank(text[at])) {
        if (text[at] === "\n") line += 1;
        at += 1;
      }
      if (at === text.length) return { end: true, line };
      const start = at;
      if (text[at] === "+" || text[at] === "-") at += 1;
      const digits = at;
      while (at < text.length && text[at] >= "0" && text[at] <= "9") at += 1;
      let stop = at;
      while (stop < text.length && !blank(text[stop])) stop += 1;
      const token = text.slice(start, Math.max(at, stop));
      if (at === digits) return { line, token };
      const value = Number(text.slice(start, at)) + 0;  // -0 read as 0, as the program reads it
      if (value > intMax || value < -intMax - 1) return { line, token };
      return { value, line, token: text.slice(start, at) };
    };
  }

  // The graph of a session's text: { n, pairs, root } with pairs [a, b] in the order given, up
  // to the first pair that holds a negative id, the refused and the repeated ones too; or
  // { error, line } naming why a page cannot be made of it. Where the program would ask again
  // for what is not an integer, or take 0 for a root that is not one, the page names it instead:
  // a session typed or pasted for the page means what it says.
  function read(text) {
    const next = reader(text);
    const fail = (line, error) => ({ error, line });
    const notANumber = (got) => fail(got.line, "Line " + got.line + ": \"" + got.token +
      "\" is not an integer.");
    const count = next();
    if (count.end) return fail(count.line, "The input is empty: it starts with the vertex count.");
    if (count.value === undefined) return notANumber(count);
    if (count.value < 1 || count.value > mostVertices) {
      return fail(count.line, "Line " + count.line + ": the vertex count " + count.value +
        " is not between 1 and " + mostVertices + ", as a page needs.");
    }
    const n = count.value;
    const pairs = [];
    let edges = 0;
    const lists = Array.from({ length: n }, () => []);
    for (;;) {
      const a = next();
      const b = a.end ? a : next();
      if (b.end) {
        return fail(b.line, "Line " + b.line + ": the input ends before a pair that holds a " +
          "negative id, such as -1 -1, which ends the edges.");
      }
      if (a.value === undefined) return notANumber(a);
      if (b.value === undefined) return notANumber(b);
      if (a.value < 0 || b.value < 0) break;
      pairs.push([a.value, b.value]);
      if (add(lists, a.value, b.value) && (edges += 1) > mostEdges) {
        return fail(b.line, "Line " + b.line + ": a page is drawn for at most " + mostEdges +
          " edges.");
      }
    }
    const root = next();
    if (root.end) return fail(root.line, "Line " + root.line + ": the root is missing after the edges.");
    if (root.value === undefined) return notANumber(root);
    if (root.value < 0 || root.value >= n) {
      return fail(root.line, "Line " + root.line + ": the root " + root.value +
        " is not between 0 and " + (n - 1) + ".");
    }
    return { n, pairs, root: root.value };
  }

  // Adds the pair a b to lists as the program's addEdge does: refused if either is no vertex or
  // they are one, and each appended to the other's list unless it stands there already. Answers
  // whether an edge was added.
  function add(lists, a, b) {
    const n = lists.length;
    if (a < 0 || b < 0 || a >= n || b >= n || a === b) return false;
    const forward = !lists[a].includes(b);
    if (forward) lists[a].push(b);
    const backward = !lists[b].includes(a);
    if (backward) lists[b].push(a);
    return forward || backward;
  }

  // The lists the program builds from the pairs, in their order, for n vertices.
  function listsOf(n, pairs) {
    const lists = Array.from({ length: n }, () => []);
    pairs.forEach(([a, b]) => add(lists, a, b));
    return lists;
  }

  // Pairs, one per edge, that build exactly these lists: each list orders the edges in it, so
  // the pairs follow every list's order, and of the edges free to come next, the one whose lower
  // end and place in its list come first. null for lists no pairs can build. O(E^2) at most.
  function pairsOf(lists) {
    const n = lists.length;
    const key = (a, b) => Math.min(a, b) * n + Math.max(a, b);
    const waiting = new Map();  // an edge: how many of its two entries wait for the one before
    const after = new Map();  // an edge: the edges whose entries follow one of its own
    const rank = new Map();  // an edge: its lower end, then its place in that end's list
    lists.forEach((list, u) => list.forEach((v, k) => {
      const edge = key(u, v);
      waiting.set(edge, (waiting.get(edge) || 0) + (k > 0 ? 1 : 0));
      if (u < v) rank.set(edge, u * (n + 1) + k);
      if (k + 1 < list.length) {
        if (!after.has(edge)) after.set(edge, []);
        after.get(edge).push(key(u, list[k + 1]));
      }
    }));
    const free = [...waiting.keys()].filter((edge) => waiting.get(edge) === 0);
    const pairs = [];
    while (free.length > 0) {
      let best = 0;
      free.forEach((edge, k) => { if (rank.get(edge) < rank.get(free[best])) best = k; });
      const edge = free[best];
      free[best] = free[free.length - 1];
      free.pop();
      pairs.push([Math.floor(edge / n), edge % n]);
      (after.get(edge) || []).forEach((next) => {
        waiting.set(next, waiting.get(next) - 1);
        if (waiting.get(next) === 0) free.push(next);
      });
    }
    const built = listsOf(n, pairs);
    return built.every((list, u) => list.join() === lists[u].join()) ? pairs : null;
  }

  // The lines the program reads for a graph of n vertices, its pairs and a root: the count, one
  // pair a line, -1 -1, and the root.
  function textOf(n, pairs, root) {
    return [String(n), ...pairs.map(([a, b]) => a + " " + b), "-1 -1", String(root)].join("\n") + "\n";
  }

  return { read, listsOf, pairsOf, textOf };
}());

if (typeof module !== "undefined") module.exports = Input;
