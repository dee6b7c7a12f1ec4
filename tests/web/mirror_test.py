"""The page's elements that stand for the program's windows for screen
readers, in headless Chromium over the DevTools protocol: the page's
accessibility tree on each screen (roles, names, states, texts, values), the
elements over their controls, the page's focus following the program's
through Tab and Shift+Tab and a dialog, a dialog leaving nothing else
reachable, and a screen reader's click, a key and a mouse click each reaching
the program once.

usage: mirror_test.py --page BUILD_WEB --shot QUILVAR_SHOT [unittest options]"""

import argparse
import sys
import unittest
from urllib.parse import unquote

import page_test
from page_test import LINKS_DOWN_ARROW, LIST, NAVIGATION, NEXT, SERVICE_ITEM, THEME, PageTest, in_program

# Nodes of the page's accessibility tree that only hold text or layout.
PLAIN = {"generic", "none", "StaticText", "InlineTextBox", "LineBreak"}


def read_texts(browser):
    """The page's texts in the order a reader reads them."""
    return [n.get("name", {}).get("value") for n in browser.call("Accessibility.getFullAXTree")["nodes"]
            if not n.get("ignored") and n.get("role", {}).get("value") == "StaticText"]


def accessible_nodes(browser):
    """The page's accessibility tree, as (role, name, properties, value), without the ignored nodes."""
    nodes = browser.call("Accessibility.getFullAXTree")["nodes"]
    out = []
    for n in nodes:
        if n.get("ignored"):
            continue
        role = n.get("role", {}).get("value")
        if role in PLAIN:
            continue
        props = {p["name"]: p["value"].get("value") for p in n.get("properties", [])}
        out.append((role, n.get("name", {}).get("value", ""), props, n.get("value", {}).get("value")))
    return out


def focused(browser):
    """The role and name of the node with the focus, the page itself aside."""
    for role, name, props, _ in accessible_nodes(browser):
        if props.get("focused") and role != "RootWebArea":
            return role, name
    return None


def place(browser):
    return [unquote(p) for p in browser.evaluate("location.hash").lstrip("#").split("/")]


# A screen reader's click: the click event an element gets from its default action.
READER_CLICK = """(() => {
  const e = [...document.querySelectorAll('#janelas [data-papel]')]
    .find((e) => e.textContent === %r || e.getAttribute('aria-label') === %r);
  e.click();
  return true;
})()"""


class MirrorTest(PageTest):
    def setUp(self):
        super().setUp()
        self.browser.call("Accessibility.enable")

    def assertHas(self, nodes, role, name, props=None, value=None, what=""):
        """A node of that role and name with those properties and a value starting so."""
        found = [n for n in nodes if n[0] == role and n[1] == name]
        self.assertTrue(found, "%s: no %s named %r" % (what, role, name))
        for _, _, got, got_value in found:
            if all(got.get(k) == v for k, v in (props or {}).items()) and (
                    value is None or str(got_value).startswith(value)):
                return
        self.fail("%s: %s %r has %s, value %r; expected %s, value %r"
                  % (what, role, name, found[0][2], found[0][3], props, value))

    def typed(self, name):
        """A key that types its character too, as a keyboard's does: a
        focused button's own activation would follow it."""
        code, key, vk, text = {"Enter": ("Enter", "Enter", 13, "\r"), "Space": ("Space", " ", 32, " ")}[name]
        params = {"code": code, "key": key, "windowsVirtualKeyCode": vk}
        self.browser.call("Input.dispatchKeyEvent", dict(params, type="keyDown", text=text))
        self.browser.call("Input.dispatchKeyEvent", dict(params, type="keyUp"))
        self.page.settle()

    def reader_click(self, name):
        self.browser.evaluate(READER_CLICK % (name, name))
        self.page.settle()


class Screens(MirrorTest):
    # Each screen's nodes: role, name, properties, and how the value starts.
    SCREENS = {
        "principal": [
            ("Canvas", "Directório QUILVAR", {"focusable": True}, None),
            ("button", "Principal", {"disabled": True}, None),
            ("button", "Serviços Quilvar", {"focusable": True}, None),
            ("button", "Sair", {"focusable": True}, None),
            ("image", "QUILVAR, Comunicações de Dados, S.A.", {}, None),
            ("textbox", "", {"readonly": True, "multiline": True}, "Bem-vindo ao Directório QUILVAR!"),
            ("scrollbar", "", {"valuemin": 0, "valuemax": 50, "orientation": "vertical"}, "0"),
        ],
        "bases": [
            ("button", "Bases de Dados", {"disabled": True}, None),
            ("button", "Primeira base de dados", {"disabled": True}, None),
            ("button", "Base de dados anterior", {"disabled": True}, None),
            ("button", "Lista das bases de dados", {"focusable": True}, None),
            ("button", "Base de dados seguinte", {"focusable": True}, None),
            ("button", "Última base de dados", {"focusable": True}, None),
            ("button", "Escolher o tema", {"focusable": True}, None),
            ("textbox", "Responsável pela Informação", {"readonly": True}, "Quilvar\nDirecção de Marketing"),
            ("textbox", "Morada", {"readonly": True}, "Avenida do Mirante Azul, 120\n"),
            ("textbox", "Observações", {"readonly": True}, "Actualização semanal."),
        ],
        "servicos": [
            ("tree", "Serviço", {"focusable": True}, None),
            ("treeitem", "Quilvar Dados", {"selected": True, "level": 1}, None),
            ("treeitem", "Acesso Directo X.25", {"selected": False, "level": 2}, None),
            ("treeitem", "Documentação", {"selected": False}, None),
            ("scrollbar", "", {"valuemin": 0, "valuemax": 31}, "0"),
        ],
        "ligacoes": [
            ("table", "", {}, None),
            ("columnheader", "País", {}, None),
            ("columnheader", "Nome da Rede", {}, None),
            ("columnheader", "DNIC", {}, None),
            ("columnheader", "Zona Tx.", {}, None),
            ("cell", "ÁFRICA DO SUL", {}, None),
            ("cell", "SULDATA", {}, None),
            ("scrollbar", "", {"valuemin": 0, "valuemax": 28}, "0"),
        ],
        "ajuda": [
            ("image", "Botões de Navegação. Na aplicação: Principal, Serviços Quilvar,"
             " Ligações Internacionais e Bases de Dados permitem mudar de écran;", {}, None),
        ],
    }

    def test_each_screen_tells_its_controls_texts_and_states(self):
        self.page.open(self.url)
        for screen, expected in self.SCREENS.items():
            if screen != "principal":
                self.page.click(*NAVIGATION[screen])
            nodes = accessible_nodes(self.browser)
            for role, name, props, value in expected:
                if role == "image":
                    # A picture's text is long: its start names it.
                    name = next((n[1] for n in nodes if n[0] == role and n[1].startswith(name)), name)
                self.assertHas(nodes, role, name, props, value, screen)

    def test_the_header_strip_is_read_in_its_order(self):
        self.page.open(self.url)
        self.page.click(*NAVIGATION["bases"])
        texts = read_texts(self.browser)
        header = ["GUIA QUILVAR", "TODOS OS TEMAS", "1\\43", "Primeira base de dados"]
        where = [texts.index(t) for t in header]
        self.assertEqual(where, sorted(where), texts)

    def test_a_pane_has_its_whole_text_and_a_selection_and_a_scroll_are_told(self):
        page, b = self.page, self.browser
        page.open(self.url)
        # The welcome text's last line is far below the pane's visible lines.
        pane = [n for n in accessible_nodes(b) if n[0] == "textbox"][0]
        self.assertTrue(pane[3].rstrip().endswith("Obrigado por ter escolhido a Quilvar."), pane[3][-80:])

        page.click(*NAVIGATION["servicos"])
        page.click(*SERVICE_ITEM)
        nodes = accessible_nodes(b)
        self.assertHas(nodes, "treeitem", "Circuitos Virtuais Permanentes", {"selected": True, "level": 2})
        self.assertHas(nodes, "treeitem", "Quilvar Dados", {"selected": False})
        self.assertEqual(focused(b), ("tree", "Serviço"))

        # One row on: the table's first row is the second country, the bar at 1.
        page.click(*NAVIGATION["ligacoes"])
        page.click(*LINKS_DOWN_ARROW)
        nodes = accessible_nodes(b)
        cells = [n[1] for n in nodes if n[0] == "cell"]
        self.assertEqual(cells[:4], ["ALEMANHA", "HANSANET", "2913", "1"])
        self.assertHas(nodes, "scrollbar", "", {"valuemax": 28}, "1")
        self.assertHas(nodes, "columnheader", "País")

    def test_a_database_move_and_a_theme_chosen_are_announced(self):
        page, b = self.page, self.browser
        said = "document.getElementById('anuncio').textContent"
        page.open(self.url)
        page.click(*NAVIGATION["bases"])
        self.assertEqual(b.evaluate(said), "Bases de Dados", "the new screen's title")
        page.click(*NEXT)
        self.assertHas(accessible_nodes(b), "status", "", {"live": "polite"})
        self.assertTrue(b.evaluate(said).startswith("AGROSUL, 2"), b.evaluate(said))
        page.click(*THEME)
        page.keys("Tab", "Tab", "ArrowDown", "ArrowDown", "Enter")
        self.assertIn("AGRICULTURA E PESCAS", b.evaluate(said))

    def test_the_elements_lie_over_their_controls_at_any_factor(self):
        page, b = self.page, self.browser
        for width, height in ((900, 700), (1400, 1100)):
            b.viewport(width, height, 1)
            page.open(self.url)
            left, top, w, h = page.canvas_box()
            got = b.evaluate("(() => { const r = [...document.querySelectorAll('#janelas button')]"
                             ".find((e) => e.textContent === 'Sair').getBoundingClientRect();"
                             " return [r.left, r.top, r.right, r.bottom]; })()")
            # The button's box on the screen: 561, 4 to 630, 40.
            expected = [left + 561 * w / 640, top + 4 * h / 480, left + 630 * w / 640, top + 40 * h / 480]
            for g, e in zip(got, expected):
                self.assertAlmostEqual(g, e, delta=0.5, msg="at %dx%d (factor %s)" % (width, height, page.factor()))


class Focus(MirrorTest):
    def test_tab_and_shift_tab_move_the_focused_node_through_the_cycle(self):
        page, b = self.page, self.browser
        page.open(self.url)
        cycle = [focused(b)]
        for _ in range(6):
            page.keys("Tab")
            self.assertTrue(in_program(b))
            cycle.append(focused(b))
        self.assertEqual(cycle[0], ("button", "Serviços Quilvar"))
        self.assertEqual(cycle[6], cycle[0], "six Tabs go round: %s" % cycle)
        self.assertEqual(len(set(cycle[:6])), 6, cycle)
        back = [cycle[6]]
        for _ in range(6):
            page.shift_tab()
            back.append(focused(b))
        self.assertEqual(back, cycle[::-1], "Shift+Tab goes the other way")
        self.assertEqual(b.evaluate("document.activeElement.textContent"), "Serviços Quilvar",
                         "the page's focus is on the element of the program's")

    def test_a_dialog_takes_the_focus_and_leaves_nothing_else_reachable(self):
        page, b = self.page, self.browser
        page.open(self.url)
        page.click(*NAVIGATION["bases"])
        cases = [
            # how it opens, its role and name, its focused button, how it closes
            (LIST, "dialog", "Lista das Bases de Dados", "OK", "Escape"),
            (THEME, "dialog", "Lista de Temas", "OK", "Escape"),
            (NAVIGATION["sair"], "alertdialog", "Quilvar", "Sim", "N"),
        ]
        for opener, role, name, first, closer in cases:
            page.click(*opener)
            nodes = accessible_nodes(b)
            dialogs = [n for n in nodes if n[0] == role]
            self.assertEqual(len(dialogs), 1, "%s: %s" % (role, [n[:2] for n in nodes]))
            self.assertTrue(dialogs[0][2].get("modal"), role)
            self.assertEqual(dialogs[0][1], name, "named by its caption")
            if role == "alertdialog":
                said = [n.get("description", {}).get("value") for n in b.call("Accessibility.getFullAXTree")["nodes"]
                        if n.get("role", {}).get("value") == role]
                self.assertEqual(said, ["Deseja sair da aplicação?"], "the box's text describes it")
            # Nothing of the main window can be reached: not read, not focused.
            names = {n[1] for n in nodes}
            for under in ("Principal", "Base de dados seguinte", "Morada"):
                self.assertNotIn(under, names, "%s under the %s" % (under, role))
            self.assertTrue(b.evaluate("[...document.querySelectorAll('#janelas > *')]"
                                       ".filter((e) => !e.inert).length === 1"))
            who = focused(b)
            self.assertEqual(who, ("button", first))
            page.keys("Tab")
            self.assertNotEqual(focused(b), who, "Tab moves in the %s" % role)
            self.assertTrue(b.evaluate("document.querySelector('[role=%s]').contains(document.activeElement)" % role),
                            "the focus stays in the %s" % role)
            page.keys(closer)
            self.assertFalse(b.evaluate("[...document.querySelectorAll('#janelas > *')].some((e) => e.inert)"))
            self.assertEqual([n for n in accessible_nodes(b) if n[0] == role], [])
            # The program leaves the focus on the main window itself.
            self.assertEqual(focused(b), ("region", "Directório QUILVAR"), "the focus back on the main window")


class Input(MirrorTest):
    def test_a_screen_readers_click_reaches_the_program_once(self):
        page, b = self.page, self.browser
        page.open(self.url)
        self.reader_click("Bases de Dados")
        self.assertEqual(place(b), ["bases", "GUIA QUILVAR"])
        # One database on, not two.
        self.reader_click("Base de dados seguinte")
        self.assertEqual(place(b), ["bases", "AGROSUL"])
        # An item of the list is picked as with the mouse.
        self.reader_click("Serviços Quilvar")
        self.reader_click("Circuitos Virtuais Permanentes")
        self.assertHas(accessible_nodes(b), "treeitem", "Circuitos Virtuais Permanentes", {"selected": True})

    def test_keys_on_the_elements_and_clicks_on_the_canvas_reach_the_program_once(self):
        page, b = self.page, self.browser
        page.open(self.url)
        page.click(*NAVIGATION["bases"])
        # The focus to the next database's button: Tab from the list's button.
        for _ in range(10):
            if focused(b) == ("button", "Base de dados seguinte"):
                break
            page.keys("Tab")
        self.assertTrue(b.evaluate("document.getElementById('espelho').contains(document.activeElement)"))
        # Enter means nothing to a button of the main window; Space presses
        # it once. The element's own activation by either key is not taken.
        for key, database in (("Enter", "GUIA QUILVAR"), ("Space", "AGROSUL")):
            self.typed(key)
            self.assertEqual(place(b), ["bases", database], key)
        # The mouse goes through the elements to the canvas, once.
        page.click(*NEXT)
        self.assertEqual(place(b), ["bases", "PESCAMAR"], "a click on the canvas")


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--page", required=True)
    parser.add_argument("--shot", required=True)
    page_test.ARGS, rest = parser.parse_known_args()
    unittest.main(argv=[sys.argv[0]] + rest, verbosity=2)


if __name__ == "__main__":
    main()
