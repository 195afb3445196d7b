// The graph's own shape laid out without Graphviz, as neato lays it out when the program writes a
// page: for a graph that the page is given itself, which no Graphviz has seen. Plain functions,
// nothing of the page in them; Node's test runner measures them against neato
// (tests/shape_test.js). made.js draws with it a graph given in the page's input.
"use strict";

const Shape = (function () {
  // The number of edges between every two vertices of a part of the graph (its vertices, in
  // lists), by a breadth-first walk from each: O(N (N + E)).
  function hops(lists, part) {
    const index = new Map(part.map((v, k) => [v, k]));
    return part.map((source) => {
      const far = new Array(part.length).fill(-1);
      far[index.get(source)] = 0;
      const queue = [source];
      for (let k = 0; k < queue.length; k += 1) {
        const u = queue[k];
        for (const w of lists[u]) {
          const j = index.get(w);
          if (far[j] < 0) {
            far[j] = far[index.get(u)] + 1;
            queue.push(w);
          }
        }
      }
      return far;
    });
  }

  // The parts of the graph that no edge joins, each its vertices in the order a walk from its
  // lowest finds them, the parts by their lowest vertex.
  function parts(lists) {
    const seen = new Array(lists.length).fill(false);
    const found = [];
    lists.forEach((_, v) => {
      if (seen[v]) return;
      seen[v] = true;
      const part = [v];
      for (let k = 0; k < part.length; k += 1) {
        for (const w of lists[part[k]]) {
          if (!seen[w]) {
            seen[w] = true;
            part.push(w);
          }
        }
      }
      found.push(part);
    });
    return found;
  }

  // Classical scaling: places whose distances come near the ones asked (d, a square matrix), from
  // the two leading eigenvectors of the doubly centred squared distances, by power iteration
  // from fixed starts, so that the same graph is laid out the same way every time.
  function scaled(d) {
    const n = d.length;
    const b = d.map((row) => row.map((x) => -0.5 * x * x));
    const rowMean = b.map((row) => row.reduce((s, x) => s + x, 0) / n);
    const mean = rowMean.reduce((s, x) => s + x, 0) / n;
    for (let i = 0; i < n; i += 1) {
      for (let j = 0; j < n; j += 1) b[i][j] += mean - rowMean[i] - rowMean[j];
    }
    const axes = [];
    for (let axis = 0; axis < 2; axis += 1) {
      let v = Array.from({ length: n }, (_, k) => 1 + ((k * (axis + 3)) % 7) / 7);
      let value = 0;
      for (let round = 0; round < 200; round += 1) {
        const next = b.map((row) => row.reduce((s, x, j) => s + x * v[j], 0));
        axes.forEach(({ vector, value: taken }) => {
          const along = vector.reduce((s, x, j) => s + x * v[j], 0);
          next.forEach((_, i) => { next[i] -= taken * along * vector[i]; });
        });
        const length = Math.hypot(...next);
        if (length < 1e-9) break;
        value = length;
        v = next.map((x) => x / length);
      }
      axes.push({ vector: v, value });
    }
    return Array.from({ length: n }, (_, i) => axes.map(({ vector, value }) =>
      vector[i] * Math.sqrt(Math.max(value, 0))));
  }

  // Stress majorization: each vertex in turn moved to where its distances to all the others come
  // nearest to those asked (d), each weighed by one over its square, until the places stop
  // moving. O(N^2) a round.
  function majorized(places, d) {
    const n = d.length;
    for (let round = 0; round < 300; round += 1) {
      let moved = 0;
      for (let i = 0; i < n; i += 1) {
        let sx = 0;
        let sy = 0;
        let weights = 0;
        for (let j = 0; j < n; j += 1) {
          if (i === j) continue;
          const w = 1 / (d[i][j] * d[i][j]);
          const dx = places[i][0] - places[j][0];
          const dy = places[i][1] - places[j][1];
          const apart = Math.hypot(dx, dy) || 1e-6;
          sx += w * (places[j][0] + d[i][j] * dx / apart);
          sy += w * (places[j][1] + d[i][j] * dy / apart);
          weights += w;
        }
        const x = sx / weights;
        const y = sy / weights;
        moved = Math.max(moved, Math.hypot(x - places[i][0], y - places[i][1]));
        places[i] = [x, y];
      }
      if (moved < 1e-3 * d[0].reduce((s, x) => Math.max(s, x), 0)) break;
    }
    return places;
  }

  // Pushes apart every two vertices closer than room, each half the way and a little more, until
  // none is.
  function apart(places, room) {
    for (let round = 0; round < 1000; round += 1) {
      let pushed = false;
      for (let i = 0; i < places.length; i += 1) {
        for (let j = i + 1; j < places.length; j += 1) {
          const dx = places[j][0] - places[i][0];
          const dy = places[j][1] - places[i][1];
          const gap = Math.hypot(dx, dy);
          if (gap >= room) continue;
          pushed = true;
          const [ux, uy] = gap > 1e-9 ? [dx / gap, dy / gap] : [1, 0];
          const by = (room - gap) / 2 + room * 1e-3;
          places[i] = [places[i][0] - ux * by, places[i][1] - uy * by];
          places[j] = [places[j][0] + ux * by, places[j][1] + uy * by];
        }
      }
      if (!pushed) break;
    }
    return places;
  }

  // The graph's own shape: [x, y] for every vertex, each edge about len long, no two vertices
  // closer than room; each part of the graph laid out alone, the parts side by side from the left,
  // len apart, their tops level. O(N^2) a round, a few hundred rounds at most.
  function of(lists, len, room) {
    const places = new Array(lists.length);
    let left = 0;
    parts(lists).forEach((part) => {
      const d = hops(lists, part).map((row) => row.map((h) => h * len));
      let at = part.length === 1 ? [[0, 0]]
        : part.length === 2 ? [[0, 0], [len, 0]] : apart(majorized(scaled(d), d), room);
      const xs = at.map(([x]) => x);
      const ys = at.map(([, y]) => y);
      const [x0, y0] = [Math.min(...xs), Math.min(...ys)];
      at = at.map(([x, y]) => [x - x0 + left, y - y0]);
      part.forEach((v, k) => { places[v] = at[k]; });
      left += Math.max(...xs) - x0 + len;
    });
    return places;
  }

  return { of, hops, parts };
}());

if (typeof module !== "undefined") module.exports = Shape;
