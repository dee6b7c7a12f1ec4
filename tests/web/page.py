"""The program's page in the browser, seen as a person sees it: its canvas
read back in the platform's pixels, and input given at platform pixels."""

import base64
import json

from browser import BrowserError

WIDTH, HEIGHT = 640, 480

# Reads the screen back at one pixel per platform pixel from where it is
# drawn in the canvas's bitmap; `crisp` tells whether every platform pixel is
# a square of one colour at the factor. Below a factor of 1, where the screen
# is scaled down smoothly, the screen itself is read.
_READ_CANVAS = """(() => {
  const p = quilvarModulo.picture();
  const c = p.factor >= 1 ? document.getElementById('canvas') : quilvarModulo.frame;
  const k = p.factor >= 1 ? p.factor : 1, left = p.factor >= 1 ? p.left : 0, top = p.factor >= 1 ? p.top : 0;
  const d = c.getContext('2d').getImageData(left, top, %d * k, %d * k).data;
  const w = %d * k;
  const out = new Uint8Array(%d * %d * 3);
  let crisp = true;
  for (let y = 0; y < %d; ++y) {
    for (let x = 0; x < %d; ++x) {
      const s = ((y * k) * w + x * k) * 4, o = (y * %d + x) * 3;
      out[o] = d[s]; out[o + 1] = d[s + 1]; out[o + 2] = d[s + 2];
      for (let dy = 0; dy < k && crisp; ++dy)
        for (let dx = 0; dx < k; ++dx) {
          const t = s + (dy * w + dx) * 4;
          if (d[t] !== d[s] || d[t + 1] !== d[s + 1] || d[t + 2] !== d[s + 2]) { crisp = false; break; }
        }
    }
  }
  let text = '';
  for (let i = 0; i < out.length; i += 0x8000) text += String.fromCharCode.apply(null, out.subarray(i, i + 0x8000));
  return {crisp: crisp, factor: k, rgb: btoa(text)};
})()""" % (WIDTH, HEIGHT, WIDTH, WIDTH, HEIGHT, HEIGHT, WIDTH, WIDTH)

# The screen's box in the page's CSS pixels, and its factor in device pixels.
_PICTURE_BOX = """(() => {
  const c = document.getElementById('canvas'), r = c.getBoundingClientRect(), p = quilvarModulo.picture();
  const sx = r.width / c.width, sy = r.height / c.height;
  return [r.left + p.left * sx, r.top + p.top * sy, p.width * sx, p.height * sy, p.factor];
})()"""


# How many of the screen's device pixels, in a screenshot of the page (base64
# PNG), differ from the screen enlarged exactly by its whole factor; the
# screen's place is searched one device pixel about where the canvas says.
_DIFFERING_FROM_ENLARGEMENT = """(async (png) => {
  const bytes = Uint8Array.from(atob(png), (c) => c.charCodeAt(0));
  const bitmap = await createImageBitmap(new Blob([bytes], {type: 'image/png'}));
  const o = new OffscreenCanvas(bitmap.width, bitmap.height).getContext('2d');
  o.drawImage(bitmap, 0, 0);
  const shot = o.getImageData(0, 0, bitmap.width, bitmap.height).data;
  const frame = quilvarModulo.frame.getContext('2d').getImageData(0, 0, %d, %d).data;
  const p = quilvarModulo.picture(), k = p.factor, ratio = devicePixelRatio;
  const r = document.getElementById('canvas').getBoundingClientRect();
  const x0 = Math.round(r.left * ratio) + p.left, y0 = Math.round(r.top * ratio) + p.top;
  let best = Infinity;
  for (let dy = -1; dy <= 1; ++dy)
    for (let dx = -1; dx <= 1; ++dx) {
      let n = 0;
      for (let y = 0; y < %d * k && n < best; ++y) {
        const sy = y0 + dy + y;
        for (let x = 0; x < %d * k; ++x) {
          const sx = x0 + dx + x;
          const s = (sy * bitmap.width + sx) * 4, f = (Math.floor(y / k) * %d + Math.floor(x / k)) * 4;
          if (sx < 0 || sy < 0 || sx >= bitmap.width || sy >= bitmap.height ||
              shot[s] !== frame[f] || shot[s + 1] !== frame[f + 1] || shot[s + 2] !== frame[f + 2]) ++n;
        }
      }
      best = Math.min(best, n);
    }
  return best;
})(%%s)""" % (WIDTH, HEIGHT, HEIGHT, WIDTH, WIDTH)


class Page:
    def __init__(self, browser):
        self.browser = browser

    def open(self, url):
        self.browser.navigate(url)
        self.wait_running()

    def wait_running(self, timeout=15):
        self.browser.wait_for("window.quilvarModulo && quilvarModulo.frames > 0 && quilvarModulo.idle() &&"
                              " (!window.QuilvarEspelho || QuilvarEspelho.emDia())",
                              timeout, "the program's first frame")

    def settle(self, timeout=10):
        """Waits until the program has taken every event and waits for more, or has ended."""
        self.browser.wait_for("!document.getElementById('fim').hidden ||"
                              " (window.quilvarModulo && quilvarModulo.idle && quilvarModulo.idle() &&"
                              " (!window.QuilvarEspelho || QuilvarEspelho.emDia()))",
                              timeout, "the program to wait for input")

    def ended(self):
        return self.browser.evaluate("!document.getElementById('fim').hidden")

    def canvas_box(self):
        """The screen's box in the page's CSS pixels: left, top, width, height."""
        return self.browser.evaluate(_PICTURE_BOX)[:4]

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

    def differing_on_screen(self):
        """How many device pixels the page shows differ from an exact
        enlargement of the program's screen by the factor."""
        self.settle()
        shot = self.browser.call("Page.captureScreenshot", {"format": "png"})["data"]
        return self.browser.evaluate(_DIFFERING_FROM_ENLARGEMENT % json.dumps(shot), timeout=60)

    def factor(self):
        """Device pixels per platform pixel."""
        return self.browser.evaluate(_PICTURE_BOX)[4]


def pixel(rgb, x, y):
    i = (y * WIDTH + x) * 3
    return tuple(rgb[i:i + 3])


def region(rgb, left, top, width, height):
    return b"".join(rgb[((top + y) * WIDTH + left) * 3:((top + y) * WIDTH + left + width) * 3]
                    for y in range(height))


def differing(a, b):
    """How many pixels of two screens differ."""
    return sum(1 for i in range(0, len(a), 3) if a[i:i + 3] != b[i:i + 3])
