"""The page converting a folder of many small files in headless Chromium: copies of the corpus's
convertible files, spread over folders, chosen with 「フォルダを選ぶ」. Prints the run's time to
the finished zip, the longest the page's main thread went without running a timer (how
responsive it stayed) while the folder was chosen and during the run, the browser's peak
resident memory above where it stood before the run, and the outputs' total size beside it;
then what reached the download folder.

usage: WebFolderBench.py TAVOLIN_CONVERT CORPUS_DIR FILES FOLDERS URL
"""
import os
import shutil
import subprocess
import sys
import tempfile
import threading
import time
import zipfile

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "tests", "web"))
from PageTest import allow_downloads, start_chromium  # noqa: E402
from selenium.webdriver.common.by import By  # noqa: E402
from selenium.webdriver.support.ui import WebDriverWait  # noqa: E402

CONVERT, CORPUS, FILES, FOLDERS, URL = sys.argv[1], sys.argv[2], int(sys.argv[3]), int(sys.argv[4]), sys.argv[5]

# Counts the longest gap between ticks of a 20 ms timer on the page's main thread.
STALL_PROBE = """
window.longestStall = 0;
let last = performance.now();
setInterval(() => { const now = performance.now(); longestStall = Math.max(longestStall, now - last - 20); last = now; }, 20);
"""


def convertible(folder):
    """The corpus files the converter turns into WAVE files."""
    names = []
    for name in sorted(os.listdir(CORPUS)):
        if name.endswith(".wma"):
            shutil.copy(os.path.join(CORPUS, name), folder)
            if subprocess.run([CONVERT, name], cwd=folder, capture_output=True).returncode == 0:
                names.append(name)
    return names


def browser_rss(pid):
    """The resident memory of chromedriver's Chromium and all its children, in bytes."""
    children = {pid}
    for status in os.listdir("/proc"):
        if status.isdigit():
            try:
                with open(f"/proc/{status}/stat") as f:
                    fields = f.read().rsplit(")", 1)[1].split()
                if int(fields[1]) in children or int(status) in children:
                    children.add(int(status))
            except OSError:
                pass
    total = 0
    for child in children:
        try:
            with open(f"/proc/{child}/statm") as f:
                total += int(f.read().split()[1]) * os.sysconf("SC_PAGE_SIZE")
        except OSError:
            pass
    return total


def main():
    work = tempfile.mkdtemp(prefix="tavolin-web-folder-bench-")
    browser = start_chromium(os.path.join(work, "profile"))
    try:
        downloads = os.path.join(work, "downloads")
        os.mkdir(downloads)
        allow_downloads(browser, downloads)
        corpus = os.path.join(work, "corpus")
        os.mkdir(corpus)
        sources = convertible(corpus)
        output_bytes = 0
        for i in range(FILES):
            source = sources[i % len(sources)]
            folder = os.path.join(work, "Music", f"Album {i % FOLDERS:03d}")
            os.makedirs(folder, exist_ok=True)
            shutil.copy(os.path.join(corpus, source), os.path.join(folder, f"{i:05d}.wma"))
            output_bytes += os.path.getsize(os.path.join(corpus, source.rsplit(".", 1)[0] + "__wma.wav"))
        browser.get(URL)
        WebDriverWait(browser, 60).until(lambda b: b.execute_script("return ready"))
        browser.execute_script(STALL_PROBE)
        root_pid = browser.service.process.pid
        before = browser_rss(root_pid)
        peak = [before]
        done = threading.Event()

        def sample():
            while not done.wait(0.1):
                peak[0] = max(peak[0], browser_rss(root_pid))
        sampler = threading.Thread(target=sample)
        sampler.start()
        began = time.monotonic()
        browser.find_element(By.ID, "folder-chooser").send_keys(os.path.join(work, "Music"))
        WebDriverWait(browser, 600).until(lambda b: b.execute_script("return chosen.length") == FILES)
        # The browser's own listing of the folder stalls the page before it sees a file: told apart.
        choosing_stall = browser.execute_script("const stall = longestStall; longestStall = 0; return stall")
        browser.find_element(By.ID, "run").click()
        WebDriverWait(browser, 3600, poll_frequency=0.2).until(lambda _: any(
            n.endswith(".zip") for n in os.listdir(downloads)) and not any(n.endswith(".crdownload") for n in os.listdir(downloads)))
        elapsed = time.monotonic() - began
        done.set()
        sampler.join()
        stall = browser.execute_script("return longestStall")
        print(f"{FILES} files in {FOLDERS} folders, {output_bytes / 1e6:.1f} MB of outputs: {elapsed:.1f} s to the zip, "
              f"longest main-thread stall {choosing_stall:.0f} ms choosing, {stall:.0f} ms in the run, "
              f"peak memory {(peak[0] - before) / 1e6:.1f} MB above "
              f"the {before / 1e6:.0f} MB before the run")
        time.sleep(2)  # a download the page should not have offered would show up by now
        arrived = os.listdir(downloads)
        with zipfile.ZipFile(os.path.join(downloads, arrived[0])) as archive:
            entries = archive.infolist()
            stored = sum(entry.file_size for entry in entries)
        print(f"downloads: {len(arrived)} ({', '.join(arrived)}), {len(entries)} entries of {stored / 1e6:.1f} MB")
    finally:
        browser.quit()
        shutil.rmtree(work)


if __name__ == "__main__":
    main()
