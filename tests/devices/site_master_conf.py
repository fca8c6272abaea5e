#!/usr/bin/env python3
"""Reads the three configuration files a site master is sent for its "../conf" folder and says
what the device makes of them, one line per entry:

  project "<name>" devices <id>, <id>, ...
  schedule <type> preset <n> <start>..<end> <hh:mm> <weekday>
  translator "<control>" -> <device> <module> mt <n> mod <n> ch <n> aux <n> param <n> decimals <n>

Written from the file formats alone (not from the program): every line, tag, attribute and its
order is checked, and the figures of an entry must agree with each other (the month, day and
weekday of a scheduled event with its start date). Any departure is printed on stderr with exit
code 1.

Usage: site_master_conf.py <folder holding project.conf, scheduler.conf and translator.conf>
"""

import datetime
import os
import re
import sys
import xml.etree.ElementTree as ET

DECLARATION = '<?xml version="1.0" encoding="utf-8" ?>\n'
SCHEDULE_TYPES = ("OneTime", "Daily", "Weekly", "Monthly", "Yearly")
SCHEDULE_KEYS = ["TYPE", "PRESET", "START_DATE", "END_DATE", "TIME", "MONTH", "DAY", "DAY_OF_WEEK"]
TRANSLATOR_KEYS = ["CONTROL_ID", "DEV", "NAME", "MT", "MOD", "CH", "AUX", "PARAM", "PRECISION"]
WEEKDAYS = ("Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday")
DEVICE_ID = re.compile(r"0x[0-9A-F]{12,}\Z")


class Bad(Exception):
    pass


def require(condition, text):
    if not condition:
        raise Bad(text)


def read(folder, name):
    with open(os.path.join(folder, name), "rb") as f:
        data = f.read()
    text = data.decode("utf-8")
    require(text.startswith(DECLARATION), name + ": does not start with the declaration line")
    return text, ET.fromstring(data)


def number(text, low, high, what):
    require(re.fullmatch(r"-?[0-9]+", text) is not None, "%s is no decimal number: %r" % (what, text))
    value = int(text)
    require(low <= value <= high, "%s out of range: %d" % (what, value))
    return value


def entries(root, root_tag, list_tag, entry_tag, keys, name):
    require(root.tag == root_tag, name + ": root is " + root.tag)
    require(len(root) == 1 and root[0].tag == list_tag, name + ": the root must hold exactly " + list_tag)
    for entry in root[0]:
        require(entry.tag == entry_tag, name + ": unexpected element " + entry.tag)
        require(list(entry.attrib) == keys, name + ": attributes %s" % list(entry.attrib))
        require(len(entry) == 0 and not (entry.text or "").strip(), name + ": an entry holds nothing")
        yield entry.attrib


def date_of(text, what):
    require(re.fullmatch(r"[0-9]{4}-[0-9]{2}-[0-9]{2}", text) is not None, "%s is no YYYY-MM-DD date: %r" % (what, text))
    return datetime.date(int(text[0:4]), int(text[5:7]), int(text[8:10]))


def project(folder):
    text, root = read(folder, "project.conf")
    require(text.endswith("</ZANVOR>\n"), "project.conf: does not end with the closing tag and one line feed")
    require(root.tag == "ZANVOR" and len(root) == 1 and root[0].tag == "PROJECT", "project.conf: ZANVOR/PROJECT")
    node = root[0]
    require(list(node.attrib) == ["NAME"], "project.conf: PROJECT attributes %s" % list(node.attrib))
    ids = []
    for device in node:
        require(device.tag == "DEVICE" and list(device.attrib) == ["ID"], "project.conf: unexpected " + device.tag)
        require(DEVICE_ID.match(device.attrib["ID"]) is not None, "project.conf: device id " + device.attrib["ID"])
        ids.append(device.attrib["ID"])
    return ['project "%s" devices %s' % (node.attrib["NAME"], ", ".join(ids))]


def schedule(folder):
    text, root = read(folder, "scheduler.conf")
    require(text.endswith("</SCHEDULE_LIST>\n</ZANVOR>"), "scheduler.conf: wrong ending")
    lines = []
    for e in entries(root, "ZANVOR", "SCHEDULE_LIST", "SCHEDULE", SCHEDULE_KEYS, "scheduler.conf"):
        kind = e["TYPE"]
        require(kind in SCHEDULE_TYPES, "unknown schedule type " + kind)
        preset = number(e["PRESET"], 0, 65535, "PRESET")
        start = date_of(e["START_DATE"], "START_DATE")
        end = date_of(e["END_DATE"], "END_DATE")
        require(kind != "OneTime" or end == start, "a one-time event ends on its start date")
        require(re.fullmatch(r"[0-9]{2}:[0-9]{2}", e["TIME"]) is not None, "TIME is no HH:MM: " + e["TIME"])
        hours, minutes = int(e["TIME"][:2]), int(e["TIME"][3:])
        require(hours < 24 and minutes < 60, "TIME out of range: " + e["TIME"])
        require(number(e["MONTH"], 1, 12, "MONTH") == start.month, "MONTH is not the start date's")
        require(number(e["DAY"], 1, 31, "DAY") == start.day, "DAY is not the start date's")
        weekday = number(e["DAY_OF_WEEK"], 0, 6, "DAY_OF_WEEK")
        require(weekday == (start.weekday() + 1) % 7, "DAY_OF_WEEK is not the start date's (0 = Sunday)")
        lines.append("schedule %s preset %d %s..%s %s %s" % (kind, preset, start, end, e["TIME"], WEEKDAYS[weekday]))
    return lines


def translator(folder):
    text, root = read(folder, "translator.conf")
    require(text.endswith("</TRANSLATOR_TABLE>\n</ZANVOR>"), "translator.conf: wrong ending")
    lines = []
    for e in entries(root, "ZANVOR", "TRANSLATOR_TABLE", "DSP", TRANSLATOR_KEYS, "translator.conf"):
        control = e["CONTROL_ID"]
        # Blanks fill a name up to 32 characters; a longer name stands whole.
        require(len(control) >= 32, "CONTROL_ID shorter than 32 characters: %r" % control)
        require(len(control) == 32 or not control.endswith(" "), "a long CONTROL_ID carries no fill: %r" % control)
        require(DEVICE_ID.match(e["DEV"]) is not None, "DEV is no 0x and 12 upper-case hex digits: " + e["DEV"])
        require(len(e["NAME"]) <= 8, "module name longer than 8 characters: " + e["NAME"])
        figures = [number(e[k], 0, 255 if k != "MOD" else 65535, k) for k in ("MT", "MOD", "CH", "AUX", "PARAM")]
        decimals = number(e["PRECISION"], -2**31, 2**31 - 1, "PRECISION")
        lines.append('translator "%s" -> %s %s mt %d mod %d ch %d aux %d param %d decimals %d'
                     % ((control.rstrip(" "), e["DEV"], e["NAME"]) + tuple(figures) + (decimals,)))
    return lines


def main():
    folder = sys.argv[1]
    try:
        lines = project(folder) + schedule(folder) + translator(folder)
    except (Bad, ET.ParseError, UnicodeDecodeError, OSError, ValueError) as problem:
        sys.stderr.write("%s\n" % problem)
        return 1
    sys.stdout.write("\n".join(lines))
    return 0


if __name__ == "__main__":
    sys.exit(main())
