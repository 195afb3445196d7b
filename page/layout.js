// The geometry of the page's layouts, as plain functions with nothing of the page in them: where
// each vertex goes once the root is put at the top of the drawing, or on the rows of another
// root's distances, how an edge's outline follows, the box around what the drawing then covers,
// and the view of a drawing zoomed in that follows the move. page.js and view.js read the places
// from Graphviz's SVG and write them back; Node's test runner tests these alone
// (tests/layout_test.js).
"use strict";

const Layout = (function () {
  // The way up for a drawing whose root stands at (rx, ry) among the vertices at places ([x, y]
  // each): the angle (in radians, as SVG turns) halfway across the widest gap between the ways
  // from the root to the others, and that gap; null when no other vertex stands apart from it.
  // Where the gap is wider than a half turn, the root stands on the drawing's outside, and
  // turning the drawing puts it above them all.
  function wayUp(rx, ry, places) {
    const ways = places.filter(([x, y]) => Math.hypot(rx - x, ry - y) > 0.5)
      .map(([x, y]) => Math.atan2(y - ry, x - rx)).sort((a, b) => a - b);
    if (ways.length === 0) return null;
    let gap = 2 * Math.PI + ways[0] - ways[ways.length - 1];
    let after = ways[ways.length - 1];
    for (let k = 1; k < ways.length; k += 1) {
      if (ways[k] - ways[k - 1] > gap) {
        gap = ways[k] - ways[k - 1];
        after = ways[k - 1];
      }
    }
    return { angle: after + gap / 2, gap };
  }

  // How to put the root, at places[root], at the top: moved(x, y), where any point goes, and
  // whether the drawing is only turned (turned, by turn degrees about the root, as SVG's rotate()
  // takes them) or opened like a fan. A root on the drawing's outside is turned to the top, which
  // keeps the shape exactly. A root inside it (a network's hub) is opened like a fan: each vertex
  // keeps its order around the root, the way round is narrowed into the lower half, below the
  // root, and distances from the root grow by the square root of that narrowing, so that the
  // drawing keeps its area and its vertices their room. Null
  // when there is nothing to turn. A drawing only turned is turned, among the ways that leave no
  // vertex above the root, the way that makes it least high, so that it uses a screen's width:
  // a path lies across, and a grid stays square with its corner root at the top (a right angle
  // of Graphviz's axes, which put the first edge level, wins a tie, then the way that leaves the
  // drawing to the right of the root). O(N).
  function rootOnTop(places, root) {
    const [cx, cy] = places[root];
    const up = wayUp(cx, cy, places);
    if (up === null) return null;
    if (up.gap > Math.PI) {
      // How high the drawing stands, and how far right of the root it reaches on average, with
      // the way up along angle: minus a vertex's way from the root along it is its depth.
      const standing = (angle) => {
        const [c, s] = [Math.cos(angle), Math.sin(angle)];
        let deepest = 0;
        let right = 0;
        places.forEach(([x, y]) => {
          deepest = Math.max(deepest, -((x - cx) * c + (y - cy) * s));
          right += (x - cx) * -s + (y - cy) * c;
        });
        return { angle, height: deepest, right, level: Math.abs(Math.sin(2 * angle)) < 1e-9 };
      };
      const slack = (up.gap - Math.PI) / 2;
      const ways = Array.from({ length: 33 },
                              (_, k) => standing(up.angle - slack + slack * k / 16));
      const quarter = Math.PI / 2;
      const last = up.angle + slack;
      for (let q = Math.ceil((up.angle - slack) / quarter); q * quarter <= last; q += 1) {
        ways.push(standing(q * quarter));
      }
      const least = Math.min(...ways.map((way) => way.height));
      const best = ways.filter((way) => way.height <= least * 1.01 + 0.5)
        .sort((a, b) => Number(b.level) - Number(a.level) || b.right - a.right)[0];
      up.angle = best.angle;
    }
    // Ways measured from up; the fan spreads them from lowest (a tenth of a turn below the level
    // of the root) to straight down.
    const lowest = Math.PI * 5 / 9;
    const narrowed = up.gap > Math.PI ? 1 : (Math.PI - lowest) / (Math.PI - up.gap / 2);
    const moved = (x, y) => {
      const r = Math.hypot(x - cx, y - cy);
      if (r < 0.5) return [x, y];
      let way = Math.atan2(y - cy, x - cx) - up.angle;
      way = Math.atan2(Math.sin(way), Math.cos(way));
      if (narrowed < 1) {
        way = Math.sign(way) * (lowest + (Math.abs(way) - up.gap / 2) * narrowed);
      }
      const far = r / Math.sqrt(narrowed);
      return [cx + far * Math.cos(way - Math.PI / 2), cy + far * Math.sin(way - Math.PI / 2)];
    };
    return { moved, turned: narrowed === 1, turn: -(up.angle + Math.PI / 2) * 180 / Math.PI };
  }

  // Rows by distance for a search from another root than the one Graphviz laid the rows out
  // for: each vertex at places ([x, y, rx, ry] each) goes to the row of its distance (distances,
  // -1 for one never reached, which go on a row of their own below), rows as far apart as
  // Graphviz's own (gap), each row in the order of the places of its vertices' parents
  // (parents[v], -1 for none) in the row above, then of their own x, so that the tree's edges
  // cross little, and spread about the middle of the drawing, at least a vertex and a half
  // apart. The root is the one vertex of the top row. Rows laid across (across) are the same
  // with x and y swapped: columns from the left. O(N log N).
  function rowsOf(places, distances, gap, parents, across) {
    if (across) {
      const swapped = places.map(([x, y, rx, ry]) => [y, x, ry, rx]);
      return rowsOf(swapped, distances, gap, parents, false).map(([y, x]) => [x, y]);
    }
    const deepest = Math.max(0, ...distances);
    const rows = Array.from({ length: deepest + 2 }, () => []);
    distances.forEach((d, v) => rows[d < 0 ? deepest + 1 : d].push(v));
    const xs = places.map(([x]) => x);
    const middle = (Math.min(...xs) + Math.max(...xs)) / 2;
    const top = Math.min(...places.map(([, y]) => y));
    const width = Math.max(...places.map(([, , rx]) => rx)) * 2;
    const to = places.map(([x, y]) => [x, y]);
    let row = 0;
    rows.forEach((vertices) => {
      if (vertices.length === 0) return;
      const under = (v) => (parents && parents[v] >= 0 ? to[parents[v]][0] : 0);
      vertices.sort((a, b) => under(a) - under(b) || xs[a] - xs[b] || a - b);
      const apart = Math.max(width * 1.5, (Math.max(...xs) - Math.min(...xs)) / vertices.length);
      vertices.forEach((v, k) => {
        to[v] = [middle + (k - (vertices.length - 1) / 2) * apart, top + row * gap];
      });
      row += 1;
    });
    return to;
  }

  // The gap between two rows of a drawing by rows: the least gap between two different heights
  // of its vertices (or places across, x for y); gap when there is one row only.
  function rowGap(places, gap, across) {
    const ys = [...new Set(places.map(([x, y]) => Math.round(across ? x : y)))]
      .sort((a, b) => a - b);
    let least = Infinity;
    for (let k = 1; k < ys.length; k += 1) least = Math.min(least, ys[k] - ys[k - 1]);
    return Number.isFinite(least) ? least : gap;
  }

  const round = (z) => String(Math.round(z * 100) / 100);

  // A path's outline d with each of its points moved as f says.
  const movePoints = (d, f) => d.replace(/(-?[\d.]+),(-?[\d.]+)/g,
                                         (_, x, y) => f(Number(x), Number(y)).map(round).join(","));

  // The outline of an edge from a to b once the vertices have moved from places ([x, y, rx, ry]
  // each) to to ([x, y] each) by a fan or onto rows: a loop goes with its vertex, and any other
  // edge is a straight line between the two new places, from rim to rim. (A drawing only turned
  // keeps its outlines, turned with it.)
  function edgeOutline(d, a, b, places, to) {
    if (a === b) {
      return movePoints(d, (x, y) => [x + to[a][0] - places[a][0], y + to[a][1] - places[a][1]]);
    }
    const [p, q] = [to[a], to[b]];
    const length = Math.hypot(q[0] - p[0], q[1] - p[1]) || 1;
    const [ux, uy] = [(q[0] - p[0]) / length, (q[1] - p[1]) / length];
    const [ra, rb] = [places[a][2], places[b][2]];
    return "M" + round(p[0] + ux * ra) + "," + round(p[1] + uy * ra) + "L" +
      round(q[0] - ux * rb) + "," + round(q[1] - uy * rb);
  }

  // The distance from (x, y) to the segment from (ax, ay) to (bx, by).
  function toSegment(x, y, ax, ay, bx, by) {
    const [dx, dy] = [bx - ax, by - ay];
    const t = Math.max(0, Math.min(1, ((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy || 1)));
    return Math.hypot(x - ax - t * dx, y - ay - t * dy);
  }

  // An edge from p to q ([x, y] each, the ends' radii ra and rb) drawn clear of every other
  // vertex (others: [x, y, r] each; those whose index is in ends are its ends, left out) by
  // margin at least: as it is drawn (null)
  // where no vertex stands that near its line; else the path of a curve, a quadratic Bezier
  // whose middle bows to one side, by as little as clears them all (or as far as it goes, two
  // fifths of its length, the side away from the first in the way). A straight edge through a
  // vertex reads as two edges. O(others) for an edge clear, O(others) a try else.
  function clearEdge(p, q, ra, rb, others, margin, ends = []) {
    const [lo, hi] = [[Math.min(p[0], q[0]), Math.min(p[1], q[1])], [Math.max(p[0], q[0]), Math.max(p[1], q[1])]];
    const length = Math.hypot(q[0] - p[0], q[1] - p[1]) || 1;
    const reach = length * 0.4;  // the farthest the curve's middle bows
    const near = others.filter(([x, y, r], k) => !ends.includes(k) &&
      x + r + margin + reach >= lo[0] && x - r - margin - reach <= hi[0] &&
      y + r + margin + reach >= lo[1] && y - r - margin - reach <= hi[1]);
    const clearOf = (points) => near.every(([x, y, r]) => {
      for (let k = 1; k < points.length; k += 1) {
        if (toSegment(x, y, ...points[k - 1], ...points[k]) < r + margin) return false;
      }
      return true;
    });
    if (clearOf([p, q])) return null;
    const [nx, ny] = [-(q[1] - p[1]) / length, (q[0] - p[0]) / length];
    const [mx, my] = [(p[0] + q[0]) / 2, (p[1] + q[1]) / 2];
    // The side away from the first vertex in the way, tried first.
    const first = near.find(([x, y, r]) => toSegment(x, y, ...p, ...q) < r + margin);
    const away = (first[0] - mx) * nx + (first[1] - my) * ny > 0 ? -1 : 1;
    const curve = (bow) => {
      const c = [mx + nx * bow * 2, my + ny * bow * 2];  // a quadratic's middle is half way there
      const at = (t) => [(1 - t) * (1 - t) * p[0] + 2 * t * (1 - t) * c[0] + t * t * q[0],
                         (1 - t) * (1 - t) * p[1] + 2 * t * (1 - t) * c[1] + t * t * q[1]];
      return { c, points: Array.from({ length: 17 }, (_, k) => at(k / 16)) };
    };
    const tries = [];
    for (let k = 1; k <= 8; k += 1) tries.push(away * reach * k / 8, -away * reach * k / 8);
    let chosen = null;
    for (const bow of tries) {
      const tried = curve(bow);
      if (clearOf(tried.points)) {
        chosen = tried;
        break;
      }
    }
    if (chosen === null) chosen = curve(away * reach);
    // From the ends' circles, toward the curve's control point.
    const from = (e, r) => {
      const d = Math.hypot(chosen.c[0] - e[0], chosen.c[1] - e[1]) || 1;
      return [e[0] + (chosen.c[0] - e[0]) / d * r, e[1] + (chosen.c[1] - e[1]) / d * r];
    };
    const [s, e] = [from(p, ra), from(q, rb)];
    return "M" + round(s[0]) + "," + round(s[1]) + "Q" + round(chosen.c[0]) + "," +
      round(chosen.c[1]) + " " + round(e[0]) + "," + round(e[1]);
  }

  // The drawing's box ([x, y, width, height]) around the vertices at to, each with room for its
  // ring, its band and a loop beyond its size (places[v][2], [3]), with the graph's shift (tx, ty).
  function box(places, to, tx, ty) {
    const bounds = [Infinity, Infinity, -Infinity, -Infinity];
    to.forEach(([nx, ny], v) => {
      const [ux, uy] = [nx + tx, ny + ty];
      const r = Math.max(places[v][2], places[v][3]) + 24;
      bounds[0] = Math.min(bounds[0], ux - r);
      bounds[1] = Math.min(bounds[1], uy - r);
      bounds[2] = Math.max(bounds[2], ux + r);
      bounds[3] = Math.max(bounds[3], uy + r);
    });
    return [bounds[0], bounds[1], bounds[2] - bounds[0], bounds[3] - bounds[1]];
  }

  // The view ({ scale, x, y }: the drawing's box, width by height, scaled by scale about its top
  // left corner, then moved by x and y) that shows a drawing too large to read whole near its
  // move, at scale asked. points ([x, y] in the box at scale 1) are what the move is about, the
  // first first. The view stays as it stands while the first `needed` of them are inside the
  // box less a margin (a share of its size) each side, so that a class is not thrown about at
  // every move; else it is centred on the first ones that fit together there. Either way it
  // never shows empty room where content ([left, top, right, bottom] at scale 1) could fill the
  // box. O(points).
  function follow(view, asked, width, height, content, points, needed, margin) {
    // A scale within a hundredth of the view's, as a box a line lower asks for, is the view's.
    const scale = Math.abs(asked - view.scale) <= asked / 100 ? view.scale : asked;
    const [w, h] = [width * (1 - 2 * margin), height * (1 - 2 * margin)];
    const kept = [Infinity, Infinity, -Infinity, -Infinity];
    for (const [x, y] of points) {
      const next = [Math.min(kept[0], x), Math.min(kept[1], y), Math.max(kept[2], x),
                    Math.max(kept[3], y)];
      const fits = scale * (next[2] - next[0]) <= w && scale * (next[3] - next[1]) <= h;
      if (kept[0] <= kept[2] && !fits) break;
      kept.splice(0, 4, ...next);
    }
    // In view one way: inside the margins, or as near them as the content's edges let it be.
    const held = (at, p, size, first, last) => {
      const q = at + scale * p;
      return (q >= size * margin || at >= -scale * first - 0.5) &&
             (q <= size - size * margin || at <= size - scale * last + 0.5);
    };
    // No points (kept still empty): nothing to move for.
    const still = kept[0] > kept[2] || view.scale === scale && points.slice(0, needed).every(
      ([x, y]) => held(view.x, x, width, content[0], content[2]) &&
                  held(view.y, y, height, content[1], content[3]));
    const axis = (at, size, lo, hi, first, last) => {
      const moved = still ? at : size / 2 - scale * (lo + hi) / 2;
      if (scale * (last - first) <= size) return (size - scale * (first + last)) / 2;
      return Math.min(-scale * first, Math.max(size - scale * last, moved));
    };
    return { scale, x: axis(view.x, width, kept[0], kept[2], content[0], content[2]),
             y: axis(view.y, height, kept[1], kept[3], content[1], content[3]) };
  }

  // Where Graphviz's drawing puts its graph, from the transform of its g.graph: the shift that
  // the vertices' places are within.
  function shiftOf(transform) {
    const shift = /translate\(([-\d.]+)[ ,]+([-\d.]+)\)/.exec(transform || "");
    return shift ? [Number(shift[1]), Number(shift[2])] : [0, 0];
  }

  return { wayUp, rootOnTop, rowsOf, rowGap, edgeOutline, toSegment, clearEdge, box, follow, round,
           shiftOf };
}());

if (typeof module !== "undefined") module.exports = Layout;
