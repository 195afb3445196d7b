// What the page is given, which never changes: the program's data (the dialogue's root, the
// adjacency lists as the program printed them, what its depth-first search prints) and the way
// to the page's elements, with the one helper that writes a text only where it changes. Every
// part of the page reads these; none writes them.
"use strict";

const Given = (function () {
  const $ = (id) => document.getElementById(id);
  const data = JSON.parse($("search").textContent);

  // Sets an element's text, and touches it only if it changes.
  function setText(element, text) {
    if (element.textContent !== text) element.textContent = text;
  }

  return { $, data, lists: data.lists, n: data.lists.length, dialogueRoot: data.root, setText };
}());
