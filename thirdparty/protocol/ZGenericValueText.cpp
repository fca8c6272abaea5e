#include "thirdparty/protocol/ZGenericValueText.h"

#include "app/ZNumberReading.h"
#include "app/ZTextUtilities.h"
#include "thirdparty/protocol/ZGenericTypes.h"

#include <cstring>
#include <limits>
#include <string_view>

namespace
{
/** The text's UTF-8 bytes, as the number reader takes them. */
std::string_view bytesOf(const juce::String& text) noexcept
{
    const char* bytes = text.toRawUTF8();
    return { bytes, std::strlen(bytes) };
}

template <typename Number>
void appendLittleEndian(juce::MemoryBlock& block, Number value)
{
    if constexpr (std::is_floating_point_v<Number>)
    {
        using Bits = std::conditional_t<sizeof(Number) == 8, juce::uint64, juce::uint32>;
        Bits bits;
        std::memcpy(&bits, &value, sizeof(bits));
        appendLittleEndian(block, bits);
    }
    else
    {
        juce::uint8 bytes[sizeof(Number)];
        using Unsigned = std::make_unsigned_t<Number>;
        auto bits = (Unsigned) value;
        for (size_t i = 0; i < sizeof(Number); ++i, bits = (Unsigned) (bits >> 8))
            bytes[i] = (juce::uint8) (bits & 0xFF);
        block.append(bytes, sizeof(bytes));
    }
}

/** True when the text is the word in any ASCII letter case (no other case folding, so no
    look-alike character passes). */
bool equalsWordIgnoringCase(const juce::String& text, const char* word) noexcept
{
    auto p = text.getCharPointer();
    for (; *word != 0; ++word, ++p)
    {
        const auto c = *p;
        const auto upper = (c >= 'a' && c <= 'z') ? c - ('a' - 'A') : c;
        if (upper != (juce::juce_wchar) (unsigned char) *word)
            return false;
    }
    return p.isEmpty();
}

//==============================================================================
/** What a value text of a field or parameter type must look like. */
enum class Rule
{
    byteList,
    unsigned8,
    unsigned16,
    unsigned32,
    anyInteger,
    signed8,
    signed16,
    signed32,
    real,
    trueFalse,
    yesNo,
    onOff,
    zeroOne,
    text,
    unknown
};

Rule ruleOfFieldType(int fieldType) noexcept
{
    switch (fieldType)
    {
        case Z_FIELD_BINARY: return Rule::byteList;
        case Z_FIELD_UINT8: case Z_FIELD_ASCII_HEX_BYTE: return Rule::unsigned8;
        case Z_FIELD_UINT16: return Rule::unsigned16;
        case Z_FIELD_UINT32: return Rule::unsigned32;
        case Z_FIELD_UINT64: case Z_FIELD_INT64: return Rule::anyInteger;
        case Z_FIELD_INT8: return Rule::signed8;
        case Z_FIELD_INT16: return Rule::signed16;
        case Z_FIELD_INT32: case Z_FIELD_ASCII_INT32: return Rule::signed32;
        case Z_FIELD_DOUBLE: case Z_FIELD_FLOAT: case Z_FIELD_ASCII_DOUBLE: return Rule::real;
        case Z_FIELD_BOOL_TRUE_FALSE: return Rule::trueFalse;
        case Z_FIELD_BOOL_YES_NO: return Rule::yesNo;
        case Z_FIELD_BOOL_ON_OFF: return Rule::onOff;
        case Z_FIELD_ASCII: case Z_FIELD_QUOTED_ASCII: case Z_FIELD_DOUBLE_QUOTED_ASCII: return Rule::text;
        default: return Rule::unknown;
    }
}

Rule ruleOfParamType(int paramType) noexcept
{
    switch (paramType)
    {
        case Z_BINARY: return Rule::byteList;
        case Z_UINT8: return Rule::unsigned8;
        case Z_UINT16: return Rule::unsigned16;
        case Z_UINT32: return Rule::unsigned32;
        case Z_UINT64: case Z_INT64: return Rule::anyInteger;
        case Z_INT8: return Rule::signed8;
        case Z_INT16: return Rule::signed16;
        case Z_INT32: return Rule::signed32;
        case Z_DOUBLE: case Z_FLOAT: return Rule::real;
        case Z_BOOL: return Rule::zeroOne;
        case Z_STRING: return Rule::text;
        default: return Rule::unknown;
    }
}

/** The limits of an integer rule and the texts its messages name. The upper texts of the 16- and
    32-bit rules say one more than the limit; the messages have always read so. */
struct IntegerRange
{
    juce::int64 lowest, highest;
    const char* lowestText;
    const char* highestText;
};

bool checkRange(const juce::String& text, const IntegerRange& range, juce::String& message)
{
    if (! ZisIntegerText(text))
    {
        message = "Value contain non-decimal characters.";
        return false;
    }

    // Read in 64 bits (saturating), so a text beyond 32 bits counts as out of range.
    const auto value = ZreadInt64Text(text);
    if (value < range.lowest)
    {
        message = juce::String("Value cannot be less than ") + range.lowestText + ".";
        return false;
    }
    if (value > range.highest)
    {
        message = juce::String("Value cannot be greater than ") + range.highestText + ".";
        return false;
    }
    return true;
}

bool fail(juce::String& message, const char* text)
{
    message = text;
    return false;
}

bool checkRule(Rule rule, const juce::String& text, juce::String& message, const char* byteListMessage,
               const char* unknownMessage)
{
    switch (rule)
    {
        case Rule::byteList: return ZisHexText(text) || fail(message, byteListMessage);
        case Rule::unsigned8: return checkRange(text, { 0, 255, "0", "255" }, message);
        case Rule::unsigned16: return checkRange(text, { 0, 65535, "0", "65536" }, message);
        case Rule::unsigned32: return checkRange(text, { 0, 4294967295LL, "0", "4294967296" }, message);
        case Rule::signed8: return checkRange(text, { -128, 127, "-128", "127" }, message);
        case Rule::signed16: return checkRange(text, { -32768, 32767, "-32768", "32768" }, message);
        case Rule::signed32:
            return checkRange(text, { -2147483648LL, 2147483647LL, "-2147483648", "2147483648" }, message);
        case Rule::anyInteger: return ZisIntegerText(text) || fail(message, "Value contain non-decimal characters.");
        case Rule::real: return ZisDecimalText(text) || fail(message, "Value contain non-double value characters.");
        case Rule::trueFalse:
            return equalsWordIgnoringCase(text, "TRUE") || equalsWordIgnoringCase(text, "FALSE")
                   || fail(message, "Value can only be \"True\" or \"False\".");
        case Rule::yesNo:
            return equalsWordIgnoringCase(text, "YES") || equalsWordIgnoringCase(text, "NO")
                   || fail(message, "Value can only be \"Yes\" or \"No\".");
        case Rule::onOff:
            return equalsWordIgnoringCase(text, "ON") || equalsWordIgnoringCase(text, "OFF")
                   || fail(message, "Value can only be \"On\" or \"Off\".");
        case Rule::zeroOne:
            if (text.isEmpty())
                return fail(message, "Value cannot be empty string.");
            return text == "0" || text == "1" || fail(message, "Value should be either be \"0\" or \"1\".");
        case Rule::text: return text.isNotEmpty() || fail(message, "Value cannot be empty string.");
        case Rule::unknown: break;
    }
    return fail(message, unknownMessage);
}

constexpr const char* parameterByteListMessage =
    "Value contains non hex data. Proper format shoudl be space separated Hex value \"FF FF FF\"";
} // namespace

//==============================================================================
int ZreadIntegerText(const juce::String& text) noexcept
{
    return (int) juce::jlimit<juce::int64>(std::numeric_limits<int>::min(), std::numeric_limits<int>::max(),
                                           ZreadInt64Text(text));
}

juce::int64 ZreadInt64Text(const juce::String& text) noexcept
{
    juce::int64 value = 0;
    ZparseInteger(bytesOf(text), value); // out of range: the bound, as documented
    return value;
}

juce::uint64 ZreadUInt64Text(const juce::String& text)
{
    juce::int64 value = 0;
    if (ZparseInteger(bytesOf(text), value) || value < 0)
        return (juce::uint64) value; // a negative value as its two's complement

    // Beyond the signed range: the unsigned digits (saturated at 2^64 - 1, logged).
    return ZreadUInt64(text, "unsigned 64-bit value");
}

double ZreadRealText(const juce::String& text)
{
    double value = 0.0;
    if (! ZparseReal(bytesOf(text), value) && value == 0.0)
        return 0.0; // NaN
    return value;
}

float ZreadFloatText(const juce::String& text)
{
    constexpr double largest = std::numeric_limits<float>::max();
    return (float) juce::jlimit(-largest, largest, ZreadRealText(text));
}

//==============================================================================
juce::MemoryBlock ZparseByteListText(const juce::String& text)
{
    juce::MemoryBlock bytes;
    bool inPiece = false;
    juce::uint8 value = 0;

    for (auto p = text.getCharPointer();; ++p)
    {
        const auto c = *p;
        if (c == 0 || c == ' ' || c == '\n' || c == '\r' || c == '\t')
        {
            if (inPiece)
                bytes.append(&value, 1);
            inPiece = false;
            value = 0;
            if (c == 0)
                break;
            continue;
        }

        inPiece = true;
        const int digit = ZhexDigitValue(c);
        if (digit >= 0)
            value = (juce::uint8) ((value << 4) | digit); // only the last two digits stay
    }

    return bytes;
}

juce::MemoryBlock ZparsePrefixedByteListText(const juce::String& text)
{
    return ZparseByteListText(text.replace("0x", " "));
}

juce::MemoryBlock ZparseHardcodedValueText(const juce::String& text, int fieldType)
{
    if (text.isEmpty())
        return {};

    if (ZisTextFieldType(fieldType))
        return juce::MemoryBlock(text.toRawUTF8(), text.getNumBytesAsUTF8());

    return ZparseByteListText(text);
}

juce::String ZgetHardcodedValueText(int fieldType, const void* bytes, int numBytes)
{
    if (bytes == nullptr || numBytes <= 0)
        return {};

    if (ZisTextFieldType(fieldType))
        return ZtextFromUTF8Bytes(bytes, numBytes);

    return ZgetHexBytesText(numBytes, bytes);
}

juce::MemoryBlock ZmakeDefinedValueBytes(const juce::String& text, int fieldType)
{
    juce::MemoryBlock bytes;
    switch (fieldType)
    {
        case Z_FIELD_BINARY: return ZparseByteListText(text);
        case Z_FIELD_UINT8: case Z_FIELD_INT8: case Z_FIELD_ASCII_HEX_BYTE:
            appendLittleEndian(bytes, (juce::uint8) ZreadInt64Text(text));
            break;
        case Z_FIELD_UINT16: case Z_FIELD_INT16:
            appendLittleEndian(bytes, (juce::uint16) ZreadInt64Text(text));
            break;
        case Z_FIELD_UINT32: case Z_FIELD_INT32: case Z_FIELD_ASCII_INT32:
            appendLittleEndian(bytes, (juce::uint32) ZreadInt64Text(text));
            break;
        case Z_FIELD_UINT64: case Z_FIELD_INT64:
            appendLittleEndian(bytes, ZreadUInt64Text(text));
            break;
        case Z_FIELD_DOUBLE: case Z_FIELD_ASCII_DOUBLE:
            appendLittleEndian(bytes, ZreadRealText(text));
            break;
        case Z_FIELD_FLOAT:
            appendLittleEndian(bytes, ZreadFloatText(text));
            break;
        case Z_FIELD_BOOL_TRUE_FALSE:
            appendLittleEndian(bytes, (juce::int32) (equalsWordIgnoringCase(text, "TRUE") ? 1 : 0));
            break;
        case Z_FIELD_BOOL_YES_NO:
            appendLittleEndian(bytes, (juce::int32) (equalsWordIgnoringCase(text, "YES") ? 1 : 0));
            break;
        case Z_FIELD_BOOL_ON_OFF:
            appendLittleEndian(bytes, (juce::int32) (equalsWordIgnoringCase(text, "ON") ? 1 : 0));
            break;
        case Z_FIELD_ASCII: case Z_FIELD_QUOTED_ASCII: case Z_FIELD_DOUBLE_QUOTED_ASCII:
            return ZparseHardcodedValueText(text, fieldType);
        default:
            break;
    }
    return bytes;
}

//==============================================================================
int ZgetFieldTypeForParamType(int paramType) noexcept
{
    switch (paramType)
    {
        case Z_BINARY: case Z_BOOL: return Z_FIELD_BINARY;
        case Z_UINT8: return Z_FIELD_UINT8;
        case Z_UINT16: return Z_FIELD_UINT16;
        case Z_UINT32: return Z_FIELD_UINT32;
        case Z_UINT64: return Z_FIELD_UINT64;
        case Z_INT8: return Z_FIELD_INT8;
        case Z_INT16: return Z_FIELD_INT16;
        case Z_INT32: return Z_FIELD_INT32;
        case Z_INT64: return Z_FIELD_INT64;
        case Z_DOUBLE: return Z_FIELD_DOUBLE;
        case Z_STRING: return Z_FIELD_ASCII;
        case Z_FLOAT: return Z_FIELD_FLOAT;
        default: return Z_FIELD_UNKNOW_TYPE;
    }
}

const char* ZgetParamTypeCaption(int paramType) noexcept
{
    if (paramType < 0 || paramType >= (int) ZgenericParamTypeCaptions.size())
        return ZgenericParamTypeCaptions[0];
    return ZgenericParamTypeCaptions[(size_t) paramType];
}

juce::String ZgetDefaultValueText(int paramType)
{
    switch (paramType)
    {
        case Z_BINARY: return "00";
        case Z_UINT8: case Z_UINT16: case Z_UINT32: case Z_UINT64:
        case Z_INT8: case Z_INT16: case Z_INT32: case Z_INT64:
        case Z_BOOL:
            return "0";
        case Z_DOUBLE: case Z_FLOAT: return "0.0";
        default: return {};
    }
}

//==============================================================================
bool ZvalidateFieldValueText(int fieldType, const juce::String& text, juce::String& message)
{
    return checkRule(ruleOfFieldType(fieldType), text, message,
                     "Value contains non hex data. Proper format should be space separated Hex value \"FF FF FF\"",
                     "Unknown data type.");
}

bool ZvalidateParamValueText(int paramType, const juce::String& text, juce::String& message)
{
    return checkRule(ruleOfParamType(paramType), text, message, parameterByteListMessage, "Unknown Data Type.");
}

bool ZvalidatePrefixedByteListText(const juce::String& text, juce::String& message)
{
    const auto blanked = text.replace("0x", " ");
    if (blanked.isEmpty() || ZisHexText(blanked))
        return true;
    return fail(message, parameterByteListMessage);
}
