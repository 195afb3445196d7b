#!/usr/bin/env python3
"""browser/Steps: The page stepped through as the program ran the search: every move against the
search replayed from the dialogue's own trace, by the keys, the buttons, the slider and the
address.

    steps.py PROGRAM CHROMIUM CHROMEDRIVER [unittest arguments]
"""

from harness import *  # noqa: F401,F403 (the harness's models, helpers and the Browser case)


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


if __name__ == "__main__":
    main("__main__")
