// Guess first, a mode of the page: before each step it asks which vertices the step finds
// (breadth-first search) or which vertex goes on the path next (depth-first), and shows nothing
// of the step until it is answered; then it plays the step and marks what was right, missed and
// wrong. It owns its questions, picks, marks and score, and plugs into the page's core through
// the calls every mode has (see page.js); it moves through the search by the core's own.
"use strict";

const Guess = (function () {
  const { $ } = Given;
  const narration = $("narration");
  const announcer = $("announce");
  const scoreLine = $("score");
  const guessButton = $("guess");
  const playButton = $("play");

  // Starts guessing on the search the core shows, at the question after the step shown; answers
  // the mode.
  function start(core) {
    const guess = { phase: "asking", step: 1, picked: new Set(), marks: null, answered: new Map(),
                    playing: null };
    const search = () => core.search();

    // The questions are numbered by the step they ask about, from 1: for breadth-first search,
    // which vertices step s finds, asked at the end of step s - 1 and answered at the end of
    // step s; for depth-first search, which vertex step s pushes onto the path, asked once step
    // s - 1 has pushed its vertex and answered once step s has pushed its own, the last question
    // being whether any more goes on the path at all.
    const lastQuestion = () => search().steps.length - (search().depth ? 0 : 1);
    const askedAt = (s) => (search().depth ? search().firstMove[s - 1] : core.endOf(s - 1));
    const answeredAt = (s) => (!search().depth ? core.endOf(s)
      : s < search().steps.length ? search().firstMove[s] : core.moveOrder().length - 1);

    // The step line of a question.
    function question() {
      const s = guess.step;
      const steps = search().steps.length - 1;
      if (!search().depth) return "Step " + s + " of " + steps + ": which vertices will this step find?";
      return s <= steps ? "Step " + s + " of " + steps + ": which vertex goes on the path next?"
                        : "After step " + steps + ": does any vertex go on the path next?";
    }

    function showScore() {
      let right = 0;
      guess.answered.forEach((wasRight) => { if (wasRight) right += 1; });
      scoreLine.textContent = "Right at " + right + " of " + guess.answered.size + " steps";
    }

    // Asks question s, showing the search as it stands before it; past the last question, the
    // mode has nothing more to ask.
    function startAsking(s) {
      clearInterval(guess.playing);
      if (s > lastQuestion()) {
        guess.phase = "over";
        guess.marks = null;
        core.goTo(core.moveOrder().length - 1);
        // The summary: right first time, of the steps answered.
        let right = 0;
        guess.answered.forEach((wasRight) => { if (wasRight) right += 1; });
        const answered = guess.answered.size;
        narration.textContent = "Guessing is over: right first time at " + right + " of the " +
          answered + (answered === 1 ? " step" : " steps") + " answered" +
          (answered < lastQuestion() ? " (" + lastQuestion() + " to guess in all). " : ". ") +
          narration.textContent;
        core.announce();
        return;
      }
      guess.phase = "asking";
      guess.step = s;
      guess.picked = new Set();
      guess.marks = null;
      core.goTo(askedAt(s));
    }

    // Takes the guess, plays the step's moves, and marks what was right, missed and wrong.
    function check() {
      if (guess.phase !== "asking") return;
      const s = guess.step;
      const judged = Search.judge(search(), s, guess.picked);
      if (!guess.answered.has(s)) guess.answered.set(s, judged.right);
      showScore();
      guess.phase = "playing";
      const end = answeredAt(s);
      core.goTo(askedAt(s) + 1);
      guess.playing = setInterval(() => {
        if (core.at() < end) {
          core.goTo(core.at() + 1);
          return;
        }
        clearInterval(guess.playing);
        guess.phase = "answered";
        guess.marks = judged.marks;
        core.show();
        narration.textContent = (judged.right ? "Right! " : "Not quite. ") +
          (search().depth ? Search.depthGuessWhy(search(), s, guess.picked)
                          : Search.explainGuess(search(), s, guess.picked));
        core.announce();
      }, Number($("speed").value) / 4);
    }

    // Forward reveals the question's answer, as the only key a presenter's clicker has may.
    function go(by) {
      if (guess.phase === "playing") return;
      if (by > 0 && guess.phase === "asking") {
        check();
        return;
      }
      if (by > 0 && guess.phase === "answered") startAsking(guess.step + 1);
      else if (by < 0) {
        const from = guess.phase === "over" ? lastQuestion() + 1 : guess.step;
        startAsking(Math.max(1, from - 1));
      }
    }

    // Picks v, or takes the pick back, while a question is asked; answers whether it did.
    function pick(v) {
      if (guess.phase !== "asking") return false;
      const picked = !guess.picked.has(v);
      if (picked) guess.picked.add(v);
      else guess.picked.delete(v);
      core.show();
      // A pick is read out, with all the picks so far.
      const picks = [...guess.picked].sort((a, b) => a - b);
      announcer.textContent = v + (picked ? " picked" : " no longer picked") + "; picked: " +
        (picks.length ? Search.inWords(picks) : "none");
      return true;
    }

    guessButton.setAttribute("aria-pressed", "true");
    // Guessing goes a step at a time, as each is answered: Play is off meanwhile.
    playButton.disabled = true;
    scoreLine.hidden = false;
    showScore();

    return {
      name: "guess",
      holdsTheMove: true,  // the move shown is the mode's: the address and the slider do not move it
      asking: () => guess.phase === "asking",
      // What the move says while a question is asked, in place of the step line and sentence.
      question: () => (guess.phase !== "asking" ? null : {
        status: question(),
        narration: search().depth
          ? "Pick it: click it, or press Space on it; then press Enter or Check. Pick none if you think the search goes back down the path to its end."
          : "Pick them: click each, or press Space on it; then press Enter or Check. Pick none if you think it finds none.",
      }),
      drawingLook: () => guess,  // its picks and marks, for the drawing
      // The vertex a question is about, for the view that follows the move; -1 for none.
      focus: () => (guess.phase === "asking" && !search().depth ? search().steps[guess.step].vertex : -1),
      go,
      first: () => startAsking(1),
      last: () => startAsking(lastQuestion() + 1),
      begin: (afterStep) => startAsking(Math.min(afterStep + 1, lastQuestion() + 1)),
      restart: () => startAsking(1),
      pick,
      check,
      leave() {
        clearInterval(guess.playing);
        guessButton.setAttribute("aria-pressed", "false");
        playButton.disabled = false;
        scoreLine.hidden = true;
      },
    };
  }

  return { start };
}());
