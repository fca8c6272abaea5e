#!/usr/bin/env python3
"""An encoder and decoder of Tolven frames, written from the protocol's description and not from
the program, so the tests can hold the program's frames against it byte for byte.

A frame: 0x1B, a command word, a blank, optionally "<digits>" (received frames only), segments
path ":" value joined by ";", 0x0D. Values by kind: 0 numeric (plain, ended by ";" or 0x0D),
1 string (ended by a zero byte), 2 binary (stuffed: blocks cut at each 0x00 or after 254 non-zero
bytes, a code byte 1 + block length, 255 for a full block that stands for no 0x00, every byte
XORed with 0x0D).

  tolven_codec.py check FILE   FILE holds a JSON list of cases (see check_case); prints "OK" or
                               one line per disagreement.
Also imported by the device-side peer (tolven_peer.py). Python standard library only.
"""

import json
import sys

START = 0x1B
STOP = 0x0D
MASK = 0x0D

# (word, kind) by command number; number 0 is never a valid command.
COMMANDS = [
    ("*", 0), ("Ok", 0), ("Error", 0), ("KeepAlive", 0), ("DevInfo", 1), ("HeartBeat", 1),
    ("ProjectGroup", 2), ("Get", 0), ("GetStr", 1), ("Set", 0), ("SetStr", 1), ("Subscribe", 0),
    ("Unsubscribe", 0), ("Update", 0), ("UpdateStr", 1), ("Upload", 2), ("Download", 2),
    ("GetFileInfo", 1), ("UploadFile", 2), ("DownloadFile", 2), ("DeleteFile", 1), ("Lock", 0),
    ("Unlock", 0), ("Run", 1), ("Reset", 1), ("SetEthernet", 1),
]


XOR_TABLE = bytes(b ^ MASK for b in range(256))


def stuff(data):
    """The stuffed form of a binary value (not called for an empty value): blocks cut at each 0x00
    (dropped) or after 254 non-zero bytes, each behind its code byte (1 + length, 255 for a full
    block that stands for no 0x00), every byte XORed with 0x0D. Whole runs at a time, so that
    pieces of a megabyte take milliseconds."""
    out = bytearray()
    parts = bytes(data).split(b"\x00")
    for part in parts:
        rest = part
        while len(rest) >= 254:
            out.append(255)
            out += rest[:254]
            rest = rest[254:]
        out.append(len(rest) + 1)
        out += rest
    return bytes(out).translate(XOR_TABLE)


def unstuff(data):
    """(decoded bytes, chopped): a block running past the end stops decoding; the bytes decoded
    before it are kept as they are."""
    plain = bytes(data).translate(XOR_TABLE)
    out = bytearray()
    i = 0
    last_code = None
    while i < len(plain):
        code = plain[i]
        if code == 0 or i + code > len(plain):
            return bytes(out), True
        out += plain[i + 1:i + code]
        if code != 255:
            out.append(0)
        last_code = code
        i += code
    if last_code is not None and last_code != 255 and len(out) >= 2:
        out.pop()
    return bytes(out), False


def encode_value(value, kind):
    if kind == 0:
        return value
    if kind == 1:
        return value + b"\x00"
    return stuff(value) if value else b""


def encode_frame(word, segments, kind):
    body = b";".join(path + b":" + encode_value(value, kind) for path, value in segments)
    return bytes([START]) + word.encode() + b" " + body + bytes([STOP])


def command_of(frame):
    """The command number of a frame, 0 when it is not a frame or its word is unknown."""
    if len(frame) < 2 or frame[0] != START or frame[-1] != STOP:
        return 0
    blank = frame.find(b" ", 1, 14)
    if blank < 0:
        return 0
    word = frame[1:blank].decode("latin-1")
    for number, (known, _) in enumerate(COMMANDS):
        if number and known == word:
            return number
    return 0


def decode_frame(frame, kind):
    """{"command", "number", "segments": [(path, value)]} or None when the frame is refused."""
    command = command_of(frame)
    if command == 0:
        return None
    pos = 1 + len(COMMANDS[command][0]) + 1
    number = 0
    if pos < len(frame) and frame[pos] == ord("<"):
        end = pos + 1
        while end < len(frame) and frame[end] not in (ord(">"), ord("/")):
            end += 1
        if end >= len(frame) or frame[end] != ord(">"):
            return None
        digits = frame[pos + 1:end]
        if not digits or len(digits) > 10 or not digits.isdigit():
            return None
        number = int(digits)
        pos = end + 1

    segments = []
    while pos < len(frame) and frame[pos] == ord("/"):
        colon = pos + 1
        while colon < len(frame) and frame[colon] not in (ord(":"), ord(";"), STOP):
            colon += 1
        if colon >= len(frame) or frame[colon] != ord(":"):
            break
        path = frame[pos:colon]
        pos = colon + 1
        if kind == 2:
            if pos >= len(frame) - 1:
                value = b""
            else:
                value, _ = unstuff(frame[pos:len(frame) - 1])
            pos = len(frame) - 1
        else:
            ends = (ord(";"), STOP) if kind == 0 else (0,)
            end = pos
            while end < len(frame) and frame[end] not in ends:
                end += 1
            if end >= len(frame):
                value, pos = b"", len(frame)
            else:
                value, pos = frame[pos:end], end + 1
        if pos < len(frame) and frame[pos] == ord(";"):
            pos += 1
        segments.append((path, value))
    return {"command": command, "number": number, "segments": segments}


def short(text, limit=400):
    """A disagreement's text, cut so that one long frame does not bury the others."""
    text = str(text)
    return text if len(text) <= limit else text[:limit] + "... (%d characters)" % len(text)


def check_case(case):
    """A case either describes a frame the program built ("command", "kind", "segments" as hex
    pairs, "frame" in hex), which must equal our encoding and decode back to the segments, or
    gives a received frame ("decode", "kind") with what the program read from it ("program":
    command, number, segments; null when the program refused the frame)."""
    kind = case["kind"]
    if "decode" in case:
        frame = bytes.fromhex(case["decode"])
        ours = decode_frame(frame, kind)
        theirs = case["program"]
        if theirs is not None:
            theirs = {"command": theirs["command"], "number": theirs["number"],
                      "segments": [(bytes.fromhex(p), bytes.fromhex(v)) for p, v in theirs["segments"]]}
        if ours != theirs:
            return short("decode %s (kind %d): ours %r, program %r" % (case["decode"], kind, ours, theirs))
        return None
    segments = [(bytes.fromhex(p), bytes.fromhex(v)) for p, v in case["segments"]]
    frame = bytes.fromhex(case["frame"])
    ours = encode_frame(case["command"], segments, kind)
    if ours != frame:
        first = next((i for i in range(min(len(ours), len(frame))) if ours[i] != frame[i]), min(len(ours), len(frame)))
        return short("encode %s: first difference at byte %d of %d: ours ...%s, program ...%s"
                     % (case["command"], first, len(ours), ours[max(0, first - 8):first + 8].hex(),
                        frame[max(0, first - 8):first + 8].hex()))
    decoded = decode_frame(frame, kind)
    if decoded is None or decoded["segments"] != segments:
        return short("decode of %s gives %r" % (frame.hex(), decoded))
    return None


def main():
    if len(sys.argv) == 3 and sys.argv[1] == "check":
        with open(sys.argv[2], encoding="utf-8") as f:
            cases = json.load(f)
        problems = [p for p in (check_case(c) for c in cases) if p]
        print("\n".join(problems) if problems else "OK %d" % len(cases))
        return
    print(__doc__)


if __name__ == "__main__":
    main()
