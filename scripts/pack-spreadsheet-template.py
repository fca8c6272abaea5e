#!/usr/bin/env python3
"""Packs the readable parts of a spreadsheet template into the xlsx package the program embeds.

    pack-spreadsheet-template.py PARTS_FOLDER OUTPUT.xlsx

The package is reproducible: "[Content_Types].xml" first, the other parts in path order, every
entry deflated at level 9 with one fixed time and mode, no folder entries. The output is only
rewritten when its bytes change, so an unchanged template rebuilds nothing.
"""
import io
import os
import sys
import zipfile

FIXED_TIME = (2026, 1, 1, 0, 0, 0)
FIRST = "[Content_Types].xml"


def parts_of(folder):
    names = []
    for root, dirs, files in os.walk(folder):
        dirs.sort()
        for name in files:
            # Editor leftovers are no parts; "_rels/.rels" is, so hidden names are not skipped.
            if name.endswith("~") or name.endswith(".swp"):
                continue
            names.append(os.path.relpath(os.path.join(root, name), folder).replace(os.sep, "/"))
    if FIRST not in names:
        sys.exit("%s: no %s" % (folder, FIRST))
    return [FIRST] + sorted(n for n in names if n != FIRST)


def pack(folder):
    buffer = io.BytesIO()
    with zipfile.ZipFile(buffer, "w") as archive:
        for name in parts_of(folder):
            info = zipfile.ZipInfo(name, FIXED_TIME)
            info.compress_type = zipfile.ZIP_DEFLATED
            info.create_system = 3
            info.external_attr = 0o100644 << 16
            with open(os.path.join(folder, name), "rb") as part:
                archive.writestr(info, part.read(), compress_type=zipfile.ZIP_DEFLATED, compresslevel=9)
    return buffer.getvalue()


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    data = pack(sys.argv[1])
    output = sys.argv[2]
    try:
        with open(output, "rb") as existing:
            if existing.read() == data:
                return
    except OSError:
        pass
    os.makedirs(os.path.dirname(os.path.abspath(output)), exist_ok=True)
    temporary = output + ".part"
    with open(temporary, "wb") as out:
        out.write(data)
    os.replace(temporary, output)


if __name__ == "__main__":
    main()
