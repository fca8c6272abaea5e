#pragma once

#include "net/ZTolvenMessage.h"

#include <vector>

/** A Tolven frame whose value is binary data, stuffed so that it never holds the stop byte: the
    bytes are cut into blocks at every 0x00 (dropped) or after 254 non-zero bytes, each block
    written as a code byte (1 + its length; 255 for a full block, which stands for no 0x00) and its
    bytes, and every written byte XORed with 0x0D. Carries the binary commands and "Ok". A binary
    value runs to the frame's stop byte, so it is the only or the last segment. Text values are
    refused.
*/
class ZTolvenBinaryMessage final : public ZTolvenMessage
{
public:
    static constexpr const char* className = "ZTolvenBinaryMessage";
    /** Non-zero bytes in a full block. */
    static constexpr int fullBlock = 254;

    ZTolvenBinaryMessage() = default;

    bool ZvalidateMessageCommandType(int command) override;

    /** Appends the stuffed form of the bytes to out (n + 1 bytes, plus one per full block). */
    static void ZencodeBinaryValue(const void* bytes, int length, std::vector<juce::uint8>& out);

    /** The most bytes the stuffed form of length bytes takes. */
    static int ZencodedSizeBound(int length) noexcept;

    /** Writes the stuffed form into out, which has room for ZencodedSizeBound(length) bytes; the
        count written. */
    static int ZencodeBinaryValueInto(const void* bytes, int length, juce::uint8* out) noexcept;

    /** Decodes a stuffed value into out (replaced). A block that would run past the end ends the
        decoding (logged, "message chopped"); out then holds what came before that block. False
        in that case. */
    static bool ZdecodeBinaryValue(const void* encoded, int length, std::vector<juce::uint8>& out);

    /** What ZdecodeBinaryValueInto answers instead of a size. */
    static constexpr int malformed = -1, tooLarge = -2;

    /** Decodes a stuffed value into a buffer of capacity bytes, never writing beyond it: the
        decoded size, malformed (as ZdecodeBinaryValue refuses it; not logged) or tooLarge. written
        counts the bytes written either way. */
    static int ZdecodeBinaryValueInto(const void* encoded, int length, void* destination, int capacity,
                                      int& written) noexcept;

    /** The next value read is decoded straight into the destination when it fits its capacity
        (and then read from there), sparing a copy of large values such as file pieces; a value
        that does not fit is read as usual. */
    void ZdecodeNextValueInto(void* destination, int capacity) noexcept;

protected:
    /** Decodes everything from the read position to the frame's final stop byte; the decoded bytes
        stay owned by the message until the next read. */
    bool zreadData(const char*& value, int& valueLength) override;
    bool zwriteValue(const void* value, int valueLength) override;
    bool zwriteData(const juce::String& value) override;

private:
    std::vector<juce::uint8> decoded;
    void* valueDestination = nullptr;
    int valueCapacity = 0;
};
