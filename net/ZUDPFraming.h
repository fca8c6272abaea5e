#pragma once

#include <juce_core/juce_core.h>

/** How the device UDP servers cut what one read of their socket gave into messages, apart from the
    socket so that tests and the fuzz target drive it with bytes. A read never gives more than the
    server's read size (the socket cuts a longer datagram), and nothing here reads outside the
    bytes it is given.
*/
namespace ZUDPFraming
{
/** Bytes one read of each server takes. */
inline constexpr int tolvenReadBytes = 2048;
inline constexpr int quarvineReadBytes = 2048;
inline constexpr int ip232ReadBytes = 100;
inline constexpr int oneMessageReadBytes = 1024; // Lua and controller servers

/** The only size of a serial-to-IP bridge reply. */
inline constexpr int ip232ReplyBytes = 35;

inline constexpr juce::uint8 tolvenFrameStart = 0x1B;
inline constexpr juce::uint8 tolvenFrameEnd = 0x0D;
inline constexpr juce::uint8 quarvineFrameStart = 0x04;
inline constexpr juce::uint8 quarvineFrameEnd = 0x05;
/** The declared length of the smallest Quarvine frame: its header alone. */
inline constexpr int quarvineMinimumDeclaredLength = 18;

/** Calls onFrame(offset, length) for every Tolven frame of one datagram, in order: the bytes from
    an ESC up to and with the first CR after it. Bytes before an ESC are dropped. A frame that has
    no CR before the datagram ends is dropped on its own: frames never continue in the next
    datagram, so the datagram that follows is framed from its own first byte. */
template <typename OnFrame>
void ZforEachTolvenFrame(const juce::uint8* data, int size, OnFrame&& onFrame)
{
    int position = 0;
    while (position < size)
    {
        int start = position;
        while (start < size && data[start] != tolvenFrameStart)
            ++start;
        int end = start + 1;
        while (end < size && data[end] != tolvenFrameEnd)
            ++end;
        if (end >= size)
            return; // no start, or a start without its end
        onFrame(start, end + 1 - start);
        position = end + 1;
    }
}

/** What the Quarvine frame test found in one datagram. */
struct QuarvineCheck
{
    /** The frame's size (declared length + 2) when it passed, else 0. Bytes behind it are ignored. */
    int frameBytes = 0;
    /** The DEBUG line that names why the datagram is dropped; empty when it passed. */
    juce::String refusal;
};

/** The Quarvine frame test: start byte 0x04, big-endian declared length L in bytes 1 and 2 (at
    least the header's 18), at least L + 2 bytes, and 0x05 at index L + 1. */
QuarvineCheck ZcheckQuarvineFrame(const juce::uint8* data, int size);

/** True for a datagram that a serial-to-IP bridge's reply can be. */
inline bool ZisIP232Reply(int size) noexcept
{
    return size == ip232ReplyBytes;
}
} // namespace ZUDPFraming
