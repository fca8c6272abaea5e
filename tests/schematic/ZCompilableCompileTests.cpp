#include "definitions/ZObjectFactory.h"
#include "dspdata/ZScopedIOBufferAllocators.h"
#include "dspdata/ZUniqueTolvenAudioIOBufferID.h"
#include "dspdata/ZUniqueTolvenLogicIOBufferID.h"
#include "model/ZDefinitionAccess.h"
#include "schematic/ZCompilableIO.h"
#include "schematic/ZCompilableLink.h"

#include "../model/ZLogCapture.h"
#include "../model/ZModelTestSupport.h"
#include "ZSchematicTestSupport.h"

#include <gtest/gtest.h>

#include <map>

using namespace ZModelTest;
using ZSchematicTest::logged;
using ZSchematicTest::TestCompilableBlock;

namespace
{
constexpr int hopBlockId = 9100011;

// Audio inputs and outputs, 1 to 64 of each.
const char* const hopBlockDefinition = R"(<DEFINITION ID="9100011" NAME="TSTHOP_0" DESC="Hop block">
  <IO G_1_T_0_IN="1" G_2_T_0_OUT="1" IN_1_TO_64="TRUE" OUT_1_TO_64="TRUE"></IO>
</DEFINITION>)";

/** Counts how often the walks ask it for its hop count; keeps the base behaviour. */
class CountingBlock : public TestCompilableBlock
{
public:
    bool ZcompileHopCount() override
    {
        ++hopCalls;
        return TestCompilableBlock::ZcompileHopCount();
    }
    int hopCalls = 0;
};

/** Breaks loops as a feedback block does: answers the loop check without walking. */
class LoopBreakingBlock : public TestCompilableBlock
{
public:
    bool ZcheckSignalLoop(ZConnectivityComponent*, int, int) override { return true; }
};

/** A document of test blocks and the compile passes as the compile driver runs them. */
class Schematic : public ZForwardingDefinitionAccess
{
public:
    Schematic()
        : blockClass(ZObjectFactory::Zget(), "TestCompilableBlock", { hopBlockId },
                     [this](const ZFactoryArgument&) -> ZFactoryObject* { return makeNext(); })
    {
        definition = ZSchematicTest::makeModuleDefinition(hopBlockDefinition);
        ZinstallAccess(this);
        document = make<TestDocument>(ZensureTestClasses().document);
    }
    ~Schematic() override
    {
        document.reset();
        ZinstallAccess(nullptr);
    }

    ZObjectDefinition* ZgetDefinition(int id) const override
    {
        return id == hopBlockId ? definition.get() : ZForwardingDefinitionAccess::ZgetDefinition(id);
    }

    template <typename Block = TestCompilableBlock>
    Block* add(const juce::String& name, int inputs = 1, int outputs = 1, bool source = false)
    {
        makeNext = [] { return new Block(); };
        auto block = make<Block>(hopBlockId, document->ZasObject());
        block->ZsetName(name);
        block->ZsetInputChannelCount(inputs);
        block->ZsetOutputChannelCount(outputs);
        block->ZreConstructIOPointsFromDefinition();
        block->source = source;
        block->releases = &releases;
        auto* added = document->ZadoptChild(std::move(block));
        blocks.push_back(added);
        return added;
    }

    /** Hop counts from every source and every block without a connected input, in child order;
        then buffers level by level. */
    void compile()
    {
        for (auto* block : blocks)
            EXPECT_TRUE(block->ZresetCompileState());
        for (auto* block : blocks)
            if (block->ZisSignalSourceModule() || block->ZhasNoConnectedInput())
                block->ZcompileHopCount();

        int deepest = 0;
        for (auto* block : blocks)
        {
            deepest = std::max(deepest, block->ZgetHopCount());
            block->ZsetReadyForAssignment(true);
        }

        ZUniqueTolvenAudioIOBufferID audio(0);
        ZUniqueTolvenLogicIOBufferID logic(0);
        ZScopedIOBufferAllocators scope(audio, logic);
        for (int level = 1; level <= deepest; ++level)
            for (auto* block : blocks)
                block->ZassignIOBuffer(level, highestAudio, highestLogic);
    }

    static ZCompilableIO* output(ZConnectivityComponent* block, int index)
    {
        return dynamic_cast<ZCompilableIO*>(block->ZgetOutputPoint(index));
    }
    static ZCompilableIO* input(ZConnectivityComponent* block, int index)
    {
        return dynamic_cast<ZCompilableIO*>(block->ZgetInputPoint(index));
    }

    /** "name=hop/buffer of each output" for every block. */
    std::string summary() const
    {
        std::string text;
        for (auto* block : blocks)
        {
            text += (text.empty() ? "" : " ") + block->ZgetName().toStdString() + "=" + std::to_string(block->ZgetHopCount());
            for (int i = 0; i < block->ZgetNumOutputPoints(); ++i)
                text += "/" + std::to_string(output(block, i)->ZgetIOBuffer());
        }
        return text;
    }

    std::unique_ptr<ZDSPModuleDefinition> definition;
    std::function<ZFactoryObject*()> makeNext = [] { return new TestCompilableBlock(); };
    ZObjectFactory::ZScopedTestClass blockClass;
    std::unique_ptr<TestDocument> document;
    std::vector<TestCompilableBlock*> blocks;
    std::vector<std::string> releases;
    juce::uint16 highestAudio = 0;
    juce::uint16 highestLogic = 0;
};

std::string joined(const std::vector<std::string>& items)
{
    std::string text;
    for (const auto& item : items)
        text += (text.empty() ? "" : " ") + item;
    return text;
}
} // namespace

// Buffers of the allocator starting at 0: 0 an unconnected input reads, 1 an unconnected output
// writes, shared buffers from 2, always the lowest free one.
TEST(ZCompilableCompileTest, hopCountsBuffersAndReleaseOrderOfTestSchematics)
{
    struct Case
    {
        const char* name;
        std::function<void(Schematic&)> build;
        const char* hopsAndBuffers;
        const char* releaseOrder;
    };
    const std::vector<Case> cases {
        { "chain; the end has a free output",
          [](Schematic& s)
          {
              auto* src = s.add("S", 1, 2, true);
              auto* a = s.add("A");
              auto* b = s.add("B");
              auto* c = s.add("C");
              connect(*src, 0, *a, 0);
              connect(*a, 0, *b, 0);
              connect(*b, 0, *c, 0);
          },
          "S=1/2/1 A=2/3 B=3/2 C=4/1", "S:2 A:3 B:2" },
        { "diamond: one output feeds two blocks that meet again",
          [](Schematic& s)
          {
              auto* src = s.add("S", 1, 1, true);
              auto* a = s.add("A");
              auto* b = s.add("B");
              auto* d = s.add("D", 2, 1);
              connect(*src, 0, *a, 0);
              connect(*src, 0, *b, 0);
              connect(*a, 0, *d, 0);
              connect(*b, 0, *d, 1);
          },
          "S=1/2 A=2/3 B=2/4 D=3/1", "S:2 A:3 B:4" },
        { "one output feeds consumers at levels 2, 3 and 5 and is kept until the last",
          [](Schematic& s)
          {
              auto* src = s.add("S", 1, 1, true);
              auto* x = s.add("X");
              auto* y = s.add("Y", 2, 1);
              auto* w = s.add("W");
              auto* z = s.add("Z", 2, 1);
              connect(*src, 0, *x, 0);
              connect(*x, 0, *y, 0);
              connect(*src, 0, *y, 1);
              connect(*y, 0, *w, 0);
              connect(*w, 0, *z, 0);
              connect(*src, 0, *z, 1);
          },
          "S=1/2 X=2/3 Y=3/4 W=4/3 Z=5/1", "X:3 Y:4 W:3 S:2" },
        { "a block without connected input starts a pass of its own",
          [](Schematic& s)
          {
              auto* a = s.add("A");
              auto* b = s.add("B", 2, 1);
              auto* c = s.add("C");
              connect(*a, 0, *b, 0);
              connect(*c, 0, *b, 1);
          },
          "A=1/2 B=2/1 C=1/3", "A:2 C:3" },
        { "a loop without source keeps -1 and gets no buffers",
          [](Schematic& s)
          {
              auto* a = s.add("A");
              auto* b = s.add("B");
              connect(*a, 0, *b, 0);
              connect(*b, 0, *a, 0);
          },
          "A=-1/65535 B=-1/65535", "" },
    };

    for (const auto& testCase : cases)
    {
        SCOPED_TRACE(testCase.name);
        Schematic schematic;
        testCase.build(schematic);
        schematic.compile();
        EXPECT_EQ(schematic.summary(), testCase.hopsAndBuffers);
        EXPECT_EQ(joined(schematic.releases), testCase.releaseOrder);
    }
}

TEST(ZCompilableCompileTest, pointsHandBuffersAndHopCountsAlongTheirLinks)
{
    Schematic s;
    auto* a = s.add<CountingBlock>("A", 1, 2);
    auto* b = s.add<CountingBlock>("B", 3, 1);
    auto* c = s.add<CountingBlock>("C", 1, 1);
    connect(*a, 0, *b, 0);
    connect(*a, 0, *b, 2);
    connect(*a, 0, *c, 0);
    for (auto* block : s.blocks)
        ASSERT_TRUE(block->ZresetCompileState());

    // One call on an output reaches all three links and the inputs behind them.
    auto* out = Schematic::output(a, 0);
    out->ZsetIOBuffer(7);
    for (auto* link : out->ZgetOutputLinks())
    {
        const auto* compilable = dynamic_cast<ZCompilableLink*>(link);
        ASSERT_NE(compilable, nullptr);
        EXPECT_EQ(compilable->ZgetLinkIOBuffer(), 7);
        EXPECT_FALSE(compilable->ZisLinkReleased());
    }
    EXPECT_EQ(Schematic::input(b, 0)->ZgetIOBuffer(), 7);
    EXPECT_EQ(Schematic::input(b, 1)->ZgetIOBuffer(), ZCompilableIO::noBuffer);
    EXPECT_EQ(Schematic::input(b, 2)->ZgetIOBuffer(), 7);
    EXPECT_EQ(Schematic::input(c, 0)->ZgetIOBuffer(), 7);
    EXPECT_FALSE(out->ZisAllOutputLinkReleased());
    EXPECT_TRUE(Schematic::output(a, 1)->ZisAllOutputLinkReleased()); // no links

    // An input takes the buffer but touches no link.
    Schematic::input(b, 0)->ZsetIOBuffer(9);
    EXPECT_EQ(dynamic_cast<ZCompilableLink*>(out->ZgetOutputLinks()[0])->ZgetLinkIOBuffer(), 7);

    // Two links into B: B is asked once per call of A.
    EXPECT_TRUE(a->ZcompileHopCount());
    EXPECT_EQ(a->hopCalls, 1);
    EXPECT_EQ(b->hopCalls, 1);
    EXPECT_EQ(c->hopCalls, 1);
    EXPECT_EQ(b->ZgetHopCount(), 2);
    EXPECT_EQ(Schematic::input(b, 2)->ZgetInputHopCount(), 1);
    EXPECT_TRUE(a->ZcompileHopCount());
    EXPECT_EQ(b->hopCalls, 1);

    EXPECT_FALSE(out->ZisConnectedToDifferentCore(0));
    EXPECT_EQ(dynamic_cast<ZCompilableLink*>(out->ZgetOutputLinks()[0])->ZgetDestinationCardIOBuffer(), ZCompilableIO::noBuffer);
}

TEST(ZCompilableCompileTest, misusedPointsAreLoggedAndIgnored)
{
    Schematic s;
    auto* a = s.add("A", 2, 1);
    auto* b = s.add("B");
    connect(*b, 0, *a, 1);

    struct Case
    {
        std::function<void()> call;
        const char* line;
    };
    const std::vector<Case> cases {
        { [&] { a->ZsetComponentInputIOBuffer(2, 5); }, "ZCompilableComponent::ZsetComponentInputIOBuffer: Invalid Input point index!" },
        { [&] { a->ZsetComponentInputIOBuffer(0, 5); },
          "ZCompilableComponent::ZsetComponentInputIOBuffer: Invalid Input point or non connected input point!" },
        { [&] { a->ZsetComponentInputHopCount(-1, 5); }, "ZCompilableComponent::ZsetComponentInputHopCount: Invalid Input point index!" },
        { [&] { a->ZsetComponentInputHopCount(0, 5); },
          "ZCompilableComponent::ZsetComponentInputHopCount: Invalid Input point or non connected input point!" },
        { [&] { Schematic::input(a, 1)->ZsetOutputHopCount(3); }, "ZCompilableIO::ZsetOutputHopCount: Invalid IO point behaviour!" },
        { [&] { Schematic::output(b, 0)->ZsetInputHopCount(3); }, "ZCompilableIO::ZsetInputHopCount: Invalid IO point behaviour!" },
        { [&] { EXPECT_EQ(Schematic::output(b, 0)->ZgetInputHopCount(), -1); }, "ZCompilableIO::ZgetInputHopCount: Invalid IO point behaviour!" },
        { [&] { EXPECT_TRUE(Schematic::input(a, 1)->ZisAllOutputLinkReleased()); },
          "ZCompilableIO::ZisAllOutputLinkReleased: Invalid IO point behaviour!" },
        { [&] { EXPECT_FALSE(Schematic::input(a, 1)->ZisConnectedToDifferentCore(1)); },
          "ZCompilableIO::ZisConnectedToDifferentCore: Invalid IO point behaviour!" },
        { [&] { a->ZsetHopCount(1); a->ZassignIOBuffer(1, s.highestAudio, s.highestLogic); },
          "ZCompilableComponent::ZassignIOBuffer: Module not ready for assignment" },
    };
    for (const auto& testCase : cases)
    {
        ZLogCapture log;
        testCase.call();
        EXPECT_TRUE(logged(log, testCase.line)) << testCase.line;
    }

    EXPECT_FALSE(a->ZhasNoConnectedInput());
    EXPECT_TRUE(b->ZhasNoConnectedInput());
    a->ZsetComponentInputIOBuffer(1, 12);
    EXPECT_EQ(Schematic::input(a, 1)->ZgetIOBuffer(), 12);
}

TEST(ZCompilableCompileTest, signalLoopIsFoundEvenWhenChecksShareAClockTick)
{
    Schematic s;
    auto* a = s.add("A");
    auto* f = s.add<LoopBreakingBlock>("F");
    auto* b = s.add("B", 1, 2);
    auto* c = s.add("C");
    connect(*a, 0, *b, 0);
    connect(*b, 0, *c, 0);
    connect(*b, 1, *f, 0);

    // A new link C -> A closes A -> B -> C; A -> C does not; a block's own output to its input does.
    EXPECT_FALSE(a->ZcheckSignalLoop(c, 1, ZConnectivityComponent::ZnextSignalLoopStamp()));
    EXPECT_TRUE(c->ZcheckSignalLoop(a, 1, ZConnectivityComponent::ZnextSignalLoopStamp()));
    EXPECT_FALSE(b->ZcheckSignalLoop(b, 1, ZConnectivityComponent::ZnextSignalLoopStamp()));

    // Two checks in a row each get a stamp of their own, so the second walks again. Had they shared
    // one (a clock reading), the second would have visited nothing and let the loop through.
    const int first = ZConnectivityComponent::ZnextSignalLoopStamp();
    const int second = ZConnectivityComponent::ZnextSignalLoopStamp();
    EXPECT_NE(first, second);
    EXPECT_FALSE(a->ZcheckSignalLoop(c, 1, first));
    EXPECT_FALSE(a->ZcheckSignalLoop(c, 1, second));
    EXPECT_TRUE(a->ZcheckSignalLoop(c, 1, second)) << "a stamp already walked visits nothing";

    // A path through a loop-breaking block is no loop: D is reached from A only through F.
    auto* d = s.add("D");
    connect(*f, 0, *d, 0);
    EXPECT_TRUE(a->ZcheckSignalLoop(d, 1, ZConnectivityComponent::ZnextSignalLoopStamp()));
    EXPECT_FALSE(a->ZcheckSignalLoop(c, 1, ZConnectivityComponent::ZnextSignalLoopStamp()));
}

// The largest design: three cores of 1024 blocks in one chain. Every pass walks it end to end
// (the release from the far end upstream), which a recursion could not do on an instrumented stack.
TEST(ZCompilableCompileTest, chainOfTheLargestDesignPassesWithoutDeepRecursion)
{
    constexpr int length = 3 * 1024;
    Schematic s;
    s.add("B0", 1, 1, true);
    for (int i = 1; i < length; ++i)
    {
        s.add("B" + juce::String(i));
        ASSERT_NE(connect(*s.blocks[(size_t) i - 1], 0, *s.blocks[(size_t) i], 0), nullptr);
    }

    s.compile();
    EXPECT_EQ(s.blocks.back()->ZgetHopCount(), length);
    EXPECT_EQ(Schematic::output(s.blocks[(size_t) length - 2], 0)->ZgetIOBuffer(), length % 2 == 0 ? 2 : 3);
    EXPECT_EQ(s.releases.size(), (size_t) length - 1);

    EXPECT_FALSE(s.blocks.front()->ZcheckSignalLoop(s.blocks.back(), 1, ZConnectivityComponent::ZnextSignalLoopStamp()));

    // Everything handed out and nothing consumed yet: the last block's release walks to the first.
    for (auto* block : s.blocks)
        ASSERT_TRUE(block->ZresetCompileState());
    ZUniqueTolvenAudioIOBufferID audio(0);
    ZUniqueTolvenLogicIOBufferID logic(0);
    ZScopedIOBufferAllocators scope(audio, logic);
    for (auto* block : s.blocks)
        Schematic::output(block, 0)->ZsetIOBuffer(ZUniqueAudioIOBufferID::ZgetNextIOBufferID());
    s.releases.clear();
    s.blocks.back()->ZreleaseIOBuffers();
    ASSERT_EQ(s.releases.size(), (size_t) length - 1);
    EXPECT_EQ(s.releases.front(), "B" + std::to_string(length - 2) + ":" + std::to_string(length));
    EXPECT_EQ(s.releases.back(), "B0:2");
}
