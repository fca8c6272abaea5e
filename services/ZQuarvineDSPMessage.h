#pragma once

#include "services/ZQuarvineDSPPayload.h"
#include "services/ZQuarvineMessage.h"

class ZDSPZanvorParameterID;

/** The DSP branch of the Quarvine frames: DSP reads and writes (payload type 0) and their multi
    forms (type 2). A bare DSP message has no payload: a reply holder whose content is not read. */
class ZQuarvineDSPMessage : public ZQuarvineMessage
{
public:
    bool ZinitializeMessage(std::uint16_t& offset, std::uint8_t* buffer, int size) override;

protected:
    const char* zgetClassName() const override { return "ZQuarvineDSPMessage"; }
    /** The payload type the class writes after the common layout. */
    virtual std::uint8_t zgetPayloadType() const { return dspPayload; }
};

//==============================================================================
/** Reads one parameter (34-byte frame). */
class ZQuarvineDSPReadMessage : public ZQuarvineDSPMessage
{
public:
    ZQuarvineDSPReadMessage();
    /** Writes the entry with bit 15 clear; nothing for a null identity or without the payload. */
    void ZloadDSPRead(const ZDSPZanvorParameterID* parameter);

protected:
    const char* zgetClassName() const override { return "ZQuarvineDSPReadMessage"; }
};

/** Writes one parameter (38-byte frame); a device also reports a value and answers a read with it. */
class ZQuarvineDSPWriteMessage : public ZQuarvineDSPMessage
{
public:
    ZQuarvineDSPWriteMessage();
    /** Writes the entry with bit 15 set and the value; nothing for a null identity. */
    void ZloadDSPWrite(const ZDSPZanvorParameterID* parameter, juce::int32 value);
    /** Reads the entry into the identity and the value; false (nothing changed) without the
        payload or a null identity. */
    bool ZreadDSPWrite(ZDSPZanvorParameterID* parameter, juce::int32& value) const;

protected:
    const char* zgetClassName() const override { return "ZQuarvineDSPWriteMessage"; }
};

//==============================================================================
/** Reads up to 70 parameters (frame 22 + 14 x count bytes, buffer 1002). */
class ZQuarvineDSPMultiReadMessage : public ZQuarvineDSPMessage
{
public:
    ZQuarvineDSPMultiReadMessage();
    /** Writes entry index (bit 15 clear) when index is below 70; nothing otherwise. */
    void ZloadDSPReadEntry(int index, const ZDSPZanvorParameterID* parameter);
    /** n, cut to 70. */
    void ZsetDSPEntryCount(int n);
    int ZgetDSPEntryCount() const;

protected:
    const char* zgetClassName() const override { return "ZQuarvineDSPMultiReadMessage"; }
    std::uint8_t zgetPayloadType() const override { return dspMultiPayload; }
    std::uint32_t zgetMinimumFrameLength() const override;
};

/** Up to 70 parameters with their values (frame 22 + 18 x count bytes, buffer 1282): a device's
    answer to a multi-read and its own reports. */
class ZQuarvineDSPMultiWriteMessage : public ZQuarvineDSPMessage
{
public:
    ZQuarvineDSPMultiWriteMessage();
    /** n, cut to 70. */
    void ZsetDSPEntryCount(int n);
    /** The count as it stands in the frame. */
    int ZgetDSPEntryCount() const;
    /** Entries of a received frame that may be read: the count, but never past 70 or past what
        the frame's length covers. */
    int ZgetReadableDSPEntryCount() const;
    /** Reads entry index and its value when the index is below ZgetReadableDSPEntryCount; false
        (nothing changed) otherwise. */
    bool ZreadDSPWriteEntry(int index, ZDSPZanvorParameterID* parameter, juce::int32& value) const;
    /** Writes entry index (bit 15 clear) and its value when index is below 70 (devices and the
        tests' builders). */
    void ZloadDSPWriteEntry(int index, const ZDSPZanvorParameterID* parameter, juce::int32 value);

protected:
    const char* zgetClassName() const override { return "ZQuarvineDSPMultiWriteMessage"; }
    std::uint8_t zgetPayloadType() const override { return dspMultiPayload; }
    std::uint32_t zgetMinimumFrameLength() const override;
};
