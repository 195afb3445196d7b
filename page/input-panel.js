// The input panel: the lines the program reads for the graph shown and the root shown, to copy
// into a terminal or a file, so that the program prints what the page shows; and, typed or pasted
// in their place, a session to show instead, read as the program reads it. It owns its dialog;
// the core tells it the root when it opens, and Given keeps a graph applied.
"use strict";

const InputPanel = (function () {
  const { $, lists, setText, keep } = Given;
  const dialog = $("input-dialog");
  const box = $("input");
  const said = $("input-said");
  const error = $("input-error");
  const programs = $("programs-graph");

  // Holds the lines of the graph shown, for root: its pairs as given or edited in the page, or,
  // for the program's graph, pairs that build its lists again.
  function open(root) {
    const pairs = Given.pairs();
    box.value = pairs ? Input.textOf(lists.length, pairs, root) : "";
    setText(said, pairs ? "" : "No pairs build these lists.");
    setText(error, "");
    box.removeAttribute("aria-invalid");
    programs.hidden = !Given.isGiven();
    $("input-given").hidden = !Given.isGiven();
    undoButton.hidden = !Given.canUndo();
    if (!dialog.open) dialog.showModal();
    box.focus();
    box.select();
    box.scrollTop = 0;  // the count first, where the lines start
  }

  // Copies the lines: through the clipboard where the browser lets a page write it, else as a
  // copy of the text selected.
  function copy() {
    const lines = box.value.split("\n").length - 1;
    const done = () => setText(said, "Copied, " + lines + " lines.");
    const bySelection = () => {
      box.focus();
      box.select();
      if (document.execCommand("copy")) done();
      else setText(said, "Select the lines and copy them (Ctrl+C).");
    };
    if (navigator.clipboard && navigator.clipboard.writeText) {
      navigator.clipboard.writeText(box.value).then(done, bySelection);
    } else {
      bySelection();
    }
  }

  // Shows the session in the box instead, once it reads as the program reads it: what cannot
  // make a page is named with its line, and the graph shown stays as it is.
  function apply() {
    const read = Input.read(box.value);
    if (read.error) {
      setText(error, read.error);
      box.setAttribute("aria-invalid", "true");
      box.focus();
      return;
    }
    if (!keep(Input.textOf(read.n, read.pairs, read.root))) {
      setText(error, "This browser keeps nothing for a page opened from a file: save the lines, " +
        "and make a page of them with graph-paths --html.");
    }
  }

  const undoButton = $("undo");
  undoButton.addEventListener("click", () => Edit.undo());
  $("copy-input").addEventListener("click", copy);
  $("apply").addEventListener("click", apply);
  $("close-input").addEventListener("click", () => dialog.close());
  programs.addEventListener("click", () => keep(null));

  return { open, isOpen: () => dialog.open };
}());
