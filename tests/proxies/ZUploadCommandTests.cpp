#include "ZTestSupport.h"
#include "app/ZNamedResources.h"
#include "app/ZScratchFileNames.h"
#include "app/ZSystemSettings.h"
#include "app/ZUtility.h"
#include "app/ZZipUtilities.h"
#include "dspdata/ZDSPCardFamilyNetlist.h"
#include "dspdata/ZDSPQuarvineNetlist.h"
#include "dspdata/ZDSPQuarvinePreset.h"
#include "dspdata/ZDSPTolvenNetlist.h"
#include "dspdata/ZDSPTolvenPreset.h"
#include "dspdata/ZDSPZanvor3rdPartyControlConfig.h"
#include "dspdata/ZDSPZanvorSchematic.h"
#include "dspdata/ZQuarvinePanelConfig.h"
#include "model/ZProjectContainer.h"
#include "model/ZProjectScheduleContainer.h"
#include "proxies/ZProxyThrottle.h"
#include "proxies/ZRemoteCommandTestSupport.h"
#include "proxies/ZRemoteCommands.h"
#include "proxies/ZTolvenDeviceProxies.h"
#include "proxies/ZUploadFrame.h"

#include <gtest/gtest.h>

#include <future>
#include <thread>

using namespace ZRemoteCommandTest;
namespace C = ZRemoteCommand;

namespace
{
/** The touch configuration a compile of the device writes for this process. */
juce::File touchConfigFile(juce::int64 deviceId)
{
    return juce::File(ZSystemSettings::Zget().ZgetApplicationDataFolder())
        .getChildFile(ZgetTouchConfigScratchFileName(deviceId));
}

juce::String md5Of(const void* data, size_t size)
{
    return ZUtility::ZgetMD5HexText(data, size);
}

juce::String md5Of(const juce::MemoryBlock& block)
{
    return md5Of(block.getData(), block.getSize());
}

juce::MemoryBlock patternBytes(size_t size, int seed)
{
    juce::MemoryBlock block(size);
    auto* bytes = static_cast<std::uint8_t*>(block.getData());
    for (size_t i = 0; i < size; ++i)
        bytes[i] = std::uint8_t((i * 31 + (size_t) seed * 7 + i / 251) & 0xFF);
    return block;
}

std::string upload(const std::string& path, int size, const juce::String& md5)
{
    return "upload " + path + " " + std::to_string(size) + " " + md5.toStdString();
}

/** A netlist and a schematic as a compile leaves them: words in the first core's region, and a
    document of pattern bytes; both with their hashes. */
void compileNetlistAndSchematic(ZDSPZanvorNetlist& netlist, ZDSPZanvorSchematic& schematic, juce::uint64 deviceId,
                                int words, size_t documentBytes, int seed)
{
    netlist.ZinitializeNetlistHeader(deviceId, 1);
    for (int word = 0; word < words; ++word)
        netlist.ZwriteBinaryDataArray(0, juce::uint16(word * (11 + seed) + seed));
    netlist.ZgenerateHash();

    const auto document = patternBytes(documentBytes, seed);
    schematic.ZsetDeviceInfo(deviceId, {}, 0);
    schematic.ZallocateData((int) document.getSize());
    int size = 0;
    memcpy(schematic.ZgetData(size), document.getData(), document.getSize());
    schematic.ZgenerateHash();
}

/** The images of a Tolven DSP design as a compile leaves them, with the files its options name. */
struct TolvenDesign
{
    TolvenDesign(juce::uint64 deviceId, std::initializer_list<int> usedPresets)
    {
        compileNetlistAndSchematic(*netlist, *schematic, deviceId, 300, 3000, 1);

        preset->ZinitializePresets(deviceId);
        for (const int n : usedPresets)
        {
            preset->ZenablePreset(n, "Preset " + juce::String(n + 1), true);
            for (int v = 0; v < 20; ++v)
                preset->ZwriteNextPresetValue(n, "/D_B/" + juce::String(v), n * 100 + v);
        }
        preset->ZgenerateAllHashes();

        config->ZsetDeviceID(deviceId);
        config->ZallocateConfigData();
        config->ZwriteTolvenNextConfigValue("Gain", 1, 0, 1, 10, -80, 12, "/D_B/1");
    }

    /** The arguments of commands 13 and 14, as the physical device queues them. */
    juce::Array<juce::var> arguments(bool touchPanels = false, const juce::String& name = "Rack A") const
    {
        return { juce::var(netlist.get()),
                 juce::var(schematic.get()),
                 juce::var(preset.get()),
                 juce::var(config.get()),
                 touchPanels,
                 name,
                 "project-7" };
    }

    juce::String netlistHash() const
    {
        juce::uint32 size = 0;
        const auto* data = netlist->ZgetNetlistData(size);
        return md5Of(data, size);
    }
    juce::String presetHash(int n) const
    {
        juce::uint32 size = 0;
        const auto* data = preset->ZgetFilledPresetBuffer(n, size);
        return md5Of(data, size);
    }
    int presetSize(int n) const
    {
        juce::uint32 size = 0;
        preset->ZgetFilledPresetBuffer(n, size);
        return (int) size;
    }
    juce::String configHash() const
    {
        int size = 0;
        const auto* data = config->ZgetData(size);
        return md5Of(data, (size_t) size);
    }
    /** What the device takes of one of the netlist's network tables. */
    std::string networkTableUpload(bool logic) const
    {
        juce::uint32 size = 0;
        const auto* data = logic ? netlist->ZgetNetworkLogicConfig(size) : netlist->ZgetNetworkVoltageConfig(size);
        return upload(logic ? "/Dev/GPIO/Logic" : "/Dev/GPIO/Voltage", (int) size, md5Of(data, size));
    }

    ZDSPTolvenNetlist::Ptr netlist = new ZDSPTolvenNetlist();
    ZDSPZanvorSchematic::Ptr schematic = new ZDSPZanvorSchematic();
    juce::ReferenceCountedObjectPtr<ZDSPTolvenPreset> preset = new ZDSPTolvenPreset();
    juce::ReferenceCountedObjectPtr<ZDSPTolven3rdPartyControlConfig> config = new ZDSPTolven3rdPartyControlConfig();
};

/** What the simulated device took, in order, from the GOT lines after the first `skip`. */
template <typename Sim>
std::vector<std::string> taken(Sim& sim, size_t skip = 0)
{
    sim.sync();
    auto lines = sim.linesStartingWith("GOT 0 ");
    std::vector<std::string> out;
    for (size_t i = skip; i < lines.size(); ++i)
        out.push_back(lines[i].substr(6));
    return out;
}

std::string file(const std::string& path, const juce::MemoryBlock& bytes)
{
    return "file " + path + " " + std::to_string(bytes.getSize()) + " " + md5Of(bytes).toStdString();
}

bool startsWith(const std::string& text, const std::string& prefix)
{
    return text.rfind(prefix, 0) == 0;
}

/** Runs a command in mode 1 on a thread of its own, so the test can act while it runs. */
std::future<bool> runAside(ZBaseProxy& proxy, int command, const juce::Array<juce::var>& arguments)
{
    return std::async(std::launch::async,
                      [&proxy, command, arguments]
                      { return proxy.ZprocessRemoteCommand(ZBaseProxy::kProxyCommandImmediate, command, arguments); });
}

bool writeFile(const juce::File& target, const juce::MemoryBlock& bytes)
{
    return target.getParentDirectory().createDirectory() && target.replaceWithData(bytes.getData(), bytes.getSize());
}

/** Gives back throttle places a test held, also when it fails half-way. */
struct HeldPlaces
{
    explicit HeldPlaces(ZProxyThrottle& t) : throttle(t) {}
    ~HeldPlaces()
    {
        while (held-- > 0)
            throttle.ZgivePlace();
    }
    bool take(int count)
    {
        for (int i = 0; i < count; ++i)
        {
            if (! throttle.ZtakePlace())
                return false;
            ++held;
        }
        return true;
    }
    void giveOne()
    {
        --held;
        throttle.ZgivePlace();
    }
    ZProxyThrottle& throttle;
    int held = 0;
};
} // namespace

//==============================================================================
TEST(ZUploadCommands, aTolvenDSPDesignArrivesWholeWithItsFilesAndTheDescriptionAndRunComeLast)
{
    TolvenCommandFixture f;
    ASSERT_TRUE(f.ready()) << f.sim.ZgetStartOutput();
    ZTolvenDSPDeviceProxy proxy(f.device.get());
    proxy.ZsetTolvenService(&f.service);
    ProxyMessages messages(proxy);

    const auto id = (juce::uint64) proxy.ZgetDeviceID64();
    TolvenDesign design(id, { 0, 5, 199 });
    design.netlist->ZsetOptionFlags(1, 1, 1);

    // The files the compiles wrote for this process: the bytes on disk are what must arrive.
    const auto touch = patternBytes(2500, 2), control = patternBytes(1800, 3), scheduler = patternBytes(700, 4);
    ASSERT_TRUE(writeFile(touchConfigFile((juce::int64) id), touch));
    ASSERT_TRUE(writeFile(ZProjectContainer::ZgetControlSchematicCompileFile(), control));
    ASSERT_TRUE(writeFile(ZProjectScheduleContainer::ZgetSchedulerCompileFile(), scheduler));

    ASSERT_TRUE(proxy.ZprocessRemoteCommand(ZBaseProxy::kProxyCommandImmediate, C::loadDesign, design.arguments(true)));
    juce::uint32 netlistSize = 0;
    design.netlist->ZgetNetlistData(netlistSize);
    int schematicSize = 0, configSize = 0;
    design.schematic->ZgetData(schematicSize);
    design.config->ZgetData(configSize);
    const std::vector<std::string> everything {
        upload("/Dev/Netlist", (int) netlistSize, design.netlistHash()),
        design.networkTableUpload(true),
        design.networkTableUpload(false),
        upload("/Dev/Schematic", schematicSize, design.schematic->ZgetHash()),
        upload("/Dev/Preset/1", design.presetSize(0), design.presetHash(0)),
        upload("/Dev/Preset/6", design.presetSize(5), design.presetHash(5)),
        upload("/Dev/Preset/200", design.presetSize(199), design.presetHash(199)),
        upload("/Dev/3rdPartyConfig", configSize, design.configHash()),
        file("/root/data/ZTouchConfig.xml", touch),
        file("/root/data/ProjectControlSchematic.xml", control),
        file("/root/data/systemScheduler.conf", scheduler),
    };
    auto got = taken(f.sim);
    ASSERT_EQ(got.size(), everything.size() + 2) << ::testing::PrintToString(got);
    for (size_t i = 0; i < everything.size(); ++i)
        EXPECT_EQ(got[i], everything[i]);
    EXPECT_TRUE(startsWith(got[everything.size()], "description ok ")) << got[everything.size()];
    EXPECT_EQ(got.back(), "run");

    // The frame around it: word 2 showed the upload, the end left state 1 with no failure bit, and
    // the status listener heard "f" and "b" on the message thread.
    EXPECT_EQ(proxy.ZgetState(), ZDeviceProxy::stateReady);
    EXPECT_EQ(f.device->ZgetStatusWord2()
                  & (ZQuarvineDeviceProxy::statusUploading | ZQuarvineDeviceProxy::statusLoadFailed),
              0u);
    EXPECT_FALSE(proxy.ZisUploadActive());
    const auto heard = messages.receive(3);
    EXPECT_TRUE(heard.contains("f@100")) << heard.joinIntoString(",");
    EXPECT_TRUE(heard.contains("b@1")) << heard.joinIntoString(",");
    EXPECT_DOUBLE_EQ(f.device->ZgetUploadProgressValue(), 1.0);
    EXPECT_EQ(f.device->ZgetUploadProgressText(), "Rack A");

    // A second push of the same design sends no image again: only the description and the run.
    auto skip = f.sim.linesStartingWith("GOT 0 ").size();
    ASSERT_TRUE(proxy.ZprocessRemoteCommand(ZBaseProxy::kProxyCommandImmediate, C::loadDesign, design.arguments(true)));
    got = taken(f.sim, skip);
    ASSERT_EQ(got.size(), 2u) << ::testing::PrintToString(got);
    EXPECT_TRUE(startsWith(got[0], "description ok "));
    EXPECT_EQ(got[1], "run");

    // A changed preset alone sends that preset only.
    ASSERT_TRUE(design.preset->ZenablePreset(5, "Preset 6", true));
    ASSERT_TRUE(design.preset->ZwriteNextPresetValue(5, "/D_B/99", 42));
    design.preset->ZgenerateHash(5);
    skip = f.sim.linesStartingWith("GOT 0 ").size();
    ASSERT_TRUE(proxy.ZprocessRemoteCommand(ZBaseProxy::kProxyCommandImmediate, C::loadDesign, design.arguments(true)));
    got = taken(f.sim, skip);
    ASSERT_EQ(got.size(), 3u) << ::testing::PrintToString(got);
    EXPECT_EQ(got[0], upload("/Dev/Preset/6", design.presetSize(5), design.presetHash(5)));

    // A netlist changed only in a parameter value (outside the part its hash covers) still goes
    // out: the whole image differs from the one uploaded last. Its side tables go with it.
    const auto coreHash = design.netlist->ZgetHash();
    ASSERT_TRUE(design.netlist->ZaddNextNumericSegment("/D_B/7", 3));
    ASSERT_EQ(design.netlist->ZgenerateHash(), coreHash);
    design.netlist->ZgetNetlistData(netlistSize);
    skip = f.sim.linesStartingWith("GOT 0 ").size();
    ASSERT_TRUE(proxy.ZprocessRemoteCommand(ZBaseProxy::kProxyCommandImmediate, C::loadDesign, design.arguments(true)));
    got = taken(f.sim, skip);
    ASSERT_EQ(got.size(), 5u) << ::testing::PrintToString(got);
    EXPECT_EQ(got[0], upload("/Dev/Netlist", (int) netlistSize, design.netlistHash()));
    EXPECT_EQ(got[1], design.networkTableUpload(true));
    EXPECT_EQ(got[2], design.networkTableUpload(false));

    // The load flag loads every used preset's parameter data, changed or not.
    skip = f.sim.linesStartingWith("GOT 0 ").size();
    ASSERT_TRUE(
        proxy.ZprocessRemoteCommand(ZBaseProxy::kProxyCommandImmediate, C::loadDesignWithData, design.arguments(true)));
    got = taken(f.sim, skip);
    ASSERT_EQ(got.size(), 5u) << ::testing::PrintToString(got);
    EXPECT_TRUE(startsWith(got[0], "upload /Dev/Preset/1 "));
    EXPECT_TRUE(startsWith(got[1], "upload /Dev/Preset/6 "));
    EXPECT_TRUE(startsWith(got[2], "upload /Dev/Preset/200 "));

    ZProjectContainer::ZremoveControlSchematicCompileFile();
    ZProjectScheduleContainer::ZremoveSchedulerCompileFile();
    touchConfigFile((juce::int64) id).deleteFile();
}

TEST(ZUploadCommands, aProjectBackupGoesWithTheDesignBeforeTheDescriptionAndReadsBackAsTheProjectFile)
{
    TolvenCommandFixture f;
    ASSERT_TRUE(f.ready()) << f.sim.ZgetStartOutput();
    ZTolvenDSPDeviceProxy proxy(f.device.get());
    proxy.ZsetTolvenService(&f.service);
    TolvenDesign design((juce::uint64) proxy.ZgetDeviceID64(), { 0 });

    // The archive the project packs: the project file as the one entry "zipFile.zip".
    ZTempFolder folder;
    const auto projectFile = folder.ZgetChildFile("Hall.pjxml");
    const auto projectBytes = patternBytes(70000, 9);
    ASSERT_TRUE(writeFile(projectFile, projectBytes));
    const auto archiveFile = folder.ZgetChildFile("archive.zip");
    ASSERT_TRUE(ZzipOneFileAsZipFileEntry(archiveFile, projectFile));
    juce::MemoryBlock archive;
    ASSERT_TRUE(archiveFile.loadFileAsData(archive));

    auto arguments = design.arguments();
    arguments.add(juce::var(archive));
    ASSERT_TRUE(proxy.ZprocessRemoteCommand(ZBaseProxy::kProxyCommandImmediate, C::loadDesign, arguments));
    auto got = taken(f.sim);
    ASSERT_GE(got.size(), 3u) << ::testing::PrintToString(got);
    EXPECT_EQ(got[got.size() - 3], file("/root/data/ProjectFileBackup.xml", archive));
    EXPECT_TRUE(startsWith(got[got.size() - 2], "description ok "));
    EXPECT_EQ(got.back(), "run");
    EXPECT_EQ(f.sim.linesStartingWith("FILE 0 /root/data/ProjectFileBackup.xml ").size(), 1u);
    EXPECT_TRUE(proxy.ZhasProjectBackup());

    // Command 37 reads the backup back: the project file's own bytes.
    const auto readBack = folder.ZgetChildFile("restored.pjxml");
    ASSERT_TRUE(proxy.ZprocessRemoteCommand(ZBaseProxy::kProxyCommandImmediate, C::copyProjectBackup,
                                            { readBack.getFullPathName() }));
    juce::MemoryBlock restored;
    ASSERT_TRUE(readBack.loadFileAsData(restored));
    EXPECT_EQ(md5Of(restored), md5Of(projectBytes));

    // A push without a backup sends none.
    const auto skip = f.sim.linesStartingWith("GOT 0 ").size();
    auto plain = design.arguments();
    plain.add(juce::var(juce::MemoryBlock()));
    ASSERT_TRUE(proxy.ZprocessRemoteCommand(ZBaseProxy::kProxyCommandImmediate, C::loadDesign, plain));
    got = taken(f.sim, skip);
    ASSERT_EQ(got.size(), 2u) << ::testing::PrintToString(got);
}

TEST(ZUploadCommands, aTolvenDSPUploadTheDeviceRefusesHalfWayFailsWithoutTheDescriptionAndIsSentAgainWhole)
{
    TolvenCommandFixture f;
    ASSERT_TRUE(f.ready()) << f.sim.ZgetStartOutput();
    ZTolvenDSPDeviceProxy proxy(f.device.get());
    proxy.ZsetTolvenService(&f.service);
    ProxyMessages messages(proxy);
    TolvenDesign design((juce::uint64) proxy.ZgetDeviceID64(), { 2 });

    // The schematic is refused: nothing after it goes out, and the failure shows.
    ASSERT_TRUE(f.set(R"({"cmd": "set", "refuse": {"/Dev/Schematic": 1}})"));
    EXPECT_FALSE(proxy.ZprocessRemoteCommand(ZBaseProxy::kProxyCommandImmediate, C::loadDesign, design.arguments()));
    auto got = taken(f.sim);
    ASSERT_EQ(got.size(), 3u) << ::testing::PrintToString(got);
    EXPECT_TRUE(startsWith(got[0], "upload /Dev/Netlist "));
    EXPECT_TRUE(startsWith(got[2], "upload /Dev/GPIO/Voltage "));
    EXPECT_EQ(proxy.ZgetState(), ZDeviceProxy::stateTCPError);
    EXPECT_EQ(f.device->ZgetStatusWord2() & ZQuarvineDeviceProxy::statusLoadFailed,
              ZQuarvineDeviceProxy::statusLoadFailed);
    EXPECT_EQ(f.device->ZgetStatusWord2() & ZQuarvineDeviceProxy::statusUploading, 0u);
    EXPECT_TRUE(f.logHas("ZTolvenDSPDeviceProxy->ZperformRemoteCommand: Error loading the schematic (Rack A)"));
    EXPECT_TRUE(messages.receive(2).contains("b@0"));

    // Nothing of the failed push counts as on the device: the next one sends everything again and
    // clears the failure.
    const auto skip = f.sim.linesStartingWith("GOT 0 ").size();
    EXPECT_TRUE(proxy.ZprocessRemoteCommand(ZBaseProxy::kProxyCommandImmediate, C::loadDesign, design.arguments()));
    got = taken(f.sim, skip);
    ASSERT_EQ(got.size(), 8u) << ::testing::PrintToString(got);
    EXPECT_TRUE(startsWith(got[0], "upload /Dev/Netlist "));
    EXPECT_EQ(proxy.ZgetState(), ZDeviceProxy::stateReady);
    EXPECT_EQ(f.device->ZgetStatusWord2() & ZQuarvineDeviceProxy::statusLoadFailed, 0u);

    // A compiled file that is missing fails the upload with a line naming it, before the
    // description.
    const auto touchFile = touchConfigFile(proxy.ZgetDeviceID64());
    touchFile.deleteFile();
    const auto before = f.sim.linesStartingWith("GOT 0 ").size();
    EXPECT_FALSE(
        proxy.ZprocessRemoteCommand(ZBaseProxy::kProxyCommandImmediate, C::loadDesign, design.arguments(true)));
    EXPECT_TRUE(taken(f.sim, before).empty());
    EXPECT_TRUE(f.logHas(("Cannot read the file " + touchFile.getFullPathName()).toStdString()));
}

namespace
{
void setGenericProtocols(ZDSPCardFamilyNetlist& netlist, const juce::MemoryBlock& bytes)
{
    if (auto* data = netlist.ZallocateGenericProtocolData((juce::uint32) bytes.getSize()))
        memcpy(data, bytes.getData(), bytes.getSize());
}
} // namespace

TEST(ZUploadCommands, aTolvenNetlistsSideTablesGoWithItAndAfterwardsEachOnlyWhenItChanges)
{
    TolvenCommandFixture f;
    ASSERT_TRUE(f.ready()) << f.sim.ZgetStartOutput();
    ZTolvenDSPDeviceProxy proxy(f.device.get());
    proxy.ZsetTolvenService(&f.service);
    TolvenDesign design((juce::uint64) proxy.ZgetDeviceID64(), { 0 });
    auto& netlist = *design.netlist;

    // As a compile leaves them: three card slots (the middle one empty), network points taken from
    // two other devices, and the generic protocols the controller uses.
    const juce::uint32 cards[] = { 101, 9999999, 205 };
    ASSERT_EQ(netlist.ZsetCardConfig(3, cards, 3), 3);
    netlist.ZsetNetworkLogicConfig(0, 0x0011223344556677ull, 3);
    netlist.ZsetNetworkVoltageConfig(2, 42, 7);
    auto protocols = patternBytes(900, 9);
    setGenericProtocols(netlist, protocols);

    // The tables follow the netlist, before the schematic; the device reads the card ids and the
    // network entries back as they were set.
    ASSERT_TRUE(proxy.ZprocessRemoteCommand(ZBaseProxy::kProxyCommandImmediate, C::loadDesign, design.arguments()));
    auto got = taken(f.sim);
    ASSERT_EQ(got.size(), 10u) << ::testing::PrintToString(got);
    EXPECT_TRUE(startsWith(got[0], "upload /Dev/Netlist "));
    EXPECT_TRUE(startsWith(got[1], "upload /Dev/SlotInfo 12 ")) << got[1];
    EXPECT_EQ(got[2], design.networkTableUpload(true));
    EXPECT_EQ(got[3], design.networkTableUpload(false));
    EXPECT_EQ(got[4], file(ZUploadPaths::genericProtocol, protocols));
    EXPECT_TRUE(startsWith(got[5], "upload /Dev/Schematic "));
    EXPECT_TRUE(startsWith(got[8], "description ok ")) << got[8];
    const auto table = [&](const std::string& path)
    {
        const auto lines = f.sim.linesStartingWith("TABLE 0 " + path + " ");
        return lines.empty() ? std::string() : lines.back();
    };
    EXPECT_EQ(table("/Dev/SlotInfo"), "TABLE 0 /Dev/SlotInfo [101, 9999999, 205]");
    EXPECT_EQ(table("/Dev/GPIO/Logic"), "TABLE 0 /Dev/GPIO/Logic [[0, 4822678189205111, 3]]");
    EXPECT_EQ(table("/Dev/GPIO/Voltage"), "TABLE 0 /Dev/GPIO/Voltage [[2, 42, 7]]");

    // Unchanged: none of them goes again.
    auto skip = f.sim.linesStartingWith("GOT 0 ").size();
    ASSERT_TRUE(proxy.ZprocessRemoteCommand(ZBaseProxy::kProxyCommandImmediate, C::loadDesign, design.arguments()));
    got = taken(f.sim, skip);
    ASSERT_EQ(got.size(), 2u) << ::testing::PrintToString(got);
    EXPECT_EQ(got[1], "run");

    // One table changed goes alone. Refused by the device, it fails the upload in the frame's
    // failure state, and the next push sends it again.
    struct Row
    {
        const char* path;
        std::function<void(int step)> change;
        std::function<std::string()> expected;
    };
    const std::vector<Row> rows {
        { "/Dev/SlotInfo",
          [&](int step)
          {
              const juce::uint32 changed[] = { 101, (juce::uint32)(300 + step), 205 };
              netlist.ZsetCardConfig(3, changed, 3);
          },
          [&] { return "upload /Dev/SlotInfo 12 "; } },
        { "/Dev/GPIO/Logic", [&](int step) { netlist.ZsetNetworkLogicConfig(5, 77, (juce::uint32) step); },
          [&] { return design.networkTableUpload(true); } },
        { "/Dev/GPIO/Voltage", [&](int step) { netlist.ZsetNetworkVoltageConfig(2, 42, (juce::uint32)(7 + step)); },
          [&] { return design.networkTableUpload(false); } },
        { ZUploadPaths::genericProtocol,
          [&](int step)
          {
              protocols = patternBytes(900 + (size_t) step, 9);
              setGenericProtocols(netlist, protocols);
          },
          [&] { return file(ZUploadPaths::genericProtocol, protocols); } },
    };
    const auto pushAlone = [&](const Row& row)
    {
        const auto before = f.sim.linesStartingWith("GOT 0 ").size();
        ASSERT_TRUE(proxy.ZprocessRemoteCommand(ZBaseProxy::kProxyCommandImmediate, C::loadDesign, design.arguments()));
        const auto sent = taken(f.sim, before);
        ASSERT_EQ(sent.size(), 3u) << ::testing::PrintToString(sent);
        EXPECT_TRUE(startsWith(sent[0], row.expected())) << sent[0];
        EXPECT_TRUE(startsWith(sent[1], "description ok ")) << sent[1];
        EXPECT_EQ(proxy.ZgetState(), ZDeviceProxy::stateReady);
        EXPECT_EQ(f.device->ZgetStatusWord2() & ZQuarvineDeviceProxy::statusLoadFailed, 0u);
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.path);
        row.change(1);
        pushAlone(row);

        row.change(2);
        ASSERT_TRUE(f.set(R"({"cmd": "set", "refuse": {")" + std::string(row.path) + R"(": 1}})"));
        skip = f.sim.linesStartingWith("GOT 0 ").size();
        EXPECT_FALSE(
            proxy.ZprocessRemoteCommand(ZBaseProxy::kProxyCommandImmediate, C::loadDesign, design.arguments()));
        EXPECT_TRUE(taken(f.sim, skip).empty()) << ::testing::PrintToString(taken(f.sim, skip));
        EXPECT_EQ(proxy.ZgetState(), ZDeviceProxy::stateTCPError);
        EXPECT_EQ(f.device->ZgetStatusWord2()
                      & (ZQuarvineDeviceProxy::statusLoadFailed | ZQuarvineDeviceProxy::statusUploading),
                  ZQuarvineDeviceProxy::statusLoadFailed);
        EXPECT_TRUE(f.logHas("ZTolvenDSPDeviceProxy->ZperformRemoteCommand: Error loading " + std::string(row.path)
                             + " (Rack A)"));
        pushAlone(row);
    }
    EXPECT_EQ(table("/Dev/SlotInfo"), "TABLE 0 /Dev/SlotInfo [101, 302, 205]");
    EXPECT_EQ(table("/Dev/GPIO/Logic"), "TABLE 0 /Dev/GPIO/Logic [[0, 4822678189205111, 3], [5, 77, 2]]");

    // A device that no longer reports the netlist (reset, or loaded from elsewhere) gets every
    // table again with it, though none changed here.
    f.device->ZsetNetlistHash({});
    skip = f.sim.linesStartingWith("GOT 0 ").size();
    ASSERT_TRUE(proxy.ZprocessRemoteCommand(ZBaseProxy::kProxyCommandImmediate, C::loadDesign, design.arguments()));
    got = taken(f.sim, skip);
    ASSERT_EQ(got.size(), 7u) << ::testing::PrintToString(got);
    EXPECT_TRUE(startsWith(got[0], "upload /Dev/Netlist "));
    EXPECT_TRUE(startsWith(got[1], "upload /Dev/SlotInfo 12 "));
    EXPECT_EQ(got[4], file(ZUploadPaths::genericProtocol, protocols));
}

TEST(ZUploadCommands, aDesignDownloadWaitsForAThrottlePlaceAndAlwaysGivesItBack)
{
    TolvenCommandFixture f;
    ASSERT_TRUE(f.ready()) << f.sim.ZgetStartOutput();
    ZTolvenDSPDeviceProxy proxy(f.device.get());
    proxy.ZsetTolvenService(&f.service);
    TolvenDesign design((juce::uint64) proxy.ZgetDeviceID64(), { 1 });
    auto& throttle = ZProxyThrottle::ZgetTolvenDSPThrottle();
    const int heldBefore = throttle.ZgetPlacesHeld();

    {
        // All places held: the download waits, re-checking, until one is given back.
        HeldPlaces held(throttle);
        ASSERT_TRUE(held.take(ZProxyThrottle::defaultPlaces - heldBefore));
        auto result = runAside(proxy, C::loadDesign, design.arguments());
        EXPECT_EQ(result.wait_for(std::chrono::milliseconds(300)), std::future_status::timeout);
        EXPECT_TRUE(proxy.ZisUploadActive());
        EXPECT_TRUE(taken(f.sim).empty());
        held.giveOne();
        ASSERT_EQ(result.wait_for(std::chrono::seconds(20)), std::future_status::ready);
        EXPECT_TRUE(result.get());
        EXPECT_EQ(taken(f.sim).size(), 8u);
        EXPECT_EQ(throttle.ZgetPlacesHeld(), ZProxyThrottle::defaultPlaces - 1);

        // A proxy aborted while it waits leaves the wait at once, without a place.
        ASSERT_TRUE(held.take(1));
        auto aborted = runAside(proxy, C::loadDesign, design.arguments());
        // The upload shows as active a moment before the device's status word is refreshed from it.
        ASSERT_TRUE(ZpumpMessagesUntil(
            [&]
            {
                return proxy.ZisUploadActive()
                    && (f.device->ZgetStatusWord2() & ZQuarvineDeviceProxy::statusUploading) != 0;
            },
            5000));
        EXPECT_EQ(throttle.ZgetPlacesHeld(), ZProxyThrottle::defaultPlaces);
        EXPECT_TRUE(proxy.ZabortTransfer());
        ASSERT_EQ(aborted.wait_for(std::chrono::seconds(5)), std::future_status::ready);
        EXPECT_FALSE(aborted.get());
        EXPECT_EQ(throttle.ZgetPlacesHeld(), ZProxyThrottle::defaultPlaces);
        EXPECT_TRUE(f.logHas("ZTolvenDSPDeviceProxy->ZperformRemoteCommand: Upload aborted (Rack A)"));
    }
    EXPECT_EQ(throttle.ZgetPlacesHeld(), heldBefore);

    // A failed download gives its place back too; no abort is kept for an upload that is not running.
    EXPECT_FALSE(proxy.ZabortTransfer());
    ASSERT_TRUE(f.set(R"({"cmd": "set", "errors": {"SetStr": 1}})"));
    EXPECT_FALSE(proxy.ZprocessRemoteCommand(ZBaseProxy::kProxyCommandImmediate, C::loadDesign, design.arguments()));
    EXPECT_TRUE(f.logHas("ZTolvenDSPDeviceProxy->ZperformRemoteCommand: Error sending the file description (Rack A)"));
    EXPECT_EQ(throttle.ZgetPlacesHeld(), heldBefore);
}

TEST(ZUploadCommands, anAbortStopsAMultiPieceFileBeforeItsNextPieceAndTheProxyGoesOn)
{
    TolvenCommandFixture f;
    ASSERT_TRUE(f.ready()) << f.sim.ZgetStartOutput();
    ZTolvenDSPDeviceProxy proxy(f.device.get());
    proxy.ZsetTolvenService(&f.service);
    TolvenDesign design((juce::uint64) proxy.ZgetDeviceID64(), {});
    // A touch configuration of three 1 MiB pieces, and a device slow enough to abort in between.
    const auto touch = patternBytes(3 * 1024 * 1024 - 100, 5);
    ASSERT_TRUE(writeFile(touchConfigFile(proxy.ZgetDeviceID64()), touch));
    ASSERT_TRUE(f.set(R"({"cmd": "set", "delay_ms": 300})"));

    auto result = runAside(proxy, C::loadDesign, design.arguments(true));
    EXPECT_FALSE(f.sim.waitForLine("FRAME 0 ctrl UploadFile", 20000).empty());
    EXPECT_TRUE(proxy.ZabortTransfer());
    ASSERT_EQ(result.wait_for(std::chrono::seconds(20)), std::future_status::ready);
    EXPECT_FALSE(result.get());
    f.sim.sync();
    EXPECT_LE(f.sim.linesStartingWith("FRAME 0 ctrl UploadFile").size(), 2u);
    for (const auto& line : taken(f.sim))
        EXPECT_FALSE(startsWith(line, "file ") || startsWith(line, "description") || line == "run") << line;
    EXPECT_EQ(proxy.ZgetState(), ZDeviceProxy::stateTCPError);
    EXPECT_FALSE(proxy.ZisTransferAborted());

    // The same proxy runs the next upload whole.
    ASSERT_TRUE(f.set(R"({"cmd": "set", "delay_ms": 0})"));
    const auto skip = f.sim.linesStartingWith("GOT 0 ").size();
    EXPECT_TRUE(proxy.ZprocessRemoteCommand(ZBaseProxy::kProxyCommandImmediate, C::loadDesign, design.arguments(true)));
    const auto got = taken(f.sim, skip);
    EXPECT_NE(std::find(got.begin(), got.end(), file("/root/data/ZTouchConfig.xml", touch)), got.end())
        << ::testing::PrintToString(got);
    EXPECT_EQ(proxy.ZgetState(), ZDeviceProxy::stateReady);
    touchConfigFile(proxy.ZgetDeviceID64()).deleteFile();
}

TEST(ZUploadCommands, eachTolvenPanelKindGetsItsConfigurationProtocolAndDriversAtTheirPaths)
{
    TolvenCommandFixture f;
    ASSERT_TRUE(f.ready()) << f.sim.ZgetStartOutput();

    ZQuarvinePanelConfig::Ptr config = new ZQuarvinePanelConfig();
    const auto main = patternBytes(5000, 6), extra = patternBytes(1200, 7);
    int size = 0;
    config->ZallocateData((int) main.getSize());
    memcpy(config->ZgetData(size), main.getData(), main.getSize());
    config->ZallocateExtraData((int) extra.getSize());
    memcpy(config->ZgetExtraData(size), extra.getData(), extra.getSize());
    const juce::String drivers = "12 40 7";
    const juce::MemoryBlock driverBytes(drivers.toRawUTF8(), drivers.getNumBytesAsUTF8());

    struct Row
    {
        std::function<std::unique_ptr<ZTolvenDeviceProxy>()> make;
        juce::Array<juce::var> arguments;
        std::vector<std::string> expected;
    };
    const std::vector<Row> rows {
        { [&] { return std::make_unique<ZTolvenControlDeviceProxy>(f.device.get()); },
          { juce::var(config.get()), "Lobby" },
          { file("/root/data/ControlPanelConfig.xml", main), file("/root/data/ControlGenericProtocol.xml", extra) } },
        { [&] { return std::make_unique<ZZtouchDeviceProxy>(f.device.get()); },
          { juce::var(config.get()), drivers, "Desk" },
          { file("/root/data/ControlPanelConfig.xml", main), file("/root/data/ControlGenericProtocol.xml", extra),
            file("/root/data/InstalledDrivers.txt", driverBytes) } },
        { [&] { return std::make_unique<ZZwallDeviceProxy>(f.device.get()); },
          { juce::var(config.get()), drivers, "Wall" },
          { file("/root/data/ZWallDevice.xml", main), file("/root/data/ControlGenericProtocol.xml", extra),
            file("/root/data/InstalledDrivers.txt", driverBytes) } },
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.arguments.getLast().toString().toStdString());
        auto proxy = row.make();
        proxy->ZsetTolvenService(&f.service);
        const auto skip = f.sim.linesStartingWith("GOT 0 ").size();
        EXPECT_TRUE(
            proxy->ZprocessRemoteCommand(ZBaseProxy::kProxyCommandImmediate, C::loadPanelConfig, row.arguments));
        EXPECT_EQ(taken(f.sim, skip), row.expected);
        EXPECT_EQ(proxy->ZgetState(), ZDeviceProxy::stateReady);
    }

    // A device that refuses the main block fails the panel before the rest is sent.
    ZTolvenControlDeviceProxy proxy(f.device.get());
    proxy.ZsetTolvenService(&f.service);
    ASSERT_TRUE(f.set(R"({"cmd": "set", "errors": {"UploadFile": 1}})"));
    const auto skip = f.sim.linesStartingWith("GOT 0 ").size();
    EXPECT_FALSE(proxy.ZprocessRemoteCommand(ZBaseProxy::kProxyCommandImmediate, C::loadPanelConfig,
                                             { juce::var(config.get()), "Lobby" }));
    EXPECT_TRUE(taken(f.sim, skip).empty());
    EXPECT_EQ(proxy.ZgetState(), ZDeviceProxy::stateTCPError);
    EXPECT_TRUE(f.logHas("ZTolvenControlDeviceProxy->ZperformRemoteCommand: Error loading "
                         "/root/data/ControlPanelConfig.xml (Lobby)"));
}

TEST(ZUploadCommands, aSiteMasterWritesOnlyInsideItsWebRootAndItsConfigurationFolder)
{
    const std::pair<const char*, bool> cases[] = {
        { "index.html", true },
        { "styles/ZButton.css", true },
        { "javascript/ZObjectList_0.js", true },
        { "../conf/project.conf", true },
        { "../x", false },
        { "../conf/../x", false },
        { "../conf/a/b", false },
        { "/etc/x", false },
        { "a//b", false },
        { "", false },
        { "a/\x01", false },
    };
    for (const auto& [path, allowed] : cases)
        EXPECT_EQ(ZQuarvineSMDeviceProxy::ZisWebUploadPath(path), allowed) << path;
}

//==============================================================================
namespace
{
/** The images of a Quarvine DSP design as its compile leaves them. */
struct QuarvineDesign
{
    QuarvineDesign(juce::uint64 deviceId, std::initializer_list<int> usedPresets)
    {
        compileNetlistAndSchematic(*netlist, *schematic, deviceId, 200, 2100, 8);

        preset->ZinitializePresets(deviceId);
        for (const int n : usedPresets)
        {
            preset->ZenablePreset(n, "Scene " + juce::String(n), false);
            for (int v = 0; v < 30; ++v)
                preset->ZwriteNextPresetValue(n, n * 1000 + v);
        }
        preset->ZgenerateAllHashes();

        config->ZsetDeviceID(deviceId);
        config->ZallocateConfigData();
        config->ZwriteQuarvineNextConfigValue("Gain", 1, 0, 1, 10, -80, 12, 258, 1, 0, 3);
    }

    juce::Array<juce::var> arguments(const juce::String& name = "Hall") const
    {
        return { juce::var(netlist.get()), juce::var(schematic.get()), juce::var(preset.get()), juce::var(config.get()),
                 name };
    }

    std::string image(const char* kind, int n, const void* data, size_t size) const
    {
        return std::string("image ") + kind + " " + std::to_string(n) + " " + std::to_string(size) + " "
            + md5Of(data, size).toStdString();
    }
    std::string netlistImage() const
    {
        juce::uint32 size = 0;
        const auto* data = netlist->ZgetNetlistData(size);
        return image("netlist", 0, data, size);
    }
    std::string schematicImage() const
    {
        int size = 0;
        const auto* data = schematic->ZgetData(size);
        return image("schematic", 0, data, (size_t) size);
    }
    std::string presetImage(int n) const
    {
        juce::uint32 size = 0;
        const auto* data = preset->ZgetFilledPresetBuffer(n, size);
        return image("preset", n, data, size);
    }
    std::string configImage() const
    {
        int size = 0;
        const auto* data = config->ZgetData(size);
        return image("thirdparty", 0, data, (size_t) size);
    }

    juce::ReferenceCountedObjectPtr<ZDSPQuarvineNetlist> netlist = new ZDSPQuarvineNetlist();
    ZDSPZanvorSchematic::Ptr schematic = new ZDSPZanvorSchematic();
    juce::ReferenceCountedObjectPtr<ZDSPQuarvinePreset> preset = new ZDSPQuarvinePreset();
    juce::ReferenceCountedObjectPtr<ZDSPQuarvine3rdPartyControlConfig> config = new ZDSPQuarvine3rdPartyControlConfig();
};

/** The panel images a panel widget would hand over. */
ZQuarvinePanelImageConfig::Ptr panelImages(std::initializer_list<size_t> sizes)
{
    ZQuarvinePanelImageConfig::Ptr images = new ZQuarvinePanelImageConfig();
    int seed = 20;
    for (const auto size : sizes)
    {
        ZPanelImageBlock::Ptr block = new ZPanelImageBlock();
        block->data = patternBytes(size, seed++);
        images->ZaddImage(block);
    }
    return images;
}

std::string pc(const char* what, const juce::String& name, const juce::MemoryBlock& bytes)
{
    return std::string("pc ") + what + " " + name.toStdString() + " " + std::to_string(bytes.getSize()) + " "
        + md5Of(bytes).toStdString();
}

std::string quarvineFile(const juce::String& path, const juce::String& secondName, const void* data, size_t size)
{
    return "file " + path.toStdString() + " " + secondName.toStdString() + " " + std::to_string(size) + " "
        + md5Of(data, size).toStdString();
}
} // namespace

TEST(ZUploadCommands, aQuarvineDSPDesignArrivesWholeWithEachImagesInformationAfterItsData)
{
    QuarvineCommandFixture f;
    ASSERT_TRUE(f.ready()) << f.sim.ZgetStartOutput();
    ZQuarvineDSPDeviceProxy proxy(f.device.get());
    proxy.ZsetQuarvineService(&f.service);
    QuarvineDesign design((juce::uint64) proxy.ZgetDeviceID64(), { 0, 5, 69 });

    ASSERT_TRUE(proxy.ZprocessRemoteCommand(ZBaseProxy::kProxyCommandImmediate, C::loadDesign, design.arguments()));
    juce::uint32 netlistSize = 0;
    design.netlist->ZgetNetlistData(netlistSize);
    int schematicSize = 0;
    design.schematic->ZgetData(schematicSize);
    const std::vector<std::string> expected {
        design.netlistImage(),
        "info netlist " + std::to_string(netlistSize) + " " + design.netlist->ZgetHash().toStdString() + " ok",
        design.schematicImage(),
        "info schematic " + std::to_string(schematicSize) + " " + design.schematic->ZgetHash().toStdString() + " ok",
        design.presetImage(0),
        design.presetImage(5),
        design.presetImage(69),
        "mask 0,5,69",
        design.configImage(),
        "run",
    };
    EXPECT_EQ(taken(f.sim), expected);
    EXPECT_EQ(proxy.ZgetState(), ZDeviceProxy::stateReady);
    EXPECT_EQ(f.device->ZgetNumberedText(5), design.preset->ZgetHash(5));

    // Unchanged: only the mask and the run; the load flag sends every used preset again.
    auto skip = f.sim.linesStartingWith("GOT 0 ").size();
    ASSERT_TRUE(proxy.ZprocessRemoteCommand(ZBaseProxy::kProxyCommandImmediate, C::loadDesign, design.arguments()));
    EXPECT_EQ(taken(f.sim, skip), std::vector<std::string>({ "mask 0,5,69", "run" }));
    skip = f.sim.linesStartingWith("GOT 0 ").size();
    ASSERT_TRUE(
        proxy.ZprocessRemoteCommand(ZBaseProxy::kProxyCommandImmediate, C::loadDesignWithData, design.arguments()));
    EXPECT_EQ(taken(f.sim, skip),
              std::vector<std::string>(
                  { design.presetImage(0), design.presetImage(5), design.presetImage(69), "mask 0,5,69", "run" }));

    // A schematic the device refuses half-way: no information, no run, and the failure shows.
    ASSERT_TRUE(design.schematic->ZgetData(schematicSize) != nullptr);
    design.schematic->ZgetData(schematicSize)[7] ^= 0x5A;
    design.schematic->ZgenerateHash();
    ASSERT_TRUE(f.set(R"({"cmd": "set", "fail": {"command": "001e", "skip": 2, "code": 7}})"));
    skip = f.sim.linesStartingWith("GOT 0 ").size();
    EXPECT_FALSE(proxy.ZprocessRemoteCommand(ZBaseProxy::kProxyCommandImmediate, C::loadDesign, design.arguments()));
    EXPECT_TRUE(taken(f.sim, skip).empty());
    EXPECT_EQ(proxy.ZgetState(), ZDeviceProxy::stateTCPError);
    EXPECT_EQ(f.device->ZgetStatusWord2() & ZQuarvineDeviceProxy::statusLoadFailed,
              ZQuarvineDeviceProxy::statusLoadFailed);
    EXPECT_TRUE(f.logHas("ZQuarvineDSPDeviceProxy->ZperformRemoteCommand: Error loading the schematic (Hall)"));
}

TEST(ZUploadCommands, anAbortStopsAQuarvineLoadBetweenTwoSegmentsAndTheProxyGoesOn)
{
    QuarvineCommandFixture f;
    ASSERT_TRUE(f.ready()) << f.sim.ZgetStartOutput();
    ZQuarvineDSPDeviceProxy proxy(f.device.get());
    proxy.ZsetQuarvineService(&f.service);
    QuarvineDesign design((juce::uint64) proxy.ZgetDeviceID64(), { 1 });
    juce::uint32 netlistSize = 0;
    design.netlist->ZgetNetlistData(netlistSize);
    const auto segments = (netlistSize + 1023) / 1024;
    ASSERT_GE(segments, 8u);

    // A device slow enough that the abort comes while the netlist's segments go out.
    ASSERT_TRUE(f.set(R"({"cmd": "set", "delay_ms": 40})"));
    auto result = runAside(proxy, C::loadDesign, design.arguments());
    ASSERT_FALSE(f.sim.waitForLine("FRAME 0 0016 ", 20000).empty());
    EXPECT_TRUE(proxy.ZabortTransfer());
    ASSERT_EQ(result.wait_for(std::chrono::seconds(20)), std::future_status::ready);
    EXPECT_FALSE(result.get());

    // Stopped inside the load: neither its end nor anything after it reached the device, which
    // keeps the netlist it had; the proxy shows the failed upload.
    ASSERT_TRUE(f.set(R"({"cmd": "set", "delay_ms": 0})"));
    EXPECT_LT(f.sim.linesStartingWith("FRAME 0 0016 ").size(), (size_t) segments);
    EXPECT_TRUE(f.sim.linesStartingWith("END 0 0018 ").empty());
    EXPECT_TRUE(taken(f.sim).empty()) << ::testing::PrintToString(taken(f.sim));
    EXPECT_EQ(proxy.ZgetState(), ZDeviceProxy::stateTCPError);
    EXPECT_EQ(f.device->ZgetStatusWord2()
                  & (ZQuarvineDeviceProxy::statusLoadFailed | ZQuarvineDeviceProxy::statusUploading),
              ZQuarvineDeviceProxy::statusLoadFailed);
    EXPECT_TRUE(f.logHas("ZQuarvineDSPDeviceProxy->ZperformRemoteCommand: Upload aborted (Hall)"));
    EXPECT_EQ(f.device->ZgetNetlistHash(), "");
    EXPECT_FALSE(proxy.ZisTransferAborted());

    // The same proxy then pushes the whole design.
    EXPECT_TRUE(proxy.ZprocessRemoteCommand(ZBaseProxy::kProxyCommandImmediate, C::loadDesign, design.arguments()));
    const auto got = taken(f.sim);
    ASSERT_FALSE(got.empty());
    EXPECT_EQ(got.front(), design.netlistImage());
    EXPECT_EQ(got.back(), "run");
    EXPECT_EQ(proxy.ZgetState(), ZDeviceProxy::stateReady);
}

TEST(ZUploadCommands, presetsTheDeviceHoldsThatTheDesignNoLongerUsesAreRemoved)
{
    // Tolven: the device reports presets in slots 3 and 7 (its preset records); the design uses
    // slots 0 and 7. Slot 3 is deleted after the presets and before the description.
    {
        TolvenCommandFixture f;
        ASSERT_TRUE(f.ready()) << f.sim.ZgetStartOutput();
        ZTolvenDSPDeviceProxy proxy(f.device.get());
        proxy.ZsetTolvenService(&f.service);
        TolvenDesign design((juce::uint64) proxy.ZgetDeviceID64(), { 0, 7 });
        ASSERT_TRUE(f.set(R"({"cmd": "set", "images": {"/Dev/Preset/4": "0102", "/Dev/Preset/8": "0304"}})"));
        f.device->ZsetNumberedText(3, "hash-of-an-old-preset");
        f.device->ZsetNumberedText(7, "hash-of-another");

        ASSERT_TRUE(proxy.ZprocessRemoteCommand(ZBaseProxy::kProxyCommandImmediate, C::loadDesign, design.arguments()));
        auto got = taken(f.sim);
        ASSERT_EQ(got.size(), 10u) << ::testing::PrintToString(got);
        EXPECT_EQ(got[4], upload("/Dev/Preset/1", design.presetSize(0), design.presetHash(0)));
        EXPECT_EQ(got[5], upload("/Dev/Preset/8", design.presetSize(7), design.presetHash(7)));
        EXPECT_EQ(got[6], "presetdelete 3");
        EXPECT_TRUE(startsWith(got[8], "description ok ")) << got[8];
        EXPECT_EQ(f.device->ZgetNumberedText(3), "");
        EXPECT_EQ(f.device->ZgetNumberedText(7), design.preset->ZgetHash(7));

        // Nothing left to delete the next time.
        const auto skip = f.sim.linesStartingWith("GOT 0 ").size();
        ASSERT_TRUE(proxy.ZprocessRemoteCommand(ZBaseProxy::kProxyCommandImmediate, C::loadDesign, design.arguments()));
        got = taken(f.sim, skip);
        EXPECT_EQ(
            std::count_if(got.begin(), got.end(), [](const auto& line) { return startsWith(line, "presetdelete"); }),
            0);

        // A device that refuses the delete fails the upload, and keeps reporting the old preset.
        f.device->ZsetNumberedText(12, "hash-of-a-third");
        ASSERT_TRUE(f.set(R"({"cmd": "set", "errors": {"Set": 1}})"));
        EXPECT_FALSE(
            proxy.ZprocessRemoteCommand(ZBaseProxy::kProxyCommandImmediate, C::loadDesign, design.arguments()));
        EXPECT_EQ(f.device->ZgetNumberedText(12), "hash-of-a-third");
        EXPECT_TRUE(f.logHas("ZTolvenDSPDeviceProxy->ZperformRemoteCommand: Error deleting the presets the design no "
                             "longer uses (Rack A)"));
    }

    // Quarvine: no delete request; the preset mask leaves the unused slot out, and afterwards the
    // device's preset records name it as not held and the identity has no hash for it.
    {
        QuarvineCommandFixture f;
        ASSERT_TRUE(f.ready()) << f.sim.ZgetStartOutput();
        ZQuarvineDSPDeviceProxy proxy(f.device.get());
        proxy.ZsetQuarvineService(&f.service);
        QuarvineDesign design((juce::uint64) proxy.ZgetDeviceID64(), { 0, 5 });
        f.device->ZsetNumberedText(10, "hash-of-an-old-preset");
        ASSERT_TRUE(proxy.ZprocessRemoteCommand(ZBaseProxy::kProxyCommandImmediate, C::loadDesign, design.arguments()));
        const auto got = taken(f.sim);
        EXPECT_NE(std::find(got.begin(), got.end(), "mask 0,5"), got.end()) << ::testing::PrintToString(got);
        EXPECT_EQ(f.device->ZgetNumberedText(10), "");
        EXPECT_EQ(f.device->ZgetNumberedText(5), design.preset->ZgetHash(5));

        std::array<std::uint8_t, 70> states {};
        std::array<juce::String, 70> names, texts;
        ASSERT_TRUE(f.service.ZsendPresetInfoRequest(f.device.get(), states, names, texts));
        EXPECT_EQ(states[10], 0xFF);
        EXPECT_EQ(states[5], 1);
    }
}

TEST(ZUploadCommands, eachQuarvinePanelKindGetsItsDocumentAndPictures)
{
    QuarvineCommandFixture f;
    ASSERT_TRUE(f.ready()) << f.sim.ZgetStartOutput();

    ZQuarvinePanelConfig::Ptr config = new ZQuarvinePanelConfig();
    const auto document = patternBytes(6000, 30);
    config->ZallocateData((int) document.getSize());
    int size = 0;
    memcpy(config->ZgetData(size), document.getData(), document.getSize());
    const auto images = panelImages({ 3000, 17 });
    const auto pictures = images->ZgetImages();

    ZQuarvineTouchDeviceProxy touch(f.device.get());
    ZQuarvinePCDeviceProxy pcPanel(f.device.get());
    const std::pair<ZQuarvineDeviceProxy*, const char*> rows[] = { { &touch, "PanelDevice.xml" },
                                                                   { &pcPanel, "PCPanelDevice.xml" } };
    for (const auto& [proxy, documentName] : rows)
    {
        SCOPED_TRACE(documentName);
        proxy->ZsetQuarvineService(&f.service);
        const auto skip = f.sim.linesStartingWith("GOT 0 ").size();
        EXPECT_TRUE(proxy->ZprocessRemoteCommand(ZBaseProxy::kProxyCommandImmediate, C::loadQuarvinePanelConfig,
                                                 { juce::var(config.get()), juce::var(images.get()), "Lobby" }));
        EXPECT_EQ(taken(f.sim, skip),
                  std::vector<std::string>({ pc("panel", documentName, document),
                                             pc("image", "PanelImage_1.img", pictures[0]->data),
                                             pc("image", "PanelImage_2.img", pictures[1]->data) }));
        EXPECT_EQ(proxy->ZgetState(), ZDeviceProxy::stateReady);
    }

    // The mini panel: its records, padded to whole kilobytes, as one load.
    ZQuarvineMiniPanelConfig::Ptr mini = new ZQuarvineMiniPanelConfig();
    ZMiniPanelRecord record;
    record.deviceId = 77;
    record.moduleId = 258;
    record.moduleName = "Gain";
    ASSERT_TRUE(mini->ZwriteRecords(record));
    mini->ZgenerateHash();
    ZQuarvineMiniDeviceProxy miniProxy(f.device.get());
    miniProxy.ZsetQuarvineService(&f.service);
    // Its design document goes as the device's schematic image, with the information naming it.
    ZDSPZanvorSchematic::Ptr panelDocument = new ZDSPZanvorSchematic();
    const auto panelBytes = patternBytes(1500, 31);
    panelDocument->ZallocateData((int) panelBytes.getSize());
    memcpy(panelDocument->ZgetData(size), panelBytes.getData(), panelBytes.getSize());
    auto skip = f.sim.linesStartingWith("GOT 0 ").size();
    EXPECT_TRUE(
        miniProxy.ZprocessRemoteCommand(ZBaseProxy::kProxyCommandImmediate, C::loadMiniPanelConfig,
                                        { juce::var(mini.get()), juce::var(panelDocument.get()), "Desk", true }));
    const auto panelHash = md5Of(panelBytes).toStdString();
    EXPECT_EQ(taken(f.sim, skip),
              std::vector<std::string>({ "image mini 0 1024 " + mini->ZgetHash().toStdString(),
                                         "image schematic 0 1500 " + panelHash,
                                         "info schematic 1500 " + panelHash + " ok" }));
    EXPECT_EQ(f.device->ZgetSchematicHash(), juce::String(panelHash));

    // Without its document the mini panel sends nothing.
    skip = f.sim.linesStartingWith("GOT 0 ").size();
    EXPECT_FALSE(miniProxy.ZprocessRemoteCommand(ZBaseProxy::kProxyCommandImmediate, C::loadMiniPanelConfig,
                                                 { juce::var(mini.get()), juce::var(), "Desk", true }));
    EXPECT_TRUE(taken(f.sim, skip).empty());
    EXPECT_TRUE(
        f.logHas("ZQuarvineMiniDeviceProxy->ZperformRemoteCommand: No mini-panel configuration to load (Desk)"));

    // A picture the device refuses ends the panel there.
    ASSERT_TRUE(f.set(R"({"cmd": "set", "fail": {"command": "8202", "skip": 0, "code": 9}})"));
    const auto before = f.sim.linesStartingWith("GOT 0 ").size();
    EXPECT_FALSE(touch.ZprocessRemoteCommand(ZBaseProxy::kProxyCommandImmediate, C::loadQuarvinePanelConfig,
                                             { juce::var(config.get()), juce::var(images.get()), "Lobby" }));
    EXPECT_EQ(taken(f.sim, before), std::vector<std::string>({ pc("panel", "PanelDevice.xml", document) }));
    EXPECT_EQ(touch.ZgetState(), ZDeviceProxy::stateTCPError);
}

TEST(ZUploadCommands, aSiteMasterUploadsItsFilesWebAssetsAndPicturesThenAsksForAReload)
{
    QuarvineCommandFixture f;
    ASSERT_TRUE(f.ready()) << f.sim.ZgetStartOutput();
    ZQuarvineSMDeviceProxy proxy(f.device.get());
    proxy.ZsetQuarvineService(&f.service);
    ZTempFolder folder;
    const auto project = patternBytes(900, 40), page = patternBytes(5000, 41);
    ASSERT_TRUE(writeFile(folder.ZgetChildFile("project.conf"), project));
    ASSERT_TRUE(writeFile(folder.ZgetChildFile("Lobby.html"), page));
    int assetSize = 0;
    const auto* asset = ZgetNamedResource("ZButton_css", assetSize);
    ASSERT_NE(asset, nullptr);
    const auto images = panelImages({ 4100 });

    const auto listWith = [&](const juce::String& pageTarget)
    {
        ZQuarvineWebFileListConfig::Ptr list = new ZQuarvineWebFileListConfig();
        list->ZaddFileEntry(folder.ZgetChildFile("project.conf").getFullPathName(), "../conf/project.conf");
        list->ZaddFileEntry(folder.ZgetChildFile("Lobby.html").getFullPathName(), pageTarget);
        list->ZaddFolderEntry("ZButton.css", "styles/ZButton.css");
        return list;
    };
    auto list = listWith("Lobby.html");
    ASSERT_TRUE(proxy.ZprocessRemoteCommand(ZBaseProxy::kProxyCommandImmediate, C::loadWebFiles,
                                            { juce::var(list.get()), juce::var(images.get()), "Site" }));
    EXPECT_EQ(
        taken(f.sim),
        std::vector<std::string>(
            { quarvineFile("../conf/project.conf", "Site", project.getData(), project.getSize()),
              quarvineFile("Lobby.html", "Site", page.getData(), page.getSize()),
              quarvineFile("styles/ZButton.css", "Site", asset, (size_t) assetSize),
              quarvineFile("PanelImage_1.img", "Site", images->ZgetImages()[0]->data.getData(), 4100), "reload" }));
    EXPECT_EQ(proxy.ZgetState(), ZDeviceProxy::stateReady);

    // A device path that leaves the web root fails the upload before anything is sent.
    for (const auto* target : { "../x", "/etc/x", "a//b" })
    {
        SCOPED_TRACE(target);
        list = listWith(target);
        const auto skip = f.sim.linesStartingWith("GOT 0 ").size();
        EXPECT_FALSE(proxy.ZprocessRemoteCommand(ZBaseProxy::kProxyCommandImmediate, C::loadWebFiles,
                                                 { juce::var(list.get()), juce::var(images.get()), "Site" }));
        EXPECT_TRUE(taken(f.sim, skip).empty());
        EXPECT_TRUE(f.logHas("ZQuarvineSMDeviceProxy->ZperformRemoteCommand: Refused device path \""
                             + std::string(target) + "\" in the upload list (Site)"));
    }

    // A listed file the compile did not write fails the upload with a line that names it.
    list = listWith("Lobby.html");
    ASSERT_TRUE(folder.ZgetChildFile("Lobby.html").deleteFile());
    const auto skip = f.sim.linesStartingWith("GOT 0 ").size();
    EXPECT_FALSE(proxy.ZprocessRemoteCommand(ZBaseProxy::kProxyCommandImmediate, C::loadWebFiles,
                                             { juce::var(list.get()), juce::var(images.get()), "Site" }));
    EXPECT_EQ(taken(f.sim, skip).size(), 1u);
    EXPECT_TRUE(
        f.logHas(("Cannot read the file " + folder.ZgetChildFile("Lobby.html").getFullPathName()).toStdString()));
    EXPECT_EQ(proxy.ZgetState(), ZDeviceProxy::stateTCPError);
}
