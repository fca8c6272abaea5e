#include "dspdata/ZDSPGenericParameterID.h"
#include "thirdparty/protocol/ZGenericMessage.h"
#include "ZProtocolTestSupport.h"
#include "ZTestSupport.h"

#include <gtest/gtest.h>

namespace
{
int pick(juce::Random& random, std::initializer_list<int> choices)
{
    return choices.begin()[random.nextInt((int) choices.size())];
}

const char* pickText(juce::Random& random, std::initializer_list<const char*> choices)
{
    return choices.begin()[random.nextInt((int) choices.size())];
}

juce::String hexOfData(const void* data, int size)
{
    return size > 0 && data != nullptr ? ZgetHexBytesText(size, data) : juce::String();
}

juce::int32 randomNumber(juce::Random& random)
{
    switch (random.nextInt(4))
    {
        case 0: return random.nextInt(200) - 100;
        case 1: return random.nextInt(600000) - 300000;
        case 2: return pick(random, { 0, 1, -1, 95, 96, 9216, 9313, 298016, 884735, 2147483647, -2147483647 - 1 });
        default: return random.nextInt();
    }
}

/** A STR_FORMAT for a field type: mostly one fitting conversion, now and then something refused. */
std::string randomFormat(juce::Random& random, int type)
{
    if (random.nextInt(6) == 0)
        return pickText(random, { "%s", "%n", "%d%d", "%123d", "%ld", "%*d", "text", "%", "%lf", "%5.100f", "%a%%%" });
    const bool real = type == 34;
    std::string format = pickText(random, { "", "", "V=", "x%%" });
    format += '%';
    const char* flags = real ? "-+ 0#" : "-+ 0";
    for (int i = random.nextInt(3); i > 0; --i)
        format += flags[random.nextInt((int) std::strlen(flags))];
    if (random.nextBool())
        format += std::to_string(random.nextInt(real ? 30 : 100));
    // Integers with a precision ignore the zero flag; keep the two apart so that the checker need
    // not know that rule.
    if (random.nextBool() && (real || format.find('0') == std::string::npos))
        format += "." + std::to_string(random.nextInt(real ? 20 : 12));
    format += real ? pickText(random, { "e", "E", "f", "F", "g", "G" }) : pickText(random, { "d", "i", "u", "x", "X", "o" });
    if (random.nextBool())
        format += pickText(random, { "%%", " dB", ";" });
    return format;
}

/** DEFINED_V texts that suit the field type now and then, and others that do not. */
std::string randomDefinedText(juce::Random& random, int type)
{
    switch (type)
    {
        case 0: return pickText(random, { "aa 55", "01", "0x10 20 30 40", "ff ff ff ff ff ff ff" });
        case 18: case 19: case 34: return pickText(random, { "2.5", "-0.125", "100", "1e3" });
        case 30: case 31: case 32: return pickText(random, { "ab", "ON", "Hall A", "x" });
        default: return std::to_string(pick(random, { 0, 1, 5, -3, 200, 70000 }));
    }
}

/** One random field's element: every type, width, order, terminator, checksum role and source. In
    a round-trip case only fields whose wire form delimits itself and reads back to what was staged. */
std::string randomField(juce::Random& random, bool roundTrip, int& numKeys)
{
    static const int anyType[] { 0, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 30, 31, 32, 33, 34, 35, 40, 41, 42, 100, 1000 };
    static const int roundTripType[] { 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 30, 40, 41, 100 };
    const int type = roundTrip ? roundTripType[random.nextInt((int) std::size(roundTripType))] : anyType[random.nextInt((int) std::size(anyType))];

    std::string element = "<FIELD FIELD_D_TYPE=\"" + std::to_string(type) + "\"";
    const auto attribute = [&](const char* key, const std::string& text) { element += std::string(" ") + key + "=\"" + text + "\""; };
    const bool text = type >= 20 && type <= 35;

    int width = random.nextInt(8) - 1;
    if (type == 0 || type == 100)
        width = 1 + random.nextInt(roundTrip ? 4 : 6);
    else if (text && random.nextBool())
        width = -1;
    if ((type == 34 || type == 35) && random.nextBool())
        width = 1 + random.nextInt(8);   // where STR_FORMAT applies
    if (roundTrip && text)
        width = -1;
    attribute("WIDTH", std::to_string(width));
    if (random.nextBool())
        attribute("BYTE_ORDER_LE", "TRUE");

    const int terminator = pick(random, { 0x0D, 0x3B, 0x00, 0x2C });
    attribute("TERM_BYTE", juce::String::toHexString(terminator).paddedLeft('0', 2).toStdString());
    if (roundTrip ? text : random.nextBool())
        attribute("WRITE_TERM", "TRUE");
    if (roundTrip ? text : random.nextBool())
        attribute("READ_TERM", "TRUE");

    if ((type == 34 || type == 35) && random.nextInt(3) > 0 && ! roundTrip)
        attribute("STR_FORMAT", randomFormat(random, type));
    if (random.nextInt(3) > 0)
        attribute("CS_REQ", "TRUE");
    attribute("CS_TYPE", std::to_string(pick(random, { 0, 1, 2, 3, 0, 1, 2, 3, 5 })));
    if (random.nextBool())
        attribute("VALIDATE", "TRUE");
    attribute("VALUE_NUM_DEC", std::to_string(random.nextInt(5) - 1));
    if (type >= 30 && type <= 32 && random.nextInt(4) == 0 && ! roundTrip)
        attribute("STRING_LOOKUP_TABLE", "3");

    if (type == 100)
        return element + "/>";
    if (! roundTrip && random.nextInt(5) == 0)
    {
        attribute("DEFINED_V", randomDefinedText(random, type));
        return element + "/>";
    }
    // A round-trip case gives every key field a key of its own, of the size the field takes; base-96
    // numbers come from keys only, as the digits hold 0 to 884735.
    const int role = roundTrip && type == 40 ? 0 : random.nextInt(roundTrip ? 4 : 7);
    switch (role)
    {
        case 0: attribute("IS_KEY", "TRUE"); attribute("PARAM_NUM", std::to_string(roundTrip ? numKeys++ : random.nextInt(6) - 1)); break;
        case 1: attribute("IS_VALUE", "TRUE"); break;
        case 2: attribute("IS_SEQUENCE_NUMBER", "TRUE"); break;
        case 3: attribute("IS_PROXY", "TRUE"); break;
        case 4: attribute("IS_DEVICE_KEY", "TRUE"); attribute("PARAM_NUM", std::to_string(random.nextInt(3))); break;
        case 5: attribute("IS_DYNAMIC_UDP_PORT", "TRUE"); break;
        default: break;
    }
    if (random.nextInt(4) == 0 && ! roundTrip)
        attribute("IS_PROXY", "TRUE");
    return element + "/>";
}

/** The field's attributes as the codec reads them, for the checker. */
juce::var fieldRecord(const ZGenericFieldDescription& field)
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

/** A variant as the codec's callers pass it: numbers, texts, now and then empty. */
juce::var randomVariant(juce::Random& random)
{
    switch (random.nextInt(10))
    {
        case 0: return {};
        case 1: return juce::String::fromUTF8(pickText(random, { "Hall A", "42abc", "Gr\xc3\xbc\xc3\x9f" "e", "", "ON" }));
        case 2: return (juce::int64) random.nextInt64();
        default: return randomNumber(random);
    }
}

juce::var variantRecord(const juce::var& value)
{
    juce::DynamicObject::Ptr v = new juce::DynamicObject();
    // Texts go as the hex of their UTF-8 bytes: received bytes may hold any character.
    if (value.isString())
        v->setProperty("s", hexOfData(value.toString().toRawUTF8(), (int) value.toString().getNumBytesAsUTF8()));
    else if (! value.isVoid())
        v->setProperty("n", value);
    return v.get();
}

/** Random key or device values of every kind, each with the bytes the list holds for it. */
void addRandomValues(juce::Random& random, ZAttributeValueList& list, int count)
{
    for (int i = 0; i < count; ++i)
    {
        const juce::int32 n = randomNumber(random);
        switch (random.nextInt(13))
        {
            case 0: { const juce::uint8 bytes[] { 0xaa, (juce::uint8) n, 0x01, 0xff, 0x10 }; list.ZaddBinaryValue(bytes, 1 + random.nextInt(5)); break; }
            case 1: list.ZaddUInt8Value((juce::uint8) n); break;
            case 2: list.ZaddUInt16Value((juce::uint16) n); break;
            case 3: list.ZaddUInt32Value((juce::uint32) n); break;
            case 4: list.ZaddUInt64Value((juce::uint64) random.nextInt64()); break;
            case 5: list.ZaddInt8Value((juce::int8) n); break;
            case 6: list.ZaddInt16Value((juce::int16) n); break;
            case 7: list.ZaddInt32Value(n); break;
            case 8: list.ZaddInt64Value(random.nextInt64()); break;
            case 9: list.ZaddDoubleValue(n / 8.0); break;
            case 10: list.ZaddFloatValue((float) n / 4.0f); break;
            case 11: list.ZaddStringValue(juce::String::fromUTF8(pickText(random, { "ab", "Hall A", "", "ON", "Gr\xc3\xbc\xc3\x9f" "e" }))); break;
            default: list.ZaddBoolValue(random.nextBool()); break;
        }
    }
}

/** A key of exactly the bytes a field of the type stages, so that it reaches the wire and reads back. */
void addRoundTripKey(juce::Random& random, ZAttributeValueList& list, int type)
{
    juce::uint8 bytes[8];
    for (auto& b : bytes)
        b = (juce::uint8) random.nextInt(256);
    switch (type)
    {
        case 10: case 14: case 41: list.ZaddBinaryValue(bytes, 1); break;
        case 11: case 15: list.ZaddBinaryValue(bytes, 2); break;
        case 12: case 16: case 19: case 35: list.ZaddBinaryValue(bytes, 4); break;
        case 40: list.ZaddInt32Value(random.nextInt(96 * 96 * 96)); break;
        case 30: list.ZaddStringValue(juce::String::fromUTF8(pickText(random, { "ab", "Hall A", "Gr\xc3\xbc\xc3\x9f" "e", "7" }))); break;
        default: list.ZaddBinaryValue(bytes, 8); break;
    }
}

juce::var listRecord(const ZAttributeValueList& list)
{
    juce::Array<juce::var> values;
    for (int i = 0; i < list.ZgetCount(); ++i)
        values.add(hexOfData(list.ZgetValueData(i), list.ZgetValueSize(i)));
    return values;
}

juce::var stagedRecord(const ZGenericMessage& message)
{
    juce::Array<juce::var> staged, wire;
    for (int i = 0; i < message.ZgetNumFields(); ++i)
    {
        const auto* value = message.ZgetFieldValue(i);
        staged.add(value != nullptr ? juce::var(hexOfData(value, message.ZgetFieldValueLength(i))) : juce::var());
        wire.add(message.ZgetFieldWireLength(i));
    }
    juce::DynamicObject::Ptr record = new juce::DynamicObject();
    record->setProperty("staged", staged);
    record->setProperty("lengths", wire);
    return record.get();
}

/** The key kind that a proxy read sets for a field type (0 where the type sets no key). */
int keyKindOf(int type)
{
    switch (type)
    {
        case 0: return ZAttributeValueList::kindBinary;
        case 10: case 33: case 41: return ZAttributeValueList::kindUInt8;
        case 11: return ZAttributeValueList::kindUInt16;
        case 12: return ZAttributeValueList::kindUInt32;
        case 13: return ZAttributeValueList::kindUInt64;
        case 14: return ZAttributeValueList::kindInt8;
        case 15: return ZAttributeValueList::kindInt16;
        case 16: case 20: case 21: case 22: case 35: case 40: case 42: return ZAttributeValueList::kindInt32;
        case 17: return ZAttributeValueList::kindInt64;
        case 18: case 34: return ZAttributeValueList::kindDouble;
        case 19: return ZAttributeValueList::kindFloat;
        case 30: case 31: case 32: return ZAttributeValueList::kindString;
        default: return 0;
    }
}

/** An identity whose keys have the kinds a proxy read of these key fields sets. */
void addKeysFor(ZDSPGenericParameterID& identity, const ZGenericMessageDescription& description, const juce::Array<int>& keyFields)
{
    for (const int index : keyFields)
    {
        const int type = index >= 0 && index < description.ZgetNumFields() ? description.ZgetField(index)->ZgetType() : 1000;
        switch (keyKindOf(type))
        {
            case ZAttributeValueList::kindBinary: { const juce::uint8 none[] { 0 }; identity.ZaddKeyBinaryValue(none, 1); break; }
            case ZAttributeValueList::kindUInt8: identity.ZaddKeyUInt8Value(0); break;
            case ZAttributeValueList::kindUInt16: identity.ZaddKeyUInt16Value(0); break;
            case ZAttributeValueList::kindUInt32: identity.ZaddKeyUInt32Value(0); break;
            case ZAttributeValueList::kindUInt64: identity.ZaddKeyUInt64Value(0); break;
            case ZAttributeValueList::kindInt8: identity.ZaddKeyInt8Value(0); break;
            case ZAttributeValueList::kindInt16: identity.ZaddKeyInt16Value(0); break;
            case ZAttributeValueList::kindInt64: identity.ZaddKeyInt64Value(0); break;
            case ZAttributeValueList::kindDouble: identity.ZaddKeyDoubleValue(0); break;
            case ZAttributeValueList::kindFloat: identity.ZaddKeyFloatValue(0); break;
            case ZAttributeValueList::kindString: identity.ZaddTextValue("-"); break;
            default: identity.ZaddKeyInt32Value(-7); break;
        }
    }
}

/** Interprets the bytes with a fresh message and reads them through a random proxy. */
juce::var interpretedRecord(juce::Random& random, const ZGenericMessageDescription& description, const juce::MemoryBlock& bytes)
{
    ZGenericMessage message(&description);
    const bool match = message.ZinterpretMessageBuffer(bytes.getData(), (int) bytes.getSize());
    auto record = stagedRecord(message);
    record.getDynamicObject()->setProperty("bytes", hexOfData(bytes.getData(), (int) bytes.getSize()));
    record.getDynamicObject()->setProperty("match", match);

    juce::Array<int> keyFields;
    for (int i = random.nextInt(4); i > 0; --i)
        keyFields.add(random.nextInt(description.ZgetNumFields() + 2));
    ZGenericProcessProxy proxy;
    proxy.ZsetKeyFields(keyFields);
    proxy.ZsetValueField(random.nextInt(description.ZgetNumFields() + 1));
    proxy.ZsetValueBitMask(random.nextInt(3) == 0 ? (juce::uint8) random.nextInt(256) : 0);
    proxy.ZsetValueBitShift((juce::uint8) random.nextInt(40));

    ZDSPGenericParameterID identity;
    addKeysFor(identity, description, keyFields);
    const auto initialKeys = listRecord(identity.ZgetKeyValues());
    juce::var value("unset");
    message.ZreadMessageProxyParam(&proxy, &identity, value);

    juce::Array<juce::var> keyList;
    for (const int index : keyFields)
        keyList.add(index);
    juce::DynamicObject::Ptr read = new juce::DynamicObject();
    read->setProperty("keyFields", keyList);
    read->setProperty("valueField", proxy.ZgetValueField());
    read->setProperty("mask", (int) proxy.ZgetValueBitMask());
    read->setProperty("shift", (int) proxy.ZgetValueBitShift());
    read->setProperty("initialKeys", initialKeys);
    read->setProperty("keys", listRecord(identity.ZgetKeyValues()));
    read->setProperty("value", variantRecord(value));
    record.getDynamicObject()->setProperty("proxy", read.get());
    return record;
}

/** The received forms of a generated message: as sent, cut short, with one byte changed. */
std::vector<juce::MemoryBlock> receivedForms(juce::Random& random, const juce::uint8* wire, int length)
{
    std::vector<juce::MemoryBlock> forms;
    forms.emplace_back(wire, (size_t) length);
    if (length > 0)
    {
        forms.emplace_back(wire, (size_t) random.nextInt(length));
        juce::MemoryBlock changed(wire, (size_t) length);
        const auto at = (size_t) random.nextInt(length);
        changed[at] = (char) (random.nextBool() ? changed[at] + 1 : pick(random, { 0x0D, 0x3B, 0x2C, 0x00, 0x2D, 0x2E }));
        forms.push_back(changed);
    }
    return forms;
}

constexpr auto checkerScript = R"PY(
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

with open(data_path) as f:
    data = json.load(f)
table = {int(k): v for k, v in data["table"].items()}
mismatches, counts = [], {"cases": 0, "generated": 0, "interpreted": 0, "matched": 0, "formatted": 0, "roundtrips": 0}

reported = set()

def check(index, what, ours, theirs):
    if ours != theirs and len(mismatches) < 40:
        if index not in reported:
            reported.add(index)
            mismatches.append("case %d: %s sent as %s" % (index, data["cases"][index]["xml"], data["cases"][index]["wire"]))
        mismatches.append("case %d %s: program %r, checker %r" % (index, what, theirs, ours))

for index, c in enumerate(data["cases"]):
    counts["cases"] += 1
    fields = c["fields"]
    staged, counter = load(c, table)
    check(index, "counter", counter, c["counterAfter"])
    check(index, "load", staged is not None, c["loaded"])
    if staged is None:
        check(index, "refused generation", None, c["wire"])
        continue
    check(index, "staged", [v.hex(" ") if v else None for v in staged], c["sent"]["staged"])
    wire, lengths = generate(fields, staged)
    check(index, "wire", wire.hex(" ") if wire is not None else None, c["wire"])
    if wire is None: continue
    counts["generated"] += 1
    counts["formatted"] += sum(1 for f in fields if f["fmt"] and f["w"] > 0 and f["t"] in (34, 35))
    check(index, "wire lengths", lengths, c["sent"]["lengths"])
    for form in c["received"]:
        counts["interpreted"] += 1
        result = interpret(fields, h(form["bytes"]))
        if result is None:
            check(index, "oversized interpretation", False, form["match"])
            continue
        match, got, got_lengths = result
        counts["matched"] += match
        check(index, "match of %s" % form["bytes"], match, form["match"])
        check(index, "received staged of %s" % form["bytes"], [v.hex(" ") if v else None for v in got], form["staged"])
        check(index, "received lengths of %s" % form["bytes"], got_lengths, form["lengths"])
        proxy = form["proxy"]
        initial = [k for k in proxy["initialKeys"]]
        keys, value = read_proxy(fields, got, proxy, table, initial)
        check(index, "proxy keys", keys, proxy["keys"])
        check(index, "proxy value", value, proxy["value"])
    if c["roundTrip"]:
        counts["roundtrips"] += 1
        first = c["received"][0]
        check(index, "round trip match", True, first["match"])
        check(index, "round trip staged", [v.hex(" ") if v else None for v in staged], first["staged"])

print(" ".join("%s %d" % item for item in counts.items()))
for line in mismatches:
    print(line)
)PY";
} // namespace

// An independent encoder and decoder, written in python from the field and checksum tables, must
// give the same staged values, wire bytes, matches and proxy reads as the codec on random messages;
// messages whose fields delimit themselves read back to what was staged.
TEST(ZGenericMessageCrossCheck, encodingDecodingAndProxyReadsAgreeWithPython)
{
    ZGenericStringTableMap tables;
    auto table = std::make_unique<ZGenericStringToValueTable>();
    table->ZsetTableID(3);
    juce::DynamicObject::Ptr tableRecord = new juce::DynamicObject();
    for (const auto& [number, text] : { std::pair { 0, "OFF" }, { 1, "ON" }, { 2, "Hall A" }, { -5, "x" } })
    {
        table->ZaddNumber(number);
        table->ZsetText(number, text);
        tableRecord->setProperty(juce::String(number), text);
    }
    tables[3] = std::move(table);

    juce::Random random(0x33c4ec);
    juce::Array<juce::var> cases;
    for (int c = 0; c < 2000; ++c)
    {
        const bool roundTrip = c % 4 == 0;
        std::string fields;
        int numKeys = 0;
        for (int i = 1 + random.nextInt(roundTrip ? 6 : 9); i > 0; --i)
            fields += randomField(random, roundTrip, numKeys);
        const auto description = ZProtocolTest::loaded<ZGenericMessageDescription>("<MSG ID=\"1\">" + fields + "</MSG>");
        description->ZlinkStringTables(tables);

        ZDSPGenericParameterID identity;
        bool changed = false;
        identity.ZsetDecimal(random.nextInt(4), changed);
        if (roundTrip)
            for (int i = 0; i < description->ZgetNumFields(); ++i)
                if (const auto* field = description->ZgetField(i); field->ZisKey())
                    addRoundTripKey(random, identity.ZgetKeyValues(), field->ZgetType());
        if (! roundTrip)
            addRandomValues(random, identity.ZgetKeyValues(), random.nextInt(6));
        addRandomValues(random, identity.ZgetDeviceAttributes(), random.nextInt(3));

        juce::Array<juce::var> proxies;
        for (int i = roundTrip ? 9 : random.nextInt(4); i > 0; --i)
            proxies.add(randomVariant(random));
        const bool withProxies = roundTrip || random.nextInt(4) > 0;
        const auto value = randomVariant(random);
        const auto port = random.nextBool() ? juce::var(pick(random, { 4002, 0, 65535 })) : juce::var();
        const juce::int32 counterBefore = random.nextInt(5) == 0 ? 2147483647 - random.nextInt(2) : randomNumber(random);

        juce::DynamicObject::Ptr record = new juce::DynamicObject();
        juce::Array<juce::var> fieldRecords;
        for (int i = 0; i < description->ZgetNumFields(); ++i)
            fieldRecords.add(fieldRecord(*description->ZgetField(i)));
        record->setProperty("fields", fieldRecords);
        record->setProperty("xml", juce::String(fields));
        record->setProperty("roundTrip", roundTrip);
        record->setProperty("decimals", identity.ZgetDecimal());
        record->setProperty("keys", listRecord(identity.ZgetKeyValues()));
        record->setProperty("device", listRecord(identity.ZgetDeviceAttributes()));
        juce::Array<juce::var> proxyRecords;
        for (const auto& proxy : proxies)
            proxyRecords.add(variantRecord(proxy));
        record->setProperty("proxies", withProxies ? juce::var(proxyRecords) : juce::var());
        record->setProperty("value", variantRecord(value));
        record->setProperty("port", variantRecord(port));
        record->setProperty("counter", counterBefore);

        ZGenericMessage message(description.get());
        juce::int32 counter = counterBefore;
        const bool loaded = message.ZloadMessageParamID(&identity, withProxies ? &proxies : nullptr, value, port, counter);
        record->setProperty("loaded", loaded);
        record->setProperty("counterAfter", counter);
        int length = 0;
        const auto* wire = message.ZgenerateMessageBuffer(length);
        record->setProperty("wire", wire != nullptr ? juce::var(hexOfData(wire, length)) : juce::var());
        record->setProperty("sent", stagedRecord(message));

        juce::Array<juce::var> received;
        if (wire != nullptr)
            for (const auto& form : receivedForms(random, wire, length))
            {
                auto interpreted = interpretedRecord(random, *description, form);
                received.add(interpreted);
            }
        record->setProperty("received", received);
        cases.add(record.get());
    }

    ZTempFolder folder;
    const auto data = folder.ZgetChildFile("cases.json");
    juce::DynamicObject::Ptr root = new juce::DynamicObject();
    root->setProperty("cases", cases);
    root->setProperty("table", tableRecord.get());
    ASSERT_TRUE(data.replaceWithText(juce::JSON::toString(juce::var(root.get()), true)));

    juce::uint32 exitCode = 0;
    const auto output = ZrunPython("data_path = " + juce::JSON::toString(data.getFullPathName()) + checkerScript, exitCode);
    ASSERT_EQ(exitCode, 0u) << output;
    const auto lines = juce::StringArray::fromLines(output.trim());
    const auto figures = juce::StringArray::fromTokens(lines[0], " ", "");
    ASSERT_EQ(figures.size(), 12) << output;
    EXPECT_EQ(figures[1].getIntValue(), 2000) << output;
    EXPECT_GT(figures[3].getIntValue(), 1800) << "messages generated: " << output;
    EXPECT_GT(figures[7].getIntValue(), 4000) << "received forms that matched: " << output;
    EXPECT_GT(figures[9].getIntValue(), 200) << "formatted fields: " << output;
    EXPECT_GT(figures[11].getIntValue(), 450) << "round trips: " << output;
    EXPECT_EQ(lines.size(), 1) << output;
}
