#include "ZUDPFramingFuzzTargets.h"

#include "net/ZUDPFraming.h"
#include "net/ZUDPTestDatagrams.h" // tests/net

#include <algorithm>
#include <memory>
#include <vector>

namespace
{
enum DatagramKind
{
    tolvenDatagram,
    quarvineDatagram,
    bridgeDatagram,
    oneMessageDatagram,
    numDatagramKinds
};

int readSizeOf(int kind)
{
    switch (kind)
    {
        case tolvenDatagram:
            return ZUDPFraming::tolvenReadBytes;
        case quarvineDatagram:
            return ZUDPFraming::quarvineReadBytes;
        case bridgeDatagram:
            return ZUDPFraming::ip232ReadBytes;
        default:
            return ZUDPFraming::oneMessageReadBytes;
    }
}

/** Frames one Tolven datagram and checks every frame against the rules; empty when they hold. */
std::string checkTolven(const juce::uint8* data, int size)
{
    std::string broken;
    int position = 0;
    ZUDPFraming::ZforEachTolvenFrame(
        data, size,
        [&](int offset, int length)
        {
            if (! broken.empty())
                return;
            const int end = offset + length - 1;
            if (offset < position || length < 2 || end >= size)
                broken = "Tolven frame outside the datagram or out of order";
            else if (data[offset] != ZUDPFraming::tolvenFrameStart || data[end] != ZUDPFraming::tolvenFrameEnd)
                broken = "Tolven frame without ESC or CR at its ends";
            else if (std::find(data + position, data + offset, ZUDPFraming::tolvenFrameStart) != data + offset)
                broken = "Tolven frame skipped an earlier ESC";
            else if (std::find(data + offset + 1, data + end, ZUDPFraming::tolvenFrameEnd) != data + end)
                broken = "Tolven frame runs past its first CR";
            position = end + 1;
        });
    if (! broken.empty())
        return broken;
    // What is left holds no complete frame.
    const auto* start = std::find(data + position, data + size, ZUDPFraming::tolvenFrameStart);
    if (start != data + size && std::find(start + 1, data + size, ZUDPFraming::tolvenFrameEnd) != data + size)
        return "a complete Tolven frame was not handed on";
    return {};
}

std::string checkQuarvine(const juce::uint8* data, int size)
{
    const auto check = ZUDPFraming::ZcheckQuarvineFrame(data, size);
    if (check.frameBytes == 0)
        return check.refusal.isEmpty() ? "a dropped Quarvine datagram without its log line" : std::string();
    if (! check.refusal.isEmpty())
        return "a passed Quarvine frame with a refusal";
    if (check.frameBytes < ZUDPFraming::quarvineMinimumDeclaredLength + 2 || check.frameBytes > size)
        return "a Quarvine frame shorter than its header or longer than the datagram";
    const int declared = (int(data[1]) << 8) | int(data[2]);
    if (data[0] != ZUDPFraming::quarvineFrameStart || data[check.frameBytes - 1] != ZUDPFraming::quarvineFrameEnd
        || declared + 2 != check.frameBytes)
        return "a Quarvine frame that breaks its start, end or length";
    return {};
}
} // namespace

namespace ZFuzz
{
std::string ZrunUDPFramingTarget(const std::uint8_t* input, std::size_t inputSize)
{
    std::size_t at = 0;
    while (at + 3 <= inputSize)
    {
        const int kind = input[at] % numDatagramKinds;
        const std::size_t declared = (std::size_t(input[at + 1]) << 8) | input[at + 2];
        at += 3;
        const auto sent = std::min(declared, inputSize - at);
        // The socket cuts a datagram to the read size; the framing gets exactly what was read (the
        // bridge and one-message servers hand that on whole, or not at all).
        const int size = int(std::min<std::size_t>(sent, std::size_t(readSizeOf(kind))));
        auto datagram = std::make_unique<juce::uint8[]>(std::size_t(std::max(size, 1)));
        std::copy(input + at, input + at + size, datagram.get());
        at += sent;

        std::string broken;
        if (kind == tolvenDatagram)
            broken = checkTolven(datagram.get(), size);
        else if (kind == quarvineDatagram)
            broken = checkQuarvine(datagram.get(), size);
        if (! broken.empty())
            return broken;
    }
    return {};
}

void ZwriteUDPFramingSeeds(const juce::File& folder)
{
    const auto datagram = [](int kind, const std::string& bytes)
    {
        std::string record(1, char(kind));
        record += char(bytes.size() >> 8);
        record += char(bytes.size() & 0xFF);
        return record + bytes;
    };
    const auto quarvine = [](int size, int declared, char first)
    { return ZquarvineTestDatagram(size, declared, juce::uint8(first)); };
    const std::pair<const char*, std::string> seeds[] = {
        { "tolven_two_frames", datagram(tolvenDatagram, "ab\x1BGet /A\rxy\x1BGet /B\rzz") },
        { "tolven_trailing_incomplete",
          datagram(tolvenDatagram, "\x1BOne\r\x1BPart") + datagram(tolvenDatagram, "\x1BTwo\r") },
        { "tolven_no_esc_then_frame", datagram(tolvenDatagram, "junk") + datagram(tolvenDatagram, "pre\x1BHB\r") },
        { "quarvine_cases",
          datagram(quarvineDatagram, quarvine(50, 40, '\xFF')) + datagram(quarvineDatagram, quarvine(30, 40, '\x04'))
              + datagram(quarvineDatagram, quarvine(50, 40, '\x04'))
              + datagram(quarvineDatagram, quarvine(50, 10, '\x04')) },
        { "bridge_sizes",
          datagram(bridgeDatagram, std::string(34, 'a')) + datagram(bridgeDatagram, std::string(35, 'b'))
              + datagram(bridgeDatagram, std::string(36, 'c')) },
        { "one_message_long", datagram(oneMessageDatagram, std::string(1500, 'e')) },
    };
    for (const auto& [name, bytes] : seeds)
        folder.getChildFile(name).replaceWithData(bytes.data(), bytes.size());
}
} // namespace ZFuzz
