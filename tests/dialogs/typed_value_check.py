"""Independent check of the typed value rows of the dialogs.

Reads a JSON list of cases from the file named first: {"type": code, "kind": kind of the stored entry, "input": text,
"before" and "after": hex of the entry's bytes before and after the commit, "text": the editor text
afterwards}. Computes with struct and float.hex what each
case must give, and prints one line per mismatch after a first line "checked N".
"""
import json
import re
import struct
import sys

INT_FORMATS = {2: "<B", 3: "<H", 4: "<I", 5: "<Q", 6: "<b", 7: "<h", 8: "<i", 9: "<q"}
WIDTH = {2: 8, 3: 16, 4: 32, 5: 64, 6: 8, 7: 16, 8: 32, 9: 64}


def read_integer(text):
    """Leading blanks, an optional sign, digits up to the first other character; 0 without."""
    m = re.match(r"[ \t\n\r\v\f]*([+-]?)([0-9]*)", text)
    digits = m.group(2)
    if not digits:
        return 0
    value = int(digits)
    return -value if m.group(1) == "-" else value


def saturate(value, signed):
    lo, hi = (-(2 ** 63), 2 ** 63 - 1) if signed else (-(2 ** 64 - 1), 2 ** 64 - 1)
    return max(lo, min(hi, value))


def read_real(text):
    m = re.match(r"[ \t\n\r\v\f]*([+-]?(?:[0-9]+\.?[0-9]*|\.[0-9]+)(?:[eE][+-]?[0-9]+)?)", text)
    return float(m.group(1)) if m else 0.0


def hex_pieces(text):
    out = bytearray()
    for piece in re.split(r"[ \n\r\t]+", text):
        if not piece:
            continue
        digits = "".join(c for c in piece if c in "0123456789abcdefABCDEF")
        out.append(int(digits, 16) & 0xFF if digits else 0)
    return bytes(out)


def expected(case):
    """(bytes stored or None, the text shown) for the case."""
    code, kind, text = case["type"], case["kind"], case["input"]
    if code == 0 or code != kind:
        return None, ""
    if code == 1:
        data = hex_pieces(text)
        return (data if data else None), None
    if code in INT_FORMATS:
        signed = code >= 6
        value = saturate(read_integer(text), code == 9)
        bits = value & ((1 << WIDTH[code]) - 1)
        if signed and bits >= 1 << (WIDTH[code] - 1):
            bits -= 1 << WIDTH[code]
        return struct.pack(INT_FORMATS[code], bits), str(bits)
    if code == 10:
        value = read_real(text)
        return struct.pack("<d", value), None
    if code == 11:
        value = read_integer(text) != 0
        return struct.pack("<B", value), "1" if value else "0"
    if code == 12:
        return text.encode("utf-8"), text
    if code == 13:
        value = struct.unpack("<f", struct.pack("<f", read_real(text)))[0]
        return struct.pack("<f", value), None
    raise ValueError(code)


def shown_text_matches(code, data, shown):
    if code == 1:
        return shown == " ".join("%02x" % b for b in data)
    if code == 10:
        return float(shown).hex() == struct.unpack("<d", data)[0].hex()
    if code == 13:
        back = struct.unpack("<f", struct.pack("<f", float(shown)))[0]
        return back.hex() == struct.unpack("<f", data)[0].hex()
    return False


with open(sys.argv[1], encoding="utf-8") as source:
    cases = json.load(source)
mismatches = []
for index, case in enumerate(cases):
    data, text = expected(case)
    stored = bytes.fromhex(case["after"])
    label = "[%d] type %d kind %d %r" % (index, case["type"], case["kind"], case["input"])
    if data is None:
        if stored != bytes.fromhex(case["before"]):
            mismatches.append("%s: stored %s, expected nothing" % (label, stored.hex()))
        continue
    if stored != data:
        mismatches.append("%s: stored %s, expected %s" % (label, stored.hex(), data.hex()))
        continue
    if text is not None:
        ok = case["text"] == text
    else:
        ok = shown_text_matches(case["type"], data, case["text"])
    if not ok:
        mismatches.append("%s: shows %r" % (label, case["text"]))

print("checked", len(cases))
for line in mismatches:
    print(line)
