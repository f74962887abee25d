#!/usr/bin/python3
"""Saves the X display's whole screen as a PNG: a picture of what runs inside the session
script (session.sh), e.g. the installed tool in its demo mode.
  DIR/session.sh sh -c 'tervane-servicetool --demo & sleep 8; python3 tools/a11y/screenshot.py OUT.png'"""
import ctypes, struct, sys, zlib

from xlib import x11

class XImage(ctypes.Structure):
    # The leading fields of Xlib's XImage, up to the data pointer and line length.
    _fields_ = [("width", ctypes.c_int), ("height", ctypes.c_int), ("xoffset", ctypes.c_int),
                ("format", ctypes.c_int), ("data", ctypes.POINTER(ctypes.c_ubyte)), ("byte_order", ctypes.c_int),
                ("bitmap_unit", ctypes.c_int), ("bitmap_bit_order", ctypes.c_int), ("bitmap_pad", ctypes.c_int),
                ("depth", ctypes.c_int), ("bytes_per_line", ctypes.c_int), ("bits_per_pixel", ctypes.c_int)]


display = x11.XOpenDisplay(None)
if not display:
    sys.exit("screenshot: no X display")
width, height = x11.XDisplayWidth(display, 0), x11.XDisplayHeight(display, 0)
image_pointer = x11.XGetImage(display, x11.XDefaultRootWindow(display), 0, 0, width, height, 0xFFFFFFFF, 2)
image = ctypes.cast(image_pointer, ctypes.POINTER(XImage)).contents
if image.bits_per_pixel != 32:
    sys.exit("screenshot: only 32-bit displays")
raw = ctypes.string_at(image.data, image.bytes_per_line * height)
rows = bytearray()
for y in range(height):
    line = raw[y * image.bytes_per_line:y * image.bytes_per_line + width * 4]
    rows.append(0)  # no filter
    # BGRX in memory (little-endian TrueColor) to RGB.
    pixels = bytearray(width * 3)
    pixels[0::3], pixels[1::3], pixels[2::3] = line[2::4], line[1::4], line[0::4]
    rows += pixels


def chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)


with open(sys.argv[1] if len(sys.argv) > 1 else "screen.png", "wb") as out:
    out.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0))
              + chunk(b"IDAT", zlib.compress(bytes(rows), 6)) + chunk(b"IEND", b""))
