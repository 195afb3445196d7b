// The panels beside the drawing: the queue of a breadth-first search or the stack of a
// depth-first one, the table of the arrays, the trace as the program prints it, and the
// program's own code with the lines a move runs marked. Each keeps what it shows, so that a move
// writes only what changes in it. It owns those caches; the page tells it the search shown
// (setSearch), each move's state (show), and asks it to keep the move in view once the move is
// all written (scroll).
"use strict";

const Panels = (function () {
  const { $, lists, setText } = Given;
  const queueRow = $("queue");
  const queueCount = $("queue-count");
  const stackRow = $("stack");
  const stackCount = $("stack-count");
  const traceBox = $("trace");
  const tableBox = $("arrays-box");
  const wholeButton = $("whole-trace");
  // The table's rows and their cells: fromVertex, distanceTo and wasVisited.
  const rows = Array.from($("arrays").tBodies[0].rows);
  const tableHead = $("arrays").tHead;
  const values = rows.map((row) => [1, 2, 3].map((k) => row.cells[k]));
  // The code of each search, its lines, and the lines each kind of move runs.
  const codes = [false, true].map((depth) => {
    const box = $(depth ? "depth-code" : "code");
    const lines = Array.from(box.querySelectorAll(".line"));
    // A long line wraps under its own start, a little in: its indent, in characters, for the style.
    lines.forEach((line) => line.style.setProperty("--indent", line.textContent.search(/\S|$/)));
    // An arrow (tv->next) kept whole: a line wraps between words, never after its hyphen.
    lines.forEach((line) => {
      const text = line.textContent;
      if (!text.includes("->")) return;
      line.textContent = "";
      text.split(/(->)/).forEach((part, k) => {
        if (k % 2 === 0) {
          line.append(part);
          return;
        }
        const word = document.createElement("span");
        word.className = "arrow";
        word.textContent = part;
        line.append(word);
      });
    });
    return { box, lines, marks: Search.markLines(lines.map((line) => line.dataset.tag || ""), depth),
             name: depth ? "dfs" : "bfs" };
  });

  let search = null;  // the search shown, as setSearch was told
  let moveOrder = [];  // its moves in order, [step, move]
  const stepOf = (k) => moveOrder[k][0];
  // What each panel shows now, so that a move writes only what it changes.
  const panel = {
    rowCache: [],  // what each row of the table shows

    queueFrom: 0,  // the queue's boxes shown: for the vertices order[queueFrom] to ...

    queueTo: 0,  // ... order[queueTo - 1]

    queueItems: new Map(),  // a place in order: its box

    emptyItem: null,  // the queue's "empty", once made

    stackItems: [],  // the stack's boxes, its top first, each with what it shows

    inView: [],  // [box, first, last, header] asked for by the move being written (keepInView)

    traceLines: [],  // every line of the trace, with the index in all of its move

    stepFirst: [],  // stepFirst[s]: the index in traceLines of step s's first line

    printed: [],  // printed[k]: how many lines of the trace are printed by move k

    shownLines: 0,  // how many lines of the trace are shown

    nowLines: [],  // the lines of the move shown, marked

    nowStep: null,  // the trace's element of the step shown

    nowCode: [],  // the lines of code marked

    wholeTrace: false,  // the whole trace shown, what is still to come dimmed
  };

  // The trace of the search shown, as the program prints it, one element per line within one
  // per step; each line knows its move.
  function buildTrace() {
    panel.traceLines = [];
    panel.printed = [];
    panel.stepFirst = [];
    const stepElements = [];
    moveOrder.forEach(([s, m], k) => {
      if (m === 0) {
        const element = document.createElement("div");
        element.className = "step";
        element.dataset.step = String(s);
        element.hidden = true;
        stepElements.push(element);
        panel.stepFirst.push(panel.traceLines.length);
      }
      const printLine = (text) => {
        const line = document.createElement("div");
        line.className = "line later";
        line.textContent = text;
        line.hidden = true;
        stepElements[s].append(line);
        panel.traceLines.push({ element: line, at: k });
      };
      search.steps[s].moves[m].trace.forEach(printLine);
      // The two arrays, as the program prints them once the search is over.
      if (k === moveOrder.length - 1) Search.arrayLines(search).forEach(printLine);
      panel.printed.push(panel.traceLines.length);
    });
    traceBox.replaceChildren(...stepElements);
    panel.shownLines = 0;
    panel.nowLines = [];
    panel.nowStep = null;
    // The whole trace stays asked for, for another search too.
    if (panel.wholeTrace) showWholeTrace(true);
  }

  // The queue's boxes, front first, for the vertices order[from] to order[to - 1]: only the
  // boxes that join or leave it are made or removed, and only the labels and marks that change
  // are written.

  function queueItem(p) {
    const v = search.order[p];
    const item = document.createElement("li");
    const box = document.createElement("span");
    box.className = "box";
    box.textContent = String(v);
    box.dataset.vertex = String(v);
    const end = document.createElement("span");
    end.className = "end";
    item.append(box, end);
    item.end = end;
    return item;
  }

  function showQueue(state) {
    const from = state.step;
    const to = from + state.queue.length;
    const apart = to <= panel.queueFrom || from >= panel.queueTo;
    if (apart) {
      panel.queueItems.forEach((item) => item.remove());
      panel.queueItems = new Map();
    } else {
      panel.queueItems.forEach((item, p) => {
        if (p < from || p >= to) {
          item.remove();
          panel.queueItems.delete(p);
        }
      });
    }
    const front = [];
    for (let p = from; p < to; p += 1) {
      if (panel.queueItems.has(p)) continue;
      const item = queueItem(p);
      panel.queueItems.set(p, item);
      if (!apart && p < panel.queueFrom) front.push(item);
      else queueRow.append(item);
    }
    if (front.length) queueRow.prepend(...front);
    panel.queueFrom = from;
    panel.queueTo = to;
    if (to === from) {
      if (!panel.emptyItem) {
        panel.emptyItem = document.createElement("li");
        panel.emptyItem.className = "empty";
        panel.emptyItem.textContent = "empty";
      }
      queueRow.append(panel.emptyItem);
    } else if (panel.emptyItem) {
      panel.emptyItem.remove();
    }
    setText(queueCount, "(" + (to - from) + (to - from === 1 ? " vertex)" : " vertices)"));
    panel.queueItems.forEach((item, p) => {
      item.classList.toggle("new", state.isNew(search.order[p]));
      setText(item.end, [p === from ? "front" : "", p === to - 1 ? "back" : ""]
        .filter(Boolean).join(", "));
    });
    // Its back kept in view, where the queue is one row that scrolls across (full screen).
    if (to > from) keepInView(queueRow, null, panel.queueItems.get(to - 1));
  }

  // The stack of a depth-first search, its top first and the root at the bottom, each vertex
  // with the entry of its list it is at: its top dozen and its root, with how many are between
  // them, so that a deep path costs a move no more than a shallow one. The boxes are slots,
  // the top first, and only the texts that change are written.
  const stackShown = 12;
  function showStack(state) {
    const path = state.path;
    const deep = path.length > stackShown + 1;
    const slots = [];  // [vertex, its entry's words, whether top, whether the root] or a gap
    for (let i = path.length - 1; i >= (deep ? path.length - stackShown : 0); i -= 1) {
      const [v, at] = path[i];
      const top = i === path.length - 1;
      let where;
      if (!top) where = "at " + Search.entryOf(search, v, at - 1);
      else if (state.examining >= 0) where = "top, looking at " + Search.entryOf(search, v, at - 1);
      else if (at === lists[v].length) where = "top, its list done";
      else where = "top, " + Search.entryOf(search, v, at) + " next";
      slots.push([String(v), where + (i === 0 ? "; the root" : ""), top ? "top" : ""]);
    }
    if (deep) {
      slots.push(["...", (path.length - stackShown - 1) + " more on the path", "gap"]);
      slots.push([String(path[0][0]), "at " + Search.entryOf(search, path[0][0], path[0][1] - 1) +
                  "; the root", ""]);
    }
    if (slots.length === 0) slots.push(["", "empty", "empty"]);
    while (panel.stackItems.length > slots.length) panel.stackItems.pop().remove();
    slots.forEach(([box, end, kind], i) => {
      let item = panel.stackItems[i];
      if (!item) {
        item = document.createElement("li");
        item.box = document.createElement("span");
        item.box.className = "box";
        item.end = document.createElement("span");
        item.end.className = "end";
        item.append(item.box, item.end);
        panel.stackItems.push(item);
        stackRow.append(item);
      }
      const shown = box + " " + end + " " + kind;
      if (item.shown !== shown) {
        item.shown = shown;
        setText(item.box, box);
        setText(item.end, end);
        item.className = kind;
      }
    });
    setText(stackCount, "(" + path.length + (path.length === 1 ? " vertex)" : " vertices)"));

  }

  // The table holds what the program's arrays hold by then: -1 and false from the start, a
  // vertex's values from the move that sets them.
  function showArrays(state) {
    // The row scanned and the row just set, kept in view together where they fit, or the row
    // just set.
    let current = null;
    let justSet = null;
    rows.forEach((row, v) => {
      const known = state.found(v);
      const cells = [known ? search.fromVertex[v] : -1, known ? search.distanceTo[v] : -1,
                     state.visited(v)];
      const shown = cells.join(" ") + (state.scanned === v ? " current" : "") +
        (state.isNew(v) ? " new" : "");
      if (state.scanned === v) current = row;
      if (state.examining === v && state.isNew(v)) justSet = row;
      if (panel.rowCache[v] === shown) return;
      panel.rowCache[v] = shown;
      cells.forEach((value, k) => setText(values[v][k], String(value)));
      row.classList.toggle("current", state.scanned === v);
      // Its header in words, the arrow beside the row scanned not read.
      row.cells[0].setAttribute("aria-label", "vertex " + v + (state.scanned === v ? ", scanned" : ""));
      row.classList.toggle("new", state.isNew(v));
      if (state.scanned === v) row.setAttribute("aria-current", "true");
      else row.removeAttribute("aria-current");
    });
    if (current && justSet) {
      const before = current.rowIndex < justSet.rowIndex;
      keepInView(tableBox, before ? current : justSet, before ? justSet : current, tableHead,
                 !before);
    } else if (current || justSet) {
      keepInView(tableBox, current || justSet, current || justSet, tableHead);
    }
  }

  // Shows or hides the steps of the trace from first to last: a step none of whose lines is
  // printed yet is hidden whole, so that the lines of the steps to come cost no layout.
  function showSteps(first, last) {
    for (let s = first; s <= last; s += 1) {
      traceBox.children[s].hidden = !panel.wholeTrace && panel.stepFirst[s] >= panel.shownLines;
    }
  }

  // The lines printed by move k are shown; those still to come are hidden, or dimmed when the
  // whole trace is asked for. Only the lines between the old place and the new are touched.
  function showTrace(k) {
    const upTo = panel.printed[k];
    const from = Math.min(panel.shownLines, upTo);
    const to = Math.max(panel.shownLines, upTo);
    for (let line = from; line < to; line += 1) {
      const element = panel.traceLines[line].element;
      element.hidden = line >= upTo && !panel.wholeTrace;
      element.classList.toggle("later", line >= upTo);
    }
    panel.shownLines = upTo;
    if (to > from) showSteps(stepOf(panel.traceLines[from].at), stepOf(panel.traceLines[to - 1].at));
    panel.nowLines.forEach((element) => element.classList.remove("now"));
    panel.nowLines = panel.traceLines.filter((line) => line.at === k).map((line) => line.element);
    panel.nowLines.forEach((element) => element.classList.add("now"));
    const step = traceBox.children[stepOf(k)];
    if (panel.nowStep !== step) {
      if (panel.nowStep) {
        panel.nowStep.classList.remove("current");
        panel.nowStep.removeAttribute("aria-current");
      }
      step.classList.add("current");
      step.setAttribute("aria-current", "step");
      panel.nowStep = step;
    }
    // The step's lines kept in view inside the trace's own box, its move's last line first; at
    // the end, the step and the blank line that opens the arrays, which the table shows too.
    const lines = panel.nowLines;
    const arrays = k === moveOrder.length - 1 ? Search.arrayLines(search).length : 0;
    keepInView(traceBox, step, lines.length ? lines[lines.length - 1 - Math.max(0, arrays - 1)] : step);
  }

  // Scrolls box, if need be, so that the top of first (below the box's sticky header, if one is
  // given) and the bottom of last are in view inside it; the bottom of last where both cannot
  // be. Asked for while a move is written and done once it is all written (keptInView), so that
  // the move's layout is done once.
  // firstFirst: the top of first where both cannot be.
  function keepInView(box, first, last, header, firstFirst) {
    panel.inView.push([box, first, last, header, firstFirst]);
  }

  function keptInView() {
    const scrolls = panel.inView.map(([box, first, last, header, firstFirst]) => {
      // A row that scrolls across: the right of last in view.
      if (!first) {
        if (box.scrollWidth <= box.clientWidth) return null;
        const left = box.getBoundingClientRect().left + box.clientLeft - box.scrollLeft;
        const right = last.getBoundingClientRect().right - left;
        return right > box.scrollLeft + box.clientWidth ? ["scrollLeft", right - box.clientWidth + 4]
          : null;
      }
      const origin = box.getBoundingClientRect().top + box.clientTop - box.scrollTop;
      // Below the box's sticky header, if it has one.
      const top = first.getBoundingClientRect().top - origin - (header ? header.offsetHeight : 0);
      const bottom = last.getBoundingClientRect().bottom - origin;
      let scroll = box.scrollTop;
      if (top < scroll) scroll = top;
      if (bottom > scroll + box.clientHeight) scroll = bottom - box.clientHeight + 4;
      // The margin below last never takes the top of first out of view, where both fit.
      if (bottom - top <= box.clientHeight) scroll = Math.min(scroll, top);
      else if (firstFirst) scroll = top - 4;
      return ["scrollTop", Math.max(0, scroll)];
    });
    // Each box's scroll, where it moves: [the property, its value], or null.
    panel.inView.forEach(([box], k) => {
      if (scrolls[k] !== null && box[scrolls[k][0]] !== scrolls[k][1]) box[scrolls[k][0]] = scrolls[k][1];
    });
    panel.inView = [];
  }

  // Shows the whole trace, what is still to come dimmed, or only what is printed by now.
  function showWholeTrace(on) {
    panel.wholeTrace = on;
    panel.traceLines.forEach((line, k) => {
      line.element.hidden = k >= panel.shownLines && !panel.wholeTrace;
    });
    showSteps(0, panel.stepFirst.length - 1);
    wholeButton.setAttribute("aria-pressed", String(panel.wholeTrace));
  }

  function showCode(kind) {
    const code = codes[Number(search.depth === true)];
    panel.nowCode.forEach((line) => line.classList.remove("current"));
    panel.nowCode = code.marks[kind].map((k) => code.lines[k]);
    panel.nowCode.forEach((line) => line.classList.add("current"));
    // The lines marked kept in view inside the code's own box, the first (the test that decides
    // the move) where all cannot be.
    keepInView(code.box, panel.nowCode[0], panel.nowCode[panel.nowCode.length - 1], null, true);
  }

  // Shows the queue of a breadth-first search, or the stack of a depth-first one, and the
  // code and the trace of the move; none of them in the contrast, which shows both searches at
  // their end.
  function arrange(depth, contrast) {
    $("queue-section").hidden = depth || contrast;
    $("stack-section").hidden = !depth || contrast;
    $("code-section").hidden = $("trace-section").hidden = contrast;
  }

  // Shows the search s, its moves in order order, from its start: each panel made anew for it.
  function setSearch(s, order) {
    search = s;
    moveOrder = order;
    codes.forEach((code, k) => { code.box.hidden = k !== Number(search.depth === true); });
    $("code-heading").textContent = "The program's own " + codes[Number(search.depth === true)].name;
    panel.stackItems.forEach((item) => item.remove());
    panel.stackItems = [];
    panel.rowCache = [];
    panel.queueItems.forEach((item) => item.remove());
    panel.queueItems = new Map();
    panel.queueFrom = panel.queueTo = 0;
    buildTrace();
  }

  // Shows move k, whose state is state and whose code runs the lines of kind: the queue or the
  // stack, the table, the trace and the code.
  function show(state, k, kind) {
    if (search.depth) showStack(state);
    else showQueue(state);
    showArrays(state);
    showTrace(k);
    showCode(kind);
  }

  // The table for the contrast: both searches' fromVertex and distanceTo in each row, apart
  // where they differ, and whether the breadth-first search reached it.
  function showBoth(breadth, depth) {
    rows.forEach((row, v) => {
      const pair = (x, y) => (x === y ? String(x) : x + " / " + y);
      const from = pair(breadth.fromVertex[v], depth.fromVertex[v]);
      const distance = pair(breadth.distanceTo[v], depth.distanceTo[v]);
      if (panel.rowCache[v] === from + " " + distance) return;
      panel.rowCache[v] = from + " " + distance;
      values[v][0].textContent = from;
      values[v][1].textContent = distance;
      values[v][2].textContent = String(breadth.position[v] >= 0);
      row.classList.remove("current", "new");
      row.removeAttribute("aria-current");
      row.cells[0].setAttribute("aria-label", "vertex " + v);
    });
  }

  // Gives the table a row for each vertex of the graph shown, once it has gained or lost one.
  function fitTable() {
    const body = $("arrays").tBodies[0];
    while (rows.length > lists.length) rows.pop().remove();
    while (rows.length < lists.length) {
      const row = body.insertRow();
      row.setAttribute("role", "row");
      const head = document.createElement("th");
      head.scope = "row";
      head.setAttribute("role", "rowheader");
      head.textContent = String(rows.length);
      row.append(head);
      [1, 2, 3].forEach(() => row.insertCell().setAttribute("role", "cell"));
      rows.push(row);
    }
    values.splice(0, values.length, ...rows.map((row) => [1, 2, 3].map((k) => row.cells[k])));
    panel.rowCache = [];
  }

  // Forgets what the table shows, for one search or both to write it whole.
  function forget() {
    panel.rowCache = [];
  }

  wholeButton.addEventListener("click", () => showWholeTrace(!panel.wholeTrace));

  return { setSearch, show, showBoth, forget, fitTable, arrange, scroll: keptInView,
           toggleWholeTrace: () => showWholeTrace(!panel.wholeTrace) };
}());
