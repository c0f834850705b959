"""The page in headless Chromium, served from 127.0.0.1: what it shows and offers for each
file must be what the Linux converter says and writes for the same file; the page must hold
to its policy, be installable, work offline after one visit and take the files it is launched with.

usage: PageTest.py TAVOLIN_CONVERT BENCH_INPUT CORPUS_DIR URL
"""
import os
import shutil
import subprocess
import sys
import tempfile
import time
import unittest
import urllib.request
import zipfile

from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys
from selenium.webdriver.support.ui import WebDriverWait

CONVERT, BENCH_INPUT, CORPUS, URL = sys.argv[1:5]
RUN_SECONDS = 600  # two shared cores and a 100 MB input: generous, never a measure
SERVE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts", "serve-web")

# Keeps the consumer the page gives launchQueue, so that a test can launch it with files as the
# browser does when the installed app is opened with them.
CATCH_LAUNCH_CONSUMER = """
if (window.launchQueue) {
  const setConsumer = launchQueue.setConsumer.bind(launchQueue);
  launchQueue.setConsumer = (consumer) => { window.launchConsumer = consumer; setConsumer(consumer); };
}
"""


def start_chromium(profile):
    options = webdriver.ChromeOptions()
    options.binary_location = "/usr/bin/chromium"
    for flag in ("--headless", "--no-sandbox", "--disable-gpu", "--disable-quic", "--no-first-run",
                 "--disable-background-networking", "--disable-component-update", "--disable-sync",
                 "--user-data-dir=" + profile):
        options.add_argument(flag)
    # Several downloads are allowed, so that a page offering more than one is seen doing so.
    options.add_experimental_option("prefs", {"profile.default_content_setting_values.automatic_downloads": 1})
    options.set_capability("goog:loggingPrefs", {"browser": "ALL"})
    return webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)


def linux_conversion(folder, names, options=()):
    """What tavolin-convert says of each copy in folder: (codec, ending text, output bytes or None)."""
    results = {}
    for name in names:
        run = subprocess.run([CONVERT, "-v", *options, name], cwd=folder, capture_output=True, text=True)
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
        cls.browser.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source": CATCH_LAUNCH_CONSUMER})

    @classmethod
    def tearDownClass(cls):
        cls.browser.quit()
        shutil.rmtree(cls.work)

    def setUp(self):
        self.inputs = tempfile.mkdtemp(dir=self.work)
        self.new_downloads()
        self.load(URL)

    def new_downloads(self):
        self.downloads = tempfile.mkdtemp(dir=self.work)
        self.browser.execute_cdp_cmd("Browser.setDownloadBehavior",
                                     {"behavior": "allow", "downloadPath": self.downloads})

    def load(self, url):
        self.browser.get(url)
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

    def arrived(self, count):
        """The outputs that reached the user, name -> bytes: one output as itself, several as the
        entries of the one archive the page names; nothing else may arrive."""
        def finished():
            names = os.listdir(self.downloads)
            return len(names) >= min(count, 1) and not any(n.endswith(".crdownload") for n in names)
        WebDriverWait(self.browser, RUN_SECONDS).until(lambda _: finished())
        time.sleep(1)  # a download the page should not have offered would show up by now
        names = os.listdir(self.downloads)
        if count <= 1:
            if names:
                self.assertEqual(self.browser.find_element(By.ID, "offered-one").text,
                                 names[0] + " のダウンロードを開始しました。")
            return {name: self.read_download(name) for name in names}
        self.assertEqual(len(names), 1, "more than the archive arrived: " + ", ".join(names))
        self.assertRegex(names[0], r"^tavolin-wav-\d{8}-\d{6}\.zip$")
        self.assertEqual(self.browser.find_element(By.ID, "offered-archive").text,
                         f"変換した {count} 個のファイルを ZIP ファイル {names[0]} にまとめ、そのダウンロードを開始しました。")
        with zipfile.ZipFile(os.path.join(self.downloads, names[0])) as archive:
            entries = archive.infolist()
            self.assertEqual(len({entry.filename for entry in entries}), len(entries), "an entry twice")
            for entry in entries:
                self.assertEqual(entry.compress_type, zipfile.ZIP_STORED, entry.filename)
            return {entry.filename: archive.read(entry) for entry in entries}  # read checks each CRC

    def read_download(self, name):
        with open(os.path.join(self.downloads, name), "rb") as f:
            return f.read()

    def expect_as_linux(self, expected):
        self.assertEqual(self.shown(), {name: (codec, text) for name, (codec, text, _) in expected.items()})
        outputs = {name.rsplit(".", 1)[0] + "__wma.wav": data for name, (_, _, data) in expected.items() if data}
        got = self.arrived(len(outputs))
        self.assertEqual(set(got), set(outputs))
        for name, data in outputs.items():
            self.assertTrue(got[name] == data, name + " differs from the Linux converter's output")
        lists = {list_id: [li.text for li in self.browser.find_elements(By.CSS_SELECTOR, f"#{list_id} li")]
                 for list_id in ("converted", "failed")}
        self.assertEqual(lists, {
            "converted": [n + " → " + n.rsplit(".", 1)[0] + "__wma.wav" for n, e in expected.items() if e[2]],
            "failed": [n + ": " + e[1] for n, e in expected.items() if not e[2]]})

    def fifty_from_corpus(self):
        """Fifty inputs, the corpus over and over under Japanese names: (names, paths)."""
        corpus = sorted(n for n in os.listdir(CORPUS) if n.endswith((".wma", ".asf")))
        sources = [corpus[i % len(corpus)] for i in range(50)]
        names = [f"{i:02d} 曲 {source}" for i, source in enumerate(sources)]
        for source, name in zip(sources, names):
            shutil.copy(os.path.join(CORPUS, source), os.path.join(self.inputs, name))
        return names, [os.path.join(self.inputs, name) for name in names]

    def test_fifty_corpus_files_chosen_at_once_are_shown_and_all_reach_the_user_as_linux_converts_them(self):
        names, paths = self.fifty_from_corpus()
        expected = linux_conversion(self.inputs, names)
        # Lossless, not ASF at all, and no whole block among them; each fails with the core's text.
        for name in ("tinytag-lossless.wma", "tinytag-invalid_file.asf", "tinytag-test2.wma"):
            self.assertIsNone(next(e[2] for n, e in expected.items() if n.endswith(" " + name)), name)
        self.choose(paths)
        self.browser.find_element(By.ID, "run").click()
        self.wait_for_run(len(names))
        self.expect_as_linux(expected)

    def test_with_the_tags_box_checked_the_outputs_are_the_linux_converters_with_tags(self):
        names, paths = self.fifty_from_corpus()
        expected = linux_conversion(self.inputs, names, ["--tags"])
        self.assertFalse(self.browser.find_element(By.ID, "tags").is_selected())
        self.browser.find_element(By.ID, "tags").click()
        self.choose(paths)
        self.browser.find_element(By.ID, "run").click()
        self.wait_for_run(len(names))
        self.expect_as_linux(expected)

    def test_outputs_of_one_name_from_two_folders_both_reach_the_user(self):
        sources = ["tinytag-silence.wma", "mutagen-silence-1.wma"]
        paths = []
        for folder, source in zip(("a", "b"), sources):
            os.mkdir(os.path.join(self.inputs, folder))
            paths.append(os.path.join(self.inputs, folder, "曲.wma"))
            shutil.copy(os.path.join(CORPUS, source), paths[-1])
        expected = [linux_conversion(os.path.dirname(path), ["曲.wma"])["曲.wma"][2] for path in paths]
        self.choose(paths)
        self.browser.find_element(By.ID, "run").click()
        self.wait_for_run(len(paths))
        self.assertEqual(self.arrived(2), {"曲__wma.wav": expected[0], "曲__wma (2).wav": expected[1]})

    def give_files(self, paths, script):
        """Runs script with the real Files of paths as files, as an array."""
        self.browser.execute_script(
            "const input = document.createElement('input'); input.type = 'file'; input.multiple = true;"
            "input.id = 'file-source'; document.body.append(input);")
        self.browser.find_element(By.ID, "file-source").send_keys("\n".join(paths))
        self.browser.execute_script(
            "const source = document.getElementById('file-source'); const files = Array.from(source.files);"
            "source.remove();" + script)

    # A DataTransfer of the Files, put on the page as a drop from outside it would.
    DROP = ("const data = new DataTransfer(); for (const file of files) data.items.add(file);"
            "document.querySelector('main').dispatchEvent(new DragEvent('drop', "
            "{dataTransfer: data, bubbles: true, cancelable: true}));")
    # The launch the installed app gets from "Open with": the consumer given file handles.
    LAUNCH = "launchConsumer({files: files.map((file) => ({kind: 'file', name: file.name, getFile: async () => file}))});"

    def test_a_drop_or_a_launch_with_files_takes_what_the_window_takes_and_runs_from_the_keyboard(self):
        paths = self.inputs_from_corpus(["tinytag-silence.wma", "tinytag-mp3_audio.asf"])
        for way, script in (("drop", self.DROP), ("launch", self.LAUNCH)):
            with self.subTest(way):
                self.new_downloads()
                self.load(URL)
                self.give_files(paths, script)
                self.expect_taken_and_run_from_the_keyboard()
                loaded = self.browser.execute_script("return performance.getEntriesByType('resource').map(e => e.name)")
                self.assertEqual([name for name in loaded if not name.startswith(URL)], [], "loaded from another host")

    def expect_taken_and_run_from_the_keyboard(self):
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

    def test_the_policy_admits_only_the_site_and_a_run_breaks_none_of_it(self):
        policy = self.browser.execute_script(
            "return document.querySelector('meta[http-equiv=\"Content-Security-Policy\"]').content")
        directives = {d.split()[0]: d.split()[1:] for d in policy.split(";") if d.strip()}
        for closed in ("default-src", "base-uri", "form-action", "object-src"):
            self.assertEqual(directives.get(closed), ["'none'"], closed)
        for name, sources in directives.items():
            allowed = {"'self'", "'wasm-unsafe-eval'"} if name == "script-src" else {"'self'", "'none'"}
            self.assertLessEqual(set(sources), allowed, name)
        self.assertEqual(self.browser.execute_script(
            "return document.querySelectorAll('script:not([src]), style, [style]').length"), 0, "inline script or style")
        names = ["tinytag-silence.wma", "mutagen-silence-1.wma"]
        self.choose(self.inputs_from_corpus(names))
        self.browser.find_element(By.ID, "run").click()
        self.wait_for_run(len(names))
        self.expect_as_linux(linux_conversion(self.inputs, names))
        # Everything the console got since Chromium started: this page's loads as well as the run.
        violations = [entry["message"] for entry in self.browser.get_log("browser")
                      if "Content Security Policy" in entry["message"]]
        self.assertEqual(violations, [])

    def test_chromium_finds_the_page_installable_and_its_manifest_without_errors(self):
        self.browser.execute_async_script("navigator.serviceWorker.ready.then(() => arguments[0]())")
        self.assertEqual(self.browser.execute_cdp_cmd("Page.getInstallabilityErrors", {})["installabilityErrors"], [])
        manifest = self.browser.execute_cdp_cmd("Page.getAppManifest", {})
        self.assertEqual(manifest["errors"], [])
        # What Chromium took from it (the file handlers only where it offers "Open with": not on Linux).
        understood = manifest["manifest"]
        self.assertEqual((understood["name"], understood["display"], understood["startUrl"]),
                         ("Tavolin", "kStandalone", URL))
        self.assertEqual(sorted(icon["sizes"] for icon in understood["icons"]), ["192x192", "512x512"])

    def test_after_one_visit_the_page_converts_with_its_server_gone(self):
        with subprocess.Popen([SERVE, "0"], stdout=subprocess.PIPE, text=True) as server:
            try:
                address = server.stdout.readline().strip()
                for name, served_as in (("manifest.webmanifest", "application/manifest+json"),
                                        ("tavolin.wasm", "application/wasm"),
                                        ("service-worker.js", "text/javascript")):
                    with urllib.request.urlopen(address + name) as response:
                        self.assertEqual(response.headers.get_content_type(), served_as, name)
                self.load(address)
                self.browser.execute_async_script("navigator.serviceWorker.ready.then(() => arguments[0]())")
            finally:
                server.terminate()
        self.browser.execute_cdp_cmd("Network.clearBrowserCache", {})  # only the service worker's cache is left
        self.browser.refresh()
        WebDriverWait(self.browser, 60).until(lambda b: b.execute_script("return ready"))
        self.choose(self.inputs_from_corpus(["tinytag-silence.wma"]))
        self.browser.find_element(By.ID, "run").click()
        self.wait_for_run(1)
        self.expect_as_linux(linux_conversion(self.inputs, ["tinytag-silence.wma"]))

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
