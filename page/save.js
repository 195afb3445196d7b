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
  function drawingAsSvg(background = true) {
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
    // Graphviz's own background stands where Graphviz drew the graph, not where the page turned
    // it: a white block on a slide of its own colour. The page's own, below, is the drawing's.
    svg.querySelectorAll("g.graph > polygon").forEach((polygon) => polygon.remove());
    svg.removeAttribute("class");
    svg.setAttribute("xmlns", "http://www.w3.org/2000/svg");
    // One white background behind the whole drawing, as the page shows it, whatever a slide's;
    // or none, by the menu's setting, for a slide of its own colour.
    if (background && document.getElementById("save-background").checked) {
      const background = document.createElementNS("http://www.w3.org/2000/svg", "rect");
      const [x, y, width, height] = svg.getAttribute("viewBox").split(/[ ,]+/);
      Object.entries({ x, y, width, height, fill: "#fff" }).forEach(([name, value]) =>
        background.setAttribute(name, value));
      svg.prepend(background);
    }
    return new XMLSerializer().serializeToString(svg);
  }

  // The move shown as a slide, 1920 by 1080: the search's name, the step line and the sentence
  // above, the drawing in the middle, the queue or the stack below it, and beside it the
  // legend of the looks the drawing shows now; all of it text and shapes, its looks inlined.
  const ns = "http://www.w3.org/2000/svg";
  // A text in lines of most characters at most, broken between words.
  function wrapped(text, most) {
    const lines = [""];
    text.split(" ").forEach((word) => {
      const last = lines[lines.length - 1];
      if (last && (last + " " + word).length > most) lines.push(word);
      else lines[lines.length - 1] = last ? last + " " + word : word;
    });
    return lines;
  }

  function slideAsSvg() {
    const make = (tag, attributes, text) => {
      const e = document.createElementNS(ns, tag);
      Object.entries(attributes).forEach(([a, v]) => e.setAttribute(a, String(v)));
      if (text !== undefined) e.textContent = text;
      return e;
    };
    const font = "DejaVu Sans, Helvetica, Arial, sans-serif";
    const slide = make("svg", { xmlns: ns, viewBox: "0 0 1920 1080", width: 1920, height: 1080 });
    if (document.getElementById("save-background").checked) {
      slide.append(make("rect", { x: 0, y: 0, width: 1920, height: 1080, fill: "#fff" }));
    }
    const textOf = (id) => document.getElementById(id).textContent;
    const line = (text, x, y, size, weight) => slide.append(make("text", {
      x, y, "font-size": size, "font-family": font, "font-weight": weight || "normal", fill: "#111" }, text));
    line(textOf("heading"), 60, 70, 44, "bold");
    line(textOf("status"), 60, 130, 36, "bold");
    const lines = wrapped(textOf("narration"), 90);
    lines.slice(0, 4).forEach((text, k) => line(text, 60, 185 + k * 42, 32));
    // The drawing, fitted into the middle.
    const top = 185 + Math.min(lines.length, 4) * 42;
    const drawn = new DOMParser().parseFromString(drawingAsSvg(false), "image/svg+xml").documentElement;
    const inner = make("svg", { x: 40, y: top, width: 1300, height: 1080 - top - 150,
                                viewBox: drawn.getAttribute("viewBox"), preserveAspectRatio: "xMidYMid meet" });
    Array.from(drawn.childNodes).forEach((child) => inner.append(document.importNode(child, true)));
    slide.append(inner);
    // The queue or the stack, a box a vertex, front (or root) first.
    const boxes = Array.from(document.querySelectorAll(
      "#queue-section:not([hidden]) #queue .box, #stack-section:not([hidden]) #stack .box"),
      (box) => [box.textContent, getComputedStyle(box)]);
    if (document.querySelector("#stack-section:not([hidden])")) boxes.reverse();
    const name = document.querySelector("#stack-section:not([hidden])") ? "Stack, the root first:"
      : document.querySelector("#queue-section:not([hidden])") ? "Queue, the front first:" : "";
    if (name) line(name, 60, 1050, 30, "bold");
    boxes.slice(0, 20).forEach(([text, style], k) => {
      const x = 480 + k * 72;
      slide.append(make("rect", { x, y: 1010, width: 64, height: 54, fill: style.backgroundColor,
                                  stroke: style.borderTopColor, "stroke-width": parseFloat(style.borderTopWidth) }));
      slide.append(make("text", { x: x + 32, y: 1048, "font-size": 30, "font-family": font,
                                  "font-weight": "bold", "text-anchor": "middle", fill: "#111" }, text));
    });
    // The legend: the looks the drawing shows now, each with its shape.
    let y = top + 20;
    document.querySelectorAll("#legend li").forEach((item) => {
      const look = item.querySelector("svg [class]");  // a vertex's group, or an edge's line
      const classes = look ? look.getAttribute("class").split(" ") : [];
      const shown = look && document.querySelector("#drawing " + (classes[0] === "node" ? "g" : "") +
        classes.map((c) => "." + c).join(""));
      if (!shown || y > 1080 - 180) return;
      const icon = make("svg", { x: 1370, y: y - 28, width: 40, height: 40,
                                 viewBox: item.querySelector("svg").getAttribute("viewBox") });
      item.querySelector("svg").querySelectorAll("ellipse, path, line, polyline").forEach((shape) => {
        const copy = shape.cloneNode(true);
        const style = getComputedStyle(shape);
        copy.setAttribute("style", inlined.map((n) => n + ": " + style.getPropertyValue(n)).join("; "));
        icon.append(copy);
      });
      slide.append(icon);
      // What it means, before the colon.
      const said = wrapped(item.textContent.trim().split(":")[0], 34);
      said.slice(0, 2).forEach((text, k) => slide.append(make("text", {
        x: 1420, y: y + k * 28, "font-size": 24, "font-family": font, fill: "#111" }, text)));
      y += 28 * Math.min(said.length, 2) + 20;
    });
    return new XMLSerializer().serializeToString(slide);
  }

  // Hands text to the browser to save as name, of the type given: nothing is fetched.
  function download(name, text, type) {
    const link = document.createElement("a");
    link.href = URL.createObjectURL(new Blob([text], { type }));
    link.download = name;
    link.click();
    setTimeout(() => URL.revokeObjectURL(link.href), 1000);
  }

  // Saves the drawing shown, as name, or the slide of the move (slide).
  function save(name, slide) {
    download(name, slide ? slideAsSvg() : drawingAsSvg(), "image/svg+xml");
  }

  // Saves a copy of the page that opens on the graph shown, as name.
  function savePage(name) {
    download(name, Given.pageAsSaved(), "text/html");
  }

  return { save, savePage };
}());
