#!/usr/bin/env python3
"""browser/Paths: A vertex clicked answers with its path, drawn on the drawing and said in words.

    paths.py PROGRAM CHROMIUM CHROMEDRIVER [unittest arguments]
"""

from harness import *  # noqa: F401,F403 (the harness's models, helpers and the Browser case)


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


if __name__ == "__main__":
    main("__main__")
