#!/usr/bin/env python3
"""Writes the demo catalog of tervane-sim: catalog.json (the answer of /api/download),
unit_model.json (how the simulated units encode each setting and value) and the pictures.

Run it after changing the tables below; its output is committed. The data is our own."""
import json
import os

HERE = os.path.dirname(os.path.abspath(__file__))
LANGS = ("nl", "en", "de")

# --- control boards and list versions --------------------------------------------------------
BOARDS = [  # id, name, hardware type, list versions (version, finalized)
    (1, "DWTW control board", 18, [(3, True), (4, False)]),
    (2, "VMC control board", 29, [(1, True)]),
    (3, "VMB-E control board", 120, [(1, True)]),
    (4, "VMB control board", 121, [(2, True)]),
    (5, "VMD control board", 131, [(4, True)]),
    (6, "Sensor board", 33, [(1, True)]),
]
PICTURE = {18: "dwtw.svg", 29: "vmc.svg", 120: "vmbe.svg", 121: "vmb.svg", 131: "vmd.svg", 33: "sensor.svg"}

# --- devices: one per standard dashboard entry ---------------------------------------------
DEVICES = []
for i, (v41, v132) in enumerate([(0, None), (1, None), (2, None), (3, None), (1, 1), (2, 1), (3, 1)]):
    DEVICES.append(dict(board=1, name=f"DWTW {250 + 50 * v41}{' plus' if v132 else ''}",
                        type=[(41, v41)] + ([(132, v132)] if v132 else []),
                        article=(4020010 + i, 2) if i % 2 == 0 else None))
for i, (v20, v156) in enumerate([(0, None), (1, None), (2, None), (3, None), (0, 1), (1, 1), (2, 1), (3, 1)]):
    DEVICES.append(dict(board=5, name=f"VMD {['02', '03', '04', '05'][v20]}{' RF' if v156 else ''}",
                        type=[(20, v20)] + ([(156, v156)] if v156 else []),
                        article=(4050030 + i, 1) if i % 3 == 0 else None))
for i, v0 in enumerate([58, 16, 9, 50]):
    DEVICES.append(dict(board=2, name=f"VMC {200 + 100 * i}", type=[(0, v0)], article=None))
DEVICES.append(dict(board=3, name="VMB-E 350", type=[], article=None))
DEVICES.append(dict(board=4, name="VMB 450", type=[], article=(4040010, 3)))
DEVICES.append(dict(board=6, name="Air sensor", type=[], article=None, tiles=["d;0", "d;1", "d;2", "d;3"]))

DEVICE_TEXT = {
    "nl": "<p>De {name} is een ventilatie-unit met warmteterugwinning.</p>"
          "<p><a href=\"https://docs.tervane.example/nl/{slug}\">Handleiding</a></p>",
    "en": "<p>The {name} is a ventilation unit with heat recovery.</p>"
          "<p><a href=\"https://docs.tervane.example/en/{slug}\">Manual</a></p>",
    "de": "<p>Das {name} ist ein Lüftungsgerät mit Wärmerückgewinnung.</p>"
          "<p><a href=\"https://docs.tervane.example/de/{slug}\">Anleitung</a></p>",
}

# --- settings: (index, en, nl, de, type code, min, max, step, default, unit code, icon) ------
def setting(index, en, nl, de, type_code=0x00, lo=0, hi=1, step=1, default=0, unit=0, icon=None):
    return dict(index=index, en=en, nl=nl, de=de, type=type_code, min=lo, max=hi, step=step,
                default=default, unit=unit, icon=icon)

SPEEDS = [("Supply fan speed {n}", "Toevoerventilator stand {n}", "Zuluftventilator Stufe {n}"),
          ("Exhaust fan speed {n}", "Afvoerventilator stand {n}", "Abluftventilator Stufe {n}")]

def dwtw_settings():
    fixed = {
        0: setting(0, "Unit address", "Unit adres", "Geräteadresse", 0x00, 0, 255),
        2: setting(2, "Article number", "Artikelnummer", "Artikelnummer", 0x20, 0, 9999999, 1, 4020010),
        4: setting(4, "Function source", "Functiebron", "Funktionsquelle", 0x00, 0, 1),
        5: setting(5, "Function", "Functie", "Funktion", 0x00, 0, 5, icon="fan.svg"),
        6: setting(6, "Base ventilation", "Basisventilatie", "Grundlüftung", 0x00, 0, 1, default=1, icon="fan.svg"),
        10: setting(10, "Bypass temperature", "Bypass temperatuur", "Bypass-Temperatur", 0x11, 15, 30, 0.5, 22, 1,
                    "temperature.svg"),
        22: setting(22, "Filter interval", "Filterinterval", "Filterintervall", 0x10, 30, 365, 1, 180, 44,
                    "filter.svg"),
        29: setting(29, "Air quality level", "Luchtkwaliteitsniveau", "Luftqualitätsstufe", 0x00, 0, 4, 1, 2,
                    icon="co2.svg"),
        41: setting(41, "Unit variant", "Unitvariant", "Gerätevariante", 0x00, 0, 3),
        90: setting(90, "Frost protection temperature", "Vorstbeveiligingstemperatuur", "Frostschutztemperatur",
                    0x91, -15, 5, 0.5, -2, 1, "temperature.svg"),
        112: setting(112, "Preheater power", "Voorverwarmer vermogen", "Vorheizleistung", 0x00, 0, 100, 5, 50, 50),
        132: setting(132, "Extension module", "Uitbreidingsmodule", "Erweiterungsmodul", 0x00, 0, 1),
        133: setting(133, "Extension module function", "Functie uitbreidingsmodule", "Funktion Erweiterungsmodul",
                     0x00, 0, 3),
    }
    result = dict(fixed)
    n = 1
    for index in range(0, 120):
        if index in result:
            continue
        kind = index % 6
        if kind in (0, 1):
            en, nl, de = SPEEDS[kind]
            result[index] = setting(index, en.format(n=n), nl.format(n=n), de.format(n=n), 0x10, 0, 400, 5,
                                    50 + 25 * (n % 8), 60, "fan.svg" if n % 4 == 0 else None)
        elif kind == 2:
            result[index] = setting(index, f"Timer {n}", f"Timer {n}", f"Zeitschaltung {n}", 0x10, 0, 240, 1, 30, 42,
                                    "clock.svg" if n % 5 == 0 else None)
        elif kind == 3:
            result[index] = setting(index, f"Temperature limit {n}", f"Temperatuurgrens {n}", f"Temperaturgrenze {n}",
                                    0x91, -20, 50, 0.1, 20, 1)
        elif kind == 4:
            result[index] = setting(index, f"Humidity threshold {n}", f"Vochtdrempel {n}", f"Feuchteschwelle {n}",
                                    0x00, 30, 95, 1, 65, 50)
        else:
            result[index] = setting(index, f"Input {n} function", f"Ingang {n} functie", f"Eingang {n} Funktion",
                                    0x00, 0, 8)
        n += 1
    return result

def vmd_settings():
    result = {
        0: setting(0, "Base ventilation", "Basisventilatie", "Grundlüftung", 0x00, 0, 1, default=1, icon="fan.svg"),
        1: setting(1, "Article number", "Artikelnummer", "Artikelnummer", 0x20, 0, 9999999, 1, 4050030),
        20: setting(20, "Unit variant", "Unitvariant", "Gerätevariante", 0x00, 0, 3),
        150: setting(150, "Main room mode", "Modus hoofdruimte", "Modus Hauptraum", 0x00, 0, 9, 1, 2, icon="fan.svg"),
        156: setting(156, "RF module", "RF-module", "Funkmodul", 0x00, 0, 1),
    }
    for index in list(range(2, 40)) + [100, 101, 102, 151, 152]:
        result.setdefault(index, setting(index, f"Fan level {index}", f"Ventilatorniveau {index}",
                                         f"Lüfterstufe {index}", 0x10, 0, 300, 5, 100, 60))
    return result

def vmc_settings():
    result = {0: setting(0, "Unit variant", "Unitvariant", "Gerätevariante", 0x00, 0, 60, 1, 58),
              30: setting(30, "Low speed", "Lage stand", "Niedrige Stufe", 0x00, 0, 100, 1, 30, 50, "fan.svg"),
              31: setting(31, "Middle speed", "Middenstand", "Mittlere Stufe", 0x00, 0, 100, 1, 60, 50, "fan.svg"),
              32: setting(32, "High speed", "Hoge stand", "Hohe Stufe", 0x00, 0, 100, 1, 90, 50, "fan.svg")}
    for index in range(1, 30):
        result[index] = setting(index, f"Demand sensor {index}", f"Vraagsensor {index}", f"Bedarfssensor {index}",
                                0x10, 0, 2000, 10, 800, 51)
    return result

def vmb_settings():
    result = {0: setting(0, "Base ventilation", "Basisventilatie", "Grundlüftung", 0x00, 0, 1, 1, 1, icon="fan.svg"),
              3: setting(3, "Article number", "Artikelnummer", "Artikelnummer", 0x20, 0, 9999999, 1, 4040010),
              9: setting(9, "Comfort temperature", "Comforttemperatuur", "Komforttemperatur", 0x11, 15, 28, 0.5, 21, 1,
                         "temperature.svg"),
              10: setting(10, "Bypass temperature", "Bypass temperatuur", "Bypass-Temperatur", 0x11, 15, 30, 0.5, 22, 1),
              13: setting(13, "Filter interval", "Filterinterval", "Filterintervall", 0x10, 30, 365, 1, 180, 44,
                          "filter.svg"),
              82: setting(82, "Fan function", "Ventilatorfunctie", "Lüfterfunktion", 0x00, 0, 6, 1, 1, icon="fan.svg"),
              83: setting(83, "Comfort function", "Comfortfunctie", "Komfortfunktion", 0x00, 0, 4, 1, 1)}
    for index in range(1, 90):
        result.setdefault(index, setting(index, f"Parameter {index}", f"Parameter {index}", f"Parameter {index}",
                                         0x10, 0, 1000, 1, 100))
    return result

# --- actual data: (index, en, nl, de, type code, min, max, suffix, icon) ------------------------
def data(index, en, nl, de, type_code=0x00, lo=0, hi=100, suffix=None, icon=None):
    return dict(index=index, en=en, nl=nl, de=de, type=type_code, min=lo, max=hi, suffix=suffix, icon=icon)

def dwtw_data():
    result = {
        0: data(0, "CO2", "CO2", "CO2", 0x10, 400, 1600, "ppm", "co2.svg"),
        1: data(1, "Active air quality", "Actieve luchtkwaliteit", "Aktive Luftqualität", 0x10, 400, 1200, "ppm"),
        2: data(2, "Relative humidity", "Relatieve vochtigheid", "Relative Feuchte", 0x00, 30, 80, "%", "humidity.svg"),
        3: data(3, "Outside temperature", "Buitentemperatuur", "Außentemperatur", 0x91, -10, 30, "°C", "temperature.svg"),
        4: data(4, "Room temperature", "Kamertemperatuur", "Raumtemperatur", 0x91, 18, 24, "°C", "temperature.svg"),
        5: data(5, "Active function", "Actieve functie", "Aktive Funktion", 0x00, 0, 5),
        6: data(6, "Inlet", "Toevoer", "Zuluft", 0x10, 50, 350, "m³/h", "fan.svg"),
        7: data(7, "Exhaust", "Afvoer", "Abluft", 0x10, 50, 350, "m³/h", "fan.svg"),
        11: data(11, "Supply temperature", "Toevoertemperatuur", "Zulufttemperatur", 0x91, 12, 24, "°C"),
        12: data(12, "Extract temperature", "Afzuigtemperatuur", "Ablufttemperatur", 0x91, 18, 25, "°C"),
        13: data(13, "Bypass position", "Bypass stand", "Bypass-Stellung", 0x00, 0, 100, "%"),
        15: data(15, "Filter days left", "Filter dagen resterend", "Filter Resttage", 0x10, 0, 180, "days", "filter.svg"),
        30: data(30, "Preheater", "Voorverwarmer", "Vorheizung", 0x00, 0, 100, "%"),
        31: data(31, "Operating hours", "Bedrijfsuren", "Betriebsstunden", 0x20, 0, 40000, "h", "clock.svg"),
        33: data(33, "Extension module state", "Status uitbreidingsmodule", "Status Erweiterungsmodul", 0x00, 0, 3),
        39: data(39, "Supply fan", "Toevoerventilator", "Zuluftventilator", 0x10, 0, 3000, "RPM"),
        40: data(40, "Exhaust fan", "Afvoerventilator", "Abluftventilator", 0x10, 0, 3000, "RPM"),
    }
    for index in range(0, 42):
        result.setdefault(index, data(index, f"Sensor {index}", f"Sensor {index}", f"Sensor {index}", 0x10, 0, 500))
    return result

def vmd_data():
    result = {i: data(i, f"Value {i}", f"Waarde {i}", f"Wert {i}", 0x10, 0, 500) for i in range(0, 42)}
    result.update({
        2: data(2, "Exhaust", "Afvoer", "Abluft", 0x10, 50, 300, "m³/h", "fan.svg"),
        3: data(3, "Inlet", "Toevoer", "Zuluft", 0x10, 50, 300, "m³/h", "fan.svg"),
        11: data(11, "Outside temperature", "Buitentemperatuur", "Außentemperatur", 0x91, -10, 30, "°C"),
        12: data(12, "Room temperature", "Kamertemperatuur", "Raumtemperatur", 0x91, 18, 24, "°C", "temperature.svg"),
        15: data(15, "Relative humidity", "Relatieve vochtigheid", "Relative Feuchte", 0x00, 30, 80, "%", "humidity.svg"),
        17: data(17, "CO2", "CO2", "CO2", 0x10, 400, 1600, "ppm", "co2.svg"),
    })
    return result

def vmc_data():
    result = {i: data(i, f"Demand {i}", f"Vraag {i}", f"Bedarf {i}", 0x00, 0, 100, "%") for i in range(0, 17)}
    result.update({1: data(1, "Fan speed", "Ventilatorsnelheid", "Lüfterdrehzahl", 0x10, 0, 3000, "RPM", "fan.svg"),
                   3: data(3, "Air flow", "Luchtdebiet", "Luftmenge", 0x10, 0, 400, "m³/h", "fan.svg"),
                   6: data(6, "CO2", "CO2", "CO2", 0x10, 400, 1600, "ppm", "co2.svg")})
    return result

def vmb_data():
    result = {i: data(i, f"Value {i}", f"Waarde {i}", f"Wert {i}", 0x10, 0, 500) for i in range(0, 19)}
    result.update({3: data(3, "Inlet", "Toevoer", "Zuluft", 0x10, 50, 400, "m³/h", "fan.svg"),
                   7: data(7, "Supply temperature", "Toevoertemperatuur", "Zulufttemperatur", 0x91, 12, 24, "°C"),
                   8: data(8, "Room temperature", "Kamertemperatuur", "Raumtemperatur", 0x91, 18, 24, "°C"),
                   9: data(9, "Relative humidity", "Relatieve vochtigheid", "Relative Feuchte", 0x00, 30, 80, "%"),
                   10: data(10, "CO2", "CO2", "CO2", 0x10, 400, 1600, "ppm", "co2.svg")})
    return result

def sensor_data():
    return {0: data(0, "CO2", "CO2", "CO2", 0x10, 400, 1600, "ppm", "co2.svg"),
            1: data(1, "Temperature", "Temperatuur", "Temperatur", 0x91, 15, 30, "°C", "temperature.svg"),
            2: data(2, "Relative humidity", "Relatieve vochtigheid", "Relative Feuchte", 0x00, 30, 80, "%"),
            3: data(3, "Battery", "Batterij", "Batterie", 0x00, 0, 100, "%")}

UNIT_LISTS = {18: (dwtw_settings, dwtw_data), 29: (vmc_settings, vmc_data), 120: (vmb_settings, vmb_data),
              121: (vmb_settings, vmb_data), 131: (vmd_settings, vmd_data), 33: (lambda: {}, sensor_data)}

# Every item a standard dashboard shows must be readable at BASIC.
DASHBOARD = {
    18: ({4, 5, 6, 29, 10, 22, 41, 90, 112, 133}, {0, 1, 2, 3, 4, 5, 6, 7, 11, 12, 13, 15, 31, 30, 33, 39, 40}),
    131: ({0, 150}, {0, 1, 2, 3, 8, 11, 12, 14, 15, 17, 18, 19, 20, 23, 32, 33, 34, 35, 36, 41}),
    29: ({30, 31, 32}, {1, 2, 3, 6, 8, 9, 10, 11, 12, 13, 14, 15, 16}),
    120: ({0, 9, 10, 13, 82, 83}, {0, 1, 2, 3, 6, 8, 9, 10, 16, 18}),
    121: ({0, 9, 10, 13, 82, 83}, {0, 1, 2, 3, 4, 6, 7, 8, 9, 10, 11, 16, 17, 18}),
    33: (set(), {0, 1, 2, 3}),
}

# The settings that tell device variants apart; determination must be able to read them.
IDENTIFYING = {18: {2, 41, 132}, 131: {1, 20, 156}, 29: {0}, 120: set(), 121: {3}, 33: set()}


def access(index, shown, identifying=False):
    if shown:
        return "BASIC"
    if identifying:
        return "ADVANCED"
    return ["BASIC", "ADVANCED", "ADMIN", "NONE", "ADVANCED", "BASIC", "ADMIN"][index % 7]


def main():
    catalog = {k: [] for k in ("controlBoards", "devices", "settings", "actualData", "listVersions",
                               "listVersionSettings", "listVersionActualData", "translations")}
    translation_id = [1]

    def translate(cls, key, field, texts):
        for lang, text in texts.items():
            catalog["translations"].append(dict(id=translation_id[0], locale=lang, objectClass=cls, field=field,
                                                foreignKey=key, content=text))
            translation_id[0] += 1

    model = {}
    lv_id, setting_id, data_id, slv_id, alv_id = 1, 1, 1, 1, 1
    for board_id, board_name, hw, versions in BOARDS:
        catalog["controlBoards"].append(dict(id=board_id, name=board_name, type=hw))
        settings_of, data_of = UNIT_LISTS[hw]
        settings, values = settings_of(), data_of()
        shown_settings, shown_data = DASHBOARD[hw]
        setting_ids, data_ids = {}, {}
        for index, s in sorted(settings.items()):
            sid = setting_id
            setting_id += 1
            setting_ids[index] = sid
            record = dict(id=sid, name=s["en"],
                          readAccess=access(index, index in shown_settings, index in IDENTIFYING[hw]),
                          writeAccess="ADVANCED" if index in shown_settings else access(index + 3, False),
                          term=s["en"], description=f"{s['en']} of the unit")
            if s["unit"] == 1:
                record["suffix"] = "°C"
            elif s["unit"] == 50:
                record["suffix"] = "%"
            if s["icon"]:
                record["icon"] = s["icon"]
            catalog["settings"].append(record)
            if hw == 18 and index == 117:
                continue  # one setting without any term or description
            texts = {"nl": s["nl"], "en": s["en"]}
            if not (hw == 18 and index % 23 == 0):  # a few without German
                texts["de"] = s["de"]
            translate("Setting", sid, "term", texts)
            translate("Setting", sid, "description",
                      {lang: f"{t} ({'instelling' if lang == 'nl' else 'setting' if lang == 'en' else 'Einstellung'})"
                       for lang, t in texts.items()})
        for index, d in sorted(values.items()):
            did = data_id
            data_id += 1
            data_ids[index] = did
            record = dict(id=did, name=d["en"], readAccess=access(index, index in shown_data), term=d["en"])
            if d["suffix"]:
                record["suffix"] = d["suffix"]
            if d["icon"]:
                record["icon"] = d["icon"]
            catalog["actualData"].append(record)
            translate("ActualData", did, "term", {"nl": d["nl"], "en": d["en"], "de": d["de"]})
        for version, finalized in versions:
            catalog["listVersions"].append(dict(id=lv_id, version=version, finalized=finalized,
                                                controlBoard=board_id))
            # The newer type-18 list drops the last filler setting and adds nothing else.
            indices = [i for i in sorted(setting_ids) if not (hw == 18 and version == 4 and i == 119)]
            for index in indices:
                catalog["listVersionSettings"].append(dict(id=slv_id, indexNumber=index, tag=0x1000 + index,
                                                           setting=setting_ids[index], listVersion=lv_id))
                slv_id += 1
            for index in sorted(data_ids):
                catalog["listVersionActualData"].append(dict(id=alv_id, indexNumber=index,
                                                             actualData=data_ids[index], listVersion=lv_id))
                alv_id += 1
            model[f"{hw}:{version}"] = {
                "settings": {str(i): {k: settings[i][k] for k in ("type", "min", "max", "step", "default", "unit")}
                             for i in indices},
                "actualData": {str(i): {k: values[i][k] for k in ("type", "min", "max")} for i in sorted(values)},
            }
            lv_id += 1

    board_of = {b[0]: b for b in BOARDS}
    for device_id, d in enumerate(DEVICES, start=1):
        hw = board_of[d["board"]][2]
        record = dict(id=device_id, name=d["name"], controlBoard=d["board"], image=PICTURE[hw],
                      description=d["name"])
        for n, (index, value) in enumerate(d["type"], start=1):
            record[f"typeSettingIndex{n}"] = index
            record[f"typeSettingValue{n}"] = value
        if d.get("article"):
            record["articleNumber"], record["articleNumberSettingIndex"] = d["article"]
        if d.get("tiles"):
            record["defaultTiles"] = d["tiles"]
        catalog["devices"].append(record)
        slug = d["name"].lower().replace(" ", "-")
        translate("Device", device_id, "description",
                  {lang: DEVICE_TEXT[lang].format(name=d["name"], slug=slug) for lang in LANGS})

    with open(os.path.join(HERE, "catalog.json"), "w", encoding="utf-8") as out:
        json.dump({"success": True, "data": catalog}, out, ensure_ascii=False, indent=1)
        out.write("\n")
    with open(os.path.join(HERE, "unit_model.json"), "w", encoding="utf-8") as out:
        json.dump(model, out, ensure_ascii=False, indent=1, sort_keys=True)
        out.write("\n")
    write_pictures()


def write_pictures():
    device_colour = {"dwtw.svg": "#1B2F7F", "vmc.svg": "#2EC4C5", "vmbe.svg": "#990066", "vmb.svg": "#5A6BB0",
                     "vmd.svg": "#2E8B57", "sensor.svg": "#818181"}
    folder = os.path.join(HERE, "pictures", "device")
    os.makedirs(folder, exist_ok=True)
    for name, colour in device_colour.items():
        label = name.split(".")[0].upper()
        with open(os.path.join(folder, name), "w") as out:
            out.write(f'<svg xmlns="http://www.w3.org/2000/svg" width="200" height="160" viewBox="0 0 200 160">'
                      f'<rect x="20" y="20" width="160" height="110" rx="12" fill="#E4E4E4" stroke="{colour}" '
                      f'stroke-width="6"/><circle cx="70" cy="75" r="28" fill="none" stroke="{colour}" '
                      f'stroke-width="6"/><circle cx="70" cy="75" r="6" fill="{colour}"/>'
                      f'<rect x="115" y="50" width="45" height="10" rx="5" fill="{colour}"/>'
                      f'<rect x="115" y="70" width="45" height="10" rx="5" fill="{colour}"/>'
                      f'<rect x="115" y="90" width="45" height="10" rx="5" fill="{colour}"/>'
                      f'<text x="100" y="152" text-anchor="middle" font-family="sans-serif" font-size="16" '
                      f'fill="{colour}">{label}</text></svg>\n')
    icons = {
        "fan.svg": '<circle cx="24" cy="24" r="4"/><path d="M24 20c-2-8 2-14 8-12s4 10-8 12zM28 24c8-2 14 2 12 8'
                   's-10 4-12-8zM24 28c2 8-2 14-8 12s-4-10 8-12zM20 24c-8 2-14-2-12-8s10-4 12 8z"/>',
        "temperature.svg": '<rect x="20" y="6" width="8" height="26" rx="4"/><circle cx="24" cy="36" r="8"/>',
        "humidity.svg": '<path d="M24 6c8 12 12 18 12 24a12 12 0 0 1-24 0c0-6 4-12 12-24z"/>',
        "co2.svg": '<text x="24" y="31" text-anchor="middle" font-family="sans-serif" font-size="16" '
                   'font-weight="bold">CO2</text>',
        "filter.svg": '<path d="M6 8h36L28 26v14l-8-4V26z"/>',
        "clock.svg": '<circle cx="24" cy="24" r="16" fill="none" stroke="#1B2F7F" stroke-width="4"/>'
                     '<path d="M22 12h4v12l8 6-2 3-10-7z"/>',
    }
    for sub in ("setting-icon", "actual-data-icon"):
        folder = os.path.join(HERE, "pictures", sub)
        os.makedirs(folder, exist_ok=True)
        for name, body in icons.items():
            with open(os.path.join(folder, name), "w") as out:
                out.write(f'<svg xmlns="http://www.w3.org/2000/svg" width="48" height="48" viewBox="0 0 48 48" '
                          f'fill="#1B2F7F">{body}</svg>\n')


if __name__ == "__main__":
    main()
