#include "dspdata/ZDSPKelbrandorNetlist.h"
#include "dspdata/ZDSPQuarvineNetlist.h"
#include "dspdata/ZDSPQuarvinePreset.h"
#include "dspdata/ZDSPTolvenNetlist.h"
#include "dspdata/ZDSPTolvenPreset.h"
#include "dspdata/ZDSPZanvor3rdPartyControlConfig.h"
#include "dspdata/ZScopedIOBufferAllocators.h"
#include "dspdata/ZUniqueTolvenAudioIOBufferID.h"
#include "dspdata/ZUniqueTolvenLogicIOBufferID.h"
#include "model/ZProjectContainer.h"
#include "model/ZProjectPresetContainer.h"
#include "schematic/ZDSPActionTriggerCompilableComponent.h"
#include "schematic/ZSchematicContainer.h"
#include "schematic/detail/ZDSPCompileSetup.h"

#include "../model/ZLogCapture.h"
#include "ZScriptedModuleFixture.h"
#include "ZTestSupport.h"

#include <gtest/gtest.h>

using ZSchematicTest::logged;
using ZSchematicTest::ScriptedModuleFixture;
using ZSchematicTest::TestScriptedModule;

namespace
{
using CompileRun = ZSchematicContainer::CompileRun;

/** A schematic of the DSP type and core count with scripted system modules (CPU 1, hardware 2,
    system 3) and the given children. */
std::unique_ptr<ZSchematicContainer> design(int dspType, int cores, const std::string& children,
                                            ZBaseObject* parent = nullptr)
{
    std::string text = "<SCHEMATIC DEF_ID=\"130005\" DSP_TYPE=\"" + std::to_string(dspType) + "\" NUM_DSP_CORE=\""
                     + std::to_string(cores) + "\" SAMPLING_RATE=\"2\">" + children;
    text += "<CPU_COMP>" + ScriptedModuleFixture::module(1, "CPU") + "</CPU_COMP><HW_COMP>"
              + ScriptedModuleFixture::module(2, "Hardware") + "</HW_COMP><SYS_COMP>"
              + ScriptedModuleFixture::module(3, "System") + "</SYS_COMP>";
    auto schematic = ScriptedModuleFixture::load(text + "</SCHEMATIC>", parent);
    // As the device does: the type reaches the system modules too.
    schematic->ZsetDSPType(dspType, cores);
    schematic->ZsetSamplingRateCode(2);
    return schematic;
}

/** The run of the modules in the given compile order (component ids). */
CompileRun runOf(const ZSchematicContainer& schematic, std::initializer_list<int> order)
{
    CompileRun run;
    for (const int id : order)
        run.sequence.add(ScriptedModuleFixture::scripted(schematic, id));
    run.byComponentID = ZDSPCompileSetup::ZsortByComponentID(run.sequence);
    return run;
}

ZDSPZanvorNetlist::Ptr netlistOf(int dspType, unsigned int cores)
{
    ZDSPZanvorNetlist::Ptr netlist;
    if (dspType == 0)
        netlist = new ZDSPQuarvineNetlist();
    else if (dspType == 1)
        netlist = new ZDSPTolvenNetlist();
    else
        netlist = new ZDSPKelbrandorNetlist();
    netlist->ZinitializeNetlistHeader(77, cores);
    return netlist;
}

/** Every core header of the image as python's struct reads it at the header offsets, "modules
    audio logic pins eq bands intercore iir fir rate" per core, then the module-id list behind the
    core regions. */
juce::String decodedHeaders(const ZDSPZanvorNetlist& netlist, const ZTempFolder& folder)
{
    juce::uint32 size = 0;
    const auto* bytes = netlist.ZgetImageBuffer(size);
    const auto file = folder.ZgetChildFile("netlist.img");
    if (bytes == nullptr || ! file.replaceWithData(bytes, size))
        return "no image";
    juce::uint32 exitCode = 0;
    const auto output = ZrunPython(
        "import struct\n"
        "img = open(r'" + file.getFullPathName() + "', 'rb').read()\n"
        "for core in range(" + juce::String(netlist.ZgetNumberOfCores()) + "):\n"
        "    b = core * " + juce::String(netlist.ZgetFamily().regionSize) + "\n"
        "    m, audio, pins, iir, eq, bands = struct.unpack_from('>6H', img, b)\n"
        "    inter, = struct.unpack_from('>H', img, b + 14)\n"
        "    fir, = struct.unpack_from('>I', img, b + 16)\n"
        "    logic, = struct.unpack_from('>H', img, b + 20)\n"
        "    print(m, audio, logic, pins, eq, bands, inter, iir, fir, img[b + 23])\n"
        "ids = img[" + juce::String(netlist.ZgetNumberOfCores() * netlist.ZgetFamily().regionSize) + ":]\n"
        "print('ids', *struct.unpack_from('>%dH' % " + juce::String(netlist.ZgetModuleIDCount()) + ", ids))\n",
        exitCode);
    return exitCode == 0 ? output : "python failed: " + output;
}
} // namespace

TEST(ZSchematicNetlistGenerationTest, recordsGoInCompileOrderParametersInComponentIdOrderAndHeadersFollow)
{
    ScriptedModuleFixture fixture;
    auto schematic = design(1, 2,
                            ScriptedModuleFixture::module(30, "M30", 1) + ScriptedModuleFixture::module(12, "M12", 0)
                                + ScriptedModuleFixture::module(20, "M20", 0, 2));
    auto run = runOf(*schematic, { 30, 12, 20 });

    // The modules get their buffers as the compile gives them, so the records are real ones.
    ZUniqueTolvenAudioIOBufferID audio(ZDSPCompileSetup::tolvenStart);
    ZUniqueTolvenLogicIOBufferID logic(ZDSPCompileSetup::tolvenStart);
    {
        ZScopedIOBufferAllocators current(audio, logic);
        int modules = 0, pins = 0, counter = 0;
        juce::uint16 highestAudio = 0, highestLogic = 0;
        juce::Array<ZDSPCompilableComponent*> compiled;
        for (auto* module : run.sequence)
        {
            ASSERT_TRUE(module->ZcompileInitialization(modules, pins));
            module->ZsetHopCount(1);
            module->ZassignCoreIOBuffers(1, compiled, counter, highestAudio, highestLogic);
        }
        EXPECT_EQ(compiled, run.sequence);
    }
    run.nextFreeAudioID = 4100;
    run.nextFreeLogicID = 4098;
    run.highestInterCoreAudio = 4097;
    // Sealed system modules: only the children write.
    for (const int id : { 1, 2, 3 })
        ScriptedModuleFixture::scripted(*schematic, id)->script.parameterAnswer = true;

    auto netlist = netlistOf(1, 2);
    int status = 0;
    juce::String text;
    ASSERT_TRUE(schematic->zgenerateSchematicNetlist(nullptr, run, netlist.get(), status, text)) << text;
    EXPECT_EQ(status, 0);
    EXPECT_TRUE(text.isEmpty());
    EXPECT_EQ(fixture.calls,
              (std::vector<std::string> { "count:M30", "record:M30", "count:M12", "record:M12", "count:M20", "record:M20",
                                          "param:CPU", "param:Hardware", "param:System", "param:M12", "param:M20",
                                          "param:M30" }));

    // Per core: modules, audio and logic buffers from the base 4096, pins (1 input + 1 output + 1
    // per one-channel module, 2 + 2 + 1 for M20), the zero counts, the inter-core buffers and the
    // sampling-rate code. Core 0 region holds two records behind its header.
    ZTempFolder folder;
    EXPECT_EQ(decodedHeaders(*netlist, folder), "2 5 3 8 0 0 2 0 0 2\n1 5 3 3 0 0 2 0 0 2\nids 12 20 30");
    EXPECT_GT(netlist->ZgetNetlistPos(0), netlist->ZgetNetlistPos(1));
}

TEST(ZSchematicNetlistGenerationTest, failuresTellTheirCause)
{
    struct Case
    {
        const char* what;
        int dspType;
        int cores;
        std::function<void(ZSchematicContainer&)> script;
        const char* text; // appended to the error text; empty when the generation succeeds
        const char* logLine;
    };
    auto scripted = [](ZSchematicContainer& schematic, int id) -> TestScriptedModule::Script& {
        return ScriptedModuleFixture::scripted(schematic, id)->script;
    };
    const auto sealed = [&](ZSchematicContainer& schematic) {
        for (const int id : { 1, 2, 3, 12, 20 })
        {
            scripted(schematic, id).parameterAnswer = true;
            scripted(schematic, id).recordPosition = 100;
            scripted(schematic, id).pins = 3;
        }
    };
    const std::string prefix = "ZSchematicContainer::zgenerateSchematicNetlist: ";
    const Case cases[] = {
        { "record below the limit", 1, 1,
          [&](ZSchematicContainer& s)
          {
              sealed(s);
              scripted(s, 20).recordPosition = 8187;
          },
          "", nullptr },
        { "record at the limit", 1, 1,
          [&](ZSchematicContainer& s)
          {
              sealed(s);
              scripted(s, 20).recordPosition = 8188;
          },
          "Design is too large to fit into the device. Please reduce number of DSP modules.\n", "Netlist overflow" },
        { "record at the Quarvine limit", 0, 1,
          [&](ZSchematicContainer& s)
          {
              sealed(s);
              scripted(s, 12).recordPosition = 4092;
          },
          "Design is too large to fit into the device. Please reduce number of DSP modules.\n", "Netlist overflow" },
        { "system parameters at the limit", 1, 1,
          [&](ZSchematicContainer& s)
          {
              sealed(s);
              scripted(s, 2).parameters = 16384;
              scripted(s, 2).parameterAnswer = false;
          },
          "Internal Error. Code=SCH0005\n", "Unknown compile error!" },
        { "system parameters above the limit", 1, 1,
          [&](ZSchematicContainer& s)
          {
              sealed(s);
              scripted(s, 1).parameters = 16385;
              scripted(s, 1).parameterAnswer = false;
          },
          "Parameter count exceed system limit. Count is: 16385\n has reached the maximum: 16384\n",
          "Parameter count exceed system limit. Count is:16385" },
        { "Quarvine meters above the limit", 0, 1,
          [&](ZSchematicContainer& s)
          {
              sealed(s);
              scripted(s, 3).meters = 1025;
              scripted(s, 3).parameterAnswer = false;
          },
          "Meter count exceed system limit. Count is: 1025\n has reached the maximum: 1024\n",
          "Meter count exceed system limit. Count is:1025" },
        { "module parameters at the Quarvine limit", 0, 1,
          [&](ZSchematicContainer& s)
          {
              sealed(s);
              scripted(s, 20).parameters = 4094;
              scripted(s, 20).parameterAnswer = false;
          },
          "Internal Error. Code=SCH0006\n", "Unknown compile error!" },
        { "module parameters above the Quarvine limit", 0, 1,
          [&](ZSchematicContainer& s)
          {
              sealed(s);
              scripted(s, 12).parameters = 4095;
              scripted(s, 12).parameterAnswer = false;
          },
          "Parameter count exceed system limit. Count is: 4095\n has reached the maximum: 4094\n",
          "Parameter count exceed system limit. Count is:4095" },
        { "module meters above the card limit", 2, 1,
          [&](ZSchematicContainer& s)
          {
              sealed(s);
              scripted(s, 12).meters = 2049;
              scripted(s, 12).parameterAnswer = false;
          },
          "Meter count exceed system limit. Count is: 2049\n has reached the maximum: 2048\n",
          "Meter count exceed system limit. Count is:2049" },
        { "1536 pins on a core", 1, 2,
          [&](ZSchematicContainer& s)
          {
              sealed(s);
              scripted(s, 20).pins = 1533;
          },
          "", nullptr },
        { "1537 pins on a core", 1, 2,
          [&](ZSchematicContainer& s)
          {
              sealed(s);
              scripted(s, 20).pins = 1534;
          },
          "Number of IO pins exceed system limit. Count is: 1537\n has reached the maximum: 1536\n",
          "Maximum # of IO pin has reached per core limit!" },
        { "a module on no core of the netlist", 1, 1,
          [&](ZSchematicContainer& s)
          {
              sealed(s);
              ScriptedModuleFixture::scripted(s, 20)->ZsetCore(1);
          },
          "\"M20\" -- DSP module type \"TSTNET_0\" is not supported by device model \n",
          "Module M20 has a record on a core beyond the netlist's core count 1!" },
        { "four cores", 1, 4, [&](ZSchematicContainer& s) { sealed(s); }, "Internal Error. Code=SCH0004\n",
          "Unsupported core count 4. Abort!" },
    };

    ScriptedModuleFixture fixture;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        auto schematic = design(c.dspType, c.cores,
                                ScriptedModuleFixture::module(20, "M20") + ScriptedModuleFixture::module(12, "M12"));
        c.script(*schematic);
        auto run = runOf(*schematic, { 20, 12 });
        auto netlist = netlistOf(c.dspType, (unsigned int) juce::jmin(c.cores, 3));

        ZLogCapture log;
        int status = 1;
        juce::String text = "before\n";
        const bool expectSuccess = juce::String(c.text).isEmpty();
        EXPECT_EQ(schematic->zgenerateSchematicNetlist(nullptr, run, netlist.get(), status, text), expectSuccess);
        EXPECT_EQ(status, expectSuccess ? 1 : 2);
        EXPECT_EQ(text, "before\n" + juce::String(c.text));
        if (c.logLine != nullptr)
        {
            EXPECT_TRUE(logged(log, prefix + c.logLine));
        }
    }
}

namespace
{
constexpr int sealedTriggerCPUId = 9100202;

/** The action-trigger CPU with its parameters left out, so any netlist takes them. */
class TestSealedTriggerCPU : public ZDSPActionTriggerCompilableComponent
{
public:
    bool ZwriteNetlistParam(juce::uint32&, juce::uint32&, ZDSPZanvorNetlist*) override { return true; }
};

/** The scripted modules and the sealed CPU, which takes the definition of the catalogue's CPU. */
struct TriggerFixture : ScriptedModuleFixture
{
    TriggerFixture()
        : cpuClass(ZObjectFactory::Zget(), "TestSealedTriggerCPU", { sealedTriggerCPUId },
                   [](const ZFactoryArgument&) -> ZFactoryObject* { return new TestSealedTriggerCPU(); })
    {
    }
    ZObjectDefinition* ZgetDefinition(int id) const override
    {
        return ScriptedModuleFixture::ZgetDefinition(id == sealedTriggerCPUId ? 65517 : id);
    }

    ZObjectFactory::ZScopedTestClass cpuClass;
};
} // namespace

TEST(ZSchematicNetlistGenerationTest, actionTriggersOnlyForTheFirstCardFamily)
{
    TriggerFixture fixture;
    struct Case
    {
        int dspType;
        int netlistType;
        bool succeeds;
        bool blockWritten;
    };
    const Case cases[] = {
        { 1, 1, true, true },
        { 2, 1, true, false },
        // Only the first card family's netlist keeps trigger blocks.
        { 1, 2, false, false },
    };
    constexpr int channel = 1;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.dspType) + "/" + std::to_string(c.netlistType));
        const std::string cpu = "<CPU_COMP><COMPONENT DEF_ID=\"" + std::to_string(sealedTriggerCPUId)
                              + "\" COMP_ID=\"1\" NAME=\"CPU\" NUM_IN=\"2\"></COMPONENT></CPU_COMP>";
        auto schematic = ScriptedModuleFixture::load("<SCHEMATIC DEF_ID=\"130005\" DSP_TYPE=\"" + std::to_string(c.dspType)
                                                     + "\" NUM_DSP_CORE=\"1\">" + cpu + "</SCHEMATIC>");
        schematic->ZsetDSPType(c.dspType, 1);
        auto* trigger = dynamic_cast<ZDSPActionTriggerCompilableComponent*>(schematic->ZgetCPUModule());
        ASSERT_NE(trigger, nullptr);
        ASSERT_TRUE(trigger->ZsetCurrentValue(ZSchematicTest::address(7, channel, 0, 7), 1));
        ASSERT_TRUE(trigger->ZsetCurrentValue(ZSchematicTest::address(7, channel, 0, 8), 7));

        CompileRun run;
        auto netlist = netlistOf(c.netlistType, 1);
        ZLogCapture log;
        int status = 0;
        juce::String text;
        EXPECT_EQ(schematic->zgenerateSchematicNetlist(nullptr, run, netlist.get(), status, text), c.succeeds);
        EXPECT_EQ(text, c.succeeds ? juce::String() : juce::String("Internal Error. Code=SCH0008\n"));
        if (! c.succeeds)
        {
            EXPECT_TRUE(logged(log, "ZSchematicContainer::zgenerateSchematicNetlist: error generating action trigger "
                                    "parameter!"));
        }

        juce::uint32 size = 0;
        const auto* image = netlist->ZgetImageBuffer(size);
        const auto block = netlist->ZgetFamily().regionSize + ZDSPCardFamilyNetlist::actionTriggerOffset
                         + (juce::uint32) channel * ZDSPCardFamilyNetlist::actionTriggerBlockSize;
        ASSERT_LT(block + 2, size);
        const bool written = image[block] == 1 && image[block + 1] == 0 && image[block + 2] == 7;
        EXPECT_EQ(written, c.blockWritten);
    }
}

namespace
{
/** A project with named presets 3, 69, 70 and 150 and an unnamed preset 4, holding the schematic. */
struct ProjectWithPresets
{
    ProjectWithPresets(int dspType, const std::string& children)
    {
        project = ZModelTest::make<ZProjectContainer>(ZProjectContainer::definitionId);
        auto* presets = project->ZgetPresetContainer();
        for (const int id : { 3, 69, 70, 150 })
            EXPECT_TRUE(presets->ZaddProjectPresetData((juce::uint16) id, "P" + juce::String(id), false));
        EXPECT_TRUE(presets->ZaddProjectPresetData(4, "Unnamed", false));
        EXPECT_TRUE(presets->ZmodifyProjectPresetName(4, {}));
        schematic = project->ZadoptChild(design(dspType, 1, children, project.get()));
    }

    std::unique_ptr<ZProjectContainer> project;
    ZSchematicContainer* schematic = nullptr;
};
} // namespace

TEST(ZSchematicNetlistGenerationTest, presetsOfTheProjectInComponentIdOrderAndSeventyForQuarvine)
{
    struct Case
    {
        int dspType;
        std::vector<int> presets;
    };
    const Case cases[] = { { 0, { 3, 69 } }, { 1, { 3, 69, 70, 150 } } };
    ScriptedModuleFixture fixture;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.dspType);
        fixture.calls.clear();
        ProjectWithPresets holder(c.dspType, ScriptedModuleFixture::module(20, "M20") + ScriptedModuleFixture::module(12, "M12"));
        ASSERT_NE(holder.schematic, nullptr);
        ASSERT_NE(holder.schematic->ZgetProjectContainer(), nullptr);
        auto run = runOf(*holder.schematic, { 20, 12 });
        for (const int id : { 1, 2, 3, 12, 20 })
            ScriptedModuleFixture::scripted(*holder.schematic, id)->script.presetAnswer = true;

        ZDSPTolvenPreset image;
        int status = 0;
        juce::String text;
        EXPECT_TRUE(holder.schematic->zgeneratePresetData(run.byComponentID, &image, status, text));
        std::vector<std::string> expected;
        for (const int id : c.presets)
            for (const char* name : { "CPU", "Hardware", "System", "M12", "M20" })
                expected.push_back("preset" + std::to_string(id) + ":" + name);
        EXPECT_EQ(fixture.calls, expected);
        EXPECT_EQ(status, 0);
    }
}

TEST(ZSchematicNetlistGenerationTest, aFailingPresetOrConfigurationNamesItsKindOfModule)
{
    struct Case
    {
        int failingModule;
        bool presets;
        const char* text;
        const char* logLine;
        int calls;
    };
    ScriptedModuleFixture fixture;
    const Case cases[] = {
        { 2, true, "Error Generating DSP module preset data",
          "ZSchematicContainer::zgeneratePresetData: Error generating system module preset", 2 },
        { 20, true, "Error Generating DSP module preset data",
          "ZSchematicContainer::zgeneratePresetData: Error generating DSP  module preset", 5 },
        { 1, false, "Error Generating DSP module 3rd party config data",
          "ZSchematicContainer::zgenerate3rdPartyConfigData: Error generating system module config", 1 },
        { 12, false, "Error Generating DSP module 3rd party config data",
          "ZSchematicContainer::zgenerate3rdPartyConfigData: Error generating DSP  module config", 4 },
        { 0, false, "", nullptr, 5 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.failingModule) + (c.presets ? " preset" : " config"));
        fixture.calls.clear();
        ProjectWithPresets holder(1, ScriptedModuleFixture::module(20, "M20") + ScriptedModuleFixture::module(12, "M12"));
        auto run = runOf(*holder.schematic, { 20, 12 });
        for (const int id : { 1, 2, 3, 12, 20 })
        {
            auto& script = ScriptedModuleFixture::scripted(*holder.schematic, id)->script;
            script.presetAnswer = id != c.failingModule;
            script.configAnswer = id != c.failingModule;
        }

        ZLogCapture log;
        int status = 1;
        juce::String text = "before\n";
        ZDSPTolvenPreset presets;
        ZDSPTolven3rdPartyControlConfig config;
        const bool result = c.presets ? holder.schematic->zgeneratePresetData(run.byComponentID, &presets, status, text)
                                      : holder.schematic->zgenerate3rdPartyConfigData(&config, status, text, run.byComponentID);
        const bool fails = c.logLine != nullptr;
        EXPECT_EQ(result, ! fails);
        EXPECT_EQ(status, fails ? 2 : 1);
        EXPECT_EQ(text, "before\n" + juce::String(c.text));
        EXPECT_EQ((int) fixture.calls.size(), c.calls);
        if (fails)
        {
            EXPECT_TRUE(logged(log, c.logLine));
        }
        else
        {
            EXPECT_EQ(fixture.calls, (std::vector<std::string> { "config:CPU", "config:Hardware", "config:System",
                                                                 "config:M12", "config:M20" }));
        }
    }
}

TEST(ZSchematicNetlistGenerationTest, withoutAProjectThereAreNoPresetsToWrite)
{
    ScriptedModuleFixture fixture;
    auto schematic = design(1, 1, ScriptedModuleFixture::module(12, "M12"));
    auto run = runOf(*schematic, { 12 });
    int status = 0;
    juce::String text;
    EXPECT_TRUE(schematic->zgeneratePresetData(run.byComponentID, nullptr, status, text));
    EXPECT_TRUE(fixture.calls.empty());
}
