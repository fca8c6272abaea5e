#pragma once

#include "services/ZQuarvineFields.h"

#include <juce_core/juce_core.h>

#include <cstdint>

/** The part of a Quarvine frame between the 19-byte header and the end byte. A payload holds no
    copy of the frame: laying it out records where its fields lie in the message's buffer, and its
    accessors read and write that buffer in place, so the same accessors fill an outgoing frame and
    read a received one. The positions are valid only while that buffer lives; the owning message
    lays its payload out again (or clears it) whenever its buffer changes.

    The base lays out nothing and counts 0 bytes.
*/
class ZQuarvinePayload
{
public:
    ZQuarvinePayload() = default;
    virtual ~ZQuarvinePayload() = default;

    /** Records the payload's position at the offset and advances the offset past its laid-out
        bytes. Records nothing when those bytes would not lie inside the buffer (the message has
        checked that before; this keeps a payload on its own from pointing past a buffer). */
    virtual void ZinitializePayload(std::uint8_t* buffer, int bufferSize, std::uint16_t& offset);
    /** Bytes counted in the frame length L. */
    virtual std::uint16_t ZgetPayloadLength() const { return 0; }
    /** Bytes the message allocates for the payload. */
    virtual std::uint16_t ZgetPayloadBufferSize() const { return 0; }
    /** Bytes counted in the extended length L32. */
    virtual std::uint32_t ZgetExtendedPayloadLength() const { return 0; }

    /** Forgets the position (the buffer is gone). */
    void ZclearLayout() noexcept
    {
        start = nullptr;
        availableBytes = 0;
    }
    /** True while the payload points into a buffer. */
    bool ZisLaidOut() const noexcept { return start != nullptr; }

protected:
    /** The bytes a layout covers from its first byte; what ZinitializePayload advances by. */
    virtual int zgetLaidOutBytes() const { return 0; }

    /** The payload's first byte in the message's buffer; null while not laid out. */
    std::uint8_t* start = nullptr;
    /** Bytes of the buffer from start to its end: the room for bodies of variable length. */
    int availableBytes = 0;

private:
    JUCE_DECLARE_NON_COPYABLE(ZQuarvinePayload)
};

//==============================================================================
/** The payload of every CPU frame: the command word, the preset (or parameter) number and the
    sequence number, 16 bits each, followed by the body of the subclass. Body offsets count from
    the first byte after the three words (frame offset 25).
*/
class ZQuarvineCPUPayload : public ZQuarvinePayload
{
public:
    static constexpr int wordBytes = 6;

    std::uint16_t ZgetPayloadLength() const override { return wordBytes; }
    std::uint16_t ZgetPayloadBufferSize() const override { return wordBytes; }
    std::uint32_t ZgetExtendedPayloadLength() const override { return wordBytes; }

    /** Each does nothing (reads give 0) while the payload is not laid out. */
    void ZloadCPUCommand(std::uint16_t command, std::uint16_t preset, std::uint16_t sequence);
    void ZreadCPUCommand(std::uint16_t& command, std::uint16_t& preset, std::uint16_t& sequence) const;
    void ZloadCPUPreset(std::uint16_t preset);
    std::uint16_t ZreadCPUPreset() const;
    void ZloadCPUSequence(std::uint16_t sequence);
    std::uint16_t ZreadCPUSequence() const;

    /** Bytes of the buffer from the body's first byte to its end (0 while not laid out). */
    int ZgetBodyRoom() const noexcept { return start != nullptr ? availableBytes - wordBytes : 0; }
    /** The body's first byte (frame offset 25); null while not laid out. */
    std::uint8_t* ZgetBody() const noexcept { return start != nullptr ? start + wordBytes : nullptr; }

protected:
    int zgetLaidOutBytes() const override { return wordBytes; }
};

//==============================================================================
/** A CPU payload with a fixed body of bodyBytes: the layout, the lengths and the laid-out size
    follow from that one number. */
template <int bodyBytes>
class ZQuarvineCPUFixedPayload : public ZQuarvineCPUPayload
{
public:
    static constexpr int payloadBytes = wordBytes + bodyBytes;

    std::uint16_t ZgetPayloadLength() const override { return payloadBytes; }
    std::uint16_t ZgetPayloadBufferSize() const override { return payloadBytes; }

protected:
    int zgetLaidOutBytes() const override { return payloadBytes; }
};

//==============================================================================
/** A CPU payload whose body is one text field of the given width. */
template <int width>
class ZQuarvineCPUTextPayload : public ZQuarvineCPUFixedPayload<width>
{
public:
    static constexpr int textWidth = width;

    /** Cut to the width and zero-padded; nothing while not laid out. */
    void ZloadText(const juce::String& text) const
    {
        if (auto* body = this->ZgetBody())
            ZQuarvineFields::ZwriteText(body, width, text);
    }

    /** Up to the width, the first 0 or 0xFF; empty while not laid out. */
    juce::String ZreadText() const
    {
        const auto* body = this->ZgetBody();
        return body != nullptr ? ZQuarvineFields::ZreadText(body, width) : juce::String();
    }
};
