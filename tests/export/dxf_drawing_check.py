#!/usr/bin/env python3
"""Reads an exported drawing as an outside program would and prints what the tests compare, as JSON.

    dxf_drawing_check.py DRAWING

The drawing is opened with ezdxf's ordinary reader (not its recovery mode) and audited. The
pictures are checked without any image library: the PNG signature, every chunk's CRC, IHDR first
and IEND last, and the IHDR size against the size the IMAGEDEF gives. Relative picture names are
resolved beside the drawing with either separator, as drawing programs do.
"""
import json
import os
import struct
import sys
import zlib
from collections import Counter

import ezdxf

PNG_SIGNATURE = b"\x89PNG\r\n\x1a\n"


def png_problem(path, width, height):
    """None when the file is a sound PNG of that size, else what is wrong."""
    try:
        with open(path, "rb") as f:
            data = f.read()
    except OSError as error:
        return "unreadable: %s" % error
    if not data.startswith(PNG_SIGNATURE):
        return "no PNG signature"
    pos = len(PNG_SIGNATURE)
    kinds = []
    size = None
    while pos < len(data):
        if pos + 12 > len(data):
            return "truncated chunk at %d" % pos
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if len(body) != length or pos + 12 + length > len(data):
            return "truncated chunk %r" % kind
        (crc,) = struct.unpack(">I", data[pos + 8 + length:pos + 12 + length])
        if zlib.crc32(kind + body) & 0xFFFFFFFF != crc:
            return "bad CRC in %r" % kind
        if kind == b"IHDR":
            size = struct.unpack(">II", body[:8])
        kinds.append(kind)
        pos += 12 + length
    if not kinds or kinds[0] != b"IHDR" or kinds[-1] != b"IEND" or b"IDAT" not in kinds:
        return "chunks out of order: %r" % kinds
    if size != (width, height):
        return "IHDR says %dx%d, the drawing %dx%d" % (size[0], size[1], width, height)
    return None


def sections_of(path):
    with open(path, "rb") as f:
        data = f.read()
    lines = data.split(b"\n")
    names = [lines[i + 3].decode() for i in range(0, len(lines) - 3, 2)
             if lines[i] == b"0" and lines[i + 1] == b"SECTION" and lines[i + 2] == b"2"]
    return names, data


def main(path):
    doc = ezdxf.readfile(path)
    auditor = doc.audit()
    names, data = sections_of(path)
    # The handles as written after the header (the reader may add objects of its own above the
    # seed, and the header's own group 5 is the seed).
    lines = data.split(b"\n")
    start = next(i for i in range(0, len(lines) - 1, 2) if lines[i] == b"0" and lines[i + 1] == b"ENDSEC")
    handles = [int(lines[i + 1], 16) for i in range(start, len(lines) - 1, 2) if lines[i] in (b"5", b"105")]

    counts = Counter(e.dxftype() for e in doc.modelspace())
    image_defs = list(doc.objects.query("IMAGEDEF"))
    folder = os.path.dirname(os.path.abspath(path))

    pictures = []
    for image in doc.modelspace().query("IMAGE"):
        definition = image.image_def
        if definition is None:
            pictures.append({"handle": image.dxf.handle, "problem": "refers to no IMAGEDEF"})
            continue
        relative = definition.dxf.filename.replace("\\", "/")
        file = os.path.normpath(os.path.join(folder, relative))
        width, height = int(definition.dxf.image_size.x), int(definition.dxf.image_size.y)
        pictures.append({"handle": image.dxf.handle, "def": definition.dxf.handle,
                         "name": definition.dxf.filename, "file": file,
                         "problem": png_problem(file, width, height)})

    frames = []
    for polyline in doc.modelspace().query("LWPOLYLINE"):
        xs = [round(p[0]) for p in polyline.get_points()]
        ys = [round(p[1]) for p in polyline.get_points()]
        frames.append([min(xs), min(ys), max(xs), max(ys)])

    first_handle = None
    entity_lines = data.split(b"\n0\nSECTION\n2\nENTITIES\n", 1)
    if len(entity_lines) == 2 and entity_lines[1].startswith(b"0\n") and not entity_lines[1].startswith(b"0\nENDSEC"):
        first_handle = entity_lines[1].split(b"\n")[3].decode()

    print(json.dumps({
        "errors": [str(e.message) for e in auditor.errors],
        "fixes": len(auditor.fixes),
        "sections": names,
        "endsWithEOF": data.endswith(b"\n0\nEOF"),
        "version": doc.dxfversion,
        "counts": dict(counts),
        "imageDefs": len(image_defs),
        "pictures": pictures,
        "handSeedAboveAll": int(doc.header["$HANDSEED"], 16) > max(handles),
        "firstHandle": first_handle,
        "frames": frames,
    }))


if __name__ == "__main__":
    main(sys.argv[1])
