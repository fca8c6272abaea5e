#pragma once

#include <juce_core/juce_core.h>

#include <cstdint>

/** How a server-side TCP connection's byte stream is cut into messages (ZTCPServer's processor
    kinds): Tolven text frames from ESC to CR, control text lines ending in CR, Quarvine binary
    frames from 0x04 to 0x05 by their length field, or raw data where every read is one message. */
enum class ZTCPFraming
{
    tolven,
    thirdPartyControl,
    quarvine,
    controller
};

/** The receive side of a server-side TCP connection without the socket: the receive buffer, the
    cutting rule of one framing, and the rule that gives the buffer back after a burst of large
    messages. The processors read through it (ZTCPProcessor); the fuzz target and the tests feed it
    from memory.

    The buffer never grows past the cap (ZNetworkTiming::maxFrameBytes): a Tolven or control line
    that runs past it, or a Quarvine frame that announces more, is refused (overCap) instead of
    letting a peer steer our memory; the caller drops the connection. A message sits at the start
    of ZgetBuffer() until ZconsumeMessage. One thread.
*/
class ZTCPMessageCutter
{
public:
    /** Where the bytes come from: the processor's socket, or memory. */
    class Source
    {
    public:
        virtual ~Source() = default;
        /** One read step: at most capacity bytes into `into`. Answers the count, 0 when nothing
            came and reading may go on, -1 when the loop must end (the peer went, a stop). */
        virtual int ZreadStep(char* into, int capacity) = 0;
        /** A read of a frame's missing bytes brought some (the Quarvine rule counts the connection
            as busy with the peer meanwhile). */
        virtual void ZframeBytesArrived() {}
    };

    enum class Cut
    {
        message, // a message is at the start of the buffer
        ended, // the source ended; what was buffered is dropped
        overCap // the message would pass the cap; nothing is handed on
    };

    static constexpr int baseCapacity = 1024;
    static constexpr int shrinkCountdown = 10;
    /** L counts from the length field to the payload's end; no frame has less than its header. */
    static constexpr std::uint32_t quarvineMinimumLength = 18;
    static constexpr int quarvineExtendedHeaderBytes = 25;

    ZTCPMessageCutter(ZTCPFraming framing, std::int64_t capBytes);

    /** Reads until one whole message is at the start of the buffer, by the framing's rule. */
    Cut ZcutMessage(Source& source);

    /** Removes the message's bytes (bytes after it move to the front) and answers the count left
        behind it. */
    int ZconsumeMessage();
    /** Drops everything buffered: after a message whose handling failed, so it is never handed
        on again. */
    void ZdiscardAll() noexcept;
    /** Gives a grown buffer back to the base size once ten messages have passed since it grew and
        no more than that is pending. After every handled message (not for raw data). */
    void ZapplyShrinkRule();

    /** The message at the start (ZgetMessageBytes of it). */
    const juce::MemoryBlock& ZgetBuffer() const noexcept { return buffer; }
    int ZgetMessageBytes() const noexcept { return messageBytes; }
    /** What the listeners are told the length is: the message's bytes, or a Quarvine frame's L. */
    int ZgetHandedLength() const noexcept { return handedLength; }
    /** What the refused message announced or had reached (for the log line). */
    std::int64_t ZgetRefusedBytes() const noexcept { return refusedBytes; }

    size_t ZgetCapacity() const noexcept { return buffer.getSize(); }
    int ZgetHeld() const noexcept { return held; }
    std::int64_t ZgetCap() const noexcept { return cap; }
    ZTCPFraming ZgetFraming() const noexcept { return framing; }

private:
    Cut cutLine(Source& source, bool startsAtEscape);
    Cut cutQuarvine(Source& source);
    Cut cutRaw(Source& source);

    /** One read into the free part, at most `limit` bytes (-1: all of it). False when the source
        ended. */
    bool readMore(Source& source, int limit = -1);
    /** Reads until at least `count` bytes are held. */
    bool readUntilHeld(Source& source, int count);
    void dropFront(int count) noexcept;
    bool growTo(std::int64_t bytes);

    const ZTCPFraming framing;
    const std::int64_t cap;
    juce::MemoryBlock buffer;
    int held = 0;
    int messageBytes = 0;
    int handedLength = 0;
    std::int64_t refusedBytes = 0;
    int countdown = -1;
};
