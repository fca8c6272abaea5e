#include "controlblocks/ZCTLStoreComponent.h"
#include "controlblocks/ZCTLUIBTN__CComponent.h"
#include "controlblocks/ZCTLUIMBTN_CComponent.h"
#include "controlblocks/ZCTLUISLID_CComponent.h"

#include "ZControlBlockTestSupport.h"
#include "ZTestControlRunner.h"

#include <gtest/gtest.h>

using namespace ZControlBlockTest;

namespace
{
/** Every block class with the run-time frame, as the runner meets it: its library id, whether it
    runs in every pass, and one update it takes. */
struct FrameCase
{
    int definitionId;
    bool alwaysRuns;
    juce::uint8 channel, parameter;
    const char* update;
    juce::var input;
};


/** A block of the library through the factory (its registered class), one channel, its points
    left unconnected: inputs read the empty input buffer 0, outputs write buffer 2. */
std::unique_ptr<ZCTLCompilableComponent> frameBlock(int definitionId)
{
    auto block = ZModelTest::make<ZCTLCompilableComponent>(definitionId);
    if (block == nullptr)
        return nullptr;
    block->ZsetCompID(50);
    block->ZsetInputChannelCount(1);
    block->ZreConstructIOPointsFromDefinition();
    block->ZsetOutputBuffer(0, 2);
    return block;
}
} // namespace

TEST(ZCTLRunTimeFrameTest, everyBlockFollowsTheFrameRules)
{
    BlockFixture fixture;
    const FrameCase frameCases[] = {
        { 800603, false, 0, 2, "1", true }, // LSTORE
        { 800604, false, 0, 2, "2.5", 3.0 }, // NSTORE
        { 800605, false, 0, 2, "0a", juce::MemoryBlock("\x01", 1) }, // BSTORE
        { 800700, true, 255, 3, "1", true }, // UIBTN
        { 800702, false, 255, 1, "1", {} }, // UIMBTN (no input)
        { 800701, true, 255, 4, "500", 40.0 }, // UISLID
        { 800703, true, 255, 4, "500", 40.0 }, // UIRBTN
        { 800300, false, 0, 0, "2", {} }, // NCONST (no input)
        { 800301, false, 255, 2, "1", 3.0 }, // NRCONV
        { 800302, false, 0, 4, "1", 3.0 }, // NIF
        { 800303, false, 255, 2, "400", 3.0 }, // NDELAY
        { 800304, false, 0, 0, "1", 3.0 }, // NADD
        { 800305, false, 0, 1, "1", 3.0 }, // NSUB
        { 800306, false, 0, 0, "1", 3.0 }, // NMULT
        { 800307, false, 255, 2, "1", 3.0 }, // NDIV
        { 800309, false, 255, 4, "1", true }, // NINC
        { 800311, false, 255, 3, "1", true }, // NBUFFER
        { 800314, false, 0, 0, "1", 3.0 }, // NQUEUE
        { 800312, false, 255, 0, "1", 1.0 }, // NINSEL
        { 800313, false, 255, 0, "1", 1.0 }, // NOUTSEL
        { 800100, false, 255, 1, "1", true }, // AND
        { 800101, false, 255, 1, "1", true }, // OR
        { 800102, false, 0, 1, "1", true }, // NOT
        { 800103, false, 255, 1, "1", true }, // XOR
        { 800104, false, 255, 2, "400", true }, // LDELAY
        { 800105, false, 255, 2, "400", {} }, // LTIMER (no input)
        { 800106, false, 255, 2, "400", true }, // LTRIG
        { 800107, false, 255, 2, "400", true }, // LFLICK
        { 800108, false, 255, 4, "1", true }, // LFLIPF
        { 800600, true, 0, 2, "1", true }, // LFB (run by the feedback rule)
        { 800601, true, 0, 2, "2.5", 3.0 }, // NFB
        { 800602, true, 0, 2, "0a", juce::MemoryBlock("\x01", 1) }, // BFB
        { 800501, false, 255, 2, "1", true }, // LTON
        { 800502, false, 255, 2, "0a", true }, // LTOB
        { 800503, false, 255, 3, "1", 3.0 }, // NTOL
        { 800504, false, 255, 2, "1", 3.0 }, // NTOB
        { 800505, false, 255, 2, "1", 3.0 }, // NTOBS
        { 800506, false, 255, 2, "0a", juce::MemoryBlock("\x01", 1) }, // BTOL
        { 800507, false, 255, 3, "1", juce::MemoryBlock("\x01", 1) }, // BTON
        { 800508, false, 255, 2, "1", juce::MemoryBlock("7", 1) }, // BSTON
    };
    for (const auto& c : frameCases)
    {
        SCOPED_TRACE(c.definitionId);
        auto block = frameBlock(c.definitionId);
        ASSERT_NE(block, nullptr);
        TestControlRunner runner({ block.get() });
        runner.start();

        // A fresh block runs once; then only when it always runs, on a changed input or on an update.
        runner.pass();
        EXPECT_EQ(runner.ran.size(), 1u);
        runner.pass();
        EXPECT_EQ(runner.ran.size(), c.alwaysRuns ? 1u : 0u);
        block->ZupdateControlParameter(c.channel, 0, c.parameter, c.update);
        EXPECT_TRUE(block->ZisPending());
        runner.pass();
        EXPECT_EQ(runner.ran.size(), 1u);
        EXPECT_FALSE(block->ZisPending());

        // The unconnected input (buffer 0) is taken only once buffer 0 is valid.
        const bool hasInput = block->ZgetNumInputPoints() > 0;
        runner.pass();
        const auto before = runner.paths;
        runner.values.set(0, c.input);
        runner.valid.set(0, 1);
        runner.changed.set(0, 1);
        runner.pass();
        if (hasInput)
        {
            EXPECT_EQ(runner.ran.size(), 1u);
            EXPECT_NE(runner.paths, before);
        }
        EXPECT_EQ(runner.paths.size(), runner.texts.size());

        // No block clears a flag.
        block->ZupdateControlParameter(c.channel, 0, c.parameter, c.update);
        juce::Array<juce::var> values;
        values.resize(4);
        juce::Array<juce::uint8> valid, changed;
        valid.insertMultiple(0, 1, 4);
        changed.insertMultiple(0, 1, 4);
        juce::StringArray paths, texts;
        block->ZprocessControlModule(values, valid, changed, nullptr, paths, texts);
        EXPECT_EQ(valid, (juce::Array<juce::uint8> { 1, 1, 1, 1 }));
        EXPECT_EQ(changed, (juce::Array<juce::uint8> { 1, 1, 1, 1 }));
        EXPECT_EQ(paths.size(), texts.size());
        runner.stop();
    }
}
