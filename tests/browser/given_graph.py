#!/usr/bin/env python3
"""browser/Given: a session given in the page's input, shown as the program would show it.

    given_graph.py PROGRAM CHROMIUM CHROMEDRIVER [unittest arguments]
"""

import math

from selenium.webdriver.support import expected_conditions
from selenium.webdriver.support.ui import WebDriverWait

from harness import *  # noqa: F401,F403 (the harness's models, helpers and the Browser case)


class Given(Browser):
    """A session typed or pasted into the input, applied: the page then shows, move by move,
    what the program prints for it, keeps it over a reload, and gives the program's graph back."""

    def apply(self, path, session, fresh=True):
        """Opens the page at path, gives it session in its input and applies it; answers the
        error named, if any (the page then stays as it was)."""
        if fresh:
            self.driver.get("about:blank")
            self.driver.get("file://" + path)
            self.driver.execute_script("localStorage.clear()")
        return self.apply_in_input(session)

    def test_a_session_applied_shows_what_the_program_prints(self):
        rng = random.Random(20270104)
        sessions = [random_graph(rng, most=12) for _ in range(4)] + [
            "7\n0 1\n0 2\n1 3\n1 4\n2 5\n2 6\n-1 -1\n0\n",  # a tree: its rows, as a textbook's
            "6\n0 1\n1 2\n3 4\n4 5\n2 2\n9 1\n1 0\n-1 -1\n4\n",  # parts, refused and repeated pairs
        ]
        search = self.page_of(RING)
        for session in sessions:
            with self.subTest(session=session):
                self.assertEqual(self.apply(search.path, session), "")
                theirs = self.assert_prints_as_the_program(search.path, session)
                self.assertEqual(self.read(theirs.n)["heading"],
                                 "Breadth-first search from vertex %d" % theirs.root)
                # The input holds the pairs as they were given, refused and repeated ones too.
                self.key("i")
                lines = self.driver.find_element(By.ID, "input").get_property("value")
                given = session.split("\n")
                count, pairs = given[0], given[1:given.index("-1 -1")]
                self.assertEqual(lines, "\n".join([count] + pairs + ["-1 -1", str(theirs.root)])
                                 + "\n")
                self.key(Keys.ESCAPE)

    def test_both_layouts_keep_their_rules(self):
        """Laid out in the page: no two circles overlapping in either layout, the root above
        every other vertex in the shape, and in the rows each distance a row of its own, the root
        alone on the first, laid across for a path."""
        search = self.page_of(RING)
        rng = random.Random(20270105)
        for session in [random_graph(rng, most=14) for _ in range(3)] + [
                "6\n0 1\n1 2\n2 3\n3 4\n4 5\n-1 -1\n0\n"]:
            with self.subTest(session=session):
                self.assertEqual(self.apply(search.path, session), "")
                theirs = Search(search.path, run_dialogue(session))
                for _ in range(2):
                    circles = [node["circle"] for node in self.read(theirs.n)["nodes"]]
                    # A forest opens on the rows, any other graph on the shape.
                    layout = ("shape" if self.driver.find_element(By.ID, "layout").get_property(
                        "textContent").endswith("by shape") else "rows")
                    for u in range(theirs.n):
                        for v in range(u + 1, theirs.n):
                            (ux, uy, ur), (vx, vy, vr) = circles[u][:3], circles[v][:3]
                            self.assertGreaterEqual(math.hypot(ux - vx, uy - vy), ur + vr - 0.5,
                                                    "%s: %d and %d overlap" % (layout, u, v))
                    root = theirs.root
                    if layout == "shape":
                        for v in range(theirs.n):
                            self.assertLessEqual(circles[root][1], circles[v][1] + 0.5,
                                                 "the root below %d" % v)
                    else:
                        across = len(set(round(c[1]) for c in circles)) < len(
                            set(round(c[0]) for c in circles))
                        at = [c[0] if across else c[1] for c in circles]
                        rows = {}
                        for v, d in enumerate(theirs.distance_to):
                            if d >= 0:
                                rows.setdefault(d, set()).add(round(at[v]))
                        self.assertTrue(all(len(row) == 1 for row in rows.values()), rows)
                        self.assertEqual(len(set(min(row) for row in rows.values())), len(rows))
                    self.key("l")

    def test_what_cannot_make_a_page_is_named_and_the_graph_kept(self):
        search = self.page_of(RING)
        for session, said in [("four\n0 1\n-1 -1\n0\n", 'Line 1: "four" is not an integer.'),
                              ("3\n0 1\n1 x\n-1 -1\n0\n", 'Line 3: "x" is not an integer.'),
                              ("201\n-1 -1\n0\n", "Line 1: the vertex count 201 is not between "
                                                  "1 and 200, as a page needs."),
                              ("3\n0 1\n1 2\n", "Line 4: the input ends before a pair that holds "
                                                "a negative id, such as -1 -1, which ends the "
                                                "edges."),
                              ("3\n0 1\n-1 -1\n5\n", "Line 4: the root 5 is not between 0 and 2.")]:
            with self.subTest(session=session):
                self.assertEqual(self.apply(search.path, session), said)
                # Nothing of the graph shown lost: the dialog open on what was typed, the page
                # behind it as it was, and the same once it is closed.
                self.assertEqual(self.driver.find_element(By.ID, "input").get_property("value"),
                                 session)
                self.key(Keys.ESCAPE)
                shown = self.read(search.n)
                self.assertEqual(len(shown["nodes"]), search.n)
                self.assert_move(shown, 0, search)

    def test_a_reload_keeps_the_graph_given_and_the_programs_graph_comes_back(self):
        search = self.page_of(RING)
        session = "4\n0 1\n1 2\n2 3\n-1 -1\n1\n"
        theirs = Search(search.path, run_dialogue(session))
        self.assertEqual(self.apply(search.path, session), "")
        self.driver.refresh()
        self.assert_move(self.read(4), 0, theirs)
        self.key("i")
        old = self.driver.find_element(By.TAG_NAME, "html")
        self.driver.find_element(By.ID, "programs-graph").click()
        WebDriverWait(self.driver, 10).until(expected_conditions.staleness_of(old))
        self.assert_move(self.read(search.n), 0, search)
        self.driver.refresh()
        self.assert_move(self.read(search.n), 0, search)
        # A page written again at the same path, for another graph, opens on its own graph,
        # whatever was given to the page there before.
        self.assertEqual(self.apply(search.path, session), "")
        other = "3\n0 1\n0 2\n-1 -1\n2\n"
        run_program(other, search.path)
        self.driver.refresh()
        self.assert_move(self.read(3), 0, Search(search.path, run_dialogue(other)))

    def test_undo_takes_the_last_graph_applied_back(self):
        """Ctrl+Z, and Undo in the input, show the graph shown before the last one applied, back
        to the program's; with nothing to take back, nothing changes; a text box undoes its own."""
        search = self.page_of(RING)
        first, second = "4\n0 1\n1 2\n2 3\n-1 -1\n0\n", "3\n0 1\n0 2\n-1 -1\n1\n"
        self.assertEqual(self.apply(search.path, first), "")
        self.assertEqual(self.apply(search.path, second, fresh=False), "")
        ctrl_z = ActionChains(self.driver).key_down(Keys.CONTROL).send_keys("z").key_up(Keys.CONTROL)
        for session, by_button in ((first, False), (None, True)):
            old = self.driver.find_element(By.TAG_NAME, "html")
            if by_button:
                self.key("i")
                self.driver.find_element(By.ID, "undo").click()
            else:
                ctrl_z.perform()
            WebDriverWait(self.driver, 10).until(expected_conditions.staleness_of(old))
            theirs = Search(search.path, run_dialogue(session)) if session else search
            self.assert_move(self.read(theirs.n), 0, theirs)
        self.key("i")
        self.assertFalse(self.driver.find_element(By.ID, "undo").is_displayed())
        self.key(Keys.ESCAPE)
        ctrl_z.perform()
        time.sleep(0.3)
        self.assert_move(self.read(search.n), 0, search)


if __name__ == "__main__":
    main("__main__")
