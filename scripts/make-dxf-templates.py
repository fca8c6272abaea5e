#!/usr/bin/env python3
"""Writes the five section templates of the drawing export (resources/dxf/*.dxf).

The sections are those of an empty 2004-format drawing made with ezdxf, trimmed to what the export
relies on: group codes without padding, line feeds only, the header first line first and every
other section starting with a line feed, nothing after the last line, the OBJECTS part without its
ENDSEC, $HANDSEED 22B above every handle of the templates. The committed files are the source; run
this only to make them again (python3 scripts/make-dxf-templates.py resources/dxf).
"""
import io
import sys
from pathlib import Path

import ezdxf

HANDSEED = "22B"

# CLASS records: name, C++ class, application, proxy flags, was a proxy, is an entity. The ten a
# 2004 drawing of the program always declares, the two of its layout objects, and the four the
# export's pictures need.
CLASSES = [
    ("ACDBDICTIONARYWDFLT", "AcDbDictionaryWithDefault", "ObjectDBX Classes", 0, 0, 0),
    ("MATERIAL", "AcDbMaterial", "ObjectDBX Classes", 1153, 0, 0),
    ("VISUALSTYLE", "AcDbVisualStyle", "ObjectDBX Classes", 4095, 0, 0),
    ("TABLESTYLE", "AcDbTableStyle", "ObjectDBX Classes", 4095, 0, 0),
    ("SCALE", "AcDbScale", "ObjectDBX Classes", 1153, 0, 0),
    ("MLEADERSTYLE", "AcDbMLeaderStyle", "ACDB_MLEADERSTYLE_CLASS", 4095, 0, 0),
    ("SOLID_BACKGROUND", "AcDbSolidBackground", "SCENEOE", 1153, 0, 0),
    ("NPOCOLLECTION", "AcDbImpNonPersistentObjectsCollection", "ObjectDBX Classes", 1153, 0, 0),
    ("DICTIONARYVAR", "AcDbDictionaryVar", "ObjectDBX Classes", 0, 0, 0),
    ("CELLSTYLEMAP", "AcDbCellStyleMap", "ObjectDBX Classes", 1152, 0, 0),
    ("ACDBPLACEHOLDER", "AcDbPlaceHolder", "ObjectDBX Classes", 0, 0, 0),
    ("LAYOUT", "AcDbLayout", "ObjectDBX Classes", 0, 0, 0),
    ("IMAGE", "AcDbRasterImage", "ISM", 2175, 0, 1),
    ("IMAGEDEF", "AcDbRasterImageDef", "ISM", 0, 0, 0),
    ("IMAGEDEF_REACTOR", "AcDbRasterImageDefReactor", "ISM", 1, 0, 0),
    ("RASTERVARIABLES", "AcDbRasterVariables", "ISM", 0, 0, 0),
]


def empty_drawing():
    doc = ezdxf.new("R2004", setup=False)
    doc.header["$DWGCODEPAGE"] = "ANSI_936"
    doc.header["$INSUNITS"] = 4
    doc.header["$MEASUREMENT"] = 1
    doc.layers.remove("Defpoints")
    for appid in [entry.dxf.name for entry in doc.appids]:
        if appid != "ACAD":
            doc.appids.remove(appid)
    doc.appids.new("ACAD_MLEADERVER")
    doc.dimstyles.new("ISO-25")
    doc.header["$DIMSTYLE"] = "ISO-25"
    doc.dimstyles.remove("Standard")
    doc.layouts.new("Layout2")
    # No tool marks: the drawing is the program's own.
    meta = doc.rootdict.get("EZDXF_META")
    for _, variable in list(meta.items()):
        doc.objects.delete_entity(variable)
    doc.rootdict.remove("EZDXF_META")
    doc._update_metadata = lambda: None
    return doc


def pairs_of(text):
    lines = text.split("\n")
    if lines and lines[-1] == "":
        lines.pop()
    return [(lines[i].strip(), lines[i + 1].rstrip("\r")) for i in range(0, len(lines), 2)]


def sections_of(pairs):
    sections = {}
    current = None
    for index, (code, value) in enumerate(pairs):
        if code == "0" and value == "SECTION":
            current = pairs[index + 1][1]
            sections[current] = []
        if current is not None:
            sections[current].append((code, value))
        if code == "0" and value == "ENDSEC":
            current = None
    return sections


def records_of(pairs):
    records = []
    for pair in pairs:
        if pair[0] == "0" or not records:
            records.append([])
        records[-1].append(pair)
    return records


def without_tool_records(pairs):
    """Leaves out what the writing tool adds on its own at every save: its application ids and its
    metadata dictionary."""
    kept = []
    for record in records_of(pairs):
        kind = record[0][1]
        if kind == "APPID" and ("2", "ACAD") not in record and ("2", "ACAD_MLEADERVER") not in record:
            continue
        if kind == "DICTIONARY" and ("3", "CREATED_BY_EZDXF") in record:
            continue
        kept.extend(record)
    appids = sum(1 for code, value in kept if code == "0" and value == "APPID")
    for index, (code, value) in enumerate(kept):
        if code == "2" and value == "APPID" and kept[index - 1] == ("0", "TABLE"):
            count = next(i for i in range(index, len(kept)) if kept[i][0] == "70")
            kept[count] = ("70", str(appids))
    return kept


def classes_section():
    pairs = [("0", "SECTION"), ("2", "CLASSES")]
    for name, cpp, app, flags, proxy, entity in CLASSES:
        pairs += [("0", "CLASS"), ("1", name), ("2", cpp), ("3", app), ("90", str(flags)), ("91", "0"),
                  ("280", str(proxy)), ("281", str(entity))]
    return pairs + [("0", "ENDSEC")]


def text_of(pairs):
    return "\n".join(code + "\n" + value for code, value in pairs)


def main(target):
    stream = io.StringIO()
    empty_drawing().write(stream)
    sections = sections_of(without_tool_records([p for p in pairs_of(stream.getvalue()) if p[0] != "999"]))
    header = sections["HEADER"]
    for index, (code, value) in enumerate(header):
        if code == "9" and value == "$HANDSEED":
            header[index + 1] = ("5", HANDSEED)
    handles = [int(value, 16) for name in ("TABLES", "BLOCKS", "OBJECTS") for code, value in sections[name]
               if code in ("5", "105")]
    assert max(handles) < int(HANDSEED, 16), "a template handle reaches the handle seed"

    objects = sections["OBJECTS"][:-1]
    out = Path(target)
    out.mkdir(parents=True, exist_ok=True)
    (out / "HEADER.dxf").write_bytes(text_of(header).encode("ascii"))
    (out / "CLASSES.dxf").write_bytes(("\n" + text_of(classes_section())).encode("ascii"))
    for name in ("TABLES", "BLOCKS"):
        (out / (name + ".dxf")).write_bytes(("\n" + text_of(sections[name])).encode("ascii"))
    (out / "OBJECTS.dxf").write_bytes(("\n" + text_of(objects)).encode("ascii"))


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else "resources/dxf")
