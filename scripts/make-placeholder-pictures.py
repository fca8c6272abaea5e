#!/usr/bin/env python3
"""Writes the plain placeholder pictures under resources/images (neutral shapes, no artwork).

Run from anywhere; the output is deterministic, so re-running leaves the files unchanged."""
import pathlib
import struct
import zlib

root = pathlib.Path(__file__).resolve().parent.parent / "resources" / "images"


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


def device_box(width, height):
    """A light grey box with a mid-grey frame and a row of darker port squares."""
    def pixel(x, y):
        if x < 2 or y < 2 or x >= width - 2 or y >= height - 2:
            return (128, 128, 128, 255)
        port_row = height - 12 <= y < height - 6
        if port_row and x >= 10 and (x - 10) % 14 < 8 and x < width - 10:
            return (90, 90, 90, 255)
        return (214, 214, 214, 255)
    return pixel


write_png(root / "BlankImage.png", 32, 32, lambda x, y: (0, 0, 0, 0))
write_png(root / "devices" / "device_default.png", 160, 48, device_box(160, 48))
