// The drawings of a graph that the page is given in place of the program's, laid out in the page
// as Graphviz lays out the program's: the graph's own shape (shape.js, as neato), and rows by
// distance from the root (Layout.rowsOf, as dot), each written as the SVG that the program puts
// into a page, so that the drawing makes them ready as it does Graphviz's. Plain functions.
"use strict";

const Made = (function () {
  const fontSize = 18;
  const margin = 4;

  // A vertex's radius in points, as the program sizes its circles: room for its longest label,
  // its id or "d=" and the farthest distance, in 18-point type.
  function radius(n, farthest) {
    const digits = (x) => String(Math.max(0, x)).length;
    const longest = Math.max(digits(n - 1), 2 + digits(farthest));
    return Math.max(75, 20 + 16 * longest) / 100 * 36;
  }

  const round = (x) => String(Math.round(x * 100) / 100);

  // A vertex v at [x, y] of the drawing's frame, a circle of radius r (ringed, for the root) with
  // its id and an empty line for its distance, as Graphviz writes a vertex.
  function vertex(v, [x, y], r, ringed) {
    const ellipse = (rr) => '<ellipse cx="' + round(x) + '" cy="' + round(y) + '" rx="' + round(rr) +
      '" ry="' + round(rr) + '"/>';
    const text = (dy, label) => '<text text-anchor="middle" x="' + round(x) + '" y="' +
      round(y + dy) + '" font-size="' + fontSize + '.00">' + label + "</text>";
    return '<g id="v' + v + '" class="node">' + ellipse(r) + (ringed ? ellipse(r + 4) : "") +
      text(-5.6, String(v)) + text(14.4, "") + "</g>";
  }

  // The outline of the edge a-b (a < b) straight from circle to circle, its ends at p and q.
  function outline([ax, ay], [bx, by], r) {
    const length = Math.hypot(bx - ax, by - ay) || 1;
    const [ux, uy] = [(bx - ax) / length, (by - ay) / length];
    const [sx, sy] = [ax + ux * r, ay + uy * r];
    const [ex, ey] = [bx - ux * r, by - uy * r];
    const third = (k) => round(sx + (ex - sx) * k / 3) + "," + round(sy + (ey - sy) * k / 3);
    return "M" + third(0) + "C" + third(1) + " " + third(2) + " " + third(3);
  }

  // The edge a-b (a < b), as Graphviz writes an edge.
  const edge = (a, b, p, q, r) => '<path id="e' + a + "-" + b + '" class="edge" d="' +
    outline(p, q, r) + '"/>';

  // The SVG of the graph with its vertices at places ([x, y], y down), each a circle of radius
  // r (the root's ringed), its edges straight from circle to circle, every edge once.
  function svg(lists, root, places, r) {
    const xs = places.map(([x]) => x);
    const ys = places.map(([, y]) => y);
    const [x0, y0] = [Math.min(...xs) - r, Math.min(...ys) - r];
    const [cw, ch] = [Math.max(...xs) + r - x0, Math.max(...ys) + r - y0];
    const [w, h] = [cw + 2 * margin, ch + 2 * margin];
    // Graphviz's own frame: the graph moved down by its height, y upwards from its bottom.
    const at = ([x, y]) => [x - x0, y - y0 - ch];
    const parts = ['<svg width="' + round(w) + 'pt" height="' + round(h) + 'pt" viewBox="0.00 0.00 ' +
      round(w) + " " + round(h) + '" xmlns="http://www.w3.org/2000/svg">',
      '<g id="graph0" class="graph" transform="scale(1 1) rotate(0) translate(' + margin + " " +
      round(h - margin) + ')">'];
    places.forEach((place, v) => parts.push(vertex(v, at(place), r, v === root)));
    lists.forEach((list, a) => list.forEach((b) => {
      if (b > a) parts.push(edge(a, b, at(places[a]), at(places[b]), r));
    }));
    parts.push("</g>", "</svg>");
    return parts.join("\n");
  }

  // The rows by distance from the root for the lists, their vertices of radius r, each row in the
  // order of the shape's places ([x, y] each): { rows, across }, laid across where they would
  // stand taller than wide, as the program's are.
  function rowsOf(lists, root, r, shape) {
    const search = Search.run(lists, root);
    const width = 2 * r * 100 / 72;  // in hundredths of an inch, as the program reckons rows
    const perRow = new Map();
    search.distanceTo.forEach((d) => perRow.set(d, (perRow.get(d) || 0) + 1));
    const across = Math.max(...perRow.values()) * (width + 25) < perRow.size * (width + 50);
    const places = shape.map(([x, y]) => [x, y, r, r]);
    const rows = Layout.rowsOf(places, search.distanceTo, 2 * r + 61, search.fromVertex, across);
    return { rows: svg(lists, root, rows, r), across };
  }

  // Both drawings of the lists for the root: { shape, rows, across }; the shape laid out here, or
  // with its vertices at places ([x, y] each) where they are given.
  function drawings(lists, root, places) {
    const r = radius(lists.length, Math.max(0, ...Search.run(lists, root).distanceTo));
    const shape = places || Shape.of(lists, 108, 2 * r + 6);
    return { shape: svg(lists, root, shape, r), ...rowsOf(lists, root, r, shape) };
  }

  return { drawings, rowsOf, svg, vertex, outline };
}());

if (typeof module !== "undefined") module.exports = Made;
