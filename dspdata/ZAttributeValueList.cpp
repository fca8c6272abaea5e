#include "dspdata/ZAttributeValueList.h"

#include "app/ZLog.h"
#include "app/ZNumberReading.h"
#include "app/ZXMLFile.h"
#include "definitions/ZParameterIDVocabulary.h"

#include <cstring>
#include <limits>

namespace
{
constexpr juce::uint32 maxStoreBytes = 0x40000000; // 1 GiB: far beyond any real list

int padTo4(int numBytes) noexcept
{
    return (numBytes + 3) & ~3;
}

/** The byte count of a value of fixed width; 0 for the other kinds. */
int naturalSize(int kind) noexcept
{
    switch (kind)
    {
        case ZAttributeValueList::kindUInt8:
        case ZAttributeValueList::kindInt8:
        case ZAttributeValueList::kindBool:
            return 1;
        case ZAttributeValueList::kindUInt16:
        case ZAttributeValueList::kindInt16:
            return 2;
        case ZAttributeValueList::kindUInt32:
        case ZAttributeValueList::kindInt32:
        case ZAttributeValueList::kindFloat:
            return 4;
        case ZAttributeValueList::kindUInt64:
        case ZAttributeValueList::kindInt64:
        case ZAttributeValueList::kindDouble:
            return 8;
        default:
            return 0;
    }
}

/** The padded size of a value of fixed width; -1 for the kinds whose size varies. */
int fixedPaddedSize(int kind) noexcept
{
    switch (kind)
    {
        case ZAttributeValueList::kindUInt8:
        case ZAttributeValueList::kindUInt16:
        case ZAttributeValueList::kindUInt32:
        case ZAttributeValueList::kindInt8:
        case ZAttributeValueList::kindInt16:
        case ZAttributeValueList::kindInt32:
        case ZAttributeValueList::kindBool:
        case ZAttributeValueList::kindFloat:
            return 4;
        case ZAttributeValueList::kindUInt64:
        case ZAttributeValueList::kindInt64:
        case ZAttributeValueList::kindDouble:
            return 8;
        case ZAttributeValueList::kindBinary:
        case ZAttributeValueList::kindString:
            return -1;
        default:
            return 0;
    }
}

template <typename Number>
void storeLittleEndian(juce::uint8* target, Number value) noexcept
{
    if constexpr (std::is_floating_point_v<Number>)
    {
        using Bits = std::conditional_t<sizeof(Number) == 8, juce::uint64, juce::uint32>;
        Bits bits;
        std::memcpy(&bits, &value, sizeof(bits));
        storeLittleEndian(target, bits);
    }
    else
    {
        using Unsigned = std::make_unsigned_t<Number>;
        auto bits = (Unsigned) value;
        for (size_t i = 0; i < sizeof(Number); ++i, bits = (Unsigned) (bits >> 8))
            target[i] = (juce::uint8) (bits & 0xFF);
    }
}

template <typename Number>
Number loadLittleEndian(const juce::uint8* source) noexcept
{
    if constexpr (std::is_floating_point_v<Number>)
    {
        using Bits = std::conditional_t<sizeof(Number) == 8, juce::uint64, juce::uint32>;
        const auto bits = loadLittleEndian<Bits>(source);
        Number value;
        std::memcpy(&value, &bits, sizeof(value));
        return value;
    }
    else
    {
        using Unsigned = std::make_unsigned_t<Number>;
        Unsigned bits = 0;
        for (size_t i = sizeof(Number); i-- > 0;)
            bits = (Unsigned) ((bits << 8) | source[i]);
        return (Number) bits;
    }
}

//==============================================================================
// Reading the text forms. Every parser looks only inside the text it is given.

bool isSeparator(juce::juce_wchar c) noexcept
{
    return c == ' ' || c == '\n' || c == '\r' || c == '\t';
}

struct WholeNumber
{
    bool negative = false;
    juce::uint64 magnitude = 0; // saturated at the largest uint64
};

/** Blanks, an optional sign, at least one digit, blanks. An empty text reads as 0. */
bool parseWholeNumber(const juce::String& text, WholeNumber& number)
{
    auto p = text.getCharPointer();
    while (isSeparator(*p))
        ++p;

    if (p.isEmpty())
        return true;

    if (*p == '-' || *p == '+')
    {
        number.negative = *p == '-';
        ++p;
    }

    if (! juce::CharacterFunctions::isDigit(*p))
        return false;

    constexpr auto maxMagnitude = std::numeric_limits<juce::uint64>::max();
    for (; juce::CharacterFunctions::isDigit(*p); ++p)
    {
        const auto digit = (juce::uint64) (*p - '0');
        number.magnitude = number.magnitude > (maxMagnitude - digit) / 10 ? maxMagnitude
                                                                          : number.magnitude * 10 + digit;
    }

    while (isSeparator(*p))
        ++p;

    return p.isEmpty();
}

/** The number as a signed 64-bit value, saturated at the signed limits. */
juce::int64 toSigned(const WholeNumber& number) noexcept
{
    constexpr auto maxPositive = (juce::uint64) std::numeric_limits<juce::int64>::max();
    if (! number.negative)
        return number.magnitude > maxPositive ? std::numeric_limits<juce::int64>::max() : (juce::int64) number.magnitude;

    return number.magnitude > maxPositive ? std::numeric_limits<juce::int64>::min() : -(juce::int64) number.magnitude;
}

/** A decimal real number (with optional exponent), "inf" or "nan"; an empty text reads as 0. */
bool isRealNumberText(const juce::String& text)
{
    const auto trimmed = text.trim();
    if (trimmed.isEmpty())
        return true;

    auto p = trimmed.getCharPointer();
    if (*p == '-' || *p == '+')
        ++p;

    const auto rest = juce::String(p).toLowerCase();
    if (rest == "inf" || rest == "infinity" || rest == "nan")
        return true;

    int digits = 0;
    for (; juce::CharacterFunctions::isDigit(*p); ++p)
        ++digits;

    if (*p == '.')
        for (++p; juce::CharacterFunctions::isDigit(*p); ++p)
            ++digits;

    if (digits == 0)
        return false;

    if (*p == 'e' || *p == 'E')
    {
        ++p;
        if (*p == '-' || *p == '+')
            ++p;

        if (! juce::CharacterFunctions::isDigit(*p))
            return false;

        while (juce::CharacterFunctions::isDigit(*p))
            ++p;
    }

    return p.isEmpty();
}

/** Pieces separated by blanks, line feeds, carriage returns or tabs (empty pieces kept, each an
    empty byte 0); each piece's hexadecimal digits make one byte, of which the low 8 bits count. */
bool parseBinaryText(const juce::String& text, juce::MemoryBlock& bytes)
{
    int value = 0;
    for (auto p = text.getCharPointer();; ++p)
    {
        const auto c = *p;

        if (c == 0 || isSeparator(c))
        {
            const auto byte = (juce::uint8) value;
            bytes.append(&byte, 1);
            value = 0;

            if (c == 0)
                return true;

            continue;
        }

        const auto digit = juce::CharacterFunctions::getHexDigitValue(c);
        if (digit < 0)
            return false;

        value = ((value << 4) | digit) & 0xFF;
    }
}

/** The text of stored bytes: UTF-8 as the list writes it; bytes that are not valid UTF-8 (from a
    device, say) are taken one character each rather than decoded past their end. */
juce::String textFromBytes(const juce::uint8* data, int numBytes)
{
    if (numBytes <= 0)
        return {};

    if (juce::CharPointer_UTF8::isValidString((const char*) data, numBytes))
        return juce::String::fromUTF8((const char*) data, numBytes);

    juce::String text;
    text.preallocateBytes((size_t) numBytes * 2);
    for (int i = 0; i < numBytes; ++i)
        text += juce::String::charToString((juce::juce_wchar) data[i]);

    return text;
}

juce::String hexBytesText(const juce::uint8* data, int numBytes)
{
    juce::String text;
    text.preallocateBytes((size_t) numBytes * 3);

    for (int i = 0; i < numBytes; ++i)
    {
        if (i > 0)
            text << ' ';

        text << juce::String::toHexString(data[i]).paddedLeft('0', 2);
    }

    return text;
}
} // namespace

//==============================================================================
ZAttributeValueList::ZAttributeValueList()
{
    growTo(storeStep);
}

void ZAttributeValueList::growTo(juce::uint32 newCapacity)
{
    juce::HeapBlock<juce::uint8> newStore(newCapacity, true);
    if (usedBytes > 0)
        std::memcpy(newStore.getData(), store.getData(), usedBytes);

    store.swapWith(newStore);
    capacity = newCapacity;
}

void ZAttributeValueList::Zclear()
{
    usedBytes = 0;
    kinds.clear();
    positions.clear();
    valueSizes.clear();
    paddedSizes.clear();
}

void ZAttributeValueList::ZcopyFrom(const ZAttributeValueList* other)
{
    if (other == nullptr || other == this)
        return;

    if (capacity != other->capacity)
    {
        store.allocate(other->capacity, false);
        capacity = other->capacity;
    }

    std::memcpy(store.getData(), other->store.getData(), capacity);
    usedBytes = other->usedBytes;
    kinds = other->kinds;
    valueSizes = other->valueSizes;
    paddedSizes = other->paddedSizes;

    positions.clearQuick();
    juce::uint32 position = 0;
    for (const auto padded : paddedSizes)
    {
        positions.add(position);
        position += (juce::uint32) padded;
    }
}

bool ZAttributeValueList::ZreserveBytes(juce::uint32 numBytes)
{
    const auto needed = (juce::uint64) usedBytes + numBytes;
    if (needed <= capacity)
        return true;

    if (needed > maxStoreBytes)
    {
        ZwriteLogString(ZLOG_ERROR, "ZAttributeValueList::ZreserveBytes: List too large, " + juce::String(numBytes)
                                        + " bytes refused");
        return false;
    }

    auto newCapacity = (juce::uint64) capacity;
    while (newCapacity < needed)
        newCapacity += storeStep;

    growTo((juce::uint32) newCapacity);
    return true;
}

//==============================================================================
int ZAttributeValueList::appendValue(int kind, const void* data, int numBytes)
{
    if (numBytes < 0 || (numBytes > 0 && data == nullptr))
    {
        ZwriteLog(ZLOG_ERROR, "ZAttributeValueList::appendValue: Invalid value bytes");
        return -1;
    }

    // A fixed-width kind without bytes takes no room, like a kind that carries no value.
    const auto fixed = fixedPaddedSize(kind);
    const int padded = fixed < 0 ? padTo4(numBytes) : (numBytes > 0 ? fixed : 0);

    if (numBytes > 0x7FFFFFF0 || ! ZreserveBytes((juce::uint32) padded))
        return -1;

    auto* target = store.getData() + usedBytes;
    if (numBytes > 0)
        std::memcpy(target, data, (size_t) numBytes);
    std::memset(target + numBytes, 0, (size_t) (padded - numBytes));

    kinds.add(kind);
    positions.add(usedBytes);
    valueSizes.add(numBytes);
    paddedSizes.add(padded);
    usedBytes += (juce::uint32) padded;
    return kinds.size() - 1;
}

int ZAttributeValueList::ZaddEmptyValue(int kind)
{
    return appendValue(kind, nullptr, 0);
}

int ZAttributeValueList::ZaddBinaryValue(const void* data, int numBytes)
{
    return appendValue(kindBinary, data, numBytes);
}

int ZAttributeValueList::ZaddStringValue(const juce::String& value)
{
    return appendValue(kindString, value.toRawUTF8(), (int) value.getNumBytesAsUTF8());
}

#define ZADD_NUMBER(Name, Type, kind)                          \
    int ZAttributeValueList::Name(Type value)                  \
    {                                                          \
        juce::uint8 bytes[sizeof(Type)];                       \
        storeLittleEndian(bytes, value);                       \
        return appendValue(kind, bytes, (int) sizeof(Type));   \
    }

ZADD_NUMBER(ZaddUInt8Value, juce::uint8, kindUInt8)
ZADD_NUMBER(ZaddUInt16Value, juce::uint16, kindUInt16)
ZADD_NUMBER(ZaddUInt32Value, juce::uint32, kindUInt32)
ZADD_NUMBER(ZaddUInt64Value, juce::uint64, kindUInt64)
ZADD_NUMBER(ZaddInt8Value, juce::int8, kindInt8)
ZADD_NUMBER(ZaddInt16Value, juce::int16, kindInt16)
ZADD_NUMBER(ZaddInt32Value, juce::int32, kindInt32)
ZADD_NUMBER(ZaddInt64Value, juce::int64, kindInt64)
ZADD_NUMBER(ZaddDoubleValue, double, kindDouble)
ZADD_NUMBER(ZaddFloatValue, float, kindFloat)
#undef ZADD_NUMBER

int ZAttributeValueList::ZaddBoolValue(bool value)
{
    const juce::uint8 byte = value ? 1 : 0;
    return appendValue(kindBool, &byte, 1);
}

//==============================================================================
bool ZAttributeValueList::checkIndex(int index, int kind) const noexcept
{
    return index >= 0 && index < kinds.size() && kinds.getUnchecked(index) == kind;
}

template <typename Number>
bool ZAttributeValueList::getNumber(int index, int kind, Number& value) const
{
    if (! checkIndex(index, kind) || valueSizes.getUnchecked(index) < (int) sizeof(Number))
        return false;

    value = loadLittleEndian<Number>(store.getData() + positions.getUnchecked(index));
    return true;
}

template <typename Number>
bool ZAttributeValueList::setNumber(int index, int kind, Number value)
{
    if (! checkIndex(index, kind) || valueSizes.getUnchecked(index) < (int) sizeof(Number))
        return false;

    storeLittleEndian(store.getData() + positions.getUnchecked(index), value);
    return true;
}

#define ZGET_SET_NUMBER(Suffix, Type, kind)                                                                   \
    bool ZAttributeValueList::Zget##Suffix(int index, Type& value) const { return getNumber(index, kind, value); } \
    bool ZAttributeValueList::Zset##Suffix(int index, Type value) { return setNumber(index, kind, value); }

ZGET_SET_NUMBER(UInt8Value, juce::uint8, kindUInt8)
ZGET_SET_NUMBER(UInt16Value, juce::uint16, kindUInt16)
ZGET_SET_NUMBER(UInt32Value, juce::uint32, kindUInt32)
ZGET_SET_NUMBER(UInt64Value, juce::uint64, kindUInt64)
ZGET_SET_NUMBER(Int8Value, juce::int8, kindInt8)
ZGET_SET_NUMBER(Int16Value, juce::int16, kindInt16)
ZGET_SET_NUMBER(Int32Value, juce::int32, kindInt32)
ZGET_SET_NUMBER(Int64Value, juce::int64, kindInt64)
ZGET_SET_NUMBER(DoubleValue, double, kindDouble)
ZGET_SET_NUMBER(FloatValue, float, kindFloat)
#undef ZGET_SET_NUMBER

bool ZAttributeValueList::ZgetBoolValue(int index, bool& value) const
{
    juce::uint8 byte = 0;
    if (! getNumber(index, kindBool, byte))
        return false;

    value = byte != 0;
    return true;
}

bool ZAttributeValueList::ZsetBoolValue(int index, bool value)
{
    return setNumber(index, kindBool, (juce::uint8) (value ? 1 : 0));
}

bool ZAttributeValueList::ZgetBinaryValue(int index, const juce::uint8*& data, int& numBytes) const
{
    if (! checkIndex(index, kindBinary))
        return false;

    data = store.getData() + positions.getUnchecked(index);
    numBytes = valueSizes.getUnchecked(index);
    return true;
}

bool ZAttributeValueList::ZgetStringValue(int index, juce::String& value) const
{
    if (! checkIndex(index, kindString))
        return false;

    value = textFromBytes(store.getData() + positions.getUnchecked(index), valueSizes.getUnchecked(index));
    return true;
}

bool ZAttributeValueList::ZsetBinaryValue(int index, const void* data, int numBytes)
{
    return setBytes(index, kindBinary, data, numBytes);
}

bool ZAttributeValueList::ZsetStringValue(int index, const juce::String& value)
{
    return setBytes(index, kindString, value.toRawUTF8(), (int) value.getNumBytesAsUTF8());
}

bool ZAttributeValueList::setBytes(int index, int kind, const void* data, int numBytes)
{
    if (! checkIndex(index, kind) || numBytes < 0 || numBytes > 0x7FFFFFF0 || (numBytes > 0 && data == nullptr))
        return false;

    const int newPadded = padTo4(numBytes);
    if (! replaceValueBytes(index, paddedSizes.getUnchecked(index), newPadded))
        return false;

    auto* target = store.getData() + positions.getUnchecked(index);
    if (numBytes > 0)
        std::memmove(target, data, (size_t) numBytes);
    std::memset(target + numBytes, 0, (size_t) (newPadded - numBytes));

    valueSizes.set(index, numBytes);
    paddedSizes.set(index, newPadded);
    return true;
}

bool ZAttributeValueList::replaceValueBytes(int index, int oldPaddedSize, int newPaddedSize)
{
    if (index < 0 || index >= kinds.size() || oldPaddedSize == newPaddedSize)
        return true;

    const auto valueEnd = positions.getUnchecked(index) + (juce::uint32) oldPaddedSize;
    const auto tailBytes = usedBytes - valueEnd;

    if (newPaddedSize > oldPaddedSize && ! ZreserveBytes((juce::uint32) (newPaddedSize - oldPaddedSize)))
        return false;

    auto* base = store.getData();
    const auto newEnd = positions.getUnchecked(index) + (juce::uint32) newPaddedSize;
    std::memmove(base + newEnd, base + valueEnd, tailBytes);

    const auto difference = (juce::int64) newPaddedSize - oldPaddedSize;
    usedBytes = (juce::uint32) ((juce::int64) usedBytes + difference);
    for (int i = index + 1; i < positions.size(); ++i)
        positions.set(i, (juce::uint32) ((juce::int64) positions.getUnchecked(i) + difference));

    return true;
}

//==============================================================================
int ZAttributeValueList::ZgetKind(int index) const noexcept
{
    return index >= 0 && index < kinds.size() ? kinds.getUnchecked(index) : -1;
}

const juce::uint8* ZAttributeValueList::ZgetValueData(int index) const noexcept
{
    return index >= 0 && index < kinds.size() ? store.getData() + positions.getUnchecked(index) : nullptr;
}

int ZAttributeValueList::ZgetValueSize(int index) const noexcept
{
    return index >= 0 && index < kinds.size() ? valueSizes.getUnchecked(index) : 0;
}

int ZAttributeValueList::ZgetPaddedSize(int index) const noexcept
{
    return index >= 0 && index < kinds.size() ? paddedSizes.getUnchecked(index) : 0;
}

juce::String ZAttributeValueList::ZgetValueText(int index) const
{
    const auto* data = ZgetValueData(index);
    const int size = ZgetValueSize(index);
    const int kind = ZgetKind(index);

    if (data == nullptr || size < naturalSize(kind))
        return {};

    switch (kind)
    {
        case kindBinary: return hexBytesText(data, size);
        case kindUInt8: return juce::String(loadLittleEndian<juce::uint8>(data));
        case kindUInt16: return juce::String(loadLittleEndian<juce::uint16>(data));
        case kindUInt32: return juce::String(loadLittleEndian<juce::uint32>(data));
        case kindUInt64: return juce::String(loadLittleEndian<juce::uint64>(data));
        case kindInt8: return juce::String(loadLittleEndian<juce::int8>(data));
        case kindInt16: return juce::String(loadLittleEndian<juce::int16>(data));
        case kindInt32: return juce::String(loadLittleEndian<juce::int32>(data));
        case kindInt64: return juce::String(loadLittleEndian<juce::int64>(data));
        case kindDouble: return ZrealToXMLText(loadLittleEndian<double>(data));
        case kindFloat: return ZrealToXMLText(loadLittleEndian<float>(data));
        case kindBool: return ZboolToXML(data[0] != 0);
        case kindString: return textFromBytes(data, size);
        default: return {};
    }
}

//==============================================================================
bool ZAttributeValueList::writeElements(juce::OutputStream& stream, const char* tag, bool keyForm) const
{
    using namespace ZXMLKeys::AttributeValueList;

    for (int i = 0; i < kinds.size(); ++i)
    {
        const auto kindText = juce::String(kinds.getUnchecked(i));
        const auto valueText = ZescapeXML(ZgetValueText(i));

        const auto element = keyForm
            ? "\n<" + juce::String(tag) + " " + T.name + "=\"" + kindText + "\" " + V.name + "=\"" + valueText
                  + "\" > </" + tag + ">"
            : "\n<" + juce::String(tag) + " " + T.prefix + kindText + "\"" + V.prefix + valueText + "\"> </" + tag
                  + ">";

        if (! ZwriteText(element, stream))
            return false;
    }

    return true;
}

bool ZAttributeValueList::ZwriteXML(juce::OutputStream& stream) const
{
    return writeElements(stream, ZXMLKeys::AttributeValueList::DEV_ATTR, false);
}

bool ZAttributeValueList::ZwriteKeyAttributesXML(juce::OutputStream& stream) const
{
    return writeElements(stream, ZXMLKeys::AttributeValueList::KEY_ATTR, true);
}

bool ZAttributeValueList::appendFromElement(const juce::XmlElement& child)
{
    using namespace ZXMLKeys::AttributeValueList;

    WholeNumber kindNumber;
    if (child.hasAttribute(T) && ! parseWholeNumber(child.getStringAttribute(T), kindNumber))
        return false;

    const auto kindValue = toSigned(kindNumber);
    if (kindValue < std::numeric_limits<int>::min() || kindValue > std::numeric_limits<int>::max())
        return false;

    const int kind = (int) kindValue;
    const auto text = child.getStringAttribute(V);

    switch (kind)
    {
        case kindBinary:
        {
            if (text.isEmpty())
                return ZaddEmptyValue(kindBinary) >= 0;

            juce::MemoryBlock bytes;
            return parseBinaryText(text, bytes) && ZaddBinaryValue(bytes.getData(), (int) bytes.getSize()) >= 0;
        }

        case kindUInt8: case kindUInt16: case kindUInt32: case kindUInt64:
        case kindInt8: case kindInt16: case kindInt32: case kindInt64:
        {
            WholeNumber number;
            if (! parseWholeNumber(text, number))
                return false;

            // Unsigned 64-bit values are written in unsigned decimal; read them the same way so they
            // survive a round trip above 2^63.
            const auto unsignedValue = number.negative ? (juce::uint64) toSigned(number) : number.magnitude;
            const auto signedValue = toSigned(number);

            switch (kind)
            {
                case kindUInt8: return ZaddUInt8Value((juce::uint8) signedValue) >= 0;
                case kindUInt16: return ZaddUInt16Value((juce::uint16) signedValue) >= 0;
                case kindUInt32: return ZaddUInt32Value((juce::uint32) signedValue) >= 0;
                case kindUInt64: return ZaddUInt64Value(unsignedValue) >= 0;
                case kindInt8: return ZaddInt8Value((juce::int8) signedValue) >= 0;
                case kindInt16: return ZaddInt16Value((juce::int16) signedValue) >= 0;
                case kindInt32: return ZaddInt32Value((juce::int32) signedValue) >= 0;
                default: return ZaddInt64Value(signedValue) >= 0;
            }
        }

        case kindDouble:
            return isRealNumberText(text) && ZaddDoubleValue(ZreadReal(text, "V")) >= 0;

        case kindFloat:
            return isRealNumberText(text)
                && ZaddFloatValue((float) ZreadReal(text, "V", std::numeric_limits<float>::lowest(), std::numeric_limits<float>::max())) >= 0;

        case kindBool:
            return ZaddBoolValue(ZxmlToBool(text)) >= 0;

        case kindString:
            return ZaddStringValue(text) >= 0;

        default:
            return ZaddEmptyValue(kind) >= 0;
    }
}

bool ZAttributeValueList::ZloadXML(const juce::XmlElement& element, juce::StringRef childTag)
{
    Zclear();
    bool allRead = true;
    int position = 0;

    for (const auto* child : element.getChildIterator())
    {
        if (! child->hasTagName(childTag))
            continue;

        if (! appendFromElement(*child))
        {
            // The value itself may be a password or key of a device: it is not logged.
            ZwriteLogString(ZLOG_ERROR, "ZAttributeValueList::ZloadXML: Invalid " + juce::String(childTag.text)
                                            + " element at position " + juce::String(position) + ", T=\""
                                            + child->getStringAttribute(ZXMLKeys::AttributeValueList::T)
                                                  .substring(0, 16)
                                            + "\"");
            ZaddEmptyValue(kindNone);
            allRead = false;
        }

        ++position;
    }

    return allRead;
}
