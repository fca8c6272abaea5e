#!/usr/bin/env python3
"""Checks that the hand-made property identifier tables beside this script agree with each other.

The tables are the reference the property sheet's own data is compared with, so a slip in them would
hide a slip in the program. This script catches the slips that show inside the tables themselves:
missing or doubled ids, groups and rows that disagree, lists that no row uses or that a row names but
nobody wrote down, box counts that do not match the rows of their kind. It prints what it finds and
exits with 1 when anything is wrong.

Usage: python3 tests/gui/property_identifier_tables_check.py [folder holding the .tsv files]
"""

import csv
import os
import sys

ID_COUNT = 213
GROUP_COUNT = 43
KIND_COUNT = 16
LIST_COUNT = 20

# Kinds that a box is kept for although no property uses them.
UNUSED_KINDS = {3, 9, 10}
NUMBER_COMBO, STRING_COMBO, FILE_KIND, ACTION_LIST = 5, 6, 11, 13
# The string combo boxes match their entries by name; their lists are the last three.
STRING_LISTS = {18, 19, 20}


def readTable(folder, name):
    with open(os.path.join(folder, name), newline="", encoding="utf-8") as f:
        rows = list(csv.DictReader(f, delimiter="\t", quoting=csv.QUOTE_NONE))
    for number, row in enumerate(rows, start=2):
        if None in row or None in row.values():
            raise SystemExit(f"{name}:{number}: wrong number of cells")
    return rows


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.dirname(os.path.abspath(__file__))
    kinds = readTable(folder, "ZPropertyEditorKinds.tsv")
    groups = readTable(folder, "ZPropertyIdentifierGroups.tsv")
    rows = readTable(folder, "ZPropertyIdentifierRows.tsv")
    entries = readTable(folder, "ZPropertyIdentifierLists.tsv")
    faults = []

    def expect(condition, text):
        if not condition:
            faults.append(text)

    expect([int(k["kind"]) for k in kinds] == list(range(KIND_COUNT)), "kinds are not 0..15 in order")
    expect([int(g["group"]) for g in groups] == list(range(GROUP_COUNT)), "groups are not 0..42 in order")
    expect([int(r["id"]) for r in rows] == list(range(ID_COUNT)), "ids are not 0..212 in order, once each")
    kindName = {int(k["kind"]): k["name"] for k in kinds}

    # Rows of each kind against the boxes kept for it.
    perKind = {k: 0 for k in range(KIND_COUNT)}
    for r in rows:
        kind = int(r["kind"])
        expect(kind in kindName, f"id {r['id']}: unknown kind {kind}")
        expect(kindName.get(kind) == r["kindName"], f"id {r['id']}: kind name {r['kindName']!r} is not that of kind {kind}")
        perKind[kind] = perKind.get(kind, 0) + 1
    for k in kinds:
        kind = int(k["kind"])
        wanted = 1 if kind in UNUSED_KINDS else perKind[kind]
        expect(kind not in UNUSED_KINDS or perKind[kind] == 0, f"kind {kind} is meant to be unused but has rows")
        expect(int(k["boxes"]) == wanted, f"kind {kind}: {k['boxes']} boxes for {perKind[kind]} rows")
        grows = k["shownRowHeightBase"] != "" or k["shownRowHeightPerEntry"] != ""
        expect(grows == (kind == ACTION_LIST), f"kind {kind}: only the action list grows with its entries")
    expect(sum(int(k["boxes"]) for k in kinds) == 216, "the boxes do not add up to 216")

    # Every id in exactly the group its row names, groups listing their ids ascending.
    seen = {}
    for g in groups:
        number = int(g["group"])
        ids = [int(i) for i in g["ids"].split()]
        expect(ids == sorted(ids), f"group {number}: ids not ascending")
        expect(len(ids) > 0, f"group {number}: no ids")
        for i in ids:
            expect(i not in seen, f"id {i} in groups {seen.get(i)} and {number}")
            seen[i] = number
        literal = g["headerUI"] == "-1"
        expect(literal == (g["literal"] != ""), f"group {number}: a literal header needs headerUI -1 and the reverse")
        expect(not literal or g["headerSuffix"] == "", f"group {number}: a literal header takes no suffix")
    expect(sorted(seen) == list(range(ID_COUNT)), "the groups do not cover every id once")
    for r in rows:
        i = int(r["id"])
        expect(seen.get(i) == int(r["group"]), f"id {i}: row says group {r['group']}, groups say {seen.get(i)}")

    # One English text per UI text id, wherever it is used.
    english = {}
    for where, uid, text in [(f"group {g['group']}", g["headerUI"], g["headerEnglish"]) for g in groups if g["headerUI"] != "-1"] + [
        (f"id {r['id']}", r["labelUI"], r["labelEnglish"]) for r in rows
    ]:
        expect(uid.isdigit(), f"{where}: text id {uid!r}")
        if uid in english:
            expect(english[uid][1] == text, f"{where}: UI {uid} is {text!r} here, {english[uid][1]!r} at {english[uid][0]}")
        else:
            english[uid] = (where, text)

    # Choices: a fixed list or the objects' own, only on combo boxes; extensions only on file boxes.
    listEntries = {}
    for e in entries:
        listEntries.setdefault(int(e["list"]), []).append(e)
    for r in rows:
        i, kind = int(r["id"]), int(r["kind"])
        combo = kind in (NUMBER_COMBO, STRING_COMBO)
        hasList = r["list"] != ""
        expect(r["fromObjects"] in ("0", "1") and r["oneObjectOnly"] in ("0", "1"), f"id {i}: flags must be 0 or 1")
        expect(not (hasList and r["fromObjects"] == "1"), f"id {i}: a fixed list and choices from the objects")
        expect(not combo or hasList or r["fromObjects"] == "1", f"id {i}: a combo box without choices")
        expect(combo or (not hasList and r["fromObjects"] == "0"), f"id {i}: choices on a box that is no combo box")
        if hasList:
            number = int(r["list"])
            expect(number in listEntries, f"id {i}: list {number} has no entries")
            expect((number in STRING_LISTS) == (kind == STRING_COMBO), f"id {i}: list {number} on the wrong combo kind")
        expect(r["extension"] == "" or kind == FILE_KIND, f"id {i}: an extension on a box that is no file box")
        expect(r["tooltipSuffix"] == "" or r["tooltipStatus"] != "", f"id {i}: a tooltip suffix without a tooltip")
        expect(r["tooltipStatus"] == "" or r["tooltipStatus"].isdigit(), f"id {i}: tooltip {r['tooltipStatus']!r}")

    # Lists: numbered 1..20, positions running from 0, values whole numbers, users matching the rows.
    expect(sorted(listEntries) == list(range(1, LIST_COUNT + 1)), "the lists are not 1..20")
    for number, items in sorted(listEntries.items()):
        expect([int(e["position"]) for e in items] == list(range(len(items))), f"list {number}: positions not 0..n-1")
        values = []
        for e in items:
            try:
                values.append(int(e["value"]))
            except ValueError:
                faults.append(f"list {number}: value {e['value']!r}")
            expect(e["name"] != "", f"list {number}: an empty name")
            expect(e["value"] != "0", f"list {number}: a value 0 cannot be an item of a combo box")
        expect(len(set(values)) == len(values), f"list {number}: a value twice")
        users = {e["usedBy"] for e in items}
        expect(len(users) == 1, f"list {number}: entries disagree about the ids using the list")
        named = sorted(int(r["id"]) for r in rows if r["list"] == str(number))
        expect([int(i) for i in users.pop().split()] == named, f"list {number}: used by {named} according to the rows")

    for text in faults:
        print(text)
    print(
        f"{len(rows)} ids, {len(groups)} groups, {len(kinds)} kinds, {len(listEntries)} lists "
        f"with {len(entries)} entries: {'FAULTY' if faults else 'consistent'}"
    )
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
