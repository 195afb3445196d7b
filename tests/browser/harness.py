#!/usr/bin/env python3
"""What the browser suites share: the page of --html in a real browser, headless Chromium
driven through ChromeDriver, and the models they check it against.

Each suite is a file of its own beside this one, run as

    SUITE.py PROGRAM CHROMIUM CHROMEDRIVER [unittest arguments]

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
from selenium.webdriver.support import expected_conditions
from selenium.webdriver.support.ui import WebDriverWait


PROGRAM = CHROMIUM = CHROMEDRIVER = None
TOP = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")  # the clone's top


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
    path = os.path.join(TOP, "page", "looks.txt")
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
            step, len(steps) - 1, want["move"] + 1, moves + 1, steps[step]["step"], queue)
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

    def apply_in_input(self, session):
        """Gives the page shown session in its input and applies it; answers the error named,
        if any (the page then stays as it was), else waits for the page opened again on it."""
        self.key("i")
        self.driver.execute_script("document.getElementById('input').value = arguments[0]",
                                   session)
        old = self.driver.find_element(By.TAG_NAME, "html")
        self.driver.find_element(By.ID, "apply").click()
        error = self.driver.find_element(By.ID, "input-error").text
        if error:
            return error
        WebDriverWait(self.driver, 10).until(expected_conditions.staleness_of(old))
        return ""

    def assert_prints_as_the_program(self, path, text):
        """The page, from its first move, at every move of breadth-first search against what
        the program prints for text, and its whole trace line for line; then its depth-first
        trace against the one the program puts into a page of its own for text, back at the
        breadth-first search after. Answers the search replayed."""
        theirs = Search(path, run_dialogue(text))
        shown = self.read(theirs.n)
        self.assertEqual(len(shown["nodes"]), theirs.n)
        self.assertEqual(len(shown["rows"]), theirs.n)
        self.assert_move(shown, 0, theirs)
        for index in range(1, len(theirs.moves)):
            self.key(Keys.ARROW_RIGHT)
            self.assert_move(self.read(theirs.n), index, theirs)
        self.assertEqual("\n".join(self.read(theirs.n)["traceShown"]) + "\n",
                         printed_by_search(theirs.out))
        own = os.path.join(self.work.name, "own.html")
        run_program(text, own)
        self.key("d")
        self.key(Keys.END)
        self.key("t")
        self.assertEqual("\n".join(self.read(theirs.n)["traceAll"]) + "\n",
                         page_data(own)["depthFirst"])
        self.key("t")
        self.key("d")
        return theirs

    def assert_narration(self, said, want, search, last):
        """The sentence of a move, with the numbers of the graph."""
        v, d = want["vertex"], search.distance_to
        if want["kind"] == "enqueue":
            self.assertIn("the root %d joins the queue" % v, said)
        elif want["kind"] == "dequeue":
            listed = ", ".join(map(str, want["list"][:12])) + (
                " and %d more" % (len(want["list"]) - 12) if len(want["list"]) > 12 else "")
            self.assertIn("Step %d: %d leaves the front of the queue. %s" % (
                want["step"], v, "Its list is %s." % listed if listed else "Its list is empty."),
                said)
        elif want["kind"] == "skip":
            w = want["entry"]
            self.assertIn("%d, %s, was found before, at distance %d: nothing changes." % (
                w, entry_words(search.lists, v, want["move"] - 1), d[w]), said)
        else:
            w = want["entry"]
            self.assertIn("%d, %s, is new: wasVisited[%d] = true, distanceTo[%d] = distanceTo[%d] "
                          "+ 1 = %d, fromVertex[%d] = %d, and %d joins the back of the queue." % (
                              w, entry_words(search.lists, v, want["move"] - 1), w, w, v, d[w],
                              w, v, w), said)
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


# The lines of the program's dfs that each kind of move runs, by their tags in main.cpp.
DEPTH_CODE = {
    "push-root": ["visit-root", "push-root"],
    "push": ["visit", "push"],
    "skip": ["top", "list-done", "entry", "next-entry", "visited-test", "skip"],
    "found": ["top", "list-done", "entry", "next-entry", "visited-test", "distance", "from"],
    "pop": ["top", "list-done", "pop", "back"],
}


def entry_words(lists, v, k):
    """Entry k of v's list as a sentence names it, counted from 1."""
    return "entry %d of %d in %d's list" % (k + 1, len(lists[v]), v)


def entry_of(lists, v, k):
    """The same, short, as the step line and the stack name it."""
    return "%d's entry %d of %d, vertex %d" % (v, k + 1, len(lists[v]), lists[v][k])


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
    return subprocess.run(["awk", "-f", os.path.join(TOP, "bench", "largest-graph.awk")],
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
  // The row of the vertex the move has just found and set, where it has.
  set: (() => { const g = document.querySelector('#drawing g.node.examining.new');
                return g ? rect(document.querySelector('#arrays tbody').rows[Number(g.id.slice(1))]) : null; })(),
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


def main(suite):
    """Runs the tests of the module suite (a suite's own file, as __main__) against the program,
    the browser and its driver that the command line names."""
    global PROGRAM, CHROMIUM, CHROMEDRIVER
    PROGRAM, CHROMIUM, CHROMEDRIVER = sys.argv[1:4]
    unittest.main(module=suite, argv=[sys.argv[0]] + sys.argv[4:], verbosity=2)
