#include "ZTestSupport.h"
#include "app/ZLog.h"
#include "model/ZLogCapture.h"
#include "net/ZNetworkTestSupport.h"
#include "net/ZPseudoTerminal.h"
#include "net/ZSerialPort.h"
#include "net/ZSerialPortInputStream.h"
#include "net/ZSerialPortOutputStream.h"
#include "platform/ZSerialCalls.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <mutex>

namespace
{
std::string serialPattern(size_t size)
{
    std::string bytes(size, '\0');
    for (size_t i = 0; i < size; ++i)
        bytes[i] = char((i * 7 + i / 256) & 0xFF);
    return bytes;
}

std::string streamLines(ZSerialPortInputStream& stream, int count)
{
    std::string joined;
    for (int i = 0; i < count; ++i)
        joined += "[" + stream.readNextLine().toStdString() + "]";
    return joined;
}
} // namespace

TEST(ZSerialPort, carriesBytesCompleteAndInOrderBothWays)
{
    ZTestPseudoTerminal pty;
    ASSERT_TRUE(pty.ok());
    ZSerialPort port(pty.devicePath, {});
    ASSERT_TRUE(port.ZisOpen());
    ZSerialPortInputStream in(&port);
    ZSerialPortOutputStream out(&port);

    const auto outgoing = serialPattern(300);
    ASSERT_TRUE(out.write(outgoing.data(), outgoing.size()));
    EXPECT_EQ(pty.receive(outgoing.size()), outgoing);

    const auto incoming = serialPattern(1000).substr(300);
    ASSERT_TRUE(pty.send(incoming));
    ASSERT_TRUE(ZwaitFor([&] { return in.getTotalLength() == juce::int64(incoming.size()); }));
    std::string taken(incoming.size() + 50, '\0');
    EXPECT_EQ(in.read(taken.data(), int(taken.size())), int(incoming.size()));
    taken.resize(incoming.size());
    EXPECT_EQ(taken, incoming);
    EXPECT_TRUE(in.isExhausted());
    EXPECT_EQ(in.read(taken.data(), 10), 0);
}

TEST(ZSerialPort, readsLinesUpToEachLineFeedAndTheRestWithoutOne)
{
    struct Case
    {
        std::string bytes;
        int lines;
        std::string expected;
    };
    const std::vector<Case> cases {
        { "abc\r\n", 2, "[abc][]" },
        { "abc", 2, "[abc][]" },
        { "  one \ntwo\r\nthree", 4, "[one][two][three][]" },
        { std::string("x\0y\xE9\n", 5), 1, "[xy\xC3\xA9]" }, // each byte a character; a zero ends nothing
    };
    for (const auto& c : cases)
    {
        ZSerialPortInputStream in(nullptr);
        in.ZtakeReceivedBytes(c.bytes.data(), int(c.bytes.size()));
        EXPECT_EQ(streamLines(in, c.lines), c.expected) << c.bytes;
        EXPECT_TRUE(in.isExhausted()) << c.bytes;
    }
}

TEST(ZSerialPort, holdsAtMostItsLimitUnreadAndLogsEachOverflowOnce)
{
    ZLogCapture log;
    ZsetLogThreshold(ZLOG_WARNING);
    ZSerialPortInputStream in(nullptr);
    in.ZsetUnreadLimit(1000);
    const auto bytes = serialPattern(1500);
    in.ZtakeReceivedBytes(bytes.data(), 700);
    in.ZtakeReceivedBytes(bytes.data() + 700, 800);
    in.ZtakeReceivedBytes(bytes.data(), 10); // the same episode: no second line
    EXPECT_EQ(in.getTotalLength(), 1000);
    EXPECT_EQ(in.ZgetNumDropped(), 510u);
    std::string kept(1000, '\0');
    ASSERT_EQ(in.read(kept.data(), 1000), 1000);
    EXPECT_EQ(kept, bytes.substr(510) + bytes.substr(0, 10));

    in.ZtakeReceivedBytes(bytes.data(), 1500); // a new episode after the user drained the stream
    EXPECT_EQ(in.getTotalLength(), 1000);
    const auto lines = log.lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "ZSerialPortInputStream: More than 1000 bytes unread. The oldest bytes are dropped");
}

TEST(ZSerialPort, writesChunksOfAtMost128BytesAndKeepsAPartialRestInFront)
{
    struct Case
    {
        int firstTaken; // what the device takes of the first chunk
        std::vector<int> offered;
    };
    for (const auto& c : { Case { 128, { 128, 128, 44 } }, Case { 50, { 128, 128, 122 } } })
    {
        std::mutex lock;
        std::vector<int> offered;
        std::string written;
        const auto bytes = serialPattern(300);
        {
            ZSerialPortOutputStream out(
                [&](const std::uint8_t* data, int size, const ZSocketWakeEvent&)
                {
                    const std::lock_guard<std::mutex> g(lock);
                    const int taken = offered.empty() ? std::min(size, c.firstTaken) : size;
                    offered.push_back(size);
                    written.append(reinterpret_cast<const char*>(data), size_t(taken));
                    return taken;
                });
            ASSERT_TRUE(out.write(bytes.data(), bytes.size()));
            ASSERT_TRUE(ZwaitFor([&] { return out.ZgetNumQueued() == 0; }));
        }
        EXPECT_EQ(written, bytes) << c.firstTaken;
        EXPECT_EQ(offered, c.offered) << c.firstTaken;
    }
}

TEST(ZSerialPort, appliesItsSettingsToTheDevice)
{
    // stty shows what the device keeps; a pseudo-terminal keeps no parity enable and no character
    // size, so those two are compared on the modes the port sets.
    struct Case
    {
        ZSerialPortConfig config;
        std::vector<std::string> shown;
        tcflag_t parityAndSize;
    };
    const std::vector<Case> cases {
        { { 115200, 8, 0, 0, 0 },
          { "speed 115200", "-parodd", "-cmspar", "-cstopb", "-crtscts", "-ixon", "-ixoff" },
          CS8 },
        { { 9600, 7, 1, 0, 0 }, { "speed 9600", "parodd", "-cmspar", "-cstopb" }, CS7 | PARENB },
        { { 115200, 8, 2, 2, 0 }, { "-parodd", "-cmspar", "cstopb" }, CS8 | PARENB },
        { { 115200, 8, 3, 1, 0 }, { "-parodd", "cmspar", "cstopb" }, CS8 | PARENB },
        { { 115200, 8, 4, 0, 1 }, { "parodd", "cmspar", "-cstopb", "crtscts", "-ixon" }, CS8 | PARENB },
        { { 57600, 5, 0, 0, 2 }, { "speed 57600", "ixon", "ixoff", "-crtscts" }, CS5 },
    };
    for (const auto& c : cases)
    {
        ZTestPseudoTerminal pty;
        ASSERT_TRUE(pty.ok());
        {
            ZSerialPort port(pty.devicePath, {});
            ASSERT_TRUE(port.ZisOpen());
            EXPECT_TRUE(port.ZsetConfig(c.config));
        }
        // The settings stay with the device once the port is closed, while the pair exists.
        juce::uint32 exitCode = 1;
        const auto shown = ZrunTool({ "stty", "-a", "-F", pty.devicePath }, exitCode);
        ASSERT_EQ(exitCode, 0u) << shown;
        juce::StringArray words;
        words.addTokens(shown.replace(";", " ").replace("\n", " "), " ", "");
        words.removeEmptyStrings();
        const auto text = " " + words.joinIntoString(" ") + " ";
        for (const auto& word : c.shown)
            EXPECT_TRUE(text.contains(" " + juce::String(word) + " ")) << word << " in " << shown;

        ZSerialTermiosModes modes;
        juce::String error;
        ASSERT_TRUE(ZserialModesFor(
            { c.config.bps, c.config.dataBits, c.config.parity, c.config.stopBits, c.config.flowControl }, modes,
            error));
        EXPECT_EQ(modes.controlFlags & (CSIZE | PARENB), c.parityAndSize) << c.config.parity;
    }
    ZTestPseudoTerminal pty;
    ASSERT_TRUE(pty.ok());
    ZLogCapture log;
    ZSerialPort port(pty.devicePath, {});
    EXPECT_FALSE(port.ZsetConfig({ 123456, 8, 0, 0, 0 }));
    EXPECT_FALSE(port.ZsetConfig({ 115200, 9, 0, 0, 0 }));
    EXPECT_EQ(log.lines().size(), 2u);
}

TEST(ZSerialPort, takesThePathOutOfAPortNameAndOpensOnlyDeviceNodes)
{
    ZLogCapture log;
    struct Case
    {
        const char* name;
        const char* path;
    };
    const std::vector<Case> cases {
        { "USB Serial Port (COM3)", "COM3" },
        { "Communications Port (COM12)", "COM12" },
        { "COM7", "COM7" },
        { "USB Serial Port", "" },
        { "USB Serial (ttyUSB0)", "/dev/ttyUSB0" },
        { "Modem (x) (ttyACM1)", "/dev/ttyACM1" },
        { "/dev/ttyS0", "/dev/ttyS0" },
        { "Evil (../x)", "" },
        { "Evil (a\x01)", "" },
        { "/dev/../etc/passwd", "" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(ZSerialPort::ZgetPathFromPortName(c.name), juce::String(c.path)) << c.name;

    for (const char* name : { "USB Serial Port (COM3)", "USB Serial Port" })
    {
        ZSerialPort port(name, {});
        EXPECT_FALSE(port.ZisOpen()) << name;
        EXPECT_FALSE(port.ZsetConfig({})) << name;
    }
    ZTempFolder folder;
    const auto plainFile = folder.ZgetChildFile("ttyFake");
    ASSERT_TRUE(plainFile.replaceWithText("x"));
    ZSerialPort outside("/dev/null", {});
    EXPECT_FALSE(outside.ZopenPort(plainFile.getFullPathName()));
    EXPECT_FALSE(outside.ZopenPort("/dev/null")); // a device node, but no terminal

    // One user at a time.
    ZTestPseudoTerminal pty;
    ASSERT_TRUE(pty.ok());
    ZSerialPort first(pty.devicePath, {});
    ASSERT_TRUE(first.ZisOpen());
    ZSerialPort second(pty.devicePath, {});
    EXPECT_FALSE(second.ZisOpen());
    first.ZclosePort();
    EXPECT_TRUE(second.ZopenPort(pty.devicePath));
    bool refusedLogged = false, busyLogged = false;
    for (const auto& line : log.lines())
    {
        refusedLogged = refusedLogged || line == "ZSerialPort->ZgetPathFromPortName: Refused port name \"Evil (../x)\"";
        busyLogged = busyLogged || line.find("the port is in use") != std::string::npos;
    }
    EXPECT_TRUE(refusedLogged);
    EXPECT_TRUE(busyLogged);
}

TEST(ZSerialPort, listsTheSerialDevicesOfTheSystemTree)
{
    ZTempFolder tree;
    const auto root = tree.ZgetChildFile("class/tty");
    const auto devices = tree.ZgetChildFile("devices");
    const auto link = [&](const juce::String& node, const juce::File& device)
    {
        ASSERT_TRUE(root.getChildFile(node).createDirectory());
        ASSERT_TRUE(device.createDirectory());
        ASSERT_TRUE(device.createSymbolicLink(root.getChildFile(node).getChildFile("device"), true));
    };
    // A USB adapter whose product text sits two levels up, an ACM modem known by its driver only,
    // a real UART, an 8250 placeholder, a virtual terminal without device, another kind of node.
    const auto usb = devices.getChildFile("usb1/1-1/1-1:1.0/ttyUSB0");
    link("ttyUSB0", usb);
    ASSERT_TRUE(devices.getChildFile("usb1/1-1/product").replaceWithText("USB Serial\n"));
    const auto acm = devices.getChildFile("usb1/1-2/1-2:1.0");
    link("ttyACM0", acm);
    ASSERT_TRUE(devices.getChildFile("drivers/cdc_acm").createDirectory());
    ASSERT_TRUE(devices.getChildFile("drivers/cdc_acm").createSymbolicLink(acm.getChildFile("driver"), true));
    link("ttyS0", devices.getChildFile("pnp0/00:05"));
    ASSERT_TRUE(devices.getChildFile("pnp0/00:05/product").replaceWithText("Communications Port"));
    link("ttyS1", devices.getChildFile("platform/serial8250"));
    ASSERT_TRUE(root.getChildFile("tty1").createDirectory());
    link("ttyprintk", devices.getChildFile("virtual/ttyprintk"));

    const auto ports = ZgetSerialPortList(root);
    EXPECT_EQ(ports.getAllKeys().joinIntoString("|"),
              "cdc_acm (ttyACM0)|Communications Port (ttyS0)|USB Serial (ttyUSB0)");
    EXPECT_EQ(ports["usb serial (TTYUSB0)"], "/dev/ttyUSB0");
    EXPECT_EQ(ports["cdc_acm (ttyACM0)"], "/dev/ttyACM0");
    EXPECT_EQ(ports["Communications Port (ttyS0)"], "/dev/ttyS0");
    EXPECT_EQ(ZgetSerialPortList(tree.ZgetChildFile("missing")).size(), 0);
}

TEST(ZSerialPort, streamsEndWhenThePortClosesAndTheirDestructorsNeverKill)
{
    ZTestPseudoTerminal pty;
    ASSERT_TRUE(pty.ok());
    ZSerialPort port(pty.devicePath, {});
    ASSERT_TRUE(port.ZisOpen());
    auto in = std::make_unique<ZSerialPortInputStream>(&port);
    auto out = std::make_unique<ZSerialPortOutputStream>(&port);
    ASSERT_TRUE(ZwaitFor([&] { return in->isThreadRunning() && out->isThreadRunning(); }));
    port.ZclosePort();
    EXPECT_TRUE(ZwaitFor([&] { return ! in->isThreadRunning(); }, 3000));
    ASSERT_TRUE(out->write("x", 1));
    EXPECT_TRUE(ZwaitFor([&] { return ! out->isThreadRunning(); }, 3000));

    // Idle streams on an open port sleep: a second of quiet costs their threads almost nothing.
    ZSerialPort reopened(pty.devicePath, {});
    ASSERT_TRUE(reopened.ZisOpen());
    in = std::make_unique<ZSerialPortInputStream>(&reopened);
    out = std::make_unique<ZSerialPortOutputStream>(&reopened);
    ASSERT_TRUE(ZwaitFor([&] { return ZthreadWakeUps(ZSerialPortInputStream::threadName) >= 0; }));
    const auto before =
        ZthreadWakeUps(ZSerialPortInputStream::threadName) + ZthreadWakeUps(ZSerialPortOutputStream::threadName);
    juce::Thread::sleep(1000);
    const auto after =
        ZthreadWakeUps(ZSerialPortInputStream::threadName) + ZthreadWakeUps(ZSerialPortOutputStream::threadName);
    EXPECT_LE(after - before, 10);
    in.reset();
    out.reset();
}
