#include "dspdata/ZDSPTolvenNetlist.h"
#include "schematic/ZDSPCompilableComponent.h"
#include "schematic/ZDSPPhysicalIOCardComponent.h"
#include "schematic/ZDSPTriggerActionIOCardComponent.h"
#include "schematic/ZSchematicCompileDevice.h"
#include "schematic/ZSchematicContainer.h"
#include "schematic/detail/ZDSPCompileSetup.h"

#include "../model/ZLogCapture.h"
#include "../model/ZModelTestSupport.h"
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

TEST(ZSchematicCompileTest, theModuleListByComponentIDKeepsTheCompileOrderOfEqualIDs)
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
        { true, 2, 4, true, "SCH0004", ": Unsupported DSP type 2 or core count 4. Abort!", false },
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
