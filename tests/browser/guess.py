#!/usr/bin/env python3
"""browser/Guess: The guess mode, with scripted learners.

    guess.py PROGRAM CHROMIUM CHROMEDRIVER [unittest arguments]
"""

from harness import *  # noqa: F401,F403 (the harness's models, helpers and the Browser case)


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
            "Not quite. 1 is new in 0's list, as picked. 5 is in 0's list and not found before: "
            "missed. 3 is not in 0's list."))
        self.key(Keys.ARROW_RIGHT)
        self.answer(8, [0])
        self.assertTrue(self.read(8)["narration"].startswith(
            "Not quite. 2 and 4 are in 1's list and not found before: missed. 0 was found before, "
            "at distance 0."))
        # At the end, the summary.
        self.key(Keys.END)
        self.assertTrue(self.read(8)["narration"].startswith(
            "Guessing is over: right first time at 0 of the 2 steps answered (6 to guess in all)."))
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


if __name__ == "__main__":
    main("__main__")
