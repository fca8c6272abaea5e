#include "app/ZSystemSettings.h"
#include "app/ZUniqueName.h"
#include "model/ZProjectContainer.h"
#include "model/ZProjectPresetContainer.h"
#include "dspdata/ZDSPKelbrandorNetlist.h"
#include "dspdata/ZDSPKelbrandorPreset.h"
#include "dspdata/ZDSPQuarvineNetlist.h"
#include "dspdata/ZDSPQuarvinePreset.h"
#include "dspdata/ZDSPTolvenNetlist.h"
#include "dspdata/ZDSPTolvenPreset.h"
#include "dspdata/ZDSPZanvor3rdPartyControlConfig.h"
#include "schematic/ZDSP3rdPartyControlList.h"
#include "schematic/ZDSPCompilableComponent.h"
#include "schematic/ZDSPPhysicalIOCardComponent.h"
#include "schematic/ZDSPTriggerActionIOCardComponent.h"
#include "schematic/ZSchematicCompileDevice.h"
#include "schematic/ZSchematicContainer.h"
#include "schematic/detail/ZDSPCompileSetup.h"
#include "text/ZTextLookup.h"

#include "../model/ZLogCapture.h"
#include "../model/ZModelTestSupport.h"
#include "ZLinkedChainSchematic.h"
#include "ZSchematicTestSupport.h"
#include "ZTestSupport.h"

#include <gtest/gtest.h>

using namespace ZModelTest;
using ZSchematicTest::logged;
using ZSchematicTest::ZTestSchematicCompileDevice;

namespace
{
using Catalogue = ZSchematicTest::ScopedCatalogue;

std::unique_ptr<ZSchematicContainer> schematicOf(int dspType)
{
    auto schematic = make<ZSchematicContainer>(ZSchematicContainer::definitionId);
    const auto element = parse("<SCHEMATIC DEF_ID=\"130005\" DSP_TYPE=\"" + std::to_string(dspType)
                               + "\" NUM_DSP_CORE=\"1\"/>");
    EXPECT_TRUE(element != nullptr && schematic->ZloadXML(*element));
    return schematic;
}

void addModule(ZSchematicContainer& schematic, int type, const char* name)
{
    auto module = make<ZDSPCompilableComponent>(type, &schematic);
    ASSERT_NE(module, nullptr);
    module->ZsetName(name);
    module->ZsetInputChannelCount(1);
    module->ZreConstructIOPointsFromDefinition();
    schematic.ZadoptChild(std::move(module));
}
} // namespace

//==============================================================================
TEST(ZSchematicCompileTest, validationTestsTheProcessorAndOnlyCardBasedTypesTheRate)
{
    Catalogue catalogue;
    struct Case
    {
        int dspType;
        const char* processor;
        int rate;
        bool passes;
        const char* text;
    };
    // Echo (AEC____0) runs on no Quarvine processor and at 48 kHz only; Room (ROOMCMB0) runs on
    // no Quarvine processor either.
    const Case cases[] = {
        { 1, "TOLVEN_DSP_2C", 0, true, "" },
        { 1, "TOLVEN_DSP_2C", 1, false,
          "\"Echo\" -- DSP module type \"AEC____0\" is not supported for device sampling rate : 96KHz\n" },
        { 2, "TOLVEN_DSP_2C", 2, false,
          "\"Echo\" -- DSP module type \"AEC____0\" is not supported for device sampling rate : 192KHz\n" },
        // A type-0 schematic runs at one rate: its code is never tested.
        { 0, "TOLVEN_DSP_2C", 1, true, "" },
        // Failing both tests gives the processor line only.
        { 1, "QUARVINE_DSP_21K", 1, false,
          "\"Echo\" -- DSP module type \"AEC____0\" is not supported by device model \n"
          "\"Room\" -- DSP module type \"ROOMCMB0\" is not supported by device model \n" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.dspType) + c.processor + std::to_string(c.rate));
        auto schematic = schematicOf(c.dspType);
        addModule(*schematic, 5, "Gain");
        addModule(*schematic, 53, "Echo");
        addModule(*schematic, 125, "Room");
        schematic->ZsetSamplingRateCode(c.rate);
        ZTestSchematicCompileDevice device(c.processor);

        juce::String text = "before\n";
        EXPECT_EQ(schematic->ZvalidateDSPModules(&device, text), c.passes);
        EXPECT_EQ(text, juce::String("before\n") + c.text);
        const auto modules = schematic->ZgetDSPModules();
        ASSERT_EQ(modules.size(), 3);
        EXPECT_TRUE(modules[0]->ZisValid());
        EXPECT_EQ(modules[1]->ZisValid(), c.passes);
    }
}

TEST(ZSchematicCompileTest, validationWithoutDeviceIsAnInternalError)
{
    Catalogue catalogue;
    auto schematic = schematicOf(1);
    ZLogCapture log;
    juce::String text = "before\n";
    EXPECT_FALSE(schematic->ZvalidateDSPModules(nullptr, text));
    EXPECT_EQ(text, "before\nInternal Error. Code=SCH0007\n");
    EXPECT_TRUE(logged(log, "ZSchematicContainer::ZvalidateDSPModules: Null device passed in. Abort!"));

    // Without modules every device passes.
    ZTestSchematicCompileDevice device("NO_DSP_CONTROL");
    text.clear();
    EXPECT_TRUE(schematic->ZvalidateDSPModules(&device, text));
    EXPECT_TRUE(text.isEmpty());
}

TEST(ZSchematicCompileTest, cardsTakeTheBufferBaseOfTheirClass)
{
    Catalogue catalogue;
    auto schematic = schematicOf(1);
    struct Case
    {
        std::unique_ptr<ZDSPPhysicalIOCardComponent> card;
        int base;
    };
    Case cases[] = {
        { std::make_unique<ZDSPAudioPhysicalIOCardComponent>(), 0 },
        { std::make_unique<ZDSPNetworkPhysicalIOCardComponent>(), 64 },
        { std::make_unique<ZDSPNetworkLogicPhysicalIOCardComponent>(), 64 },
        { std::make_unique<ZDSPNetworkControlPhysicalIOCardComponent>(), 320 },
        { std::make_unique<ZDSPLogicPhysicalIOCardComponent>(), 0 },
        { std::make_unique<ZDSPRelayPhysicalOutputCardComponent>(), 0 },
        { std::make_unique<ZDSPTriggerActionIOCardComponent>(), 128 },
        { std::make_unique<ZDSPControlPhysicalIOCardComponent>(), 256 },
        { std::make_unique<ZDSPSerialPhysicalIOCardComponent>(), 0 },
    };
    juce::Array<ZDSPPhysicalIOCardComponent*> cards;
    for (auto& c : cases)
    {
        c.card->ZsetBufferBase(999);
        cards.add(schematic->ZadoptChild(std::move(c.card)));
    }
    schematic->zresetCardIOBufferBases();
    for (int i = 0; i < cards.size(); ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(cards[i]->ZgetBufferBase(), cases[i].base);
    }
}

TEST(ZSchematicCompileTest, compileRefusesMissingDeviceAndUnsupportedTypeOrCoreCount)
{
    ZTestSchematicCompileDevice device("TOLVEN_DSP_2C");
    struct Case
    {
        bool withDevice;
        int dspType;
        int cores;
        const char* code;
        const char* logLine;
    };
    const Case cases[] = {
        { true, 0, 1, nullptr, nullptr },
        { true, 2, 3, nullptr, nullptr },
        { false, 1, 2, "SCH0001", "ZSchematicContainer::ZcompileSchematic: Null device passed in. Abort!" },
        { true, 3, 1, "SCH0004", "ZSchematicContainer::ZcompileSchematic: Unsupported DSP type 3 or core count 1. Abort!" },
        { true, -1, 1, "SCH0004", nullptr },
        { true, 1, 0, "SCH0004", "ZSchematicContainer::ZcompileSchematic: Unsupported DSP type 1 or core count 0. Abort!" },
        { true, 1, 4, "SCH0004", nullptr },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.dspType) + "/" + std::to_string(c.cores));
        ZLogCapture log;
        int status = 1;
        juce::String text = "before\n";
        EXPECT_EQ(ZDSPCompileSetup::ZisCompilable(c.withDevice ? &device : nullptr, c.dspType, c.cores,
                                                  "ZSchematicContainer::ZcompileSchematic", status, text),
                  c.code == nullptr);
        EXPECT_EQ(status, c.code == nullptr ? 1 : 2);
        EXPECT_EQ(text, c.code == nullptr ? juce::String("before\n")
                                          : "before\nInternal Error. Code=" + juce::String(c.code) + "\n");
        if (c.logLine != nullptr)
        {
            EXPECT_TRUE(logged(log, c.logLine));
        }
    }
}

TEST(ZSchematicCompileTest, theDSPTypePicksTheAllocatorPairAndItsReservedIDs)
{
    ZTestSchematicCompileDevice device("TOLVEN_DSP_2C");
    for (const int dspType : { 0, 1, 2 })
    {
        SCOPED_TRACE(dspType);
        ZDSPCompileSetup setup(device);
        ZDSPCompileSetup::BufferRemap audioMap, logicMap;
        ASSERT_TRUE(setup.Zselect(dspType, true, audioMap, logicMap));
        if (dspType == 0)
        {
            // The Quarvine pair numbers its shared buffers after the device's per-kind ranges.
            EXPECT_TRUE(audioMap.empty());
            EXPECT_TRUE(logicMap.empty());
            EXPECT_EQ(setup.ZgetNextFreeAudioID(), setup.ZgetAudio().ZgetFirstSharedID());
            EXPECT_EQ(setup.ZgetNextFreeLogicID(), setup.ZgetLogic().ZgetFirstSharedID());
            EXPECT_GT(setup.ZgetNextFreeAudioID(), 64 + 32 + 8);
        }
        else
        {
            const ZDSPCompileSetup::BufferRemap reserved { { 4096, 4096 }, { 4097, 4097 } };
            EXPECT_EQ(audioMap, reserved);
            EXPECT_EQ(logicMap, reserved);
            EXPECT_EQ(setup.ZgetNextFreeAudioID(), 4098);
            EXPECT_EQ(setup.ZgetNextFreeLogicID(), 4098);
        }
        // Taking a shared buffer moves the next free id on.
        const auto taken = setup.ZgetAudio().ZgetNextSharedID();
        EXPECT_EQ(setup.ZgetNextFreeAudioID(), taken + 1);
    }

    // The two Tolven pairs are separate allocators; the precheck enters no reserved ids.
    ZDSPCompileSetup setup(device);
    ZDSPCompileSetup::BufferRemap audioMap, logicMap;
    ASSERT_TRUE(setup.Zselect(1, false, audioMap, logicMap));
    auto* first = &setup.ZgetAudio();
    first->ZgetNextSharedID();
    EXPECT_TRUE(audioMap.empty() && logicMap.empty());
    ASSERT_TRUE(setup.Zselect(2, false, audioMap, logicMap));
    EXPECT_NE(&setup.ZgetAudio(), first);
    EXPECT_EQ(setup.ZgetNextFreeAudioID(), 4098);
    EXPECT_FALSE(setup.Zselect(3, true, audioMap, logicMap));
    EXPECT_TRUE(audioMap.empty() && logicMap.empty());
}

TEST(ZSchematicCompileTest, theModuleListByComponentIDKeepsTheCompileOrderOfEqualIDsAndListsEachModuleOnce)
{
    // Ids as the compile order meets them; the letters tell equal ids apart.
    const std::pair<int, const char*> order[] = { { 12, "a" }, { 5, "b" }, { 12, "c" }, { 400, "d" },
                                                   { 5, "e" }, { 7, "f" }, { 12, "g" } };
    std::vector<std::unique_ptr<ZDSPCompilableComponent>> modules;
    juce::Array<ZDSPCompilableComponent*> sequence;
    for (const auto& [id, name] : order)
    {
        modules.push_back(std::make_unique<ZDSPCompilableComponent>());
        modules.back()->ZsetCompID((juce::uint16) id);
        modules.back()->ZsetName(name);
        sequence.add(modules.back().get());
    }
    // A module with two records (the feedback module) comes again later in the compile order.
    sequence.add(sequence[1]);
    juce::String names;
    for (auto* module : ZDSPCompileSetup::ZsortByComponentID(sequence))
        names << module->ZgetName();
    EXPECT_EQ(names, "befacgd");
    EXPECT_EQ(sequence.getFirst()->ZgetName(), "a");
}

//==============================================================================
namespace
{
std::unique_ptr<ZSchematicContainer> schematicOf(int dspType, int cores)
{
    auto schematic = make<ZSchematicContainer>(ZSchematicContainer::definitionId);
    const auto element = parse("<SCHEMATIC DEF_ID=\"130005\" DSP_TYPE=\"" + std::to_string(dspType) + "\" NUM_DSP_CORE=\""
                               + std::to_string(cores) + "\"/>");
    EXPECT_TRUE(element != nullptr && schematic->ZloadXML(*element));
    return schematic;
}

bool noCurrentAllocators()
{
    return ZUniqueAudioIOBufferID::ZgetCurrent() == nullptr && ZUniqueLogicIOBufferID::ZgetCurrent() == nullptr;
}
} // namespace

TEST(ZSchematicCompileTest, compileAndPrecheckRefuseWhatTheyCannotCompile)
{
    Catalogue catalogue;
    ZTestSchematicCompileDevice device("TOLVEN_DSP_2C");
    struct Case
    {
        bool withDevice;
        int dspType;
        int cores;
        bool withNetlist;
        const char* code;
        const char* logTail;
        bool cardsReset; // the card bases are set before the netlist is looked at
    };
    const Case cases[] = {
        { false, 1, 1, true, "SCH0001", ": Null device passed in. Abort!", false },
        // Without device the type is not looked at.
        { false, 3, 1, true, "SCH0001", ": Null device passed in. Abort!", false },
        { true, 3, 1, true, "SCH0004", ": Unsupported DSP type 3 or core count 1. Abort!", false },
        { true, 1, 0, true, "SCH0004", ": Unsupported DSP type 1 or core count 0. Abort!", false },
        // A core count above three is clamped when the schematic is read, so it never reaches the compile.
        // The type is refused before the netlist is.
        { true, 3, 1, false, "SCH0004", ": Unsupported DSP type 3 or core count 1. Abort!", false },
        { true, 1, 2, false, "SCH0003", ": Null device or netlist passed in. Abort!", true },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::string(c.code) + " " + std::to_string(c.dspType) + "/" + std::to_string(c.cores));
        auto schematic = schematicOf(c.dspType, c.cores);
        auto* card = schematic->ZadoptChild(std::make_unique<ZDSPNetworkPhysicalIOCardComponent>());
        card->ZsetBufferBase(999);
        juce::ReferenceCountedObjectPtr<ZDSPZanvorNetlist> netlist = new ZDSPTolvenNetlist();

        ZLogCapture log;
        int status = 0;
        juce::String text = "before\n";
        EXPECT_FALSE(schematic->ZcompileSchematic(c.withDevice ? &device : nullptr, c.withNetlist ? netlist.get() : nullptr,
                                                  nullptr, nullptr, status, text));
        EXPECT_EQ(status, 2);
        EXPECT_EQ(text, "before\nInternal Error. Code=" + juce::String(c.code) + "\n");
        EXPECT_TRUE(logged(log, std::string("ZSchematicContainer::ZcompileSchematic") + c.logTail));
        EXPECT_EQ(card->ZgetBufferBase(), c.cardsReset ? 64 : 999);
        EXPECT_TRUE(noCurrentAllocators());

        // The precheck has no netlist to miss; it refuses the rest in the same way.
        if (c.withNetlist)
        {
            card->ZsetBufferBase(999);
            status = 0;
            text = "before\n";
            EXPECT_FALSE(schematic->ZcalculateIOBufferUsage(c.withDevice ? &device : nullptr, status, text));
            EXPECT_EQ(status, 2);
            EXPECT_EQ(text, "before\nInternal Error. Code=" + juce::String(c.code) + "\n");
            EXPECT_TRUE(logged(log, std::string("ZSchematicContainer::ZcalculateIOBufferUsage") + c.logTail));
            EXPECT_EQ(card->ZgetBufferBase(), 999);
            EXPECT_TRUE(noCurrentAllocators());
        }
    }
}

namespace
{
/** The images of a device of the schematic's family as the device compile hands them over: the
    netlist initialised for the cores, the presets with preset 1 enabled. */
struct FamilyImages
{
    FamilyImages(int dspType, unsigned int cores)
    {
        if (dspType == 0)
        {
            netlist = new ZDSPQuarvineNetlist();
            presets = new ZDSPQuarvinePreset();
            thirdParty = new ZDSPQuarvine3rdPartyControlConfig();
        }
        else
        {
            netlist = dspType == 1 ? static_cast<ZDSPZanvorNetlist*>(new ZDSPTolvenNetlist()) : new ZDSPKelbrandorNetlist();
            presets = dspType == 1 ? static_cast<ZDSPZanvorPreset*>(new ZDSPTolvenPreset()) : new ZDSPKelbrandorPreset();
            thirdParty = new ZDSPTolven3rdPartyControlConfig();
        }
        netlist->ZinitializeNetlistHeader(77, cores);
        presets->ZinitializePresets(77);
        presets->ZenablePreset(1, "First", true);
        thirdParty->ZallocateConfigData();
    }

    ZDSPZanvorNetlist::Ptr netlist;
    juce::ReferenceCountedObjectPtr<ZDSPZanvorPreset> presets;
    juce::ReferenceCountedObjectPtr<ZDSPZanvor3rdPartyControlConfig> thirdParty;
};

/** The netlist dumps in the application data folder, none before and none after. */
class NetlistDumps
{
public:
    NetlistDumps() { clear(); }
    ~NetlistDumps() { clear(); }

    juce::StringArray written() const
    {
        juce::StringArray names;
        for (const auto& file : dumps())
            names.add(file.getFileName());
        names.sort(false);
        return names;
    }

private:
    juce::Array<juce::File> dumps() const
    {
        return juce::File(ZSystemSettings::Zget().ZgetApplicationDataFolder())
            .findChildFiles(juce::File::findFiles, false, "DSP_*.txt");
    }
    void clear() const
    {
        for (const auto& file : dumps())
            file.deleteFile();
    }
};

/** A module's first parameter exposed to 3rd-party control. */
void exposeToThirdParty(ZDSPCompilableComponent& module, ZUniqueName& names, int& count)
{
    module.Zcreate3rdPartyList();
    ASSERT_NE(module.Zget3rdPartyList(), nullptr);
    ASSERT_TRUE(module.Zget3rdPartyList()->ZsetConfig(ZSchematicTest::address(0, 0, 0, 0), module.ZgetName() + " gain",
                                                      names, count));
}
} // namespace

TEST(ZSchematicCompileTest, aSchematicWithoutModulesCompilesAndPrechecks)
{
    Catalogue catalogue;
    ZTestSchematicCompileDevice device("TOLVEN_DSP_2C");
    auto& settings = ZSystemSettings::Zget();
    const bool debugBefore = settings.ZgetLogDSPDebug();
    for (const int dspType : { 0, 1, 2 })
    {
        SCOPED_TRACE(dspType);
        const NetlistDumps dumpFiles;
        // The netlist dumps are written with LOG_DSP_DEBUG only.
        const bool dumps = dspType == 1;
        settings.ZsetLogDSPDebug(dumps);
        const int cores = dspType == 0 ? 1 : 2;
        auto schematic = schematicOf(dspType, cores);
        ZSchematicTest::giveTolvenCapacities(*schematic);
        FamilyImages images(dspType, (unsigned int) cores);
        int status = 0;
        juce::String text;
        EXPECT_TRUE(schematic->ZcompileSchematic(&device, images.netlist.get(), images.presets.get(),
                                                 images.thirdParty.get(), status, text))
            << text;
        EXPECT_EQ(status, 0);
        EXPECT_EQ(text, "");
        EXPECT_EQ(images.netlist->ZgetHash().length(), 32);
        EXPECT_TRUE(noCurrentAllocators());
        const juce::StringArray expectedDumps =
            dumps ? juce::StringArray { "DSP_debug_0.txt", "DSP_debug_1.txt", "DSP_paramDebug.txt" } : juce::StringArray();
        EXPECT_EQ(dumpFiles.written(), expectedDumps);

        EXPECT_TRUE(schematic->ZcalculateIOBufferUsage(&device, status, text)) << text;
        EXPECT_EQ(status, 0);
        EXPECT_TRUE(noCurrentAllocators());
    }
    settings.ZsetLogDSPDebug(debugBefore);
}

TEST(ZSchematicCompileTest, aFailureAfterThePreCompileKeepsWhatWasWrittenAndLeavesNoCurrentAllocator)
{
    Catalogue catalogue;
    ZTestSchematicCompileDevice device("TOLVEN_DSP_2C");
    struct Case
    {
        const char* name;
        const char* text; // what the error text ends with
        const char* logLine;
        bool imagesWritten;
    };
    const Case cases[] = {
        { "loop", "Internal Error. Code=SCH0002\n", "ZSchematicContainer::zpreCompileSchematic: Invalid Sequence!", false },
        { "system module", "Error Generating DSP module 3rd party config data",
          "ZSchematicContainer::zgenerate3rdPartyConfigData: Error generating system module config", true },
        { "DSP module", "Error Generating DSP module 3rd party config data",
          "ZSchematicContainer::zgenerate3rdPartyConfigData: Error generating DSP  module config", true },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        const std::string name = c.name;
        // A project that names preset 1, holding a two-core Tolven schematic with a system module
        // and a gain feeding a limiter, each with a value in preset 1.
        auto project = make<ZProjectContainer>(ZProjectContainer::definitionId);
        ASSERT_TRUE(project->ZgetPresetContainer()->ZaddProjectPresetData(1, "First", false));
        auto* schematic = project->ZadoptChild(make<ZSchematicContainer>(ZSchematicContainer::definitionId, project.get()));
        const auto element = parse(R"(<SCHEMATIC DEF_ID="130005" DSP_TYPE="1" NUM_DSP_CORE="2">
<SYS_COMP><COMPONENT DEF_ID="65529" COMP_ID="3" NAME="System"></COMPONENT></SYS_COMP></SCHEMATIC>)");
        ASSERT_TRUE(element != nullptr && schematic->ZloadXML(*element));
        // As the device tells its schematic: the system module takes the type too.
        schematic->ZsetDSPType(1, 2);
        ZSchematicTest::giveTolvenCapacities(*schematic);
        ZDSPCompilableComponent* modules[2] = {};
        for (const int type : { ZSchematicTest::chainGainType, ZSchematicTest::chainLimiterType })
        {
            auto module = make<ZDSPCompilableComponent>(type, schematic);
            ASSERT_NE(module, nullptr);
            module->ZsetInputChannelCount(1);
            module->ZreConstructIOPointsFromDefinition();
            // The first parameter of both (module type code 0).
            ASSERT_TRUE(module->ZsetPresetValue(1, 0, 0, 0, 0, -120));
            modules[type == ZSchematicTest::chainGainType ? 0 : 1] = schematic->ZadoptChild(std::move(module));
        }
        ASSERT_NE(ZModelTest::connect(*modules[0], 0, *modules[1], 0), nullptr);

        ZUniqueName names;
        int count = 0;
        if (name == "loop")
        {
            ASSERT_NE(ZModelTest::connect(*modules[1], 0, *modules[0], 0), nullptr);
        }
        else
        {
            if (name == "system module")
            {
                exposeToThirdParty(*schematic->ZgetSystemModule(), names, count);
            }
            exposeToThirdParty(*modules[1], names, count);
        }

        FamilyImages images(1, 2);
        const auto emptyPreset = images.presets->ZgenerateHash(1);
        ZLogCapture log;
        int status = 0;
        juce::String text = "before\n";
        // Without a 3rd-party image every exposure fails to be written.
        EXPECT_FALSE(schematic->ZcompileSchematic(&device, images.netlist.get(), images.presets.get(), nullptr, status, text));
        EXPECT_EQ(status, 2);
        EXPECT_TRUE(text.startsWith("before\n") && text.endsWith(c.text)) << text;
        EXPECT_TRUE(logged(log, c.logLine));
        EXPECT_TRUE(noCurrentAllocators());
        // What the netlist and preset steps wrote stays; the hash is not made.
        EXPECT_EQ(images.netlist->ZgetNetlistPos(0) > ZDSPZanvorNetlist::coreHeaderSize, c.imagesWritten);
        EXPECT_EQ(images.presets->ZgenerateHash(1) != emptyPreset, c.imagesWritten);
        EXPECT_EQ(images.netlist->ZgetHash(), "");
    }
}

TEST(ZSchematicCompileTest, moreIOPointsThanTheDeviceHasFailTheCompile)
{
    Catalogue catalogue;
    struct Case
    {
        int audioIO;
        bool compiles;
    };
    // The model's template has 16 analog inputs and outputs and 8 logic inputs and outputs; their
    // buffers are the device's own and are numbered while the records are written.
    for (const auto& c : { Case { 16, true }, Case { 4, false } })
    {
        SCOPED_TRACE(c.audioIO);
        auto schematic = make<ZSchematicContainer>(ZSchematicContainer::definitionId);
        ASSERT_TRUE(schematic->ZloadContainerXMLFromResource("Q1600_Schematic_xml"));
        ZSchematicTest::giveTolvenCapacities(*schematic);
        ZTestSchematicCompileDevice device("QUARVINE_DSP_21K");
        device.maxAudioIO = c.audioIO;
        device.maxNetworkIO = 0;
        device.maxLogicIO = 8;
        device.maxControlIO = 0;
        device.maxTriggerIO = 0;
        FamilyImages images(0, 1);
        ZLogCapture log;
        int status = 0;
        juce::String text;
        EXPECT_EQ(schematic->ZcompileSchematic(&device, images.netlist.get(), images.presets.get(),
                                               images.thirdParty.get(), status, text),
                  c.compiles)
            << text;
        EXPECT_EQ(status, c.compiles ? 0 : 2);
        EXPECT_EQ(text, c.compiles ? juce::String() : ZgetMessageText(64) + "\n");
        EXPECT_EQ(logged(log, "ZSchematicContainer::ZcompileSchematic: IO buffers exhausted!"), ! c.compiles);
        EXPECT_TRUE(noCurrentAllocators());
    }
}

TEST(ZSchematicCompileTest, aNetlistOfAnotherFamilyOrCoreCountIsRefusedBeforeAnythingIsWritten)
{
    Catalogue catalogue;
    ZTestSchematicCompileDevice device("TOLVEN_DSP_2C");
    struct Case
    {
        int dspType;
        int cores;
        int netlistType; // the DSP type whose family netlist is passed
        int netlistCores;
        const char* logTail; // null: the shapes agree and the compile runs
    };
    const Case cases[] = {
        { 1, 2, 1, 2, nullptr },
        { 1, 2, 1, 1, ": Netlist ZDSPTolvenNetlist of 1 cores does not fit DSP type 1 of 2 cores. Abort!" },
        { 1, 1, 1, 2, ": Netlist ZDSPTolvenNetlist of 2 cores does not fit DSP type 1 of 1 cores. Abort!" },
        { 1, 2, 2, 2, ": Netlist ZDSPKelbrandorNetlist of 2 cores does not fit DSP type 1 of 2 cores. Abort!" },
        { 2, 2, 1, 2, ": Netlist ZDSPTolvenNetlist of 2 cores does not fit DSP type 2 of 2 cores. Abort!" },
        { 0, 1, 1, 1, ": Netlist ZDSPTolvenNetlist of 1 cores does not fit DSP type 0 of 1 cores. Abort!" },
        { 1, 1, 0, 1, ": Netlist ZDSPQuarvineNetlist of 1 cores does not fit DSP type 1 of 1 cores. Abort!" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.dspType) + "/" + std::to_string(c.cores) + " into "
                     + std::to_string(c.netlistType) + "/" + std::to_string(c.netlistCores));
        auto schematic = schematicOf(c.dspType, c.cores);
        ZSchematicTest::giveTolvenCapacities(*schematic);
        addModule(*schematic, 5, "Gain");
        FamilyImages images(c.netlistType, (unsigned int) c.netlistCores);
        juce::uint32 size = 0;
        const auto* image = images.netlist->ZgetImageBuffer(size);
        const juce::MemoryBlock before(image, size);

        ZLogCapture log;
        int status = 0;
        juce::String text = "before\n";
        const bool fits = c.logTail == nullptr;
        EXPECT_EQ(schematic->ZcompileSchematic(&device, images.netlist.get(), images.presets.get(),
                                               images.thirdParty.get(), status, text),
                  fits)
            << text;
        EXPECT_TRUE(noCurrentAllocators());
        if (fits)
        {
            EXPECT_EQ(status, 0);
            EXPECT_GT(images.netlist->ZgetNetlistPos(0), ZDSPZanvorNetlist::coreHeaderSize);
            continue;
        }
        EXPECT_EQ(status, 2);
        EXPECT_EQ(text, "before\nInternal Error. Code=SCH0004\n");
        EXPECT_TRUE(logged(log, std::string("ZSchematicContainer::ZcompileSchematic") + c.logTail));
        EXPECT_EQ(juce::MemoryBlock(images.netlist->ZgetImageBuffer(size), size), before);
        for (int core = 0; core < c.netlistCores; ++core)
            EXPECT_EQ(images.netlist->ZgetNetlistPos((unsigned int) core), ZDSPZanvorNetlist::coreHeaderSize);
    }
}
