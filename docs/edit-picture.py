#!/usr/bin/env python3
"""docs/edit-picture.py [PROGRAM [CHROMIUM CHROMEDRIVER]]

Makes docs/edit.png, the README's picture of an edit in progress: the page of the README's ring
in edit mode, vertex 8 added beside 3 (N) and joined to it (J on 8, then on 3), and an edge
started at 0 by a click, in headless Chromium at 1280x800 through Selenium.
"""

import os
import subprocess
import sys
import tempfile

from selenium import webdriver
from selenium.webdriver.chrome.options import Options
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.by import By

HERE = os.path.dirname(os.path.abspath(__file__))
RING = "8\n0 1\n1 2\n2 3\n3 4\n4 5\n0 5\n1 4\n6 7\n-1 -1\n0\n"


def main():
    program = sys.argv[1] if len(sys.argv) > 1 else os.path.join(HERE, "..", "build", "graph-paths")
    chromium = sys.argv[2] if len(sys.argv) > 2 else "/usr/bin/chromium"
    chromedriver = sys.argv[3] if len(sys.argv) > 3 else "/usr/bin/chromedriver"
    with tempfile.TemporaryDirectory() as work:
        page = os.path.join(work, "ring.html")
        subprocess.run([program, "--html", page], input=RING, text=True,
                       stdout=subprocess.DEVNULL, check=True)
        options = Options()
        options.binary_location = chromium
        for flag in ["--headless=new", "--disable-gpu", "--hide-scrollbars", "--no-first-run",
                     "--window-size=1280,800", "--user-data-dir=" + os.path.join(work, "profile")]:
            options.add_argument(flag)
        if hasattr(os, "geteuid") and os.geteuid() == 0:
            options.add_argument("--no-sandbox")
        driver = webdriver.Chrome(service=Service(chromedriver), options=options)
        try:
            driver.get("file://" + page)
            key = lambda k: ActionChains(driver).send_keys(k).perform()
            focus = lambda v: driver.execute_script(
                "document.getElementById(arguments[0]).focus()", "v%d" % v)
            key("e")
            focus(3)
            key("n")
            key("j")
            focus(3)
            key("j")
            driver.find_element(By.ID, "v0").click()
            driver.execute_script("document.activeElement.blur()")
            driver.save_screenshot(os.path.join(HERE, "edit.png"))
        finally:
            driver.quit()


if __name__ == "__main__":
    main()
