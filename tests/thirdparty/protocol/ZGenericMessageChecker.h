#pragma once

#include "app/ZTextUtilities.h"
#include "dspdata/ZAttributeValueList.h"
#include "thirdparty/protocol/ZGenericFieldDescription.h"

#include <juce_core/juce_core.h>

/** An encoder and decoder of generic messages written in python from the field and checksum
    tables, independent of the codec, and the records of fields and values it reads. A test appends
    its own main part to ZMessageChecker::functions and runs it with ZrunPython. */
namespace ZMessageChecker
{
inline juce::String hexOfData(const void* data, int size)
{
    return size > 0 && data != nullptr ? ZgetHexBytesText(size, data) : juce::String();
}

/** The field's attributes as the codec reads them, for the checker. */
inline juce::var fieldRecord(const ZGenericFieldDescription& field)
{
    juce::DynamicObject::Ptr f = new juce::DynamicObject();
    f->setProperty("t", field.ZgetType());
    f->setProperty("w", field.ZgetWidth());
    f->setProperty("le", field.ZisLittleEndian());
    f->setProperty("tb", (int) field.ZgetTerminatorByte());
    f->setProperty("rt", field.ZgetReadTerminator());
    f->setProperty("wt", field.ZgetWriteTerminator());
    f->setProperty("fmt", field.ZgetFormat());
    f->setProperty("cr", field.ZisChecksumCovered());
    f->setProperty("ct", field.ZgetChecksumType());
    f->setProperty("va", field.ZgetValidate());
    f->setProperty("nd", field.ZgetValueDecimals());
    const auto& defined = field.ZgetDefinedValue();
    f->setProperty("def",
                   field.ZhasDefinedValue() && defined.getSize() > 0
                       ? juce::var(hexOfData(defined.getData(), (int) defined.getSize()))
                       : juce::var());
    f->setProperty("key", field.ZisKey());
    f->setProperty("dev", field.ZisDeviceKey());
    f->setProperty("val", field.ZisValue());
    f->setProperty("prx", field.ZisProxy());
    f->setProperty("port", field.ZisDynamicUDPPort());
    f->setProperty("seq", field.ZisSequenceNumber());
    f->setProperty("pn", (int) field.ZgetParamNum());
    f->setProperty("table", field.ZgetStringTable() != nullptr);
    return f.get();
}

inline juce::var listRecord(const ZAttributeValueList& list)
{
    juce::Array<juce::var> values;
    for (int i = 0; i < list.ZgetCount(); ++i)
        values.add(hexOfData(list.ZgetValueData(i), list.ZgetValueSize(i)));
    return values;
}

/** The checker's functions: load(case, table) gives the staged values of a case, generate(fields,
    staged) the wire bytes and field lengths, interpret(fields, bytes) the match, staged values and
    lengths. */
constexpr auto functions = R"PY(
import json, math, re, struct
import crcmod.predefined

AREA = 1024
INT32_MIN, INT32_MAX = -2 ** 31, 2 ** 31 - 1
DBL_MAX = 1.7976931348623157e308
crc16_arc = crcmod.predefined.mkCrcFun("crc-16")   # reflected 0x8005 (0xA001), initial 0, no final XOR

def h(text):
    return bytes.fromhex(text) if text else b""

def s32(x):
    x &= 0xFFFFFFFF
    return x - 2 ** 32 if x >= 2 ** 31 else x

def le(n, size):
    return (n & ((1 << (8 * size)) - 1)).to_bytes(size, "little")

def number(data, size, signed):
    return int.from_bytes((data[:size] + bytes(size))[:size], "little", signed=signed)

def c_div(a, b):
    q = abs(a) // abs(b)
    return q if (a >= 0) == (b >= 0) else -q

def c_mod(a, b):
    return a - b * c_div(a, b)

def framework_int(variant):
    """A variant read as a 32-bit integer, as the framework reads it (texts: blanks, a minus sign and
    digits, wrapping at 32 bits)."""
    if "n" in variant:
        return s32(variant["n"])
    if "s" in variant:
        m = re.match(r"[ \t\n\v\f\r]*(-?)([0-9]*)", h(variant["s"]).decode())
        digits = int(m.group(2)) & 0xFFFFFFFF if m.group(2) else 0
        return s32(-digits if m.group(1) else digits)
    return 0

def general(x):
    """The shortest text that reads back as x, fixed or scientific, whichever is shorter (fixed on a tie)."""
    negative = math.copysign(1, x) < 0
    if math.isnan(x) or math.isinf(x):
        return ("-" if negative else "") + ("nan" if math.isnan(x) else "inf")
    if x == 0:
        return "-0" if negative else "0"
    text = repr(x)
    sign = "-" if text.startswith("-") else ""
    mantissa, _, exponent = text.lstrip("-").partition("e")
    whole, _, fraction = mantissa.partition(".")
    digits = (whole + fraction).lstrip("0")
    point = len(whole) + int(exponent or 0) - (len(whole + fraction) - len((whole + fraction).lstrip("0")))
    digits = digits.rstrip("0")
    # value = 0.digits * 10^point
    if point >= len(digits):
        fixed = digits + "0" * (point - len(digits))
    elif point > 0:
        fixed = digits[:point] + "." + digits[point:]
    else:
        fixed = "0." + "0" * (-point) + digits
    e = point - 1
    scientific = digits[0] + ("." + digits[1:] if len(digits) > 1 else "") + "e" + ("-" if e < 0 else "+") + "%02d" % abs(e)
    return sign + (fixed if len(fixed) <= len(scientific) else scientific)

FORMAT = re.compile(r"%([-+ #0]*)(\d*)(?:\.(\d*))?([a-zA-Z%]?)")

def formatted(fmt, kind, real, integer):
    """The text of an accepted STR_FORMAT, or None when the format is refused."""
    allowed = "eEfFgGaA" if kind == 34 else "diuxXo"
    conversions, pieces, i = 0, [], 0
    while i < len(fmt):
        if fmt[i] != "%":
            pieces.append(fmt[i]); i += 1; continue
        if fmt[i:i + 2] == "%%":
            pieces.append("%"); i += 2; continue
        m = FORMAT.match(fmt, i)
        flags, width, precision, conversion = m.groups()
        if len(width) > 2 or (precision is not None and len(precision) > 2) or conversion == "" or conversion not in allowed:
            return None
        conversions += 1
        if precision is not None and int(precision or 0) == 0 and integer == 0 and kind == 35:
            # C writes no digit for a zero with precision 0; only the sign flag and the width remain.
            sign = "+" if "+" in flags and conversion in "di" else (" " if " " in flags and conversion in "di" else "")
            pieces.append(sign.ljust(int(width or 0)) if "-" in flags else sign.rjust(int(width or 0)))
            i = m.end()
            continue
        if conversion in "uxXo":
            value = integer & 0xFFFFFFFF
            flags = flags.replace("+", "").replace(" ", "")
        elif conversion == "i":
            value, conversion = integer, "d"
        else:
            value = real if kind == 34 else integer
        pattern = "%" + flags + width + ("." + precision if precision is not None else "") + conversion
        if kind == 34 and math.isnan(real) and math.copysign(1, real) < 0:
            # C prints the sign of a NaN; python does not, but it does for an infinity.
            text = pattern % -math.inf
            pieces.append(text.replace("inf", "nan").replace("INF", "NAN"))
        else:
            pieces.append(pattern % value)
        i = m.end()
    return "".join(pieces) if conversions == 1 else None

STAGED_SIZE = {10: 1, 14: 1, 33: 1, 41: 1, 42: 1, 11: 2, 15: 2, 12: 4, 16: 4, 19: 4, 20: 4, 21: 4, 22: 4, 35: 4, 40: 4,
               13: 8, 17: 8, 18: 8, 34: 8, 0: -1, 30: -1, 31: -1, 32: -1}

def value_rule(f, variant, decimals, table):
    t, n = f["t"], framework_int(variant)
    d = 10 ** decimals
    if t in (10, 14, 33, 41): return le(n, 1)
    if t in (11, 15): return le(n, 2)
    if t in (12, 16, 20, 21, 22, 35, 40): return le(n, 4)
    if t in (13, 17): return le(n, 8)
    if t == 42: return le(n - 1, 1)
    if t in (18, 34): return struct.pack("<d", n / d)
    if t == 19: return struct.pack("<f", n / d)
    if t in (30, 31, 32):
        if f["table"]:
            return table.get(n, "").encode()
        if "s" in variant:
            return h(variant["s"])
        return general(n / d).encode()
    return b""

def key_rule(f, values):
    i = f["pn"]
    if i >= len(values) or not values[i] or STAGED_SIZE.get(f["t"], 0) == 0:
        return b""
    data = h(values[i])
    if f["t"] == 42 and len(data) == 1:
        return le(data[0] - 1, 1)
    return data

def load(c, table):
    """Staged values of every field, or None when they pass the staging area (the counter as it
    stands at the field that passed it)."""
    staged, proxy, counter, total = [], 0, c["counter"], 0
    for f in c["fields"]:
        value = b""
        if f["prx"] and c["proxies"] is not None and proxy < len(c["proxies"]):
            value = value_rule(f, c["proxies"][proxy], c["decimals"], table)
            proxy += 1
        if f["key"] and f["pn"] >= 0:
            value = key_rule(f, c["keys"])
        elif f["dev"] and f["pn"] >= 0:
            value = key_rule(f, c["device"])
        elif f["val"]:
            value = value_rule(f, c["value"], c["decimals"], table)
        elif f["port"]:
            value = value_rule(f, c["port"], c["decimals"], table)
        elif f["seq"]:
            value = value_rule(f, {"n": counter}, c["decimals"], table)
            counter = s32(counter + 1)
        total += len(value)
        if total > AREA:
            return None, counter
        staged.append(value or None)
    return staged, counter

class Checksum:
    def __init__(self):
        self.sum, self.crc, self.xor, self.current = 0, 0, 0, -1
        self.seen, self.width = False, 0
    def feed(self, kind, data):
        if kind in (0, 1): self.sum = (self.sum + sum(data)) & 0xFFFFFFFF
        elif kind == 2: self.crc = crc16_arc(data, self.crc)
        elif kind == 3:
            for b in data: self.xor ^= b
        self.current = kind
    def field(self, f):
        self.seen, self.width, self.little, self.current = True, max(f["w"], 0), f["le"], f["ct"]
    def bytes(self):
        w, out = self.width, bytearray(self.width)
        if w == 0: return bytes(out)
        if self.current == 0: out = bytearray((self.sum & ((1 << (8 * w)) - 1)).to_bytes(w, "big"))
        elif self.current == 1: out[0] = (self.sum & 0xFF) % 96 + 32
        elif self.current == 2: out = bytearray((self.crc & ((1 << (8 * w)) - 1)).to_bytes(w, "little" if self.little else "big"))
        elif self.current == 3: out[0] = self.xor
        return bytes(out)
    def matches(self, received):
        expected = self.bytes()
        n = min(self.width, 1) if self.current in (1, 3) else self.width
        return expected[:n] == received[:n]

WORDS = {20: ("TRUE", "FALSE"), 21: ("YES", "NO"), 22: ("ON", "OFF")}

def generate(fields, staged):
    wire, lengths, check, position = bytearray(), [], Checksum(), None
    for f, value in zip(fields, staged):
        t, w, size = f["t"], f["w"], STAGED_SIZE.get(f["t"], 0)
        defined = h(f["def"]) if f["def"] else None
        source = None
        if defined and (size == -1 or len(defined) == size): source = defined
        elif value and (size == -1 or len(value) == size): source = value
        fixed, start, out = w > 0, len(wire), bytearray()
        term = bytes([f["tb"]]) if f["wt"] else b""
        if t == 0:
            out = (source or b"")[:max(w, 0)].ljust(max(w, 0), b"\0")
        elif 10 <= t <= 19:
            raw = source or bytes(size)
            out = raw if f["le"] else raw[::-1]
        elif t in WORDS:
            out = WORDS[t][0 if source and number(source, 4, True) != 0 else 1].encode()
        elif t in (30, 31, 32):
            text, quote = source or b"", {30: b"", 31: b"'", 32: b'"'}[t]
            if fixed:
                room = max(0, w - 2) if quote else w
                out = quote + text[:room].ljust(room, b"\0") + (quote if w >= 2 else b"")
            else:
                out = quote + text + quote + term
        elif t == 33:
            out = ("%02x" % (source[0] if source else 0)).encode()
        elif t in (34, 35):
            real = struct.unpack("<d", source)[0] if source and t == 34 else 0.0
            integer = number(source, 4, True) if source and t == 35 else 0
            if t == 34:
                integer = 0
            text = formatted(f["fmt"], t, real, integer) if fixed and f["fmt"] else None
            out = (text if text is not None else (general(real) if t == 34 else str(integer))).encode()
        elif t == 40:
            v = number(source, 4, True) if source else 0
            out = bytes([0x12, (c_mod(c_div(v, 9216), 96) + 32) & 0xFF, (c_mod(c_div(v, 96), 96) + 32) & 0xFF, (c_mod(v, 96) + 32) & 0xFF])
        elif t in (41, 42):
            out = bytes([((source[0] if source else 0) + 32) & 0xFF])
        elif t == 100:
            check.field(f)
            position = start
            out = bytes(max(w, 0))
        wire += out
        if len(wire) > AREA:
            return None, None
        lengths.append(len(out))
        if f["cr"]:
            check.feed(f["ct"], bytes(out))
    if check.seen:
        wire[position:position + check.width] = check.bytes()
    return bytes(wire), lengths

NUMERAL = re.compile(r"(\d+\.?\d*|\.\d+)([eE][+-]?\d+)?|(?i:inf(inity)?|nan(\([0-9A-Za-z_]*\))?)")

def real_of(text):
    i = 0
    while i < len(text) and text[i] in b" \t\n\r\v\f": i += 1
    negative = False
    if i < len(text) and text[i] in b"+-":
        negative = text[i] == 0x2D; i += 1
    m = NUMERAL.match(text[i:].decode("latin-1"))
    if not m: return 0.0
    v = float(m.group(0))
    if math.isnan(v): v = 0.0
    if math.isinf(v): v = DBL_MAX
    return -v if negative else v

def integer_of(text):
    i = 0
    while i < len(text) and text[i] in b" \t\n\r\v\f": i += 1
    negative = False
    if i < len(text) and text[i] in b"+-":
        negative = text[i] == 0x2D; i += 1
    v = 0
    while i < len(text) and 0x30 <= text[i] <= 0x39:
        v = min(v * 10 + text[i] - 0x30, 2 ** 32); i += 1
    return max(INT32_MIN, min(INT32_MAX, -v if negative else v))

def interpret(fields, data):
    staged, lengths, r, match, check, received_check = [None] * len(fields), [0] * len(fields), 0, True, Checksum(), None
    for i, f in enumerate(fields):
        if not (r < len(data) and match): break
        t, w, left, at = f["t"], f["w"], len(data) - r, data[r:]
        defined = h(f["def"]) if f["def"] else None
        validating = defined is not None and f["va"]
        value, ok, consumed = None, True, 0
        if t == 0:
            size = max(w, 0)
            if size > left: break
            if defined:
                used = min(size, len(defined))
                value, ok = defined[:used], not validating or at[:used] == defined[:used]
            else:
                value = at[:size]
            consumed = size
        elif 10 <= t <= 19:
            size = STAGED_SIZE[t]
            if size > left: break
            raw = at[:size] if f["le"] else at[:size][::-1]
            value = defined[:min(len(defined), size)] if defined else raw
            n = min(size, len(defined)) if defined else 0
            ok = not validating or raw[:n] == defined[:n]
            consumed = size
        elif 20 <= t <= 35:
            if w > 0:
                if w > left: break
                text, consumed = at[:w], w
            else:
                limit = 0 if w == 0 else left
                n = 0
                while n < limit and at[n] != f["tb"]: n += 1
                text, consumed = at[:n], n
                if n < left and n < limit and f["rt"]: consumed += 1
            if t in WORDS:
                value = le(1 if text.split(b"\0")[0].upper() == WORDS[t][0].encode() else 0, 4)
            elif t == 33:
                v = 0
                for ch in text:
                    if chr(ch) in "0123456789abcdefABCDEF": v = (v << 4) | int(chr(ch), 16)
                value = le(v, 1)
            elif t == 34:
                value = struct.pack("<d", real_of(text))
            elif t == 35:
                value = le(integer_of(text), 4)
            if value is not None:
                n = min(len(value), len(defined)) if defined else 0
                ok = not validating or value[:n] == defined[:n]
            else:
                value = text
                ok = not validating or (len(text) <= len(defined) and text == defined[:len(text)])
        elif t == 40:
            if 4 > left: break
            value = le((at[1] - 32) * 9216 + (at[2] - 32) * 96 + (at[3] - 32), 4)
            n = min(4, len(defined)) if defined else 0
            ok, consumed = not validating or value[:n] == defined[:n], 4
        elif t in (41, 42):
            value = bytes([(at[0] - 32) & 0xFF])
            ok, consumed = not validating or value[:1] == defined[:1], 1
        elif t == 100:
            size = max(w, 0)
            if size > left: break
            check.field(f)
            received_check, consumed = at[:size], size
        staged[i] = value or None
        if sum(len(v) for v in staged if v) > AREA:
            return None
        match = match and ok
        lengths[i] = consumed
        if f["cr"]:
            check.feed(f["ct"], bytes(consumed) if t == 100 else at[:consumed])
        r += consumed
    if match and check.seen and not check.matches(received_check):
        match = False
    return match, staged, lengths

KINDS = {0: "bin", 10: 1, 33: 1, 41: 1, 11: 2, 12: 4, 13: 8, 14: 1, 15: 2, 16: 4, 20: 4, 21: 4, 22: 4, 35: 4, 40: 4,
         17: 8, 18: 8, 34: 8, 19: 4, 30: "text", 31: "text", 32: "text", 42: 42}

def text_of(data):
    data = data.split(b"\0")[0]
    try:
        return data.decode("utf-8")
    except UnicodeDecodeError:
        return data.decode("latin-1")

def read_proxy(fields, staged, proxy, table, initial):
    keys = list(initial)
    for j, index in enumerate(proxy["keyFields"]):
        if index >= len(fields) or index < 0 or not staged[index]: continue
        data, kind = staged[index], KINDS.get(fields[index]["t"])
        if kind == "bin": keys[j] = data.hex(" ")
        elif kind == "text": keys[j] = text_of(data).encode().hex(" ")
        elif kind == 42: keys[j] = le(data[0] + 1, 4).hex(" ")
        elif kind: keys[j] = (data[:kind] + bytes(kind))[:kind].hex(" ")
    value = {"s": b"unset".hex(" ")}
    index = proxy["valueField"]
    if 0 <= index < len(fields) and staged[index]:
        f, data = fields[index], staged[index]
        t, e = f["t"], math.pow(10.0, f["nd"])
        def truncated(x):
            if math.isnan(x): return 0
            if x >= 2147483647.0: return INT32_MAX
            if x <= -2147483648.0: return INT32_MIN
            return int(x)
        if t in (10, 33, 41): value = {"n": number(data, 1, False)}
        elif t == 11: value = {"n": number(data, 2, False)}
        elif t in (12, 40, 16, 20, 21, 22, 35): value = {"n": number(data, 4, True)}
        elif t in (13, 17): value = {"n": number(data, 8, True)}
        elif t == 14: value = {"n": number(data, 1, True)}
        elif t == 15: value = {"n": number(data, 2, True)}
        elif t == 42: value = {"n": data[0] + 1}
        elif t in (18, 34): value = {"n": truncated(struct.unpack("<d", (data[:8] + bytes(8))[:8])[0] * e)}
        elif t == 19: value = {"n": truncated(struct.unpack("<f", (data[:4] + bytes(4))[:4])[0] * e)}
        elif t in (30, 31, 32):
            text = text_of(data)
            if f["table"]:
                value = {"n": next((n for n, s in table.items() if s == text), 0)}
            else:
                value = {"s": text.encode().hex(" ")}
        if proxy["mask"]:
            value = {"n": (proxy["mask"] & framework_int(value)) >> (proxy["shift"] & 31)}
    return keys, value

)PY";
} // namespace ZMessageChecker
