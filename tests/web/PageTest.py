"""The page in headless Chromium, served from 127.0.0.1: what it shows and offers for each
file must be what the Linux converter says and writes for the same file.

usage: PageTest.py TAVOLIN_CONVERT BENCH_INPUT CORPUS_DIR URL
"""
import os
import shutil
import subprocess
import sys
import tempfile
import time
import unittest

from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys
from selenium.webdriver.support.ui import WebDriverWait

CONVERT, BENCH_INPUT, CORPUS, URL = sys.argv[1:5]
RUN_SECONDS = 600  # two shared cores and a 100 MB input: generous, never a measure


def start_chromium(profile):
    options = webdriver.ChromeOptions()
    options.binary_location = "/usr/bin/chromium"
    for flag in ("--headless", "--no-sandbox", "--disable-gpu", "--disable-quic", "--no-first-run",
                 "--disable-background-networking", "--disable-component-update", "--disable-sync",
                 "--user-data-dir=" + profile):
        options.add_argument(flag)
    # Each converted file is offered as its own download, one after another.
    options.add_experimental_option("prefs", {"profile.default_content_setting_values.automatic_downloads": 1})
    return webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)


def linux_conversion(folder, names):
    """What tavolin-convert says of each copy in folder: (codec, ending text, output bytes or None)."""
    results = {}
    for name in names:
        run = subprocess.run([CONVERT, "-v", name], cwd=folder, capture_output=True, text=True)
        codec = next(line[len("codec: "):] for line in run.stdout.splitlines() if line.startswith("codec: "))
        output = os.path.join(folder, name.rsplit(".", 1)[0] + "__wma.wav")
        if run.returncode == 0:
            with open(output, "rb") as f:
                results[name] = (codec, "end", f.read())
        else:
            results[name] = (codec, run.stderr.strip()[len(name) + 2:], None)
    return results


class PageTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.work = tempfile.mkdtemp(prefix="tavolin-page-")
        cls.browser = start_chromium(os.path.join(cls.work, "profile"))

    @classmethod
    def tearDownClass(cls):
        cls.browser.quit()
        shutil.rmtree(cls.work)

    def setUp(self):
        self.downloads = tempfile.mkdtemp(dir=self.work)
        self.inputs = tempfile.mkdtemp(dir=self.work)
        self.browser.execute_cdp_cmd("Browser.setDownloadBehavior",
                                     {"behavior": "allow", "downloadPath": self.downloads})
        self.browser.get(URL)
        WebDriverWait(self.browser, 60).until(lambda b: b.execute_script("return ready"))

    def inputs_from_corpus(self, names):
        for name in names:
            shutil.copy(os.path.join(CORPUS, name), self.inputs)
        return [os.path.join(self.inputs, name) for name in names]

    def choose(self, paths):
        self.browser.find_element(By.ID, "chooser").send_keys("\n".join(paths))

    def wait_for_run(self, count):
        WebDriverWait(self.browser, RUN_SECONDS).until(
            lambda b: b.execute_script("return !running && document.querySelectorAll('#results li').length") == count)

    def shown(self):
        """Each result entry: file name -> (codec, text)."""
        return {li.get_attribute("data-file"): (li.find_element(By.CLASS_NAME, "codec").text,
                                                li.find_element(By.CLASS_NAME, "text").text)
                for li in self.browser.find_elements(By.CSS_SELECTOR, "#results li")}

    def downloaded(self, expected_names):
        """The finished downloads, once every expected one is there: name -> bytes."""
        def finished():
            names = set(os.listdir(self.downloads))
            return expected_names <= names and not any(n.endswith(".crdownload") for n in names)
        WebDriverWait(self.browser, RUN_SECONDS).until(lambda _: finished())
        time.sleep(1)  # a download the page should not have offered would show up by now
        result = {}
        for name in os.listdir(self.downloads):
            with open(os.path.join(self.downloads, name), "rb") as f:
                result[name] = f.read()
        return result

    def expect_as_linux(self, expected):
        self.assertEqual(self.shown(), {name: (codec, text) for name, (codec, text, _) in expected.items()})
        outputs = {name.rsplit(".", 1)[0] + "__wma.wav": data for name, (_, _, data) in expected.items() if data}
        got = self.downloaded(set(outputs))
        self.assertEqual(set(got), set(outputs))
        for name, data in outputs.items():
            self.assertTrue(got[name] == data, name + " differs from the Linux converter's output")
        lists = {list_id: [li.text for li in self.browser.find_elements(By.CSS_SELECTOR, f"#{list_id} li")]
                 for list_id in ("converted", "failed")}
        self.assertEqual(lists, {
            "converted": [n + " → " + n.rsplit(".", 1)[0] + "__wma.wav" for n, e in expected.items() if e[2]],
            "failed": [n + ": " + e[1] for n, e in expected.items() if not e[2]]})

    def test_every_corpus_file_chosen_at_once_is_shown_and_offered_as_linux_converts_it(self):
        # Lossless, not ASF at all, and no whole block among them; each fails with the core's text.
        names = sorted(os.listdir(CORPUS))
        names = [n for n in names if n.endswith((".wma", ".asf"))]
        paths = self.inputs_from_corpus(names)
        expected = linux_conversion(self.inputs, names)
        for name in ("tinytag-lossless.wma", "tinytag-invalid_file.asf", "tinytag-test2.wma"):
            self.assertIsNone(expected[name][2], name)
        self.choose(paths)
        self.browser.find_element(By.ID, "run").click()
        self.wait_for_run(len(names))
        self.expect_as_linux(expected)

    def test_a_drop_takes_what_the_window_takes_and_runs_from_the_keyboard(self):
        paths = self.inputs_from_corpus(["tinytag-silence.wma", "tinytag-mp3_audio.asf"])
        # A DataTransfer of real Files, put on the page as a drop from outside it would.
        self.browser.execute_script(
            "const input = document.createElement('input'); input.type = 'file'; input.multiple = true;"
            "input.id = 'drop-source'; document.body.append(input);")
        self.browser.find_element(By.ID, "drop-source").send_keys("\n".join(paths))
        self.browser.execute_script(
            "const source = document.getElementById('drop-source'); const data = new DataTransfer();"
            "for (const file of source.files) data.items.add(file); source.remove();"
            "document.querySelector('main').dispatchEvent(new DragEvent('drop', "
            "{dataTransfer: data, bubbles: true, cancelable: true}));")
        WebDriverWait(self.browser, 60).until(
            lambda b: b.find_element(By.ID, "drop-notice").text == "tinytag-mp3_audio.asf: WMAじゃない")
        self.assertEqual([li.text for li in self.browser.find_elements(By.CSS_SELECTOR, "#chosen li")],
                         ["tinytag-silence.wma"])
        body = self.browser.find_element(By.TAG_NAME, "body")
        body.send_keys(Keys.TAB, Keys.TAB)  # 「参照」, then 「実行」
        self.assertEqual(self.browser.switch_to.active_element.text, "実行")
        self.browser.switch_to.active_element.send_keys(Keys.ENTER)
        self.wait_for_run(1)
        self.expect_as_linux(linux_conversion(self.inputs, ["tinytag-silence.wma"]))
        loaded = self.browser.execute_script("return performance.getEntriesByType('resource').map(e => e.name)")
        self.assertEqual([name for name in loaded if not name.startswith(URL)], [], "loaded from another host")

    def test_a_100_mb_input_converts_with_the_progress_bar_moving(self):
        name = "large.wma"
        subprocess.run([BENCH_INPUT, "multi-payload", "100", os.path.join(self.inputs, name)], check=True)
        expected = linux_conversion(self.inputs, [name])
        self.browser.execute_script(
            "window.seen = []; new MutationObserver(() => seen.push(document.getElementById('progress').value))"
            ".observe(document.getElementById('progress-text'), {childList: true, characterData: true, subtree: true});")
        self.choose([os.path.join(self.inputs, name)])
        self.browser.find_element(By.ID, "run").click()
        self.wait_for_run(1)
        self.expect_as_linux(expected)
        between = set(v for v in self.browser.execute_script("return seen") if 0 < v < 100)
        self.assertGreater(len(between), 10, "the bar stood still during the run")


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=2)
