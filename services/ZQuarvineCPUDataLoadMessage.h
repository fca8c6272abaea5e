#pragma once

#include "services/ZQuarvineCPUMessage.h"

#include <span>

/** One data segment of a load sequence: the segment's bytes from body offset 0, its sequence
    number in the sequence word. The bookkeeping of a transfer lives here, not in the frame: the
    capacity (the largest segment one frame carries), the current segment's size and the total. */
class ZQuarvineCPUDataLoadPayload : public ZQuarvineCPUPayload
{
public:
    explicit ZQuarvineCPUDataLoadPayload(std::uint16_t segmentCapacity = 0) : capacity(segmentCapacity) {}

    /** 6 + the current segment. */
    std::uint16_t ZgetPayloadLength() const override { return std::uint16_t(wordBytes + current); }
    /** 6 + the capacity. */
    std::uint16_t ZgetPayloadBufferSize() const override { return std::uint16_t(wordBytes + capacity); }

    std::uint16_t ZgetCapacity() const noexcept { return capacity; }
    std::uint16_t ZgetCurrentDataSize() const noexcept { return current; }
    void ZsetCurrentDataSize(std::uint16_t n) noexcept { current = n; }
    std::uint32_t ZgetFullDataSize() const noexcept { return total; }
    void ZsetFullDataSize(std::uint32_t n) noexcept { total = n; }

    /** The bytes segment `sequence` of the transfer holds: the capacity, less for the last one, 0
        past the end. */
    std::uint16_t ZgetSegmentSize(std::uint16_t sequence) const noexcept;

private:
    std::uint16_t capacity = 0;
    std::uint16_t current = 0;
    std::uint32_t total = 0;
};

/** A data-load payload of a fixed segment capacity. */
template <std::uint16_t segmentCapacity>
class ZQuarvineCPUDataLoadPayloadWithCapacity : public ZQuarvineCPUDataLoadPayload
{
public:
    ZQuarvineCPUDataLoadPayloadWithCapacity() : ZQuarvineCPUDataLoadPayload(segmentCapacity) {}
};

class ZQuarvineCPUNetlistLoadPayload : public ZQuarvineCPUDataLoadPayloadWithCapacity<1024>
{
};
class ZQuarvineCPUPanelMiniLoadPayload : public ZQuarvineCPUDataLoadPayloadWithCapacity<1024>
{
};
class ZQuarvineCPUPresetLoadPayload : public ZQuarvineCPUDataLoadPayloadWithCapacity<512>
{
};
class ZQuarvineCPUSchematicLoadPayload : public ZQuarvineCPUDataLoadPayloadWithCapacity<512>
{
};
class ZQuarvineCPU3rdPartyConfigLoadPayload : public ZQuarvineCPUDataLoadPayloadWithCapacity<512>
{
};
class ZQuarvineCPUFirmwareLoadPayload : public ZQuarvineCPUDataLoadPayloadWithCapacity<512>
{
};
class ZQuarvineCPUZipFirmwareLoadPayload : public ZQuarvineCPUDataLoadPayloadWithCapacity<4096>
{
};
class ZQuarvineCPUFileLoadPayload : public ZQuarvineCPUDataLoadPayloadWithCapacity<4096>
{
};

//==============================================================================
/** The data-load messages: one object carries a whole transfer, the total set once and each
    segment loaded (sending) or read (receiving) in turn. The accessors work on any data-load
    payload and log "Null payload. Command aborted!" without one.

    Segments read from received frames are checked against the frame: a frame whose L does not
    cover the segment that the sequence number and the total call for is refused with a log line and
    nothing is copied. */
class ZQuarvineCPUDataLoadMessage : public ZQuarvineCPUMessage
{
public:
    /** Current segment size (what L counts); above the capacity it is cut to the capacity (logged). */
    void ZsetupCurrentDataSize(std::uint16_t n);
    /** Total data size of the transfer. */
    void ZsetupFullMessageSize(std::uint32_t total);

    /** Loads one outgoing segment: sequence word, current = n, the n bytes. False (logged) when n
        exceeds the capacity or the buffer. */
    bool ZreadDataSegment(std::uint16_t sequence, const std::uint8_t* data, std::uint16_t n);
    /** Copies one incoming segment into the caller's bytes: n follows from the sequence word, the
        capacity and the total set before; current = n. False (logged), n = 0, when the frame does
        not hold the segment or the caller's bytes are too few. */
    bool ZreadDataSegment(std::uint16_t& sequence, std::span<std::uint8_t> destination, std::uint16_t& n);
    /** Describes an incoming segment in place: its sequence, its first byte and n = L - 24; current
        = n. False, with a null pointer and n = 0, without a payload or buffer. */
    bool ZgetDataSegmentSizeAndBufferFromMessage(std::uint16_t& sequence, const std::uint8_t*& data, std::uint16_t& n);

    /** The data-load payload; null without one. */
    ZQuarvineCPUDataLoadPayload* ZgetDataLoadPayload() const;

protected:
    const char* zgetClassName() const override { return "ZQuarvineCPUDataLoadMessage"; }
    /** A received segment may be shorter than the capacity: the layout needs the six words only. */
    std::uint32_t zgetMinimumFrameLength() const override;
};

/** A data-load message that carries payload class Payload. */
template <class Payload>
class ZQuarvineCPUDataLoadMessageWith : public ZQuarvineCPUDataLoadMessage
{
public:
    ZQuarvineCPUDataLoadMessageWith() { zsetPayload(std::make_unique<Payload>()); }
};

class ZQuarvineCPUNetlistLoadMessage : public ZQuarvineCPUDataLoadMessageWith<ZQuarvineCPUNetlistLoadPayload>
{
protected:
    const char* zgetClassName() const override { return "ZQuarvineCPUNetlistLoadMessage"; }
};

class ZQuarvineCPUPanelMiniLoadMessage : public ZQuarvineCPUDataLoadMessageWith<ZQuarvineCPUPanelMiniLoadPayload>
{
protected:
    const char* zgetClassName() const override { return "ZQuarvineCPUPanelMiniLoadMessage"; }
};

class ZQuarvineCPUPresetLoadMessage : public ZQuarvineCPUDataLoadMessageWith<ZQuarvineCPUPresetLoadPayload>
{
protected:
    const char* zgetClassName() const override { return "ZQuarvineCPUPresetLoadMessage"; }
};

class ZQuarvineCPUSchematicLoadMessage : public ZQuarvineCPUDataLoadMessageWith<ZQuarvineCPUSchematicLoadPayload>
{
protected:
    const char* zgetClassName() const override { return "ZQuarvineCPUSchematicLoadMessage"; }
};

class ZQuarvineCPU3rdPartyConfigLoadMessage
    : public ZQuarvineCPUDataLoadMessageWith<ZQuarvineCPU3rdPartyConfigLoadPayload>
{
protected:
    const char* zgetClassName() const override { return "ZQuarvineCPU3rdPartyConfigLoadMessage"; }
};

class ZQuarvineCPUFirmwareLoadMessage : public ZQuarvineCPUDataLoadMessageWith<ZQuarvineCPUFirmwareLoadPayload>
{
protected:
    const char* zgetClassName() const override { return "ZQuarvineCPUFirmwareLoadMessage"; }
};

class ZQuarvineCPUZipFirmwareLoadMessage : public ZQuarvineCPUDataLoadMessageWith<ZQuarvineCPUZipFirmwareLoadPayload>
{
protected:
    const char* zgetClassName() const override { return "ZQuarvineCPUZipFirmwareLoadMessage"; }
};

class ZQuarvineCPUFileLoadMessage : public ZQuarvineCPUDataLoadMessageWith<ZQuarvineCPUFileLoadPayload>
{
protected:
    const char* zgetClassName() const override { return "ZQuarvineCPUFileLoadMessage"; }
};
