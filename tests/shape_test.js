// The graph's own shape laid out in the page (page/shape.js), without a browser, measured against
// Graphviz's neato as the program runs it for a page: node --test.
//
//   GRAPH_PATHS_NEATO=/usr/bin/neato node --test tests/shape_test.js
//
// On the graphs of a course and on random ones, the shape must keep every two vertices apart,
// come out the same every time, and be as good as neato's by the two measures that tell a
// drawing of a graph: its stress (how far the distances on the page are from the edges between)
// and its crossings.
"use strict";

const test = require("node:test");
const assert = require("node:assert");
const { execFileSync } = require("node:child_process");
const Shape = require("../page/shape.js");

const neatoProgram = process.env.GRAPH_PATHS_NEATO || "neato";
const len = 108;  // an edge's length, in points: the 1.5 inches the program asks neato for
const room = 60;  // the least gap between two vertices' centres: a circle of 54 points, and some

// The lists of n vertices joined by the pairs, each once.
function listsOf(n, pairs) {
  const lists = Array.from({ length: n }, () => []);
  pairs.forEach(([a, b]) => {
    if (a !== b && !lists[a].includes(b)) {
      lists[a].push(b);
      lists[b].push(a);
    }
  });
  return lists;
}

// neato's places for the lists, in points, run as the program runs it for a page.
function neato(lists) {
  let dot = "graph g {\n  node [shape=circle, fixedsize=true, width=0.75];\n";
  lists.forEach((list, u) => {
    dot += "  " + u + ";\n";
    list.forEach((v) => { if (u < v) dot += "  " + u + " -- " + v + ";\n"; });
  });
  const out = execFileSync(neatoProgram, ["-Tplain", "-Goverlap=false", "-Gsep=+30", "-Elen=1.5",
                                          "-Gnormalize=true"], { input: dot + "}\n", encoding: "utf8" });
  const places = [];
  out.split("\n").forEach((line) => {
    const f = line.split(" ");
    if (f[0] === "node") places[Number(f[1])] = [Number(f[2]) * 72, Number(f[3]) * 72];
  });
  return places;
}

// The stress of places, scaled as best fits: the mean of ((distance - edges between) / edges
// between) squared over every two vertices of a part, the distance in edges.
function stress(lists, places) {
  const pairs = [];
  Shape.parts(lists).forEach((part) => {
    const hops = Shape.hops(lists, part);
    part.forEach((u, i) => part.forEach((v, j) => { if (i < j) pairs.push([u, v, hops[i][j]]); }));
  });
  if (pairs.length === 0) return 0;
  const apart = ([u, v]) => Math.hypot(places[u][0] - places[v][0], places[u][1] - places[v][1]);
  const scale = pairs.reduce((s, p) => s + apart(p) / p[2], 0) /
    pairs.reduce((s, p) => s + (apart(p) / p[2]) ** 2, 0);
  return pairs.reduce((s, p) => s + ((scale * apart(p) - p[2]) / p[2]) ** 2, 0) / pairs.length;
}

// How many times two edges without an end in common cross, drawn straight.
function crossings(lists, places) {
  const edges = [];
  lists.forEach((list, u) => list.forEach((v) => { if (u < v) edges.push([u, v]); }));
  const side = (a, b, c) => Math.sign((b[0] - a[0]) * (c[1] - a[1]) - (b[1] - a[1]) * (c[0] - a[0]));
  let count = 0;
  for (let i = 0; i < edges.length; i += 1) {
    for (let j = i + 1; j < edges.length; j += 1) {
      const [a, b] = edges[i].map((v) => places[v]);
      const [c, d] = edges[j].map((v) => places[v]);
      if (new Set([...edges[i], ...edges[j]]).size < 4) continue;
      if (side(a, b, c) * side(a, b, d) < 0 && side(c, d, a) * side(c, d, b) < 0) count += 1;
    }
  }
  return count;
}

// Seeded numbers, so that a failure comes again.
function numbers(seed) {
  return (m) => { seed = (seed * 1103515245 + 12345) % 2147483648; return seed % m; };
}

// The course's graphs: the triangle, a tree, a 4x5 grid, a cycle with a chord, two parts, a star,
// a network of 30, a 6x6 maze with loops, and the largest page, 200 vertices and 2000 edges.
function courseGraphs() {
  const grid = [];
  for (let r = 0; r < 4; r += 1) {
    for (let c = 0; c < 5; c += 1) {
      if (c < 4) grid.push([r * 5 + c, r * 5 + c + 1]);
      if (r < 3) grid.push([r * 5 + c, r * 5 + c + 5]);
    }
  }
  const next = numbers(30);
  const network = [];
  for (let v = 1; v < 30; v += 1) network.push([next(v), v]);
  while (network.length < 66) network.push([next(30), next(30)]);
  const maze = [];  // a walk at random carving a 6x6 maze, then six loops
  const carved = new Set([0]);
  const way = [0];
  while (way.length > 0) {
    const v = way[way.length - 1];
    const open = [v - 6, v + 6, v % 6 > 0 ? v - 1 : -1, v % 6 < 5 ? v + 1 : -1]
      .filter((w) => w >= 0 && w < 36 && !carved.has(w));
    if (open.length === 0) {
      way.pop();
      continue;
    }
    const w = open[next(open.length)];
    carved.add(w);
    maze.push([v, w]);
    way.push(w);
  }
  for (let k = 0; k < 6; k += 1) {
    const v = next(30);
    maze.push([v, v + 6]);
  }
  const largest = [];
  for (let gap = 1; largest.length < 2000; gap += 1) {
    for (let v = 0; v + gap < 200 && largest.length < 2000; v += 1) largest.push([v, v + gap]);
  }
  return {
    triangle: listsOf(3, [[0, 1], [0, 2], [1, 2]]),
    tree: listsOf(7, [[0, 1], [0, 2], [1, 3], [1, 4], [2, 5], [2, 6]]),
    grid: listsOf(20, grid),
    chord: listsOf(8, [[0, 1], [1, 2], [2, 3], [3, 4], [4, 5], [5, 6], [6, 7], [7, 0], [2, 6]]),
    parts: listsOf(6, [[0, 1], [1, 2], [3, 4], [4, 5]]),
    star: listsOf(12, Array.from({ length: 11 }, (_, v) => [0, v + 1])),
    network: listsOf(30, network),
    maze: listsOf(36, maze),
    largest: listsOf(200, largest),
  };
}

function randomGraphs(count) {
  const next = numbers(20270104);
  return Array.from({ length: count }, () => {
    const n = 5 + next(55);
    const pairs = [];
    for (let e = n - 1 + next(2 * n); e > 0; e -= 1) pairs.push([next(n), next(n)]);
    return listsOf(n, pairs);
  });
}

// Every two vertices at least room apart, and the same places every time.
function assertSound(name, lists, places) {
  assert.strictEqual(places.length, lists.length, name);
  places.forEach(([x, y], v) => assert.ok(Number.isFinite(x) && Number.isFinite(y), name + ": " + v));
  for (let u = 0; u < places.length; u += 1) {
    for (let v = u + 1; v < places.length; v += 1) {
      const apart = Math.hypot(places[u][0] - places[v][0], places[u][1] - places[v][1]);
      assert.ok(apart >= room - 1e-6, name + ": " + u + " and " + v + " " + apart.toFixed(1) + " apart");
    }
  }
  assert.deepStrictEqual(Shape.of(lists, len, room), places, name + ": not the same again");
}

test("a course's graphs: apart, the same every time, and as good as neato's", () => {
  for (const [name, lists] of Object.entries(courseGraphs())) {
    const ours = Shape.of(lists, len, room);
    assertSound(name, lists, ours);
    const theirs = neato(lists);
    const [s, t] = [stress(lists, ours), stress(lists, theirs)];
    const [c, d] = [crossings(lists, ours), crossings(lists, theirs)];
    assert.ok(s <= t * 1.02 + 0.001, name + ": stress " + s.toFixed(4) + ", neato's " + t.toFixed(4));
    assert.ok(c <= d * 1.02 + 1, name + ": " + c + " crossings, neato's " + d);
  }
});

test("random graphs: apart, the same every time, and as good as neato's in all", () => {
  let [ourStress, theirStress, ourCrossings, theirCrossings] = [0, 0, 0, 0];
  randomGraphs(24).forEach((lists, k) => {
    const ours = Shape.of(lists, len, room);
    assertSound("graph " + k, lists, ours);
    const theirs = neato(lists);
    ourStress += stress(lists, ours);
    theirStress += stress(lists, theirs);
    ourCrossings += crossings(lists, ours);
    theirCrossings += crossings(lists, theirs);
  });
  assert.ok(ourStress <= theirStress, "stress " + ourStress.toFixed(3) + ", neato's " +
    theirStress.toFixed(3));
  assert.ok(ourCrossings <= theirCrossings, ourCrossings + " crossings, neato's " + theirCrossings);
});

test("a vertex alone, an edge alone and parts apart stand side by side, tops level", () => {
  const places = Shape.of([[], [2], [1], []], len, room);
  assert.deepStrictEqual(places.map(([, y]) => y), [0, 0, 0, 0]);
  assert.ok(places[0][0] < places[1][0] && places[1][0] < places[2][0] &&
            places[2][0] < places[3][0], JSON.stringify(places));
  assert.strictEqual(places[2][0] - places[1][0], len);
});
