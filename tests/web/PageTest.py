"""The page in headless Chromium, served from 127.0.0.1: what it shows and offers for each
file must be what the Linux converter says and writes for the same file, folders and their
paths included; the page must hold to its policy, be installable, work offline after one visit,
keep each version of the site whole and take the files it is launched with.

usage: PageTest.py TAVOLIN_CONVERT BENCH_INPUT CORPUS_DIR URL
"""
import hashlib
import http.client
import http.server
import os
import shutil
import subprocess
import sys
import tempfile
import threading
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
RUN_SECONDS = 600  # two shared cores and a 250 MB input: generous, never a measure
ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
SERVE = os.path.join(ROOT, "scripts", "serve-web")
SITE = os.path.join(ROOT, "build-web", "site")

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


def allow_downloads(browser, folder):
    """Every download the page offers lands in folder, without a question."""
    browser.execute_cdp_cmd("Browser.setDownloadBehavior", {"behavior": "allow", "downloadPath": folder})


def linux_conversion(folder, names, options=()):
    """What tavolin-convert says of each copy in folder: (codec, ending text, output bytes or None)."""
    results = {}
    for name in names:
        # In UTF-8, as the page speaks, whatever locale the tests run under.
        run = subprocess.run([CONVERT, "-v", *options, name], cwd=folder, capture_output=True, text=True,
                             env=dict(os.environ, LC_ALL="C.UTF-8"))
        codec = next(line[len("codec: "):] for line in run.stdout.splitlines() if line.startswith("codec: "))
        output = os.path.join(folder, name.rsplit(".", 1)[0] + "__wma.wav")
        if run.returncode == 0:
            with open(output, "rb") as f:
                results[name] = (codec, "end", f.read())
        else:
            results[name] = (codec, run.stderr.strip()[len(name) + 2:], None)
    return results


# The page's policy as the built site's index.html holds it.
def site_policy():
    with open(os.path.join(SITE, "index.html"), encoding="utf-8") as f:
        return f.read().split('http-equiv="Content-Security-Policy" content="', 1)[1].split('"', 1)[0]


def listing(folder):
    """What a whole version of the site in folder is, as its service worker keeps it: each
    address's path -> the SHA-256 of its file."""
    found = {}
    for name in os.listdir(folder):
        if name != "service-worker.js":
            with open(os.path.join(folder, name), "rb") as f:
                found["/" + name] = hashlib.sha256(f.read()).hexdigest()
    found["/"] = found["/index.html"]
    return found


# A mark each kind of file of the site takes at its end and still works with: a comment, white
# space, bytes after a PNG's last chunk, a custom section of a WebAssembly module.
def marked(name, data, mark):
    if name.endswith(".wasm"):
        payload = b"\x04mark" + mark.encode()
        return data + b"\x00" + bytes([len(payload)]) + payload
    if name.endswith(".png"):
        return data + mark.encode()
    if name.endswith(".webmanifest"):
        return data + b" " * len(mark)
    return data + {".html": "<!-- %s -->\n", ".css": "/* %s */\n"}.get(os.path.splitext(name)[1], "// %s\n").replace(
        "%s", mark).encode()


def seal(folder, version):
    """Writes the service worker of folder's files as the build does."""
    subprocess.run(["bash", "-c", 'root=$1; source "$root/scripts/setup.sh"; source "$root/scripts/web.sh";'
                    'write_service_worker "$2" "$3"', "seal", ROOT, version, folder], check=True)


def site_version(folder, mark, date):
    """A version of the built site in folder, every file of it changed by mark (none for the
    built one) and dated date, sealed as the build seals it; returns its listing."""
    os.mkdir(folder)
    for name in os.listdir(SITE):
        if name != "service-worker.js":
            with open(os.path.join(SITE, name), "rb") as f:
                data = f.read()
            with open(os.path.join(folder, name), "wb") as f:
                f.write(marked(name, data, mark) if mark else data)
    seal(folder, mark or "built")
    for name in os.listdir(folder):
        os.utime(os.path.join(folder, name), (date, date))
    return listing(folder)


def point(link, folder):
    """Makes link name folder, in one rename, as a deploy that switches folders does."""
    os.symlink(folder, link + ".new")
    os.replace(link + ".new", link)


class DeployDuringFirstFetch(http.server.ThreadingHTTPServer):
    """Forwards to the server at upstream, one request at a time, and switches link to the
    next version once it has answered the first request the service worker makes to keep a
    version (the only ones that ask past the HTTP cache), so that its other files are the next's."""

    def __init__(self, upstream, link, folder):
        self.upstream, self.link, self.folder = upstream, link, folder
        self.lock = threading.Lock()
        self.switched = False
        super().__init__(("127.0.0.1", 0), DeployDuringFirstFetch.Handler)

    class Handler(http.server.BaseHTTPRequestHandler):
        def do_GET(self):
            server = self.server
            with server.lock:
                upstream = http.client.HTTPConnection(*server.upstream)
                upstream.request("GET", self.path, headers={k: v for k, v in self.headers.items() if k != "Host"})
                response = upstream.getresponse()
                body = response.read()
                if not server.switched and "Cache-Control" in self.headers and "Service-Worker" not in self.headers:
                    point(server.link, server.folder)
                    server.switched = True
            self.send_response(response.status)
            for name, value in response.getheaders():
                if name.lower() not in ("connection", "transfer-encoding", "server", "date"):
                    self.send_header(name, value)
            self.end_headers()
            self.wfile.write(body)

        def log_message(self, *args):
            pass


# A module that needs what no build of the page gives: instantiating it is a LinkError.
FOREIGN_WASM = bytes.fromhex("0061736d01000000" "010401600000" "020a0101610466726f6d0000")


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
        allow_downloads(self.browser, self.downloads)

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
        body.send_keys(Keys.TAB, Keys.TAB, Keys.TAB)  # 「参照」, 「フォルダを選ぶ」, then 「実行」
        self.assertEqual(self.browser.switch_to.active_element.text, "実行")
        self.browser.switch_to.active_element.send_keys(Keys.ENTER)
        self.wait_for_run(1)
        self.expect_as_linux(linux_conversion(self.inputs, ["tinytag-silence.wma"]))

    def test_files_taken_as_a_run_begins_leave_the_run_its_own(self):
        names = ["tinytag-silence.wma", "mutagen-silence-1.wma"]
        self.choose(self.inputs_from_corpus(names))
        later = os.path.join(self.inputs, "later")
        os.mkdir(later)
        for name in ("mutagen-silence-2.wma", "mutagen-silence-3.wma"):
            shutil.copy(os.path.join(CORPUS, name), later)
        # Judged by the worker when the run is under way: the answer comes in the run.
        self.give_files([os.path.join(later, "mutagen-silence-2.wma"), os.path.join(later, "mutagen-silence-3.wma")],
                        "takeDrop(files.map(single)); document.getElementById('run').click();")
        self.wait_for_run(len(names))
        self.expect_as_linux(linux_conversion(self.inputs, names))
        self.assertEqual([li.text for li in self.browser.find_elements(By.CSS_SELECTOR, "#chosen li")],
                         ["mutagen-silence-2.wma", "mutagen-silence-3.wma"])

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
                        # The policy reaches the worker's script only as a header.
                        self.assertEqual(response.headers["Content-Security-Policy"], site_policy(), name)
                        self.assertEqual(response.headers["Cache-Control"], "no-cache", name)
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

    def serve(self, folder):
        """scripts/serve-web on folder, on a port of its own, until the test ends; its address.
        What the browser keeps for that address goes with it."""
        server = subprocess.Popen([SERVE, "0", folder], stdout=subprocess.PIPE, text=True)
        self.addCleanup(server.stdout.close)
        self.addCleanup(server.wait)
        self.addCleanup(server.terminate)
        address = server.stdout.readline().strip()
        self.addCleanup(self.forget, address)
        return address

    def forget(self, address):
        self.browser.get("about:blank")
        self.browser.execute_cdp_cmd("Storage.clearDataForOrigin",
                                     {"origin": address.rstrip("/"), "storageTypes": "all"})

    def kept(self):
        """What this address's service worker keeps: cache name -> its listing."""
        return self.browser.execute_async_script("""
            const done = arguments[arguments.length - 1];
            (async () => {
              const kept = {};
              for (const name of await caches.keys()) {
                const cache = await caches.open(name);
                kept[name] = {};
                for (const request of await cache.keys()) {
                  const digest = await crypto.subtle.digest('SHA-256', await (await cache.match(request)).arrayBuffer());
                  kept[name][new URL(request.url).pathname] =
                    Array.from(new Uint8Array(digest), (b) => b.toString(16).padStart(2, '0')).join('');
                }
              }
              return kept;
            })().then(done, (e) => done(String(e)));""")

    def wait_until_in_charge(self, address, version, mark):
        """Comes back to address, as a user does, until the page is served by the service worker
        that keeps version and nothing else; the page shown must then be that version's. Each
        visit also asks at once for the check the browser makes for a new version in its own time."""
        def in_charge(browser):
            browser.get("about:blank")
            browser.get(address)
            browser.execute_async_script("navigator.serviceWorker.getRegistration()"
                                         ".then((r) => r && r.update()).catch(() => {}).then(arguments[0])")
            return (browser.execute_script("return navigator.serviceWorker.controller !== null")
                    and list(self.kept().values()) == [version])
        WebDriverWait(self.browser, 120, poll_frequency=1).until(in_charge)
        WebDriverWait(self.browser, 60).until(lambda b: b.execute_script("return ready"))
        self.assertEqual(self.browser.execute_script(
            "const last = document.lastChild; return last.nodeType === Node.COMMENT_NODE ? last.data.trim() : ''"), mark)

    def test_a_new_version_and_a_rollback_are_taken_whole_whatever_their_files_dates(self):
        now = time.time()
        a = site_version(os.path.join(self.inputs, "a"), "", now)
        b = site_version(os.path.join(self.inputs, "b"), "B", now - 365 * 86400)  # older than A's
        link = os.path.join(self.inputs, "served")
        point(link, os.path.join(self.inputs, "a"))
        address = self.serve(link)
        self.wait_until_in_charge(address, a, "")
        point(link, os.path.join(self.inputs, "b"))
        self.wait_until_in_charge(address, b, "B")
        for name in os.listdir(os.path.join(self.inputs, "a")):  # the rollback, dated older still
            os.utime(os.path.join(self.inputs, "a", name), (now - 2 * 365 * 86400,) * 2)
        point(link, os.path.join(self.inputs, "a"))
        self.wait_until_in_charge(address, a, "")

    def test_a_deploy_during_the_first_visit_keeps_no_mix_and_a_later_visit_takes_the_new_version(self):
        a = site_version(os.path.join(self.inputs, "a"), "", time.time())
        b = site_version(os.path.join(self.inputs, "b"), "B", time.time())
        link = os.path.join(self.inputs, "served")
        point(link, os.path.join(self.inputs, "a"))
        upstream = self.serve(link)
        proxy = DeployDuringFirstFetch(("127.0.0.1", int(upstream.rstrip("/").rsplit(":", 1)[1])),
                                       link, os.path.join(self.inputs, "b"))
        threading.Thread(target=proxy.serve_forever, daemon=True).start()
        self.addCleanup(proxy.server_close)
        self.addCleanup(proxy.shutdown)
        address = f"http://127.0.0.1:{proxy.server_address[1]}/"
        self.addCleanup(self.forget, address)
        self.browser.get(address)
        # The first visit's service worker has fetched what it would keep, and kept it or given up.
        WebDriverWait(self.browser, 60).until(lambda b: proxy.switched and b.execute_async_script(
            "navigator.serviceWorker.getRegistration().then((r) => arguments[0](!r || !r.installing))"))
        for name, kept in self.kept().items():
            self.assertIn(kept, (a, b), name + " holds files of two versions")
        self.wait_until_in_charge(address, b, "B")

    def test_a_worker_that_cannot_start_says_so_on_the_page(self):
        def foreign_module(folder):
            with open(os.path.join(folder, "tavolin.wasm"), "wb") as f:
                f.write(FOREIGN_WASM)
        for case, breaking, said in (
                ("a module of another build", foreign_module, "LinkError"),
                ("no module", lambda folder: os.remove(os.path.join(folder, "tavolin.wasm")), ""),
                ("no worker script", lambda folder: os.remove(os.path.join(folder, "tavolin.js")), "")):
            with self.subTest(case):
                folder = os.path.join(self.inputs, case)
                shutil.copytree(SITE, folder)
                breaking(folder)
                self.browser.get(self.serve(folder))
                failed = self.browser.find_element(By.ID, "worker-failed")
                WebDriverWait(self.browser, 60).until(lambda _: failed.is_displayed())
                self.assertTrue(failed.text.startswith("変換の準備ができませんでした。ページを読み込み直してください。"), failed.text)
                self.assertIn(said, failed.text)
                self.assertFalse(self.browser.find_element(By.ID, "run").is_enabled())

    def test_on_a_host_that_sends_no_policy_the_service_worker_gives_the_pages_to_every_file(self):
        site = site_version(os.path.join(self.inputs, "site"), "", time.time())
        plain = subprocess.Popen([sys.executable, "-u", "-m", "http.server", "--bind", "127.0.0.1", "0"],
                                 cwd=os.path.join(self.inputs, "site"), stdout=subprocess.PIPE,
                                 stderr=subprocess.DEVNULL, text=True)
        self.addCleanup(plain.stdout.close)
        self.addCleanup(plain.wait)
        self.addCleanup(plain.terminate)
        address = "http://127.0.0.1:%s/" % plain.stdout.readline().split(" port ", 1)[1].split()[0]
        self.addCleanup(self.forget, address)
        with urllib.request.urlopen(address + "tavolin.js") as response:
            self.assertIsNone(response.headers["Content-Security-Policy"])
        self.wait_until_in_charge(address, site, "")
        names = sorted(site)
        policies = self.browser.execute_async_script(
            "Promise.all(arguments[0].map((name) => fetch(name).then((r) => r.headers.get('Content-Security-Policy'))))"
            ".then(arguments[1])", [name.lstrip("/") or "./" for name in names])
        self.assertEqual(dict(zip(names, policies)), {name: site_policy() for name in names})

    def music_folder(self):
        """A folder Music of corpus copies two and three levels down, .wma and .asf in several
        cases, one that fails, and a file of another kind: the paths of the convertible-looking
        ones from its parent, in path order."""
        tree = {"Music/Album/a.wma": "tinytag-silence.wma", "Music/Album/B.WMA": "mutagen-silence-1.wma",
                "Music/Other/deep/c.Asf": "mutagen-silence-2.wma", "Music/Other/bad.wma": "tinytag-invalid_file.asf",
                "Music/notes.txt": "tinytag-silence.wma"}
        for path, source in tree.items():
            os.makedirs(os.path.dirname(os.path.join(self.inputs, "tree", path)), exist_ok=True)
            shutil.copy(os.path.join(CORPUS, source), os.path.join(self.inputs, "tree", path))
        shutil.copytree(os.path.join(self.inputs, "tree"), os.path.join(self.inputs, "linux"))
        return sorted(path for path in tree if not path.endswith(".txt"))

    def test_a_folder_chosen_or_dropped_converts_its_wma_and_asf_files_into_a_zip_of_their_folders(self):
        for way in ("chosen", "dropped"):
            with self.subTest(way):
                shutil.rmtree(self.inputs)
                os.mkdir(self.inputs)
                names = self.music_folder()
                expected = linux_conversion(os.path.join(self.inputs, "linux"), names)
                self.new_downloads()
                self.load(URL)
                folder = os.path.join(self.inputs, "tree", "Music")
                if way == "chosen":
                    self.browser.find_element(By.ID, "folder-chooser").send_keys(folder)
                else:
                    for kind in ("dragEnter", "dragOver", "drop"):
                        self.browser.execute_cdp_cmd("Input.dispatchDragEvent", {
                            "type": kind, "x": 20, "y": 20,
                            "data": {"items": [], "files": [folder], "dragOperationsMask": 1}})
                WebDriverWait(self.browser, 60).until(lambda b: b.execute_script(
                    "return Array.from(document.querySelectorAll('#chosen li'), (li) => li.textContent)") == names)
                self.browser.find_element(By.ID, "run").click()
                self.wait_for_run(len(names))
                self.expect_as_linux(expected)

    def test_a_folder_of_200_files_reaches_the_user_as_linux_converts_it_in_a_message_or_two_a_file(self):
        corpus = ["tinytag-silence.wma", "mutagen-silence-1.wma", "tinytag-invalid_file.asf", "mutagen-silence-2.wma"]
        names = sorted(f"Music/{i % 7}/{i:03d}.wma" for i in range(200))
        for i, name in enumerate(names):
            os.makedirs(os.path.dirname(os.path.join(self.inputs, name)), exist_ok=True)
            shutil.copy(os.path.join(CORPUS, corpus[i % len(corpus)]), os.path.join(self.inputs, name))
        expected = linux_conversion(self.inputs, names)
        self.browser.execute_script("window.messages = 0; worker.addEventListener('message', () => ++messages);")
        self.browser.find_element(By.ID, "folder-chooser").send_keys(os.path.join(self.inputs, "Music"))
        WebDriverWait(self.browser, 60).until(lambda b: b.execute_script("return chosen.length") == len(names))
        self.browser.find_element(By.ID, "run").click()
        self.wait_for_run(len(names))
        self.expect_as_linux(expected)
        self.assertLessEqual(self.browser.execute_script("return messages"), 2 * len(names))

    def test_a_250_mb_input_converts_with_the_progress_bar_moving(self):
        name = "large.wma"
        # Long enough that the bar, moved at most ten times a second, is seen moving many times.
        subprocess.run([BENCH_INPUT, "multi-payload", "250", os.path.join(self.inputs, name)], check=True)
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
