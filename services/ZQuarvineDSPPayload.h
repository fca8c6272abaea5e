#pragma once

#include "services/ZQuarvinePayload.h"

#include <cstdint>

class ZDSPZanvorParameterID;

/** How a DSP frame names one parameter: a 14-byte entry (module definition name 8, module type,
    module id big-endian with the write flag in bit 15, channel, aux, parameter number), and in the
    write forms the signed 32-bit value, big-endian, right after it. */
namespace ZQuarvineDSPEntry
{
inline constexpr int entryBytes = 14;
inline constexpr int valueBytes = 4;
inline constexpr int nameBytes = 8;
inline constexpr std::uint16_t writeFlag = 0x8000;
inline constexpr std::uint16_t moduleIdMask = 0x7FFF;
/** Entries one multi frame carries at most. */
inline constexpr int maximumEntries = 70;

/** Writes the identity's fields (a null identity leaves the 14 bytes as they are). */
void ZwriteEntry(std::uint8_t* at, const ZDSPZanvorParameterID* parameter, bool write);
/** Sets name, type, module id (bit 15 dropped), channel, aux and parameter number; nothing else of
    the identity changes. */
void ZreadEntry(const std::uint8_t* at, ZDSPZanvorParameterID& parameter);
} // namespace ZQuarvineDSPEntry

//==============================================================================
/** One parameter to read: the entry alone. The write flag of the class decides bit 15. */
class ZQuarvineDSPReadPayload : public ZQuarvinePayload
{
public:
    std::uint16_t ZgetPayloadLength() const override { return ZQuarvineDSPEntry::entryBytes; }
    std::uint16_t ZgetPayloadBufferSize() const override { return ZQuarvineDSPEntry::entryBytes; }

    /** Both do nothing while not laid out. */
    void ZloadEntry(const ZDSPZanvorParameterID* parameter) const;
    void ZreadEntry(ZDSPZanvorParameterID& parameter) const;

protected:
    int zgetLaidOutBytes() const override { return ZQuarvineDSPEntry::entryBytes; }
    virtual bool zisWrite() const { return false; }
};

/** One parameter and its value. */
class ZQuarvineDSPWritePayload : public ZQuarvineDSPReadPayload
{
public:
    static constexpr int payloadBytes = ZQuarvineDSPEntry::entryBytes + ZQuarvineDSPEntry::valueBytes;

    std::uint16_t ZgetPayloadLength() const override { return payloadBytes; }
    std::uint16_t ZgetPayloadBufferSize() const override { return payloadBytes; }

    void ZloadValue(juce::int32 value) const;
    /** 0 while not laid out. */
    juce::int32 ZreadValue() const;

protected:
    int zgetLaidOutBytes() const override { return payloadBytes; }
    bool zisWrite() const override { return true; }
};

//==============================================================================
/** The multi forms: an entry count (16-bit) and up to 70 records of recordBytes each. The count
    the frame will carry is kept here too, so a buffer that is made anew (a reply holder fitted to
    its expected size) still knows its length. Records are reached only below 70, below the count
    and inside the buffer; a received frame's records also only as far as its length reaches. */
template <int recordBytes>
class ZQuarvineDSPMultiPayload : public ZQuarvinePayload
{
public:
    static constexpr int countBytes = 2;
    static constexpr int entryRecordBytes = recordBytes;

    std::uint16_t ZgetPayloadLength() const override { return std::uint16_t(countBytes + recordBytes * count); }
    std::uint16_t ZgetPayloadBufferSize() const override
    {
        return std::uint16_t(countBytes + recordBytes * ZQuarvineDSPEntry::maximumEntries);
    }

    /** Cut to 70; written into the frame when laid out. */
    void ZsetEntryCount(int n);
    /** The count as it stands in the frame (0 while not laid out). */
    int ZgetFrameEntryCount() const;
    /** Records of a received frame whose L is frameLength that may be read: the smallest of the
        frame's count, 70, the records its length covers and the records inside the buffer. */
    int ZgetReadableEntries(std::uint32_t frameLength) const;
    /** Record index's first byte, or null from index 70 on or outside the buffer. */
    std::uint8_t* ZgetRecord(int index) const;

protected:
    int zgetLaidOutBytes() const override { return countBytes; }

private:
    int count = 0;
};

class ZQuarvineDSPMultiReadPayload : public ZQuarvineDSPMultiPayload<ZQuarvineDSPEntry::entryBytes>
{
};

class ZQuarvineDSPMultiWritePayload
    : public ZQuarvineDSPMultiPayload<ZQuarvineDSPEntry::entryBytes + ZQuarvineDSPEntry::valueBytes>
{
};
