// The input panel: the lines the program reads for the graph shown and the root shown, to copy
// into a terminal or a file, so that the program prints what the page shows. It owns its dialog;
// the core tells it the root when it opens.
"use strict";

const InputPanel = (function () {
  const { $, lists, n, setText } = Given;
  const dialog = $("input-dialog");
  const box = $("input");
  const said = $("input-said");
  // Pairs that build the lists again, one an edge, in an order that every list keeps: the
  // lists never change, so once.
  const pairs = Input.pairsOf(lists);

  function open(root) {
    box.value = pairs ? Input.textOf(n, pairs, root) : "";
    setText(said, pairs ? "" : "No pairs build these lists.");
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

  $("copy-input").addEventListener("click", copy);
  $("close-input").addEventListener("click", () => dialog.close());

  return { open, isOpen: () => dialog.open };
}());
