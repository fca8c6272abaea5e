#pragma once

#include "physical/ZDeviceID.h"
#include "services/ZQuarvinePayload.h"

#include <juce_core/juce_core.h>

#include <cstdint>
#include <memory>
#include <typeinfo>

/** One Quarvine frame laid out in a byte buffer: start byte 0x04, length L (big-endian, 18 plus
    the payload's bytes; 0xFFFF marks the extended form with the 32-bit L32 at offsets 21-24),
    checksum (8-bit sum of offsets 1 to L without the checksum byte), port type, source and
    destination MAC, payload type, result code, payload, end byte 0x05 at L + 1.

    A sender makes a message on the stack, lays it out with no buffer (it allocates one of
    ZgetMessageBufferSize bytes), fills the payload, sets the ids and the port type, completes
    length and checksum, and sends ZgetMessageBuffer. A receiver reads command, result and sender
    from the raw bytes with the static readers, then lays the class the command calls for over the
    received bytes and reads the payload with the same accessors.

    Received bytes are checked before any field is read: laying a class over a frame whose L does
    not cover the class's layout, or whose L + 2 bytes do not fit the bytes handed in, is refused
    with a log line and the message then holds no buffer, so every accessor finds nothing. A given
    buffer whose first three bytes are 0 is taken as a blank buffer for a frame to be built; it
    only has to be large enough.

    A message is used by one thread. The own identity is class-wide and may be read by any thread.
*/
class ZQuarvineMessage
{
public:
    static constexpr std::uint8_t startByte = 0x04;
    static constexpr std::uint8_t endByte = 0x05;
    static constexpr int headerBytes = 19;
    /** L of a frame without payload. */
    static constexpr std::uint16_t headerLength = 18;
    /** L of an extended frame. */
    static constexpr std::uint16_t extendedMarker = 0xFFFF;

    enum PayloadType : std::uint8_t
    {
        dspPayload = 0,
        cpuPayload = 1,
        dspMultiPayload = 2,
        pcDataPayload = 3
    };

    enum PortType : std::uint8_t
    {
        noPort = 0,
        tcpPort = 1,
        udpPort = 2
    };

    /** Offsets of the header fields. */
    enum Offset : int
    {
        lengthOffset = 1,
        checksumOffset = 3,
        portTypeOffset = 4,
        sourceIDOffset = 5,
        destinationIDOffset = 11,
        payloadTypeOffset = 17,
        resultCodeOffset = 18,
        extendedLengthOffset = 21
    };

    ZQuarvineMessage();
    virtual ~ZQuarvineMessage();

    /** Lays the frame out: in its own zeroed buffer of ZgetMessageBufferSize bytes when buffer is
        null, else over the given bytes (not owned; they must outlive the message's use of them).
        The result-code byte is cleared in either case. On return the offset is just past the
        laid-out fields. False, with a log line and no buffer held, when no buffer can be made
        (extended classes must be given one) or the given bytes do not hold the class's layout. */
    virtual bool ZinitializeMessage(std::uint16_t& offset, std::uint8_t* buffer, int size);
    /** L this message will carry. */
    virtual std::uint16_t ZgetMessageLength() const;
    /** Bytes the message allocates for itself (0xFFFF or more: it cannot). */
    virtual std::uint16_t ZgetMessageBufferSize() const;
    /** L32 for the extended form. */
    virtual std::uint32_t ZgetExtendedMessageLength() const;

    /** Writes start byte, L, end byte and checksum. L, or 0 (logged) without a buffer or when the
        frame would not fit it. */
    std::uint16_t ZupdateMessageLengthAndCRC();
    /** The same for the extended form (0xFFFF at offset 1, L32 at 21-24). L32 or 0. */
    std::uint32_t ZupdateExtendedMessageLengthAndCRC();
    /** Recomputes the checksum and compares it with offset 3; a mismatch, or a frame that does not
        fit the buffer, is logged. */
    bool ZvalidateMessageCRC() const;
    /** The checksum of the laid-out normal frame; the same before and after it is stored. 0
        without a buffer; bytes past the buffer are not counted. */
    std::uint8_t ZcalculateCRC() const;
    /** The same for the extended form, with L32. */
    std::uint8_t ZcalculateExtendedCRC() const;

    /** Destination from the six bytes (zeros for null); source from the own identity (zeros
        without one). */
    void ZsetDeviceIDs(const std::uint8_t* destinationMac);
    void ZsetPortType(std::uint8_t portType);
    void ZsetResultCode(std::uint8_t resultCode);
    /** The length field as it stands (0 without a buffer). */
    std::uint16_t ZreadMessageLength() const;
    /** Offsets 21-24 as they stand (0 without a buffer). */
    std::uint32_t ZreadExtendedMessageLength() const;
    /** The six source bytes; null without a buffer. */
    const std::uint8_t* ZgetSourceIDBuffer() const noexcept { return sourceIDField; }

    /** The buffer and the bytes to send: the smaller of its size and L + 2 (L32 + 2 for the
        extended form). */
    std::uint8_t* ZgetMessageBuffer(int& size) const;
    /** The buffer and its whole size. */
    std::uint8_t* ZgetBuffer(int& size) const;
    /** Makes the buffer exactly L + 2 bytes, zeroed and laid out again without payload type; a
        buffer of that size is kept as it is. False (logged) for the extended classes. */
    bool ZfitBufferToMessage();

    /** The program's own identity: the source of every frame. Set by the service's start before
        any sender runs; the record is held for the rest of the process, so a sender that read it
        can never see it freed. Null clears it. */
    static void ZsetOwnDeviceID(ZDeviceID::Ptr ownIdentity);
    static ZDeviceID* ZgetOwnDeviceID() noexcept;
    /** True when the frame's source is the own identity's MAC. length is the frame's L. */
    static bool ZisOwnMessage(const std::uint8_t* buffer, std::uint16_t length);

    //==============================================================================
    /** Readers of a received frame before any message exists. length is the frame's L (the
        buffer holds L + 2 bytes); below a reader's threshold, or when its field would lie past
        those bytes, it logs and gives its default. */
    static std::uint16_t ZgetCPUCommand(const std::uint8_t* buffer, std::uint16_t length);
    static std::uint16_t ZgetCPUPresetNumber(const std::uint8_t* buffer, std::uint16_t length);
    static std::uint16_t ZgetCPUPayloadSequence(const std::uint8_t* buffer, std::uint16_t length);
    static std::uint8_t ZgetResultCode(const std::uint8_t* buffer, std::uint16_t length);
    static std::uint8_t ZgetPayloadType(const std::uint8_t* buffer, std::uint16_t length);
    static juce::int64 ZgetDeviceID(const std::uint8_t* buffer, std::uint16_t length);
    static std::uint8_t ZgetPortType(const std::uint8_t* buffer, std::uint16_t length);

    static constexpr std::uint16_t noCommand = 0xFFFF;
    static constexpr std::uint8_t noPayloadType = 99;

    /** The payload object (null in a bare message). */
    ZQuarvinePayload* ZgetPayload() const noexcept { return payload.get(); }

protected:
    /** The class's name for log lines. */
    virtual const char* zgetClassName() const { return "ZQuarvineMessage"; }
    /** The smallest L (L32 for the extended classes) whose frame holds the class's layout. */
    virtual std::uint32_t zgetMinimumFrameLength() const { return ZgetMessageLength(); }
    /** True for the classes that ride only in the extended form. */
    virtual bool zisExtended() const { return false; }
    /** Forgets every payload position (the buffer is gone); subclasses with more payloads add
        theirs. */
    virtual void zclearPayloadLayout();

    /** Replaces the payload (constructors of subclasses). */
    void zsetPayload(std::unique_ptr<ZQuarvinePayload> newPayload);
    /** The payload when it is exactly of class P and laid out; else null. */
    template <class P>
    P* zpayloadOfClass() const
    {
        auto* p = payload.get();
        return p != nullptr && typeid(*p) == typeid(P) && p->ZisLaidOut() ? static_cast<P*>(p) : nullptr;
    }
    /** Writes the payload type (subclasses' layout, after the common part). */
    void zwritePayloadType(std::uint8_t type);
    /** The L that the received frame declares (L32 for the extended form); 0 for an outgoing
        frame not yet completed. */
    std::uint32_t zgetReceivedLength() const;
    /** Bytes of the buffer (0 without one). */
    int zgetBufferSize() const noexcept { return bufferSize; }
    std::uint8_t* zgetBufferData() const noexcept { return buffer; }

private:
    void releaseBuffer();
    bool acceptsGivenBuffer(const std::uint8_t* given, int size) const;
    void layOut(std::uint16_t& offset);
    std::uint8_t sumOfFrame(std::uint32_t length) const;

    std::unique_ptr<ZQuarvinePayload> payload;
    std::uint8_t* payloadTypeField = nullptr;
    std::unique_ptr<std::uint8_t[]> ownedBuffer;
    std::uint8_t* buffer = nullptr;
    int bufferSize = 0;
    std::uint8_t* lengthField = nullptr;
    std::uint8_t* extendedLengthField = nullptr;
    std::uint8_t* checksumField = nullptr;
    std::uint8_t* portTypeField = nullptr;
    std::uint8_t* sourceIDField = nullptr;
    std::uint8_t* destinationIDField = nullptr;
    std::uint8_t* resultCodeField = nullptr;

    JUCE_DECLARE_NON_COPYABLE(ZQuarvineMessage)
};
