// The drawing shown saved as one SVG document, for slides: the layout shown and its layers in
// one, each shape with its looks inlined so that it shows the same anywhere, without the page's
// style, saved through the browser from the page itself. It owns nothing; the page names the
// file.
"use strict";

const Save = (function () {
  const drawing = document.getElementById("drawing");

  // The properties of a look, inlined into the saved drawing so that it shows the same
  // anywhere, without the page's style.
  const inlined = ["fill", "stroke", "stroke-width", "stroke-dasharray", "stroke-linecap",
                   "visibility"];
  const inlinedText = ["fill", "stroke", "stroke-width", "paint-order", "visibility",
                       "font-family", "font-size", "font-weight"];

  // The drawing of the move shown, as one SVG document: the layout and its layers in one, each
  // shape with its looks inlined.
  function drawingAsSvg() {
    const layout = drawing.firstElementChild;
    const [base, ...layers] = layout.children;
    const svg = base.cloneNode(true);
    // Each layer's group, with its transform: a drawing only turned turns its edges' by it.
    layers.forEach((layer) => svg.append(layer.firstElementChild.cloneNode(true)));
    // The shapes, in the order of the layout shown's.
    const shapes = (within) => within.flatMap((e) => Array.from(e.querySelectorAll(
      "ellipse, path, polygon, text")));
    const originals = shapes([base, ...layers.map((layer) => layer.firstElementChild)]);
    shapes([svg]).forEach((copy, k) => {
      const style = getComputedStyle(originals[k]);
      const names = copy.tagName === "text" ? inlinedText : inlined;
      copy.setAttribute("style", names.map((name) =>
        name + ": " + style.getPropertyValue(name)).join("; "));
    });
    svg.querySelectorAll("[tabindex]").forEach((copy) => copy.removeAttribute("tabindex"));
    svg.removeAttribute("class");
    svg.setAttribute("xmlns", "http://www.w3.org/2000/svg");
    // One white background behind the whole drawing, as the page shows it, whatever a slide's;
    // or none, by the menu's setting, for a slide of its own colour.
    if (document.getElementById("save-background").checked) {
      const background = document.createElementNS("http://www.w3.org/2000/svg", "rect");
      const [x, y, width, height] = svg.getAttribute("viewBox").split(/[ ,]+/);
      Object.entries({ x, y, width, height, fill: "#fff" }).forEach(([name, value]) =>
        background.setAttribute(name, value));
      svg.prepend(background);
    }
    return new XMLSerializer().serializeToString(svg);
  }

  // Saves the drawing shown through the browser, as name: nothing is fetched.
  function save(name) {
    const link = document.createElement("a");
    link.href = URL.createObjectURL(new Blob([drawingAsSvg()], { type: "image/svg+xml" }));
    link.download = name;
    link.click();
    setTimeout(() => URL.revokeObjectURL(link.href), 1000);
  }

  return { save };
}());
