#!/usr/bin/env python3
"""An encoder and decoder of Quarvine frames, written from the protocol's description and not from
the program, so the tests can hold the program's frames against it byte for byte. The device
simulator imports it too.

A frame: 0x04, length L (big-endian 16 bits: 18 plus the payload's bytes), checksum (8-bit sum of
the bytes at offsets 1 to L without the checksum byte itself), port type, source MAC (6), destination
MAC (6), payload type, result code, payload, 0x05 at offset L + 1. The extended form (payload type
3) has 0xFFFF at offsets 1-2 and the 32-bit length L32 at offsets 21-24.

A CPU payload starts with three big-endian words: command, preset, sequence; the body follows
(body offset 0 = frame offset 25). Texts are cut to their width (never half a UTF-8 character)
and padded with zeros; they are read up to the first 0 or 0xFF byte.

  quarvine_codec.py check FILE   FILE holds a JSON list of cases {"what": {...}, "bytes": hex}:
                                 each description is encoded here and compared with the bytes;
                                 the bytes are also decoded and their checksum checked. Prints "OK"
                                 or one line per disagreement.
Python standard library only.
"""

import json
import sys

START = 0x04
END = 0x05
HEADER_LENGTH = 18
EXTENDED = 0xFFFF

PAYLOAD_DSP, PAYLOAD_CPU, PAYLOAD_DSP_MULTI, PAYLOAD_PC_DATA = 0, 1, 2, 3


def be16(value):
    return bytes([(value >> 8) & 0xFF, value & 0xFF])


def be32(value):
    return bytes([(value >> 24) & 0xFF, (value >> 16) & 0xFF, (value >> 8) & 0xFF, value & 0xFF])


def text_field(text, width):
    data = text.encode("utf-8")
    if len(data) > width:
        cut = width
        while cut > 0 and (data[cut] & 0xC0) == 0x80:
            cut -= 1
        data = data[:cut]
    return data + bytes(width - len(data))


def read_text(data):
    end = len(data)
    for i, byte in enumerate(data):
        if byte in (0, 0xFF):
            end = i
            break
    return data[:end].decode("utf-8", errors="replace")


def address(text):
    """Four bytes from dotted text, first octet first."""
    return bytes(int(part) for part in text.split("."))


def mac(text):
    return bytes.fromhex(text.replace("-", "").replace(":", ""))


def checksum(frame, length):
    return (sum(frame[1:length + 1]) - frame[3]) & 0xFF


def frame(payload, payload_type=PAYLOAD_CPU, source="000000000000", destination="000000000000", port=0, result=0):
    """A normal frame around the payload bytes."""
    length = HEADER_LENGTH + len(payload)
    out = bytearray([START]) + be16(length) + b"\0" + bytes([port]) + mac(source) + mac(destination)
    out += bytes([payload_type, result]) + payload + bytes([END])
    out[3] = checksum(out, length)
    return bytes(out)


def extended_frame(command, body, source="000000000000", destination="000000000000", port=0, result=0):
    """An extended frame: the command word, L32 in place of the preset and sequence words, the body."""
    length = HEADER_LENGTH + 6 + len(body)
    out = bytearray([START]) + be16(EXTENDED) + b"\0" + bytes([port]) + mac(source) + mac(destination)
    out += bytes([PAYLOAD_PC_DATA, result]) + be16(command) + be32(length) + body + bytes([END])
    out[3] = checksum(out, length)
    return bytes(out)


def words(command, preset=0, sequence=0):
    return be16(command) + be16(preset) + be16(sequence)


# --- bodies ------------------------------------------------------------------------------------

def device_info_body(d):
    body = bytearray(1024)
    body[0] = d["analog_id"]
    body[1] = d["analog_version"]
    body[2:34] = text_field(d["model"], 32)
    body[34:50] = text_field(d["version"], 16)
    body[50:58] = text_field(d["password"], 8)
    body[114:120] = mac(d["mac"])
    body[120:124] = address(d["ip"])
    body[124:128] = address(d["gateway"])
    body[128:132] = address(d["subnet"])
    body[132:164] = text_field(d["name"], 32)
    body[164] = 1 if d["dhcp"] else 0
    body[165] = d["last_recalled_preset"]
    body[166] = d["uninit"]
    body[167:169] = be16(d["boot_id"])
    body[169] = d["panel_id"]
    body[170] = d["panel_version"]
    body[171] = d["spare"][0]
    body[172] = d["spare"][1]
    for start, group in ((173, d["dante1"]), (186, d["dante2"])):
        body[start:start + 13] = network_group(group)
    body[199] = d["console_app"]
    body[200] = 1 if d["fw_upgrade"] else 0xFF
    return bytes(body)


def network_group(g):
    return address(g["ip"]) + address(g["gateway"]) + address(g["subnet"]) + bytes([1 if g["dhcp"] else 0])


# --- DSP entries --------------------------------------------------------------------------------

DSP_ENTRY = 14
DSP_WRITE_FLAG = 0x8000


def dsp_entry(p, write=False):
    """The 14-byte entry of a parameter {"name", "type", "module", "channel", "aux", "param"}."""
    module = (p["module"] & 0x7FFF) | (DSP_WRITE_FLAG if write else 0)
    return text_field(p["name"], 8) + bytes([p["type"]]) + be16(module) + bytes([p["channel"], p["aux"], p["param"]])


def read_dsp_entry(data):
    """A parameter from 14 entry bytes; "write" tells bit 15."""
    word = int.from_bytes(data[9:11], "big")
    return {"name": read_text(data[0:8]), "type": data[8], "module": word & 0x7FFF, "write": bool(word & DSP_WRITE_FLAG),
            "channel": data[11], "aux": data[12], "param": data[13]}


def signed32(data):
    return int.from_bytes(data, "big", signed=True)


def be32_signed(value):
    return (value & 0xFFFFFFFF).to_bytes(4, "big")


def decode_dsp(payload_type, payload):
    """The entries of a DSP payload: a single read (14 bytes), a single write (18), or the multi
    forms (count, then records of 14 or 18). Multi records are taken as far as the payload holds
    them; "count" is the count as it stands."""
    if payload_type == PAYLOAD_DSP:
        entry = read_dsp_entry(payload[0:14]) if len(payload) >= 14 else None
        if entry is not None and len(payload) >= 18:
            entry["value"] = signed32(payload[14:18])
        return {"entries": [entry] if entry else []}
    count = int.from_bytes(payload[0:2], "big") if len(payload) >= 2 else 0
    rest = payload[2:]
    size = 18 if count and len(rest) >= 18 * count else 14
    entries = []
    for i in range(min(count, len(rest) // size)):
        record = rest[i * size:(i + 1) * size]
        entry = read_dsp_entry(record)
        if size == 18:
            entry["value"] = signed32(record[14:18])
        entries.append(entry)
    return {"count": count, "entries": entries}


def encode(what):
    """The frame a description stands for."""
    kind = what["kind"]
    header = {k: what[k] for k in ("source", "destination", "port", "result") if k in what}
    w = words(what.get("command", 0), what.get("preset", 0), what.get("sequence", 0))
    if kind == "bare":
        return frame(b"", what.get("payload_type", 0), **header)
    if kind == "command":
        return frame(w, **header)
    if kind == "device_info":
        return frame(w + device_info_body(what["info"]), **header)
    if kind == "ethernet":
        body = b"".join(network_group(g) for g in what["groups"])
        return frame(w + body, **header)
    if kind == "dns":
        return frame(w + address(what["dns"]), **header)
    if kind == "time_zone":
        return frame(w + bytes([what["flag"]]) + text_field(what["zone"], 80), **header)
    if kind == "rtc":
        return frame(w + text_field(what["clock"], 19), **header)
    if kind == "device_name":
        return frame(w + text_field(what["name"], 32), **header)
    if kind == "password":
        return frame(w + text_field(what["password"], 8), **header)
    if kind == "action":
        return frame(w + bytes([what["action"]]), **header)
    if kind == "preset_mask":
        return frame(w + bytes(what["mask"]), **header)
    if kind == "image_info":
        return frame(w + be32(what["size"]) + text_field(what["name"], 32), **header)
    if kind == "file_info_read":
        return frame(w + text_field(what["name"], 120), **header)
    if kind == "file_load_begin":
        body = text_field(what["name"], 120) + text_field(what["text"], 32) + be32(what["size"])
        return frame(w + body, **header)
    if kind == "preset_info_request":
        first = what["first"]
        records = b"".join(words(0x000F, first + j, 0) if first + j < 70 else bytes(6) for j in range(10))
        return frame(records, **header)
    if kind == "data_segment":
        return frame(w + bytes.fromhex(what["data"]), **header)
    if kind == "pc_data":
        data = bytes.fromhex(what["data"])
        body = text_field(what["name"], 32) + be32(len(data)) + data
        return extended_frame(what.get("command", 0), body, **header)
    raise ValueError("unknown kind " + kind)


def decode(data):
    """The fields of one frame as a dict; raises ValueError for a frame that breaks the rules."""
    if len(data) < 20 or data[0] != START:
        raise ValueError("no start byte or shorter than a header")
    length = int.from_bytes(data[1:3], "big")
    extended = length == EXTENDED
    if extended:
        if len(data) < 25:
            raise ValueError("extended frame shorter than its length field")
        length = int.from_bytes(data[21:25], "big")
    if length < HEADER_LENGTH or len(data) != length + 2:
        raise ValueError("length %d does not match %d bytes" % (length, len(data)))
    if data[length + 1] != END:
        raise ValueError("no end byte at %d" % (length + 1))
    if checksum(data, length) != data[3]:
        raise ValueError("checksum %d, expected %d" % (data[3], checksum(data, length)))
    fields = {
        "length": length, "extended": extended, "port": data[4], "source": data[5:11].hex(),
        "destination": data[11:17].hex(), "payload_type": data[17], "result": data[18],
        "payload": data[19:length + 1],
    }
    if fields["payload_type"] in (PAYLOAD_CPU, PAYLOAD_PC_DATA) and length >= 24:
        fields["command"] = int.from_bytes(data[19:21], "big")
        if not extended:
            fields["preset"] = int.from_bytes(data[21:23], "big")
            fields["sequence"] = int.from_bytes(data[23:25], "big")
        fields["body"] = data[25:length + 1]
    if fields["payload_type"] in (PAYLOAD_DSP, PAYLOAD_DSP_MULTI):
        fields.update(decode_dsp(fields["payload_type"], fields["payload"]))
    return fields


def check(cases):
    problems = []
    for index, case in enumerate(cases):
        what = case["what"]
        program = bytes.fromhex(case["bytes"])
        label = "case %d (%s)" % (index, what["kind"])
        try:
            expected = encode(what)
        except (KeyError, ValueError) as error:
            problems.append("%s: cannot encode: %s" % (label, error))
            continue
        if program != expected:
            at = next((i for i in range(min(len(program), len(expected))) if program[i] != expected[i]),
                      min(len(program), len(expected)))
            problems.append("%s: %d bytes from the program, %d expected; first difference at %d"
                            % (label, len(program), len(expected), at))
            continue
        try:
            decode(program)
        except ValueError as error:
            problems.append("%s: %s" % (label, error))
    return problems


def main(argv):
    if len(argv) == 3 and argv[1] == "check":
        with open(argv[2], encoding="utf-8") as f:
            problems = check(json.load(f))
        print("\n".join(problems) if problems else "OK")
        return 0
    print(__doc__)
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv))
