#include "services/ZQuarvineMessage.h"

#include "app/ZAddressUtilities.h"
#include "app/ZLog.h"
#include "net/ZNetworkTiming.h"
#include "services/ZQuarvineFields.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <mutex>
#include <vector>

using namespace ZQuarvineFields;

namespace
{
/** The published own identity, and every record ever published: a sender may still hold the
    pointer it read when the service's start replaces it, so no record is released before the
    process ends. */
struct QuarvineOwnIdentity
{
    std::atomic<ZDeviceID*> current { nullptr };
    std::mutex keptLock;
    std::vector<ZDeviceID::Ptr> kept;
};

QuarvineOwnIdentity& quarvineOwnIdentity()
{
    static QuarvineOwnIdentity identity;
    return identity;
}

/** Whether a static reader may take width bytes at offset of a frame whose L is length (the buffer
    holds L + 2 bytes); logs the reader's line when not. */
bool quarvineReaderMayRead(const std::uint8_t* buffer, std::uint16_t length, int threshold, int offset, int width,
                           const char* text)
{
    if (buffer != nullptr && int(length) >= threshold && offset + width <= int(length) + 2)
        return true;
    ZwriteLogString(ZLOG_ERROR, juce::String(text) + juce::String(int(length)));
    return false;
}
} // namespace

ZQuarvineMessage::ZQuarvineMessage() = default;

ZQuarvineMessage::~ZQuarvineMessage()
{
    releaseBuffer();
}

//==============================================================================
bool ZQuarvineMessage::ZinitializeMessage(std::uint16_t& offset, std::uint8_t* given, int size)
{
    releaseBuffer();
    if (given != nullptr)
    {
        if (! acceptsGivenBuffer(given, size))
            return false;
        buffer = given;
        bufferSize = size;
    }
    else
    {
        const int wanted = ZgetMessageBufferSize();
        if (wanted >= 0xFFFF)
        {
            ZwriteLog(ZLOG_ERROR,
                      "ZQuravineMessage->ZinitializeMessage: Message cannot create buffer for Extended "
                      "message. Need to provie buffer to this message.");
            return false;
        }
        ownedBuffer = std::make_unique<std::uint8_t[]>(size_t(wanted)); // zeroed
        buffer = ownedBuffer.get();
        bufferSize = wanted;
    }
    layOut(offset);
    return true;
}

bool ZQuarvineMessage::acceptsGivenBuffer(const std::uint8_t* given, int size) const
{
    const auto minimum = std::uint64_t(zgetMinimumFrameLength());
    const auto refuse = [this](const juce::String& why)
    {
        ZwriteLogString(ZLOG_ERROR, juce::String(zgetClassName()) + "->ZinitializeMessage: " + why);
        return false;
    };
    if (size < 0 || std::uint64_t(size) < minimum + 2)
        return refuse("Buffer of " + juce::String(size) + " bytes cannot hold the message's "
                      + juce::String(juce::int64(minimum) + 2) + "; frame refused");
    if (given[0] == 0 && given[1] == 0 && given[2] == 0)
        return true; // a blank buffer for a frame still to be built

    std::uint64_t length = ZreadUInt16(given + lengthOffset);
    if (zisExtended())
    {
        if (length != extendedMarker)
            return refuse("Frame not in the extended form; frame refused");
        length = ZreadUInt32(given + extendedLengthOffset); // size >= minimum + 2 covers offset 24
        if (std::int64_t(length) > ZgetNetworkTiming().maxFrameBytes)
            return refuse("Extended frame length " + juce::String(juce::int64(length)) + " above the cap "
                          + juce::String(ZgetNetworkTiming().maxFrameBytes) + "; frame refused");
    }
    else if (length == extendedMarker)
        return refuse("Extended frame for a message of the normal form; frame refused");

    if (length < minimum)
        return refuse("Frame length " + juce::String(juce::int64(length)) + " shorter than the message's "
                      + juce::String(juce::int64(minimum)) + "; frame refused");
    if (length + 2 > std::uint64_t(size))
        return refuse("Frame length " + juce::String(juce::int64(length)) + " does not fit the " + juce::String(size)
                      + " bytes received; frame refused");
    return true;
}

void ZQuarvineMessage::layOut(std::uint16_t& offset)
{
    lengthField = buffer + lengthOffset;
    extendedLengthField = bufferSize >= extendedLengthOffset + 4 ? buffer + extendedLengthOffset : nullptr;
    checksumField = buffer + checksumOffset;
    portTypeField = buffer + portTypeOffset;
    sourceIDField = buffer + sourceIDOffset;
    destinationIDField = buffer + destinationIDOffset;
    payloadTypeField = buffer + payloadTypeOffset;
    resultCodeField = buffer + resultCodeOffset;
    // Also in a received buffer: the receiver has read the result code before laying a class over it.
    *resultCodeField = 0;

    offset = headerBytes;
    if (payload != nullptr)
        payload->ZinitializePayload(buffer, bufferSize, offset);
}

void ZQuarvineMessage::releaseBuffer()
{
    zclearPayloadLayout();
    ownedBuffer.reset();
    buffer = nullptr;
    bufferSize = 0;
    lengthField = extendedLengthField = checksumField = portTypeField = nullptr;
    sourceIDField = destinationIDField = payloadTypeField = resultCodeField = nullptr;
}

void ZQuarvineMessage::zclearPayloadLayout()
{
    if (payload != nullptr)
        payload->ZclearLayout();
}

void ZQuarvineMessage::zsetPayload(std::unique_ptr<ZQuarvinePayload> newPayload)
{
    releaseBuffer();
    payload = std::move(newPayload);
}

void ZQuarvineMessage::zwritePayloadType(std::uint8_t type)
{
    if (payloadTypeField != nullptr)
        *payloadTypeField = type;
}

//==============================================================================
std::uint16_t ZQuarvineMessage::ZgetMessageLength() const
{
    return std::uint16_t(headerLength + (payload != nullptr ? payload->ZgetPayloadLength() : 0));
}

std::uint16_t ZQuarvineMessage::ZgetMessageBufferSize() const
{
    return std::uint16_t(headerLength + 2 + (payload != nullptr ? payload->ZgetPayloadBufferSize() : 0));
}

std::uint32_t ZQuarvineMessage::ZgetExtendedMessageLength() const
{
    return headerLength + (payload != nullptr ? payload->ZgetExtendedPayloadLength() : 0);
}

//==============================================================================
std::uint16_t ZQuarvineMessage::ZupdateMessageLengthAndCRC()
{
    if (buffer == nullptr)
    {
        ZwriteLog(ZLOG_ERROR, "ZQuarvineMessage->ZupdateMessageLengthAndCRC: Invalid Buffer");
        return 0;
    }
    const auto length = ZgetMessageLength();
    if (int(length) > bufferSize - 2)
    {
        ZwriteLog(ZLOG_ERROR, "ZQuarvineMessage->ZupdateMessageLengthAndCRC: Message length larger than buffer");
        return 0;
    }
    ZwriteUInt16(lengthField, length);
    buffer[0] = startByte;
    buffer[length + 1] = endByte;
    *checksumField = ZcalculateCRC();
    return length;
}

std::uint32_t ZQuarvineMessage::ZupdateExtendedMessageLengthAndCRC()
{
    if (buffer == nullptr)
    {
        ZwriteLog(ZLOG_ERROR, "ZQuarvineMessage->ZupdateExtendedMessageLengthAndCRC: Invalid Buffer");
        return 0;
    }
    const auto length = ZgetExtendedMessageLength();
    // The length words at 21-24 must fit too, however short the frame would be.
    if (std::int64_t(length) > std::int64_t(bufferSize) - 2 || extendedLengthField == nullptr)
    {
        ZwriteLog(ZLOG_ERROR,
                  "ZQuarvineMessage->ZupdateExtendedMessageLengthAndCRC: Message length larger than buffer");
        return 0;
    }
    ZwriteUInt16(lengthField, extendedMarker);
    ZwriteUInt32(extendedLengthField, length);
    buffer[0] = startByte;
    buffer[length + 1] = endByte;
    *checksumField = ZcalculateExtendedCRC();
    return length;
}

std::uint8_t ZQuarvineMessage::sumOfFrame(std::uint32_t length) const
{
    if (buffer == nullptr || bufferSize < 4)
        return 0;
    const auto last = std::min<std::uint64_t>(length, std::uint64_t(bufferSize - 1));
    std::uint32_t sum = 0;
    for (std::uint64_t i = 1; i <= last; ++i)
        sum += buffer[i];
    // The stored checksum lies inside the summed range: taking it out again makes the sum the same
    // before and after it is written.
    if (last >= std::uint64_t(checksumOffset))
        sum -= buffer[checksumOffset];
    return std::uint8_t(sum);
}

std::uint8_t ZQuarvineMessage::ZcalculateCRC() const
{
    return sumOfFrame(ZreadMessageLength());
}

std::uint8_t ZQuarvineMessage::ZcalculateExtendedCRC() const
{
    return sumOfFrame(ZreadExtendedMessageLength());
}

bool ZQuarvineMessage::ZvalidateMessageCRC() const
{
    if (buffer == nullptr)
    {
        ZwriteLog(ZLOG_ERROR, "ZQuarvineMessage->ZvalidateMessageCRC: Invalid Buffer");
        return false;
    }
    const bool extended = ZreadMessageLength() == extendedMarker;
    const std::uint64_t length = extended ? ZreadExtendedMessageLength() : ZreadMessageLength();
    if (length + 2 > std::uint64_t(bufferSize) || (extended && extendedLengthField == nullptr))
    {
        ZwriteLogString(ZLOG_ERROR,
                        "ZQuarvineMessage->ZvalidateMessageCRC: Frame length " + juce::String(juce::int64(length))
                            + " does not fit the buffer of " + juce::String(bufferSize) + " bytes");
        return false;
    }
    const auto expected = extended ? ZcalculateExtendedCRC() : ZcalculateCRC();
    if (expected == *checksumField)
        return true;
    ZwriteLogString(ZLOG_ERROR,
                    "ZQuarvineMessage->ZvalidateMessageCRC: Invalid CRC value " + juce::String(int(*checksumField))
                        + " expected " + juce::String(int(expected)));
    return false;
}

//==============================================================================
void ZQuarvineMessage::ZsetDeviceIDs(const std::uint8_t* destinationMac)
{
    if (buffer == nullptr)
        return;
    if (destinationMac != nullptr)
        std::memcpy(destinationIDField, destinationMac, 6);
    else
        std::fill(destinationIDField, destinationIDField + 6, std::uint8_t(0));

    std::fill(sourceIDField, sourceIDField + 6, std::uint8_t(0));
    if (auto* own = ZgetOwnDeviceID())
    {
        const ZScopedLock sl(own->ZgetLock());
        std::memcpy(sourceIDField, own->ZgetMacAddress(), 6);
    }
}

void ZQuarvineMessage::ZsetPortType(std::uint8_t portType)
{
    if (portTypeField != nullptr)
        *portTypeField = portType;
}

void ZQuarvineMessage::ZsetResultCode(std::uint8_t resultCode)
{
    if (resultCodeField != nullptr)
        *resultCodeField = resultCode;
}

std::uint16_t ZQuarvineMessage::ZreadMessageLength() const
{
    return lengthField != nullptr ? ZreadUInt16(lengthField) : std::uint16_t(0);
}

std::uint32_t ZQuarvineMessage::ZreadExtendedMessageLength() const
{
    return extendedLengthField != nullptr ? ZreadUInt32(extendedLengthField) : 0u;
}

std::uint32_t ZQuarvineMessage::zgetReceivedLength() const
{
    const auto length = ZreadMessageLength();
    return length == extendedMarker ? ZreadExtendedMessageLength() : length;
}

std::uint8_t* ZQuarvineMessage::ZgetMessageBuffer(int& size) const
{
    const auto length = ZgetMessageLength();
    const std::int64_t frameBytes = (length == extendedMarker ? std::int64_t(ZgetExtendedMessageLength()) : length) + 2;
    size = buffer != nullptr ? int(std::min<std::int64_t>(bufferSize, frameBytes)) : 0;
    return buffer;
}

std::uint8_t* ZQuarvineMessage::ZgetBuffer(int& size) const
{
    size = bufferSize;
    return buffer;
}

bool ZQuarvineMessage::ZfitBufferToMessage()
{
    const int wanted = ZgetMessageLength() + 2;
    if (ZgetMessageLength() == extendedMarker)
    {
        ZwriteLog(ZLOG_ERROR,
                  "ZQuarvineMessage->ZfitBufferToMessage: Message cannot create buffer for Extended "
                  "message");
        return false;
    }
    if (buffer != nullptr && bufferSize == wanted)
        return true;
    releaseBuffer();
    ownedBuffer = std::make_unique<std::uint8_t[]>(size_t(wanted));
    buffer = ownedBuffer.get();
    bufferSize = wanted;
    std::uint16_t offset = 0;
    layOut(offset);
    return true;
}

//==============================================================================
void ZQuarvineMessage::ZsetOwnDeviceID(ZDeviceID::Ptr ownIdentity)
{
    auto& own = quarvineOwnIdentity();
    if (ownIdentity != nullptr)
    {
        const std::lock_guard<std::mutex> kept(own.keptLock);
        own.kept.push_back(ownIdentity);
    }
    own.current.store(ownIdentity.get(), std::memory_order_release);
}

ZDeviceID* ZQuarvineMessage::ZgetOwnDeviceID() noexcept
{
    return quarvineOwnIdentity().current.load(std::memory_order_acquire);
}

bool ZQuarvineMessage::ZisOwnMessage(const std::uint8_t* buffer, std::uint16_t length)
{
    auto* own = ZgetOwnDeviceID();
    if (own == nullptr || buffer == nullptr || int(length) + 2 < sourceIDOffset + 6)
        return false;
    const ZScopedLock sl(own->ZgetLock());
    return std::memcmp(buffer + sourceIDOffset, own->ZgetMacAddress(), 6) == 0;
}

//==============================================================================
std::uint16_t ZQuarvineMessage::ZgetCPUCommand(const std::uint8_t* buffer, std::uint16_t length)
{
    if (! quarvineReaderMayRead(buffer, length, 19, 19, 2,
                                "ZQuarvineCPUMessage->ZgetCPUCommand: Message length too short %"))
        return noCommand;
    return ZreadUInt16(buffer + 19);
}

std::uint16_t ZQuarvineMessage::ZgetCPUPresetNumber(const std::uint8_t* buffer, std::uint16_t length)
{
    if (! quarvineReaderMayRead(buffer, length, 21, 21, 2,
                                "ZQuarvineCPUMessage->ZgetCPUPresetNumber: Message length too short %"))
        return 0;
    return ZreadUInt16(buffer + 21);
}

std::uint16_t ZQuarvineMessage::ZgetCPUPayloadSequence(const std::uint8_t* buffer, std::uint16_t length)
{
    if (! quarvineReaderMayRead(buffer, length, 23, 23, 2,
                                "ZQuarvineCPUMessage->ZgetCPUPayloadSequence: Message length too short %"))
        return 0;
    return ZreadUInt16(buffer + 23);
}

std::uint8_t ZQuarvineMessage::ZgetResultCode(const std::uint8_t* buffer, std::uint16_t length)
{
    if (! quarvineReaderMayRead(buffer, length, 18, resultCodeOffset, 1,
                                "ZQuarvineMessage->ZgetResultCode: Message length too short "))
        return 0;
    return buffer[resultCodeOffset];
}

std::uint8_t ZQuarvineMessage::ZgetPayloadType(const std::uint8_t* buffer, std::uint16_t length)
{
    // The threshold of 4 alone would let a length of 4 to 15 read past the L + 2 bytes handed in.
    if (! quarvineReaderMayRead(buffer, length, 4, payloadTypeOffset, 1,
                                "ZQuarvineMessage->ZgetPayloadType: Message length too short "))
        return noPayloadType;
    return buffer[payloadTypeOffset];
}

juce::int64 ZQuarvineMessage::ZgetDeviceID(const std::uint8_t* buffer, std::uint16_t length)
{
    if (! quarvineReaderMayRead(buffer, length, 11, sourceIDOffset, 6,
                                "ZQuarvineMessage->ZgetDeviceID: Message length too short %"))
        return 0;
    return ZmacToInt64(buffer + sourceIDOffset);
}

std::uint8_t ZQuarvineMessage::ZgetPortType(const std::uint8_t* buffer, std::uint16_t length)
{
    if (! quarvineReaderMayRead(buffer, length, 4, portTypeOffset, 1,
                                "ZQuarvineMessage->ZgetPortType: Message length too short "))
        return noPort;
    return buffer[portTypeOffset];
}
