#!/usr/bin/env python3
"""Writes the seed inputs of the fuzz targets into fuzz/corpus/TARGET.

The frames and packets are the ones the unit tests spell out (identification, setting and
actual-data answers, the stuffing and ping cases of the serial line), plus one answer as a
unit sent it; the catalog is a small consistent part of the demo catalog. Run it again after
changing what a target reads; the fuzzer itself adds what it learns in build/fuzz only.
"""
import json, pathlib
here = pathlib.Path(__file__).resolve().parent
root = here / 'corpus'

def h(s): return bytes.fromhex(s.replace(' ', ''))
def checksum(p): return p + bytes([(256 - sum(p) % 256) % 256])
def frame(body): return b'\x10\x02' + body.replace(b'\x10', b'\x10\x10') + b'\x10\x03'
def radio_body(rssi, seq, packet):
    n = 5 + len(packet)
    return bytes([n & 0xFF, n >> 8, 0x14, rssi]) + seq.to_bytes(4, 'little') + packet
def write(target, name, data):
    d = root / target; d.mkdir(parents=True, exist_ok=True)
    (d / name).write_bytes(data)

ident_data = h('00 0102 11 12 05 03 00000000000000 0F 06 07E8') + b'DWTW\x00'
ident = checksum(h('1C 1A2B3C 14A1B2 10E0') + bytes([len(ident_data)]) + ident_data)
s2410 = h('00 000000D7 00000064 0000012C 00000005 11 03 0A')
s2411 = h('00 1234 04 92 0000FF38 0000FE0C 000001F4 00000001 0A')
s2411_real = h('0000312E10000000B400000000000007080000001EA62C')
types = h('00 00 11 A0')
values = h('00 05 00D7 FFFFFFFE')
def answer(cls, payload, header='3C'):
    return checksum(h(header + ' 1A2B3C 14A1B2') + cls.to_bytes(2, 'big') + bytes([len(payload)]) + payload)

# Radio packets as they come off the air.
real_line = checksum(h('3C 825FE1 969F5F 2411') + bytes([len(s2411_real)]) + s2411_real)
gossip = checksum(h('1D 14A1B2 0A0B0C 80 10E0 01 55 03 02 01'))
packets = {
    'identification': ident,
    'setting_2410': answer(0x2410, s2410),
    'setting_2411': answer(0x2411, s2411),
    'setting_2411_real': real_line,
    'types_2400': answer(0x2400, types),
    'values_2401': answer(0x2401, values),
    'three_addresses': h('10 111111 222222 333333 10E0 01 05 C8'),
    'third_address_only': h('14 333333 10E0 01 05 5D'),
    'gossip_header': gossip,
    'ramses3': h('9C 14A1B2 0A0B0C 10E0 09 01020304 55 0A0B0C0D 57'),
    'send_request': h('0C 14 A1 B2 0A 0B 0C 10 E0 01 00 7B'),
}
for name, p in packets.items():
    write('radio_packet', name, p)

# Dongle streams: the read-size byte, then frames.
write('frame_decoder', 'connect_answer', b'\x01' + frame(h('07 00 80 05 00 02 B2 A1 14 00')) + frame(h('01 00 85 01')))
write('frame_decoder', 'stuffed_and_pings', b'\x05' + h('55 03 10 03') + frame(h('03 00 14 10 16 10')) + h('10 16') + frame(h('00 00 94')))
write('frame_decoder', 'radio_frames', b'\x0c' + b''.join(frame(radio_body(60, i, p)) for i, p in enumerate(packets.values())))

# The whole receive path: connection state byte, then the dongle's stream.
write('serial_input', 'connecting', b'\x01' + frame(h('07 00 80 05 00 02 B2 A1 14 00')) + frame(h('01 00 85 01')))
unit_session = [ident, answer(0x2410, s2410), answer(0x2411, s2411), answer(0x2400, types), answer(0x2401, values)]
write('serial_input', 'unit_answers', b'\x02' + b''.join(frame(radio_body(55, i + 1, p)) for i, p in enumerate(unit_session)))
full_types = h('00') + bytes(range(0x00, 0x30))
write('serial_input', 'type_series', b'\x02' + frame(radio_body(55, 1, ident)) + frame(radio_body(55, 2, answer(0x2400, full_types))) + frame(radio_body(55, 2, answer(0x2400, full_types))))
write('serial_input', 'other_packets', b'\x02' + b''.join(frame(radio_body(70, i, p)) for i, p in enumerate([real_line, gossip, packets['ramses3'], checksum(h('1C 1A2B3C 14A1B2 2309 03 00 07D0'))])))

# Answers to the device model: kind, length, payload.
def rec(kind, payload): return bytes([kind, len(payload)]) + payload
write('device_answers', 'settings', rec(0, s2410) + rec(1, s2411) + rec(1, s2411_real))
write('device_answers', 'actual_data', rec(2, h('00 11 A0 F0 0E 92')) + rec(3, h('05 00D7 FFFFFFFE 3FA00000 C0 FF38')))
write('device_answers', 'types_change', rec(2, h('00 00 00')) + rec(3, h('01 02 03')) + rec(2, h('11')) + rec(3, h('0064')))

# Catalog: a small consistent part of the demo catalog, a refusal and a stored text.
catalog = json.load(open(here.parent / 'tools/sim/catalog/catalog.json'))['data']
board = catalog['controlBoards'][0]
devices = [d for d in catalog['devices'] if d['controlBoard'] == board['id']][:2]
lv = [v for v in catalog['listVersions'] if v['controlBoard'] == board['id']][:1]
lvs = [e for e in catalog['listVersionSettings'] if e['listVersion'] == lv[0]['id']][:3]
lva = [e for e in catalog['listVersionActualData'] if e['listVersion'] == lv[0]['id']][:2]
settings = [s for s in catalog['settings'] if s['id'] in {e['setting'] for e in lvs}]
actual = [a for a in catalog['actualData'] if a['id'] in {e['actualData'] for e in lva}]
translations = [t for t in catalog['translations'] if (t['objectClass'], t['foreignKey']) in
                {('Setting', s['id']) for s in settings} | {('ActualData', a['id']) for a in actual}][:6]
small = {'success': True, 'data': {'controlBoards': [board], 'devices': devices, 'settings': settings,
         'actualData': actual, 'listVersions': lv, 'listVersionSettings': lvs,
         'listVersionActualData': lva, 'translations': translations}}
write('catalog_json', 'small_catalog.json', json.dumps(small, indent=1).encode())
write('catalog_json', 'refused.json', b'{"success": false, "data": {}}')
write('catalog_json', 'stored_text.json', '{"nl": "Luchtdebiet", "en": "Air flow", "de": "Luftmenge ä"}'.encode())

# Settings files: a whole one, one of an unknown format version, and one with a damaged setting.
settings_file = {'format': 1, 'toolVersion': '0.1.0', 'savedAt': '2026-12-15T10:30:00Z', 'address': '1A2B3C',
                 'hardwareType': 18, 'listVersion': 3, 'device': {'name': 'DWTW 350', 'articleNumber': '4711'},
                 'settings': [{'index': 4, 'name': 'Base ventilation', 'value': 2, 'unit': ''},
                              {'index': 46, 'name': 'Filter interval', 'value': 180, 'unit': 'days'}]}
write('settings_file', 'whole.json', json.dumps(settings_file, indent=4).encode())
write('settings_file', 'future_format.json', json.dumps(dict(settings_file, format=2)).encode())
write('settings_file', 'damaged_setting.json',
      json.dumps(dict(settings_file, settings=[{'index': -1, 'name': 'x', 'value': '2'}])).encode())

# Capture lines as the tool writes them, and a comment.
write('packet_log_line', 'answer.log',
      b'2024-05-01T10:00:00.000000 045 RP --- 32:155617 37:171871 --:------ 2411 023 0000312E10000000B400000000000007080000001EA62C')
write('packet_log_line', 'broadcast.log', b'2024-05-01T10:00:01.250000 061  I --- --:------ --:------ 32:155617 10E0 001 00')
write('packet_log_line', 'write.log', b'2024-05-01T10:00:03.999999 000  W --- 18:000730 --:------ 32:155617 2411 004 00002E01')
write('packet_log_line', 'comment.log', b'# 2024-05-01T10:00:00.000000 045 Checksum; : 1C1A2B3C')

# The backend's answers to the sign-in and the support calls, and a refusal.
write('backend_answers', 'sign_in.json', json.dumps({'success': True, 'data': {
    'token': 'a1b2c3', 'company': 'Demo Installers', 'access': 'BASIC'}}).encode())
write('backend_answers', 'support_request.json', json.dumps({'success': True, 'data': {
    'id': 7, 'dongle': {'rfAddress': '14A1B2'}, 'lastDataReceivedAt': '2026-12-15T10:30:00.000Z', 'closed': False,
    'assigned': True, 'createdAt': '2026-12-15T10:29:00.000Z', 'updatedAt': '2026-12-15T10:30:00.000Z'}}).encode())
write('backend_answers', 'refused.json', b'{"success": false, "error": "Wrong e-mail address or password"}')
