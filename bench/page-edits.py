#!/usr/bin/env python3
"""bench/page-edits.py [PROGRAM [CHROMIUM CHROMEDRIVER]]

The cost of one edit of the page, on the largest graph that gets a page (largest-graph.awk: 200
vertices and 2000 edges), in edit mode: an edge taken away and joined again, the last vertex
taken away and added again (N on vertex 0), and a vertex dragged a step. Each edit is
started at a moment picked within a frame, as a person's click comes, and timed with
performance.now() to the end of the next frame drawn (a message posted from the frame comes
once its style, layout and paint are done), and its script alone. Prints the median and the
worst of each kind, for EDITS edits (100 unless set). Needs Graphviz, Chromium, ChromeDriver and
Python's Selenium.
"""

import os
import statistics
import tempfile

from largest_page import open_largest

# What both timings wait for: a frame's start; the end of the next frame drawn (a message posted
# from it comes once its style, layout and paint are done); a pause of ms.
WAITS = """
const frame = () => new Promise((resolve) => requestAnimationFrame(() => resolve()));
const drawn = () => new Promise((resolve) => requestAnimationFrame(() => {
  const channel = new MessageChannel();
  channel.port1.onmessage = () => resolve(performance.now());
  channel.port2.postMessage(0);
}));
const pause = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
"""

# Runs edit k of a kind at a moment picked within a frame, and times it to the next frame drawn.
TIME_EDITS = WAITS + """
const [kind, count, done] = [arguments[0], arguments[1], arguments[arguments.length - 1]];
const edits = {
  // Vertex 20 + k/2 and the next: their edge taken away, then joined again (the last pair now).
  edge: (k) => { const v = 20 + (k >> 1); Page.pickOrChoose(v); Page.pickOrChoose(v + 1); },
  // The last vertex taken away, then one added beside vertex 0 (N on it).
  vertex: (k) => (k % 2 ? document.getElementById('remove-last').click()
    : Edit.key({ key: 'n', shiftKey: false }, 0)),
};
(async () => {
  const toDrawn = [], script = [];
  for (let k = 0; k < count; k += 1) {
    await frame();
    await pause((k * 7) % 16);
    const start = performance.now();
    edits[kind](k);
    script.push(performance.now() - start);
    toDrawn.push(await drawn() - start);
  }
  done([toDrawn, script, document.getElementById('status').textContent]);
})();
"""

# A vertex dragged by a pointer, a step of it a frame, at a moment picked within it.
TIME_DRAG = WAITS + """
const [count, done] = [arguments[0], arguments[arguments.length - 1]];
const vertex = document.getElementById('v100');
const b = vertex.querySelector('ellipse').getBoundingClientRect();
const [x, y] = [b.x + b.width / 2, b.y + b.height / 2];
const pointer = (type, dx, dy) => vertex.dispatchEvent(new PointerEvent(type, {
  bubbles: true, pointerId: 7, button: 0, clientX: x + dx, clientY: y + dy }));
(async () => {
  const toDrawn = [], script = [];
  pointer('pointerdown', 0, 0);
  for (let k = 1; k <= count; k += 1) {
    await frame();
    await pause((k * 7) % 16);
    const start = performance.now();
    pointer('pointermove', 10 + (k % 20), k % 13);
    script.push(performance.now() - start);
    toDrawn.push(await drawn() - start);
  }
  pointer('pointerup', 10, 0);
  done([toDrawn, script, document.getElementById('narration').textContent]);
})();
"""


def main():
    edits = int(os.environ.get("EDITS", "100"))
    with tempfile.TemporaryDirectory() as work:
        page, driver = open_largest(work)
        try:
            for kind in ("edge", "vertex", "drag"):
                driver.get("about:blank")
                driver.get("file://" + page)
                driver.execute_script("localStorage.clear(); Page.toggleEdit();")
                if kind == "drag":
                    to_drawn, script, said = driver.execute_async_script(TIME_DRAG, edits)
                else:
                    to_drawn, script, said = driver.execute_async_script(TIME_EDITS, kind, edits)
                print("%s, %d edits, median and worst in ms: to the next frame drawn %.1f, %.1f;"
                      " the edit's script %.1f, %.1f (%s)" % (
                          kind, edits, statistics.median(to_drawn), max(to_drawn),
                          statistics.median(script), max(script), said))
        finally:
            driver.quit()


if __name__ == "__main__":
    main()
