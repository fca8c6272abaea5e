#include "ZGenericFramingFuzzTargets.h"

#include "net/ZGenericFrameReader.h"
#include "net/ZGenericTestProtocols.h" // tests/net

#include <algorithm>
#include <memory>
#include <vector>

namespace
{
constexpr int framingMaximumSequence = 20;

/** The input's reads: a stream source keeps what did not fit for the next read, a datagram
    source cuts a datagram to the room given, as the sockets do. */
class FuzzFramingSource final : public ZGenericFrameReader::Source
{
public:
    FuzzFramingSource(std::vector<std::string> r, bool isStream) : reads(std::move(r)), stream(isStream) {}

    int ZreadSome(char* into, int capacity, int) override
    {
        lastRead.clear();
        if (next >= reads.size() || capacity <= 0)
            return 0;
        auto& read = reads[next];
        const auto count = std::min(read.size(), size_t(capacity));
        std::copy(read.begin(), read.begin() + std::ptrdiff_t(count), into);
        lastRead.assign(read, 0, count);
        if (stream && count < read.size())
            read.erase(0, count);
        else
            ++next;
        return int(count);
    }
    bool ZshouldStop() override { return false; }
    bool exhausted() const { return next >= reads.size(); }

    std::string lastRead;

private:
    std::vector<std::string> reads;
    size_t next = 0;
    const bool stream;
};

std::string checkFramedMessage(int frameType, const std::string& start, const std::string& stop,
                               const std::string& message, const std::string& lastRead)
{
    if (message.empty() || message.size() > size_t(ZGenericFrameReader::bufferSize))
        return "a message of " + std::to_string(message.size()) + " bytes";
    const auto containsStopBefore = [&](size_t from)
    {
        const auto end = message.end() - 1;
        return from < message.size()
            && std::search(message.begin() + std::ptrdiff_t(from), end, stop.begin(), stop.end()) != end;
    };
    switch (frameType)
    {
        case Z_USE_IP_FRAME:
            return message == lastRead ? std::string() : "an IP-framed message that is not the last read";
        case Z_STOP_BYTE_ONLY:
            if (stop.empty() || message.back() != stop.front())
                return "a stop-framed message that does not end with the stop's first byte";
            return containsStopBefore(0) ? "a stop-framed message that runs past an earlier stop" : std::string();
        case Z_START_STOP_BYTE:
            if (start.empty() || stop.empty() || message.size() < start.size() + 1
                || message.compare(0, start.size(), start) != 0 || message.back() != stop.front())
                return "a start-stop message without its start or the stop's first byte";
            return containsStopBefore(start.size()) ? "a start-stop message that runs past an earlier stop"
                                                    : std::string();
        default:
            return "a message from a frame type that reads nothing";
    }
}

std::string framingRecord(int frameType, const std::string& start, const std::string& stop, bool stream,
                          const std::vector<std::string>& reads)
{
    std::string input;
    input += char(frameType);
    input += char(start.size());
    input += char(stop.size());
    input += start + stop;
    input += char(stream ? 0x13 : 0x00); // streams: a budget of 10 ms
    for (const auto& read : reads)
    {
        input += char(read.size() >> 8);
        input += char(read.size() & 0xFF);
        input += read;
    }
    return input;
}
} // namespace

namespace ZFuzz
{
std::string ZrunGenericFramingTarget(const std::uint8_t* input, std::size_t size)
{
    std::size_t at = 0;
    const auto take = [&](std::size_t count)
    {
        count = std::min(count, size - at);
        std::string bytes(reinterpret_cast<const char*>(input + at), count);
        at += count;
        return bytes;
    };
    if (size < 4)
        return {};
    const int frameType = input[at++] % 7;
    const auto startLength = std::size_t(input[at++] % (framingMaximumSequence + 1));
    const auto stopLength = std::size_t(input[at++] % (framingMaximumSequence + 1));
    const auto start = take(startLength);
    const auto stop = take(stopLength);
    const int mode = at < size ? input[at++] : 0;
    const bool stream = (mode & 1) != 0;
    const int budgetMs = ((mode >> 1) % 4) * 10;

    std::vector<std::string> reads;
    while (at + 2 <= size)
    {
        const auto length = (std::size_t(input[at]) << 8) | input[at + 1];
        at += 2;
        reads.push_back(take(length));
    }

    ZGenericFrameReader reader(frameType, juce::MemoryBlock(start.data(), start.size()),
                               juce::MemoryBlock(stop.data(), stop.size()));
    FuzzFramingSource source(reads, stream);
    // Exactly the buffer's size, so that a write past it is caught.
    const auto message = std::make_unique<char[]>(std::size_t(ZGenericFrameReader::bufferSize));
    const int callLimit = int(reads.size()) * 4 + 2 * ZGenericFrameReader::bufferSize + 8;
    for (int call = 0; call < callLimit; ++call)
    {
        const int length = stream ? reader.ZreadStreamMessage(source, message.get(), budgetMs, 10)
                                  : reader.ZreadDatagramMessage(source, message.get(), 20);
        if (reader.ZgetHeld() < 0 || reader.ZgetHeld() > ZGenericFrameReader::bufferSize)
            return "the reader holds " + std::to_string(reader.ZgetHeld()) + " bytes";
        if (length > 0)
        {
            const auto broken =
                checkFramedMessage(frameType, start, stop, std::string(message.get(), size_t(length)), source.lastRead);
            if (! broken.empty())
                return broken;
        }
        else if (length != ZGenericFrameReader::noMessage)
            return "a read answered " + std::to_string(length);
        else if (source.exhausted() || ! ZGenericFrameReader::ZreadsMessages(frameType))
            return {};
    }
    return "the reader kept answering without taking the input";
}

void ZwriteGenericFramingSeeds(const juce::File& folder)
{
    const auto protocols = ZloadEmbeddedGenericProtocols();
    for (const auto& [id, description] : protocols)
    {
        const auto text = [](const juce::MemoryBlock& block)
        { return std::string(static_cast<const char*>(block.getData()), block.getSize()); };
        const auto start = text(description->ZgetStartBytes());
        const auto stop = text(description->ZgetStopBytes());
        const auto one = start + "PWR 1" + stop;
        const auto two = start + "IN 3" + stop;
        const std::vector<std::string> reads { "junk" + one + two.substr(0, 2), two.substr(2), "", one + one };
        for (const bool stream : { false, true })
        {
            const auto seed = framingRecord(description->ZgetFrameType(), start, stop, stream, reads);
            folder.getChildFile(juce::String(id) + (stream ? "_stream" : "_datagrams"))
                .replaceWithData(seed.data(), seed.size());
        }
    }
}
} // namespace ZFuzz
