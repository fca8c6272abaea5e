#include "dspdata/ZDSPKelbrandorNetlist.h"
#include "dspdata/ZDSPTolvenNetlist.h"
#include "dspdata/ZScopedIOBufferAllocators.h"
#include "dspdata/ZUniqueTolvenAudioIOBufferID.h"
#include "dspdata/ZUniqueTolvenLogicIOBufferID.h"
#include "schematic/ZCompilableIO.h"
#include "schematic/ZDSPActionTriggerCompilableComponent.h"
#include "schematic/ZDSPFeedbackModuleComponent.h"
#include "schematic/ZDSPTriggerActionIOCardComponent.h"
#include "schematic/ZSchematicContainer.h"

#include "../model/ZLogCapture.h"
#include "../model/ZModelTestSupport.h"
#include "ZCompileDesigns.h"
#include "ZSchematicTestSupport.h"

#include <gtest/gtest.h>

using namespace ZModelTest;
using ZSchematicTest::address;
using ZSchematicTest::coreWords;
using ZSchematicTest::logged;
using ZSchematicTest::ScopedCatalogue;

namespace
{
template <typename Block>
std::unique_ptr<Block> block(int type, int channels, ZBaseObject* parent = nullptr)
{
    auto made = make<Block>(type, parent);
    EXPECT_NE(made, nullptr) << type;
    if (made != nullptr)
    {
        made->ZsetInputChannelCount(channels);
        EXPECT_TRUE(made->ZreConstructIOPointsFromDefinition());
    }
    return made;
}

ZCompilableIO* point(ZIO* any)
{
    return dynamic_cast<ZCompilableIO*>(any);
}
} // namespace

TEST(ZDSPFeedbackModuleComponentTest, writesTheLoopBackRecordOnCoreZeroAndReversedOnCoreTwo)
{
    ScopedCatalogue catalogue;
    struct Case
    {
        int channels;
        bool remap;
        std::vector<int> first;
        std::vector<int> second;
    };
    // Outputs hold 10, 5000, 6000 and inputs 20, 21, 4097; the audio table knows 5000 and 4097.
    const Case cases[] = {
        { 3, false, { 150, 3, 3, 0, 128, 10, 129, 5000, 130, 6000 }, { 150, 3, 3, 0, 20, 128, 21, 129, 4097, 130 } },
        { 3, true, { 150, 3, 3, 0, 128, 10, 129, 7, 130, 0 }, { 150, 3, 3, 0, 20, 128, 21, 129, 9, 130 } },
        { 2, false, { 150, 2, 2, 0, 128, 10, 129, 5000 }, { 150, 2, 2, 0, 20, 128, 21, 129 } },
        { 1, false, { 150, 1, 1, 0, 128, 10 }, { 150, 1, 1, 0, 20, 128 } },
    };
    const juce::uint16 outputs[] = { 10, 5000, 6000 };
    const juce::uint16 inputs[] = { 20, 21, 4097 };
    const ZDSPCompilableComponent::BufferRemap table { { 5000, 7 }, { 4097, 9 } };
    for (const auto& c : cases)
    {
        auto feedback = block<ZDSPFeedbackModuleComponent>(64000, c.channels);
        for (int i = 0; i < c.channels; ++i)
        {
            point(feedback->ZgetOutputPoint(i))->ZsetIOBuffer(outputs[i]);
            point(feedback->ZgetInputPoint(i))->ZsetIOBuffer(inputs[i]);
        }

        ZDSPTolvenNetlist netlist;
        netlist.ZinitializeNetlistHeader(77, 3);
        const int start = netlist.ZgetNetlistPos(0);
        ASSERT_EQ(netlist.ZgetNetlistPos(2), start);
        const int firstEnd = feedback->ZwriteNetlistData(&netlist, c.remap, table, {});
        const int secondEnd = feedback->ZwriteNetlistData(&netlist, c.remap, table, {});
        EXPECT_EQ(coreWords(netlist, 0, start, firstEnd), c.first) << c.channels;
        EXPECT_EQ(coreWords(netlist, 2, start, secondEnd), c.second) << c.channels;
        EXPECT_EQ(firstEnd % 4, 0);
        EXPECT_EQ(netlist.ZgetNetlistPos(1), start) << "core 1 is left alone";
    }
}

TEST(ZDSPFeedbackModuleComponentTest, aProcessorWithoutCoreTwoRefusesTheSecondRecordOnly)
{
    ScopedCatalogue catalogue;
    auto feedback = block<ZDSPFeedbackModuleComponent>(64000, 2);
    ZDSPTolvenNetlist netlist;
    netlist.ZinitializeNetlistHeader(77, 1);
    const int start = netlist.ZgetNetlistPos(0);
    const int end = feedback->ZwriteNetlistData(&netlist, false, {}, {});
    EXPECT_EQ(end, start + 16);

    ZLogCapture log;
    EXPECT_EQ(feedback->ZwriteNetlistData(&netlist, false, {}, {}), 0);
    EXPECT_EQ(log.lines(),
              (std::vector<std::string> { "ZDSPZanvorNetlist::ZwriteBinaryDataArray: Invalid core number :2" }));
    EXPECT_EQ(netlist.ZgetNetlistPos(0), end);

    EXPECT_EQ(feedback->ZwriteNetlistData(nullptr, false, {}, {}), 0);
    EXPECT_TRUE(logged(log, "ZDSPFeedbackModuleComponent::ZwriteNetlistData: null netlist parameter"));
}

// A record cut by a full region answers the region's end, which the generation's overflow check
// (8188 for the card families) catches; an answer of 0 would let the cut record load.
TEST(ZDSPFeedbackModuleComponentTest, aRecordCutByAFullRegionAnswersTheRegionEndAndFailsTheGeneration)
{
    ScopedCatalogue catalogue;
    auto schematic = ZSchematicTest::makeEmptySchematic(1, 1);
    ASSERT_NE(schematic, nullptr);
    auto* feedback = ZSchematicTest::addCatalogueModule(*schematic, 64000, 1, "Echo return");
    ASSERT_NE(feedback, nullptr);
    const auto filledTo = [](ZDSPZanvorNetlist& netlist, int position)
    {
        netlist.ZinitializeNetlistHeader(77, 1);
        while (netlist.ZgetNetlistPos(0) < position)
            netlist.ZwriteBinaryDataArray(0, 0x1234);
    };

    // From 8186 two words fit, the third is refused and leaves the position at the end.
    ZDSPTolvenNetlist direct;
    filledTo(direct, 8186);
    EXPECT_EQ(feedback->ZwriteNetlistData(&direct, false, {}, {}), 8192);

    ZSchematicContainer::CompileRun run;
    run.sequence.add(feedback);
    run.byComponentID.add(feedback);
    int modules = 0, pins = 0;
    ASSERT_TRUE(feedback->ZcompileInitialization(modules, pins));
    ZDSPTolvenNetlist netlist;
    filledTo(netlist, 8186);
    ZLogCapture log;
    int status = 0;
    juce::String text;
    EXPECT_FALSE(schematic->zgenerateSchematicNetlist(nullptr, run, &netlist, status, text));
    EXPECT_EQ(status, 2);
    EXPECT_EQ(text, "Design is too large to fit into the device. Please reduce number of DSP modules.\n");
    EXPECT_TRUE(logged(log, "ZSchematicContainer::zgenerateSchematicNetlist: Netlist overflow"));
}

TEST(ZDSPFeedbackModuleComponentTest, countsAsTwoModulesOnCoresZeroAndTwo)
{
    ScopedCatalogue catalogue;
    auto feedback = block<ZDSPFeedbackModuleComponent>(64000, 2);
    int modules = 0, pins = 0;
    ASSERT_TRUE(feedback->ZcompileInitialization(modules, pins));
    EXPECT_EQ(modules, 2);
    EXPECT_EQ(pins, 2 * (2 + 2 + 1));

    std::array<juce::uint16, 3> perCore {}, pinsPerCore {};
    for (int i = 0; i < 3; ++i)
    {
        ASSERT_TRUE(feedback->ZcountCoreResources(perCore, pinsPerCore));
    }
    EXPECT_EQ(perCore, (std::array<juce::uint16, 3> { 2, 0, 1 }));
    EXPECT_EQ(pinsPerCore, (std::array<juce::uint16, 3> { 10, 0, 5 }));

    // A new compile starts on core 0 again.
    ASSERT_TRUE(feedback->ZcompileInitialization(modules, pins));
    perCore = {};
    ASSERT_TRUE(feedback->ZcountCoreResources(perCore, pinsPerCore));
    EXPECT_EQ(perCore, (std::array<juce::uint16, 3> { 1, 0, 0 }));
}

// source -> gain (input 0) -> feedback -> gain (input 1): the feedback closes no loop, sits at hop
// 1 and keeps its buffers.
TEST(ZDSPFeedbackModuleComponentTest, feedingAnUpstreamModuleIsNoLoopAndCompilesAtHopOne)
{
    ScopedCatalogue catalogue;
    auto document = make<TestDocument>(ZensureTestClasses().document);
    auto* parent = document->ZasObject();
    auto* source = document->ZadoptChild(block<ZDSPCompilableComponent>(3, 1, parent));
    auto* gain = document->ZadoptChild(block<ZDSPCompilableComponent>(5, 2, parent));
    auto* feedback = document->ZadoptChild(block<ZDSPFeedbackModuleComponent>(64000, 2, parent));
    ASSERT_NE(connect(*source, 0, *gain, 0), nullptr);
    ASSERT_NE(connect(*gain, 0, *feedback, 0), nullptr);
    EXPECT_TRUE(gain->ZcheckSignalLoop(feedback, 0, ZConnectivityComponent::ZnextSignalLoopStamp()));
    ASSERT_NE(connect(*feedback, 0, *gain, 1), nullptr);

    std::vector<ZDSPCompilableComponent*> blocks { source, gain, feedback };
    int modules = 0, pins = 0;
    for (auto* each : blocks)
    {
        ASSERT_TRUE(each->ZcompileInitialization(modules, pins));
    }
    EXPECT_EQ(modules, 4);
    EXPECT_FALSE(source->ZcompileHopCount()) << "the gain waits for the feedback";
    EXPECT_TRUE(feedback->ZcompileHopCount());
    EXPECT_TRUE(source->ZcompileHopCount());
    EXPECT_EQ(source->ZgetHopCount(), 1);
    EXPECT_EQ(feedback->ZgetHopCount(), 1);
    EXPECT_EQ(gain->ZgetHopCount(), 2);

    ZUniqueTolvenAudioIOBufferID audio(0);
    ZUniqueTolvenLogicIOBufferID logic(0);
    ZScopedIOBufferAllocators scope(audio, logic);
    juce::Array<ZDSPCompilableComponent*> compiled;
    int counter = 0;
    juce::uint16 highestAudio = 0, highestLogic = 0;
    for (int level = 1; level <= 2; ++level)
        for (auto* each : blocks)
            each->ZassignCoreIOBuffers(level, compiled, counter, highestAudio, highestLogic);
    EXPECT_EQ(compiled, (juce::Array<ZDSPCompilableComponent*> { source, feedback, gain }));

    const auto feeding = point(feedback->ZgetOutputPoint(0))->ZgetIOBuffer();
    EXPECT_EQ(point(gain->ZgetInputPoint(1))->ZgetIOBuffer(), feeding);
    EXPECT_EQ(point(feedback->ZgetOutputPoint(1))->ZgetIOBuffer(), ZUniqueAudioIOBufferID::ZgetEmptyOutputIOBufferID());
    EXPECT_EQ(point(feedback->ZgetInputPoint(1))->ZgetIOBuffer(), ZUniqueAudioIOBufferID::ZgetEmptyInputIOBufferID());
    EXPECT_EQ(point(feedback->ZgetInputPoint(0))->ZgetIOBuffer(), point(gain->ZgetOutputPoint(0))->ZgetIOBuffer());

    // The gain consumed the feedback's buffer, which stays taken: a new buffer is another one.
    EXPECT_NE(ZUniqueAudioIOBufferID::ZgetNextIOBufferID(), feeding);

    // Asked again at its own level (a reference that is also an output is listed last for its
    // inputs), it keeps its buffers: the gain already reads this one.
    feedback->ZsetHopCount(5);
    feedback->ZassignIOBuffer(5, highestAudio, highestLogic);
    EXPECT_EQ(point(feedback->ZgetOutputPoint(0))->ZgetIOBuffer(), feeding);
    EXPECT_EQ(point(gain->ZgetInputPoint(1))->ZgetIOBuffer(), feeding);
    feedback->ZsetHopCount(1);

    ZLogCapture log;
    feedback->ZassignIOBuffer(3, highestAudio, highestLogic);
    EXPECT_TRUE(logged(log,
                       "ZDSPFeedbackModuleComponent::ZassignIOBuffer: coding logic issue. Calling assign IO buffer at "
                       "wrong hop count!"));

    ZDSPCompilableComponent::BufferRemap audioTable, logicTable;
    int audioCounter = 1, logicCounter = 1;
    feedback->ZreMapInterCoreIOBuffers(audioTable, audioCounter, logicTable, logicCounter);
    EXPECT_EQ(audioTable, (ZDSPCompilableComponent::BufferRemap { { feeding, 1 } }));
    feedback->ZmapAllOutputIOBuffers(audioTable, audioCounter, logicTable, logicCounter);
    EXPECT_EQ(audioCounter, 2);
}

//==============================================================================
TEST(ZDSPActionTriggerTest, presetTriggersAreWrittenIntoTheActionTriggerArea)
{
    ScopedCatalogue catalogue;
    auto cpu = block<ZDSPActionTriggerCompilableComponent>(65517, 8);
    const struct
    {
        int channel;
        int type;
        int preset;
    } settings[] = { { 0, 1, 150 }, { 3, 1, 199 }, { 5, 2, 7 }, { 6, 0, 9 } };
    for (const auto& s : settings)
    {
        ASSERT_TRUE(cpu->ZsetCurrentValue(address(7, s.channel, 0, 7), s.type));
        ASSERT_TRUE(cpu->ZsetCurrentValue(address(7, s.channel, 0, 8), s.preset));
    }

    ZDSPTolvenNetlist netlist;
    netlist.ZinitializeNetlistHeader(77, 1);
    juce::uint32 size = 0;
    const auto* image = netlist.ZgetImageBuffer(size);
    const auto area = netlist.ZgetNetlistSize() + ZDSPCardFamilyNetlist::actionTriggerOffset;
    const std::vector<juce::uint8> before(image + area, image + area + 8 * 256);

    ASSERT_TRUE(cpu->ZwriteActionTriggerData(&netlist));
    for (int channel = 0; channel < 8; ++channel)
    {
        const auto* record = image + area + channel * 256;
        if (channel == 0 || channel == 3)
        {
            const int preset = channel == 0 ? 150 : 199;
            EXPECT_EQ(record[0], 1);
            EXPECT_EQ((record[1] << 8) | record[2], preset);
            EXPECT_TRUE(std::all_of(record + 3, record + 256, [](juce::uint8 b) { return b == 0xFF; }));
        }
        else
        {
            EXPECT_TRUE(std::equal(record, record + 256, before.begin() + channel * 256)) << channel;
        }
    }

    ZDSPKelbrandorNetlist other;
    other.ZinitializeNetlistHeader(77, 1);
    EXPECT_FALSE(cpu->ZwriteActionTriggerData(&other));
    EXPECT_FALSE(cpu->ZwriteActionTriggerData(nullptr));
}

TEST(ZDSPActionTriggerTest, aTriggerCardThatLosesChannelsResetsTheirSettings)
{
    ScopedCatalogue catalogue;
    auto cpu = block<ZDSPActionTriggerCompilableComponent>(65517, 64);
    const auto setAll = [&]
    {
        for (int channel = 0; channel < 64; ++channel)
        {
            ASSERT_TRUE(cpu->ZsetCurrentValue(address(7, channel, 0, 7), 1));
            ASSERT_TRUE(cpu->ZsetCurrentValue(address(7, channel, 0, 8), 40 + channel));
        }
    };
    const auto settingsKept = [&](int channel)
    {
        juce::var type, preset;
        return cpu->ZgetCurrentValue(address(7, channel, 0, 7), type)
            && cpu->ZgetCurrentValue(address(7, channel, 0, 8), preset) && (int) type == 1
            && (int) preset == 40 + channel;
    };

    auto trigger = make<ZDSPTriggerActionIOCardComponent>(65520);
    ASSERT_NE(trigger, nullptr);
    trigger->ZsetFixedComponents(nullptr, nullptr, cpu.get());
    trigger->ZsetCardSlot(ZDSPPhysicalIOCardComponent::triggerActionSlot, 16);
    setAll();
    trigger->ZsetCardSlot(ZDSPPhysicalIOCardComponent::triggerActionSlot, 8);
    for (int channel = 0; channel < 64; ++channel)
        EXPECT_EQ(settingsKept(channel), channel < 8) << channel;

    setAll();
    trigger->ZrefreshCardChannelValues();
    for (int channel = 0; channel < 64; ++channel)
        EXPECT_FALSE(settingsKept(channel)) << channel;

    // A card without the CPU component changes nothing.
    setAll();
    trigger->ZsetFixedComponents(nullptr, nullptr, nullptr);
    trigger->ZsetCardSlot(ZDSPPhysicalIOCardComponent::triggerActionSlot, 4);
    trigger->ZrefreshCardChannelValues();
    EXPECT_TRUE(settingsKept(63));
}
