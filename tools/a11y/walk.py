#!/usr/bin/python3
"""Walks the tool as a screen-reader user at Dutch settings, through the accessibility bus:
synchronize, discover, add a unit, the card's dialogs, the dashboard and its actions menu, its
settings list with the filter's clear button, its actual data list with a chart, the radio
monitor, and the sign-in dialog's hold on what lies behind it. On each screen it lists the
operable and focusable controls and dialogs with their names; exit 1 when one has no name, a
step's control is not found, or a check fails.
Needs the AT-SPI driver (ui_driver.py) on A11Y_TOOLS and runs inside its session script:
  A11Y_TOOLS=DIR DIR/session.sh /usr/bin/python3 tools/a11y/walk.py \
      build/release/src/tervane-servicetool --port LINK --data-dir EMPTY_DIR --backend-url URL
with tervane-sim --link LINK --http-port PORT running (URL http://127.0.0.1:PORT). It walks signed
out (a sign-in would have to be stored in a secret store that asks for a password here); what a
signed-out user cannot reach, the value editor, is left out and said so, and its place in the
tree is checked by tst_overviews."""
import os, sys, time
sys.path.insert(0, os.environ.get("A11Y_TOOLS", "."))
import pyatspi
from ui_driver import App

OPERABLE = {"push button", "toggle button", "check box", "radio button", "menu item", "combo box",
            "text", "spin button", "slider", "list item", "table cell", "page tab", "link"}

def audit(app, title):
    unnamed = []
    shown = []
    for n in app.nodes():
        try:
            if not n.getState().contains(pyatspi.STATE_SHOWING):
                continue
            role = n.getRoleName()
            if role in OPERABLE or role == "dialog" or n.getState().contains(pyatspi.STATE_FOCUSABLE):
                shown.append(f"{role}:{n.name!r}")
                if not n.name:
                    unnamed.append(role)
        except Exception:
            continue
    print(f"== {title}: {len(shown)} controls, unnamed: {unnamed}")
    for s in shown[:60]:
        print("   ", s)
    return unnamed

def press(app, role, name=None, contains=None, timeout=15):
    n = app.find(role=role, name=name, contains=contains, timeout=timeout)
    if n is None:
        print(f"!! not found: {role} {name or contains}")
        missing.append(name or contains)
        return False
    try:
        app.press(n)
    except Exception as error:  # gone between finding and pressing
        print(f"!! could not press: {role} {name or contains}: {error}")
        missing.append(name or contains)
        return False
    return True

missing = []  # steps whose control was not found
failed = []   # checks that did not hold

def check(what, holds):
    print(("ok  " if holds else "!! ") + what)
    if not holds:
        failed.append(what)

def showing(app, role, name):
    return [n for n in app.nodes() if n.getRoleName() == role and (n.name or "") == name
            and n.getState().contains(pyatspi.STATE_SHOWING)]

def menu_takes_focus(app):
    # The actions menu is named and the keyboard is inside it, not on the button that opened it.
    menu = app.find(name="Acties", timeout=3)
    check("the actions menu is named", menu is not None)
    focused = [n for n in app.nodes(menu) if n.getState().contains(pyatspi.STATE_FOCUSED)] if menu else []
    # Focus shows only in an active window; a session without a window manager has none (the
    # widget test checks the focus there).
    if any(n.getState().contains(pyatspi.STATE_FOCUSED) for n in app.nodes()):
        check("focus is inside the menu", any(n.getRoleName() == "push button" for n in focused))
    else:
        print("--  focus not shown in this session: no active window")

def filter_clear_button(app):
    field = app.find(role="text", name="Filter", timeout=5)
    check("the settings list has its filter field", field is not None)
    if field is None:
        return
    field.queryEditableText().setTextContents("a")
    button = app.find(role="push button", name="Wissen", timeout=3)
    check("the filter's clear button is named", button is not None)
    if button is not None:
        app.press(button)

def settings_editor(app):
    # A value cell's press opens the editor; it is then in the tree below its cell. Signed out,
    # no value may be edited.
    cells = [n for n in app.nodes() if n.getRoleName() == "table cell" and n.getState().contains(pyatspi.STATE_EDITABLE)
             and n.getState().contains(pyatspi.STATE_SHOWING)]
    if not cells:
        print("--  no editable value (signed out): the editor is left out")
        return
    app.press(cells[0])
    time.sleep(1)
    editors = [n for n in app.nodes(cells[0]) if n.getRoleName() in ("text", "spin button")]
    check("the open editor is in the tree below its cell", bool(editors))
    check("the open editor is named", bool(editors) and all(n.name for n in editors))

def tick_cell_is_a_check_box(app):
    box = app.find(role="check box", contains="in de grafiek tonen", timeout=5)
    check("a tick cell of the list is a check box", box is not None)
    if box is None:
        return
    check("it is not ticked yet", not box.getState().contains(pyatspi.STATE_CHECKED))
    actions = box.queryAction()
    names = [actions.getName(i) for i in range(actions.nActions)]
    check("it offers the toggle action", "Toggle" in names)
    if "Toggle" in names:
        actions.doAction(names.index("Toggle"))
        time.sleep(0.5)
        check("its toggle action ticks it", box.getState().contains(pyatspi.STATE_CHECKED))
        actions.doAction(names.index("Toggle"))
        time.sleep(0.5)
        check("and unticks it again", not box.getState().contains(pyatspi.STATE_CHECKED))

def dialog_holds_what_is_behind(app):
    check("one sign-in dialog is open", len(showing(app, "dialog", "Aanmelden")) == 1)
    behind = [n for n in showing(app, "push button", "Account")]
    check("the account button behind the dialog is not operable",
          bool(behind) and all(not n.getState().contains(pyatspi.STATE_SENSITIVE) for n in behind))
    for n in behind:
        try:
            app.press(n)
        except Exception:
            pass
    time.sleep(1)
    check("pressing it behind the dialog opens no second one",
          len(showing(app, "dialog", "Aanmelden")) == 1)

# The walk: what to press (role and exact name, or a part of the name), how long the tool may
# take, and the title to audit the screen under afterwards (none: no audit).
STEPS = [
    (None, 4, "connected page (empty)"),
    (("push button", "Synchronisatie", None), 1, "sync notice"),
    (("push button", None, "SYNCHRONI"), 8, "finished synchronization"),
    (("push button", "START", None), 2, None),
    (("push button", "Apparaten toevoegen", None), 8, "discovered page"),
    (("check box", None, "1A2B3C"), 1, None),
    (("push button", "Geselecteerde apparaten toevoegen", None), 15, "connected page with a unit"),
    (("push button", None, "Hardware-informatie van"), 1, "hardware dialog"),
    (("push button", "Sluiten", None), 2, None),
    (("push button", None, "Beschrijving van"), 1, "description dialog"),
    (("push button", "Sluiten", None), 2, None),
    (("push button", None, "1A2B3C"), 8, "dashboard"),
    # Signed out, the dashboard says what it cannot show and offers the sign-in.
    (("push button", "Aanmelden", None), 2, "sign-in dialog"),
    (None, 0, dialog_holds_what_is_behind),
    (("push button", "Sluiten", None), 2, None),
    (("push button", "Toon acties", None), 1, menu_takes_focus),
    (("push button", "Instellingenlijst openen", None), 6, "settings list"),
    (None, 0, filter_clear_button),
    (None, 0, settings_editor),
    (("push button", "Terug", None), 2, None),
    (("push button", "Toon acties", None), 1, None),
    (("push button", "Actuele datalijst openen", None), 4, None),
    (None, 0, tick_cell_is_a_check_box),
    (("check box", None, "in de grafiek tonen"), 4, "actual data list with a chart"),
    (("push button", "Terug", None), 2, None),
    (("push button", "Radiomonitor", None), 2, "radio monitor"),
]

argv = sys.argv[1:]
# WALK_LOG=FILE keeps what the tool writes to its standard error.
log = open(os.environ["WALK_LOG"], "w") if os.environ.get("WALK_LOG") else None
app = App(argv, name="Tervane Servicetool", log=log)
total = []
for control, wait, title in STEPS:
    if control:
        role, name, part = control
        press(app, role, name=name, contains=part)
    time.sleep(wait)
    if callable(title):
        title(app)
    elif title:
        total += audit(app, title)
app.close()
print("unnamed in all:", total, "| steps not found:", missing, "| checks failed:", failed)
sys.exit(1 if total or missing or failed else 0)
