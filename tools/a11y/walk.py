#!/usr/bin/python3
"""Walks the tool as a screen-reader user at Dutch settings, through the accessibility bus:
synchronize, discover, add a unit, the card's dialogs, the dashboard. On each screen it lists the
operable and focusable controls and dialogs with their names; exit 1 when one has no name.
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
argv = sys.argv[1:]
app = App(argv, name="Tervane Servicetool")
total = []
time.sleep(4)
total += audit(app, "connected page (empty)")
press(app, "push button", "Synchronisatie")
time.sleep(1)
total += audit(app, "sync notice")
press(app, "push button", contains="SYNCHRONI")
time.sleep(8)
total += audit(app, "finished synchronization")
press(app, "push button", "START")
time.sleep(2)
press(app, "push button", "Apparaten toevoegen")
time.sleep(8)
total += audit(app, "discovered page")
press(app, "check box", contains="1A2B3C")
time.sleep(1)
press(app, "push button", "Geselecteerde apparaten toevoegen")
time.sleep(15)
total += audit(app, "connected page with a unit")
press(app, "push button", contains="Hardware-informatie van")
time.sleep(1)
total += audit(app, "hardware dialog")
press(app, "push button", "Sluiten")
time.sleep(2)
press(app, "push button", contains="Beschrijving van")
time.sleep(1)
total += audit(app, "description dialog")
press(app, "push button", "Sluiten")
time.sleep(2)
press(app, "push button", contains="1A2B3C")
time.sleep(8)
total += audit(app, "dashboard")
app.close()
print("unnamed in all:", total, "| steps not found:", missing)
sys.exit(1 if total or missing else 0)
