// The contrast, a mode of the page: both searches from the root shown, their trees and
// distances side by side at their end, until a move leaves it. It owns both searches and what
// they differ in, draws the page itself through the drawing and the panels, and plugs into the
// page's core through the calls every mode has (see page.js).
"use strict";

const Contrast = (function () {
  const { $, data, lists, setText } = Given;
  const status = $("status");
  const narration = $("narration");
  const answer = $("answer");
  const rerootButton = $("reroot");
  const checkButton = $("check");
  const contrastButton = $("contrast");

  // Starts the contrast of both searches from the root of the one the core shows; answers the
  // mode.
  function start(core) {
    const shown = core.search();
    const root = shown.root;
    const breadth = shown.depth ? Search.run(lists, root) : shown;
    const depth = shown.depth ? shown : Search.runDepthFirst(lists, root);
    const result = Search.contrast(breadth, depth);
    const deeper = new Set(result.deeper);
    contrastButton.setAttribute("aria-pressed", "true");
    Drawing.forget();
    Panels.forget();
    Panels.arrange(shown.depth, true);

    function show() {
      const chosen = core.chosen();
      const chosenPath = new Set();
      if (chosen >= 0 && breadth.position[chosen] >= 0) {
        [breadth, depth].forEach((search) => Search.treePath(search, chosen).forEach((u) => chosenPath.add(u)));
      }
      Drawing.showBoth(breadth, depth, deeper, chosenPath);
      setText(status, "Breadth-first and depth-first search from vertex " + root + ", side by side");
      setText(narration, result.sentence);
      core.announce();
      Panels.showBoth(breadth, depth);
      core.markChosen();
      rerootButton.hidden = chosen < 0 || chosen === root;
      setText(rerootButton, "Search from " + chosen);
      if (chosen < 0) {
        setText(answer, "Click a vertex to see its path along both trees.");
      } else if (breadth.position[chosen] < 0) {
        setText(answer, "No path from " + root + " to " + chosen);
      } else {
        setText(answer, "Breadth-first: " + Search.treePath(breadth, chosen).join(" ") +
          ", distance " + breadth.distanceTo[chosen] + "; depth-first: " +
          Search.treePath(depth, chosen).join(" ") + ", depth " + depth.distanceTo[chosen]);
      }
      $("first").disabled = $("back").disabled = false;
      $("forward").disabled = $("last").disabled = false;
      checkButton.hidden = true;
      View.follow(null);  // both searches shown whole
      core.setAddress(Search.contrastAddress(root, data.root));
    }

    return {
      name: "contrast",
      title: () => "Breadth-first and depth-first search from vertex " + root,
      leavesOnMove: true,  // a move of the search shown leaves it
      show,
      leave() {
        contrastButton.setAttribute("aria-pressed", "false");
        Drawing.forget();
        Panels.forget();
        Panels.arrange(shown.depth, false);
      },
    };
  }

  return { start };
}());
