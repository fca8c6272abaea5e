#include "ZPanelDeviceTestSupport.h"
#include "ZTestSupport.h"
#include "controlblocks/ZControlBlockTestSupport.h"
#include "proxies/ZDeviceNetworkTestSupport.h"

#include "app/ZUtility.h"
#include "devices/ZQuarvineDSPDevice.h"
#include "devices/ZTolvenDSPDevice.h"
#include "dspdata/ZDSPQuarvineNetlist.h"
#include "dspdata/ZDSPZanvorNetlist.h"
#include "dspdata/ZDSPZanvorSchematic.h"
#include "model/ZGoOnlineRecord.h"
#include "model/ZProjectContainer.h"
#include "physical/ZTolvenDeviceID.h"
#include "physical/devices/ZPhysicalDeviceManager.h"
#include "physical/devices/ZTolvenPhysicalDevices.h"
#include "proxies/ZRemoteCommands.h"
#include "proxies/ZTolvenDeviceProxies.h"
#include "schematic/ZSchematicContainer.h"
#include "text/ZTextLookup.h"

#include <gtest/gtest.h>

// A project goes on line against the simulated Tolven processor: the compile, the checks and the
// push of the project's own steps, with the bytes the simulator took compared with the compile's.

namespace
{
constexpr int pushNetworkTD1616 = 700700;
constexpr int pushNetworkQ1600 = 700000;

std::string md5Text(const void* data, size_t size)
{
    return ZUtility::ZgetMD5HexText(data, size).toStdString();
}

/** The simulated processor's found device, once it is on line with its identity. */
ZTolvenDSPPhysicalDevice* waitForProcessor(ZDeviceNetworkFixture& f)
{
    ZTolvenDSPPhysicalDevice* found = nullptr;
    ZpumpMessagesUntil(
        [&]
        {
            auto* manager = ZPhysicalDeviceManager::ZgetInstance();
            found = dynamic_cast<ZTolvenDSPPhysicalDevice*>(manager->ZgetPhysicalDevice(f.tolvenId()));
            auto* quarvine = manager->ZgetPhysicalDevice(f.quarvineId());
            return found != nullptr && found->ZgetProxy() != nullptr && found->ZgetProxy()->ZisOnline()
                && found->ZgetProxy()->ZgetDeviceIdentity() != nullptr && quarvine != nullptr
                && quarvine->ZgetProxy() != nullptr && quarvine->ZgetProxy()->ZisOnline();
        },
        15000);
    return found;
}
} // namespace

TEST(ZProjectPushNetwork, theSimulatedProcessorsTakeTheCompiledImagesAndTheProjectBackupReadsBack)
{
    ZControlBlockTest::BlockFixture blocks;
    ZScriptedAlerts alerts;
    ZTestAppDataFolder appData;
    ZDeviceNetworkFixture f;
    ASSERT_TRUE(f.simulatorsReady());
    ASSERT_TRUE(f.startServices());
    ZstartDeviceNetwork(f.services());
    f.heartbeats();
    auto* processor = waitForProcessor(f);
    ASSERT_NE(processor, nullptr);
    auto* proxy = dynamic_cast<ZTolvenDSPDeviceProxy*>(processor->ZgetProxy());
    ASSERT_NE(proxy, nullptr);

    // The project, saved to a file of its own, with one processor that is the scheduler master.
    ZTempFolder folder;
    const auto projectFile = folder.ZgetChildFile("Hall.pjxml");
    auto project = make<ZProjectContainer>(ZProjectContainer::definitionId);
    auto* device = project->ZadoptChild(make<ZTolvenDSPDevice>(pushNetworkTD1616, project.get()));
    ASSERT_NE(device, nullptr);
    ASSERT_TRUE(device->ZreConstructIOPointsFromDefinition());
    if (device->ZgetNumChildren() == 0)
    {
        ASSERT_NE(device->ZcreateDefaultChild(), nullptr);
    }
    device->ZsetName("Stage DSP");
    device->ZsetScheduleOption(true);
    ASSERT_TRUE(device->ZmapToPhysicalDevice(f.tolvenId()));
    auto* quarvine = project->ZadoptChild(make<ZQuarvineDSPDevice>(pushNetworkQ1600, project.get()));
    ASSERT_NE(quarvine, nullptr);
    ASSERT_TRUE(quarvine->ZreConstructIOPointsFromDefinition());
    if (quarvine->ZgetNumChildren() == 0)
    {
        ASSERT_NE(quarvine->ZcreateDefaultChild(), nullptr);
    }
    quarvine->ZsetName("Foyer DSP");
    ASSERT_TRUE(quarvine->ZmapToPhysicalDevice(f.quarvineId()));
    ASSERT_TRUE(project->ZsaveProjectXML(projectFile));
    project->ZsetProjectFilePath(projectFile.getFullPathName());
    juce::MemoryBlock projectBytes;
    ASSERT_TRUE(projectFile.loadFileAsData(projectBytes));
    // The design runs at the rate the processor reports, so it can be loaded.
    auto* identity = dynamic_cast<ZTolvenDeviceID*>(proxy->ZgetDeviceIdentity());
    ASSERT_NE(identity, nullptr);
    identity->ZsetSamplingRate(device->ZgetSchematicMode());

    ZGoOnlineRecord record;
    juce::String message;
    int severity = 0;
    ASSERT_TRUE(project->ZcompileProjectForPush(record, message, severity)) << message;
    ASSERT_EQ(record.devices.size(), 2u);
    const auto& quarvineRow = record.devices[1];
    EXPECT_EQ(quarvineRow.name, "Foyer DSP");
    EXPECT_TRUE(quarvineRow.online);
    EXPECT_FALSE(quarvineRow.schedulerMaster);
    ASSERT_TRUE(ZisSelectedForPush(quarvineRow)) << quarvineRow.loadState << " " << quarvineRow.mapped;
    const auto& row = record.devices[0];
    EXPECT_TRUE(row.mapped);
    EXPECT_TRUE(row.online);
    EXPECT_EQ(row.loadState, ZpushTargetDiffers);
    EXPECT_TRUE(row.schedulerMaster);
    EXPECT_TRUE(record.backupPossible);
    ASSERT_TRUE(ZisSelectedForPush(row));

    // What the compile made, as the device must receive it.
    juce::uint32 netlistSize = 0;
    const auto* netlistData = device->ZgetNetlistImage()->ZgetNetlistData(netlistSize);
    const auto netlistMD5 = md5Text(netlistData, netlistSize);
    int schematicSize = 0;
    const auto* schematicData = device->ZgetSchematicImage()->ZgetData(schematicSize);
    const auto schematicMD5 = md5Text(schematicData, (size_t) schematicSize);
    juce::uint32 quarvineNetlistSize = 0;
    const auto* quarvineNetlistData = quarvine->ZgetNetlistImage()->ZgetNetlistData(quarvineNetlistSize);
    const auto quarvineNetlistMD5 = md5Text(quarvineNetlistData, quarvineNetlistSize);

    juce::Array<ZPhysicalDevice*> pushed;
    juce::String errorText;
    ASSERT_TRUE(project->ZprepareProjectPush(record, pushed, errorText)) << errorText;
    EXPECT_EQ(pushed.size(), 2);
    EXPECT_TRUE(pushed.contains(processor));
    EXPECT_FALSE(ZProjectContainer::ZgetProjectArchiveFile().exists());
    ASSERT_FALSE(f.tolvenSim.waitForLine("GOT 0 run", 30000).empty());

    const auto netlistLine = f.tolvenSim.waitForLine("GOT 0 upload /Dev/Netlist ", 1000);
    EXPECT_EQ(netlistLine, "GOT 0 upload /Dev/Netlist " + std::to_string(netlistSize) + " " + netlistMD5);
    const auto schematicLine = f.tolvenSim.waitForLine("GOT 0 upload /Dev/Schematic ", 1000);
    EXPECT_EQ(schematicLine, "GOT 0 upload /Dev/Schematic " + std::to_string(schematicSize) + " " + schematicMD5);
    const auto backupLine = f.tolvenSim.waitForLine("FILE 0 /root/data/ProjectFileBackup.xml ", 1000);
    EXPECT_FALSE(backupLine.empty());

    ASSERT_FALSE(f.quarvineSim.waitForLine("GOT 0 run", 30000).empty());
    EXPECT_EQ(f.quarvineSim.waitForLine("GOT 0 image netlist ", 1000),
              "GOT 0 image netlist 0 " + std::to_string(quarvineNetlistSize) + " " + quarvineNetlistMD5);
    // Only the scheduler master receives the backup.
    EXPECT_TRUE(f.quarvineSim.linesStartingWith("GOT 0 file ").empty());

    // Command 37 reads the backup back: the project file's own bytes.
    const auto restoredFile = folder.ZgetChildFile("restored.pjxml");
    ASSERT_TRUE(proxy->ZprocessRemoteCommand(ZBaseProxy::kProxyCommandImmediate, ZRemoteCommand::copyProjectBackup,
                                             { restoredFile.getFullPathName() }));
    juce::MemoryBlock restored;
    ASSERT_TRUE(restoredFile.loadFileAsData(restored));
    EXPECT_EQ(md5Text(restored.getData(), restored.getSize()), md5Text(projectBytes.getData(), projectBytes.getSize()));

    device->ZunmapPhysicalDevice();
    quarvine->ZunmapPhysicalDevice();
    ZstopDeviceNetwork(f.services());
    f.stopServices();
}
