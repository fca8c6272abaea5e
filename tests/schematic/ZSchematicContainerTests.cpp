#include "app/ZNamedResources.h"
#include "app/ZXMLFile.h"
#include "definitions/ZAWDSPDefinitionLibrary.h"
#include "definitions/ZDefinitionLibraryManager.h"
#include "definitions/ZObjectFactory.h"
#include "editors/ZSchematicEditor.h"
#include "model/ZDefinitionAccess.h"
#include "model/ZObjectPropertySet.h"
#include "schematic/ZAWDSPModuleComponent.h"
#include "schematic/ZDSPCompilableComponent.h"
#include "schematic/ZDSPIOModuleComponent.h"
#include "schematic/ZDSPPhysicalIOCardComponent.h"
#include "schematic/ZKelbrandorSchematicContainer.h"
#include "schematic/ZSchematicContainer.h"

#include "../model/ZLogCapture.h"
#include "../model/ZModelTestSupport.h"
#include "ZLinkedChainSchematic.h"
#include "ZSchematicTestSupport.h"
#include "ZTestSupport.h"

#include <gtest/gtest.h>

#include <functional>

using namespace ZModelTest;
using ZSchematicTest::logged;

namespace
{
constexpr int gainType = 5;
constexpr int limiterType = 21;
constexpr int roomCombinerType = 125;

using Catalogue = ZSchematicTest::ScopedCatalogue;

juce::File fixture(const char* name)
{
    return ZgetSourceTreeFolder().getChildFile("tests/schematic/fixtures").getChildFile(name);
}

std::unique_ptr<ZSchematicContainer> newSchematic()
{
    return make<ZSchematicContainer>(ZSchematicContainer::definitionId);
}

/** A schematic loaded from an element text (the SCHEMATIC element itself). */
std::unique_ptr<ZSchematicContainer> loadedSchematic(const std::string& text, bool& ok)
{
    auto schematic = newSchematic();
    const auto element = parse(text);
    ok = element != nullptr && schematic->ZloadXML(*element);
    return schematic;
}

std::string fileText(const juce::File& file)
{
    return file.loadFileAsString().toStdString();
}

/** What a comparison of two loaded schematics looks at: every child's and system module's element
    written with values, in order. */
/** The capacities the device of a family gives its schematic (those of the seed catalogue's
    Tolven two-core and Quarvine processors). */
void resourcesOf(int family, ZSchematicContainer& schematic)
{
    if (family == 1)
        ZSchematicTest::giveTolvenCapacities(schematic);
    else
        schematic.ZsetDeviceResources(400, { 24576, 0, 12288, 0, 0, 0, 1048576 }, 64, 32, { 0 });
}

std::vector<std::string> contentOf(ZSchematicContainer& schematic)
{
    std::vector<std::string> content;
    for (auto* child : schematic.ZgetChildren())
        content.push_back(written(*child));
    for (auto* module : schematic.ZgetExistingSystemModules())
        content.push_back(written(*module));
    return content;
}

ZDSPCompilableComponent* addModule(ZSchematicContainer& schematic, int type, int channels, const char* name)
{
    auto module = make<ZDSPCompilableComponent>(type, &schematic);
    if (module == nullptr)
        return nullptr;
    module->ZsetName(name);
    module->ZsetInputChannelCount(channels);
    module->ZreConstructIOPointsFromDefinition();
    return schematic.ZadoptChild(std::move(module));
}
} // namespace

//==============================================================================
TEST(ZSchematicContainerTest, fixtureSchematicsRoundTripByteForByte)
{
    Catalogue catalogue;
    ZTempFolder folder;

    for (const auto& [name, family] : { std::pair { "TolvenSchematic.xml", 1 }, std::pair { "QuarvineSchematic.xml", 0 } })
    {
        SCOPED_TRACE(name);
        const auto source = fixture(name);
        ASSERT_TRUE(source.existsAsFile());

        juce::String lint;
        EXPECT_EQ(ZrunProcess({ "xmllint", "--noout", source.getFullPathName() }, lint), 0) << lint;

        auto schematic = newSchematic();
        ASSERT_TRUE(schematic->ZloadSchematicXML(source));
        // As the device does once its schematic is loaded; the figures come out as saved.
        resourcesOf(family, *schematic);
        EXPECT_GT(schematic->ZgetNumChildren(), 0);
        EXPECT_FALSE(schematic->ZgetExistingSystemModules().isEmpty());

        const auto saved = folder.ZgetChildFile(name);
        ASSERT_TRUE(schematic->ZsaveSchematicXML(saved, true));
        EXPECT_EQ(fileText(saved), fileText(source));

        auto again = newSchematic();
        ASSERT_TRUE(again->ZloadSchematicXML(saved));
        resourcesOf(family, *again);
        EXPECT_EQ(contentOf(*again), contentOf(*schematic));
        EXPECT_EQ(writtenAttributes(*again), writtenAttributes(*schematic));
        EXPECT_EQ(again->ZgetSystemModule() != nullptr, schematic->ZgetSystemModule() != nullptr);
    }
}


TEST(ZSchematicContainerTest, everyEmbeddedDefaultSchematicRoundTrips)
{
    Catalogue catalogue;
    ZTempFolder folder;
    for (int index = 0; index < ZgetNamedResourceCount(); ++index)
    {
        const juce::String name = ZgetNamedResourceName(index);
        if (! name.endsWith("_Schematic_xml"))
            continue;

        SCOPED_TRACE(name);
        int size = 0;
        const char* bytes = ZgetNamedResource(name.toRawUTF8(), size);
        const auto source = folder.ZgetChildFile(name + ".xml");
        ASSERT_TRUE(source.replaceWithData(bytes, (size_t) size));
        juce::String lint;
        EXPECT_EQ(ZrunProcess({ "xmllint", "--noout", source.getFullPathName() }, lint), 0) << lint;

        // A Kelbrandor template holds a Kelbrandor schematic.
        const bool kelbrandor = std::string(bytes, (size_t) size).find("\n<KELBRANDOR_SCHEMATIC ") != std::string::npos;
        auto schematic = make<ZSchematicContainer>(kelbrandor ? ZKelbrandorSchematicContainer::definitionId
                                                              : ZSchematicContainer::definitionId);
        ASSERT_NE(schematic, nullptr);
        ASSERT_TRUE(schematic->ZloadContainerXMLFromResource(name));
        const auto saved = folder.ZgetChildFile("saved.xml");
        ASSERT_TRUE(schematic->ZsaveSchematicXML(saved, true));
        EXPECT_EQ(fileText(saved), std::string(bytes, (size_t) size));
    }
}

//==============================================================================
namespace
{
constexpr int sharedCostType = 9380001;
constexpr int limitedType = 9380002;

// Shares its MIPS (group 7) and its Data Mem A (group 3, 400 words) with the others of its groups
// on a core.
const char* const sharedCostDefinition = R"(<DEFINITION ID="9380001" NAME="TSTSHR_0" DESC="Shared cost">
  <IO G_1_T_0_IN="1" G_1_T_0_OUT="1" IN_1_TO_64="TRUE"></IO>
  <DSP_TOLVEN_MIPS MIPS_BASE="10" MIPS_1_CH="20" MIPS_ADD_CH="20" MEM_BASE="0 0 0 0 0 0 0" MEM_1_CH="100 50" MEM_ADD_CH="0" SINGLE_MIPS="TRUE" SINGLE_MIPS_GROUP="7" SINGLE_DM_GROUP="3" SINGLE_DM_BASE="400"></DSP_TOLVEN_MIPS>
</DEFINITION>)";

// One per core.
const char* const limitedDefinition = R"(<DEFINITION ID="9380002" NAME="TSTLIM_0" DESC="Limited" LIMITED_OBJ="TRUE">
  <IO G_1_T_0_IN="1" G_1_T_0_OUT="1" IN_1_TO_64="TRUE"></IO>
  <DSP_TOLVEN_MIPS PER_CORE_LIMIT="1" MIPS_BASE="40" MIPS_1_CH="60" MIPS_ADD_CH="60" MEM_BASE="0 0 0 0 0 0 0" MEM_1_CH="0 200" MEM_ADD_CH="0"></DSP_TOLVEN_MIPS>
</DEFINITION>)";

/** The catalogue, two modules of test definitions, and a schematic to put them in. */
struct EstimateFixture : ZForwardingDefinitionAccess
{
    EstimateFixture()
        : moduleClass(ZObjectFactory::Zget(), "TestEstimateModule", { sharedCostType, limitedType },
                      [](const ZFactoryArgument&) -> ZFactoryObject* { return new ZDSPCompilableComponent(); })
    {
        shared = ZSchematicTest::makeModuleDefinition(sharedCostDefinition);
        limited = ZSchematicTest::makeModuleDefinition(limitedDefinition);
        ZinstallAccess(this);
    }
    ~EstimateFixture() override { ZinstallAccess(nullptr); }

    ZObjectDefinition* ZgetDefinition(int id) const override
    {
        if (id == sharedCostType)
            return shared.get();
        return id == limitedType ? limited.get() : ZForwardingDefinitionAccess::ZgetDefinition(id);
    }

    Catalogue catalogue;
    ZObjectFactory::ZScopedTestClass moduleClass;
    std::unique_ptr<ZDSPModuleDefinition> shared;
    std::unique_ptr<ZDSPModuleDefinition> limited;
};

std::unique_ptr<ZSchematicContainer> loadedSchematicOf(int dspType, int cores)
{
    bool ok = false;
    auto schematic = loadedSchematic("<SCHEMATIC DEF_ID=\"130005\" DSP_TYPE=\"" + std::to_string(dspType)
                                         + "\" NUM_DSP_CORE=\"" + std::to_string(cores) + "\"/>",
                                     ok);
    EXPECT_TRUE(ok);
    return schematic;
}

ZSchematicContainer::MemoryFigures sizes(juce::uint32 dataA, juce::uint32 dataB)
{
    return { dataA, dataB, 0, 0, 0, 0, 0 };
}
} // namespace

TEST(ZSchematicContainerTest, estimatePaysSharedCostsOncePerCoreAndRestartsAtTheLimit)
{
    EstimateFixture fixture;
    auto schematic = loadedSchematicOf(1, 2);
    // 16 audio buffers (the two further capacities) take 1,024 words of Data Mem A.
    schematic->ZsetDeviceResources(1000, sizes(10000, 5000), 10, 6, { 0, 1 });

    for (const int type : { sharedCostType, sharedCostType, limitedType, limitedType, sharedCostType })
        ASSERT_NE(addModule(*schematic, type, 1, "M"), nullptr);

    // MIPS: the reserve of two cores (2 x 1000 x 0.15f = 300) + 30 + 0 (group paid) + 100 + 100 + 30
    // (the second limited module starts a new core: every group is unpaid again) = 560.
    // Data Mem A: 400 + 0 + 0 + 0 + 400 = 800 of 10000 - 1024; Data Mem B: 50 + 50 + 200 + 200 + 50.
    schematic->ZrecalculateResources();
    for (int core = 0; core < 2; ++core)
    {
        EXPECT_DOUBLE_EQ(schematic->ZgetMIPSUsage(core), 28.0);
        EXPECT_DOUBLE_EQ(schematic->ZgetMemoryUsage(core, 0), 800.0 * 100.0 / 2.0 / 8976.0);
        EXPECT_DOUBLE_EQ(schematic->ZgetMemoryUsage(core, 1), 5.5);
        EXPECT_DOUBLE_EQ(schematic->ZgetMemoryUsage(core, 2), 0.0);
    }
    EXPECT_DOUBLE_EQ(schematic->ZgetMIPSUsage(2), 0.0);
    EXPECT_FALSE(schematic->ZareResourcesDirty());

    const auto attributes = writtenAttributes(*schematic);
    EXPECT_NE(attributes.find(R"( MIPS="28 28" Memory1="4.45633 4.45633" Memory2="5.5 5.5" Memory3="0 0")"),
              std::string::npos)
        << attributes;
}

TEST(ZSchematicContainerTest, reserveAndZeroDivisorsGiveTheirUsage)
{
    Catalogue catalogue;
    struct Case
    {
        int dspType;
        int cores;
        juce::uint32 mips;
        double expectedMIPS;
        const char* written;
    };
    // The reserve is a single-precision constant: 1000 x 0.13f truncates to 129, not 130.
    const Case cases[] = {
        { 0, 1, 1000, 12.9, R"( MIPS="12.9" Memory1="0")" },
        { 1, 1, 1000, 15.0, R"( MIPS="15" Memory1="0")" },
        { 2, 3, 1000, 15.0, R"( MIPS="15 15 15" Memory1="0 0 0")" },
        { 7, 1, 1000, 0.0, R"( MIPS="0" Memory1="0")" },
        { 1, 5, 1000, 15.0, R"( MIPS="15 15 15" Memory1="0 0 0")" },
        { 1, 1, 0, 0.0, R"( MIPS="0" Memory1="0")" },
        { 1, 0, 1000, 0.0, R"( MIPS="" Memory1="" Memory2="")" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.dspType) + " " + std::to_string(c.cores) + " " + std::to_string(c.mips));
        auto schematic = loadedSchematicOf(c.dspType, c.cores);
        schematic->ZsetDeviceResources(c.mips, sizes(0, 0), 0, 0, {});
        EXPECT_DOUBLE_EQ(schematic->ZgetMIPSUsage(0), c.expectedMIPS);
        EXPECT_NE(writtenAttributes(*schematic).find(c.written), std::string::npos) << writtenAttributes(*schematic);
    }
}

TEST(ZSchematicContainerTest, readsTheSavedFiguresWithTheirDefaults)
{
    struct Case
    {
        const char* attributes;
        int cores;
        int rate;
        double mips[3];
        double memory7Core1;
        double phantom;
        int audio;
    };
    const Case cases[] = {
        // Defaults: one core, 48 kHz, no phantom figure.
        { "", 1, 0, { 0, 0, 0 }, 0, -1.0, 0 },
        // Only the first three figures count; the blanks may be any white space.
        { R"(NUM_DSP_CORE="2" MIPS="1.5 2.5&#10;3.5	4.5 5.5" Memory7="7 8")", 2, 0, { 1.5, 2.5, 3.5 }, 8, -1.0, 0 },
        // Fewer figures leave the other cores alone.
        { R"(MIPS="9")", 1, 0, { 9, 0, 0 }, 0, -1.0, 0 },
        // Crafted: a core count or rate code outside what a processor has is read into its range,
        // so neither overflows the reserve's product nor the header's rate byte.
        { R"(NUM_DSP_CORE="-5" SAMPLING_RATE="9" Phatom="0" AUDIO_IO_BUFFER="300")", 0, 2, { 0, 0, 0 }, 0, 0.0, 300 },
        { R"(NUM_DSP_CORE="2147483647" SAMPLING_RATE="-2147483648")", 3, 0, { 0, 0, 0 }, 0, -1.0, 0 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.attributes);
        bool ok = false;
        auto schematic = loadedSchematic(std::string("<SCHEMATIC DEF_ID=\"130005\" ") + c.attributes + "/>", ok);
        ASSERT_TRUE(ok);
        EXPECT_EQ(schematic->ZgetNumberOfCores(), c.cores);
        EXPECT_EQ(schematic->ZgetSamplingRateCode(), c.rate);
        for (int core = 0; core < 3; ++core)
            EXPECT_EQ(schematic->ZgetMIPSUsage(core), c.mips[core]);
        EXPECT_EQ(schematic->ZgetMemoryUsage(1, 6), c.memory7Core1);
        EXPECT_EQ(schematic->ZgetPhantomFigure(), c.phantom);
        EXPECT_EQ(schematic->ZgetAudioIOBufferCount(), c.audio);

        // The estimate multiplies the core count into the reserve of a core's MIPS.
        schematic->ZsetDSPType(1, schematic->ZgetNumberOfCores());
        ZSchematicTest::giveTolvenCapacities(*schematic);
        EXPECT_LE(schematic->ZgetMIPSUsage(0), 100.0);
    }
}

TEST(ZSchematicContainerTest, writesItsAttributesInOrderWithThePhantomFigureOnlyWhenKnown)
{
    Catalogue catalogue;
    auto schematic = loadedSchematicOf(1, 2);
    schematic->ZsetIOBufferCounts(40, 12);
    const auto attributes = writtenAttributes(*schematic);
    // After the document attributes.
    EXPECT_EQ(attributes.substr(attributes.find(" DSP_TYPE=")),
              R"( DSP_TYPE="1" NUM_DSP_CORE="2" SAMPLING_RATE="0" MIPS="0 0" Memory1="0 0" Memory2="0 0")"
              R"( Memory3="0 0" Memory4="0 0" Memory5="0 0" Memory6="0 0" Memory7="0 0" AUDIO_IO_BUFFER="40")"
              R"( LOGIC_IO_BUFFER="12" MODEL="Generic" FILE_HASH="                                ")");

    schematic->ZsetPhantomFigure(0.0);
    EXPECT_NE(writtenAttributes(*schematic).find(R"( LOGIC_IO_BUFFER="12" Phatom="0" MODEL="Generic")"),
              std::string::npos);
    schematic->ZsetPhantomFigure(87.5);
    EXPECT_NE(writtenAttributes(*schematic).find(R"( Phatom="87.5" )"), std::string::npos);
}

TEST(ZSchematicContainerTest, fileWithoutSchematicOrMissingFileLeavesTheContainerAlone)
{
    ZTempFolder folder;
    const auto other = folder.ZgetChildFile("Other.xml");
    ASSERT_TRUE(other.replaceWithText(R"(<?xml version="1.0" encoding="utf-8"?><ZANVOR><CTL_SCHEMATIC DSP_TYPE="1"/></ZANVOR>)"));
    const auto broken = folder.ZgetChildFile("Broken.xml");
    ASSERT_TRUE(broken.replaceWithText("<ZANVOR><SCHEMATIC DSP_TYPE=\"1\"></ZANVOR>"));

    struct Case
    {
        juce::File file;
        const char* line;
    };
    const Case cases[] = {
        { other, "ZSchematicContainer::ZloadSchematicXML: Schematic Node not found, Invalid XML file!" },
        { broken, "ZSchematicContainer::ZloadSchematicXML: Schematic Node not found, Invalid XML file!" },
        { folder.ZgetChildFile("Missing.xml"), "ZSchematicContainer::ZloadSchematicXML: Schematic file does not exists!" },
        { folder.ZgetFolder(), "ZSchematicContainer::ZloadSchematicXML: Schematic file does not exists!" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.file.getFileName());
        ZLogCapture log;
        auto schematic = newSchematic();
        EXPECT_FALSE(schematic->ZloadSchematicXML(c.file));
        EXPECT_TRUE(logged(log, c.line));
        EXPECT_EQ(schematic->ZgetDSPType(), 0);
        EXPECT_EQ(schematic->ZgetNumChildren(), 0);
    }
}

TEST(ZSchematicContainerTest, buffersAndResourcesLoadTheirSchematicElement)
{
    Catalogue catalogue;
    const std::string document = R"(<ZANVOR><SCHEMATIC DEF_ID="130005" DSP_TYPE="1" NUM_DSP_CORE="2"/></ZANVOR>)";
    {
        auto schematic = newSchematic();
        EXPECT_TRUE(schematic->ZloadContainerXMLFromDataBuffer(document.data(), document.size()));
        EXPECT_EQ(schematic->ZgetNumberOfCores(), 2);
    }

    struct Case
    {
        std::string bytes;
        size_t size;
        const char* line;
    };
    const std::string noNode = "<ZANVOR><OTHER/></ZANVOR>";
    const std::string broken = "<ZANVOR><SCHEMATIC></ZANVOR>";
    const Case cases[] = {
        { noNode, noNode.size(), "ZSchematicContainer->ZloadContainerXMLFromDataBuffer: Node NOT found:" },
        { broken, 0, "ZSchematicContainer->ZloadContainerXMLFromDataBuffer: No data." },
    };
    for (const auto& c : cases)
    {
        ZLogCapture log;
        auto schematic = newSchematic();
        EXPECT_FALSE(schematic->ZloadContainerXMLFromDataBuffer(c.bytes.data(), c.size));
        EXPECT_TRUE(logged(log, c.line)) << c.line;
    }
    {
        ZLogCapture log;
        auto schematic = newSchematic();
        EXPECT_FALSE(schematic->ZloadContainerXMLFromDataBuffer(broken.data(), broken.size()));
        const auto lines = log.lines();
        EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& line) {
            return line.rfind("ZSchematicContainer->ZloadContainerXMLFromDataBuffer: Cannot Parse XML from buffer. Buffer size:28 *** Error : ", 0) == 0;
        }));
    }
    {
        ZLogCapture log;
        auto schematic = newSchematic();
        EXPECT_FALSE(schematic->ZloadContainerXMLFromResource("No_Such_Schematic_xml"));
        EXPECT_TRUE(logged(log, "ZSchematicContainer->ZloadContainerXMLFromResource: Cannot Parse XML from resource:"
                                "No_Such_Schematic_xml *** Error : resource not found"));
    }
}

TEST(ZSchematicContainerTest, idsOfTheSystemModulesAreNeverGivenToChildrenAfterALoad)
{
    Catalogue catalogue;
    bool ok = false;
    auto schematic = loadedSchematic(R"(<SCHEMATIC DEF_ID="130005" DSP_TYPE="1">
<COMPONENT DEF_ID="5" COMP_ID="5" NAME="A" NUM_IN="1"></COMPONENT>
<COMPONENT DEF_ID="5" COMP_ID="6" NAME="B" NUM_IN="1"></COMPONENT>
<COMPONENT DEF_ID="5" COMP_ID="14" NAME="C" NUM_IN="1"></COMPONENT>
</SCHEMATIC>)",
                                     ok);
    ASSERT_TRUE(ok);
    schematic->ZremoveChild(schematic->ZgetChild(5));
    std::vector<int> ids;
    for (int i = 0; i < 3; ++i)
        ids.push_back(addModule(*schematic, gainType, 1, "New")->ZgetCompID());
    // 11 .. 13 were never used and lie above the floor; 5 to 10 stay clear.
    EXPECT_EQ(ids, (std::vector<int> { 11, 12, 13 }));

    // An empty loaded schematic hands out nothing at or below the floor either.
    auto empty = loadedSchematicOf(1, 1);
    EXPECT_EQ(addModule(*empty, gainType, 1, "First")->ZgetCompID(), 11);

    // A schematic that was never loaded numbers from 1, as every container does.
    auto fresh = newSchematic();
    EXPECT_EQ(addModule(*fresh, gainType, 1, "First")->ZgetCompID(), 1);
}

TEST(ZSchematicContainerTest, aTargetThatMayNotBeReplacedKeepsEverythingAsItWas)
{
    Catalogue catalogue;
    ZTempFolder folder;
    auto schematic = loadedSchematicOf(1, 1);
    addModule(*schematic, gainType, 1, "Gain");
    ASSERT_TRUE(schematic->ZisModified());

    const auto target = folder.ZgetChildFile("Schematic.xml");
    ASSERT_TRUE(target.replaceWithText("old"));
    ASSERT_TRUE(target.setReadOnly(true));

    ZLogCapture log;
    EXPECT_FALSE(schematic->ZsaveSchematicXML(target, true));
    EXPECT_TRUE(logged(log, "ZSchematicContainer::ZsaveSchematicXML: Error copying temp file"));
    EXPECT_TRUE(schematic->ZisModified());
    EXPECT_EQ(target.loadFileAsString(), "old");
    EXPECT_EQ(folder.ZgetFolder().getNumberOfChildFiles(juce::File::findFiles), 1);
    target.setReadOnly(false);

    EXPECT_TRUE(schematic->ZsaveSchematicXML(target, true));
    EXPECT_FALSE(schematic->ZisModified());
    for (auto* child : schematic->ZgetChildren())
        EXPECT_FALSE(dynamic_cast<ZComponent*>(child)->ZisModified());
}

TEST(ZSchematicContainerTest, samplingRateRowOffersTheDeviceRatesAndChangesTheFigures)
{
    Catalogue catalogue;
    auto schematic = loadedSchematicOf(1, 1);
    schematic->ZsetDeviceResources(900, sizes(43520, 0), 128, 64, { 0, 1, 5 });
    addModule(*schematic, gainType, 4, "Gain");
    schematic->ZsetModifiedFlag(false);

    ZObjectPropertySet properties;
    ASSERT_TRUE(schematic->ZfillPropertyList(properties, true, true));
    const auto* row = properties.ZgetSlot(ZSchematicContainer::samplingRateRow);
    ASSERT_TRUE(row->ZhasValue());
    EXPECT_EQ((int) row->ZgetValue(), 1);
    EXPECT_FALSE(row->ZisReadOnly());
    // A code without a name shows its number.
    EXPECT_EQ(row->ZgetChoiceNames(), juce::StringArray({ "48KHz", "96KHz", "5" }));
    EXPECT_EQ(row->ZgetChoiceValues(), juce::Array<int>({ 1, 2, 6 }));
    EXPECT_TRUE(properties.ZhasValue(ZSchematicContainer::firstCoreMIPSRow));
    EXPECT_FALSE(properties.ZhasValue(ZSchematicContainer::lastCoreMIPSRow));
    EXPECT_FALSE(properties.ZhasValue(ZSchematicContainer::phantomRow));

    // Four gain channels of the Tolven family: 1 + 2 + 3 x 2 = 9 MIPS, doubled at 96 kHz.
    const double at48 = schematic->ZgetMIPSUsage(0);
    EXPECT_DOUBLE_EQ(at48, (135.0 + 9.0) * 100.0 / 900.0);
    EXPECT_FALSE(schematic->ZsetPropertyValue(ZSchematicContainer::samplingRateRow, 1));
    EXPECT_FALSE(schematic->ZisModified());
    EXPECT_TRUE(schematic->ZsetPropertyValue(ZSchematicContainer::samplingRateRow, 2));
    EXPECT_TRUE(schematic->ZisModified());
    EXPECT_EQ(schematic->ZgetSamplingRateCode(), 1);
    EXPECT_DOUBLE_EQ(schematic->ZgetMIPSUsage(0), (135.0 + 18.0) * 100.0 / 900.0);

    // Read-only unless both flags are set and the schematic may be edited.
    for (const auto& [editable, second, nonEditable] : { std::tuple { false, true, false }, std::tuple { true, false, false },
                                                          std::tuple { true, true, true } })
    {
        schematic->ZsetNonEditable(nonEditable);
        ZObjectPropertySet readOnly;
        schematic->ZfillPropertyList(readOnly, editable, second);
        EXPECT_TRUE(readOnly.ZgetSlot(ZSchematicContainer::samplingRateRow)->ZisReadOnly());
        EXPECT_TRUE(readOnly.ZgetSlot(ZSchematicContainer::firstCoreMIPSRow)->ZisReadOnly());
    }
}

// Each estimate and each save recomputes the module costs; past the room combiner's table the
// figure must come from the channel count alone, not from the estimate before it.
TEST(ZSchematicContainerTest, aRoomCombinerPastItsTableCostsTheSameOnEveryEstimateAndSave)
{
    Catalogue catalogue;
    auto schematic = loadedSchematicOf(1, 2);
    ZSchematicTest::giveTolvenCapacities(*schematic);
    ASSERT_TRUE(schematic->ZsetPropertyValue(ZSchematicContainer::samplingRateRow, 2)); // 96 kHz
    auto* wide = addModule(*schematic, roomCombinerType, 40, "Room 40");
    auto* table = addModule(*schematic, roomCombinerType, 32, "Room 32");
    ASSERT_NE(wide, nullptr);
    ASSERT_NE(table, nullptr);
    const auto mipsOf = [](const ZDSPCompilableComponent& module)
    {
        juce::uint32 mips = 0;
        ZDSPCompilableComponent::MemoryFigures memory {};
        module.ZgetResources(mips, memory);
        return mips;
    };

    const auto fresh = mipsOf(*wide);
    EXPECT_GT(fresh, mipsOf(*table));
    schematic->ZrecalculateResources();
    const double usage = schematic->ZgetMIPSUsage(0);
    std::string firstSave;
    for (int round = 0; round < 4; ++round)
    {
        SCOPED_TRACE(round);
        schematic->ZrecalculateResources();
        EXPECT_EQ(mipsOf(*wide), fresh);
        EXPECT_DOUBLE_EQ(schematic->ZgetMIPSUsage(0), usage);
        if (round == 3)
            break;
        const auto saved = written(*schematic);
        EXPECT_EQ(mipsOf(*wide), fresh);
        if (round == 0)
            firstSave = saved;
        EXPECT_EQ(saved, firstSave);
    }
}

TEST(ZSchematicContainerTest, usageRowsShowTheFirstAndLastCoreAndThePhantomFigure)
{
    Catalogue catalogue;
    auto schematic = loadedSchematicOf(1, 3);
    schematic->ZsetPhantomFigure(25.0);
    ZObjectPropertySet properties;
    schematic->ZfillPropertyList(properties, true, true);
    for (int row = 44; row <= 59; ++row)
        EXPECT_TRUE(properties.ZhasValue(row)) << row;
    EXPECT_TRUE(properties.ZhasValue(ZSchematicContainer::phantomRow));
    EXPECT_FALSE(properties.ZhasValue(ZSchematicContainer::samplingRateRow));

    auto none = loadedSchematicOf(1, 0);
    ZObjectPropertySet empty;
    none->ZfillPropertyList(empty, true, true);
    for (int row = 44; row <= 59; ++row)
        EXPECT_FALSE(empty.ZhasValue(row)) << row;
}

TEST(ZSchematicContainerTest, systemModuleElementsMustHoldCompilableModules)
{
    Catalogue catalogue;
    struct Case
    {
        const char* wrapper;
        const char* definition;
        const char* line;
    };
    const Case cases[] = {
        { "HW_COMP", "130005", "ZSchematicContainer::ZloadXML: Error loading in hardward module." },
        { "CPU_COMP", "9999999", "ZSchematicContainer::ZloadXML: Error loading in cpu module." },
        { "SYS_COMP", "130022", "ZSchematicContainer::ZloadXML: Error loading in system module." },
        { "SYS_COMP_CORE2", "280000", "ZSchematicContainer::ZloadXML: Error loading in system module core2." },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.wrapper);
        ZLogCapture log;
        bool ok = true;
        auto schematic = loadedSchematic(std::string("<SCHEMATIC DEF_ID=\"130005\"><") + c.wrapper + "><COMPONENT DEF_ID=\""
                                             + c.definition + "\" COMP_ID=\"2\"/></" + c.wrapper + "></SCHEMATIC>",
                                         ok);
        EXPECT_FALSE(ok);
        EXPECT_TRUE(logged(log, c.line));
        EXPECT_TRUE(schematic->ZgetExistingSystemModules().isEmpty());
    }
}

TEST(ZSchematicContainerTest, systemModulesAnswerAsChildrenAndTakePresetValues)
{
    Catalogue catalogue;
    bool ok = false;
    auto schematic = loadedSchematic(R"(<SCHEMATIC DEF_ID="130005" DSP_TYPE="1">
<COMPONENT DEF_ID="5" COMP_ID="12" NAME="Gain" NUM_IN="1"></COMPONENT>
<HW_COMP><COMPONENT DEF_ID="65528" COMP_ID="2" NAME="Hardware"></COMPONENT></HW_COMP>
<CPU_COMP><COMPONENT DEF_ID="65530" COMP_ID="1" NAME="CPU"></COMPONENT></CPU_COMP>
</SCHEMATIC>)",
                                     ok);
    ASSERT_TRUE(ok);
    EXPECT_EQ(schematic->ZgetChild(2), schematic->ZgetHardwareModule());
    EXPECT_EQ(schematic->ZgetChild(1), schematic->ZgetCPUModule());
    EXPECT_EQ(schematic->ZgetChild(3), nullptr);
    EXPECT_EQ(schematic->ZgetChildName(2), "Hardware");
    EXPECT_EQ(schematic->ZgetChildName(12), "Gain");
    EXPECT_EQ(schematic->ZgetChildName(4), "");
    EXPECT_TRUE(schematic->ZmatchesContainerKind(2));
    EXPECT_FALSE(schematic->ZmatchesContainerKind(1 | 0x100));

    struct Case
    {
        int preset;
        int module;
        bool result;
    };
    const Case cases[] = { { 3, 2, true }, { 199, 12, true }, { 200, 12, false }, { -1, 12, false }, { 3, 7, false } };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.preset) + " " + std::to_string(c.module));
        EXPECT_EQ(schematic->ZsetModulePresetValue(c.preset, (juce::uint16) c.module, 5, 0, 0, 0, -6000), c.result);
        if (c.result)
        {
            auto* module = dynamic_cast<ZCompilableComponent*>(schematic->ZgetChild((juce::uint16) c.module));
            EXPECT_TRUE(module->ZpresetHasValue(c.preset, ZSchematicTest::address(5, 0, 0, 0)));
        }
    }

    schematic->ZsetModifiedFlag(true);
    EXPECT_TRUE(schematic->ZgetHardwareModule()->ZisModified());
    schematic->ZsetModifiedFlag(false);
    EXPECT_FALSE(schematic->ZgetCPUModule()->ZisModified());
}

TEST(ZSchematicContainerTest, aCopyTakesTheDSPTypeAndItsOwnSystemModules)
{
    Catalogue catalogue;
    bool ok = false;
    auto schematic = loadedSchematic(R"(<SCHEMATIC DEF_ID="130005" DSP_TYPE="1">
<COMPONENT DEF_ID="5" COMP_ID="12" NAME="Gain" NUM_IN="2"></COMPONENT>
<HW_COMP><COMPONENT DEF_ID="65528" COMP_ID="2" NAME="Hardware"></COMPONENT></HW_COMP>
<SYS_COMP><COMPONENT DEF_ID="65529" COMP_ID="3" NAME="System"></COMPONENT></SYS_COMP>
</SCHEMATIC>)",
                                     ok);
    ASSERT_TRUE(ok);

    auto copy = newSchematic();
    EXPECT_TRUE(schematic->ZcloneChildrenInto(*copy));
    EXPECT_EQ(copy->ZgetDSPType(), 1);
    ASSERT_NE(copy->ZgetHardwareModule(), nullptr);
    EXPECT_NE(copy->ZgetHardwareModule(), schematic->ZgetHardwareModule());
    EXPECT_EQ(written(*copy->ZgetHardwareModule()), written(*schematic->ZgetHardwareModule()));
    EXPECT_EQ(copy->ZgetCPUModule(), nullptr);
    ASSERT_EQ(copy->ZgetNumChildren(), 1);
    EXPECT_EQ(dynamic_cast<ZCompilableComponent*>(copy->ZgetChildAt(0))->ZgetDSPType(), 1);
    EXPECT_EQ(written(*copy->ZgetChildAt(0)), written(*schematic->ZgetChildAt(0)));
}

TEST(ZSchematicContainerTest, editorsComeFromTheFactoryOnlyForItsChildren)
{
    Catalogue catalogue;
    auto schematic = loadedSchematicOf(1, 1);
    auto* gain = addModule(*schematic, gainType, 1, "Gain");
    {
        juce::OwnedArray<ZBaseObject> editors;
        int kind = -1;
        ASSERT_TRUE(schematic->ZcreateObjectEditor(nullptr, kind, editors));
        EXPECT_EQ(kind, 0);
        ASSERT_EQ(editors.size(), 1);
        auto* editor = dynamic_cast<ZSchematicEditor*>(editors[0]);
        ASSERT_NE(editor, nullptr);
        EXPECT_EQ(editor->ZgetDisplayedContainer(), schematic.get());
    }
    // A module of the schematic opens the schematic's editor.
    auto forChild = schematic->ZcreateObjectEditorForChild(nullptr, gain);
    auto* childEditor = dynamic_cast<ZSchematicEditor*>(forChild.get());
    ASSERT_NE(childEditor, nullptr);
    EXPECT_EQ(childEditor->ZgetDisplayedContainer(), schematic.get());
    forChild.reset();

    ZLogCapture log;
    auto stranger = make<ZDSPCompilableComponent>(gainType);
    EXPECT_EQ(schematic->ZcreateObjectEditorForChild(nullptr, stranger.get()), nullptr);
    EXPECT_TRUE(logged(log, "ZSchematicContainer->ZcreateObjectEditorForChild: Child not found!"));
}

TEST(ZSchematicContainerTest, childrenTakeTheDSPTypeAndReportResourceChanges)
{
    Catalogue catalogue;
    auto schematic = loadedSchematicOf(1, 1);
    schematic->ZsetDeviceResources(900, sizes(43520, 0), 128, 64, { 0 });
    auto* gain = addModule(*schematic, gainType, 1, "Gain");
    EXPECT_EQ(gain->ZgetDSPType(), 1);
    EXPECT_TRUE(schematic->ZareResourcesDirty());
    schematic->ZrecalculateResources();
    const double one = schematic->ZgetMIPSUsage(0);

    // A band or channel change reaches the schematic through the module's listeners.
    gain->ZsetInputChannelCount(3);
    EXPECT_TRUE(gain->ZreConstructIOPointsFromDefinition());
    EXPECT_TRUE(schematic->ZareResourcesDirty());
    juce::uint32 total = 0;
    ZSchematicContainer::MemoryFigures memory {};
    schematic->zcalculateDesignResource(false, 0, 0, total, memory);
    EXPECT_DOUBLE_EQ(schematic->ZgetMIPSUsage(0) - one, 4.0 * 100.0 / 900.0);

    schematic->ZremoveChild(gain);
    EXPECT_TRUE(schematic->ZareResourcesDirty());
    schematic->zcalculateDesignResource(false, 0, 0, total, memory);
    EXPECT_DOUBLE_EQ(schematic->ZgetMIPSUsage(0), 135.0 * 100.0 / 900.0);
}

TEST(ZSchematicContainerTest, listsTheModulesAProcessorOrSamplingRateCannotRun)
{
    Catalogue catalogue;
    auto schematic = loadedSchematicOf(0, 1);
    addModule(*schematic, gainType, 1, "Gain");
    addModule(*schematic, 53, 1, "Echo");
    addModule(*schematic, 125, 1, "Room");

    struct Case
    {
        const char* processor;
        int rate;
        bool passes;
        const char* text;
    };
    const Case cases[] = {
        { "TOLVEN_DSP_2C", 0, true, "" },
        { "QUARVINE_DSP_21K", 0, false,
          "\"Echo\" -- DSP module type \"AEC____0\" is not supported by device model \n"
          "\"Room\" -- DSP module type \"ROOMCMB0\" is not supported by device model \n" },
        // The rate test applies to every DSP type here, also to this type-0 schematic.
        { "TOLVEN_DSP_2C", 1, false, "\"Echo\" -- DSP module type \"AEC____0\" is not supported for device sampling rate : 96KHz\n" },
        { "", 0, false, nullptr },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.processor + std::to_string(c.rate));
        schematic->ZsetSamplingRateCode(c.rate);
        juce::String text = "before\n";
        EXPECT_EQ(schematic->ZlistUnsupportedModules(c.processor, text), c.passes);
        if (c.text != nullptr)
        {
            EXPECT_EQ(text, juce::String("before\n") + c.text);
        }
        const auto modules = schematic->ZgetDSPModules();
        EXPECT_EQ(modules[0]->ZisValid(), c.processor != std::string());
        EXPECT_EQ(modules[1]->ZisValid(), c.passes);
        // The supported flag the module views paint by is renewed both ways by every check.
        EXPECT_EQ(modules[0]->ZisSupported(), c.processor != std::string());
        EXPECT_EQ(modules[1]->ZisSupported(), c.passes);
        EXPECT_EQ(modules[2]->ZisSupported(), c.passes || c.rate == 1);
    }

    juce::String name = "unchanged";
    EXPECT_TRUE(schematic->ZfindModuleOfDefinitions({ 21, 22 }, name));
    EXPECT_EQ(name, "unchanged");
    EXPECT_FALSE(schematic->ZfindModuleOfDefinitions({ 22, 125 }, name));
    EXPECT_EQ(name, "ROOMCMB0");
}

TEST(ZSchematicContainerTest, deviceSetUpReachesTheSystemModulesAndChildren)
{
    Catalogue catalogue;
    bool ok = false;
    auto schematic = loadedSchematic(R"(<SCHEMATIC DEF_ID="130005" DSP_TYPE="0">
<COMPONENT DEF_ID="5" COMP_ID="12" NAME="Gain" NUM_IN="1"></COMPONENT>
<HW_COMP><COMPONENT DEF_ID="65528" COMP_ID="2" NAME="Hardware" NUM_IN="1"></COMPONENT></HW_COMP>
<SYS_COMP><COMPONENT DEF_ID="65529" COMP_ID="3" NAME="System" NUM_IN="1"></COMPONENT></SYS_COMP>
<SYS_COMP_CORE2><COMPONENT DEF_ID="65529" COMP_ID="4" NAME="System 2" NUM_IN="1"></COMPONENT></SYS_COMP_CORE2>
</SCHEMATIC>)",
                                     ok);
    ASSERT_TRUE(ok);
    schematic->ZsetDSPType(1, 2);
    EXPECT_EQ(schematic->ZgetNumberOfCores(), 2);
    EXPECT_EQ(schematic->ZgetHardwareModule()->ZgetDSPType(), 1);
    EXPECT_EQ(schematic->ZgetDSPModules()[0]->ZgetDSPType(), 1);
    EXPECT_TRUE(schematic->ZareResourcesDirty());

    schematic->ZsetChannelLimits(8, 4, 16, 6, 2);
    EXPECT_EQ(schematic->ZgetHardwareModule()->ZgetInputChannelCount(), 8);
    EXPECT_EQ(schematic->ZgetHardwareModule()->ZgetInputChannelLimit(), 6);
    EXPECT_EQ(schematic->ZgetHardwareModule()->ZgetOutputChannelLimit(), 2);
    ZDSPCompilableComponent* system = nullptr;
    ZDSPCompilableComponent* second = nullptr;
    schematic->ZgetSystemModulePair(system, second);
    EXPECT_EQ(system->ZgetInputChannelCount(), 4);
    EXPECT_EQ(second->ZgetInputChannelCount(), 4);
    EXPECT_EQ(schematic->ZgetCPUModule(), nullptr);
}

// The 2,000-module figures come from the benchmark (Release build); this keeps the sanitizer build
// honest about the round trip of a large design and about time growing with its size.
TEST(ZSchematicContainerTest, aLargeLinkedDesignLoadsAndSavesQuicklyAndUnchanged)
{
    Catalogue catalogue;
    ZTempFolder folder;
    const int moduleCount = 500;
    auto schematic = ZSchematicTest::makeLinkedChainSchematic(moduleCount);
    ASSERT_NE(schematic, nullptr);
    const auto file = folder.ZgetChildFile("Big_Schematic.xml");
    const auto saveStart = ZthreadCPUMilliseconds();
    ASSERT_TRUE(schematic->ZsaveSchematicXML(file, true));
    const auto saveTime = ZthreadCPUMilliseconds() - saveStart;

    auto loaded = newSchematic();
    const auto loadStart = ZthreadCPUMilliseconds();
    ASSERT_TRUE(loaded->ZloadSchematicXML(file));
    const auto loadTime = ZthreadCPUMilliseconds() - loadStart;
    EXPECT_EQ(loaded->ZgetNumChildren(), moduleCount);
    auto* limiter = dynamic_cast<ZCompilableComponent*>(loaded->ZgetDSPModules()[1]);
    ASSERT_NE(limiter, nullptr);
    juce::var value;
    EXPECT_TRUE(limiter->ZgetCurrentValue(ZSchematicTest::address(limiterType, 0, 0, 0), value));
    EXPECT_EQ((int) value, -10);
    EXPECT_TRUE(limiter->ZpresetHasValue(1, ZSchematicTest::address(limiterType, 0, 0, 0)));

    const auto again = folder.ZgetChildFile("Again_Schematic.xml");
    ZSchematicTest::giveTolvenCapacities(*loaded);
    ASSERT_TRUE(loaded->ZsaveSchematicXML(again, true));
    EXPECT_EQ(fileText(again), fileText(file));

    RecordProperty("saveMilliseconds", juce::String(saveTime, 1).toStdString());
    RecordProperty("loadMilliseconds", juce::String(loadTime, 1).toStdString());
    // Generous for a sanitizer build; a release build is far below.
    EXPECT_LT(saveTime + loadTime, 4000.0);
}

TEST(ZSchematicContainerTest, ioSlotsReachTheIOModulesOfTheirKind)
{
    Catalogue catalogue;
    bool ok = false;
    auto schematic = loadedSchematic(R"(<SCHEMATIC DEF_ID="130005" DSP_TYPE="0">
<COMPONENT DEF_ID="3" COMP_ID="12" NAME="In"></COMPONENT>
<COMPONENT DEF_ID="4" COMP_ID="13" NAME="Out" NUM_IN="8"></COMPONENT>
</SCHEMATIC>)",
                                     ok);
    ASSERT_TRUE(ok);
    auto* input = dynamic_cast<ZDSPIOModuleComponent*>(schematic->ZgetChild(12));
    auto* output = dynamic_cast<ZDSPIOModuleComponent*>(schematic->ZgetChild(13));
    ASSERT_NE(input, nullptr);
    ASSERT_NE(output, nullptr);
    input->ZsetInputChannelCount(1);
    output->ZsetInputChannelCount(1);
    ASSERT_TRUE(input->ZreConstructIOPointsFromDefinition());
    ASSERT_TRUE(output->ZreConstructIOPointsFromDefinition());
    ASSERT_EQ(output->ZgetNumInputPoints(), 8);
    ASSERT_EQ(input->ZgetNumOutputPoints(), 8);

    // The slot is the modules' system point kind: 4 for audio.
    for (const int slot : { -1, 21 })
    {
        ZLogCapture log;
        EXPECT_FALSE(schematic->ZsetIOModulePoints(slot, 6, 2));
        EXPECT_TRUE(logged(log, "ZSchematicContainer::ZsetIOModulePoints: Invalid IO slot " + std::to_string(slot)));
    }
    EXPECT_TRUE(schematic->ZsetIOModulePoints(2, 5, 5));
    EXPECT_EQ(input->ZgetPhysicalInputCount(), 0);
    EXPECT_TRUE(schematic->ZsetIOModulePoints(4, 6, 2));
    EXPECT_EQ(input->ZgetPhysicalInputCount(), 6);
    EXPECT_EQ(output->ZgetPhysicalOutputCount(), 2);
    EXPECT_EQ(schematic->ZgetIOSlotPointCount(4, true), 6);

    schematic->ZsetIOModulePointLabel(4, 0, 1, "Lectern");
    schematic->ZsetIOModulePointLabel(4, 1, 7, "Hall");
    schematic->ZsetIOModulePointLabel(4, 1, 8, "Beyond"); // beyond the points: ignored
    EXPECT_EQ(input->ZgetOutputPoint(1)->ZgetUserLabel(), "Lectern");
    EXPECT_EQ(output->ZgetInputPoint(7)->ZgetUserLabel(), "Hall");

    juce::String title;
    ZDSPIOModuleComponent* firstInput = nullptr;
    ZDSPCompilableComponent *hardware = nullptr, *system = nullptr, *cpu = nullptr;
    schematic->ZsetTitle("Hall DSP");
    schematic->ZgetSystemModules(title, firstInput, hardware, system, cpu);
    EXPECT_EQ(title, "Hall DSP");
    EXPECT_EQ(firstInput, input);

    // Card-based schematics have no IO module labels.
    schematic->ZsetDSPType(1, 1);
    ZLogCapture log;
    schematic->ZsetIOModulePointLabel(4, 0, 2, "Never");
    EXPECT_TRUE(logged(log, "ZSchematicContainer::ZsetIOModulePointLabel: Invalid Schematic type"));
    EXPECT_NE(input->ZgetOutputPoint(2)->ZgetUserLabel(), "Never");
}

TEST(ZSchematicContainerTest, cardsGetTheSystemModulesWhenLoadedAndCopied)
{
    Catalogue catalogue;
    bool ok = false;
    auto schematic = loadedSchematic(R"(<SCHEMATIC DEF_ID="130005" DSP_TYPE="1">
<COMPONENT DEF_ID="65527" COMP_ID="12" NAME="Analog Audio Card S1" NUM_IN="4" Slot="1" PointsPerCard="4" TypeOrder="0"></COMPONENT>
<HW_COMP><COMPONENT DEF_ID="65528" COMP_ID="2" NAME="Hardware"></COMPONENT></HW_COMP>
<SYS_COMP><COMPONENT DEF_ID="65529" COMP_ID="3" NAME="System"></COMPONENT></SYS_COMP>
<CPU_COMP><COMPONENT DEF_ID="65517" COMP_ID="1" NAME="CPU"></COMPONENT></CPU_COMP>
</SCHEMATIC>)",
                                     ok);
    ASSERT_TRUE(ok);
    auto copy = newSchematic();
    ASSERT_TRUE(schematic->ZcloneChildrenInto(*copy));

    for (auto* owner : { schematic.get(), copy.get() })
    {
        auto* card = dynamic_cast<ZDSPPhysicalIOCardComponent*>(owner->ZgetChildAt(0));
        ASSERT_NE(card, nullptr);
        ZCompilableComponent *hardware = nullptr, *system = nullptr, *cpu = nullptr;
        card->ZgetFixedComponents(hardware, system, cpu);
        EXPECT_EQ(hardware, owner->ZgetHardwareModule());
        EXPECT_EQ(system, owner->ZgetSystemModule());
        EXPECT_EQ(cpu, owner->ZgetCPUModule());
        EXPECT_NE(cpu, nullptr);
    }
}

TEST(ZSchematicContainerTest, optionCardsArePlacedReplacedNumberedAndCleared)
{
    Catalogue catalogue;
    auto schematic = loadedSchematicOf(1, 2);
    schematic->ZsetMinimumDocumentSize(1000, 700);

    // A network input card lands at (10, 40), its output companion at (width - 150, 40).
    ASSERT_TRUE(schematic->ZreplaceNetworkCardModuleToSchematic(65525, 31, 8));
    auto cards = schematic->ZgetCardModules();
    ASSERT_EQ(cards.size(), 2);
    EXPECT_EQ(juce::Point<int>(cards[0]->ZgetX(), cards[0]->ZgetY()), juce::Point<int>(10, 40));
    EXPECT_EQ(juce::Point<int>(cards[1]->ZgetX(), cards[1]->ZgetY()), juce::Point<int>(850, 40));
    EXPECT_EQ(cards[1]->ZgetDefinitionID(), 65524);

    // Replaced again: the same cards at the same places, only resized.
    ASSERT_TRUE(schematic->ZreplaceNetworkCardModuleToSchematic(65525, 31, 16));
    EXPECT_EQ(schematic->ZgetCardModules(), cards);
    EXPECT_EQ(cards[0]->ZgetInputChannelCount(), 16);
    EXPECT_EQ(juce::Point<int>(cards[0]->ZgetX(), cards[0]->ZgetY()), juce::Point<int>(10, 40));

    // Two relay cards and a logic output card share one numbering; slot 32 is accepted, not numbered.
    ASSERT_TRUE(schematic->ZreplaceCardModuleToSchematic(65505, 1, 4));
    ASSERT_TRUE(schematic->ZreplaceCardModuleToSchematic(65505, 2, 4));
    ASSERT_TRUE(schematic->ZreplaceCardModuleToSchematic(65522, 3, 4));
    ASSERT_TRUE(schematic->ZreplaceCardModuleToSchematic(65522, 32, 4));
    std::vector<int> orders;
    for (auto* card : schematic->ZgetCardModules())
        if (card->ZgetSlot() >= 1 && card->ZgetSlot() <= 3)
            orders.push_back(card->ZgetTypeOrder());
    EXPECT_EQ(orders, (std::vector<int> { 0, 1, 2 }));

    // A replacement takes the place of the card it replaces.
    auto* slot2 = schematic->ZgetCardModules()[3];
    ASSERT_EQ(slot2->ZgetSlot(), 2);
    const juce::Point<int> place(slot2->ZgetX(), slot2->ZgetY());
    ASSERT_TRUE(schematic->ZreplaceCardModuleToSchematic(65522, 2, 8));
    auto* replaced = schematic->ZgetCardModules().getLast();
    EXPECT_EQ(replaced->ZgetSlot(), 2);
    EXPECT_EQ(juce::Point<int>(replaced->ZgetX(), replaced->ZgetY()), place);

    // A label index of points per card x 2 reaches point 0 of the card numbered 2.
    schematic->ZsetPhysicalIOCardModulePointLabel(5, 1, 8, "Door");
    int labelled = 0;
    for (auto* card : schematic->ZgetCardModules())
    {
        if (card->ZgetTypeOrder() == 2 && card->ZgetSlot() == 3)
        {
            EXPECT_EQ(card->ZgetInputPoint(0)->ZgetUserLabel(), "Door");
            ++labelled;
        }
    }
    EXPECT_EQ(labelled, 1);

    struct Refusal
    {
        std::function<bool()> call;
        const char* line;
    };
    const Refusal refusals[] = {
        { [&] { return schematic->ZreplaceCardModuleToSchematic(65522, 25, 4); },
          "ZSchematicContainer::ZreplaceCardModuleToSchematic: Slot number larger than system max slot 25" },
        { [&] { return schematic->ZreplaceNetworkCardModuleToSchematic(65525, 5, 4); },
          "ZSchematicContainer::ZreplaceNetworkCardModuleToSchematic: Invalid slot number for network IO slots5" },
        { [&] { return schematic->zclearCardModuleFromSchematic(30); },
          "ZSchematicContainer::zclearCardModuleFromSchematic: Slot number larger than system max slot 30" },
    };
    for (const auto& r : refusals)
    {
        ZLogCapture log;
        EXPECT_FALSE(r.call());
        EXPECT_TRUE(logged(log, r.line)) << r.line;
    }

    EXPECT_FALSE(schematic->ZreplaceCardModuleToSchematic(9999999, 7, 4)); // nothing to clear
    schematic->ZclearAllCardModulesFromSchematic();
    EXPECT_TRUE(schematic->ZgetCardModules().isEmpty());

    // A fixed-IO schematic has no cards to replace.
    auto fixed = loadedSchematicOf(0, 1);
    ZLogCapture log;
    EXPECT_FALSE(fixed->ZreplaceCardModuleToSchematic(65522, 3, 4));
    EXPECT_TRUE(logged(log, "ZSchematicContainer::ZreplaceCardModuleToSchematic: Not supported for NON Tolven system. Abort!"));
}

//==============================================================================
namespace
{
std::vector<ZAWDSPModuleComponent*> awModulesOf(const ZSchematicContainer& schematic)
{
    std::vector<ZAWDSPModuleComponent*> modules;
    for (auto* child : schematic.ZgetChildren())
        if (auto* module = dynamic_cast<ZAWDSPModuleComponent*>(child))
            modules.push_back(module);
    return modules;
}

bool createAWModules(ZSchematicContainer& schematic, const std::string& list)
{
    return schematic.ZcreateAWModulesFromList(list.data(), (int) list.size());
}
} // namespace

TEST(ZSchematicContainerTest, awModulesTakeTheChannelCountOfTheirMarkedControl)
{
    Catalogue catalogue;
    // Each AW module names the device control that carries its channels.
    const std::pair<std::uint32_t, const char*> marked[] = {
        { 0xBEEF0809, "lowGain" }, { 0xBEEF0813, "gain" }, { 0xBEEF0814, "gain" }, { 0xBEEF081C, "isMuted" }, { 0xBEEF086B, "value" }
    };
    for (const auto& [classId, name] : marked)
    {
        const auto* definition = ZDefinitionLibraryManager::Zget().ZgetAWDSPLibrary().ZgetDefinitionByClassID(classId);
        ASSERT_NE(definition, nullptr);
        EXPECT_EQ(definition->ZgetControlName(), name);
    }

    struct Case
    {
        const char* list;
        bool result;
        std::vector<int> channels; // per module made, in list order
        const char* logLine;
    };
    const Case cases[] = {
        // The last matching entry counts; other controls and incomplete entries do not.
        { R"([{"mod_name":"Scaler1","classID":"0xBEEF0813","ctrlList":[{"ctrl_name":"gain","size":"0x4"},
              {"ctrl_name":"smoothingTime","size":"0x9"},{"ctrl_name":"gain"},{"ctrl_name":"gain","size":"0x6"}]},
             {"mod_name":"Tone1","classID":"BEEF0809","ctrlList":[{"ctrl_name":"highGain","size":"8"}]},
             {"classID":"0xBEEF0813"},{"mod_name":"Nameless"},7,
             {"mod_name":"Meter1","classID":"0x086B","ctrlList":[{"ctrl_name":"value","size":"0x2"}]}])",
          true, { 6, 0, 2 }, nullptr },
        // An unknown class id ends the list; the modules before it stay.
        { R"([{"mod_name":"Mute1","classID":"0xBEEF081C"},{"mod_name":"Odd","classID":"0xBEEF1234"},
             {"mod_name":"Mute2","classID":"0xBEEF081C"}])",
          false, { 0 }, "ZSchematicContainer::ZcreateAWModulesFromList: Not an AW module class ID 0xBEEF1234" },
        // So does the id of a module that is no AW module (the gain module).
        { R"([{"mod_name":"Gain","classID":"0x0005"}])", false, {},
          "ZSchematicContainer::ZcreateAWModulesFromList: Not an AW module class ID 0x0005" },
        { R"([{"mod_name":"Big","classID":"0xBEEF0814","ctrlList":[{"ctrl_name":"gain","size":"0x101"}]}])", true, { 256 },
          "ZSchematicContainer::ZcreateAWModulesFromList: Channel count of Big limited to 256" },
        { R"({"mod_name":"Scaler1","classID":"0xBEEF0813"})", true, {}, nullptr },
        { R"([{"mod_name":"Scaler1",)", false, {}, nullptr },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.list);
        auto schematic = loadedSchematicOf(2, 1);
        ZLogCapture log;
        EXPECT_EQ(createAWModules(*schematic, c.list), c.result);
        const auto modules = awModulesOf(*schematic);
        ASSERT_EQ(modules.size(), c.channels.size());
        for (size_t i = 0; i < modules.size(); ++i)
        {
            EXPECT_EQ(modules[i]->ZgetChannelCount(), c.channels[i]);
            EXPECT_EQ(modules[i]->ZgetBounds(), juce::Rectangle<int>(10, 10 + 70 * (int) i, 100, 60));
        }
        if (c.logLine != nullptr)
        {
            EXPECT_TRUE(logged(log, c.logLine));
        }
    }

    auto schematic = loadedSchematicOf(2, 1);
    ASSERT_TRUE(createAWModules(*schematic, R"([{"mod_name":"Scaler1","classID":"0xBEEF0813"}])"));
    EXPECT_EQ(awModulesOf(*schematic)[0]->ZgetName(), "Scaler1");
}

// A device answers with whatever it holds: entries of every wrong shape, sizes far beyond any
// channel count and, at the end, a class id no library knows. Every 50th entry is a module.
TEST(ZSchematicContainerTest, aCraftedAWListOfTenThousandEntriesStaysBounded)
{
    Catalogue catalogue;
    const int entries = 10000;
    const std::string junk[] = { R"({"classID":"0xBEEF0813"})", R"({"mod_name":"x"})", "7", "[[[]]]", "null",
                                 R"({"ctrlList":[{"ctrl_name":"gain","size":"FFFFFFFFFFFFFFFF"}]})" };
    std::string list = "[";
    int made = 0;
    for (int i = 0; i < entries - 1; ++i)
    {
        if (i % 50 != 0)
        {
            list += junk[(size_t) i % std::size(junk)] + ",";
            continue;
        }
        list += R"({"mod_name":"S)" + std::to_string(i) + R"(","classID":"0x)" + std::string(40, 'F')
                + R"(BEEF0813","ctrlList":[{"ctrl_name":"gain","size":")" + std::string((size_t) made % 4 + 1, 'F') + "\"}]},";
        ++made;
    }
    list += R"({"mod_name":"Last","classID":"0x12345678"}])";

    auto schematic = loadedSchematicOf(2, 1);
    ZLogCapture log;
    const auto start = ZthreadCPUMilliseconds();
    EXPECT_FALSE(createAWModules(*schematic, list));
    const auto elapsed = ZthreadCPUMilliseconds() - start;

    const auto modules = awModulesOf(*schematic);
    ASSERT_EQ((int) modules.size(), made);
    for (auto* module : modules)
    {
        // One digit is 15 channels, two 255; three or more run past 256.
        const auto name = module->ZgetName();
        const int digits = name.substring(1).getIntValue() / 50 % 4 + 1;
        EXPECT_EQ(module->ZgetChannelCount(), digits == 1 ? 15 : digits == 2 ? 255 : 256);
    }
    EXPECT_EQ(modules.back()->ZgetY(), 10 + 70 * ((int) modules.size() - 1));
    RecordProperty("milliseconds", juce::String(elapsed, 1).toStdString());
    EXPECT_LT(elapsed, 8000.0);
}
