#include "ZGUIControlTestSupport.h"

#include "gui/ZConsoleNewPresetDialog.h"
#include "gui/ZDragAndDropData.h"
#include "gui/ZDraggedViews.h"
#include "gui/controls/ZControlSelectThumb.h"
#include "gui/controls/ZGUIControlColours.h"
#include "model/ZLogCapture.h"
#include "model/ZObjectPropertySet.h"
#include "model/ZObjectPropertySlot.h"
#include "schematic/ZModulePreset.h"
#include "text/ZTextLookup.h"

#include <gtest/gtest.h>

#include <climits>

using namespace ZGUIControlTest;
using ZGUITest::RecordingEditor;
using Kind = ZControlSelectThumb::Kind;

namespace
{
class ZGUIControlComponentTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (! ZhasDisplay())
            GTEST_SKIP() << "needs a display (the test command starts Xvfb)";
    }

    void TearDown() override
    {
        juce::PopupMenu::dismissAllActiveMenus();
        ZpumpMessages(20);
    }

    /** Whether the overlay of the kind lies on the view now. */
    static bool shows(const ZGUIControlComponent& view, int kind)
    {
        auto* overlay = view.ZgetOverlay(kind);
        return overlay != nullptr && overlay->getParentComponent() == &view && overlay->isVisible();
    }

    ControlScene scene;
    ZScriptedAlerts alerts;
};

/** Every item of the menu and its submenus: id, text, enabled, ticked. */
struct Item
{
    int id;
    juce::String text;
    bool enabled, ticked;
    bool operator==(const Item& other) const
    {
        return id == other.id && text == other.text && enabled == other.enabled && ticked == other.ticked;
    }
};

std::ostream& operator<<(std::ostream& out, const Item& item)
{
    return out << "{" << item.id << " \"" << item.text << "\" " << (item.enabled ? "on" : "off")
               << (item.ticked ? " ticked" : "") << "}";
}

void collect(const juce::PopupMenu& menu, std::vector<Item>& items)
{
    for (juce::PopupMenu::MenuItemIterator it(menu); it.next();)
    {
        const auto& entry = it.getItem();
        if (entry.isSeparator)
            continue;
        if (entry.subMenu != nullptr)
        {
            items.push_back({ -1, entry.text, entry.isEnabled, false });
            collect(*entry.subMenu, items);
            continue;
        }
        items.push_back({ entry.itemID, entry.text, entry.isEnabled, entry.isTicked });
    }
}

std::vector<Item> itemsOf(ZGUIComponent& view)
{
    juce::PopupMenu menu;
    view.ZfillPopupMenu(menu);
    std::vector<Item> items;
    collect(menu, items);
    return items;
}

const Item* find(const std::vector<Item>& items, int id)
{
    for (const auto& item : items)
        if (item.id == id)
            return &item;
    return nullptr;
}
} // namespace

//==============================================================================
TEST_F(ZGUIControlComponentTest, theModelsRangeIsCachedAndTheViewFollowsTheModelsListenersForItsLife)
{
    auto* control = scene.addControl(gainParameterXml(gainParameter));
    ASSERT_NE(control, nullptr);
    control->ZsetMaximum(6000);
    control->ZsetStep(ZControlBaseComponent::noStep);
    auto* view = scene.show(control, 0);
    ASSERT_NE(view, nullptr);
    view->ZobtainDataFromModel();

    EXPECT_EQ(view->ZgetEffectiveMaximum(), 6000);
    EXPECT_EQ(view->ZgetEffectiveMinimum(), -100000) << "the definition's D_MIN";
    EXPECT_EQ(view->ZgetEffectiveStep(), 100) << "an unset STEP takes D_STEP";
    EXPECT_FALSE(view->ZisReadOnly());
    EXPECT_EQ(view->ZgetLastShownRealValue(), ZGUIControlComponent::nothingShown);

    // The selection's resize stops at the widget limits: what the view tells its display.
    int minX = INT_MAX, minY = INT_MAX, maxX = INT_MIN, maxY = INT_MIN;
    int growWidth = INT_MIN, growHeight = INT_MIN, shrinkWidth = INT_MIN, shrinkHeight = INT_MIN;
    view->ZgetBoundingBox(minX, minY, maxX, maxY, growWidth, growHeight, shrinkWidth, shrinkHeight);
    EXPECT_EQ(growWidth, ZGUIControlComponent::maximumControlWidth - 80);
    EXPECT_EQ(growHeight, ZGUIControlComponent::maximumControlHeight - 40);
    EXPECT_EQ(shrinkWidth, ZGUIControlComponent::minimumControlSize - 80);
    EXPECT_EQ(shrinkHeight, ZGUIControlComponent::minimumControlSize - 40);

    // The value change reaches the view through the model's listener list; after the view is gone
    // the model calls nobody (ASan would see a call into the deleted view).
    scene.bindOffline(*control);
    EXPECT_TRUE(control->ZupdateNetworkDSPValue(-300));
    scene.editor.ZremoveChild(view);
    scene.views.clear();
    EXPECT_TRUE(control->ZupdateNetworkDSPValue(-600));
}

TEST_F(ZGUIControlComponentTest, aDesignCoverTakesRealPressesAndTheVeilBlocksThemInOperateMode)
{
    auto* control = scene.addControl(gainParameterXml(gainParameter));
    ASSERT_NE(control, nullptr);
    auto* view = scene.show(control, 0);
    ASSERT_NE(view, nullptr);
    ZWindowTest::Window window;
    window.place(scene.editor.ZgetCanvas(), { 0, 0, 600, 380 });

    ASSERT_TRUE(shows(*view, Kind::designCover));
    auto* cover = view->ZgetOverlay(Kind::designCover);
    EXPECT_EQ(cover->getBounds(), view->getLocalBounds());
    window.click(*view, { 30, 20 });
    EXPECT_EQ(scene.editor.count("ZselectComponent"), 1) << "the press on the cover asks for the selection";
    EXPECT_TRUE(view->ZisSelected());
    EXPECT_TRUE(shows(*view, Kind::selectionTint)) << "the tint follows the selection";
    EXPECT_EQ(view->ZgetOverlay(Kind::selectionTint)->getBounds(), view->getLocalBounds());

    // Overlays follow a resize of the view.
    control->ZsetBounds(20, 20, 120, 60);
    view->ZobtainDataFromModel();
    view->ZrefreshGUI();
    EXPECT_EQ(cover->getBounds(), juce::Rectangle<int>(0, 0, 120, 60));
    EXPECT_EQ(view->ZgetOverlay(Kind::selectionTint)->getBounds(), juce::Rectangle<int>(0, 0, 120, 60));

    // Design cover off in operate mode, on again in design mode; a second switch to the same mode
    // rebuilds nothing.
    view->ZsetDisplayMode(1, true);
    EXPECT_FALSE(shows(*view, Kind::designCover));
    EXPECT_EQ(view->ZgetOverlay(Kind::designCover), cover) << "kept allocated";
    view->ZsetDisplayMode(0, true);
    view->ZsetDisplayMode(0, true);
    EXPECT_EQ(view->ZgetOverlay(Kind::designCover), cover);
    EXPECT_TRUE(shows(*view, Kind::designCover));
    EXPECT_EQ(view->getNumChildComponents(), 2) << "one cover, one tint";

    scene.editor.ZclearSelection();
    EXPECT_FALSE(shows(*view, Kind::selectionTint));
    scene.bindOffline(*control);
    view->ZsetDisplayMode(1, true);
    EXPECT_FALSE(shows(*view, Kind::offlineVeil)) << "off line a control can always be operated";

    // The model reports that it cannot be operated: the veil lies over the widget and swallows
    // presses, which neither select the view nor reach the widget.
    control->ZsetOnlineDisabled(true);
    control->ZgoOnline();
    ASSERT_TRUE(shows(*view, Kind::offlineVeil));
    const int selections = scene.editor.count("ZselectComponent");
    window.click(*view, { 30, 20 });
    EXPECT_EQ(scene.editor.count("ZselectComponent"), selections);
    EXPECT_FALSE(view->ZisSelected());
    EXPECT_EQ(scene.listener.count("ZnotifySelectionChanged"), 0) << "the widget never saw the press";

    // Design mode has no veil: the cover takes the presses; back in operate mode the veil returns.
    view->ZsetDisplayMode(0, true);
    EXPECT_FALSE(shows(*view, Kind::offlineVeil));
    EXPECT_TRUE(shows(*view, Kind::designCover));
    view->ZsetDisplayMode(1, true);
    EXPECT_TRUE(shows(*view, Kind::offlineVeil));

    control->ZsetOnlineDisabled(false);
    scene.bindOffline(*control); // usable again: the veil goes
    EXPECT_FALSE(shows(*view, Kind::offlineVeil));
    window.click(*view, { 30, 20 });
    EXPECT_EQ(scene.listener.count("ZnotifySelectionChanged"), 1) << "the press reached the widget";
}

TEST_F(ZGUIControlComponentTest, overlayColoursAndTheOperateSelectionShowAtNamedPixels)
{
    auto* control = scene.addControl(gainParameterXml(gainParameter));
    ASSERT_NE(control, nullptr);
    auto* view = scene.show(control, 1);
    ASSERT_NE(view, nullptr);
    ZWindowTest::Window window;
    window.place(scene.editor.ZgetCanvas(), { 0, 0, 600, 380 });
    const juce::Point<int> inside(40, 30); // the middle of the view, away from its frame
    const auto pixel = [&]
    {
        auto image = window.snapshot();
        return image.getPixelAt(20 + inside.x, 20 + inside.y);
    };
    const auto background = pixel();

    namespace C = ZGUIColours::Controls;
    control->ZsetOnlineDisabled(true);
    control->ZgoOnline();
    EXPECT_TRUE(near(pixel(), blended(background, C::offlineVeil, C::offlineVeilOpacity))) << pixel().toString();
    control->ZsetOnlineDisabled(false);
    scene.bindOffline(*control);
    EXPECT_TRUE(near(pixel(), background));

    // Selected in operate mode: the orange fill at 0.5, then the tint at 0.3 over it.
    scene.editor.ZselectComponent(view);
    const auto selected = blended(blended(background, C::operateSelection, C::operateSelectionOpacity),
                                  C::selectionTint, C::selectionTintOpacity);
    EXPECT_TRUE(near(pixel(), selected)) << pixel().toString() << " " << selected.toString();
    scene.editor.ZclearSelection();

    // The mark: a red dot in a white ring at the top-left corner; highlighting only in operate mode.
    view->ZsetMarked(true);
    {
        auto image = window.snapshot();
        EXPECT_TRUE(near(image.getPixelAt(20 + 6, 20 + 6), juce::Colour(C::markDot)))
            << image.getPixelAt(26, 26).toString();
    }
    view->ZsetMarked(false);
    view->ZsetHighlighted(true);
    EXPECT_TRUE(view->ZisHighlighted());
    view->ZsetHighlighted(false);

    // The design cover is transparent until control views hover over it.
    view->ZsetDisplayMode(0, true);
    EXPECT_TRUE(near(pixel(), background));
    EXPECT_EQ(view->ZgetOverlay(Kind::designCover)->ZgetFillColour(), juce::Colours::transparentBlack);
    view->ZsetHighlighted(true);
    EXPECT_FALSE(view->ZisHighlighted()) << "design mode has no highlight";
    window.writeSnapshot(window, "control-overlays");
}

//==============================================================================
TEST_F(ZGUIControlComponentTest, thePopupOfEachModeAndModelIsOneTable)
{
    RecordingDialogRequests::Log log;
    const auto configText = ZgetUIText(501);
    struct Case
    {
        const char* name;
        std::string parameters;
        int mode;
        bool offline;
        int namedPresets;
        int currentPreset;
        int presetWithValue; // -1 none
        bool dialogsInstalled;
        std::vector<Item> expected;
    };
    const auto save = ZgetUIText(247);
    const auto removeCurrent = ZgetUIText(242);
    const auto createNew = ZgetUIText(299);
    const auto target = ZgetUIText(833) + " : ";
    const auto precision = ZgetUIText(834) + " : 3 decimal places (value x 1000)";

    const Case cases[] = {
        { "bound directly, native string installed",
          gainParameterXml(gainParameter),
          1,
          false,
          0,
          1000,
          -1,
          true,
          { { 99, ZgetUIText(659), true, false } } },
        { "bound directly, no native string dialog",
          gainParameterXml(gainParameter),
          1,
          false,
          0,
          1000,
          -1,
          false,
          { { 99, ZgetUIText(659), false, false } } },
        { "bound directly with two parameters",
          gainParameterXml(gainParameter) + gainParameterXml(polarityParameter),
          1,
          false,
          0,
          1000,
          -1,
          true,
          {} },
        { "off line, DSP type 0, three named, no current preset",
          gainParameterXml(polarityParameter),
          1,
          true,
          3,
          1000,
          1,
          true,
          { { -1, save, true, false },
            { 200, "(1) - P0", true, false },
            { 201, "(2) - P1", true, true },
            { 202, "(3) - P2", true, false },
            { 401, createNew, true, false },
            { 95, removeCurrent, false, false } } },
        { "off line, DSP type 0, all 70 named, current preset with a value",
          gainParameterXml(polarityParameter),
          1,
          true,
          70,
          4,
          4,
          true,
          {} },
        { "off line, DSP type 1, 70 named: the other 130 slots are free; 3rd-party items",
          gainParameterXml(gainParameter, 1),
          1,
          true,
          70,
          5,
          -1,
          true,
          {} },
        { "off line, 3rd-party items without the configuration dialog",
          gainParameterXml(gainParameter),
          1,
          true,
          0,
          1000,
          -1,
          false,
          { { -1, save, true, false },
            { 401, createNew, true, false },
            { 95, removeCurrent, false, false },
            { 96, configText, false, false },
            { 98, ZgetUIText(500), false, false } } },
        { "design mode, interactive",
          gainParameterXml(gainParameter),
          0,
          true,
          3,
          1000,
          -1,
          true,
          { { 41, ZgetUIText(87), true, false },
            { 40, ZgetUIText(89), true, false },
            { 42, ZgetUIText(438), true, false },
            { 43, ZgetUIText(439), true, false } } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        ControlScene local;
        ScopedDialogSlot native(ZControlDialogRequests::nativeControlString,
                                c.dialogsInstalled ? std::make_unique<RecordingDialogRequests>(log) : nullptr);
        ScopedDialogSlot config(ZControlDialogRequests::thirdPartyControlConfig,
                                c.dialogsInstalled ? std::make_unique<RecordingDialogRequests>(log) : nullptr);
        auto* control = local.addControl(c.parameters);
        ASSERT_NE(control, nullptr);
        local.namePresets(c.namedPresets);
        local.project->ZsetCurrentPreset(c.currentPreset);
        if (c.offline)
            local.bindOffline(*control);
        if (c.presetWithValue >= 0)
        {
            ASSERT_TRUE(control->ZcopyValuesToPreset(c.presetWithValue));
        }
        auto* view = local.show(control, c.mode);
        ASSERT_NE(view, nullptr);
        local.listener.selection.add(view);
        const auto items = itemsOf(*view);

        if (juce::String(c.name).contains("all 70 named"))
        {
            std::vector<Item> expected { { -1, save, true, false } };
            for (int n = 0; n < 70; ++n)
                expected.push_back({ 200 + n, "(" + juce::String(n + 1) + ") - P" + juce::String(n), true, n == 4 });
            expected.push_back({ 95, removeCurrent, true, false });
            EXPECT_EQ(items, expected) << "no free slot: no new-preset item";
        }
        else if (juce::String(c.name).contains("DSP type 1"))
        {
            ASSERT_NE(find(items, 269), nullptr);
            EXPECT_EQ(find(items, 270), nullptr);
            ASSERT_NE(find(items, 401), nullptr) << "200 slots: 130 are free";
            EXPECT_FALSE(find(items, 95)->enabled) << "preset 5 holds no value of the control";
            ASSERT_NE(find(items, 96), nullptr);
            EXPECT_TRUE(find(items, 96)->enabled);
            EXPECT_FALSE(find(items, 98)->enabled);
            ASSERT_NE(find(items, 100), nullptr);
            EXPECT_TRUE(find(items, 100)->text.startsWith(target));
            EXPECT_GT(find(items, 100)->text.length(), target.length()) << "the parameter's path";
            ASSERT_NE(find(items, 101), nullptr);
            EXPECT_EQ(find(items, 101)->text, precision);
        }
        else
        {
            EXPECT_EQ(items, c.expected);
        }

        // With a second view selected the 3rd-party and native string items go.
        local.listener.selection.add(local.show(local.addControl(c.parameters, 2), c.mode, { 200, 20 }));
        const auto withTwo = itemsOf(*view);
        EXPECT_EQ(find(withTwo, 99), nullptr);
        EXPECT_EQ(find(withTwo, 96), nullptr);
    }
}

TEST_F(ZGUIControlComponentTest, popupActionsReachTheDisplayTheModelAndTheDialogs)
{
    RecordingDialogRequests::Log log;
    ScopedDialogSlot native(ZControlDialogRequests::nativeControlString,
                            std::make_unique<RecordingDialogRequests>(log));
    ScopedDialogSlot config(ZControlDialogRequests::thirdPartyControlConfig,
                            std::make_unique<RecordingDialogRequests>(log));
    auto* control = scene.addControl(gainParameterXml(gainParameter));
    ASSERT_NE(control, nullptr);
    scene.bindOffline(*control);
    auto* view = scene.show(control, 1);
    ASSERT_NE(view, nullptr);

    scene.project->ZsetModifiedFlag(false);
    view->ZperformPopupAction(207);
    EXPECT_EQ(scene.listener.presetCopies, std::vector<int> { 7 });
    EXPECT_TRUE(scene.project->ZisModified());

    scene.project->ZsetModifiedFlag(false);
    scene.project->ZsetCurrentPreset(1000);
    view->ZperformPopupAction(95);
    EXPECT_TRUE(scene.listener.presetRemovals.empty()) << "no current preset";
    EXPECT_FALSE(scene.project->ZisModified());
    scene.project->ZsetCurrentPreset(12);
    view->ZperformPopupAction(95);
    EXPECT_EQ(scene.listener.presetRemovals, std::vector<int> { 12 });
    EXPECT_TRUE(scene.project->ZisModified());

    const std::pair<int, const char*> editing[] = { { 40, "ZdeleteSelection" },
                                                    { 41, "ZcopySelection" },
                                                    { 42, "ZbringSelectionToFront" },
                                                    { 43, "ZsendSelectionToBack" } };
    for (const auto& [item, call] : editing)
    {
        view->ZperformPopupAction(item);
        EXPECT_EQ(scene.listener.count(call), 1) << call;
    }

    view->ZperformPopupAction(96);
    view->ZperformPopupAction(97);
    view->ZperformPopupAction(99);
    EXPECT_EQ(log.calls,
              (std::vector<std::string> { "create 3rd-party name", "change 3rd-party name", "native string" }));
    EXPECT_EQ(log.control, control);
    EXPECT_TRUE(ZisModalDialogResultListenerRegistered(view)) << "registered for dialogs 2 and 3";
    ZbroadcastModalDialogResult(3, 0);
    EXPECT_FALSE(ZisModalDialogResultListenerRegistered(view));

    // No 3rd-party entry in the module: the removal fails and says so.
    view->ZperformPopupAction(98);
    ASSERT_EQ(alerts.shown.size(), 1u);
    EXPECT_EQ(alerts.shown[0].text, ZgetMessageText(153));

    ZLogCapture logged;
    view->ZperformPopupAction(100);
    view->ZperformPopupAction(101);
    view->ZperformPopupAction(77);
    EXPECT_EQ(logged.lines().back(), "ZGUIComponent->ZperformPopupAction : Invalid Popup menu action ID=77");

    // The new-preset prompt opens for the view; ending it unanswered copies nothing.
    const auto copies = scene.listener.presetCopies;
    view->ZperformPopupAction(401);
    auto* prompt = ZConsoleNewPresetDialog::ZgetExistingInstance();
    ASSERT_NE(prompt, nullptr);
    EXPECT_EQ(prompt->ZgetDialogId(), ZConsoleNewPresetDialog::createPresetDialogId);
    EXPECT_TRUE(ZisModalDialogResultListenerRegistered(view));
    ZConsoleNewPresetDialog::ZdeleteInstance();
    EXPECT_TRUE(ZpumpMessagesUntil([view] { return ! ZisModalDialogResultListenerRegistered(view); }, 2000));
    EXPECT_EQ(scene.listener.presetCopies, copies);
}

//==============================================================================
TEST_F(ZGUIControlComponentTest, presetCopyAndRemovalWorkOnTheModulesPresetsAndRefuseForeignNumbers)
{
    auto* control = scene.addControl(gainParameterXml(gainParameter, 0, 0) + gainParameterXml(polarityParameter));
    ASSERT_NE(control, nullptr);
    auto* view = scene.show(control, 1);
    ASSERT_NE(view, nullptr);
    auto& module = *scene.module;
    const auto gainAddress = control->ZgetParameter(0)->ZgetAddress();
    const auto polarityAddress = control->ZgetParameter(1)->ZgetAddress();

    EXPECT_FALSE(view->ZcopyValueToPreset(3)) << "bound directly to a device";
    scene.bindOffline(*control);
    ASSERT_TRUE(control->ZupdateNetworkDSPValue(-2500));

    for (const int number : { -1, 200, 1000 })
    {
        EXPECT_FALSE(view->ZcopyValueToPreset(number)) << number;
        EXPECT_FALSE(view->ZremovePreset(number)) << number;
    }
    for (int n = 0; n < 200; ++n)
        EXPECT_FALSE(module.ZhasPreset(n)) << n;

    ASSERT_TRUE(view->ZcopyValueToPreset(3));
    juce::var stored;
    ASSERT_TRUE(module.ZgetPreset(3) != nullptr);
    ASSERT_TRUE(module.ZgetPreset(3)->ZgetValueByAddress(gainAddress, stored));
    EXPECT_EQ((int) stored, -2500);
    EXPECT_TRUE(module.ZgetPreset(3)->ZgetValueByAddress(polarityAddress, stored));

    // Removing both values leaves the preset empty, and the module deletes it.
    ASSERT_TRUE(view->ZremovePreset(3));
    EXPECT_FALSE(module.ZhasPreset(3));
    EXPECT_FALSE(view->ZremovePreset(3)) << "nothing left to remove";

    // A parameter the module has no value for: false, but the loop goes on to the others.
    auto* partial = scene.addControl(gainParameterXml(gainParameter, 0, 7) + gainParameterXml(polarityParameter), 2);
    ASSERT_NE(partial, nullptr);
    scene.bindOffline(*partial);
    auto* partialView = scene.show(partial, 1, { 200, 20 });
    EXPECT_FALSE(partialView->ZcopyValueToPreset(9));
    ASSERT_TRUE(module.ZhasPreset(9));
    EXPECT_TRUE(module.ZgetPreset(9)->ZgetValueByAddress(polarityAddress, stored));
}

//==============================================================================
TEST_F(ZGUIControlComponentTest, detailConfigIsOfferedForForeignBindingsAndAsksForTheirDialogs)
{
    RecordingDialogRequests::Log log;
    ScopedDialogSlot element(ZControlDialogRequests::thirdPartyControlElement,
                             std::make_unique<RecordingDialogRequests>(log));
    ScopedDialogSlot generic(ZControlDialogRequests::genericControl, std::make_unique<RecordingDialogRequests>(log));

    struct Case
    {
        const char* name;
        void (ZControlBaseComponent::*bind)();
        bool superUser;
        bool offered;
        const char* dialog;
    };
    const Case cases[] = {
        { "3rd-party", &ZControlBaseComponent::ZcreateThirdPartyParameter, false, true, "3rd-party element" },
        { "generic, super user", &ZControlBaseComponent::ZcreateGenericParameter, true, true, "generic control" },
        // Not offered, but a commit of the row (from a script, say) still opens the dialog.
        { "generic", &ZControlBaseComponent::ZcreateGenericParameter, false, false, "generic control" },
        { "Zanvor", nullptr, true, false, nullptr },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        log = {};
        ScopedSuperUser superUser(c.superUser);
        auto* control = scene.addControl(gainParameterXml(gainParameter), 3);
        ASSERT_NE(control, nullptr);
        if (c.bind != nullptr)
            (control->*c.bind)();
        auto* view = scene.show<DetailConfigView>(control, 0);
        view->reading = true;
        view->writing = false;

        ZObjectPropertySet rows;
        ASSERT_TRUE(view->ZfillPropertyList(rows, true, true));
        EXPECT_EQ(rows.ZhasValue(ZGUIControlComponent::detailConfigRow), c.offered);
        if (c.offered)
        {
            EXPECT_EQ(rows.ZgetSlot(ZGUIControlComponent::detailConfigRow)->ZgetValue().toString(), ZgetUIText(470));
        }

        const bool taken = view->ZsetPropertyValue(ZGUIControlComponent::detailConfigRow, juce::var(true));
        EXPECT_EQ(taken, c.dialog != nullptr);
        if (c.dialog == nullptr)
        {
            EXPECT_TRUE(log.calls.empty());
            continue;
        }
        EXPECT_EQ(log.calls, std::vector<std::string> { c.dialog });
        EXPECT_EQ(log.control, control);
        if (juce::String(c.dialog).startsWith("3rd"))
        {
            EXPECT_TRUE(log.reading);
            EXPECT_FALSE(log.writing);
        }
        EXPECT_TRUE(ZisModalDialogResultListenerRegistered(view));
        control->ZsetModifiedFlag(false);
        ZbroadcastModalDialogResult(c.dialog[0] == '3' ? 4 : 5, 0);
        EXPECT_TRUE(control->ZisModified()) << "Ok marks the model modified";
        EXPECT_FALSE(ZisModalDialogResultListenerRegistered(view));
    }
}

TEST_F(ZGUIControlComponentTest, dialogResultsActByTheirIdAndADeletedViewHearsNothing)
{
    auto* control = scene.addControl(gainParameterXml(gainParameter));
    ASSERT_NE(control, nullptr);
    auto* view = scene.show(control, 1);
    ASSERT_NE(view, nullptr);

    struct Case
    {
        int dialog, result;
        std::vector<int> copies;
        bool modified;
    };
    const Case cases[] = { { 1, 17, { 17 }, false }, { 1, 200, {}, false }, { 1, -1, {}, false },
                           { 4, 0, {}, true },       { 4, 1, {}, false },   { 5, 0, {}, true },
                           { 2, 0, {}, false },      { 3, 0, {}, false },   { 6, 1, {}, false } };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.dialog) + "/" + std::to_string(c.result));
        scene.listener.presetCopies.clear();
        control->ZsetModifiedFlag(false);
        ZaddModalDialogResultListener(view);
        view->ZmodalDialogResultCallback(c.dialog, c.result);
        EXPECT_FALSE(ZisModalDialogResultListenerRegistered(view));
        EXPECT_EQ(scene.listener.presetCopies, c.copies);
        EXPECT_EQ(control->ZisModified(), c.modified);
    }

    // Deleted while its dialog is open: the broadcast reaches nobody.
    ZaddModalDialogResultListener(view);
    scene.editor.ZremoveChild(view);
    scene.views.clear();
    control->ZsetModifiedFlag(false);
    ZbroadcastModalDialogResult(5, 0);
    EXPECT_FALSE(control->ZisModified());
}

TEST_F(ZGUIControlComponentTest, theDisplaysRepointTheControlAndTheTooltipFollowsItsLabel)
{
    auto* control = scene.addControl(gainParameterXml(gainParameter));
    ASSERT_NE(control, nullptr);
    scene.bindOffline(*control);
    auto* view = scene.show(control, 1);
    ASSERT_NE(view, nullptr);

    control->zsetOwnLabel("Main gain");
    view->ZremapToCurrentDevice();
    EXPECT_TRUE(control->ZisOnline());
    EXPECT_EQ(control->ZgetBoundModule(), nullptr);
    EXPECT_EQ(view->getTooltip(), "Main gain");

    view->ZrebindToModule();
    EXPECT_FALSE(control->ZisOnline());
    EXPECT_EQ(control->ZgetBoundModule(), scene.module.get()) << "the remembered module";

    view->ZremapToNewDevice(0x0A0B0C);
    EXPECT_TRUE(control->ZisOnline());
    EXPECT_EQ(control->ZgetParameter(0)->ZgetDeviceID(), 0x0A0B0C);

    view->ZdetachFromDevice();
    EXPECT_EQ(control->ZgetBoundModule(), nullptr);
    EXPECT_EQ(control->ZgetProxyCount(), 0);

    // Overlays stay in front of children a widget adds.
    juce::Component child;
    view->addAndMakeVisible(child);
    view->ZsetDisplayMode(0, true);
    view->ZrebuildControl();
    EXPECT_EQ(view->getChildComponent(view->getNumChildComponents() - 1), view->ZgetOverlay(Kind::designCover));
    view->removeChildComponent(&child);
}
