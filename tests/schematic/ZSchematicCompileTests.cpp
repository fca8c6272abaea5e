#include "schematic/ZDSPCompilableComponent.h"
#include "schematic/ZDSPPhysicalIOCardComponent.h"
#include "schematic/ZDSPTriggerActionIOCardComponent.h"
#include "schematic/ZSchematicCompileDevice.h"
#include "schematic/ZSchematicContainer.h"

#include "../model/ZLogCapture.h"
#include "../model/ZModelTestSupport.h"
#include "ZSchematicTestSupport.h"
#include "ZTestSupport.h"

#include <gtest/gtest.h>

using namespace ZModelTest;
using ZSchematicTest::logged;

namespace
{
using Catalogue = ZSchematicTest::ScopedCatalogue;

/** A device that answers only what the schematic compiler asks: a processor name of the seed
    catalogue and its IO counts. */
class ZTestSchematicCompileDevice : public ZSchematicCompileDevice
{
public:
    explicit ZTestSchematicCompileDevice(juce::String processor) : processorName(std::move(processor)) {}

    juce::String ZgetProcessorName() override { return processorName; }
    int ZgetMaxAudioIO() override { return 64; }
    int ZgetMaxNetworkIO() override { return 32; }
    int ZgetMaxReservedIO() override { return 8; }
    int ZgetMaxLogicIO() override { return 64; }
    int ZgetMaxControlIO() override { return 32; }
    int ZgetMaxTriggerIO() override { return 8; }

private:
    juce::String processorName;
};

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
