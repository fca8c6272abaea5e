#include "net/ZUDPFraming.h"

#include "ZUDPTestDatagrams.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
/** The bytes in a heap block of exactly their size, so that a read past them is caught. */
std::unique_ptr<juce::uint8[]> exactHeapCopy(const std::string& bytes)
{
    auto copy = std::make_unique<juce::uint8[]>(std::max<size_t>(bytes.size(), 1));
    std::copy(bytes.begin(), bytes.end(), copy.get());
    return copy;
}

std::vector<std::string> cutTolvenFrames(const std::string& datagram)
{
    const auto data = exactHeapCopy(datagram);
    std::vector<std::string> frames;
    ZUDPFraming::ZforEachTolvenFrame(data.get(), int(datagram.size()),
                                     [&](int offset, int length)
                                     { frames.emplace_back(datagram.substr(size_t(offset), size_t(length))); });
    return frames;
}
} // namespace

TEST(ZUDPFraming, tolvenFramesRunFromEscToTheFirstCarriageReturnWithinOneDatagram)
{
    const struct
    {
        const char* what;
        std::string datagram;
        std::vector<std::string> frames;
    } cases[] = {
        { "one frame", "\x1BGet /A\r", { "\x1BGet /A\r" } },
        { "two frames with bytes before and between them",
          "ab\x1BGet /A\rxy\x1BGet /B\rzz",
          { "\x1BGet /A\r", "\x1BGet /B\r" } },
        { "an incomplete frame at the end is dropped on its own", "\x1BOne\r\x1BPar", { "\x1BOne\r" } },
        { "no ESC at all", "junk\r", {} },
        { "ESC as the last byte", "\x1BOne\r\x1B", { "\x1BOne\r" } },
        { "a second ESC before the CR stays inside the frame",
          "\x1B"
          "a\x1B"
          "b\r",
          { "\x1B"
            "a\x1B"
            "b\r" } },
        { "the smallest frame", "\x1B\r", { "\x1B\r" } },
        { "empty", "", {} },
    };
    for (const auto& c : cases)
        EXPECT_EQ(cutTolvenFrames(c.datagram), c.frames) << c.what;
}

TEST(ZUDPFraming, quarvineFramesPassOnlyWithStartByteFittingLengthAndEndByte)
{
    const struct
    {
        const char* what;
        std::string datagram;
        int frameBytes;
        std::string refusal;
    } cases[] = {
        { "a frame followed by other bytes hands on the declared frame", ZquarvineTestDatagram(50, 40), 42, "" },
        { "exactly the frame", ZquarvineTestDatagram(42, 40), 42, "" },
        { "first byte 0xFF is read as signed", ZquarvineTestDatagram(50, 40, 0xFF), 0,
          "ZUDPQuarvineServer->run: Invalid Start Byte Read \"-1\". Ignore message." },
        { "30 bytes declaring 40", ZquarvineTestDatagram(30, 40), 0,
          "ZUDPQuarvineServer->run: Message buffer \"30\" shorter than expected message size \"42\". Ignore message." },
        { "a wrong end byte gives the same line",
          std::string(1, '\x04') + std::string(1, '\0') + "\x12" + std::string(47, 'x'), 0,
          "ZUDPQuarvineServer->run: Message buffer \"50\" shorter than expected message size \"20\". Ignore message." },
        { "a declared length below the header's", ZquarvineTestDatagram(50, 10), 0,
          "ZUDPQuarvineServer->run: Message buffer \"50\" shorter than expected message size \"12\". Ignore message." },
        { "0xFFFF never fits", ZquarvineTestDatagram(2048, 0xFFFF), 0,
          "ZUDPQuarvineServer->run: Message buffer \"2048\" shorter than expected message size \"65537\". Ignore "
          "message." },
        { "too short for the length field", std::string("\x04\x00", 2), 0,
          "ZUDPQuarvineServer->run: Message buffer \"2\" shorter than expected message size \"20\". Ignore message." },
    };
    for (const auto& c : cases)
    {
        const auto data = exactHeapCopy(c.datagram);
        const auto check = ZUDPFraming::ZcheckQuarvineFrame(data.get(), int(c.datagram.size()));
        EXPECT_EQ(check.frameBytes, c.frameBytes) << c.what;
        EXPECT_EQ(check.refusal.toStdString(), c.refusal) << c.what;
    }
}
