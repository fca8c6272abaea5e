#include "app/ZAlerts.h"
#include "app/ZSystemSettings.h"
#include "definitions/ZObjectFactory.h"
#include "dspdata/ZScopedIOBufferAllocators.h"
#include "model/ZDefinitionAccess.h"
#include "schematic/ZCompilableIO.h"
#include "schematic/ZDSPCompilableComponent.h"
#include "schematic/ZDSPFeedbackModuleComponent.h"
#include "schematic/ZSchematicContainer.h"
#include "schematic/detail/ZDSPCompileSetup.h"
#include "text/ZTextLookup.h"

#include "../model/ZLogCapture.h"
#include "../model/ZModelTestSupport.h"
#include "ZSchematicTestSupport.h"
#include "ZTestSupport.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

using namespace ZModelTest;
using ZSchematicTest::logged;
using ZSchematicTest::ZTestSchematicCompileDevice;

namespace
{
constexpr int firstTestType = 9390001;
constexpr int testTypeCount = 64;

std::vector<int> testTypes()
{
    std::vector<int> ids;
    for (int i = 0; i < testTypeCount; ++i)
        ids.push_back(firstTestType + i);
    return ids;
}

/** A module definition with the figures a test chooses, the same for every DSP family: MIPS and
    the seven memory needs of one channel, audio points of group 1. */
struct ModuleFigures
{
    std::string name;
    int inputs = 1;
    int outputs = 1;
    int mips = 0;
    std::string memory = "0";
    std::string attributes;       // on DEFINITION: IS_SIGNAL_SOURCE, LIMITED_OBJ, ...
    std::string familyAttributes; // on each family's figures: PER_CORE_LIMIT, ...
    std::string parameters;
};

std::string definitionXml(int id, const ModuleFigures& m)
{
    std::string io = "<IO";
    if (m.inputs > 0)
        io += " G_1_T_0_IN=\"" + std::to_string(m.inputs) + "\" IN_1_TO_64=\"TRUE\"";
    if (m.outputs > 0)
        io += " G_1_T_0_OUT=\"" + std::to_string(m.outputs) + "\" OUT_1_TO_64=\"TRUE\"";
    io += "></IO>";
    const std::string figures = " MIPS_BASE=\"0\" MIPS_1_CH=\"" + std::to_string(m.mips)
                              + "\" MIPS_ADD_CH=\"0\" MEM_BASE=\"0 0 0 0 0 0 0\" MEM_1_CH=\"" + m.memory
                              + "\" MEM_ADD_CH=\"0\"" + m.familyAttributes;
    std::string xml = "<DEFINITION ID=\"" + std::to_string(id) + "\" NAME=\"" + m.name + "\" DESC=\"Test\"" + m.attributes
                    + ">" + io;
    for (const char* family : { "DSP_QUARVINE_MIPS", "DSP_TOLVEN_MIPS", "DSP_KELBRANDOR_MIPS" })
        xml += std::string("<") + family + figures + "></" + family + ">";
    return xml + m.parameters + "</DEFINITION>";
}

/** The seed catalogue, module types of chosen figures (made as plain compilable modules), and
    schematics to compile them in. */
class PreCompileFixture : public ZForwardingDefinitionAccess
{
public:
    PreCompileFixture()
        : moduleClass(ZObjectFactory::Zget(), "TestPreCompileModule", testTypes(),
                      [](const ZFactoryArgument&) -> ZFactoryObject* { return new ZDSPCompilableComponent(); })
    {
        ZinstallAccess(this);
    }
    ~PreCompileFixture() override { ZinstallAccess(nullptr); }

    ZObjectDefinition* ZgetDefinition(int id) const override
    {
        const auto found = definitions.find(id);
        return found != definitions.end() ? found->second.get() : ZForwardingDefinitionAccess::ZgetDefinition(id);
    }

    /** A new module type of these figures. */
    int define(std::string name, int inputs, int outputs, int mips, std::string memory = "0", std::string attributes = "",
               std::string familyAttributes = "", std::string parameters = "")
    {
        const ModuleFigures figures { std::move(name), inputs, outputs, mips, std::move(memory), std::move(attributes),
                                      std::move(familyAttributes), std::move(parameters) };
        const int id = firstTestType + (int) definitions.size();
        auto definition = ZSchematicTest::makeModuleDefinition(definitionXml(id, figures).c_str());
        EXPECT_NE(definition, nullptr) << figures.name;
        definitions[id] = std::move(definition);
        return id;
    }

    int source(int mips, const std::string& memory = "0")
    {
        return define("TSTSRC_" + std::to_string(definitions.size()), 0, 1, mips, memory, " IS_SIGNAL_SOURCE=\"TRUE\"");
    }
    int process(int mips, int inputs = 1, const std::string& memory = "0")
    {
        return define("TSTPRC_" + std::to_string(definitions.size()), inputs, 1, mips, memory);
    }
    int output(int mips)
    {
        return define("TSTOUT_" + std::to_string(definitions.size()), 1, 0, mips, "0", " IS_SIGNAL_OUTPUT=\"TRUE\"");
    }

    /** A schematic of the DSP type and core count with the capacities of its device: the MIPS of
        a core and the seven memory sizes. */
    static std::unique_ptr<ZSchematicContainer> schematic(int dspType, int cores, juce::uint32 coreMIPS,
                                                          const ZSchematicContainer::MemoryFigures& sizes = {},
                                                          const std::string& systemModules = "")
    {
        auto made = make<ZSchematicContainer>(ZSchematicContainer::definitionId);
        const auto element = parse("<SCHEMATIC DEF_ID=\"130005\" DSP_TYPE=\"" + std::to_string(dspType)
                                   + "\" NUM_DSP_CORE=\"" + std::to_string(cores) + "\">" + systemModules + "</SCHEMATIC>");
        EXPECT_TRUE(element != nullptr && made->ZloadXML(*element));
        made->ZsetDeviceResources(coreMIPS, sizes, 0, 0, { 0 });
        return made;
    }

    static ZDSPCompilableComponent* add(ZSchematicContainer& schematic, int type, const juce::String& name)
    {
        auto module = make<ZDSPCompilableComponent>(type, &schematic);
        EXPECT_NE(module, nullptr);
        if (module == nullptr)
            return nullptr;
        module->ZsetName(name);
        module->ZsetInputChannelCount(1);
        module->ZreConstructIOPointsFromDefinition();
        return schematic.ZadoptChild(std::move(module));
    }

private:
    ZSchematicTest::ScopedCatalogue catalogue;
    ZObjectFactory::ZScopedTestClass moduleClass;
    std::map<int, std::unique_ptr<ZDSPModuleDefinition>> definitions;
};

/** What a pre-compile returned and left behind. */
struct PreCompiled
{
    bool result = false;
    int status = 0;
    juce::String text;
    ZSchematicContainer::CompileRun run;
    juce::uint16 entryAudioID = 0;
    juce::uint16 entryLogicID = 0;
    bool allocatorsCleared = false;
};

/** Runs the pre-compile as the compile (report on, reserved ids entered) or the precheck does:
    the device's allocators current for the whole call. */
PreCompiled preCompile(ZSchematicContainer& schematic, ZTestSchematicCompileDevice* device, bool report,
                       int status = 0, const juce::String& text = {})
{
    ZTestSchematicCompileDevice noDevice;
    ZDSPCompileSetup setup(device != nullptr ? *device : noDevice);
    PreCompiled out;
    out.status = status;
    out.text = text;
    EXPECT_TRUE(setup.Zselect(schematic.ZgetDSPType(), report, out.run.audioMap, out.run.logicMap));
    ZScopedIOBufferAllocators current(setup.ZgetAudio(), setup.ZgetLogic());
    out.run.nextFreeAudioID = out.entryAudioID = setup.ZgetNextFreeAudioID();
    out.run.nextFreeLogicID = out.entryLogicID = setup.ZgetNextFreeLogicID();
    out.result = schematic.zpreCompileSchematic(device, out.run, report, out.status, out.text);
    out.allocatorsCleared = ZUniqueAudioIOBufferID::ZgetCurrent() == nullptr && ZUniqueLogicIOBufferID::ZgetCurrent() == nullptr;
    return out;
}

juce::String message(int id)
{
    return ZgetMessageText(id);
}

juce::uint16 outputBuffer(const ZDSPCompilableComponent& module, int index = 0)
{
    const auto* point = dynamic_cast<const ZCompilableIO*>(module.ZgetOutputPoint(index));
    return point != nullptr ? point->ZgetIOBuffer() : ZCompilableIO::noBuffer;
}

juce::String names(const juce::Array<ZDSPCompilableComponent*>& modules)
{
    juce::StringArray list;
    for (auto* module : modules)
        list.add(module->ZgetName());
    return list.joinIntoString(" ");
}
} // namespace

//==============================================================================
// The report: one source module of a chosen MIPS need on one core of 1000 MIPS (reserve 150 for the
// card-based types, 129 for type 0), optionally a Data Mem B need against a size of 2000.
TEST(ZSchematicPreCompileTest, theReportAsksOrRefusesByTheUsageAndTheAnswer)
{
    PreCompileFixture fixture;
    using Kind = ZAlertHandler::Kind;
    struct Case
    {
        const char* what;
        int dspType;
        bool superUser;
        int mips;
        int memoryB;
        std::vector<int> answers;
        std::optional<Kind> box;
        bool passes;
    };
    const Case cases[] = {
        { "100.0 % asks nothing", 1, false, 850, 0, {}, std::nullopt, true },
        { "100.1 % asks, Yes goes on", 1, false, 851, 0, { 1 }, Kind::askYesNo, true },
        { "100.1 % asks, No refuses", 1, false, 851, 0, { 0 }, Kind::askYesNo, false },
        { "100.1 % asks, closing refuses", 1, false, 851, 0, {}, Kind::askYesNo, false },
        { "the limit itself asks", 1, false, 1150, 0, { 1 }, Kind::askYesNo, true },
        { "above the limit warns; Ok refuses too", 1, false, 1151, 0, { 1 }, Kind::warnOkCancel, false },
        { "type 2 has the limit of type 1", 2, false, 1150, 0, { 1 }, Kind::askYesNo, true },
        { "a super user may go to 300 %", 1, true, 2850, 0, { 1 }, Kind::askYesNo, true },
        { "but not above", 1, true, 2851, 0, { 1 }, Kind::warnOkCancel, false },
        { "type 0 asks at its limit of 120 %", 0, false, 1071, 0, { 1 }, Kind::askYesNo, true },
        { "and refuses above it", 0, false, 1072, 0, { 1 }, Kind::warnOkCancel, false },
        { "a super user changes nothing for type 0", 0, true, 1072, 0, { 1 }, Kind::warnOkCancel, false },
        { "memory at 100 % passes", 1, false, 100, 2000, {}, std::nullopt, true },
        { "memory above 100 % warns and refuses", 1, false, 100, 2002, { 1 }, Kind::warnOkCancel, false },
    };
    for (const auto& c : cases)
    {
        for (const bool report : { true, false })
        {
            SCOPED_TRACE(std::string(c.what) + (report ? " (compile)" : " (precheck)"));
            ZScopedSuperUser superUser(c.superUser);
            auto schematic = PreCompileFixture::schematic(c.dspType, 1, 1000, { 0, 2000, 0, 0, 0, 0, 0 });
            PreCompileFixture::add(*schematic, fixture.source(c.mips, "0 " + std::to_string(c.memoryB)), "Source");
            ZTestSchematicCompileDevice device;
            ZScriptedAlerts alerts;
            for (const int answer : c.answers)
                alerts.ZqueueAnswer(answer);

            const auto done = preCompile(*schematic, &device, report, 0, "before\n");
            // The precheck never reports.
            const bool passes = c.passes || ! report;
            EXPECT_EQ(done.result, passes);
            EXPECT_EQ(done.status, passes ? 0 : 2);
            EXPECT_EQ(done.text, passes ? juce::String("before\n") : message(267));
            ASSERT_EQ(alerts.shown.size(), report && c.box.has_value() ? 1u : 0u);
            if (! alerts.shown.empty())
            {
                EXPECT_EQ(alerts.shown[0].kind, *c.box);
                EXPECT_EQ(alerts.shown[0].title, ZgetUIText(*c.box == Kind::askYesNo ? 85 : 341));
            }
        }
    }
}

TEST(ZSchematicPreCompileTest, theBoxesNameTheUsagesWithSixSignificantDigits)
{
    PreCompileFixture fixture;
    // 1301 of 1000 MIPS; Data Mem B 2002 of 2000, Program Mem A 4 of 7, External Mem 1234 of 3000.
    auto schematic = PreCompileFixture::schematic(1, 1, 1000, { 0, 2000, 7, 0, 0, 0, 3000 });
    PreCompileFixture::add(*schematic, fixture.source(1151, "0 2002 4 0 0 0 1234"), "Source");
    ZTestSchematicCompileDevice device;

    {
        ZScriptedAlerts alerts;
        const auto done = preCompile(*schematic, &device, true);
        EXPECT_FALSE(done.result);
        ASSERT_EQ(alerts.shown.size(), 1u) << "a refused MIPS usage shows no memory box";
        EXPECT_EQ(alerts.shown[0].text, message(264) + "130.1%\n\n" + message(268));
    }

    // Within the MIPS limit: Yes to the question, then the memory box.
    auto smaller = PreCompileFixture::schematic(1, 1, 1000, { 0, 2000, 7, 0, 0, 0, 3000 });
    PreCompileFixture::add(*smaller, fixture.source(900, "0 2002 4 0 0 0 1234"), "Source");
    ZScriptedAlerts alerts;
    alerts.ZqueueAnswer(1);
    const auto done = preCompile(*smaller, &device, true);
    EXPECT_FALSE(done.result);
    EXPECT_EQ(done.text, "Design exceed device limit. Please reduce design and try again.");
    ASSERT_EQ(alerts.shown.size(), 2u);
    EXPECT_EQ(alerts.shown[0].text, message(265));
    EXPECT_EQ(alerts.shown[1].kind, ZAlertHandler::Kind::warnOkCancel);
    EXPECT_EQ(alerts.shown[1].text, "Design memory requirement is higher than device maximum.\n\nDesign memory : "
                                    "Data Mem A 0% : Data Mem B 100.1% : Program Mem A 57.1429% : Program Mem B 0% : "
                                    "Instruction Mem A 0% : Instruction Mem B 0% : External Mem 41.1333%\n\n"
                                        + message(268));
}

//==============================================================================
TEST(ZSchematicPreCompileTest, aMissingDeviceOrAnUnsequencedModuleIsAnInternalError)
{
    PreCompileFixture fixture;
    struct Case
    {
        const char* what;
        bool withDevice;
        bool loop;
        const char* code;
        const char* logLine;
    };
    const Case cases[] = {
        { "no device", false, false, "SCH0001", "ZSchematicContainer::zpreCompileSchematic: Null device passed in. Abort!" },
        { "a loop and a module it feeds", true, true, "SCH0002", "ZSchematicContainer::zpreCompileSchematic: Invalid Sequence!" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        auto schematic = PreCompileFixture::schematic(1, 2, 1000);
        const int process = fixture.process(10);
        auto* source = PreCompileFixture::add(*schematic, fixture.source(10), "Source");
        auto* first = PreCompileFixture::add(*schematic, process, "First");
        auto* second = PreCompileFixture::add(*schematic, fixture.process(10, 2), "Second");
        auto* fed = PreCompileFixture::add(*schematic, process, "Fed");
        ASSERT_NE(connect(*source, 0, *second, 0), nullptr);
        ASSERT_NE(connect(*second, 0, *fed, 0), nullptr);
        if (c.loop)
        {
            ASSERT_NE(connect(*first, 0, *second, 1), nullptr);
            ASSERT_NE(connect(*fed, 0, *first, 0), nullptr);
        }

        ZTestSchematicCompileDevice device;
        ZLogCapture log;
        const auto done = preCompile(*schematic, c.withDevice ? &device : nullptr, true, 0, "before\n");
        EXPECT_FALSE(done.result);
        EXPECT_EQ(done.status, 2);
        EXPECT_EQ(done.text, "before\nInternal Error. Code=" + juce::String(c.code) + "\n");
        EXPECT_TRUE(logged(log, c.logLine));
        EXPECT_TRUE(done.allocatorsCleared || ! c.loop);
        if (c.loop)
        {
            // Only the source was listed; the loop and what it feeds kept hop count -1.
            EXPECT_EQ(names(done.run.sequence), "Source");
            EXPECT_EQ(first->ZgetHopCount(), -1);
            EXPECT_EQ(fed->ZgetHopCount(), -1);
        }
    }
}

TEST(ZSchematicPreCompileTest, anExhaustedBufferAllocatorFailsTheCompile)
{
    PreCompileFixture fixture;
    // The Quarvine layout of these counts leaves three shared audio buffers (65521 to 65523):
    // sources feeding one mixer hold one each until the mixer runs.
    ZTestSchematicCompileDevice device;
    device.maxAudioIO = 32000;
    device.maxNetworkIO = 0;
    device.maxReservedIO = 1519;
    for (const int sources : { 3, 4 })
    {
        SCOPED_TRACE(sources);
        auto schematic = PreCompileFixture::schematic(0, 1, 100000);
        auto* mixer = PreCompileFixture::add(*schematic, fixture.process(1, 4), "Mixer");
        const int source = fixture.source(1);
        for (int i = 0; i < sources; ++i)
        {
            ASSERT_NE(connect(*PreCompileFixture::add(*schematic, source, "S" + juce::String(i)), 0, *mixer, i), nullptr);
        }

        ZLogCapture log;
        const auto done = preCompile(*schematic, &device, true, 0, "before\n");
        const bool fits = sources == 3;
        EXPECT_EQ(done.result, fits);
        EXPECT_EQ(done.status, fits ? 0 : 2);
        EXPECT_EQ(done.text, fits ? juce::String("before\n") : "before\n" + message(64) + "\n");
        EXPECT_EQ(logged(log, "ZSchematicContainer::zpreCompileSchematic: IO buffers exhausted!"), ! fits);
        EXPECT_EQ(logged(log, "ZUniqueAudioIOBufferID::ZgetNextIOBufferID: Object ID exceed maximum count"), ! fits);
    }
}

//==============================================================================
// Placement over cores, called directly with a sequence in child order: figures in percent of a
// core (MIPS 1000 unless told; reserve 150 for type 1, 129 for type 0).
TEST(ZSchematicPreCompileTest, modulesArePlacedByBalanceMemoryAndOutputs)
{
    PreCompileFixture fixture;
    enum Role
    {
        plain,
        source,
        output,
        sourceAndOutput
    };
    struct Module
    {
        Role role;
        int mips;
        int memoryB;
    };
    struct Case
    {
        const char* what;
        int dspType;
        int cores;
        juce::uint32 coreMIPS;
        std::vector<Module> modules;
        std::vector<int> expectedCores;
        std::vector<int> expectedNumbers;
        std::vector<double> expectedMIPS;
        std::vector<double> expectedMemoryB;
    };
    const Case cases[] = {
        { "the core fills to the balance target, then to the core MIPS", 1, 2, 1000,
          { { plain, 300, 0 }, { plain, 300, 0 }, { plain, 300, 0 }, { plain, 300, 0 } },
          { 0, 0, 1, 1 }, { 0, 1, 4096, 4097 }, { 75.0, 75.0 }, { 0.0, 0.0 } },
        { "above the balance target a module moves when the later cores hold the rest", 1, 2, 1000,
          { { plain, 200, 0 }, { plain, 200, 0 }, { plain, 200, 0 }, { plain, 200, 0 }, { plain, 200, 0 } },
          { 0, 0, 0, 1, 1 }, { 0, 1, 2, 4096, 4097 }, { 75.0, 55.0 }, { 0.0, 0.0 } },
        { "and stays when they cannot hold the memory still to place", 1, 2, 1000,
          { { plain, 400, 0 }, { plain, 400, 0 }, { plain, 10, 600 }, { plain, 10, 600 } },
          { 0, 0, 0, 1 }, { 0, 1, 2, 4096 }, { 96.0, 16.0 }, { 60.0, 60.0 } },
        { "a full memory moves a module", 1, 2, 1000,
          { { plain, 0, 400 }, { plain, 0, 400 }, { plain, 0, 400 } },
          { 0, 0, 1 }, { 0, 1, 4096 }, { 15.0, 15.0 }, { 80.0, 40.0 } },
        { "outputs go to the last core; the skipped core shows its reserve", 1, 3, 1800,
          { { source, 100, 0 }, { output, 100, 0 } },
          { 0, 2 }, { 0, 8192 }, { 370.0 / 18.0, 15.0, 370.0 / 18.0 }, { 0.0, 0.0, 0.0 } },
        { "type 0 keeps 12.9 % of 1000 MIPS in reserve", 0, 3, 1000,
          { { source, 100, 0 }, { output, 100, 0 } },
          { 0, 2 }, { 0, 8192 }, { 22.9, 12.9, 22.9 }, { 0.0, 0.0, 0.0 } },
        { "cores the design never reaches show the reserve in percent too", 1, 3, 1800,
          { { source, 100, 0 } }, { 0 }, { 0 }, { 370.0 / 18.0, 15.0, 15.0 }, { 0.0, 0.0, 0.0 } },
        { "and so on type 0", 0, 2, 1000, { { source, 100, 0 } }, { 0 }, { 0 }, { 22.9, 12.9 }, { 0.0, 0.0 } },
        { "a source that is also an output stays", 1, 2, 1000,
          { { source, 100, 0 }, { sourceAndOutput, 100, 0 } }, { 0, 0 }, { 0, 1 }, { 35.0, 15.0 }, { 0.0, 0.0 } },
        { "outputs on the last core stay there", 1, 2, 1000,
          { { source, 100, 0 }, { output, 100, 0 }, { output, 100, 0 } },
          { 0, 1, 1 }, { 0, 4096, 4097 }, { 25.0, 35.0 }, { 0.0, 0.0 } },
        { "a processor without MIPS gives usages of 0", 1, 2, 0,
          { { plain, 300, 0 }, { output, 300, 0 } }, { 0, 1 }, { 0, 4096 }, { 0.0, 0.0 }, { 0.0, 0.0 } },
        { "one core takes everything", 1, 1, 1000,
          { { output, 600, 0 }, { plain, 600, 0 } }, { 0, 0 }, { 0, 1 }, { 135.0 }, { 0.0 } },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        auto schematic = PreCompileFixture::schematic(c.dspType, c.cores, c.coreMIPS, { 0, 1000, 0, 0, 0, 0, 0 });
        juce::Array<ZDSPCompilableComponent*> sequence;
        for (const auto& m : c.modules)
        {
            const char* attributes[] = { "", " IS_SIGNAL_SOURCE=\"TRUE\"", " IS_SIGNAL_OUTPUT=\"TRUE\"",
                                         " IS_SIGNAL_SOURCE=\"TRUE\" IS_SIGNAL_OUTPUT=\"TRUE\"" };
            const int type = fixture.define("TSTMOD_" + std::to_string(sequence.size()), 1, 1, m.mips,
                                              "0 " + std::to_string(m.memoryB), attributes[m.role]);
            sequence.add(PreCompileFixture::add(*schematic, type, "M" + juce::String(sequence.size())));
        }

        schematic->ZmarkResourcesDirty();
        bool failed = true;
        juce::String text = "untouched";
        schematic->zassignModulesToCores(true, 1, 0, sequence, failed, text);
        EXPECT_FALSE(failed);
        EXPECT_EQ(text, "untouched");
        EXPECT_FALSE(schematic->ZareResourcesDirty());
        for (int i = 0; i < sequence.size(); ++i)
        {
            SCOPED_TRACE(i);
            EXPECT_EQ(sequence[i]->ZgetCore(), c.expectedCores[(size_t) i]);
            EXPECT_EQ(sequence[i]->ZgetModuleSequenceNumber(), c.expectedNumbers[(size_t) i]);
        }
        for (int core = 0; core < c.cores; ++core)
        {
            SCOPED_TRACE("core " + std::to_string(core));
            EXPECT_NEAR(schematic->ZgetMIPSUsage(core), c.expectedMIPS[(size_t) core], 1e-9);
            EXPECT_NEAR(schematic->ZgetMemoryUsage(core, 1), c.expectedMemoryB[(size_t) core], 1e-9);
        }

        // Current figures: a second call does nothing.
        sequence.getFirst()->ZsetCore(7);
        schematic->zassignModulesToCores(true, 1, 0, sequence, failed, text);
        EXPECT_EQ(sequence.getFirst()->ZgetCore(), 7);
    }
}

// Two modules of a type per core: five modules of it fill three cores as 2, 2, 1; a seventh is one
// too many for the last core.
TEST(ZSchematicPreCompileTest, thePerCoreLimitOpensTheNextCoreAndFailsOnTheLast)
{
    PreCompileFixture fixture;
    struct Case
    {
        int modules;
        std::vector<int> expectedCores;
        bool passes;
    };
    const Case cases[] = {
        { 5, { 0, 0, 1, 1, 2 }, true },
        { 6, { 0, 0, 1, 1, 2, 2 }, true },
        { 7, { 0, 0, 1, 1, 2, 2, 2 }, false },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.modules);
        const int limited = fixture.define("TSTLIM_0", 0, 1, 10, "0", " IS_SIGNAL_SOURCE=\"TRUE\" LIMITED_OBJ=\"TRUE\"",
                                             " PER_CORE_LIMIT=\"2\"");
        auto schematic = PreCompileFixture::schematic(1, 3, 1000);
        for (int i = 0; i < c.modules; ++i)
            PreCompileFixture::add(*schematic, limited, "L" + juce::String(i + 1));

        ZTestSchematicCompileDevice device;
        ZScriptedAlerts alerts;
        const auto done = preCompile(*schematic, &device, true, 0, "before\n");
        EXPECT_EQ(done.result, c.passes);
        EXPECT_EQ(done.status, c.passes ? 0 : 2);
        EXPECT_EQ(done.text, c.passes ? juce::String("before\n")
                                      : "Too Many DSP module of type :TSTLIM_0. Please reduce the number of DSP module "
                                        "of this type.");
        EXPECT_TRUE(alerts.shown.empty());
        ASSERT_EQ(done.run.sequence.size(), c.modules);
        std::vector<int> cores;
        for (auto* module : done.run.sequence)
            cores.push_back(module->ZgetCore());
        EXPECT_EQ(cores, c.expectedCores);
        EXPECT_EQ(done.run.sequence[2]->ZgetModuleSequenceNumber(), 4096);
        EXPECT_EQ(done.run.sequence[4]->ZgetModuleSequenceNumber(), 8192);
    }
}

//==============================================================================
// source -> process -> output: the source and the process fill core 0, the output goes to the last
// core, so the process's output buffer crosses cores.
TEST(ZSchematicPreCompileTest, buffersThatCrossCoresAreRenumberedAndCostMIPS)
{
    PreCompileFixture fixture;
    for (const int cores : { 1, 2 })
    {
        SCOPED_TRACE(cores);
        auto schematic = PreCompileFixture::schematic(1, cores, 2000);
        auto* source = PreCompileFixture::add(*schematic, fixture.source(300), "Source");
        auto* process = PreCompileFixture::add(*schematic, fixture.process(300), "Process");
        auto* output = PreCompileFixture::add(*schematic, fixture.output(10), "Output");
        ASSERT_NE(connect(*source, 0, *process, 0), nullptr);
        ASSERT_NE(connect(*process, 0, *output, 0), nullptr);

        ZTestSchematicCompileDevice device;
        const auto done = preCompile(*schematic, &device, true);
        ASSERT_TRUE(done.result);
        EXPECT_EQ(names(done.run.sequence), "Source Process Output");
        EXPECT_EQ(done.entryAudioID, 4098);
        // The process takes its buffer before it lets the source's go.
        EXPECT_EQ(outputBuffer(*source), 4098);
        EXPECT_EQ(outputBuffer(*process), 4099);
        EXPECT_EQ(done.run.nextFreeAudioID, 4099);
        EXPECT_EQ(done.run.nextFreeLogicID, 4098);
        EXPECT_EQ(schematic->ZgetAudioIOBufferCount(), 4);
        EXPECT_EQ(schematic->ZgetLogicIOBufferCount(), 3);
        EXPECT_EQ(output->ZgetCore(), cores - 1);

        const ZSchematicContainer::BufferRemap reserved { { 4096, 4096 }, { 4097, 4097 } };
        EXPECT_EQ(done.run.logicMap, reserved);
        if (cores == 1)
        {
            EXPECT_FALSE(done.run.remapped);
            EXPECT_EQ(done.run.highestInterCoreAudio, 4099);
            EXPECT_EQ(done.run.highestInterCoreLogic, 4098);
            EXPECT_EQ(done.run.audioMap, reserved);
            EXPECT_DOUBLE_EQ(schematic->ZgetMIPSUsage(0), (300.0 + 610.0) * 100.0 / 2000.0);
        }
        else
        {
            // The crossing buffer is numbered first, from the id the design started at; then every
            // other output.
            EXPECT_TRUE(done.run.remapped);
            EXPECT_EQ(done.run.highestInterCoreAudio, 4098);
            EXPECT_EQ(done.run.highestInterCoreLogic, 4097);
            EXPECT_EQ(done.run.audioMap, (ZSchematicContainer::BufferRemap {
                                             { 4096, 4096 }, { 4097, 4097 }, { 4098, 4099 }, { 4099, 4098 } }));
            // One crossing buffer costs 300 MIPS (15 % of a core) on every core.
            EXPECT_DOUBLE_EQ(schematic->ZgetMIPSUsage(0), 900.0 * 100.0 / 2000.0 + 15.0);
            EXPECT_DOUBLE_EQ(schematic->ZgetMIPSUsage(1), 310.0 * 100.0 / 2000.0 + 15.0);
        }
    }
}

TEST(ZSchematicPreCompileTest, systemModulesTakeFixedNumbersAndBufferCountsFollowTheDSPType)
{
    PreCompileFixture fixture;
    struct Case
    {
        int dspType;
        int maxAudioIO;
        std::vector<int> systemNumbers; // hardware, system, second-core system, CPU
        juce::uint16 nextFreeAudio;
        int audioBuffers;
        int logicBuffers;
    };
    // The Quarvine layout of the test device (64, 32, 8 and 64, 32, 8) shares from 202.
    const Case cases[] = {
        { 0, 64, { 513, 511, 0, 514 }, 202, 203, 203 },
        { 1, 64, { 1025, 1023, 5119, 1026 }, 4098, 3, 3 },
        { 2, 64, { 1025, 1023, 5119, 1026 }, 4098, 3, 3 },
        // The next free id is raised above the device's own audio and network buffers.
        { 1, 5000, { 1025, 1023, 5119, 1026 }, 5033, 938, 3 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.dspType) + " " + std::to_string(c.maxAudioIO));
        const int system = fixture.define("TSTSYS_0", 1, 1, 0);
        const auto wrap = [system](const char* wrapper, int id)
        {
            return std::string("<") + wrapper + "><COMPONENT DEF_ID=\"" + std::to_string(system) + "\" COMP_ID=\""
                 + std::to_string(id) + "\"/></" + wrapper + ">";
        };
        auto schematic = PreCompileFixture::schematic(c.dspType, 1, 100000, {},
                                                      wrap("HW_COMP", 2) + wrap("SYS_COMP", 3) + wrap("SYS_COMP_CORE2", 4)
                                                          + wrap("CPU_COMP", 1));
        auto* source = PreCompileFixture::add(*schematic, fixture.source(1), "Source");
        ASSERT_NE(connect(*source, 0, *PreCompileFixture::add(*schematic, fixture.output(1), "Output"), 0), nullptr);

        ZTestSchematicCompileDevice device;
        device.maxAudioIO = c.maxAudioIO;
        const auto done = preCompile(*schematic, &device, true);
        ASSERT_TRUE(done.result);
        const std::vector<int> numbers { schematic->ZgetHardwareModule()->ZgetModuleSequenceNumber(),
                                         schematic->ZgetSystemModule()->ZgetModuleSequenceNumber(),
                                         schematic->ZgetSecondSystemModule()->ZgetModuleSequenceNumber(),
                                         schematic->ZgetCPUModule()->ZgetModuleSequenceNumber() };
        EXPECT_EQ(numbers, c.systemNumbers);
        EXPECT_EQ(done.run.nextFreeAudioID, c.nextFreeAudio);
        EXPECT_EQ(schematic->ZgetAudioIOBufferCount(), c.audioBuffers);
        EXPECT_EQ(schematic->ZgetLogicIOBufferCount(), c.logicBuffers);
        EXPECT_EQ(done.run.moduleCounter, 2);
        EXPECT_EQ(done.run.pinCounter, 6) << "each module: its points both ways plus 1";
    }
}

//==============================================================================
// The hardware module of a phantom-powered device counts its active LIMIT parameters.
TEST(ZSchematicPreCompileTest, phantomPowerAboveTheMaximumWarnsEvenInThePrecheck)
{
    PreCompileFixture fixture;
    struct Case
    {
        const char* what;
        std::optional<int> maximum;
        int active;
        bool report;
        int statusBefore;
        double figure;
        int statusAfter;
    };
    const Case cases[] = {
        { "a device without phantom power", std::nullopt, 4, true, 0, -1.0, 0 },
        { "a definition without a maximum", 0, 4, true, 0, -1.0, 0 },
        { "within the maximum", 4, 2, true, 0, 50.0, 0 },
        { "at the maximum", 4, 4, true, 0, 100.0, 0 },
        { "above it on a compile", 2, 3, true, 0, 150.0, 1 },
        { "above it on a precheck", 2, 3, false, 0, 150.0, 1 },
        { "a failure already reported stays", 2, 3, true, 2, 150.0, 2 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        const int hardware = fixture.define("TSTHW__0", 1, 1, 0, "0", "", "",
                                              R"(<DSP_PARAMETER ID="8" NAME="Phantom" VT="1" D_MIN="0" D_MAX="1" DEFAULT="0" MODTYPE="3" DUPLICATE_POLICY="CHANNEL" LIMIT="TRUE"></DSP_PARAMETER>)");
        auto schematic = PreCompileFixture::schematic(1, 1, 1000, {},
                                                      "<HW_COMP><COMPONENT DEF_ID=\"" + std::to_string(hardware)
                                                          + "\" COMP_ID=\"2\" NUM_IN=\"4\"/></HW_COMP>");
        auto* hardwareModule = schematic->ZgetHardwareModule();
        ASSERT_NE(hardwareModule, nullptr);
        for (int channel = 0; channel < c.active; ++channel)
        {
            ASSERT_TRUE(hardwareModule->ZsetCurrentValue(ZSchematicTest::address(3, channel, 0, 8), 1));
        }
        ASSERT_EQ(schematic->ZgetPhantomPowerCount(), c.active);
        // A design far above every limit: the precheck shows no MIPS or memory box for it.
        PreCompileFixture::add(*schematic, fixture.source(c.report ? 10 : 5000), "Source");

        ZTestSchematicCompileDevice device;
        device.name = "Stage Left";
        device.phantomMaximum = c.maximum;
        ZScriptedAlerts alerts;
        const auto done = preCompile(*schematic, &device, c.report, c.statusBefore, "before\n");
        EXPECT_TRUE(done.result);
        EXPECT_EQ(done.status, c.statusAfter);
        EXPECT_EQ(done.text, "before\n");
        EXPECT_DOUBLE_EQ(schematic->ZgetPhantomFigure(), c.figure);
        const bool warned = c.figure > 100.0;
        ASSERT_EQ(alerts.shown.size(), warned ? 1u : 0u);
        if (warned)
        {
            EXPECT_EQ(alerts.shown[0].kind, ZAlertHandler::Kind::warnOkCancel);
            EXPECT_EQ(alerts.shown[0].text, "Device Stage Left\n" + message(495));
        }
    }
}

//==============================================================================
// The order by hop count asks the modules for their buffers exactly as one pass per level over the
// children would: the same sequence, the same buffers. Fan-out, a module two levels behind one of
// its inputs, outputs, and a reference feedback (listed at level 1 and again with the outputs).
TEST(ZSchematicPreCompileTest, sequencingByLevelMatchesOnePassPerLevel)
{
    PreCompileFixture fixture;
    const int source = fixture.source(1);
    const int process = fixture.process(1);
    const int mixer = fixture.process(1, 2);
    const int output = fixture.output(1);
    const int feedbackOutput = fixture.define("TSTFBO_0", 1, 0, 1, "0", " IS_SIGNAL_OUTPUT=\"TRUE\"");

    const auto build = [&](std::vector<ZDSPCompilableComponent*>& modules)
    {
        auto schematic = PreCompileFixture::schematic(1, 1, 100000);
        const auto add = [&](int type, const char* name)
        {
            modules.push_back(PreCompileFixture::add(*schematic, type, name));
            return modules.back();
        };
        // Child order differs from signal order on purpose.
        auto* out1 = add(output, "Out1");
        auto* mix = add(mixer, "Mix");
        auto* p2 = add(process, "P2");
        auto* s1 = add(source, "S1");
        auto* p1 = add(process, "P1");
        auto* s2 = add(source, "S2");
        auto* out2 = add(output, "Out2");
        auto* p3 = add(process, "P3");
        auto feedback = make<ZDSPFeedbackModuleComponent>(64000, schematic.get());
        feedback->ZsetName("Feedback");
        feedback->ZsetInputChannelCount(1);
        feedback->ZreConstructIOPointsFromDefinition();
        auto* fb = schematic->ZadoptChild(std::move(feedback));
        modules.push_back(fb);
        auto* fbOut = add(feedbackOutput, "FbOut");
        connect(*s1, 0, *p1, 0);
        connect(*p1, 0, *p2, 0);
        connect(*p2, 0, *mix, 0);
        connect(*s2, 0, *mix, 1);
        connect(*s2, 0, *p3, 0);
        connect(*mix, 0, *out1, 0);
        connect(*p3, 0, *out2, 0);
        connect(*fb, 0, *fbOut, 0);
        return schematic;
    };

    // By level, through the pre-compile.
    std::vector<ZDSPCompilableComponent*> byLevel;
    auto first = build(byLevel);
    ZTestSchematicCompileDevice device;
    const auto done = preCompile(*first, &device, false);

    // One pass per level over the children, after the same initialisation and hop counts.
    std::vector<ZDSPCompilableComponent*> byPass;
    auto second = build(byPass);
    ZDSPCompileSetup setup(device);
    ZSchematicContainer::CompileRun run;
    ASSERT_TRUE(setup.Zselect(1, false, run.audioMap, run.logicMap));
    ZScopedIOBufferAllocators current(setup.ZgetAudio(), setup.ZgetLogic());
    run.nextFreeAudioID = setup.ZgetNextFreeAudioID();
    run.nextFreeLogicID = setup.ZgetNextFreeLogicID();
    for (auto* module : byPass)
        module->ZcompileInitialization(run.moduleCounter, run.pinCounter);
    for (auto* module : byPass)
        if (module->ZisSignalSourceModule() || module->ZhasNoConnectedInput())
            module->ZcompileHopCount();
    for (auto* module : byPass)
        if (module->ZisSignalOutputModule())
            module->ZsetHopCount(run.moduleCounter);
    int sequenced = 0;
    for (int pass = 1; pass <= run.moduleCounter && sequenced < run.moduleCounter; ++pass)
        for (auto* module : byPass)
            module->ZassignCoreIOBuffers(pass, run.sequence, sequenced, run.nextFreeAudioID, run.nextFreeLogicID);

    EXPECT_EQ(names(done.run.sequence), names(run.sequence));
    EXPECT_EQ(done.run.sequence.size(), sequenced);
    EXPECT_EQ(done.run.nextFreeAudioID, run.nextFreeAudioID);
    for (size_t i = 0; i < byLevel.size(); ++i)
    {
        SCOPED_TRACE(byLevel[i]->ZgetName());
        EXPECT_EQ(byLevel[i]->ZgetHopCount(), byPass[i]->ZgetHopCount());
        for (int point = 0; point < byLevel[i]->ZgetNumOutputPoints(); ++point)
        {
            EXPECT_EQ(outputBuffer(*byLevel[i], point), outputBuffer(*byPass[i], point));
        }
    }

    // The feedback is a source and an output: its outputs are written first, its inputs read last,
    // one record each; it counts as two modules, so the sequence is complete.
    EXPECT_TRUE(done.result);
    EXPECT_EQ(done.run.moduleCounter, 11);
    EXPECT_EQ(names(done.run.sequence), "S1 S2 Feedback P1 P3 P2 Mix Out1 Out2 Feedback FbOut");
}
