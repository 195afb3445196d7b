// The geometry of the page's layouts (page/layout.js), without a browser: node --test.
//
//   node --test tests/layout_test.js
//
// Whatever Graphviz drew, the root ends at the top with no other vertex above it, each in its
// order around the root; a drawing only turned keeps its shape and is turned the least high way;
// a fan keeps its area; the edges follow their vertices, and the box holds them all. A view
// zoomed in keeps its move in sight, still while it can, and shows no room beyond the drawing.
"use strict";

const test = require("node:test");
const assert = require("node:assert");
const Layout = require("../page/layout.js");

// Places on a line, a wheel with its hub, and random ones from a seed.
const near = (a, b, what, within = 1e-6) =>
  assert.ok(Math.abs(a - b) < within, what + ": " + a + " != " + b);
function randomPlaces(seed, count) {
  let state = seed;
  const next = () => {
    state = (state * 1103515245 + 12345) % 2147483648;
    return state / 2147483648;
  };
  return Array.from({ length: count }, () => [next() * 500, next() * 500, 27, 27]);
}
const turnOf = ([x, y], [cx, cy]) => Math.atan2(y - cy, x - cx);
// A point turned about another by degrees, as SVG's rotate(degrees cx cy) turns it.
function turned([x, y], [cx, cy], degrees) {
  const [c, s] = [Math.cos(degrees * Math.PI / 180), Math.sin(degrees * Math.PI / 180)];
  return [cx + (x - cx) * c - (y - cy) * s, cy + (x - cx) * s + (y - cy) * c];
}

test("a line lies across, turned so that its root is at the left end, the shape kept", () => {
  const places = [[30, 0, 10, 10], [20, 0, 10, 10], [0, 0, 10, 10]];
  const plan = Layout.rootOnTop(places, 0);
  assert.ok(plan.turned);
  const to = places.map(([x, y]) => plan.moved(x, y));
  near(to[0][0], 30, "the root stays"); near(to[0][1], 0, "the root stays");
  near(to[1][0], 40, "1 right of it"); near(to[1][1], 0, "1 right of it");
  near(to[2][0], 60, "2 right of it"); near(to[2][1], 0, "2 right of it");
  // Every point of an edge turns with the drawing, by the plan's turn.
  const [x, y] = turned([10, 0], [30, 0], plan.turn);
  near(x, 50, "a point of an edge turned"); near(y, 0, "a point of an edge turned");
});

test("a drawing is turned the least high way that leaves none above its root", () => {
  // An L, its root at the top of its upright, 200 high: laid across, the upright leaves only its
  // foot, 60 long, below the root, and tilted until the foot's end is level with the root, less.
  const places = [[0, 0, 10, 10], [0, 100, 10, 10], [0, 200, 10, 10], [60, 200, 10, 10]];
  const plan = Layout.rootOnTop(places, 0);
  const to = places.map(([x, y]) => plan.moved(x, y));
  const ys = to.map(([, y]) => y);
  near(Math.max(...ys) - Math.min(...ys), 200 * 60 / Math.hypot(60, 200), "tilted", 0.5);
  to.forEach(([, y]) => assert.ok(y >= to[0][1] - 1e-6, "above the root"));
  assert.ok(to[2][0] > to[0][0], "the drawing right of the root");
});

test("a hub inside a wheel is opened like a fan below it, in order, its area kept", () => {
  const rim = Array.from({ length: 6 }, (_, k) => [100 + 50 * Math.cos(k * Math.PI / 3),
                                                  100 + 50 * Math.sin(k * Math.PI / 3), 10, 10]);
  const places = [[100, 100, 10, 10], ...rim];
  const plan = Layout.rootOnTop(places, 0);
  assert.ok(!plan.turned);
  const to = places.map(([x, y]) => plan.moved(x, y));
  const below = to.slice(1).map(([x, y]) => turnOf([x, y], to[0]));
  below.forEach((way) => assert.ok(way > 0.17 && way < Math.PI - 0.17, "below the hub: " + way));
  // The rim's order around the hub is kept: its ways below come in one turning order.
  const steps = below.slice(1).map((way, k) => Math.sign(way - below[k]));
  assert.ok(steps.every((s) => s === steps[0]) || steps.filter((s) => s !== steps[0]).length === 1);
  // Distances grow by the square root of the narrowing; a straight edge goes rim to rim.
  const grown = Math.hypot(to[1][0] - 100, to[1][1] - 100) / 50;
  assert.ok(grown > 1 && grown < 2, "grown by " + grown);
  const d = Layout.edgeOutline("M0,0L1,1", 0, 1, places, to);
  const [x1, y1, x2, y2] = d.match(/-?[\d.]+/g).map(Number);
  // Its ends are written to a hundredth.
  near(Math.hypot(x2 - x1, y2 - y1), Math.hypot(to[1][0] - 100, to[1][1] - 100) - 20, "rim to rim",
       0.02);
});

test("on any drawing the root ends above every other vertex, with room around them all", () => {
  for (let seed = 1; seed <= 200; seed += 1) {
    const places = randomPlaces(seed, 2 + (seed % 30));
    const root = seed % places.length;
    const plan = Layout.rootOnTop(places, root);
    const to = places.map(([x, y]) => plan.moved(x, y));
    // None above it; a row may stand level with it.
    to.forEach(([, y], v) => assert.ok(v === root || y > to[root][1] - 1e-6,
                                       "seed " + seed + ": " + v + " above the root"));
    // Distances from the root never shrink, and a turn keeps them.
    places.forEach(([x, y], v) => {
      const before = Math.hypot(x - places[root][0], y - places[root][1]);
      const after = Math.hypot(to[v][0] - to[root][0], to[v][1] - to[root][1]);
      assert.ok(after >= before - 1e-6, "seed " + seed + ": " + v + " drawn nearer");
      if (plan.turned) {
        near(after, before, "seed " + seed + ": a turn keeps " + v + "'s distance");
        // The edges are turned by the plan's turn: it takes each point where the vertices go.
        const [tx, ty] = turned([x, y], places[root], plan.turn);
        near(tx, to[v][0], "seed " + seed + ": " + v + " turned", 1e-6);
        near(ty, to[v][1], "seed " + seed + ": " + v + " turned", 1e-6);
      }
    });
    const [bx, by, width, height] = Layout.box(places, to, 4, -2);
    to.forEach(([x, y]) => assert.ok(x + 4 - 27 >= bx && x + 4 + 27 <= bx + width &&
                                     y - 2 - 27 >= by && y - 2 + 27 <= by + height,
                                     "out of the box"));
  }
});

test("a grid with its root at a corner stays square, the root at the top", () => {
  // Three by three, a little off true as Graphviz draws it, from each corner.
  const places = Array.from({ length: 9 }, (_, v) => [(v % 3) * 80 + (v % 2), Math.floor(v / 3) * 80,
                                                      27, 27]);
  [0, 2, 6, 8].forEach((root) => {
    const plan = Layout.rootOnTop(places, root);
    assert.ok(plan.turned);
    const to = places.map(([x, y]) => plan.moved(x, y));
    const levels = (k) => new Set(to.map((place) => Math.round(place[k] / 10))).size;
    assert.strictEqual(levels(0), 3, "from " + root + ": three columns");
    assert.strictEqual(levels(1), 3, "from " + root + ": three rows");
    to.forEach(([x, y], v) => assert.ok(y >= to[root][1] - 2 && (v === root || Math.hypot(x - to[root][0], y - to[root][1]) > 1),
                                        "from " + root + ": " + v + " above the root"));
  });
});

test("a loop goes with its vertex, and a lone root is left alone", () => {
  const places = [[0, 0, 10, 10], [10, 0, 10, 10]];
  const plan = Layout.rootOnTop(places, 0);
  const to = places.map(([x, y]) => plan.moved(x, y));
  // The two lie across already: nothing moves.
  assert.strictEqual(Layout.edgeOutline("M10,-12C20,-30 0,-30 10,-12", 1, 1, places, to),
                     "M10,-12C20,-30 0,-30 10,-12");
  assert.strictEqual(Layout.rootOnTop([[5, 5, 10, 10]], 0), null);
  assert.strictEqual(Layout.rootOnTop([[5, 5, 10, 10], [5, 5, 10, 10]], 1), null);
});

test("rows for another root: a row for each distance, the root alone on top, in their order", () => {
  // A path 0 - 1 - 2 - 3 drawn by rows from 0, and 4 never reached; then from 2.
  const places = [[100, 0, 20, 20], [100, 80, 20, 20], [100, 160, 20, 20], [100, 240, 20, 20],
                  [200, 320, 20, 20]];
  const gap = Layout.rowGap(places, 50);
  assert.strictEqual(gap, 80);
  const to = Layout.rowsOf(places, [2, 1, 0, 1, -1], gap);
  assert.deepStrictEqual(to.map(([, y]) => y), [160, 80, 0, 80, 240]);
  // On a row, in the order of x, at least a vertex and a half apart.
  assert.ok(to[1][0] < to[3][0]);
  assert.ok(to[3][0] - to[1][0] >= 60);
  // The root alone on the top row, every other below it.
  to.forEach(([, y], v) => { if (v !== 2) assert.ok(y > to[2][1]); });
  assert.strictEqual(Layout.rowGap([[0, 5, 10, 10]], 50), 50);
  // The same path laid across: columns from the left, the same places with x and y swapped.
  const across = places.map(([x, y, rx, ry]) => [y, x, ry, rx]);
  assert.strictEqual(Layout.rowGap(across, 50, true), 80);
  assert.deepStrictEqual(Layout.rowsOf(across, [2, 1, 0, 1, -1], 80, null, true),
                         to.map(([x, y]) => [y, x]));
});

test("a drawing too large to read whole follows its move, and stays still while it can", () => {
  // A box of 1000x500 px drawing content 1000x500 at scale 1, shown at scale 3.
  const content = [0, 0, 1000, 500];
  const fitted = { scale: 1, x: 0, y: 0 };
  const at = (view, [x, y]) => [view.x + view.scale * x, view.y + view.scale * y];
  // Zoomed in, it centres on the move's points: the scanned vertex and its list, first first.
  const first = Layout.follow(fitted, 3, 1000, 500, content, [[500, 250], [520, 260]], 2, 0.15);
  assert.strictEqual(first.scale, 3);
  near(at(first, [510, 255])[0], 500, "centred across"); near(at(first, [510, 255])[1], 250, "centred down");
  // A move near the first stays where it is; one near the edge of the view moves it.
  assert.deepStrictEqual(Layout.follow(first, 3, 1000, 500, content, [[540, 240]], 1, 0.15), first);
  const moved = Layout.follow(first, 3, 1000, 500, content, [[700, 250]], 1, 0.15);
  near(at(moved, [700, 250])[0], 500, "centred again");
  // A scale a little off, as a box a line lower asks for, keeps the view.
  assert.deepStrictEqual(Layout.follow(first, 2.999, 1000, 490, content, [[540, 240]], 1, 0.15), first);
  // Only the first `needed` must stay in view: the rest of a long list may lie outside it.
  assert.deepStrictEqual(
    Layout.follow(first, 3, 1000, 500, content, [[530, 250], [510, 255], [900, 10]], 2, 0.15), first);
  // Points too far apart to be kept together: the first ones are, the rest may leave.
  const far = Layout.follow(fitted, 3, 1000, 500, content, [[300, 100], [320, 110], [900, 400]], 2, 0.15);
  for (const p of [[300, 100], [320, 110]]) {
    const [x, y] = at(far, p);
    assert.ok(x >= 150 && x <= 850 && y >= 75 && y <= 425, "kept: " + p);
  }
  // Near its corner, no empty room is shown beyond the content: its edge stays at the box's.
  const corner = Layout.follow(fitted, 3, 1000, 500, content, [[10, 490]], 1, 0.15);
  near(corner.x, 0, "left edge"); near(corner.y, 500 - 3 * 500, "bottom edge");
  // ... and a move there is as well in view as the content lets it be: the view stays.
  assert.deepStrictEqual(Layout.follow(corner, 3, 1000, 500, content, [[30, 470]], 1, 0.15), corner);
  // Content narrower than the box at that scale is centred in it that way.
  const narrow = Layout.follow(fitted, 3, 1000, 500, [400, 0, 600, 500], [[500, 10]], 2, 0.15);
  near(at(narrow, [500, 0])[0], 500, "centred content");
  // No points: the view stays, kept within the content.
  assert.deepStrictEqual(Layout.follow(first, 3, 1000, 500, content, [], 2, 0.15), first);
});

test("a drawing's shift is read from its graph's transform, in either spelling", () => {
  assert.deepStrictEqual(Layout.shiftOf("scale(1 1) rotate(0) translate(4 184)"), [4, 184]);
  assert.deepStrictEqual(Layout.shiftOf("translate(-2.5,7)"), [-2.5, 7]);
  assert.deepStrictEqual(Layout.shiftOf(null), [0, 0]);
});

test("an edge that would pass through a vertex bows around it, and one clear of them stays", () => {
  // Three in a line: 0 - 2 drawn straight would pass through 1.
  const [p, q] = [[0, 0], [200, 0]];
  assert.strictEqual(Layout.clearEdge(p, q, 20, 20, [[100, 60, 20]], 4), null, "clear of it");
  const d = Layout.clearEdge(p, q, 20, 20, [[100, 0, 20]], 4);
  const [sx, sy, cx, cy, ex, ey] = d.match(/-?[\d.]+/g).map(Number);
  assert.match(d, /^M.*Q/);
  // Every point of the curve is farther than the radius and the margin from the vertex.
  for (let t = 0; t <= 1; t += 1 / 64) {
    const x = (1 - t) * (1 - t) * sx + 2 * t * (1 - t) * cx + t * t * ex;
    const y = (1 - t) * (1 - t) * sy + 2 * t * (1 - t) * cy + t * t * ey;
    assert.ok(Math.hypot(x - 100, y) >= 23.5, "at " + t + ": " + [x, y]);
  }
  // Its ends on the ends' circles.
  assert.ok(Math.abs(Math.hypot(sx, sy) - 20) < 0.1 && Math.abs(Math.hypot(ex - 200, ey) - 20) < 0.1);
  // A vertex on one side: the curve bows to the other, away from it.
  const side = Layout.clearEdge(p, q, 20, 20, [[100, 10, 20]], 4).match(/-?[\d.]+/g).map(Number);
  assert.ok(side[3] < 0, "bows away from the vertex below the line");
});
