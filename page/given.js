// What the page is given, which never changes while it is open: the program's data (the
// dialogue's root, the adjacency lists as the program printed them, what its depth-first search
// prints), or in their place a graph given in the page's input (kept in the browser's storage
// for this page, and drawn here as made.js lays it out); the way to the page's elements, and the
// one helper that writes a text only where it changes. Every part of the page reads these; none
// writes them.
"use strict";

const Given = (function () {
  // The page as the program wrote it, up to this script, before anything changes it: what a copy
  // saved of it starts from (pageAsSaved).
  const asWritten = document.documentElement.outerHTML;
  const scriptsWritten = document.scripts.length;
  const $ = (id) => document.getElementById(id);
  const data = JSON.parse($("search").textContent);
  // Where this page keeps a graph given it: by its path and what the program wrote into it, so
  // that a page written again at the same path, for another graph, opens on its own.
  const key = (() => {
    let hash = 2166136261;  // FNV-1a, over the program's data
    for (const c of $("search").textContent) hash = Math.imul(hash ^ c.charCodeAt(0), 16777619);
    return "graph-paths " + location.pathname + " " + (hash >>> 0).toString(16);
  })();

  // Sets an element's text, and touches it only if it changes.
  function setText(element, text) {
    if (element.textContent !== text) element.textContent = text;
  }

  const kept = () => {
    try {
      return localStorage.getItem(key);
    } catch (refused) {
      return null;  // a browser that keeps nothing for a page from a file
    }
  };

  // A graph given in the input, as the program would read it: its lists, its root, its pairs as
  // given, and both drawings, with a row of the table for each vertex. The one kept for the page
  // wins over one that a copy saved of the page holds; an empty one kept is the program's graph
  // asked for again. Anything else kept is dropped.
  let given = null;
  const saved = $("given");
  const keptText = kept();
  const text = keptText !== null ? keptText : saved ? saved.textContent : null;
  if (text) {
    const read = Input.read(text);
    if (read.error) {
      try { localStorage.removeItem(key); } catch (refused) { /* nothing kept, nothing lost */ }
    } else {
      const lists = Input.listsOf(read.n, read.pairs);
      const made = Made.drawings(lists, read.root);
      $("drawing").innerHTML = made.shape;
      $("other-layout").textContent = made.rows;
      const body = $("arrays").tBodies[0];
      body.innerHTML = lists.map((_, v) => '<tr role="row"><th scope="row" role="rowheader">' + v +
        '</th><td role="cell">-1</td><td role="cell">-1</td><td role="cell">false</td></tr>')
        .join("");
      data.lists = lists;
      data.root = read.root;
      data.across = made.across;
      given = { pairs: read.pairs };
    }
  }

  // The graphs shown before, the last last, each as its text ("" for the program's): what Undo
  // takes back, kept beside the graph given.
  const undoKey = key + " undo";
  const shownBefore = () => {
    try {
      const before = JSON.parse(localStorage.getItem(undoKey) || "[]");
      return Array.isArray(before) ? before.filter((t) => typeof t === "string") : [];
    } catch (refused) {
      return [];
    }
  };
  const shownNow = () => (given ? Input.textOf(data.lists.length, given.pairs, data.root) : "");

  // Keeps text as the graph this page is given from now on ("" or null: the program's again),
  // remembering the one shown now for Undo unless it is Undo that asks, and opens the page on
  // it; answers false where the browser keeps nothing for the page.
  function keep(graphText, undoing = false) {
    try {
      const before = shownBefore();
      if (undoing) before.pop();
      else before.push(shownNow());
      localStorage.setItem(undoKey, JSON.stringify(before.slice(-50)));
      // A copy saved with a graph in it is kept showing the program's by an empty one.
      if (!graphText && !saved) localStorage.removeItem(key);
      else localStorage.setItem(key, graphText || "");
    } catch (refused) {
      return false;
    }
    history.replaceState(null, "", location.pathname + location.search);
    location.reload();
    return true;
  }

  // Shows the graph shown before the last one applied again; answers whether there was one.
  function undo() {
    const before = shownBefore();
    return before.length > 0 && keep(before[before.length - 1], true);
  }

  // The page as the program wrote it, with the graph given it (if any) inside, so that the copy
  // opens on that graph wherever it is opened, with every script as it is here.
  function pageAsSaved() {
    const later = Array.from(document.scripts).slice(scriptsWritten)
      .map((script) => script.outerHTML).join("\n");
    let page = "<!DOCTYPE html>\n" +
      asWritten.replace(/<\/body>\s*<\/html>\s*$/, later + "\n</body></html>\n");
    page = page.replace(/<script type="text\/plain" id="given">[^<]*<\/script>\n?/, "");
    if (given) {
      page = page.replace('<script type="application/json" id="search">',
                          '<script type="text/plain" id="given">' +
                          Input.textOf(data.lists.length, given.pairs, data.root) +
                          '<\/script>\n<script type="application/json" id="search">');
    }
    return page;
  }

  return { $, data, lists: data.lists, n: data.lists.length, dialogueRoot: data.root, setText,
           given, keep, undo, canUndo: () => shownBefore().length > 0, pageAsSaved };
}());
