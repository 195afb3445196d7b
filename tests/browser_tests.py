#!/usr/bin/env python3
"""The page of --html in a real browser: headless Chromium, driven through ChromeDriver.

    browser_tests.py PROGRAM CHROMIUM CHROMEDRIVER [unittest arguments]

On seeded random graphs (repeated and turned-round pairs, loops, ids just outside, unreached
parts) the page is opened and gone through with the keys, the buttons, the slider and the
address, by moves and by steps; at every move each vertex's classes, the tree, examined,
examining and pending edges, the step line, the sentence, the code marked, the queue, the
table and the trace shown so far are checked against the search replayed from the dialogue's
own trace and lists on standard output, not from the page's replay. Positions must not change,
no two vertices may overlap in either layout, a vertex clicked must answer with its path, a
guess must be judged against its own step and give nothing away before, a search from another
root must print what the program prints for that root, and the page must make no request and
log no error.
"""

import base64
import hashlib
import html.parser
import json
import os
import random
import re
import subprocess
import sys
import tempfile
import time
import unittest
import xml.etree.ElementTree as ElementTree

from selenium import webdriver
from selenium.webdriver.chrome.options import Options
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys

PROGRAM = CHROMIUM = CHROMEDRIVER = None


def random_graph(rng, most=14):
    """A random dialogue input: the count, pairs with repeats, loops and bad ids, the root."""
    n = rng.randint(1, most)
    root = rng.randrange(n)
    lines = [str(n)]
    for _ in range(rng.randrange(n + 6)):
        lines.append("%d %d" % (rng.randrange(n + 2), rng.randrange(n + 2)))
    lines += ["-1 -1", str(root)]
    return "\n".join(lines) + "\n"


def read_file(path):
    with open(path, encoding="utf-8") as file:
        return file.read()


def run_program(input_text, page):
    """Runs the program with --html PAGE on the input; answers its standard output."""
    done = subprocess.run([PROGRAM, "--html", page], input=input_text.encode(),
                          stdout=subprocess.PIPE, stderr=subprocess.PIPE, timeout=60, check=False)
    assert done.returncode == 0 and done.stderr == b"", (done.returncode, done.stderr)
    return done.stdout.decode()


def run_dialogue(input_text):
    """Runs the program alone on the input; answers its standard output."""
    done = subprocess.run([PROGRAM], input=input_text.encode(), stdout=subprocess.PIPE,
                          stderr=subprocess.PIPE, timeout=60, check=False)
    assert done.returncode == 0 and done.stderr == b"", (done.returncode, done.stderr)
    return done.stdout.decode()


def dump_after(out, heading):
    """The numbers on the line after heading in the dialogue's output."""
    line = out[out.index("\n", out.index(heading)) + 1:].split("\n", 1)[0]
    return [int(value) for value in line.split(", ") if value.strip()]


def printed_by_search(out, first="Enqueue "):
    """What the search printed, its trace and its two arrays, from its first line (first) to the
    end of the distanceTo array's line, each line ending in a newline."""
    start = out.index(first)
    heading = out.index("The distanceTo[ ] array", start)
    values = out.index("\n", out.index("\n", heading) + 1)
    return out[start:values + 1]


def replay(out):
    """The search step by step from the trace the dialogue printed: for each step its line as
    the trace names it, the queue after it, the vertex scanned, those done, the vertices found
    with their distance and the vertex they were found from, those found in it, the edges of
    the list scanned, and the trace's lines of the step."""
    steps = []
    state = {"step": "", "queue": [], "current": -1, "done": set(), "distance": {}, "from": {},
             "fresh": set(), "examined": set(), "lines": []}

    def copy(s):
        return {key: (value.copy() if hasattr(value, "copy") else value)
                for key, value in s.items()}

    trace = out[out.index("Enqueue "):out.index("\nThe fromVertex[ ] array")].split("\n")
    for line in trace:
        if not line:
            continue
        match = re.fullmatch(r"Enqueue (\d+)", line)
        if match:
            v = int(match.group(1))
            state["step"] = "Enqueue %d" % v
            state["queue"].append(v)
            state["distance"][v] = 0
            state["fresh"] = {v}
            state["lines"] = [line]
            steps.append(copy(state))
            continue
        match = re.fullmatch(r"Dequeue  (\d+)", line)
        if match:
            v = int(match.group(1))
            state = copy(steps[-1])
            if state["current"] >= 0:
                state["done"].add(state["current"])
            state.update(step="Dequeue %d" % v, current=v, fresh=set(), examined=set(),
                         lines=[line])
            state["queue"].pop(0)
            steps.append(state)
            state = copy(state)
            continue
        last = steps[-1]
        last["lines"].append(line)
        match = re.fullmatch(r"getAdjVertices\(\) find vertices adjacent to (\d+): (.*)", line)
        if match and int(match.group(1)) == last["current"]:
            u = last["current"]
            for w in re.findall(r"\d+", match.group(2)):
                last["examined"].add((min(u, int(w)), max(u, int(w))))
        match = re.fullmatch(r"bfs\(\): Distance to (\d+) = (\d+)", line)
        if match:
            v, d = int(match.group(1)), int(match.group(2))
            last["queue"].append(v)
            last["distance"][v] = d
            last["from"][v] = last["current"]
            last["fresh"].add(v)
    # The two arrays, printed once the search is over, end the last step's lines.
    printed = printed_by_search(out)
    steps[-1]["lines"] += printed[printed.index("\nThe fromVertex[ ] array"):].split("\n")[:-1]
    return steps


def adjacency_lists(out):
    """The adjacency lists the dialogue printed last, in its order; empty ones where it printed
    none, no pair having been entered."""
    heading = "Adjacencies: All Vertices and their respective adj lists:\n"
    if heading not in out:
        return [[] for _ in dump_after(out, "The fromVertex[ ] array")]
    block = out[out.rindex(heading):]
    lists = []
    for line in block.split("\n")[1:]:
        match = re.fullmatch(r"(\d+): (.*)", line)
        if not match:
            break
        lists.append([int(w) for w in re.findall(r"\d+", match.group(2))])
    return lists


# The lines of the program's bfs that each kind of move runs, by the tags they carry in main.cpp.
CODE = {
    "enqueue": ["push-root", "trace-root", "visit-root", "root-distance"],
    "dequeue": ["front", "pop", "trace-front", "fetch-list"],
    "skip": ["visited-test", "skip"],
    "found": ["visited-test", "visit", "push", "from", "distance", "trace-distance"],
}


def replay_moves(out, steps):
    """Every move of the search, from the trace and the lists the dialogue printed: for each its
    step and move, its kind, the vertex scanned and the entry examined, the state after it (as
    replay gives a step's, but with what is found by then), the entries of the list examined,
    being examined and to come, and the trace's lines printed by then."""
    lists = adjacency_lists(out)
    trace = [line for line in
             out[out.index("Enqueue "):out.index("\nThe fromVertex[ ] array")].split("\n") if line]
    moves = []
    printed = []
    root = steps[0]["queue"][0]
    state = {"queue": [root], "current": -1, "done": set(), "distance": {root: 0}, "from": {},
             "fresh": {root}, "examined": set(), "examining": set(), "pending": set(),
             "other": -1}

    def snapshot(s, m, kind, more):
        moves.append(dict({key: (value.copy() if hasattr(value, "copy") else value)
                           for key, value in state.items()},
                          step=s, move=m, kind=kind, printed=list(printed), **more))

    lines = iter(trace)
    printed.append(next(lines))
    snapshot(0, 0, "enqueue", {"vertex": root})
    for s in range(1, len(steps)):
        v = int(re.fullmatch(r"Dequeue  (\d+)", next(lines)).group(1))
        listed = next(lines)
        printed += ["Dequeue  %d" % v, listed]
        entries = lists[v]
        assert listed == "getAdjVertices() find vertices adjacent to %d: %s" % (
            v, "".join("%d, " % w for w in entries)), listed
        if state["current"] >= 0:
            state["done"].add(state["current"])
        state["queue"].pop(0)
        edge = lambda w: (min(v, w), max(v, w))
        state.update(current=v, fresh=set(), examined=set(), examining=set(),
                     pending={edge(w) for w in entries}, other=-1)
        snapshot(s, 0, "dequeue", {"vertex": v, "list": entries})
        found = [int(w) for w in re.findall(r"Distance to (\d+) =",
                                            " ".join(steps[s]["lines"][2:]))]
        for k, w in enumerate(entries):
            state["examined"].update(state["examining"])
            state["pending"].discard(edge(w))
            state["examining"] = {edge(w)}
            state["other"] = w
            if found and found[0] == w:
                found.pop(0)
                line = next(lines)
                printed.append(line)
                d = int(re.fullmatch(r"bfs\(\): Distance to %d = (\d+)" % w, line).group(1))
                state["queue"].append(w)
                state["distance"][w] = d
                state["from"][w] = v
                state["fresh"].add(w)
                snapshot(s, k + 1, "found", {"vertex": v, "entry": w})
            else:
                snapshot(s, k + 1, "skip", {"vertex": v, "entry": w})
    # Once the search is over, the two arrays as the program prints them.
    arrays = printed_by_search(out)[len("\n".join(printed)) + 1:]
    moves[-1]["printed"] += arrays.split("\n")[:-1]
    return moves


class Search:
    """A page that the program wrote, and its search as the dialogue printed it: the two arrays,
    the root (the one vertex at distance 0) and the steps replayed from the trace."""

    def __init__(self, path, out):
        self.path, self.out = path, out
        self.from_vertex = dump_after(out, "The fromVertex[ ] array")
        self.distance_to = dump_after(out, "The distanceTo[ ] array")
        self.n = len(self.from_vertex)
        self.root = self.distance_to.index(0)
        self.steps = replay(out)
        self.moves = replay_moves(out, self.steps)
        self.lists = adjacency_lists(out)

    def end_of(self, step):
        """The index of the last move of a step."""
        return max(k for k, move in enumerate(self.moves) if move["step"] == step)


# What the page shows, read in one call: every vertex's classes and place on the screen, every
# edge's id and classes, the step line, the queue's boxes and their labels, the table, the
# trace's current step, the answer, the address's fragment, and whether ids are unique.
READ_PAGE = """
const n = arguments[0];
const box = (e) => { const b = e.querySelector('ellipse').getBoundingClientRect();
                     return [b.x + b.width / 2, b.y + b.height / 2, b.width / 2]; };
const ids = Array.from(document.querySelectorAll('[id]')).map(e => e.id);
// A shape's look as the browser paints it: fill, line, its width and dashes, and its label's fill.
const look = (shape, label) => {
  const c = getComputedStyle(shape);
  return [c.fill, c.stroke, parseFloat(c.strokeWidth),
          c.strokeDasharray === 'none' ? 'none' : c.strokeDasharray.replace(/px/g, ''),
          label ? getComputedStyle(label).fill : ''];
};
const trace = document.getElementById('trace');
const current = trace.querySelector('.step.current');
const inView = (e, within) => { const a = e.getBoundingClientRect(), b = within.getBoundingClientRect();
                                return a.top >= b.top - 1 && a.top <= b.bottom; };
return {
  nodes: Array.from({length: n}, (_, v) => {
    const e = document.getElementById('v' + v);
    // Its outlines shown, each as its centre and half its width on the screen.
    const outlines = Array.from(e.querySelectorAll('ellipse:not(.band)')).filter(
      (o) => getComputedStyle(o).visibility === 'visible').map((o) => {
        const b = o.getBoundingClientRect();
        return [b.x + b.width / 2, b.y + b.height / 2, b.width / 2]; });
    return {classes: e.getAttribute('class'), circle: box(e), outlines};
  }),
  edges: Array.from(document.querySelectorAll('#drawing .edge')).map(e => [e.id, e.getAttribute('class')]),
  edgeLooks: Array.from(document.querySelectorAll('#drawing .edge')).map((e) => look(e)),
  nodeLooks: Array.from({length: n}, (_, v) => {
    const e = document.getElementById('v' + v);
    return look(e.querySelector('ellipse'), e.querySelector('text'));
  }),
  bands: Array.from(document.querySelectorAll('#drawing .band')).filter(
      e => getComputedStyle(e).visibility === 'visible').map(
      e => (e.closest('g.node') || e.nextElementSibling).id).sort(),
  names: Array.from({length: n}, (_, v) => document.getElementById('v' + v).getAttribute('aria-label')),
  queueNew: Array.from(document.querySelectorAll('#queue li')).filter(
      e => e.querySelector('.box')).map(e => e.classList.contains('new')),
  slider: Number(document.getElementById('slider').value),
  sliderText: document.getElementById('slider').getAttribute('aria-valuetext'),
  byMoves: document.getElementById('moves').getAttribute('aria-pressed') === 'false',
  queueCount: document.getElementById('queue-count').textContent,
  traceDimmed: Array.from(document.querySelectorAll('#trace .line')).filter(
      e => e.checkVisibility() && getComputedStyle(e).color !== getComputedStyle(trace).color).length,
  status: document.getElementById('status').textContent,
  queue: Array.from(document.querySelectorAll('#queue .box')).map(e => e.textContent),
  ends: Array.from(document.querySelectorAll('#queue .end')).map(e => e.textContent),
  rows: Array.from(document.querySelectorAll('#arrays tbody tr')).map(
      r => [r.cells[0].textContent, r.cells[1].textContent, r.cells[2].textContent, r.className,
            r.cells[3].textContent]),
  traceStep: current ? Array.from(current.children).map(e => e.textContent) : null,
  // The step's top in view; or, for a step taller than the box, its move's last line or its end.
  traceInView: current ? inView(current, trace) || (current.offsetHeight > trace.clientHeight &&
    Array.from(trace.querySelectorAll('.line.now')).concat([current]).some((line) =>
      Math.abs(line.getBoundingClientRect().bottom - trace.getBoundingClientRect().bottom) < 12)) : false,
  answer: document.getElementById('answer').textContent,
  hash: location.hash,
  uniqueIds: new Set(ids).size === ids.length,
  layout: document.getElementById('layout').textContent,
  window: [window.innerWidth, window.innerHeight],
  narration: document.getElementById('narration').textContent,
  code: Array.from(document.querySelectorAll('#code:not([hidden]) .line.current, #depth-code:not([hidden]) .line.current')).map(e => e.dataset.tag),
  traceShown: Array.from(document.querySelectorAll('#trace .line')).filter(
      e => e.checkVisibility()).map(e => e.textContent),
  traceAll: Array.from(document.querySelectorAll('#trace .line')).map(e => e.textContent),
  distances: Array.from({length: n}, (_, v) => {
    const t = document.getElementById('v' + v).querySelector('text.distance');
    return t && getComputedStyle(t).visibility !== 'hidden' ? t.textContent : '';
  }),
  distanceHidden: Array.from({length: n}, (_, v) => getComputedStyle(
      document.getElementById('v' + v).querySelector('text.distance')).visibility === 'hidden'),
  score: document.getElementById('score').textContent,
  heading: document.getElementById('heading').textContent,
  stack: Array.from(document.querySelectorAll('#stack li:not(.empty) .box')).map(e => e.textContent),
  stackEnds: Array.from(document.querySelectorAll('#stack .end')).map(e => e.textContent),
  stackCount: document.getElementById('stack-count').textContent,
  depthCode: Array.from(document.querySelectorAll('#depth-code .line.current')).map(e => e.dataset.tag),
  searchPressed: document.getElementById('search-kind').getAttribute('aria-pressed'),
  contrastPressed: document.getElementById('contrast').getAttribute('aria-pressed'),
  checkShown: !document.getElementById('check').hidden,
};
"""

# READ_PAGE, once the page has written the move's address: it does so two animation frames after
# the move, and a frame's callbacks run in the order they were asked for.
READ_AFTER_ADDRESS = ("const done = arguments[arguments.length - 1], n = arguments[0];"
                      "requestAnimationFrame(() => requestAnimationFrame(() => setTimeout(() =>"
                      " done((function () {" + READ_PAGE + "}).call(null, n)), 0)));")


# The README's ring of six with a chord and an edge apart, searched from 0.
RING = "8\n0 1\n1 2\n2 3\n3 4\n4 5\n0 5\n1 4\n6 7\n-1 -1\n0\n"


def is_forest(lists):
    """Whether the graph of these lists has no cycle: no loop, and no edge (a pair entered twice
    being one) that joins two vertices already joined."""
    part = list(range(len(lists)))

    def find(v):
        while part[v] != v:
            v = part[v]
        return v

    edges = {(min(v, w), max(v, w)) for v, listed in enumerate(lists) for w in listed}
    for v, w in sorted(edges):
        if v == w or find(v) == find(w):
            return False
        part[find(v)] = find(w)
    return True


def classes_of(text):
    return set(text.split())


# The looks of vertices and edges, as the browser computes them, from the table the page's style
# is made from (page/looks.txt): each look that applies to an element's classes, in the table's
# order, sets what it names. A vertex gives its fill, line, line width, dashes and label fill;
# an edge its fill, line, line width and dashes.
def read_looks():
    path = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "page", "looks.txt")
    colours, looks = {}, []
    for line in read_file(path).splitlines():
        if not line or line.startswith("#"):
            continue
        fields = line.split(" | ")
        if fields[0] == "colour":
            value = fields[3].lstrip("#")
            value = "".join(c * 2 for c in value) if len(value) == 3 else value
            colours[fields[1]] = "rgb(%d, %d, %d)" % tuple(
                int(value[k:k + 2], 16) for k in (0, 2, 4))
        elif fields[2] != "-":
            rule = [] if fields[2] == "~" else fields[2].split()
            looks.append((fields[1], rule, fields[3:8]))
    return colours, looks


COLOURS, LOOKS = read_looks()


def look_of(element, classes):
    """What an element of these classes must look like, whatever Graphviz drew."""
    shown = ["none", "none", 0, "none", ""]
    for kind, rule, values in LOOKS:
        if kind != element or not all(c[1:] not in classes if c.startswith("!") else c in classes
                                      for c in rule):
            continue
        for k, value in enumerate(values):
            if value != "-":
                shown[k] = COLOURS.get(value, value)
    fill, line, width, dashes, label = shown
    dashes = dashes if dashes == "none" else ", ".join(dashes.split())
    return [fill, line, float(width), dashes, label if element == "node" else ""]


def vertex_look(classes):
    return look_of("node", classes)


def edge_look(classes):
    return look_of("edge", classes)


class Browser(unittest.TestCase):
    """One headless Chromium for the tests of a class."""

    @classmethod
    def setUpClass(cls):
        cls.work = tempfile.TemporaryDirectory()
        options = Options()
        options.binary_location = CHROMIUM
        for flag in ["--headless=new", "--disable-gpu", "--no-first-run",
                     "--disable-background-networking", "--disable-component-update",
                     "--disable-sync", "--window-size=1280,900",
                     "--user-data-dir=" + os.path.join(cls.work.name, "profile")]:
            options.add_argument(flag)
        # Chromium will not start as root with its sandbox; users are not root.
        if hasattr(os, "geteuid") and os.geteuid() == 0:
            options.add_argument("--no-sandbox")
        options.set_capability("goog:loggingPrefs", {"browser": "ALL", "performance": "ALL"})
        cls.driver = webdriver.Chrome(service=Service(CHROMEDRIVER), options=options)

    @classmethod
    def tearDownClass(cls):
        cls.driver.quit()
        cls.work.cleanup()

    def page_of(self, input_text):
        """The page of the input, written by the program under a name of its own, and its
        search. Older messages of the browser are dropped first."""
        Browser.pages = getattr(Browser, "pages", 0) + 1
        path = os.path.join(self.work.name, "page-%d.html" % Browser.pages)
        self.driver.get("about:blank")
        self.driver.get_log("performance")
        self.driver.get_log("browser")
        return Search(path, run_program(input_text, path))

    def read(self, n):
        """What the page shows, once the page has written the move's address."""
        return self.driver.execute_async_script(READ_AFTER_ADDRESS, n)

    def key(self, key):
        ActionChains(self.driver).send_keys(key).perform()

    def press(self, button):
        """Clicks a control as a person does: opening the menu first if the control is in it."""
        self.driver.execute_script(
            "const menu = document.getElementById(arguments[0]).closest('details');"
            "if (menu) menu.open = true;", button)
        self.driver.find_element(By.ID, button).click()

    def assert_nothing_fetched_or_logged(self, path):
        """No request but the page itself, and no message in the console."""
        url = "file://" + path
        for entry in self.driver.get_log("performance"):
            message = json.loads(entry["message"])["message"]
            if message["method"] == "Network.requestWillBeSent":
                requested = message["params"]["request"]["url"]
                self.assertEqual(requested.split("#")[0], url, "the page fetched " + requested)
        logged = [entry for entry in self.driver.get_log("browser")
                  if entry["level"] in ("SEVERE", "WARNING")]
        self.assertEqual(logged, [])

    def answer(self, n, picks):
        """Picks those vertices, checks, and waits for the verdict; answers the score."""
        for v in picks:
            self.driver.find_element(By.ID, "v%d" % v).click()
        self.key(Keys.ENTER)
        deadline = time.time() + 10
        while not self.read(n)["narration"].startswith(("Right!", "Not quite.")):
            self.assertLess(time.time(), deadline, "the answer never came")
            time.sleep(0.05)
        return self.read(n)["score"]

    def assert_step(self, shown, step, search):
        """What the page shows at the end of step against the search replayed from the
        trace."""
        self.assert_move(shown, search.end_of(step), search)
        self.assertEqual(shown["traceStep"], search.steps[step]["lines"])

    def assert_ring(self, shown, v, root):
        """The root alone with a ring, around its circle wherever the layout put it."""
        outlines = shown["nodes"][v]["outlines"]
        self.assertEqual(len(outlines), 2 if v == root else 1, "vertex %d's outlines" % v)
        if v == root:
            self.assertAlmostEqual(outlines[0][0], outlines[1][0], delta=0.5, msg="the ring's x")
            self.assertAlmostEqual(outlines[0][1], outlines[1][1], delta=0.5, msg="the ring's y")
            self.assertGreater(outlines[1][2], outlines[0][2] + 1, "the root's ring")

    def assert_move(self, shown, index, search, root_shown=None):
        """What the page shows after the move of that index against the search replayed from
        the trace and the lists."""
        steps, n, root = search.steps, search.n, search.root
        want = search.moves[index]
        step = want["step"]
        end = index == search.end_of(step)
        last = index == len(search.moves) - 1
        from_vertex, distance_to = search.from_vertex, search.distance_to
        queue = " ".join(map(str, want["queue"][:12])) or "empty"
        if len(want["queue"]) > 12:
            queue += " ... and %d more" % (len(want["queue"]) - 12)
        moves = search.end_of(step) - (search.end_of(step - 1) if step > 0 else -1) - 1
        line = "Step %d of %d (move %d of %d): %s, queue: %s" % (
            step, len(steps) - 1, want["move"], moves, steps[step]["step"], queue)
        self.assertEqual(shown["status"], line + ("; the search is over" if last else ""))
        prefix = "" if root_shown is None else "root=%d&" % root_shown
        self.assertEqual(shown["hash"], "#" + prefix + "step=%d" % step +
                         ("" if end else ".%d" % want["move"]))
        self.assertTrue(shown["uniqueIds"], "an id twice in the document")
        for v in range(n):
            found = v in want["distance"]
            state = ("unseen" if not found else "current" if v == want["current"]
                     else "done" if v in want["done"] else "queued")
            expected = {"node", state}
            expected |= {"root"} if v == root else set()
            expected |= {"new"} if v in want["fresh"] else set()
            expected |= {"unreached"} if last and not found else set()
            expected |= {"examining"} if v == want["other"] else set()
            self.assertEqual(classes_of(shown["nodes"][v]["classes"]), expected, "vertex %d" % v)
            # Its look as its classes say, whatever Graphviz drew for the last step.
            self.assertEqual(shown["nodeLooks"][v], vertex_look(expected), "vertex %d's look" % v)
            self.assert_ring(shown, v, root)
            self.assertEqual(shown["distances"][v], "d=%d" % want["distance"][v] if found else "",
                             "the distance shown on %d" % v)
            self.assertEqual(shown["distanceHidden"][v], not found,
                             "the d= label of %d hidden by its style before it is found" % v)
            # What the program's arrays hold by then: -1 and false until the vertex is found.
            cells = [str(v), "-1", "-1"]
            if found:
                cells[1:3] = [str(from_vertex[v]), str(distance_to[v])]
            row = shown["rows"][v]
            self.assertEqual(row[:3], cells[:3], "the table's row of %d" % v)
            self.assertEqual(row[4], "true" if found else "false", "wasVisited[%d]" % v)
            self.assertEqual("current" in row[3].split(), v == want["current"], "row %d" % v)
            self.assertEqual("new" in row[3].split(), v in want["fresh"], "row %d new" % v)
        tree = {(min(f, v), max(f, v)) for v, f in want["from"].items()}
        for (edge_id, classes), painted in zip(shown["edges"], shown["edgeLooks"]):
            a, b = map(int, re.fullmatch(r"e(\d+)-(\d+)", edge_id).groups())
            expected = {"edge"}
            expected |= {"tree"} if (a, b) in tree else set()
            # A tree edge found in the step shown: its lower end found in it.
            if (a, b) in tree and (b if want["from"].get(b) == a else a) in want["fresh"]:
                expected.add("new")
            expected |= {"examined"} if (a, b) in want["examined"] | want["examining"] else set()
            expected |= {"examining"} if (a, b) in want["examining"] else set()
            expected |= {"pending"} if (a, b) in want["pending"] else set()
            self.assertEqual(classes_of(classes), expected, edge_id)
            self.assertEqual(painted, edge_look(expected), edge_id + "'s look")
        self.assertEqual(shown["queue"], [str(v) for v in want["queue"]])
        self.assertEqual(shown["queueNew"], [v in want["fresh"] for v in want["queue"]],
                         "the queue's boxes marked new")
        self.assertEqual(shown["queueCount"], "(%d %s)" % (
            len(want["queue"]), "vertex" if len(want["queue"]) == 1 else "vertices"))
        self.assertEqual(shown["traceDimmed"], 0, "a line printed by now is dimmed")
        if want["queue"]:
            self.assertIn("front", shown["ends"][0])
            self.assertIn("back", shown["ends"][-1])
        # The trace up to the move, and nothing after it; the step's lines in view.
        self.assertEqual(shown["traceShown"], want["printed"])
        self.assertTrue(shown["traceInView"], "the trace's step out of view")
        self.assert_narration(shown["narration"], want, search, last)
        self.assertEqual(shown["code"], CODE[want["kind"]],
                         "the code marked for a move of kind " + want["kind"])

    def assert_narration(self, said, want, search, last):
        """The sentence of a move, with the numbers of the graph."""
        v, d = want["vertex"], search.distance_to
        if want["kind"] == "enqueue":
            self.assertIn("the root %d joins the queue" % v, said)
        elif want["kind"] == "dequeue":
            listed = ", ".join(map(str, want["list"]))
            self.assertIn("Step %d: %d leaves the front of the queue. %s" % (
                want["step"], v, "Its list is %s." % listed if listed else "Its list is empty."),
                said)
        elif want["kind"] == "skip":
            w = want["entry"]
            self.assertIn("%d was found before, at distance %d: nothing changes." % (w, d[w]),
                          said)
        else:
            w = want["entry"]
            self.assertIn("%d is new: distanceTo[%d] = distanceTo[%d] + 1 = %d, fromVertex[%d] = "
                          "%d, and %d joins the back of the queue." % (w, w, v, d[w], w, v, w),
                          said)
        never = [u for u in range(search.n) if d[u] < 0]
        self.assertEqual("the search is over" in said, last)
        if last and never:
            named = ", ".join(map(str, never[:-1])) + " and %d" % never[-1] if len(never) > 1 \
                else str(never[0])
            self.assertIn("%s %s never reached: no path leads to %s from %d." % (
                named, "were" if len(never) > 1 else "was", "them" if len(never) > 1 else "it",
                search.root), said)
        elif last:
            self.assertIn("Every vertex was reached.", said)

    def across(self):
        """Whether the page's rows by distance lie across, as the program laid them."""
        return self.driver.execute_script(
            "return JSON.parse(document.getElementById('search').textContent).across")

    def assert_apart(self, shown):
        """No two vertices overlap, and none is cut off by the window."""
        nodes = shown["nodes"]
        width, height = shown["window"]
        for x, y, r in (node["circle"] for node in nodes):
            self.assertTrue(r <= x <= width - r and r <= y <= height - r, "a vertex cut off")
        for i, one in enumerate(nodes):
            for other in nodes[i + 1:]:
                x, y, r = one["circle"]
                x2, y2, r2 = other["circle"]
                self.assertGreaterEqual(((x - x2) ** 2 + (y - y2) ** 2) ** 0.5, r + r2 - 0.5,
                                        "two vertices overlap")


class Steps(Browser):
    def assert_slider_read_as_the_step_line(self, shown):
        """The slider is read out with the step, and the move when it goes by moves, as the step
        line counts them, not as the index of a move."""
        step, steps, move, moves = re.match(r"Step (\d+) of (\d+) \(move (\d+) of (\d+)\)",
                                            shown["status"]).groups()
        self.assertEqual(shown["sliderText"], "step %s of %s" % (step, steps) +
                         (", move %s of %s" % (move, moves) if shown["byMoves"] else ""))

    def walk_there_and_back(self, search, count, check):
        """Goes forward with the Right key over count places (moves or steps), one past the
        last too, and back with the Left key and the Back button in turn, one before the first
        too, checking each with check(shown, place), that the slider follows, and that the
        drawing never moves."""
        n = search.n
        places = [node["circle"] for node in self.read(n)["nodes"]]
        for place in range(count):
            if place > 0:
                self.key(Keys.ARROW_RIGHT)
            shown = self.read(n)
            check(shown, place)
            self.assertEqual(shown["slider"], place, "the slider")
            self.assert_slider_read_as_the_step_line(shown)
            self.assertEqual([node["circle"] for node in shown["nodes"]], places,
                             "the drawing moved")
        self.key(Keys.ARROW_RIGHT)  # past the last: stays there
        check(self.read(n), count - 1)
        for place in reversed(range(count - 1)):
            if place % 2:
                self.key(Keys.ARROW_LEFT)
            else:
                self.driver.find_element(By.ID, "back").click()
            shown = self.read(n)
            check(shown, place)
            self.assertEqual(shown["slider"], place, "the slider")
        # Before the first: stays there, Back disabled.
        self.key(Keys.ARROW_LEFT)
        self.driver.execute_script("document.getElementById('back').click()")
        check(self.read(n), 0)
        self.assertFalse(self.driver.find_element(By.ID, "back").is_enabled())

    def test_every_step_agrees_with_the_trace_on_one_layout(self):
        rng = random.Random(20261225)
        for round_ in range(8):
            input_text = random_graph(rng)
            with self.subTest(input=input_text):
                search = self.page_of(input_text)
                path, n, steps = search.path, search.n, search.steps
                self.assertEqual(read_file(path).count('class="step"'), len(steps))
                self.driver.get("file://" + path)
                self.key("m")  # by steps
                opened = self.read(n)
                self.assert_apart(opened)
                # A graph without a cycle opens on rows by distance, any other by its shape.
                layouts = ["Layout: by shape", "Layout: by distance"]
                if is_forest(search.lists):
                    layouts.reverse()
                self.assertEqual(opened["layout"], layouts[0])
                self.walk_there_and_back(
                    search, len(steps), lambda shown, step: self.assert_step(shown, step, search))
                self.key(Keys.END)
                self.assert_step(self.read(n), len(steps) - 1, search)
                self.key(Keys.HOME)
                self.assert_step(self.read(n), 0, search)
                self.driver.find_element(By.ID, "last").click()
                self.assert_step(self.read(n), len(steps) - 1, search)
                self.driver.find_element(By.ID, "first").click()
                self.driver.find_element(By.ID, "forward").click()
                if len(steps) > 1:
                    self.assert_step(self.read(n), 1, search)
                # The other layout, at the same step: its own places, still apart, still still.
                self.key("l")
                other = self.read(n)
                self.assertEqual(other["layout"], layouts[1])
                self.assert_step(other, min(1, len(steps) - 1), search)
                self.assert_apart(other)
                self.key(Keys.ARROW_LEFT)
                self.assertEqual([node["circle"] for node in self.read(n)["nodes"]],
                                 [node["circle"] for node in other["nodes"]], "the drawing moved")
                self.press("layout")
                self.assertEqual(self.read(n)["layout"], layouts[0])
                self.assert_nothing_fetched_or_logged(path)

    def test_every_move_agrees_with_the_trace_and_the_lists(self):
        rng = random.Random(20261227)
        # The README's ring, whose last list holds an edge apart from the tree, and random graphs.
        for input_text in [RING] + [random_graph(rng) for _ in range(6)]:
            with self.subTest(input=input_text):
                search = self.page_of(input_text)
                path, n, moves = search.path, search.n, search.moves
                self.driver.get("file://" + path)
                self.key(Keys.HOME)
                self.walk_there_and_back(
                    search, len(moves), lambda shown, move: self.assert_move(shown, move, search))
                # By steps with the button, then by moves again with the key.
                self.press("moves")
                self.driver.find_element(By.ID, "forward").click()
                if len(search.steps) > 1:
                    self.assert_step(self.read(n), 1, search)
                self.key("m")
                self.key(Keys.ARROW_LEFT)
                self.assert_move(self.read(n), max(0, search.end_of(min(1, len(search.steps) - 1)) - 1),
                                 search)
                # A move's address, loaded and changed in place.
                index = rng.randrange(len(moves))
                move = moves[index]
                self.driver.get("about:blank")
                self.driver.get("file://%s#step=%d.%d" % (path, move["step"], move["move"]))
                self.assert_move(self.read(n), index, search)
                other = moves[rng.randrange(len(moves))]
                self.driver.execute_script("location.hash = arguments[0]",
                                           "#step=%d.%d" % (other["step"], other["move"]))
                time.sleep(0.1)
                self.assert_move(self.read(n), moves.index(other), search)
                # The whole trace on a switch, what is still to come dimmed.
                self.key("t")
                shown = self.read(n)
                self.assertEqual(shown["traceShown"], moves[-1]["printed"])
                self.assert_nothing_fetched_or_logged(path)

    def test_the_address_opens_and_follows_a_step(self):
        search = self.page_of(RING)
        path = search.path
        # Past the last step is the last; what is no step is the first.
        for fragment, step in [("#step=3", 3), ("#step=6", 6), ("#step=7", 6), ("#step=99", 6),
                               ("#step=99999999999999999999", 6), ("#step=x", 0),
                               ("#step=-1", 0), ("", 0), ("#step=3.9", 3), ("#root=8", 0)]:
            with self.subTest(fragment=fragment):
                self.driver.get("about:blank")
                self.driver.get("file://" + path + fragment)
                self.assert_step(self.read(8), step, search)
        # From moves to steps in the middle of a step: that step's end, in the address too.
        self.driver.get("about:blank")
        self.driver.get("file://" + path + "#step=2.1")
        self.key("m")
        self.assert_step(self.read(8), 2, search)
        self.driver.get("about:blank")
        self.driver.get("file://" + path + "#step=3.1")
        self.assert_move(self.read(8), search.end_of(2) + 2, search)
        # A fragment changed in place is followed too.
        self.driver.execute_script("location.hash = '#step=4'")
        time.sleep(0.2)
        self.assert_step(self.read(8), 4, search)
        self.driver.find_element(By.ID, "slider")
        # The slider goes over the moves, or over the steps.
        slide = ("const s = document.getElementById('slider'); s.value = 2;"
                 "s.dispatchEvent(new Event('input'));")
        self.driver.execute_script(slide)
        self.assert_move(self.read(8), 2, search)
        self.key("m")
        self.driver.execute_script(slide)
        self.assert_step(self.read(8), 2, search)
        self.assert_nothing_fetched_or_logged(path)

    def test_play_and_pause(self):
        search = self.page_of(RING)
        path, steps = search.path, search.steps
        self.driver.get("file://" + path)
        self.driver.execute_script(
            "const s = document.getElementById('speed'); s.value = '250';"
            "s.dispatchEvent(new Event('change'));")
        self.driver.find_element(By.ID, "play").click()
        deadline = time.time() + 10
        while self.read(8)["status"].find("search is over") < 0 and time.time() < deadline:
            time.sleep(0.1)
        self.assert_step(self.read(8), len(steps) - 1, search)
        self.assertEqual(self.driver.find_element(By.ID, "play").text, "Play")
        self.key(Keys.SPACE)  # plays again from the start
        time.sleep(0.1)
        self.key(Keys.SPACE)  # and pauses
        paused = self.read(8)["status"]
        time.sleep(0.8)
        self.assertEqual(self.read(8)["status"], paused, "still playing after a pause")
        self.assertNotIn("search is over", paused)


class Paths(Browser):
    def test_a_vertex_clicked_answers_with_its_path(self):
        rng = random.Random(20261226)
        for round_ in range(5):
            input_text = random_graph(rng)
            with self.subTest(input=input_text):
                search = self.page_of(input_text)
                path, n, root, steps = search.path, search.n, search.root, search.steps
                from_vertex, distance_to = search.from_vertex, search.distance_to
                # A step picked at random, and the last, where the search is over: until then a
                # vertex never reached is not found yet, as any other, and gives nothing away.
                for step in (rng.randrange(len(steps)), len(steps) - 1):
                    self.answers_at(search, step)
                self.key(Keys.ESCAPE)
                shown = self.read(n)
                self.assertTrue(shown["answer"].startswith("Click a vertex"))
                self.assertFalse([e for e, c in shown["edges"] if "path" in c.split()])
                self.assert_nothing_fetched_or_logged(path)

    def answers_at(self, search, step):
        """Each vertex chosen at the end of step, by a click or by Enter, answers with its path."""
        path, n, root, steps = search.path, search.n, search.root, search.steps
        from_vertex, distance_to = search.from_vertex, search.distance_to
        self.driver.get("about:blank")
        self.driver.get("file://%s#step=%d" % (path, step))
        for v in range(n):
            vertex = self.driver.find_element(By.ID, "v%d" % v)
            if v % 2 == 0:
                vertex.click()
            else:  # chosen with the keyboard
                self.driver.execute_script("arguments[0].focus()", vertex)
                self.key(Keys.ENTER)
            shown = self.read(n)
            on_path = {}
            edges_on_path = set()
            if distance_to[v] < 0 and step == len(steps) - 1:
                answer = "No path from %d to %d" % (root, v)
            elif v not in steps[step]["distance"]:
                answer = "Vertex %d is not found yet" % v
            else:
                walk = [v]
                while walk[0] != root:
                    walk.insert(0, from_vertex[walk[0]])
                answer = "Path from %d to %d: %s, distance %d" % (
                    root, v, " ".join(map(str, walk)), distance_to[v])
                self.assertEqual(len(walk) - 1, distance_to[v])
                on_path = set(walk)
                edges_on_path = {"e%d-%d" % (min(a, b), max(a, b))
                                 for a, b in zip(walk, walk[1:])}
            self.assertEqual(shown["answer"], answer)
            for u in range(n):
                self.assertEqual("path" in shown["nodes"][u]["classes"].split(),
                                 u in on_path, "vertex %d on the path to %d" % (u, v))
            self.assertEqual({e for e, c in shown["edges"] if "path" in c.split()},
                             edges_on_path)
            # The path beside every other look: each vertex and edge looks as its
            # state says, the path a band beneath.
            for u in range(n):
                self.assertEqual(shown["nodeLooks"][u], vertex_look(
                    classes_of(shown["nodes"][u]["classes"])), "vertex %d's look" % u)
            for (edge_id, classes), painted in zip(shown["edges"], shown["edgeLooks"]):
                self.assertEqual(painted, edge_look(classes_of(classes)), edge_id)
            self.assertEqual(shown["bands"], sorted(
                ["v%d" % u for u in on_path] + list(edges_on_path)))
            # Still the step it was.
            self.assertEqual(shown["hash"], "#step=%d" % step)


class Guess(Browser):
    """The guess mode, with scripted learners."""

    def learn(self, search, choose):
        """Goes through the search in guess mode, picking before each step the vertices that
        choose(step, found_in_it, unseen_before) names, half by a click and half by Space: checks
        that nothing of the step shows before the answer, and that each vertex picked or found
        is judged against that step. Answers how many steps were answered right."""
        n, steps = search.n, search.steps
        self.driver.get("about:blank")
        self.driver.get("file://" + search.path)
        self.driver.execute_script(
            "const s = document.getElementById('speed'); s.value = '250';"
            "s.dispatchEvent(new Event('change'));")
        self.key(Keys.HOME)
        self.key("g")
        self.assertEqual(self.driver.find_element(By.ID, "guess").get_attribute("aria-pressed"),
                         "true")
        right = 0
        for step in range(1, len(steps)):
            before = search.moves[search.end_of(step - 1)]
            shown = self.read(n)
            # Nothing of the step before its answer: the page stands at the step before.
            self.assertEqual(shown["status"], "Step %d of %d: which vertices will this step "
                             "find?" % (step, len(steps) - 1))
            self.assertTrue(shown["checkShown"])
            self.assertNotIn("leaves the front", shown["narration"])
            self.assertEqual(shown["traceShown"], before["printed"])
            self.assertEqual(shown["queue"], [str(v) for v in before["queue"]])
            for v in range(n):
                known = v in before["distance"]
                self.assertEqual(shown["rows"][v][2], str(search.distance_to[v]) if known else "-1",
                                 "the table gives %d away" % v)
                self.assertEqual(shown["distances"][v],
                                 "d=%d" % before["distance"][v] if known else "",
                                 "the drawing gives the distance of %d away" % v)
                self.assertEqual("unseen" in shown["nodes"][v]["classes"].split(), not known)
            found = set(steps[step]["fresh"])
            unseen = {v for v in range(n) if v not in before["distance"]}
            picks = choose(step, found, unseen)
            for k, v in enumerate(sorted(picks)):
                vertex = self.driver.find_element(By.ID, "v%d" % v)
                if k % 2 == 0:
                    vertex.click()
                else:
                    self.driver.execute_script("arguments[0].focus()", vertex)
                    self.key(Keys.SPACE)
            shown = self.read(n)
            self.assertEqual({v for v in range(n) if "picked" in shown["nodes"][v]["classes"]},
                             picks)
            if step % 2:
                self.key(Keys.ENTER)
            else:
                self.driver.find_element(By.ID, "check").click()
            deadline = time.time() + 10
            while not self.read(n)["narration"].startswith(("Right!", "Not quite.")):
                self.assertLess(time.time(), deadline, "the answer never came")
                time.sleep(0.05)
            shown = self.read(n)
            self.assertEqual(shown["hash"], "#step=%d" % step)
            self.assertEqual(shown["traceShown"], search.moves[search.end_of(step)]["printed"])
            judged = {}
            for v in found | picks:
                judged[v] = "right" if v in found and v in picks else \
                    "missed" if v in found else "wrong"
            for v in range(n):
                classes = classes_of(shown["nodes"][v]["classes"])
                self.assertEqual(classes & {"right", "missed", "wrong"},
                                 {judged[v]} if v in judged else set(), "vertex %d" % v)
            right += found == picks
            self.assertEqual(shown["score"], "Right at %d of %d steps" % (right, step))
            self.key(Keys.ARROW_RIGHT)
        return right

    def guessing_on_the_ring(self):
        """The README's ring's page, at its fastest, guessing first."""
        search = self.page_of(RING)
        self.driver.get("file://" + search.path)
        self.driver.execute_script(
            "const s = document.getElementById('speed'); s.value = '250';"
            "s.dispatchEvent(new Event('change'));")
        self.key("g")
        return search

    def test_a_step_is_scored_on_its_first_answer(self):
        # On the ring, step 1 finds 1 and 5, step 2 finds 2 and 4.
        search = self.guessing_on_the_ring()
        self.assertEqual(self.answer(8, [1, 5]), "Right at 1 of 1 steps")
        self.key(Keys.ARROW_LEFT)  # back to step 1, answered wrong this time
        self.assertEqual(self.answer(8, []), "Right at 1 of 1 steps")
        self.key(Keys.ARROW_RIGHT)
        self.assertEqual(self.answer(8, [3]), "Right at 1 of 2 steps")
        self.key(Keys.ARROW_LEFT)  # back to step 1: answered right, then on to step 2 again
        self.assertEqual(self.answer(8, [1, 5]), "Right at 1 of 2 steps")
        self.key(Keys.ARROW_RIGHT)
        self.assertEqual(self.answer(8, [2, 4]), "Right at 1 of 2 steps")

    def test_each_answer_says_what_was_right_missed_and_wrong(self):
        # On the ring, step 1 scans 0's list (1, 5), step 2 1's (0, 2, 4).
        search = self.guessing_on_the_ring()
        # Play is off while guessing, visibly.
        self.assertFalse(self.driver.find_element(By.ID, "play").is_enabled())
        self.answer(8, [1, 3])
        self.assertTrue(self.read(8)["narration"].startswith(
            "Not quite. 1 is new in 0's list: right. 5 is in 0's list, not found before: missed. "
            "3 is not in 0's list."))
        self.key(Keys.ARROW_RIGHT)
        self.answer(8, [0])
        self.assertTrue(self.read(8)["narration"].startswith(
            "Not quite. 2 and 4 are in 1's list, not found before: missed. 0 was found before, at "
            "distance 0."))
        # At the end, the summary.
        self.key(Keys.END)
        self.assertTrue(self.read(8)["narration"].startswith(
            "Guessing is over: right first time at 0 of 2 steps answered, of 6."))
        self.key("g")
        self.assertTrue(self.driver.find_element(By.ID, "play").is_enabled())

    def test_scripted_learners_are_judged_step_by_step(self):
        rng = random.Random(20261229)
        learners = {
            "right": lambda step, found, unseen: set(found),
            "wrong": lambda step, found, unseen: unseen - found,
            "nothing": lambda step, found, unseen: set(),
        }
        # The README's ring, whose steps find two, one or no vertices, and random graphs.
        for input_text in [RING] + [random_graph(rng, most=10) for _ in range(3)]:
            search = self.page_of(input_text)
            for name, choose in learners.items():
                with self.subTest(input=input_text, learner=name):
                    right = self.learn(search, choose)
                    answered = len(search.steps) - 1
                    if name == "right":
                        self.assertEqual(right, answered)
                    if name == "nothing":
                        self.assertEqual(right, sum(1 for step in search.steps[1:]
                                                    if not step["fresh"]))
            self.assert_nothing_fetched_or_logged(search.path)


class OtherRoots(Browser):
    """A search from another root, on the lists the program printed."""

    def test_every_root_prints_what_the_program_prints(self):
        rng = random.Random(20261230)
        for input_text in [RING] + [random_graph(rng, most=10) for _ in range(3)]:
            search = self.page_of(input_text)
            graph = input_text.rstrip("\n").rsplit("\n", 1)[0] + "\n"
            for r in range(search.n):
                with self.subTest(input=input_text, root=r):
                    out = run_dialogue(graph + "%d\n" % r)
                    theirs = Search(search.path, out)
                    shown_root = None if r == search.root else r
                    self.driver.get("about:blank")
                    self.driver.get("file://%s#root=%d" % (search.path, r))
                    shown = self.read(search.n)
                    self.assertEqual(shown["heading"], "Breadth-first search from vertex %d" % r)
                    self.assert_move(shown, 0, theirs, shown_root)
                    # Every move that root's own: its queue, its table, its trace.
                    for index in range(1, len(theirs.moves)):
                        self.key(Keys.ARROW_RIGHT)
                        shown = self.read(search.n)
                        self.assert_move(shown, index, theirs, shown_root)
                    # The trace and the arrays, exactly as the program prints them.
                    self.assertEqual("\n".join(shown["traceShown"]) + "\n", printed_by_search(out))
                    self.assertEqual([int(row[1]) for row in shown["rows"]], theirs.from_vertex)
                    self.assertEqual([int(row[2]) for row in shown["rows"]], theirs.distance_to)
            # From a vertex clicked, with the button, and with R on a focused vertex; then back
            # to the dialogue's own root by the address.
            other = (search.root + 1) % search.n
            self.driver.get("about:blank")
            self.driver.get("file://" + search.path)
            self.driver.find_element(By.ID, "v%d" % other).click()
            self.driver.find_element(By.ID, "reroot").click()
            self.assertEqual(self.read(search.n)["heading"],
                             "Breadth-first search from vertex %d" % other)
            vertex = self.driver.find_element(By.ID, "v%d" % search.root)
            self.driver.execute_script("arguments[0].focus()", vertex)
            self.key("r")
            shown = self.read(search.n)
            self.assertEqual(shown["heading"], "Breadth-first search from vertex %d" % search.root)
            self.assert_move(shown, 0, search)
            # The whole trace asked for stays shown whole for another root: all of its lines.
            self.key("t")
            vertex = self.driver.find_element(By.ID, "v%d" % other)
            self.driver.execute_script("arguments[0].focus()", vertex)
            self.key("r")
            shown = self.read(search.n)
            self.assertEqual(shown["heading"], "Breadth-first search from vertex %d" % other)
            self.assertEqual(shown["traceShown"], shown["traceAll"])
            self.assertEqual("\n".join(shown["traceAll"]) + "\n",
                             printed_by_search(run_dialogue(graph + "%d\n" % other)))
            self.assert_nothing_fetched_or_logged(search.path)

    def test_both_layouts_are_the_new_roots(self):
        # The tree of 15 and the ring, from a leaf and from a vertex inside: the rows by the new
        # distances, breadth-first's and depth-first's, the root alone on top of either layout;
        # back at the dialogue's root, Graphviz's own drawing again.
        for input_text, root in ((tree(15), 14), (RING, 3)):
            search = self.page_of(input_text)
            n = search.n
            self.driver.get("about:blank")
            self.driver.get("file://%s#root=%d" % (search.path, root))
            first = self.read(n)
            if first["layout"] == "Layout: by shape":
                self.key("l")
            # What breadth-first search from root gives, as the page's own trace prints it.
            self.key(Keys.END)
            breadth = [int(x) for x in self.read(n)["traceShown"][-1].split(", ") if x.strip()]
            depth = depth_first_moves(search.lists, root)[-1]["distance"]
            for kind, distances in (("breadth", breadth), ("depth", [depth.get(v, -1) for v in range(n)])):
                with self.subTest(input=input_text, search=kind):
                    if kind == "depth":
                        self.key("d")
                    shown = self.read(n)
                    self.assertEqual(shown["layout"], "Layout: by distance")
                    # Rows, or columns from the left where the rows lie across.
                    along = 0 if self.across() else 1
                    y = [node["circle"][along] for node in shown["nodes"]]
                    for u in range(n):
                        for v in range(n):
                            du = distances[u] if distances[u] >= 0 else n
                            dv = distances[v] if distances[v] >= 0 else n
                            if du < dv:
                                self.assertLess(y[u], y[v] - 1, "%d above %d" % (u, v))
                            elif du == dv:
                                self.assertAlmostEqual(y[u], y[v], delta=1, msg="%d beside %d" % (u, v))
                    self.assert_apart(shown)
                    self.key("l")
                    shape = self.read(n)
                    for v in range(n):
                        if v != root:
                            # None above it; a row may stand level with it.
                            self.assertLessEqual(shape["nodes"][root]["circle"][1],
                                                 shape["nodes"][v]["circle"][1] + 0.5,
                                                 "the root on top of %d" % v)
                    self.key("l")
            # The dialogue's own root, breadth-first: Graphviz's rows as the page opened on them.
            self.driver.get("about:blank")
            self.driver.get("file://" + search.path)
            opened = [node["circle"] for node in self.read(n)["nodes"]]
            self.driver.execute_script("location.hash = '#root=%d'" % root)
            time.sleep(0.2)
            self.driver.execute_script("location.hash = '#step=0'")
            time.sleep(0.2)
            self.assertEqual([node["circle"] for node in self.read(n)["nodes"]], opened)


# The lines of the program's dfs that each kind of move runs, by their tags in main.cpp.
DEPTH_CODE = {
    "push-root": ["visit-root", "push-root"],
    "push": ["visit", "push"],
    "skip": ["top", "list-done", "entry", "next-entry", "visited-test", "skip"],
    "found": ["top", "list-done", "entry", "next-entry", "visited-test", "distance", "from"],
    "pop": ["top", "list-done", "pop", "back"],
}


def depth_first_moves(lists, root):
    """Every move of the program's depth-first search from root over the lists, worked out here
    on its own: for each its step and move, its kind, the vertex whose list it walks, the entry
    it looks at and the vertex there, the path after it (bottom first, each vertex with the next
    entry of its list to look at), the vertices reached by then with their distance and the
    vertex they were reached from, those popped, those reached in the step, and how many lists
    were fetched by then."""
    moves, path = [], []
    distance, parent, popped, visited = {root: 0}, {}, set(), set()
    step, fetched, fresh = -1, 0, set()

    def snapshot(kind, **more):
        moves.append(dict(step=step, move=len([m for m in moves if m["step"] == step]), kind=kind,
                          path=[tuple(p) for p in path], distance=dict(distance),
                          parent=dict(parent), popped=set(popped), fresh=set(fresh),
                          fetched=fetched, **more))

    def push(v, kind):
        nonlocal step, fetched, fresh
        step, fetched, fresh = step + 1, fetched + 1, {v}
        visited.add(v)
        path.append([v, 0])
        snapshot(kind, vertex=v, other=-1, entry=-1)

    push(root, "push-root")
    while path:
        v, k = path[-1]
        if k == len(lists[v]):
            path.pop()
            popped.add(v)
            snapshot("pop", vertex=v, other=-1, entry=-1, back=path[-1][0] if path else -1)
            continue
        w = lists[v][k]
        path[-1][1] = k + 1
        if w in visited:
            snapshot("skip", vertex=v, other=w, entry=k)
            continue
        distance[w] = distance[v] + 1
        parent[w] = v
        fresh.add(w)
        snapshot("found", vertex=v, other=w, entry=k)
        push(w, "push")
    return moves


def page_data(path):
    """The search's data that the program put into the page: its root, its lists and what its
    own depth-first search printed."""
    text = read_file(path)
    return json.loads(re.search(r'<script type="application/json" id="search">(.*?)</script>',
                                text, re.S).group(1))


class DepthFirst(Browser):
    """The program's depth-first search on the page, against its own output and a model of its
    moves worked out here."""

    def assert_depth_move(self, shown, moves, index, search, printed, root):
        """What the page shows after a move of the depth-first search against the model."""
        want = moves[index]
        step, n = want["step"], search.n
        last = index == len(moves) - 1
        in_step = [m for m in moves if m["step"] == step]
        end = want["move"] == len(in_step) - 1
        path = want["path"]
        top = path[-1][0] if path else -1
        # The step line: the vertex, the entry or the way back, and the path.
        what = ("back to %d" % want["back"] if want["back"] >= 0 else "%d popped" % want["vertex"]) \
            if want["kind"] == "pop" else "%d, its list fetched" % want["vertex"] \
            if want["kind"] in ("push", "push-root") else "%d, entry %d" % (want["vertex"], want["entry"])
        line = "Step %d of %d (move %d of %d): %s, path: %s" % (
            step, moves[-1]["step"], want["move"], len(in_step) - 1,
            what, "empty" if not path else " ".join(str(v) for v, _ in path) if len(path) <= 6
            else "%d ... %s" % (path[0][0], " ".join(str(v) for v, _ in path[-4:])))
        self.assertEqual(shown["status"], line + ("; the search is over" if last else ""))
        prefix = "" if root == search.root else "root=%d&" % root
        self.assertEqual(shown["hash"], "#search=depth&" + prefix + "step=%d" % step +
                         ("" if end else ".%d" % want["move"]))
        on_path = {v for v, _ in path}
        for v in range(n):
            found = v in want["distance"]
            state = "unseen" if not found else "done" if v in want["popped"] else \
                "current" if v == top else "stacked"
            expected = {"node", state}
            expected |= {"root"} if v == root else set()
            expected |= {"new"} if v in want["fresh"] else set()
            expected |= {"unreached"} if last and not found else set()
            expected |= {"examining"} if v == want["other"] else set()
            self.assertEqual(classes_of(shown["nodes"][v]["classes"]), expected,
                             "vertex %d at move %d" % (v, index))
            self.assertEqual(shown["nodeLooks"][v], vertex_look(expected), "vertex %d's look" % v)
            self.assert_ring(shown, v, root)
            self.assertEqual(shown["distances"][v], "d=%d" % want["distance"][v] if found else "")
            row = shown["rows"][v]
            cells = [str(v), "-1", "-1"]
            if found:
                cells[1:] = [str(printed["from"][v]), str(printed["distance"][v])]
            self.assertEqual(row[:3], cells, "the table's row of %d" % v)
            # Marked visited when pushed, a move after its distance is set.
            visited = found and not (want["kind"] == "found" and v == want["other"])
            self.assertEqual(row[4], "true" if visited else "false", "wasVisited[%d]" % v)
            self.assertEqual("current" in row[3].split(), v == top, "row %d" % v)
        listed = search.lists[top] if top >= 0 else []
        at = path[-1][1] if path else 0
        for (edge_id, classes), painted in zip(shown["edges"], shown["edgeLooks"]):
            a, b = map(int, re.fullmatch(r"e(\d+)-(\d+)", edge_id).groups())
            expected = {"edge"}
            child = b if want["parent"].get(b) == a else a if want["parent"].get(a) == b else -1
            if child >= 0:
                expected.add("tree")
                if child in on_path or (want["kind"] == "found" and child == want["other"]):
                    expected.add("stack")
                if child in want["fresh"]:
                    expected.add("new")
            entries = [k for k, w in enumerate(listed) if (min(top, w), max(top, w)) == (a, b)]
            if entries:
                k = entries[-1]
                if k == want["entry"] and want["other"] >= 0:
                    expected |= {"examined", "examining"}
                elif k < at:
                    expected.add("examined")
                else:
                    expected.add("pending")
            self.assertEqual(classes_of(classes), expected, "%s at move %d" % (edge_id, index))
            self.assertEqual(painted, edge_look(expected), edge_id + "'s look")
        # The stack, its top first, each vertex with the entry it is at; a deep one its top dozen,
        # how many more, and its root.
        stack = [str(v) for v, _ in reversed(path)]
        if len(path) > 13:
            stack = stack[:12] + ["...", stack[-1]]
            self.assertEqual(shown["stackEnds"][12], "%d more on the path" % (len(path) - 13))
        self.assertEqual(shown["stack"], stack)
        self.assertEqual(shown["stackCount"], "(%d %s)" % (len(path), "vertex" if len(path) == 1
                                                          else "vertices"))
        for (v, k), said in zip(list(reversed(path))[:12], shown["stackEnds"]):
            self.assertIn(("entry %d" % (k - 1)) if (v, k) != path[-1] or want["other"] >= 0
                          else "top", said)
        # The trace: the program's own lines, one per list fetched, then its arrays at the end.
        self.assertEqual(shown["traceShown"], printed["lines"][:want["fetched"]] +
                         (printed["arrays"] if last else []))
        self.assertEqual(shown["code"], DEPTH_CODE[want["kind"]], "the code of a " + want["kind"])
        said = shown["narration"]
        if want["kind"] == "found":
            w, v = want["other"], want["vertex"]
            self.assertIn("%d is new: distanceTo[%d] = distanceTo[%d] + 1 = %d, fromVertex[%d] = %d, "
                          "and %d goes on the path." % (w, w, v, want["distance"][w], w, v, w), said)
        elif want["kind"] == "pop":
            self.assertIn("%d's list is done: " % want["vertex"] +
                          ("back to %d." % want["back"] if want["back"] >= 0 else "it leaves the path."),
                          said)
        elif want["kind"] == "skip":
            self.assertIn("%d was visited before" % want["other"], said)
        else:
            self.assertIn("%d goes on the path" % want["vertex"], said)
        self.assertEqual("the search is over" in said, last)

    def printed(self, search):
        """What the program's own depth-first search printed, as the page carries it: its lines,
        its arrays' lines, and the arrays."""
        text = page_data(search.path)["depthFirst"]
        lines = text.split("\n")[:-1]
        heading = lines.index("The fromVertex[ ] array data member of the Path instance contains: ")
        numbers = lambda line: [int(x) for x in line.split(", ") if x.strip()]
        return {"lines": lines[:heading - 1], "arrays": lines[heading - 1:],
                "from": numbers(lines[heading + 1]), "distance": numbers(lines[heading + 4])}

    def test_every_move_is_the_programs_own_dfs(self):
        rng = random.Random(20261225)
        star = "7\n%s-1 -1\n0\n" % "".join("0 %d\n" % v for v in range(1, 7))
        deep = "16\n%s-1 -1\n0\n" % "".join("%d %d\n" % (v, v + 1) for v in range(15))
        graphs = [RING, "3\n0 1\n0 2\n1 2\n-1 -1\n0\n", "5\n0 1\n1 2\n2 3\n3 4\n-1 -1\n2\n", star,
                  deep,
                  COURSE["apart"], "4\n1 2\n2 3\n-1 -1\n0\n", cycle(7)]
        graphs += [random_graph(rng, most=10) for _ in range(3)]
        for input_text in graphs:
            search = self.page_of(input_text)
            printed = self.printed(search)
            moves = depth_first_moves(search.lists, search.root)
            self.assertEqual(len(printed["lines"]), moves[-1]["step"] + 1)
            with self.subTest(input=input_text):
                # By the address, then move by move with Right.
                self.driver.get("about:blank")
                self.driver.get("file://%s#search=depth&step=0.0" % search.path)
                shown = self.read(search.n)
                self.assertEqual(shown["heading"], "Depth-first search from vertex %d" % search.root)
                self.assert_depth_move(shown, moves, 0, search, printed, search.root)
                for index in range(1, len(moves)):
                    self.key(Keys.ARROW_RIGHT)
                    self.assert_depth_move(self.read(search.n), moves, index, search, printed,
                                           search.root)
                # At the end, the program's own arrays, in the table and the trace.
                shown = self.read(search.n)
                self.assertEqual([int(row[1]) for row in shown["rows"]], printed["from"])
                self.assertEqual([int(row[2]) for row in shown["rows"]], printed["distance"])
                self.assertEqual("\n".join(shown["traceShown"]) + "\n",
                                 page_data(search.path)["depthFirst"])
                # And back, move by move, to the first.
                for index in range(len(moves) - 2, -1, -1):
                    self.key(Keys.ARROW_LEFT)
                    self.assert_depth_move(self.read(search.n), moves, index, search, printed,
                                           search.root)
            self.assert_nothing_fetched_or_logged(search.path)


    def test_the_switch_the_key_the_address_and_every_control(self):
        # The triangle: depth-first reaches 2 through 1, at distance 2; breadth-first from 0.
        search = self.page_of("3\n0 1\n0 2\n1 2\n-1 -1\n0\n")
        n, path = 3, search.path
        printed = self.printed(search)
        moves = depth_first_moves(search.lists, 0)
        self.driver.get("about:blank")
        self.driver.get("file://" + path)
        shown = self.read(n)
        self.assertEqual((shown["heading"], shown["searchPressed"]),
                         ("Breadth-first search from vertex 0", "false"))
        # D, at the first move: the depth-first search from the same root, at its first move.
        self.key(Keys.HOME)
        self.key("d")
        shown = self.read(n)
        self.assertEqual((shown["heading"], shown["searchPressed"]),
                         ("Depth-first search from vertex 0", "true"))
        self.assert_depth_move(shown, moves, 0, search, printed, 0)
        self.assertEqual(shown["depthCode"], DEPTH_CODE["push-root"])
        # The button goes back, at the end if the search shown was at its end.
        self.key(Keys.END)
        self.press("search-kind")
        self.assertFalse(self.driver.execute_script("return document.getElementById('menu').open"),
                         "the menu left open once its button is pressed")
        shown = self.read(n)
        self.assertEqual(shown["heading"], "Breadth-first search from vertex 0")
        self.assert_move(shown, len(search.moves) - 1, search)
        self.press("search-kind")
        self.assert_depth_move(self.read(n), moves, len(moves) - 1, search, printed, 0)
        # The slider and the steps; the other layout keeps the move.
        slide = ("const s = document.getElementById('slider'); s.value = 3;"
                 "s.dispatchEvent(new Event('input'));")
        self.driver.execute_script(slide)
        self.assert_depth_move(self.read(n), moves, 3, search, printed, 0)
        self.key("l")
        shown = self.read(n)
        self.assertEqual(shown["layout"], "Layout: by distance")
        self.assert_depth_move(shown, moves, 3, search, printed, 0)
        self.key("m")
        self.key(Keys.ARROW_RIGHT)
        end_of_2 = max(k for k, m in enumerate(moves) if m["step"] == 2)
        self.assert_depth_move(self.read(n), moves, end_of_2, search, printed, 0)
        self.key("m")
        # A vertex clicked: its path along depth-first's tree.
        self.driver.find_element(By.ID, "v2").click()
        self.assertEqual(self.read(n)["answer"], "Path from 0 to 2: 0 1 2, distance 2")
        # Another root, from the vertex clicked: still depth-first, its address names both.
        self.driver.find_element(By.ID, "reroot").click()
        shown = self.read(n)
        self.assertEqual(shown["heading"], "Depth-first search from vertex 2")
        self.assertEqual(shown["hash"], "#search=depth&root=2&step=0.0")
        self.assertEqual(shown["stack"], ["2"])
        # The address opens it, and a changed address is followed.
        for fragment, heading, stack in (
                ("#search=depth&root=1&step=1.0", "Depth-first search from vertex 1", ["0", "1"]),
                ("#search=depth&step=2.3", "Depth-first search from vertex 0", ["1", "0"]),
                ("#step=1", "Breadth-first search from vertex 0", [])):
            with self.subTest(fragment=fragment):
                self.driver.get("about:blank")
                self.driver.get("file://" + path + fragment)
                shown = self.read(n)
                self.assertEqual((shown["heading"], shown["stack"], shown["hash"]),
                                 (heading, stack, fragment))
        self.driver.execute_script("location.hash = '#search=depth&step=1'")
        time.sleep(0.2)
        self.assertEqual(self.read(n)["heading"], "Depth-first search from vertex 0")
        # Play goes to the end.
        self.driver.execute_script(
            "const s = document.getElementById('speed'); s.value = '250';"
            "s.dispatchEvent(new Event('change'));")
        self.key(Keys.HOME)
        self.key(Keys.SPACE)
        deadline = time.time() + 20
        while "the search is over" not in self.read(n)["status"]:
            self.assertLess(time.time(), deadline, "play never reached the end")
            time.sleep(0.1)
        self.assertEqual(self.driver.find_element(By.ID, "play").text, "Play")
        # The drawing saved is named by the search, the root and the move.
        self.driver.execute_script(
            "window.named = null; HTMLAnchorElement.prototype.click = function () {"
            " window.named = this.download; };")
        self.key("s")
        self.assertEqual(self.driver.execute_script("return window.named"),
                         "%s-by-shape-dfs-from-0-step-%d.%d.svg" % (
                             os.path.basename(path)[:-len(".html")], moves[-1]["step"],
                             moves[-1]["move"]))
        # Zoom and full screen, as for breadth-first: the stack stays in view there.
        self.key("+")
        self.assertIn("scale", self.driver.execute_script(
            "return document.getElementById('drawing').style.transform"))
        self.key("0")
        self.key("f")
        self.assertTrue(self.driver.find_element(By.ID, "stack").is_displayed())
        self.assertFalse(self.driver.find_element(By.ID, "queue").is_displayed())
        self.key(Keys.ESCAPE)
        # With the letter keys off, D does nothing.
        self.press("letter-keys")
        self.driver.execute_script("document.activeElement.blur()")
        self.key("d")
        self.assertEqual(self.read(n)["heading"], "Depth-first search from vertex 0")
        self.assert_nothing_fetched_or_logged(path)

    def test_the_contrast_shows_both_trees_and_the_distances_that_differ(self):
        cases = {
            # The triangle: 2 at 1 breadth-first, at 2 depth-first, through 1.
            "triangle": ("3\n0 1\n0 2\n1 2\n-1 -1\n0\n",
                         "From 0, depth-first search reaches 1 of the 3 vertices farther than "
                         "breadth-first search, which finds the shortest: 2 at 2, not 1. The "
                         "deepest is 2, at 2."),
            "ring": (RING, None),
            "tree": (tree(7), "From 0, depth-first search reaches each of the 7 vertices at the "
                              "same distance as breadth-first search: here its tree gives "
                              "shortest paths too."),
        }
        for name, (input_text, sentence) in cases.items():
            with self.subTest(graph=name):
                search = self.page_of(input_text)
                n = search.n
                printed = self.printed(search)
                self.driver.get("about:blank")
                self.driver.get("file://" + search.path + "#step=1")
                self.key("c")
                shown = self.read(n)
                self.assertEqual(shown["contrastPressed"], "true")
                self.assertEqual(shown["hash"], "#search=both")
                self.assertEqual(shown["status"], "Breadth-first and depth-first search from "
                                 "vertex 0, side by side")
                breadth, depth = search.distance_to, printed["distance"]
                deeper = [v for v in range(n) if depth[v] > breadth[v]]
                if sentence:
                    self.assertEqual(shown["narration"], sentence)
                self.assertIn("reaches %d of" % len(deeper) if deeper else "reaches each", shown["narration"])
                for v in range(n):
                    expected = {"node", "done"} if breadth[v] >= 0 else {"node", "unseen", "unreached"}
                    expected |= {"root"} if v == 0 else set()
                    expected |= {"deeper"} if v in deeper else set()
                    self.assertEqual(classes_of(shown["nodes"][v]["classes"]), expected, "vertex %d" % v)
                    self.assertEqual(shown["nodeLooks"][v], vertex_look(expected))
                    label = "" if breadth[v] < 0 else "d=%d / %d" % (breadth[v], depth[v]) \
                        if v in deeper else "d=%d" % breadth[v]
                    self.assertEqual(shown["distances"][v], label, "vertex %d" % v)
                    pair = lambda x, y: str(x) if x == y else "%d / %d" % (x, y)
                    self.assertEqual(shown["rows"][v][1:3],
                                     [pair(search.from_vertex[v], printed["from"][v]),
                                      pair(breadth[v], depth[v])])
                # Both trees: each edge by the trees it is in.
                for (edge_id, classes), painted in zip(shown["edges"], shown["edgeLooks"]):
                    a, b = map(int, re.fullmatch(r"e(\d+)-(\d+)", edge_id).groups())
                    joins = lambda parents: parents[b] == a or parents[a] == b
                    expected = {"edge"} | ({"tree"} if joins(search.from_vertex) else set()) | \
                        ({"dfstree"} if joins(printed["from"]) else set())
                    self.assertEqual(classes_of(classes), expected, edge_id)
                    self.assertEqual(painted, edge_look(expected), edge_id + "'s look")
                if name == "triangle":
                    self.driver.find_element(By.ID, "v2").click()
                    self.assertEqual(self.read(n)["answer"],
                                     "Breadth-first: 0 2, distance 1; depth-first: 0 1 2, distance 2")
                    # The address opens it; a move leaves it, a move on from where the search was.
                    self.driver.get("about:blank")
                    self.driver.get("file://" + search.path + "#search=both")
                    self.assertEqual(self.read(n)["contrastPressed"], "true")
                    self.key(Keys.ARROW_RIGHT)
                    shown = self.read(n)
                    self.assertEqual(shown["contrastPressed"], "false")
                    self.assertEqual(shown["hash"], "#step=1.0")
                    self.key("c")
                    self.key("c")
                    self.assertEqual(self.read(n)["hash"], "#step=1.0")
                self.assert_nothing_fetched_or_logged(search.path)

    def test_guess_the_vertex_that_goes_on_the_path_next(self):
        search = self.page_of(RING)
        n = search.n
        moves = depth_first_moves(search.lists, 0)
        order = [m["vertex"] for m in moves if m["kind"] in ("push", "push-root")]
        self.driver.get("about:blank")
        self.driver.get("file://" + search.path + "#search=depth")
        self.driver.execute_script(
            "const s = document.getElementById('speed'); s.value = '250';"
            "s.dispatchEvent(new Event('change'));")
        self.key(Keys.HOME)
        self.key("g")
        right = 0
        for question in range(1, len(order) + 1):
            shown = self.read(n)
            if question < len(order):
                self.assertEqual(shown["status"], "Step %d of %d: which vertex goes on the path "
                                 "next?" % (question, len(order) - 1))
            else:
                self.assertEqual(shown["status"], "After step %d: does any vertex go on the path "
                                 "next?" % (len(order) - 1))
            # Nothing of the answer shows: the page stands where the step before pushed its vertex.
            self.assertEqual(shown["stack"][0], str(order[question - 1]))
            want = order[question] if question < len(order) else None
            self.assertEqual(shown["distances"][want] if want is not None else "", "")
            # Right at odd questions; at even ones, a vertex that is not next (or none).
            wrong = next((v for v in range(n) if v != want and v not in order[:question]), None)
            pick = want if question % 2 else wrong
            self.answer(n, [] if pick is None else [pick])
            shown = self.read(n)
            right += pick == want
            self.assertEqual(shown["score"], "Right at %d of %d steps" % (right, question))
            if want is not None:
                self.assertEqual(shown["stack"][0], str(want))
                self.assertIn("so %d goes on the path next." % want, shown["narration"])
                self.assertIn("right" if pick == want else "missed",
                              shown["nodes"][want]["classes"].split())
            else:
                self.assertTrue(shown["narration"].endswith("The search is over."))
                self.assertIn("the search is over", shown["status"])
            if pick is not None and pick != want:
                self.assertIn("wrong", shown["nodes"][pick]["classes"].split())
            self.key(Keys.ARROW_RIGHT)
        self.assert_nothing_fetched_or_logged(search.path)


def cycle(n):
    return "%d\n%s-1 -1\n0\n" % (n, "".join("%d %d\n" % (v, (v + 1) % n) for v in range(n)))


def grid(side):
    pairs = ["%d %d" % (v, v + 1) for v in range(side * side) if v % side < side - 1]
    pairs += ["%d %d" % (v, v + side) for v in range(side * (side - 1))]
    return "%d\n%s\n-1 -1\n0\n" % (side * side, "\n".join(pairs))


def tree(n):
    return "%d\n%s-1 -1\n0\n" % (n, "".join("%d %d\n" % ((v - 1) // 2, v) for v in range(1, n)))


def network(n, seed, more=None):
    """A random tree of n vertices and more (n unless given) random pairs besides."""
    rng = random.Random(seed)
    pairs = ["%d %d" % (v, rng.randrange(v)) for v in range(1, n)]
    pairs += ["%d %d" % (rng.randrange(n), rng.randrange(n)) for _ in range(n if more is None else more)]
    return "%d\n%s\n-1 -1\n0\n" % (n, "\n".join(pairs))


def star(n):
    return "%d\n%s-1 -1\n0\n" % (n, "".join("0 %d\n" % v for v in range(1, n)))


def largest():
    """The benchmark's largest graph that gets a page, with its query."""
    return subprocess.run(["awk", "-f", os.path.join(os.path.dirname(os.path.abspath(__file__)),
                                                     "..", "bench", "largest-graph.awk")],
                          stdout=subprocess.PIPE, check=True, text=True).stdout


# The graphs a course uses: the README's ring, a cycle, a grid, a binary tree, two components,
# a network, and the largest that gets a page.
COURSE = {"ring": RING, "cycle": cycle(10), "grid": grid(5), "tree": tree(15),
          "apart": "6\n0 1\n1 2\n3 4\n4 5\n-1 -1\n0\n", "network": network(30, 7),
          "largest": largest()}

# The screens of a classroom: width, height and zoom.
SCREENS = {"projector-hd": (1920, 1080, 1), "laptop": (1366, 768, 1), "projector": (1024, 768, 1),
           "phone": (390, 844, 1), "laptop-200%": (1366, 768, 2)}

# Where each part of the page stands, and what stands out of its box: the step line, the
# sentence and how much of it shows, the controls, the drawing, the panel, the queue or the stack
# and its first box, the code's box, its type and its marked lines, the marked lines of the trace
# and their box, the row scanned and its box; every element wider than the box that holds it, and
# how far the page scrolls sideways.
GEOMETRY = """
const rect = (e) => { if (!e) return null; const b = e.getBoundingClientRect();
                      return [b.left, b.top, b.right, b.bottom]; };
const out = [];
const boxOf = (e) => { for (let a = e.parentElement; a; a = a.parentElement) {
  if (a === document.body) return null;
  if (getComputedStyle(a).overflowX !== 'visible') return a; } return null; };
for (const e of document.querySelectorAll('header *, aside *')) {
  if (e.closest('svg') || !e.checkVisibility()) continue;
  const box = boxOf(e);
  const b = e.getBoundingClientRect();
  const limit = box ? box.getBoundingClientRect().right - (box.offsetWidth - box.clientWidth - box.clientLeft) + 1
                    : window.innerWidth + 1;
  if (b.width > 0 && b.right > limit) out.push((e.id || e.className || e.tagName) + ' ' + b.right + ' > ' + limit);
}
return {
  status: rect(document.getElementById('status')),
  header: rect(document.querySelector('header')),
  controls: rect(document.getElementById('controls')),
  narration: rect(document.getElementById('narration')),
  sentence: [document.getElementById('narration').scrollHeight, document.getElementById('narration').clientHeight],
  list: rect(document.querySelector('ol.queue:not([hidden] *), ol.stack:not([hidden] *)')),
  first: rect(document.querySelector('ol.queue:not([hidden] *) li, ol.stack:not([hidden] *) li')),
  code: rect(document.querySelector('.code:not([hidden])')),
  codeType: parseFloat(getComputedStyle(document.querySelector('.code:not([hidden])')).fontSize),
  marked: Array.from(document.querySelectorAll('.code:not([hidden]) .line.current')).map(rect),
  picture: rect(document.getElementById('picture')),
  aside: rect(document.querySelector('aside')),
  legend: rect(document.getElementById('legend')),
  now: Array.from(document.querySelectorAll('#trace .line.now')).map(rect),
  trace: rect(document.getElementById('trace')),
  row: rect(document.querySelector('#arrays tr.current')),
  table: rect(document.getElementById('arrays-box')),
  head: rect(document.querySelector('#arrays thead')),
  vertex0: document.querySelector('#v0 ellipse').getBoundingClientRect().width * devicePixelRatio,
  label0: document.querySelector('#v0 text').getBoundingClientRect().height,
  cut: out,
  sideways: document.documentElement.scrollWidth - window.innerWidth,
  window: [window.innerWidth, window.innerHeight],
};
"""


# The elements a saved drawing may hold: the shapes and text of the drawing.
SAVED_ELEMENTS = {"svg", "g", "title", "desc", "ellipse", "circle", "polygon", "polyline", "path",
                  "text", "tspan", "line", "rect"}


class Classroom(Browser):
    """The page on the screens, keyboards and screen readers of a classroom."""

    def screen(self, width, height, zoom):
        """Emulates a window of that size at that browser zoom: CSS pixels shrink by it."""
        self.driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", {
            "width": int(width / zoom), "height": int(height / zoom), "deviceScaleFactor": zoom,
            "mobile": False})

    def tearDown(self):
        self.driver.execute_cdp_cmd("Emulation.clearDeviceMetricsOverride", {})

    def open(self, search, fragment=""):
        self.driver.get("about:blank")
        self.driver.get("file://" + search.path + fragment)

    def assert_inside(self, inner, outer, what):
        self.assertIsNotNone(inner, what)
        left, top, right, bottom = inner
        self.assertTrue(left >= outer[0] - 1 and top >= outer[1] - 1 and right <= outer[2] + 1
                        and bottom <= outer[3] + 1, "%s %s out of %s" % (what, inner, outer))

    def test_every_screen_shows_the_step_the_controls_and_the_drawing(self):
        pages = {name: self.page_of(text) for name, text in COURSE.items()}
        for (screen, (width, height, zoom)), (name, search) in (
                (s, p) for s in SCREENS.items() for p in pages.items()):
            with self.subTest(screen=screen, graph=name):
                self.screen(width, height, zoom)
                middle = search.end_of(len(search.steps) // 2) - 1 if len(search.steps) > 1 else 0
                move = search.moves[max(0, middle)]
                self.open(search, "#step=%d.%d" % (move["step"], move["move"]))
                shown = self.driver.execute_script(GEOMETRY)
                view = [0, 0] + shown["window"]
                one_column = screen == "phone" or zoom > 1
                for part in ("status", "controls") + (() if one_column else ("picture",)):
                    self.assert_inside(shown[part], view, part)
                self.assertEqual(shown["cut"], [], "cut off sideways")
                self.assertLessEqual(shown["sideways"], 0, "the page scrolls sideways")
                picture_width = shown["picture"][2] - shown["picture"][0]
                if one_column:
                    # The drawing the whole width, the panel below.
                    self.assertGreaterEqual(picture_width, 0.95 * shown["window"][0])
                    self.assertGreaterEqual(shown["aside"][1], shown["picture"][3] - 1)
                else:
                    self.assertGreaterEqual(picture_width, 0.5 * shown["window"][0])
                if zoom == 1 and screen != "phone":
                    # The title, the controls a move needs, the step line and the sentence in a
                    # fifth of the height at most, the rest in the menu.
                    self.assertLessEqual(shown["header"][3] - shown["header"][1],
                                         shown["window"][1] / 5, "the header's height")
                # The whole sentence, and code large enough to read.
                self.assertLessEqual(shown["sentence"][0], shown["sentence"][1] + 1, "the sentence cut")
                self.assertGreaterEqual(shown["codeType"], 14, "the code's type in px")
                for line in shown["now"]:
                    self.assert_inside(line, shown["trace"], "a marked line of the trace")
                if move["current"] >= 0:
                    self.assert_inside(shown["row"], shown["table"], "the row scanned")
                self.assert_inside(shown["first"], shown["list"], "the queue's front")
                self.assert_inside(shown["marked"][-1], shown["code"], "the code's marked line")
                if not one_column:
                    # All a move marks on one screen: each panel, in the window.
                    for part in ("narration", "list", "code", "trace", "table"):
                        self.assert_inside(shown[part], view, part)
                # The last sentence too, the longest, whole.
                self.open(search, "#step=%d" % (len(search.steps) - 1))
                sentence = self.driver.execute_script(GEOMETRY)["sentence"]
                self.assertLessEqual(sentence[0], sentence[1] + 1, "the last sentence cut")
                # The legend one key away.
                self.key("?")
                self.assert_inside(self.driver.execute_script(GEOMETRY)["legend"], view,
                                   "the legend")
                self.key("?")
                self.assertFalse(self.driver.execute_script(
                    "return document.body.classList.contains('legend-shown')"))

    def test_every_move_fits_one_screen(self):
        # Move by move on a projector's 1024x768, in both searches: the whole sentence, and what
        # the move marks in each panel, in its box and in the window.
        self.screen(1024, 768, 1)
        for fragment in ("#step=0.0", "#search=depth&step=0.0"):
            search = self.page_of(RING)
            self.open(search, fragment)
            k = 0
            while True:
                shown = self.driver.execute_script(GEOMETRY)
                view = [0, 0] + shown["window"]
                where = "%s, move %d" % (fragment, k)
                self.assertLessEqual(shown["sentence"][0], shown["sentence"][1] + 1, where)
                for part in ("status", "narration", "list", "code", "trace", "table"):
                    self.assert_inside(shown[part], view, part + ", " + where)
                self.assert_inside(shown["marked"][-1], shown["code"], "marked code, " + where)
                self.assert_inside(shown["first"], shown["list"], "the queue's front, " + where)
                last = self.driver.execute_script("return document.getElementById('forward').disabled")
                if shown["now"]:
                    # The move's last line; at the end, the blank line that opens the arrays,
                    # which the table shows too.
                    line = shown["now"][0 if last else -1]
                    self.assert_inside(line, shown["trace"], "a line of the trace, " + where)
                if shown["row"]:
                    self.assert_inside(shown["row"], shown["table"], "the row scanned, " + where)
                    self.assertGreaterEqual(shown["row"][1], shown["head"][3] - 1,
                                            "the row scanned under the table's header, " + where)
                if last:
                    break
                self.key(Keys.ARROW_RIGHT)
                k += 1

    def test_the_largest_graph_keeps_its_header_and_sentences_at_every_move(self):
        # Every move of both searches on a projector's 1024x768: the sentence whole, however
        # deep the path or long the list (a star's hub lists 59 vertices), and on the largest
        # graph the header within a fifth of the height.
        self.screen(1024, 768, 1)
        for name, fragment in ((name, fragment) for name in ("largest", "star")
                               for fragment in ("#step=0.0", "#search=depth&step=0.0")):
            search = self.page_of(COURSE["largest"] if name == "largest" else star(60))
            self.open(search, fragment)
            worst = self.driver.execute_script("""
              const n = document.getElementById('narration'), header = document.querySelector('header');
              const worst = {header: 0, cut: ''};
              for (;;) {
                worst.header = Math.max(worst.header, header.offsetHeight);
                if (n.scrollHeight > n.clientHeight + 1) worst.cut = location.hash + ' ' + n.textContent;
                if (document.getElementById('forward').disabled) return worst;
                document.dispatchEvent(new KeyboardEvent('keydown', {key: 'ArrowRight', bubbles: true}));
              }""")
            if name == "largest":
                self.assertLessEqual(worst["header"], 768 / 5, fragment)
            self.assertEqual(worst["cut"], "", name + fragment)

    def test_browser_zoom_makes_the_drawing_larger(self):
        search = self.page_of(RING)
        sizes = []
        for zoom in (1, 2):
            self.screen(1366, 768, zoom)
            self.open(search, "#step=3")
            sizes.append(self.driver.execute_script(GEOMETRY)["vertex0"])
        self.assertGreater(sizes[1], sizes[0] * 1.1, "vertex 0 in device pixels at 100%, 200%")

    def test_the_drawing_zooms_pans_and_fills_the_screen(self):
        search = self.page_of(RING)
        self.screen(1024, 768, 1)
        self.open(search, "#step=3")
        centre = lambda v: self.read(8)["nodes"][v]["circle"]
        x0, y0, r0 = centre(0)
        self.key("+")
        self.assertAlmostEqual(centre(0)[2], r0 * 1.25, delta=0.5)
        self.key("-")
        self.key("0")
        self.assertEqual(centre(0), [x0, y0, r0])
        # The wheel zooms about the pointer: the vertex under it stays there.
        x5, y5, r5 = centre(5)
        self.driver.execute_script(
            "document.getElementById('picture').dispatchEvent(new WheelEvent('wheel', "
            "{deltaY: -300, clientX: arguments[0], clientY: arguments[1], bubbles: true, "
            "cancelable: true}))", x5, y5)
        x, y, r = centre(5)
        self.assertAlmostEqual(r, r5 * 2.718, delta=0.5)
        self.assertAlmostEqual(x, x5, delta=2)
        self.assertAlmostEqual(y, y5, delta=2)
        # A drag pans, and chooses no vertex.
        picture = self.driver.find_element(By.ID, "picture")
        x0, y0, r0 = centre(0)
        ActionChains(self.driver).move_to_element_with_offset(picture, 0, 0).click_and_hold() \
            .move_by_offset(30, 20).move_by_offset(30, 20).release().perform()
        x, y, _ = centre(0)
        self.assertAlmostEqual(x - x0, 60, delta=1)
        self.assertAlmostEqual(y - y0, 40, delta=1)
        self.assertTrue(self.read(8)["answer"].startswith("Click a vertex"))
        # Two fingers pinch.
        self.key("0")
        x0, y0, r0 = centre(0)
        self.driver.execute_script("""
          const p = document.getElementById('picture');
          const at = (type, id, x) => p.dispatchEvent(new PointerEvent(type, {pointerId: id,
            clientX: x, clientY: 300, bubbles: true, pointerType: 'touch', isPrimary: id === 1}));
          at('pointerdown', 1, 300); at('pointerdown', 2, 400);
          at('pointermove', 2, 410); at('pointermove', 2, 500);
          at('pointerup', 1, 300); at('pointerup', 2, 500);""")
        self.assertAlmostEqual(centre(0)[2], r0 * 2, delta=0.5)
        self.key("0")
        # A click still chooses.
        self.driver.find_element(By.ID, "v2").click()
        self.assertTrue(self.read(8)["answer"].startswith("Path from 0 to 2"))
        # Full screen: the step line, the sentence, the queue and the drawing, large, the answer
        # once a vertex is chosen, the legend when asked for; one Escape leaves it.
        self.key(Keys.ESCAPE)
        self.key("f")
        parts = ("status", "narration", "queue", "drawing", "answer", "controls", "code", "trace",
                 "arrays", "legend")
        visible = lambda: dict(zip(parts, self.driver.execute_script(
            "return arguments[0].map((id) => document.getElementById(id).checkVisibility())",
            list(parts))))
        self.assertEqual(visible(), {"status": True, "narration": True, "queue": True,
                                     "drawing": True, "answer": False, "controls": False,
                                     "code": False, "trace": False, "arrays": False,
                                     "legend": False})
        shown = self.driver.execute_script(GEOMETRY)
        view = [0, 0] + shown["window"]
        for part in ("status", "picture"):
            self.assert_inside(shown[part], view, part)
        self.assertGreaterEqual(shown["label0"], 16, "a label's height in full screen")
        self.driver.find_element(By.ID, "v2").click()
        self.assertTrue(visible()["answer"])
        self.assertTrue(self.read(8)["answer"].startswith("Path from 0 to 2"))
        self.key("?")
        self.assertTrue(visible()["legend"])
        shown = self.driver.execute_script(GEOMETRY)
        self.assertGreater(shown["legend"][3] - shown["legend"][1], 100, "the legend's height")
        self.assert_inside(shown["legend"], view, "the legend")
        self.key(Keys.ESCAPE)
        self.assertTrue(self.driver.find_element(By.ID, "controls").is_displayed())
        self.assertFalse(self.driver.execute_script(
            "return document.body.classList.contains('legend-shown')"), "the legend left over it")
        # Guessing in full screen: the question, Check and the score there too.
        self.key("g")
        self.key("f")
        shown = dict(zip(("check", "score", "narration"), self.driver.execute_script(
            "return ['check', 'score', 'narration'].map((id) => document.getElementById(id).checkVisibility())")))
        self.assertEqual(shown, {"check": True, "score": True, "narration": True})
        self.assertIn("which vertices will this step find?", self.read(8)["status"])
        self.key(Keys.ESCAPE)
        self.key("g")

    def test_a_drag_scrolls_the_page_until_the_drawing_is_zoomed(self):
        # On a phone the page scrolls: a finger's drag on the drawing scrolls it, as anywhere
        # else, a mouse's does nothing, and once zoomed in either pans the drawing.
        search = self.page_of(COURSE["grid"])
        self.screen(390, 844, 1)
        self.open(search, "#step=3")
        drag = """
          const [kind, id] = arguments;
          const p = document.getElementById('picture'), box = p.getBoundingClientRect();
          const x = box.left + box.width / 2, y = box.top + box.height * 0.8;
          const at = (type, dy) => p.dispatchEvent(new PointerEvent(type, {pointerId: id,
            clientX: x, clientY: y - dy, bubbles: true, pointerType: kind, isPrimary: true}));
          at('pointerdown', 0); at('pointermove', 20); at('pointermove', 60); at('pointermove', 120);
          at('pointerup', 120);
          return [window.scrollY, document.getElementById('drawing').style.transform];"""
        self.assertEqual(self.driver.execute_script("return window.scrollY"), 0)
        scrolled, transform = self.driver.execute_script(drag, "touch", 11)
        self.assertAlmostEqual(scrolled, 120, delta=2)
        self.assertEqual(transform, "")
        self.driver.execute_script("window.scrollTo(0, 0)")
        self.assertEqual(self.driver.execute_script(drag, "mouse", 1), [0, ""])
        self.key("+")
        zoomed = self.driver.execute_script("return document.getElementById('drawing').style.transform")
        scrolled, transform = self.driver.execute_script(drag, "touch", 12)
        self.assertEqual(scrolled, 0)
        self.assertNotEqual(transform, zoomed)
        self.assertIn("translate", transform)

    def test_the_drawing_saved_looks_the_same_alone(self):
        search = self.page_of(RING)
        looks = """
          // A vertex's shapes; an edge, and its band if it has one.
          const shapes = (g) => g.tagName !== 'path' ? Array.from(g.querySelectorAll('ellipse, text'))
            : g.previousElementSibling && g.previousElementSibling.matches('.band')
              ? [g.previousElementSibling, g] : [g];
          return Array.from(document.querySelectorAll(arguments[0])).map((g) => [g.id,
            shapes(g).map((e) => {
              const c = getComputedStyle(e);
              return [e.tagName, c.fill, c.stroke, c.strokeWidth, c.strokeDasharray, c.visibility,
                      e.tagName === 'text' ? e.textContent + c.fontFamily + c.fontSize : ''];
            })]).sort();"""
        # The edges whose ends are not on their two vertices' rims, where the drawing shows them.
        apart = """
          const at = (e, p) => p.matrixTransform(e.getCTM());
          const rim = (v) => { const e = document.querySelector('#v' + v + ' ellipse');
            const m = e.getCTM();
            const rx = Math.max(...Array.from(document.querySelectorAll(
              '#v' + v + ' ellipse:not(.band)'), (o) => Number(o.getAttribute('rx'))));
            return [at(e, new DOMPoint(e.getAttribute('cx'), e.getAttribute('cy'))),
                    rx * Math.hypot(m.a, m.b) + 3]; };
          return Array.from(document.querySelectorAll(arguments[0])).filter((path) => {
            const ends = [0, path.getTotalLength()].map((k) => at(path, path.getPointAtLength(k)));
            const meet = (end, [centre, r]) => Math.hypot(end.x - centre.x, end.y - centre.y) <= r;
            const [a, b] = path.id.slice(1).split('-').map(rim);
            return !(meet(ends[0], a) && meet(ends[1], b) || meet(ends[0], b) && meet(ends[1], a));
          }).map((path) => path.id);"""
        for fragment, layout in (("#step=3.1", False), ("#step=5", True)):
            with self.subTest(at=fragment, other_layout=layout):
                self.open(search, fragment)
                if layout:
                    self.key("l")
                self.driver.find_element(By.ID, "v4").click()  # a path shown too
                self.driver.execute_script(
                    "window.saved = null; const make = URL.createObjectURL;"
                    "URL.createObjectURL = (blob) => { window.saved = blob; return make.call(URL, blob); };"
                    "window.named = null; HTMLAnchorElement.prototype.click = function () {"
                    " window.named = this.download; };")
                self.key("s")
                # Named by the page's file, the layout, the search and the move.
                step, _, move = fragment[len("#step="):].partition(".")
                move = move or str(search.moves[search.end_of(int(step))]["move"])
                self.assertEqual(self.driver.execute_script("return window.named"),
                                 "%s-%s-bfs-from-0-step-%s.%s.svg" % (
                                     os.path.basename(search.path)[:-len(".html")],
                                     "by-distance" if layout else "by-shape", step, move))
                text = self.driver.execute_async_script(
                    "arguments[0].length; window.saved.text().then(arguments[arguments.length - 1])")
                shown = self.driver.execute_script(looks, "#drawing g.node, #drawing .edge")
                saved = os.path.join(self.work.name, "saved.svg")
                with open(saved, "w", encoding="utf-8") as file:
                    file.write(text)
                # Only shapes and text, with no handler: nothing a browser opening it could run.
                for element in ElementTree.fromstring(text).iter():
                    self.assertIn(element.tag.rsplit("}", 1)[-1], SAVED_ELEMENTS)
                    self.assertEqual([a for a in element.attrib if a.lower().startswith("on")], [])
                self.assertNotIn("javascript:", text.lower())
                # One white background behind the whole drawing, first.
                root = ElementTree.fromstring(text)
                background = root[0]
                self.assertEqual(background.tag.rsplit("}", 1)[-1], "rect")
                self.assertEqual([float(background.get(k)) for k in ("x", "y", "width", "height")],
                                 [float(v) for v in re.split(r"[ ,]+", root.get("viewBox"))])
                self.assertEqual(background.get("fill"), "#fff")
                # Or none, by the menu's setting.
                self.press("save-background")
                self.press("save")
                bare = ElementTree.fromstring(self.driver.execute_async_script(
                    "arguments[0].length; window.saved.text().then(arguments[arguments.length - 1])"))
                self.assertNotEqual(bare[0].tag.rsplit("}", 1)[-1], "rect")
                self.assertEqual(len(bare), len(root) - 1)
                self.assertEqual(self.driver.execute_script(apart, "#drawing .edge"), [])
                self.driver.get("file://" + saved)
                self.assertEqual(self.driver.execute_script(looks, "g.node, .edge"), shown)
                self.assertEqual(self.driver.execute_script(apart, ".edge"), [])

    def test_the_drawing_is_scaled_to_fit(self):
        # A path of 60: by distance, 60 rows.
        search = self.page_of("60\n%s-1 -1\n0\n" % "".join("%d %d\n" % (v, v + 1)
                                                         for v in range(59)))
        self.screen(1024, 768, 1)
        self.open(search)
        for layout in ("by shape", "by distance"):
            shown = self.read(search.n)
            picture = self.driver.execute_script(GEOMETRY)["picture"]
            for v, node in enumerate(shown["nodes"]):
                x, y, r = node["circle"]
                self.assert_inside([x - r, y - r, x + r, y + r], picture, "vertex %d %s" % (v, layout))
            self.key("l")
        # At every screen, in both layouts, the drawing's own box fills its pane one way and
        # stays inside it the other: scaled, not left at the size Graphviz gave it.
        fitted = """
          const pane = document.getElementById('picture'), c = getComputedStyle(pane);
          const p = pane.getBoundingClientRect();
          const inner = [p.left + parseFloat(c.paddingLeft), p.top + parseFloat(c.paddingTop),
                         p.right - parseFloat(c.paddingRight), p.bottom - parseFloat(c.paddingBottom)];
          const svg = document.querySelector('#drawing > .layout > svg:not(.layer)');
          const v = svg.viewBox.baseVal, m = svg.getScreenCTM();
          const at = (x, y) => { const q = new DOMPoint(x, y).matrixTransform(m); return [q.x, q.y]; };
          return [inner, at(v.x, v.y).concat(at(v.x + v.width, v.y + v.height))];"""
        pages = {name: self.page_of(COURSE[name]) for name in ("ring", "tree")}
        for (screen, (width, height, zoom)), (name, search) in (
                (s, p) for s in SCREENS.items() for p in pages.items()):
            self.screen(width, height, zoom)
            self.open(search)
            for layout in ("by shape", "by distance"):
                with self.subTest(screen=screen, graph=name, layout=layout):
                    pane, box = self.driver.execute_script(fitted)
                    self.assert_inside(box, pane, "the drawing")
                    self.assertTrue(box[2] - box[0] >= pane[2] - pane[0] - 2 or
                                    box[3] - box[1] >= pane[3] - pane[1] - 2,
                                    "the drawing %s fills its pane %s neither way" % (box, pane))
                self.key("l")

    def test_the_layout_by_distance_has_a_row_for_each_distance(self):
        for name in ("grid", "tree", "network"):
            with self.subTest(graph=name):
                search = self.page_of(COURSE[name])
                self.open(search)
                if self.read(search.n)["layout"] != "Layout: by shape":
                    self.key("l")
                shape = self.read(search.n)["nodes"]
                self.key("l")
                rows = self.read(search.n)["nodes"]
                self.assertNotEqual([node["circle"] for node in shape],
                                    [node["circle"] for node in rows])
                by_distance = {}
                along = 0 if self.across() else 1  # columns from the left where rows lie across
                for v, node in enumerate(rows):
                    by_distance.setdefault(search.distance_to[v], []).append(node["circle"][along])
                heights = [by_distance[d] for d in sorted(by_distance)]
                for d, ys in enumerate(heights):
                    self.assertLess(max(ys) - min(ys), 1, "distance %d on one row" % d)
                    if d > 0:
                        self.assertGreater(min(ys), max(heights[d - 1]), "row %d below %d" % (d, d - 1))

    def test_the_layouts_teach(self):
        """The root at the top (or at the left of rows laid across), a graph without a cycle on
        rows by distance first, and every edge at least as long as a vertex is wide, in both
        layouts."""
        measure = """
          const place = (v) => { const e = document.querySelector('#drawing #v' + v + ' ellipse');
            const m = e.getScreenCTM();
            const p = new DOMPoint(Number(e.getAttribute('cx')), Number(e.getAttribute('cy'))).matrixTransform(m);
            return [p.x, p.y, Number(e.getAttribute('rx')) * Math.sqrt(Math.abs(m.a * m.d - m.b * m.c))]; };
          const short = [];
          document.querySelectorAll('#drawing .edge').forEach((g) => {
            const [, a, b] = /^e(\\d+)-(\\d+)$/.exec(g.id).map(Number);
            if (a === b) return;
            const [p, q] = [place(a), place(b)];
            if (Math.hypot(p[0] - q[0], p[1] - q[1]) - p[2] - q[2] < 2 * Math.max(p[2], q[2]) - 0.5)
              short.push(g.id);
          });
          // Above the root (a row may stand level with it); or left of it, where the rows by
          // distance lie across.
          const across = JSON.parse(document.getElementById('search').textContent).across &&
            document.getElementById('layout').textContent === 'Layout: by distance';
          const places = Array.from({length: arguments[0]}, (_, v) => place(v));
          const root = places[arguments[1]];
          return {short, aboveRoot: places.filter(([x, y]) => across ? x < root[0] - 0.5
                                                   : y < root[1] - 0.5).length,
                  layout: document.getElementById('layout').textContent};"""
        for name, text in COURSE.items():
            with self.subTest(graph=name):
                search = self.page_of(text)
                self.open(search)
                first = self.driver.execute_script(measure, search.n, search.root)
                self.key("l")
                second = self.driver.execute_script(measure, search.n, search.root)
                forest = name in ("tree", "apart")
                self.assertEqual(first["layout"],
                                 "Layout: by distance" if forest else "Layout: by shape")
                for shown in (first, second):
                    self.assertEqual(shown["short"], [], shown["layout"])
                    # The root stands above every other vertex, inside the shape too (the
                    # tree's middle, the network's hub).
                    self.assertEqual(shown["aboveRoot"], 0, shown["layout"])

    def test_labels_a_room_can_read_in_full_screen(self):
        """Full screen on a 1024x768 projector, in both layouts of a course's graphs: every vertex
        label at least 16 px high; a path across the screen, a grid square, a star's hub over
        its leaves."""
        measure = """
          const box = (e) => e.getBoundingClientRect();
          const centres = Array.from(document.querySelectorAll('#drawing g.node'), (g) => {
            const b = box(g.querySelector('ellipse'));
            return [Number(g.id.slice(1)), (b.left + b.right) / 2, (b.top + b.bottom) / 2];
          }).sort((a, b) => a[0] - b[0]).map(([, x, y]) => [x, y]);
          return {layout: document.getElementById('layout').textContent, centres,
                  label: Math.min(...Array.from(document.querySelectorAll('#drawing text.name'),
                                                (t) => box(t).height))};"""
        graphs = {"ring": RING, "grid": grid(4), "tree": tree(15), "apart": COURSE["apart"],
                  "path": "10\n%s-1 -1\n0\n" % "".join("%d %d\n" % (v, v + 1) for v in range(9)),
                  "star": star(12)}
        self.screen(1024, 768, 1)
        for name, text in graphs.items():
            search = self.page_of(text)
            self.open(search, "#step=1")
            self.key("f")
            for _ in range(2):
                shown = self.driver.execute_script(measure)
                with self.subTest(graph=name, layout=shown["layout"]):
                    self.assertGreaterEqual(shown["label"], 16)
                    xs = [x for x, _ in shown["centres"]]
                    ys = [y for _, y in shown["centres"]]
                    if name == "path":
                        self.assertGreater(max(xs) - min(xs), 3 * (max(ys) - min(ys)), "across")
                    if name == "grid" and shown["layout"] == "Layout: by shape":
                        # Places that part where their gap is wider than a label is high.
                        lines = lambda zs: 1 + sum(b - a > 16 for a, b in zip(sorted(zs), sorted(zs)[1:]))
                        self.assertEqual(lines(xs), 4, "four columns")
                        self.assertEqual(lines(ys), 4, "four rows")
                    if name == "star":
                        self.assertTrue(all(y > ys[0] + 10 for y in ys[1:]), "the leaves below")
                self.key("l")
            self.key(Keys.ESCAPE)

    def test_a_drawing_too_large_to_read_whole_follows_the_move_in_full_screen(self):
        """Full screen on a 1024x768 projector, where the drawing fitted would have labels too
        small to read: zoomed in until every label shown is 16 px or more, it keeps the vertex
        examined in view at every move, and the one scanned with it where both fit (70% of the
        box each way), and says that it shows a part; 0 shows it whole, and Escape leaves it as
        it was."""
        measure = """
          const box = (e) => e.getBoundingClientRect();
          const picture = box(document.getElementById('picture'));
          const inside = (b) => b.left >= picture.left - 0.5 && b.right <= picture.right + 0.5 &&
                                b.top >= picture.top - 0.5 && b.bottom <= picture.bottom + 0.5;
          // A label's height as its type is drawn: its box in its own units, scaled to the screen.
          const shown = Array.from(document.querySelectorAll('#drawing text.name'))
            .filter((t) => { const b = box(t); return b.bottom > picture.top && b.top < picture.bottom &&
                                                      b.right > picture.left && b.left < picture.right; })
            .map((t) => t.getBBox().height * t.getScreenCTM().a);
          const vertices = Array.from(document.querySelectorAll('#drawing g.node'));
          const part = document.getElementById('part');
          return {status: document.getElementById('status').textContent,
                  label: Math.min(...shown),
                  size: [picture.width, picture.height],
                  marked: Object.fromEntries(['current', 'examining'].map((c) => {
                    const g = vertices.find((g) => g.classList.contains(c));
                    const b = g && box(g.querySelector('ellipse'));
                    return [c, g ? [(b.left + b.right) / 2, (b.top + b.bottom) / 2, inside(b)] : null];
                  })),
                  whole: vertices.every((g) => inside(box(g.querySelector('ellipse')))),
                  part: getComputedStyle(part).display !== 'none' && inside(box(part))};"""
        self.screen(1024, 768, 1)
        for name, text in (("30 vertices, 120 pairs", network(30, 7, 91)),
                           ("largest", COURSE["largest"])):
            search = self.page_of(text)
            self.open(search, "#step=1.0")
            self.key("f")
            for _ in range(14):
                shown = self.driver.execute_script(measure)
                with self.subTest(graph=name, move=shown["status"]):
                    self.assertGreaterEqual(shown["label"], 16)
                    scanned, examined = shown["marked"]["current"], shown["marked"]["examining"]
                    self.assertTrue((examined or scanned)[2], "the move's vertex in view")
                    if examined and all(abs(a - b) < 0.7 * size for a, b, size
                                        in zip(scanned, examined, shown["size"])):
                        self.assertTrue(scanned[2], "the vertex scanned in view too")
                    self.assertTrue(shown["part"], "says it shows a part")
                    self.assertFalse(shown["whole"])
                self.key(Keys.ARROW_RIGHT)
            self.key("0")
            shown = self.driver.execute_script(measure)
            self.assertTrue(shown["whole"], name + ": 0 shows it whole")
            self.assertFalse(shown["part"])
            self.key(Keys.ESCAPE)
            self.assertEqual(self.driver.execute_script(
                "return getComputedStyle(document.getElementById('drawing')).transform"), "none")

    def test_full_screen_on_a_phone_keeps_its_words_whole_and_its_buttons(self):
        """Full screen on a 390x844 touch screen: Back and Forward there and working, the step line
        and the whole sentence above the queue's or the stack's one row (the stack's top in
        view), and the drawing the larger part of the screen, its labels 16 px or more."""
        geometry = """
          const box = (id) => document.getElementById(id).getBoundingClientRect();
          const n = document.getElementById('narration');
          const picture = box('picture');
          const boxes = Array.from(document.querySelectorAll('#queue .box, #stack .box'))
            .filter((b) => b.checkVisibility());
          // Rows told apart by the boxes' middles, a top's thicker outline aside.
          const middles = boxes.map((b) => { const r = b.getBoundingClientRect(); return (r.top + r.bottom) / 2; });
          const rows = new Set(middles.map((y) => Math.round((y - Math.min(...middles)) / 20)));
          const top = document.querySelector('#stack .top .box');
          const labels = Array.from(document.querySelectorAll('#drawing text.name'),
                                    (t) => t.getBoundingClientRect())
            .filter((b) => b.bottom > picture.top && b.top < picture.bottom &&
                           b.right > picture.left && b.left < picture.right);
          return {buttons: ['back', 'forward'].map((id) => document.getElementById(id).checkVisibility()),
                  sentence: [n.scrollHeight, n.clientHeight], rows: rows.size,
                  top: top && top.checkVisibility() ? [top.getBoundingClientRect().left,
                                                       top.getBoundingClientRect().right] : null,
                  picture: picture.height / innerHeight,
                  label: Math.min(...labels.map((b) => b.height)),
                  slider: document.getElementById('slider').value};"""
        self.screen(390, 844, 1)
        self.driver.execute_cdp_cmd("Emulation.setTouchEmulationEnabled",
                                    {"enabled": True, "maxTouchPoints": 5})
        try:
            deep = network(30, 7, 91)
            for name, text, fragment in (("ring", RING, "#step=3.2"),
                                         ("30 vertices, 120 pairs", deep, "#step=3.2"),
                                         ("the same, depth-first", deep, "#search=depth&step=12.1")):
                with self.subTest(graph=name):
                    search = self.page_of(text)
                    self.open(search, fragment)
                    self.key("f")
                    shown = self.driver.execute_script(geometry)
                    self.assertEqual(shown["buttons"], [True, True])
                    self.assertLessEqual(shown["sentence"][0], shown["sentence"][1] + 1, "the sentence cut")
                    self.assertEqual(shown["rows"], 1, "the queue's or the stack's rows")
                    if "depth" in fragment:
                        self.assertTrue(shown["top"] and shown["top"][0] >= 0 and shown["top"][1] <= 390,
                                        "the stack's top in view: %s" % shown["top"])
                    self.assertGreater(shown["picture"], 0.5, "the drawing's share of the height")
                    self.assertGreaterEqual(shown["label"], 16)
                    before = shown["slider"]
                    self.driver.find_element(By.ID, "forward").click()
                    self.assertNotEqual(self.driver.execute_script(geometry)["slider"], before)
                    self.driver.find_element(By.ID, "back").click()
                    self.assertEqual(self.driver.execute_script(geometry)["slider"], before)
                    self.key(Keys.ESCAPE)
        finally:
            self.driver.execute_cdp_cmd("Emulation.setTouchEmulationEnabled", {"enabled": False})

    def active(self):
        return self.driver.execute_script(
            "const e = document.activeElement; return e.id || e.tagName;")

    def test_each_key_acts_where_it_should(self):
        search = self.page_of(RING)
        n = search.n
        self.open(search, "#step=0.0")
        focus = "document.getElementById(arguments[0]).focus()"
        # Space and Enter on a focused button press that button alone.
        for key in (Keys.SPACE, Keys.ENTER):
            before = self.read(n)["slider"]
            self.driver.execute_script(focus, "forward")
            self.key(key)
            time.sleep(0.3)
            self.assertEqual(self.read(n)["slider"], before + 1)
            self.assertEqual(self.driver.find_element(By.ID, "play").text, "Play")
        self.driver.execute_script(focus, "back")
        self.key(Keys.ENTER)
        self.assertEqual(self.read(n)["slider"], 1)
        # A presenter's clicker sends Page Down and Page Up: forward and back, as Right and Left.
        self.driver.execute_script("document.activeElement.blur()")
        self.key(Keys.PAGE_DOWN)
        self.assertEqual(self.read(n)["slider"], 2)
        self.key(Keys.PAGE_UP)
        self.assertEqual(self.read(n)["slider"], 1)
        # A list or the slider keeps its keys, and the letters do nothing there.
        self.driver.execute_script(focus, "speed")
        self.key("l")
        self.key("g")
        shown = self.read(n)
        self.assertEqual(shown["layout"], "Layout: by shape")
        self.assertEqual(shown["score"], "")
        # A setting turns the letters off; the other keys still work.
        self.press("letter-keys")
        self.driver.execute_script("document.activeElement.blur()")
        self.key("l")
        self.key("m")
        self.key(Keys.ARROW_RIGHT)
        shown = self.read(n)
        self.assertEqual(shown["layout"], "Layout: by shape")
        self.assertEqual(shown["slider"], 2)
        self.press("letter-keys")
        # The focus stays on its vertex when the layout switches.
        self.driver.execute_script(focus, "v3")
        self.key("l")
        self.assertEqual(self.read(n)["layout"], "Layout: by distance")
        self.assertEqual(self.active(), "v3")
        # Tab goes through the vertices in id order, the focus ring like no look of the legend.
        self.driver.execute_script(focus, "v0")
        order = ["v0"]
        for _ in range(n - 1):
            self.key(Keys.TAB)
            order.append(self.active())
        self.assertEqual(order, ["v%d" % v for v in range(n)])
        ring = self.driver.execute_script(
            "const c = getComputedStyle(document.activeElement);"
            "return [c.outlineStyle, parseFloat(c.outlineWidth), c.outlineColor];")
        self.assertEqual(ring[0], "double")
        self.assertGreaterEqual(ring[1], 3)

    def test_each_move_is_announced_once_and_rows_and_edges_in_words(self):
        search = self.page_of(RING)
        self.open(search, "#step=1.0")
        self.driver.execute_script("""
          window.heard = [];
          const live = Array.from(document.querySelectorAll('[aria-live], [role=status], [role=alert]'));
          new MutationObserver((records) => records.forEach((r) => {
            const region = live.find((e) => e.contains(r.target));
            if (region) window.heard.push([region.id, region.textContent]);
          })).observe(document.body, {subtree: true, childList: true, characterData: true});""")
        heard = lambda: self.driver.execute_script("const h = window.heard; window.heard = []; return h;")
        for key in (Keys.ARROW_RIGHT, Keys.ARROW_RIGHT, Keys.ARROW_LEFT, "m", Keys.ARROW_RIGHT):
            self.key(key)
            shown = self.read(8)
            said = heard()
            self.assertEqual(len(said), 1, "announcements after %r: %r" % (key, said))
            self.assertEqual(said[0], ["announce", shown["status"] + ". " + shown["narration"]])
        # The same move shown again, in the other layout or with a path, is not said again.
        self.key("l")
        self.driver.find_element(By.ID, "v2").click()
        self.read(8)
        self.assertEqual([region for region, _ in heard()], ["answer"])
        # A pick when guessing is said, with the picks so far.
        self.key("g")
        heard()
        self.driver.find_element(By.ID, "v4").click()
        self.assertEqual(heard(), [["announce", "4 picked; picked: 4"]])
        self.key("g")
        # Played at the fastest speed, a move every 125 ms: the announcements keep up, one
        # every 2.5 s at most, each of the move then shown, and the move it stops at is said.
        self.driver.execute_script(
            "const s = document.getElementById('speed'); s.value = '250';"
            "s.dispatchEvent(new Event('change'));")
        self.driver.execute_script("document.activeElement.blur()")
        self.key(Keys.HOME)
        heard()
        self.key(" ")
        time.sleep(3)
        self.key(" ")
        time.sleep(3)
        said = [entry for entry in heard() if entry[0] == "announce"]
        self.assertLessEqual(len(said), 3, said)
        shown = self.read(8)
        self.assertEqual(said[-1], ["announce", shown["status"] + ". " + shown["narration"]])
        # The row scanned and the edges, in words.
        self.open(search, "#step=2.1")
        names = self.driver.execute_script("""
          return [Array.from(document.querySelectorAll('#arrays tbody th')).map((th) => th.getAttribute('aria-label')),
                  document.getElementById('e0-1').getAttribute('aria-label'),
                  document.getElementById('e1-4').getAttribute('aria-label')];""")
        self.assertEqual(names[0], ["vertex 0", "vertex 1, scanned"] + ["vertex %d" % v for v in range(2, 8)])
        self.assertEqual(names[1], "edge 0 to 1, tree edge, being examined")
        self.assertEqual(names[2], "edge 1 to 4, to come")
        # Every row is there for a screen reader, scrolled into the table's view or not: a path
        # of 60 has 60 rows, most of them out of view.
        self.open(self.page_of("60\n%s-1 -1\n0\n" % "".join("%d %d\n" % (v, v + 1)
                                                            for v in range(59))))
        tree = self.driver.execute_cdp_cmd("Accessibility.getFullAXTree", {})["nodes"]
        headers = [node["name"]["value"] for node in tree
                   if not node.get("ignored") and node.get("role", {}).get("value") == "rowheader"]
        self.assertEqual(headers, ["vertex 0"] + ["vertex %d" % v for v in range(1, 60)])

    def test_each_vertex_is_announced_with_its_state_and_distance(self):
        search = self.page_of(RING)
        words = {"unseen": "not found yet", "queued": "in the queue", "current": "being scanned",
                 "done": "done"}
        for index in (0, search.end_of(2) - 1, len(search.moves) - 1):
            self.open(search, "#step=%d.%d" % (search.moves[index]["step"],
                                               search.moves[index]["move"]))
            shown = self.read(search.n)
            want = search.moves[index]
            for v in range(search.n):
                state = next(c for c in words if c in classes_of(shown["nodes"][v]["classes"]))
                said = words[state]
                if index == len(search.moves) - 1 and v not in want["distance"]:
                    said = "never reached"
                found = v in want["distance"]
                name = "vertex %d%s%s, %s" % (v, ", d=%d" % want["distance"][v] if found else "",
                                              ", the root" if v == search.root else "", said)
                if found:
                    name += ", distance %d" % want["distance"][v]
                self.assertEqual(shown["names"][v], name)

    def test_the_speed_is_followed_while_playing(self):
        search = self.page_of(COURSE["largest"])
        self.open(search)
        speed = ("const s = document.getElementById('speed'); s.value = arguments[0];"
                 "s.dispatchEvent(new Event('change'));")
        self.driver.execute_script(speed, "250")
        self.driver.find_element(By.ID, "play").click()
        start = self.read(search.n)["slider"]
        time.sleep(1.5)
        fast = self.read(search.n)["slider"] - start
        self.driver.execute_script(speed, "2400")
        start = self.read(search.n)["slider"]
        time.sleep(1.5)
        slow = self.read(search.n)["slider"] - start
        self.driver.find_element(By.ID, "play").click()
        # Fastest is 8 moves a second, slow less than one.
        self.assertGreaterEqual(fast, 5)
        self.assertLessEqual(slow, 2)

    def test_no_two_looks_of_the_legend_differ_by_hue_alone(self):
        search = self.page_of(RING)
        self.open(search)
        looks = self.driver.execute_script("""
          const lum = (rgb) => { const m = rgb.match(/[\\d.]+/g); if (!m) return 1;
            const [r, g, b] = m.slice(0, 3).map((x) => { x /= 255;
              return x <= 0.04045 ? x / 12.92 : ((x + 0.055) / 1.055) ** 2.4; });
            return 0.2126 * r + 0.7152 * g + 0.0722 * b; };
          return Array.from(document.querySelectorAll('#legend li')).map((li) => {
            const shapes = Array.from(li.querySelectorAll('ellipse, path')).filter(
              (e) => getComputedStyle(e).visibility === 'visible');
            const c = getComputedStyle(shapes[shapes.length - 1]);
            return {text: li.textContent.trim(), kind: li.querySelector('.node, .edge').getAttribute('class').split(' ')[0],
                    shapes: shapes.length, fill: c.fill === 'none' ? 1 : lum(c.fill), line: lum(c.stroke),
                    width: parseFloat(c.strokeWidth), dashes: c.strokeDasharray};
          });""")

        def pattern(dashes):
            if dashes == "none":
                return "solid"
            values = [float(x) for x in dashes.replace("px", "").replace(",", " ").split()]
            if len(values) >= 4 and len(set(values[::2])) > 1:
                return "dash-dot"
            return "dotted" if values[0] <= 2 else "dashed"

        def weight(width):
            return "thin" if width < 2.5 else "thick" if width < 6 else "very thick"

        def contrast(a, b):
            return (max(a, b) + 0.05) / (min(a, b) + 0.05)

        for i, one in enumerate(looks):
            for other in looks[i + 1:]:
                if one["kind"] != other["kind"]:
                    continue
                self.assertTrue(
                    one["shapes"] != other["shapes"] or weight(one["width"]) != weight(other["width"])
                    or pattern(one["dashes"]) != pattern(other["dashes"])
                    or contrast(one["fill"], other["fill"]) >= 3
                    or contrast(one["line"], other["line"]) >= 3,
                    "%r and %r differ by hue alone" % (one["text"], other["text"]))

    def run_axe(self):
        with open(os.path.join(os.environ["GRAPH_PATHS_NODE_MODULES"], "axe-core", "axe.min.js"),
                  encoding="utf-8") as file:
            self.driver.execute_script(file.read())
        found = self.driver.execute_async_script("""
          const done = arguments[arguments.length - 1];
          axe.run(document, {runOnly: {type: 'tag', values: ['wcag2a', 'wcag2aa', 'wcag21a', 'wcag21aa']},
                             rules: {'label-content-name-mismatch': {enabled: true}}})
            .then((r) => done(r.violations.map((v) => v.id + ': ' + v.nodes.map((n) => n.target).join(' '))),
                  (e) => done(['axe: ' + e]));""")
        return found

    def test_axe_finds_no_violation(self):
        self.driver.set_script_timeout(60)
        for name in ("ring", "grid"):
            search = self.page_of(COURSE[name])
            last = len(search.steps) - 1
            for fragment, keys in [("#step=0", []), ("#step=%d" % (last // 2), []),
                                   ("#step=%d" % last, []), ("#step=%d" % (last // 2), ["l"]),
                                   ("#search=depth&step=2.1", []), ("#search=depth&step=99", []),
                                   ("#search=both", [])]:
                with self.subTest(graph=name, at=fragment, keys=keys):
                    self.open(search, fragment)
                    for key in keys:
                        self.key(key)
                    self.assertEqual(self.run_axe(), [])
            with self.subTest(graph=name, at="a path shown"):
                self.open(search, "#step=%d" % last)
                self.driver.find_element(By.ID, "v%d" % (search.n - 1)).click()
                self.assertEqual(self.run_axe(), [])

    def test_only_the_pages_own_scripts_run(self):
        """The policy names the three scripts by their hashes and allows nothing else: a script or
        a handler put into the page does not run. (A drawing of Graphviz's that holds either is
        refused by the program: Page/PictureFile.*/DotWritingAScript.)"""
        search = self.page_of(RING)
        text = read_file(search.path)
        hashes = " ".join("'sha256-%s'" % base64.b64encode(hashlib.sha256(
            script.encode()).digest()).decode() for script in re.findall(
                r"<script>(\n.*?)</script>", text, re.S))
        policy = re.search(r'http-equiv="Content-Security-Policy"\s+content="([^"]*)"', text)
        self.assertEqual(policy.group(1), "default-src 'none'; style-src 'unsafe-inline'; "
                         "script-src %s; img-src data:" % hashes)
        self.open(search, "#step=3")
        self.driver.execute_script("""
          const script = document.createElement('script');
          script.textContent = 'document.title = "ran"';
          document.body.append(script);
          document.getElementById('v1').setAttribute('onclick', 'document.title = "ran"');""")
        self.driver.find_element(By.ID, "v1").click()
        self.assertEqual(self.driver.title, "Breadth-first search from vertex 0")
        self.assertTrue(self.read(8)["answer"].startswith("Path from 0 to 1"))

    def test_without_a_script_the_controls_do_not_show(self):
        search = self.page_of(RING)
        self.driver.execute_cdp_cmd("Emulation.setScriptExecutionDisabled", {"value": True})
        try:
            self.open(search)
            visible = self.driver.execute_cdp_cmd("Runtime.evaluate", {
                "expression": "JSON.stringify(['#controls', '#modes', '#drawing', '#trace',"
                              " '#trace .step:last-child'].map("
                              "(s) => Boolean(document.querySelector(s)?.checkVisibility())))",
                "returnByValue": True})["result"]["value"]
        finally:
            self.driver.execute_cdp_cmd("Emulation.setScriptExecutionDisabled", {"value": False})
        self.assertEqual(json.loads(visible), [False, False, True, True, True])


class PageFile(unittest.TestCase):
    def test_without_a_script_it_shows_the_end_of_the_search(self):
        """The markup alone: the finished search, the trace, no controls to use."""
        with tempfile.TemporaryDirectory() as work:
            path = os.path.join(work, "p.html")
            out = run_program("4\n0 1\n1 2\n-1 -1\n0\n", path)
            text = read_file(path)

        class Reader(html.parser.HTMLParser):
            def __init__(self):
                super().__init__()
                self.classes, self.hidden, self.scripts_src, self.links = {}, set(), [], []
                self.in_template = 0

            def handle_starttag(self, tag, attrs):
                attributes = dict(attrs)
                if tag == "template":
                    self.in_template += 1
                if attributes.get("id", "").startswith("v") and not self.in_template:
                    self.classes[attributes["id"]] = set(attributes.get("class", "").split())
                if "hidden" in attributes:
                    self.hidden.add(attributes.get("id"))
                if tag in ("script", "img", "iframe") and "src" in attributes:
                    self.scripts_src.append(attributes["src"])
                if tag == "link" and attributes.get("href", "data:").split(":")[0] != "data":
                    self.links.append(attributes["href"])

            def handle_endtag(self, tag):
                if tag == "template":
                    self.in_template -= 1

        reader = Reader()
        reader.feed(text)
        self.assertEqual(reader.classes["v0"], {"node", "root", "done"})
        self.assertEqual(reader.classes["v2"], {"node", "current"})
        self.assertEqual(reader.classes["v3"], {"node", "unseen", "unreached"})
        self.assertIn("controls", reader.hidden)
        self.assertEqual(reader.scripts_src + reader.links, [], "the page loads a file")
        trace = out[out.index("Enqueue "):out.index("\nThe fromVertex")].split("\n")
        for line in filter(None, trace):
            self.assertIn("<div>%s</div>" % line, text)

    def test_it_grows_with_the_graph_not_with_its_steps(self):
        sizes = []
        with tempfile.TemporaryDirectory() as work:
            for n in (100, 200):
                pairs = "".join("%d %d\n" % (v, v + 1) for v in range(n - 1))
                path = os.path.join(work, "p.html")
                run_program("%d\n%s-1 -1\n0\n" % (n, pairs), path)
                sizes.append(os.path.getsize(path))
        self.assertLess(sizes[1] / sizes[0], 2.5, sizes)


def main():
    global PROGRAM, CHROMIUM, CHROMEDRIVER
    PROGRAM, CHROMIUM, CHROMEDRIVER = sys.argv[1:4]
    unittest.main(argv=[sys.argv[0]] + sys.argv[4:], verbosity=2)


if __name__ == "__main__":
    main()
