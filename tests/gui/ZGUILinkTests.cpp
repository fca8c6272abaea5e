#include "ZGUIBlockTestSupport.h"
#include "ZTestSupport.h"
#include "gui/ZGUILinkKinds.h"
#include "gui/ZGUIThumb.h"
#include "model/ZIO.h"
#include "model/ZLink.h"
#include "model/ZLogCapture.h"
#include "text/ZTextLookup.h"

#include "../model/ZModelTestSupport.h"
#include "../schematic/ZCompileDesigns.h"
#include "../schematic/ZSchematicTestSupport.h"

#include <gtest/gtest.h>

using namespace ZGUITest;

namespace
{
constexpr int gainModuleType = 5;

using Points = std::vector<juce::Point<int>>;

class ZGUILinkTest : public ::testing::Test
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
    }

    void TearDown() override
    {
        blocks.clear();
        editor.reset();
        schematic.reset();
    }

    /** A two-channel gain module of the catalogue at (x, y), shown as a block. */
    TestBlockView& addBlock(int x, int y, const juce::String& name)
    {
        auto* module = ZSchematicTest::addCatalogueModule(*schematic, gainModuleType, 2, name);
        EXPECT_NE(module, nullptr);
        module->ZsetBounds(x, y, 120, 140);
        modules.push_back(module);
        blocks.push_back(std::make_unique<ShownBlock>(*editor, module));
        return **blocks.back();
    }

    /** Links output `output` of block `from` to input `input` of block `to` in the model; the
        source point's view makes the link's view. */
    ZGUILink* connect(size_t from, int output, size_t to, int input)
    {
        auto* link = ZModelTest::connect(*modules[from], output, *modules[to], input);
        EXPECT_NE(link, nullptr);
        auto* point = (*blocks[from])->ZgetOutputPoint(output);
        return point->ZgetNumOutputLinks() > 0 ? point->ZgetOutputLink(point->ZgetNumOutputLinks() - 1) : nullptr;
    }

    /** A source at (40, 40) and a target at (400, 40), output 0 linked to input 0: a straight
        link. */
    ZGUILink* levelLink()
    {
        addBlock(40, 40, "Source");
        addBlock(400, 40, "Target");
        return connect(0, 0, 1, 0);
    }

    TestBlockView& block(size_t index) { return **blocks[index]; }

    /** Moves the block through the editor, as a drag of the block does. */
    void moveBlock(TestBlockView& block, int dx, int dy)
    {
        editor->ZselectComponent(&block);
        editor->ZbeginSelectionMove();
        editor->ZmoveSelection(dx, dy, 0, 0);
        editor->ZendSelectionMove();
        editor->ZclearSelection();
    }

    static Points routeOf(const ZGUILink& link)
    {
        Points points;
        for (int i = 0; i < link.ZgetNumRoutePoints(); ++i)
            points.push_back(link.ZgetRoutePoint(i));
        return points;
    }

    static Points modelRouteOf(const ZLink& link)
    {
        Points points;
        for (int i = 0; i < link.ZgetBendCount(); ++i)
            points.push_back(link.ZgetBendPoint(i));
        return points;
    }

    /** The link's route as the view shows it and as the model keeps it must agree. */
    static void expectModelInStep(ZGUILink& link)
    {
        auto* model = link.ZgetLinkModel();
        ASSERT_NE(model, nullptr);
        EXPECT_EQ(model->ZgetRouteType(), link.ZgetRouteKind());
        EXPECT_EQ(modelRouteOf(*model), routeOf(link));
        EXPECT_EQ(model->ZgetStartPoint(), link.ZgetSourceEnd());
        EXPECT_EQ(model->ZgetEndPoint(), link.ZgetDestinationEnd());
    }

    /** A left-button gesture on the link in canvas positions: press, drags, release. */
    static void gesture(ZGUILink& link, juce::Point<int> press, std::initializer_list<juce::Point<int>> drags)
    {
        const auto local = [&link](juce::Point<int> p) { return (p - link.getPosition()).toFloat(); };
        const auto down = local(press);
        link.mouseDown(mouseEventOn(link, down, down, leftButton));
        auto last = down;
        for (const auto drag : drags)
        {
            last = local(drag);
            link.mouseDrag(mouseEventOn(link, last, down, leftButton));
        }
        link.mouseUp(mouseEventOn(link, last, down, leftButton));
    }

    int canvasChildrenOf(const std::function<bool(juce::Component*)>& kind)
    {
        int n = 0;
        for (auto* child : editor->ZgetCanvas().getChildren())
            n += kind(child) ? 1 : 0;
        return n;
    }

    ZSchematicTest::ScopedCatalogue catalogue;
    std::unique_ptr<ZSchematicContainer> schematic;
    std::unique_ptr<BlockEditor> editor;
    std::vector<ZDSPCompilableComponent*> modules;
    std::vector<std::unique_ptr<ShownBlock>> blocks;
};
} // namespace

TEST_F(ZGUILinkTest, theLinkKindsAreMadeByTheFactoryWithTheirColours)
{
    struct Case
    {
        int typeId;
        juce::uint32 colour;
    };
    const Case cases[] = {
        { 500200, ZGUILink::baseLineColour }, { 500201, ZGUILink::baseLineColour },
        { 500202, ZGUILink::kindLineColour }, { 500203, ZGUILink::kindLineColour },
        { 500204, ZGUILink::kindLineColour }, { 500250, ZGUILink::baseLineColour },
        { 500251, ZGUILink::kindLineColour }, { 500252, ZGUILink::kindLineColour },
        { 500253, ZGUILink::kindLineColour },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.typeId);
        auto view = ZBaseObject::ZcreateObjectAs<ZGUILink>(c.typeId, nullptr, nullptr);
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(view->getStrokeFill().colour, juce::Colour(c.colour));
        EXPECT_EQ(view->getStrokeType().getStrokeThickness(), 1.0f);
        view->ZsetLinkHighlight(true);
        EXPECT_EQ(view->getStrokeFill().colour, juce::Colour(ZGUILink::markedColour));
        EXPECT_EQ(view->getStrokeType().getStrokeThickness(), 4.0f);
        view->ZsetLinkHighlight(false);
        EXPECT_EQ(view->getStrokeFill().colour, juce::Colour(c.colour));
    }
}

TEST_F(ZGUILinkTest, aLevelLinkIsStraightTakesTheFirstFreeColumnWhenItsEndsDifferAndRemembersItsColumn)
{
    auto* link = levelLink();
    ASSERT_NE(link, nullptr);
    auto& target = block(1);
    const auto start = link->ZgetSourceEnd();
    EXPECT_EQ(start.x % 10, 0);
    EXPECT_EQ(start.y % 10, 0);
    EXPECT_EQ(link->ZgetRouteKind(), ZGUILink::straight);
    EXPECT_TRUE(routeOf(*link).empty());
    expectModelInStep(*link);

    moveBlock(target, 0, 100);
    const int ey = link->ZgetDestinationEnd().y;
    EXPECT_EQ(ey, start.y + 100);
    EXPECT_EQ(link->ZgetRouteKind(), ZGUILink::twoPoints);
    EXPECT_EQ(routeOf(*link), (Points { { start.x + 30, start.y }, { start.x + 30, ey } }));
    expectModelInStep(*link);

    // The user moves the bend column; lined up the link is straight, and out of line again it
    // takes the user's column rather than a fresh search's.
    gesture(*link, { start.x + 30, start.y }, { { start.x + 60, start.y } });
    EXPECT_EQ(routeOf(*link), (Points { { start.x + 60, start.y }, { start.x + 60, ey } }));
    moveBlock(target, 0, -100);
    EXPECT_EQ(link->ZgetRouteKind(), ZGUILink::straight);
    expectModelInStep(*link);
    moveBlock(target, 0, 50);
    EXPECT_EQ(routeOf(*link), (Points { { start.x + 60, start.y }, { start.x + 60, start.y + 50 } }));
    expectModelInStep(*link);
}

TEST_F(ZGUILinkTest, aLinkToABlockOnTheLeftGoesOutRightAlongAFreeRowAndInFromTheLeft)
{
    struct Case
    {
        const char* name;
        juce::Point<int> source, target;
        bool above;
        bool rowBetweenEnds;
    };
    const Case cases[] = {
        { "lower target", { 400, 40 }, { 40, 300 }, false, true },
        { "higher target", { 400, 300 }, { 40, 40 }, true, true },
        { "target just below", { 400, 40 }, { 40, 100 }, false, false },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        blocks.clear();
        modules.clear();
        auto& source = addBlock(c.source.x, c.source.y, "Source");
        auto& target = addBlock(c.target.x, c.target.y, "Target");
        auto* link = connect(0, 0, 1, 0);
        ASSERT_NE(link, nullptr);
        const auto s = link->ZgetSourceEnd();
        const auto e = link->ZgetDestinationEnd();
        const int column = ((s.x + 21) / 10 + 1) * 10;
        const int row = c.above ? (source.getY() - 10) / 10 * 10 : (source.getBottom() + 10) / 10 * 10;
        const int inputs = target.ZgetNumInputPointViews();
        const int near = c.rowBetweenEnds ? (target.getX() - 10 * inputs) / 10 * 10 : (target.getX() - 10) / 10 * 10;
        EXPECT_EQ(link->ZgetRouteKind(), ZGUILink::fourPoints);
        EXPECT_EQ(routeOf(*link), (Points { { column, s.y }, { column, row }, { near, row }, { near, e.y } }));
        EXPECT_GT(column, source.getRight()) << "out to the right of the source block";
        EXPECT_LT(near, target.getX()) << "in from the left";
        EXPECT_EQ(c.above, row < source.getY());
        expectModelInStep(*link);
    }
}

TEST_F(ZGUILinkTest, aBendDraggedIntoAStraightLinkFollowsThePointerAndMovesBackIntoLine)
{
    auto* link = levelLink();
    ASSERT_NE(link, nullptr);
    const auto s = link->ZgetSourceEnd();
    ASSERT_EQ(link->ZgetRouteKind(), ZGUILink::straight);

    // Down first (the bend is made there), then on to the right: the third point stays under the
    // pointer all the way, not the bend's own offset on top of the drag's.
    const juce::Point<int> grab(s.x + 120, s.y);
    gesture(*link, grab, { grab + juce::Point<int>(0, 40), grab + juce::Point<int>(40, 40) });
    EXPECT_EQ(link->ZgetRouteKind(), ZGUILink::fourPoints);
    EXPECT_EQ(routeOf(*link),
              (Points { grab, grab + juce::Point<int>(0, 40), grab + juce::Point<int>(40, 40),
                        grab + juce::Point<int>(40, 0) }));
    EXPECT_TRUE(link->ZisRoutePointSelected(2));
    EXPECT_FALSE(link->ZisRoutePointSelected(1));
    expectModelInStep(*link);
    EXPECT_TRUE(link->ZgetLinkModel()->ZisModified()) << "a changed route marks the model link";

    // The bend pulled back into line: the pair goes and the link is straight again.
    gesture(*link, grab + juce::Point<int>(40, 40), { grab + juce::Point<int>(40, 0) });
    EXPECT_EQ(link->ZgetRouteKind(), ZGUILink::straight);
    EXPECT_TRUE(routeOf(*link).empty());
    expectModelInStep(*link);
}

TEST_F(ZGUILinkTest, pressesNearEndsOrPointsAndSixPointRoutesTakeNoBend)
{
    auto* link = levelLink();
    ASSERT_NE(link, nullptr);
    auto& target = block(1);
    const auto s = link->ZgetSourceEnd();
    const auto e = link->ZgetDestinationEnd();

    for (const auto press : { s + juce::Point<int>(4, 0), e - juce::Point<int>(3, 0) })
    {
        gesture(*link, press, { press + juce::Point<int>(0, 40) });
        EXPECT_EQ(link->ZgetRouteKind(), ZGUILink::straight) << press.toString();
    }

    // Two points, then a bend in the first segment (four), then one in the vertical (six).
    moveBlock(target, 0, 100);
    ASSERT_EQ(link->ZgetNumRoutePoints(), 2);
    const auto p0 = link->ZgetRoutePoint(0);
    gesture(*link, p0 + juce::Point<int>(0, 2), { p0 + juce::Point<int>(0, 50) });
    EXPECT_EQ(link->ZgetNumRoutePoints(), 2) << "a press on a point moves it and adds no bend";
    EXPECT_EQ(link->ZgetRoutePoint(0), p0) << "the first point keeps its height";

    gesture(*link, { s.x + 10, s.y }, { { s.x + 10, s.y + 30 } });
    ASSERT_EQ(link->ZgetNumRoutePoints(), 4);
    gesture(*link, { p0.x, s.y + 60 }, { { p0.x + 40, s.y + 60 } });
    ASSERT_EQ(link->ZgetNumRoutePoints(), 6);
    EXPECT_EQ(link->ZgetRouteKind(), ZGUILink::sixPoints);
    const auto six = routeOf(*link);
    gesture(*link, { p0.x + 40, s.y + 90 }, { { p0.x + 80, s.y + 90 } });
    EXPECT_EQ(routeOf(*link), six) << "six points take no further bend";
    EXPECT_FALSE(link->ZinsertBend(p0.x + 40, s.y + 90, p0.x + 80, s.y + 90));
    expectModelInStep(*link);
}

TEST_F(ZGUILinkTest, theFirstAndLastPointsKeepTheirHeightAndTheirPartnersFollowInX)
{
    auto* link = levelLink();
    ASSERT_NE(link, nullptr);
    auto& target = block(1);
    moveBlock(target, 0, 100);
    const auto route = routeOf(*link);
    ASSERT_EQ(route.size(), 2u);

    gesture(*link, route[1], { route[1] + juce::Point<int>(30, -50) });
    EXPECT_EQ(routeOf(*link), (Points { route[0] + juce::Point<int>(30, 0), route[1] + juce::Point<int>(30, 0) }));
    expectModelInStep(*link);
}

TEST_F(ZGUILinkTest, aBendAndAThumbMoveAreSavedAndShownAgainByANewEditor)
{
    addBlock(40, 40, "Source");
    addBlock(400, 200, "Target");
    addBlock(700, 40, "Far");
    auto* bent = connect(0, 0, 1, 0);
    auto* other = connect(1, 1, 2, 1);
    ASSERT_NE(bent, nullptr);
    ASSERT_NE(other, nullptr);
    ASSERT_EQ(bent->ZgetNumRoutePoints(), 2);

    // A bend in the first segment, then its free point moved with its thumb.
    const auto s = bent->ZgetSourceEnd();
    gesture(*bent, { s.x + 10, s.y }, { { s.x + 10, s.y + 40 } });
    ASSERT_EQ(bent->ZgetNumRoutePoints(), 4);
    auto* thumb = bent->ZgetThumb(1);
    ASSERT_NE(thumb, nullptr);
    EXPECT_TRUE(thumb->isVisible());
    EXPECT_EQ(thumb->getParentComponent(), &editor->ZgetCanvas());
    const auto before = bent->ZgetRoutePoint(1);
    const juce::Point<float> at(4.0f, 4.0f);
    thumb->mouseDown(mouseEventOn(*thumb, at, at, leftButton));
    thumb->mouseDrag(mouseEventOn(*thumb, at + juce::Point<float>(-20.0f, 0.0f), at, leftButton));
    thumb->mouseUp(mouseEventOn(*thumb, at + juce::Point<float>(-20.0f, 0.0f), at, leftButton));
    EXPECT_EQ(bent->ZgetRoutePoint(1), before + juce::Point<int>(-20, 0));
    expectModelInStep(*bent);
    const auto bentRoute = routeOf(*bent);
    const auto otherRoute = routeOf(*other);
    editor->ZclearSelection();

    ZTempFolder folder;
    const auto file = folder.ZgetChildFile("Routes.xml");
    ASSERT_TRUE(schematic->ZsaveSchematicXML(file, false));
    auto loaded = ZSchematicTest::makeEmptySchematic(1, 1);
    ASSERT_NE(loaded, nullptr);
    ASSERT_TRUE(loaded->ZloadSchematicXML(file));

    BlockEditor again(loaded.get());
    std::vector<std::unique_ptr<ShownBlock>> shown;
    for (int i = 0; i < loaded->ZgetNumChildren(); ++i)
        if (auto* module = dynamic_cast<ZConnectivityComponent*>(loaded->ZgetChildAt(i)))
            shown.push_back(std::make_unique<ShownBlock>(again, module));
    ASSERT_EQ(shown.size(), 3u);
    for (auto& block : shown)
        EXPECT_TRUE((*block)->ZreConnectGUIComponentLinks());

    auto* bentAgain = (*shown[0])->ZgetOutputPoint(0)->ZgetOutputLink(0);
    auto* otherAgain = (*shown[1])->ZgetOutputPoint(1)->ZgetOutputLink(0);
    EXPECT_EQ(routeOf(*bentAgain), bentRoute);
    EXPECT_EQ(routeOf(*otherAgain), otherRoute);
    EXPECT_EQ(bentAgain->ZgetDestinationBlock(), &**shown[1]);

    const auto area = juce::Rectangle<int>(0, 0, 900, 500);
    const auto first = editor->ZgetCanvas().createComponentSnapshot(area);
    const auto second = again.ZgetCanvas().createComponentSnapshot(area);
    const auto lineColour = bentAgain->getStrokeFill().colour;
    int differing = 0, linePixels = 0;
    for (int y = 0; y < area.getHeight(); ++y)
        for (int x = 0; x < area.getWidth(); ++x)
        {
            differing += first.getPixelAt(x, y) != second.getPixelAt(x, y) ? 1 : 0;
            linePixels += second.getPixelAt(x, y) == lineColour ? 1 : 0;
        }
    EXPECT_EQ(differing, 0);
    EXPECT_GT(linePixels, 300) << "the links are drawn";
    shown.clear();
}

TEST_F(ZGUILinkTest, wireTagsAreNamedThroughThePromptAndTwoWiresCannotShareAName)
{
    addBlock(40, 40, "First");
    addBlock(40, 300, "Second");
    addBlock(400, 40, "Target");
    auto* first = connect(0, 0, 2, 0);
    auto* second = connect(1, 0, 2, 1);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    ZScriptedAlerts alerts;

    const auto menuOf = [](ZGUILink& link)
    {
        juce::PopupMenu menu;
        EXPECT_TRUE(link.ZfillPopupMenu(menu));
        std::vector<std::pair<int, juce::String>> items;
        for (juce::PopupMenu::MenuItemIterator it(menu); it.next();)
            items.emplace_back(it.getItem().itemID, it.getItem().text);
        return items;
    };
    first->ZrequestSelect();
    EXPECT_EQ(menuOf(*first),
              (std::vector<std::pair<int, juce::String>> {
                  { 110, "Break wire into wire tag" }, { 0, {} }, { 40, "Delete" } }));

    alerts.ZqueueAnswer(1);
    alerts.ZqueueInput("MAIN");
    first->ZperformPopupAction(ZGUILink::breakIntoTagItem);
    ASSERT_EQ(alerts.shown.size(), 1u);
    EXPECT_EQ(alerts.shown[0].title, ZgetMessageText(430));
    EXPECT_EQ(alerts.shown[0].text, "Enter a unique name for the wire tag");
    EXPECT_TRUE(first->ZgetLinkModel()->ZisTagged());
    ASSERT_TRUE(ZpumpMessagesUntil([&] { return first->ZisTagMode(); }, 2000)) << "the view follows its model";
    ASSERT_NE(first->ZgetTagLabel(0), nullptr);
    EXPECT_EQ(first->ZgetTagLabel(0)->getText(), "MAIN");
    EXPECT_EQ(first->ZgetTagLabel(1)->getParentComponent(), &editor->ZgetCanvas());
    EXPECT_EQ(first->ZgetTagLabel(1)->getBounds(),
              juce::Rectangle<int>(first->ZgetDestinationEnd().x - 60, first->ZgetDestinationEnd().y - 5, 50, 10));
    EXPECT_EQ(menuOf(*first).front(), (std::pair<int, juce::String>(111, "Resume wire as normal wire")));

    // The second wire asks for the same name: refused with the name quoted, nothing changes.
    second->ZrequestSelect();
    alerts.ZqueueAnswer(1);
    alerts.ZqueueInput("MAIN");
    second->ZperformPopupAction(ZGUILink::breakIntoTagItem);
    ASSERT_EQ(alerts.shown.size(), 3u);
    EXPECT_EQ(alerts.shown[2].text,
              "\"MAIN\" has already been used by another wire.\n\nPlease choose a different name.");
    EXPECT_FALSE(second->ZgetLinkModel()->ZisTagged());

    // A cancelled prompt changes nothing either.
    second->ZperformPopupAction(ZGUILink::breakIntoTagItem);
    EXPECT_EQ(alerts.shown.size(), 4u);
    EXPECT_FALSE(second->ZgetLinkModel()->ZisTagged());
    EXPECT_TRUE(second->ZgetLinkModel()->ZgetTagName().isEmpty());

    // Renaming through the property sheet is checked the same way.
    EXPECT_TRUE(first->ZsetPropertyValue(ZGUILink::tagNameProperty, "FEED"));
    EXPECT_EQ(first->ZgetLinkModel()->ZgetTagName(), "FEED");
    ZpumpMessagesUntil([&] { return first->ZgetTagName() == "FEED"; }, 2000);
    EXPECT_EQ(first->ZgetTagLabel(0)->getText(), "FEED");

    first->ZrequestSelect();
    first->ZperformPopupAction(ZGUILink::resumeWireItem);
    ASSERT_TRUE(ZpumpMessagesUntil([&] { return ! first->ZisTagMode(); }, 2000));
    EXPECT_EQ(first->ZgetTagLabel(0), nullptr);
    EXPECT_EQ(canvasChildrenOf([](juce::Component* c) { return dynamic_cast<juce::Label*>(c) != nullptr; }), 0);
}

TEST_F(ZGUILinkTest, deletingSelectedLinksLeavesNoThumbOrTagLabelOnTheCanvas)
{
    addBlock(40, 40, "First");
    addBlock(40, 300, "Second");
    addBlock(400, 40, "Target");
    auto* tagged = connect(0, 0, 2, 0);
    auto* bent = connect(1, 0, 2, 1);
    ASSERT_NE(tagged, nullptr);
    ASSERT_NE(bent, nullptr);
    tagged->ZgetLinkModel()->ZsetLinkTag(true, "FEED");
    ASSERT_TRUE(ZpumpMessagesUntil([&] { return tagged->ZgetTagLabel(1) != nullptr; }, 2000));
    const auto isLabel = [](juce::Component* c) { return dynamic_cast<juce::Label*>(c) != nullptr; };
    const auto isThumb = [](juce::Component* c) { return dynamic_cast<ZGUIThumb*>(c) != nullptr; };

    tagged->ZrequestSelect();
    EXPECT_EQ(tagged->ZgetTagLabel(0)->findColour(juce::Label::backgroundColourId),
              juce::Colour(ZGUILink::tagSelectedColour));
    EXPECT_EQ(canvasChildrenOf(isLabel), 2);
    tagged->ZperformPopupAction(ZGUILink::deleteItem);
    EXPECT_EQ(canvasChildrenOf(isLabel), 0);
    EXPECT_EQ((*blocks[0])->ZgetOutputPoint(0)->ZgetNumOutputLinks(), 0);
    EXPECT_EQ(modules[0]->ZgetOutputPoint(0)->ZgetOutputLinks().size(), 0);

    bent->ZrequestSelect();
    ASSERT_GT(bent->ZgetNumRoutePoints(), 0);
    EXPECT_EQ(canvasChildrenOf(isThumb), bent->ZgetNumRoutePoints());
    EXPECT_TRUE(bent->ZisWholeLinkSelected());
    EXPECT_EQ(bent->getStrokeFill().colour, juce::Colour(ZGUILink::wholeSelectedColour));
    bent->ZperformPopupAction(ZGUILink::deleteItem);
    EXPECT_EQ(canvasChildrenOf(isThumb), 0);
    EXPECT_EQ(editor->ZgetNumSelectedLinks(), 0);
    EXPECT_EQ((*blocks[2])->ZgetInputPoint(1)->ZgetInputLink(), nullptr);
}

TEST_F(ZGUILinkTest, aLinkToAnInOutPointSitsInItsArrivingListUntilDeleted)
{
    auto* module = ZSchematicTest::addCatalogueModule(*schematic, gainModuleType, 2, "Bus");
    ASSERT_NE(module, nullptr);
    module->ZgetInputPoint(0)->ZsetDirection(ZIO::inOut);
    addBlock(40, 40, "Source");
    module->ZsetBounds(400, 40, 120, 140);
    modules.push_back(module);
    blocks.push_back(std::make_unique<ShownBlock>(*editor, module));
    auto* link = connect(0, 0, 1, 0);
    ASSERT_NE(link, nullptr);
    auto* inOut = (*blocks[1])->ZgetInputPoint(0);
    EXPECT_TRUE(inOut->ZgetInOutDestLinks().contains(link));
    EXPECT_EQ(inOut->ZgetInputLink(), nullptr);

    link->ZrequestSelect();
    juce::PopupMenu menu;
    link->ZfillPopupMenu(menu);
    EXPECT_EQ(menu.getNumItems(), 1) << "no wire tag between an output and an in-out point";
    link->ZperformPopupAction(ZGUILink::deleteItem);
    EXPECT_TRUE(inOut->ZgetInOutDestLinks().isEmpty());
    EXPECT_EQ((*blocks[0])->ZgetOutputPoint(0)->ZgetNumOutputLinks(), 0);
}

TEST_F(ZGUILinkTest, aMovedBlockReroutesOnlyTheLinksAtItsPoints)
{
    addBlock(40, 40, "Source");
    auto& target = addBlock(400, 40, "Target");
    addBlock(40, 400, "Other");
    addBlock(400, 400, "OtherTarget");
    auto* moving = connect(0, 0, 1, 0);
    auto* still = connect(2, 0, 3, 0);
    ASSERT_NE(moving, nullptr);
    ASSERT_NE(still, nullptr);
    const auto stillBounds = still->getBounds();
    still->ZgetLinkModel()->ZsetStartPoint({ 1, 1 }); // a touch would write it back

    moveBlock(target, 0, 100);
    EXPECT_EQ(moving->ZgetRouteKind(), ZGUILink::twoPoints);
    EXPECT_EQ(still->getBounds(), stillBounds);
    EXPECT_EQ(still->ZgetLinkModel()->ZgetStartPoint(), juce::Point<int>(1, 1)) << "the other link was not touched";
}

TEST_F(ZGUILinkTest, areaSelectionPicksPointsSegmentsAndStraightLinks)
{
    auto* link = levelLink();
    ASSERT_NE(link, nullptr);
    auto& target = block(1);
    const auto s = link->ZgetSourceEnd();
    const auto e = link->ZgetDestinationEnd();

    struct Case
    {
        const char* name;
        juce::Rectangle<int> area;
        bool additive, expected;
    };
    const Case straightCases[] = {
        { "crossing the line", { s.x + 50, s.y - 5, 10, 10 }, false, true },
        { "beside the line", { s.x + 50, s.y + 20, 10, 10 }, false, false },
        { "additive without points", { s.x + 50, s.y - 5, 10, 10 }, true, false },
        { "round both ends", { s.x - 5, s.y - 5, e.x - s.x + 10, 10 }, false, true },
    };
    for (const auto& c : straightCases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(
            link->ZselectIfInArea(c.area.getX(), c.area.getY(), c.area.getRight(), c.area.getBottom(), c.additive),
            c.expected);
    }
    // A selected straight link has no point to move: a move of the selection leaves it be (and
    // its empty contribution must not make the selection's box overflow).
    ASSERT_EQ(editor->ZgetNumSelectedLinks(), 1);
    editor->ZbeginSelectionMove();
    editor->ZmoveSelection(20, 20, 0, 0);
    editor->ZendSelectionMove();
    EXPECT_EQ(link->ZgetRouteKind(), ZGUILink::straight);
    EXPECT_EQ(link->ZgetSourceEnd(), s);

    moveBlock(target, 0, 100);
    const auto p1 = link->ZgetRoutePoint(1);
    EXPECT_TRUE(link->ZselectIfInArea(p1.x - 2, p1.y - 2, p1.x + 2, p1.y + 2, true));
    EXPECT_TRUE(link->ZisRoutePointSelected(1));
    EXPECT_FALSE(link->ZisRoutePointSelected(0));
    EXPECT_TRUE(link->ZselectIfInArea(p1.x - 2, s.y + 40, p1.x + 2, s.y + 45, false)) << "the vertical segment";
    EXPECT_TRUE(link->ZisRoutePointSelected(0));
}

TEST_F(ZGUILinkTest, theHitAreaFollowsTheModeWithItsAllowancesAndSetsTheCursor)
{
    auto* link = levelLink();
    ASSERT_NE(link, nullptr);
    auto& target = block(1);
    const auto s = link->ZgetSourceEnd();
    const auto e = link->ZgetDestinationEnd();
    const auto hits = [link](juce::Point<int> canvas)
    {
        const auto local = canvas - link->getPosition();
        return link->getLocalBounds().contains(local) && link->hitTest(local.x, local.y);
    };

    struct Case
    {
        const char* name;
        juce::Point<int> at;
        bool expected;
    };
    const Case straight[] = {
        { "on the line", { s.x + 100, s.y }, true },
        { "3 below", { s.x + 100, s.y + 3 }, true },
        { "4 above", { s.x + 100, s.y - 4 }, false },
        { "past the end", { e.x + 5, s.y }, false },
    };
    for (const auto& c : straight)
        EXPECT_EQ(hits(c.at), c.expected) << c.name;

    moveBlock(target, 0, 100);
    const auto p0 = link->ZgetRoutePoint(0);
    const Case twoPoints[] = {
        { "on the vertical", { p0.x + 3, p0.y + 50 }, true },
        { "beside the vertical", { p0.x + 4, p0.y + 50 }, false },
        { "past the bend", { p0.x + 3, p0.y - 3 }, true },
        { "the old straight line", { s.x + 100, s.y + 20 }, false },
    };
    for (const auto& c : twoPoints)
        EXPECT_EQ(hits(c.at), c.expected) << c.name;
    EXPECT_TRUE(hits({ p0.x - 2, p0.y }));
    EXPECT_EQ(link->getMouseCursor(), juce::MouseCursor(juce::MouseCursor::UpDownLeftRightResizeCursor))
        << "near a route point";
    EXPECT_TRUE(hits({ p0.x, p0.y + 50 }));
    EXPECT_EQ(link->getMouseCursor(), juce::MouseCursor(juce::MouseCursor::NormalCursor));

    link->ZgetLinkModel()->ZsetLinkTag(true, "BUS");
    ASSERT_TRUE(ZpumpMessagesUntil([&] { return link->ZisTagMode(); }, 2000));
    const auto tagEnd = link->ZgetDestinationEnd();
    EXPECT_TRUE(hits({ s.x + 5, s.y + 5 })) << "the source stub";
    EXPECT_TRUE(hits({ tagEnd.x - 5, tagEnd.y - 5 })) << "the destination stub";
    EXPECT_FALSE(hits({ p0.x, p0.y + 50 })) << "no line between the tags";
}

TEST_F(ZGUILinkTest, aRouteChangedInTheModelIsShownAsTheModelHasIt)
{
    auto* link = levelLink();
    ASSERT_NE(link, nullptr);
    moveBlock(block(1), 0, 100);
    const auto s = link->ZgetSourceEnd();
    const auto e = link->ZgetDestinationEnd();

    // As an undo brings a bend back: the model's route changes, then its change message.
    auto* model = link->ZgetLinkModel();
    const Points route { { s.x + 50, s.y }, { s.x + 50, s.y + 40 }, { s.x + 80, s.y + 40 }, { s.x + 80, e.y } };
    model->ZsetRouteType(ZGUILink::fourPoints);
    for (size_t i = 0; i < route.size(); ++i)
        model->ZsetBendPoint(static_cast<int>(i), route[i]);
    ASSERT_TRUE(model->ZsendChangeMessage());
    ASSERT_TRUE(ZpumpMessagesUntil([&] { return link->ZgetNumRoutePoints() == 4; }, 2000));
    EXPECT_EQ(routeOf(*link), route);
    EXPECT_EQ(link->ZgetRouteKind(), ZGUILink::fourPoints);
    expectModelInStep(*link);
}
