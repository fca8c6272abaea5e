#pragma once

#include <juce_core/juce_core.h>

class ZGenericProtocolDescription;

/** Cuts what a described protocol's device sends into messages by the description's frame type
    and its start and stop sequences, given as values so that the rules are driven without a
    description or a socket (tests, the fuzz target):
    - IP framing (4): everything one read brought is one message;
    - stop framing (2): from the start of the buffer up to and including the first byte of the
      first stop sequence;
    - start-stop framing (1): from the first start sequence up to and including the first byte of
      the next stop sequence after it;
    - every other frame type reads nothing.
    Only the first byte of a stop sequence ends a message: its further bytes stay and come first in
    the next round (start-stop framing skips them as bytes before the next start).

    Bytes after a message stay at the front of the 1024-byte buffer for the next call, so a message
    already held is handed out without waiting; a call that ends without a message empties it. A
    message is at most 1024 bytes: bytes that cannot complete one within the buffer are dropped. An
    empty sequence, or one longer than the buffer, never matches.

    Two sets of rules: datagrams (the generic UDP server: one read step, and for a started message
    one more) and streams (the TCP connections: read steps within a time budget that every step that
    brings bytes starts again). Not thread-safe: its owner serialises the calls.
*/
class ZGenericFrameReader
{
public:
    static constexpr int bufferSize = 1024;

    /** Where the bytes come from. */
    class Source
    {
    public:
        virtual ~Source() = default;
        /** Waits up to waitMs for bytes and reads at most capacity of them (a datagram source reads
            one datagram, cut to capacity): the count read, 0 when none came, -1 when the stream has
            ended (closed by the peer, or broken). */
        virtual int ZreadSome(char* into, int capacity, int waitMs) = 0;
        /** True when the read should give up now (the owner is stopping). */
        virtual bool ZshouldStop() = 0;
    };

    /** What a read answers instead of a length. */
    enum Result : int
    {
        noMessage = -1, // nothing complete: what was held is dropped
        streamEnded = -2 // the source ended: what was held is dropped
    };

    ZGenericFrameReader(int frameType, const juce::MemoryBlock& startSequence, const juce::MemoryBlock& stopSequence);
    /** The description's frame type and sequences, copied; without a description nothing is read. */
    explicit ZGenericFrameReader(const ZGenericProtocolDescription* description);

    /** Whether the frame type cuts messages at all (1, 2 and 4). */
    static bool ZreadsMessages(int frameType) noexcept;
    /** Whether a reader of the frame type can ever complete a message with these sequences. */
    static bool ZcanCompleteMessages(int frameType, const juce::MemoryBlock& startSequence,
                                     const juce::MemoryBlock& stopSequence) noexcept;
    /** For a protocol that lists incoming messages but whose framing can never complete one
        (frame type 0, 3, 5 or 6, or a sequence it needs missing): writes one WARNING line, headed
        by the owner's class and naming the peer or port and the frame type, so that a protocol
        that cannot receive shows in the log. True when it wrote. */
    static bool ZwarnIfNeverReceives(const char* className, const juce::String& where,
                                     const ZGenericProtocolDescription& description);
    /** The name of the frame type's reader, for log lines ("zreadNextStopFramingMessage"). */
    static const char* ZgetReaderName(int frameType) noexcept;

    /** The datagram rules, each read step waiting up to stepMs: the next message copied into
        message (room for bufferSize bytes) and its length, or noMessage. */
    int ZreadDatagramMessage(Source& source, char* message, int stepMs);

    /** The stream rules: read steps of up to stepMs until a message is complete (at least one
        step, unless a message is held already); a step that brings bytes starts the budget again,
        one that brings none uses stepMs of it. The message's length, noMessage once the budget is
        spent, or streamEnded. */
    int ZreadStreamMessage(Source& source, char* message, int budgetMs, int stepMs);

    int ZgetFrameType() const noexcept { return frameType; }
    int ZgetHeld() const noexcept { return held; }
    void Zclear() noexcept { held = 0; }

private:
    /** Position of the sequence in the held bytes at or after from, or -1. */
    int find(const juce::MemoryBlock& sequence, int from) const noexcept;
    /** Copies bytes from..to (inclusive) out and keeps what follows them at the front. */
    int cut(int from, int to, char* message) noexcept;
    /** Stop framing: the held message, or 0. */
    int cutStopFramed(char* message) noexcept;
    /** Start-stop framing: drops bytes that cannot begin a message; the held message, or 0.
        started tells whether a start sequence is held. */
    int cutStartStopFramed(char* message, bool& started) noexcept;
    /** A buffer that is full without a message can never complete one: it is emptied. */
    void dropIfFull() noexcept;
    /** One datagram appended behind the held bytes. Held bytes that leave it no room are an
        unfinished message (a complete one is taken before a read): they go, never the datagram. */
    int readDatagram(Source& source, int stepMs);

    const int frameType;
    const juce::MemoryBlock start, stop;
    char buffer[bufferSize];
    char datagram[bufferSize];
    int held = 0;

    JUCE_DECLARE_NON_COPYABLE(ZGenericFrameReader)
};
