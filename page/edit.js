// Editing the graph, a mode of the page: a click on empty space adds the next vertex there, a
// click on one vertex and then another joins them (or takes their edge away), a click on an edge
// takes it away, a drag moves a vertex; each has its key. The graph is kept as the pairs the user
// would type, and changed as the program would build it: an edge added is the last pair, one
// taken away leaves no pair that makes it. After each edit the core runs the search again from
// its first move. It owns the edit under way (the vertex an edge starts at, a drag), what the
// last edit said, and the edits to take back; it plugs into the core through the calls every
// mode has (see page.js), and Given keeps the graph it makes.
"use strict";

const Edit = (function () {
  const { $, lists } = Given;
  const picture = $("picture");
  const editButton = $("edit");
  const tools = $("edit-tools");
  const mostVertices = 200;  // as a page is made for, by the program and by the input
  const mostEdges = 2000;
  const step = 12;  // how far an arrow key moves a vertex, in the drawing's points; Shift: 4 times

  const edit = {
    core: null,  // the page's core, once editing has started
    on: false,  // whether the page is being edited
    from: -1,  // the vertex an edge starts at; -1 for none
    said: "",  // what the last edit said
    drag: null,  // a vertex being dragged: { v, pointer, start, moved, before }
    back: [],  // the graphs before each edit, the last last: { n, pairs, root, places, moved }
  };

  const edgeCount = () => lists.reduce((sum, list) => sum + list.length, 0) / 2;
  const root = () => edit.core.search().root;
  const joined = (a, b) => lists[a].includes(b);

  // The graph shown, to be put back by Undo; moved says what the edit after it moves and nothing
  // else (a vertex by the keys, whose moves in a row are one; true for a drag or a new layout),
  // false for an edit of the graph.
  const snapshot = (moved = false) => ({ n: lists.length, pairs: Given.pairs().slice(),
                                         root: root(), places: Drawing.centres(), moved });

  // Says what an edit did, or why it was refused, and shows the graph from the search's start.
  function say(words) {
    edit.said = words;
    edit.core.show();
  }

  // Keeps the graph of n vertices that pairs build, with root, the one shown before kept for
  // Undo; the drawing follows (draw), then the search from its start.
  function commit(n, pairs, newRoot, draw, words) {
    edit.back.push(snapshot());
    const kept = Given.change(n, pairs, newRoot);
    draw();
    Given.keepPlaces(Drawing.centres());
    edit.said = kept ? words
      : words + " This browser keeps nothing for the page: save it to keep it.";
    edit.core.graphChanged(newRoot);
  }

  // Adds the next vertex at [x, y] of the drawing's frame; answers its id, or -1 if refused.
  function addVertex(at) {
    const n = lists.length;
    if (n >= mostVertices) {
      say("No vertex added: a page holds at most " + mostVertices + " vertices.");
      return -1;
    }
    // A pair refused for naming n, which is a vertex from now on, is left out, or it would be one.
    const pairs = Given.pairs().filter(([a, b]) => a !== n && b !== n);
    commit(n + 1, pairs, root(), () => Drawing.addVertex(n, at),
           "Vertex " + n + " added, with no edges yet.");
    return n;
  }

  // Joins a and b, as the pair "a b" typed last, or takes their edge away where they are joined.
  function joinOrCut(a, b) {
    if (joined(a, b)) {
      removeEdge(a, b);
      return;
    }
    if (edgeCount() >= mostEdges) {
      say("No edge added: a page is drawn for at most " + mostEdges + " edges.");
      return;
    }
    commit(lists.length, [...Given.pairs(), [a, b]], root(), () => Drawing.addEdge(a, b),
           "Edge " + a + " to " + b + " added: " + b + " goes at the end of " + a + "'s list, " +
           a + " at the end of " + b + "'s.");
  }

  // Takes the edge a-b away: every pair that makes it, in either order.
  function removeEdge(a, b) {
    const pairs = Given.pairs().filter(([x, y]) => !((x === a && y === b) || (x === b && y === a)));
    commit(lists.length, pairs, root(), () => Drawing.removeEdge(a, b),
           "Edge " + a + " to " + b + " taken away.");
  }

  // Takes the last vertex away, with its edges; a search from it searches from 0 instead.
  function removeLastVertex() {
    const v = lists.length - 1;
    if (v === 0) {
      say("Vertex 0 stays: a graph has at least one vertex.");
      return;
    }
    const neighbours = lists[v].slice();
    const pairs = Given.pairs().filter(([a, b]) => a !== v && b !== v);
    const newRoot = root() === v ? 0 : root();
    commit(v, pairs, newRoot, () => Drawing.removeLastVertex(neighbours),
           "Vertex " + v + " taken away, with its " + neighbours.length +
           (neighbours.length === 1 ? " edge" : " edges") +
           (newRoot !== root() ? "; the search starts at 0 now." : "."));
  }

  // A vertex clicked (or Enter, Space or J on it): an edge starts there, ends there, or is
  // cancelled by the vertex it starts at.
  function pick(v) {
    if (edit.from < 0) {
      edit.from = v;
      say("Edge from " + v + ": pick the vertex to join it to (" + v + " again, or Escape, " +
          "cancels).");
    } else if (edit.from === v) {
      edit.from = -1;
      say("No edge from " + v + ".");
    } else {
      const a = edit.from;
      edit.from = -1;
      joinOrCut(a, v);
    }
  }

  // How many of the drawing's points a screen pixel is, where it is shown now.
  const pointsPerPixel = () => {
    const [x0] = Drawing.pointAt(0, 0);
    const [x1] = Drawing.pointAt(100, 0);
    return Math.abs(x1 - x0) / 100;
  };

  // A click or a tap on the drawing: on a vertex, on an edge (within a finger's reach), or on
  // empty space.
  function click(event) {
    if (edit.drag && edit.drag.moved) return;
    const vertex = event.target.closest && event.target.closest("#drawing .node");
    if (vertex) {
      pick(Number(vertex.id.slice(1)));
      return;
    }
    const at = Drawing.pointAt(event.clientX, event.clientY);
    const edge = Drawing.edgeNear(at, (event.pointerType === "touch" ? 16 : 8) * pointsPerPixel());
    if (edge) {
      edit.from = -1;
      removeEdge(edge[0], edge[1]);
    } else if (edit.from >= 0) {
      edit.from = -1;
      say("No edge: the edge started nowhere.");
    } else {
      addVertex(at);
    }
  }

  // A drag of a vertex moves it, its edges following; one Undo takes it back.
  picture.addEventListener("pointerdown", (event) => {
    const vertex = edit.on && event.target.closest && event.target.closest("#drawing .node");
    if (!vertex || event.button > 0) return;
    event.stopPropagation();  // not the view's drag, which pans
    edit.drag = { v: Number(vertex.id.slice(1)), pointer: event.pointerId,
                  start: [event.clientX, event.clientY], moved: false, before: null };
  }, true);
  picture.addEventListener("pointermove", (event) => {
    const drag = edit.drag;
    if (!drag || drag.pointer !== event.pointerId) return;
    event.stopPropagation();
    const far = Math.hypot(event.clientX - drag.start[0], event.clientY - drag.start[1]);
    if (!drag.moved && far < 5) return;  // a click, not a drag yet
    if (!drag.moved) {
      drag.moved = true;
      drag.before = snapshot(true);
      try { picture.setPointerCapture(event.pointerId); } catch (gone) { /* it moves without */ }
    }
    Drawing.moveVertex(drag.v, Drawing.pointAt(event.clientX, event.clientY));
  }, true);
  const endDrag = (event) => {
    const drag = edit.drag;
    if (!drag || drag.pointer !== event.pointerId) return;
    event.stopPropagation();
    if (drag.moved) {
      moved(drag.v, drag.before);
      // The click that ends a drag is no click; it comes before the next pointer goes down.
      setTimeout(() => { if (edit.drag === drag) edit.drag = null; }, 0);
    } else {
      edit.drag = null;
    }
  };
  picture.addEventListener("pointerup", endDrag, true);
  picture.addEventListener("pointercancel", endDrag, true);

  // Keeps where v was moved to, the graph before kept for Undo.
  function moved(v, before) {
    edit.back.push(before);
    Given.keepPlaces(Drawing.centres());
    say("Vertex " + v + " moved.");
  }

  // Where a vertex added from the keyboard goes: beside v, some two circles away, on the side
  // where the nearest vertex is farthest, within the drawing's room.
  function besideOf(v) {
    const centres = Drawing.centres();
    const r = Drawing.radius();
    const [x, y] = centres[v];
    let best = null;
    for (let k = 0; k < 8; k += 1) {
      const angle = Math.PI / 8 + k * Math.PI / 4;  // below and to the right first
      const spot = Drawing.inside([x + 3.5 * r * Math.cos(angle), y + 3.5 * r * Math.sin(angle)]);
      const room = Math.min(...centres.map(([cx, cy]) => Math.hypot(cx - spot[0], cy - spot[1])));
      if (!best || room > best[1] + 0.5) best = [spot, room];
    }
    return best[0];
  }

  // Moves v by (dx, dy) points from the keyboard: the keys held down on one vertex are one move
  // to take back.
  function nudge(v, dx, dy) {
    const last = edit.back[edit.back.length - 1];
    const before = last && last.moved === v ? null : snapshot(v);
    const [x, y] = Drawing.centres()[v];
    Drawing.moveVertex(v, [x + dx, y + dy]);
    if (before) edit.back.push(before);
    Given.keepPlaces(Drawing.centres());
    say("Vertex " + v + " moved.");
  }

  // The keys of edit mode, on the vertex focused (vertex, or -1): N adds a vertex beside it,
  // J, Enter or Space starts or ends an edge there, the arrows move it, X takes the last vertex
  // away, O lays the graph out again, Escape cancels an edge started, or leaves. Answers whether
  // the key was taken.
  function key(event, vertex) {
    const far = event.shiftKey ? 4 * step : step;
    const moves = { ArrowLeft: [-far, 0], ArrowRight: [far, 0], ArrowUp: [0, -far],
                    ArrowDown: [0, far] };
    switch (event.key) {
      case "n": case "N": {
        const added = addVertex(besideOf(vertex >= 0 ? vertex : lists.length - 1));
        if (added >= 0) document.getElementById("v" + added).focus();
        return true;
      }
      case "j": case "J": case "Enter": case " ":
        if (vertex < 0) return event.key === "j" || event.key === "J";
        pick(vertex);
        return true;
      case "x": case "X": case "Delete":
        removeLastVertex();
        return true;
      case "o": case "O":
        layOutAgain();
        return true;
      case "Escape":
        if (edit.from >= 0) {
          const from = edit.from;
          edit.from = -1;
          say("No edge from " + from + ".");
        } else {
          edit.core.toggleEdit();
        }
        return true;
      default:
        if (moves[event.key] && vertex >= 0) {
          nudge(vertex, ...moves[event.key]);
          return true;
        }
        return false;
    }
  }

  // Lays the graph out again in the page, by its shape (shape.js), as a page given it would be.
  function layOutAgain() {
    edit.back.push(snapshot(true));
    const r = Drawing.radius();
    Given.data.arranged = false;  // placed as a page given the graph places it: the root on top
    Drawing.redraw(Shape.of(lists, 108, 2 * r + 6), root(), false);
    edit.said = "Laid out again.";
    edit.core.graphChanged(root());
    edit.core.makeEditable();
    Given.keepPlaces(Drawing.centres());
  }

  // Takes the last edit back; answers whether there was one since the page was opened (else
  // Given takes back the last graph applied, or edited before the page was opened again).
  function undo() {
    const before = edit.back.pop();
    if (!before) return Given.undo();
    // A move changed no pair: the graph stays, its vertices go back.
    if (before.moved === false) Given.change(before.n, before.pairs, before.root, true);
    Drawing.redraw(before.places, before.root);
    Given.keepPlaces(before.places);
    edit.from = -1;
    edit.said = "Undone.";
    edit.core.graphChanged(before.root);
    return true;
  }

  // Starts editing on the core's search; answers the mode, or null where no pairs build the lists.
  function start(core) {
    edit.core = core;
    if (!Given.pairs()) return null;
    edit.on = true;
    edit.from = -1;
    edit.said = "Click empty space for a vertex, one vertex then another for an edge, an edge " +
      "to take it away; drag a vertex to move it.";
    editButton.setAttribute("aria-pressed", "true");
    tools.hidden = false;
    document.body.classList.add("editing");
    return {
      name: "edit",
      holdsTheMove: true,
      still: true,
      title: () => "Editing the graph",
      question: () => ({
        status: "Editing: " + lists.length + (lists.length === 1 ? " vertex, " : " vertices, ") +
          edgeCount() + (edgeCount() === 1 ? " edge" : " edges") + ", searched from " + root(),
        narration: edit.said,
      }),
      asking: () => false,
      drawingLook: () => ({ picked: new Set(edit.from >= 0 ? [edit.from] : []), marks: null }),
      go: () => {},
      first: () => {},
      last: () => {},
      pick: (v) => { pick(v); return true; },
      restart: () => core.goTo(0),
      leave: () => {
        edit.on = false;
        edit.from = -1;
        edit.drag = null;
        editButton.setAttribute("aria-pressed", "false");
        tools.hidden = true;
        document.body.classList.remove("editing");
      },
    };
  }

  $("remove-last").addEventListener("click", () => { if (edit.on) removeLastVertex(); });
  $("lay-out").addEventListener("click", () => { if (edit.on) layOutAgain(); });

  return { start, click, key, undo, on: () => edit.on };
}());
