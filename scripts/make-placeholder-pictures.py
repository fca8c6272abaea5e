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


def step_arrow(size, up):
    """A framed light square with a dark arrow, head and shaft, pointing up or down: a step button."""
    centre = (size - 1) / 2.0

    def inside(x, y):
        v = (y - centre) / size if up else (centre - y) / size
        u = abs(x - centre) / size
        if -0.32 <= v <= 0.0 and u <= (v + 0.32) * 0.95:
            return DARK
        if 0.0 < v <= 0.3 and u <= 0.09:
            return DARK
        return LIGHT
    return framed(size, size, inside)


def button_face(size):
    """A neutral raised button: a light upper and left edge, a dark lower and right edge, a mid face."""
    def pixel(x, y):
        edge = max(2, size // 12)
        if x < edge or y < edge:
            return LIGHT if x + y < size else MID
        if x >= size - edge or y >= size - edge:
            return DARK
        return (176, 176, 176, 255)
    return pixel


def dots(size, count):
    """A framed light square with `count` dark dots in rows of five: the factor of a scale button."""
    def inside(x, y):
        rows = (count + 4) // 5
        for index in range(count):
            row, column = divmod(index, 5)
            in_row = min(5, count - row * 5)
            cx = size / 2.0 + (column - (in_row - 1) / 2.0) * size / 6.0
            cy = size / 2.0 + (row - (rows - 1) / 2.0) * size / 4.0
            if (x - cx) ** 2 + (y - cy) ** 2 <= (size / 14.0) ** 2:
                return DARK
        return LIGHT
    return framed(size, size, inside)


def knob(size):
    """A grey disc with a dark mark from the middle to the top, clear around: a turning thumb."""
    centre = (size - 1) / 2.0

    def pixel(x, y):
        dx, dy = x - centre, y - centre
        if dx * dx + dy * dy > (size / 2.0 - 1) ** 2:
            return CLEAR
        if abs(dx) <= size / 24.0 + 0.5 and -size * 0.42 <= dy <= 0:
            return DARK
        return LIGHT
    return pixel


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


GREEN = (60, 150, 60, 255)
AMBER = (225, 150, 0, 255)
RED = (200, 40, 40, 255)
BLUE = (40, 100, 190, 255)


def badge(size, colour, mark):
    """A round status badge of one colour with a light mark in it: "check", "bang", "cross", "bar",
    "hands" (a clock face), "wave", "lock", "open" (an open lock) or "dot"; clear outside the disc."""
    centre = (size - 1) / 2.0
    unit = size / 16.0

    def in_mark(x, y):
        u, v = (x - centre) / unit, (y - centre) / unit
        if mark == "check":
            return (-4 <= u <= -1 and abs(v - (u + 5) + 3) <= 1.2) or (-1 <= u <= 4 and abs(v + u - 1) <= 1.2)
        if mark == "bang":
            return abs(u) <= 1 and (-5 <= v <= 1.5 or 3 <= v <= 4.5)
        if mark == "cross":
            return abs(u) <= 4 and (abs(u - v) <= 1.2 or abs(u + v) <= 1.2)
        if mark == "bar":
            return abs(u) <= 4.5 and abs(v) <= 1
        if mark == "hands":
            return (abs(u) <= 0.8 and -5 <= v <= 0.5) or (abs(v) <= 0.8 and 0 <= u <= 4)
        if mark == "wave":
            return abs(v - 2.5 * ((u % 4) - 2 if (u // 4) % 2 else 2 - (u % 4)) / 2) <= 1 and abs(u) <= 5
        if mark in ("lock", "open"):
            body = -4 <= u <= 4 and -0.5 <= v <= 5
            shackle_x = u - (2 if mark == "open" else 0)
            shackle = 2.2 <= (shackle_x ** 2 + (v + 1) ** 2) ** 0.5 <= 3.6 and v <= -0.5
            return body or shackle
        if mark == "dot":
            return u * u + v * v <= 9
        return False

    def pixel(x, y):
        r2 = (x - centre) ** 2 + (y - centre) ** 2
        if r2 > (size / 2.0) ** 2:
            return CLEAR
        return LIGHT if in_mark(x, y) else colour
    return pixel


def port(lit):
    """An 11 x 8 network socket seen from the front: a dark frame with a clip notch at the bottom,
    green inside when the link is up."""
    def pixel(x, y):
        if y == 7 and 4 <= x <= 6:
            return CLEAR
        if x in (0, 10) or y in (0, 7) or (y == 6 and 3 <= x <= 7):
            return DARK
        return GREEN if lit else LIGHT
    return pixel


def stop_sign(size):
    """A red ring with a bar across, on a clear ground: the cursor where nothing may be dropped."""
    centre = (size - 1) / 2.0
    radius = size / 2.0 - 0.5

    def pixel(x, y):
        dx, dy = x - centre, y - centre
        r = (dx * dx + dy * dy) ** 0.5
        if radius - 2.5 <= r <= radius:
            return RED
        if r < radius - 2.5 and abs(dx - dy) <= 1.5:
            return RED
        return CLEAR
    return pixel


def tile(size, ground, line):
    """A square tile with a one-pixel grid line every eight pixels."""
    def pixel(x, y):
        return line if x % 8 == 0 or y % 8 == 0 else ground
    return pixel


def hourglass(width, height):
    """A light card with a dark hourglass in the middle, shown while the program is busy."""
    def inside(x, y):
        cx = (width - 1) / 2.0
        top, bottom = height * 0.2, height * 0.8
        if not top <= y <= bottom:
            return LIGHT
        half = abs(y - height / 2.0) / (bottom - height / 2.0) * width * 0.2
        if abs(x - cx) <= half + 1 and abs(x - cx) >= half - 1 or (y <= top + 1 or y >= bottom - 1) and abs(x - cx) <= width * 0.2:
            return DARK
        return LIGHT
    return framed(width, height, inside)


write_png(root / "BlankImage.png", 32, 32, lambda x, y: CLEAR)
write_png(root / "Image.png", 32, 32, button_face(32))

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

# The two series of the new-project choice, 150 x 70 as the dialog draws them.
write_png(root / "logos" / "TolvenProject.png", 150, 70, device_box(150, 70))
write_png(root / "logos" / "QuarvineProject.png", 150, 70, panel(150, 70, 2, 2))

# Mini panel models.
for name, buttons, dials in (("GENERIC_MINI_PANEL", 2, 1), ("MINI_PANEL_1D", 0, 1), ("MINI_PANEL_2B1D", 2, 1),
                             ("MINI_PANEL_4B", 4, 0), ("MINI_PANEL_6B", 6, 0), ("MINI_PANEL_8B_WIDE", 8, 0)):
    width = 200 if name.endswith("WIDE") else 120
    write_png(root / "panels" / (name + ".png"), width, 80, panel(width, 80, buttons, dials))

# Pictures of generated web panels.
# The step buttons of the dials must tell up from down, and the scale buttons their factors.
write_png(root / "web" / "DialUp.png", 48, 48, step_arrow(48, True))
write_png(root / "web" / "DialDown.png", 48, 48, step_arrow(48, False))
for name, count in (("Dial1X", 1), ("Dial5X", 5), ("Dial10X", 10)):
    write_png(root / "web" / (name + ".png"), 48, 48, dots(48, count))
write_png(root / "web" / "RotateThumb.png", 48, 48, knob(48))
write_png(root / "web" / "HMeterMask.png", 128, 16, strip(128, 16))
write_png(root / "web" / "VMeterMask.png", 16, 128, strip(16, 128))
write_png(root / "web" / "HorizontalThumb.png", 32, 16, framed(32, 16, lambda x, y: LIGHT))
write_png(root / "web" / "VerticalThumb.png", 16, 32, framed(16, 32, lambda x, y: LIGHT))
write_png(root / "web" / "ToggleButtonOff.png", 48, 24, framed(48, 24, lambda x, y: DARK if x < 24 else LIGHT))
write_png(root / "web" / "ToggleButtonOn.png", 48, 24, framed(48, 24, lambda x, y: LIGHT if x < 24 else DARK))

# The network ports of the device views: sized to sit inside a 15 x 10 point.
write_png(root / "status" / "NetworkPortOn.png", 11, 8, port(True))
write_png(root / "status" / "NetworkPortOff.png", 11, 8, port(False))

# Status icons of the device views and title bars.
for name, colour, mark in (("ReadyIcon", GREEN, "check"), ("MuteIcon", RED, "bar"), ("ClockOkIcon", GREEN, "hands"),
                           ("ClockWarningIcon", AMBER, "hands"), ("ModifiedIcon", BLUE, "dot"),
                           ("LockIcon", DARK, "lock"), ("UnlockIcon", MID, "open"), ("WarningIcon", AMBER, "bang"),
                           ("ErrorIcon", RED, "cross"), ("HeatInfoIcon", GREEN, "wave"),
                           ("HeatWarningIcon", AMBER, "wave"), ("HeatErrorIcon", RED, "wave"),
                           ("DanteIcon", BLUE, "dot"), ("DanteErrorIcon", RED, "dot")):
    write_png(root / "status" / (name + ".png"), 16, 16, badge(16, colour, mark))

# Larger status pictures of the device views.
for name, colour, mark in (("Warning", AMBER, "bang"), ("Stop", RED, "bar"), ("Ready", GREEN, "check")):
    write_png(root / "status" / (name + ".png"), 32, 32, badge(32, colour, mark))
write_png(root / "status" / "PleaseWait.png", 64, 64, hourglass(64, 64))

# Backgrounds tiled behind views: an opaque light one and a see-through dark one.
write_png(root / "status" / "Tile.png", 64, 64, tile(64, LIGHT, (200, 200, 200, 255)))
write_png(root / "status" / "TransparentTileBlack.png", 64, 64, tile(64, (0, 0, 0, 96), (0, 0, 0, 128)))

# The stop cursor: its tip (hotspot) is the centre pixel (10, 10).
write_png(root / "cursors" / "StopCursor.png", 21, 21, stop_sign(21))

WHITE = (240, 240, 240, 255)


def title_symbol(mark):
    """A 13 x 13 light symbol on a clear ground, for the buttons of the dark title bars: "cross"
    (close), "disk" (save), "pin" and "pinned", "tiles" and "tile" (tile and back), "speaker" with
    "waves" or a "bar" through it (mute and unmute), "frame" (maximise), "line" (minimise),
    "frames" (resume) and "graph" (resource monitor)."""
    def on(x, y):
        if mark == "cross":
            return 2 <= x <= 10 and (abs(x - y) <= 0.5 or abs(x + y - 12) <= 0.5)
        if mark == "disk":
            outline = (x in (1, 11) and 1 <= y <= 11) or (y in (1, 11) and 1 <= x <= 11)
            shutter = 4 <= x <= 8 and 1 <= y <= 4
            label = 3 <= x <= 9 and 7 <= y <= 9
            return outline or shutter or label
        if mark in ("pin", "pinned"):
            head = 4 <= x <= 8 and 1 <= y <= 5 if mark == "pinned" else (x in (4, 8) and 1 <= y <= 5) or (y == 1 and 4 <= x <= 8)
            guard = y == 6 and 2 <= x <= 10
            needle = x == 6 and 7 <= y <= 11
            return head or guard or needle
        if mark == "tiles":
            return (x in (1, 6, 11) and 1 <= y <= 11) or (y in (1, 6, 11) and 1 <= x <= 11)
        if mark == "tile":
            return (x in (1, 11) and 1 <= y <= 11) or (y in (1, 2, 11) and 1 <= x <= 11)
        if mark in ("speaker", "waves", "bar"):
            box = 1 <= x <= 3 and 4 <= y <= 8
            cone = 4 <= x <= 6 and abs(y - 6) <= x - 2
            if box or cone:
                return True
            if mark == "waves":
                r = ((x - 5) ** 2 + (y - 6) ** 2) ** 0.5
                return x >= 8 and (abs(r - 4) <= 0.5 or abs(r - 6.5) <= 0.5)
            if mark == "bar":
                return 8 <= x <= 12 and (abs((x - 8) - (y - 4)) <= 0.5 or abs((x - 8) + (y - 8)) <= 0.5)
            return False
        if mark == "frame":
            return (x in (1, 11) and 1 <= y <= 11) or (y in (1, 2, 3, 11) and 1 <= x <= 11)
        if mark == "line":
            return 2 <= x <= 10 and 9 <= y <= 10
        if mark == "frames":
            back = ((x in (4, 11) and 1 <= y <= 8) or (y in (1, 2, 8) and 4 <= x <= 11)) and not (x <= 8 and y >= 4)
            front = (x in (1, 8) and 4 <= y <= 11) or (y in (4, 5, 11) and 1 <= x <= 8)
            return back or front
        if mark == "graph":
            axes = (x == 1 and 1 <= y <= 11) or (y == 11 and 1 <= x <= 11)
            bars = (3 <= x <= 4 and y >= 7) or (6 <= x <= 7 and y >= 3) or (9 <= x <= 10 and y >= 5)
            return axes or (bars and y <= 10)
        return False

    return lambda x, y: WHITE if on(x, y) else CLEAR


# The buttons of the title bars of the main window's panels.
for name, mark in (("CloseButton", "cross"), ("SaveButton", "disk"), ("PinButton", "pin"), ("PinnedButton", "pinned"),
                   ("TileButton", "tiles"), ("TileResumeButton", "tile"), ("MuteButton", "bar"),
                   ("UnmuteButton", "waves"), ("MaximizeButton", "frame"), ("MinimizeButton", "line"),
                   ("ResumeButton", "frames"), ("DeviceResource", "graph")):
    write_png(root / "titlebar" / (name + ".png"), 13, 13, title_symbol(mark))


def empty_picture(width, height):
    """A light frame with a dark diagonal cross: a picture that has not arrived yet."""
    def inside(x, y):
        u = x * (height - 1) / float(width - 1)
        if abs(u - y) <= 1.0 or abs(u + y - (height - 1)) <= 1.0:
            return MID
        return LIGHT
    return framed(width, height, inside)


# What a design template's preview shows until its picture has been downloaded.
write_png(root / "templates" / "TemplateNotLoaded.png", 200, 100, empty_picture(200, 100))


def side_arrow(size, left):
    """A dark triangle pointing left or right on a clear ground: the collapse and expand buttons of
    the main window's side panels."""
    centre = (size - 1) / 2.0

    def pixel(x, y):
        u = (size - 1 - x) if left else x
        reach = (u - size * 0.3) * 0.75
        return DARK if size * 0.3 <= u <= size * 0.7 and abs(y - centre) <= size * 0.4 - reach else CLEAR
    return pixel


write_png(root / "titlebar" / "LeftArrowIcon.png", 20, 20, side_arrow(20, True))
write_png(root / "titlebar" / "RightArrowIcon.png", 20, 20, side_arrow(20, False))


def web_glyph(mark):
    """A 25 x 25 neutral grey glyph on a clear ground, for the navigation buttons of the web-browser
    placeholder: "home" (a house), "back" and "forward" (arrows to the left and right) and "refresh"
    (a circular arrow)."""
    def on(x, y):
        if mark == "home":
            roof = 3 <= y <= 12 and abs(x - 12) <= y - 2 and abs(x - 12) >= y - 5
            walls = 12 <= y <= 21 and x in (5, 6, 18, 19) or (y in (20, 21) and 5 <= x <= 19)
            door = 15 <= y <= 21 and 10 <= x <= 14
            return roof or walls or door
        if mark in ("back", "forward"):
            u = x if mark == "back" else 24 - x
            head = 3 <= u <= 12 and abs(y - 12) <= u - 3
            shaft = 12 <= u <= 21 and abs(y - 12) <= 2
            return head or shaft
        if mark == "refresh":
            dx, dy = x - 12, y - 12
            r = (dx * dx + dy * dy) ** 0.5
            ring = 6 <= r <= 9 and not (dx > 0 and dy < 0 and dx > -dy * 0.2)
            # The head at the ring's open end, pointing down into the gap.
            head = 2 <= y <= 9 and abs(x - 18) <= (y - 2) * 0.7 + 0.5 if y <= 9 else False
            return ring or head
        return False
    return lambda x, y: MID if on(x, y) else CLEAR


# The navigation buttons of the web-browser placeholder on control panels.
for name, mark in (("WebHome", "home"), ("WebBack", "back"), ("WebForward", "forward"), ("WebRefresh", "refresh")):
    write_png(root / "web" / (name + ".png"), 25, 25, web_glyph(mark))

# The refresh button of the network view, the same circular arrow as the web-browser placeholder's.
write_png(root / "titlebar" / "RefreshButton.png", 25, 25, web_glyph("refresh"))
