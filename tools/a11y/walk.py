#!/usr/bin/python3
"""Walks the tool as a screen-reader user at Dutch settings, through the accessibility bus:
synchronize, discover, add a unit, the card's dialogs, the dashboard, its settings list, its actual
data list with a chart, the radio monitor. On each
screen it lists the operable and focusable controls and dialogs with their names; exit 1 when
one has no name.
Needs the AT-SPI driver (ui_driver.py) on A11Y_TOOLS and runs inside its session script:
  A11Y_TOOLS=DIR DIR/session.sh /usr/bin/python3 tools/a11y/walk.py \
      build/release/src/tervane-servicetool --port LINK --data-dir EMPTY_DIR --backend-url URL
with tervane-sim --link LINK --http-port PORT running (URL http://127.0.0.1:PORT)."""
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
    app.press(n)
    return True

missing = []  # steps whose control was not found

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
    (("push button", "Toon acties", None), 1, None),
    (("push button", "Instellingenlijst openen", None), 6, "settings list"),
    (("push button", "Terug", None), 2, None),
    (("push button", "Toon acties", None), 1, None),
    (("push button", "Actuele datalijst openen", None), 4, None),
    (("table cell", None, "in de grafiek tonen"), 4, "actual data list with a chart"),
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
    if title:
        total += audit(app, title)
app.close()
print("unnamed in all:", total, "| steps not found:", missing)
sys.exit(1 if total or missing else 0)
