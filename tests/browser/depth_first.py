#!/usr/bin/env python3
"""browser/DepthFirst: The program's depth-first search on the page, against its own output and a
model of it.

    depth_first.py PROGRAM CHROMIUM CHROMEDRIVER [unittest arguments]
"""

from harness import *  # noqa: F401,F403 (the harness's models, helpers and the Browser case)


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
            if want["kind"] in ("push", "push-root") else entry_of(search.lists, want["vertex"], want["entry"])
        line = "Step %d of %d (move %d of %d): %s, path: %s" % (
            step, moves[-1]["step"], want["move"] + 1, len(in_step),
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
            self.assertEqual(shown["distances"][v], "depth %d" % want["distance"][v] if found else "")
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
            self.assertIn(entry_of(search.lists, v, k - 1) if (v, k) != path[-1] or want["other"] >= 0
                          else "top", said)
        # The trace: the program's own lines, one per list fetched, then its arrays at the end.
        self.assertEqual(shown["traceShown"], printed["lines"][:want["fetched"]] +
                         (printed["arrays"] if last else []))
        self.assertEqual(shown["code"], DEPTH_CODE[want["kind"]], "the code of a " + want["kind"])
        said = shown["narration"]
        if want["kind"] == "found":
            w, v = want["other"], want["vertex"]
            self.assertIn("%d, %s, is new: distanceTo[%d] = distanceTo[%d] + 1 = %d, its depth in the "
                          "search's tree, fromVertex[%d] = %d, and %d goes on the path." % (
                              w, entry_words(search.lists, v, want["entry"]), w, v,
                              want["distance"][w], w, v, w), said)
        elif want["kind"] == "pop":
            self.assertIn("%d's list is done: " % want["vertex"] +
                          ("back to %d." % want["back"] if want["back"] >= 0 else "it leaves the path."),
                          said)
        elif want["kind"] == "skip":
            w = want["other"]
            self.assertIn("%d, %s, was visited before, at depth %d in the search's tree" % (
                w, entry_words(search.lists, want["vertex"], want["entry"]),
                want["distance"][w]), said)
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
        self.assertEqual(self.read(n)["answer"], "Path from 0 to 2: 0 1 2, depth 2")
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
                    label = "" if breadth[v] < 0 else "d=%d, depth %d" % (breadth[v], depth[v]) \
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
                                     "Breadth-first: 0 2, distance 1; depth-first: 0 1 2, depth 2")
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


if __name__ == "__main__":
    main("__main__")
