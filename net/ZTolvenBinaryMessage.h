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

    /** Decodes a stuffed value into out (replaced). A block that would run past the end ends the
        decoding (logged, "message chopped"); out then holds what came before that block. False
        in that case. */
    static bool ZdecodeBinaryValue(const void* encoded, int length, std::vector<juce::uint8>& out);

protected:
    /** Decodes everything from the read position to the frame's final stop byte; the decoded bytes
        stay owned by the message until the next read. */
    bool zreadData(const char*& value, int& valueLength) override;
    bool zwriteValue(const void* value, int valueLength) override;
    bool zwriteData(const juce::String& value) override;

private:
    std::vector<juce::uint8> encoded, decoded;
};
