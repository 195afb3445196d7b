#!/usr/bin/env python3
"""browser/Edit: a graph edited in the page, by clicks, drags and keys, shown as the program
would show it, with the exact input that makes the program print it.

    edit_graph.py PROGRAM CHROMIUM CHROMEDRIVER [unittest arguments]
"""

import math

from selenium.webdriver.common.actions.action_builder import ActionBuilder
from selenium.webdriver.support import expected_conditions
from selenium.webdriver.support.ui import WebDriverWait

from harness import *  # noqa: F401,F403 (the harness's models, helpers and the Browser case)


class Pairs:
    """The graph as the pairs a user would type, edited as the page must edit it: an edge added
    is the last pair, one taken away leaves no pair that makes it, a vertex added or taken away
    leaves no pair naming it that would change the lists."""

    def __init__(self, session):
        lines = session.split("\n")
        end = lines.index("-1 -1")
        self.n = int(lines[0])
        self.pairs = [tuple(map(int, line.split())) for line in lines[1:end]]
        self.root = int(lines[end + 1])

    def joined(self, a, b):
        return any({x, y} == {a, b} for x, y in self.pairs
                   if max(x, y) < self.n and x != y)

    def add_vertex(self):
        self.pairs = [p for p in self.pairs if self.n not in p]
        self.n += 1

    def join(self, a, b):
        if self.joined(a, b):
            self.cut(a, b)
        else:
            self.pairs.append((a, b))

    def cut(self, a, b):
        self.pairs = [p for p in self.pairs if set(p) != {a, b}]

    def remove_last(self):
        self.n -= 1
        self.pairs = [p for p in self.pairs if self.n not in p]
        self.root = 0 if self.root == self.n else self.root

    def text(self):
        return "\n".join([str(self.n)] + ["%d %d" % p for p in self.pairs] +
                         ["-1 -1", str(self.root)]) + "\n"


# Where on the screen a click adds a vertex: a point of the drawing's room at least two circles
# from every vertex and one from every edge, the one nearest the room's middle.
EMPTY_SPACE = """
const room = document.querySelector('#drawing svg').getBoundingClientRect();
const circles = Array.from(document.querySelectorAll('#drawing .node ellipse:first-of-type')).map(
  (e) => { const b = e.getBoundingClientRect(); return [b.x + b.width / 2, b.y + b.height / 2, b.width / 2]; });
const r = Math.max(...circles.map((c) => c[2]));
const edgePoints = [];
document.querySelectorAll('#drawing path.edge').forEach((p) => {
  const m = p.getScreenCTM(), length = p.getTotalLength();
  for (let k = 0; k <= 10; k += 1) {
    const q = p.getPointAtLength(length * k / 10);
    edgePoints.push([m.a * q.x + m.c * q.y + m.e, m.b * q.x + m.d * q.y + m.f]);
  }
});
let best = null;
for (let x = room.left + r * 1.5; x < room.right - r * 1.5; x += r / 2) {
  for (let y = room.top + r * 1.5; y < room.bottom - r * 1.5; y += r / 2) {
    const clear = circles.every(([cx, cy, cr]) => Math.hypot(x - cx, y - cy) > 1.2 * r + cr) &&
      edgePoints.every(([ex, ey]) => Math.hypot(x - ex, y - ey) > 0.6 * r);
    const far = Math.hypot(x - (room.left + room.right) / 2, y - (room.top + room.bottom) / 2);
    if (clear && (!best || far < best[2])) best = [x, y, far];
  }
}
return best;
"""

# The middle of an edge on the screen.
EDGE_MIDDLE = """
const p = document.getElementById(arguments[0]);
const q = p.getPointAtLength(p.getTotalLength() / 2), m = p.getScreenCTM();
return [m.a * q.x + m.c * q.y + m.e, m.b * q.x + m.d * q.y + m.f];
"""


class Edit(Browser):
    """Edits made by clicks, keys and a paste: the page then shows, move by move, what the
    program prints for the input it holds, which is the pairs as edited."""

    def open_page(self, session):
        search = self.page_of(session)
        self.driver.get("file://" + search.path)
        self.driver.execute_script("localStorage.clear()")
        self.driver.get("about:blank")
        self.driver.get("file://" + search.path)
        return search

    def model_shown(self):
        """The pairs the page holds now, as a model to edit."""
        return Pairs(self.input_lines())

    def click_at(self, x, y):
        actions = ActionBuilder(self.driver)
        actions.pointer_action.move_to_location(int(round(x)), int(round(y))).click()
        actions.perform()

    def said(self):
        return self.driver.find_element(By.ID, "narration").text

    def do(self, action, model):
        """Does one edit as a person does, and the same to the model."""
        kind, *ends = action
        if kind == "vertex":
            spot = self.driver.execute_script(EMPTY_SPACE)
            self.assertIsNotNone(spot, "no empty space to click")
            self.click_at(spot[0], spot[1])
            model.add_vertex()
        elif kind == "join":
            a, b = ends
            self.driver.find_element(By.ID, "v%d" % a).click()
            self.driver.find_element(By.ID, "v%d" % b).click()
            model.join(a, b)
        elif kind == "cut":
            a, b = ends
            self.click_at(*self.driver.execute_script(EDGE_MIDDLE, "e%d-%d" % (min(a, b), max(a, b))))
            model.cut(a, b)
        elif kind == "last":
            self.driver.find_element(By.ID, "remove-last").click()
            model.remove_last()

    def input_lines(self):
        self.key("i")
        lines = self.driver.find_element(By.ID, "input").get_property("value")
        self.key(Keys.ESCAPE)
        # The focus back on the page, as the browser gives it back once the dialog is closed.
        WebDriverWait(self.driver, 5).until(lambda driver: driver.execute_script(
            "return !document.getElementById('input-dialog').contains(document.activeElement)"))
        return lines

    def assert_as_the_program_prints(self, path, text):
        """Out of edit mode, the page as the program prints text, at every move."""
        self.assertEqual(self.driver.find_element(By.ID, "edit").get_attribute("aria-pressed"),
                         "false")
        self.assert_prints_as_the_program(path, text)

    def test_edits_show_what_the_program_prints(self):
        """A table of edits, each on a page of the program's or one given a session: after them,
        the input holds the pairs as edited, and the page shows what the program prints for it."""
        cases = [
            ("a vertex joined to two", RING, [("vertex",), ("join", 8, 3), ("join", 0, 8)]),
            # A repeated pair and one the other way round: taking the edge away takes every one.
            ("an edge given three times taken away", "5\n0 1\n1 2\n1 0\n2 3\n0 1\n3 4\n-1 -1\n0\n",
             [("cut", 0, 1), ("join", 4, 0)]),
            ("the root taken away", "4\n0 1\n1 2\n2 3\n-1 -1\n3\n", [("last",), ("join", 0, 2)]),
            ("a pair refused until a vertex is added", "3\n0 1\n1 3\n2 2\n-1 -1\n0\n",
             [("vertex",), ("join", 3, 2), ("join", 2, 1), ("join", 2, 1), ("last",)]),
            ("two parts joined, one edge away", COURSE["apart"], [("join", 2, 3), ("cut", 1, 2)]),
        ]
        for name, session, edits in cases:
            with self.subTest(name):
                search = self.open_page(session)
                if session != RING:
                    self.assertEqual(self.apply_in_input(session), "")
                model = self.model_shown()
                if session != RING:
                    self.assertEqual(model.text(), Pairs(session).text())
                self.key("e")
                for action in edits:
                    self.do(action, model)
                    # Each edit shows the search from its first move, as the input says.
                    self.assertEqual(self.input_lines(), model.text(), action)
                self.key("e")
                self.assert_as_the_program_prints(search.path, model.text())

    def test_by_the_keyboard_alone(self):
        """N adds a vertex beside the one focused, J on one vertex and then another joins them
        (or parts them), the arrows move a vertex, X takes the last away, Escape cancels an edge
        started and then leaves; each edit is announced once."""
        search = self.open_page("3\n0 1\n1 2\n-1 -1\n0\n")
        model = self.model_shown()
        self.key("e")
        focus = lambda v: self.driver.execute_script(
            "document.getElementById(arguments[0]).focus()", "v%d" % v)
        announced = lambda: self.driver.find_element(By.ID, "announce").get_property("textContent")
        focus(2)
        self.key("n")
        model.add_vertex()
        self.assertEqual(self.driver.switch_to.active_element.get_attribute("id"), "v3")
        self.assertIn("Vertex 3 added", announced())
        self.key("j")
        focus(0)
        self.key("j")
        model.join(3, 0)
        self.assertIn("Edge 3 to 0 added", announced())
        # An edge started and cancelled, then one that parts two joined vertices.
        self.key("j")
        self.key(Keys.ESCAPE)
        self.assertEqual(self.said(), "No edge from 0.")
        self.key(Keys.ENTER)
        focus(1)
        self.key(Keys.SPACE)
        model.join(0, 1)
        self.assertIn("Edge 0 to 1 taken away", announced())
        before = self.read(4)["nodes"][1]["circle"]
        self.key(Keys.ARROW_RIGHT)
        self.key(Keys.ARROW_DOWN)
        after = self.read(4)["nodes"][1]["circle"]
        self.assertGreater(after[0], before[0] + 2)
        self.assertGreater(after[1], before[1] + 2)
        self.assertIn("Vertex 1 moved", announced())
        self.key("n")
        model.add_vertex()
        self.key("x")
        model.remove_last()
        self.assertIn("Vertex 4 taken away", announced())
        # Said once: the same words are not announced again by the move shown once more.
        self.assertEqual(announced().count("taken away"), 1)
        self.key(Keys.ESCAPE)
        self.assertEqual(self.driver.find_element(By.ID, "edit").get_attribute("aria-pressed"),
                         "false")
        self.assertEqual(self.input_lines(), model.text())
        self.assert_as_the_program_prints(search.path, model.text())

    def test_the_limits_of_a_page_hold_and_the_graph_stays(self):
        full = "200\n" + "".join("%d %d\n" % (v, v + 1) for v in range(199)) + "-1 -1\n0\n"
        search = self.open_page(full)
        self.key("e")
        self.driver.execute_script("document.getElementById('v0').focus()")
        self.key("n")
        self.assertEqual(self.said(), "No vertex added: a page holds at most 200 vertices.")
        self.assertEqual(self.input_lines(), Pairs(full).text())
        self.assertEqual(len(self.read(search.n)["rows"]), 200)
        search = self.open_page(largest())
        lines = self.input_lines()
        self.key("e")
        # A drawing turned to put its root on top is drawn anew to be edited, its move shown.
        shown = self.read(search.n)
        self.assertIn("root", shown["nodes"][0]["classes"].split())
        self.assertEqual(shown["distances"][0], "d=0")
        self.driver.find_element(By.ID, "v0").click()
        self.driver.find_element(By.ID, "v150").click()
        self.assertEqual(self.said(), "No edge added: a page is drawn for at most 2000 edges.")
        self.assertEqual(self.input_lines(), lines)
        self.assertEqual(len(self.read(search.n)["edges"]), 2000)

    def test_a_drag_moves_a_vertex_and_its_edges(self):
        search = self.open_page(RING)
        lines = self.input_lines()
        self.key("e")
        node = self.driver.find_element(By.ID, "v6")
        before = self.read(search.n)["nodes"][6]["circle"]
        ActionChains(self.driver).click_and_hold(node).move_by_offset(40, 10).move_by_offset(
            40, 20).release().perform()
        after = self.read(search.n)["nodes"][6]["circle"]
        self.assertAlmostEqual(after[0], before[0] + 80, delta=2)
        self.assertAlmostEqual(after[1], before[1] + 30, delta=2)
        self.assertEqual(self.said(), "Vertex 6 moved.")
        # Its edge ends at its circle, wherever it went.
        end = self.driver.execute_script(
            "const p = document.getElementById('e6-7'), q = p.getPointAtLength(0), "
            "m = p.getScreenCTM(); return [m.a * q.x + m.c * q.y + m.e, m.b * q.x + m.d * q.y + m.f];")
        self.assertAlmostEqual(math.hypot(end[0] - after[0], end[1] - after[1]), after[2], delta=2)
        self.assertEqual(self.input_lines(), lines)

    def test_kept_over_a_reload_and_saved_and_undone(self):
        """A reload keeps the graph edited and where its vertices stand; a page saved opens on
        it; Ctrl+Z takes the edits back one by one, without opening the page again."""
        search = self.open_page(RING)
        model = self.model_shown()
        self.key("e")
        for action in [("vertex",), ("join", 8, 1), ("cut", 0, 1)]:
            self.do(action, model)
        places = [node["circle"] for node in self.read(9)["nodes"]]
        self.driver.refresh()
        self.assertEqual(self.input_lines(), model.text())
        for v, node in enumerate(self.read(9)["nodes"]):
            self.assertAlmostEqual(node["circle"][0], places[v][0], delta=1.5, msg="vertex %d" % v)
            self.assertAlmostEqual(node["circle"][1], places[v][1], delta=1.5, msg="vertex %d" % v)
        self.driver.get("file://" + search.path)
        self.key("e")
        self.do(("join", 2, 5), model)
        old = self.driver.find_element(By.TAG_NAME, "html")
        ctrl_z = ActionChains(self.driver).key_down(Keys.CONTROL).send_keys("z").key_up(Keys.CONTROL)
        ctrl_z.perform()
        model.join(2, 5)
        self.assertEqual(self.said(), "Undone.")
        self.assertEqual(self.input_lines(), model.text())
        self.assertFalse(expected_conditions.staleness_of(old)(self.driver), "the page reopened")
        self.key("e")
        self.assert_as_the_program_prints(search.path, model.text())
        # A copy saved opens on the graph and where its vertices stood, wherever it is opened
        # and with nothing kept for it.
        places = [node["circle"] for node in self.read(9)["nodes"]]
        saved = os.path.join(self.work.name, "saved.html")
        with open(saved, "w", encoding="utf-8") as out:
            out.write(self.driver.execute_script("return Given.pageAsSaved()"))
        self.driver.get("about:blank")
        self.driver.get("file://" + saved)
        self.driver.execute_script("localStorage.clear()")
        self.driver.refresh()
        self.assertEqual(self.input_lines(), model.text())
        shown = [node["circle"] for node in self.read(9)["nodes"]]
        for v in range(1, 9):
            for axis in (0, 1):
                self.assertAlmostEqual(shown[v][axis] - shown[0][axis],
                                       places[v][axis] - places[0][axis], delta=1.5)

    def test_laid_out_again_by_the_rules_of_the_programs_layouts(self):
        """After edits, Lay out again: no two circles overlapping, the root above every other
        vertex, no edge through a vertex it does not touch; the rows then a row per distance."""
        search = self.open_page(COURSE["grid"])
        model = self.model_shown()
        self.key("e")
        for action in [("vertex",), ("vertex",), ("join", 25, 12), ("join", 26, 0),
                       ("join", 25, 26)]:
            self.do(action, model)
        self.driver.find_element(By.ID, "lay-out").click()
        n = model.n
        shown = self.read(n)
        # Drawn anew with the root on top, it shows the search's first move again.
        self.assertIn("root", shown["nodes"][model.root]["classes"].split())
        self.assertEqual(shown["distances"][model.root], "d=0")
        circles = [node["circle"] for node in shown["nodes"]]
        for u in range(n):
            self.assertLessEqual(circles[model.root][1], circles[u][1] + 0.5, "the root below %d" % u)
            for v in range(u + 1, n):
                (ux, uy, ur), (vx, vy, vr) = circles[u], circles[v]
                self.assertGreaterEqual(math.hypot(ux - vx, uy - vy), ur + vr - 0.5,
                                        "%d and %d overlap" % (u, v))
        through = self.driver.execute_script(GEOMETRY_EDGES_THROUGH)
        self.assertEqual(through, [])
        self.key("e")
        self.key("l")
        theirs = Search(search.path, run_dialogue(model.text()))
        circles = [node["circle"] for node in self.read(n)["nodes"]]
        # Rows, or columns from the left where rows would stand taller than wide: one place
        # across them for each distance, the root's first.
        for axis in (1, 0):
            rows = {}
            for v, d in enumerate(theirs.distance_to):
                rows.setdefault(d, set()).add(round(circles[v][axis]))
            if all(len(row) == 1 for row in rows.values()):
                break
        self.assertTrue(all(len(row) == 1 for row in rows.values()), rows)
        self.assertEqual(min(min(row) for row in rows.values()), min(rows[0]))
        self.assertEqual(len(set(min(row) for row in rows.values())), len(rows))


# The edges that pass through a vertex they do not touch: each edge sampled along its length,
# on the screen, against every other circle.
GEOMETRY_EDGES_THROUGH = """
const circles = Array.from(document.querySelectorAll('#drawing .node')).map((g) => {
  const b = g.querySelector('ellipse').getBoundingClientRect();
  return [Number(g.id.slice(1)), b.x + b.width / 2, b.y + b.height / 2, b.width / 2]; });
const through = [];
document.querySelectorAll('#drawing path.edge').forEach((p) => {
  const [a, b] = p.id.slice(1).split('-').map(Number);
  const m = p.getScreenCTM(), length = p.getTotalLength();
  for (let k = 0; k <= 40; k += 1) {
    const q = p.getPointAtLength(length * k / 40);
    const [x, y] = [m.a * q.x + m.c * q.y + m.e, m.b * q.x + m.d * q.y + m.f];
    const hit = circles.find(([v, cx, cy, r]) => v !== a && v !== b && Math.hypot(x - cx, y - cy) < r - 1);
    if (hit) { through.push(p.id + ' through ' + hit[0]); return; }
  }
});
return through;
"""


if __name__ == "__main__":
    main("__main__")
