#include "editors/ZDanteOverviewEditor.h"

#include "ZTestSupport.h"
#include "editors/ZDanteEditorTestSupport.h"
#include "gui/ZWindowTestSupport.h"
#include "model/ZLogCapture.h"

#include <gtest/gtest.h>

using namespace ZDanteEditorTest;

namespace
{
class OverviewPanelRecorder : public ZDanteConnectionPanelListener
{
public:
    void ZdanteLayoutChanged() override { ++changes; }
    int changes = 0;
};

class ZDanteOverviewEditorTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (const auto reason = ZWindowTest::windowUnavailableReason(); ! reason.empty())
            GTEST_SKIP() << reason;
        document = std::make_unique<TestDocument>();
        editor = std::make_unique<ZDanteOverviewEditor>(document->container.get());
        editor->ZaddPanelListener(&panel);
        editor->ZaddPanelListener(&panel);
    }

    ZGUISizableComponent* tileOf(const TestNode& node) const
    {
        return editor->ZfindDeviceView(node.physical->danteName);
    }

    /** Shows the editor in a window, tiles and brackets as laid out. */
    void show()
    {
        window = std::make_unique<ZWindowTest::Window>(juce::Rectangle<int> { 10, 10, 400, 720 });
        window->place(*editor, editor->getBounds().withPosition(0, 0));
    }

    void click(const juce::Component& target, juce::Point<int> at, juce::ModifierKeys mods = {})
    {
        window->click(target, at,
                      mods.isAnyModifierKeyDown() ? mods.withFlags(juce::ModifierKeys::leftButtonModifier)
                                                  : juce::ModifierKeys(juce::ModifierKeys::leftButtonModifier));
    }

    juce::Array<ZGUISizableComponent*> highlighted() const
    {
        juce::Array<ZGUISizableComponent*> found;
        for (auto* view : editor->ZgetDeviceViewsInOrder())
            if (view->ZisHighlighted())
                found.add(view);
        return found;
    }

    TestNode alpha { 0xA1, "Alpha", 4, 4 };
    TestNode bravo { 0xB2, "Bravo", 4, 4 };
    TestNode charlie { 0xC3, "Charlie", 4, 4 };
    TestNode delta { 0xD4, "Delta", 4, 4 };
    OverviewPanelRecorder panel;
    std::unique_ptr<TestDocument> document; // after the editor and its window are gone
    std::unique_ptr<ZDanteOverviewEditor> editor;
    std::unique_ptr<ZWindowTest::Window> window;
};
} // namespace

TEST_F(ZDanteOverviewEditorTest, tilesStandInAColumnAndTheEditorFitsThem)
{
    document->place(&alpha);
    EXPECT_EQ(editor->getHeight(), 10 + 120 + 20);
    document->place(&bravo);
    document->place(&charlie);

    const auto tiles = editor->ZgetDeviceViewsInOrder();
    ASSERT_EQ(tiles.size(), 3);
    for (int i = 0; i < tiles.size(); ++i)
        EXPECT_EQ(tiles[i]->getBounds(), juce::Rectangle<int>(5, 10 + 140 * i, 270, 120)) << i;
    EXPECT_EQ(tiles[0], tileOf(alpha));
    EXPECT_EQ(editor->getWidth(), 320);
    EXPECT_EQ(editor->getHeight(), tiles.getLast()->getBottom() + 20);

    // The other children of the document have no tile.
    EXPECT_EQ(editor->ZfindDeviceView("Nobody"), nullptr);
}

TEST_F(ZDanteOverviewEditorTest, theSelectedDeviceBracketsEveryDeviceItExchangesAudioWithOnce)
{
    // Alpha receives from Bravo twice and sends to it; Charlie receives from Alpha on two
    // channels; Delta neither sends nor receives.
    alpha.physical->subscriptions = { "T0@Bravo", "T1@Bravo", "", "T3@Alpha" };
    bravo.physical->subscriptions = { "T2@Alpha" };
    charlie.physical->subscriptions = { "T0@Alpha", "T1@Alpha" };
    for (auto* node : { &alpha, &bravo, &charlie, &delta })
        document->place(node);
    show();

    click(*tileOf(alpha), { 200, 100 });
    EXPECT_EQ(editor->ZgetSelectedDevice(), tileOf(alpha));
    EXPECT_EQ(highlighted(), (juce::Array<ZGUISizableComponent*> { tileOf(alpha), tileOf(bravo), tileOf(charlie) }));
    ASSERT_EQ(editor->ZgetNumConnectionPaths(), 2);
    EXPECT_EQ(editor->ZgetNumSelectedComponents(), 1);

    // Each bracket runs from the selected tile's right edge, 50 below its top, to the related one.
    const auto bracket = editor->ZgetConnectionPath(0)->getPath().getBounds();
    EXPECT_EQ(bracket.getX(), 5 + 266);
    EXPECT_EQ(bracket.getRight(), 5 + 285);
    EXPECT_EQ(bracket.getY(), 10 + 50);
    EXPECT_EQ(bracket.getBottom(), 150 + 50);
    EXPECT_EQ(editor->ZgetConnectionPath(1)->getPath().getBounds().getBottom(), 290 + 50);

    click(*tileOf(delta), { 200, 100 });
    EXPECT_EQ(editor->ZgetSelectedDevice(), tileOf(delta));
    EXPECT_EQ(highlighted(), (juce::Array<ZGUISizableComponent*> { tileOf(delta) }));
    EXPECT_EQ(editor->ZgetNumConnectionPaths(), 0);
    EXPECT_FALSE(tileOf(alpha)->ZisSelected());
}

TEST_F(ZDanteOverviewEditorTest, unmappedDevicesAndSubscriptionsWithoutAnAtSignRelateNothing)
{
    alpha.physical->subscriptions = { "Bravo", "@", "T0@" };
    auto* first = document->place(nullptr);
    document->place(&alpha);
    document->place(&bravo);
    auto* second = document->place(nullptr);
    show();

    click(*tileOf(alpha), { 200, 100 });
    EXPECT_EQ(editor->ZgetNumConnectionPaths(), 0);
    EXPECT_EQ(highlighted().size(), 1);

    auto* firstTile = editor->ZgetChildViewAs<ZGUISizableComponent>(first->ZgetCompID());
    auto* secondTile = editor->ZgetChildViewAs<ZGUISizableComponent>(second->ZgetCompID());
    ASSERT_NE(firstTile, nullptr);
    ASSERT_NE(secondTile, nullptr);
    click(*firstTile, { 200, 100 });
    EXPECT_EQ(editor->ZgetSelectedDevice(), firstTile);
    EXPECT_EQ(editor->ZgetNumConnectionPaths(), 0);
    EXPECT_EQ(highlighted(), (juce::Array<ZGUISizableComponent*> { firstTile }));
    EXPECT_FALSE(secondTile->ZisHighlighted());
}

TEST_F(ZDanteOverviewEditorTest, aLeftClickOnTheBackgroundClearsTheSelectionAndARightClickDoesNot)
{
    bravo.physical->subscriptions = { "T0@Alpha" };
    document->place(&alpha);
    document->place(&bravo);
    show();
    click(*tileOf(alpha), { 200, 100 });
    ASSERT_EQ(editor->ZgetNumConnectionPaths(), 1);

    window->click(*editor, { 300, 20 }, juce::ModifierKeys(juce::ModifierKeys::rightButtonModifier));
    EXPECT_EQ(editor->ZgetSelectedDevice(), tileOf(alpha));
    EXPECT_EQ(editor->ZgetNumConnectionPaths(), 1);

    click(*editor, { 300, 20 });
    EXPECT_EQ(editor->ZgetSelectedDevice(), nullptr);
    EXPECT_EQ(editor->ZgetNumConnectionPaths(), 0);
    EXPECT_TRUE(highlighted().isEmpty());
    EXPECT_FALSE(tileOf(alpha)->ZisSelected());
}

TEST_F(ZDanteOverviewEditorTest, aCommandClickOnTheSelectedDeviceDeselectsItAndOnAnotherSelectsThatOne)
{
    bravo.physical->subscriptions = { "T0@Alpha" };
    document->place(&alpha);
    document->place(&bravo);
    document->place(&charlie);
    show();

    const auto command = juce::ModifierKeys(juce::ModifierKeys::ctrlModifier);
    click(*tileOf(alpha), { 200, 100 }, command);
    EXPECT_EQ(editor->ZgetSelectedDevice(), tileOf(alpha));
    EXPECT_EQ(editor->ZgetNumConnectionPaths(), 1);

    click(*tileOf(alpha), { 200, 100 }, command);
    EXPECT_EQ(editor->ZgetSelectedDevice(), nullptr);
    EXPECT_EQ(editor->ZgetNumConnectionPaths(), 0);
    EXPECT_TRUE(highlighted().isEmpty());
    EXPECT_EQ(editor->ZgetNumSelectedComponents(), 0);

    // No multiple selection: a command click on another device makes it the only one.
    click(*tileOf(bravo), { 200, 100 });
    click(*tileOf(charlie), { 200, 100 }, command);
    EXPECT_EQ(editor->ZgetSelectedDevice(), tileOf(charlie));
    EXPECT_EQ(editor->ZgetSelectedViews(), (juce::Array<ZGUISizableComponent*> { tileOf(charlie) }));
    EXPECT_FALSE(tileOf(bravo)->ZisSelected());
}

TEST_F(ZDanteOverviewEditorTest, deselectingAnotherDeviceIsLoggedAndStillClearsTheBrackets)
{
    bravo.physical->subscriptions = { "T0@Alpha" };
    document->place(&alpha);
    document->place(&bravo);
    editor->ZselectComponent(tileOf(alpha));
    ASSERT_EQ(editor->ZgetNumConnectionPaths(), 1);

    ZLogCapture log;
    editor->ZguiComponentDeSelectRequestHandler(tileOf(bravo));
    EXPECT_EQ(log.lines(),
              (std::vector<std::string> {
                  "ZDanteOverviewEditor::ZguiComponentDeSelectRequestHandler: Trying to handle non selected "
                  "object. Skipped!" }));
    EXPECT_EQ(editor->ZgetSelectedDevice(), tileOf(alpha));
    EXPECT_EQ(editor->ZgetNumConnectionPaths(), 0);

    editor->ZguiComponentDeSelectRequestHandler(tileOf(alpha));
    EXPECT_EQ(editor->ZgetSelectedDevice(), nullptr);
    EXPECT_FALSE(tileOf(alpha)->ZisHighlighted());
}

TEST_F(ZDanteOverviewEditorTest, removingTheSelectedDeviceTakesItsTileAndBracketsAndClosesTheColumn)
{
    bravo.physical->subscriptions = { "T0@Alpha" };
    auto* first = document->place(&alpha);
    document->place(&bravo);
    document->place(&charlie);
    editor->ZselectComponent(tileOf(alpha));
    ASSERT_EQ(editor->ZgetNumConnectionPaths(), 1);

    document->container->ZremoveChild(first);
    EXPECT_EQ(editor->ZgetSelectedDevice(), nullptr);
    EXPECT_EQ(editor->ZgetNumConnectionPaths(), 0);
    EXPECT_EQ(tileOf(alpha), nullptr);
    EXPECT_FALSE(tileOf(bravo)->ZisHighlighted());
    EXPECT_EQ(tileOf(bravo)->getY(), 10);
    EXPECT_EQ(editor->getHeight(), 10 + 2 * 140);
}

TEST_F(ZDanteOverviewEditorTest, aReorderLaysTheColumnOutAgainAndTellsThePanelOnce)
{
    document->place(&alpha);
    auto* second = document->place(&bravo);
    bravo.physical->subscriptions = { "T0@Alpha" };
    editor->ZselectComponent(tileOf(alpha));
    ASSERT_EQ(panel.changes, 0);

    document->container->ZsetChildDisplayOrder(second, 0);
    editor->ZrepaintDisplay();
    EXPECT_EQ(panel.changes, 1);
    EXPECT_EQ(tileOf(bravo)->getY(), 10);
    EXPECT_EQ(tileOf(alpha)->getY(), 150);

    // The brackets follow the tiles.
    ASSERT_EQ(editor->ZgetNumConnectionPaths(), 1);
    EXPECT_EQ(editor->ZgetConnectionPath(0)->getPath().getBounds().getY(), 10 + 50);
}

TEST_F(ZDanteOverviewEditorTest, theBracketIsDrawnGreenOnTheRightOfTheTiles)
{
    charlie.physical->subscriptions = { "T0@Alpha" };
    document->place(&alpha);
    document->place(&bravo);
    document->place(&charlie);
    show();
    click(*tileOf(alpha), { 200, 100 });
    ASSERT_EQ(editor->ZgetNumConnectionPaths(), 1);
    ZWidgetTest::settle();

    ZWindowTest::Window::writeSnapshot(*window, "dante-overview-bracket");
    const auto image = window->snapshot();
    const auto greenAt = [&image](int x, int y)
    {
        // A one-pixel line on a pixel edge covers two pixels by half: either may carry it.
        for (int dx = -1; dx <= 0; ++dx)
            for (int dy = -1; dy <= 0; ++dy)
            {
                const auto c = image.getPixelAt(x + dx, y + dy);
                if (c.getGreen() > c.getRed() + 40 && c.getGreen() > c.getBlue() + 40)
                    return true;
            }
        return false;
    };
    // The vertical run past the middle tile, and the two horizontal stubs.
    EXPECT_TRUE(greenAt(5 + 285, 150 + 60));
    EXPECT_TRUE(greenAt(5 + 285, 290));
    EXPECT_TRUE(greenAt(5 + 272, 10 + 50));
    EXPECT_TRUE(greenAt(5 + 272, 290 + 50));
    // Nothing beside the bracket, nor past the tile it ends at.
    EXPECT_FALSE(greenAt(5 + 300, 150 + 60));
    EXPECT_FALSE(greenAt(5 + 285, 290 + 80));
}
