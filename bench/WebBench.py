"""The page converting large inputs in headless Chromium, against the browser's floor for the
same work: a worker on the same page that reads the File by 1 MiB slices and offers its bytes
back as one download. Times run from the start to the finished download; prints the medians.

usage: WebBench.py BENCH_INPUT SIZE_MB RUNS URL
"""
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "tests", "web"))
from PageTest import allow_downloads, start_chromium  # noqa: E402
from selenium.webdriver.common.by import By  # noqa: E402

BENCH_INPUT, SIZE_MB, RUNS, URL = sys.argv[1], sys.argv[2], int(sys.argv[3]), sys.argv[4]

FLOOR = """
const source = 'onmessage = (e) => { const file = e.data, reader = new FileReaderSync(), parts = [];'
  + 'for (let at = 0; at < file.size; at += 1 << 20)'
  + '  parts.push(new Blob([reader.readAsArrayBuffer(file.slice(at, at + (1 << 20)))]));'
  + 'postMessage(new Blob(parts)); };';
const floor = new Worker(URL.createObjectURL(new Blob([source])));
floor.onmessage = (e) => {
  const link = document.createElement('a');
  link.href = URL.createObjectURL(e.data);
  link.download = 'floor.bin';
  link.click();
};
const input = document.createElement('input');
input.type = 'file';
input.id = 'floor-input';
document.body.append(input);
window.runFloor = () => floor.postMessage(input.files[0]);
"""


def wait_for_download(folder, name):
    path = os.path.join(folder, name)
    while not os.path.exists(path) or any(n.endswith(".crdownload") for n in os.listdir(folder)):
        time.sleep(0.02)
    os.remove(path)


def timed(browser, folder, start, name):
    began = time.monotonic()
    start()
    wait_for_download(folder, name)
    return time.monotonic() - began


def main():
    work = tempfile.mkdtemp(prefix="tavolin-web-bench-")
    browser = start_chromium(os.path.join(work, "profile"))
    try:
        downloads = os.path.join(work, "downloads")
        os.mkdir(downloads)
        allow_downloads(browser, downloads)
        # The floor runs in a worker made from a Blob, which the page's own policy refuses.
        browser.execute_cdp_cmd("Page.setBypassCSP", {"enabled": True})
        print(f"{'input':<14} {'MB':>5} {'floor_s':>8} {'page_s':>8} {'ratio':>6}")
        for kind in ("one-block", "no-marker", "multi-payload"):
            path = os.path.join(work, kind + ".wma")
            subprocess.run([BENCH_INPUT, kind, SIZE_MB, path], check=True)
            browser.get(URL)
            while not browser.execute_script("return ready"):
                time.sleep(0.05)
            browser.execute_script(FLOOR)
            browser.find_element(By.ID, "chooser").send_keys(path)
            browser.find_element(By.ID, "floor-input").send_keys(path)
            run = browser.find_element(By.ID, "run")
            floors, pages = [], []
            for _ in range(RUNS):
                floors.append(timed(browser, downloads, lambda: browser.execute_script("runFloor()"), "floor.bin"))
                pages.append(timed(browser, downloads, run.click, kind + "__wma.wav"))
                while browser.execute_script("return running"):
                    time.sleep(0.02)
            floor, page = statistics.median(floors), statistics.median(pages)
            print(f"{kind:<14} {SIZE_MB:>5} {floor:>8.3f} {page:>8.3f} {page / floor:>6.2f}", flush=True)
            os.remove(path)
    finally:
        browser.quit()
        shutil.rmtree(work)


main()
