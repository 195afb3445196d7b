// The page's keys and buttons, which do what the core (page.js) and the view (view.js) are asked
// to; and the start of the page, once every part is ready. It owns nothing.
"use strict";

(function () {
  const { $ } = Given;

  $("first").addEventListener("click", Page.goFirst);
  $("back").addEventListener("click", () => Page.go(-1));
  $("forward").addEventListener("click", () => Page.go(1));
  $("last").addEventListener("click", Page.goLast);
  $("play").addEventListener("click", Page.togglePlay);
  $("layout").addEventListener("click", Page.switchLayout);
  $("moves").addEventListener("click", Page.switchGranularity);
  $("guess").addEventListener("click", Page.toggleGuess);
  $("check").addEventListener("click", Page.check);
  $("legend-button").addEventListener("click", Page.toggleLegend);
  $("full").addEventListener("click", View.toggleFull);
  $("save").addEventListener("click", Page.saveDrawing);
  $("save-slide").addEventListener("click", Page.saveSlide);
  $("save-page").addEventListener("click", Page.savePage);
  $("search-kind").addEventListener("click", Page.switchSearch);
  $("contrast").addEventListener("click", Page.toggleContrast);
  $("zoom-in").addEventListener("click", () => View.zoom(1.25));
  $("zoom-out").addEventListener("click", () => View.zoom(0.8));
  $("zoom-fit").addEventListener("click", View.fit);
  $("reroot").addEventListener("click", Page.searchFromChosen);
  $("input-button").addEventListener("click", () => InputPanel.open(Page.root()));
  $("edit").addEventListener("click", Page.toggleEdit);
  $("leave-edit").addEventListener("click", Page.toggleEdit);
  const slider = $("slider");
  slider.addEventListener("input", () => Page.slideTo(Number(slider.value)));
  $("speed").addEventListener("change", () => {
    if (Page.playing()) {
      Page.pause();
      Page.play();
    }
  });
  $("picture").addEventListener("click", (event) => {
    if (View.tookDrag()) return;
    if (Edit.on()) {
      Edit.click(event);
      return;
    }
    const vertex = event.target.closest(".node");
    // A tap beside every vertex clears the path shown, as Escape does, for a phone has no keys.
    if (!vertex) {
      Page.choose(-1);
      return;
    }
    const v = Number(vertex.id.slice(1));
    Page.pickOrChoose(v);
  });
  window.addEventListener("hashchange", () => { if (!Page.holdsTheMove()) Page.followAddress(); });

  // The keys act on the whole page, wherever the focus is, but for what a control does itself:
  // Space and Enter on a button press that button alone, and the slider, the speed list and a
  // box keep their keys while the user has gone to them from the keyboard. A drag of the slider
  // or a click on the list leaves them to the page, and Page Up and Page Down, all a clicker
  // sends, are the page's wherever the focus is. The one-letter keys can be turned off, for
  // those whose speech input types letters.
  const letterKeys = $("letter-keys");
  let byKeyboard = false;  // whether the focus was last moved from the keyboard
  document.addEventListener("pointerdown", () => { byKeyboard = false; }, true);
  document.addEventListener("keydown", (event) => {
    if (event.key === "Tab") byKeyboard = true;
  }, true);
  const clicker = (key) => key === "PageDown" || key === "PageUp";
  // Ctrl+Z (Cmd+Z) takes the last edit or graph applied back, but in a box of text, which undoes
  // its own.
  document.addEventListener("keydown", (event) => {
    const typing = event.target.closest && event.target.closest("textarea, input");
    if ((event.ctrlKey || event.metaKey) && !event.altKey && !event.shiftKey &&
        event.key.toLowerCase() === "z" && !typing && Edit.undo()) {
      event.preventDefault();
    }
  }, true);
  document.addEventListener("keydown", (event) => {
    // The input's dialog keeps every key while it is open; Escape closes it.
    if (event.altKey || event.ctrlKey || event.metaKey || InputPanel.isOpen()) return;
    if (event.key === "Escape" && Menu.close()) {
      event.preventDefault();
      return;
    }
    const control = event.target.closest &&
      event.target.closest("button, select, input, textarea, summary");
    // A summary, the menu's, acts as a button does.
    const button = control && (control.tagName === "BUTTON" || control.tagName === "SUMMARY");
    const keepsKeys = control && !button &&
      (byKeyboard || control.tagName === "TEXTAREA" || control.type === "checkbox");
    if (button && (event.key === " " || event.key === "Enter")) return;
    if (keepsKeys && !(clicker(event.key) && control.tagName !== "TEXTAREA")) return;
    if (event.key.length === 1 && event.key !== " " && !letterKeys.checked) return;
    // A blank screen, for a presenter who wants the class to look away: any key shows it again.
    if (document.body.classList.contains("blank")) {
      View.blank(false);
      event.preventDefault();
      return;
    }
    const vertexElement = event.target.closest && event.target.closest(".node");
    const vertex = vertexElement ? Number(vertexElement.id.slice(1)) : -1;
    if (event.key === "e" || event.key === "E") {
      Page.toggleEdit();
      event.preventDefault();
      return;
    }
    if (Edit.on() && Edit.key(event, vertex)) {
      event.preventDefault();
      return;
    }
    const asking = Page.asking();
    switch (event.key) {
      // Page Up and Page Down too: what a presenter's clicker sends.
      case "ArrowLeft": case "PageUp": Page.go(-1); break;
      case "ArrowRight": case "PageDown": Page.go(1); break;  // an open guess: its answer
      case "Home": Page.goFirst(); break;
      case "End": Page.goLast(); break;
      case " ":
        if (vertex >= 0) Page.pickOrChoose(vertex);
        else if (asking) Page.check();
        else Page.togglePlay();
        break;
      case "Enter":
        if (asking) Page.check();
        else if (vertex >= 0) Page.choose(vertex);
        else return;
        break;
      case "Escape":
        // One Escape leaves the full screen, the legend over it closed too.
        if (document.body.classList.contains("full")) {
          if (document.body.classList.contains("legend-shown")) Page.toggleLegend();
          View.toggleFull();
        } else if (document.body.classList.contains("legend-shown")) {
          Page.toggleLegend();
        } else {
          Page.choose(-1);
        }
        break;
      case "+": case "=": View.zoom(1.25); break;
      case "-": View.zoom(0.8); break;
      case "0": View.fit(); break;
      case "f": case "F": View.toggleFull(); break;
      case "s": Page.saveDrawing(); break;
      case "S": Page.saveSlide(); break;  // Shift+S
      case "l": case "L": Page.switchLayout(); break;
      case "m": case "M": Page.switchGranularity(); break;
      case "g": case "G": Page.toggleGuess(); break;
      case "t": case "T": Panels.toggleWholeTrace(); break;
      case "d": case "D": Page.switchSearch(); break;
      case "c": case "C": Page.toggleContrast(); break;
      case "?": Page.toggleLegend(); break;
      case "b": case "B": case ".": View.blank(true); break;
      case "i": case "I": InputPanel.open(Page.root()); break;
      case "r": case "R": if (vertex >= 0) Page.searchFromVertex(vertex); else return; break;
      default: return;
    }
    event.preventDefault();
  }, true);

  Page.start();
}());
