#pragma once

#include "net/ZTolvenPathTable.h"
#include "platform/ZCriticalSection.h"

#include <juce_core/juce_core.h>

#include <memory>

#include <string_view>

/** One frame of the Tolven text protocol, built for sending or read from received bytes.

    A frame is the start byte 0x1B, a command word, a blank, segments "path:value" joined by ";"
    and the stop byte 0x0D. A received frame may carry "<digits>" after the blank, the message
    number. The subclasses decide how values are written and read (ZTolvenNumericMessage: plain
    text; ZTolvenStringMessage: text ended by a zero byte; ZTolvenBinaryMessage: stuffed bytes)
    and which commands they carry.

    Building: ZinitializeMessage, then ZaddSegment as often as needed; at every moment the buffer
    holds a complete frame ending in 0x0D. A segment whose path or value holds a byte that would end
    the segment or the frame early (so that a device would read the rest as another command) is
    refused like any value that cannot be written, and the frame stays as it was.

    Reading: ZinterpretMessageBuffer keeps a pointer to the caller's bytes (no copy; they must stay
    alive while segments are read), then ZinterpretNextSegment walks the segments.

    Writers hold the message's lock; readers do not and are used by one thread at a time. The
    process-wide tables (command words, paths) are built once, safely from any thread.
*/
class ZTolvenMessage
{
public:
    /** The command words; a command's number is its index. Word 0 ("*") is never accepted or
        recognised. */
    enum Command : int
    {
        anyCommand = 0,
        okCommand,
        errorCommand,
        keepAliveCommand,
        devInfoCommand,
        heartBeatCommand,
        projectGroupCommand,
        getCommand,
        getStrCommand,
        setCommand,
        setStrCommand,
        subscribeCommand,
        unsubscribeCommand,
        updateCommand,
        updateStrCommand,
        uploadCommand,
        downloadCommand,
        getFileInfoCommand,
        uploadFileCommand,
        downloadFileCommand,
        deleteFileCommand,
        lockCommand,
        unlockCommand,
        runCommand,
        resetCommand,
        setEthernetCommand,
        numCommands
    };

    /** How a command's values are written: the subclass that carries it. */
    enum ValueKind : int
    {
        numericValues = 0,
        stringValues = 1,
        binaryValues = 2
    };

    static constexpr juce::uint8 startByte = 0x1B;
    static constexpr juce::uint8 stopByte = 0x0D;
    /** Resets in place after an initialisation before a reset starts over with a fresh buffer. */
    static constexpr int resetsInPlace = 3601;
    /** The buffer grows in steps of this many bytes. */
    static constexpr int bufferStep = 128;
    /** The longest path ZdetermineTargetID looks up. */
    static constexpr int longestPath = 200;
    /** The largest range ZparseRangeSuffix accepts (one file piece). */
    static constexpr juce::int64 largestRange = 1048576;
    /** The most digits of a received message number. */
    static constexpr int longestMessageNumber = 10;

    virtual ~ZTolvenMessage() = default;

    /** The command word of a command number ("Set"); empty outside 0 to numCommands - 1. */
    static const char* ZgetCommandWord(int command) noexcept;
    /** The value kind of a command number; -1 outside 0 to numCommands - 1. */
    static int ZgetCommandKind(int command) noexcept;
    /** An empty message of the value kind (numericValues, stringValues, binaryValues), to build or
        to read into; null for any other kind. */
    static std::unique_ptr<ZTolvenMessage> ZcreateOfKind(int kind);

    //==========================================================================
    /** Starts a frame of the command with a fresh 128-byte buffer: start byte, word, blank, stop
        byte. False, with the message unchanged, when the subclass does not carry the command. */
    bool ZinitializeMessage(int command);

    /** Appends the segment path ":" value. Answers the new segment count; the old count, logged,
        when the value could not be written or the path or value holds a byte that would end the
        segment early; 0 when the message has no frame yet or the subclass does not carry the
        command. The frame stays complete in every case. */
    int ZaddSegment(int command, const char* path, int pathLength, const void* value, int valueLength);
    /** Path by number (ZTolvenPathTable), value as bytes. */
    int ZaddSegment(int command, int pathNumber, const void* value, int valueLength);
    /** Path by number, value as a text (written as UTF-8; the binary message refuses texts). */
    int ZaddSegment(int command, int pathNumber, const juce::String& value);
    /** Path and value as texts. */
    int ZaddSegment(int command, const juce::String& path, const juce::String& value);
    /** Path as a text, value as bytes. */
    int ZaddSegment(int command, const juce::String& path, const void* value, int valueLength);
    /** A "Set" of the path to the value text. */
    int ZaddSegment(const juce::String& path, const juce::String& value);
    /** A "Download" of the path by number, with an empty value. */
    int ZaddSegment(int pathNumber);

    /** Starts a new frame of the same command in the same buffer: the segments go, the capacity
        stays. After resetsInPlace resets the next one starts over with a fresh 128-byte buffer
        (a buffer that grew for one large value is not kept for ever). Refused (logged, frame
        unchanged) for another command. */
    bool ZresetMessage(int command);

    /** The frame built so far (null before ZinitializeMessage) and its length. */
    const char* ZgetBuffer() const noexcept { return buffer.get(); }
    int ZgetLength() const noexcept { return length; }
    int ZgetCapacity() const noexcept { return bufferCapacity; }
    int ZgetSegmentCount() const noexcept { return segmentCount; }
    int ZgetCommand() const noexcept { return command; }

    //==========================================================================
    /** The command of a received frame: 0 when it does not start with 0x1B and end with 0x0D, or
        when its word is not one of commands 1 to 25. Logs nothing. */
    static int ZgetCommand(const void* frame, int frameLength) noexcept;

    /** Keeps the frame (not copied) for ZinterpretNextSegment and reads its command and its message
        number. False for a frame whose command is not known, and (logged) for a message number
        that is not 1 to 10 digits closed by ">". */
    bool ZinterpretMessageBuffer(const void* frame, int frameLength);

    /** Reads the next segment: path (without ":") and value, both pointing into the frame; a value
        may be null with length 0 (empty). False when no further segment starts at the read
        position ("/"), when its path has no ":", or (logged) when its value cannot be read. */
    bool ZinterpretNextSegment(const char*& path, int& pathLength, const char*& value, int& valueLength);

    /** The message number of the frame last read ("<12>" gives 12), 0 when it had none. */
    juce::int64 ZgetMessageNumber() const noexcept { return messageNumber; }

    //==========================================================================
    /** The number of a path text; ZTolvenPathTable::unknownPath for a text the table does not hold,
        and (logged) for a null text or a length outside 1 to longestPath. */
    static int ZdetermineTargetID(const char* path, int pathLength);
    /** The same, and the path's key (ZTolvenPathTable::ZgetPathKey; 0 when the text is refused). */
    static int ZdetermineTargetID(const char* path, int pathLength, juce::uint64& pathKey);

    /** The table text of a path number (empty for the reserved number and outside the table). */
    static const juce::String& ZgetPathText(int pathNumber);

    /** Reads a range written behind a path, "<path>[first second total]" (blanks, tabs and line
        ends separate the numbers; double quotes group). The three numbers are appended to the
        list and position is set to the index of "["; true when first < second <= total and
        second - first <= largestRange. False when the text does not end with "]" or no "[" is
        followed by exactly three numbers (position is then the text's length). */
    static bool ZparseRangeSuffix(const char* text, int textLength, juce::Array<juce::int64>& numbers, int& position);

protected:
    ZTolvenMessage() = default;

    /** True when the subclass carries the command (logged when it does not). */
    virtual bool ZvalidateMessageCommandType(int command) = 0;
    /** Reads the value at the read position; moves the read position past it. */
    virtual bool zreadData(const char*& value, int& valueLength) = 0;
    /** Appends the value bytes and the stop byte. False when the value cannot be written. */
    virtual bool zwriteValue(const void* value, int valueLength) = 0;
    /** Appends a text value (its UTF-8 bytes, through zwriteValue) and the stop byte. */
    virtual bool zwriteData(const juce::String& value);

    /** The common form of slot 1: command 0 is refused and logged with the class name, command 1
        ("Ok") fits every kind, any other command fits when its kind is the subclass's. */
    static bool zvalidateForKind(int command, int kind, const char* className);

    /** Makes room for extra more bytes (the buffer grows to the next multiple of bufferStep).
        False when the frame would pass what an int counts. */
    bool zmakeRoom(juce::int64 extra);
    /** The value from the read position up to the first of the terminators (null when empty); the
        read position moves past that byte. A value that reaches the end of the frame without one
        reads as empty, the read position at the end. */
    void zreadValueUpTo(std::string_view terminators, const char*& value, int& valueLength) noexcept;
    /** Appends the value, a zero byte when asked and the stop byte; false (nothing written) when
        the value holds one of the refused bytes. */
    bool zwritePlainValue(const void* value, int valueLength, std::string_view refused, bool zeroAfter);
    /** Appends bytes to the frame (room must have been made). */
    void zappend(const void* bytes, int count) noexcept;
    void zappendByte(juce::uint8 byte) noexcept { buffer[length++] = static_cast<char>(byte); }
    /** Lets write put bytes at the end of the frame (room must have been made); it answers how
        many it wrote. */
    template <typename Write>
    void zappendWritten(Write&& write)
    {
        length += write(buffer.get() + length);
    }

    /** The received frame and where reading stands. */
    const char* data = nullptr;
    int dataLength = 0;
    int readPosition = 0;

private:
    int addSegment(int command, const char* path, int pathLength, const void* value, int valueLength,
                   const juce::String* textValue);
    void writeEmptyFrame();

    ZCriticalSection lock;
    int command = anyCommand;
    juce::int64 messageNumber = 0;

    juce::HeapBlock<char> buffer;
    int length = 0;
    int bufferCapacity = 0;
    int segmentCount = 0;
    int resetBudget = -1;

    JUCE_DECLARE_NON_COPYABLE(ZTolvenMessage)
};
