// The program's input as the page reads and writes it (page/input.js), without a browser, against
// the program itself: node --test.
//
//   GRAPH_PATHS_PROGRAM=build/graph-paths node --test tests/input_test.js
//
// A session read must build the lists the program builds from it, with its root; a session that
// cannot make a page must be named, with its line; and the input the page writes for lists must
// make the program print, line for line, what the page's replay shows.
"use strict";

const test = require("node:test");
const assert = require("node:assert");
const path = require("node:path");
const { execFileSync } = require("node:child_process");
const Input = require("../page/input.js");
const Search = require("../page/search.js");

const program = process.env.GRAPH_PATHS_PROGRAM || path.join(__dirname, "..", "build", "graph-paths");

// What the program makes of a session: its lists once the edges are in (the last lists it
// prints, or none but empty ones), its root, and its search's lines, from the first Enqueue to the first query's prompt.
function programRead(input) {
  let out;
  try {
    out = execFileSync(program, [], { input, encoding: "utf8", stdio: ["pipe", "pipe", "pipe"] });
  } catch (ended) {
    out = ended.stdout;  // a refused root ends the run with 1, its lists printed
  }
  const blocks = out.split("Adjacencies: All Vertices and their respective adj lists:\n");
  // With no pair, no lists are printed: the count's, all empty.
  const count = /All vertex IDs must be from zero to (-?\d+)/.exec(out);
  const lists = blocks.length > 1 || !count ? [] : Array.from({ length: Number(count[1]) + 1 }, () => []);
  if (blocks.length > 1) {
    for (const line of blocks[blocks.length - 1].split("\n")) {
      const match = /^(\d+): (.*)$/.exec(line);
      if (!match) break;
      lists.push(match[2].split(", ").filter((x) => x !== "").map(Number));
    }
  }
  const root = /Building Path Object to study vertex # (-?\d+)\n/.exec(out);
  const start = out.indexOf("Using Breadth-First-Serach... \n");
  const end = out.indexOf("\nWhich vertex would you like");
  return { lists, root: root ? Number(root[1]) : null,
           search: start < 0 ? "" : out.slice(start + "Using Breadth-First-Serach... \n".length, end) };
}

// Sessions the page reads as the program does: blanks of every kind, several pairs a line, a
// sign, leading zeros, pairs refused (a loop, an id out of range) or ignored (repeated, turned
// round), the edges ended by one negative id, and queries after the root.
const sessions = [
  ["the ring with a chord", "8\n0 1\n1 2\n2 3\n3 4\n4 5\n0 5\n1 4\n6 7\n-1 -1\n0\n4\n7\n"],
  ["all on one line", "5 0 1 1 2 2 3 3 4 -1 -1 2"],
  ["tabs, returns and form feeds", "4\r\n0\t1\r\n1\v2\f\r\n2 3\r\n-1 -1\r\n3\r\n"],
  ["a sign and leading zeros", "+4\n000 +1\n01 2\n-1 -1\n+0\n"],
  ["refused and repeated pairs", "4\n0 1\n1 1\n0 9\n1 0\n0 1\n2 3\n-5 3\n1\n"],
  ["the edges ended by one negative id", "3\n0 1\n2 -1\n1\n"],
  ["no edge at all", "3\n-1 -1\n2\n"],
  ["a negative zero is zero", "3\n-0 1\n-1 -1\n-0\n"],
];

test("a session builds the program's own lists, and its root", () => {
  for (const [name, text] of sessions) {
    const read = Input.read(text);
    assert.ok(!read.error, name + ": " + read.error);
    const program = programRead(text);
    assert.deepStrictEqual(Input.listsOf(read.n, read.pairs), program.lists, name);
    assert.strictEqual(read.root, program.root, name);
  }
});

// What keeps a session from making a page, named with its line; what is kept is the graph shown.
const refusals = [
  ["empty", "", 1, /empty/],
  ["blanks alone", " \n\t\n", 3, /empty/],
  ["a word for the count", "six\n0 1\n", 1, /"six" is not an integer/],
  ["a count of 0", "0\n-1 -1\n0\n", 1, /count 0 is not between 1 and 200/],
  ["a negative count", "-3\n", 1, /count -3 is not between/],
  ["a count over a page's", "201\n-1 -1\n0\n", 1, /count 201 is not between 1 and 200/],
  ["a count past an int", "99999999999\n", 1, /"99999999999" is not an integer/],
  ["a word in a pair", "3\n0 1\n1 two\n-1 -1\n0\n", 3, /"two" is not an integer/],
  ["a number run into a word", "3\n0 1x\n-1 -1\n0\n", 2, /"x" is not an integer/],
  ["a sign alone", "3\n0 - 1\n-1 -1\n0\n", 2, /"-" is not an integer/],
  ["a decimal point", "3\n0 1.5\n-1 -1\n0\n", 2, /".5" is not an integer/],
  ["no end of the edges", "3\n0 1\n1 2\n", 4, /ends before a pair that holds a negative id/],
  ["half a pair at the end", "3\n0 1\n1", 3, /ends before a pair/],
  ["no root", "3\n0 1\n-1 -1\n", 4, /root is missing/],
  ["a word for the root", "3\n0 1\n-1 -1\nzero\n", 4, /"zero" is not an integer/],
  ["a root out of range", "3\n0 1\n-1 -1\n3\n", 4, /root 3 is not between 0 and 2/],
  ["a negative root", "3\n0 1\n-1 -1\n-1\n", 4, /root -1 is not between 0 and 2/],
];

test("what cannot make a page is named, with its line", () => {
  for (const [name, text, line, said] of refusals) {
    const read = Input.read(text);
    assert.ok(read.error, name + ": read as " + JSON.stringify(read));
    assert.strictEqual(read.line, line, name + ": " + read.error);
    assert.match(read.error, said, name);
    assert.match(read.error, new RegExp("^(Line " + line + ": |The input is empty)"), name);
  }
  // The edges' limit counts edges, not pairs: 2000 edges and a repeat take a page, one more not.
  const pairs = [];
  for (let gap = 1; pairs.length < 2001; gap += 1) {
    for (let v = 0; v + gap < 200 && pairs.length < 2001; v += 1) pairs.push([v, v + gap]);
  }
  const lines = (some) => some.map(([a, b]) => a + " " + b).join("\n") + "\n";
  const most = Input.read("200\n" + lines(pairs.slice(0, 2000)) + "0 1\n-1 -1\n0\n");
  assert.ok(!most.error, most.error);
  const over = Input.read("200\n" + lines(pairs) + "-1 -1\n0\n");
  assert.strictEqual(over.line, 2002);
  assert.match(over.error, /at most 2000 edges/);
});

// Random graphs as a class types them: repeated and turned-round pairs, loops and ids out of
// range among them (seeded, so a failure comes again).
function randomSessions(count) {
  let seed = 20270104;
  const next = (m) => { seed = (seed * 1103515245 + 12345) % 2147483648; return seed % m; };
  const made = [];
  for (let k = 0; k < count; k += 1) {
    const n = 1 + next(14);
    const pairs = [];
    for (let e = next(3 * n + 2); e > 0; e -= 1) pairs.push([next(n + 1), next(n + 1)]);
    made.push({ n, pairs, root: next(n) });
  }
  return made;
}

test("the input written for lists makes the program print what the page replays", () => {
  for (const { n, pairs, root } of randomSessions(40)) {
    const lists = Input.listsOf(n, pairs);
    const written = Input.pairsOf(lists);
    assert.ok(written, "no pairs for " + JSON.stringify(lists));
    const text = Input.textOf(n, written, root);
    const read = Input.read(text);
    assert.deepStrictEqual([read.n, read.root], [n, root]);
    assert.deepStrictEqual(Input.listsOf(n, read.pairs), lists, text);
    // One pair an edge, lower end first, nothing refused or repeated.
    assert.strictEqual(written.length, lists.flat().length / 2);
    assert.ok(written.every(([a, b]) => a < b));
    const printed = programRead(text);
    assert.deepStrictEqual(printed.lists, lists, text);
    assert.strictEqual(printed.search, Search.printed(Search.run(lists, root)), text);
  }
});

test("lists no pairs can build get none", () => {
  for (const lists of [
    [[1], []],  // an entry without its other half
    [[1, 2], [2, 0], [0, 1]],  // each list's order against the others': a cycle of waiting
    [[0]],  // a loop
  ]) {
    assert.strictEqual(Input.pairsOf(lists), null, JSON.stringify(lists));
  }
});
