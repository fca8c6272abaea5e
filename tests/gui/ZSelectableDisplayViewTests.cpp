#include "ZGUIBlockTestSupport.h"
#include "ZGUISystemViewTestSupport.h"
#include "ZTestSupport.h"
#include "app/ZLog.h"
#include "app/ZUniqueName.h"
#include "gui/ZComponentSelectionDisplay.h"
#include "gui/ZGUIColours.h"
#include "gui/ZGUIDSPModuleComponent.h"
#include "gui/ZObjectPropertyDisplay.h"
#include "gui/ZSelectableDisplay.h"
#include "gui/ZSharedGUIResources.h"
#include "gui/ZSideDisplays.h"
#include "gui/controls/ZGUIControlTestSupport.h"
#include "model/ZLogCapture.h"
#include "model/ZNamedContainer.h"
#include "model/ZProjectContainer.h"
#include "schematic/ZDSPCompilableComponent.h"
#include "schematic/ZSchematicContainer.h"

#include "../model/ZModelTestSupport.h"
#include "../schematic/ZCompileDesigns.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

using namespace ZGUITest;

namespace
{
constexpr int gainModule = 5;

/** A hosting panel that writes down what its display tells it. */
struct RecordingDisplayListener : ZSelectableDisplayListener
{
    int selectionChanges = 0;
    std::vector<int> presets, swipes;
    std::vector<float> zoomSteps;
    void ZselectionChanged(ZSelectableDisplay*) override { ++selectionChanges; }
    void ZpresetChanged(int presetNumber) override { presets.push_back(presetNumber); }
    void ZswipeGesture(int direction) override { swipes.push_back(direction); }
    void ZzoomStep(float step) override { zoomSteps.push_back(step); }
};

bool contains(const std::vector<std::string>& lines, const std::string& line)
{
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

/** A DSP schematic of catalogue gain modules, shown by a display made after the modules. */
class ZSelectableDisplayViewTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (! ZhasDisplay())
            GTEST_SKIP() << "needs a display (the test command starts Xvfb)";
        ASSERT_NE(schematic, nullptr);
    }

    void TearDown() override
    {
        ZsetSharedPropertySheet(nullptr);
        ZsetSharedComponentLibrary(nullptr);
        display.reset();
    }

    ZDSPCompilableComponent* add(const juce::String& name, juce::Rectangle<int> bounds)
    {
        auto* module = ZSchematicTest::addCatalogueModule(*schematic, gainModule, 2, name);
        EXPECT_NE(module, nullptr);
        if (module != nullptr)
            module->ZsetBounds(bounds.getX(), bounds.getY(), bounds.getWidth(), bounds.getHeight());
        return module;
    }

    void show()
    {
        display = std::make_unique<ZSelectableDisplay>(schematic.get());
        display->ZinstantiateContainerGUIComponent();
    }

    ZGUIDSPModuleComponent* viewOf(const ZComponent* model) const
    {
        auto* view = display->ZgetChildViewAs<ZGUIDSPModuleComponent>(model->ZgetCompID());
        return view != nullptr && view->ZgetDataModel() == model ? view : nullptr;
    }

    ZSchematicTest::ScopedCatalogue catalogue;
    ScopedGlyphs glyphs;
    std::unique_ptr<ZSchematicContainer> schematic = ZSchematicTest::makeEmptySchematic(1, 1);
    std::unique_ptr<ZSelectableDisplay> display;
};
} // namespace

TEST_F(ZSelectableDisplayViewTest, viewsAreBuiltInDisplayOrderUntilAGapAndALinkWithoutItsEndIsLoggedTwice)
{
    auto* a = add("A", { 40, 40, 120, 140 });
    auto* b = add("B", { 300, 40, 120, 140 });
    auto* twin = add("Twin", { 300, 300, 120, 140 });
    auto* c = add("C", { 600, 40, 120, 140 });
    ASSERT_NE(ZModelTest::connect(*a, 0, *b, 0), nullptr);
    ASSERT_NE(ZModelTest::connect(*a, 1, *c, 0), nullptr);
    // Orders 0, 1 and 3; the twin shares order 1 behind B, so B wins it.
    a->ZsetDisplayOrder(0);
    b->ZsetDisplayOrder(1);
    twin->ZsetDisplayOrder(1);
    c->ZsetDisplayOrder(3);

    ZLogCapture log;
    ZsetLogThreshold(ZLOG_WARNING);
    show();

    ASSERT_NE(viewOf(a), nullptr);
    ASSERT_NE(viewOf(b), nullptr);
    EXPECT_EQ(viewOf(twin), nullptr) << "equal orders: the first child in child order wins";
    EXPECT_EQ(viewOf(c), nullptr) << "behind the gap";
    EXPECT_EQ(display->getBounds(),
              juce::Rectangle<int>(0, 0, schematic->ZgetContainerWidth(), schematic->ZgetContainerHeight()));
    EXPECT_EQ(viewOf(a)->getBounds(), juce::Rectangle<int>(40, 40, 120, 140));
    EXPECT_EQ(viewOf(a)->getParentComponent(), display.get());
    EXPECT_EQ(viewOf(a)->ZgetParent(), static_cast<ZBaseObject*>(display.get()));

    // The link between two shown blocks is on the canvas and joins them.
    auto* out = viewOf(a)->ZgetOutputPoint(0);
    ASSERT_EQ(out->ZgetNumOutputLinks(), 1);
    EXPECT_EQ(out->ZgetOutputLink(0)->getParentComponent(), display.get());
    EXPECT_EQ(viewOf(b)->ZgetInputPoint(0)->ZgetInputLink(), out->ZgetOutputLink(0));

    const auto lines = log.lines();
    EXPECT_TRUE(contains(lines,
                         "ZSelectableDisplay::ZreConnectGUIChildComponentLinks: Error connecting component ID:"
                             + std::to_string(a->ZgetCompID()) + " Component Name:A"));
    EXPECT_TRUE(
        contains(lines, "ZSelectableDisplay::ZinstantiateContainerGUIComponent: Cannot re-connect some links!"));

    // For a person checking the look: the grid, a selected block with its thumbs, the link.
    display->ZsetGridShown(true);
    display->ZselectComponent(viewOf(a));
    writeSnapshotForReview(display->createComponentSnapshot({ 0, 0, 760, 360 }, true, 1.0f),
                           "selectable-display-schematic.png");

    // Walking the views by display order stops at the gap.
    int n = 0;
    EXPECT_EQ(display->ZgetViewByDisplayOrder(n), viewOf(a));
    EXPECT_EQ(display->ZgetViewByDisplayOrder(n), viewOf(b));
    EXPECT_EQ(display->ZgetViewByDisplayOrder(n), nullptr);
    EXPECT_EQ(n, 3);
}

TEST_F(ZSelectableDisplayViewTest, aChildWithoutAViewTypeIsSkippedAndTheWalkGoesOn)
{
    auto* a = add("A", { 40, 40, 120, 140 });
    auto plain = std::make_unique<ZSizableComponent>();
    plain->ZobjectInitialize();
    ASSERT_EQ(plain->ZgetGUITypeID(), ZBaseObject::noneId);
    auto* viewless = schematic->ZadoptChild(std::move(plain));
    auto* b = add("B", { 300, 40, 120, 140 });
    ASSERT_EQ(viewless->ZgetDisplayOrder(), a->ZgetDisplayOrder() + 1);
    ASSERT_EQ(b->ZgetDisplayOrder(), viewless->ZgetDisplayOrder() + 1);

    show();
    EXPECT_NE(viewOf(a), nullptr);
    EXPECT_NE(viewOf(b), nullptr);
    EXPECT_EQ(display->ZgetNumChildren(), 2);
    display->ZinstantiateContainerGUIComponent();
    EXPECT_EQ(display->ZgetNumChildren(), 2) << "never a second view for a child";
}

TEST_F(ZSelectableDisplayViewTest, theContainerAddsRemovesAndUndoesViewsAndTheUndoSelectsWhatComesBack)
{
    auto* a = add("A", { 40, 40, 120, 140 });
    show();
    display->ZsetDisplayMode(1);
    EXPECT_EQ(viewOf(a)->ZgetDisplayMode(), 1);
    EXPECT_EQ(viewOf(a)->ZgetInputPoint(0)->ZgetDisplayMode(), 1) << "a block passes the mode to its points";
    RecordingDisplayListener listener;
    display->ZaddListener(&listener);

    auto* b = add("B", { 300, 40, 120, 140 });
    auto* bView = viewOf(b);
    ASSERT_NE(bView, nullptr) << "a new child gets its view at once";
    EXPECT_EQ(bView->ZgetDisplayMode(), 1);
    EXPECT_EQ(bView->ZgetInputPoint(0)->getParentComponent(), bView) << "attached: its points are shown";
    EXPECT_TRUE(bView->isVisible());

    display->ZselectComponent(viewOf(a));
    display->ZguiComponentMultipleSelectRequestHandler(bView);
    ASSERT_EQ(display->ZgetNumSelectedComponents(), 2);

    const auto bId = b->ZgetCompID();
    schematic->ZremoveChild(b);
    EXPECT_EQ(display->ZgetChildViewAs<ZGUIDSPModuleComponent>(bId), nullptr);
    EXPECT_EQ(display->ZgetSelection(), juce::Array<ZGUIComponent*>({ viewOf(a) }));

    ASSERT_GT(schematic->ZgetUndoBufferSize(), 0);
    schematic->ZperformUndoAction();
    auto* restored = dynamic_cast<ZComponent*>(schematic->ZgetChild(bId));
    ASSERT_NE(restored, nullptr);
    ASSERT_NE(viewOf(restored), nullptr);
    EXPECT_EQ(display->ZgetSelection(), juce::Array<ZGUIComponent*>({ viewOf(restored) }))
        << "the undo's views become the selection";
    EXPECT_TRUE(viewOf(restored)->ZisSelected());
    EXPECT_FALSE(viewOf(a)->ZisSelected());
    EXPECT_FALSE(display->ZisAutoSelecting()) << "lowered again after the undo";

    // A link an undo brings back is selected whole, both its ends with it.
    auto* restoredModule = dynamic_cast<ZConnectivityComponent*>(restored);
    ASSERT_NE(restoredModule, nullptr);
    ASSERT_NE(ZModelTest::connect(*a, 0, *restoredModule, 0), nullptr);
    auto* source = a->ZgetOutputPoint(0);
    schematic->ZbeginUndoGroup();
    source->ZdeleteOutputLink(source->ZgetOutputLinks()[0]);
    schematic->ZendUndoGroup();
    ASSERT_EQ(viewOf(a)->ZgetOutputPoint(0)->ZgetNumOutputLinks(), 0);
    schematic->ZperformUndoAction();
    ASSERT_EQ(viewOf(a)->ZgetOutputPoint(0)->ZgetNumOutputLinks(), 1);
    auto* back = viewOf(a)->ZgetOutputPoint(0)->ZgetOutputLink(0);
    EXPECT_EQ(display->ZgetSelectedLinks(), juce::Array<ZGUILink*>({ back }));
    EXPECT_TRUE(back->ZisSelected());
    EXPECT_TRUE(display->ZgetLinkEnds().contains(back));
    EXPECT_EQ(back->getParentComponent(), display.get());

    EXPECT_EQ(display->ZgetProjectPresetContainer(), nullptr) << "a schematic has no project presets";
    auto project = ZModelTest::make<ZProjectContainer>(ZProjectContainer::definitionId);
    ASSERT_NE(project, nullptr);
    EXPECT_EQ(ZSelectableDisplay(project.get()).ZgetProjectPresetContainer(), project->ZgetPresetContainer());

    // The container's resize reaches the canvas.
    schematic->ZsetContainerSize(1500, 900);
    EXPECT_EQ(display->getBounds(), juce::Rectangle<int>(0, 0, 1500, 900));
    display->ZremoveListener(&listener);
}

TEST_F(ZSelectableDisplayViewTest, selectionRequestsFollowTheirTableAndRepeatedMultipleSelectsChangeAndLogNothing)
{
    auto* a = add("A", { 40, 40, 120, 140 });
    auto* b = add("B", { 300, 40, 120, 140 });
    ASSERT_NE(ZModelTest::connect(*a, 0, *b, 0), nullptr);
    show();
    RecordingDisplayListener listener;
    display->ZaddListener(&listener);
    auto* aView = viewOf(a);
    auto* bView = viewOf(b);
    // A block's points follow it into the selection; this one belongs to the other block.
    auto* point = bView->ZgetInputPoint(1);
    auto* link = aView->ZgetOutputPoint(0)->ZgetOutputLink(0);
    ASSERT_NE(link, nullptr);

    ZLogCapture log;
    ZsetLogThreshold(ZLOG_DEBUG);
    display->ZguiComponentMultipleSelectRequestHandler(aView);
    display->ZguiIOMultipleSelectRequestHandler(point);
    display->ZguiLinkMultipleSelectRequestHandler(link);
    const int views = display->ZgetNumSelectedComponents();
    const int points = display->ZgetNumSelectedIOPoints();
    EXPECT_EQ(views, 1);
    EXPECT_TRUE(point->ZisSelected());
    EXPECT_EQ(display->ZgetNumSelectedLinks(), 1);
    log.clear();
    display->ZguiComponentMultipleSelectRequestHandler(aView);
    display->ZguiIOMultipleSelectRequestHandler(point);
    display->ZguiLinkMultipleSelectRequestHandler(link);
    EXPECT_EQ(display->ZgetNumSelectedComponents(), views);
    EXPECT_EQ(display->ZgetNumSelectedIOPoints(), points);
    EXPECT_EQ(display->ZgetNumSelectedLinks(), 1);
    EXPECT_TRUE(log.lines().empty());
    EXPECT_EQ(listener.selectionChanges, 0) << "multiple-select tells nobody";

    // Selecting an object already selected keeps the selection; one not yet selected replaces it.
    display->ZselectLink(link);
    EXPECT_EQ(display->ZgetNumSelectedComponents(), views);
    EXPECT_EQ(listener.selectionChanges, 0);
    display->ZguiLinkToggleSelectRequestHandler(link);
    EXPECT_FALSE(link->ZisSelected());
    EXPECT_EQ(listener.selectionChanges, 1);
    display->ZselectLink(link);
    EXPECT_EQ(display->ZgetNumSelectedComponents(), 0);
    EXPECT_EQ(display->ZgetNumSelectedIOPoints(), 0);
    EXPECT_FALSE(aView->ZisSelected());
    EXPECT_FALSE(point->ZisSelected());
    EXPECT_TRUE(link->ZisSelected());
    EXPECT_EQ(listener.selectionChanges, 2);

    // A point or link view is no view of the block list: refused with the log line.
    display->ZguiComponentToggleSelectRequestHandler(point);
    EXPECT_EQ(log.lines().back(),
              "ZBaseEditor::ZguiComponentToggleSelectRequestHandler: Trying to handle non-GUI object. Skipped!");
    EXPECT_EQ(display->ZgetNumSelectedComponents(), 0);

    // A link view that leaves is forgotten, also from the link-end list.
    display->ZguiLinkStartEndSelectRequestHandler(link);
    display->ZguiLinkStartEndSelectRequestHandler(link);
    EXPECT_EQ(display->ZgetLinkEnds().size(), 1);
    auto* source = a->ZgetOutputPoint(0);
    source->ZdeleteOutputLink(source->ZgetOutputLinks()[0]);
    EXPECT_EQ(display->ZgetNumSelectedLinks(), 0);
    EXPECT_TRUE(display->ZgetLinkEnds().isEmpty());

    // While links are not shown (the Dante routing editors), a new link's view stays off the canvas.
    display->ZsetLinksShown(false);
    ASSERT_NE(ZModelTest::connect(*a, 1, *b, 1), nullptr);
    auto* hidden = aView->ZgetOutputPoint(1)->ZgetOutputLink(0);
    ASSERT_NE(hidden, nullptr);
    EXPECT_EQ(hidden->getParentComponent(), nullptr);
    display->ZsetLinksShown(true);

    // Both kinds of lookups that hosting panels rely on.
    display->ZguiComponentToggleSelectRequestHandler(bView);
    juce::Array<ZGUIComponent*> selected { bView };
    display->ZgetSelectedComponents(selected);
    EXPECT_EQ(selected, juce::Array<ZGUIComponent*>({ bView }));
    bool open = true;
    display->ZisParameterPanelOpen(bView, open);
    EXPECT_FALSE(open);
    display->ZremoveListener(&listener);
}

TEST_F(ZSelectableDisplayViewTest, theSelectionReachesTheSheetSetInTheAccessPointAndTheLibrarySwitchesKind)
{
    auto* a = add("A", { 40, 40, 120, 140 });
    auto* b = add("B", { 300, 40, 120, 140 });
    ASSERT_NE(ZModelTest::connect(*a, 0, *b, 0), nullptr);
    show();
    auto sheet = std::make_unique<ZObjectPropertyDisplay>();
    auto library = std::make_unique<ZComponentSelectionDisplay>();
    ZsetSharedPropertySheet(sheet.get());
    ZsetSharedComponentLibrary(library.get());

    constexpr int xRow = 3, pointLabelRow = 73, linkRow = 35;
    auto* point = viewOf(a)->ZgetInputPoint(0);
    auto* link = viewOf(a)->ZgetOutputPoint(0)->ZgetOutputLink(0);
    struct Case
    {
        const char* name;
        std::function<void()> select;
        int shownRow;
        std::vector<int> hiddenRows;
    };
    const Case cases[] = {
        { "views before links and points",
          [&]
          {
              display->ZselectComponent(viewOf(a));
              display->ZguiLinkMultipleSelectRequestHandler(link);
              display->ZguiIOMultipleSelectRequestHandler(point);
          },
          xRow,
          { pointLabelRow, linkRow } },
        { "links before points",
          [&]
          {
              display->ZselectLink(link);
              display->ZguiIOMultipleSelectRequestHandler(point);
          },
          linkRow,
          { xRow, pointLabelRow } },
        { "points", [&] { display->ZselectIO(point); }, pointLabelRow, { xRow, linkRow } },
        { "nothing: the display's own rows", [&] { display->ZclearSelection(); }, 0, { xRow, linkRow, pointLabelRow } },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        display->ZclearSelection();
        c.select();
        display->ZupdatePropertyAndLibraryPanels(true);
        EXPECT_TRUE(sheet->ZisSlotShown(c.shownRow));
        for (int row : c.hiddenRows)
            EXPECT_FALSE(sheet->ZisSlotShown(row)) << row;
        EXPECT_EQ(library->ZgetLibraryKind(), 2) << "the DSP modules of a schematic";
    }

    // A container without a library kind empties the library.
    library->ZsetLibraryKind(3);
    auto bare = std::make_unique<ZNamedContainer>();
    {
        ZSelectableDisplay bareDisplay(bare.get());
        bareDisplay.ZupdatePropertyAndLibraryPanels(false);
        EXPECT_EQ(library->ZgetLibraryKind(), 0);
    }

    // A sheet taken back is not called for a later change, and nothing set is no error.
    display->ZselectLink(link);
    display->ZupdatePropertyAndLibraryPanels(true);
    ZsetSharedPropertySheet(nullptr);
    ZsetSharedComponentLibrary(nullptr);
    ZLogCapture log;
    display->ZselectComponent(viewOf(b));
    display->ZupdatePropertyAndLibraryPanels(true);
    EXPECT_TRUE(sheet->ZisSlotShown(linkRow)) << "still what it showed before it was taken back";
    EXPECT_FALSE(sheet->ZisSlotShown(xRow));
    EXPECT_TRUE(log.lines().empty());

    // A sheet deleted without being taken back is no longer handed anything (ASan would see it).
    ZsetSharedPropertySheet(sheet.get());
    sheet.reset();
    EXPECT_EQ(ZgetSharedPropertySheet(), nullptr);
    display->ZupdatePropertyAndLibraryPanels(true);
}

TEST_F(ZSelectableDisplayViewTest, presetMarksFollowTheModulesAndThirdPartyMarksTheirEntries)
{
    auto* a = add("A", { 40, 40, 120, 140 });
    auto* b = add("B", { 300, 40, 120, 140 });
    show();
    RecordingDisplayListener listener;
    display->ZaddListener(&listener);
    auto* aView = viewOf(a);
    auto* bView = viewOf(b);

    display->ZselectComponent(aView);
    display->ZcopyValueToPreset(3);
    EXPECT_TRUE(a->ZhasPreset(3));
    EXPECT_FALSE(b->ZhasPreset(3));
    EXPECT_EQ(listener.presets, std::vector<int>({ 3 }));

    struct Case
    {
        int preset;
        bool aMarked, bMarked;
    };
    for (const auto& c :
         { Case { 3, true, false }, Case { 4, false, false }, Case { 3, true, false },
           Case { ZSelectableDisplay::noPreset, false, false }, Case { 3, true, false }, Case { 200, false, false } })
    {
        SCOPED_TRACE(c.preset);
        display->ZhighlightPresetModules(c.preset);
        EXPECT_EQ(aView->ZisHighlighted(), c.aMarked);
        EXPECT_EQ(bView->ZisHighlighted(), c.bMarked);
    }

    display->ZremovePreset(3);
    EXPECT_FALSE(a->ZhasPreset(3));
    EXPECT_EQ(listener.presets, std::vector<int>({ 3, 3 }));

    // A module view that lost its model is logged; the others are still served and the panel told.
    ZGUIDSPModuleComponent orphan(nullptr);
    orphan.ZobjectInitialize();
    display->ZaddLentChild(&orphan);
    display->ZguiComponentMultipleSelectRequestHandler(&orphan);
    display->ZguiComponentMultipleSelectRequestHandler(bView);
    {
        ZLogCapture log;
        ZsetLogThreshold(ZLOG_DEBUG);
        display->ZcopyValueToPreset(5);
        display->ZremovePreset(6);
        EXPECT_TRUE(contains(log.lines(), "ZGUIDSPModuleComponent->ZcopyValueToPreset: Invalid data model"));
        EXPECT_TRUE(contains(log.lines(), "ZGUIDSPModuleComponent->ZremovePreset: Invalid data model"));
    }
    EXPECT_TRUE(a->ZhasPreset(5));
    EXPECT_TRUE(b->ZhasPreset(5));
    EXPECT_EQ(listener.presets, std::vector<int>({ 3, 3, 5, 6 }));
    display->ZremoveChild(&orphan);

    // 3rd-party entries: only the module that carries one is marked, and the mark goes with it.
    ZUniqueName names;
    int count = 0;
    const auto address = ZSchematicTest::address(gainModule, 0, 0, 0);
    ASSERT_TRUE(b->Zadd3rdPartyConfig(address, "Lobby gain", names, count));
    display->ZhighlightModulesInAnyPreset();
    EXPECT_FALSE(aView->ZisMarked());
    EXPECT_TRUE(bView->ZisMarked());
    ASSERT_TRUE(b->Zremove3rdPartyConfig(address, names, count));
    display->ZhighlightThirdPartyModules();
    EXPECT_FALSE(bView->ZisMarked());
    display->ZremoveListener(&listener);
}

TEST(ZSelectableDisplayControlViewTest, controlViewsCopyIntoAndLeaveThePresetButKeepTheirMarks)
{
    if (! ZhasDisplay())
        GTEST_SKIP() << "needs a display (the test command starts Xvfb)";
    using namespace ZGUIControlTest;
    ControlScene scene;
    auto* control = scene.addControl(gainParameterXml(gainParameter, 0, 0));
    ASSERT_NE(control, nullptr);
    scene.bindOffline(*control);
    auto* view = scene.show(control, 1);
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(control->ZupdateNetworkDSPValue(-2500));
    RecordingDisplayListener listener;
    scene.editor.ZaddListener(&listener);

    scene.editor.ZguiComponentMultipleSelectRequestHandler(view);
    scene.editor.ZcopyValueToPreset(3);
    EXPECT_TRUE(scene.module->ZhasPreset(3));
    scene.editor.ZremovePreset(3);
    EXPECT_FALSE(scene.module->ZhasPreset(3));
    EXPECT_EQ(listener.presets, std::vector<int>({ 3, 3 }));

    // Control views take no module marks: the display leaves theirs as they are.
    view->ZsetHighlighted(true);
    view->ZsetMarked(true);
    scene.editor.ZhighlightPresetModules(ZSelectableDisplay::noPreset);
    scene.editor.ZhighlightThirdPartyModules();
    EXPECT_TRUE(view->ZisHighlighted());
    EXPECT_TRUE(view->ZisMarked());
    scene.editor.ZremoveListener(&listener);
}

TEST_F(ZSelectableDisplayViewTest, theCanvasPaintsItsGridTileColourFillAndPrintedPage)
{
    show();
    display->setSize(400, 300);
    ZBaseContainer& container = *display;
    container.ZsetContainerSize(400, 300);

    const auto tile = ZSharedGUIResources::ZgetImage(ZSharedImage::tile);
    ASSERT_TRUE(tile.isValid());
    display->ZsetGridShown(true);
    auto image = display->createComponentSnapshot(display->getLocalBounds(), true, 1.0f);
    writeSnapshotForReview(image, "selectable-display-grid.png");
    for (const auto at : { juce::Point<int>(3, 4), juce::Point<int>(tile.getWidth() + 7, 2 * tile.getHeight() + 1) })
        EXPECT_TRUE(pixelIsColour(image, at.x, at.y, tile.getPixelAt(at.x % tile.getWidth(), at.y % tile.getHeight())));

    display->ZsetOpaqueBackground(true);
    const auto dark = ZSharedGUIResources::ZgetImage(ZSharedImage::transparentTileBlack);
    ASSERT_TRUE(dark.isValid());
    image = display->createComponentSnapshot(display->getLocalBounds(), true, 1.0f);
    EXPECT_TRUE(pixelIsColour(image, 3, 4, dark.getPixelAt(3 % dark.getWidth(), 4 % dark.getHeight())));

    // In operate mode the grid gives way to the colour fill.
    display->ZsetDisplayMode(1);
    display->ZsetBackgroundColour(true, juce::Colour(0xFF336699));
    image = display->createComponentSnapshot(display->getLocalBounds(), true, 1.0f);
    writeSnapshotForReview(image, "selectable-display-fill.png");
    EXPECT_TRUE(pixelIsColour(image, 200, 150, juce::Colour(0xFF336699)));

    // The printed page: white inside, a grey frame 5 wide at its edge.
    display->ZsetPrintPage(true);
    image = display->createComponentSnapshot(display->getLocalBounds(), true, 1.0f);
    writeSnapshotForReview(image, "selectable-display-page.png");
    const juce::Colour grey(ZGUIColours::Editors::frameGrey);
    EXPECT_TRUE(pixelIsColour(image, 200, 150, juce::Colours::white));
    EXPECT_TRUE(pixelIsColour(image, 0, 150, grey));
    EXPECT_TRUE(pixelIsColour(image, 4, 150, grey));
    EXPECT_TRUE(pixelIsColour(image, 6, 150, juce::Colours::white));
    EXPECT_TRUE(pixelIsColour(image, 200, 299, grey));
    EXPECT_TRUE(pixelIsColour(image, 399, 10, grey));
}

TEST_F(ZSelectableDisplayViewTest, removingAllComponentsEmptiesTheContainerAndTheDisplayAndMarksNothingBack)
{
    auto* a = add("A", { 40, 40, 120, 140 });
    add("B", { 300, 40, 120, 140 });
    show();
    display->ZselectComponent(viewOf(a));
    schematic->ZsetModifiedFlag(false);

    display->ZremoveAllComponents();
    EXPECT_EQ(schematic->ZgetNumChildren(), 0);
    EXPECT_EQ(display->ZgetNumChildren(), 0);
    EXPECT_EQ(display->ZgetNumSelectedComponents(), 0);
    EXPECT_TRUE(display->getChildren().isEmpty()) << "no view, thumb or link is left on the canvas";

    schematic->ZsetModifiedFlag(false);
    display->ZmarkContainerModified();
    EXPECT_TRUE(schematic->ZisModified());

    // The empty canvas offers no menu; a dismissed menu is no error, an unknown item is.
    juce::PopupMenu menu;
    EXPECT_FALSE(display->ZfillDisplayPopupMenu(menu));
    ZLogCapture log;
    display->ZperformDisplayPopupAction(0);
    EXPECT_TRUE(log.lines().empty());
    display->ZperformDisplayPopupAction(7);
    EXPECT_EQ(
        log.lines(),
        std::vector<std::string>({ "ZGUIComponent->ZperformDisplayPopupAction : Invalid Popup menu action ID=7" }));

    // Anything that is neither a block nor a link view is refused and stays its owner's.
    auto model = std::make_unique<ZSizableComponent>();
    display->ZaddChild(model.get());
    display->ZremoveChild(model.get());
    EXPECT_EQ(log.lines().size(), 3u);
    EXPECT_EQ(log.lines()[1], "ZBaseEditor::ZaddChild: Invalid GUI component type to add! Skipped!");
    EXPECT_EQ(log.lines()[2], "ZBaseEditor::ZremoveChild: Invalid GUI component type to remove! Skipped!");
}
