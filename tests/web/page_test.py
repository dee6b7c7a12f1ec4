"""The program's web page in headless Chromium, driven with real input events
over the DevTools protocol: its screens against quilvar-shot's pictures of
the same catalogue, a walk through every control with the mouse, the wheel
and the keyboard, catalogues opened from the page, and the page at two
sizes.

usage: page_test.py --page BUILD_WEB --shot QUILVAR_SHOT [unittest options]"""

import argparse
import gzip
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time
import unittest

from browser import Browser, BrowserError
from hostile import HostileServer
from page import HEIGHT, WIDTH, Page, differing, pixel, region
import png

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
SAMPLE = os.path.join(ROOT, "data")
ARGS = None

# Where the controls are, in the platform's pixels: a point inside each.
NAVIGATION = {"principal": (52, 22), "servicos": (131, 22), "ligacoes": (220, 20), "bases": (310, 22),
              "ajuda": (509, 22), "sair": (595, 20)}
FIRST, PREVIOUS, LIST, NEXT, LAST, THEME = (57, 406), (95, 406), (137, 406), (179, 406), (213, 406), (260, 406)
LINKS_DOWN_ARROW, LINKS_TABLE = (588, 287), (42, 97, 538, 198)
SERVICE_ITEM = (87, 157)
# The databases screen's header band, which names the database shown.
HEADER_BAND = (139, 56, 489, 14)
HIGHLIGHT = (0, 0, 128)
BLACK, WHITE = (0, 0, 0), (255, 255, 255)
CAPTION = (0, 0, 128)


def shoot(catalogue, into):
    """quilvar-shot's five pictures of a catalogue, by screen name."""
    subprocess.run([ARGS.shot, "--catalogue", catalogue, into], check=True, stdout=subprocess.DEVNULL)
    return {name: png.read_rgb(os.path.join(into, name + ".png"))[2]
            for name in ("principal", "servicos", "ligacoes", "bases", "ajuda")}


def window_box(rgb, behind, first_row=44, last_row=HEIGHT):
    """The bounding box (left, top, right, bottom) of the pixels that differ
    from the screen behind between the rows given (by default below the
    navigation band, whose buttons change their faces when pressed): a window
    shown over it; None when there are none."""
    xs, ys = [], []
    for y in range(first_row, last_row):
        row, under = rgb[y * WIDTH * 3:(y + 1) * WIDTH * 3], behind[y * WIDTH * 3:(y + 1) * WIDTH * 3]
        if row == under:
            continue
        ys.append(y)
        xs.extend(x for x in range(WIDTH) if row[x * 3:x * 3 + 3] != under[x * 3:x * 3 + 3])
    return (min(xs), min(ys), max(xs) + 1, max(ys) + 1) if xs else None


def shows_active_caption(rgb):
    """Whether a window's active caption bar is shown: ten rows in a row
    with a run of 80 caption-blue pixels."""
    rows = 0
    for y in range(HEIGHT):
        line = rgb[y * WIDTH * 3:(y + 1) * WIDTH * 3]
        rows = rows + 1 if bytes(CAPTION) * 80 in line else 0
        if rows == 10:
            return True
    return False


WATCH_POLICY = """window.quilvarBlocked = [];
document.addEventListener('securitypolicyviolation',
                          (e) => window.quilvarBlocked.push(e.violatedDirective + ' ' + e.blockedURI));"""


class PageTest(unittest.TestCase):
    """One browser and one server for the whole class; each test loads the page anew."""

    @classmethod
    def setUpClass(cls):
        cls.work = tempfile.mkdtemp(prefix="quilvar-web-test-")
        cls.shots = shoot(SAMPLE, os.path.join(cls.work, "shots"))
        # The page at /quilvar/, beside catalogues of the tests' own.
        os.symlink(os.path.abspath(ARGS.page), os.path.join(cls.work, "quilvar"))
        cls.server = HostileServer(cls.work, SAMPLE)
        # Another site, for the redirect away from this one.
        cls.server.other = HostileServer(cls.work, SAMPLE)
        cls.browser = Browser(900, 700)
        # Whatever the page's Content-Security-Policy blocks is noted.
        cls.browser.on_new_document(WATCH_POLICY)
        cls.page = Page(cls.browser)
        cls.url = cls.server.url + "quilvar/"

    @classmethod
    def tearDownClass(cls):
        cls.browser.close()
        cls.server.other.close()
        cls.server.close()
        shutil.rmtree(cls.work, ignore_errors=True)

    def setUp(self):
        self.browser.viewport(900, 700, 1)

    def tearDown(self):
        blocked = self.browser.evaluate("window.quilvarBlocked || []")
        self.assertEqual(blocked, [], "the Content-Security-Policy blocked these")

    def assertScreen(self, expected, what):
        got = self.page.screen()
        self.assertEqual(differing(got, expected), 0, "%s: pixels differ from quilvar-shot's picture" % what)

    def assertMoves(self, *states):
        """Each database move button's arrow: black when enabled, white when disabled."""
        shown = self.page.screen()
        for point, state, name in zip((FIRST, PREVIOUS, NEXT, LAST), states, ("first", "previous", "next", "last")):
            self.assertEqual(pixel(shown, *point), BLACK if state else WHITE,
                             "%s should be %s" % (name, "enabled" if state else "disabled"))

    def band(self):
        return region(self.page.screen(), *HEADER_BAND)

    def own_catalogue(self, name):
        """A copy of the sample whose welcome text differs, and quilvar-shot's pictures of it."""
        own = os.path.join(self.work, name)
        shutil.copytree(SAMPLE, own, dirs_exist_ok=True)
        with open(os.path.join(own, "Inicio.txt"), "r+b") as f:
            text = f.read().replace(b"Bem-vindo", b"Bem-vinda", 1)
            f.seek(0)
            f.write(text)
        expected = shoot(own, os.path.join(self.work, name + "-shots"))
        self.assertNotEqual(expected["principal"], self.shots["principal"])
        return own, expected


class Screens(PageTest):
    def test_the_five_screens_are_quilvar_shots_pictures(self):
        self.page.open(self.url)
        self.assertScreen(self.shots["principal"], "principal")
        for name in ("servicos", "ligacoes", "bases", "ajuda"):
            self.page.click(*NAVIGATION[name])
            self.assertScreen(self.shots[name], name)


class Walk(PageTest):
    def test_a_walk_through_every_control(self):
        page = self.page
        page.open(self.url)
        first_band = region(self.shots["bases"], *HEADER_BAND)

        # The databases to both ends and back.
        page.click(*NAVIGATION["bases"])
        self.assertMoves(False, False, True, True)
        page.click(*LAST)
        self.assertMoves(True, True, False, False)
        self.assertNotEqual(self.band(), first_band, "the last database's header")
        page.click(*FIRST)
        self.assertMoves(False, False, True, True)
        self.assertEqual(self.band(), first_band, "the first database's header again")

        # The list dialog with the keyboard: from the last database, Tab to
        # Cancel, Tab to the list, Down onto its first entry, Enter.
        page.click(*LAST)
        last_band = self.band()
        behind = page.screen()
        page.click(*LIST)
        box = window_box(page.screen(), behind)
        self.assertIsNotNone(box, "the list dialog")
        # A double click on its system-menu box closes it as Cancel would.
        menu = page.css(box[0] + 14, box[1] + 14)
        for clicks in (1, 2):
            self.browser.mouse("mousePressed", *menu, clicks=clicks)
            self.browser.mouse("mouseReleased", *menu, clicks=clicks)
        page.settle()
        self.assertIsNone(window_box(page.screen(), behind, last_row=LIST[1] - 20),
                          "the list dialog closed from its system-menu box")
        self.assertEqual(self.band(), last_band, "the list dialog closed without a choice")
        page.click(*LIST)
        page.keys("Tab", "Tab", "ArrowDown", "Enter")
        self.assertMoves(False, False, True, True)
        self.assertEqual(self.band(), first_band, "the first database picked from the list")

        # A theme narrows the selection; all themes bring the first database back.
        page.click(*THEME)
        page.keys("Tab", "Tab", "ArrowDown", "ArrowDown", "Enter")
        self.assertMoves(False, False, True, True)
        self.assertNotEqual(self.band(), first_band, "the first database of the theme")
        page.click(*THEME)
        page.keys("Tab", "Tab", "ArrowDown", "Enter")
        self.assertMoves(False, False, True, True)
        self.assertEqual(self.band(), first_band, "the first database with all themes again")

        # The links: a click on the down arrow moves the rows up by one
        # 20-pixel row; the wheel away from the user goes back to the top,
        # towards the user down again.
        page.click(*NAVIGATION["ligacoes"])
        self.assertScreen(self.shots["ligacoes"], "the links screen")
        page.click(*LINKS_DOWN_ARROW)
        left, top, width, height = LINKS_TABLE
        self.assertEqual(region(page.screen(), left, top, width, height - 20),
                         region(self.shots["ligacoes"], left, top + 20, width, height - 20),
                         "the table one row on after the arrow")
        page.wheel(300, 200, -1)
        self.assertScreen(self.shots["ligacoes"], "the table back at the top after the wheel")
        page.wheel(300, 200, 1)
        self.assertNotEqual(page.screen(), self.shots["ligacoes"], "the wheel towards the user")

        # A service selected: its item takes the highlight.
        page.click(*NAVIGATION["servicos"])
        self.assertScreen(self.shots["servicos"], "the services screen")
        page.click(*SERVICE_ITEM)
        shown = page.screen()
        # Most of its row is the highlight, whatever the letters drawn on it.
        lit = sum(pixel(shown, x, SERVICE_ITEM[1]) == HIGHLIGHT for x in range(30, 280))
        self.assertGreater(lit, 125, "the selected service's highlight")
        self.assertNotEqual(region(shown, 139, 53, 360, 15), region(self.shots["servicos"], 139, 53, 360, 15),
                            "the header line of the service selected")

        # Tab and Shift+Tab: the main screen's cycle has six stops, so six
        # steps either way bring back the picture the screen starts with.
        page.click(*NAVIGATION["principal"])
        page.keys("Tab", "Tab", "Tab")
        page.keys("Tab", "Tab", "Tab")
        self.assertScreen(self.shots["principal"], "six Tabs")
        page.keys("Tab")
        self.assertNotEqual(page.screen(), self.shots["principal"], "one Tab moves the focus")
        page.shift_tab()
        self.assertScreen(self.shots["principal"], "Shift+Tab moves it back")
        for _ in range(6):
            page.shift_tab()
        self.assertScreen(self.shots["principal"], "six Shift+Tabs")

        # The exit question: moved by its caption, answered No, then Yes.
        behind = page.screen()
        page.click(*NAVIGATION["sair"])
        box = window_box(page.screen(), behind)
        self.assertIsNotNone(box, "the exit question")
        # Its caption: below the frame's top edge, right of the system-menu box.
        grip = ((box[0] + box[2]) // 2, box[1] + 12)
        b = self.browser
        b.mouse("mouseMoved", *page.css(*grip), "none", 0)
        b.mouse("mousePressed", *page.css(*grip))
        b.mouse("mouseMoved", *page.css(grip[0] - 100, grip[1] - 50), "left", 0)
        b.mouse("mouseReleased", *page.css(grip[0] - 100, grip[1] - 50))
        page.settle()
        self.assertEqual(window_box(page.screen(), behind), (box[0] - 100, box[1] - 50, box[2] - 100, box[3] - 50),
                         "the exit question moved with its caption")
        page.keys("N")
        self.assertEqual(region(page.screen(), 0, 44, WIDTH, HEIGHT - 44), region(behind, 0, 44, WIDTH, HEIGHT - 44),
                         "No to the exit question: the box is gone")
        self.assertFalse(page.ended())
        page.click(*NAVIGATION["sair"])
        page.keys("Enter")
        b.wait_for("!document.getElementById('fim').hidden", what="the page to say the program ended")
        self.assertEqual(b.evaluate("document.getElementById('fim-texto').textContent"), "O programa terminou.")
        self.assertEqual(b.evaluate("getComputedStyle(document.getElementById('canvas')).display"), "none",
                         "the ended program's canvas is out of the page")

        # The page starts it again.
        b.evaluate("document.getElementById('recomecar').click()")
        page.wait_running()
        self.assertScreen(self.shots["principal"], "started again")


class Catalogues(PageTest):
    def test_a_bad_catalogue_from_the_page_shows_its_box_and_the_page_stays_usable(self):
        page = self.page
        page.open(self.url)
        # Four of the five files: the welcome text is missing.
        files = [os.path.join(SAMPLE, n) for n in ("serv.txt", "ltbds.txt", "lstbds.txt", "Lig_Int.txt")]
        self.browser.evaluate("window.previousProgram = window.quilvarModulo, 0")
        self.browser.set_files("#ficheiros", files)
        self.browser.wait_for("window.quilvarModulo !== window.previousProgram", what="the program on the files picked")
        page.wait_running()
        self.assertTrue(shows_active_caption(page.screen()), "the reading error's box")
        page.keys("Enter")
        self.browser.wait_for("!document.getElementById('fim').hidden", what="the page to say the program ended")
        self.assertIn("sem poder", self.browser.evaluate("document.getElementById('fim-texto').textContent"))
        self.browser.evaluate("document.getElementById('abrir-amostra').click()")
        page.wait_running()
        self.assertScreen(self.shots["principal"], "the sample after the bad catalogue")
        page.click(*NAVIGATION["bases"])
        self.assertScreen(self.shots["bases"], "the sample in use after the bad catalogue")

    def test_files_too_large_for_the_page_are_refused_and_the_program_goes_on(self):
        large = os.path.join(self.work, "grande")
        shutil.copytree(SAMPLE, large)
        os.truncate(os.path.join(large, "serv.txt"), 257 << 20)  # sparse: nothing is written
        self.page.open(self.url)
        self.browser.evaluate("window.previousProgram = window.quilvarModulo, 0")
        self.browser.set_files("#ficheiros", sorted(os.path.join(large, n) for n in os.listdir(large)))
        self.browser.wait_for("document.getElementById('estado').textContent.includes('passa de 256 MB')",
                              what="the page to refuse the files")
        self.assertTrue(self.browser.evaluate("window.quilvarModulo === window.previousProgram"))
        self.page.click(*NAVIGATION["bases"])
        self.assertScreen(self.shots["bases"], "the sample still running")

    def test_a_catalogue_of_the_same_site_from_the_address(self):
        own, expected = self.own_catalogue("museu")
        self.page.open(self.url + "?catalogo=../museu")
        self.assertScreen(expected["principal"], "the catalogue of ?catalogo=")

    def test_a_catalogue_in_utf8_with_lf_line_ends(self):
        modern = os.path.join(self.work, "moderno")
        os.mkdir(modern)
        for name in os.listdir(SAMPLE):
            with open(os.path.join(SAMPLE, name), "rb") as f:
                text = f.read().decode("cp1252").replace("\r\n", "\n")
            with open(os.path.join(modern, name), "wb") as f:
                f.write(text.encode("utf-8"))
        expected = shoot(modern, os.path.join(self.work, "moderno-shots"))
        self.page.open(self.url)
        self.browser.evaluate("window.previousProgram = window.quilvarModulo, 0")
        self.browser.set_files("#ficheiros", sorted(os.path.join(modern, n) for n in os.listdir(modern)))
        self.browser.wait_for("window.quilvarModulo !== window.previousProgram", what="the program on the files")
        self.page.wait_running()
        self.assertScreen(expected["principal"], "the modern files' main screen")
        self.page.click(*NAVIGATION["servicos"])
        self.assertScreen(expected["servicos"], "the modern files' services")

    def test_a_folder_picked(self):
        own, expected = self.own_catalogue("pasta")
        self.page.open(self.url)
        self.browser.evaluate("window.previousProgram = window.quilvarModulo, 0")
        self.browser.set_files("#pasta", [own])
        self.browser.wait_for("window.quilvarModulo !== window.previousProgram", what="the program on the folder")
        self.page.wait_running()
        self.assertScreen(expected["principal"], "the catalogue of the folder picked")

    def test_the_five_files_dropped_on_the_page(self):
        own, expected = self.own_catalogue("largado")
        self.page.open(self.url)
        self.browser.evaluate("window.previousProgram = window.quilvarModulo, 0")
        self.browser.drop_files(*self.page.css(320, 240), sorted(os.path.join(own, n) for n in os.listdir(own)))
        self.browser.wait_for("window.quilvarModulo !== window.previousProgram", what="the program on the files dropped")
        self.page.wait_running()
        self.assertScreen(expected["principal"], "the catalogue dropped")

    def test_a_catalogue_of_another_site_is_refused(self):
        self.browser.navigate(self.url + "?catalogo=http://example.invalid/cat")
        self.browser.wait_for("document.getElementById('fim-texto').textContent.includes('deste sítio')",
                              what="the page to refuse another site's catalogue")
        self.assertTrue(self.browser.evaluate("document.getElementById('canvas').hidden"))
        # The sample is one click away.
        self.browser.evaluate("document.getElementById('abrir-amostra').click()")
        self.page.wait_running()
        self.assertScreen(self.shots["principal"], "the sample instead")


class Sizes(PageTest):
    def test_the_factor_fits_the_page_and_the_mouse_maps_back_exactly(self):
        # (viewport width, height, device pixel ratio, factor): the canvas
        # sits below the page's bar, about 30 CSS pixels high.
        for width, height, ratio, factor in ((1400, 1100, 1, 2), (700, 560, 3, 3)):
            with self.subTest(width=width, height=height, ratio=ratio):
                self.browser.viewport(width, height, ratio)
                self.page.open(self.url)
                self.assertEqual(self.page.factor(), factor)
                left, top, css_width, css_height = self.page.canvas_box()
                self.assertAlmostEqual(css_width, WIDTH * factor / ratio, places=3)
                self.assertScreen(self.shots["principal"], "the main screen at factor %d" % factor)
                # The databases button starts at column 275: a hair to the
                # left of that column's first device pixel is still 274.
                edge = left + 275 * css_width / WIDTH
                y = top + 22.5 * css_height / HEIGHT
                self.browser.click(edge - 0.25 / ratio, y)
                self.page.settle()
                self.assertScreen(self.shots["principal"], "a click on column 274")
                self.browser.click(edge + 0.25 / ratio, y)
                self.page.settle()
                self.assertScreen(self.shots["bases"], "a click on column 275")


def text(browser, element):
    return browser.evaluate("document.getElementById('%s').textContent" % element)


def active(browser):
    return browser.evaluate("document.activeElement && document.activeElement.id")


def in_program(browser):
    """Whether the program has the keyboard: the canvas or one of the
    elements that stand for its controls has the page's focus."""
    return browser.evaluate("document.activeElement === document.getElementById('canvas') ||"
                            " document.getElementById('espelho').contains(document.activeElement)")


class ThePage(PageTest):
    def test_without_javascript_or_webassembly_the_page_says_what_it_needs(self):
        b = self.browser
        b.call("Emulation.setScriptExecutionDisabled", {"value": True})
        try:
            b.navigate(self.url)
            b.wait_for("document.readyState === 'complete'")
            self.assertIn("precisa de JavaScript", b.evaluate("document.body.innerText"))
            self.assertEqual(b.evaluate("document.getElementById('barra').offsetHeight"), 0, "no dead buttons")
        finally:
            b.call("Emulation.setScriptExecutionDisabled", {"value": False})
        script = b.on_new_document("delete window.WebAssembly;")
        try:
            b.navigate(self.url)
            b.wait_for("document.getElementById('fim-texto').textContent.includes('precisa de WebAssembly')",
                       what="the page to say it needs WebAssembly")
        finally:
            b.forget_script(script)

    def test_a_long_address_does_not_widen_the_page(self):
        b = self.browser
        b.navigate(self.url + "?catalogo=" + "x" * 5000)
        b.wait_for("!document.getElementById('fim').hidden", what="the refusal")
        self.assertLessEqual(b.evaluate("document.documentElement.scrollWidth"), 900)

    def test_files_dropped_on_the_bar_are_opened(self):
        own, expected = self.own_catalogue("barra")
        self.page.open(self.url)
        self.browser.evaluate("window.previousProgram = window.quilvarModulo, 0")
        bar = self.browser.evaluate("(() => { const r = document.getElementById('estado').getBoundingClientRect();"
                                    " return [r.left + 2, r.top + r.height / 2]; })()")
        self.browser.drop_files(*bar, sorted(os.path.join(own, n) for n in os.listdir(own)))
        self.browser.wait_for("window.quilvarModulo !== window.previousProgram", what="the program on the files")
        self.page.wait_running()
        self.assertScreen(expected["principal"], "the catalogue dropped on the bar")

    def test_the_icon_and_the_precompressed_files_are_those_of_the_page(self):
        b = self.browser
        self.page.open(self.url)
        self.assertEqual(b.evaluate("fetch(document.querySelector('link[rel=icon]').href)"
                                    ".then((r) => r.ok && r.headers.get('Content-Type'))"), "image/png")
        for name in sorted(os.listdir(ARGS.page)):
            path = os.path.join(ARGS.page, name)
            for suffix, unpack in ((".gz", gzip.decompress), (".br", unbrotli)):
                if os.path.exists(path + suffix):
                    with self.subTest(file=name + suffix), open(path, "rb") as f, open(path + suffix, "rb") as c:
                        self.assertTrue(unpack(c.read()) == f.read(), "the same bytes")
        self.assertTrue(os.path.exists(os.path.join(ARGS.page, "quilvar.wasm.gz")))


def unbrotli(data):
    return subprocess.run(["brotli", "-d", "-c"], input=data, stdout=subprocess.PIPE, check=True).stdout


class Keyboard(PageTest):
    def test_escape_leaves_the_program_for_the_page_and_tab_comes_back(self):
        page, b = self.page, self.browser
        page.open(self.url)
        self.assertTrue(in_program(b))
        self.assertIn("Esc", text(b, "teclado"), "the way out is told on the page")
        # Tab and Shift+Tab stay in the program.
        page.keys("Tab")
        page.shift_tab()
        self.assertTrue(in_program(b))
        # Escape in a dialog is the dialog's: it closes the list, the canvas keeps the keyboard.
        page.click(*NAVIGATION["bases"])
        behind = page.screen()
        page.click(*LIST)
        self.assertIsNotNone(window_box(page.screen(), behind))
        page.keys("Escape")
        self.assertIsNone(window_box(page.screen(), behind, last_row=LIST[1] - 20), "Escape closed the list")
        self.assertTrue(in_program(b))
        # Escape on the main window: the page's first button has the keyboard.
        before = page.screen()
        page.keys("Escape")
        self.assertEqual(active(b), "abrir-ficheiros")
        self.assertTrue(page.screen() == before, "the program saw nothing of the Escape")
        # Tab goes through the page's buttons and back into the program.
        for expected in ("abrir-pasta", "abrir-amostra", "canvas"):
            b.key("Tab")
            self.assertEqual(active(b), expected)
        page.settle()
        self.assertTrue(page.screen() == before, "the Tab that came back is not the program's")
        page.keys("Tab")
        self.assertTrue(page.screen() != before, "the next Tab is the program's again")

    def test_keys_the_program_does_not_use_are_the_browsers(self):
        page, b = self.page, self.browser
        page.open(self.url)
        b.evaluate("window.taken = {}; window.addEventListener('keydown',"
                   " (e) => { taken[e.key] = e.defaultPrevented; }), 0")
        # (key, modifiers: 2 is Ctrl, whether the program takes it)
        for key, modifiers, taken in (("F1", 0, False), ("F5", 0, False), ("F6", 0, False), ("F12", 0, False),
                                      ("R", 2, False), ("Tab", 0, True), ("ArrowDown", 0, True), ("N", 0, True)):
            with self.subTest(key=key, modifiers=modifiers):
                b.evaluate("delete window.taken[%r], 0" % (key if len(key) > 1 else key.lower()))
                b.key(key, modifiers=modifiers)
                self.assertEqual(b.evaluate("window.taken[%r]" % (key if len(key) > 1 else key.lower())), taken)

    def test_the_browsers_zoom_works_over_the_canvas(self):
        page, b = self.page, self.browser
        page.open(self.url)
        b.evaluate("window.zoomed = []; window.addEventListener('wheel',"
                   " (e) => zoomed.push([e.ctrlKey, e.defaultPrevented])), 0")
        x, y = page.css(300, 200)
        for ctrl in (True, False):
            b.call("Input.dispatchMouseEvent", {"type": "mouseWheel", "x": x, "y": y, "deltaX": 0, "deltaY": -100,
                                                "modifiers": 2 if ctrl else 0})
        self.assertEqual(b.evaluate("window.zoomed"), [[True, False], [False, True]],
                         "Ctrl with the wheel is the browser's, the wheel alone the program's")
        # Two fingers pinch the page; the page keeps the browser's zoom.
        self.assertEqual(b.evaluate("getComputedStyle(document.getElementById('canvas')).touchAction"),
                         "pinch-zoom")
        self.assertNotIn("user-scalable", b.evaluate("document.querySelector('meta[name=viewport]').content"))

    def test_the_canvas_shows_a_focus_ring_beside_the_screen(self):
        page, b = self.page, self.browser
        page.open(self.url)
        style = "(() => { const s = getComputedStyle(document.getElementById('canvas'));" \
                " return [s.outlineStyle, s.outlineWidth]; })()"
        self.assertEqual(b.evaluate(style), ["solid", "3px"])
        self.assertEqual(page.differing_on_screen(), 0, "the ring covers none of the screen")
        page.keys("Escape")
        self.assertEqual(b.evaluate(style)[0], "none")


class Loading(PageTest):
    def setUp(self):
        super().setUp()
        # A server that stops answering is given up after two seconds here.
        self.script = self.browser.on_new_document("window.quilvarEsperaMs = 2000;")

    def tearDown(self):
        self.browser.forget_script(self.script)
        super().tearDown()

    def case(self, kind):
        return self.url + "?catalogo=/caso/" + kind

    def wait_end_text(self, part):
        return self.browser.wait_for(
            "(() => { const t = document.getElementById('fim-texto').textContent;"
            " return !document.getElementById('fim').hidden && t.includes(%r) && t; })()" % part,
            what="the page to say: " + part)

    def test_refused_answers_are_named_and_never_reach_the_program(self):
        for kind, said in (("erro", "respondeu 500"), ("html", "text/html"), ("desvio", "outro sítio"),
                           ("enorme", "256 MB"), ("bomba", "256 MB"), ("parado", "deixou de responder")):
            with self.subTest(kind=kind):
                if kind == "bomba":
                    self.server.bomb()
                self.browser.navigate(self.case(kind))
                self.wait_end_text(said)
                self.assertTrue(self.browser.evaluate("!window.quilvarModulo && document.getElementById('canvas').hidden"))
                self.assertEqual(text(self.browser, "recomecar"), "Tentar de novo")
        self.assertEqual(self.server.other.asked("/caso/"), [], "the other site was never asked")
        self.assertLess(self.server.sent, 8 << 20, "the oversize file was not read")

    def test_a_slow_catalogue_shows_its_progress_then_the_catalogue(self):
        b = self.browser
        b.navigate(self.case("lento"))
        said = b.wait_for("(() => { const t = document.getElementById('carga-texto').textContent;"
                          " return !document.getElementById('carga').hidden && / de [0-9 ]+ bytes/.test(t) && t; })()",
                          what="the progress of the reading")
        self.assertRegex(said, r"^A ler \w+\.txt: [0-9 ]+ de [0-9 ]+ bytes$")
        self.page.wait_running(timeout=30)
        self.assertTrue(b.evaluate("document.getElementById('carga').hidden"))
        self.assertScreen(self.shots["principal"], "the catalogue read slowly")

    def test_a_refused_catalogue_names_what_is_missing_and_offers_the_sample(self):
        b = self.browser
        self.page.open(self.case("quatro"))
        self.assertIn("faltam Inicio.txt", text(b, "estado"))
        self.assertTrue(shows_active_caption(self.page.screen()), "the reading error's box")
        self.page.keys("Enter")
        self.wait_end_text("Faltam: Inicio.txt")
        self.assertEqual(text(b, "recomecar"), "Recomeçar com o catálogo de exemplo")
        b.evaluate("document.getElementById('recomecar').click()")
        self.page.wait_running()
        self.assertScreen(self.shots["principal"], "the sample after the refused catalogue")


class Races(PageTest):
    """Only the user's last request is shown."""

    def pick(self, folder):
        self.browser.set_files("#ficheiros", sorted(os.path.join(folder, n) for n in os.listdir(folder)))

    def test_files_picked_while_the_address_loads_win(self):
        own, expected = self.own_catalogue("escolhido")
        # The address's files come in about 1.5 s.
        self.browser.navigate(self.url + "?catalogo=/caso/lento")
        self.browser.wait_for("!document.getElementById('carga').hidden", what="the address to load")
        self.pick(own)
        self.page.wait_running()
        self.assertScreen(expected["principal"], "the catalogue picked")
        # Long enough for the slow answer to have come, had it not been cancelled.
        time.sleep(3)
        self.assertScreen(expected["principal"], "the catalogue picked, still")

    def test_a_small_catalogue_picked_after_a_large_one_wins(self):
        small, expected = self.own_catalogue("pequeno")
        large = os.path.join(self.work, "lento-grande")
        if not os.path.isdir(large):
            shutil.copytree(SAMPLE, large)
            os.truncate(os.path.join(large, "Lig_Int.txt"), 200 << 20)  # sparse
        self.page.open(self.url)
        self.pick(large)
        self.pick(small)
        self.page.wait_running()
        self.browser.wait_for("document.getElementById('carga').hidden", timeout=20, what="the reading to end")
        time.sleep(0.5)
        self.assertIn("ficheiros escolhidos (5 de 5", text(self.browser, "estado"))
        self.assertScreen(expected["principal"], "the small catalogue")


class FromAFile(unittest.TestCase):
    def test_the_page_opened_from_a_file_runs_and_opens_files_picked(self):
        with Browser(900, 700) as b:
            page = Page(b)
            b.evaluate("0")
            page.open("file://" + os.path.abspath(os.path.join(ARGS.page, "index.html")))
            work = tempfile.mkdtemp(prefix="quilvar-web-file-")
            try:
                shots = shoot(SAMPLE, os.path.join(work, "shots"))
                self.assertEqual(differing(page.screen(), shots["principal"]), 0)
                own = os.path.join(work, "own")
                shutil.copytree(SAMPLE, own)
                with open(os.path.join(own, "Inicio.txt"), "r+b") as f:
                    data = f.read().replace(b"Bem-vindo", b"Bem-vinda", 1)
                    f.seek(0)
                    f.write(data)
                expected = shoot(own, os.path.join(work, "own-shots"))
                b.evaluate("window.previousProgram = window.quilvarModulo, 0")
                b.set_files("#ficheiros", sorted(os.path.join(own, n) for n in os.listdir(own)))
                b.wait_for("window.quilvarModulo !== window.previousProgram", what="the program on the files")
                page.wait_running()
                self.assertEqual(differing(page.screen(), expected["principal"]), 0)
                thrown = [e["params"]["exceptionDetails"].get("text") for e in b.events
                          if e.get("method") == "Runtime.exceptionThrown"]
                self.assertEqual(thrown, [], "nothing thrown or rejected unhandled")
            finally:
                shutil.rmtree(work, ignore_errors=True)


class Touch(PageTest):
    def tap(self, x, y):
        cx, cy = self.page.css(x, y)
        self.browser.touch("touchStart", cx, cy)
        self.browser.touch("touchEnd")
        self.page.settle()

    def test_tap_swipe_and_hold_with_the_whole_program_visible(self):
        b, page = self.browser, self.page
        left, top, width, height = LINKS_TABLE
        b.touch_emulation(True)
        try:
            for w, h in ((390, 844), (844, 390)):
                with self.subTest(width=w, height=h):
                    b.viewport(w, h, 1)
                    page.open(self.url)
                    x, y, cw, ch = page.canvas_box()
                    self.assertTrue(x >= 0 and y >= 0 and x + cw <= w and y + ch <= h, "the whole screen shows")
                    self.tap(*NAVIGATION["ligacoes"])
                    self.assertScreen(self.shots["ligacoes"], "a tap on the links button")
                    # A swipe up the table brings on the rows below, as the wheel does.
                    sx, sy = page.css(300, 250)
                    b.touch("touchStart", sx, sy)
                    for step in range(1, 9):
                        b.touch("touchMove", sx, sy - step * 15 * ch / HEIGHT)
                    b.touch("touchEnd")
                    page.settle()
                    swiped = page.screen()
                    self.assertTrue(swiped != self.shots["ligacoes"], "the swipe scrolled the table")
                    page.wheel(300, 200, -10)
                    self.assertScreen(self.shots["ligacoes"], "back at the top")
                    page.wheel(300, 250, 3)
                    self.assertTrue(page.screen() == swiped, "the swipe scrolls as three notches of the wheel")
                    page.wheel(300, 200, -10)
                    # A finger held on the down arrow repeats while it is held.
                    ax, ay = page.css(*LINKS_DOWN_ARROW)
                    b.touch("touchStart", ax, ay)
                    time.sleep(1.2)
                    held = page.screen()
                    b.touch("touchEnd")
                    page.settle()
                    self.assertTrue(region(held, left, top, width, height) !=
                                    region(self.shots["ligacoes"], left, top, width, height),
                                    "the rows moved while the finger is held")
                    self.assertTrue(region(held, left, top, width, height - 40) !=
                                    region(self.shots["ligacoes"], left, top + 20, width, height - 40),
                                    "more than one row while the finger is held")
        finally:
            b.touch_emulation(False)


class Places(PageTest):
    """The address names the place shown. The focus is where a screen puts
    it on entry, not on the button last clicked: the screens are compared
    below the navigation band and above the databases' buttons."""

    def content(self):
        return region(self.page.screen(), 0, 44, WIDTH, 340)

    def open_anew(self, address):
        self.browser.navigate("about:blank")
        self.page.open(address)

    def hash(self):
        return self.browser.evaluate("decodeURIComponent(location.hash)")

    def go_back(self, forward=False):
        self.browser.evaluate("history.%s(), 0" % ("forward" if forward else "back"))
        time.sleep(0.3)
        self.page.settle()

    def test_a_link_to_a_database_and_its_theme_opens_there(self):
        page = self.page
        page.open(self.url)
        self.assertEqual(self.hash(), "#principal")
        page.click(*NAVIGATION["bases"])
        page.click(*LAST)
        self.assertRegex(self.hash(), r"^#bases/[^/]+$")
        places = [(self.browser.evaluate("location.href"), self.content())]
        # The second theme, its second database.
        page.click(*THEME)
        page.keys("Tab", "Tab", "ArrowDown", "ArrowDown", "Enter")
        page.click(*NEXT)
        self.assertRegex(self.hash(), r"^#bases/[^/]+/[^/]+$")
        places.append((self.browser.evaluate("location.href"), self.content()))
        for address, shown in places:
            with self.subTest(address=address):
                self.open_anew(address)
                self.assertTrue(self.content() == shown, "the place of the link")
        # The address changed on the page: the program follows.
        self.browser.evaluate("location.hash = '#ligacoes', 0")
        page.settle()
        self.assertScreen(self.shots["ligacoes"], "the address changed to the links")
        # A place that is not there: the main screen, and the address says so.
        self.open_anew(self.url + "#nada/de/nada")
        self.assertScreen(self.shots["principal"], "an unknown place")
        self.assertEqual(self.hash(), "#principal")

    def test_back_and_forward_go_through_the_screens_visited(self):
        page = self.page
        page.open(self.url)
        for name in ("servicos", "ligacoes", "ajuda"):
            page.click(*NAVIGATION[name])
        for name, forward in (("ligacoes", False), ("servicos", False), ("principal", False),
                              ("servicos", True)):
            with self.subTest(name=name, forward=forward):
                self.go_back(forward)
                self.assertTrue(region(page.screen(), 0, 44, WIDTH, HEIGHT - 44) ==
                                region(self.shots[name], 0, 44, WIDTH, HEIGHT - 44), name)
                self.assertEqual(self.hash(), "#" + name)

    def test_a_reload_keeps_the_place_and_the_catalogue_picked(self):
        own, expected = self.own_catalogue("recarregado")
        page, b = self.page, self.browser
        page.open(self.url)
        b.evaluate("window.previousProgram = window.quilvarModulo, 0")
        b.set_files("#ficheiros", sorted(os.path.join(own, n) for n in os.listdir(own)))
        b.wait_for("window.quilvarModulo !== window.previousProgram", what="the program on the files")
        page.wait_running()
        page.click(*NAVIGATION["bases"])
        page.click(*LAST)
        shown = self.content()
        b.call("Page.reload")
        time.sleep(0.3)
        page.wait_running()
        self.assertTrue(self.content() == shown, "the same place after the reload")
        page.click(*NAVIGATION["principal"])
        self.assertScreen(expected["principal"], "the catalogue picked after the reload")
        # The sample asked for is what a reload shows then.
        b.evaluate("document.getElementById('abrir-amostra').click()")
        page.wait_running()
        b.call("Page.reload")
        time.sleep(0.3)
        page.wait_running()
        self.assertScreen(self.shots["principal"], "the sample after the reload")


class Crispness(unittest.TestCase):
    def test_an_exact_enlargement_at_each_pixel_ratio(self):
        server = HostileServer(ARGS.page, SAMPLE)
        try:
            for ratio in (1, 1.25, 1.5, 2, 3):
                with self.subTest(ratio=ratio), Browser(900, 700, ratio=ratio) as b:
                    page = Page(b)
                    for w, h in ((1000, 760), (1333, 1017)):
                        b.viewport(w, h, 0)
                        page.open(server.url)
                        self.assertGreaterEqual(page.factor(), 1)
                        self.assertEqual(page.differing_on_screen(), 0, "%dx%d" % (w, h))
        finally:
            server.close()

    def test_a_change_of_pixel_ratio_is_followed(self):
        # The browser tells a page of a new ratio (zoom, another screen) by
        # the media queries it watches; Chromium's emulated ratio does not,
        # so the test sends their change itself once the ratio is changed.
        server = HostileServer(ARGS.page, SAMPLE)
        try:
            with Browser(900, 700) as b:
                b.on_new_document("""(() => {
                  const real = window.matchMedia.bind(window);
                  window.quilvarQueries = [];
                  window.matchMedia = (q) => { const m = real(q); quilvarQueries.push(m); return m; };
                })();""")
                page = Page(b)
                b.viewport(1000, 700, 1)
                page.open(server.url)
                self.assertEqual(page.factor(), 1)
                b.viewport(1000, 700, 2)
                b.evaluate("quilvarQueries.forEach((m) => m.dispatchEvent(new Event('change'))), 0")
                b.wait_for("quilvarModulo.picture().factor === 2", what="the factor to follow the ratio")
                self.assertEqual(b.evaluate("document.getElementById('canvas').width"), 2000)
                self.assertEqual(page.differing_on_screen(), 0)
        finally:
            server.close()


class Licences(unittest.TestCase):
    """The page links to the licence of each thing it holds, and each link
    leads to its text in the page's folder."""

    def test_each_licence_is_linked_and_there(self):
        with open(os.path.join(ARGS.page, "index.html"), encoding="utf-8") as f:
            index = f.read()
        linked = set(re.findall(r'href="(licencas/[^"]+)"', index))
        own = {"licencas/programa.txt": "LICENSE"}
        self.assertEqual(linked, set(own) | {"licencas/emscripten.txt"})
        for link, source in own.items():
            with open(os.path.join(ARGS.page, link), "rb") as got, open(os.path.join(ROOT, source), "rb") as text:
                self.assertEqual(got.read(), text.read(), link)
        # quilvar.wasm holds emscripten's C library and C++ library besides its runtime.
        with open(os.path.join(ARGS.page, "licencas", "emscripten.txt"), encoding="utf-8") as f:
            runtime = f.read()
        for part in ("system/lib/libc/musl/", "system/lib/libcxx/", "system/lib/libcxxabi/", "License: Expat"):
            self.assertIn(part, runtime)


def main():
    global ARGS
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--page", required=True)
    parser.add_argument("--shot", required=True)
    ARGS, rest = parser.parse_known_args()
    unittest.main(argv=[sys.argv[0]] + rest, verbosity=2)


if __name__ == "__main__":
    main()
