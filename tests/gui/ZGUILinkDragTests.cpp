#include "ZGUIBlockTestSupport.h"
#include "ZTestSupport.h"
#include "model/ZIO.h"
#include "model/ZLink.h"
#include "model/ZLogCapture.h"

#include "../schematic/ZCompileDesigns.h"
#include "../schematic/ZSchematicTestSupport.h"

#include <gtest/gtest.h>

using namespace ZGUITest;

// What a point decides on its own; the whole gesture, with the framework's drag and drop and the
// display's real pointer, is tested in ZGUIDragRealInputTests.cpp.
namespace
{
constexpr int dragGainModuleType = 5;

class ZGUILinkDragTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (! ZhasDisplay())
        {
            GTEST_SKIP() << "needs a display (the test command starts Xvfb)";
        }
        schematic = ZSchematicTest::makeEmptySchematic(1, 1);
        ASSERT_NE(schematic, nullptr);
        editor = std::make_unique<BlockEditor>(schematic.get());
        ZPointDrag::ZgetShared().ZsetRunning(false);
        ZPointDrag::ZgetShared().ZclearDragged();
    }

    void TearDown() override
    {
        blocks.clear();
        editor.reset();
        schematic.reset();
        ZPointDrag::ZgetShared().ZsetRunning(false);
        ZPointDrag::ZgetShared().ZclearDragged();
    }

    /** A gain module of the catalogue at (x, 40), shown as a block. */
    TestBlockView& addBlock(int channels, int x, const juce::String& name)
    {
        auto* module = ZSchematicTest::addCatalogueModule(*schematic, dragGainModuleType, channels, name);
        EXPECT_NE(module, nullptr);
        module->ZsetBounds(x, 40, 120, 140);
        modules.push_back(module);
        blocks.push_back(std::make_unique<ShownBlock>(*editor, module));
        return **blocks.back();
    }

    static int linkCount(ZConnectivityComponent& module)
    {
        int n = 0;
        for (auto* point : module.ZgetOutputPoints())
            n += point->ZgetOutputLinks().size();
        return n;
    }

    ZSchematicTest::ScopedCatalogue catalogue;
    std::unique_ptr<ZSchematicContainer> schematic;
    std::unique_ptr<BlockEditor> editor;
    std::vector<ZDSPCompilableComponent*> modules;
    std::vector<std::unique_ptr<ShownBlock>> blocks;
};
} // namespace

TEST_F(ZGUILinkDragTest, wrongPairsAskedDirectlyNameTheRefusalAndOppositeDirectionsLinkTheOtherWay)
{
    auto& source = addBlock(8, 40, "Source");
    auto& small = addBlock(6, 400, "Small");
    ZModelTest::connect(*modules[0], 0, *modules[1], 0);

    ZLogCapture log;
    small.ZgetOutputPoint(1)->ZhandleDropItem(source.ZgetOutputPoint(1));
    small.ZgetInputPoint(1)->ZhandleDropItem(source.ZgetInputPoint(1));
    small.ZgetInputPoint(1)->ZhandleDropItem(nullptr);
    EXPECT_EQ(log.lines(),
              (std::vector<std::string> { "ZGUIIO->ZhandleDropItem : Invalid Drop IO type. Add aborted!",
                                          "ZGUIIO->ZhandleDropItem : Invalid Drop IO type. Add aborted!",
                                          "ZGUIIO->ZhandleDropItem : Cannot create link" }));
    EXPECT_EQ(linkCount(*modules[0]) + linkCount(*modules[1]), 1);

    // An output dropped on an input of the other direction links the other way round.
    small.ZgetOutputPoint(2)->ZhandleDropItem(source.ZgetInputPoint(3));
    ASSERT_NE(modules[0]->ZgetInputPoint(3)->ZgetInputLink(), nullptr);
    EXPECT_EQ(modules[0]->ZgetInputPoint(3)->ZgetInputLink()->ZgetSourceComponent(), modules[1]);
}

TEST_F(ZGUILinkDragTest, onlyALeftButtonDragWithNoOtherDragRunningStartsADrag)
{
    auto& source = addBlock(2, 40, "Source");
    auto* point = source.ZgetOutputPoint(0);
    editor->ZselectIO(point);

    point->mouseDrag(mouseEventOn(*point, { 9.0f, 5.0f }, { 5.0f, 5.0f }, rightButton));
    EXPECT_FALSE(ZPointDrag::ZgetShared().ZisRunning());
    EXPECT_TRUE(ZPointDrag::ZgetShared().ZgetDragged().empty());

    point->mouseDrag(mouseEventOn(*point, { 9.0f, 5.0f }, { 5.0f, 5.0f }, leftButton));
    ASSERT_EQ(ZPointDrag::ZgetShared().ZgetDragged().size(), 1u);
    editor->ZselectIO(source.ZgetOutputPoint(1));
    auto* other = source.ZgetOutputPoint(1);
    other->mouseDrag(mouseEventOn(*other, { 9.0f, 5.0f }, { 5.0f, 5.0f }, leftButton));
    ASSERT_EQ(ZPointDrag::ZgetShared().ZgetDragged().size(), 1u) << "the running drag is kept";
    EXPECT_EQ(ZPointDrag::ZgetShared().ZgetDragged()[0].point, point);

    // A press selects; with Ctrl it toggles.
    editor->calls.clear();
    other->mouseDown(mouseEventOn(*other, { 5.0f, 5.0f }, { 5.0f, 5.0f }, ctrlLeftButton));
    EXPECT_FALSE(other->ZisSelected());
    other->mouseDown(mouseEventOn(*other, { 5.0f, 5.0f }, { 5.0f, 5.0f }, leftButton));
    EXPECT_TRUE(other->ZisSelected());
    EXPECT_FALSE(point->ZisSelected());
}
