#include "app/ZSystemSettings.h"
#include "dspdata/ZDSPKelbrandorNetlist.h"
#include "dspdata/ZDSPKelbrandorPreset.h"
#include "dspdata/ZDSPZanvor3rdPartyControlConfig.h"
#include "dspdata/ZDSPTolvenNetlist.h"
#include "schematic/ZAWDSPModuleComponent.h"
#include "schematic/ZDSPCompilableComponent.h"
#include "schematic/ZKelbrandorSchematicContainer.h"

#include "../model/ZLogCapture.h"
#include "../model/ZModelTestSupport.h"
#include "ZSchematicTestSupport.h"
#include "ZTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace ZModelTest;
using ZSchematicTest::logged;

namespace
{
std::unique_ptr<ZKelbrandorSchematicContainer> kelbrandorSchematic()
{
    return make<ZKelbrandorSchematicContainer>(ZKelbrandorSchematicContainer::definitionId);
}

/** An AW module whose definition name is given, as a user library may name a definition. */
class TestNamedAWModule : public ZAWDSPModuleComponent
{
public:
    explicit TestNamedAWModule(juce::String name) : definitionName(std::move(name)) {}
    juce::String ZgetDefinitionName() const override { return definitionName; }

private:
    juce::String definitionName;
};

/** A pure-AW two-core Kelbrandor schematic (needs the seed catalogue). */
std::unique_ptr<ZKelbrandorSchematicContainer> loadedKelbrandorSchematic()
{
    auto schematic = kelbrandorSchematic();
    const auto element = parse(R"(<KELBRANDOR_SCHEMATIC DEF_ID="130028" DSP_TYPE="2" NUM_DSP_CORE="2" PURE_AW="TRUE"/>)");
    EXPECT_TRUE(element != nullptr && schematic->ZloadXML(*element));
    schematic->ZsetDeviceResources(2000, { 65536, 65536, 32768, 32768, 0, 0, 16777216 }, 256, 128, { 0, 1 });
    return schematic;
}

template <typename Module>
Module* addModule(ZSchematicContainer& schematic, int definitionId)
{
    auto created = make<Module>(definitionId, &schematic);
    EXPECT_NE(created, nullptr) << definitionId;
    if (created == nullptr)
        return nullptr;
    created->ZreConstructIOPointsFromDefinition();
    return schematic.ZadoptChild(std::move(created));
}

juce::String storedDesign(const juce::String& name)
{
    return ZSystemSettings::Zget().ZgetApplicationDataFolder() + "/AWSchematicStore/" + name + ".awb";
}
} // namespace

//==============================================================================
TEST(ZKelbrandorSchematicTest, savedAsItsOwnElementWithPureAWOnlyWhenSet)
{
    auto schematic = kelbrandorSchematic();
    ASSERT_NE(schematic, nullptr);
    EXPECT_EQ(schematic->ZgetElementTag(), "KELBRANDOR_SCHEMATIC");
    EXPECT_FALSE(schematic->ZisPureAW());

    const auto clear = written(*schematic);
    EXPECT_EQ(juce::String(clear).trimStart().upToFirstOccurrenceOf(" ", false, false), "<KELBRANDOR_SCHEMATIC");
    EXPECT_EQ(clear.find("PURE_AW"), std::string::npos) << clear;

    schematic->ZsetPureAW(true);
    const auto set = written(*schematic);
    EXPECT_NE(set.find(" PURE_AW=\"TRUE\""), std::string::npos) << set;
    EXPECT_EQ(xmllintComplaint(set), "");

    // Only the exact text sets the flag.
    struct Case
    {
        const char* attribute;
        bool pureAW;
    };
    const Case cases[] = { { " PURE_AW=\"TRUE\"", true }, { " PURE_AW=\"true\"", false }, { " PURE_AW=\"1\"", false },
                           { " PURE_AW=\"\"", false }, { "", false } };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.attribute);
        auto loaded = kelbrandorSchematic();
        loaded->ZsetPureAW(! c.pureAW);
        const auto element = parse(std::string("<KELBRANDOR_SCHEMATIC DEF_ID=\"130028\" DSP_TYPE=\"2\"") + c.attribute + "/>");
        ASSERT_NE(element, nullptr);
        ASSERT_TRUE(loaded->ZloadXML(*element));
        EXPECT_EQ(loaded->ZisPureAW(), c.pureAW);
        EXPECT_EQ(loaded->ZgetDSPType(), 2);
    }

    // What is written loads back as it was.
    auto reloaded = kelbrandorSchematic();
    const auto element = parse(set);
    ASSERT_NE(element, nullptr);
    ASSERT_TRUE(reloaded->ZloadXML(*element));
    EXPECT_TRUE(reloaded->ZisPureAW());
    EXPECT_EQ(written(*reloaded), set);
}

TEST(ZKelbrandorSchematicTest, anAWModuleAndTheModuleAfterItReachThePerCoreLimitUnlessPureAW)
{
    auto schematic = kelbrandorSchematic();
    ZAWDSPModuleComponent aw;
    ZDSPCompilableComponent plain;
    const ZSchematicContainer::CostBook book;

    // 'A' an AW module, 'p' an ordinary one, '|' a new pass (the marker is cleared).
    struct Case
    {
        bool pureAW;
        const char* modules;
        const char* reached;
    };
    const Case cases[] = {
        { false, "pApppAAp", "-yy--yy-" },
        { false, "A|p", "y-" },
        // The marker of one AW module is cleared by the next, which sets it again.
        { false, "AAApp", "yyyy-" },
        // Pure AW: the ordinary per-core limits only (no limited definition here).
        { true, "pApAAp", "------" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.modules);
        schematic->ZsetPureAW(c.pureAW);
        schematic->zbeginCoreAssignment();
        std::string reached;
        for (const char* m = c.modules; *m != 0; ++m)
        {
            if (*m == '|')
                schematic->zbeginCoreAssignment();
            else
                reached += schematic->zisPerCoreLimitReached(*m == 'A' ? static_cast<ZDSPCompilableComponent&>(aw) : plain, book)
                               ? 'y'
                               : '-';
        }
        EXPECT_EQ(reached, c.reached);
    }
}

TEST(ZKelbrandorSchematicTest, theDesignPathNamesTheFirstAWModuleOfTheCompileOrder)
{
    ZDSPCompilableComponent plain;
    TestNamedAWModule second("SecondDesign"), first("FirstDesign");
    EXPECT_EQ(ZKelbrandorSchematicContainer::ZgetAWDesignPath({ &plain, &first, &plain, &second }),
              storedDesign("FirstDesign"));
    EXPECT_EQ(ZKelbrandorSchematicContainer::ZgetAWDesignPath({ &second, &first }), storedDesign("SecondDesign"));
    EXPECT_EQ(ZKelbrandorSchematicContainer::ZgetAWDesignPath({ &plain }), "");
    EXPECT_EQ(ZKelbrandorSchematicContainer::ZgetAWDesignPath({}), "");
}

TEST(ZKelbrandorSchematicTest, aDefinitionNameThatIsNoPlainFileNameGivesNoPath)
{
    // Names come from user library files: none may lead out of the store.
    const char* const names[] = { "../../etc/passwd", "..", "sub/design", "sub\\design", "C:design", "line\nbreak",
                                  "tab\tname", "" };
    for (const auto* name : names)
    {
        SCOPED_TRACE(name);
        TestNamedAWModule module(name);
        ZLogCapture log;
        EXPECT_EQ(ZKelbrandorSchematicContainer::ZgetAWDesignPath({ &module }), "");
        const auto lines = log.lines();
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0].rfind("ZKelbrandorSchematicContainer::ZgetAWDesignPath: Definition name is not a plain file "
                                 "name, no design path : ",
                                 0),
                  0u)
            << lines[0];
        // The log line stays one line.
        EXPECT_EQ(lines[0].find('\n'), std::string::npos);
    }
    // Dots inside a name are no way out.
    TestNamedAWModule dotted("Room..v2");
    EXPECT_EQ(ZKelbrandorSchematicContainer::ZgetAWDesignPath({ &dotted }), storedDesign("Room..v2"));
}

TEST(ZKelbrandorSchematicTest, aNetlistOfAnotherFamilyIsRefusedUntouched)
{
    auto schematic = kelbrandorSchematic();
    ZDSPTolvenNetlist netlist;
    netlist.ZinitializeNetlistHeader(77, 2);
    juce::uint32 size = 0;
    const auto* image = netlist.ZgetImageBuffer(size);
    const juce::MemoryBlock before(image, size);
    const auto positionBefore = netlist.ZgetNetlistPos(0);

    ZSchematicContainer::CompileRun run;
    ZLogCapture log;
    int status = 0;
    juce::String text;
    EXPECT_FALSE(schematic->zgenerateSchematicNetlist(nullptr, run, &netlist, status, text));
    EXPECT_EQ(status, 2);
    EXPECT_EQ(text, "Internal Error. Code=SCH0003\n");
    EXPECT_TRUE(logged(log, "ZKelbrandorSchematicContainer::zgenerateSchematicNetlist: Not a Kelbrandor netlist. Abort!"));
    image = netlist.ZgetImageBuffer(size);
    EXPECT_EQ(juce::MemoryBlock(image, size), before);
    EXPECT_EQ(netlist.ZgetNetlistPos(0), positionBefore);
}

TEST(ZKelbrandorSchematicTest, theCompileRecordsTheDesignOfTheFirstAWModuleItCompiles)
{
    ZSchematicTest::ScopedCatalogue catalogue;
    ZTestAppDataFolder folder;
    auto device = ZSchematicTest::catalogueCompileDevice("KELBRANDOR_DSPC");
    struct Case
    {
        const char* name;
        const char* path; // below the store; empty for none
    };
    const Case cases[] = { { "two AW modules", "ToneCtl" }, { "no AW module", "" } };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        auto schematic = loadedKelbrandorSchematic();
        if (c.path[0] != 0)
        {
            // The scaler comes first among the children, but the tone control feeds it.
            auto* scaler = addModule<ZAWDSPModuleComponent>(*schematic, 2067);
            auto* tone = addModule<ZAWDSPModuleComponent>(*schematic, 2057);
            ASSERT_TRUE(scaler != nullptr && tone != nullptr);
            ASSERT_NE(connect(*tone, 0, *scaler, 0), nullptr);
        }
        else
        {
            ASSERT_NE(addModule<ZDSPCompilableComponent>(*schematic, 5), nullptr);
        }

        ZDSPKelbrandorNetlist::Ptr netlist = new ZDSPKelbrandorNetlist();
        netlist->ZinitializeNetlistHeader(77, 2);
        ZDSPKelbrandorPreset::Ptr presets = new ZDSPKelbrandorPreset();
        presets->ZinitializePresets(77);
        ZDSPTolven3rdPartyControlConfig thirdParty;
        thirdParty.ZallocateConfigData();
        int status = 0;
        juce::String text;
        ASSERT_TRUE(schematic->ZcompileSchematic(&device, netlist.get(), presets.get(), &thirdParty, status, text)) << text;
        EXPECT_EQ(netlist->ZgetAWDesignPath(), c.path[0] != 0 ? storedDesign(c.path) : juce::String());
    }

    // Another family's netlist: the compile refuses it before the pre-compile and leaves it as it
    // was.
    auto schematic = loadedKelbrandorSchematic();
    addModule<ZAWDSPModuleComponent>(*schematic, 2057);
    ZDSPTolvenNetlist::Ptr tolven = new ZDSPTolvenNetlist();
    tolven->ZinitializeNetlistHeader(77, 2);
    juce::uint32 size = 0;
    const auto* image = tolven->ZgetImageBuffer(size);
    const juce::MemoryBlock before(image, size);
    ZDSPKelbrandorPreset::Ptr presets = new ZDSPKelbrandorPreset();
    presets->ZinitializePresets(77);
    int status = 0;
    juce::String text;
    EXPECT_FALSE(schematic->ZcompileSchematic(&device, tolven.get(), presets.get(), nullptr, status, text));
    EXPECT_EQ(status, 2);
    EXPECT_EQ(text, "Internal Error. Code=SCH0004\n");
    image = tolven->ZgetImageBuffer(size);
    EXPECT_EQ(juce::MemoryBlock(image, size), before);
}

TEST(ZKelbrandorSchematicTest, theCoreAssignmentGivesAnAWModuleACoreOfItsOwnUnlessPureAW)
{
    ZSchematicTest::ScopedCatalogue catalogue;
    auto device = ZSchematicTest::catalogueCompileDevice("KELBRANDOR_DSPC");
    struct Case
    {
        bool pureAW;
        const char* cores; // of gain, AW, gain (and gain) in compile order
    };
    // The AW module opens a core, and the module after it opens the next one. A pure-AW design
    // places them like any other (the last gain goes where the balance puts it).
    const Case cases[] = { { false, "0122" }, { true, "000" } };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.pureAW);
        auto schematic = kelbrandorSchematic();
        const auto element = parse(R"(<KELBRANDOR_SCHEMATIC DEF_ID="130028" DSP_TYPE="2" NUM_DSP_CORE="3"/>)");
        ASSERT_TRUE(element != nullptr && schematic->ZloadXML(*element));
        schematic->ZsetDeviceResources(2000, { 65536, 65536, 32768, 32768, 0, 0, 16777216 }, 256, 128, { 0, 1 });
        schematic->ZsetPureAW(c.pureAW);
        juce::Array<ZDSPCompilableComponent*> chain;
        for (const int type : { 5, 2067, 5, 5 })
        {
            auto* module = type == 5 ? addModule<ZDSPCompilableComponent>(*schematic, type)
                                     : static_cast<ZDSPCompilableComponent*>(addModule<ZAWDSPModuleComponent>(*schematic, type));
            ASSERT_NE(module, nullptr);
            if (! chain.isEmpty())
            {
                ASSERT_NE(connect(*chain.getLast(), 0, *module, 0), nullptr);
            }
            chain.add(module);
        }

        int status = 0;
        juce::String text;
        ASSERT_TRUE(schematic->ZcalculateIOBufferUsage(&device, status, text)) << text;
        std::string cores;
        for (auto* module : chain)
            cores += std::to_string(module->ZgetCore());
        EXPECT_EQ(cores.substr(0, std::strlen(c.cores)), c.cores) << cores;
    }
}
