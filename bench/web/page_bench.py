"""bench/web/page_bench.py [--runs N]: the web page (build-web/) in headless
Chromium on localhost, beside the desktop build in the same run.

- From navigation to the first complete frame, with a cold cache (a new
  browser profile each run) and once cached (reloads in one browser); the
  desktop program's exec to its first complete frame (bench_first_frame
  under Xvfb), in turn with the cached runs.
- What the page transfers: each file as served and gzip-compressed.
- A screen change (the services and main buttons in turn) and a line step
  of the links table (its arrows in turn), from the input event to the frame
  handed to the canvas, beside bench_screens' line step on the headless host.

Medians of N runs (9 by default)."""

import argparse
import gzip
import os
import statistics
import subprocess
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
sys.path.insert(0, os.path.join(ROOT, "tests", "web"))

from browser import Browser, StaticServer  # noqa: E402
from page import Page  # noqa: E402

FIRST_FRAME = "window.quilvarModulo && quilvarModulo.firstFrameAt && quilvarModulo.idle()"

# Presses and releases the mouse at a platform pixel with the page's own
# events, which the program takes at once: the time until it waits again,
# its frame handed to the canvas.
STEP = """((x, y) => {
  const c = document.getElementById('canvas'), r = c.getBoundingClientRect(), p = quilvarModulo.picture();
  const sx = r.width / c.width, sy = r.height / c.height;
  const at = {clientX: r.left + (p.left + (x + 0.5) * p.width / 640) * sx,
              clientY: r.top + (p.top + (y + 0.5) * p.height / 480) * sy,
              button: 0, bubbles: true};
  const frames = quilvarModulo.frames, start = performance.now();
  c.dispatchEvent(new MouseEvent('mousedown', at));
  c.dispatchEvent(new MouseEvent('mouseup', at));
  const took = performance.now() - start;
  return quilvarModulo.frames > frames && quilvarModulo.idle() ? took : -1;
})(%d, %d)"""


def median_ms(values):
    return "median %.2f ms (min %.2f, max %.2f)" % (statistics.median(values), min(values), max(values))


def first_frame(browser, url):
    browser.navigate(url)
    return browser.wait_for(FIRST_FRAME, 15, "the first frame") and browser.evaluate("quilvarModulo.firstFrameAt")


def desktop_first_frame(build, reference):
    out = subprocess.run([os.path.join(build, "bench_first_frame"), reference, os.path.join(build, "quilvar")],
                         cwd=os.path.join(ROOT, "data"), check=True, capture_output=True, text=True).stdout
    return float(out.split()[-2])


def steps(browser, points, runs):
    times = []
    for i in range(runs * len(points)):
        took = browser.evaluate(STEP % points[i % len(points)])
        if took < 0:
            raise SystemExit("a step did not show a new frame")
        times.append(took)
    return times


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--runs", type=int, default=9)
    parser.add_argument("--page", default=os.path.join(ROOT, "build-web"))
    parser.add_argument("--build", default=os.path.join(ROOT, "build"))
    args = parser.parse_args()

    # What a load over HTTP fetches (of the files this page has), as served,
    # gzip-compressed and as the precompressed .br beside it.
    sizes = []
    for name in ("index.html", "pagina.css", "page.js", "carga.js", "lugar.js", "mirror.js", "icone.png", "quilvar.js",
                 "quilvar.wasm"):
        path = os.path.join(args.page, name)
        if not os.path.exists(path):
            continue
        with open(path, "rb") as f:
            data = f.read()
        brotli = os.path.getsize(path + ".br") if os.path.exists(path + ".br") else 0
        sizes.append((name, len(data), len(gzip.compress(data, 9)), brotli))
    print("transfer: %d bytes, %d gzip-compressed, %d as .br (goal: at most 2 MB compressed)"
          % tuple(sum(s[i] for s in sizes) for i in (1, 2, 3)))
    for name, plain, packed, brotli in sizes:
        print("  %-12s %8d %8d %8d" % (name, plain, packed, brotli))

    with StaticServer(args.page) as server, tempfile.TemporaryDirectory() as work:
        cold = []
        for _ in range(args.runs):
            with Browser(900, 700) as browser:
                cold.append(first_frame(browser, server.url))
        print("navigation to first frame, cold cache: " + median_ms(cold) + " (goal: at most 1000 ms)")

        subprocess.run([os.path.join(args.build, "quilvar-shot"), "--catalogue", os.path.join(ROOT, "data"),
                        os.path.join(work, "shots")], check=True, stdout=subprocess.DEVNULL)
        xvfb = subprocess.Popen(["Xvfb", ":93", "-screen", "0", "640x480x24", "-nolisten", "tcp"],
                                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.environ["DISPLAY"] = ":93"
        time.sleep(1)
        try:
            cached, desktop = [], []
            with Browser(900, 700) as browser:
                first_frame(browser, server.url)
                for _ in range(args.runs):
                    cached.append(first_frame(browser, server.url))
                    desktop.append(desktop_first_frame(args.build, os.path.join(work, "shots", "principal.png")))
                print("navigation to first frame, cached: " + median_ms(cached))
                print("desktop exec to first frame, in turn: " + median_ms(desktop))
                print("ratio of the medians: %.2f (goal: at most 1.2)"
                      % (statistics.median(cached) / statistics.median(desktop)))

                page = Page(browser)
                print("screen change (services and main in turn): "
                      + median_ms(steps(browser, [(131, 22), (52, 22)], args.runs * 5)))
                page.click(220, 20)
                print("links line step (down and up arrows in turn): "
                      + median_ms(steps(browser, [(588, 287), (588, 104)], args.runs * 5)))
        finally:
            xvfb.terminate()
            xvfb.wait()

    line = subprocess.run([os.path.join(args.build, "bench_screens"), "--benchmark_filter=LineStep"],
                          check=True, capture_output=True, text=True).stdout
    print("desktop (headless host) line step, bench_screens:")
    print("".join("  " + l + "\n" for l in line.splitlines() if "LineStep" in l), end="")


if __name__ == "__main__":
    main()
