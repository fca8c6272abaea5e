#include "ZCodecFuzzTargets.h"

#include "dspdata/ZDSPGenericParameterID.h"
#include "thirdparty/protocol/ZGenericMessage.h"

#include <array>
#include <vector>

namespace ZFuzz
{
namespace
{
constexpr std::array<int, 26> fieldTypes { 0, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 30,
                                           31, 32, 33, 34, 35, 40, 41, 42, 100, 1000, 7 };

/** Takes the input's bytes in order; past the end every byte reads 0. */
struct Reader
{
    const std::uint8_t* data;
    std::size_t size;
    std::size_t at = 0;

    std::uint8_t next() noexcept { return at < size ? data[at++] : 0; }
    juce::int32 next32() noexcept
    {
        juce::uint32 value = 0;
        for (int i = 0; i < 4; ++i)
            value = (value << 8) | next();
        return (juce::int32) value;
    }

    /** Up to 31 bytes as a text (a zero byte becomes a blank: the attribute texts hold none). */
    juce::String text(int length)
    {
        juce::String result;
        for (int i = 0; i < length; ++i)
        {
            const auto b = next();
            result += juce::String::charToString((juce::juce_wchar) (b == 0 ? ' ' : b));
        }
        return result;
    }
};

/** Field bit flags of the input. */
enum : std::uint8_t
{
    littleEndian = 1,
    readTerminator = 2,
    writeTerminator = 4,
    validate = 8,
    checksumCovered = 16
};

/** Everything but the received bytes. */
struct Parsed
{
    std::unique_ptr<ZGenericMessageDescription> description;
    ZDSPGenericParameterID identity;
    juce::Array<juce::var> proxyValues;
    juce::var value, port;
    juce::int32 counter = 0;
    ZGenericProcessProxy proxy;
};

std::unique_ptr<Parsed> parse(Reader& in, const ZGenericStringTableMap& tables)
{
    auto parsed = std::make_unique<Parsed>();
    juce::XmlElement message("MSG");
    message.setAttribute("ID", 1);
    const int numFields = in.next() % 17;
    for (int i = 0; i < numFields; ++i)
    {
        auto* field = message.createNewChildElement("FIELD");
        field->setAttribute("ID", i);
        field->setAttribute("FIELD_D_TYPE", fieldTypes[in.next() % fieldTypes.size()]);
        field->setAttribute("WIDTH", (int) (juce::int8) in.next());
        const auto flags = in.next();
        const auto truth = [&](const char* key, std::uint8_t flag) { if ((flags & flag) != 0) field->setAttribute(key, "TRUE"); };
        truth("BYTE_ORDER_LE", littleEndian);
        truth("READ_TERM", readTerminator);
        truth("WRITE_TERM", writeTerminator);
        truth("VALIDATE", validate);
        truth("CS_REQ", checksumCovered);
        static const char* const roles[] { nullptr, "IS_KEY", "IS_DEVICE_KEY", "IS_VALUE", "IS_PROXY", "IS_DYNAMIC_UDP_PORT", "IS_SEQUENCE_NUMBER", "IS_KEY" };
        if (const auto* role = roles[flags >> 5])
            field->setAttribute(role, "TRUE");
        if ((flags >> 5) == 7)
            field->setAttribute("IS_PROXY", "TRUE");
        field->setAttribute("TERM_BYTE", juce::String::toHexString((int) in.next()));
        const auto checksum = in.next();
        field->setAttribute("CS_TYPE", checksum & 7);
        field->setAttribute("VALUE_NUM_DEC", (checksum >> 3) - 8);
        field->setAttribute("PARAM_NUM", (int) (juce::int8) in.next());
        const auto defined = in.next();
        if ((defined & 0x80) != 0)
            field->setAttribute("STRING_LOOKUP_TABLE", 3);
        if ((defined & 0x1F) != 0)
            field->setAttribute("DEFINED_V", in.text(defined & 0x1F));
        if (const int formatLength = in.next() & 0x1F; formatLength != 0)
            field->setAttribute("STR_FORMAT", in.text(formatLength));
    }
    parsed->description = std::make_unique<ZGenericMessageDescription>();
    parsed->description->ZloadXML(message);
    parsed->description->ZlinkStringTables(tables);

    bool changed = false;
    parsed->identity.ZsetDecimal(in.next() % 12 - 2, changed);
    auto& keys = parsed->identity;
    keys.ZaddKeyUInt8Value(in.next());
    keys.ZaddKeyUInt16Value((juce::uint16) in.next32());
    keys.ZaddKeyInt32Value(in.next32());
    keys.ZaddKeyDoubleValue((double) in.next32() / 7.0);
    keys.ZaddTextValue(in.text(in.next() & 7));
    const std::uint8_t binary[] { in.next(), in.next(), in.next() };
    keys.ZaddKeyBinaryValue(binary, 3);
    keys.ZaddKeyInt64Value((juce::int64) in.next32() << 16);
    parsed->identity.ZgetDeviceAttributes().ZaddStringValue("device");
    parsed->identity.ZgetDeviceAttributes().ZaddUInt8Value(in.next());

    parsed->value = in.next() >= 224 ? juce::var(in.text(in.next() & 15)) : juce::var(in.next32());
    parsed->port = (int) (juce::uint16) in.next32();
    parsed->counter = in.next32();
    for (int i = in.next() % 4; i > 0; --i)
        parsed->proxyValues.add(in.next32());

    juce::Array<int> keyFields;
    for (int i = in.next() % 6; i > 0; --i)
        keyFields.add(in.next() % (numFields + 3) - 2);
    parsed->proxy.ZsetKeyFields(keyFields);
    parsed->proxy.ZsetValueField(in.next() % (numFields + 2) - 1);
    parsed->proxy.ZsetValueBitMask(in.next());
    parsed->proxy.ZsetValueBitShift(in.next());
    return parsed;
}

const ZGenericStringTableMap& stringTables()
{
    static const ZGenericStringTableMap tables = []
    {
        ZGenericStringTableMap map;
        auto table = std::make_unique<ZGenericStringToValueTable>();
        table->ZsetTableID(3);
        table->ZaddNumber(1);
        table->ZsetText(1, "ON");
        table->ZaddNumber(0);
        table->ZsetText(0, "OFF");
        map[3] = std::move(table);
        return map;
    }();
    return tables;
}

/** Interprets the bytes and reads them through the proxy; what broke, if anything. */
std::string interpretAndRead(Parsed& parsed, const std::uint8_t* bytes, int length)
{
    ZGenericMessage matcher(parsed.description.get());
    matcher.ZinterpretMessageBuffer(bytes, length);
    int consumed = 0, staged = 0;
    for (int i = 0; i < matcher.ZgetNumFields(); ++i)
    {
        consumed += matcher.ZgetFieldWireLength(i);
        staged += matcher.ZgetFieldValueLength(i);
    }
    if (consumed > length)
        return "fields took " + std::to_string(consumed) + " of " + std::to_string(length) + " received bytes";
    if (staged > ZGenericMessage::areaSize)
        return "staged values exceed the staging area";
    juce::var value;
    matcher.ZreadMessageProxyParam(&parsed.proxy, &parsed.identity, value);
    return {};
}

/** A field of the input layout. */
std::string field(int typeIndex, int width, std::uint8_t flags, std::uint8_t terminator = 0x0D, int checksumType = 0,
                  int paramNum = -1, const std::string& defined = {}, const std::string& format = {})
{
    std::string bytes { (char) typeIndex, (char) width, (char) flags, (char) terminator, (char) (checksumType | (8 << 3)),
                        (char) paramNum, (char) defined.size() };
    bytes += defined;
    bytes += (char) format.size();
    return bytes + format;
}

int typeIndex(int type)
{
    for (size_t i = 0; i < fieldTypes.size(); ++i)
        if (fieldTypes[i] == type)
            return (int) i;
    return (int) fieldTypes.size() - 1;
}

constexpr std::uint8_t keyRole = 1 << 5, valueRole = 3 << 5, proxyRole = 4 << 5, sequenceRole = 6 << 5;
} // namespace

std::string ZrunCodecTarget(const std::uint8_t* data, std::size_t size)
{
    Reader in { data, size };
    auto parsed = parse(in, stringTables());

    ZGenericMessage message(parsed->description.get());
    message.ZloadMessageParamID(&parsed->identity, &parsed->proxyValues, parsed->value, parsed->port, parsed->counter);
    int length = -1;
    if (const auto* wire = message.ZgenerateMessageBuffer(length))
    {
        int fieldBytes = 0;
        for (int i = 0; i < message.ZgetNumFields(); ++i)
            fieldBytes += message.ZgetFieldWireLength(i);
        if (length < 0 || length > ZGenericMessage::areaSize || fieldBytes != length || wire != message.ZgetMessageBuffer())
            return "generated " + std::to_string(length) + " bytes, fields " + std::to_string(fieldBytes);
        // The generated bytes are held in a buffer of their own size, so a read past them is seen.
        const std::vector<std::uint8_t> sent(wire, wire + length);
        if (auto broken = interpretAndRead(*parsed, sent.data(), length); ! broken.empty())
            return "own message: " + broken;
    }
    else if (length != 0)
        return "refused generation gave a length";

    const auto receivedLength = (int) std::min<std::size_t>(size - std::min(in.at, size), 4096);
    return interpretAndRead(*parsed, data + std::min(in.at, size), receivedLength);
}

void ZwriteCodecSeeds(const juce::File& folder)
{
    // The header after the fields: decimals, key values, the value, port, counter, proxy values and
    // the proxy (three key fields, the value field, no mask).
    const auto header = [](int numFields)
    {
        std::string bytes { 3, 5, 0, 0, 1, 2, 0, 0, 0, 7, 0, 0, 0, 9, 2, 'a', 'b', 1, 2, 3, 0, 0, 0, 1, (char) 200,
                            0, 0, 0, 0x04, (char) 0xD2, 0, 0, 0x0F, (char) 0xA2, 0, 0, 0, 5, 1, 0, 0, 0, 4, 3,
                            2, 3, (char) (numFields + 1), 1, 0, 0 };
        return bytes;
    };
    const std::vector<std::vector<std::string>> messages {
        { field(typeIndex(30), 9, checksumCovered, 0, 2, -1, "123456789"), field(typeIndex(100), 2, 0, 0, 2) },
        { field(typeIndex(40), -1, valueRole), field(typeIndex(11), -1, valueRole | littleEndian), field(typeIndex(42), -1, keyRole, 0, 0, 0) },
        { field(typeIndex(31), 6, 0, 0, 0, -1, "ab"), field(typeIndex(30), -1, writeTerminator | readTerminator | keyRole, 0x0D, 0, 4),
          field(typeIndex(10), -1, sequenceRole), field(typeIndex(10), -1, sequenceRole) },
        { field(typeIndex(35), 6, valueRole | checksumCovered, 0, 1, -1, {}, "%06d"), field(typeIndex(34), 8, valueRole | checksumCovered, 0, 1, -1, {}, "%.2f"),
          field(typeIndex(100), 1, 0, 0, 1) },
        { field(typeIndex(20), -1, valueRole | writeTerminator | readTerminator, 0x3B), field(typeIndex(21), 3, valueRole),
          field(typeIndex(22), -1, valueRole | checksumCovered, 0x3B, 3), field(typeIndex(33), -1, keyRole | checksumCovered, 0x3B, 3, 0),
          field(typeIndex(100), 1, 0, 0, 3) },
        { field(typeIndex(0), 3, validate | checksumCovered, 0, 0, -1, "aa 55"), field(typeIndex(18), -1, valueRole | checksumCovered),
          field(typeIndex(19), -1, proxyRole | checksumCovered), field(typeIndex(17), -1, keyRole | checksumCovered, 0, 0, 6),
          field(typeIndex(32), -1, valueRole | writeTerminator, 0x0D), field(typeIndex(100), 3, 0, 0, 0) },
    };
    folder.createDirectory();
    int index = 0;
    for (const auto& fields : messages)
    {
        std::string input(1, (char) fields.size());
        for (const auto& f : fields)
            input += f;
        input += header((int) fields.size());

        Reader in { reinterpret_cast<const std::uint8_t*>(input.data()), input.size() };
        auto parsed = parse(in, stringTables());
        ZGenericMessage message(parsed->description.get());
        message.ZloadMessageParamID(&parsed->identity, &parsed->proxyValues, parsed->value, parsed->port, parsed->counter);
        int length = 0;
        if (const auto* wire = message.ZgenerateMessageBuffer(length))
            input.append(reinterpret_cast<const char*>(wire), (size_t) length);
        folder.getChildFile("message" + juce::String(index++)).replaceWithData(input.data(), input.size());
    }
}
} // namespace ZFuzz
