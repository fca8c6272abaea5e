#!/usr/bin/env python3
"""Writes the archives and firmware files the download tests serve into a folder.

  package.zip          a software package: a program file and a read-me in a sub-folder
  slip.zip             a zip-slip archive: one plain entry, then entries that would land outside
                       the folder ("../", an absolute path) and a symbolic link
  firmware/board.bin   a firmware image (bytes 0..255 repeated)
  firmware/board.zip   the same image as the one entry of an archive

Usage: make_update_archives.py <folder>. Python standard library only.
"""

import os
import stat
import sys
import zipfile


def entry(archive, name, data, mode=0o100644):
    info = zipfile.ZipInfo(name, date_time=(2026, 1, 2, 3, 4, 6))
    info.external_attr = mode << 16
    info.compress_type = zipfile.ZIP_DEFLATED
    archive.writestr(info, data)


def main():
    folder = sys.argv[1]
    os.makedirs(os.path.join(folder, "firmware"), exist_ok=True)
    firmware = bytes(range(256)) * 64

    with zipfile.ZipFile(os.path.join(folder, "package.zip"), "w") as archive:
        entry(archive, "ZanvorDesigner-4.14.0/ZanvorDesigner", b"\x7fELF program stand-in\n" * 100, 0o100755)
        entry(archive, "ZanvorDesigner-4.14.0/ReadMe.txt", b"Version 4.14.0\n")

    with zipfile.ZipFile(os.path.join(folder, "slip.zip"), "w") as archive:
        entry(archive, "inside.txt", b"inside\n")
        entry(archive, "../outside.txt", b"escaped\n")
        entry(archive, "/tmp/absolute-outside.txt", b"escaped\n")
        entry(archive, "link", b"../../outside-by-link", stat.S_IFLNK | 0o777)

    with open(os.path.join(folder, "firmware", "board.bin"), "wb") as out:
        out.write(firmware)
    with zipfile.ZipFile(os.path.join(folder, "firmware", "board.zip"), "w") as archive:
        entry(archive, "board.bin", firmware)


if __name__ == "__main__":
    main()
