#include "ZTestSupport.h"
#include "app/Console.h"
#include "app/ConsoleWindow.h"
#include "app/ZConsoleTestSupport.h"
#include "app/ZSystemSettings.h"
#include "app/ZUtility.h"
#include "dante/ZDanteEngineTestSupport.h"
#include "devices/ZQuarvineDSPDevice.h"
#include "devices/ZTolvenDSPDevice.h"
#include "dialogs/ZConsoleGoOnlineDialog.h"
#include "dialogs/ZControlDialogTestSupport.h" // tests/dialogs
#include "dspdata/ZDSPQuarvineNetlist.h"
#include "dspdata/ZDSPQuarvinePreset.h"
#include "dspdata/ZDSPTolvenNetlist.h"
#include "dspdata/ZDSPTolvenPreset.h"
#include "dspdata/ZDSPZanvorSchematic.h"
#include "gui/ZGUISystemViewTestSupport.h" // tests/gui
#include "gui/ZProjectTitleBar.h"
#include "gui/ZRealInputSupport.h" // tests/gui
#include "mainwindow/ZProjectEditorPanel.h"
#include "model/ZProjectContainer.h"
#include "net/ZTestUDPPeer.h"
#include "physical/devices/ZPhysicalDevice.h"
#include "physical/devices/ZPhysicalDeviceManager.h"
#include "platform/ZPlatformTime.h"
#include "proxies/ZDSPProxyManager.h"
#include "proxies/ZDeviceProxy.h"
#include "proxies/ZQuarvineDeviceProxies.h"
#include "proxies/ZRemoteCommands.h"
#include "proxies/ZTolvenDeviceProxies.h"
#include "services/ZQuarvineServiceTestSupport.h"
#include "services/ZTolvenServiceTestSupport.h"
#include "text/ZTextLookup.h"

#include <gtest/gtest.h>

#include <csignal>
#include <map>
#include <set>

// The whole program going on line: the project opened from its file, the project panel's on-line
// button and the dialog pressed with the real pointer, the simulated processors taking the designs.

namespace
{
std::string goOnlineMD5(const void* data, size_t size)
{
    return ZUtility::ZgetMD5HexText(data, size).toStdString();
}

/** What a device took, as "<what> <size> <md5>" keyed by the name the simulator gives it. */
using TakenImages = std::map<std::string, std::string>;

/** A tshark capture of what the program sends to the devices, with a marker datagram that tells
    when it has begun listening. Both addresses are this namespace's own, so the traffic between
    them runs over the loopback interface, not over the pair of links that carry them. */
class WireCapture
{
public:
    explicit WireCapture(const ZTempFolder& folder)
        : pcap(folder.ZgetChildFile("wire.pcap")), errors(folder.ZgetChildFile("tshark.err")),
          pidFile(folder.ZgetChildFile("tshark.pid"))
    {
        // Everything addressed to the devices: a connection the program opens without binding it
        // leaves from the devices' own address.
        const auto command = "echo $$ > '" + pidFile.getFullPathName() + "'; exec tshark -i lo -f 'dst host "
            + ZNetworkTest::deviceAddress + "' -w '" + pcap.getFullPathName() + "' 2> '" + errors.getFullPathName()
            + "'";
        started = process.start(juce::StringArray { "sh", "-c", command }, 0);
    }

    ~WireCapture() { stop(); }

    /** Sends marker datagrams until the capture has one; false when it never listened. */
    bool waitUntilListening()
    {
        if (! started)
            return false;
        // The file starts with its headers before the first packet: once it grows the capture
        // hears, and one more marker is sure to be in it.
        if (! ZpumpMessagesUntil(
                [this] { return errors.loadFileAsString().contains("Capturing on") && pcap.getSize() > 0; }, 10000))
            return false;
        const auto headers = pcap.getSize();
        bool hearing = false;
        for (int i = 0; i < 100 && ! hearing; ++i)
        {
            mark("listening");
            hearing = ZpumpMessagesUntil([&] { return pcap.getSize() > headers; }, 100);
        }
        if (! hearing)
            return false;
        const auto heard = pcap.getSize();
        mark("listening");
        return ZpumpMessagesUntil([&] { return pcap.getSize() > heard; }, 5000);
    }

    /** A datagram from the program's address that names a point in the capture. */
    void mark(const std::string& text)
    {
        ZTestUDPPeer peer(ZNetworkTest::programAddress);
        peer.ZsendTo(ZNetworkTest::deviceAddress, markPort, "zanvor-mark-" + text);
    }

    /** Ends the capture (an interrupt, so the file is complete). */
    bool stop()
    {
        if (! started)
            return false;
        started = false;
        const int pid = pidFile.loadFileAsString().trim().getIntValue();
        if (pid > 0)
            ::kill(pid, SIGINT);
        return process.waitForProcessToFinish(20000);
    }

    /** "<frame number> <marker text or ->" for every frame that is a marker or carries a design:
        a large payload to one of the devices' ports. Images and the project backup travel in pieces of kilobytes, and nothing
        the program asks of a device before the load is that large; the design's paths are no
        sign, as the checks before the dialog ask about them. */
    juce::StringArray designFramesAndMarkers(const juce::Array<int>& devicePorts) const
    {
        // On the loopback both ends of a connection have the devices' address, so only the port
        // tells what the program sends to a device's own port from the device's long answers (its
        // identity, read again whenever it comes back on line), which may come at any time.
        juce::StringArray ports;
        for (const auto port : devicePorts)
            ports.add(juce::String(port));
        juce::uint32 exitCode = 0;
        const auto out = ZrunTool(
            { "tshark", "-r", pcap.getFullPathName(), "-Y",
              "udp.dstport == " + juce::String(markPort) + " or (tcp.dstport in {" + ports.joinIntoString(",")
                  + "} and tcp.len > 1000)",
              "-T", "fields", "-e", "frame.number", "-e", "data.data", "-e", "ip.src", "-e", "tcp.srcport",
              "-e", "tcp.dstport", "-e", "udp.dstport", "-e", "frame.len", "-e", "frame.time_relative" },
            exitCode, 60000);
        lastOutput = out;
        lastExitCode = exitCode;
        lastSummary.clear();
        juce::StringArray lines;
        for (const auto& line : juce::StringArray::fromLines(out.trim()))
        {
            const auto columns = juce::StringArray::fromTokens(line, "\t", "");
            if (columns.isEmpty() || columns[0].getIntValue() <= 0)
                continue; // tshark's warnings
            const auto data = columns.size() > 1 ? columns[1].removeCharacters(":") : juce::String();
            juce::MemoryBlock bytes;
            bytes.loadFromHexString(data);
            const auto text = bytes.toString();
            auto shown = columns;
            if (shown.size() > 1)
                shown.set(1, text.startsWith("zanvor-mark-") ? text : shown[1].substring(0, 32));
            lastSummary << shown.joinIntoString(" ") << "\n";
            lines.add(
                columns[0] + " "
                + (text.startsWith("zanvor-mark-") ? text.fromFirstOccurrenceOf("zanvor-mark-", false, false) : "-"));
        }
        return lines;
    }

    static constexpr int markPort = 9;
    mutable juce::String lastOutput;
    // Each frame the filter kept, its payload cut short: number, payload, source, ports, length, time.
    mutable juce::String lastSummary;
    mutable juce::uint32 lastExitCode = 0;

private:
    juce::File pcap, errors, pidFile;
    juce::ChildProcess process;
    bool started = false;
};

/** The program with the two processors of tests/app/fixtures/two-dsp-devices.pjxml simulated at
    10.77.0.2: the Tolven processor (device 0 of its simulator, current firmware, running the
    design's sampling-rate mode) and the Quarvine processor. */
class ConsoleGoOnlineRealInputTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (const auto reason = ZGUITest::realInputUnavailableReason(); ! reason.empty())
            GTEST_SKIP() << reason;
        ZSystemSettings::Zget().ZinitDefaults();
        ZSystemSettings::Zget().ZgetSettingsFile().deleteFile();
        ZDanteLayer::ZinstallLayer(nullptr);
        ZPhysicalDeviceManager::ZgetDeviceListFile().deleteFile();
        // The processors beat by themselves, as real ones do, so that they stay on line while the
        // test clicks and waits for windows.
        tolven = std::make_unique<ZTolvenServiceTest::TolvenSim>(
            network.tolvenPort, 1, juce::StringArray { "--heartbeat-ms", "250", "--quiet" });
        quarvine = std::make_unique<ZQuarvineServiceTest::QuarvineSim>(
            network.quarvinePorts[0], 1,
            juce::StringArray { "--boot-ids", "0x2020", "--heartbeat-ms", "250", "--quiet" });
        ASSERT_TRUE(tolven->ZisReady()) << tolven->ZgetStartOutput();
        ASSERT_TRUE(quarvine->ZisReady()) << quarvine->ZgetStartOutput();
        network.ZsetQuarvineTCPPort(quarvine->tcpPort());
        ASSERT_TRUE(tolven->command(R"({"cmd": "set", "device": 0, "info": {"/Dev/Model": "TD-1616", )"
                                    R"("/Sys/Version": ")"
                                    + tolvenFirmware + R"(", "/Dev/SamplingRate": "0"}})"));
        ASSERT_TRUE(tolven->sync());
        ASSERT_TRUE(quarvine->command(R"({"cmd": "set", "device": 0, "info": {"model": "Q1600"}})"));

        window = ZstartedConsoleWindow();
        console = window->ZgetConsole();
        ASSERT_TRUE(ZGUITest::waitUntilOnScreen(*console));
        // The project's devices take their saved mapping when the project loads, so both
        // processors are found first.
        auto* found = ZPhysicalDeviceManager::ZgetInstance();
        const auto tolvenId = (juce::int64) tolven->device(0).deviceId;
        const auto quarvineId = (juce::int64) quarvine->device(0).deviceId;
        ASSERT_TRUE(beatUntil([&] { return found->ZgetPhysicalDevice(tolvenId) != nullptr
                                           && found->ZgetPhysicalDevice(quarvineId) != nullptr; },
                              30000))
            << "found: Tolven " << (found->ZgetPhysicalDevice(tolvenId) != nullptr) << ", Quarvine "
            << (found->ZgetPhysicalDevice(quarvineId) != nullptr);
        projectFile = folder.ZgetChildFile("two-dsp-devices.pjxml");
        ASSERT_TRUE(
            ZgetSourceTreeFolder().getChildFile("tests/app/fixtures/two-dsp-devices.pjxml").copyFileTo(projectFile));
        console->ZopenProjectFile(projectFile.getFullPathName());
        ASSERT_TRUE(console->ZisProjectOpen());
        panel = console->ZgetProjectEditorPanel();
        ASSERT_NE(panel, nullptr);
        auto* project = console->ZgetCurrentProject();
        for (int i = 0; i < project->ZgetNumChildren(); ++i)
        {
            if (auto* device = dynamic_cast<ZTolvenDSPDevice*>(project->ZgetChildAt(i)))
                hall = device;
            if (auto* device = dynamic_cast<ZQuarvineDSPDevice*>(project->ZgetChildAt(i)))
                foyer = device;
        }
        ASSERT_NE(hall, nullptr);
        ASSERT_NE(foyer, nullptr);
        ASSERT_TRUE(beatUntil([&] { return hall->ZisMappedDeviceOnline() && foyer->ZisMappedDeviceOnline(); }, 30000));
        // Mapped again to the devices its file names, the project is as it was saved.
        EXPECT_FALSE(project->ZisModified());
        EXPECT_FALSE(panel->ZisSaveButtonShown());
    }

    void TearDown() override
    {
        ZConsoleGoOnlineDialog::ZdeleteInstance();
        if (console != nullptr && console->ZisProjectOpen())
        {
            ZScriptedAlerts answers;
            answers.ZqueueAnswer(2);
            answers.ZqueueAnswer(2);
            console->ZcloseProject();
        }
        window.reset();
        ZPhysicalDeviceManager::ZgetDeviceListFile().deleteFile();
    }

    void beat()
    {
        tolven->command(R"({"cmd": "heartbeat", "device": "all"})");
        quarvine->command(R"({"cmd": "heartbeat", "device": "all"})");
    }

    /** Pumps messages with heartbeats every 300 ms until the condition holds. */
    bool beatUntil(const std::function<bool()>& condition, int timeoutMs)
    {
        std::int64_t next = 0;
        return ZpumpMessagesUntil(
            [&]
            {
                if (ZmonotonicMilliseconds() >= next)
                {
                    next = ZmonotonicMilliseconds() + 300;
                    beat();
                }
                return condition();
            },
            timeoutMs);
    }

    ZProjectTitleBar& bar() const { return panel->ZgetProjectTitleBar(); }

    /** Presses the on-line button; the go-online dialog once it is on the screen, else null. */
    ZConsoleGoOnlineDialog* pressOnLine()
    {
        if (! ZGUITest::clickCentre(bar().ZgetModeButton()))
            return nullptr;
        if (! ZGUITest::deliverUntil(*console, [] { return ZConsoleGoOnlineDialog::ZgetScreen() != nullptr; }))
            return nullptr;
        auto* dialog = ZConsoleGoOnlineDialog::ZgetInstance();
        return ZGUITest::waitUntilOnScreen(*dialog) ? dialog : nullptr;
    }

    /** Everything the simulated devices took so far. */
    std::vector<std::string> taken()
    {
        auto lines = tolven->linesStartingWith("GOT ");
        for (auto& line : quarvine->linesStartingWith("GOT "))
            lines.push_back("Q " + line);
        return lines;
    }

    std::string tolvenFirmware = "4.2.0";
    ZScopedConsoleNetwork network;
    std::unique_ptr<ZTolvenServiceTest::TolvenSim> tolven;
    std::unique_ptr<ZQuarvineServiceTest::QuarvineSim> quarvine;
    std::unique_ptr<ConsoleWindow> window;
    Console* console = nullptr;
    ZProjectEditorPanel* panel = nullptr;
    ZTolvenDSPDevice* hall = nullptr;
    ZQuarvineDSPDevice* foyer = nullptr;
    ZTempFolder folder;
    juce::File projectFile;
};
} // namespace

TEST_F(ConsoleGoOnlineRealInputTest, cancelEscapeAndCloseSendNothingAndOkLoadsBothProcessorsWithTheBackup)
{
    ZScriptedAlerts alerts;
    WireCapture wire(folder);
    ASSERT_TRUE(wire.waitUntilListening());
    const auto takenBefore = taken();

    for (const auto how : { ZControlDialogTest::CloseBy::cancel, ZControlDialogTest::CloseBy::escape,
                            ZControlDialogTest::CloseBy::closeRequest })
    {
        SCOPED_TRACE((int) how);
        auto* dialog = pressOnLine();
        ASSERT_NE(dialog, nullptr) << (alerts.shown.empty() ? "" : alerts.shown.front().text);
        EXPECT_TRUE(panel->ZisOnline());
        // Both processors are listed, mapped, on line and selected for the load.
        const auto& record = panel->ZgetGoOnlineRecord();
        ASSERT_EQ(record.devices.size(), 2u);
        for (const auto& row : record.devices)
            EXPECT_TRUE(ZisSelectedForPush(row))
                << row.name << " state " << row.loadState << ", mapped " << row.mapped << " to " << row.mappedName
                << ", on line " << row.online << ", load " << row.load << ", needs it " << row.needsLoad;
        ASSERT_TRUE(ZControlDialogTest::closeBy(*dialog, dialog->ZgetCancelButton(), dialog->page(), how));
        ASSERT_TRUE(ZGUITest::deliverUntil(*console, [&] { return ! panel->ZisOnline(); }));
        EXPECT_EQ(bar().ZgetModeLabel().getText(), ZgetUIText(312));
        EXPECT_EQ(panel->ZgetOnlineMode(), 0);
    }
    EXPECT_TRUE(alerts.shown.empty()) << alerts.shown.front().text;
    // Some heartbeats' time for anything that would still go out.
    beatUntil([] { return false; }, 1500);
    EXPECT_EQ(taken(), takenBefore);
    wire.mark("ok");

    // Ok: both processors take their designs, the scheduler master the project backup.
    ZSystemSettings::Zget().ZsetDSP3rdPartyPeriodicRead(10);
    auto* dialog = pressOnLine();
    ASSERT_NE(dialog, nullptr);
    // The compile made the images; each device lets go of them once its push is under way.
    const ZDSPZanvorNetlist::Ptr hallNetlist(hall->ZgetNetlistImage()), foyerNetlist(foyer->ZgetNetlistImage());
    const ZDSPZanvorSchematic::Ptr hallSchematic(hall->ZgetSchematicImage());
    const juce::ReferenceCountedObjectPtr<ZDSPTolvenPreset> hallPresets(hall->ZgetPresetImage());
    const juce::ReferenceCountedObjectPtr<ZDSPQuarvinePreset> foyerPresets(foyer->ZgetPresetImage());
    ASSERT_TRUE(hallNetlist != nullptr && foyerNetlist != nullptr && hallSchematic != nullptr && hallPresets != nullptr
                && foyerPresets != nullptr);
    ASSERT_TRUE(ZGUITest::clickCentre(dialog->ZgetOkButton()));
    ASSERT_TRUE(beatUntil([&] { return panel->ZareAllDevicesLoaded(); }, 60000))
        << "monitoring " << panel->ZisMonitoring() << ", " << panel->ZgetMonitoredDevices().size() << " watched";
    wire.mark("end");
    beatUntil([] { return false; }, 300);
    ASSERT_TRUE(wire.stop());

    // Before the Ok marker the wire carried no design; after it, the designs.
    const auto frames = wire.designFramesAndMarkers(
        { tolven->device(0).controlPort, tolven->device(0).updatePort, quarvine->tcpPort() });
    int okIndex = -1;
    for (int i = 0; i < frames.size(); ++i)
        if (frames[i].endsWith(" ok"))
            okIndex = i;
    ASSERT_GE(okIndex, 0) << frames.joinIntoString("\n") << "\ntshark " << wire.lastExitCode << ": "
                          << wire.lastOutput.substring(0, 2000);
    ASSERT_GT(okIndex, 0) << "the capture listened before the cancelled attempts\n" << frames.joinIntoString("\n");
    for (int i = 0; i < okIndex; ++i)
        EXPECT_TRUE(frames[i].endsWith(" listening"))
            << "sent before Ok: frame " << frames[i] << "\n" << wire.lastSummary.substring(0, 4000);
    int designFrames = 0;
    for (int i = okIndex + 1; i < frames.size(); ++i)
        designFrames += frames[i].endsWith(" -") ? 1 : 0;
    EXPECT_GT(designFrames, 0) << "the capture sees the pushes";

    // The images each processor holds are those the compile made, byte for byte.
    juce::uint32 size = 0;
    const auto* netlist = hallNetlist->ZgetNetlistData(size);
    EXPECT_EQ(tolven->waitForLine("GOT 0 upload /Dev/Netlist ", 1000),
              "GOT 0 upload /Dev/Netlist " + std::to_string(size) + " " + goOnlineMD5(netlist, size));
    int schematicSize = 0;
    const auto* schematic = hallSchematic->ZgetData(schematicSize);
    EXPECT_EQ(tolven->waitForLine("GOT 0 upload /Dev/Schematic ", 1000),
              "GOT 0 upload /Dev/Schematic " + std::to_string(schematicSize) + " "
                  + goOnlineMD5(schematic, (size_t) schematicSize));
    int presetsTaken = 0;
    for (const auto& line : tolven->linesStartingWith("GOT 0 upload /Dev/Preset/"))
    {
        const auto words = juce::StringArray::fromTokens(juce::String(line), " ", "");
        const int n = words[3].fromLastOccurrenceOf("/", false, false).getIntValue() - 1;
        juce::uint32 presetSize = 0;
        const auto* preset = hallPresets->ZgetFilledPresetBuffer(n, presetSize);
        EXPECT_EQ(line,
                  "GOT 0 upload /Dev/Preset/" + std::to_string(n + 1) + " " + std::to_string(presetSize) + " "
                      + goOnlineMD5(preset, presetSize));
        ++presetsTaken;
    }
    int presetsHeld = 0;
    for (int n = 0; n < (int) hallPresets->ZgetSlotCount(); ++n)
        presetsHeld += hallPresets->ZhasPreset(n) ? 1 : 0;
    EXPECT_EQ(presetsTaken, presetsHeld) << "each preset the design holds, and only those";
    EXPECT_FALSE(tolven->waitForLine("GOT 0 run", 1000).empty());

    const auto* quarvineNetlist = foyerNetlist->ZgetNetlistData(size);
    EXPECT_EQ(quarvine->waitForLine("GOT 0 image netlist ", 1000),
              "GOT 0 image netlist 0 " + std::to_string(size) + " " + goOnlineMD5(quarvineNetlist, size));
    for (const auto& line : quarvine->linesStartingWith("GOT 0 image preset "))
    {
        const auto words = juce::StringArray::fromTokens(juce::String(line), " ", "");
        const int n = words[4].getIntValue();
        juce::uint32 presetSize = 0;
        const auto* preset = foyerPresets->ZgetFilledPresetBuffer(n, presetSize);
        EXPECT_EQ(line,
                  "GOT 0 image preset " + std::to_string(n) + " " + std::to_string(presetSize) + " "
                      + goOnlineMD5(preset, presetSize));
    }
    EXPECT_TRUE(quarvine->linesStartingWith("GOT 0 file ").empty()) << "only the scheduler master takes the backup";

    // The backup: the project file, packed, at the path that command 37 reads back.
    EXPECT_FALSE(tolven->waitForLine("FILE 0 /root/data/ProjectFileBackup.xml ", 1000).empty());
    auto* proxy =
        dynamic_cast<ZTolvenDSPDeviceProxy*>(ZPhysicalDeviceManager::ZgetInstance()
                                                 ->ZgetPhysicalDevice((juce::int64) tolven->device(0).deviceId)
                                                 ->ZgetProxy());
    ASSERT_NE(proxy, nullptr);
    const auto restored = folder.ZgetChildFile("restored.pjxml");
    ASSERT_TRUE(proxy->ZprocessRemoteCommand(ZBaseProxy::kProxyCommandImmediate, ZRemoteCommand::copyProjectBackup,
                                             { restored.getFullPathName() }));
    EXPECT_EQ(ZreadFileBytes(restored), ZreadFileBytes(projectFile));

    // Loaded: the progress has gone, "Select Preset" is chosen, the editors show values only, and
    // the values are read every 10 s as the setting says.
    EXPECT_FALSE(panel->ZisMonitoring());
    EXPECT_EQ(panel->ZgetProgressBar().getParentComponent(), nullptr);
    EXPECT_EQ(panel->ZgetProgressMessage().getParentComponent(), nullptr);
    EXPECT_EQ(bar().ZgetPresetSelector().getSelectedId(), ZProjectTitleBar::noPresetItemId);
    EXPECT_EQ(bar().ZgetModeButton().getButtonText(), "Go Back to Design Mode");
    EXPECT_EQ(panel->ZgetOnlineMode(), 1);
    auto* reader = ZDSPProxyManager::ZgetInstance();
    ASSERT_NE(reader, nullptr);
    EXPECT_TRUE(reader->ZisPeriodicReadOn());
    EXPECT_EQ(reader->ZgetPeriodicReadInterval(), 10000);
    ZWidgetTest::settle();
    ZGUITest::writeSnapshotForReview(console->createComponentSnapshot(console->getLocalBounds(), true, 1.0f),
                                     "console-project-on-line.png");

    // Back to design without reading, then on line again with the setting 0: the processors hold
    // the design, so nothing is loaded, and reading runs every 5 s.
    alerts.ZqueueAnswer(2);
    ASSERT_TRUE(ZGUITest::clickCentre(bar().ZgetModeButton()));
    ASSERT_TRUE(ZGUITest::deliverUntil(*console, [&] { return ! panel->ZisOnline(); }));
    EXPECT_FALSE(reader->ZisPeriodicReadOn());
    ZSystemSettings::Zget().ZsetDSP3rdPartyPeriodicRead(0);
    dialog = pressOnLine();
    ASSERT_NE(dialog, nullptr);
    for (const auto& row : panel->ZgetGoOnlineRecord().devices)
        EXPECT_EQ(row.loadState, 1) << row.name;
    ASSERT_TRUE(ZGUITest::clickCentre(dialog->ZgetOkButton()));
    ASSERT_TRUE(beatUntil([&] { return panel->ZareAllDevicesLoaded(); }, 30000));
    EXPECT_EQ(reader->ZgetPeriodicReadInterval(), 5000);
    EXPECT_TRUE(reader->ZisPeriodicReadOn());
}

namespace
{
/** The same site with the Tolven processor on firmware older than the program supports. */
class ConsoleGoOnlineOldFirmwareRealInputTest : public ConsoleGoOnlineRealInputTest
{
protected:
    ConsoleGoOnlineOldFirmwareRealInputTest() { tolvenFirmware = "2.1.0"; }
};
} // namespace

// The check before the dialog covers the devices that need a configuration map: a Tolven processor
// of this kind needs one once its Dante option card is chosen.
TEST_F(ConsoleGoOnlineOldFirmwareRealInputTest, aProcessorWithIncompatibleFirmwareStopsGoingOnLineBeforeTheDialog)
{
    ZScriptedAlerts alerts;
    auto* device = ZPhysicalDeviceManager::ZgetInstance()->ZgetPhysicalDevice((juce::int64) tolven->device(0).deviceId);
    ASSERT_NE(device, nullptr);
    const auto incompatible = [device]
    {
        auto* proxy = device->ZgetProxy();
        auto* identity = proxy != nullptr ? proxy->ZgetDeviceIdentity() : nullptr;
        return identity != nullptr
            && (identity->ZgetStatusWord2() & ZQuarvineDeviceProxy::statusFirmwareIncompatible) != 0;
    };
    ASSERT_TRUE(beatUntil(incompatible, 10000)) << "status word 2 bit 0x8 from the reported firmware";
    constexpr int danteOptionCard = 600113;
    ASSERT_TRUE(hall->ZsetDanteOptionCard(danteOptionCard));
    ASSERT_TRUE(hall->ZneedsConfigMap());

    alerts.ZqueueAnswer(1); // save the changed project first
    ASSERT_TRUE(ZGUITest::clickCentre(bar().ZgetModeButton()));
    ASSERT_TRUE(ZGUITest::deliverUntil(*console, [&] { return alerts.shown.size() >= 2 && ! panel->ZisOnline(); }))
        << "alerts " << alerts.shown.size() << ", on line " << panel->ZisOnline() << ", dialog "
        << (ZConsoleGoOnlineDialog::ZgetScreen() != nullptr);
    ASSERT_EQ(alerts.shown.size(), 2u);
    EXPECT_EQ(alerts.shown[0].text, ZgetMessageText(ZProjectEditorPanel::saveBeforeLoadQuestionId));
    EXPECT_TRUE(alerts.shown[1].text.startsWith(ZgetMessageText(8))) << alerts.shown[1].text;
    EXPECT_TRUE(alerts.shown[1].text.contains("\"" + hall->ZgetName() + ZgetMessageText(228)))
        << alerts.shown[1].text;
    EXPECT_EQ(ZConsoleGoOnlineDialog::ZgetScreen(), nullptr);
    EXPECT_EQ(bar().ZgetModeLabel().getText(), ZgetUIText(312));
    EXPECT_TRUE(taken().empty());
}
