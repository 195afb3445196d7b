// The page's script: replays the search step by step from what the program wrote into the page
// (the root, the order in which the vertices were queued, and the fromVertex and distanceTo
// arrays), as the program's own replay does, and shows each step by setting classes on the
// drawing, so nothing of it moves. Step 0 is the root's Enqueue, step s the s-th Dequeue.
"use strict";

(function () {
  const search = JSON.parse(document.getElementById("search").textContent);
  const root = search.root;
  const order = search.order;  // the vertices reached, in the order they were queued
  const fromVertex = search.fromVertex;
  const distanceTo = search.distanceTo;
  const n = fromVertex.length;
  const lastStep = order.length;  // steps 0 ... lastStep

  // position[v]: v's place in order, -1 if never reached; queued[s]: how many vertices were
  // queued by the end of step s. The search queued v while it scanned fromVertex[v].
  const position = new Array(n).fill(-1);
  order.forEach((v, k) => { position[v] = k; });
  const children = new Array(n).fill(0);
  fromVertex.forEach((from) => { if (from >= 0) children[from] += 1; });
  const queued = [1];
  order.forEach((v, k) => queued.push(queued[k] + children[v]));

  const found = (step, v) => position[v] >= 0 && position[v] < queued[step];
  const isNew = (step, v) => found(step, v) && (step === 0 || !found(step - 1, v));
  const scanned = (step) => (step > 0 ? order[step - 1] : -1);
  const queueAfter = (step) => order.slice(step, queued[step]);
  const stateOf = (step, v) => {
    if (!found(step, v)) return "unseen";
    if (position[v] < step - 1) return "done";
    return position[v] === step - 1 ? "current" : "queued";
  };
  // The path from the root to v along the tree, root first.
  const pathTo = (v) => {
    const path = [];
    for (let u = v; u >= 0; u = fromVertex[u]) path.unshift(u);
    return path;
  };

  const $ = (id) => document.getElementById(id);
  const drawing = $("drawing");
  const otherLayout = $("other-layout");
  const status = $("status");
  const answer = $("answer");
  const queueRow = $("queue");
  const slider = $("slider");
  const playButton = $("play");
  const layoutButton = $("layout");
  const traceBox = $("trace");
  const traceSteps = Array.from(traceBox.querySelectorAll(".step"));
  const rows = Array.from($("arrays").tBodies[0].rows);

  let step = 0;
  let chosen = -1;  // the vertex whose path is shown; -1 for none
  let timer = null;
  let shape = true;  // which layout is shown: the graph's own shape, or rows by distance
  let vertices = [];  // vertices[v]: v's element in the layout shown
  let edges = [];  // {element, a, b}: every edge of the layout shown, a its lower end

  // Finds the vertices and edges of the layout shown by their ids (vV, eA-B), and lets the
  // keyboard reach each vertex.
  function findElements() {
    vertices = [];
    edges = [];
    for (let v = 0; v < n; v += 1) {
      const element = document.getElementById("v" + v);
      element.setAttribute("tabindex", "0");
      element.setAttribute("role", "button");
      element.setAttribute("aria-label", "vertex " + v);
      vertices.push(element);
    }
    drawing.querySelectorAll("g.edge").forEach((element) => {
      const ends = /^e(\d+)-(\d+)$/.exec(element.id);
      if (ends) edges.push({ element, a: Number(ends[1]), b: Number(ends[2]) });
    });
  }

  function describeStep(s) {
    const queue = queueAfter(s);
    const line = "Step " + s + " of " + lastStep + ": " +
      (s === 0 ? "Enqueue " : "Dequeue ") + (s === 0 ? root : order[s - 1]) +
      ", queue: " + (queue.length ? queue.join(" ") : "empty");
    return s === lastStep ? line + "; the search is over" : line;
  }

  function showQueue(s) {
    const queue = queueAfter(s);
    queueRow.replaceChildren();
    if (queue.length === 0) {
      const item = document.createElement("li");
      item.className = "empty";
      item.textContent = "empty";
      queueRow.append(item);
      return;
    }
    queue.forEach((v, k) => {
      const item = document.createElement("li");
      if (isNew(s, v)) item.classList.add("new");
      const box = document.createElement("span");
      box.className = "box";
      box.textContent = String(v);
      box.dataset.vertex = String(v);
      const end = document.createElement("span");
      end.className = "end";
      end.textContent = [k === 0 ? "front" : "", k === queue.length - 1 ? "back" : ""]
        .filter(Boolean).join(", ");
      item.append(box, end);
      queueRow.append(item);
    });
  }

  function showArrays(s) {
    rows.forEach((row, v) => {
      const known = found(s, v) || s === lastStep;
      row.cells[1].textContent = known ? String(fromVertex[v]) : "";
      row.cells[2].textContent = known ? String(distanceTo[v]) : "";
      row.classList.toggle("current", scanned(s) === v);
      row.classList.toggle("new", isNew(s, v));
      if (scanned(s) === v) row.setAttribute("aria-current", "true");
      else row.removeAttribute("aria-current");
    });
  }

  function showTrace(s) {
    traceSteps.forEach((element, k) => {
      element.classList.toggle("current", k === s);
      element.classList.toggle("later", k > s);
      if (k === s) element.setAttribute("aria-current", "step");
      else element.removeAttribute("aria-current");
    });
    // Kept in view inside its own box, without scrolling the page.
    const current = traceSteps[s];
    if (current.offsetTop < traceBox.scrollTop ||
        current.offsetTop + current.offsetHeight > traceBox.scrollTop + traceBox.clientHeight) {
      traceBox.scrollTop = current.offsetTop - traceBox.offsetTop;
    }
  }

  // The path to the vertex chosen, if it has been found by step s: its vertices and edges.
  function chosenPath(s) {
    if (chosen < 0 || !found(s, chosen)) return { vertices: new Set(), edges: new Set() };
    const path = pathTo(chosen);
    const pathEdges = new Set();
    for (let k = 1; k < path.length; k += 1) {
      pathEdges.add(Math.min(path[k - 1], path[k]) + "-" + Math.max(path[k - 1], path[k]));
    }
    return { vertices: new Set(path), edges: pathEdges };
  }

  function showAnswer(s) {
    if (chosen < 0) {
      answer.textContent = "Click a vertex, or go to it with Tab and press Enter, to see its path from the root. Escape clears it.";
    } else if (position[chosen] < 0) {
      answer.textContent = "No path from " + root + " to " + chosen;
    } else if (!found(s, chosen)) {
      answer.textContent = "Vertex " + chosen + " is not found yet";
    } else {
      const path = pathTo(chosen);
      answer.textContent = "Path from " + root + " to " + chosen + ": " + path.join(" ") +
        ", distance " + distanceTo[chosen];
    }
  }

  function showDrawing(s) {
    const path = chosenPath(s);
    const current = scanned(s);
    vertices.forEach((element, v) => {
      const classes = ["node"];
      if (v === root) classes.push("root");
      classes.push(stateOf(s, v));
      if (isNew(s, v)) classes.push("new");
      if (s === lastStep && position[v] < 0) classes.push("unreached");
      if (path.vertices.has(v)) classes.push("path");
      element.setAttribute("class", classes.join(" "));
    });
    edges.forEach(({ element, a, b }) => {
      const child = fromVertex[b] === a ? b : fromVertex[a] === b ? a : -1;
      const classes = ["edge"];
      if (child >= 0 && found(s, child)) classes.push("tree");
      if (current === a || current === b) classes.push("examined");
      if (path.edges.has(a + "-" + b)) classes.push("path");
      element.setAttribute("class", classes.join(" "));
    });
  }

  function show() {
    showDrawing(step);
    status.textContent = describeStep(step);
    showQueue(step);
    showArrays(step);
    showTrace(step);
    showAnswer(step);
    slider.value = String(step);
    $("first").disabled = $("back").disabled = step === 0;
    $("forward").disabled = $("last").disabled = step === lastStep;
  }

  // Goes to step s (kept within the steps), and puts it in the address, to link to.
  function go(s) {
    step = Math.max(0, Math.min(lastStep, s));
    show();
    if (location.hash !== "#step=" + step) history.replaceState(null, "", "#step=" + step);
  }

  function stepOfAddress() {
    const match = /^#step=(\d+)$/.exec(location.hash);
    const s = match ? Number(match[1]) : 0;
    return s <= lastStep ? s : 0;
  }

  function pause() {
    clearInterval(timer);
    timer = null;
    playButton.textContent = "Play";
    playButton.setAttribute("aria-pressed", "false");
  }

  function play() {
    if (step === lastStep) go(0);
    timer = setInterval(() => {
      go(step + 1);
      if (step === lastStep) pause();
    }, Number($("speed").value));
    playButton.textContent = "Pause";
    playButton.setAttribute("aria-pressed", "true");
  }

  const togglePlay = () => (timer ? pause() : play());

  function choose(v) {
    chosen = v;
    show();
  }

  // Shows the other layout in place of this one, at the same step.
  function switchLayout() {
    const shown = drawing.firstElementChild;
    const other = otherLayout.content.firstElementChild;
    otherLayout.content.append(shown);
    drawing.append(document.adoptNode(other));
    shape = !shape;
    layoutButton.textContent = shape ? "Layout: by shape" : "Layout: by distance";
    findElements();
    show();
  }

  $("first").addEventListener("click", () => go(0));
  $("back").addEventListener("click", () => go(step - 1));
  $("forward").addEventListener("click", () => go(step + 1));
  $("last").addEventListener("click", () => go(lastStep));
  playButton.addEventListener("click", togglePlay);
  layoutButton.addEventListener("click", switchLayout);
  slider.addEventListener("input", () => go(Number(slider.value)));
  $("speed").addEventListener("change", () => { if (timer) { pause(); play(); } });
  drawing.addEventListener("click", (event) => {
    const vertex = event.target.closest(".node");
    if (vertex) choose(Number(vertex.id.slice(1)));
  });
  window.addEventListener("hashchange", () => go(stepOfAddress()));

  // The keys act on the whole page, wherever the focus is.
  document.addEventListener("keydown", (event) => {
    if (event.altKey || event.ctrlKey || event.metaKey) return;
    const vertex = event.target.closest && event.target.closest(".node");
    switch (event.key) {
      case "ArrowLeft": go(step - 1); break;
      case "ArrowRight": go(step + 1); break;
      case "Home": go(0); break;
      case "End": go(lastStep); break;
      case " ": if (vertex) choose(Number(vertex.id.slice(1))); else togglePlay(); break;
      case "Enter": if (vertex) choose(Number(vertex.id.slice(1))); else return; break;
      case "Escape": choose(-1); break;
      case "l": case "L": switchLayout(); break;
      default: return;
    }
    event.preventDefault();
  }, true);

  slider.max = String(lastStep);
  $("controls").hidden = false;
  findElements();
  go(stepOfAddress());
}());
