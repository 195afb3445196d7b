#!/usr/bin/env python3
"""browser/PageFile: The page as a file: written whole, of a size that grows with the graph as it
should.

    page_file.py PROGRAM CHROMIUM CHROMEDRIVER [unittest arguments]
"""

from harness import *  # noqa: F401,F403 (the harness's models, helpers and the Browser case)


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


if __name__ == "__main__":
    main("__main__")
