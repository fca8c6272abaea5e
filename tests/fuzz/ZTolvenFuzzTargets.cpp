#include "ZTolvenFuzzTargets.h"

#include "net/ZStartStopFrameReader.h"
#include "net/ZTolvenBinaryMessage.h"
#include "net/ZTolvenNumericMessage.h"
#include "net/ZTolvenStringMessage.h"

#include <cstring>
#include <memory>
#include <vector>

namespace ZFuzz
{
namespace
{
/** Hands the input over in pieces; a piece's first byte decides its size, or a silent wait. */
class PieceSource final : public ZStartStopFrameReader::Source
{
public:
    PieceSource(const std::uint8_t* d, std::size_t n) : data(d), size(n) {}

    int ZreadSome(char* into, int capacity, int) override
    {
        if (at >= size)
            return -1;
        const int choice = data[at] % 16;
        if (choice == 0 && silentWaits++ % 2 == 0)
            return 0;
        const auto piece = std::min<std::size_t>({ std::size_t(choice) * 37 + 1, size - at, std::size_t(capacity) });
        std::memcpy(into, data + at, piece);
        at += piece;
        return int(piece);
    }

    bool ZshouldStop() override { return false; }

private:
    const std::uint8_t* data;
    std::size_t size;
    std::size_t at = 0;
    int silentWaits = 0;
};

std::string readSegments(ZTolvenMessage& message, const std::uint8_t* data, std::size_t size)
{
    if (! message.ZinterpretMessageBuffer(data, int(size)))
        return {};
    const char *path = nullptr, *value = nullptr;
    int pathLength = 0, valueLength = 0;
    const auto* end = reinterpret_cast<const char*>(data) + size;
    for (int guard = 0; guard <= int(size) && message.ZinterpretNextSegment(path, pathLength, value, valueLength);
         ++guard)
    {
        if (path < reinterpret_cast<const char*>(data) || path + pathLength > end || pathLength < 1)
            return "a path outside the frame";
        juce::uint64 key = 0;
        ZTolvenMessage::ZdetermineTargetID(path, pathLength, key);
    }
    return {};
}

/** What is wrong with a frame a reader answered; empty when it is one. */
std::string checkFrame(const ZStartStopFrameReader& reader, const juce::MemoryBlock& block, int got, int length,
                       std::int64_t largest)
{
    const auto* frame = static_cast<const std::uint8_t*>(block.getData());
    if (got != length || got < 2 || got > largest || frame[0] != ZTolvenMessage::startByte
        || frame[got - 1] != ZTolvenMessage::stopByte
        || std::memchr(frame, ZTolvenMessage::stopByte, size_t(got - 1)) != nullptr)
        return "the reader returned a frame that is not one";
    if (reader.ZgetCapacity() > largest)
        return "the reader's buffer passed the largest frame";
    return {};
}

/** Reads the stream with the waiting read (arrivesTogether false) or as the read loop does, woken
    when bytes came and never waiting, with the clock moving on between wake-ups so that unfinished
    frames are sometimes given up. */
std::string readStream(const std::uint8_t* data, std::size_t size, bool arrivesTogether)
{
    constexpr std::int64_t largest = 4096;
    ZStartStopFrameReader reader(ZTolvenMessage::startByte, ZTolvenMessage::stopByte, 16);
    PieceSource source(data, size);
    juce::MemoryBlock block;
    std::int64_t now = 0;
    for (int reads = 0; reads <= 2 * int(size) + 4; ++reads)
    {
        int length = 0;
        now += 400;
        const int got = arrivesTogether ? reader.ZreadFrameFromArrived(source, block, length, largest, now, 1000)
                                        : reader.ZreadFrame(source, block, length, 40, 20, largest);
        if (got == ZStartStopFrameReader::streamEnded)
            return {};
        if (got <= 0)
            continue;
        if (auto fault = checkFrame(reader, block, got, length, largest); ! fault.empty())
            return fault;
    }
    return "the reader did not come to the end of the stream";
}
} // namespace

std::string ZrunTolvenFrameTarget(const std::uint8_t* data, std::size_t size)
{
    if (size > (1u << 20))
        return {};

    // An exact copy on the heap, so a read past the input is caught.
    const std::unique_ptr<std::uint8_t[]> bytes(new std::uint8_t[std::max<std::size_t>(size, 1)]);
    std::memcpy(bytes.get(), data, size);
    ZTolvenMessage::ZgetCommand(bytes.get(), int(size));

    ZTolvenNumericMessage numeric;
    ZTolvenStringMessage text;
    ZTolvenBinaryMessage binary;
    for (ZTolvenMessage* message : { static_cast<ZTolvenMessage*>(&numeric), static_cast<ZTolvenMessage*>(&text),
                                     static_cast<ZTolvenMessage*>(&binary) })
        if (auto broken = readSegments(*message, bytes.get(), size); ! broken.empty())
            return broken;

    std::vector<juce::uint8> decoded, encoded, again;
    ZTolvenBinaryMessage::ZdecodeBinaryValue(bytes.get(), int(size), decoded);
    ZTolvenBinaryMessage::ZencodeBinaryValue(bytes.get(), int(size), encoded);
    if (std::memchr(encoded.data(), ZTolvenMessage::stopByte, encoded.size()) != nullptr)
        return "a stuffed value holds the stop byte";
    if (size > 0
        && (! ZTolvenBinaryMessage::ZdecodeBinaryValue(encoded.data(), int(encoded.size()), again)
            || again != std::vector<juce::uint8>(bytes.get(), bytes.get() + size)))
        return "a binary value did not come back";

    juce::Array<juce::int64> numbers;
    int position = 0;
    ZTolvenMessage::ZparseRangeSuffix(reinterpret_cast<const char*>(bytes.get()), int(size), numbers, position);
    if (numbers.size() % 3 != 0 || position < 0 || position > int(size))
        return "a range outside its text";

    // Built as a value of each kind: a value that is taken must read back as itself.
    ZTolvenNumericMessage built;
    built.ZinitializeMessage(ZTolvenMessage::setCommand);
    if (built.ZaddSegment(ZTolvenMessage::setCommand, "/Dev/Name", 9, bytes.get(), int(size)) == 1)
    {
        ZTolvenNumericMessage read;
        const char *path = nullptr, *value = nullptr;
        int pathLength = 0, valueLength = 0;
        if (! read.ZinterpretMessageBuffer(built.ZgetBuffer(), built.ZgetLength())
            || ! read.ZinterpretNextSegment(path, pathLength, value, valueLength) || valueLength != int(size)
            || (size > 0 && std::memcmp(value, bytes.get(), size) != 0))
            return "a numeric value did not read back";
    }
    if (auto fault = readStream(bytes.get(), size, false); ! fault.empty())
        return fault;
    return readStream(bytes.get(), size, true);
}

void ZwriteTolvenFrameSeeds(const juce::File& folder)
{
    const auto write = [&](const juce::String& name, const ZTolvenMessage& message)
    { folder.getChildFile(name).replaceWithData(message.ZgetBuffer(), size_t(message.ZgetLength())); };

    ZTolvenNumericMessage set;
    set.ZinitializeMessage(ZTolvenMessage::setCommand);
    set.ZaddSegment("/Dev/Mute", "1");
    set.ZaddSegment(ZTolvenMessage::setCommand, 34, "12");
    write("set.bin", set);

    ZTolvenStringMessage name;
    name.ZinitializeMessage(ZTolvenMessage::setStrCommand);
    name.ZaddSegment(ZTolvenMessage::setStrCommand, "/Dev/Name", "Hall;Stage");
    name.ZaddSegment(ZTolvenMessage::setStrCommand, 30, "");
    write("setstr.bin", name);

    std::vector<juce::uint8> value;
    for (int i = 0; i < 700; ++i)
        value.push_back(juce::uint8(i % 7 == 0 ? 0 : (i * 37) % 256));
    ZTolvenBinaryMessage upload;
    upload.ZinitializeMessage(ZTolvenMessage::uploadFileCommand);
    upload.ZaddSegment(ZTolvenMessage::uploadFileCommand, "/CPU/File/Upload[0 700 700]", value.data(),
                       int(value.size()));
    write("upload.bin", upload);

    const char ok[] = "\x1BOk <12>/Dev/Mute:1;/Int/Error:10\r\x1B"
                      "Error /Int/Error:10\r";
    folder.getChildFile("stream.bin").replaceWithData(ok, sizeof(ok) - 1);
}
} // namespace ZFuzz
