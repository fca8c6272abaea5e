#include "ZGUITestSupport.h"
#include "ZTestSupport.h"
#include "gui/ZDragAndDropData.h"
#include "gui/ZLookAndFeel.h"
#include "gui/ZTreeBranchItem.h"
#include "gui/ZTreeLeafItem.h"
#include "model/ZLogCapture.h"
#include "text/ZTextLookup.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
class ZTreeItemTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (! ZhasDisplay())
            GTEST_SKIP() << "needs a display (the test command starts Xvfb)";
        for (int level = 0; level < ZTreeBranchItem::levels; ++level)
        {
            const auto colour = ZTreeBranchItem::ZgetTextColour(level);
            ZatTestEnd([level, colour] { ZTreeBranchItem::ZsetTextColour(level, colour); });
        }
    }

    /** A tree as the library displays build one: a visible root branch that takes drops, open,
        with three leaves; the view owns the items. */
    struct Tree
    {
        juce::TreeView view;
        ZTreeBranchItem* root = nullptr;
        std::vector<ZTreeLeafItem*> leaves;
        int data[3] = { 11, 12, 13 };

        Tree()
        {
            auto branch = std::make_unique<ZTreeBranchItem>();
            root = branch.get();
            root->ZsetItemText("Library");
            root->ZsetAcceptDrops();
            for (int i = 0; i < 3; ++i)
            {
                auto* leaf = new ZTreeLeafItem(ZDragAndDropData::acceptedTreeLeaf, 37);
                leaf->ZsetItemText("Block " + juce::String(i));
                leaf->ZsetUserData(&data[i]);
                root->addSubItem(leaf);
                leaves.push_back(leaf);
            }
            view.setRootItem(branch.release());
            view.setRootItemVisible(true);
            root->setOpen(true);
            view.setSize(200, 200);
        }
        ~Tree() { view.deleteRootItem(); }
    };

    static juce::DragAndDropTarget::SourceDetails drop(const juce::var& description, juce::Component& source)
    {
        return { description, &source, { 10, 10 } };
    }

    /** The item's own painting of one row, on black. */
    template <typename Item>
    static juce::Image paintRow(Item& item, int width, int height)
    {
        juce::Image image(juce::Image::ARGB, width, height, true);
        juce::Graphics g(image);
        g.fillAll(juce::Colours::black);
        item.paintItem(g, width, height);
        return image;
    }

    static bool sameImages(const juce::Image& a, const juce::Image& b)
    {
        for (int y = 0; y < a.getHeight(); ++y)
            for (int x = 0; x < a.getWidth(); ++x)
                if (a.getPixelAt(x, y) != b.getPixelAt(x, y))
                    return false;
        return a.getBounds() == b.getBounds();
    }
};

/** Writes down what the tree's items report, user data as the number it points to. */
class RecordingTreeDisplay : public ZTreeItemListener
{
public:
    std::vector<std::string> calls;
    std::function<void()> duringCall;

    void ZtreeItemDoubleClicked(ZTreeLeafItem* item, int row, void* data) override
    {
        record("double " + item->ZgetItemText().toStdString() + " " + std::to_string(row) + " " + of(data));
    }
    void ZtreeItemSelected(int row, void* data) override { record("selected " + std::to_string(row) + " " + of(data)); }
    void ZtreeItemDropped(int index, void* data) override
    {
        record("dropped " + std::to_string(index) + " " + of(data));
    }

private:
    static std::string of(void* data) { return data == nullptr ? "null" : std::to_string(*static_cast<int*>(data)); }
    void record(const std::string& what)
    {
        calls.push_back(what);
        if (duringCall)
            duringCall();
    }
};
} // namespace

TEST_F(ZTreeItemTest, anEnabledLeafDroppedOnAnAcceptingBranchReportsItsDataAndPlace)
{
    Tree tree;
    RecordingTreeDisplay display;
    tree.root->ZaddTreeItemListener(&display);

    const auto description = tree.leaves[1]->getDragSourceDescription();
    auto* payload = ZDragAndDropData::ZfromDescription(description);
    ASSERT_NE(payload, nullptr);
    EXPECT_EQ(payload->ZgetKind(), 10);
    EXPECT_EQ(payload->ZgetData(), &tree.data[1]);

    const auto details = drop(description, tree.view);
    EXPECT_TRUE(tree.root->isInterestedInDragSource(details));
    tree.root->itemDropped(details, 2);
    EXPECT_EQ(display.calls, std::vector<std::string> { "dropped 2 12" });
}

TEST_F(ZTreeItemTest, aBranchRefusesEveryOtherDropWithoutReadingIt)
{
    Tree tree;
    RecordingTreeDisplay display;
    tree.root->ZaddTreeItemListener(&display);
    int data = 5;
    const auto payloadOf = [&data](int kind, bool withData)
    {
        ZDragAndDropData::Ptr payload(new ZDragAndDropData(kind));
        payload->ZsetData(withData ? &data : nullptr);
        return juce::var(payload.get());
    };

    tree.leaves[0]->ZsetEnabled(false);
    const struct
    {
        const char* name;
        juce::var description;
        bool interested;
    } cases[] = {
        { "a disabled leaf", tree.leaves[0]->getDragSourceDescription(), false },
        { "dragged views", payloadOf(ZDragAndDropData::draggedViews, true), false },
        { "a kind-10 payload without data", payloadOf(10, false), true },
        { "a text", juce::var("Block 1"), false },
        { "another object", juce::var(new juce::DynamicObject()), false },
        { "nothing", juce::var(), false },
    };
    EXPECT_EQ(ZDragAndDropData::ZfromDescription(cases[0].description)->ZgetKind(), 0)
        << "a disabled leaf drags kind 0";
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(tree.root->isInterestedInDragSource(drop(c.description, tree.view)), c.interested);
        tree.root->itemDropped(drop(c.description, tree.view), 1);
    }
    EXPECT_TRUE(display.calls.empty());

    ZTreeBranchItem closed;
    closed.ZaddTreeItemListener(&display);
    const auto leafPayload = tree.leaves[1]->getDragSourceDescription();
    EXPECT_FALSE(closed.isInterestedInDragSource(drop(leafPayload, tree.view))) << "drops not accepted";
    closed.itemDropped(drop(leafPayload, tree.view), 0);
    EXPECT_TRUE(display.calls.empty());
}

TEST_F(ZTreeItemTest, aLeafReportsBeingSelectedButNotBeingDeselected)
{
    Tree tree;
    RecordingTreeDisplay first, second;
    for (auto* leaf : tree.leaves)
    {
        leaf->ZaddTreeItemListener(&first);
        leaf->ZaddTreeItemListener(&second);
    }
    second.duringCall = [&] { tree.leaves[2]->ZremoveTreeItemListener(&second); };

    tree.leaves[2]->setSelected(true, true);
    tree.leaves[0]->setSelected(true, true); // deselects leaf 2
    tree.leaves[0]->setSelected(false, false);
    tree.leaves[2]->setSelected(true, true);
    EXPECT_EQ(first.calls, (std::vector<std::string> { "selected 3 13", "selected 1 11", "selected 3 13" }));
    EXPECT_EQ(second.calls, (std::vector<std::string> { "selected 3 13", "selected 1 11" }))
        << "it removed itself from leaf 2 during its first call";
}

TEST_F(ZTreeItemTest, doubleClicksAreReportedOnlyByLeavesAskedTo)
{
    Tree tree;
    RecordingTreeDisplay display;
    auto* leaf = tree.leaves[1];
    leaf->ZaddTreeItemListener(&display);
    const juce::Point<float> at(20.0f, 40.0f);
    const auto click = ZGUITest::mouseEventOn(tree.view, at, at, ZGUITest::leftButton);

    leaf->itemDoubleClicked(click);
    EXPECT_TRUE(display.calls.empty());
    leaf->ZsetReportDoubleClicks(true);
    leaf->itemDoubleClicked(click);
    EXPECT_EQ(display.calls, std::vector<std::string> { "double Block 1 2 12" });
}

TEST_F(ZTreeItemTest, leavesAndBranchesHaveTheirSizesAndTooltips)
{
    ZTreeLeafItem leaf(3, 37), unknown(3, 300);
    ZTreeBranchItem branch;
    EXPECT_EQ(leaf.getItemHeight(), 16);
    EXPECT_EQ(branch.getItemHeight(), 18);
    EXPECT_EQ(leaf.getItemWidth(), -1);
    EXPECT_EQ(branch.getItemWidth(), -1);
    EXPECT_FALSE(leaf.mightContainSubItems());
    EXPECT_TRUE(branch.mightContainSubItems());
    EXPECT_EQ(leaf.getTooltip(), ZgetStatusText(37));
    EXPECT_EQ(unknown.getTooltip(), "*** Unknown Message ***");
    EXPECT_EQ(leaf.ZgetDragKind(), 3);
}

TEST_F(ZTreeItemTest, aLeafFillsItsSelectedRowAndGreysItsTextWhenDisabled)
{
    Tree tree;
    auto* leaf = tree.leaves[0];
    leaf->ZsetItemText("MMMMMMMM");
    leaf->ZsetTextColour(juce::Colours::yellow);

    // Text drawn on black in yellow leaves pixels with red = green and no blue; in grey, all equal.
    const auto count = [](const juce::Image& image, bool grey)
    {
        int n = 0;
        for (int y = 0; y < image.getHeight(); ++y)
            for (int x = 0; x < image.getWidth(); ++x)
            {
                const auto p = image.getPixelAt(x, y);
                const bool inked = p.getRed() > 60 && std::abs(p.getRed() - p.getGreen()) <= 2;
                n += inked && (grey ? std::abs(p.getBlue() - p.getRed()) <= 2 : p.getBlue() == 0) ? 1 : 0;
            }
        return n;
    };

    auto image = paintRow(*leaf, 200, 16);
    EXPECT_GT(count(image, false), 10);
    EXPECT_EQ(count(image, true), 0);
    EXPECT_EQ(image.getPixelAt(190, 8), juce::Colours::black) << "an unselected row is not filled";
    EXPECT_EQ(image.getPixelAt(2, 8), juce::Colours::black) << "the text starts at x 4";

    leaf->ZsetEnabled(false);
    image = paintRow(*leaf, 200, 16);
    EXPECT_EQ(count(image, false), 0);
    EXPECT_GT(count(image, true), 10);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 200; ++x)
            ASSERT_LE(image.getPixelAt(x, y).getRed(), 0x80) << "no grey brighter than the disabled colour";

    leaf->setSelected(true, true);
    image = paintRow(*leaf, 200, 16);
    const auto fill = image.getPixelAt(190, 8);
    EXPECT_EQ(fill.getRed(), 0);
    EXPECT_EQ(fill.getGreen(), 0);
    EXPECT_NEAR(fill.getBlue(), 0x4C, 2) << "blue at 0.3 opacity";
}

TEST_F(ZTreeItemTest, aBranchDrawsItsTextAtItsLevelsShareOfTheRowHeight)
{
    const juce::Colour colours[] = { juce::Colours::red, juce::Colours::green, juce::Colours::cyan,
                                     juce::Colours::yellow };
    const float shares[] = { 0.9f, 0.8f, 0.8f, 0.7f };
    for (int level = 0; level < 4; ++level)
        ZTreeBranchItem::ZsetTextColour(level, colours[level]);

    for (int level = 0; level < 4; ++level)
    {
        SCOPED_TRACE(level);
        ZTreeBranchItem branch;
        branch.ZsetItemText("Handheld Mics");
        branch.ZsetLevel(level);
        const auto drawn = paintRow(branch, 300, 40);

        juce::Image expected(juce::Image::ARGB, 300, 40, true);
        juce::Graphics g(expected);
        g.fillAll(juce::Colours::black);
        g.setColour(colours[level]);
        g.setFont(shares[level] * 40.0f * ZLookAndFeel::ZgetFontSizeScale());
        g.drawText("Handheld Mics", 4, 0, 296, 40, juce::Justification::centredLeft, true);
        EXPECT_TRUE(sameImages(drawn, expected));
    }

    ZTreeBranchItem branch;
    branch.ZsetItemText("Handheld Mics");
    branch.ZsetLevel(3);
    const auto levelThree = paintRow(branch, 300, 40);
    ZLogCapture capture;
    branch.ZsetLevel(7);
    EXPECT_EQ(branch.ZgetLevel(), 3);
    EXPECT_TRUE(sameImages(paintRow(branch, 300, 40), levelThree));
    EXPECT_EQ(capture.lines(), std::vector<std::string> { "ZTreeBranchItem::ZsetLevel: invalid level :7" });
}

TEST_F(ZTreeItemTest, settingTheColourOfAnotherLevelLogsAndChangesNothing)
{
    for (int level = 0; level < 4; ++level)
        ZTreeBranchItem::ZsetTextColour(level, juce::Colour(0xFF000010 + (juce::uint32) level));
    ZLogCapture capture;
    ZTreeBranchItem::ZsetTextColour(4, juce::Colours::red);
    ZTreeBranchItem::ZsetTextColour(-1, juce::Colours::red);
    for (int level = 0; level < 4; ++level)
        EXPECT_EQ(ZTreeBranchItem::ZgetTextColour(level), juce::Colour(0xFF000010 + (juce::uint32) level));
    EXPECT_EQ(capture.lines(),
              (std::vector<std::string> { "ZTreeBranchItem::ZsetTextColour : invalid level to set color :4",
                                          "ZTreeBranchItem::ZsetTextColour : invalid level to set color :-1" }));
}
