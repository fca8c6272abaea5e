#include "ZTestSupport.h"
#include "app/ZUtility.h"
#include "definitions/ZTolvenDeviceDefinition.h"
#include "dspdata/ZTolvenFirmware.h"
#include "dspdata/ZZanvorFirmware.h"
#include "physical/devices/ZPhysicalDeviceStatusListener.h"
#include "physical/devices/ZTolvenPhysicalDevices.h"
#include "proxies/ZQuarvineDeviceProxies.h"
#include "proxies/ZRemoteCommandTestSupport.h"
#include "proxies/ZRemoteCommands.h"
#include "proxies/ZTolvenDeviceProxies.h"

#include <gtest/gtest.h>

#include <future>

using namespace ZRemoteCommandTest;
namespace C = ZRemoteCommand;

namespace
{
juce::MemoryBlock firmwareBytes(size_t size, int seed)
{
    juce::MemoryBlock block(size);
    auto* bytes = static_cast<std::uint8_t*>(block.getData());
    for (size_t i = 0; i < size; ++i)
        bytes[i] = std::uint8_t((i * 13 + (size_t) seed * 5 + i / 509) & 0xFF);
    return block;
}

std::string firmwareMD5(const juce::MemoryBlock& block)
{
    return ZUtility::ZgetMD5HexText(block.getData(), block.getSize()).toStdString();
}

/** A firmware image of the kind, loaded from a file of the bytes as a physical device loads it. */
template <typename Image = ZZanvorFirmware>
juce::ReferenceCountedObjectPtr<Image> loadedImage(const ZTempFolder& folder, const juce::MemoryBlock& bytes, int kind,
                                                   const juce::String& name = "device.img")
{
    const auto file = folder.ZgetChildFile(name);
    if (! file.replaceWithData(bytes.getData(), bytes.getSize()))
        return nullptr;
    juce::ReferenceCountedObjectPtr<Image> image(new Image());
    juce::String error;
    if (! image->ZZanvorFirmware::ZloadFirmwareFile(kind, file, error))
        return nullptr;
    image->ZsetFirmwareName(name);
    return image;
}

/** What a status listener hears in slot 8, with the proxy's transfer state at that moment. */
struct TransferReports final : ZPhysicalDeviceStatusListener
{
    explicit TransferReports(ZPhysicalDevice& watched) : device(watched) { device.ZaddStatusListener(this); }
    ~TransferReports() override { device.ZremoveStatusListener(this); }

    void ZtransferStatusChanged(ZPhysicalDevice*, bool finished, bool failed) override
    {
        const auto* proxy = dynamic_cast<ZQuarvineDeviceProxy*>(device.ZgetProxy());
        reports.push_back({ finished, failed, proxy != nullptr ? proxy->ZgetTransferProgress() : -1.0,
                            proxy != nullptr ? proxy->ZgetTransferStatusText() : juce::String() });
    }

    /** Pumps messages until the transfer has ended (or the time-out). */
    bool waitForEnd()
    {
        const bool ended = ZpumpMessagesUntil([this] { return this->ended() >= 1; }, 20000);
        ZpumpMessages(30); // and anything that would wrongly follow the end
        return ended;
    }
    int ended() const
    {
        return (int) std::count_if(reports.begin(), reports.end(),
                                   [](const auto& r) { return r.finished || r.failed; });
    }

    struct Report
    {
        bool finished, failed;
        double progress;
        juce::String statusText;
    };
    ZPhysicalDevice& device;
    std::vector<Report> reports;
};

/** Runs a command in mode 1 on a thread of its own, so the test can act while it runs. */
std::future<bool> runFirmwareCommandAside(ZBaseProxy& proxy, int command, const juce::Array<juce::var>& arguments)
{
    return std::async(std::launch::async,
                      [&proxy, command, arguments]
                      { return proxy.ZprocessRemoteCommand(ZBaseProxy::kProxyCommandImmediate, command, arguments); });
}

template <typename Sim>
std::vector<std::string> firmwareTaken(Sim& sim, size_t skip = 0)
{
    sim.sync();
    const auto lines = sim.linesStartingWith("GOT 0 ");
    return { lines.begin() + (std::ptrdiff_t) std::min(skip, lines.size()), lines.end() };
}

std::uint32_t word2(const ZDeviceID& identity)
{
    return identity.ZgetStatusWord2()
        & (ZQuarvineDeviceProxy::statusUploading | ZQuarvineDeviceProxy::statusLoadFailed);
}
} // namespace

//==============================================================================
TEST(ZFirmwareCommands, aQuarvineImageAndAZipFirmwareArriveWholeAndTheFinishedReportComesLast)
{
    QuarvineCommandFixture f;
    ASSERT_TRUE(f.ready()) << f.sim.ZgetStartOutput();
    ZQuarvineDeviceProxy proxy(f.device.get());
    proxy.ZsetQuarvineService(&f.service);
    const CommandsEndFirst commandsEnd(proxy);
    ZQuarvinePhysicalDevice device(&proxy);
    ZTempFolder folder;

    const struct
    {
        const char* name;
        int kind;
        size_t size;
        int segmentBytes;
    } cases[] = {
        { "image file, three plain segments", ZFIRMWARE_QUARVINE_IMG, 1300, 512 },
        { "zip firmware, three 4096-byte segments", ZFIRMWARE_QUARVINE_ZIP, 2 * 4096 + 77, 4096 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        const auto bytes = firmwareBytes(c.size, c.kind);
        const auto image = loadedImage(folder, bytes, c.kind);
        ASSERT_NE(image, nullptr);
        TransferReports heard(device);
        ProxyMessages messages(proxy);
        const auto framesBefore = f.sim.linesStartingWith("FRAME 0 0024").size();
        const auto skip = f.sim.linesStartingWith("GOT 0 ").size();

        ASSERT_TRUE(proxy.ZprocessRemoteCommand(ZBaseProxy::kProxyCommandImmediate, C::firmwareUpgrade,
                                                { juce::var(image.get()) }));
        // The device holds exactly the file, firmwareTaken in whole segments of the kind's size.
        EXPECT_EQ(firmwareTaken(f.sim, skip),
                  std::vector<std::string>(
                      { "GOT 0 image firmware 0 " + std::to_string(c.size) + " " + firmwareMD5(bytes) }));
        EXPECT_EQ(f.sim.linesStartingWith("FRAME 0 0024").size() - framesBefore,
                  (c.size + size_t(c.segmentBytes) - 1) / size_t(c.segmentBytes));

        // Progress and status reach the listener as "l"; "m" comes once, last, at 100 %.
        ASSERT_TRUE(heard.waitForEnd());
        ASSERT_EQ(heard.reports.size(), 4u); // the start, two segments on, the end
        for (size_t i = 0; i + 1 < heard.reports.size(); ++i)
            EXPECT_FALSE(heard.reports[i].finished || heard.reports[i].failed) << i;
        EXPECT_TRUE(heard.reports.back().finished);
        EXPECT_FALSE(heard.reports.back().failed);
        EXPECT_DOUBLE_EQ(heard.reports.back().progress, 1.0);
        EXPECT_EQ(heard.reports.back().statusText, "Firmware sent. The device installs it and restarts.");
        // The percentages the messages carried, in order (the listener reads the state later).
        juce::StringArray transfer;
        for (const auto& m : messages.receive(0))
            if (m.startsWith("l@") || m.startsWith("m@") || m.startsWith("n@"))
                transfer.add(m);
        EXPECT_EQ(transfer.joinIntoString(","), "l@0,l@33,l@67,m@100");

        EXPECT_EQ(proxy.ZgetState(), ZDeviceProxy::stateReady);
        EXPECT_EQ(word2(*f.device), 0u);
        EXPECT_TRUE(proxy.ZisFirmwareUpdateInProgress());
    }

    // The device now installs and restarts: the tile shows the update until it is back on line.
    proxy.ZsetQuarvineService(nullptr); // no reads when it comes back
    proxy.ZsetOnlineFlag(false);
    EXPECT_TRUE(proxy.ZisFirmwareUpdateInProgress());
    proxy.ZsetOnlineFlag(true);
    EXPECT_FALSE(proxy.ZisFirmwareUpdateInProgress());
}

TEST(ZFirmwareCommands, aQuarvineDeviceRefusingTheSecondSegmentEndsInFailedWithTheLoadErrorBitAndNoFinished)
{
    QuarvineCommandFixture f;
    ASSERT_TRUE(f.ready()) << f.sim.ZgetStartOutput();
    ZQuarvineDeviceProxy proxy(f.device.get());
    proxy.ZsetQuarvineService(&f.service);
    const CommandsEndFirst commandsEnd(proxy);
    ZQuarvinePhysicalDevice device(&proxy);
    TransferReports heard(device);
    ZTempFolder folder;
    const auto image = loadedImage(folder, firmwareBytes(1300, 4), ZFIRMWARE_QUARVINE_IMG);
    ASSERT_NE(image, nullptr);

    ASSERT_TRUE(f.set(R"({"cmd": "set", "fail": {"command": "0024", "skip": 1, "code": 7}})"));
    EXPECT_FALSE(proxy.ZprocessRemoteCommand(ZBaseProxy::kProxyCommandImmediate, C::firmwareUpgrade,
                                             { juce::var(image.get()) }));
    EXPECT_TRUE(firmwareTaken(f.sim).empty());
    EXPECT_TRUE(f.sim.linesStartingWith("END 0").empty());
    EXPECT_EQ(f.sim.linesStartingWith("FRAME 0 0024").size(), 2u);

    ASSERT_TRUE(heard.waitForEnd());
    EXPECT_EQ(heard.ended(), 1);
    EXPECT_TRUE(heard.reports.back().failed);
    EXPECT_FALSE(heard.reports.back().finished);
    EXPECT_EQ(heard.reports.back().statusText, "Error loading the firmware (device.img)");
    EXPECT_EQ(proxy.ZgetState(), ZDeviceProxy::stateTCPError);
    EXPECT_EQ(word2(*f.device), ZQuarvineDeviceProxy::statusLoadFailed);
    EXPECT_FALSE(proxy.ZisFirmwareUpdateInProgress());
    EXPECT_FALSE(proxy.ZisTransferRunning());
}

TEST(ZFirmwareCommands, anAbortStopsATenSegmentUploadBeforeItsNextSegmentAndTheProxyGoesOn)
{
    QuarvineCommandFixture f;
    ASSERT_TRUE(f.ready()) << f.sim.ZgetStartOutput();
    ZQuarvineDeviceProxy proxy(f.device.get());
    proxy.ZsetQuarvineService(&f.service);
    const CommandsEndFirst commandsEnd(proxy);
    ZQuarvinePhysicalDevice device(&proxy);
    TransferReports heard(device);
    ZTempFolder folder;
    const auto bytes = firmwareBytes(10 * 512, 6);
    const auto image = loadedImage(folder, bytes, ZFIRMWARE_QUARVINE_IMG);
    ASSERT_NE(image, nullptr);

    // A slow device: each answer takes 200 ms, so the abort lands between two segments.
    ASSERT_TRUE(f.set(R"({"cmd": "set", "delay_ms": 200})"));
    auto result = runFirmwareCommandAside(proxy, C::firmwareUpgrade, { juce::var(image.get()) });
    EXPECT_FALSE(f.sim.waitForLine("FRAME 0 0024", 20000).empty());
    EXPECT_TRUE(device.ZabortTransfer());
    ASSERT_EQ(result.wait_for(std::chrono::seconds(20)), std::future_status::ready);
    EXPECT_FALSE(result.get());
    f.sim.sync();
    EXPECT_LE(f.sim.linesStartingWith("FRAME 0 0024").size(), 2u);
    EXPECT_TRUE(f.sim.linesStartingWith("FRAME 0 0025").empty()); // no end of the load
    EXPECT_TRUE(firmwareTaken(f.sim).empty());
    ASSERT_TRUE(heard.waitForEnd());
    EXPECT_TRUE(heard.reports.back().failed);
    EXPECT_EQ(heard.reports.back().statusText, "Upload aborted (device.img)");
    EXPECT_EQ(word2(*f.device), ZQuarvineDeviceProxy::statusLoadFailed);
    EXPECT_FALSE(proxy.ZisTransferAborted());
    EXPECT_FALSE(device.ZabortTransfer()); // nothing runs: nothing is kept for the next one

    // The same proxy sends the whole firmware next time (the device restarts the sequence).
    ASSERT_TRUE(f.set(R"({"cmd": "set", "delay_ms": 0})"));
    EXPECT_TRUE(proxy.ZprocessRemoteCommand(ZBaseProxy::kProxyCommandImmediate, C::firmwareUpgrade,
                                            { juce::var(image.get()) }));
    EXPECT_EQ(firmwareTaken(f.sim), std::vector<std::string>({ "GOT 0 image firmware 0 5120 " + firmwareMD5(bytes) }));
}

//==============================================================================
TEST(ZFirmwareCommands, aTolvenFirmwareArrivesAsTheFirmwareFileAndIsThenRunAndModeEightGetsNoAnswer)
{
    TolvenCommandFixture f;
    ASSERT_TRUE(f.ready()) << f.sim.ZgetStartOutput();
    ZTolvenDSPDeviceProxy proxy(f.device.get());
    proxy.ZsetTolvenService(&f.service);
    const CommandsEndFirst commandsEnd(proxy);
    ZTolvenDSPPhysicalDevice device(&proxy);
    TransferReports heard(device);

    ZTempFolder folder;
    juce::uint32 exitCode = 0;
    const auto output =
        ZrunTool({ "/usr/bin/python3",
                   ZgetSourceTreeFolder().getChildFile("tests/dspdata/make-firmware-files.py").getFullPathName(),
                   folder.ZgetFolder().getFullPathName() },
                 exitCode);
    ASSERT_EQ(exitCode, 0u) << output;
    juce::MemoryBlock file;
    ASSERT_TRUE(folder.ZgetChildFile("tolven_valid.zip").loadFileAsData(file));

    // Queued as the Lua plug-ins and the tiles queue it: the file byte for byte, then the run.
    juce::String error;
    ASSERT_TRUE(device.ZstartFirmwareUpgrade(4, false, folder.ZgetChildFile("tolven_valid.zip"), error)) << error;
    EXPECT_FALSE(f.sim.waitForLine("GOT 0 firmware ", 20000).empty());
    ASSERT_TRUE(heard.waitForEnd());
    EXPECT_EQ(firmwareTaken(f.sim),
              std::vector<std::string>(
                  { "GOT 0 file /root/tmp/Firmware.zip " + std::to_string(file.getSize()) + " " + firmwareMD5(file),
                    "GOT 0 firmware Run /root/tmp/Firmware.zip" }));
    EXPECT_TRUE(heard.reports.back().finished);
    EXPECT_EQ(proxy.ZgetState(), ZDeviceProxy::stateReady);

    // A network recovery: the image built from the recovery file's two network parts arrives the
    // same way; unpacked by an outside reader, it is the recovery image the file describes.
    auto skip = firmwareTaken(f.sim).size();
    proxy.ZsetOnlineFlag(true);
    ASSERT_TRUE(device.ZrecoverFirmware(4, folder.ZgetChildFile("recovery_k4_full.bin"), error)) << error;
    EXPECT_FALSE(f.sim.waitForLine("GOT 0 firmware ", 20000, 1).empty());
    // The command built the image on its thread: read only once it has ended.
    ASSERT_TRUE(ZwaitFor([&] { return proxy.ZgetRunningCommandCount() == 0; }, 20000));
    const auto* recovery = dynamic_cast<ZZanvorFirmware*>(device.ZgetFirmwareImage().get());
    ASSERT_NE(recovery, nullptr);
    const auto& sent = recovery->ZgetImage();
    EXPECT_EQ(firmwareTaken(f.sim, skip),
              std::vector<std::string>(
                  { "GOT 0 file /root/tmp/Firmware.zip " + std::to_string(sent.getSize()) + " " + firmwareMD5(sent),
                    "GOT 0 firmware Run /root/tmp/Firmware.zip" }));
    const auto sentFile = folder.ZgetChildFile("sent-recovery.zip");
    ASSERT_TRUE(sentFile.replaceWithData(sent.getData(), sent.getSize()));
    const auto unpacked =
        ZrunTool({ "/usr/bin/python3", "-c",
                   "import sys, zipfile; z = zipfile.ZipFile(sys.argv[1]); "
                   "print(z.namelist() == ['recovery.xfw'] and z.read('recovery.xfw') == "
                   "open(sys.argv[2], 'rb').read())",
                   sentFile.getFullPathName(), folder.ZgetChildFile("recovery.expected.xfw").getFullPathName() },
                 exitCode);
    EXPECT_EQ(unpacked.trim(), "True");

    // The recovery boot mode: "8", and nothing waits for an answer.
    skip = firmwareTaken(f.sim).size();
    EXPECT_TRUE(device.ZsendFirmwareUpgradeMode8());
    EXPECT_FALSE(f.sim.waitForLine("GOT 0 firmware SetStr", 20000).empty());
    EXPECT_EQ(firmwareTaken(f.sim, skip), std::vector<std::string>({ "GOT 0 firmware SetStr 8" }));
}

TEST(ZFirmwareCommands, aTolvenFirmwareTheDeviceRefusesHalfWayIsNeverRunAndEndsFailed)
{
    TolvenCommandFixture f;
    ASSERT_TRUE(f.ready()) << f.sim.ZgetStartOutput();
    ZTolvenDSPDeviceProxy proxy(f.device.get());
    proxy.ZsetTolvenService(&f.service);
    const CommandsEndFirst commandsEnd(proxy);
    ZTolvenDSPPhysicalDevice device(&proxy);
    TransferReports heard(device);
    ZTempFolder folder;

    // A firmware file of three 1 MiB pieces whose second piece the device refuses.
    const auto image = loadedImage<ZTolvenFirmware>(folder, firmwareBytes(2 * 1024 * 1024 + 300, 8),
                                                    ZZanvorFirmware::tolvenFirmwareKind, "large.zip");
    ASSERT_NE(image, nullptr);
    ASSERT_TRUE(f.set(R"({"cmd": "set", "errors": {"UploadFile": [1, 1]}})"));
    EXPECT_FALSE(proxy.ZprocessRemoteCommand(ZBaseProxy::kProxyCommandImmediate, C::firmwareUpgrade,
                                             { juce::var(image.get()) }));
    EXPECT_TRUE(firmwareTaken(f.sim).empty());
    EXPECT_EQ(f.sim.linesStartingWith("FRAME 0 ctrl UploadFile").size(), 2u);
    ASSERT_TRUE(heard.waitForEnd());
    EXPECT_TRUE(heard.reports.back().failed);
    EXPECT_EQ(heard.reports.back().statusText, "Error loading /root/tmp/Firmware.zip (large.zip)");
    EXPECT_EQ(proxy.ZgetState(), ZDeviceProxy::stateTCPError);
    EXPECT_EQ(word2(*f.device), ZQuarvineDeviceProxy::statusLoadFailed);

    // A front-panel file for a device whose firmware cannot take component upgrades sends nothing.
    image->ZsetUpgradeKind(ZTolvenFirmware::frontPanelUpgrade);
    ASSERT_TRUE(image->ZloadRawPartFile(ZTolvenFirmware::frontPanelUpgrade, folder.ZgetChildFile("large.zip")));
    f.device->ZsetVersion("4.0.9");
    const auto frames = f.sim.linesStartingWith("FRAME 0 ctrl").size();
    EXPECT_FALSE(proxy.ZprocessRemoteCommand(ZBaseProxy::kProxyCommandImmediate, C::firmwareUpgrade,
                                             { juce::var(image.get()) }));
    f.sim.sync();
    EXPECT_EQ(f.sim.linesStartingWith("FRAME 0 ctrl").size(), frames);
    // From 4.1.0 on the device takes it: the part, then the upgrade kind as the run request.
    f.device->ZsetVersion("4.1.0");
    EXPECT_TRUE(proxy.ZprocessRemoteCommand(ZBaseProxy::kProxyCommandImmediate, C::firmwareUpgrade,
                                            { juce::var(image.get()) }));
    EXPECT_FALSE(f.sim.waitForLine("GOT 0 firmware ", 20000).empty()); // it answers nothing
    const auto got = firmwareTaken(f.sim);
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0],
              "GOT 0 file /root/tmp/Firmware.zip " + std::to_string(image->ZgetFrontPanelPart().getSize()) + " "
                  + firmwareMD5(image->ZgetFrontPanelPart()));
    EXPECT_EQ(got[1], "GOT 0 firmware SetStr 0");
}
