#!/usr/bin/env python3
"""bench/page-moves.py [PROGRAM [CHROMIUM CHROMEDRIVER]]

The cost of one move of the page, on the largest graph that gets a page (largest-graph.awk:
200 vertices and 2000 edges, every vertex reached, some 2,200 moves), in its breadth-first and
its depth-first search: the page is opened in headless Chromium, and for MOVES moves (400 unless set) a Right key is dispatched at a moment
picked within a frame, timed with performance.now() from just before the key to the next
animation frame, to the end of that frame drawn (a message posted from the frame comes once its
style, layout and paint are done), and to the end of the style and layout that the move forces. Prints the median and the worst of each, by moves and
by steps. Needs Graphviz, Chromium, ChromeDriver and Python's Selenium.
"""

import os
import statistics
import tempfile

from largest_page import open_largest

# Dispatches the key at a moment picked at random within a frame, as a person's key comes, and
# waits for the next frame to be drawn: the next animation frame, then a message, which comes
# once that frame's style, layout and paint are done. Also times the style and the layout of the
# move, forced at once.
TIME_MOVES = """
const [count, done] = [arguments[0], arguments[arguments.length - 1]];
const frame = () => new Promise((resolve) => requestAnimationFrame(() => resolve()));
// Resolves with the time of the next animation frame, once that frame is drawn.
const drawn = () => new Promise((resolve) => requestAnimationFrame((begun) => {
  const channel = new MessageChannel();
  channel.port1.onmessage = () => resolve(performance.now());
  channel.port2.postMessage(0);
  begun = performance.now();
  drawn.begun = begun;
}));
const pause = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
const key = () => document.dispatchEvent(new KeyboardEvent('keydown', {key: 'ArrowRight', bubbles: true}));
(async () => {
  const toFrame = [], toDrawn = [], toLayout = [];
  for (let k = 0; k < count; k += 1) {
    await frame();
    await pause((k * 7) % 16);
    const start = performance.now();
    key();
    document.getElementById('drawing').getBoundingClientRect();
    toLayout.push(performance.now() - start);
    const end = await drawn();
    toFrame.push(drawn.begun - start);
    toDrawn.push(end - start);
  }
  done([toFrame, toDrawn, toLayout]);
})();
"""


def main():
    moves = int(os.environ.get("MOVES", "400"))
    with tempfile.TemporaryDirectory() as work:
        page, driver = open_largest(work)
        try:
            # Each search the page shows: breadth-first, then depth-first where the page knows it.
            for search, fragment in (("breadth-first", ""), ("depth-first", "#search=depth")):
                driver.get("about:blank")
                driver.get("file://" + page + fragment)
                if fragment and not driver.execute_script(
                        "return !!document.getElementById('search-kind')"):
                    break
                # A page that knows no moves (an older program's) goes by steps alone.
                knows_moves = driver.execute_script("return !!document.getElementById('moves')")
                for granularity in ("moves", "steps") if knows_moves else ("steps",):
                    if granularity == "steps" and knows_moves:
                        driver.execute_script("document.getElementById('moves').click();"
                                              "document.getElementById('first').click();")
                    to_frame, to_drawn, to_layout = driver.execute_async_script(TIME_MOVES, moves)
                    print("%s, by %s, %d keys, median and worst in ms: to the next animation"
                          " frame %.1f, %.1f; to that frame drawn %.1f, %.1f; the move's script,"
                          " style and layout %.1f, %.1f" % (
                              search, granularity, moves, statistics.median(to_frame),
                              max(to_frame), statistics.median(to_drawn), max(to_drawn),
                              statistics.median(to_layout), max(to_layout)))
        finally:
            driver.quit()


if __name__ == "__main__":
    main()
