#!/usr/bin/python3
"""Both programs read through AT-SPI, as a screen reader reads them.

Runs on the display, session bus and accessibility bus that AtSpiTest.sh has started:
ZynEdit's first line and its caret after a key, a typed character as a text-inserted event,
and in the Script Manager a script entered through its form by the Name field's label, then
read back as a row of Browse Scripts. Every wait polls with a deadline; nothing sleeps for a
fixed time in the hope that the programs are ready.
"""

import os
import subprocess
import sys
import tempfile
import time

import pyatspi
from gi.repository import GLib

WAIT_SECONDS = float(os.environ.get("ZYN_ATSPI_WAIT", "60"))
KEY_END = 0xFF57
KEY_X = 0x78

failures = []


def pump():
    """Lets the library hear the buses (events, replies) for a moment."""
    context = GLib.MainContext.default()
    while context.pending():
        context.iteration(False)


def wait_for(what, probe, seconds=WAIT_SECONDS):
    """The first true result of probe(); fails the test with what after the deadline."""
    deadline = time.monotonic() + seconds
    while True:
        pump()
        try:
            result = probe()
        except (GLib.GError, RuntimeError, LookupError):
            result = None
        if result:
            return result
        if time.monotonic() > deadline:
            raise AssertionError("timed out waiting for " + what)
        time.sleep(0.05)


def check(what, got, expected):
    if got == expected:
        print("ok: %s: %r" % (what, got))
    else:
        print("FAILED: %s: got %r, expected %r" % (what, got, expected))
        failures.append(what)


def application(name):
    desktop = pyatspi.Registry.getDesktop(0)
    for i in range(desktop.childCount):
        app = desktop.getChildAtIndex(i)
        if app is not None and app.name == name:
            return app
    return None


def find(root, predicate, depth=0):
    """The first accessible under root (root included) for which predicate holds."""
    if root is None or depth > 40:
        return None
    try:
        if predicate(root):
            return root
        count = root.childCount
    except (GLib.GError, RuntimeError):
        return None
    for i in range(count):
        found = find(root.getChildAtIndex(i), predicate, depth + 1)
        if found is not None:
            return found
    return None


def dump(root, depth=0):
    """Prints the tree under root, so that a failure shows what there was instead."""
    if root is None or depth > 14:
        return
    try:
        print("%s%s %r" % ("  " * depth, root.getRoleName(), root.name))
        children = [root.getChildAtIndex(i) for i in range(min(root.childCount, 40))]
    except (GLib.GError, RuntimeError):
        return
    for child in children:
        dump(child, depth + 1)


def role_named(role, name=None):
    return lambda a: a.getRole() == role and (name is None or a.name == name)


def press_key(keysym):
    pyatspi.Registry.generateKeyboardEvent(keysym, None, pyatspi.KEY_SYM)


def do_action(accessible, *names):
    action = accessible.queryAction()
    for i in range(action.nActions):
        if action.getName(i) in names:
            action.doAction(i)
            return
    raise AssertionError("no action %s on %s" % (names, accessible.name))


def start(program, args, env, work):
    """Starts a program with its output in a file of work, shown when a check fails."""
    log = open(os.path.join(work, os.path.basename(program) + ".log"), "w")
    return subprocess.Popen([program] + args, env=env, stdout=log, stderr=subprocess.STDOUT)


def show_output(program, work):
    path = os.path.join(work, os.path.basename(program) + ".log")
    if os.path.exists(path):
        with open(path, encoding="utf-8", errors="replace") as f:
            lines = f.readlines()
        print("--- the last lines %s wrote:" % os.path.basename(program))
        print("".join(lines[-int(os.environ.get("ZYN_ATSPI_LOG_LINES", "30")):]), end="")


def program_env(**extra):
    env = dict(os.environ)
    env["QT_LINUX_ACCESSIBILITY_ALWAYS_ON"] = "1"
    env["QT_QPA_PLATFORM"] = "xcb"
    # On a real display the keyboard map is read by libxkbcommon-x11, whose strndup of a
    # string without its end the sanitizer's strict string checks take for an overflow.
    if "ASAN_OPTIONS" in env:
        env["ASAN_OPTIONS"] += ":strict_string_checks=0"
    env.update(extra)
    return env


def zynedit(bindir, work):
    notes = os.path.join(work, "notes.txt")
    with open(notes, "w", encoding="utf-8") as f:
        f.write("first line\nsecond line\n")
    config = os.path.join(work, "config")
    os.makedirs(config, exist_ok=True)
    process = start(os.path.join(bindir, "ZynEdit"), ["--", notes],
                    program_env(XDG_CONFIG_HOME=config), work)
    try:
        app = wait_for("ZynEdit on the accessibility bus", lambda: application("ZynEdit"))
        text = wait_for("the document's text", lambda: find(
            app, lambda a: a.getRole() == pyatspi.ROLE_TEXT and a.name.endswith("notes.txt")))
        reader = text.queryText()
        line, start_offset, end_offset = reader.getTextAtOffset(
            0, pyatspi.TEXT_BOUNDARY_LINE_START)
        check("ZynEdit's first line", (line, start_offset, end_offset),
              ("first line\n", 0, 11))
        check("ZynEdit's character count", reader.characterCount, 23)

        inserted = []

        def on_insert(event):
            if event.source == text:
                inserted.append((event.detail1, event.any_data))

        pyatspi.Registry.registerEventListener(on_insert, "object:text-changed:insert")
        text.queryComponent().grabFocus()
        wait_for("the text to have the focus",
                 lambda: text.getState().contains(pyatspi.STATE_FOCUSED))
        press_key(KEY_END)
        wait_for("the caret at the first line's end after End",
                 lambda: reader.caretOffset == 10)
        check("ZynEdit's caret after End", reader.caretOffset, 10)
        press_key(KEY_X)
        wait_for("a text-inserted event for the typed x", lambda: inserted)
        check("the typed character's event", inserted[0], (10, "x"))
        check("the first line after typing", reader.getText(0, 12), "first linex\n")
        pyatspi.Registry.deregisterEventListener(on_insert, "object:text-changed:insert")
    finally:
        process.kill()
        process.wait()


def script_manager(bindir, work):
    data = os.path.join(work, "library")
    os.makedirs(data, exist_ok=True)
    process = start(os.path.join(bindir, "scripts"), [],
                    program_env(ZYN_DATA_DIR=data, XDG_CONFIG_HOME=os.path.join(work, "config"),
                                XDG_CACHE_HOME=os.path.join(work, "cache")), work)
    app = None
    try:
        app = wait_for("the Script Manager on the accessibility bus",
                       lambda: application("scripts"))
        item = wait_for("the menu item Browse Scripts", lambda: find(
            app, role_named(pyatspi.ROLE_MENU_ITEM, "Browse Scripts")))
        do_action(item, "Press", "press", "Toggle", "click")
        window = wait_for("the Browse Scripts window", lambda: find(
            app, lambda a: a.getRole() == pyatspi.ROLE_FRAME and "Browse Scripts" in a.name))
        insert = wait_for("the Insert button", lambda: find(
            window, role_named(pyatspi.ROLE_PUSH_BUTTON, "Insert")))
        do_action(insert, "Press", "press", "click")

        def name_field():
            return find(app, lambda a: a.getRole() == pyatspi.ROLE_TEXT and a.name == "Name:")

        field = wait_for("the form's field labelled Name:", name_field)
        labels = [r.getTarget(0).name for r in field.getRelationSet()
                  if r.getRelationType() == pyatspi.RELATION_LABELLED_BY]
        check("the Name field's label", labels, ["Name:"])
        field.queryEditableText().setTextContents("Alpha")
        wait_for("the name typed into the field",
                 lambda: field.queryText().getText(0, -1) == "Alpha")
        form = wait_for("the form's window", lambda: find(
            app, lambda a: a.getRole() == pyatspi.ROLE_FRAME and a.name.startswith("Update")
            or a.getRole() == pyatspi.ROLE_FRAME and "Script" in a.name and a != window))
        ok = wait_for("the form's OK button", lambda: find(
            form, role_named(pyatspi.ROLE_PUSH_BUTTON, "OK")))
        do_action(ok, "Press", "press", "click")

        def row_cell():
            table = find(window, lambda a: a.getRole() in (pyatspi.ROLE_TREE, pyatspi.ROLE_TREE_TABLE,
                                                           pyatspi.ROLE_TABLE))
            if table is None:
                return None
            cells = table.queryTable()
            for row in range(cells.nRows):
                cell = cells.getAccessibleAt(row, 0)
                if cell is not None and cell.name.strip() == "Alpha":
                    return cell
            return None

        cell = wait_for("the script's row in Browse Scripts", row_cell)
        check("the row's name cell", cell.name.strip(), "Alpha")
    except AssertionError:
        dump(app)
        raise
    finally:
        process.kill()
        process.wait()


def main():
    bindir = sys.argv[1]
    with tempfile.TemporaryDirectory(prefix="zyn-atspi-") as work:
        for test in (zynedit, script_manager):
            try:
                test(bindir, work)
            except AssertionError as error:
                print("FAILED: %s: %s" % (test.__name__, error))
                failures.append(test.__name__)
                show_output("ZynEdit" if test is zynedit else "scripts", work)
    if failures:
        print("%d checks failed: %s" % (len(failures), ", ".join(failures)))
        return 1
    print("all checks passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
