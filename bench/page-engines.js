// bench/page-engines.js [PROGRAM]
// The largest page (largest-graph.awk: 200 vertices, 2000 edges) in both engines, headless
// Chromium and Firefox ESR, driven by Puppeteer: the time from navigation to the page ready (its
// script done, at the end of the DOMContentLoaded event) and to the first frame drawn after it,
// best and median of LOADS loads (5 unless set); then a move, MOVES times (200 unless set) in each
// search, a Right key dispatched at a moment picked within a frame and timed to the end of the
// next frame drawn, median and worst, as bench/page-moves.py times it; and the same in full
// screen, where the drawing, zoomed in until its labels can be read, follows the move. A load's
// time varies by half from one hour to the next on a shared machine, so AGAINST, where set, names
// another page (one an older build wrote of the same graph) loaded in turn with this one, and an
// empty page is loaded in turn too, for the browser's own part; each is reported the same way.
// Each load is in a new tab, as a page opened from a file manager is; then the same loads are
// made again one after another in one tab, which leaves out what a browser spends on a new tab
// (a tenth of a second in Firefox).
// Needs Graphviz, Node and the tests' npm folder (GRAPH_PATHS_NODE_MODULES,
// build/tests/npm/node_modules unless set); CHROMIUM and FIREFOX name the browsers
// (/usr/bin/chromium and /usr/bin/firefox-esr unless set).
"use strict";
const { execFileSync } = require("node:child_process");
const fs = require("node:fs");
const os = require("node:os");
const path = require("node:path");

const here = __dirname;
const modules = process.env.GRAPH_PATHS_NODE_MODULES ||
  path.join(here, "..", "build", "tests", "npm", "node_modules");
const puppeteer = require(path.join(modules, "puppeteer-core"));
const program = process.argv[2] || path.join(here, "..", "build", "graph-paths");
const loads = Number(process.env.LOADS || 5);
const moves = Number(process.env.MOVES || 200);

// Marks, from the page's first script on, when the page is ready and when its first frame after
// that is drawn: a message posted from that frame's callback comes once it is drawn.
const MARK_READY = `
document.addEventListener("DOMContentLoaded", () => {
  setTimeout(() => { window.benchReady = performance.now(); });
  requestAnimationFrame(() => {
    const channel = new MessageChannel();
    channel.port1.onmessage = () => { window.benchDrawn = performance.now(); };
    channel.port2.postMessage(0);
  });
});`;

// The keys, each at a moment picked within a frame, timed to the end of the next frame drawn.
async function timeMoves(count) {
  const frame = () => new Promise((resolve) => requestAnimationFrame(() => resolve()));
  const drawn = () => new Promise((resolve) => requestAnimationFrame(() => {
    const channel = new MessageChannel();
    channel.port1.onmessage = () => resolve(performance.now());
    channel.port2.postMessage(0);
  }));
  const pause = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
  const times = [];
  for (let k = 0; k < count; k += 1) {
    await frame();
    await pause((k * 7) % 16);
    const start = performance.now();
    document.dispatchEvent(new KeyboardEvent("keydown", { key: "ArrowRight", bubbles: true }));
    times.push((await drawn()) - start);
  }
  return times;
}

const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
};

async function launch(engine) {
  if (engine === "firefox") {
    return puppeteer.launch({ browser: "firefox", headless: true,
                              executablePath: process.env.FIREFOX || "/usr/bin/firefox-esr" });
  }
  const args = ["--disable-gpu", "--no-first-run", "--disable-background-networking",
                "--disable-component-update", "--disable-sync"];
  if (process.getuid && process.getuid() === 0) args.push("--no-sandbox");
  return puppeteer.launch({ browser: "chrome", headless: true, args,
                            executablePath: process.env.CHROMIUM || "/usr/bin/chromium" });
}

async function main() {
  const work = fs.mkdtempSync(path.join(os.tmpdir(), "page-engines-"));
  try {
    const graph = execFileSync("awk", ["-f", path.join(here, "largest-graph.awk")]);
    const page = path.join(work, "page.html");
    execFileSync(program, ["--html", page], { input: graph, stdio: ["pipe", "ignore", "inherit"] });
    const empty = path.join(work, "empty.html");
    fs.writeFileSync(empty, "<!DOCTYPE html><title>empty</title>");
    const loaded = [["", page], ...(process.env.AGAINST ? [[" (AGAINST)", process.env.AGAINST]] : []),
                    [" (an empty page)", empty]];
    for (const engine of ["chromium", "firefox"]) {
      const browser = await launch(engine);
      try {
        for (const oneTab of [false, true]) {
          const times = loaded.map(() => ({ ready: [], drawn: [] }));
          const newTab = async () => {
            const tab = await browser.newPage();
            await tab.setViewport({ width: 1366, height: 768 });
            await tab.evaluateOnNewDocument(MARK_READY);
            return tab;
          };
          const shared = oneTab ? await newTab() : null;
          for (let k = 0; k < loads; k += 1) {
            for (const [i, [, file]] of loaded.entries()) {
              const tab = shared || await newTab();
              await tab.goto("file://" + path.resolve(file) + "?" + k);
              await tab.waitForFunction(() => window.benchDrawn !== undefined);
              const [r, d] = await tab.evaluate(() => [window.benchReady, window.benchDrawn]);
              times[i].ready.push(r);
              times[i].drawn.push(d);
              if (!shared) await tab.close();
            }
          }
          if (shared) await shared.close();
          loaded.forEach(([what], i) => {
            const { ready, drawn } = times[i];
            console.log("%s%s%s: navigation to ready, best and median in ms: %s, %s; to its" +
                        " first frame drawn %s, %s", engine, what, oneTab ? ", in one tab" : "",
                        Math.min(...ready).toFixed(0), median(ready).toFixed(0),
                        Math.min(...drawn).toFixed(0), median(drawn).toFixed(0));
          });
        }
        for (const [search, fragment, full] of [
          ["breadth-first", "#step=0.0", false], ["depth-first", "#search=depth&step=0.0", false],
          ["breadth-first in full screen, following the move", "#step=0.0", true]]) {
          const tab = await browser.newPage();
          await tab.setViewport({ width: 1366, height: 768 });
          await tab.goto("file://" + page + fragment);
          if (full) await tab.keyboard.press("f");
          const times = await tab.evaluate(timeMoves, moves);
          console.log("%s, %s, by moves, %d keys: key to the next frame drawn, median and worst" +
                      " in ms: %s, %s", engine, search, moves, median(times).toFixed(1),
                      Math.max(...times).toFixed(1));
          await tab.close();
        }
      } finally {
        await browser.close();
      }
    }
  } finally {
    fs.rmSync(work, { recursive: true, force: true });
  }
}

main().catch((error) => {
  console.error("page-engines: " + error.message);
  process.exit(1);
});
