# A screen reader's view of the program over AT-SPI: runs the program on the
# display given, walks each screen's tree, presses keys with xdotool and
# checks the events that arrive. Run under dbus-run-session with Debian's
# /usr/bin/python3. Arguments: the program, the catalogue folder.
import os
import subprocess
import sys
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402

program, catalogue = sys.argv[1], sys.argv[2]
failures = []
events = []


def fail(message):
    failures.append(message)
    print("FAIL: " + message, file=sys.stderr)


def check(condition, message):
    if not condition:
        fail(message)
    return condition


def on_event(event):
    source = event.source
    try:
        name = source.get_name()
        role = source.get_role_name()
    except GLib.Error:
        name, role = "", ""
    events.append((event.type, role, name, event.detail1, event.any_data))


listener = Atspi.EventListener.new(on_event)
for kind in ("object:state-changed:focused", "object:state-changed:showing", "object:announcement",
             "window:activate", "object:selection-changed"):
    listener.register(kind)


def pump(seconds):
    context = GLib.MainContext.default()
    end = time.time() + seconds
    while time.time() < end:
        while context.iteration(False):
            pass
        time.sleep(0.02)


def wait_for(predicate, seconds=5):
    end = time.time() + seconds
    while time.time() < end:
        pump(0.05)
        value = predicate()
        if value:
            return value
    return None


def key(*keys):
    subprocess.run(["xdotool", "key", "--delay", "60", *keys], check=True)


def application():
    desktop = Atspi.get_desktop(0)
    for i in range(desktop.get_child_count()):
        app = desktop.get_child_at_index(i)
        if app is not None and app.get_name() == "quilvar":
            return app
    return None


def children(node):
    return [node.get_child_at_index(i) for i in range(node.get_child_count())]


def flat(node):
    out = []
    for child in children(node):
        out.append(child)
        out.extend(flat(child))
    return out


def has(node, state):
    return node.get_state_set().contains(state)


def named(node, role, name):
    for n in flat(node):
        if n.get_role_name() == role and n.get_name() == name:
            return n
    return None


def text_of(node):
    return Atspi.Text.get_text(node, 0, -1)


def focus_names(since):
    return [e[2] for e in events[since:] if e[0] == "object:state-changed:focused" and e[3] == 1]


def said(since):
    return [e[2] for e in events[since:] if e[0] == "object:state-changed:showing" and e[1] == "notification" and e[3] == 1]


def frame_of(app, role):
    for window in children(app):
        if window.get_role_name() == role:
            return window
    return None


env = dict(os.environ)
proc = subprocess.Popen([program], cwd=catalogue, env=env, stderr=subprocess.PIPE)
try:
    app = wait_for(application, 10)
    if not check(app is not None, "the program is not on the accessibility bus"):
        raise SystemExit(1)
    frame = wait_for(lambda: frame_of(app, "frame"))
    check(frame is not None and frame.get_name() == "Direct\u00f3rio QUILVAR", "the main window's frame")
    wait_for(lambda: len(children(frame)) > 8)

    # The main screen: the bar, the logo's text, the welcome text whole, its scroll bar.
    bar = ["Principal", "Servi\u00e7os Quilvar", "Liga\u00e7\u00f5es Internacionais", "Bases de Dados", "Ajuda", "Sair"]
    buttons = [n for n in children(frame) if n.get_role_name() == "push button"]
    check([b.get_name() for b in buttons] == bar, "the bar's buttons: %r" % [b.get_name() for b in buttons])
    check(not has(buttons[0], Atspi.StateType.ENABLED), "Principal is disabled on the main screen")
    check(has(buttons[1], Atspi.StateType.FOCUSED), "the focus starts on Servi\u00e7os Quilvar")
    check(named(frame, "image", "QUILVAR, Comunica\u00e7\u00f5es de Dados, S.A.") is not None, "the logo's text")
    with open(os.path.join(catalogue, "Inicio.txt"), "rb") as f:
        welcome = f.read().decode("cp1252").replace("\r\n", "\n")
    panes = [n for n in children(frame) if n.get_role_name() == "text"]
    check(len(panes) == 1 and text_of(panes[0]) == welcome, "the welcome pane holds its whole text")
    if panes:
        pane = panes[0]
        check(has(pane, Atspi.StateType.MULTI_LINE) and has(pane, Atspi.StateType.READ_ONLY), "the pane's states")
        line = Atspi.Text.get_string_at_offset(pane, 0, Atspi.TextGranularity.LINE)
        check(line.content.startswith("Bem-vindo") and line.end_offset <= 40, "its first line: %r" % line.content)
        word = Atspi.Text.get_string_at_offset(pane, 1, Atspi.TextGranularity.WORD)
        check(word.content == "Bem-" and word.start_offset == 0, "its first word: %r" % word.content)
        box = Atspi.Text.get_character_extents(pane, 0, Atspi.CoordType.WINDOW)
        check(box.width > 0 and box.height > 0, "its first character has a place")
    bars = [n for n in children(frame) if n.get_role_name() == "scroll bar"]
    check(len(bars) == 1 and Atspi.Value.get_current_value(bars[0]) == 0 and Atspi.Value.get_maximum_value(bars[0]) > 10,
          "the welcome scroll bar's value and range")

    # Tab and Shift+Tab with real keys: the focus events follow the cycle.
    start = len(events)
    key("Tab", "Tab", "Tab", "Tab", "Tab", "Tab")
    wait_for(lambda: len(focus_names(start)) >= 6)
    check(focus_names(start) == ["Liga\u00e7\u00f5es Internacionais", "Bases de Dados", "Ajuda", "Sair", "", "Servi\u00e7os Quilvar"],
          "Tab's focus events: %r" % focus_names(start))
    start = len(events)
    # Shift is held until Tab is released, as the release of Tab moves the focus.
    subprocess.run(["xdotool", "keydown", "shift", "key", "Tab", "keyup", "shift"], check=True)
    wait_for(lambda: focus_names(start))
    check(focus_names(start) == [""], "Shift+Tab goes back to the scroll bar: %r" % focus_names(start))
    key("Tab")

    # The databases screen: its title said, its panes named by their labels.
    start = len(events)
    key("Tab", "Tab", "space")
    check(wait_for(lambda: "Bases de Dados" in said(start)), "the screen's title is said: %r" % said(start))
    resp = wait_for(lambda: named(frame, "text", "Respons\u00e1vel pela Informa\u00e7\u00e3o"))
    check(resp is not None, "the first pane is named by its label")
    header = [n.get_name() for n in children(frame) if n.get_role_name() == "label"][:4]
    check(header == ["-", "GUIA QUILVAR", "TODOS OS TEMAS", "1\\43"], "the header strip: %r" % header)

    # A reader's click on "next" moves the database and says where it is.
    start = len(events)
    nxt = named(frame, "push button", "Base de dados seguinte")
    check(nxt is not None and Atspi.Action.do_action(nxt, 0), "the next button's action")
    check(wait_for(lambda: any(", 2\\43" in s for s in said(start))), "the move is said: %r" % said(start))
    start = len(events)
    key("Tab")
    wait_for(lambda: focus_names(start))

    # The list dialog: the focus into it, and back to the main window, which
    # the program gives the keyboard to when a dialog ends.
    lista = named(frame, "push button", "Lista das bases de dados")
    start = len(events)
    check(lista is not None and Atspi.Action.do_action(lista, 0), "the list button's action")
    dialog = wait_for(lambda: frame_of(app, "dialog"))
    check(dialog is not None and dialog.get_name() == "Lista das Bases de Dados", "the list dialog opens")
    if dialog is not None:
        check(has(dialog, Atspi.StateType.MODAL), "the dialog is modal")
        wait_for(lambda: "OK" in focus_names(start))
        check("OK" in focus_names(start), "the focus goes into the dialog: %r" % focus_names(start))
        lists = [n for n in flat(dialog) if n.get_role_name() == "list"]
        check(len(lists) == 1 and lists[0].get_child_count() == 43, "the dialog's list of 43 databases")
        check(not has(frame, Atspi.StateType.ENABLED), "the main window is disabled under the dialog")
        start = len(events)
        key("Escape")
        check(wait_for(lambda: "Direct\u00f3rio QUILVAR" in focus_names(start)),
              "the focus comes back to the main window: %r" % focus_names(start))

    # The services screen: the list's items with their levels and the selected one.
    servicos = named(frame, "push button", "Servi\u00e7os Quilvar")
    Atspi.Action.do_action(servicos, 0)
    lst = wait_for(lambda: named(frame, "list", "Servi\u00e7o"))
    if check(lst is not None, "the services list is named by its label"):
        items = children(lst)
        check(items[0].get_name() == "Quilvar Dados" and has(items[0], Atspi.StateType.SELECTED), "the first service is selected")
        levels = [i.get_attributes().get("level") for i in items[:3]]
        check(levels == ["1", "2", "2"], "the services' levels: %r" % levels)
        check(Atspi.Selection.get_n_selected_children(lst) == 1, "one service selected")

    # The links screen: a table with its heads and rows.
    Atspi.Action.do_action(named(frame, "push button", "Liga\u00e7\u00f5es Internacionais"), 0)
    table = wait_for(lambda: next((n for n in flat(frame) if n.get_role_name() == "table"), None))
    if check(table is not None, "the links table"):
        heads = [Atspi.Table.get_column_header(table, c).get_name() for c in range(Atspi.Table.get_n_columns(table))]
        check(heads == ["Pa\u00eds", "Nome da Rede", "DNIC", "Zona Tx."], "the table's heads: %r" % heads)
        check(Atspi.Table.get_n_rows(table) == 10, "ten rows shown")
        check(Atspi.Table.get_accessible_at(table, 0, 1).get_name() == "SULDATA", "a cell")

    # The exit question: an alert; Yes ends the program.
    Atspi.Action.do_action(named(frame, "push button", "Sair"), 0)
    alert = wait_for(lambda: frame_of(app, "alert"))
    if check(alert is not None, "the exit question is an alert"):
        names = [n.get_name() for n in flat(alert) if n.get_role_name() == "push button"]
        check(names == ["Sim", "N\u00e3o"], "the alert's buttons: %r" % names)
        check(any(n.get_role_name() == "label" and n.get_name() for n in flat(alert)), "the alert's text")
        key("Return")
    try:
        code = proc.wait(timeout=10)
        check(code == 0, "the program ended with %d" % code)
    except subprocess.TimeoutExpired:
        fail("the program did not end after Yes")
finally:
    if proc.poll() is None:
        proc.kill()
    err = proc.stderr.read().decode(errors="replace")
    if err.strip():
        print("program's standard error:\n" + err, file=sys.stderr)

sys.exit(1 if failures else 0)
