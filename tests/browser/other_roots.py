#!/usr/bin/env python3
"""browser/OtherRoots: A search from another root, on the lists the program printed.

    other_roots.py PROGRAM CHROMIUM CHROMEDRIVER [unittest arguments]
"""

from harness import *  # noqa: F401,F403 (the harness's models, helpers and the Browser case)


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


    def test_the_input_makes_the_program_print_the_search_shown(self):
        """The input's lines (I, or The input in the menu), for the dialogue's root and another:
        given them, the program prints the lists the page was made from and, line for line, the
        trace and the arrays that the page shows. The dialog keeps the keys until it is closed."""
        rng = random.Random(20270104)
        for input_text in [RING] + [random_graph(rng, most=12) for _ in range(3)]:
            search = self.page_of(input_text)
            for r in sorted({search.root, (search.root + 1) % search.n}):
                with self.subTest(input=input_text, root=r):
                    self.driver.get("about:blank")
                    self.driver.get("file://%s#root=%d&step=0" % (search.path, r))
                    if r == search.root:
                        self.key("i")
                    else:
                        self.press("input-button")
                    dialog = self.driver.find_element(By.ID, "input-dialog")
                    self.assertTrue(dialog.get_property("open"))
                    lines = self.driver.find_element(By.ID, "input").get_property("value")
                    # The dialog's keys, not the page's, wherever its focus is.
                    self.key(Keys.ARROW_RIGHT)
                    self.driver.execute_script("document.getElementById('copy-input').focus()")
                    self.key(Keys.ARROW_RIGHT)
                    self.key(Keys.ESCAPE)
                    self.assertFalse(dialog.get_property("open"))
                    self.assertTrue(self.read(search.n)["status"].startswith("Step 0 of "))
                    out = run_dialogue(lines)
                    self.assertEqual(adjacency_lists(out), search.lists)
                    self.key("t")
                    shown = self.read(search.n)
                    self.assertEqual("\n".join(shown["traceAll"]) + "\n", printed_by_search(out))


if __name__ == "__main__":
    main("__main__")
