// The graph the page shows: the program's data (the dialogue's root, the adjacency lists as the
// program printed them, what its depth-first search prints), or in their place a graph given in
// the page's input or edited in it (kept in the browser's storage for this page, and drawn here
// as made.js lays it out), with the pairs that build it; the way to the page's elements, and the
// one helper that writes a text only where it changes. Every part of the page reads the lists
// and the root; only change() writes them, in place, so that what holds them sees the change.
"use strict";

const Given = (function () {
  // The page as the program wrote it, up to this script, before anything changes it: what a copy
  // saved of it starts from (pageAsSaved).
  const asWritten = document.documentElement.outerHTML;
  // This script: those after it are the page's too, and a copy holds them as they are. (Counting
  // them would not do: the drawing takes the other layout's element out once it is asked for.)
  const thisScript = document.currentScript;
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

  // Where the vertices of a graph given stood in the drawing by shape when it was last edited
  // ([x, y] each), kept beside it (or in a copy saved, beside its graph) so that a reload shows
  // it as it was left; null for none, or for places of fewer vertices than n.
  const placesKey = key + " places";
  const placesOf = (json, n) => {
    try {
      const places = JSON.parse(json || "null");
      return Array.isArray(places) && places.length >= n &&
        places.every((p) => Array.isArray(p) && p.length === 2 && p.every(Number.isFinite))
        ? places.slice(0, n) : null;
    } catch (refused) {
      return null;
    }
  };
  const keptPlaces = (n) => {
    try {
      return placesOf(localStorage.getItem(placesKey), n);
    } catch (refused) {
      return null;
    }
  };
  let placesNow = null;  // the places kept now, for a copy saved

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
      const places = keptText !== null ? keptPlaces(read.n)
        : placesOf(saved.dataset.places, read.n);
      placesNow = places;
      const made = Made.drawings(lists, read.root, places);
      data.arranged = places !== null;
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

  // The pairs of the graph shown: as given, or, for the program's graph, pairs that build its
  // lists again, one an edge, in an order that every list keeps (null if none do).
  let programsPairs;
  function pairs() {
    if (given) return given.pairs;
    if (programsPairs === undefined) programsPairs = Input.pairsOf(data.lists);
    return programsPairs;
  }

  // Shows the graph of n vertices that the pairs build, with root, from now on, without opening
  // the page again: the lists changed in place, and the graph kept for this page, the graph
  // shown before remembered for Undo (unless it is Undo that asks). Answers whether the browser
  // kept it.
  function change(n, newPairs, root, undoing = false) {
    const before = shownNow();
    given = { pairs: newPairs };
    data.lists.splice(0, data.lists.length, ...Input.listsOf(n, newPairs));
    data.root = root;
    try {
      const shown = shownBefore();
      if (undoing) shown.pop();
      else shown.push(before);
      localStorage.setItem(undoKey, JSON.stringify(shown.slice(-50)));
      localStorage.setItem(key, Input.textOf(n, newPairs, root));
      return true;
    } catch (refused) {
      return false;
    }
  }

  // Keeps where the vertices of the graph shown stand in the drawing by shape ([x, y] each).
  function keepPlaces(places) {
    data.arranged = true;
    placesNow = places.map((place) => place.map(Layout.round).map(Number));
    try {
      localStorage.setItem(placesKey, JSON.stringify(placesNow));
    } catch (refused) { /* laid out anew at the next load */ }
  }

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
      // A graph applied is laid out anew, its vertices where the page puts them.
      if (!undoing) localStorage.removeItem(placesKey);
      placesNow = null;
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
    const later = Array.from(document.scripts)
      .filter((script) => thisScript.compareDocumentPosition(script) &
        Node.DOCUMENT_POSITION_FOLLOWING)
      .map((script) => script.outerHTML).join("\n");
    let page = "<!DOCTYPE html>\n" +
      asWritten.replace(/<\/body>\s*<\/html>\s*$/, later + "\n</body></html>\n");
    page = page.replace(/<script type="text\/plain" id="given"[^>]*>[^<]*<\/script>\n?/, "");
    if (given) {
      page = page.replace('<script type="application/json" id="search">',
                          '<script type="text/plain" id="given"' +
                          (placesNow ? ' data-places="' + JSON.stringify(placesNow) + '"' : "") +
                          ">" +
                          Input.textOf(data.lists.length, given.pairs, data.root) +
                          '<\/script>\n<script type="application/json" id="search">');
    }
    return page;
  }

  return { $, data, lists: data.lists, setText, pairs, isGiven: () => given !== null, change,
           keepPlaces, keep, undo, canUndo: () => shownBefore().length > 0, pageAsSaved };
}());
