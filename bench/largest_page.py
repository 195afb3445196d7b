"""The largest page and a headless Chromium to open it in, for the page's benchmarks
(page-moves.py, page-edits.py): the program and the browser named by their arguments."""

import os
import subprocess
import sys

from selenium import webdriver
from selenium.webdriver.chrome.options import Options
from selenium.webdriver.chrome.service import Service

HERE = os.path.dirname(os.path.abspath(__file__))


def open_largest(work):
    """Writes the page of the largest graph that gets one (largest-graph.awk: 200 vertices and
    2000 edges) into work with the program given as the first argument, and starts headless
    Chromium and its driver (the second and third); answers the page's path and the driver."""
    program = sys.argv[1] if len(sys.argv) > 1 else os.path.join(HERE, "..", "build", "graph-paths")
    chromium = sys.argv[2] if len(sys.argv) > 2 else "/usr/bin/chromium"
    chromedriver = sys.argv[3] if len(sys.argv) > 3 else "/usr/bin/chromedriver"
    graph = subprocess.run(["awk", "-f", os.path.join(HERE, "largest-graph.awk")],
                           stdout=subprocess.PIPE, check=True).stdout
    page = os.path.join(work, "page.html")
    subprocess.run([program, "--html", page], input=graph, stdout=subprocess.DEVNULL, check=True)
    options = Options()
    options.binary_location = chromium
    for flag in ["--headless=new", "--disable-gpu", "--no-first-run",
                 "--disable-background-networking", "--disable-component-update",
                 "--disable-sync", "--window-size=1366,768",
                 "--user-data-dir=" + os.path.join(work, "profile")]:
        options.add_argument(flag)
    if hasattr(os, "geteuid") and os.geteuid() == 0:
        options.add_argument("--no-sandbox")
    driver = webdriver.Chrome(service=Service(chromedriver), options=options)
    driver.set_script_timeout(600)
    return page, driver
