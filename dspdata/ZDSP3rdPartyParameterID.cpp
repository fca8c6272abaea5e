#include "dspdata/ZDSP3rdPartyParameterID.h"

#include "app/ZAddressUtilities.h"
#include "app/ZLog.h"
#include "app/ZNumberReading.h"
#include "app/ZSaturatingConversions.h"
#include "app/ZTextUtilities.h"
#include "app/ZUtility.h"
#include "definitions/ZParameterIDVocabulary.h"
#include "dspdata/detail/ZIdentityNumbers.h"
#include "dspdata/detail/ZValueScaling.h"

#include <cmath>
#include <cstring>
#include <limits>
#include <string_view>
#include <vector>

namespace
{
const ZDSP3rdPartyParameterID* asThirdParty(const ZDSPParameterID& identity)
{
    return dynamic_cast<const ZDSP3rdPartyParameterID*>(&identity);
}

enum ChecksumKind
{
    noChecksum = 0,
    wholeSum = 1,
    sumAfterStart = 2,
    base96Digit = 3
};

/** The value length each fixed value format has; 0 for the formats whose length is chosen. */
int fixedValueLength(int valueFormat) noexcept
{
    switch (valueFormat)
    {
        case 2: return 4;
        case 3: return 2;
        case 4: return 1;
        case 5: return 3;
        default: return 0;
    }
}

/** A 32-bit sum of the bytes from..to-1 that lie outside the field p..p+q-1, each taken signed or
    unsigned. The sum wraps as the devices' 32-bit registers do. */
juce::uint32 sumOutsideField(const juce::uint8* data, juce::int64 from, juce::int64 to, juce::int64 p, juce::int64 q,
                             bool signedBytes) noexcept
{
    juce::uint32 sum = 0;
    for (auto i = from; i < to; ++i)
        if (i < p || i >= p + q)
            sum += signedBytes ? (juce::uint32) (juce::int32) (juce::int8) data[i] : (juce::uint32) data[i];
    return sum;
}

/** Byte i of a field holding a 32-bit sum, counted from its least significant byte; a field longer
    than 4 bytes has nothing more to hold. */
juce::uint8 sumByte(juce::uint32 sum, juce::int64 i) noexcept
{
    return i < 4 ? (juce::uint8) (sum >> (8 * i)) : 0;
}

/** The kind-3 checksum byte of the bytes before position c: the sum (modulo 256 when `byteSum`,
    else the whole 32-bit sum) modulo 96, plus 32. */
juce::uint8 base96CheckByte(const juce::uint8* data, juce::int64 c, bool byteSum) noexcept
{
    auto sum = sumOutsideField(data, 0, c, 0, 0, false);
    if (byteSum)
        sum &= 0xFF;
    return (juce::uint8) (sum % 96 + 32);
}

/** The piece's value in a separated byte list: hexadecimal takes every hex digit of the piece as
    one number, decimal reads it as C reads an integer. -1 when it is not a byte. */
int pieceValue(const juce::String& piece, bool hexadecimal)
{
    if (hexadecimal)
    {
        int value = 0;
        for (auto p = piece.getCharPointer(); ! p.isEmpty(); ++p)
        {
            const int digit = juce::CharacterFunctions::getHexDigitValue(*p);
            if (digit >= 0)
                value = std::min(value * 16 + digit, 256); // anything past a byte is refused anyway
        }
        return value <= 255 ? value : -1;
    }

    const auto* text = piece.toRawUTF8();
    const auto digits = ZreadDecimalDigits({ text, std::strlen(text) });
    if (digits.overflow || digits.magnitude > 255 || (digits.negative && digits.magnitude != 0))
        return -1;
    return (int) digits.magnitude;
}

bool appendSeparatedBytes(const juce::String& text, juce::juce_wchar separator, bool hexadecimal,
                          juce::MemoryBlock& bytes, juce::StringArray* tokens)
{
    const int length = text.length();
    int position = 0;
    while (position < length)
    {
        int end = text.indexOfChar(position, separator);
        if (end < 0)
            end = length;

        if (end == position)
        {
            ++position;
            continue;
        }

        const auto piece = text.substring(position, end);
        const int value = pieceValue(piece, hexadecimal);
        if (value < 0)
            return false;

        const auto byte = (juce::uint8) value;
        bytes.append(&byte, 1);
        if (tokens != nullptr)
            tokens->add(piece);
        position = end + 1;
    }
    return true;
}

/** C's "%0<length>d" or "%0<length>.<decimals>f": the text padded with zeros after its sign. */
std::string zeroPaddedText(juce::int32 value, int decimals, int length)
{
    const auto plain = decimals >= 1 && decimals <= 4
                         ? ZrealToFixedText((double) value / (double) ZValueScaling::zscaleOf(decimals), decimals)
                         : juce::String(value);
    std::string text = plain.toStdString();
    const bool negative = ! text.empty() && text[0] == '-';
    if ((int) text.size() < length)
        text.insert(negative ? 1 : 0, (size_t) (length - (int) text.size()), '0');
    return text;
}
/** A copy of the bytes; the block's own assignment hands a null pointer to memcpy for an empty
    source. */
void copyBytes(juce::MemoryBlock& target, const juce::MemoryBlock& source)
{
    target.replaceAll(source.getData(), source.getSize());
}
} // namespace

//==============================================================================
bool ZDSP3rdPartyParameterID::ZloadDSPParamXMLAttribute(const juce::XmlElement& element)
{
    using namespace ZXMLKeys::ThirdPartyParameterID;
    using ZIdentityNumbers::zreadField;

    ZDSPParameterID::ZloadDSPParamXMLAttribute(element);
    const auto isTrue = [&element](const ZXMLKey& key) { return element.getStringAttribute(key) == ZboolToXML(true); };

    ipAddress = element.getStringAttribute(IP);
    port = zreadField<juce::uint32>(element, PORT);
    transport = zreadField<juce::int32>(element, TRANSPORT);
    tcpKeep = isTrue(TCP_KEEP);
    periodicRead = element.getStringAttribute(PERIODIC_READ) != ZboolToXML(false);
    checkSum = zreadField<juce::int32>(element, CHECK_SUM);
    if (checkSum != noChecksum)
    {
        checkSumStart = zreadField<juce::int32>(element, CHECK_SUM_START, -1);
        checkSumLength = zreadField<juce::int32>(element, CHECK_SUM_LENGTH, -1);
    }
    writeEnable = isTrue(WRITE_ENABLE);
    readEnable = isTrue(READ_ENABLE);
    stringFormat = zreadField<juce::int32>(element, STRING_FORMAT);
    valueFormat = zreadField<juce::int32>(element, VALUE_FORMAT, 1);
    range.dspMax = zreadField<juce::int32>(element, DSP_MAX, 1);
    range.dspMin = zreadField<juce::int32>(element, DSP_MIN);
    range.decimals = zreadField<juce::int32>(element, DSP_DECIMAL);
    range.unit = element.getStringAttribute(DSP_UNIT);
    startType = zreadField<juce::int32>(element, START_TYPE);
    endType = zreadField<juce::int32>(element, END_TYPE);
    if (startType == 1)
        startRaw = zreadField<juce::uint8>(element, START_RAW);
    if (endType == 4)
        endRaw = zreadField<juce::uint8>(element, END_RAW);

    if (writeEnable)
    {
        writeRaw = element.getStringAttribute(WRITE_RAW);
        writeValueStart = zreadField<juce::int32>(element, WRITE_VALUE_START, -1);
        writeValueLength = zreadField<juce::int32>(element, WRITE_VALUE_LENGTH, -1);
    }
    if (readEnable)
    {
        readRaw = element.getStringAttribute(READ_RAW);
        readResultRaw = element.getStringAttribute(READ_RESULT_RAW);
        readResultValueStart = zreadField<juce::int32>(element, READ_RESULT_VALUE_START, -1);
        readResultValueLength = zreadField<juce::int32>(element, READ_RESULT_VALUE_LENGTH, -1);
    }

    if (! ZprepareRawMessages())
        ZwriteLog(ZLOG_ERROR, "ZDSP3rdPartyParameterID::ZloadDSPParamXMLAttribute: Error re-generating data buffer");
    return true;
}

bool ZDSP3rdPartyParameterID::ZwriteXML(juce::OutputStream& stream)
{
    return zwriteElement(stream, ZXMLKeys::ThirdPartyParameterID::element);
}

bool ZDSP3rdPartyParameterID::ZwriteXMLAttribute(juce::OutputStream& stream)
{
    using namespace ZXMLKeys::ThirdPartyParameterID;

    const auto unlessMinusOne = [&stream](const ZXMLKey& key, juce::int32 value) {
        return value == -1 || ZwriteAttribute(stream, key, value);
    };
    const auto unlessEmpty = [&stream](const ZXMLKey& key, const juce::String& text) {
        return text.isEmpty() || ZwriteAttribute(stream, key, text);
    };

    return ZwriteAttribute(stream, IP, ipAddress) && ZwriteAttribute(stream, PORT, port)
        && ZwriteAttribute(stream, TRANSPORT, transport)
        && (! tcpKeep || ZwriteAttribute(stream, TCP_KEEP, true))
        && (periodicRead || ZwriteAttribute(stream, PERIODIC_READ, false))
        && (checkSum == noChecksum
            || (ZwriteAttribute(stream, CHECK_SUM, checkSum) && ZwriteAttribute(stream, CHECK_SUM_START, checkSumStart)
                && ZwriteAttribute(stream, CHECK_SUM_LENGTH, checkSumLength)))
        && (! writeEnable || ZwriteAttribute(stream, WRITE_ENABLE, true))
        && (! readEnable || ZwriteAttribute(stream, READ_ENABLE, true))
        && ZwriteAttribute(stream, STRING_FORMAT, stringFormat) && ZwriteAttribute(stream, VALUE_FORMAT, valueFormat)
        && (range.dspMax == 1 || ZwriteAttribute(stream, DSP_MAX, range.dspMax))
        && (range.dspMin == 0 || ZwriteAttribute(stream, DSP_MIN, range.dspMin))
        && (range.decimals == 0 || ZwriteAttribute(stream, DSP_DECIMAL, range.decimals))
        && unlessEmpty(DSP_UNIT, range.unit)
        && (startType == 0 || ZwriteAttribute(stream, START_TYPE, startType))
        && (startType != 1 || ZwriteAttribute(stream, START_RAW, startRaw))
        && (endType == 0 || ZwriteAttribute(stream, END_TYPE, endType))
        && (endType != 4 || ZwriteAttribute(stream, END_RAW, endRaw))
        && (! writeEnable
            || (unlessEmpty(WRITE_RAW, writeRaw) && unlessMinusOne(WRITE_VALUE_START, writeValueStart)
                && unlessMinusOne(WRITE_VALUE_LENGTH, writeValueLength)))
        && (! readEnable
            || (unlessEmpty(READ_RAW, readRaw) && unlessEmpty(READ_RESULT_RAW, readResultRaw)
                && unlessMinusOne(READ_RESULT_VALUE_START, readResultValueStart)
                && unlessMinusOne(READ_RESULT_VALUE_LENGTH, readResultValueLength)));
}

//==============================================================================
bool ZDSP3rdPartyParameterID::ZisEqual(const ZDSPParameterID& other) const
{
    const auto* o = asThirdParty(other);
    return o != nullptr && parameterKey == o->parameterKey;
}

bool ZDSP3rdPartyParameterID::ZisSameDevice(const ZDSPParameterID& other) const
{
    const auto* o = asThirdParty(other);
    return o != nullptr && ipAddress == o->ipAddress;
}

void ZDSP3rdPartyParameterID::ZcopyFrom(const ZDSPParameterID* other)
{
    if (other == nullptr)
        return;

    ZDSPParameterID::ZcopyFrom(other);
    const auto* o = asThirdParty(*other);
    if (o == nullptr || o == this)
        return;

    parameterKey = o->parameterKey;
    ipAddress = o->ipAddress;
    port = o->port;
    transport = o->transport;
    tcpKeep = o->tcpKeep;
    periodicRead = o->periodicRead;
    cachedAddress = o->cachedAddress;
    deviceID = o->deviceID;
    writeEnable = o->writeEnable;
    readEnable = o->readEnable;
    checkSum = o->checkSum;
    stringFormat = o->stringFormat;
    valueFormat = o->valueFormat;
    startType = o->startType;
    endType = o->endType;
    range = o->range;
    startRaw = o->startRaw;
    endRaw = o->endRaw;
    checkSumStart = o->checkSumStart;
    checkSumLength = o->checkSumLength;
    writeValueStart = o->writeValueStart;
    writeValueLength = o->writeValueLength;
    readResultValueStart = o->readResultValueStart;
    readResultValueLength = o->readResultValueLength;
    writeRaw = o->writeRaw;
    readRaw = o->readRaw;
    readResultRaw = o->readResultRaw;
    copyBytes(writeBytes, o->writeBytes);
    copyBytes(readBytes, o->readBytes);
    copyBytes(readResultBytes, o->readResultBytes);
    writeTokens.clearQuick();
    readTokens.clearQuick();
    readResultTokens.clearQuick();
}

juce::int64 ZDSP3rdPartyParameterID::ZgetParamKey()
{
    if (parameterKey == keyNotComputed)
        return ZupdateParamKey();
    return parameterKey;
}

juce::int64 ZDSP3rdPartyParameterID::ZupdateParamKey()
{
    const auto address = ZparseIPToInt(ipAddress) | deviceIDAddressBits;
    deviceID = (juce::int64) (((juce::uint64) address << 32) | port);
    parameterKey = ZUtility::ZgetBlockHash64(readBytes.isEmpty() ? writeBytes : readBytes);
    return parameterKey;
}

juce::int32 ZDSP3rdPartyParameterID::ZgetAddress()
{
    if (cachedAddress == addressNotComputed)
        return ZupdateAddress();
    return cachedAddress;
}

juce::int32 ZDSP3rdPartyParameterID::ZupdateAddress()
{
    cachedAddress = ZUtility::ZgetBlockHash32(readBytes);
    return cachedAddress;
}

bool ZDSP3rdPartyParameterID::ZisValidValue(const juce::var&) const { return true; }

//==============================================================================
juce::uint8 ZDSP3rdPartyParameterID::ZgetStartByte() const noexcept { return startType == 1 ? startRaw : 0; }

int ZDSP3rdPartyParameterID::ZgetStartLength() const noexcept { return startType == 1 ? 1 : 0; }

juce::uint8 ZDSP3rdPartyParameterID::ZgetEndByte() const noexcept
{
    switch (endType)
    {
        case 1: return 0x0D;
        case 2:
        case 3: return 0x0A;
        case 4: return endRaw;
        default: return 0;
    }
}

int ZDSP3rdPartyParameterID::ZgetEndLength() const noexcept
{
    switch (endType)
    {
        case 1:
        case 2:
        case 4: return 1;
        case 3: return 2;
        default: return 0;
    }
}

//==============================================================================
bool ZDSP3rdPartyParameterID::ZconvertRawText(const juce::String& rawText, juce::MemoryBlock& bytes,
                                              juce::StringArray& tokens, bool collectTokens) const
{
    tokens.clearQuick();
    if (rawText.isEmpty())
    {
        bytes.reset();
        return true;
    }

    if (rawText.getNumBytesAsUTF8() > (size_t) maximumRawTextBytes)
        return false;

    juce::MemoryBlock converted;
    auto* tokenList = collectTokens ? &tokens : nullptr;
    switch (stringFormat)
    {
        case 0:
            converted.append(rawText.toRawUTF8(), rawText.getNumBytesAsUTF8());
            if (tokenList != nullptr)
                for (auto p = rawText.getCharPointer(); ! p.isEmpty(); ++p)
                    tokenList->add(juce::String::charToString(*p));
            break;
        case 1:
        case 2:
        case 3:
        case 4:
            if (! appendSeparatedBytes(rawText, stringFormat % 2 == 1 ? ' ' : ',', stringFormat <= 2, converted, tokenList))
            {
                tokens.clearQuick();
                return false;
            }
            break;
        default:
            return false;
    }

    juce::MemoryBlock message;
    const auto startByte = ZgetStartByte();
    if (ZgetStartLength() > 0)
        message.append(&startByte, 1);
    message.append(converted.getData(), converted.getSize());
    if (endType == 3)
        message.append("\r", 1);
    if (ZgetEndLength() > 0)
    {
        const auto endByte = ZgetEndByte();
        message.append(&endByte, 1);
    }

    const bool checked = checkSum == noChecksum || ZapplyChecksum(message);
    bytes.swapWith(message);
    return checked;
}

bool ZDSP3rdPartyParameterID::convertInto(const juce::String& rawText, juce::MemoryBlock& bytes, juce::StringArray& tokens)
{
    // The token list is emptied and filled again on request, so it never shows an older text.
    return ZconvertRawText(rawText, bytes, tokens, false);
}

bool ZDSP3rdPartyParameterID::ZprepareRawMessages()
{
    return ZconvertWriteRaw() && ZconvertReadRaw() && ZconvertReadResultRaw();
}

bool ZDSP3rdPartyParameterID::ZconvertWriteRaw() { return convertInto(writeRaw, writeBytes, writeTokens); }
bool ZDSP3rdPartyParameterID::ZconvertReadRaw() { return convertInto(readRaw, readBytes, readTokens); }
bool ZDSP3rdPartyParameterID::ZconvertReadResultRaw() { return convertInto(readResultRaw, readResultBytes, readResultTokens); }

const juce::StringArray& ZDSP3rdPartyParameterID::tokensOf(const juce::String& rawText, juce::StringArray& tokens) const
{
    if (tokens.isEmpty())
    {
        juce::MemoryBlock unused;
        ZconvertRawText(rawText, unused, tokens, true);
    }
    return tokens;
}

const juce::StringArray& ZDSP3rdPartyParameterID::ZgetWriteTokens() { return tokensOf(writeRaw, writeTokens); }
const juce::StringArray& ZDSP3rdPartyParameterID::ZgetReadTokens() { return tokensOf(readRaw, readTokens); }
const juce::StringArray& ZDSP3rdPartyParameterID::ZgetReadResultTokens() { return tokensOf(readResultRaw, readResultTokens); }

//==============================================================================
bool ZDSP3rdPartyParameterID::checksumFieldFits(int size) const noexcept
{
    const auto start = (juce::int64) checkSumStart;
    return start > ZgetStartLength() && (juce::int64) size >= start + checkSumLength + ZgetEndLength() - 1;
}

bool ZDSP3rdPartyParameterID::ZapplyChecksum(juce::MemoryBlock& message) const
{
    return message.getSize() <= (size_t) std::numeric_limits<int>::max()
        && ZapplyChecksum(static_cast<juce::uint8*>(message.getData()), (int) message.getSize());
}

bool ZDSP3rdPartyParameterID::ZapplyChecksum(juce::uint8* message, int size) const
{
    if (size < 1 || message == nullptr)
        return false;

    const juce::int64 n = size, s = ZgetStartLength(), e = ZgetEndLength();
    const juce::int64 p = (juce::int64) checkSumStart - 1, q = checkSumLength;

    if (checkSum == base96Digit)
    {
        if (n < 3)
            return false;
        const auto c = n - e - 1;
        message[c] = base96CheckByte(message, c, true);
        return true;
    }

    if (checkSum == noChecksum)
        return true;

    if (! checksumFieldFits(size))
        return false;

    if (checkSum == wholeSum || checkSum == sumAfterStart)
    {
        const auto sum = sumOutsideField(message, checkSum == wholeSum ? 0 : s, n - e, p, q, true);
        for (juce::int64 i = 0; i < q; ++i)
            message[p + i] = sumByte(sum, i);
        return true;
    }

    // An unknown kind clears its field and writes nothing into it.
    for (juce::int64 i = 0; i < q; ++i)
        message[p + i] = 0;
    return true;
}

bool ZDSP3rdPartyParameterID::ZverifyChecksum(const juce::MemoryBlock& reply) const
{
    return reply.getSize() <= (size_t) std::numeric_limits<int>::max()
        && ZverifyChecksum(reply.getData(), (int) reply.getSize());
}

bool ZDSP3rdPartyParameterID::ZverifyChecksum(const void* reply, int size) const
{
    if (size < 1 || reply == nullptr)
        return false;
    if (checkSum == noChecksum)
        return true;

    const auto* data = static_cast<const juce::uint8*>(reply);
    const juce::int64 n = size, s = ZgetStartLength(), e = ZgetEndLength();
    const juce::int64 p = (juce::int64) checkSumStart - 1, q = checkSumLength;

    if (checkSum == base96Digit)
    {
        if (n < 3)
            return false;
        const auto c = n - e - 1;
        return data[c] == base96CheckByte(data, c, true) || data[c] == base96CheckByte(data, c, false);
    }

    if (! checksumFieldFits(size))
        return false;
    if (checkSum != wholeSum && checkSum != sumAfterStart)
        return true;

    const auto from = checkSum == wholeSum ? 0 : s;

    // The form this program writes: signed bytes, least significant byte first.
    const auto signedSum = sumOutsideField(data, from, n - e, p, q, true);
    bool written = true;
    for (juce::int64 i = 0; i < q && written; ++i)
        written = data[p + i] == sumByte(signedSum, i);
    if (written)
        return true;

    // The form some devices send: unsigned bytes, most significant byte first.
    const auto unsignedSum = sumOutsideField(data, from, n - e, p, q, false);
    for (juce::int64 i = 0; i < q; ++i)
        if (data[p + q - 1 - i] != sumByte(unsignedSum, i))
            return false;
    return true;
}

bool ZDSP3rdPartyParameterID::ZmatchesReadResult(const void* reply, int size) const
{
    if (size < 1 || reply == nullptr || (size_t) size > readResultBytes.getSize())
        return false;

    const auto* data = static_cast<const juce::uint8*>(reply);
    const auto* expected = static_cast<const juce::uint8*>(readResultBytes.getData());

    juce::int64 fieldFirst = 0, fieldEnd = 0; // the checksum field, [first, end)
    if (checkSum == wholeSum || checkSum == sumAfterStart)
    {
        fieldFirst = (juce::int64) checkSumStart - 1;
        fieldEnd = fieldFirst + checkSumLength;
    }
    else if (checkSum == base96Digit)
    {
        fieldFirst = (juce::int64) size - ZgetEndLength() - 1;
        fieldEnd = fieldFirst + 1;
    }

    juce::int64 valueFirst = 0, valueEnd = 0;
    if (valueFormat != 0)
    {
        valueFirst = (juce::int64) readResultValueStart - 1;
        valueEnd = valueFirst + readResultValueLength;
    }

    for (juce::int64 i = 0; i < size; ++i)
    {
        const bool inChecksum = i >= fieldFirst && i < fieldEnd;
        const bool inValue = i >= valueFirst && i < valueEnd;
        if (! inChecksum && ! inValue && data[i] != expected[i])
            return false;
    }
    return true;
}

bool ZDSP3rdPartyParameterID::ZreadValueFromReply(const juce::MemoryBlock& reply, juce::int32& value) const
{
    return reply.getSize() <= (size_t) std::numeric_limits<int>::max()
        && ZreadValueFromReply(reply.getData(), (int) reply.getSize(), value);
}

bool ZDSP3rdPartyParameterID::ZreadValueFromReply(const void* reply, int size, juce::int32& value) const
{
    if (size < 1 || reply == nullptr || ! ZverifyChecksum(reply, size) || ! ZmatchesReadResult(reply, size))
        return false;

    const juce::int64 n = size, e = ZgetEndLength(), v = readResultValueStart;
    if (v < 1)
        return false;

    auto length = (juce::int64) readResultValueLength;
    switch (valueFormat)
    {
        case 1:
            if (v >= n)
                return false;
            if (n < v + length + e - 1)
                length = n - e - v + 1;
            break;
        case 2:
        case 3:
        case 4:
        case 5:
            if (n < v + length + e - 1)
                return false;
            break;
        default:
            value = 0;
            return false;
    }

    // Within the reply: v - 1 + length <= n - e once the checks above hold.
    if (length < 0 || v - 1 + length > n)
        return false;
    return ZdecodeRawValue(valueFormat, static_cast<const juce::uint8*>(reply) + (v - 1), (int) length, value);
}

bool ZDSP3rdPartyParameterID::ZdecodeRawValue(int format, const juce::uint8* source, int length, juce::int32& value) const
{
    if (length < 0 || (length > 0 && source == nullptr))
        return false;

    switch (format)
    {
        case 1:
        {
            const std::string_view text(reinterpret_cast<const char*>(source), (size_t) length);
            if (range.decimals >= 1 && range.decimals <= 4)
            {
                double real = 0.0;
                ZparseReal(text, real);
                value = ZSaturatingConversions::ZtruncateDecimalToInt32(
                    real * (double) ZValueScaling::zscaleOf(range.decimals));
                return true;
            }

            juce::int64 whole = 0;
            ZparseInteger(text, whole);
            value = (juce::int32) juce::jlimit<juce::int64>(std::numeric_limits<juce::int32>::min(),
                                                            std::numeric_limits<juce::int32>::max(), whole);
            return true;
        }
        case 2:
            if (length != 4)
                return false;
            value = (juce::int32) (((juce::uint32) source[0] << 24) | ((juce::uint32) source[1] << 16)
                                   | ((juce::uint32) source[2] << 8) | source[3]);
            return true;
        case 3:
            if (length != 2)
                return false;
            value = (juce::int32) (((juce::uint32) source[0] << 8) | source[1]);
            return true;
        case 4:
            if (length != 1)
                return false;
            value = (juce::int8) source[0];
            return true;
        case 5:
        {
            juce::uint32 digits = 0;
            for (int i = 0; i < length; ++i)
                digits = digits * 96 + (juce::uint32) (source[i] - 32);
            value = (juce::int32) digits;
            return true;
        }
        default:
            return false;
    }
}

bool ZDSP3rdPartyParameterID::ZencodeRawValue(int format, juce::uint8* destination, int length, juce::int32 value) const
{
    if (length < 1 || destination == nullptr)
        return false;

    switch (format)
    {
        case 1:
        {
            const auto text = zeroPaddedText(value, range.decimals, length);
            std::memcpy(destination, text.data(), (size_t) length);
            return true;
        }
        case 2:
        case 3:
        case 4:
        {
            if (length != fixedValueLength(format))
                return false;
            const auto bits = (juce::uint32) value;
            for (int i = 0; i < length; ++i)
                destination[i] = (juce::uint8) (bits >> (8 * (length - 1 - i)));
            return true;
        }
        case 5:
            for (int i = length; --i >= 0;)
            {
                destination[i] = (juce::uint8) (value % 96 + 32);
                value /= 96;
            }
            return true;
        default:
            return false;
    }
}

//==============================================================================
bool ZDSP3rdPartyParameterID::buildMessage(const juce::MemoryBlock& source, juce::MemoryBlock& message,
                                           const juce::int32* value) const
{
    copyBytes(message, source);

    if (value != nullptr && valueFormat != 0 && writeValueStart >= 1
        && (juce::int64) message.getSize() >= (juce::int64) writeValueStart + writeValueLength + ZgetEndLength() - 1
        && ! ZencodeRawValue(valueFormat, static_cast<juce::uint8*>(message.getData()) + (writeValueStart - 1),
                             writeValueLength, *value))
        return false;

    return checkSum == noChecksum || ZapplyChecksum(message);
}

bool ZDSP3rdPartyParameterID::ZbuildWriteMessage(juce::MemoryBlock& message, juce::int32 value) const
{
    return buildMessage(writeBytes, message, &value);
}

bool ZDSP3rdPartyParameterID::ZbuildPlainWriteMessage(juce::MemoryBlock& message) const
{
    return buildMessage(writeBytes, message, nullptr);
}

bool ZDSP3rdPartyParameterID::ZbuildReadMessage(juce::MemoryBlock& message) const
{
    return buildMessage(readBytes, message, nullptr);
}

bool ZDSP3rdPartyParameterID::ZprepareReplyBuffer(juce::MemoryBlock& buffer, int& length, bool& hasEndByte,
                                                  juce::uint8& endByte) const
{
    length = 0;
    if (readResultRaw.isNotEmpty())
    {
        length = (int) readResultBytes.getSize();
        if (buffer.getSize() < (size_t) length)
            buffer.setSize((size_t) length, true);
    }
    ZgetReplyTerminator(hasEndByte, endByte);
    return true;
}

void ZDSP3rdPartyParameterID::ZgetReplyTerminator(bool& hasEndByte, juce::uint8& endByte) const
{
    hasEndByte = ZgetEndLength() > 0;
    endByte = ZgetEndByte();
}

//==============================================================================
juce::int32 ZDSP3rdPartyParameterID::ZrealToDSPValue(double value) const { return range.ZrealToDevice(value); }
double ZDSP3rdPartyParameterID::ZDSPValueToReal(juce::int32 value) const { return range.ZdeviceToReal(value); }
juce::String ZDSP3rdPartyParameterID::ZgetDSPValueText(juce::int32 value) const { return range.ZdeviceText(value); }

juce::int32 ZDSP3rdPartyParameterID::ZmapDSPValueToRange(juce::int32 high, juce::int32 low, juce::int32 dspValue) const
{
    return ZValueScaling::ztruncate32(range.ZdeviceToRange(high, low, dspValue));
}

juce::int32 ZDSP3rdPartyParameterID::ZmapRangeToDSPValue(juce::int32 high, juce::int32 low, juce::int32 value) const
{
    return ZValueScaling::ztruncate32(range.ZrangeToDevice(high, low, value));
}

juce::int32 ZDSP3rdPartyParameterID::ZrangeRealToDSPValue(double value, juce::int32 high, juce::int32 low) const
{
    return ZValueScaling::ztruncate32(range.ZrangeToDevice(high, low, range.ZrealToRangeValue(value)));
}

double ZDSP3rdPartyParameterID::ZDSPValueToRangeReal(juce::int32 high, juce::int32 low, juce::int32 dspValue) const
{
    return range.ZrangeValueToReal(ZmapDSPValueToRange(high, low, dspValue));
}

juce::String ZDSP3rdPartyParameterID::ZgetRangeValueText(juce::int32 high, juce::int32 low, juce::int32 dspValue) const
{
    const auto mapped = range.ZdeviceToRange(high, low, dspValue);
    return valueFormat == 1 ? range.ZdeviceText(mapped) : juce::String(mapped);
}

juce::int32 ZDSP3rdPartyParameterID::ZrealToRawValue(double value) const
{
    return valueFormat == 1 ? range.ZrealToDevice(value) : ZSaturatingConversions::ZroundHalfUp32(value);
}

juce::String ZDSP3rdPartyParameterID::ZgetRawValueText(juce::int32 value) const
{
    return valueFormat == 1 ? range.ZdeviceText(value) : juce::String(value);
}

//==============================================================================
bool ZDSP3rdPartyParameterID::ZsetDSPMin(juce::int32 value, bool& changed) { return range.ZsetMin(value, changed); }
bool ZDSP3rdPartyParameterID::ZsetDSPMax(juce::int32 value, bool& changed) { return range.ZsetMax(value, changed); }
bool ZDSP3rdPartyParameterID::ZsetDecimal(juce::int32 value, bool& changed) { return range.ZsetDecimals(value, changed); }
bool ZDSP3rdPartyParameterID::ZsetDSPUnit(const juce::String& unit, bool& changed) { return range.ZsetUnit(unit, changed); }

void ZDSP3rdPartyParameterID::clearValueFieldIfTooShort(const juce::MemoryBlock& bytes, juce::int32& start,
                                                        juce::int32& length)
{
    if ((juce::int64) bytes.getSize() < (juce::int64) start + length - 1)
        start = length = -1;
}

bool ZDSP3rdPartyParameterID::storeRawText(juce::String& field, const juce::String& text, bool& changed)
{
    changed = text != field;
    if (changed)
        field = text;
    return changed;
}

bool ZDSP3rdPartyParameterID::ZsetWriteRaw(const juce::String& text, bool& changed)
{
    if (storeRawText(writeRaw, text, changed))
    {
        ZconvertWriteRaw();
        clearValueFieldIfTooShort(writeBytes, writeValueStart, writeValueLength);
    }
    return true;
}

bool ZDSP3rdPartyParameterID::ZsetReadRaw(const juce::String& text, bool& changed)
{
    if (storeRawText(readRaw, text, changed))
        ZconvertReadRaw();
    ZupdateParamKey();
    ZupdateAddress();
    return true;
}

bool ZDSP3rdPartyParameterID::ZsetReadResultRaw(const juce::String& text, bool& changed)
{
    if (storeRawText(readResultRaw, text, changed))
    {
        ZconvertReadResultRaw();
        clearValueFieldIfTooShort(readResultBytes, readResultValueStart, readResultValueLength);
    }
    return true;
}

bool ZDSP3rdPartyParameterID::ZsetStringFormat(juce::int32 format, bool& changed)
{
    changed = false;
    if (format == stringFormat)
        return true;

    stringFormat = format;
    changed = true;
    if (writeRaw.isNotEmpty())
    {
        ZconvertWriteRaw();
        clearValueFieldIfTooShort(writeBytes, writeValueStart, writeValueLength);
    }
    if (readRaw.isNotEmpty())
        ZconvertReadRaw();
    if (readResultRaw.isNotEmpty())
    {
        ZconvertReadResultRaw();
        clearValueFieldIfTooShort(readResultBytes, readResultValueStart, readResultValueLength);
    }
    ZupdateParamKey();
    ZupdateAddress();
    return true;
}

bool ZDSP3rdPartyParameterID::ZsetValueFormat(juce::int32 format, bool& changed)
{
    return setAndPrepare(valueFormat, format, changed, [this, format] {
        if (const int fixed = fixedValueLength(format); fixed > 0)
            writeValueLength = readResultValueLength = fixed;
        else if (format == 0 || format == 1)
        {
            if (writeValueLength < 1)
                writeValueLength = 4;
            if (readResultValueLength < 1)
                readResultValueLength = 4;
        }
    });
}

bool ZDSP3rdPartyParameterID::ZsetCheckSum(juce::int32 kind, bool& changed)
{
    return setAndPrepare(checkSum, kind, changed, [this, kind] {
        if (kind == base96Digit || checkSumLength < 0)
            checkSumLength = 1;
    });
}

template <typename Field>
bool ZDSP3rdPartyParameterID::setAndPrepare(Field& field, Field value, bool& changed,
                                            const std::function<void()>& alsoChange)
{
    changed = false;
    if (field != value)
    {
        field = value;
        changed = true;
        if (alsoChange != nullptr)
            alsoChange();
        ZprepareRawMessages();
    }
    return true;
}

bool ZDSP3rdPartyParameterID::ZsetCheckSumStart(juce::int32 start, bool& changed) { return setAndPrepare(checkSumStart, start, changed); }
bool ZDSP3rdPartyParameterID::ZsetCheckSumLength(juce::int32 length, bool& changed) { return setAndPrepare(checkSumLength, length, changed); }
bool ZDSP3rdPartyParameterID::ZsetStartType(juce::int32 type, bool& changed) { return setAndPrepare(startType, type, changed); }
bool ZDSP3rdPartyParameterID::ZsetEndType(juce::int32 type, bool& changed) { return setAndPrepare(endType, type, changed); }
bool ZDSP3rdPartyParameterID::ZsetStartRaw(juce::uint8 byte, bool& changed) { return setAndPrepare(startRaw, byte, changed); }
bool ZDSP3rdPartyParameterID::ZsetEndRaw(juce::uint8 byte, bool& changed) { return setAndPrepare(endRaw, byte, changed); }
bool ZDSP3rdPartyParameterID::ZsetWriteEnable(bool enable, bool& changed) { return setAndPrepare(writeEnable, enable, changed); }
bool ZDSP3rdPartyParameterID::ZsetReadEnable(bool enable, bool& changed) { return setAndPrepare(readEnable, enable, changed); }

bool ZDSP3rdPartyParameterID::setValueField(const juce::MemoryBlock& bytes, juce::int32& field, juce::int32 value,
                                            juce::int32 start, juce::int32 length, bool& changed)
{
    changed = false;
    if ((juce::int64) bytes.getSize() < (juce::int64) start + length - 1)
        return false;
    if (field != value)
    {
        field = value;
        changed = true;
    }
    return true;
}

bool ZDSP3rdPartyParameterID::ZsetWriteValueStart(juce::int32 start, bool& changed)
{
    return setValueField(writeBytes, writeValueStart, start, start, writeValueLength, changed);
}

bool ZDSP3rdPartyParameterID::ZsetWriteValueLength(juce::int32 length, bool& changed)
{
    return setValueField(writeBytes, writeValueLength, length, writeValueStart, length, changed);
}

bool ZDSP3rdPartyParameterID::ZsetReadResultValueStart(juce::int32 start, bool& changed)
{
    return setValueField(readResultBytes, readResultValueStart, start, start, readResultValueLength, changed);
}

bool ZDSP3rdPartyParameterID::ZsetReadResultValueLength(juce::int32 length, bool& changed)
{
    return setValueField(readResultBytes, readResultValueLength, length, readResultValueStart, length, changed);
}

//==============================================================================
bool ZDSP3rdPartyParameterID::valueLimits(const juce::MemoryBlock& bytes, juce::int32 start, juce::int32 length,
                                          int& lowestStart, int& highestStart, int& lowestLength,
                                          int& highestLength) const
{
    if (bytes.isEmpty() || valueFormat == 0)
        return false;

    const auto count = (juce::int64) bytes.getSize();
    const auto e = (juce::int64) ZgetEndLength();
    lowestStart = ZgetStartLength() + 1;
    highestStart = (int) (count - e - (length > 1 ? (juce::int64) length - 1 : 0));

    if (valueFormat == 1)
    {
        lowestLength = 1;
        highestLength = (int) juce::jlimit<juce::int64>(std::numeric_limits<int>::min(), std::numeric_limits<int>::max(),
                                                        count - e - start + 1);
    }
    else
        lowestLength = highestLength = fixedValueLength(valueFormat);
    return true;
}

bool ZDSP3rdPartyParameterID::ZgetWriteValueLimits(int& lowestStart, int& highestStart, int& lowestLength,
                                                   int& highestLength) const
{
    return valueLimits(writeBytes, writeValueStart, writeValueLength, lowestStart, highestStart, lowestLength, highestLength);
}

bool ZDSP3rdPartyParameterID::ZgetReadResultValueLimits(int& lowestStart, int& highestStart, int& lowestLength,
                                                        int& highestLength) const
{
    return valueLimits(readResultBytes, readResultValueStart, readResultValueLength, lowestStart, highestStart,
                       lowestLength, highestLength);
}

bool ZDSP3rdPartyParameterID::ZgetCheckSumLimits(int& lowestStart, int& highestStart, int& lowestLength,
                                                 int& highestLength) const
{
    if (checkSum != wholeSum && checkSum != sumAfterStart)
        return false;

    const juce::MemoryBlock* shortest = nullptr;
    for (const auto* block : { &writeBytes, &readBytes, &readResultBytes })
        if (! block->isEmpty() && (shortest == nullptr || block->getSize() < shortest->getSize()))
            shortest = block;
    if (shortest == nullptr)
        return false;

    const auto count = (juce::int64) shortest->getSize();
    const auto e = (juce::int64) ZgetEndLength();
    lowestStart = ZgetStartLength() + 1;
    highestStart = (int) (count - e - (checkSumLength > 1 ? (juce::int64) checkSumLength - 1 : 0));
    lowestLength = 1;
    highestLength = (int) std::min<juce::int64>(2, count - checkSumStart - e + 1);
    return true;
}

//==============================================================================
void ZDSP3rdPartyParameterID::ZsetTestRequest(const juce::MemoryBlock& bytes)
{
    const ZScopedLock lock(testLock);
    copyBytes(testRequest, bytes);
}

void ZDSP3rdPartyParameterID::ZsetTestReply(const juce::MemoryBlock& bytes)
{
    const ZScopedLock lock(testLock);
    copyBytes(testReply, bytes);
}

juce::MemoryBlock ZDSP3rdPartyParameterID::ZgetTestRequest() const
{
    const ZScopedLock lock(testLock);
    return testRequest;
}

juce::MemoryBlock ZDSP3rdPartyParameterID::ZgetTestReply() const
{
    const ZScopedLock lock(testLock);
    return testReply;
}

void ZDSP3rdPartyParameterID::ZclearTestRequest()
{
    const ZScopedLock lock(testLock);
    testRequest.reset();
}

void ZDSP3rdPartyParameterID::ZclearTestReply()
{
    const ZScopedLock lock(testLock);
    testReply.reset();
}
