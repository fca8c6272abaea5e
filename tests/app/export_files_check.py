#!/usr/bin/env python3
"""Reads the files of a project export as outside programs would and prints what the tests compare, as JSON.

    export_files_check.py FILE...

A ".dxf" file is opened with ezdxf's ordinary reader and audited: its audit errors, the number of
entities of its model space and the texts of its TEXT and MTEXT entities. A ".jpg" file is opened
with PIL: its format and size. A ".xlsx" file is opened with openpyxl: every sheet's rows, with
empty cells as null.
"""
import json
import sys


def dxf(path):
    import ezdxf
    doc = ezdxf.readfile(path)
    auditor = doc.audit()
    space = doc.modelspace()
    texts = [e.dxf.text for e in space.query("TEXT")] + [e.text for e in space.query("MTEXT")]
    return {"errors": [str(e.message) for e in auditor.errors], "entities": len(space), "texts": texts}


def jpeg(path):
    from PIL import Image
    with Image.open(path) as image:
        image.load()
        return {"format": image.format, "size": list(image.size)}


def workbook(path):
    import openpyxl
    book = openpyxl.load_workbook(path)
    return {sheet.title: [list(row) for row in sheet.iter_rows(values_only=True)] for sheet in book.worksheets}


def main(paths):
    found = {}
    for path in paths:
        try:
            if path.endswith(".dxf"):
                found[path] = dxf(path)
            elif path.endswith(".jpg"):
                found[path] = jpeg(path)
            else:
                found[path] = workbook(path)
        except Exception as error:  # the test prints what the reader said
            found[path] = {"problem": "%s: %s" % (type(error).__name__, error)}
    print(json.dumps(found, default=str))


if __name__ == "__main__":
    main(sys.argv[1:])
