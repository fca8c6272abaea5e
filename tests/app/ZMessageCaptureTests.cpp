#include "app/ZMessageCapture.h"
#include "ZTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace
{
std::vector<unsigned char> bytesCounting(int count)
{
    std::vector<unsigned char> bytes;
    for (int i = 0; i < count; ++i)
        bytes.push_back(static_cast<unsigned char>(i * 7 + 1));
    return bytes;
}

std::string hexRow(const std::vector<unsigned char>& bytes, int from, int to, bool trailingBlanks)
{
    std::string row;
    char pair[4];
    for (int i = from; i < to; ++i)
    {
        std::snprintf(pair, sizeof(pair), "%02x", bytes[size_t(i)]);
        if (! trailingBlanks && i > from)
            row += ' ';
        row += pair;
        if (trailingBlanks)
            row += ' ';
    }
    return row;
}

const std::string indent(77, ' ');

std::string head(int length)
{
    char text[128];
    std::snprintf(text, sizeof(text), "->[       1]Send       10.77.0.2: 19150 [%10d] ", length);
    return text;
}

/** The capture file's content after the 23-character time stamp of its only entry. */
std::string captureOne(const std::vector<unsigned char>& bytes, int kind = ZTRACE_SEND)
{
    ZTempFolder folder;
    const auto file = folder.ZgetChildFile("capture.txt");
    ZstartMessageCapture(file);
    ZtraceMessage("10.77.0.2", 19150, kind, bytes.data(), int(bytes.size()));
    ZstopMessageCapture();
    const auto content = ZreadFileBytes(file);
    return content.size() > 23 ? content.substr(23) : content;
}
} // namespace

TEST(ZMessageCapture, fortyBytesGiveOneLine)
{
    const auto bytes = bytesCounting(40);
    EXPECT_EQ(captureOne(bytes), head(40) + hexRow(bytes, 0, 40, false) + "\r\n");
}

TEST(ZMessageCapture, fortyOneBytesGiveTwoLines)
{
    const auto bytes = bytesCounting(41);
    EXPECT_EQ(captureOne(bytes), head(41) + hexRow(bytes, 0, 40, false) + "\r\n" + indent + hexRow(bytes, 40, 41, true)
                                     + "\r\n");
}

TEST(ZMessageCapture, hundredBytesGiveThreeLines)
{
    const auto bytes = bytesCounting(100);
    EXPECT_EQ(captureOne(bytes), head(100) + hexRow(bytes, 0, 40, false) + "\r\n" + indent
                                     + hexRow(bytes, 40, 80, false) + "\r\n" + indent + hexRow(bytes, 80, 100, true)
                                     + "\r\n");
}

TEST(ZMessageCapture, headsOfTheFourKinds)
{
    EXPECT_EQ(ZformatTraceEntry(12, "1.2.3.4", 80, ZTRACE_RECEIVE, nullptr, 0),
              "->[      12]Recv         1.2.3.4:    80: [         0] ");
    EXPECT_EQ(ZformatTraceEntry(12, "1.2.3.4", 80, ZTRACE_RESEND, nullptr, 0),
              "->[      12]Re-S         1.2.3.4:    80 [         0] ");
    EXPECT_EQ(ZformatTraceEntry(12, "1.2.3.4", 80, ZTRACE_IGNORE, nullptr, 0),
              "->[      12]Igno         1.2.3.4:    80 [         0] ");
    const unsigned char one = 0xAB;
    EXPECT_EQ(ZformatTraceEntry(1, "x", 1, 7, &one, 1), "ab \n") << "an unknown kind has no head";
}

TEST(ZMessageCapture, timeStampAndNumberingRestartWithANewCapture)
{
    ZTempFolder folder;
    const auto first = folder.ZgetChildFile("one.txt");
    const auto second = folder.ZgetChildFile("two.txt");
    ZstartMessageCapture(first);
    ZtraceMessage("1.1.1.1", 1, ZTRACE_SEND, nullptr, 0);
    ZtraceMessage("1.1.1.1", 1, ZTRACE_SEND, nullptr, 0);
    ZstopMessageCapture();
    ZtraceMessage("1.1.1.1", 1, ZTRACE_SEND, nullptr, 0); // after stop: nowhere
    ZstartMessageCapture(second);
    ZtraceMessage("1.1.1.1", 1, ZTRACE_SEND, nullptr, 0);
    ZstopMessageCapture();

    const auto a = ZreadFileBytes(first);
    EXPECT_NE(a.find("->[       1]"), std::string::npos);
    EXPECT_NE(a.find("->[       2]"), std::string::npos);
    EXPECT_EQ(a.find("->[       3]"), std::string::npos);
    const auto b = ZreadFileBytes(second);
    EXPECT_EQ(b.substr(4, 1), "-");
    EXPECT_EQ(b.substr(23, 12), "->[       1]");
}

TEST(ZMessageCapture, passwordValuesAreMaskedKeepingTheirLength)
{
    const std::string message = "/Int/SrcMac:00-01;/Dev/Password:Secret1;/Dev/Name:x\r";
    const std::vector<unsigned char> bytes(message.begin(), message.end());
    const auto entry = captureOne(bytes);

    std::string masked = message;
    const auto at = masked.find("Secret1");
    masked.replace(at, 7, "*******");
    const std::vector<unsigned char> maskedBytes(masked.begin(), masked.end());
    const auto expectedHex = hexRow(maskedBytes, 0, 40, false);
    EXPECT_NE(entry.find(expectedHex), std::string::npos);

    const std::vector<unsigned char> secret = { 'S', 'e', 'c', 'r', 'e', 't', '1' };
    EXPECT_EQ(entry.find(hexRow(secret, 0, 7, false)), std::string::npos);
    EXPECT_EQ(entry.find(hexRow(secret, 0, 3, false)), std::string::npos);
}

TEST(ZMessageCapture, concurrentEntriesNeverInterleave)
{
    ZTempFolder folder;
    const auto file = folder.ZgetChildFile("busy.txt");
    ZstartMessageCapture(file);

    const auto bytes = bytesCounting(100);
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&bytes] {
            for (int i = 0; i < 50; ++i)
                ZtraceMessage("10.77.0.2", 1500, ZTRACE_RECEIVE, bytes.data(), int(bytes.size()));
        });
    for (auto& t : threads)
        t.join();
    ZstopMessageCapture();

    juce::StringArray lines;
    file.readLines(lines);
    lines.removeEmptyStrings();
    ASSERT_EQ(lines.size(), 200 * 3);
    for (int i = 0; i < lines.size(); i += 3)
    {
        EXPECT_TRUE(lines[i].contains("]Recv")) << i;
        EXPECT_TRUE(lines[i + 1].startsWith(juce::String(indent))) << i;
        EXPECT_TRUE(lines[i + 2].startsWith(juce::String(indent))) << i;
    }
}

TEST(ZMessageCapture, monitorWritesStartStateAndStopLines)
{
    ZTempFolder folder;
    const auto file = folder.ZgetChildFile("monitor.txt");
    ZtraceDeviceStatus(ZDEVICE_ONLINE, "ignored", "a", "b");
    ZstartHeartbeatMonitor(file);
    ZtraceDeviceStatus(ZDEVICE_ONLINE, "Amp 1", "00-1A-2B-3C-4D-5E", "10.77.0.2");
    ZtraceDeviceStatus(ZDEVICE_OFFLINE, "Evil\nname", "m", "i");
    ZtraceDeviceStatus(9, "Odd", "m", "i");
    ZstopHeartbeatMonitor();
    ZstopHeartbeatMonitor(); // a second stop writes nothing
    ZtraceDeviceStatus(ZDEVICE_ONLINE, "late", "a", "b");

    juce::StringArray lines;
    lines.addTokens(juce::String(ZreadFileBytes(file)), "\n", "");
    ASSERT_EQ(lines.size(), 8) << ZreadFileBytes(file);
    EXPECT_TRUE(lines[0].endsWith(" Starting heartbeat monitor\r"));
    EXPECT_EQ(lines[1], "\r");
    EXPECT_EQ(lines[2].substring(23), " ONLINE  Amp 1 - 00-1A-2B-3C-4D-5E 10.77.0.2\r");
    EXPECT_EQ(lines[3].substring(23), " OFFLINE Evil name - m i\r");
    EXPECT_EQ(lines[4], "Odd - m i\r");
    EXPECT_TRUE(lines[5].endsWith(" Stopping heartbeat monitor\r"));
    EXPECT_FALSE(ZisHeartbeatMonitorOn());
}

TEST(ZMessageCapture, bothLogsMakeTheirFolderAndStayOffWhenTheFileCannotBeMade)
{
    ZTempFolder folder;
    const auto blocker = folder.ZgetChildFile("plain-file");
    ASSERT_TRUE(blocker.replaceWithText("not a folder"));
    struct LogCase
    {
        const char* name;
        bool (*start)(const juce::File&);
        void (*stop)();
        bool (*isOn)() noexcept;
    };
    for (const auto& log : { LogCase { "capture", ZstartMessageCapture, ZstopMessageCapture, ZisMessageCaptureOn },
                             LogCase { "monitor", ZstartHeartbeatMonitor, ZstopHeartbeatMonitor,
                                       ZisHeartbeatMonitorOn } })
    {
        const auto nested = folder.ZgetChildFile(juce::String(log.name) + "/deeper/log.txt");
        EXPECT_TRUE(log.start(nested)) << log.name;
        EXPECT_TRUE(log.isOn()) << log.name;
        EXPECT_TRUE(nested.existsAsFile()) << log.name;

        // A file under a plain file: refused, and a running log stops rather than write nowhere.
        const auto impossible = blocker.getChildFile("log.txt");
        EXPECT_FALSE(log.start(impossible)) << log.name;
        EXPECT_FALSE(log.isOn()) << log.name;
        EXPECT_FALSE(log.start(folder.ZgetFolder())) << log.name << ": a folder is no log file";
        EXPECT_FALSE(log.isOn()) << log.name;
        log.stop();
    }
}
