#include "ZGenericMessageChecker.h"
#include "ZProtocolTestSupport.h"
#include "ZTestSupport.h"
#include "dspdata/ZDSPGenericParameterID.h"
#include "thirdparty/protocol/ZGenericMessage.h"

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
        v->setProperty(
            "s", ZMessageChecker::hexOfData(value.toString().toRawUTF8(), (int) value.toString().getNumBytesAsUTF8()));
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

juce::var stagedRecord(const ZGenericMessage& message)
{
    juce::Array<juce::var> staged, wire;
    for (int i = 0; i < message.ZgetNumFields(); ++i)
    {
        const auto* value = message.ZgetFieldValue(i);
        staged.add(value != nullptr ? juce::var(ZMessageChecker::hexOfData(value, message.ZgetFieldValueLength(i)))
                                    : juce::var());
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
    record.getDynamicObject()->setProperty("bytes", ZMessageChecker::hexOfData(bytes.getData(), (int) bytes.getSize()));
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
    const auto initialKeys = ZMessageChecker::listRecord(identity.ZgetKeyValues());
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
    read->setProperty("keys", ZMessageChecker::listRecord(identity.ZgetKeyValues()));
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

constexpr auto checkerMain = R"PY(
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
            fieldRecords.add(ZMessageChecker::fieldRecord(*description->ZgetField(i)));
        record->setProperty("fields", fieldRecords);
        record->setProperty("xml", juce::String(fields));
        record->setProperty("roundTrip", roundTrip);
        record->setProperty("decimals", identity.ZgetDecimal());
        record->setProperty("keys", ZMessageChecker::listRecord(identity.ZgetKeyValues()));
        record->setProperty("device", ZMessageChecker::listRecord(identity.ZgetDeviceAttributes()));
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
        record->setProperty("wire",
                            wire != nullptr ? juce::var(ZMessageChecker::hexOfData(wire, length)) : juce::var());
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
    const auto output = ZrunPython("data_path = " + juce::JSON::toString(data.getFullPathName())
                                       + ZMessageChecker::functions + checkerMain,
                                   exitCode);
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
