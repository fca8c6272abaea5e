#include "ZTestSupport.h"
#include "net/ZPseudoTerminal.h"
#include "physical/ZQuarvineDeviceID.h"
#include "physical/ZTolvenDeviceID.h"
#include "physical/devices/ZPhysicalDeviceStatusListener.h"
#include "physical/devices/ZRecoveryDevice.h"
#include "physical/devices/ZTolvenPhysicalDevices.h"
#include "proxies/ZRemoteCommandTestSupport.h"
#include "proxies/ZRemoteCommands.h"
#include "proxies/ZTolvenDeviceProxies.h"

#include <gtest/gtest.h>

namespace
{
/** The line settings the system reports for a tty, as stty prints them. */
juce::String lineSettings(const juce::String& path)
{
    juce::uint32 exitCode = 0;
    const auto output = ZrunTool({ "/usr/bin/stty", "-F", path, "-a" }, exitCode);
    return exitCode == 0 ? output : "stty failed: " + output;
}

/** Sets a line unlike the recovery's (9600 bits per second, 7 data bits, even parity, two stop
    bits), so that a check afterwards sees what the port changed. */
bool setOtherLine(const juce::String& path)
{
    const int fd = ::open(path.toRawUTF8(), O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return false;
    termios line {};
    bool ok = ::tcgetattr(fd, &line) == 0;
    if (ok)
    {
        ::cfsetispeed(&line, B9600);
        ::cfsetospeed(&line, B9600);
        line.c_cflag = (line.c_cflag & ~tcflag_t(CSIZE)) | CS7 | PARENB | CSTOPB;
        ok = ::tcsetattr(fd, TCSANOW, &line) == 0;
    }
    ::close(fd);
    return ok;
}

/** Whether this process holds the path open. */
bool holdsOpen(const juce::String& path)
{
    for (const auto& entry : juce::File("/proc/self/fd").findChildFiles(juce::File::findFiles, false))
        if (entry.isSymbolicLink() && entry.getLinkedTarget().getFullPathName() == path)
            return true;
    return false;
}

struct TransferEnd final : ZPhysicalDeviceStatusListener
{
    explicit TransferEnd(ZPhysicalDevice& watched) : device(watched) { device.ZaddStatusListener(this); }
    ~TransferEnd() override { device.ZremoveStatusListener(this); }
    void ZtransferStatusChanged(ZPhysicalDevice*, bool isFinished, bool isFailed) override
    {
        finished += isFinished ? 1 : 0;
        failed += isFailed ? 1 : 0;
        ++reports;
    }
    ZPhysicalDevice& device;
    int finished = 0, failed = 0, reports = 0;
};
} // namespace

// The bootloader's protocol is not known: the command opens and sets up the line and ends the
// transfer as failed, saying why, instead of pretending to recover the device.
TEST(ZUSBRecovery, theLineOpensAt115200And8N1AndTheTransferEndsFailedWithThePortClosedAgain)
{
    ZTestPseudoTerminal pty;
    ASSERT_TRUE(pty.ok());
    ASSERT_TRUE(setOtherLine(pty.devicePath));
    ASSERT_TRUE(lineSettings(pty.devicePath).contains("speed 9600 baud"));

    ZTempFolder folder;
    const auto firmware = folder.ZgetChildFile("recovery.img");
    ASSERT_TRUE(firmware.replaceWithText("firmware body 612104"));
    ZQuarvineDeviceProxy proxy(new ZQuarvineDeviceID());
    const ZRemoteCommandTest::CommandsEndFirst commandsEnd(proxy);
    ZQuarvinePhysicalDevice device(&proxy);
    TransferEnd heard(device);

    juce::String error;
    ASSERT_TRUE(device.ZprepareUSBRecovery(0, pty.devicePath, 0, firmware, error)) << error;
    ASSERT_TRUE(ZpumpMessagesUntil([&] { return heard.failed + heard.finished > 0; }, 10000));
    EXPECT_EQ(heard.failed, 1);
    EXPECT_EQ(heard.finished, 0);
    EXPECT_EQ(proxy.ZgetTransferStatusText(), ZQuarvineDeviceProxy::usbProtocolMissingText);
    EXPECT_FALSE(proxy.ZisTransferRunning());

    const auto line = lineSettings(pty.devicePath);
    EXPECT_TRUE(line.contains("speed 115200 baud")) << line;
    const auto settings = juce::StringArray::fromTokens(line.replace(";", " "), true);
    for (const char* flag : { "cs8", "-parenb", "-cstopb", "-crtscts", "-ixon" })
        EXPECT_TRUE(settings.contains(flag)) << flag << " in " << line;
    EXPECT_FALSE(holdsOpen(pty.devicePath));

    // The recovery boot of the recovery proxy runs at once on the caller's thread, the same way.
    ZTolvenDeviceProxy recoveryProxy(new ZTolvenDeviceID());
    EXPECT_FALSE(recoveryProxy.ZprocessRemoteCommand(ZBaseProxy::kProxyCommandImmediate,
                                                     ZRemoteCommand::usbRecoveryBoot, { pty.devicePath }));
    EXPECT_EQ(recoveryProxy.ZgetTransferStatusText(), ZQuarvineDeviceProxy::usbProtocolMissingText);
    EXPECT_FALSE(holdsOpen(pty.devicePath));
}

TEST(ZUSBRecovery, aPortThatIsNotThereEndsTheTransferWithAClearText)
{
    const struct
    {
        const char* port;
        const char* statusText;
    } cases[] = {
        { "/dev/ttyZanvorNoSuchPort", "Cannot open the serial port /dev/ttyZanvorNoSuchPort" },
        { "", "Cannot open the serial port " },
        { "../etc/passwd", "Cannot open the serial port ../etc/passwd" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.port);
        ZTolvenDeviceProxy proxy(new ZTolvenDeviceID());
        EXPECT_FALSE(proxy.ZprocessRemoteCommand(ZBaseProxy::kProxyCommandImmediate, ZRemoteCommand::usbRecoveryBoot,
                                                 { juce::String(c.port) }));
        EXPECT_EQ(proxy.ZgetTransferStatusText(), c.statusText);
        EXPECT_FALSE(proxy.ZisTransferRunning());
    }
}

// The main window replaces the recovery pair with each recovery: the old pair goes without leaving
// a command thread in a deleted proxy.
TEST(ZUSBRecovery, theNextRecoveryReplacesTheRecoveryDeviceAfterItsCommandsEnded)
{
    ZTestPseudoTerminal pty;
    ASSERT_TRUE(pty.ok());
    ZRecoveryDevice recovery;
    auto makePair = [&recovery]
    {
        auto proxy = std::make_unique<ZTolvenDeviceProxy>(new ZTolvenDeviceID());
        auto device = std::make_unique<ZTolvenPhysicalDevice>(proxy.get());
        recovery.Zreplace(std::move(proxy), std::move(device));
    };
    makePair();
    auto* first = recovery.ZgetProxy();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(recovery.ZgetDevice()->ZgetProxy(), first);
    // A USB command queued on the first proxy, then the next recovery at once.
    EXPECT_TRUE(first->ZprocessRemoteCommand(ZBaseProxy::kProxyCommandQueued, ZRemoteCommand::usbRecoveryBoot,
                                             { pty.devicePath }));
    makePair();
    EXPECT_NE(recovery.ZgetProxy(), nullptr);
    EXPECT_EQ(recovery.ZgetDevice()->ZgetProxy(), recovery.ZgetProxy());
    EXPECT_FALSE(holdsOpen(pty.devicePath));
    recovery.Zclear();
    EXPECT_EQ(recovery.ZgetProxy(), nullptr);
    EXPECT_EQ(recovery.ZgetDevice(), nullptr);
}
