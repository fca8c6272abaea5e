#include "dspdata/ZDSPKelbrandorNetlist.h"
#include "dspdata/ZDSPKelbrandorPreset.h"
#include "dspdata/ZDSPQuarvineNetlist.h"
#include "dspdata/ZDSPQuarvinePreset.h"
#include "dspdata/ZDSPTolvenNetlist.h"
#include "dspdata/ZDSPTolvenPreset.h"
#include "dspdata/ZDSPZanvor3rdPartyControlConfig.h"
#include "dspdata/ZUniqueAudioIOBufferID.h"
#include "dspdata/ZUniqueLogicIOBufferID.h"
#include "schematic/ZDSPPhysicalIOCardComponent.h"
#include "schematic/ZSchematicContainer.h"
#include "text/ZTextLookup.h"

#include "ZCompileDesigns.h"
#include "ZSchematicTestSupport.h"
#include "ZTestSupport.h"

#include <gtest/gtest.h>

#include <random>

namespace
{
/** The failures a compile may end with: the internal error codes, the design's limits and the
    modules the processor cannot run (a feedback module below three cores). */
bool isKnownFailure(const juce::String& text)
{
    if (text.contains(ZgetMessageText(71) + "SCH"))
        return true;
    if (text.contains("\" -- " + ZgetMessageText(122) + "\"") && text.endsWith(ZgetMessageText(123) + "\n"))
        return true;
    for (const int message : { 64, 65, 66, 94, 157, 267, 356, 399 })
        if (text.startsWith(ZgetMessageText(message)))
            return true;
    return false;
}

struct Family
{
    int dspType;
    const char* processor;
    int cores;
};

// Modules of every kind the compile treats apart: sources and outputs, IO modules of both
// families, audio, logic and mixed points, a per-core limit (echo), hard-coded costs (room
// combiner, FIR), the feedback module, delays on external memory.
const int moduleTypes[] = { 1, 3, 4, 5, 6, 7, 8, 10, 12, 20, 21, 25, 53, 63, 64, 65, 116, 117, 118, 119,
                            125, 512, 513, 514, 515, 1001, 64000 };

/** Random modules with random channel counts, linked at random between points of the same kind
    (now and then against the signal flow, so loops are tried too), and an audio card or two. */
std::unique_ptr<ZSchematicContainer> randomDesign(std::mt19937& random, const Family& family)
{
    auto schematic = ZSchematicTest::makeEmptySchematic(family.dspType, family.cores);
    if (schematic == nullptr || ! ZSchematicTest::giveProcessorCapacities(*schematic, family.processor))
        return nullptr;
    const auto pick = [&random](int below) { return std::uniform_int_distribution<int>(0, below - 1)(random); };

    juce::Array<ZConnectivityComponent*> blocks;
    const int count = pick(40);
    for (int i = 0; i < count; ++i)
    {
        const int type = moduleTypes[pick((int) std::size(moduleTypes))];
        if (auto* module = ZSchematicTest::addCatalogueModule(*schematic, type, 1 + pick(4), "M" + juce::String(i)))
            blocks.add(module);
    }
    for (int i = pick(3); --i >= 0;)
    {
        auto card = ZModelTest::make<ZDSPPhysicalIOCardComponent>(pick(2) == 0 ? 65527 : 65526, schematic.get());
        if (card == nullptr)
            continue;
        card->ZsetCardSlot(1 + pick(4), 4);
        blocks.add(schematic->ZadoptChild(std::move(card)));
    }

    for (int i = 0; i < blocks.size(); ++i)
        for (int output = 0; output < blocks[i]->ZgetNumOutputPoints(); ++output)
        {
            if (blocks.size() < 2 || pick(4) == 0)
                continue;
            const int target = pick(6) == 0 ? pick(blocks.size()) : juce::jmin(blocks.size() - 1, i + 1 + pick(5));
            auto* to = blocks[target];
            const int kind = blocks[i]->ZgetOutputPoint(output)->ZgetPointType();
            for (int input = 0; input < to->ZgetNumInputPoints(); ++input)
                if (to->ZgetInputPoint(input)->ZgetPointType() == kind && ! to->ZgetInputPoint(input)->ZhasLinks())
                {
                    ZModelTest::connect(*blocks[i], output, *to, input);
                    break;
                }
        }
    return schematic;
}

struct Images
{
    ZDSPZanvorNetlist::Ptr netlist;
    ZDSPZanvorPreset::Ptr presets;
    ZDSPZanvor3rdPartyControlConfig::Ptr thirdParty;
};

/** Fresh images of the family, as the device compile makes them. */
Images imagesFor(const Family& family)
{
    Images images;
    switch (family.dspType)
    {
        case 0:
            images = { new ZDSPQuarvineNetlist(), new ZDSPQuarvinePreset(), new ZDSPQuarvine3rdPartyControlConfig() };
            break;
        case 1:
            images = { new ZDSPTolvenNetlist(), new ZDSPTolvenPreset(), new ZDSPTolven3rdPartyControlConfig() };
            break;
        default:
            images = { new ZDSPKelbrandorNetlist(), new ZDSPKelbrandorPreset(), new ZDSPTolven3rdPartyControlConfig() };
            break;
    }
    images.netlist->ZinitializeNetlistHeader(42, (unsigned int) family.cores);
    images.presets->ZinitializePresets(42);
    images.thirdParty->ZallocateConfigData();
    return images;
}
} // namespace

// Random designs (fixed seed) compile, or fail with an internal error code or a design limit;
// none crashes (the test build runs the sanitizers) and no current allocator stays set.
TEST(ZSchematicCompileRandomTest, randomDesignsCompileOrFailCleanly)
{
    ZSchematicTest::ScopedCatalogue catalogue;
    ZScriptedAlerts alerts;
    const Family families[] = { { 0, "QUARVINE_DSP_21K", 1 }, { 1, "TOLVEN_DSP_1C", 1 }, { 1, "TOLVEN_DSP_2C", 2 },
                                { 1, "TOLVEN_DSP_3C", 3 },    { 2, "KELBRANDOR_DSPC", 2 } };
    std::mt19937 random(2029);
    int compiled = 0, failed = 0;
    for (int round = 0; round < 300; ++round)
    {
        const auto& family = families[round % (int) std::size(families)];
        SCOPED_TRACE(juce::String(round) + " " + family.processor);
        auto schematic = randomDesign(random, family);
        ASSERT_NE(schematic, nullptr);
        auto device = ZSchematicTest::catalogueCompileDevice(family.processor);
        auto images = imagesFor(family);
        int status = 0;
        juce::String errorText;
        if (schematic->ZcompileSchematic(&device, images.netlist.get(), images.presets.get(), images.thirdParty.get(),
                                         status, errorText))
        {
            ++compiled;
            EXPECT_NE(status, 2) << errorText;
        }
        else
        {
            ++failed;
            EXPECT_EQ(status, 2);
            EXPECT_TRUE(isKnownFailure(errorText)) << errorText;
        }
        EXPECT_EQ(ZUniqueAudioIOBufferID::ZgetCurrent(), nullptr);
        EXPECT_EQ(ZUniqueLogicIOBufferID::ZgetCurrent(), nullptr);

        // The precheck of the same design ends as cleanly.
        status = 0;
        errorText.clear();
        if (! schematic->ZcalculateIOBufferUsage(&device, status, errorText))
        {
            EXPECT_TRUE(isKnownFailure(errorText)) << errorText;
        }
        EXPECT_EQ(ZUniqueAudioIOBufferID::ZgetCurrent(), nullptr);
        EXPECT_EQ(ZUniqueLogicIOBufferID::ZgetCurrent(), nullptr);
    }
    // Both ways out are taken.
    EXPECT_GT(compiled, 30);
    EXPECT_GT(failed, 10);
}
