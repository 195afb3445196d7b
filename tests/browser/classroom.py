#!/usr/bin/env python3
"""browser/Classroom: The page on the screens, keyboards and screen readers of a classroom.

    classroom.py PROGRAM CHROMIUM CHROMEDRIVER [unittest arguments]
"""

from harness import *  # noqa: F401,F403 (the harness's models, helpers and the Browser case)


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
                # The row just set, or else the row scanned: the table keeps both in view where
                # they fit, the row just set where they do not.
                if shown["set"]:
                    self.assert_inside(shown["set"], shown["table"], "the row just set")
                elif move["current"] >= 0:
                    self.assert_inside(shown["row"], shown["table"], "the row scanned")
                self.assert_inside(shown["first"], shown["list"], "the queue's front")
                self.assert_inside(shown["marked"][0], shown["code"], "the code's first marked line")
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
                # The first line marked, the test that decides the move.
                self.assert_inside(shown["marked"][0], shown["code"], "marked code, " + where)
                self.assert_inside(shown["first"], shown["list"], "the queue's front, " + where)
                last = self.driver.execute_script("return document.getElementById('forward').disabled")
                if shown["now"]:
                    # The move's last line; at the end, the blank line that opens the arrays,
                    # which the table shows too.
                    line = shown["now"][0 if last else -1]
                    self.assert_inside(line, shown["trace"], "a line of the trace, " + where)
                row = shown["set"] or shown["row"]
                if row:
                    self.assert_inside(row, shown["table"], "the row just set or scanned, " + where)
                    self.assertGreaterEqual(row[1], shown["head"][3] - 1,
                                            "the row under the table's header, " + where)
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
                    self.assertTrue(scanned[2], "the vertex scanned in view")
                    if examined and all(abs(a - b) < 0.7 * size for a, b, size
                                        in zip(scanned, examined, shown["size"])):
                        self.assertTrue(examined[2], "the vertex examined in view too")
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
        # A list or the slider reached from the keyboard keeps its keys, and the letters do
        # nothing there.
        self.driver.execute_script(focus, "slider")
        self.key(Keys.TAB)
        self.assertEqual(self.driver.execute_script("return document.activeElement.id"), "speed")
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
        """The policy names the page's scripts by their hashes and allows nothing else: a script or
        a handler put into the page does not run. (A drawing of Graphviz's that holds either is
        refused by the program: Page/Destination.*/DotWritingAScript.)"""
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


if __name__ == "__main__":
    main("__main__")
