// The page's core: the search shown (search.js replays it), the move shown, the address, and
// what is announced, with a slot for one mode at a time (guess.js, contrast.js) that plugs in
// through the calls listed below. It draws through drawing.js, fills the panels through
// panels.js, and leaves the view to view.js and the saved drawing to save.js, each of which owns
// its own state; controls.js turns the keys and buttons into its calls, and starts it.
"use strict";

const Page = (function () {
  const { $, data, lists, setText } = Given;
  const status = $("status");
  const narration = $("narration");
  const announcer = $("announce");
  const answer = $("answer");
  const slider = $("slider");
  const playButton = $("play");
  const layoutButton = $("layout");
  const movesButton = $("moves");
  const checkButton = $("check");
  const rerootButton = $("reroot");
  const legendButton = $("legend-button");
  const heading = $("heading");
  const searchButton = $("search-kind");
  // ---- The page's state, all of it in one place.

  const page = {
    // What is shown: the search, the move, the modes.
    search: null,  // the search shown: Search.run or Search.runDepthFirst from its root
    depth: false,  // whether it is the depth-first search
    moveOrder: [],  // its moves in order, [step, move]
    at: 0,  // the index in moveOrder of the move shown
    byMoves: true,  // forward and back go a move at a time, or a step
    chosen: -1,  // the vertex whose path is shown; -1 for none
    timer: null,  // the interval that plays the search; null when it is paused
    address: null,  // the address of the move shown, until it is written
    announced: "",  // what was last announced: each move is announced once
    announcedAt: -Infinity,  // when, by performance.now(); while playing, at most one a while
    announcing: null,  // the timer of an announcement held back while playing
    held: false,  // whether the search is held still (editing), Play and the slider off
  };

  // ---- The modes: guessing (guess.js), the contrast (contrast.js) and editing the graph
  // (edit.js), at most one at a time, each plugged into the core through these calls of its own,
  // every one of them optional:
  //   show()         draws the page itself, in place of a move (the contrast)
  //   title()        the page's title, in place of the search's
  //   question()     what the move says instead of its step line and sentence ({ status,
  //                  narration }), or null; while it asks, Forward waits and Check shows
  //   asking()       whether it takes picks (Space, a click) and Enter now
  //   drawingLook()  its picks and marks, for the drawing
  //   focus()        the vertex its question is about, for the view; -1 for none
  //   go(by), first(), last()   move through the search its own way
  //   pick(v)        takes a vertex clicked; answers whether it did
  //   check()        takes Enter, or Check
  //   restart()      starts again on another search or root
  //   leave()        undoes what it shows of itself
  // and three flags: holdsTheMove (the address and the slider do not move it), leavesOnMove
  // (a move of the search leaves it) and still (it holds the search at its first move, with
  // nothing to step through).
  let mode = null;
  const has = (hook) => mode !== null && typeof mode[hook] === "function";
  const isContrast = () => mode !== null && mode.name === "contrast";
  const holdsTheMove = () => mode !== null && mode.holdsTheMove === true;
  // Leaves the mode there is, for m (or none).
  function setMode(m) {
    const old = mode;
    mode = null;
    if (old) old.leave();
    mode = m;
  }

  // ---- The search shown, and a search from any root.

  // Runs the search from root and shows its first move.
  function searchFrom(root) {
    page.search = page.depth ? Search.runDepthFirst(lists, root) : Search.run(lists, root);
    page.moveOrder = Search.moveOrder(page.search);
    searchButton.setAttribute("aria-pressed", String(page.depth));
    Panels.arrange(page.depth, isContrast());
    slider.max = String(page.byMoves ? page.moveOrder.length - 1 : page.search.steps.length - 1);
    Drawing.place(page.search);
    Panels.setSearch(page.search, page.moveOrder);
  }

  const stepOf = (k) => page.moveOrder[k][0];
  // The index in all of the end of step s.
  const endOf = (s) => (s + 1 < page.search.steps.length
    ? page.moveOrder.findIndex(([t]) => t === s + 1) - 1
    : page.moveOrder.length - 1);

  // ---- A move shown: the drawing, the queue, the table, the trace, the code and the answer.

  // The queue in words, front first: its first dozen vertices, then how many more.
  function queueInWords(queue) {
    if (queue.length === 0) return "empty";
    const named = queue.slice(0, 12).join(" ");
    return queue.length > 12 ? named + " ... and " + (queue.length - 12) + " more" : named;
  }

  function describe(state) {
    const s = state.step;
    const moves = page.search.steps[s].moves.length;
    const queue = queueInWords(state.queue);
    // Moves counted from 1, as a class counts them (the address counts from 0).
    const move = " (move " + (state.move + 1) + " of " + moves + ")";
    if (page.search.depth) {
      const now = page.search.steps[s].moves[state.move];
      const top = now.kind === "pop" ? (now.back >= 0 ? "back to " + now.back : now.vertex + " popped")
        : now.kind === "push" ? now.vertex + ", its list fetched"
          : Search.entryOf(page.search, now.vertex, now.entry);
      // The path in words, the root first: a deep one by its root and its top four, so that the
      // step line keeps to one line on a projector's 1024 (the stack's heading counts them).
      const on = state.path.map(([v]) => v);
      const path = on.length === 0 ? "empty" : on.length <= 6 ? on.join(" ")
        : on[0] + " ... " + on.slice(-4).join(" ");
      const line = "Step " + s + " of " + (page.search.steps.length - 1) + move + ": " + top +
        ", path: " + path;
      return state.last ? line + "; the search is over" : line;
    }
    const line = "Step " + s + " of " + (page.search.steps.length - 1) + move + ": " +
      (s === 0 ? "Enqueue " : "Dequeue ") + page.search.steps[s].vertex + ", queue: " + queue;
    return state.last ? line + "; the search is over" : line;
  }

  // Runs f at the start of the frame after the next, once the next is drawn.
  function afterNextFrame(f) {
    requestAnimationFrame(() => requestAnimationFrame(f));
  }

  // Says the step line and the sentence to a screen reader, in one announcement, once for what
  // they say: a move shown again (for a vertex chosen, or the other layout) says nothing again.
  const announceEvery = 2500;  // ms a screen reader takes to say a move, about
  function announce() {
    const said = status.textContent + ". " + narration.textContent;
    if (said === page.announced) return;
    // While playing, an announcement waits until the last has had time to be said, and then
    // says the move shown by then: they keep up with the play instead of queueing behind it.
    const wait = page.timer ? page.announcedAt + announceEvery - performance.now() : 0;
    if (wait > 0) {
      if (!page.announcing) {
        page.announcing = setTimeout(() => {
          page.announcing = null;
          announce();
        }, wait);
      }
      return;
    }
    page.announced = said;
    page.announcedAt = performance.now();
    announcer.textContent = said;
  }

  // A sentence longer than its box's two lines gets a third, the drawing a line less. Read once
  // the move is written, with the layout that keeping its marks in view needs anyway.
  function fitSentence() {
    if (narration.classList.contains("long")) narration.classList.remove("long");
    if (narration.scrollHeight > narration.clientHeight + 1) narration.classList.add("long");
  }


  // Marks the page while a vertex is chosen, for the full-screen view to show its answer.
  function markChosen() {
    const chosen = page.chosen >= 0;
    if (document.body.classList.contains("chosen") !== chosen) {
      document.body.classList.toggle("chosen", chosen);
    }
  }

  function showAnswer(state) {
    markChosen();
    rerootButton.hidden = page.chosen < 0 || page.chosen === page.search.root;
    setText(rerootButton, "Search from " + page.chosen);
    if (page.chosen < 0) {
      setText(answer, "Click a vertex for its path from the root.");
    } else if (state.last && !state.found(page.chosen)) {
      // Only once the search is over: until then, no vertex unseen gives away whether it will be.
      setText(answer, "No path from " + page.search.root + " to " + page.chosen);
    } else if (!state.found(page.chosen)) {
      setText(answer, "Vertex " + page.chosen + " is not found yet");
    } else {
      setText(answer, "Path from " + page.search.root + " to " + page.chosen + ": " +
        Search.treePath(page.search, page.chosen).join(" ") +
        (page.search.depth ? ", depth " : ", distance ") + page.search.distanceTo[page.chosen]);
    }
  }

  // The page's title: the search shown, or the mode's.
  function showTitle() {
    const kind = page.depth ? "Depth-first" : "Breadth-first";
    const title = has("title") ? mode.title() : kind + " search from vertex " + page.search.root;
    setText(heading, title);
    if (document.title !== title) document.title = title;
    // Named before the step line in full screen, where the title is not shown; a mode's title
    // stands in the step line itself.
    const named = kind + " from " + page.search.root;
    if (has("title")) status.removeAttribute("data-search");
    else if (status.dataset.search !== named) status.dataset.search = named;
  }

  function show() {
    showTitle();
    if (has("show")) {
      mode.show();
      return;
    }
    const [s, m] = page.moveOrder[page.at];
    const state = Search.stateAt(page.search, s, m);
    Drawing.show(state, { moveOrder: page.moveOrder, at: page.at, chosen: page.chosen,
                          guess: has("drawingLook") ? mode.drawingLook() : null });
    const asked = has("question") ? mode.question() : null;
    setText(status, asked ? asked.status : describe(state));
    setText(narration, asked ? asked.narration : Search.narrate(page.search, s, m));
    Panels.show(state, page.at, Search.codeKind(page.search, s, m));
    showAnswer(state);
    announce();
    const place = String(page.byMoves ? page.at : s);
    if (slider.value !== place) slider.value = place;
    // Read out as the step line says it, not as the index of a move.
    const moves = page.search.steps[s].moves.length;
    slider.setAttribute("aria-valuetext", "step " + s + " of " + (page.search.steps.length - 1) +
      (page.byMoves ? ", move " + (m + 1) + " of " + moves : ""));
    // A mode that holds the search still (editing) leaves nothing to step through.
    const still = mode !== null && mode.still === true;
    const first = page.at === 0 || still;
    const last = page.at === page.moveOrder.length - 1 || still;
    $("first").disabled = $("back").disabled = first;
    // Forward answers a question asked (guess.js), as a clicker's one key may.
    $("forward").disabled = last;
    $("last").disabled = last || Boolean(asked);
    // Play and the slider are another mode's to hold otherwise (a guess, while it plays a step).
    if (page.held !== still) {
      page.held = still;
      playButton.disabled = slider.disabled = still;
    }
    checkButton.hidden = !asked || still;
    fitSentence();
    Panels.scroll();
    View.follow(focusOf(state));
    setAddress(Search.address(page.search, s, m, data.root));
  }

  // The address of what is shown: written once it is drawn, in the frame after, since rewriting
  // it costs some milliseconds for a large drawing, which the move's own frame cannot spare.
  function setAddress(address) {
    const pending = page.address !== null;
    page.address = address;
    if (!pending) afterNextFrame(writeAddress);
  }

  // ---- Going through the search: moves and steps, play, the address, the layout, another root.

  function writeAddress() {
    if (location.hash !== page.address) history.replaceState(null, "", page.address);
    page.address = null;
  }

  // Goes to move k of all (kept within the moves).
  function goTo(k) {
    if (mode && mode.leavesOnMove) setMode(null);
    page.at = Math.max(0, Math.min(page.moveOrder.length - 1, k));
    show();
  }

  // Goes a move or a step forward (by 1) or back (by -1), as the granularity says.
  function go(by) {
    if (has("go")) {
      mode.go(by);
      return;
    }
    if (page.byMoves) {
      goTo(page.at + by);
    } else {
      goTo(endOf(Math.max(0, Math.min(page.search.steps.length - 1, stepOf(page.at) + by))));
    }
  }

  function goFirst() {
    if (has("first")) mode.first();
    else goTo(page.byMoves ? 0 : endOf(0));
  }

  function goLast() {
    if (has("last")) mode.last();
    else goTo(page.moveOrder.length - 1);
  }

  // Goes where the address says: its search, root, step and move, or the contrast.
  function followAddress() {
    const asked = Search.readAddress(location.hash, lists.length, data.root);
    const depth = asked.search === "both" ? page.depth : asked.search === "depth";
    if (!page.search || asked.root !== page.search.root || depth !== page.depth) {
      page.depth = depth;
      searchFrom(asked.root);
    }
    if (asked.search === "both") {
      if (!isContrast()) showBoth();
      return;
    }
    // Past the last step is the last; what is no step at all, the first (readAddress).
    const s = Math.min(asked.step, page.search.steps.length - 1);
    const moves = page.search.steps[s].moves.length;
    const m = asked.move >= 0 && asked.move < moves ? asked.move : moves - 1;
    goTo(page.moveOrder.findIndex(([t, u]) => t === s && u === m));
  }

  function pause() {
    clearInterval(page.timer);
    page.timer = null;
    playButton.textContent = "Play";
    playButton.setAttribute("aria-pressed", "false");
  }

  function play() {
    if (holdsTheMove()) return;
    if (mode && mode.leavesOnMove) setMode(null);
    if (page.at === page.moveOrder.length - 1) goTo(0);
    page.timer = setInterval(() => {
      go(1);
      if (page.at === page.moveOrder.length - 1) pause();
    }, Number($("speed").value) / (page.byMoves ? 2 : 1));
    playButton.textContent = "Pause";
    playButton.setAttribute("aria-pressed", "true");
  }

  const togglePlay = () => (page.timer ? pause() : play());

  function choose(v) {
    page.chosen = v;
    show();
  }

  // Goes by moves or by steps; by steps, a move within a step goes to the step's end.
  function switchGranularity() {
    page.byMoves = !page.byMoves;
    movesButton.textContent = page.byMoves ? "By moves" : "By steps";
    movesButton.setAttribute("aria-pressed", String(!page.byMoves));
    slider.max = String(page.byMoves ? page.moveOrder.length - 1 : page.search.steps.length - 1);
    if (!page.byMoves) goTo(endOf(stepOf(page.at)));
    else show();
  }

  // The layout button says which layout is shown.
  const nameLayout = () => {
    layoutButton.textContent = Drawing.byShape() ? "Layout: by shape" : "Layout: by distance";
  };

  // Shows the other layout in place of this one, at the same move; a graph is edited by shape.
  function switchLayout() {
    if (mode && mode.name === "edit") return;
    const focused = document.activeElement && document.activeElement.closest &&
                    document.activeElement.closest("#drawing .node");
    Drawing.switchLayout();
    nameLayout();
    show();
    // The same vertex keeps the focus, in the other layout.
    if (focused) document.getElementById(focused.id).focus();
  }

  // Searches from v instead, from its first move; the address holds the new root.
  function reroot(v) {
    pause();
    page.chosen = -1;
    const contrast = isContrast();
    if (contrast) setMode(null);
    searchFrom(v);
    if (contrast) showBoth();
    else if (has("restart")) mode.restart();
    else goTo(0);
  }

  // Switches to the other search, breadth-first or depth-first, from the same root: at its end
  // if the search shown was at its end, or at its first move.
  function switchSearch() {
    pause();
    const atEnd = page.at === page.moveOrder.length - 1;
    if (isContrast()) setMode(null);
    page.depth = !page.depth;
    searchFrom(page.search.root);
    if (has("restart")) mode.restart();
    else goTo(atEnd ? page.moveOrder.length - 1 : 0);
  }

  // The graph shown has changed (edit.js): the table fitted to it, and the search run again
  // from root, as for another root.
  function graphChanged(root) {
    Panels.fitTable();
    nameLayout();
    reroot(root);
  }

  // Makes the drawing by shape ready to be edited (which may draw it anew), and shows the move
  // on it again.
  function makeEditable() {
    Drawing.editable(page.search.root);
    show();
  }

  // What a mode may ask of the core.
  const core = {
    search: () => page.search,
    moveOrder: () => page.moveOrder,
    at: () => page.at,
    chosen: () => page.chosen,
    endOf,
    goTo,
    show,
    announce,
    markChosen,
    setAddress,
    graphChanged,
    makeEditable: () => makeEditable(),
    toggleEdit: () => toggleEdit(),
  };

  // Edit mode: the graph edited in the drawing by shape, the search run again at each edit
  // (edit.js); leaving it goes back to stepping, from the first move.
  function toggleEdit() {
    pause();
    if (mode && mode.name === "edit") {
      setMode(null);
      goTo(0);
      return;
    }
    if (isContrast()) setMode(null);
    if (!Drawing.byShape()) switchLayout();
    const editing = Edit.start(core);
    if (!editing) {
      setText(narration, "No pairs build these lists, so the page cannot edit them.");
      return;
    }
    setMode(editing);
    page.chosen = -1;
    goTo(0);
    // Once the page shows its tools, where the drawing's room is as it stays while editing.
    makeEditable();
  }

  // Guess first: the page asks which vertices each step finds before it shows it (guess.js).
  function toggleGuess() {
    pause();
    if (mode && mode.name === "guess") {
      setMode(null);
      show();
      return;
    }
    const guess = Guess.start(core);
    setMode(guess);
    guess.begin(stepOf(page.at));
  }

  // The contrast: both searches from the root shown, their trees and distances side by side,
  // until a move leaves it (contrast.js).
  function showBoth() {
    pause();
    if (mode && mode.name === "guess") toggleGuess();
    setMode(Contrast.start(core));
    show();
  }

  function toggleContrast() {
    if (isContrast()) goTo(page.at);
    else showBoth();
  }

  // Shows the legend over the drawing, or puts it back in the panel.
  function toggleLegend() {
    const shown = document.body.classList.toggle("legend-shown");
    legendButton.setAttribute("aria-expanded", String(shown));
  }

  // ---- What a move is about, for the view that follows it in full screen (view.js).

  // The vertices a move is about, the first first: the one whose list is scanned (in guess
  // mode, the one the question is about), the one examined, then that list; the root before
  // any is scanned. needed: how many of them must stay in view.
  function focusOf(state) {
    const asking = has("asking") && mode.asking();
    const about = has("focus") ? mode.focus() : -1;
    const v = about >= 0 ? about : state.scanned;
    if (v < 0) return { points: [page.search.root, ...lists[page.search.root]], needed: 1 };
    const examined = state.examining >= 0 && !asking ? [state.examining] : [];
    return { points: [v, ...examined, ...lists[v]], needed: examined.length + 1 };
  }

  // ---- The drawing saved, for slides (save.js saves it).

  // The saved drawing's name: the page's own file name, the layout, the search and the move
  // (ring-by-shape-bfs-from-0-step-3.1.svg), so that the saves of two pages or two layouts
  // never take each other's name.
  function savedName(s, m) {
    const file = decodeURIComponent(location.pathname.split("/").pop() || "page")
      .replace(/\.html?$/i, "").replace(/[^\w.-]+/g, "-") || "page";
    const search = isContrast() ? "bfs-and-dfs" : page.search.depth ? "dfs" : "bfs";
    return file + (Drawing.byShape() ? "-by-shape-" : "-by-distance-") + search + "-from-" +
      page.search.root + (isContrast() ? "" : "-step-" + s + "." + m) + ".svg";
  }

  // Saves the drawing of the move shown (save.js), under its name.
  function saveDrawing() {
    const [s, m] = page.moveOrder[page.at];
    Save.save(savedName(s, m));
  }

  // Saves the move shown as a slide (save.js), under the drawing's name and "-slide".
  function saveSlide() {
    const [s, m] = page.moveOrder[page.at];
    Save.save(savedName(s, m).replace(/\.svg$/, "-slide.svg"), true);
  }

  // Saves a copy of the page that opens on the graph shown (save.js), named by the page's own
  // file: ring-given.html for a graph given it in the input, ring-copy.html for its own.
  function savePage() {
    const file = decodeURIComponent(location.pathname.split("/").pop() || "page")
      .replace(/\.html?$/i, "").replace(/-given$/, "").replace(/[^\w.-]+/g, "-") || "page";
    Save.savePage(file + (Given.isGiven() ? "-given" : "-copy") + ".html");
  }

  // ---- What the controls (controls.js) ask of the core, and its start.

  // Opens the page: the controls shown, the drawing made ready, the move the address names.
  function start() {
    $("controls").hidden = false;
    $("modes").hidden = false;
    Drawing.prepare();
    followAddress();
    // A graph without a cycle, a tree or a forest, opens on rows by distance, as a textbook
    // draws it.
    if (Search.isForest(lists)) switchLayout();
  }

  return {
    go, goFirst, goLast, goTo, togglePlay, pause, play, switchLayout, switchGranularity,
    toggleGuess, toggleContrast, toggleEdit, switchSearch, toggleLegend, saveDrawing, saveSlide, savePage,
    choose,
    followAddress,
    start,
    // Picks v where the mode takes picks now, or chooses it as the vertex whose path is shown.
    pickOrChoose: (v) => { if (!(has("pick") && mode.pick(v))) choose(v); },
    asking: () => has("asking") && mode.asking(),
    check: () => { if (has("check")) mode.check(); },
    holdsTheMove,
    searchFromChosen: () => reroot(page.chosen),
    root: () => page.search.root,
    searchFromVertex: reroot,
    playing: () => page.timer !== null,
    // The slider moved to place: a move, or the end of a step.
    slideTo(place) {
      if (!holdsTheMove()) goTo(page.byMoves ? place : endOf(place));
      else show();  // a guess is asked step by step: the slider goes back to where it was
    },
  };
}());
