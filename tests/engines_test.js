// The page in two browser engines: Debian's Chromium and Debian's Firefox, both driven by
// puppeteer-core (Firefox through WebDriver BiDi), neither downloaded. node --test:
//
//   GRAPH_PATHS_PROGRAM=build/graph-paths GRAPH_PATHS_NODE_MODULES=build/npm/node_modules \
//   CHROMIUM=/usr/bin/chromium FIREFOX=/usr/bin/firefox-esr node --test tests/engines_test.js
//
// On graphs a course uses, the same keys and clicks are given to both, and at every move what
// the page shows is read from each: every vertex's and edge's classes and computed looks, the
// step line, the sentence, the queue or the stack, the table, the answer to a vertex chosen, the
// guess's question, in each search and in their contrast. Firefox must show exactly what Chromium shows, state by state, and neither may log
// an error. Without scripts, each shows the drawing of the search's end.
"use strict";

const test = require("node:test");
const assert = require("node:assert");
const fs = require("node:fs");
const os = require("node:os");
const path = require("node:path");
const { execFileSync } = require("node:child_process");

const puppeteer = require(path.join(process.env.GRAPH_PATHS_NODE_MODULES, "puppeteer-core"));

const RING = "8\n0 1\n1 2\n2 3\n3 4\n4 5\n0 5\n1 4\n6 7\n-1 -1\n0\n";
const TREE = "7\n0 1\n0 2\n1 3\n1 4\n2 5\n2 6\n-1 -1\n0\n";
const GRID = "9\n0 1\n1 2\n3 4\n4 5\n6 7\n7 8\n0 3\n3 6\n1 4\n4 7\n2 5\n5 8\n-1 -1\n4\n";

// What the page shows, read inside it once the address has followed the move (the page writes
// it two animation frames after the move); looks as numbers and colours without units, so that
// the two engines' ways of writing them do not differ.
async function readPage() {
  await new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(
    () => setTimeout(resolve, 0))));
  const look = (shape) => {
    const c = getComputedStyle(shape);
    return [c.fill, c.stroke, parseFloat(c.strokeWidth), c.strokeDasharray.replace(/px/g, ""),
            c.visibility].join(" ");
  };
  const text = (id) => document.getElementById(id).textContent;
  return {
    vertices: Array.from(document.querySelectorAll("#drawing g.node")).sort(
      (a, b) => a.id.localeCompare(b.id)).map((e) => [e.id, e.getAttribute("class"),
                                                       e.getAttribute("aria-label"),
                                                       look(e.querySelector("ellipse")),
                                                       e.querySelector("text.distance").textContent]),
    edges: Array.from(document.querySelectorAll("#drawing .edge")).sort(
      (a, b) => a.id.localeCompare(b.id)).map((e) => [e.id, e.getAttribute("class"), look(e)]),
    status: text("status"),
    narration: text("narration"),
    answer: text("answer"),
    queue: Array.from(document.querySelectorAll("#queue li")).map((e) => e.textContent + e.className),
    rows: Array.from(document.querySelectorAll("#arrays tbody tr")).map(
      (r) => r.textContent + r.className),
    trace: Array.from(document.querySelectorAll("#trace .line")).filter(
      (e) => e.checkVisibility()).map((e) => e.textContent),
    code: Array.from(document.querySelectorAll("#code .line.current, #depth-code .line.current"))
      .map((e) => e.textContent),
    stack: Array.from(document.querySelectorAll("#stack li")).map((e) => e.textContent + e.className),
    heading: text("heading"),
    hash: location.hash,
    layout: text("layout"),
  };
}

// Opens the page in a browser, gives it the keys and clicks of a lesson, and answers what it
// showed after each, and the errors it logged.
async function lesson(browser, page, moves) {
  const tab = await browser.newPage();
  const errors = [];
  tab.on("pageerror", (error) => errors.push(error.message));
  tab.on("console", (message) => { if (message.type() === "error") errors.push(message.text()); });
  await tab.setViewport({ width: 1280, height: 900 });
  await tab.goto("file://" + page);
  const seen = [];
  const read = async (what) => seen.push([what, await tab.evaluate(readPage)]);
  const press = async (key) => { await tab.keyboard.press(key); await read(key); };
  await read("open");
  for (let k = 0; k < moves; k += 1) await press("ArrowRight");
  await press("Home");
  await press("m");  // by steps
  await press("ArrowRight");
  await press("ArrowRight");
  await press("l");  // the other layout
  await press("ArrowLeft");
  await tab.click("#v3 ellipse");
  await read("click 3");
  const focus = (id) => tab.evaluate((v) => document.getElementById(v).focus(), id);
  await focus("v1");
  await press("Enter");
  await press("Escape");
  await press("End");
  await press("Home");
  await press("g");  // guess first: the question of the first step
  await focus("v1");
  await press(" ");
  // The depth-first search from the same root, by steps and then by moves; its guess; the
  // contrast of the two.
  await press("g");
  await press("d");
  for (let k = 0; k < moves / 2; k += 1) await press("ArrowRight");
  await press("m");
  await press("Home");
  for (let k = 0; k < moves; k += 1) await press("ArrowRight");
  await press("Home");
  await press("g");
  await focus("v2");
  await press(" ");
  await press("g");
  await press("c");
  await tab.click("#v2 ellipse");
  await read("click 2 in the contrast");
  await press("c");
  await tab.close();
  return { seen, errors };
}

// The browser, on a screen of its own size where one is given ([width, height]): Firefox's
// full screen takes the whole of its screen, which headless is 1366x768 unless told. Firefox's
// scripts are turned off for the whole browser (prefs), Chromium's for a tab.
async function launch(engine, screen, prefs) {
  if (engine === "firefox") {
    const env = screen ? { ...process.env, MOZ_HEADLESS_WIDTH: String(screen[0]),
                           MOZ_HEADLESS_HEIGHT: String(screen[1]) } : process.env;
    return puppeteer.launch({ browser: "firefox", executablePath: process.env.FIREFOX,
                              headless: true, env, extraPrefsFirefox: prefs });
  }
  const args = ["--disable-gpu", "--no-first-run", "--disable-background-networking",
                "--disable-component-update", "--disable-sync"];
  if (process.getuid && process.getuid() === 0) args.push("--no-sandbox");
  return puppeteer.launch({ browser: "chrome", executablePath: process.env.CHROMIUM,
                            headless: true, args });
}

test("Firefox shows what Chromium shows, move by move", { timeout: 240000 }, async (t) => {
  const work = fs.mkdtempSync(path.join(os.tmpdir(), "engines-"));
  const pages = Object.entries({ ring: RING, tree: TREE, grid: GRID }).map(([name, input]) => {
    const page = path.join(work, name + ".html");
    const out = execFileSync(process.env.GRAPH_PATHS_PROGRAM, ["--html", page], { input });
    // As many moves as lines of its trace and entries of its lists: more than enough to end.
    return { name, page, moves: out.toString().split("\n").length };
  });
  const shown = {};
  for (const engine of ["chromium", "firefox"]) {
    const browser = await launch(engine);
    try {
      shown[engine] = {};
      for (const { name, page, moves } of pages) {
        shown[engine][name] = await lesson(browser, page, moves);
      }
    } finally {
      await browser.close();
    }
  }
  for (const { name } of pages) {
    await t.test(name, () => {
      const chromium = shown.chromium[name];
      const firefox = shown.firefox[name];
      assert.deepStrictEqual(chromium.errors, []);
      assert.deepStrictEqual(firefox.errors, []);
      assert.ok(chromium.seen.some(([, s]) => s.status.includes("the search is over")));
      assert.ok(chromium.seen.some(([, s]) => s.answer.startsWith("Path from")));
      assert.ok(chromium.seen.some(([, s]) => s.status.includes("which vertices")));
      assert.ok(chromium.seen.some(([, s]) => s.heading.startsWith("Depth-first") &&
                                             s.status.includes("the search is over")));
      assert.ok(chromium.seen.some(([, s]) => s.status.includes("goes on the path next")));
      assert.ok(chromium.seen.some(([, s]) => s.status.includes("side by side")));
      chromium.seen.forEach(([what, state], k) => {
        assert.deepStrictEqual(firefox.seen[k], [what, state], `after ${what}, the ${k}th`);
      });
    });
  }
  fs.rmSync(work, { recursive: true, force: true });
});

// In full screen on a 1024x768 projector, the largest page zoomed in until its labels can be
// read, the move's vertex kept in view: at each move, the smallest label shown (as its type is
// drawn) and whether the vertex scanned is inside the drawing's box.
async function followed(browser, page) {
  const tab = await browser.newPage();
  await tab.setViewport({ width: 1024, height: 768 });
  await tab.goto("file://" + page + "#step=1.0");
  await tab.keyboard.press("f");
  const seen = [];
  const width = await tab.evaluate(() => innerWidth);
  assert.strictEqual(width, 1024, "full screen on a screen 1024 wide");
  for (let k = 0; k < 12; k += 1) {
    seen.push(await tab.evaluate(async () => {
      await new Promise((resolve) => requestAnimationFrame(() => setTimeout(resolve, 0)));
      const box = (e) => e.getBoundingClientRect();
      const picture = box(document.getElementById("picture"));
      // A label's height as its type is drawn: its box in its own units, scaled to the screen.
      // The box the screen gives a text is each engine's own, Firefox's half as high again.
      const labels = Array.from(document.querySelectorAll("#drawing text.name"), (t) => {
        const b = box(t);
        return { height: t.getBBox().height * t.getScreenCTM().a,
                 shown: b.bottom > picture.top && b.top < picture.bottom &&
                        b.right > picture.left && b.left < picture.right };
      }).filter((label) => label.shown);
      // The vertex scanned, which the view keeps in it whatever it examines.
      const g = document.querySelector("#drawing g.node.current") ||
                document.querySelector("#drawing g.node.examining");
      const b = box(g.querySelector("ellipse"));
      return { status: document.getElementById("status").textContent,
               label: Math.min(...labels.map((l) => l.height)),
               inside: b.left >= picture.left && b.right <= picture.right &&
                       b.top >= picture.top && b.bottom <= picture.bottom };
    }));
    await tab.keyboard.press("ArrowRight");
  }
  await tab.close();
  return seen;
}

test("in full screen, the largest page follows the move with labels a room can read, in both engines",
     { timeout: 120000 }, async (t) => {
  const work = fs.mkdtempSync(path.join(os.tmpdir(), "engines-"));
  const page = path.join(work, "largest.html");
  const input = execFileSync("awk", ["-f", path.join(__dirname, "..", "bench", "largest-graph.awk")]);
  execFileSync(process.env.GRAPH_PATHS_PROGRAM, ["--html", page],
               { input, stdio: ["pipe", "ignore", "inherit"] });
  try {
    for (const engine of ["chromium", "firefox"]) {
      const browser = await launch(engine, [1024, 768]);
      try {
        const seen = await followed(browser, page);
        await t.test(engine, () => {
          seen.forEach((move) => {
            assert.ok(move.label >= 16, move.status + ": labels of " + move.label + " px");
            assert.ok(move.inside, move.status + ": its vertex out of view");
          });
        });
      } finally {
        await browser.close();
      }
    }
  } finally {
    fs.rmSync(work, { recursive: true, force: true });
  }
});

test("without scripts, the page shows the drawing of the search's end, in both engines",
     { timeout: 60000 }, async (t) => {
  const work = fs.mkdtempSync(path.join(os.tmpdir(), "engines-"));
  const page = path.join(work, "ring.html");
  execFileSync(process.env.GRAPH_PATHS_PROGRAM, ["--html", page],
               { input: RING, stdio: ["pipe", "ignore", "inherit"] });
  try {
    for (const engine of ["chromium", "firefox"]) {
      const browser = await launch(engine, null, { "javascript.enabled": false });
      try {
        const tab = await browser.newPage();
        if (engine === "chromium") await tab.setJavaScriptEnabled(false);
        await tab.setViewport({ width: 1280, height: 900 });
        await tab.goto("file://" + page);
        const shown = await tab.evaluate(() => {
          const box = (selector) => {
            const r = document.querySelector(selector).getBoundingClientRect();
            return [r.width, r.height];
          };
          return { drawing: box("#drawing svg"), vertex: box("#v3 ellipse") };
        });
        await t.test(engine, () => {
          for (const [what, [width, height]] of Object.entries(shown)) {
            assert.ok(width > 20 && height > 20, "the " + what + " is " + width + "x" + height);
          }
        });
      } finally {
        await browser.close();
      }
    }
  } finally {
    fs.rmSync(work, { recursive: true, force: true });
  }
});
