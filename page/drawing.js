// The drawing: Graphviz's two layouts of the graph made ready and placed for the search shown,
// and each vertex's and edge's looks (its classes) and name, written only where they change. It
// owns the layouts (the one shown, and the other kept as a template until it is first asked
// for), the vertices and edges of the one shown with what each shows, and what the drawing shows
// now, to know what the next move may change. The page tells it the search shown (place), each
// move (show) or both searches side by side (showBoth), and asks it to switch the layouts.
"use strict";

const Drawing = (function () {
  const { $, data, lists } = Given;
  const drawing = $("drawing");
  // The layout not shown, kept in a template. The page comes with the other one as text, which
  // the parser only scans: it is made into elements the first time it is asked for
  // (switchLayout), so that a page opens without building the 2,200 elements of the largest.
  const otherLayout = document.createElement("template");
  const otherMarkup = $("other-layout");

  let search = null;  // the search shown, as place was told
  let shape = true;  // which layout is shown: the graph's own shape, or rows by distance
  // What the screen holds now, so that a move writes only what it changes.
  let vertices = [];  // vertices[v]: v's element in the layout shown, and the classes it has
  let edges = new Map();  // "a-b" (a < b): the edge's element, and the classes it has
  let drawn = null;  // what the drawing shows (see changeable), to know what the next move may change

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

  // Writes a vertex's second line: inside its circle, or below it (below), where two values
  // need more room than a circle has.
  function setLabel(item, label, below) {
    if (item.label !== label) {
      item.label = label;
      item.distance.textContent = label;
    }
    if (item.below === below) return;
    item.below = below;
    const ellipse = item.element.querySelector("ellipse");
    const size = Number(item.distance.getAttribute("font-size")) || 14;
    item.distance.setAttribute("y", below ? String(Number(ellipse.getAttribute("cy")) +
      Number(ellipse.getAttribute("ry")) + size * 1.1) : item.inside);
    item.distance.classList.toggle("below", below);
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
  // Draws each edge of a layout that would pass through a vertex it does not touch as a curve
  // around it (Layout.clearEdge), with the vertices at `at` in the edges' own places, their
  // radii from places.
  const edgeMargin = 4;  // px of the drawing kept between an edge and a vertex it passes
  function routeEdges(container, at, places) {
    const others = at.map(([x, y], v) => [x, y, Math.max(places[v][2], places[v][3])]);
    container.querySelectorAll("path.edge").forEach((path) => {
      const ends = edgeEnds(path);
      if (!ends || ends[0] === ends[1]) return;
      const [a, b] = ends;
      const d = Layout.clearEdge(at[a], at[b], others[a][2], others[b][2], others, edgeMargin, ends);
      if (d === null) return;
      remember(path);
      path.setAttribute("d", d);
    });
  }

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
    const places = lists.map((_, v) => outer(v));
    let plan;
    let to;
    if (byRows) {
      plan = { turned: false };
      to = Layout.rowsOf(places, distances, Layout.rowGap(places, 80, data.across), parents,
                         data.across);
    } else {
      // A graph arranged by hand in the page stays as it was left, for its own root.
      plan = data.arranged && root === data.root ? null : Layout.rootOnTop(places, root);
      if (plan === null) {
        routeEdges(container, places, places);
        return;
      }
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
    // A turned drawing's edges keep Graphviz's places, and their layer turns them.
    routeEdges(container, plan.turned ? places : to, places);
    for (let v = 0; v < lists.length; v += 1) {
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
    vertices = [];
    edges = new Map();
    for (let v = 0; v < lists.length; v += 1) {
      const element = document.getElementById("v" + v);
      element.setAttribute("tabindex", "0");
      element.setAttribute("role", "button");
      // Its name says all its texts say, and more: they are not read out besides.
      element.querySelectorAll("text").forEach((text) => text.setAttribute("aria-hidden", "true"));
      const distance = element.querySelector("text.distance");
      vertices.push({ element, classes: element.getAttribute("class"), distance,
                      label: null, name: null, below: false, inside: distance.getAttribute("y") });
    }
    drawing.querySelectorAll(".edge").forEach((element) => {
      const ends = edgeEnds(element);
      if (ends) {
        const [a, b] = ends;
        // A group named in words, as each move names it (the program writes no title for it).
        element.setAttribute("role", "group");
        edges.set(a + "-" + b, { element, classes: element.getAttribute("class"), a, b });
      }
    });
  }

  // Places both layouts for the search shown, the other once it is prepared: the root on top of
  // the shape, and the rows by its own distances.
  function placeLayouts() {
    const own = !search.depth && search.root === data.root;
    const shown = drawing.firstElementChild;
    const other = otherLayout.content.firstElementChild;
    [[shown, !shape], [other, shape]].forEach(([layout, byRows]) => {
      if (layout && layout.classList.contains("layout")) {
        placeLayout(layout, search.root, byRows, search.distanceTo, search.fromVertex, own);
      }
    });
  }

  // The vertices and edges that a move from the state shown to state may change, when it stays
  // within a step or goes to the next or the one before and nothing else changed: for
  // breadth-first search, the vertices scanned in either step, the entries of their lists, and
  // the edges to them; for depth-first search, the same for each vertex on top of the path at a
  // move from the one shown to this one, both ends included, and for the vertices the two steps
  // pushed (new in one, and their tree edges); everything when not (null). drawn keeps
  // what the drawing shows now (drawn) to tell: the move, the vertex whose path is shown, the guess's
  // marks, and whether the search is over.
  function changeable(state, look) {
    const guess = look.guess;
    const now = { step: state.step, at: look.at, chosen: look.chosen,
                  marks: guess ? guess.marks : null, picked: guess ? [...guess.picked].join() : "",
                  last: state.last, vertices: vertices };
    const before = drawn;
    drawn = now;
    if (!before || Math.abs(before.step - now.step) > 1 || before.chosen !== now.chosen ||
        before.marks !== now.marks || before.picked !== now.picked || before.last !== now.last ||
        before.vertices !== now.vertices) {
      return null;
    }
    const changed = { vertices: new Set([search.root]), edges: new Set() };
    const scanned = new Set();  // the vertices whose lists the move may change
    if (search.depth) {
      for (const s of [before.step, now.step]) scanned.add(search.steps[s].vertex);
      for (let k = Math.min(before.at, now.at); k <= Math.max(before.at, now.at); k += 1) {
        const [s, m] = look.moveOrder[k];
        const top = search.steps[s].moves[m].top;
        if (top >= 0) scanned.add(top);
      }
    } else {
      for (const s of [before.step, now.step]) if (s > 0) scanned.add(search.steps[s].vertex);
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

  // Shows a move of the search shown, whose state is state, as look says: the moves in order
  // (moveOrder) and the one shown (at), the vertex whose path is shown (chosen, -1 for none), and
  // the guess mode's picks and marks (guess, or null). Only what the move may change is written.
  function show(state, look) {
    const path = new Set();
    const pathEdges = new Set();
    if (look.chosen >= 0 && state.found(look.chosen)) {
      const walk = Search.treePath(search, look.chosen);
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
    const marked = look.guess && look.guess.marks ? look.guess.marks : null;
    const changed = changeable(state, look);
    const showVertex = (item, v) => {
      let classes = "node " + (v === search.root ? "root " : "") + state.vertexState(v);
      if (v === search.root) giveRing(item.element);
      if (state.isNew(v)) classes += " new";
      if (state.last && !state.found(v)) classes += " unreached";
      if (v === state.examining) classes += " examining";
      if (path.has(v)) {
        classes += " path";
        giveBand(item.element);
      }
      if (look.guess && look.guess.picked.has(v) && !marked) classes += " picked";
      if (marked && marked.has(v)) classes += " " + marked.get(v);
      setClasses(item, classes);
      // Depth-first search's distanceTo is a depth in its tree, not a distance, and says so,
      // below the vertex, where the words have room.
      const label = !state.found(v) ? "" : search.depth ? "depth " + search.distanceTo[v]
        : "d=" + search.distanceTo[v];
      setLabel(item, label, search.depth === true && label !== "");
      // Its name holds what it shows, its id and d=D, so that speech input can name it.
      const name = "vertex " + v + (label ? ", " + label : "") +
        (v === search.root ? ", the root" : "") + ", " +
        (state.last && !state.found(v) ? "never reached" : stateWords[state.vertexState(v)]) +
        (state.found(v) && !search.depth ? ", distance " + search.distanceTo[v] : "") +
        (look.guess && look.guess.picked.has(v) && !marked ? ", picked" : "") +
        (marked && marked.has(v) ? ", guessed " + marked.get(v) : "");
      if (item.name !== name) {
        item.name = name;
        item.element.setAttribute("aria-label", name);
      }
    };
    const showEdge = (item, key) => {
      const { a, b } = item;
      const child = search.fromVertex[b] === a ? b : search.fromVertex[a] === b ? a : -1;
      let classes = "edge";
      if (child >= 0 && state.found(child)) {
        classes += " tree";
        // Found in the step shown: told from the tree's older edges.
        if (state.isNew(child)) classes += " new";
        // On the path of a depth-first search: its lower end's list is at this edge.
        const childState = state.vertexState(child);
        if (search.depth && (childState === "stacked" || childState === "current")) {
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
      changed.vertices.forEach((v) => showVertex(vertices[v], v));
      changed.edges.forEach((key) => {
        if (edges.has(key)) showEdge(edges.get(key), key);
      });
    } else {
      vertices.forEach(showVertex);
      edges.forEach(showEdge);
    }
  }

  // Shows both searches from the root side by side, at their end, as a contrast has them: each
  // vertex done or never reached, deeper where depth-first search put it deeper (deeper), on the
  // path shown to chosen along both trees (chosenPath), its distance in each; each edge in the
  // tree of either search.
  function showBoth(breadth, depth, deeper, chosenPath) {
    const root = breadth.root;
    drawn = null;
    vertices.forEach((item, v) => {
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
      const label = !reached ? "" : deeper.has(v) ? "d=" + b + ", depth " + d : "d=" + b;
      setLabel(item, label, deeper.has(v));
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
    edges.forEach((item) => {
      const { a, b } = item;
      const inTree = (s) => s.fromVertex[b] === a || s.fromVertex[a] === b;
      setEdgeClasses(item, "edge" + (inTree(breadth) ? " tree" : "") + (inTree(depth) ? " dfstree" : ""));
      nameEdge(item);
    });
  }

  // ---- Edits: the drawing by shape follows an edited graph at once, a vertex added where it is
  // put, an edge drawn straight, a vertex moved with its edges; each edit writes only what it
  // changes. The rows, which an edit changes throughout, are made again when next asked for.

  let rowsStale = false;  // whether the rows kept are of a graph since edited
  const circleOf = (v) => vertices[v].element.querySelector("ellipse");
  // The centre of v's circle in the layout shown, in its graph's frame.
  const centreOf = (v) => ["cx", "cy"].map((a) => Number(circleOf(v).getAttribute(a)));
  const radius = () => Number(circleOf(0).getAttribute("rx"));
  const shownSvgs = () => Array.from(drawing.firstElementChild.children);

  // Where a point of the screen (client x, y) is in the graph's frame of the layout shown.
  function pointAt(x, y) {
    const point = new DOMPoint(x, y).matrixTransform(
      shownSvgs()[0].querySelector("g.graph").getScreenCTM().inverse());
    return [point.x, point.y];
  }

  // The rows kept no longer fit the graph: made again from the shape when next asked for.
  function forgetRows() {
    rowsStale = true;
    otherLayout.innerHTML = "";
    if (otherMarkup.isConnected) otherMarkup.remove();
  }

  // Sets the box of the layout shown, [x, y, width, height] in the SVG's frame, kept as where
  // Graphviz put it.
  function setShownBox(box) {
    const svgs = shownSvgs();
    const kept = [["viewBox", box.map(Layout.round).join(" ")],
                  ["width", Layout.round(box[2]) + "pt"], ["height", Layout.round(box[3]) + "pt"]];
    svgs.forEach((svg) => kept.forEach(([a, value]) => svg.setAttribute(a, value)));
    drawnAt.set(svgs[0], kept);
  }
  // Where the layout shown puts its graph, and its box, as setShownBox takes it.
  const shownShift = () => Layout.shiftOf(shownSvgs()[0].querySelector("g.graph")
    .getAttribute("transform"));
  const shownBox = () => shownSvgs()[0].getAttribute("viewBox").split(/[ ,]+/).map(Number);

  // The box of the layout shown grown to hold every vertex whole, by a margin more where it
  // grows; it never shrinks while a graph is edited, so that the drawing does not jump at an edit.
  function growBox() {
    const [tx, ty] = shownShift();
    const r = radius();
    let [left, top, width, height] = shownBox();
    let [right, bottom] = [left + width, top + height];
    let grown = false;
    vertices.forEach((_, v) => {
      const [x, y] = centreOf(v);
      const [ux, uy] = [x + tx, y + ty];
      if (ux - r < left) [left, grown] = [ux - r - 24, true];
      if (uy - r < top) [top, grown] = [uy - r - 24, true];
      if (ux + r > right) [right, grown] = [ux + r + 24, true];
      if (uy + r > bottom) [bottom, grown] = [uy + r + 24, true];
    });
    if (grown) setShownBox([left, top, right - left, bottom - top]);
  }

  // The box of the layout shown made as wide and high as the room it is shown in, so that a
  // vertex can be added anywhere there without the drawing shrinking to hold it.
  function fillRoom() {
    const svg = shownSvgs()[0];
    const room = svg.getBoundingClientRect();
    if (room.width === 0 || room.height === 0) return;
    const [tx, ty] = shownShift();
    const [x0, y0] = pointAt(room.left, room.top);
    const [x1, y1] = pointAt(room.right, room.bottom);
    setShownBox([x0 + tx, y0 + ty, x1 - x0, y1 - y0]);
  }

  // The layers of the layout shown that new vertices and edges join: the last of each.
  const lastLayer = (kind) => {
    const layers = drawing.firstElementChild.querySelectorAll(":scope > svg." + kind + " > g");
    return layers[layers.length - 1];
  };
  const parsed = (markup) => {
    const holder = document.createElementNS(shownSvgs()[0].namespaceURI, "g");
    holder.innerHTML = markup;
    return holder.firstElementChild;
  };
  const edgeKey = (a, b) => Math.min(a, b) + "-" + Math.max(a, b);

  // Draws the edge a-b straight between its circles, as it is now or anew.
  function drawEdge(a, b) {
    const [lo, hi] = [Math.min(a, b), Math.max(a, b)];
    const d = Made.outline(centreOf(lo), centreOf(hi), radius());
    const item = edges.get(edgeKey(a, b));
    if (item) {
      drawnAt.delete(item.element);
      item.element.setAttribute("d", d);
      const band = bandOf(item.element);
      if (band) band.setAttribute("d", d);
      return;
    }
    const element = parsed('<path id="e' + lo + "-" + hi + '" class="edge" d="' + d + '"/>');
    element.setAttribute("role", "group");
    lastLayer("edges").append(element);
    edges.set(edgeKey(a, b), { element, classes: "edge", a: lo, b: hi });
  }

  // A place [x, y] of the graph's frame moved the least that keeps a vertex there inside the
  // drawing's box, where the box has room for it.
  function inside([x, y]) {
    const [tx, ty] = shownShift();
    const r = radius() + 6;
    const [left, top, width, height] = shownBox();
    const keep = (z, low, size) => (size < 2 * r ? z
      : Math.max(low + r, Math.min(low + size - r, z)));
    return [keep(x + tx, left, width) - tx, keep(y + ty, top, height) - ty];
  }

  // Adds vertex v (the next id) at [x, y] of the graph's frame (inside the box), and the edges
  // the lists give it.
  function addVertex(v, at) {
    const [x, y] = inside(at);
    const element = parsed(Made.vertex(v, [x, y], radius(), false));
    prepareVertex(element);
    lastLayer("nodes").append(element);
    element.setAttribute("tabindex", "0");
    element.setAttribute("role", "button");
    element.querySelectorAll("text").forEach((text) => text.setAttribute("aria-hidden", "true"));
    const distance = element.querySelector("text.distance");
    vertices.push({ element, classes: element.getAttribute("class"), distance, label: null,
                    name: null, below: false, inside: distance.getAttribute("y") });
    lists[v].forEach((w) => drawEdge(v, w));
    edited();
  }

  // Draws the edge a-b, added to the lists.
  function addEdge(a, b) {
    drawEdge(a, b);
    edited();
  }

  // Takes away the edge a-b, taken out of the lists.
  function removeEdge(a, b) {
    const item = edges.get(edgeKey(a, b));
    if (!item) return;
    const band = bandOf(item.element);
    if (band) band.remove();
    item.element.remove();
    edges.delete(edgeKey(a, b));
    edited();
  }

  // Takes away the last vertex, with its edges (those it had: taken out of the lists already).
  function removeLastVertex(neighbours) {
    const v = vertices.length - 1;
    neighbours.forEach((w) => removeEdge(v, w));
    vertices.pop().element.remove();
    edited();
  }

  // Moves vertex v to [x, y] of the graph's frame, its labels with it and its edges drawn
  // straight to it.
  function moveVertex(v, to) {
    const [x, y] = inside(to);
    const [dx, dy] = [x - centreOf(v)[0], y - centreOf(v)[1]];
    const group = vertices[v].element;
    group.querySelectorAll("ellipse").forEach((ellipse) => {
      drawnAt.delete(ellipse);
      ellipse.setAttribute("cx", Layout.round(x));
      ellipse.setAttribute("cy", Layout.round(y));
    });
    group.querySelectorAll("text").forEach((text) => {
      drawnAt.delete(text);
      text.setAttribute("x", Layout.round(Number(text.getAttribute("x")) + dx));
      text.setAttribute("y", Layout.round(Number(text.getAttribute("y")) + dy));
    });
    const item = vertices[v];
    item.inside = Layout.round(Number(item.inside) + dy);
    lists[v].forEach((w) => drawEdge(v, w));
    edited();
  }

  // The edge of the layout shown whose line passes within reach of [x, y] (the graph's frame),
  // the nearest: [a, b], or null for none. Its outline's points, joined, stand close enough to
  // its curve for a click. O(E).
  function edgeNear([x, y], reach) {
    let best = null;
    let nearest = reach;
    edges.forEach((item) => {
      const points = (item.element.getAttribute("d").match(/-?[\d.]+/g) || []).map(Number);
      for (let k = 2; k + 1 < points.length; k += 2) {
        const far = Layout.toSegment(x, y, points[k - 2], points[k - 1], points[k], points[k + 1]);
        if (far < nearest) {
          nearest = far;
          best = [item.a, item.b];
        }
      }
    });
    return best;
  }

  // After an edit: the box grown, the rows forgotten, and the next move drawn whole.
  function edited() {
    growBox();
    forgetRows();
    drawn = null;
  }

  // Draws the layout by shape anew with the vertices at places ([x, y] each, in any frame), the
  // edges straight: put back as it was before an edit, standing as placed for the search from
  // root with its edges drawn around the vertices in their way; or, laid out again (placed
  // false), to be placed as Graphviz's drawing is, with the root on top.
  function redraw(places, root, placed = true) {
    const r = radius();
    // Shown by shape from now on: the rows are made again when next asked for (forgetRows).
    shape = true;
    drawnAt.clear();
    drawing.innerHTML = Made.svg(lists, data.root, places, r);
    prepareLayout(drawing.querySelector("svg"));
    findElements();
    forgetRows();
    drawn = null;
    if (!placed) return;
    const layout = drawing.firstElementChild;
    const at = vertices.map((_, v) => centreOf(v));
    routeEdges(layout, at, at.map(([x, y]) => [x, y, r, r]));
    layout.placedFor = root + " shape";
  }

  // Makes the layout by shape ready to be edited, for the search from root: a drawing turned to
  // put the root on top has its edges turned by their layers, which an edge added would not be;
  // it is drawn anew where it stands.
  function editable(root) {
    const svgs = shownSvgs();
    const graphAt = svgs[0].querySelector("g.graph").getAttribute("transform");
    const turned = svgs.some((svg) => svg.classList.contains("edges") &&
      svg.firstElementChild.getAttribute("transform") !== graphAt);
    if (turned) redraw(vertices.map((_, v) => centreOf(v)), root);
    fillRoom();
  }

    // Places both layouts for the search s, from its first move on.
  function place(s) {
    search = s;
    drawn = null;
    placeLayouts();
  }

  // Shows the other layout, at the same move: made and prepared the first time it is asked for,
  // so that a page opens without its cost. Answers whether the layout shown now is the shape.
  function switchLayout() {
    const shown = drawing.firstElementChild;
    if (rowsStale) {
      const made = Made.rowsOf(lists, data.root, radius(), vertices.map((_, v) => centreOf(v)));
      otherLayout.innerHTML = made.rows;
      data.across = made.across;
      rowsStale = false;
    } else if (!otherLayout.content.firstElementChild) {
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
    shape = !shape;
    findElements();
    return shape;
  }

  // Makes the layout the page opens on ready.
  function prepare() {
    prepareLayout(drawing.querySelector("svg"));
    findElements();
  }

  return { prepare, place, show, showBoth, switchLayout, byShape: () => shape, pointAt,
           centres: () => vertices.map((_, v) => centreOf(v)), addVertex, addEdge, removeEdge,
           removeLastVertex, moveVertex, redraw, editable, radius, inside, edgeNear,
           forget: () => { drawn = null; } };
}());
