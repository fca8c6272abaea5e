#include "ZTCPFramingFuzzTargets.h"

#include "net/ZTCPMessageCutter.h"

#include <algorithm>
#include <vector>

namespace
{
constexpr ZTCPFraming tcpFramings[] = { ZTCPFraming::tolven, ZTCPFraming::thirdPartyControl, ZTCPFraming::quarvine,
                                        ZTCPFraming::controller };

/** The input's reads as a stream: what did not fit the room given stays for the next read. */
class FuzzStreamSource final : public ZTCPMessageCutter::Source
{
public:
    explicit FuzzStreamSource(std::vector<std::string> r) : reads(std::move(r)) {}

    int ZreadStep(char* into, int capacity) override
    {
        while (next < reads.size() && reads[next].empty())
            ++next;
        if (next >= reads.size())
            return -1;
        if (capacity <= 0)
            return 0;
        auto& read = reads[next];
        const auto count = std::min(read.size(), size_t(capacity));
        std::copy(read.begin(), read.begin() + std::ptrdiff_t(count), into);
        read.erase(0, count);
        return int(count);
    }

private:
    std::vector<std::string> reads;
    size_t next = 0;
};

std::string checkCut(ZTCPFraming framing, const std::string& message, int handed)
{
    if (message.empty())
        return "an empty message";
    const auto onlyEndIsCR = [&] { return message.back() == '\r' && message.find('\r') == message.size() - 1; };
    switch (framing)
    {
        case ZTCPFraming::tolven:
            if (message.front() != '\x1B' || ! onlyEndIsCR() || handed != int(message.size()))
                return "a Tolven message that does not run from ESC to its first CR";
            return {};
        case ZTCPFraming::thirdPartyControl:
            if (! onlyEndIsCR() || message.size() < 2 || handed != int(message.size()))
                return "a control line that does not end at its first CR";
            return {};
        case ZTCPFraming::quarvine:
            if (message.front() != '\x04' || message.back() != '\x05' || handed + 2 != int(message.size())
                || handed < int(ZTCPMessageCutter::quarvineMinimumLength))
                return "a Quarvine frame without its bytes or with a wrong length";
            return {};
        case ZTCPFraming::controller:
            if (message.size() > size_t(ZTCPMessageCutter::baseCapacity) || handed != int(message.size()))
                return "a raw message over 1024 bytes";
            return {};
    }
    return "an unknown framing";
}

std::string tcpFramingRecord(int framing, int capChoice, const std::vector<std::string>& reads)
{
    std::string input { char(framing), char(capChoice) };
    for (const auto& read : reads)
    {
        input += char(read.size() >> 8);
        input += char(read.size() & 0xFF);
        input += read;
    }
    return input;
}

std::string seedQuarvineFrame(const std::string& payload)
{
    const auto length = 18 + payload.size();
    std::string frame { '\x04', char(length >> 8), char(length & 0xFF) };
    frame += std::string(16, '\0');
    return frame + payload + '\x05';
}
} // namespace

namespace ZFuzz
{
std::string ZrunTCPFramingTarget(const std::uint8_t* input, std::size_t size)
{
    if (size < 2)
        return {};
    const auto framing = tcpFramings[input[0] % 4];
    const std::int64_t cap = std::int64_t(1024) << (input[1] % 8);
    std::size_t at = 2;
    std::vector<std::string> reads;
    std::string stream;
    while (at + 2 <= size)
    {
        const auto length = std::min((std::size_t(input[at]) << 8) | input[at + 1], size - at - 2);
        reads.emplace_back(reinterpret_cast<const char*>(input + at + 2), length);
        stream += reads.back();
        at += 2 + length;
    }

    ZTCPMessageCutter cutter(framing, cap);
    FuzzStreamSource source(reads);
    size_t streamPosition = 0;
    for (;;)
    {
        const auto cut = cutter.ZcutMessage(source);
        // The cutter never goes below its start size (a Quarvine buffer starts at 2048 bytes).
        if (std::int64_t(cutter.ZgetCapacity()) > std::max(cap, cutter.ZgetCap())
            || cutter.ZgetCap() > std::max<std::int64_t>(cap, 2048) || cutter.ZgetHeld() > int(cutter.ZgetCapacity()))
            return "a buffer of " + std::to_string(cutter.ZgetCapacity()) + " bytes over the cap";
        if (cut != ZTCPMessageCutter::Cut::message)
            return {};
        const std::string message(static_cast<const char*>(cutter.ZgetBuffer().getData()),
                                  size_t(cutter.ZgetMessageBytes()));
        if (auto broken = checkCut(framing, message, cutter.ZgetHandedLength()); ! broken.empty())
            return broken;
        const auto found = stream.find(message, streamPosition);
        if (found == std::string::npos)
            return "a message that is not the next piece of the stream";
        streamPosition = found + message.size();
        cutter.ZconsumeMessage();
        if (framing != ZTCPFraming::controller)
            cutter.ZapplyShrinkRule();
    }
}

void ZwriteTCPFramingSeeds(const juce::File& folder)
{
    const auto write = [&](const char* name, int framing, const std::vector<std::string>& reads)
    {
        const auto seed = tcpFramingRecord(framing, 7, reads);
        folder.getChildFile(name).replaceWithData(seed.data(), seed.size());
    };
    write("tolven_split", 0, { "junk\x1BSet /a", ":1\r" });
    write("tolven_two", 0, { "\x1BGet /a\r\x1BGet /b\r" });
    write("tolven_long", 0, { "\x1B" + std::string(5000, 'v') + "\r", "\x1Bx\r" });
    write("control_lines", 1, { "A\r\nB\r", "\r\r\rC\r" });
    const auto frame = seedQuarvineFrame("abc");
    std::string extended = "\x04\xFF\xFF" + std::string(16, '\0') + std::string("\x00\x07\x00\x00\x00\x1E", 6)
        + std::string(6, 'p') + "\x05";
    write("quarvine_frames", 2, { "\x01\x02" + frame, frame + frame.substr(0, 9), frame.substr(9), extended });
    write("raw_reads", 3, { std::string(3000, 'r'), "x" });
}
} // namespace ZFuzz
