"""The program's page in the browser, seen as a person sees it: its canvas
read back in the platform's pixels, and input given at platform pixels."""

import base64

from browser import BrowserError

WIDTH, HEIGHT = 640, 480

# Reads the canvas back at one pixel per platform pixel; `crisp` tells
# whether every platform pixel is a square of one colour at the factor.
_READ_CANVAS = """(() => {
  const c = document.getElementById('canvas');
  const k = c.width / %d;
  const d = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;
  const out = new Uint8Array(%d * %d * 3);
  let crisp = true;
  for (let y = 0; y < %d; ++y) {
    for (let x = 0; x < %d; ++x) {
      const s = ((y * k) * c.width + x * k) * 4, o = (y * %d + x) * 3;
      out[o] = d[s]; out[o + 1] = d[s + 1]; out[o + 2] = d[s + 2];
      for (let dy = 0; dy < k && crisp; ++dy)
        for (let dx = 0; dx < k; ++dx) {
          const t = s + (dy * c.width + dx) * 4;
          if (d[t] !== d[s] || d[t + 1] !== d[s + 1] || d[t + 2] !== d[s + 2]) { crisp = false; break; }
        }
    }
  }
  let text = '';
  for (let i = 0; i < out.length; i += 0x8000) text += String.fromCharCode.apply(null, out.subarray(i, i + 0x8000));
  return {crisp: crisp, factor: k, rgb: btoa(text)};
})()""" % (WIDTH, WIDTH, HEIGHT, HEIGHT, WIDTH, WIDTH)


class Page:
    def __init__(self, browser):
        self.browser = browser

    def open(self, url):
        self.browser.navigate(url)
        self.wait_running()

    def wait_running(self, timeout=15):
        self.browser.wait_for("window.quilvarModulo && quilvarModulo.frames > 0 && quilvarModulo.idle()",
                              timeout, "the program's first frame")

    def settle(self, timeout=10):
        """Waits until the program has taken every event and waits for more, or has ended."""
        self.browser.wait_for("!document.getElementById('fim').hidden ||"
                              " (window.quilvarModulo && quilvarModulo.idle && quilvarModulo.idle())",
                              timeout, "the program to wait for input")

    def ended(self):
        return self.browser.evaluate("!document.getElementById('fim').hidden")

    def canvas_box(self):
        return self.browser.evaluate(
            "(() => { const r = document.getElementById('canvas').getBoundingClientRect();"
            " return [r.left, r.top, r.width, r.height]; })()")

    def css(self, x, y):
        """The CSS point in the middle of platform pixel (x, y)."""
        left, top, width, height = self.canvas_box()
        return left + (x + 0.5) * width / WIDTH, top + (y + 0.5) * height / HEIGHT

    def click(self, x, y, button="left"):
        self.browser.click(*self.css(x, y), button=button)
        self.settle()

    def wheel(self, x, y, notches):
        """Turns the wheel by whole notches; positive towards the user."""
        cx, cy = self.css(x, y)
        self.browser.mouse("mouseMoved", cx, cy, "none", 0)
        for _ in range(abs(notches)):
            self.browser.wheel(cx, cy, 100 if notches > 0 else -100)
        self.settle()

    def keys(self, *names):
        for name in names:
            self.browser.key(name)
            self.settle()

    def shift_tab(self):
        self.browser.key("Shift", "down")
        self.browser.key("Tab", modifiers=8)
        self.browser.key("Shift", "up")
        self.settle()

    def screen(self):
        """The canvas in the platform's pixels: RGB bytes row by row."""
        self.settle()
        shown = self.browser.evaluate(_READ_CANVAS)
        if not shown["crisp"]:
            raise BrowserError("the canvas is not crisp at factor %s" % shown["factor"])
        return base64.b64decode(shown["rgb"])

    def factor(self):
        return self.browser.evaluate("document.getElementById('canvas').width / %d" % WIDTH)


def pixel(rgb, x, y):
    i = (y * WIDTH + x) * 3
    return tuple(rgb[i:i + 3])


def region(rgb, left, top, width, height):
    return b"".join(rgb[((top + y) * WIDTH + left) * 3:((top + y) * WIDTH + left + width) * 3]
                    for y in range(height))


def differing(a, b):
    """How many pixels of two screens differ."""
    return sum(1 for i in range(0, len(a), 3) if a[i:i + 3] != b[i:i + 3])
