// The page's core: the search shown (search.js replays it), the move shown, the address, and
// what is announced; the modes beside it, guessing what a step finds before it is shown and the
// contrast of both searches; and the keys and buttons, which start the page. It draws through
// drawing.js, fills the panels through panels.js, and leaves the view to view.js and the saved
// drawing to save.js: each of those owns its own state.
"use strict";

(function () {
  const { $, data, lists, n, dialogueRoot, setText } = Given;
  const drawing = $("drawing");
  const status = $("status");
  const narration = $("narration");
  const announcer = $("announce");
  const answer = $("answer");
  const slider = $("slider");
  const playButton = $("play");
  const layoutButton = $("layout");
  const movesButton = $("moves");
  const guessButton = $("guess");
  const checkButton = $("check");
  const scoreLine = $("score");
  const rerootButton = $("reroot");
  const legendButton = $("legend-button");
  const fullButton = $("full");
  const heading = $("heading");
  const searchButton = $("search-kind");
  const contrastButton = $("contrast");
  // ---- The page's state, all of it in one place.

  const page = {
    // What is shown: the search, the move, the modes.
    search: null,  // the search shown: Search.run or Search.runDepthFirst from its root
    depth: false,  // whether it is the depth-first search
    contrast: null,  // both searches from its root, side by side (see the contrast's part), or null
    moveOrder: [],  // its moves in order, [step, move]
    at: 0,  // the index in moveOrder of the move shown
    byMoves: true,  // forward and back go a move at a time, or a step
    chosen: -1,  // the vertex whose path is shown; -1 for none
    timer: null,  // the interval that plays the search; null when it is paused
    guess: null,  // the guess mode's state (see the guess mode's part), or null when it is off
    address: null,  // the address of the move shown, until it is written
    announced: "",  // what was last announced: each move is announced once
    announcedAt: -Infinity,  // when, by performance.now(); while playing, at most one a while
    announcing: null,  // the timer of an announcement held back while playing
  };

  // ---- The search shown: its trace, and a search from any root.



  // Runs the search from root and shows its first move.
  function searchFrom(root) {
    page.search = page.depth ? Search.runDepthFirst(lists, root) : Search.run(lists, root);
    page.moveOrder = Search.moveOrder(page.search);
    const title = (page.depth ? "Depth-first" : "Breadth-first") + " search from vertex " + root;
    heading.textContent = title;
    document.title = title;
    searchButton.setAttribute("aria-pressed", String(page.depth));
    Panels.arrange(page.depth, Boolean(page.contrast));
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
    // Moves counted as the address counts them, from 0, at every move of the step.
    const move = " (move " + state.move + " of " + (moves - 1) + ")";
    if (page.search.depth) {
      const now = page.search.steps[s].moves[state.move];
      const top = now.kind === "pop" ? (now.back >= 0 ? "back to " + now.back : now.vertex + " popped")
        : now.kind === "push" ? now.vertex + ", its list fetched"
          : now.vertex + ", entry " + now.entry;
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
      setText(answer, "Click a vertex, or go to it with Tab and press Enter, to see its path from the root. Escape clears it.");
    } else if (state.last && !state.found(page.chosen)) {
      // Only once the search is over: until then, no vertex unseen gives away whether it will be.
      setText(answer, "No path from " + page.search.root + " to " + page.chosen);
    } else if (!state.found(page.chosen)) {
      setText(answer, "Vertex " + page.chosen + " is not found yet");
    } else {
      setText(answer, "Path from " + page.search.root + " to " + page.chosen + ": " +
        Search.treePath(page.search, page.chosen).join(" ") + ", distance " +
        page.search.distanceTo[page.chosen]);
    }
  }

  function show() {
    if (page.contrast) {
      showContrast();
      View.follow(null);  // the contrast shows both searches whole
      return;
    }
    const [s, m] = page.moveOrder[page.at];
    const state = Search.stateAt(page.search, s, m);
    Drawing.show(state, { moveOrder: page.moveOrder, at: page.at, chosen: page.chosen,
                          guess: page.guess });
    const asking = page.guess && page.guess.phase === "asking";
    setText(status, asking ? question() : describe(state));
    setText(narration, asking
      ? (page.search.depth
        ? "Pick it: click it, or press Space on it; then press Enter or Check. Pick none if you think the search goes back down the path to its end."
        : "Pick them: click each, or press Space on it; then press Enter or Check. Pick none if you think it finds none.")
      : Search.narrate(page.search, s, m));
    Panels.show(state, page.at, Search.codeKind(page.search, s, m));
    showAnswer(state);
    announce();
    const place = String(page.byMoves ? page.at : s);
    if (slider.value !== place) slider.value = place;
    // Read out as the step line says it, not as the index of a move.
    const moves = page.search.steps[s].moves.length;
    slider.setAttribute("aria-valuetext", "step " + s + " of " + (page.search.steps.length - 1) +
      (page.byMoves ? ", move " + m + " of " + (moves - 1) : ""));
    const first = page.at === 0;
    const last = page.at === page.moveOrder.length - 1;
    $("first").disabled = $("back").disabled = first;
    $("forward").disabled = $("last").disabled = last || Boolean(asking);
    checkButton.hidden = !asking;
    fitSentence();
    Panels.scroll();
    View.follow(focusOf(state));
    // The address follows once the move is drawn, in the frame after: rewriting it costs some
    // milliseconds for a large drawing, which the move's own frame cannot spare.
    const pending = page.address !== null;
    page.address = Search.address(page.search, s, m, dialogueRoot);
    if (!pending) afterNextFrame(writeAddress);
  }

  // ---- Going through the search: moves and steps, play, the address, the layout, another root.

  function writeAddress() {
    if (location.hash !== page.address) history.replaceState(null, "", page.address);
    page.address = null;
  }

  // Goes to move k of all (kept within the moves).
  function goTo(k) {
    if (page.contrast) leaveContrast();
    page.at = Math.max(0, Math.min(page.moveOrder.length - 1, k));
    show();
  }

  // Goes a move or a step forward (by 1) or back (by -1), as the granularity says.
  function go(by) {
    if (page.guess) {
      guessGo(by);
      return;
    }
    if (page.byMoves) {
      goTo(page.at + by);
    } else {
      goTo(endOf(Math.max(0, Math.min(page.search.steps.length - 1, stepOf(page.at) + by))));
    }
  }

  function goFirst() {
    if (page.guess) startAsking(1);
    else goTo(page.byMoves ? 0 : endOf(0));
  }

  function goLast() {
    if (page.guess) startAsking(lastQuestion() + 1);
    else goTo(page.moveOrder.length - 1);
  }

  // Goes where the address says: its search, root, step and move, or the contrast.
  function followAddress() {
    const asked = Search.readAddress(location.hash, n, dialogueRoot);
    const depth = asked.search === "both" ? page.depth : asked.search === "depth";
    if (!page.search || asked.root !== page.search.root || depth !== page.depth) {
      page.depth = depth;
      searchFrom(asked.root);
    }
    if (asked.search === "both") {
      if (!page.contrast) showBoth();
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
    if (page.guess) return;
    if (page.contrast) leaveContrast();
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

  // Shows the other layout in place of this one, at the same move.
  function switchLayout() {
    const focused = document.activeElement && document.activeElement.closest &&
                    document.activeElement.closest("#drawing .node");
    const shape = Drawing.switchLayout();
    layoutButton.textContent = shape ? "Layout: by shape" : "Layout: by distance";
    show();
    // The same vertex keeps the focus, in the other layout.
    if (focused) document.getElementById(focused.id).focus();
  }

  // Searches from v instead, from its first move; the address holds the new root.
  function reroot(v) {
    pause();
    page.chosen = -1;
    const contrast = Boolean(page.contrast);
    if (contrast) leaveContrast();
    searchFrom(v);
    if (contrast) showBoth();
    else if (page.guess) startAsking(1);
    else goTo(0);
  }

  // Switches to the other search, breadth-first or depth-first, from the same root: at its end
  // if the search shown was at its end, or at its first move.
  function switchSearch() {
    pause();
    const atEnd = page.at === page.moveOrder.length - 1;
    if (page.contrast) leaveContrast();
    page.depth = !page.depth;
    searchFrom(page.search.root);
    if (page.guess) startAsking(1);
    else goTo(atEnd ? page.moveOrder.length - 1 : 0);
  }

  // ---- The contrast: both searches from the root shown, their trees and distances side by side.

  // Shows both searches from the root of the one shown, until a move leaves the contrast.
  function showBoth() {
    pause();
    if (page.guess) toggleGuess();
    const root = page.search.root;
    const breadth = page.depth ? Search.run(lists, root) : page.search;
    const depth = page.depth ? page.search : Search.runDepthFirst(lists, root);
    page.contrast = { breadth, depth, result: Search.contrast(breadth, depth) };
    contrastButton.setAttribute("aria-pressed", "true");
    Drawing.forget();
    Panels.forget();
    Panels.arrange(page.depth, true);
    show();
  }

  function leaveContrast() {
    page.contrast = null;
    contrastButton.setAttribute("aria-pressed", "false");
    Drawing.forget();
    Panels.forget();
    Panels.arrange(page.depth, false);
  }

  function toggleContrast() {
    if (page.contrast) goTo(page.at);
    else showBoth();
  }

  function showContrast() {
    const { breadth, depth, result } = page.contrast;
    const root = breadth.root;
    const deeper = new Set(result.deeper);
    const chosenPath = new Set();
    if (page.chosen >= 0 && breadth.position[page.chosen] >= 0) {
      [breadth, depth].forEach((search) => Search.treePath(search, page.chosen).forEach((u) => chosenPath.add(u)));
    }
    Drawing.showBoth(breadth, depth, deeper, chosenPath);
    setText(status, "Breadth-first and depth-first search from vertex " + root + ", side by side");
    setText(narration, result.sentence);
    announce();
    Panels.showBoth(breadth, depth);
    markChosen();
    rerootButton.hidden = page.chosen < 0 || page.chosen === root;
    setText(rerootButton, "Search from " + page.chosen);
    if (page.chosen < 0) {
      setText(answer, "Click a vertex to see its path along both trees.");
    } else if (breadth.position[page.chosen] < 0) {
      setText(answer, "No path from " + root + " to " + page.chosen);
    } else {
      setText(answer, "Breadth-first: " + Search.treePath(breadth, page.chosen).join(" ") +
        ", distance " + breadth.distanceTo[page.chosen] + "; depth-first: " +
        Search.treePath(depth, page.chosen).join(" ") +
        ", distance " + depth.distanceTo[page.chosen]);
    }
    $("first").disabled = $("back").disabled = false;
    $("forward").disabled = $("last").disabled = false;
    checkButton.hidden = true;
    const pending = page.address !== null;
    page.address = Search.contrastAddress(root, dialogueRoot);
    if (!pending) afterNextFrame(writeAddress);
  }

  // ---- Guess first: the page asks which vertices each step finds before it shows it.

  // The questions are numbered by the step they ask about, from 1: for breadth-first search,
  // which vertices step s finds, asked at the end of step s - 1 and answered at the end of
  // step s; for depth-first search, which vertex step s pushes onto the path, asked once step
  // s - 1 has pushed its vertex and answered once step s has pushed its own, the last question
  // being whether any more goes on the path at all.
  const lastQuestion = () => page.search.steps.length - (page.search.depth ? 0 : 1);
  const askedAt = (s) => (page.search.depth ? page.search.firstMove[s - 1] : endOf(s - 1));
  const answeredAt = (s) => (!page.search.depth ? endOf(s)
    : s < page.search.steps.length ? page.search.firstMove[s] : page.moveOrder.length - 1);

  // The step line of a question.
  function question() {
    const s = page.guess.step;
    const steps = page.search.steps.length - 1;
    if (!page.search.depth) return "Step " + s + " of " + steps + ": which vertices will this step find?";
    return s <= steps ? "Step " + s + " of " + steps + ": which vertex goes on the path next?"
                      : "After step " + steps + ": does any vertex go on the path next?";
  }

  // Asks question s, showing the search as it stands before it; past the last question, the
  // mode has nothing more to ask.
  function startAsking(s) {
    clearInterval(page.guess.playing);
    if (s > lastQuestion()) {
      page.guess.phase = "over";
      page.guess.marks = null;
      goTo(page.moveOrder.length - 1);
      // The summary: right first time, of the steps answered.
      let right = 0;
      page.guess.answered.forEach((wasRight) => { if (wasRight) right += 1; });
      narration.textContent = "Guessing is over: right first time at " + right + " of " +
        page.guess.answered.size + " steps answered, of " + lastQuestion() + ". " +
        narration.textContent;
      announce();
      return;
    }
    page.guess.phase = "asking";
    page.guess.step = s;
    page.guess.picked = new Set();
    page.guess.marks = null;
    goTo(askedAt(s));
  }

  // Takes the guess, plays the step's moves, and marks what was right, missed and wrong.
  function check() {
    if (!page.guess || page.guess.phase !== "asking") return;
    const s = page.guess.step;
    const judged = Search.judge(page.search, s, page.guess.picked);
    if (!page.guess.answered.has(s)) page.guess.answered.set(s, judged.right);
    showScore();
    page.guess.phase = "playing";
    const end = answeredAt(s);
    goTo(askedAt(s) + 1);
    page.guess.playing = setInterval(() => {
      if (page.at < end) {
        goTo(page.at + 1);
        return;
      }
      clearInterval(page.guess.playing);
      page.guess.phase = "answered";
      page.guess.marks = judged.marks;
      show();
      narration.textContent = (judged.right ? "Right! " : "Not quite. ") +
        (page.search.depth ? Search.depthGuessWhy(page.search, s)
                           : Search.explainGuess(page.search, s, page.guess.picked) + " " +
                             narration.textContent);
      announce();
    }, Number($("speed").value) / 4);
  }

  function guessGo(by) {
    if (page.guess.phase === "playing") return;
    if (by > 0 && page.guess.phase === "answered") startAsking(page.guess.step + 1);
    else if (by < 0) {
      const from = page.guess.phase === "over" ? lastQuestion() + 1 : page.guess.step;
      startAsking(Math.max(1, from - 1));
    }
  }

  function showScore() {
    let right = 0;
    page.guess.answered.forEach((wasRight) => { if (wasRight) right += 1; });
    scoreLine.textContent = "Right at " + right + " of " + page.guess.answered.size + " steps";
  }

  function toggleGuess() {
    pause();
    if (page.guess) {
      clearInterval(page.guess.playing);
      page.guess = null;
      guessButton.setAttribute("aria-pressed", "false");
      playButton.disabled = false;
      scoreLine.hidden = true;
      show();
      return;
    }
    page.guess = { phase: "asking", step: 1, picked: new Set(), marks: null, answered: new Map(),
              playing: null };
    guessButton.setAttribute("aria-pressed", "true");
    // Guessing goes a step at a time, as each is answered: Play is off meanwhile.
    playButton.disabled = true;
    scoreLine.hidden = false;
    showScore();
    if (page.contrast) leaveContrast();
    startAsking(Math.min(stepOf(page.at) + 1, lastQuestion() + 1));
  }

  function pick(v) {
    const picked = !page.guess.picked.has(v);
    if (picked) page.guess.picked.add(v);
    else page.guess.picked.delete(v);
    show();
    // A pick is read out, with all the picks so far.
    const picks = [...page.guess.picked].sort((a, b) => a - b);
    announcer.textContent = v + (picked ? " picked" : " no longer picked") + "; picked: " +
      (picks.length ? Search.inWords(picks) : "none");
  }

  // Shows the legend over the drawing, or puts it back in the panel.
  function toggleLegend() {
    const shown = document.body.classList.toggle("legend-shown");
    legendButton.setAttribute("aria-expanded", String(shown));
  }

  // ---- What a move is about, for the view that follows it in full screen (view.js).

  // The vertices a move is about, the first first: the one examined, the one whose list is
  // scanned (in guess mode, the one the question is about), then that list; the root before
  // any is scanned. needed: how many of them must stay in view.
  function focusOf(state) {
    const asking = page.guess && page.guess.phase === "asking";
    const v = asking && !page.search.depth ? page.search.steps[page.guess.step].vertex
                                           : state.scanned;
    if (v < 0) return { points: [page.search.root, ...lists[page.search.root]], needed: 1 };
    const examined = state.examining >= 0 && !asking ? [state.examining] : [];
    return { points: [...examined, v, ...lists[v]], needed: examined.length + 1 };
  }

  // ---- The drawing saved, for slides (save.js saves it).

  // The saved drawing's name: the page's own file name, the layout, the search and the move
  // (ring-by-shape-bfs-from-0-step-3.1.svg), so that the saves of two pages or two layouts
  // never take each other's name.
  function savedName(s, m) {
    const file = decodeURIComponent(location.pathname.split("/").pop() || "page")
      .replace(/\.html?$/i, "").replace(/[^\w.-]+/g, "-") || "page";
    const search = page.contrast ? "bfs-and-dfs" : page.search.depth ? "dfs" : "bfs";
    return file + (Drawing.byShape() ? "-by-shape-" : "-by-distance-") + search + "-from-" +
      page.search.root + (page.contrast ? "" : "-step-" + s + "." + m) + ".svg";
  }

  // Saves the drawing of the move shown (save.js), under its name.
  function saveDrawing() {
    const [s, m] = page.moveOrder[page.at];
    Save.save(savedName(s, m));
  }

  // ---- The controls and the keys.

  $("first").addEventListener("click", goFirst);
  $("back").addEventListener("click", () => go(-1));
  $("forward").addEventListener("click", () => go(1));
  $("last").addEventListener("click", goLast);
  playButton.addEventListener("click", togglePlay);
  layoutButton.addEventListener("click", switchLayout);
  movesButton.addEventListener("click", switchGranularity);
  guessButton.addEventListener("click", toggleGuess);
  checkButton.addEventListener("click", check);
  legendButton.addEventListener("click", toggleLegend);
  fullButton.addEventListener("click", View.toggleFull);
  $("save").addEventListener("click", saveDrawing);
  // The menu closes once a button in it is pressed, but for the zoom's, pressed in turn.
  $("menu").addEventListener("click", (event) => {
    if (event.target.closest("button") && !event.target.closest(".zoom")) $("menu").open = false;
  });
  searchButton.addEventListener("click", switchSearch);
  contrastButton.addEventListener("click", toggleContrast);
  $("zoom-in").addEventListener("click", () => View.zoom(1.25));
  $("zoom-out").addEventListener("click", () => View.zoom(0.8));
  $("zoom-fit").addEventListener("click", View.fit);
  rerootButton.addEventListener("click", () => reroot(page.chosen));
  slider.addEventListener("input", () => {
    if (!page.guess) goTo(page.byMoves ? Number(slider.value) : endOf(Number(slider.value)));
    else show();  // a guess is asked step by step: the slider goes back to where it was
  });
  $("speed").addEventListener("change", () => { if (page.timer) { pause(); play(); } });
  drawing.addEventListener("click", (event) => {
    if (View.tookDrag()) return;
    const vertex = event.target.closest(".node");
    if (!vertex) return;
    const v = Number(vertex.id.slice(1));
    if (page.guess && page.guess.phase === "asking") pick(v);
    else choose(v);
  });
  window.addEventListener("hashchange", () => { if (!page.guess) followAddress(); });

  // The keys act on the whole page, wherever the focus is, but for what a control does itself:
  // Space and Enter on a button press that button alone, and a list or the slider keeps every
  // key. The one-letter keys can be turned off, for those whose speech input types letters.
  const letterKeys = $("letter-keys");
  document.addEventListener("keydown", (event) => {
    if (event.altKey || event.ctrlKey || event.metaKey) return;
    const control = event.target.closest &&
      event.target.closest("button, select, input, textarea, summary");
    // A summary, the menu's, acts as a button does.
    const button = control && (control.tagName === "BUTTON" || control.tagName === "SUMMARY");
    if (control && (!button || event.key === " " || event.key === "Enter")) {
      return;
    }
    if (event.key.length === 1 && event.key !== " " && !letterKeys.checked) return;
    const vertexElement = event.target.closest && event.target.closest(".node");
    const vertex = vertexElement ? Number(vertexElement.id.slice(1)) : -1;
    const asking = page.guess && page.guess.phase === "asking";
    switch (event.key) {
      // Page Up and Page Down too: what a presenter's clicker sends.
      case "ArrowLeft": case "PageUp": go(-1); break;
      case "ArrowRight": case "PageDown": go(1); break;
      case "Home": goFirst(); break;
      case "End": goLast(); break;
      case " ":
        if (vertex >= 0 && asking) pick(vertex);
        else if (vertex >= 0) choose(vertex);
        else togglePlay();
        break;
      case "Enter":
        if (asking) check();
        else if (vertex >= 0) choose(vertex);
        else return;
        break;
      case "Escape":
        // One Escape leaves the full screen, the legend over it closed too.
        if (document.body.classList.contains("full")) {
          if (document.body.classList.contains("legend-shown")) toggleLegend();
          View.toggleFull();
        } else if (document.body.classList.contains("legend-shown")) {
          toggleLegend();
        } else {
          choose(-1);
        }
        break;
      case "+": case "=": View.zoom(1.25); break;
      case "-": View.zoom(0.8); break;
      case "0": View.fit(); break;
      case "f": case "F": View.toggleFull(); break;
      case "s": case "S": saveDrawing(); break;
      case "l": case "L": switchLayout(); break;
      case "m": case "M": switchGranularity(); break;
      case "g": case "G": toggleGuess(); break;
      case "t": case "T": Panels.toggleWholeTrace(); break;
      case "d": case "D": switchSearch(); break;
      case "c": case "C": toggleContrast(); break;
      case "?": toggleLegend(); break;
      case "r": case "R": if (vertex >= 0) reroot(vertex); else return; break;
      default: return;
    }
    event.preventDefault();
  }, true);

  $("controls").hidden = false;
  $("modes").hidden = false;
  Drawing.prepare();
  followAddress();
  // A graph without a cycle, a tree or a forest, opens on rows by distance, as a textbook
  // draws it.
  if (Search.isForest(lists)) switchLayout();
}());
