#!/usr/bin/env python3
"""Writes the plain placeholder pictures under resources/images (neutral shapes, no artwork): one for
every picture name the program and its embedded libraries refer to.

Run from anywhere; the output is deterministic, so re-running leaves the files unchanged."""
import pathlib
import struct
import zlib

root = pathlib.Path(__file__).resolve().parent.parent / "resources" / "images"

LIGHT = (214, 214, 214, 255)
MID = (128, 128, 128, 255)
DARK = (90, 90, 90, 255)
CLEAR = (0, 0, 0, 0)


def write_png(path, width, height, pixel):
    """pixel(x, y) -> (r, g, b, a); writes an 8-bit RGBA PNG."""
    rows = b"".join(b"\0" + b"".join(bytes(pixel(x, y)) for x in range(width)) for y in range(height))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))

    png = b"\x89PNG\r\n\x1a\n"
    png += chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(rows, 9))
    png += chunk(b"IEND", b"")
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_bytes(png)


def framed(width, height, inside):
    """A mid-grey frame two pixels wide around whatever inside(x, y) paints."""
    def pixel(x, y):
        if x < 2 or y < 2 or x >= width - 2 or y >= height - 2:
            return MID
        return inside(x, y)
    return pixel


def device_box(width, height):
    """A light grey box with a row of darker port squares."""
    def inside(x, y):
        port_row = height - 12 <= y < height - 6
        if port_row and x >= 10 and (x - 10) % 14 < 8 and x < width - 10:
            return DARK
        return LIGHT
    return framed(width, height, inside)


def symbol(size, shape):
    """A framed light square with one dark shape in the middle: "disc", "ring", "bars" or "arrow"."""
    centre = (size - 1) / 2.0

    def inside(x, y):
        dx, dy = x - centre, y - centre
        r2 = dx * dx + dy * dy
        radius = size * 0.3
        if shape == "disc" and r2 <= radius * radius:
            return DARK
        if shape == "ring" and (radius - 2) ** 2 <= r2 <= radius * radius:
            return DARK
        if shape == "bars" and abs(dy) <= radius and int(x * 4 / size) % 2 == 1:
            return DARK
        if shape == "arrow" and abs(dy) <= (size * 0.75 - x) * 0.6 and x >= size * 0.25:
            return DARK
        return LIGHT
    return framed(size, size, inside)


def logo(width, height):
    """A dark band with a light bar, like a name written white on black."""
    def pixel(x, y):
        if height // 3 <= y < height - height // 3 and width // 8 <= x < width - width // 8:
            return LIGHT
        return (24, 24, 24, 255)
    return pixel


def panel(width, height, buttons, dials):
    """A light panel face with rows of dark buttons and dark dials."""
    def inside(x, y):
        count = buttons + dials
        cell = (width - 8) / max(count, 1)
        index = int((x - 4) / cell) if x >= 4 else -1
        if 0 <= index < count:
            cx = 4 + cell * (index + 0.5)
            cy = height / 2.0
            if index < buttons:
                if abs(x - cx) <= cell * 0.3 and abs(y - cy) <= height * 0.15:
                    return DARK
            elif (x - cx) ** 2 + (y - cy) ** 2 <= (min(cell, height) * 0.3) ** 2:
                return DARK
        return LIGHT
    return framed(width, height, inside)


def strip(width, height):
    """A meter mask: a frame with a clear middle."""
    return framed(width, height, lambda x, y: CLEAR)


write_png(root / "BlankImage.png", 32, 32, lambda x, y: CLEAR)
write_png(root / "Image.png", 32, 32, symbol(32, "ring"))

# Device pictures: the catalogue's devices, the makers of Dante devices and the program's own kinds.
for key in ("default", "dante", "ip232", "ashley", "yamaha", "bose", "rdl", "powersoft", "atterotech",
            "karray", "feldiamp", "k8", "kt8", "q1600", "qc1", "qm4b", "qpc", "qsm1", "qt7", "tc7",
            "td0808", "td1616", "zw8", "zwpiobt", "zwpiousb", "zwpm"):
    write_png(root / "devices" / ("device_%s.png" % key), 160, 48, device_box(160, 48))

# Symbols of component kinds in the libraries and of system points in drawings.
for name, shape in (("Amplifier_Symbol", "arrow"), ("Audio_Symbol", "bars"), ("Dante_Symbol", "ring"),
                    ("Logic_Symbol", "bars"), ("Mic_Symbol", "disc"), ("Network_Symbol", "ring"),
                    ("Speaker_Symbol", "arrow")):
    write_png(root / "symbols" / (name + ".png"), 32, 32, symbol(32, shape))
for name, shape in (("NetworkInterface", "ring"), ("RS232", "bars"), ("RS485", "bars"), ("Pot", "disc"),
                    ("Usb", "arrow")):
    write_png(root / "symbols" / (name + ".png"), 16, 16, symbol(16, shape))

# Edition logos.
for name in ("LogoWhiteOnBlack", "KalvoLogo", "DravikWhiteOnBlack"):
    write_png(root / "logos" / (name + ".png"), 200, 40, logo(200, 40))

# Mini panel models.
for name, buttons, dials in (("GENERIC_MINI_PANEL", 2, 1), ("MINI_PANEL_1D", 0, 1), ("MINI_PANEL_2B1D", 2, 1),
                             ("MINI_PANEL_4B", 4, 0), ("MINI_PANEL_6B", 6, 0), ("MINI_PANEL_8B_WIDE", 8, 0)):
    width = 200 if name.endswith("WIDE") else 120
    write_png(root / "panels" / (name + ".png"), width, 80, panel(width, 80, buttons, dials))

# Pictures of generated web panels.
for name in ("Dial10X", "Dial1X", "Dial5X", "DialDown", "DialUp", "RotateThumb"):
    write_png(root / "web" / (name + ".png"), 48, 48, symbol(48, "ring"))
write_png(root / "web" / "HMeterMask.png", 128, 16, strip(128, 16))
write_png(root / "web" / "VMeterMask.png", 16, 128, strip(16, 128))
write_png(root / "web" / "HorizontalThumb.png", 32, 16, framed(32, 16, lambda x, y: LIGHT))
write_png(root / "web" / "VerticalThumb.png", 16, 32, framed(16, 32, lambda x, y: LIGHT))
write_png(root / "web" / "ToggleButtonOff.png", 48, 24, framed(48, 24, lambda x, y: DARK if x < 24 else LIGHT))
write_png(root / "web" / "ToggleButtonOn.png", 48, 24, framed(48, 24, lambda x, y: LIGHT if x < 24 else DARK))
