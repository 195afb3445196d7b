// The drawing zoomed and panned, and the view in full screen that follows the move. It owns the
// view (its scale, its place, whether it follows the move, the drawing as last measured for it)
// and the pointers on the drawing; the page tells it what a move is about (follow) and asks it
// whether a pointer that went up dragged (tookDrag). Layout.follow (layout.js) works out where
// the view goes.
"use strict";

const View = (function () {
  const $ = (id) => document.getElementById(id);
  const drawing = $("drawing");
  const picture = $("picture");  // the drawing's box, which zooms and pans it
  const part = $("part");  // says that the drawing is zoomed in to follow the move
  const fullButton = $("full");

  // The drawing zoomed by scale, then moved by x and y (px); whether, in full screen, it follows
  // the move (see follow); and the drawing shown as last measured for it.
  const view = { scale: 1, x: 0, y: 0, follow: false, measured: null };
  // A drag or a pinch on the drawing.
  const pointers = new Map();  // pointer id: its last place in the box
  let dragged = false;  // whether the pointer down has moved, so that it chooses no vertex
  let pinch = 0;  // the distance between two fingers when last seen
  let fingerY = 0;  // where on the screen a finger that scrolls the page was last seen
  let focus = null;  // what the move shown is about, as follow was last told; null for nothing

  // Shows the view of the drawing: scaled by scale about the drawing's top left corner, then
  // moved by x and y (CSS pixels). 1, 0, 0 is the drawing fitted to its box.
  function show() {
    part.hidden = !(view.follow && view.scale > 1);
    drawing.style.transform = view.scale === 1 && view.x === 0 && view.y === 0 ? ""
      : "translate(" + view.x + "px, " + view.y + "px) scale(" + view.scale + ")";
  }

  // Zooms by factor about the point (px, py) of the drawing's box as it stands unzoomed, which
  // stays where it is; or about the box's middle.
  function zoom(factor, px, py) {
    view.follow = false;
    const cx = px === undefined ? drawing.clientWidth / 2 : px;
    const cy = py === undefined ? drawing.clientHeight / 2 : py;
    const scale = Math.max(1, Math.min(12, view.scale * factor));
    if (scale === 1) {
      fit();
      return;
    }
    view.x = cx - (cx - view.x) * (scale / view.scale);
    view.y = cy - (cy - view.y) * (scale / view.scale);
    view.scale = scale;
    show();
  }

  function fit() {
    view.follow = false;
    view.scale = 1;
    view.x = view.y = 0;
    show();
  }

  // Where a pointer is in the drawing's box as it stands unzoomed, inside the picture's.
  const within = (event) => {
    const box = picture.getBoundingClientRect();
    return [event.clientX - box.left - drawing.offsetLeft, event.clientY - box.top - drawing.offsetTop];
  };

  picture.addEventListener("wheel", (event) => {
    event.preventDefault();
    const [px, py] = within(event);
    zoom(Math.exp(-event.deltaY / (event.deltaMode === 1 ? 15 : 300)), px, py);
  }, { passive: false });

  // A drag pans the drawing once zoomed in, two fingers pinch; a drag is no click, so it
  // chooses no vertex.
  picture.addEventListener("pointerdown", (event) => {
    pointers.set(event.pointerId, within(event));
    fingerY = event.clientY;
    dragged = false;
    const [a, b] = Array.from(pointers.values());
    pinch = pointers.size === 2 ? Math.hypot(a[0] - b[0], a[1] - b[1]) : 0;
  });
  picture.addEventListener("pointermove", (event) => {
    if (!pointers.has(event.pointerId)) return;
    const [px, py] = within(event);
    const [lx, ly] = pointers.get(event.pointerId);
    pointers.set(event.pointerId, [px, py]);
    if (pointers.size === 2) {
      const [a, b] = Array.from(pointers.values());
      const apart = Math.hypot(a[0] - b[0], a[1] - b[1]);
      if (pinch > 0) zoom(apart / pinch, (a[0] + b[0]) / 2, (a[1] + b[1]) / 2);
      pinch = apart;
      dragged = true;
      return;
    }
    if (!dragged && Math.hypot(px - lx, py - ly) < 4) {
      pointers.set(event.pointerId, [lx, ly]);  // not a drag yet: measured from where it began
      return;
    }
    if (!dragged) {
      try {
        picture.setPointerCapture(event.pointerId);
      } catch (error) {
        // a pointer the browser no longer knows: the drag goes on without it
      }
    }
    dragged = true;
    if (view.scale === 1) {
      // The drawing is not zoomed: a finger's drag scrolls the page, as anywhere else on it,
      // and a mouse's does nothing; only a drawing zoomed in pans.
      if (event.pointerType !== "mouse") window.scrollBy(0, fingerY - event.clientY);
      fingerY = event.clientY;
      return;
    }
    view.follow = false;
    view.x += px - lx;
    view.y += py - ly;
    show();
  });
  const release = (event) => { pointers.delete(event.pointerId); pinch = 0; };
  picture.addEventListener("pointerup", release);
  picture.addEventListener("pointercancel", release);

  // Whether the pointer that went up last dragged, and so chose nothing; asked once.
  function tookDrag() {
    const was = dragged;
    dragged = false;
    return was;
  }

  // The full-screen view: the drawing, the step line and the queue, large; the browser's own
  // full screen too where it grants it.
  function toggleFull() {
    const full = document.body.classList.toggle("full");
    fullButton.setAttribute("aria-pressed", String(full));
    fit();
    view.follow = full;
    follow(focus);
    if (full && document.documentElement.requestFullscreen && !document.fullscreenElement) {
      document.documentElement.requestFullscreen().catch(() => {});
    } else if (!full && document.fullscreenElement) {
      document.exitFullscreen().catch(() => {});
    }
  }
  document.addEventListener("fullscreenchange", () => {
    if (!document.fullscreenElement && document.body.classList.contains("full")) toggleFull();
  });

  // In full screen, a drawing whose labels would be smaller than a room can read is shown
  // zoomed in until they are a little larger, near its move: the vertex scanned, the one it
  // examines and its list, as many as fit (Layout.follow). 0 or a zoom shows it whole or as
  // asked instead.
  // A label fitted lower than readable() is zoomed in until it is an eighth higher: as the
  // full screen's type, 24 px at 1024x768 and in proportion above, 16 px at least.
  const readable = () => Math.max(16, Math.min(innerHeight * 0.03125, innerWidth * 0.0235));
  const followMargin = 0.15;  // of the box each side, which the move's vertices are kept out of
  const lineHeight = 1.164;  // of a label, in its type's size: DejaVu Sans's ascent and descent

  // The drawing shown, as the view needs it: its box's size, what it draws there at scale 1
  // ([left, top, right, bottom]), where a vertex's centre is there, and how high its labels
  // are there. Worked out again only when the drawing or its box has changed. A box only
  // resized, as when the step line above it takes another line, refits the drawing in it: the
  // view is changed to match, so that the drawing stays where it was on the screen.
  function measured() {
    const svg = drawing.firstElementChild.firstElementChild;
    const box = svg.getAttribute("viewBox");
    const [width, height] = [drawing.clientWidth, drawing.clientHeight];
    const last = view.measured;
    if (last && last.svg === svg && last.box === box && last.width === width &&
        last.height === height) {
      return last;
    }
    const [bx, by, bw, bh] = box.split(" ").map(Number);
    const k = Math.min(width / bw, height / bh);  // as the SVG fits its box, centred
    const [ox, oy] = [(width - bw * k) / 2, (height - bh * k) / 2];
    const [tx, ty] = Layout.shiftOf(svg.querySelector("g.graph").getAttribute("transform"));
    const at = (v) => {
      const ellipse = document.getElementById("v" + v).querySelector("ellipse");
      return [ox + (Number(ellipse.getAttribute("cx")) + tx - bx) * k,
              oy + (Number(ellipse.getAttribute("cy")) + ty - by) * k];
    };
    if (last && last.svg === svg && last.box === box) {
      const scale = view.scale * last.k / k;
      view.x += view.scale * last.content[0] - scale * ox;
      view.y += view.scale * last.content[1] - scale * oy;
      view.scale = scale;
    }
    // Worked out from the type's size, not measured: a browser's box around a text is its own,
    // Firefox's half as high again as Chromium's for small type.
    const label = Number(drawing.querySelector("text.name").getAttribute("font-size")) * k *
                  lineHeight;
    view.measured = { svg, box, width, height, k, at, label,
                      content: [ox, oy, ox + bw * k, oy + bh * k] };
    return view.measured;
  }

  // Follows what the move shown is about (about: the vertices, the first first, and how many of
  // them must stay in view; null for nothing, as in the contrast), where the view follows the
  // move; kept, to be followed again when the drawing's box changes.
  function follow(about) {
    focus = about;
    if (!view.follow || !focus) return;
    const m = measured();
    let scale = m.label >= readable() ? 1 : Math.min(12, readable() * 1.125 / m.label);
    // The move's own vertices (the first needed) are not left out for larger type: the view
    // zooms out until they fit inside the margins, as far as labels of 16 px and a little more
    // (or the whole drawing); past that the first of them, the vertex scanned, is kept.
    const own = focus.points.slice(0, focus.needed).map(m.at);
    const span = (k) => Math.max(...own.map((p) => p[k])) - Math.min(...own.map((p) => p[k]));
    const room = 1 - 2 * followMargin;
    const least = Math.max(1, 17 / m.label);
    scale = Math.max(least, Math.min(scale, m.width * room / (span(0) || 1),
                                     m.height * room / (span(1) || 1)));
    Object.assign(view, Layout.follow(view, scale, m.width, m.height, m.content,
                                      focus.points.map(m.at), focus.needed, followMargin));
    show();
  }
  window.addEventListener("resize", () => follow(focus));

  // A black screen over the whole page (B), as a presenter's clicker asks for one.
  function blank(on) {
    document.body.classList.toggle("blank", on);
  }

  return { zoom, fit, toggleFull, follow, tookDrag, blank };
}());
