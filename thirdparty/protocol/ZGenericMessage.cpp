#include "thirdparty/protocol/ZGenericMessage.h"

#include "app/ZLog.h"
#include "dspdata/ZDSPGenericParameterID.h"

#include <algorithm>
#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>

namespace
{
using Byte = juce::uint8;

/** The bytes a field type stages: a fixed count, 0 for types that stage nothing, -1 for types of
    any length (raw bytes and texts). */
int stagedSizeOf(int type) noexcept
{
    switch (type)
    {
        case Z_FIELD_BINARY: case Z_FIELD_ASCII: case Z_FIELD_QUOTED_ASCII: case Z_FIELD_DOUBLE_QUOTED_ASCII:
            return -1;
        case Z_FIELD_UINT8: case Z_FIELD_INT8: case Z_FIELD_ASCII_HEX_BYTE: case Z_FIELD_ZP_BYTE: case Z_FIELD_ZP_DEVICE_ID:
            return 1;
        case Z_FIELD_UINT16: case Z_FIELD_INT16:
            return 2;
        case Z_FIELD_UINT32: case Z_FIELD_INT32: case Z_FIELD_FLOAT: case Z_FIELD_BOOL_TRUE_FALSE: case Z_FIELD_BOOL_YES_NO:
        case Z_FIELD_BOOL_ON_OFF: case Z_FIELD_ASCII_INT32: case Z_FIELD_ZP_INT:
            return 4;
        case Z_FIELD_UINT64: case Z_FIELD_INT64: case Z_FIELD_DOUBLE: case Z_FIELD_ASCII_DOUBLE:
            return 8;
        default:
            return 0;
    }
}

bool isBinaryNumberType(int type) noexcept { return type >= Z_FIELD_UINT8 && type <= Z_FIELD_FLOAT; }
bool isTruthType(int type) noexcept { return type >= Z_FIELD_BOOL_TRUE_FALSE && type <= Z_FIELD_BOOL_ON_OFF; }

const char* truthText(int type, bool value) noexcept
{
    switch (type)
    {
        case Z_FIELD_BOOL_YES_NO: return value ? "YES" : "NO";
        case Z_FIELD_BOOL_ON_OFF: return value ? "ON" : "OFF";
        default: return value ? "TRUE" : "FALSE";
    }
}

/** A little-endian number of up to sizeof(Number) bytes; missing high bytes read 0. */
template <typename Number>
Number readLittleEndian(const Byte* data, int numBytes) noexcept
{
    Number value {};
    if (data != nullptr && numBytes > 0)
        std::memcpy(&value, data, (size_t) std::min(numBytes, (int) sizeof(Number)));
    return value;
}

template <typename Number>
void appendLittleEndian(Byte* target, Number value) noexcept
{
    std::memcpy(target, &value, sizeof(Number));
}

/** A real number as a 32-bit integer, truncated toward zero; out of range saturates, NaN gives 0. */
juce::int32 truncateToInt32(double value) noexcept
{
    if (std::isnan(value))
        return 0;
    if (value >= 2147483647.0)
        return std::numeric_limits<juce::int32>::max();
    if (value <= -2147483648.0)
        return std::numeric_limits<juce::int32>::min();
    return (juce::int32) value;
}

juce::int32 varToInt32(const juce::var& value)
{
    if (value.isVoid() || value.isUndefined())
        return 0;
    if (value.isDouble())
        return truncateToInt32((double) value);
    if (value.isInt64())
        return (juce::int32) (juce::int64) value;
    return (int) value;
}

//==============================================================================
// Checksums

struct ChecksumState
{
    juce::uint32 sum = 0;
    juce::uint16 crc = 0;
    Byte xorValue = 0;
    int currentType = -1;

    bool fieldSeen = false;
    int fieldPosition = 0;
    int fieldWidth = 0;
    bool fieldLittleEndian = false;

    void feed(int checksumType, const Byte* data, int numBytes) noexcept
    {
        for (int i = 0; i < numBytes; ++i)
        {
            const Byte b = data != nullptr ? data[i] : 0;
            switch (checksumType)
            {
                case Z_CHECKSUM_BYTE_SUM: case Z_CHECKSUM_ZP_BYTE_SUM:
                    sum += b;
                    break;
                case Z_CHECKSUM_CRC16:
                    crc ^= b;
                    for (int bit = 0; bit < 8; ++bit)
                        crc = (crc & 1) != 0 ? (juce::uint16) ((crc >> 1) ^ 0xA001) : (juce::uint16) (crc >> 1);
                    break;
                case Z_CHECKSUM_BYTE_XOR:
                    xorValue ^= b;
                    break;
                default:
                    break;
            }
        }
        currentType = checksumType;
    }

    /** The checksum field's bytes for the current type (width bytes at target). */
    void write(Byte* target) const noexcept
    {
        const int width = fieldWidth;
        std::fill(target, target + width, (Byte) 0);
        if (width <= 0)
            return;
        switch (currentType)
        {
            case Z_CHECKSUM_BYTE_SUM:
                for (int i = 0; i < width && i < 4; ++i)
                    target[width - 1 - i] = (Byte) (sum >> (8 * i));
                break;
            case Z_CHECKSUM_ZP_BYTE_SUM:
                target[0] = (Byte) ((sum & 0xFF) % 96 + 32);
                break;
            case Z_CHECKSUM_CRC16:
                // The CRC as a number of the field's width in the field's byte order.
                for (int i = 0; i < width && i < 2; ++i)
                    target[fieldLittleEndian ? i : width - 1 - i] = (Byte) (crc >> (8 * i));
                break;
            case Z_CHECKSUM_BYTE_XOR:
                target[0] = xorValue;
                break;
            default:
                break;
        }
    }

    /** Whether the received checksum field holds what write gives; the one-byte kinds compare
        their first byte only. */
    bool matches(const Byte* received) const noexcept
    {
        std::array<Byte, ZGenericMessage::areaSize> expected {};
        write(expected.data());
        const bool firstByteOnly = currentType == Z_CHECKSUM_ZP_BYTE_SUM || currentType == Z_CHECKSUM_BYTE_XOR;
        const int compared = firstByteOnly ? std::min(fieldWidth, 1) : fieldWidth;
        return compared <= 0 || std::memcmp(expected.data(), received, (size_t) compared) == 0;
    }
};

//==============================================================================
// Received texts

bool isBlank(Byte c) noexcept { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

/** Leading blanks, a sign and decimal digits; saturates at the 32-bit limits. */
juce::int32 readIntegerBytes(const Byte* text, int length) noexcept
{
    int i = 0;
    while (i < length && isBlank(text[i]))
        ++i;
    bool negative = false;
    if (i < length && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';
    juce::int64 magnitude = 0;
    for (; i < length && text[i] >= '0' && text[i] <= '9'; ++i)
        magnitude = std::min<juce::int64>(magnitude * 10 + (text[i] - '0'), (juce::int64) 1 << 32);
    const juce::int64 value = negative ? -magnitude : magnitude;
    return (juce::int32) std::clamp<juce::int64>(value, std::numeric_limits<juce::int32>::min(), std::numeric_limits<juce::int32>::max());
}

/** The real number at the start of the text after blanks; none, or NaN, reads 0 (a sign without a
    number too) and infinity the largest double of its sign. */
double readRealBytes(const Byte* text, int length) noexcept
{
    int i = 0;
    while (i < length && isBlank(text[i]))
        ++i;
    bool negative = false;
    if (i < length && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';
    if (i < length && text[i] == '-')
        return 0.0;
    double value = 0.0;
    const auto* begin = reinterpret_cast<const char*>(text + i);
    const auto result = std::from_chars(begin, reinterpret_cast<const char*>(text + length), value);
    if (result.ec == std::errc::result_out_of_range)
    {
        // from_chars leaves the value alone; a magnitude that is too large or too small is told
        // apart by its exponent sign.
        const std::string digits(begin, result.ptr);
        value = digits.find("e-") != std::string::npos || digits.find("E-") != std::string::npos ? 0.0 : std::numeric_limits<double>::max();
    }
    else if (result.ec != std::errc())
        return 0.0;   // no number: no sign either
    if (std::isnan(value))
        value = 0.0;
    if (std::isinf(value))
        value = std::numeric_limits<double>::max();
    return negative ? -value : value;
}

Byte readHexByteBytes(const Byte* text, int length) noexcept
{
    unsigned value = 0;
    for (int i = 0; i < length; ++i)
    {
        const int digit = juce::CharacterFunctions::getHexDigitValue((juce::juce_wchar) text[i]);
        if (digit >= 0)
            value = (value << 4) | (unsigned) digit;
    }
    return (Byte) value;
}

/** A received truth text compared with the true word, ignoring case; the text ends at a zero byte. */
bool readTruthBytes(int type, const Byte* text, int length) noexcept
{
    const char* word = truthText(type, true);
    const int wordLength = (int) std::strlen(word);
    int textLength = 0;
    while (textLength < length && text[textLength] != 0)
        ++textLength;
    if (textLength != wordLength)
        return false;
    for (int i = 0; i < wordLength; ++i)
        if (juce::CharacterFunctions::toUpperCase((juce::juce_wchar) text[i]) != (juce::juce_wchar) word[i])
            return false;
    return true;
}

/** Received text bytes as a text: UTF-8 when they are valid UTF-8 (up to a zero byte), otherwise
    one character per byte, so that no malformed sequence is decoded past its end. */
juce::String textOfBytes(const Byte* data, int numBytes)
{
    const auto* text = reinterpret_cast<const char*>(data);
    int length = 0;
    while (length < numBytes && data[length] != 0)
        ++length;
    if (length == 0)
        return {};
    if (juce::CharPointer_UTF8::isValidString(text, length))
        return juce::String::fromUTF8(text, length);
    juce::String latin;
    for (int i = 0; i < length; ++i)
        latin += juce::String::charToString((juce::juce_wchar) data[i]);
    return latin;
}

/** The field's text as the value rule stages it. */
std::string stagedTextOf(const ZGenericFieldDescription& field, const juce::var& value, double divisor)
{
    const juce::int32 n = varToInt32(value);
    if (const auto* table = field.ZgetStringTable())
        return table->ZgetStringForValue(n).toStdString();
    if (value.isString())
        return value.toString().toStdString();
    return ZgetGeneralNumberText((double) n / divisor);
}

//==============================================================================
// Wire writing: every write checks the room left.

struct WireWriter
{
    Byte* area;
    int position = 0;
    bool overflow = false;

    bool reserve(int numBytes) noexcept
    {
        if (numBytes < 0 || numBytes > ZGenericMessage::areaSize - position)
        {
            overflow = true;
            return false;
        }
        return true;
    }

    void put(const void* data, int numBytes) noexcept
    {
        if (numBytes <= 0 || ! reserve(numBytes))
            return;
        if (data != nullptr)
            std::memcpy(area + position, data, (size_t) numBytes);
        else
            std::memset(area + position, 0, (size_t) numBytes);
        position += numBytes;
    }

    void put(const std::string& text) noexcept { put(text.data(), (int) text.size()); }
    void putByte(Byte b) noexcept { put(&b, 1); }
    void putZeros(int numBytes) noexcept { put(nullptr, numBytes); }
};
} // namespace

//==============================================================================
std::string ZgetGeneralNumberText(double value)
{
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof(buffer), value);
    return result.ec == std::errc() ? std::string(buffer, result.ptr) : std::string("0");
}

bool ZformatFieldNumber(const juce::String& format, int fieldType, double real, juce::int32 integer, std::string& text)
{
    const std::string pattern = format.toStdString();
    const char* allowed = fieldType == Z_FIELD_ASCII_DOUBLE ? "eEfFgGaA" : fieldType == Z_FIELD_ASCII_INT32 ? "diuxXo" : "";
    int conversions = 0;

    for (size_t i = 0; i < pattern.size(); ++i)
    {
        if (pattern[i] != '%')
            continue;
        if (i + 1 < pattern.size() && pattern[i + 1] == '%')
        {
            ++i;
            continue;
        }
        ++i;
        while (i < pattern.size() && std::strchr("-+ #0", pattern[i]) != nullptr && pattern[i] != 0)
            ++i;
        int digits = 0;
        for (; i < pattern.size() && pattern[i] >= '0' && pattern[i] <= '9'; ++i)
            ++digits;
        if (digits > 2)
            return false;
        if (i < pattern.size() && pattern[i] == '.')
        {
            digits = 0;
            for (++i; i < pattern.size() && pattern[i] >= '0' && pattern[i] <= '9'; ++i)
                ++digits;
            if (digits > 2)
                return false;
        }
        if (i >= pattern.size() || pattern[i] == 0 || std::strchr(allowed, pattern[i]) == nullptr)
            return false;
        ++conversions;
    }
    if (conversions != 1 || pattern.find('\0') != std::string::npos)
        return false;

    // Width and precision of at most 99 keep one conversion within a few hundred characters.
    char buffer[2 * ZGenericMessage::areaSize];
    const int written = fieldType == Z_FIELD_ASCII_DOUBLE ? std::snprintf(buffer, sizeof(buffer), pattern.c_str(), real)
                                                          : std::snprintf(buffer, sizeof(buffer), pattern.c_str(), integer);
    if (written < 0 || written >= (int) sizeof(buffer))
        return false;
    text.assign(buffer, (size_t) written);

    // The process locale may have put another decimal point in; the wire always has '.'.
    if (fieldType == Z_FIELD_ASCII_DOUBLE)
        if (const auto* conventions = std::localeconv(); conventions != nullptr && conventions->decimal_point != nullptr)
            if (const std::string point = conventions->decimal_point; ! point.empty() && point != ".")
            {
                std::string withPoint;
                for (size_t at = 0; at < text.size();)
                {
                    const bool isPoint = text.compare(at, point.size(), point) == 0;
                    withPoint += isPoint ? '.' : text[at];
                    at += isPoint ? point.size() : 1;
                }
                text = std::move(withPoint);
            }
    return true;
}

//==============================================================================
ZGenericMessage::ZGenericMessage(const ZGenericMessageDescription* messageDescription)
    : description(messageDescription)
{
    const size_t numFields = description != nullptr ? (size_t) description->ZgetNumFields() : 0;
    fieldStaged.resize(numFields);
    fieldWireLengths.resize(numFields, 0);
}

void ZGenericMessage::clearStaging()
{
    stagedLength = 0;
    stagingRefused = false;
    std::fill(fieldStaged.begin(), fieldStaged.end(), Staged {});
}

bool ZGenericMessage::stage(int field, const void* data, int numBytes)
{
    auto& entry = fieldStaged[(size_t) field];
    entry = {};
    if (numBytes <= 0)
        return true;
    if (numBytes > areaSize - stagedLength)
    {
        stagingRefused = true;
        return false;
    }
    std::memcpy(staging.data() + stagedLength, data, (size_t) numBytes);
    entry = { stagedLength, numBytes };
    stagedLength += numBytes;
    return true;
}

const juce::uint8* ZGenericMessage::ZgetFieldValue(int index) const noexcept
{
    if (index < 0 || index >= (int) fieldStaged.size() || fieldStaged[(size_t) index].length == 0)
        return nullptr;
    return staging.data() + fieldStaged[(size_t) index].position;
}

int ZGenericMessage::ZgetFieldValueLength(int index) const noexcept
{
    return index >= 0 && index < (int) fieldStaged.size() ? fieldStaged[(size_t) index].length : 0;
}

int ZGenericMessage::ZgetFieldWireLength(int index) const noexcept
{
    return index >= 0 && index < (int) fieldWireLengths.size() ? fieldWireLengths[(size_t) index] : 0;
}

//==============================================================================
bool ZGenericMessage::ZloadMessageParamID(const ZDSPGenericParameterID* identity, const juce::Array<juce::var>* proxyValues,
                                          const juce::var& value, const juce::var& portValue, juce::int32& sequenceCounter)
{
    if (description == nullptr || identity == nullptr)
    {
        ZwriteLog(ZLOG_ERROR, "ZGenericMessage::ZloadMessageParamID: Null messsage description");
        return false;
    }
    clearStaging();

    const double divisor = std::pow(10.0, (double) identity->ZgetDecimal());
    std::array<Byte, areaSize> scratch {};
    int proxyIndex = 0;

    // The value rule: a variant in the form of the field's type. Returns the staged byte count.
    const auto valueBytes = [&](const ZGenericFieldDescription& field, const juce::var& variant) -> std::pair<const Byte*, int>
    {
        const juce::int32 n = varToInt32(variant);
        Byte* out = scratch.data();
        switch (stagedSizeOf(field.ZgetType()) == -1 ? 30 : field.ZgetType())
        {
            case Z_FIELD_UINT8: case Z_FIELD_INT8: case Z_FIELD_ASCII_HEX_BYTE: case Z_FIELD_ZP_BYTE:
                out[0] = (Byte) n;
                return { out, 1 };
            case Z_FIELD_ZP_DEVICE_ID:
                out[0] = (Byte) (n - 1);
                return { out, 1 };
            case Z_FIELD_UINT16: case Z_FIELD_INT16:
                appendLittleEndian(out, (juce::uint16) n);
                return { out, 2 };
            case Z_FIELD_UINT32: case Z_FIELD_INT32: case Z_FIELD_BOOL_TRUE_FALSE: case Z_FIELD_BOOL_YES_NO:
            case Z_FIELD_BOOL_ON_OFF: case Z_FIELD_ASCII_INT32: case Z_FIELD_ZP_INT:
                appendLittleEndian(out, n);
                return { out, 4 };
            case Z_FIELD_UINT64: case Z_FIELD_INT64:
                appendLittleEndian(out, (juce::int64) n);
                return { out, 8 };
            case Z_FIELD_DOUBLE: case Z_FIELD_ASCII_DOUBLE:
                appendLittleEndian(out, (double) n / divisor);
                return { out, 8 };
            case Z_FIELD_FLOAT:
                appendLittleEndian(out, (float) ((double) n / divisor));
                return { out, 4 };
            case 30:
            {
                if (field.ZgetType() == Z_FIELD_BINARY)
                    return { nullptr, 0 };
                const std::string text = stagedTextOf(field, variant, divisor);
                const int length = (int) std::min(text.size(), scratch.size());
                std::memcpy(out, text.data(), (size_t) length);
                if ((size_t) length < text.size())
                    stagingRefused = true;
                return { out, length };
            }
            default:
                return { nullptr, 0 };
        }
    };

    // The key rule: a key or device value's bytes as they stand, by the field's type.
    const auto keyBytes = [&](const ZGenericFieldDescription& field, const ZAttributeValueList& list) -> std::pair<const Byte*, int>
    {
        const Byte* data = list.ZgetValueData(field.ZgetParamNum());
        const int size = list.ZgetValueSize(field.ZgetParamNum());
        const int type = field.ZgetType();
        const int wanted = stagedSizeOf(type);
        if (data == nullptr || size <= 0 || wanted == 0)
            return { nullptr, 0 };
        // 42 stages the value minus 1; a value of another size is staged as it is, and generation
        // then writes 0 for it.
        if (type == Z_FIELD_ZP_DEVICE_ID && size == wanted)
        {
            scratch[0] = (Byte) (data[0] - 1);
            return { scratch.data(), 1 };
        }
        return { data, size };
    };

    for (int i = 0; i < (int) fieldStaged.size(); ++i)
    {
        const auto* field = description->ZgetField(i);
        std::pair<const Byte*, int> bytes { nullptr, 0 };

        if (field->ZisProxy() && proxyValues != nullptr && proxyIndex < proxyValues->size())
            bytes = valueBytes(*field, proxyValues->getReference(proxyIndex++));

        if (field->ZisKey() && field->ZgetParamNum() >= 0)
            bytes = keyBytes(*field, identity->ZgetKeyValues());
        else if (field->ZisDeviceKey() && field->ZgetParamNum() >= 0)
            bytes = keyBytes(*field, identity->ZgetDeviceAttributes());
        else if (field->ZisValue())
            bytes = valueBytes(*field, value);
        else if (field->ZisDynamicUDPPort())
            bytes = valueBytes(*field, portValue);
        else if (field->ZisSequenceNumber())
        {
            // The counter wraps from the largest value to the smallest, as the device's does.
            const juce::int32 number = sequenceCounter;
            sequenceCounter = (juce::int32) ((juce::uint32) number + 1u);
            bytes = valueBytes(*field, juce::var(number));
        }

        if (! stage(i, bytes.first, bytes.second) || stagingRefused)
        {
            stagingRefused = true;
            ZwriteLog(ZLOG_ERROR, "ZGenericMessage::ZloadMessageParamID: staged values exceed 1024 bytes");
            return false;
        }
    }
    return true;
}

//==============================================================================
const juce::uint8* ZGenericMessage::ZgenerateMessageBuffer(int& length)
{
    length = 0;
    wireLength = 0;
    if (description == nullptr)
    {
        ZwriteLog(ZLOG_ERROR, "ZGenericMessage::ZgenerateMessageBuffer: Null messsage description");
        return nullptr;
    }
    if (stagingRefused)
    {
        ZwriteLog(ZLOG_ERROR, "ZGenericMessage::ZgenerateMessageBuffer: staged values exceed 1024 bytes");
        return nullptr;
    }

    WireWriter writer { wire.data() };
    ChecksumState checksum;

    for (int i = 0; i < (int) fieldStaged.size(); ++i)
    {
        const auto& field = *description->ZgetField(i);
        const int type = field.ZgetType();
        const int size = stagedSizeOf(type);
        const int width = field.ZgetWidth();
        const bool fixedWidth = width > 0;
        const int start = writer.position;

        // The source value: the defined value when it has the type's size, else the staged one.
        const Byte* source = nullptr;
        int sourceLength = 0;
        const auto& defined = field.ZgetDefinedValue();
        const int stagedCount = fieldStaged[(size_t) i].length;
        if (field.ZhasDefinedValue() && defined.getSize() > 0 && (size == -1 || (int) defined.getSize() == size))
        {
            source = static_cast<const Byte*>(defined.getData());
            sourceLength = (int) defined.getSize();
        }
        else if (stagedCount > 0 && (size == -1 || stagedCount == size))
        {
            source = staging.data() + fieldStaged[(size_t) i].position;
            sourceLength = stagedCount;
        }

        const auto sourceNumber = [&]<typename Number>(Number) { return source != nullptr ? readLittleEndian<Number>(source, sourceLength) : Number {}; };
        const auto putText = [&](const Byte* text, int textLength, Byte quote)
        {
            const bool quoted = quote != 0;
            if (fixedWidth)
            {
                const int room = quoted ? std::max(0, width - 2) : width;
                const int copied = std::min(textLength, room);
                if (quoted)
                    writer.putByte(quote);
                writer.put(text, copied);
                writer.putZeros(room - copied);
                if (quoted && width >= 2)
                    writer.putByte(quote);
                return;
            }
            if (quoted)
                writer.putByte(quote);
            writer.put(text, textLength);
            if (quoted)
                writer.putByte(quote);
            if (field.ZgetWriteTerminator())
                writer.putByte(field.ZgetTerminatorByte());
        };

        switch (type)
        {
            case Z_FIELD_BINARY:
            {
                const int copied = std::min(sourceLength, std::max(width, 0));
                writer.put(source, copied);
                writer.putZeros(std::max(width, 0) - copied);
                break;
            }
            case Z_FIELD_UINT8: case Z_FIELD_UINT16: case Z_FIELD_UINT32: case Z_FIELD_UINT64:
            case Z_FIELD_INT8: case Z_FIELD_INT16: case Z_FIELD_INT32: case Z_FIELD_INT64:
            case Z_FIELD_DOUBLE: case Z_FIELD_FLOAT:
            {
                Byte bytes[8] {};
                if (source != nullptr)
                    std::memcpy(bytes, source, (size_t) size);
                if (! field.ZisLittleEndian())
                    std::reverse(bytes, bytes + size);
                writer.put(bytes, size);
                break;
            }
            case Z_FIELD_BOOL_TRUE_FALSE: case Z_FIELD_BOOL_YES_NO: case Z_FIELD_BOOL_ON_OFF:
                writer.put(truthText(type, sourceNumber(juce::int32 {}) != 0));
                break;
            case Z_FIELD_ASCII:
                putText(source, sourceLength, 0);
                break;
            case Z_FIELD_QUOTED_ASCII:
                putText(source, sourceLength, 0x27);
                break;
            case Z_FIELD_DOUBLE_QUOTED_ASCII:
                putText(source, sourceLength, 0x22);
                break;
            case Z_FIELD_ASCII_HEX_BYTE:
            {
                const char digits[] = "0123456789abcdef";
                const Byte b = sourceNumber(Byte {});
                writer.putByte((Byte) digits[b >> 4]);
                writer.putByte((Byte) digits[b & 15]);
                break;
            }
            case Z_FIELD_ASCII_DOUBLE: case Z_FIELD_ASCII_INT32:
            {
                const double real = sourceNumber(double {});
                const juce::int32 integer = sourceNumber(juce::int32 {});
                std::string text;
                if (fixedWidth && field.ZgetFormat().isNotEmpty() && ! ZformatFieldNumber(field.ZgetFormat(), type, real, integer, text))
                {
                    ZwriteLogString(ZLOG_WARNING, "ZGenericMessage::ZgenerateMessageBuffer: unusable STR_FORMAT \"" + field.ZgetFormat()
                                                      + "\" of field " + juce::String((int) field.ZgetID()) + "; the plain number is sent");
                    text.clear();
                }
                if (text.empty())
                    text = type == Z_FIELD_ASCII_DOUBLE ? ZgetGeneralNumberText(real) : std::to_string(integer);
                writer.put(text);
                break;
            }
            case Z_FIELD_ZP_INT:
            {
                const juce::int32 v = sourceNumber(juce::int32 {});
                const Byte bytes[] { 0x12, (Byte) ((v / 9216) % 96 + 32), (Byte) ((v / 96) % 96 + 32), (Byte) (v % 96 + 32) };
                writer.put(bytes, 4);
                break;
            }
            case Z_FIELD_ZP_BYTE: case Z_FIELD_ZP_DEVICE_ID:
                writer.putByte((Byte) (sourceNumber(Byte {}) + 32));
                break;
            case Z_FIELD_CHECKSUM:
                checksum.fieldSeen = true;
                checksum.fieldPosition = start;
                checksum.fieldWidth = std::max(width, 0);
                checksum.fieldLittleEndian = field.ZisLittleEndian();
                checksum.currentType = field.ZgetChecksumType();
                writer.putZeros(checksum.fieldWidth);
                break;
            default:
                break;
        }

        if (writer.overflow)
        {
            ZwriteLog(ZLOG_ERROR, "ZGenericMessage::ZgenerateMessageBuffer: message exceeds 1024 bytes");
            return nullptr;
        }
        fieldWireLengths[(size_t) i] = writer.position - start;
        if (field.ZisChecksumCovered())
            checksum.feed(field.ZgetChecksumType(), wire.data() + start, writer.position - start);
    }

    if (checksum.fieldSeen)
        checksum.write(wire.data() + checksum.fieldPosition);

    wireLength = writer.position;
    length = wireLength;
    return wire.data();
}

//==============================================================================
bool ZGenericMessage::ZinterpretMessageBuffer(const void* data, int length)
{
    if (description == nullptr)
    {
        ZwriteLog(ZLOG_ERROR, "ZGenericMessage::ZinterpretMessageBuffer: Null messsage description");
        return false;
    }
    clearStaging();
    std::fill(fieldWireLengths.begin(), fieldWireLengths.end(), 0);

    const auto* received = static_cast<const Byte*>(data);
    const int receivedLength = received != nullptr ? std::max(length, 0) : 0;
    int r = 0;
    bool match = true;
    ChecksumState checksum;
    const Byte* checksumBytes = nullptr;

    for (int i = 0; i < (int) fieldStaged.size() && r < receivedLength && match; ++i)
    {
        const auto& field = *description->ZgetField(i);
        const int type = field.ZgetType();
        const int width = field.ZgetWidth();
        const int left = receivedLength - r;
        const Byte* at = received + r;
        const auto& definedBlock = field.ZgetDefinedValue();
        const bool hasDefined = field.ZhasDefinedValue() && definedBlock.getSize() > 0;
        const auto* defined = static_cast<const Byte*>(definedBlock.getData());
        const int definedLength = hasDefined ? (int) definedBlock.getSize() : 0;
        const bool validating = hasDefined && field.ZgetValidate();
        int consumed = 0;
        bool fieldMatches = true;
        bool staged = true;

        // Compares a decoded value with the defined value over the bytes the defined value has.
        const auto sameAsDefined = [&](const Byte* value, int valueLength)
        {
            return std::memcmp(value, defined, (size_t) std::min(valueLength, definedLength)) == 0;
        };

        if (type == Z_FIELD_BINARY)
        {
            const int size = std::max(width, 0);
            if (size > left)
                break;
            if (hasDefined)
            {
                const int used = std::min(size, definedLength);
                staged = stage(i, defined, used);
                fieldMatches = ! validating || std::memcmp(at, defined, (size_t) used) == 0;
            }
            else
                staged = stage(i, at, size);
            consumed = size;
        }
        else if (isBinaryNumberType(type))
        {
            const int size = stagedSizeOf(type);
            if (size > left)
                break;
            Byte bytes[8] {};
            std::memcpy(bytes, at, (size_t) size);
            if (! field.ZisLittleEndian())
                std::reverse(bytes, bytes + size);
            staged = hasDefined ? stage(i, defined, std::min(definedLength, size)) : stage(i, bytes, size);
            fieldMatches = ! validating || sameAsDefined(bytes, size);
            consumed = size;
        }
        else if (isTruthType(type) || ZisTerminatedFieldType(type))
        {
            int textLength = 0;
            if (width > 0)
            {
                if (width > left)
                    break;
                textLength = width;
                consumed = width;
            }
            else
            {
                const int limit = width == 0 ? 0 : left;
                while (textLength < limit && at[textLength] != field.ZgetTerminatorByte())
                    ++textLength;
                consumed = textLength;
                if (textLength < left && textLength < limit && field.ZgetReadTerminator())
                    ++consumed;
            }

            Byte number[8] {};
            int numberSize = 0;
            if (isTruthType(type))
            {
                appendLittleEndian(number, (juce::int32) (readTruthBytes(type, at, textLength) ? 1 : 0));
                numberSize = 4;
            }
            else if (type == Z_FIELD_ASCII_HEX_BYTE)
            {
                number[0] = readHexByteBytes(at, textLength);
                numberSize = 1;
            }
            else if (type == Z_FIELD_ASCII_DOUBLE)
            {
                appendLittleEndian(number, readRealBytes(at, textLength));
                numberSize = 8;
            }
            else if (type == Z_FIELD_ASCII_INT32)
            {
                appendLittleEndian(number, readIntegerBytes(at, textLength));
                numberSize = 4;
            }

            if (numberSize > 0)
            {
                staged = stage(i, number, numberSize);
                fieldMatches = ! validating || sameAsDefined(number, numberSize);
            }
            else
            {
                staged = stage(i, at, textLength);
                fieldMatches = ! validating || (textLength <= definedLength && std::memcmp(at, defined, (size_t) textLength) == 0);
            }
        }
        else if (type == Z_FIELD_ZP_INT)
        {
            if (4 > left)
                break;
            const juce::int32 v = (at[1] - 32) * 9216 + (at[2] - 32) * 96 + (at[3] - 32);
            Byte number[4];
            appendLittleEndian(number, v);
            staged = stage(i, number, 4);
            fieldMatches = ! validating || sameAsDefined(number, 4);
            consumed = 4;
        }
        else if (type == Z_FIELD_ZP_BYTE || type == Z_FIELD_ZP_DEVICE_ID)
        {
            const Byte b = (Byte) (at[0] - 32);
            staged = stage(i, &b, 1);
            fieldMatches = ! validating || sameAsDefined(&b, 1);
            consumed = 1;
        }
        else if (type == Z_FIELD_CHECKSUM)
        {
            const int size = std::max(width, 0);
            if (size > left)
                break;
            checksum.fieldSeen = true;
            checksum.fieldWidth = size;
            checksum.fieldLittleEndian = field.ZisLittleEndian();
            checksum.currentType = field.ZgetChecksumType();
            checksumBytes = at;
            consumed = size;
        }

        if (! staged)
        {
            ZwriteLog(ZLOG_ERROR, "ZGenericMessage::ZinterpretMessageBuffer: staged values exceed 1024 bytes");
            return false;
        }
        match = match && fieldMatches;
        fieldWireLengths[(size_t) i] = consumed;
        if (field.ZisChecksumCovered())
            // The checksum field itself counts as zeros, as it stood when the sender summed it.
            checksum.feed(field.ZgetChecksumType(), type == Z_FIELD_CHECKSUM ? nullptr : at, consumed);
        r += consumed;
    }

    if (match && checksum.fieldSeen && ! checksum.matches(checksumBytes))
        match = false;
    return match;
}

//==============================================================================
bool ZGenericMessage::ZreadMessageProxyParam(const ZGenericProcessProxy* proxy, ZDSPGenericParameterID* identity, juce::var& value) const
{
    if (description == nullptr || proxy == nullptr || identity == nullptr)
    {
        ZwriteLog(ZLOG_ERROR, "ZGenericMessage::ZreadMessageProxyParam: Null messsage description");
        return false;
    }
    const int numFields = (int) fieldStaged.size();
    const auto& keyFields = proxy->ZgetKeyFields();

    for (int j = 0; j < keyFields.size(); ++j)
    {
        const int index = keyFields[j];
        if (index >= numFields)
            continue;

        const Byte* data = nullptr;
        int width = 0;
        int type = Z_FIELD_UNKNOW_TYPE;
        if (index < 0)
        {
            if (const auto* key = proxy->ZgetHardcodedKeys().ZfindKey(j); key != nullptr && key->ZgetWidth() != 0)
            {
                data = static_cast<const Byte*>(key->value.getData());
                width = key->ZgetWidth();
                type = key->type;
            }
        }
        else
        {
            data = ZgetFieldValue(index);
            width = ZgetFieldValueLength(index);
            type = description->ZgetField(index)->ZgetType();
        }
        if (data == nullptr || width == 0)
            continue;

        switch (type)
        {
            case Z_FIELD_BINARY: identity->ZsetKeyBinaryValue(j, data, width); break;
            case Z_FIELD_UINT8: case Z_FIELD_ASCII_HEX_BYTE: case Z_FIELD_ZP_BYTE: identity->ZsetKeyUInt8Value(j, readLittleEndian<juce::uint8>(data, width)); break;
            case Z_FIELD_UINT16: identity->ZsetKeyUInt16Value(j, readLittleEndian<juce::uint16>(data, width)); break;
            case Z_FIELD_UINT32: identity->ZsetKeyUInt32Value(j, readLittleEndian<juce::uint32>(data, width)); break;
            case Z_FIELD_UINT64: identity->ZsetKeyUInt64Value(j, readLittleEndian<juce::uint64>(data, width)); break;
            case Z_FIELD_INT8: identity->ZsetKeyInt8Value(j, readLittleEndian<juce::int8>(data, width)); break;
            case Z_FIELD_INT16: identity->ZsetKeyInt16Value(j, readLittleEndian<juce::int16>(data, width)); break;
            case Z_FIELD_INT32: case Z_FIELD_BOOL_TRUE_FALSE: case Z_FIELD_BOOL_YES_NO: case Z_FIELD_BOOL_ON_OFF:
            case Z_FIELD_ASCII_INT32: case Z_FIELD_ZP_INT:
                identity->ZsetKeyInt32Value(j, readLittleEndian<juce::int32>(data, width));
                break;
            case Z_FIELD_INT64: identity->ZsetKeyInt64Value(j, readLittleEndian<juce::int64>(data, width)); break;
            case Z_FIELD_DOUBLE: case Z_FIELD_ASCII_DOUBLE: identity->ZsetKeyDoubleValue(j, readLittleEndian<double>(data, width)); break;
            case Z_FIELD_FLOAT: identity->ZsetKeyFloatValue(j, readLittleEndian<float>(data, width)); break;
            case Z_FIELD_ASCII: case Z_FIELD_QUOTED_ASCII: case Z_FIELD_DOUBLE_QUOTED_ASCII:
                identity->ZsetKeyStringValue(j, textOfBytes(data, width));
                break;
            case Z_FIELD_ZP_DEVICE_ID: identity->ZsetKeyInt32Value(j, (juce::int32) data[0] + 1); break;
            default: break;
        }
    }

    const int valueField = proxy->ZgetValueField();
    if (valueField < 0 || valueField >= numFields || ZgetFieldValue(valueField) == nullptr)
        return true;

    const auto& field = *description->ZgetField(valueField);
    const Byte* data = ZgetFieldValue(valueField);
    const int width = ZgetFieldValueLength(valueField);
    const double scale = std::pow(10.0, (double) field.ZgetValueDecimals());

    switch (field.ZgetType())
    {
        case Z_FIELD_UINT8: case Z_FIELD_ASCII_HEX_BYTE: case Z_FIELD_ZP_BYTE: value = (int) readLittleEndian<juce::uint8>(data, width); break;
        case Z_FIELD_UINT16: value = (int) readLittleEndian<juce::uint16>(data, width); break;
        case Z_FIELD_UINT32: case Z_FIELD_ZP_INT: case Z_FIELD_INT32: case Z_FIELD_BOOL_TRUE_FALSE: case Z_FIELD_BOOL_YES_NO:
        case Z_FIELD_BOOL_ON_OFF: case Z_FIELD_ASCII_INT32:
            value = readLittleEndian<juce::int32>(data, width);
            break;
        case Z_FIELD_UINT64: case Z_FIELD_INT64: value = readLittleEndian<juce::int64>(data, width); break;
        case Z_FIELD_INT8: value = (int) readLittleEndian<juce::int8>(data, width); break;
        case Z_FIELD_INT16: value = (int) readLittleEndian<juce::int16>(data, width); break;
        case Z_FIELD_ZP_DEVICE_ID: value = (int) data[0] + 1; break;
        case Z_FIELD_DOUBLE: case Z_FIELD_ASCII_DOUBLE: value = truncateToInt32(readLittleEndian<double>(data, width) * scale); break;
        case Z_FIELD_FLOAT: value = truncateToInt32((double) readLittleEndian<float>(data, width) * scale); break;
        case Z_FIELD_ASCII: case Z_FIELD_QUOTED_ASCII: case Z_FIELD_DOUBLE_QUOTED_ASCII:
        {
            const auto text = textOfBytes(data, width);
            if (const auto* table = field.ZgetStringTable())
            {
                int number = 0;
                table->ZgetValueForString(text, number);
                value = number;
            }
            else
                value = text;
            break;
        }
        default:
            break;
    }

    if (const int mask = proxy->ZgetValueBitMask(); mask != 0)
        value = (mask & varToInt32(value)) >> (proxy->ZgetValueBitShift() & 31);
    return true;
}
