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
with tervane-sim --link LINK --http-port PORT --support-close-after 6 > SIM_OUT running (URL
http://127.0.0.1:PORT) and WALK_ACCOUNTS=SIM_OUT, whose account lines give the sign-in. The
sign-in is kept in the session's in-memory secret collection (a stored collection would ask for
a password here); without WALK_ACCOUNTS the walk stays signed out and leaves out the value
editor and the support request, and says so."""
import os, subprocess, sys, time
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

def account(level):
    # The simulator prints "account EMAIL PASSWORD LEVEL" for each of its demo accounts.
    path = os.environ.get("WALK_ACCOUNTS")
    if not path:
        return None
    for line in open(path):
        words = line.split()
        if len(words) == 4 and words[0] == "account" and words[3] == level:
            return words[1], words[2]
    return None

def use_session_secrets():
    # The secret service's in-memory collection as the default one, so that storing the sign-in
    # neither asks for a password nor writes a keyring to disk.
    import dbus
    subprocess.run(["gnome-keyring-daemon", "--unlock", "--components=secrets"], input=b"",
                   capture_output=True)
    service = dbus.Interface(dbus.SessionBus().get_object("org.freedesktop.secrets", "/org/freedesktop/secrets"),
                             "org.freedesktop.Secret.Service")
    service.SetAlias("default", dbus.ObjectPath("/org/freedesktop/secrets/collection/session"))

def focus_window(title):
    # Without a window manager no window is ever active, and focus is not shown; give the
    # keyboard to the tool's top-level window the way a window manager would.
    import ctypes
    from xlib import x11
    # Hidden windows of the same title refuse the focus (BadMatch): ignore them, not exit.
    handler = ctypes.CFUNCTYPE(ctypes.c_int, ctypes.c_void_p, ctypes.c_void_p)(lambda d, e: 0)
    x11.XSetErrorHandler(handler)
    display = x11.XOpenDisplay(None)
    if not display:
        return False
    root, parent = ctypes.c_ulong(), ctypes.c_ulong()
    children, count = ctypes.POINTER(ctypes.c_ulong)(), ctypes.c_uint()
    found = False
    if x11.XQueryTree(display, x11.XDefaultRootWindow(display), ctypes.byref(root), ctypes.byref(parent),
                      ctypes.byref(children), ctypes.byref(count)):
        for i in range(count.value):
            name = ctypes.c_char_p()
            if x11.XFetchName(display, children[i], ctypes.byref(name)) and name.value \
                    and title.encode() in name.value:
                x11.XSetInputFocus(display, children[i], 2, 0)  # RevertToParent, CurrentTime
                x11.XSync(display, 0)
                found = True
    x11.XFlush(display)
    x11.XCloseDisplay(display)
    return found

def sign_in(app):
    login = account("ADVANCED")
    if login is None:
        print("--  no accounts given (WALK_ACCOUNTS): the walk stays signed out")
        press(app, "push button", name="Sluiten")
        return
    fields = {("text", "E-mailadres"): login[0], ("password text", "Wachtwoord"): login[1]}
    for (role, name), text in fields.items():
        field = app.find(role=role, name=name, timeout=5)
        check(f"the sign-in dialog has a field {name!r}", field is not None)
        if field is not None:
            field.queryEditableText().setTextContents(text)
    dialogs = showing(app, "dialog", "Aanmelden")
    buttons = [n for d in dialogs for n in app.nodes(d) if n.getRoleName() == "push button" and n.name == "Aanmelden"]
    check("the sign-in dialog has its sign-in button", bool(buttons))
    if buttons:
        try:
            app.press(buttons[0])
        except Exception:  # the dialog closed before the press was answered
            pass
    for _ in range(40):
        time.sleep(0.25)
        if not showing(app, "dialog", "Aanmelden"):
            break
    check("signing in closes the dialog", not showing(app, "dialog", "Aanmelden"))

def support_request_ends_aloud(app):
    # The simulated engineer closes the request after a few seconds; the end is an alert.
    if account("ADVANCED") is None:
        print("--  signed out: the support request is left out")
        return
    press(app, "push button", name="Toon acties")
    time.sleep(1)
    if not press(app, "push button", name="Meekijken starten"):
        return
    stop = app.find(role="push button", name="Meekijken stoppen", timeout=10)
    check("a started support request shows its stop button", stop is not None)
    alert = None
    for _ in range(60):
        time.sleep(0.25)
        alert = next((n for n in app.nodes() if n.getRoleName() == "alert"
                      and "Meekijken is beëindigd." in (n.name or "") + (n.description or "") + text_of(n)), None)
        if alert is not None:
            break
    check("the end of the support request is announced as an alert", alert is not None)

def text_of(node):
    try:
        t = node.queryText()
        return t.getText(0, t.characterCount)
    except Exception:
        return ""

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
    (None, 4, sign_in),
    (("push button", "Toon acties", None), 1, menu_takes_focus),
    (("push button", "Instellingenlijst openen", None), 6, "settings list"),
    (None, 0, filter_clear_button),
    (None, 0, settings_editor),
    (("push button", "Servicerapport…", None), 3, "service report dialog"),
    (("push button", "Sluiten", None), 2, None),
    (("push button", "Terug", None), 2, None),
    (("push button", "Toon acties", None), 1, None),
    (("push button", "Actuele datalijst openen", None), 4, None),
    (None, 0, tick_cell_is_a_check_box),
    (("check box", None, "in de grafiek tonen"), 4, "actual data list with a chart"),
    (("push button", "Terug", None), 2, None),
    (None, 0, support_request_ends_aloud),
    (("push button", "Radiomonitor", None), 2, "radio monitor"),
]

argv = sys.argv[1:]
# WALK_LOG=FILE keeps what the tool writes to its standard error.
log = open(os.environ["WALK_LOG"], "w") if os.environ.get("WALK_LOG") else None
if account("ADVANCED") is not None:
    use_session_secrets()
app = App(argv, name="Tervane Servicetool", log=log)
time.sleep(2)
print(("ok  " if focus_window("Tervane") else "--  ") + "the tool's window has the keyboard")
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
