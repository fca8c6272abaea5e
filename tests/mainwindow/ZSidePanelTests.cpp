#include "../gui/ZWindowTestSupport.h"
#include "ZTestSupport.h"
#include "gui/ZComponentSelectionDisplay.h"
#include "gui/ZGUIColours.h"
#include "gui/ZObjectPropertyDisplay.h"
#include "gui/ZScrollWindow.h"
#include "gui/ZSelectableDisplay.h"
#include "gui/ZSideDisplays.h"
#include "mainwindow/ZComponentSelectionPanel.h"
#include "mainwindow/ZObjectPropertyPanel.h"
#include "model/ZComponent.h"
#include "model/ZObjectPropertySet.h"
#include "model/ZProjectPresetContainer.h"

#include "../gui/ZGUISystemViewTestSupport.h"
#include "../gui/ZObjectPropertyDisplayTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace
{
constexpr int windowWidth = 1000, windowHeight = 600;
constexpr int xRow = 3, yRow = 4, nameRow = 1, checkRow = 142, pointLabelRow = 73;

/** A data object that reports the rows it is given and writes down the edits it takes. */
class RowsObject final : public ZComponent
{
public:
    explicit RowsObject(std::vector<std::pair<int, juce::var>> rowsToReport) : rows(std::move(rowsToReport))
    {
        ZobjectInitialize();
    }

    bool ZfillPropertyList(ZObjectPropertySet& set, bool editable, bool interactive) override
    {
        flags.emplace_back(editable, interactive);
        for (const auto& [id, value] : rows)
            set.ZsetProperty(id, false, value);
        return true;
    }

    bool ZsetPropertyValue(int id, const juce::var& value) override
    {
        edits.emplace_back(id, value);
        if (duringEdit)
            duringEdit();
        return true;
    }

    std::vector<std::pair<int, juce::var>> rows;
    std::vector<std::pair<bool, bool>> flags;
    std::vector<std::pair<int, juce::var>> edits;
    std::function<void()> duringEdit;
};

/** The main window's part in the panels' life, as the console plays it: it writes down every
    report and lays the two panels out along the window's edges, 20 pixels wide while collapsed and
    at their last dragged width while expanded. */
class PanelHost final : public juce::Component, public ZTopLevelPanelResizeListener
{
public:
    PanelHost()
    {
        setSize(windowWidth, windowHeight);
        for (auto* panel : panels())
        {
            addAndMakeVisible(*panel);
            panel->ZaddResizeListener(this);
        }
        layOut();
    }

    ~PanelHost() override
    {
        for (auto* panel : panels())
        {
            panel->ZremoveResizeListener(this);
            removeChildComponent(panel);
        }
    }

    static std::vector<ZSidePanel*> panels()
    {
        return { &ZComponentSelectionPanel::ZgetInstance(), &ZObjectPropertyPanel::ZgetInstance() };
    }

    void ZpanelResized(int kind) override
    {
        reports.push_back(kind);
        auto* panel = panels()[(size_t) kind];
        auto& width = widths[(size_t) kind];
        if (! panel->ZisCollapsed() && panel->getWidth() != ZSidePanel::collapsedWidth)
            width = panel->getWidth();
        layOut();
    }

    void layOut()
    {
        const auto all = panels();
        const auto widthOf = [this, &all](size_t kind)
        { return all[kind]->ZisCollapsed() ? ZSidePanel::collapsedWidth : widths[kind]; };
        all[0]->setBounds(0, 0, widthOf(0), getHeight());
        all[1]->setBounds(getWidth() - widthOf(1), 0, widthOf(1), getHeight());
    }

    int reportsOf(int kind) const { return (int) std::count(reports.begin(), reports.end(), kind); }

    std::vector<int> reports;
    std::vector<int> widths { 200, 200 };
};

class ZSidePanelTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const auto why = ZWindowTest::windowUnavailableReason();
        if (! why.empty())
            GTEST_SKIP() << why;
        window = std::make_unique<ZWindowTest::Window>(juce::Rectangle<int>(10, 10, windowWidth, windowHeight));
        host = std::make_unique<PanelHost>();
        window->place(*host);
        host->reports.clear();
    }

    void TearDown() override
    {
        host.reset();
        window.reset();
        ZComponentSelectionPanel::ZdeleteInstance();
        ZObjectPropertyPanel::ZdeleteInstance();
    }

    ZSidePanel& panel(int kind) const { return *PanelHost::panels()[(size_t) kind]; }

    std::unique_ptr<ZWindowTest::Window> window;
    std::unique_ptr<PanelHost> host;
};
} // namespace

TEST_F(ZSidePanelTest, theSingletonsHandTheirSheetAndLibraryToTheDisplaysAndTakeThemBackWhenDeleted)
{
    EXPECT_EQ(ZgetSharedPropertySheet(), &ZObjectPropertyPanel::ZgetInstance().ZgetPropertySheet());
    EXPECT_EQ(ZgetSharedComponentLibrary(), &ZComponentSelectionPanel::ZgetInstance().ZgetLibrary());
    EXPECT_EQ(&ZObjectPropertyPanel::ZgetInstance(), ZObjectPropertyPanel::ZgetInstanceIfMade()) << "one panel";

    host.reset();
    ZComponentSelectionPanel::ZdeleteInstance();
    ZObjectPropertyPanel::ZdeleteInstance();
    EXPECT_EQ(ZgetSharedPropertySheet(), nullptr);
    EXPECT_EQ(ZgetSharedComponentLibrary(), nullptr);
    EXPECT_EQ(ZObjectPropertyPanel::ZgetInstanceIfMade(), nullptr);
    EXPECT_EQ(ZComponentSelectionPanel::ZgetInstanceIfMade(), nullptr);
    ZObjectPropertyPanel::ZdeleteInstance(); // a second shutdown finds nothing to delete
}

TEST_F(ZSidePanelTest, theTitlesAndTooltipsAreThoseOfThePanels)
{
    EXPECT_EQ(panel(0).ZgetTitleLabel().getText(), "Component Library");
    EXPECT_EQ(panel(0).ZgetVerticalTitle().ZgetText(), "Component Library");
    EXPECT_TRUE(panel(0).ZgetTitleLabel().getTooltip().startsWith("This panel is a context sensitive panel"));
    EXPECT_EQ(panel(1).ZgetTitleLabel().getText(), "Object Property");
    EXPECT_FALSE(panel(1).ZgetTitleLabel().getTooltip().isEmpty());
    EXPECT_EQ(panel(1).ZgetOnlineNotice().getText(), "Under ONLINE mode\nSelection Not Available");
    for (int kind : { 0, 1 })
    {
        EXPECT_EQ(panel(kind).ZgetCollapseButton().getNormalImage().getWidth(), 20);
        EXPECT_EQ(panel(kind).ZgetExpandButton().getNormalImage().getHeight(), 20);
    }
}

TEST_F(ZSidePanelTest, aDoubleClickOnTheCollapseButtonCollapsesOnceAndAClickOnTheStripExpands)
{
    for (int kind : { 0, 1 })
    {
        SCOPED_TRACE(kind);
        auto& p = panel(kind);
        host->reports.clear();
        const auto buttonCentre = host->getLocalPoint(&p.ZgetCollapseButton(), juce::Point<int>(10, 10));

        window->click(*host, buttonCentre);
        window->click(*host, buttonCentre);
        EXPECT_TRUE(p.ZisCollapsed());
        EXPECT_EQ(host->reports, std::vector<int>({ kind })) << "told once, by its own kind";
        EXPECT_EQ(p.getWidth(), ZSidePanel::collapsedWidth);
        EXPECT_TRUE(p.ZgetVerticalTitle().isShowing());
        EXPECT_TRUE(p.ZgetExpandButton().isShowing());
        EXPECT_FALSE(p.ZgetCollapseButton().isShowing());
        // The title reads upwards along the strip below the button.
        EXPECT_EQ(p.ZgetVerticalTitle().getBoundsInParent(), juce::Rectangle<int>(0, 20, 20, windowHeight - 20));

        p.ZsetCollapsed(true);
        EXPECT_EQ(host->reports.size(), 1u) << "collapsing what is collapsed tells no one";

        window->click(p.ZgetCollapsedStrip(), { 10, 200 });
        EXPECT_FALSE(p.ZisCollapsed());
        EXPECT_EQ(host->reports, std::vector<int>({ kind, kind }));
        EXPECT_EQ(p.getWidth(), 200) << "back at the width it had";
        EXPECT_TRUE(p.ZgetCollapseButton().isShowing());
        EXPECT_FALSE(p.ZgetCollapsedStrip().isShowing());
    }
}

TEST_F(ZSidePanelTest, draggingTheEdgeKeepsTheWidthBetween100And350)
{
    struct Case
    {
        int kind;
        int towardsTheEditors; // the sign of a drag that widens the panel
    };
    for (const auto& c : { Case { 0, 1 }, Case { 1, -1 } })
    {
        SCOPED_TRACE(c.kind);
        auto& p = panel(c.kind);
        const int edgeX = c.towardsTheEditors > 0 ? p.getRight() - 2 : p.getX() + 1;
        const juce::Point<int> grip(edgeX, 300);

        window->press(*host, grip);
        window->dragTo(*host, grip.translated(-200 * c.towardsTheEditors, 0));
        window->release();
        EXPECT_EQ(p.getWidth(), ZSidePanel::minimumWidth);

        const int edgeNow = c.towardsTheEditors > 0 ? p.getRight() - 2 : p.getX() + 1;
        window->press(*host, { edgeNow, 300 });
        window->dragTo(*host, { edgeNow + 400 * c.towardsTheEditors, 300 });
        window->release();
        EXPECT_EQ(p.getWidth(), ZSidePanel::maximumWidth);
        EXPECT_EQ(host->widths[(size_t) c.kind], ZSidePanel::maximumWidth) << "the host heard of the new width";
        EXPECT_EQ(c.kind == 0 ? p.getX() : p.getRight(), c.kind == 0 ? 0 : windowWidth) << "still on its edge";
    }
}

TEST_F(ZSidePanelTest, aListenerThatRemovesItselfOrAnotherDuringTheReportIsSafeAndNoneIsToldTwice)
{
    struct Listener final : ZTopLevelPanelResizeListener
    {
        std::vector<int>* order = nullptr;
        int id = 0;
        std::function<void()> whenTold;
        void ZpanelResized(int kind) override
        {
            order->push_back(id * 10 + kind);
            if (whenTold)
                whenTold();
        }
    };
    std::vector<int> order;
    auto first = std::make_unique<Listener>(), second = std::make_unique<Listener>(),
         third = std::make_unique<Listener>();
    first->order = second->order = third->order = &order;
    first->id = 1, second->id = 2, third->id = 3;
    auto& p = panel(1);
    for (auto* l : { first.get(), second.get(), third.get(), first.get() })
        p.ZaddResizeListener(l);
    // The last added is told first; it leaves and takes the second with it, as a closing
    // multi-page panel would.
    third->whenTold = [&p, &second, &third]
    {
        p.ZremoveResizeListener(third.get());
        p.ZremoveResizeListener(second.get());
    };

    p.ZsetCollapsed(true);
    third.reset();
    second.reset();
    EXPECT_EQ(order, std::vector<int>({ 31, 11 })) << "the host's report is not in this list";
    order.clear();
    p.ZsetCollapsed(false);
    EXPECT_EQ(order, std::vector<int>({ 11 }));
    p.ZremoveResizeListener(first.get());
}

TEST_F(ZSidePanelTest, theLibraryFollowsThePresetContainerItIsGivenAndRebuildsOnRequest)
{
    auto& libraryPanel = ZComponentSelectionPanel::ZgetInstance();
    auto& presetBranch = libraryPanel.ZgetLibrary().ZgetPanelPresetBranch();
    ZProjectPresetContainer presets;
    libraryPanel.ZsetContainer(&presets);
    ASSERT_TRUE(presets.ZaddProjectPresetData(1, "Morning", false));
    presets.ZnotifyPresetListeners();
    ASSERT_EQ(presetBranch.getNumSubItems(), 1);
    EXPECT_EQ(dynamic_cast<ZTreeLeafItem*>(presetBranch.getSubItem(0))->ZgetItemText(), "Preset Button : Morning");

    libraryPanel.ZsetContainer(nullptr);
    ASSERT_TRUE(presets.ZaddProjectPresetData(2, "Evening", false));
    presets.ZnotifyPresetListeners();
    EXPECT_EQ(presetBranch.getNumSubItems(), 1) << "a container let go of is not followed";

    libraryPanel.ZrebuildLibrary();
    EXPECT_TRUE(libraryPanel.ZgetLibrary().ZgetTreeView().isShowing());
}

TEST_F(ZSidePanelTest, goingOnLineWhileCollapsedShowsTheNoticeOnlyOnceExpanded)
{
    for (int kind : { 0, 1 })
    {
        SCOPED_TRACE(kind);
        auto& p = panel(kind);
        p.ZsetCollapsed(true);
        p.ZsetOnlineMode(1);
        EXPECT_FALSE(p.ZgetOnlineNotice().isVisible());

        window->click(p.ZgetCollapsedStrip(), { 10, 100 });
        ASSERT_FALSE(p.ZisCollapsed());
        EXPECT_TRUE(p.ZgetOnlineNotice().isShowing());
        // The notice covers the body: its colour, not the content's, under the body's middle.
        const auto middle = host->getLocalPoint(&p, juce::Point<int>(p.getWidth() / 2, 300));
        EXPECT_EQ(host->getComponentAt(middle), &p.ZgetOnlineNotice());

        p.ZsetOnlineMode(0);
        EXPECT_EQ(p.ZgetOnlineNotice().getParentComponent(), nullptr) << "taken off the panel";
        EXPECT_NE(host->getComponentAt(middle), &p.ZgetOnlineNotice());
    }
}

TEST_F(ZSidePanelTest, onLineTheLibraryTreeIsHiddenAndBackInDesignModeItShowsTheKindItHad)
{
    auto& panelOfLibrary = ZComponentSelectionPanel::ZgetInstance();
    auto& library = panelOfLibrary.ZgetLibrary();
    library.ZsetLibraryKind(ZComponentSelectionDisplay::dspModuleLibrary);
    ASSERT_TRUE(library.ZgetTreeView().isShowing());

    panelOfLibrary.ZsetOnlineMode(1);
    EXPECT_FALSE(library.ZgetTreeView().isVisible());
    EXPECT_FALSE(library.ZgetSearchBox().isShowing()) << "nothing of the library beside the notice";
    EXPECT_TRUE(panelOfLibrary.ZgetOnlineNotice().isShowing());

    panelOfLibrary.ZsetOnlineMode(0);
    EXPECT_TRUE(library.ZgetTreeView().isShowing());
    EXPECT_EQ(library.ZgetLibraryKind(), ZComponentSelectionDisplay::dspModuleLibrary);
    EXPECT_FALSE(panelOfLibrary.ZgetOnlineNotice().isShowing());

    panelOfLibrary.ZsetOnlineMode(5);
    EXPECT_EQ(panelOfLibrary.ZgetOnlineMode(), 5);
    EXPECT_TRUE(library.ZgetTreeView().isShowing()) << "other modes are only stored";
}

// On line each panel shows its notice whole at every width its edge allows, and nothing of the
// body the notice covers shows in the strip it leaves free.
TEST_F(ZSidePanelTest, onLineTheNoticeFitsAtEveryWidthAndNothingOfTheBodyShowsBesideIt)
{
    ZSheetTest::RowsView rows({ { xRow, 10 }, { nameRow, "a name that reaches the sheet's edge" } });
    ZObjectPropertyPanel::ZgetInstance().ZsetPropertyViews(nullptr, { &rows }, true, true);
    const juce::Colour background(ZGUIColours::Editors::sidePanelBackground);
    for (const int width : { ZSidePanel::minimumWidth, 200, ZSidePanel::maximumWidth })
        for (const int kind : { 0, 1 })
        {
            SCOPED_TRACE(juce::String(kind) + " at " + juce::String(width));
            host->widths[(size_t) kind] = width;
            host->layOut();
            auto& p = panel(kind);
            ASSERT_EQ(p.getWidth(), width);
            p.ZsetOnlineMode(1);
            const auto image = host->createComponentSnapshot(host->getLocalBounds(), true, 1.0f);
            const auto notice = host->getLocalArea(&p, p.ZgetOnlineNotice().getBoundsInParent());
            const auto panelArea = host->getLocalArea(&p, p.getLocalBounds());

            // Cut text would reach the notice's sides; the whole text keeps clear of them.
            juce::Rectangle<int> ink;
            for (int y = notice.getY(); y < notice.getBottom(); ++y)
                for (int x = notice.getX(); x < notice.getRight(); ++x)
                    if (image.getPixelAt(x, y) != background)
                        ink = ink.isEmpty() ? juce::Rectangle<int>(x, y, 1, 1) : ink.getUnion({ x, y, 1, 1 });
            EXPECT_GT(ink.getHeight(), 20) << "both lines drawn";
            EXPECT_TRUE(notice.reduced(2).contains(ink)) << ink.toString() << " in " << notice.toString();

            // The right panel's notice leaves its outer edge free: only the panel's colour there.
            if (kind == 1)
            {
                int other = 0;
                for (int y = notice.getY(); y < notice.getBottom(); ++y)
                    for (int x = notice.getRight(); x < panelArea.getRight(); ++x)
                        other += image.getPixelAt(x, y) != background ? 1 : 0;
                EXPECT_EQ(other, 0) << "pixels of the sheet beside the notice";
            }
            p.ZsetOnlineMode(0);
        }
}

TEST_F(ZSidePanelTest, aNarrowPropertyPanelGivesItsSheetTheSheetsMinimumWidth)
{
    host->widths[1] = 150;
    host->layOut();
    auto& p = ZObjectPropertyPanel::ZgetInstance();
    ASSERT_EQ(p.getWidth(), 150);
    EXPECT_EQ(p.ZgetPropertySheet().ZgetLayoutWidth(), 200);
    EXPECT_EQ(p.ZgetScrollWindow().getBounds(), juce::Rectangle<int>(0, 20, 150, windowHeight - 20));
    EXPECT_TRUE(p.ZgetScrollWindow().getHorizontalScrollBar().isVisible()) << "the sheet scrolls sideways";
}

TEST_F(ZSidePanelTest, eachFillShowsExactlyTheRowsOfItsListAndNothingOfTheOneBefore)
{
    auto& p = ZObjectPropertyPanel::ZgetInstance();
    auto& sheet = p.ZgetPropertySheet();
    ZSheetTest::RowsView one({ { xRow, 10 }, { nameRow, "one" } }), two({ { yRow, 20 }, { checkRow, true } });
    ZSheetTest::SheetScene scene;
    auto* module = scene.addModule("Gain", 40);
    ASSERT_NE(module, nullptr);

    p.ZsetPropertyViews(nullptr, { &one }, true, true);
    EXPECT_TRUE(sheet.ZisSlotShown(xRow));
    EXPECT_TRUE(sheet.ZisSlotShown(nameRow));
    EXPECT_FALSE(sheet.ZisSlotShown(yRow));

    p.ZsetPropertyViews(nullptr, { &two }, true, true);
    EXPECT_FALSE(sheet.ZisSlotShown(xRow)) << "the rows are cleared before the new ones are added";
    EXPECT_TRUE(sheet.ZisSlotShown(yRow));
    EXPECT_TRUE(sheet.ZisSlotShown(checkRow));

    juce::Array<ZGUIIO*> points { module->ZgetInputPoint(0) };
    ASSERT_NE(points[0], nullptr);
    p.ZsetPropertyPoints(scene.schematic.get(), points, true, true);
    EXPECT_FALSE(sheet.ZisSlotShown(yRow));
    EXPECT_FALSE(sheet.ZisSlotShown(checkRow)) << "the views' rows are gone with the views";
    EXPECT_TRUE(sheet.ZisSlotShown(pointLabelRow));

    p.ZsetPropertyViews(nullptr, {}, true, true);
    for (int id : { xRow, yRow, nameRow, checkRow, pointLabelRow })
        EXPECT_FALSE(sheet.ZisSlotShown(id));
}

TEST_F(ZSidePanelTest, dataObjectsFillTheSheetAloneOrAsAListAndTheFlagsReachThemUnchanged)
{
    auto& p = ZObjectPropertyPanel::ZgetInstance();
    auto& sheet = p.ZgetPropertySheet();
    RowsObject a({ { xRow, 10 }, { nameRow, "A" } }), b({ { yRow, 5 } });
    ZSheetTest::RowsView view({ { checkRow, true } });

    p.ZsetPropertyViews(nullptr, { &view }, true, true);
    p.ZsetPropertyObject(nullptr, &a, true, false);
    EXPECT_TRUE(sheet.ZisSlotShown(xRow));
    EXPECT_TRUE(sheet.ZisSlotShown(nameRow));
    EXPECT_FALSE(sheet.ZisSlotShown(checkRow)) << "the views are no longer shown";
    EXPECT_EQ(a.flags.back(), std::make_pair(true, false));

    p.ZsetPropertyObjects(nullptr, { &b, nullptr, &b }, false, true);
    EXPECT_FALSE(sheet.ZisSlotShown(xRow));
    EXPECT_TRUE(sheet.ZisSlotShown(yRow));
    EXPECT_EQ(b.flags.size(), 1u) << "an object listed twice reports once";
    EXPECT_EQ(b.flags.back(), std::make_pair(false, true));

    p.ZsetPropertyObject(nullptr, nullptr, true, true);
    EXPECT_FALSE(sheet.ZisSlotShown(yRow)) << "none given: the sheet is empty";
}

TEST_F(ZSidePanelTest, aShownObjectThatIsDeletedIsDroppedAndAnEditReachesOnlyTheObjectsStillThere)
{
    auto& p = ZObjectPropertyPanel::ZgetInstance();
    auto& sheet = p.ZgetPropertySheet();
    auto gone = std::make_unique<RowsObject>(std::vector<std::pair<int, juce::var>> { { xRow, 1 } });
    RowsObject kept({ { xRow, 2 } });
    p.ZsetPropertyObjects(nullptr, { gone.get(), &kept }, true, true);

    gone.reset();
    juce::var value(7);
    sheet.ZpropertyDataChangedHandler(xRow, value);
    ASSERT_EQ(kept.edits.size(), 1u);
    EXPECT_EQ((int) kept.edits[0].second, 7);

    // An object that deletes the other from inside its edit: the other is not reached.
    auto victim = std::make_unique<RowsObject>(std::vector<std::pair<int, juce::var>> { { xRow, 3 } });
    RowsObject killer({ { xRow, 4 } });
    killer.duringEdit = [&victim] { victim.reset(); };
    p.ZsetPropertyObjects(nullptr, { &killer, victim.get() }, true, true);
    sheet.ZpropertyDataChangedHandler(xRow, value);
    EXPECT_EQ(killer.edits.size(), 1u);
    EXPECT_EQ(victim, nullptr);
    EXPECT_TRUE(sheet.ZisSlotShown(xRow)) << "the rows of the object left";
}

TEST_F(ZSidePanelTest, deletingThePanelsAfterTheEditorWhoseSelectionTheSheetShowedLeavesNothingBehind)
{
    ZSchematicTest::ScopedCatalogue catalogue;
    ZGUITest::ScopedGlyphs glyphs;
    auto schematic = ZSchematicTest::makeEmptySchematic(1, 1);
    auto* a = ZSchematicTest::addCatalogueModule(*schematic, ZSheetTest::SheetScene::gainModuleType, 2, "A");
    auto* b = ZSchematicTest::addCatalogueModule(*schematic, ZSheetTest::SheetScene::gainModuleType, 2, "B");
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    b->ZsetBounds(300, 40, 120, 140);
    auto editor = std::make_unique<ZSelectableDisplay>(schematic.get());
    editor->ZinstantiateContainerGUIComponent();
    auto* viewA = editor->ZgetChildViewAs<ZGUIComponent>(a->ZgetCompID());
    auto* viewB = editor->ZgetChildViewAs<ZGUIComponent>(b->ZgetCompID());
    ASSERT_NE(viewA, nullptr);
    ASSERT_NE(viewB, nullptr);

    // The editor hands its selection to the panel's sheet through the access point.
    editor->ZselectComponent(viewA);
    editor->ZguiComponentMultipleSelectRequestHandler(viewB);
    editor->ZupdatePropertyAndLibraryPanels(true);
    auto& sheet = ZObjectPropertyPanel::ZgetInstance().ZgetPropertySheet();
    ASSERT_TRUE(sheet.ZisSlotShown(nameRow));

    // Shutdown: the editors go first, then the panels.
    editor.reset();
    schematic.reset();
    host.reset();
    ZObjectPropertyPanel::ZdeleteInstance();
    ZComponentSelectionPanel::ZdeleteInstance();
    EXPECT_EQ(ZgetSharedPropertySheet(), nullptr);
    EXPECT_EQ(ZgetSharedComponentLibrary(), nullptr);
}

TEST_F(ZSidePanelTest, snapshotsOfBothPanelsExpandedCollapsedAndOnLine)
{
    ZComponentSelectionPanel::ZgetInstance().ZgetLibrary().ZsetLibraryKind(
        ZComponentSelectionDisplay::dspModuleLibrary);
    ZSheetTest::RowsView one({ { xRow, 10 }, { nameRow, "Gain 1" }, { checkRow, true } });
    ZObjectPropertyPanel::ZgetInstance().ZsetPropertyViews(nullptr, { &one }, true, true);
    ZWidgetTest::settle();
    ZGUITest::writeSnapshotForReview(host->createComponentSnapshot(host->getLocalBounds()), "SidePanelsExpanded.png");

    for (int kind : { 0, 1 })
        panel(kind).ZsetCollapsed(true);
    ZWidgetTest::settle();
    ZGUITest::writeSnapshotForReview(host->createComponentSnapshot(host->getLocalBounds()), "SidePanelsCollapsed.png");
    // The strip is drawn in the title colours, with the title along it.
    const auto strip = host->createComponentSnapshot({ 0, 0, 20, windowHeight });
    EXPECT_EQ(strip.getPixelAt(2, 300), juce::Colour(0xff606060));

    for (int kind : { 0, 1 })
    {
        panel(kind).ZsetCollapsed(false);
        panel(kind).ZsetOnlineMode(1);
    }
    ZWidgetTest::settle();
    ZGUITest::writeSnapshotForReview(host->createComponentSnapshot(host->getLocalBounds()), "SidePanelsOnLine.png");
}
