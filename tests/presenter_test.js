// The page in front of a class, in Debian's Chromium and Debian's Firefox (puppeteer-core, no
// browser downloaded), by geometry and computed style: a clicker's keys wherever the focus is,
// the menu inside the window on every screen, full screen that keeps still with type a room can
// read, the contrast's labels, both searches in a textbook's words, the panes that keep the move
// in view, and no edge through a vertex it does not touch. node --test:
//
//   GRAPH_PATHS_PROGRAM=build/graph-paths GRAPH_PATHS_NODE_MODULES=build/npm/node_modules \
//   CHROMIUM=/usr/bin/chromium FIREFOX=/usr/bin/firefox-esr node --test tests/presenter_test.js
"use strict";

const test = require("node:test");
const assert = require("node:assert");
const fs = require("node:fs");
const os = require("node:os");
const path = require("node:path");
const { execFileSync } = require("node:child_process");

const puppeteer = require(path.join(process.env.GRAPH_PATHS_NODE_MODULES, "puppeteer-core"));

// The course's graphs, as a teacher types them.
const grid = (rows, columns) => {
  const pairs = [];
  for (let r = 0; r < rows; r += 1) {
    for (let c = 0; c < columns; c += 1) {
      const v = r * columns + c;
      if (c + 1 < columns) pairs.push([v, v + 1]);
      if (r + 1 < rows) pairs.push([v, v + columns]);
    }
  }
  return rows * columns + "\n" + pairs.map((p) => p.join(" ")).join("\n") + "\n-1 -1\n0\n";
};
const GRAPHS = {
  triangle: "3\n0 1\n0 2\n1 2\n-1 -1\n0\n",
  tree: "7\n0 1\n0 2\n1 3\n1 4\n2 5\n2 6\n-1 -1\n0\n",
  grid: grid(4, 5),
  chord: "8\n0 1\n1 2\n2 3\n3 4\n4 5\n5 6\n6 7\n7 0\n2 6\n-1 -1\n0\n",
  parts: "6\n0 1\n1 2\n3 4\n4 5\n-1 -1\n0\n",
  star: "7\n0 1\n0 2\n0 3\n0 4\n0 5\n0 6\n-1 -1\n0\n",
};

// The browser, on a screen of its own size where one is given ([width, height]): Firefox's
// full screen takes the whole of its headless screen.
async function launch(engine, screen) {
  if (engine === "firefox") {
    const env = screen ? { ...process.env, MOZ_HEADLESS_WIDTH: String(screen[0]),
                           MOZ_HEADLESS_HEIGHT: String(screen[1]) } : process.env;
    return puppeteer.launch({ browser: "firefox", executablePath: process.env.FIREFOX,
                              headless: true, env });
  }
  const args = ["--disable-gpu", "--no-first-run", "--disable-background-networking",
                "--disable-component-update", "--disable-sync"];
  if (screen) args.push("--window-size=" + screen.join(","));
  if (process.getuid && process.getuid() === 0) args.push("--no-sandbox");
  return puppeteer.launch({ browser: "chrome", executablePath: process.env.CHROMIUM,
                            headless: true, args });
}

const work = fs.mkdtempSync(path.join(os.tmpdir(), "presenter-"));
const pages = {};
// The page the program writes for a graph, made once.
function pageOf(name) {
  if (!pages[name]) {
    pages[name] = path.join(work, name + ".html");
    const input = name === "largest"
      ? execFileSync("awk", ["-f", path.join(__dirname, "..", "bench", "largest-graph.awk")])
      : GRAPHS[name];
    execFileSync(process.env.GRAPH_PATHS_PROGRAM, ["--html", pages[name]],
                 { input, stdio: ["pipe", "ignore", "inherit"] });
  }
  return pages[name];
}

// Waits until the page has drawn what it was last asked to.
const settled = () => new Promise((resolve) => requestAnimationFrame(
  () => requestAnimationFrame(() => setTimeout(resolve, 0))));

// A tab on page name at address hash, in a window of size [width, height]; errors it logs go
// into errors.
async function open(browser, name, hash, size, errors) {
  const tab = await browser.newPage();
  tab.on("pageerror", (error) => errors.push(error.message));
  tab.on("console", (message) => { if (message.type() === "error") errors.push(message.text()); });
  await tab.setViewport({ width: size[0], height: size[1] });
  await tab.goto("file://" + pageOf(name) + (hash || ""));
  await tab.evaluate(settled);
  return tab;
}

// The move shown, as the address names it once the page has written it.
const at = (tab) => tab.evaluate(async () => {
  await new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(
    () => requestAnimationFrame(() => setTimeout(resolve, 0)))));
  return location.hash;
});
const status = (tab) => tab.evaluate(async () => {
  await new Promise((resolve) => requestAnimationFrame(() => setTimeout(resolve, 0)));
  return document.getElementById("status").textContent;
});

// Runs each case in both engines: body({ engine, u, errors, open }) with the engine's browser,
// on a screen of that size where one is given.
function inBothEngines(title, body, screen) {
  test(title, { timeout: 240000 }, async (t) => {
    for (const engine of ["chromium", "firefox"]) {
      const browser = await launch(engine, screen);
      const errors = [];
      try {
        await t.test(engine, async (u) => {
          await body({ engine, u, errors,
                       open: (name, hash, size) => open(browser, name, hash, size, errors) });
          assert.deepStrictEqual(errors, []);
        });
      } finally {
        await browser.close();
      }
    }
  });
}

// ---- A clicker's keys, wherever the focus is.

// Each case: where the focus is put, the keys then pressed, and the step line after each, as a
// pattern. The slider dragged or the speed list clicked leave every key to the page; Page Down
// and Page Up are the page's even in a control reached by Tab.
const CLICKER = [
  { title: "after the slider is dragged", focus: "drag",
    keys: [["PageDown", "#step=2.2"], ["PageDown", "#step=2"], ["PageUp", "#step=2.2"],
           ["ArrowRight", "#step=2"], ["ArrowLeft", "#step=2.2"]] },
  { title: "after the speed list is clicked", focus: "speed",
    keys: [["PageDown", "#step=1.0"], ["PageDown", "#step=1.1"], ["PageUp", "#step=1.0"]] },
  { title: "on the slider reached by Tab", focus: "tab-slider",
    keys: [["PageDown", "#step=1.0"], ["ArrowRight", "#step=1.1"], ["PageUp", "#step=1.0"]] },
  { title: "on the speed list reached by Tab", focus: "tab-speed",
    keys: [["PageDown", "#step=1.0"], ["PageDown", "#step=1.1"]] },
  { title: "on a button", focus: "button",
    keys: [["PageDown", "#step=1.0"], ["ArrowRight", "#step=1.1"]] },
];

inBothEngines("a clicker's keys step the page wherever the focus is", async ({ u, open }) => {
  for (const c of CLICKER) {
    await u.test(c.title, async () => {
      const tab = await open("tree", "", [1366, 768]);
      const speed = await tab.$eval("#speed", (s) => s.value);
      if (c.focus === "drag") {
        // The slider dragged with the mouse to its third place, as a presenter does.
        const box = await (await tab.$("#slider")).boundingBox();
        const max = await tab.$eval("#slider", (s) => Number(s.max));
        const y = box.y + box.height / 2;
        await tab.mouse.move(box.x + 4, y);
        await tab.mouse.down();
        for (let k = 1; k <= 8; k += 1) {
          await tab.mouse.move(box.x + 4 + (box.width - 8) * (k / 8) * (6.5 / max), y);
        }
        await tab.mouse.up();
        assert.strictEqual(await at(tab), "#step=2.2");
        await tab.keyboard.press("f");
        assert.ok(await tab.evaluate(() => document.body.classList.contains("full")),
                  "F goes to full screen after a drag");
        await tab.keyboard.press("f");
        await tab.keyboard.press("ArrowLeft");
      } else if (c.focus === "speed") {
        await tab.click("#speed");
        await tab.keyboard.press("Escape");
      } else if (c.focus.startsWith("tab-")) {
        const id = c.focus.slice(4);
        await tab.evaluate(() => document.getElementById("play").focus());
        while (await tab.evaluate(() => document.activeElement.id) !== id) {
          await tab.keyboard.press("Tab");
        }
      } else {
        await tab.focus("#first");
      }
      for (const [key, expected] of c.keys) {
        await tab.keyboard.press(key);
        assert.strictEqual(await at(tab), expected, "after " + key);
      }
      assert.strictEqual(await tab.$eval("#speed", (s) => s.value), speed, "the speed kept");
      await tab.close();
    });
  }

  await u.test("a guess: Page Down reveals it, then asks the next", async () => {
    const tab = await open("tree", "", [1366, 768]);
    await tab.keyboard.press("g");
    assert.match(await status(tab), /^Step 1 of 7: which vertices will this step find\?/);
    await tab.focus("#slider");
    await tab.keyboard.press("PageDown");
    await tab.waitForFunction(() => /^(Right|Not quite)/.test(
      document.getElementById("narration").textContent), { timeout: 5000 });
    await tab.keyboard.press("PageDown");
    assert.match(await status(tab), /^Step 2 of 7: which vertices/);
    await tab.keyboard.press("PageUp");
    assert.match(await status(tab), /^Step 1 of 7: which vertices/);
    await tab.close();
  });

  await u.test("B blanks the screen, and any key shows it again", async () => {
    const tab = await open("tree", "#step=1.0", [1366, 768]);
    const black = () => tab.evaluate(() => getComputedStyle(document.body, "::after").backgroundColor);
    await tab.keyboard.press("b");
    assert.strictEqual(await black(), "rgb(0, 0, 0)");
    await tab.keyboard.press("PageDown");
    assert.notStrictEqual(await black(), "rgb(0, 0, 0)");
    assert.strictEqual(await at(tab), "#step=1.0", "the key that shows it moves nothing");
    await tab.close();
  });
});

// ---- The menu More, inside the window on every screen.

// Phones upright and sideways, half a laptop, tablets, a laptop at 200% (683x384), projectors.
const SCREENS = [[320, 568], [390, 844], [844, 390], [683, 768], [768, 1024], [683, 384],
                 [1024, 768], [1366, 768], [1920, 1080]];

inBothEngines("the menu opens inside the window and closes as a menu does", async ({ u, open }) => {
  for (const size of SCREENS) {
    await u.test(size.join("x"), async () => {
      const tab = await open("chord", "#step=2.1", size);
      await tab.click("#menu summary");
      const seen = await tab.evaluate(async () => {
        await new Promise((resolve) => requestAnimationFrame(() => setTimeout(resolve, 0)));
        const panel = document.querySelector(".menu-panel");
        const r = panel.getBoundingClientRect();
        const s = document.querySelector("#menu summary").getBoundingClientRect();
        // Every control in it reached: scrolled into view inside the panel, it is inside the
        // window, and nothing else stands over its middle.
        const reached = Array.from(panel.querySelectorAll("button, input")).map((b) => {
          b.scrollIntoView({ block: "nearest" });
          const c = b.getBoundingClientRect();
          const over = document.elementFromPoint((c.left + c.right) / 2, (c.top + c.bottom) / 2);
          return [b.id, c.left >= 0 && c.right <= innerWidth && c.top >= 0 &&
                        c.bottom <= innerHeight && over !== null &&
                        (over === b || b.contains(over) || over.contains(b))];
        });
        return { panel: [r.left, r.top, r.right, r.bottom], inner: [innerWidth, innerHeight],
                 coversButton: r.top < s.bottom && r.bottom > s.top && r.left < s.right &&
                               r.right > s.left,
                 reached };
      });
      const [left, top, right, bottom] = seen.panel;
      assert.ok(left >= 0 && top >= 0 && right <= seen.inner[0] && bottom <= seen.inner[1],
                "the panel at " + seen.panel.map(Math.round) + " in " + seen.inner);
      assert.ok(!seen.coversButton, "the panel covers its button");
      for (const [id, ok] of seen.reached) assert.ok(ok, id + " cannot be reached");
      await tab.close();
    });
  }

  await u.test("Escape, a click outside and the focus leaving close it", async () => {
    const tab = await open("chord", "#step=2.1", [1024, 768]);
    const isOpen = () => tab.$eval("#menu", (m) => m.open);
    await tab.click("#menu summary");
    await tab.focus("#contrast");
    await tab.keyboard.press("Escape");
    assert.strictEqual(await isOpen(), false, "Escape");
    assert.strictEqual(await tab.evaluate(() => document.activeElement.tagName), "SUMMARY");
    assert.match(await status(tab), /^Step 2 of /, "Escape did nothing else");
    await tab.click("#menu summary");
    await tab.mouse.click(5, 700);
    assert.strictEqual(await isOpen(), false, "a click outside");
    await tab.click("#menu summary");
    await tab.focus("#letter-keys");
    await tab.keyboard.press("Tab");
    assert.strictEqual(await isOpen(), false, "the focus leaving");
    await tab.close();
  });
});

// ---- The input, to hand to the program: inside the window, its lines readable, the page's keys
// its own while it is open.

inBothEngines("the input opens inside the window with the lines the program reads", async ({ u, open }) => {
  for (const size of [[320, 568], [390, 844], [1024, 768], [1920, 1080]]) {
    await u.test(size.join("x"), async () => {
      const tab = await open("chord", "#root=3&step=2", size);
      await tab.keyboard.press("i");
      const seen = await tab.evaluate(async () => {
        await new Promise((resolve) => requestAnimationFrame(() => setTimeout(resolve, 0)));
        const dialog = document.getElementById("input-dialog");
        const box = document.getElementById("input");
        const r = dialog.getBoundingClientRect();
        // Each button shown, and under its own middle: not cut off by the dialog's edge.
        const buttons = Array.from(dialog.querySelectorAll("button")).filter((b) => !b.hidden)
          .map((b) => {
            const c = b.getBoundingClientRect();
            const hit = document.elementFromPoint((c.left + c.right) / 2, (c.top + c.bottom) / 2);
            return [b.id, hit === b || b.contains(hit)];
          });
        return { open: dialog.open, box: [r.left, r.top, r.right, r.bottom], buttons,
                 inner: [innerWidth, innerHeight], lines: box.value,
                 type: parseFloat(getComputedStyle(box).fontSize),
                 focus: document.activeElement.id };
      });
      assert.ok(seen.open, "not open");
      const [left, top, right, bottom] = seen.box;
      assert.ok(left >= 0 && top >= 0 && right <= seen.inner[0] && bottom <= seen.inner[1],
                "the dialog at " + seen.box.map(Math.round) + " in " + seen.inner);
      assert.strictEqual(seen.lines, "8\n0 1\n1 2\n2 3\n3 4\n4 5\n5 6\n6 7\n0 7\n2 6\n-1 -1\n3\n");
      assert.ok(seen.type >= 16, "its lines in " + seen.type + " px");
      for (const [id, reached] of seen.buttons) assert.ok(reached, id + " cut off");
      assert.strictEqual(seen.focus, "input");
      await tab.focus("#copy-input");
      await tab.keyboard.press("PageDown");
      await tab.keyboard.press("Escape");
      assert.strictEqual(await tab.$eval("#input-dialog", (d) => d.open), false, "Escape");
      assert.match(await status(tab), /^Step 2 of /, "a key went to the page behind it");
      await tab.close();
    });
  }
});

inBothEngines("a session applied in the input is shown, kept, saved, given back and undone", async ({ u, open }) => {
  const tab = await open("chord", "", [1024, 768]);
  await tab.evaluate(() => localStorage.clear());
  const shown = () => tab.evaluate(async () => {
    await new Promise((resolve) => requestAnimationFrame(() => setTimeout(resolve, 0)));
    return [document.querySelectorAll("#drawing g.node").length,
            document.getElementById("status").textContent];
  });
  await tab.keyboard.press("i");
  await tab.$eval("#input", (box, text) => { box.value = text; }, GRAPHS.grid);
  // The page opens again on it: waited for by what it shows, as Firefox tells no navigation.
  const vertices = async (count) => {
    for (let tries = 0; tries < 100; tries += 1) {
      await new Promise((resolve) => setTimeout(resolve, 100));
      const now = await tab.evaluate(() => document.querySelectorAll("#drawing g.node").length)
        .catch(() => -1);  // between two documents
      if (now === count) return;
    }
    assert.fail("never " + count + " vertices");
  };
  await tab.click("#apply");
  await vertices(20);
  assert.deepStrictEqual(await shown(), [20, "Step 0 of 20 (move 1 of 1): Enqueue 0, queue: 0"]);
  await tab.reload();
  assert.deepStrictEqual(await shown(), [20, "Step 0 of 20 (move 1 of 1): Enqueue 0, queue: 0"],
                         "not kept over a reload");
  // A copy saved opens on it wherever it is opened, with nothing kept for it there, its scripts
  // let through by its policy as the program wrote it.
  await catchSaves(tab);
  await tab.$eval("#save-page", (button) => button.click());  // the menu's reach: its own test
  const copy = await tab.evaluate(async () => [await window.savedBlob.text(), window.savedBlob.type]);
  assert.strictEqual(copy[1], "text/html");
  const file = path.join(work, "chord-given-" + Math.random().toString(36).slice(2) + ".html");
  fs.writeFileSync(file, copy[0]);
  await tab.goto("file://" + file);
  await vertices(20);
  assert.deepStrictEqual(await shown(), [20, "Step 0 of 20 (move 1 of 1): Enqueue 0, queue: 0"]);
  await tab.keyboard.press("ArrowRight");
  assert.match(await status(tab), /^Step 1 of 20 \(move 1 of 3\): Dequeue 0/);
  await tab.keyboard.press("i");
  assert.strictEqual(await tab.$eval("#input", (box) => box.value), GRAPHS.grid);
  await tab.goto("file://" + pageOf("chord"));
  await vertices(20);
  // What cannot make a page is named, and nothing changes.
  await tab.keyboard.press("i");
  await tab.$eval("#input", (box) => { box.value = "3\n0 1\n"; });
  await tab.click("#apply");
  assert.match(await tab.$eval("#input-error", (e) => e.textContent), /^Line 3: the input ends/);
  await tab.click("#programs-graph");
  await vertices(8);
  assert.deepStrictEqual(await shown(), [8, "Step 0 of 8 (move 1 of 1): Enqueue 0, queue: 0"]);
  // Ctrl+Z takes that back: the grid again.
  await tab.keyboard.down("Control");
  await tab.keyboard.press("z");
  await tab.keyboard.up("Control");
  await vertices(20);
  await tab.close();
});

// ---- Editing the graph, in both engines: clicks, a drag and keys, and the program's own trace
// of the input the page then holds.

// What the program prints for input from its first Enqueue to the distanceTo array's values.
function printedFor(input) {
  const out = execFileSync(process.env.GRAPH_PATHS_PROGRAM, [], { input, encoding: "utf8" });
  const start = out.indexOf("Enqueue ");
  const heading = out.indexOf("The distanceTo[ ] array", start);
  return out.slice(start, out.indexOf("\n", out.indexOf("\n", heading) + 1) + 1);
}

inBothEngines("a graph edited by clicks, a drag and keys shows what the program prints for its input", async ({ open }) => {
  const tab = await open("chord", "", [1024, 768]);
  await tab.evaluate(() => localStorage.clear());
  const centre = (id) => tab.$eval(id, (g) => {
    const b = g.querySelector("ellipse").getBoundingClientRect();
    return [b.x + b.width / 2, b.y + b.height / 2];
  });
  const said = () => tab.$eval("#narration", (e) => e.textContent);
  await tab.keyboard.press("e");
  assert.strictEqual(await tab.$eval("#edit", (b) => b.getAttribute("aria-pressed")), "true");
  // Empty space: the point of the drawing's room farthest from every vertex and edge.
  const spot = await tab.evaluate(() => {
    const room = document.querySelector("#drawing svg").getBoundingClientRect();
    const points = [];
    document.querySelectorAll("#drawing .node ellipse").forEach((e) => {
      const b = e.getBoundingClientRect();
      points.push([b.x + b.width / 2, b.y + b.height / 2, b.width / 2]);
    });
    document.querySelectorAll("#drawing path.edge").forEach((p) => {
      const m = p.getScreenCTM();
      for (let k = 0; k <= 10; k += 1) {
        const q = p.getPointAtLength(p.getTotalLength() * k / 10);
        points.push([m.a * q.x + m.c * q.y + m.e, m.b * q.x + m.d * q.y + m.f, 0]);
      }
    });
    let best = null;
    for (let x = room.left + 60; x < room.right - 60; x += 10) {
      for (let y = room.top + 60; y < room.bottom - 60; y += 10) {
        const room = Math.min(...points.map(([px, py, r]) => Math.hypot(x - px, y - py) - r));
        if (!best || room > best[2]) best = [x, y, room];
      }
    }
    return best;
  });
  await tab.mouse.click(spot[0], spot[1]);
  assert.strictEqual(await said(), "Vertex 8 added, with no edges yet.");
  await tab.click("#v8");
  await tab.click("#v3");
  assert.match(await said(), /^Edge 8 to 3 added/);
  // A drag of 6, its edge to 7 following.
  const [x, y] = await centre("#v6");
  await tab.mouse.move(x, y);
  await tab.mouse.down();
  await tab.mouse.move(x + 20, y + 10);
  await tab.mouse.move(x + 40, y + 20);
  await tab.mouse.up();
  const [nx, ny] = await centre("#v6");
  assert.ok(Math.abs(nx - x - 40) < 2 && Math.abs(ny - y - 20) < 2, "6 not dragged: " + [nx - x, ny - y]);
  assert.strictEqual(await said(), "Vertex 6 moved.");
  // By keys: a vertex beside 1, joined to 2; then the edge 0-1 parted.
  await tab.$eval("#v1", (v) => v.focus());
  await tab.keyboard.press("n");
  await tab.keyboard.press("j");
  await tab.$eval("#v2", (v) => v.focus());
  await tab.keyboard.press("j");
  assert.match(await said(), /^Edge 9 to 2 added/);
  await tab.$eval("#v0", (v) => v.focus());
  await tab.keyboard.press("Enter");
  await tab.$eval("#v1", (v) => v.focus());
  await tab.keyboard.press("Enter");
  assert.strictEqual(await said(), "Edge 0 to 1 taken away.");
  await tab.keyboard.press("Escape");
  assert.strictEqual(await tab.$eval("#edit", (b) => b.getAttribute("aria-pressed")), "false");
  await tab.keyboard.press("i");
  const input = await tab.$eval("#input", (box) => box.value);
  await tab.keyboard.press("Escape");
  assert.match(input, /^10\n/);
  assert.match(input, /\n8 3\n9 2\n-1 -1\n0\n$/);
  assert.doesNotMatch(input, /\n(0 1|1 0)\n/);
  await tab.keyboard.press("End");
  await tab.keyboard.press("t");
  const trace = await tab.evaluate(async () => {
    await new Promise((resolve) => requestAnimationFrame(() => setTimeout(resolve, 0)));
    return Array.from(document.querySelectorAll("#trace .line"), (e) => e.textContent + "\n").join("");
  });
  assert.strictEqual(trace, printedFor(input));
  await tab.close();
});

// Keeps what the page hands the browser to save (window.savedBlob), and saves nothing.
const catchSaves = (tab) => tab.evaluate(() => {
  const make = URL.createObjectURL;
  URL.createObjectURL = (blob) => { window.savedBlob = blob; return make.call(URL, blob); };
  HTMLAnchorElement.prototype.click = () => {};
});

// ---- The contrast's labels: both values readable, outside the circle, in the page and the
// saved SVG.

inBothEngines("the contrast's two values stand below their vertex, dark on light", async ({ u, open }) => {
  for (const name of ["triangle", "chord", "grid"]) {
    await u.test(name, async () => {
      const tab = await open(name, "#search=both", [1366, 768]);
      // The saved drawing, caught as the page hands it to the browser.
      await catchSaves(tab);
      await tab.keyboard.press("s");
      const seen = await tab.evaluate(async () => {
        const box = (e) => e.getBoundingClientRect();
        const picture = box(document.getElementById("picture"));
        const labels = Array.from(document.querySelectorAll("#drawing g.node.deeper"), (g) => {
          const text = g.querySelector("text.distance");
          const [t, ellipse] = [box(text), g.querySelector("ellipse")];
          const style = getComputedStyle(text);
          // Its top, as its type is drawn, below the circle, in the drawing's own units.
          const top = Number(text.getAttribute("y")) - 0.8 * Number(text.getAttribute("font-size"));
          const bottom = Number(ellipse.getAttribute("cy")) + Number(ellipse.getAttribute("ry"));
          return { text: text.textContent, fill: style.fill, halo: style.stroke,
                   below: top >= bottom, shown: t.left >= picture.left &&
                   t.right <= picture.right && t.top < picture.bottom };
        });
        const saved = new DOMParser().parseFromString(await window.savedBlob.text(), "image/svg+xml");
        const savedLabels = Array.from(saved.querySelectorAll("g.node.deeper text.distance"),
                                       (t) => t.getAttribute("style"));
        return { labels, savedLabels, heading: document.getElementById("heading").textContent };
      });
      assert.match(seen.heading, /^Breadth-first and depth-first search from vertex 0/);
      assert.ok(seen.labels.length > 0, "a vertex deeper in depth-first search");
      for (const label of seen.labels) {
        assert.match(label.text, /^d=\d+, depth \d+$/);
        assert.ok(label.below && label.shown, label.text + " below its vertex, in the picture");
        assert.strictEqual(label.fill, "rgb(0, 0, 0)");
        assert.strictEqual(label.halo, "rgb(255, 255, 255)");
      }
      assert.strictEqual(seen.savedLabels.length, seen.labels.length);
      for (const style of seen.savedLabels) {
        assert.match(style, /fill: rgb\(0, 0, 0\)/);
        assert.match(style, /stroke: rgb\(255, 255, 255\)/);
      }
      await tab.close();
    });
  }
});

// ---- Full screen: a fixed frame, the move in it, type a room reads, the search named.

// At each move of a course graph in full screen: the drawing's box, the smallest label and
// type shown, whether the vertices the move is about are inside the box, and the step line.
async function throughFullScreen(tab, moves) {
  await tab.keyboard.press("f");
  const seen = [];
  for (let k = 0; k < moves; k += 1) {
    seen.push(await tab.evaluate(async () => {
      await new Promise((resolve) => requestAnimationFrame(() => setTimeout(resolve, 0)));
      const box = (e) => e.getBoundingClientRect();
      const picture = box(document.getElementById("picture"));
      const inside = (b) => b.left >= picture.left - 1 && b.right <= picture.right + 1 &&
                            b.top >= picture.top - 1 && b.bottom <= picture.bottom + 1;
      const labels = Array.from(document.querySelectorAll("#drawing text.name"), (t) => ({
        size: t.getBBox().height * t.getScreenCTM().a, shown: inside(box(t)) }))
        .filter((l) => l.shown).map((l) => l.size);
      const about = ["current", "examining"].map((c) => {
        const g = document.querySelector("#drawing g.node." + c);
        return g ? inside(box(g.querySelector("ellipse"))) : true;
      });
      const size = (id) => parseFloat(getComputedStyle(document.getElementById(id)).fontSize);
      const queue = document.querySelector("#queue-section:not([hidden]) .box, #stack-section:not([hidden]) .box");
      const row = queue ? box(queue) : null;
      return { picture: [picture.left, picture.top, picture.width, picture.height].map(Math.round),
               label: Math.min(...labels), about,
               sentence: size("narration"), status: size("status"),
               queue: queue ? parseFloat(getComputedStyle(queue).fontSize) : 99,
               // Its first box shown whole, in the window.
               queueShown: !row || (row.height > 10 && row.top >= 0 && row.bottom <= innerHeight &&
                 queue.contains(document.elementFromPoint((row.left + row.right) / 2,
                                                          (row.top + row.bottom) / 2))),
               // What stands before the step line: Firefox gives the rule, Chromium its text.
               named: getComputedStyle(document.getElementById("status"), "::before").content
                 .replace("attr(data-search)", document.getElementById("status").dataset.search),
               line: document.getElementById("status").textContent };
    }));
    await tab.keyboard.press("PageDown");
  }
  return seen;
}

const FULL = [
  ["grid", "", 1024, 768, 40], ["grid", "#search=depth", 1024, 768, 40],
  ["chord", "", 1920, 1080, 30], ["largest", "#step=1.0", 1024, 768, 40],
  ["chord", "#search=depth", 390, 844, 20], ["grid", "", 390, 844, 20],
];

inBothEngines("full screen keeps a fixed frame, the move in it, and type a room reads", async ({ u, open, engine }) => {
  for (const [name, hash, width, height, moves] of FULL) {
    if (engine === "firefox" && width !== 1024) continue;  // its headless screen is the launch's
    await u.test(name + hash + " at " + width + "x" + height, async () => {
      const tab = await open(name, hash, [width, height]);
      const seen = await throughFullScreen(tab, moves);
      const least = 24 * Math.min(height / 768, width / 1024) - 0.5;
      // Labels a room reads at most moves; at the others, 16 px at least, for the view zooms
      // out to keep the vertex scanned and the one it examines both in it.
      const large = seen.filter((move) => move.label >= least).length;
      assert.ok(large >= seen.length * 0.66, large + " of " + seen.length + " moves with labels of " + least + " px");
      seen.forEach((move) => {
        // On a phone the sentence is whole, however long, and the drawing below it moves.
        if (width >= 1024) assert.deepStrictEqual(move.picture, seen[0].picture, move.line + ": the drawing's box moved");
        assert.ok(move.queueShown, move.line + ": the queue or the stack not shown");
        // The vertex scanned always; the one it examines too, but where labels at 16 px
        // cannot hold both.
        assert.ok(move.about[0], move.line + ": the vertex scanned out of view");
        assert.ok(move.about[1] || move.label < 20, move.line + ": the vertex examined out of view");
        assert.ok(move.label >= 15.5, move.line + ": labels of " + move.label + " px");
        assert.ok(move.sentence >= least && move.status >= least && move.queue >= least,
                  move.line + ": type of " + [move.sentence, move.status, move.queue] + " px");
        assert.match(move.named, hash.includes("depth") ? /Depth-first from 0/ : /Breadth-first from/);
      });
      await tab.close();
    });
  }
}, [1024, 768]);

// ---- Both searches in a textbook's words: depth, an entry named by its vertex, moves from 1.

const WORDS = [
  ["chord", "#search=depth&step=7.1", /^Step 7 of 7 \(move 2 of \d+\): 7's entry 1 of 2, vertex 6, path: /,
   /^6, entry 1 of 2 in 7's list, was visited before, at depth 6 in the search's tree/],
  ["chord", "#search=depth&step=1.1", /^Step 1 of 7 \(move 2 of \d+\): 1's entry 1 of 2, vertex 0/,
   /^0, entry 1 of 2 in 1's list, was visited before, at depth 0/],
  ["chord", "#step=1.1", /^Step 1 of 8 \(move 2 of 3\): Dequeue 0/,
   /^1, entry 1 of 2 in 0's list, is new: wasVisited\[1\] = true, distanceTo\[1\] = /],
];

inBothEngines("both searches are told in a textbook's words", async ({ u, open }) => {
  for (const [name, hash, line, sentence] of WORDS) {
    await u.test(name + hash, async () => {
      const tab = await open(name, hash, [1366, 768]);
      const seen = await tab.evaluate(() => ({
        line: document.getElementById("status").textContent,
        sentence: document.getElementById("narration").textContent,
        labels: Array.from(document.querySelectorAll("#drawing text.distance"), (t) => t.textContent)
          .filter(Boolean),
        stack: Array.from(document.querySelectorAll("#stack .end"), (e) => e.textContent),
      }));
      assert.match(seen.line, line);
      assert.match(seen.sentence, sentence);
      const depth = hash.includes("depth");
      for (const label of seen.labels) assert.match(label, depth ? /^depth \d+$/ : /^d=\d+$/);
      if (depth) for (const end of seen.stack) assert.match(end, /entry \d+ of \d+, vertex \d+|list done/);
      await tab.close();
    });
  }
});

// ---- The panes keep the move in view: the stack whole, the code's marked lines, the row
// just set.

inBothEngines("the panes beside the drawing keep the move in view", async ({ u, open }) => {
  const within = (tab, box, selector) => tab.evaluate((b, s) => {
    const r = document.getElementById(b).getBoundingClientRect();
    return Array.from(document.querySelectorAll(s), (e) => {
      const c = e.getBoundingClientRect();
      return c.top >= r.top - 1 && c.bottom <= r.bottom + 1;
    });
  }, box, selector);
  for (const size of [[1366, 768], [1024, 768]]) {
    await u.test("the stack of a path of six, at " + size.join("x"), async () => {
      const tab = await open("chord", "#search=depth&step=5.1", size);
      const shown = await within(tab, "stack", "#stack li");
      assert.ok(shown.length >= 6 && shown.every(Boolean), "stack rows shown: " + shown);
      await tab.close();
    });
    await u.test("the code's marked lines and the row just set, at " + size.join("x"), async () => {
      const tab = await open("grid", "#step=1.0", size);
      for (let k = 0; k < 25; k += 1) {
        await tab.keyboard.press("PageDown");
        const code = await within(tab, "code", "#code .line.current");
        assert.ok(code[0], "the first line marked, at move " + k);
        if (size[0] === 1366) {
          assert.ok(code.filter(Boolean).length >= code.length - 1,
                    "every line marked but the last, at move " + k + ": " + code);
        }
        // The row of the vertex examined, where the move has just set it.
        const v = await tab.evaluate(() => {
          const g = document.querySelector("#drawing g.node.examining.new");
          return g ? Number(g.id.slice(1)) : -1;
        });
        if (v >= 0) {
          const row = await within(tab, "arrays-box", "#arrays tbody tr:nth-child(" + (v + 1) + ")");
          assert.ok(row[0], "the row just set, " + v + ", at move " + k);
        }
      }
      await tab.close();
    });
  }
});

// ---- A tablet or half a laptop: one column, the code and the table as wide as the window.

inBothEngines("a window 683 to 800 px wide reads the code and the table in one column", async ({ u, open }) => {
  for (const size of [[683, 768], [768, 1024], [800, 600]]) {
    await u.test(size.join("x"), async () => {
      const tab = await open("grid", "#step=2.2", size);
      const seen = await tab.evaluate(() => {
        const code = document.getElementById("code").getBoundingClientRect();
        const heads = Array.from(document.querySelectorAll("#arrays thead th"), (th) => {
          const r = th.getBoundingClientRect();
          return [r.left, r.right, th.scrollWidth <= th.clientWidth + 1];
        });
        return { code: code.width, heads, inner: innerWidth };
      });
      assert.ok(seen.code >= seen.inner * 0.8, "the code " + seen.code + " px wide of " + seen.inner);
      seen.heads.forEach(([left, right, fits], k) => {
        assert.ok(fits, "header " + k + " cut");
        if (k > 0) assert.ok(left >= seen.heads[k - 1][1] - 1, "headers " + (k - 1) + " and " + k + " overlap");
      });
      await tab.close();
    });
  }
});

// ---- A phone: the answer to a vertex tapped in view.

inBothEngines("on a phone, the answer to a vertex tapped is in view", async ({ u, open }) => {
  for (const size of [[390, 844], [844, 390], [768, 1024]]) {
    await u.test(size.join("x"), async () => {
      const tab = await open("chord", "#step=3", size);
      await tab.click("#v3 ellipse");
      const inView = () => tab.evaluate(() => {
        const r = document.getElementById("answer").getBoundingClientRect();
        const b = document.getElementById("reroot").getBoundingClientRect();
        return [r.top >= 0 && r.bottom <= innerHeight, b.top >= 0 && b.bottom <= innerHeight,
                document.getElementById("answer").textContent];
      });
      const [answer, button, text] = await inView();
      assert.ok(answer && button, "the answer in view: " + text);
      await tab.mouse.click(3, size[1] / 3);
      assert.match(await tab.$eval("#answer", (e) => e.textContent), /^Click a vertex/);
      await tab.close();
    });
  }
});

// ---- Slides: the move as a 16:9 slide, and a drawing with no background of Graphviz's.

// What the page hands the browser to save after key (S or Shift+S), parsed and measured.
async function saved(tab, key) {
  await catchSaves(tab);
  await tab.keyboard.down("Shift");
  if (key === "s") await tab.keyboard.up("Shift");
  await tab.keyboard.press(key === "s" ? "s" : "S");
  if (key !== "s") await tab.keyboard.up("Shift");
  return tab.evaluate(async () => {
    const svg = new DOMParser().parseFromString(await window.savedBlob.text(), "image/svg+xml")
      .documentElement;
    const texts = Array.from(svg.querySelectorAll(":scope > text"), (t) => t.textContent);
    const inner = svg.querySelector(":scope > svg");
    let label = 0;
    if (inner) {
      const [, , w, h] = inner.getAttribute("viewBox").split(/[ ,]+/).map(Number);
      const k = Math.min(Number(inner.getAttribute("width")) / w, Number(inner.getAttribute("height")) / h);
      label = k * Number(inner.querySelector("text.name").getAttribute("font-size"));
    }
    return { viewBox: svg.getAttribute("viewBox"), texts, label,
             vertices: svg.querySelectorAll("g.node").length,
             backgrounds: svg.querySelectorAll("g.graph > polygon").length,
             status: document.getElementById("status").textContent,
             narration: document.getElementById("narration").textContent };
  });
}

inBothEngines("a move saved as a slide holds the step, the sentence, the drawing, the queue and the legend", async ({ u, open }) => {
  for (const [name, hash] of [["chord", "#step=3.1"], ["chord", "#search=depth&step=3.1"], ["grid", "#step=5"]]) {
    await u.test(name + hash, async () => {
      const tab = await open(name, hash, [1366, 768]);
      const slide = await saved(tab, "S");
      assert.strictEqual(slide.viewBox, "0 0 1920 1080");
      assert.ok(slide.texts.includes(slide.status), "the step line");
      assert.ok(slide.texts.some((t) => slide.narration.startsWith(t)), "the sentence");
      assert.ok(slide.texts.some((t) => /^(Queue|Stack), /.test(t)), "the queue or the stack");
      assert.ok(slide.texts.some((t) => /not found yet|the root/.test(t)), "the legend");
      assert.ok(slide.vertices >= 8 && slide.backgrounds === 0);
      assert.ok(slide.label >= 16, "labels of " + slide.label + " px on the slide");
      const drawing = await saved(tab, "s");
      assert.strictEqual(drawing.backgrounds, 0, "Graphviz's own background left out");
      await tab.close();
    });
  }
});

// ---- No edge through a vertex it does not touch, in either layout, on seeded random graphs.

// A course graph of n vertices at random (seeded): a path through them all, so that it is one
// part, and as many more edges again at random, a cycle among them.
function randomGraph(seed, n) {
  let state = seed;
  const random = () => {
    state = (state * 1103515245 + 12345) % 2147483648;
    return state / 2147483648;
  };
  const pairs = new Set();
  for (let v = 1; v < n; v += 1) pairs.add(Math.floor(random() * v) + " " + v);
  while (pairs.size < 2 * n) {
    const [a, b] = [Math.floor(random() * n), Math.floor(random() * n)];
    if (a !== b && !pairs.has(b + " " + a)) pairs.add(a + " " + b);
  }
  return n + "\n" + [...pairs].join("\n") + "\n-1 -1\n0\n";
}

// The edges of the layout shown that come within a vertex's radius of a vertex they do not
// touch, on the screen: [edge, vertex] each.
const edgesThroughVertices = () => {
  const centre = (ellipse) => {
    const m = ellipse.getScreenCTM();
    const [x, y] = [Number(ellipse.getAttribute("cx")), Number(ellipse.getAttribute("cy"))];
    return [m.a * x + m.c * y + m.e, m.b * x + m.d * y + m.f,
            Number(ellipse.getAttribute("rx")) * Math.hypot(m.a, m.b)];
  };
  const vertices = Array.from(document.querySelectorAll("#drawing > .layout g.node"), (g) => {
    const ellipses = g.querySelectorAll("ellipse:not(.band):not(.ring)");
    return [Number(g.id.slice(1)), centre(ellipses[ellipses.length - 1])];
  });
  const through = [];
  document.querySelectorAll("#drawing > .layout path.edge").forEach((path) => {
    const ends = /^e(\d+)-(\d+)$/.exec(path.id);
    if (!ends) return;
    const m = path.getScreenCTM();
    const length = path.getTotalLength();
    const points = Array.from({ length: 41 }, (_, k) => {
      const p = path.getPointAtLength(length * k / 40);
      return [m.a * p.x + m.c * p.y + m.e, m.b * p.x + m.d * p.y + m.f];
    });
    for (const [v, [x, y, r]] of vertices) {
      if (v === Number(ends[1]) || v === Number(ends[2])) continue;
      if (points.some(([px, py]) => Math.hypot(px - x, py - y) < r - 0.5)) through.push([path.id, v]);
    }
  });
  return through;
};

inBothEngines("no edge passes through a vertex it does not touch, in either layout", async ({ u, open }) => {
  const sizes = [12, 20, 30, 45, 60];
  for (const [k, n] of sizes.entries()) {
    const name = "random-" + n;
    GRAPHS[name] = randomGraph(7 + k, n);
    for (const [hash, keys] of [["", []], ["", ["l"]], ["#search=depth", ["l"]], ["#search=depth", []]]) {
      await u.test(name + hash + (keys.length ? " by distance" : " by shape"), async () => {
        const tab = await open(name, hash, [1366, 768]);
        // The page opens on its default layout; L is the other.
        const byShape = await tab.$eval("#layout", (b) => b.textContent.includes("shape"));
        if (byShape === (keys.length > 0)) await tab.keyboard.press("l");
        await tab.evaluate(settled);
        assert.deepStrictEqual(await tab.evaluate(edgesThroughVertices), []);
        await tab.close();
      });
    }
  }
});

test.after(() => fs.rmSync(work, { recursive: true, force: true }));
