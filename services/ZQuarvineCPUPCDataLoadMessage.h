#pragma once

#include "services/ZQuarvineCPUMessage.h"

/** A whole file in one extended frame (0x8200, 0x8202, 0x8204): name (32), data size n (32-bit),
    then the n data bytes. Frame offsets 21-24, where the preset and sequence words would be, carry
    the extended length. */
class ZQuarvineCPUPCDataLoadPayload : public ZQuarvineCPUFixedPayload<36>
{
public:
    static constexpr int nameAt = 0, nameWidth = 32, sizeAt = 32, dataAt = 36;

    /** 42 plus the size field (42 while not laid out). */
    std::uint32_t ZgetExtendedPayloadLength() const override;
};

/** The PC data message. It never allocates: its sender hands it a buffer of at least 62 + n bytes
    and completes it with ZupdateExtendedMessageLengthAndCRC. Laid over received bytes it takes only
    a frame in the extended form whose L32 lies within the transport's frame cap. */
class ZQuarvineCPUPCDataLoadMessage : public ZQuarvineCPUMessage
{
public:
    ZQuarvineCPUPCDataLoadMessage();

    bool ZinitializeMessage(std::uint16_t& offset, std::uint8_t* buffer, int size) override;
    std::uint16_t ZgetMessageLength() const override { return extendedMarker; }
    std::uint16_t ZgetMessageBufferSize() const override { return extendedMarker; }

    /** Name, n and the n bytes. False (logged) without the payload or when the frame would not
        fit the buffer; nothing is written then. */
    bool ZloadData(const juce::String& name, const std::uint8_t* data, std::uint32_t n);
    /** Reads name and n and points at the data in place. False (logged), with a null pointer and
        n = 0, without the payload or when n bytes do not lie inside the frame. */
    bool ZgetDataSizeAndBufferFromMessage(juce::String& name, const std::uint8_t*& data, std::uint32_t& n) const;

protected:
    const char* zgetClassName() const override { return "ZQuarvineCPUPCDataLoadMessage"; }
    std::uint32_t zgetMinimumFrameLength() const override;
    bool zisExtended() const override { return true; }
};
