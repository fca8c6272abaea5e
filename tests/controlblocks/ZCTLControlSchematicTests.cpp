#include "dspdata/ZDSPTolvenNetlist.h"
#include "schematic/ZControlSchematicContainer.h"

#include "ZControlBlockTestSupport.h"
#include "ZTestSupport.h"

#include <gtest/gtest.h>

using namespace ZControlBlockTest;

namespace
{
struct Schematic
{
    Schematic() : container(ZModelTest::make<ZControlSchematicContainer>(ZControlSchematicContainer::definitionId)) {}

    TestUserBlock* add(const BlockFixture& fixture, std::initializer_list<std::tuple<int, int, int>> counts)
    {
        return container->ZadoptChild(fixture.user(counts, container->ZasObject()));
    }

    std::unique_ptr<ZControlSchematicContainer> container;
};
} // namespace

TEST(ZCTLControlSchematicTest, theControlSchematicCompilesThroughTheBlocksHooks)
{
    BlockFixture fixture;
    Schematic schematic;
    ASSERT_NE(schematic.container, nullptr);
    // Child order differs from signal order: the schedule decides the run order.
    auto* sink = schematic.add(fixture, { { 17, 1, 0 } });
    auto* middle = schematic.add(fixture, { { 17, 1, 1 } });
    auto* source = schematic.add(fixture, { { 17, 0, 1 } });
    ASSERT_NE(ZModelTest::connect(*source, 0, *middle, 0), nullptr);
    ASSERT_NE(ZModelTest::connect(*middle, 0, *sink, 0), nullptr);

    int level = 0;
    juce::String errors;
    ASSERT_TRUE(schematic.container->ZcheckControlSchematic(level, errors)) << errors;

    ZTempFolder folder;
    juce::String text;
    ASSERT_TRUE(schematic.container->ZcompileProjectControlSchematic(folder.ZgetChildFile("compiled.xml"), {}, {}, text,
                                                                     level, errors))
        << errors;
    EXPECT_EQ(source->ZgetModuleSequenceNumber(), 0);
    EXPECT_EQ(middle->ZgetModuleSequenceNumber(), 1);
    EXPECT_EQ(sink->ZgetModuleSequenceNumber(), 2);
    EXPECT_EQ(middle->ZgetInputBuffer(0), source->ZgetOutputBuffer(0));
    EXPECT_EQ(sink->ZgetInputBuffer(0), middle->ZgetOutputBuffer(0));
    EXPECT_GE(middle->ZgetInputBuffer(0), 2);
    EXPECT_TRUE(text.contains(" DYNAMIC_ID=\"1\" IN_BUF_0=\"" + juce::String(middle->ZgetInputBuffer(0)) + "\" OUT_BUF_0=\""
                              + juce::String(middle->ZgetOutputBuffer(0)) + "\""))
        << text;
    EXPECT_EQ(schematic.container->ZgetMaxIOBuffer(), juce::jmax(middle->ZgetOutputBuffer(0), source->ZgetOutputBuffer(0)));

    // The blocks write their parameters into the controller's netlist through the container.
    ZDSPTolvenNetlist::Ptr netlist = new ZDSPTolvenNetlist();
    netlist->ZinitializeNetlistHeader(1, 1);
    juce::uint32 parameters = 0, meters = 0;
    EXPECT_TRUE(schematic.container->ZgenerateNetlistParam(parameters, meters, 0, 0, *netlist, level, errors)) << errors;
    EXPECT_EQ(parameters, 9u); // three Lua blocks of three module-level parameters
}

TEST(ZCTLControlSchematicTest, aLoopWithoutFeedbackBlockFailsTheCompile)
{
    BlockFixture fixture;
    Schematic schematic;
    auto* first = schematic.add(fixture, { { 17, 1, 1 } });
    auto* second = schematic.add(fixture, { { 17, 1, 1 } });
    ASSERT_NE(ZModelTest::connect(*first, 0, *second, 0), nullptr);
    ASSERT_NE(ZModelTest::connect(*second, 0, *first, 0), nullptr);

    int level = 0;
    juce::String errors;
    EXPECT_FALSE(schematic.container->ZcheckControlSchematic(level, errors));
    EXPECT_EQ(level, 2);
    EXPECT_TRUE(errors.contains("CTL0002")) << errors;
}
