#include "../gui/ZRealInputSupport.h"
#include "../gui/ZWindowTestSupport.h"
#include "../model/ZLogCapture.h"
#include "../model/ZModelTestSupport.h"
#include "../model/ZTestDSPDevice.h"
#include "ZMainWindowTestSupport.h"
#include "ZNetworkViewTestSupport.h"
#include "ZTestSupport.h"
#include "app/ZFileJobThread.h"
#include "dante/ZDanteProgramTestSupport.h"
#include "definitions/ZDefinitionLibraryManager.h"
#include "devices/ZBaseDevice.h"
#include "devices/ZDanteDevice.h"
#include "dialogs/ZConsoleGoOnlineDialog.h"
#include "editors/ZProjectEditor.h"
#include "gui/ZGUISizableComponent.h"
#include "gui/ZProjectTitleBar.h"
#include "gui/ZSelectableDisplay.h"
#include "lua/ZLuaDeviceDriverManager.h"
#include "mainwindow/ZProjectEditorPanel.h"
#include "model/ZDocumentContainer.h"
#include "model/ZProjectContainer.h"
#include "model/ZProjectPresetContainer.h"
#include "model/ZSizableComponent.h"
#include "physical/ZTolvenDeviceID.h"
#include "physical/devices/ZPhysicalDevice.h"
#include "proxies/ZDSPProxyManager.h"
#include "proxies/ZDeviceProxy.h"
#include "services/ZGenericDSPService.h"
#include "text/ZTextLookup.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <vector>

// The folder builds as one unity batch: this file keeps its names in a namespace of its own.
namespace ZProjectEditorPanelTests
{
using ZMainWindowTest::EditableContainer;
using ZMainWindowTest::logged;
using ZModelTest::TestDSPDevice;

namespace
{
/** Whether the project bar shows the button of the kind. */
bool shows(ZProjectTitleBar& bar, int kind)
{
    auto* button = bar.ZgetProjectButton(kind);
    return button != nullptr && button->getParentComponent() == &bar && button->isVisible();
}

/** The selector's items as "id text". */
std::vector<std::string> itemsOf(const juce::ComboBox& box)
{
    std::vector<std::string> items;
    for (int i = 0; i < box.getNumItems(); ++i)
        items.push_back(std::to_string(box.getItemId(i)) + " " + box.getItemText(i).toStdString());
    return items;
}

/** A project of two test DSP devices with presets 2 "Stage" and 5 "Night", shown by the project
    editor in a project panel of 900 x 600 inside a host as the main window holds it. */
class ZProjectEditorPanelTest : public ::testing::Test
{
protected:
    // The catalogue is read once for all the tests of the fixture.
    static void SetUpTestSuite() { ZDefinitionLibraryManager::Zget().ZloadDefinitionLibraries(); }
    static void TearDownTestSuite() { ZDefinitionLibraryManager::Zget().ZclearDefinitionLibraries(); }

    ZProjectEditorPanelTest()
    {
        project = ZModelTest::make<ZProjectContainer>(ZProjectContainer::definitionId);
        first = ZModelTest::addDevice<TestDSPDevice>(*project);
        second = ZModelTest::addDevice<TestDSPDevice>(*project);
        presets().ZaddProjectPresetData(2, "Stage", false);
        presets().ZaddProjectPresetData(5, "Night", false);
        project->ZsetModifiedFlag(false);
        host.setSize(1000, 700);
    }

    ~ZProjectEditorPanelTest() override
    {
        // The panel goes before the project it shows.
        panel.reset();
        project.reset();
        // Going back to design mode reaches the process's services; none outlives the test.
        ZDSPProxyManager::ZshutdownInstance();
        ZDSPProxyManager::ZallowRestart();
        ZLuaDeviceDriverManager::ZdeleteInstance();
        ZGenericDSPService::ZshutdownInstance();
        ZGenericDSPService::ZallowRestart();
    }

    ZProjectPresetContainer& presets() const { return *project->ZgetPresetContainer(); }

    /** Makes the panel and hands it the project editor, as the shell does. */
    void showProject()
    {
        panel = std::make_unique<ZProjectEditorPanel>();
        host.addAndMakeVisible(*panel);
        panel->ZsetBoundsInsideParent(0, 0, 900, 600);
        panel->ZsetEditor(std::make_unique<ZProjectEditor>(project.get()));
        // The bar reports its first selection as a posted message.
        ZWidgetTest::settle();
        alerts.shown.clear();
    }

    ZProjectTitleBar& bar() const { return panel->ZgetProjectTitleBar(); }

    ZScriptedAlerts alerts;
    std::unique_ptr<ZProjectContainer> project;
    TestDSPDevice* first = nullptr;
    TestDSPDevice* second = nullptr;
    juce::Component host;
    std::unique_ptr<ZProjectEditorPanel> panel;
};
} // namespace

TEST_F(ZProjectEditorPanelTest, aNewPanelIsATopLevelProjectPanelInDesignMode)
{
    ZProjectEditorPanel made;
    EXPECT_EQ(made.ZgetTitleBarKind(), ZBaseTitleBarPanel::projectTitleBar);
    EXPECT_EQ(made.ZgetParentPanel(), nullptr);
    EXPECT_EQ(dynamic_cast<ZProjectTitleBar*>(made.ZgetTitleBar()), &made.ZgetProjectTitleBar());
    EXPECT_EQ(made.ZgetProjectTitleBar().ZgetBackgroundColour(), juce::Colour(0xFFA0A0A0));
    EXPECT_FALSE(made.ZgetProjectTitleBar().ZisOnlineMode());
    EXPECT_EQ(made.ZgetProjectTitleBar().ZgetModeLabel().getText(), ZgetUIText(312));
    EXPECT_FALSE(made.ZisOnline());
    EXPECT_FALSE(made.ZisSaveButtonShown());
    EXPECT_EQ(made.ZgetProject(), nullptr);
    // Without a project the selector does nothing.
    made.ZtitleComboBoxActionHandler(3);
    EXPECT_TRUE(alerts.shown.empty());
}

TEST_F(ZProjectEditorPanelTest, theProjectEditorShowsSaveFillsThePresetsAndTheListFollowsThePresets)
{
    presets().ZsetLastOfflinePreset(4);
    project->ZsetModifiedFlag(false);
    showProject();
    ASSERT_EQ(panel->ZgetProject(), project.get());
    EXPECT_TRUE(panel->ZisSaveButtonShown());
    EXPECT_TRUE(shows(bar(), ZTitleBar::saveButton));
    EXPECT_EQ(itemsOf(bar().ZgetPresetSelector()),
              (std::vector<std::string> { "201 " + ZgetUIText(317).toStdString(), "3 (3) - Stage", "6 (6) - Night" }));
    // The design preset (index 4, item 5) is no listed preset: "Select Preset" shows, nothing is
    // chosen and nothing recorded.
    EXPECT_EQ(bar().ZgetPresetSelector().getSelectedId(), ZProjectTitleBar::noPresetItemId);
    EXPECT_EQ(presets().ZgetLastOfflinePreset(), 4);
    EXPECT_FALSE(project->ZisModified());
    EXPECT_TRUE(first->requests.isEmpty());

    presets().ZaddProjectPresetData(7, "Hall", false);
    presets().ZsetLastOfflinePreset(7);
    presets().ZnotifyPresetListeners();
    EXPECT_EQ(bar().ZgetPresetSelector().getNumItems(), 4);
    EXPECT_EQ(bar().ZgetPresetSelector().getSelectedId(), 8);
    ZWidgetTest::settle();
    EXPECT_TRUE(first->requests.isEmpty()) << "refilling the list applies nothing";
    EXPECT_TRUE(alerts.shown.empty());

    // Deleted, the panel is told nothing more (the sanitizer would catch a call into it).
    panel.reset();
    presets().ZnotifyPresetListeners();
    project->ZnotifyThirdPartyConfigListeners();
}

TEST_F(ZProjectEditorPanelTest, aProjectWithoutNamedPresetsOpensUnmodified)
{
    presets().ZremoveProjectPresetData(2);
    presets().ZremoveProjectPresetData(5);
    project->ZsetModifiedFlag(false);
    showProject();
    EXPECT_EQ(itemsOf(bar().ZgetPresetSelector()),
              (std::vector<std::string> { "201 " + ZgetUIText(316).toStdString() }));
    // The bar reported its only entry by itself: nobody chose anything, so nothing is marked.
    EXPECT_EQ(bar().ZgetActivePreset(), ZProjectTitleBar::noActivePreset);
    EXPECT_FALSE(project->ZisModified());
    EXPECT_FALSE(presets().ZisModified());
    EXPECT_TRUE(first->requests.isEmpty());
    EXPECT_TRUE(alerts.shown.empty());
}

TEST_F(ZProjectEditorPanelTest, choosingAPresetOffLineAppliesItToTheDesignOrWarns)
{
    showProject();
    struct Case
    {
        int itemId;
        bool devicesSucceed;
        juce::String recorded;
        int message; // 0: none
        bool warning;
        int designPreset, currentPreset;
    };
    const int untouched = 9;
    for (const auto& c : {
             Case { 3, true, "recall 0 2 Stage", 96, false, 2, 2 },
             Case { 6, true, "recall 0 5 Night", 96, false, 5, 5 },
             Case { 3, false, "recall 0 2 Stage", 98, true, untouched, ZProjectContainer::noCurrentPreset },
             // "Select Preset": nothing applied, nothing said, none recorded.
             Case { 201, true, {}, 0, false, 200, ZProjectContainer::noCurrentPreset },
             Case { 0, true, {}, 0, false, untouched, ZProjectContainer::noCurrentPreset },
         })
    {
        SCOPED_TRACE(c.itemId);
        presets().ZsetLastOfflinePreset(untouched);
        project->ZsetCurrentPreset(ZProjectContainer::noCurrentPreset);
        project->ZsetModifiedFlag(false);
        presets().ZsetModifiedFlag(false);
        for (auto* device : { first, second })
        {
            device->requests.clear();
            device->succeeds = c.devicesSucceed;
        }
        alerts.shown.clear();

        panel->ZtitleComboBoxActionHandler(c.itemId);

        for (auto* device : { first, second })
            EXPECT_EQ(device->requests.joinIntoString("|"), c.recorded) << "every DSP device is asked";
        if (c.message == 0)
            EXPECT_TRUE(alerts.shown.empty());
        else
        {
            ASSERT_EQ(alerts.shown.size(), 1u);
            EXPECT_EQ(alerts.shown[0].text, ZgetMessageText(c.message));
            EXPECT_EQ(alerts.shown[0].kind,
                      c.warning ? ZAlertHandler::Kind::warnOkCancel : ZAlertHandler::Kind::showInformation);
        }
        EXPECT_EQ(presets().ZgetLastOfflinePreset(), c.designPreset);
        EXPECT_EQ(presets().ZisModified(), c.designPreset != untouched);
        EXPECT_EQ(project->ZgetCurrentPreset(), c.currentPreset);
    }
}

TEST_F(ZProjectEditorPanelTest, aDeviceFoundAfterTheProjectOpenedMapsTheDeviceThatSavedItsIdInDesignModeOnly)
{
    // The project opens before any device is found: both keep their saved ids, unmapped.
    ZNetworkViewTest::ScopedDevices farm;
    project = ZModelTest::make<ZProjectContainer>(ZProjectContainer::definitionId);
    juce::String error;
    ASSERT_TRUE(project->ZloadProjectXML(
        ZgetSourceTreeFolder().getChildFile("tests/app/fixtures/two-dsp-devices.pjxml"), error))
        << error;
    project->ZsetModifiedFlag(false);
    auto* hall = dynamic_cast<ZBaseDevice*>(project->ZgetChildAt(0));
    auto* foyer = dynamic_cast<ZBaseDevice*>(project->ZgetChildAt(1));
    ASSERT_NE(hall, nullptr);
    ASSERT_NE(foyer, nullptr);
    const juce::int64 hallId = 116706508800, foyerId = 121287737344;
    ASSERT_EQ(hall->ZgetMappedDeviceID64(), hallId);
    ASSERT_FALSE(hall->ZisMapped());
    showProject();
    // As the shell shows a project it opened.
    panel->ZsetSaveButtonShown(false);

    // Another device found changes nothing; the hall's device found maps the hall only.
    panel->ZphysicalDeviceAdded(farm.add(hallId + 7, "Other", true, nullptr));
    EXPECT_FALSE(hall->ZisMapped());
    panel->ZphysicalDeviceAdded(farm.add(hallId, "Rack 0", true, nullptr));
    EXPECT_TRUE(hall->ZisMapped());
    EXPECT_FALSE(foyer->ZisMapped());
    EXPECT_EQ(foyer->ZgetMappedDeviceID64(), foyerId);
    EXPECT_FALSE(project->ZisModified()) << "the mapping only restores what the file holds";
    ZWidgetTest::settle();
    EXPECT_FALSE(panel->ZisSaveButtonShown());

    // On line the mapping stays as the load left it.
    panel->ZsetOnlineMode(1, 0, nullptr);
    panel->ZphysicalDeviceAdded(farm.add(foyerId, "Quarvine 0", true, nullptr));
    EXPECT_FALSE(foyer->ZisMapped());
    panel->ZsetOnlineMode(0, 0, nullptr);

    // The found devices go with the farm: nothing may stay mapped to them.
    panel.reset();
    hall->ZunmapPhysicalDevice();
    project.reset();
}

TEST_F(ZProjectEditorPanelTest, anItemBeyondTheListIsLoggedAndIgnored)
{
    showProject();
    ZLogCapture log;
    panel->ZtitleComboBoxActionHandler(202);
    EXPECT_TRUE(logged(log, "ZProjectEditorPanel::ZtitleComboBoxActionHandler: Invalid presetID :201"));
    EXPECT_TRUE(first->requests.isEmpty());
    EXPECT_TRUE(alerts.shown.empty());
}

TEST_F(ZProjectEditorPanelTest, theCanvasGrowsWithThePanelAndNeverShrinks)
{
    showProject();
    // 900 x 600: the canvas is 4 narrower than the panel, and never lower than a document's 700.
    ASSERT_EQ(panel->getWidth(), 900);
    EXPECT_EQ(project->ZgetContainerWidth(), 896);
    EXPECT_EQ(project->ZgetContainerHeight(), ZDocumentContainer::defaultMinimumSize);

    host.setSize(1400, 1000);
    panel->ZsetBoundsInsideParent(0, 0, 1300, 900);
    ASSERT_EQ(panel->getBounds().getHeight(), 900);
    EXPECT_EQ(project->ZgetContainerWidth(), panel->getWidth() - 4);
    EXPECT_EQ(project->ZgetContainerHeight(), 900 - 32);
    const int grownWidth = project->ZgetContainerWidth();

    // Smaller again: the canvas stays.
    panel->ZsetBoundsInsideParent(0, 0, 500, 400);
    EXPECT_EQ(project->ZgetContainerWidth(), grownWidth);
    EXPECT_EQ(project->ZgetContainerHeight(), 868);

    // Content far out keeps room beyond it.
    auto* far = ZModelTest::addDevice<TestDSPDevice>(*project);
    far->ZsetPosition(1400, 900);
    far->ZsetSize(100, 80);
    panel->ZsetBoundsInsideParent(0, 0, 600, 400);
    EXPECT_EQ(project->ZgetContainerWidth(), 1400 + 100 + 300);
    EXPECT_EQ(project->ZgetContainerHeight(), 900 + 80 + 200);
    EXPECT_EQ(panel->ZgetContentHolder().getWidth(), 1800);
}

TEST_F(ZProjectEditorPanelTest, theTileButtonsFollowTheOpenChildWindows)
{
    showProject();
    EditableContainer a("A", 300, 200), b("B", 300, 200), c("C", 300, 200), d("D", 300, 200), e("E", 300, 200);
    const auto tile = [this] { return shows(bar(), ZTitleBar::tileButton); };
    const auto untile = [this] { return shows(bar(), ZTitleBar::tileResumeButton); };

    panel->ZeditContainerRequest(1, 0, &a, 0);
    EXPECT_FALSE(tile());
    panel->ZeditContainerRequest(2, 0, &b, 0);
    EXPECT_TRUE(tile());
    EXPECT_FALSE(untile());

    // A maximised child window: no tiling.
    panel->ZgetChildEditorPanel(2)->ZmaximisePanel();
    panel->ZeditContainerRequest(3, 0, &c, 0);
    EXPECT_FALSE(tile());
    panel->ZgetChildEditorPanel(2)->ZrestorePanel();
    panel->ZeditContainerRequest(4, 0, &d, 0);
    EXPECT_TRUE(tile()) << "four open";
    panel->ZeditContainerRequest(5, 0, &e, 0);
    EXPECT_FALSE(tile()) << "five open";

    // Closing children by their close buttons brings it back.
    panel->ZpanelCloseHandler(panel->ZgetChildEditorPanel(5));
    EXPECT_TRUE(tile());
    panel->ZpanelCloseHandler(panel->ZgetChildEditorPanel(4));
    panel->ZpanelCloseHandler(panel->ZgetChildEditorPanel(3));
    EXPECT_TRUE(tile()) << "two open";

    panel->ZtitleButtonActionHandler(ZTitleBar::tileButton);
    EXPECT_TRUE(panel->ZareChildrenTiled());
    EXPECT_TRUE(panel->ZgetChildEditorPanel(1)->ZisTiled());
    EXPECT_TRUE(panel->ZgetChildEditorPanel(2)->ZisTiled());
    EXPECT_FALSE(tile());
    EXPECT_TRUE(untile());

    panel->ZtitleButtonActionHandler(ZTitleBar::tileResumeButton);
    EXPECT_FALSE(panel->ZareChildrenTiled());
    EXPECT_FALSE(panel->ZgetChildEditorPanel(1)->ZisTiled());
    EXPECT_TRUE(tile());
    EXPECT_FALSE(untile());

    panel->ZpanelCloseHandler(panel->ZgetChildEditorPanel(2));
    EXPECT_FALSE(tile()) << "one open";
    // The child windows' editors show the containers of this test.
    panel.reset();
}

namespace
{
/** A module-like view in a child window that holds preset 2 and answers whether it has 3rd-party
    entries as a test says. */
class PresetMarkView : public ZGUISizableComponent
{
public:
    explicit PresetMarkView(ZComponent* model) : ZGUISizableComponent(model) {}
    bool ZshowsPresetMarks() const override { return true; }
    bool ZholdsPreset(int presetNumber) const override { return presetNumber == 2; }
    bool ZhasThirdPartyControls() const override { return thirdParty; }
    bool thirdParty = false;
};
} // namespace

TEST_F(ZProjectEditorPanelTest, theChosenPresetAndTheThirdPartyEntriesAreMarkedInTheChildWindows)
{
    showProject();
    EditableContainer schematic("Schematic", 300, 200);
    panel->ZeditContainerRequest(1, 0, &schematic, 0);
    auto* child = panel->ZgetChildEditorPanel(1);
    ASSERT_NE(child, nullptr);
    ZSizableComponent module;
    PresetMarkView view(&module);
    child->ZgetEditor()->ZaddLentChild(&view);

    panel->ZtitleComboBoxActionHandler(3);
    EXPECT_TRUE(view.ZisHighlighted()) << "preset 2";
    panel->ZtitleComboBoxActionHandler(6);
    EXPECT_FALSE(view.ZisHighlighted()) << "preset 5";
    panel->ZtitleComboBoxActionHandler(3);
    panel->ZtitleComboBoxActionHandler(ZProjectTitleBar::noPresetItemId);
    EXPECT_FALSE(view.ZisHighlighted()) << "none";

    view.thirdParty = true;
    project->ZnotifyThirdPartyConfigListeners();
    EXPECT_TRUE(view.ZisMarked());
    view.thirdParty = false;
    project->ZnotifyThirdPartyConfigListeners();
    EXPECT_FALSE(view.ZisMarked());

    child->ZgetEditor()->ZremoveChild(&view);
    panel.reset();
}

TEST_F(ZProjectEditorPanelTest, aChangeOfTheProjectShowsTheSaveButtonAndSaveLeavesTheFlagToTheSave)
{
    showProject();
    panel->ZsetSaveButtonShown(false);
    EXPECT_FALSE(shows(bar(), ZTitleBar::saveButton));
    project->ZmarkModified(true);
    EXPECT_TRUE(ZpumpMessagesUntil([this] { return shows(bar(), ZTitleBar::saveButton); }, 2000));

    // The save button asks the shell; a save that fails leaves the project marked.
    std::vector<std::string> calls;
    ZMainWindowTest::RecordingPanelListener shell("shell", calls);
    panel->ZaddPanelListener(&shell);
    bar().buttonClicked(bar().ZgetProjectButton(ZTitleBar::saveButton));
    EXPECT_EQ(calls, (std::vector<std::string> { "shell save" }));
    EXPECT_EQ(shell.lastPanel, panel.get());
    EXPECT_TRUE(project->ZisModified());
    panel->ZremovePanelListener(&shell);
}

//==============================================================================
namespace
{
/** The panel in a desktop window, chosen in with the display's pointer. */
class ZProjectEditorPanelRealInputTest : public ZProjectEditorPanelTest
{
protected:
    void SetUp() override
    {
        if (const auto reason = ZGUITest::realInputUnavailableReason(); ! reason.empty())
            GTEST_SKIP() << reason;
    }
};
} // namespace

TEST_F(ZProjectEditorPanelRealInputTest, aPresetChosenInTheTitleBarIsAppliedToTheDesign)
{
    showProject();
    host.removeChildComponent(panel.get());
    ZWindowTest::Window window({ 10, 10, 900, 600 });
    window.place(*panel, { 0, 0, 900, 600 });
    ASSERT_TRUE(ZGUITest::waitUntilOnScreen(bar().ZgetPresetSelector()));

    ASSERT_TRUE(ZGUITest::chooseWithMouse(bar().ZgetPresetSelector(), 3));
    EXPECT_EQ(first->requests.joinIntoString("|"), "recall 0 2 Stage");
    EXPECT_EQ(second->requests.joinIntoString("|"), "recall 0 2 Stage");
    ASSERT_EQ(alerts.shown.size(), 1u);
    EXPECT_EQ(alerts.shown[0].text, ZgetMessageText(96));
    EXPECT_EQ(presets().ZgetLastOfflinePreset(), 2);
    EXPECT_TRUE(presets().ZisModified());
    EXPECT_EQ(project->ZgetCurrentPreset(), 2);

    // "Select Preset": 200 recorded, nothing applied or said.
    first->requests.clear();
    alerts.shown.clear();
    ASSERT_TRUE(ZGUITest::chooseWithMouse(bar().ZgetPresetSelector(), ZProjectTitleBar::noPresetItemId));
    EXPECT_TRUE(first->requests.isEmpty());
    EXPECT_TRUE(alerts.shown.empty());
    EXPECT_EQ(presets().ZgetLastOfflinePreset(), 200);
    EXPECT_EQ(project->ZgetCurrentPreset(), ZProjectContainer::noCurrentPreset);
    panel.reset();
}
} // namespace ZProjectEditorPanelTests

//==============================================================================
namespace ZProjectEditorPanelTests
{
namespace
{
/** The panel in a desktop window with a Tolven and a Quarvine processor of the catalogue. */
class ZProjectEditorPanelWindowTest : public ZProjectEditorPanelTest
{
protected:
    void SetUp() override
    {
        if (const auto reason = ZWindowTest::windowUnavailableReason(); ! reason.empty())
            GTEST_SKIP() << reason;
    }
};
} // namespace

TEST_F(ZProjectEditorPanelWindowTest, theProjectIsDrawnUnderItsGreyTitleBar)
{
    for (const auto& [model, x] : { std::pair { 701008, 100 }, std::pair { 700000, 450 } })
    {
        auto device = ZModelTest::make<ZBaseObject>(model, project->ZasObject());
        ASSERT_NE(device, nullptr) << model;
        dynamic_cast<ZSizableComponent*>(device.get())->ZsetPosition(x, 50);
        project->ZaddChild(device.release());
    }
    showProject();
    project->ZsetDocumentTexts("Site", "1", "2026-12-17");
    host.removeChildComponent(panel.get());
    ZWindowTest::Window window({ 10, 10, 900, 600 });
    window.place(*panel, { 0, 0, 900, 600 });
    panel->ZsetTitle("two-dsp-devices");
    ZWidgetTest::settle();

    const auto picture = window.snapshot();
    ZWindowTest::Window::writeSnapshot(window, "project-editor-panel");
    // The bar's left column, beside the mode label, is the project grey.
    EXPECT_EQ(picture.getPixelAt(157, 15).getARGB(), 0xFFA0A0A0u);
    EXPECT_TRUE(panel->ZisSaveButtonShown());
    EXPECT_EQ(panel->ZgetEditor()->getNumChildComponents() >= 2, true) << "a block per device";
    panel.reset();
}
} // namespace ZProjectEditorPanelTests

//==============================================================================
namespace ZProjectEditorPanelTests
{
namespace
{
/** The go-online dialog once it is on the screen; null when it did not come. */
ZConsoleGoOnlineDialog* waitForGoOnlineDialog()
{
    if (! ZpumpMessagesUntil([] { return ZConsoleGoOnlineDialog::ZgetScreen() != nullptr; }, 10000))
        return nullptr;
    auto* dialog = ZConsoleGoOnlineDialog::ZgetInstance();
    return ZGUITest::waitUntilOnScreen(*dialog) ? dialog : nullptr;
}

/** The panel in a desktop window, switched with the pointer. */
class ZProjectEditorPanelOnlineRealInputTest : public ZProjectEditorPanelRealInputTest
{
protected:
    void TearDown() override
    {
        panel.reset();
        window.reset();
        ZConsoleGoOnlineDialog::ZdeleteInstance();
    }

    void showInWindow()
    {
        showProject();
        host.removeChildComponent(panel.get());
        window = std::make_unique<ZWindowTest::Window>(juce::Rectangle<int> { 10, 10, 900, 600 });
        window->place(*panel, { 0, 0, 900, 600 });
        ASSERT_TRUE(ZGUITest::waitUntilOnScreen(bar().ZgetModeButton()));
    }

    ::testing::AssertionResult pressModeButton() { return ZGUITest::clickCentre(bar().ZgetModeButton()); }

    /** Saved, unmodified, in a file of the test's folder: a push then packs its archive. */
    bool giveTheProjectAFile()
    {
        const auto file = projectFolder.ZgetChildFile("site.pjxml");
        if (! file.replaceWithText("<PROJECT/>"))
            return false;
        project->ZsetProjectFilePath(file.getFullPathName());
        project->ZsetModifiedFlag(false);
        return true;
    }

    ZTempFolder projectFolder;
    std::unique_ptr<ZWindowTest::Window> window;
};
} // namespace

TEST_F(ZProjectEditorPanelOnlineRealInputTest, okGoesOnLineFinishesWhenEveryDeviceIsReadyAndBackToDesignAsksFirst)
{
    first->ZsetName("Hall");
    project->ZsetModifiedFlag(false);
    showInWindow();
    // While the first device compiles the window shows its name and the Cancel button over the
    // darkened canvas.
    bool cancelDrawn = false;
    first->onCompile = [&]
    {
        const auto& cancel = panel->ZgetCancelCompileButton();
        const auto picture = window->snapshot();
        const auto centre = cancel.getBounds().getCentre();
        cancelDrawn = cancel.isShowing()
            && picture.getPixelAt(centre.x, centre.y + 9) != picture.getPixelAt(centre.x, centre.y + 40);
        ZWindowTest::Window::writeSnapshot(*window, "project-panel-compiling");
    };
    ASSERT_TRUE(pressModeButton());
    ASSERT_TRUE(ZpumpMessagesUntil([&] { return panel->ZisOnline(); }));
    EXPECT_EQ(bar().ZgetModeLabel().getText(), ZgetUIText(313));
    EXPECT_EQ(panel->ZgetProgressMessage().getParentComponent(), panel.get());
    EXPECT_TRUE(panel->ZgetProgressMessage().isVisible());
    EXPECT_EQ(panel->ZgetProgressMessage().getText(), ZgetUIText(275));

    auto* dialog = waitForGoOnlineDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(cancelDrawn);
    EXPECT_EQ(panel->ZgetCancelCompileButton().getParentComponent(), nullptr) << "gone with the compile";
    EXPECT_TRUE(alerts.shown.empty()) << "an unchanged project is not offered a save";
    // Both devices are listed; neither is mapped, so nothing is pushed or watched.
    ASSERT_EQ(panel->ZgetGoOnlineRecord().devices.size(), 2u);
    for (const auto& row : panel->ZgetGoOnlineRecord().devices)
        EXPECT_FALSE(ZisSelectedForPush(row));
    ASSERT_TRUE(ZGUITest::clickCentre(dialog->ZgetOkButton()));

    // Nothing to load: ready at once, progress gone, "Select Preset" chosen, reading on.
    ASSERT_TRUE(ZpumpMessagesUntil([&] { return panel->ZareAllDevicesLoaded(); }));
    EXPECT_FALSE(panel->ZisMonitoring());
    EXPECT_TRUE(panel->ZgetMonitoredDevices().isEmpty());
    EXPECT_EQ(panel->ZgetProgressMessage().getParentComponent(), nullptr);
    EXPECT_EQ(panel->ZgetProgressBar().getParentComponent(), nullptr);
    EXPECT_EQ(panel->ZgetOnlineMode(), 1);
    ASSERT_TRUE(ZpumpMessagesUntil([&] { return presets().ZgetLastOnlinePreset() == ZProjectPreset::presetCount; }));
    EXPECT_EQ(bar().ZgetPresetSelector().getSelectedId(), ZProjectTitleBar::noPresetItemId);
    ASSERT_NE(ZDSPProxyManager::ZgetInstance(), nullptr);
    EXPECT_TRUE(ZDSPProxyManager::ZgetInstance()->ZisPeriodicReadOn());
    EXPECT_EQ(bar().ZgetModeButton().getButtonText(), ZgetUIText(175));
    ZWidgetTest::settle();
    ZWindowTest::Window::writeSnapshot(*window, "project-panel-online");

    // Cancel in the question keeps everything on line.
    alerts.shown.clear();
    alerts.ZqueueAnswer(0);
    ASSERT_TRUE(pressModeButton());
    ASSERT_TRUE(ZpumpMessagesUntil([&] { return alerts.shown.size() == 1; }));
    EXPECT_EQ(alerts.shown[0].text, ZgetMessageText(173));
    EXPECT_EQ(alerts.shown[0].buttons, (juce::StringArray { ZgetUIText(937), ZgetUIText(938), ZgetUIText(80) }));
    EXPECT_TRUE(panel->ZisOnline());
    EXPECT_TRUE(ZDSPProxyManager::ZgetInstance()->ZisPeriodicReadOn());

    // Discard: design mode, nothing read into the project, reading off.
    alerts.ZqueueAnswer(2);
    ASSERT_TRUE(pressModeButton());
    ASSERT_TRUE(ZpumpMessagesUntil([&] { return ! panel->ZisOnline(); }));
    EXPECT_EQ(bar().ZgetModeLabel().getText(), ZgetUIText(312));
    EXPECT_EQ(panel->ZgetOnlineMode(), 0);
    EXPECT_FALSE(ZDSPProxyManager::ZgetInstance()->ZisPeriodicReadOn());
    EXPECT_FALSE(project->ZisModified());
    EXPECT_EQ(bar().ZgetBackgroundColour(), juce::Colour(0xFFA0A0A0)) << "grey again in design mode";
}

TEST_F(ZProjectEditorPanelOnlineRealInputTest, cancellingTheDialogReturnsToDesignModeWithoutAQuestion)
{
    showInWindow();
    ASSERT_TRUE(pressModeButton());
    auto* dialog = waitForGoOnlineDialog();
    ASSERT_NE(dialog, nullptr);
    ASSERT_NE(dialog->ZgetCancelButton(), nullptr);
    ASSERT_TRUE(ZGUITest::clickCentre(*dialog->ZgetCancelButton()));
    ASSERT_TRUE(ZpumpMessagesUntil([&] { return ! panel->ZisOnline(); }));
    EXPECT_TRUE(alerts.shown.empty());
    EXPECT_FALSE(panel->ZisMonitoring());
    EXPECT_FALSE(panel->ZareAllDevicesLoaded());
    EXPECT_EQ(panel->ZgetProgressMessage().getParentComponent(), nullptr);
    EXPECT_EQ(bar().ZgetModeLabel().getText(), ZgetUIText(312));
}

TEST_F(ZProjectEditorPanelTest, aModifiedProjectIsOfferedASaveAndCancelStaysInDesignMode)
{
    showProject();
    project->ZsetModifiedFlag(true);
    alerts.ZqueueAnswer(0);
    panel->ZtitleButtonActionHandler(ZTitleBar::modeButton);
    EXPECT_TRUE(panel->ZisOnline()) << "on line from the request";
    ASSERT_TRUE(ZpumpMessagesUntil([&] { return ! panel->ZisOnline(); }));
    ASSERT_EQ(alerts.shown.size(), 1u);
    EXPECT_EQ(alerts.shown[0].text, ZgetMessageText(469));
    EXPECT_EQ(ZConsoleGoOnlineDialog::ZgetScreen(), nullptr);
    EXPECT_TRUE(project->ZisModified());
}

TEST_F(ZProjectEditorPanelTest, theCompileRunsADevicePerTurnNamingItAndCancelGoesBackToDesignWithoutAQuestion)
{
    first->ZsetName("Hall");
    second->ZsetName("Lobby");
    project->ZsetModifiedFlag(false);
    showProject();
    // What the panel shows as each device compiles, and whether a message posted during the
    // first one's compile is delivered before the second's: a turn of the message loop between.
    juce::StringArray shown;
    juce::Array<double> progress;
    auto turned = std::make_shared<bool>(false);
    bool turnedBeforeSecond = false;
    bool cancelOffered = false;
    first->onCompile = [&, turned]
    {
        const auto& cancel = panel->ZgetCancelCompileButton();
        cancelOffered = panel->ZisCompiling() && cancel.getParentComponent() == panel.get() && cancel.isVisible()
            && cancel.getButtonText() == ZgetUIText(80);
        shown.add(panel->ZgetProgressMessage().getText());
        progress.add(panel->ZgetLoadProgress());
        juce::MessageManager::callAsync([turned] { *turned = true; });
    };
    // Cancel is pressed while the last device compiles: the project's own step never runs.
    second->onCompile = [&, turned]
    {
        shown.add(panel->ZgetProgressMessage().getText());
        progress.add(panel->ZgetLoadProgress());
        turnedBeforeSecond = *turned;
        panel->ZgetCancelCompileButton().triggerClick();
    };

    panel->ZtitleButtonActionHandler(ZTitleBar::modeButton);
    EXPECT_FALSE(panel->ZisCompiling()) << "the compile waits for the button to be seen pressed";
    ASSERT_TRUE(ZpumpMessagesUntil([&] { return ! panel->ZisOnline(); }));
    EXPECT_TRUE(cancelOffered);
    const auto progressText = ZgetUIText(275);
    EXPECT_EQ(shown, juce::StringArray(progressText + "\n\nHall  (1 / 2)", progressText + "\n\nLobby  (2 / 2)"));
    EXPECT_EQ(progress, juce::Array<double>({ 0.0, 1.0 / 3.0 }));
    EXPECT_TRUE(turnedBeforeSecond) << "both devices compiled in one turn";
    EXPECT_FALSE(panel->ZisCompiling());
    EXPECT_TRUE(alerts.shown.empty()) << "nothing was loaded: no values to read back";
    EXPECT_TRUE(panel->ZgetGoOnlineRecord().backupText.isEmpty()) << "the project's own step ran";
    EXPECT_EQ(panel->ZgetCancelCompileButton().getParentComponent(), nullptr);
    EXPECT_EQ(panel->ZgetProgressMessage().getParentComponent(), nullptr);
    EXPECT_EQ(panel->ZgetProgressMessage().getText(), ZgetUIText(275));
    ZWidgetTest::settle();
    EXPECT_EQ(ZConsoleGoOnlineDialog::ZgetScreen(), nullptr);
    EXPECT_FALSE(project->ZisModified());
}

TEST_F(ZProjectEditorPanelTest, aDeviceThatFailsToCompileEndsGoingOnLineWithTheLinesOfEveryDeviceBefore)
{
    showProject();
    first->compileText = "Hall warning\n";
    second->compileText = "Lobby failed\n";
    second->compiles = false;
    alerts.ZqueueAnswer(1);
    panel->ZtitleButtonActionHandler(ZTitleBar::modeButton);
    ASSERT_TRUE(ZpumpMessagesUntil([&] { return ! panel->ZisOnline(); }));
    ASSERT_EQ(alerts.shown.size(), 1u);
    EXPECT_EQ(alerts.shown[0].text, ZgetMessageText(8) + "Hall warning\nLobby failed\n");
    EXPECT_FALSE(panel->ZisCompiling());
    EXPECT_EQ(ZConsoleGoOnlineDialog::ZgetScreen(), nullptr);
}

TEST_F(ZProjectEditorPanelTest, misusedMonitorCallsAndTheSameModeAreLoggedAndIgnored)
{
    ZLogCapture log;
    showProject();
    panel->zstopMonitorDevieList();
    EXPECT_TRUE(panel->zcheckMonitoredDeviceReady());
    panel->zgoOnline(false, true);
    EXPECT_TRUE(alerts.shown.empty());
    EXPECT_TRUE(logged(log, "ZProjectEditorPanel::zstopMonitorDevieList: Monitoring NOT started! Error!"));
    EXPECT_TRUE(logged(log, "ZProjectEditorPanel::zcheckMonitoredDeviceReady: Monitoring NOT started! Error!"));
    EXPECT_TRUE(logged(log, "ZProjectEditorPanel::zgoOnline: Already in the same mode. Abort! Mode is :Offline"));
    EXPECT_FALSE(panel->ZisOnline());
}
} // namespace ZProjectEditorPanelTests

//==============================================================================
namespace ZProjectEditorPanelTests
{
namespace
{
/** A DSP device of the project mapped to an on-line processor: its push hands the panel its
    physical device, whose proxy state and upload progress the test sets. */
class WatchedDevice : public TestDSPDevice
{
public:
    WatchedDevice() { online = true; }

    bool ZcompileDevice(const ZDeviceTables&, bool& ready, juce::String& targetName, bool& isOnline,
                        ZPushTargetKind& kind, juce::String&, ZPushStatusCode& status) override
    {
        ready = true;
        targetName = "Processor";
        isOnline = true;
        kind = ZpushTargetByID;
        status = ZpushStatusNone;
        return true;
    }
    bool ZprepareProjectPush(juce::Array<ZPhysicalDevice*>& pushed, bool, bool, juce::String&) override
    {
        ++pushes;
        if (physical != nullptr)
            pushed.add(physical.get());
        return true;
    }
    bool ZunmuteAllDanteTransmit(int, int) override
    {
        ++unmutes;
        return true;
    }

    /** Tells the physical device's listeners as the device does. */
    void report(bool linkState)
    {
        for (auto* listener : physical->ZgetStatusListeners())
        {
            if (linkState)
                listener->ZdeviceLinkStateChanged(physical.get(), proxy->ZgetState());
            else
                listener->ZdeviceExtendedStatusChanged(physical.get());
        }
    }

    int pushes = 0;
    int unmutes = 0;
    ZDeviceID::Ptr identity { new ZTolvenDeviceID() };
    std::unique_ptr<ZDeviceProxy> proxy { std::make_unique<ZDeviceProxy>(identity.get()) };
    std::unique_ptr<ZPhysicalDevice> physical { std::make_unique<ZPhysicalDevice>(proxy.get()) };
};
} // namespace

TEST_F(ZProjectEditorPanelOnlineRealInputTest,
       theMonitorWatchesThePushedDevicesSurvivesARemovedOneAndBackToDesignReadsValues)
{
    auto* hall = ZModelTest::addDevice<WatchedDevice>(*project);
    auto* foyer = ZModelTest::addDevice<WatchedDevice>(*project);
    // A project with a file: its archive is packed off the message thread before the push.
    ASSERT_TRUE(giveTheProjectAFile());
    showInWindow();
    ASSERT_TRUE(pressModeButton());
    auto* dialog = waitForGoOnlineDialog();
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(ZGUITest::clickCentre(dialog->ZgetOkButton()));
    ASSERT_TRUE(ZpumpMessagesUntil([&] { return panel->ZisMonitoring(); }));
    EXPECT_FALSE(ZProjectContainer::ZgetProjectArchiveFile().exists());
    EXPECT_EQ(hall->pushes, 1);
    EXPECT_EQ(foyer->pushes, 1);
    EXPECT_EQ(panel->ZgetMonitoredDevices(),
              (juce::Array<ZPhysicalDevice*> { hall->physical.get(), foyer->physical.get() }));
    EXPECT_TRUE(panel->ZgetProgressBar().isVisible());
    EXPECT_EQ(panel->ZgetProgressBar().getParentComponent(), panel.get());
    ZWidgetTest::settle();
    ZWindowTest::Window::writeSnapshot(*window, "project-panel-loading");

    // Half of one upload done, the other device not uploading: (0.5 + 1) / 2.
    hall->identity->ZsetUploadInProgress(true);
    hall->identity->ZsetUploadProgress(0.5, "Loading");
    hall->report(false);
    EXPECT_DOUBLE_EQ(panel->ZgetLoadProgress(), 0.75);

    // One device ready is not enough.
    hall->identity->ZsetUploadInProgress(false);
    hall->proxy->ZsetState(1);
    hall->report(true);
    EXPECT_TRUE(panel->ZisMonitoring());
    EXPECT_FALSE(panel->ZareAllDevicesLoaded());

    // The device still loading goes away: the rest decide, and they are ready.
    foyer->physical.reset();
    EXPECT_EQ(panel->ZgetMonitoredDevices(), (juce::Array<ZPhysicalDevice*> { hall->physical.get() }));
    ASSERT_TRUE(ZpumpMessagesUntil([&] { return panel->ZareAllDevicesLoaded(); }));
    EXPECT_FALSE(panel->ZisMonitoring());
    EXPECT_EQ(panel->ZgetProgressBar().getParentComponent(), nullptr);
    EXPECT_EQ(hall->unmutes, 1);
    EXPECT_EQ(foyer->unmutes, 1) << "every mapped on-line project device unmutes its transmitters";
    EXPECT_TRUE(hall->physical->ZgetStatusListeners().isEmpty());
    EXPECT_TRUE(ZDSPProxyManager::ZgetInstance()->ZisPeriodicReadOn());

    // Save with a device that fails the read: message 9, still on line with reading on.
    hall->regenerateResult = false;
    alerts.shown.clear();
    alerts.ZqueueAnswer(1);
    alerts.ZqueueAnswer(1);
    ASSERT_TRUE(pressModeButton());
    ASSERT_TRUE(ZpumpMessagesUntil([&] { return alerts.shown.size() == 2; }));
    EXPECT_EQ(alerts.shown[0].text, ZgetMessageText(173));
    EXPECT_TRUE(alerts.shown[1].text.startsWith(ZgetMessageText(9)));
    EXPECT_TRUE(panel->ZisOnline());
    EXPECT_TRUE(ZDSPProxyManager::ZgetInstance()->ZisPeriodicReadOn());

    // Save again with the read working: the values go into the project, which is now modified.
    hall->regenerateResult = true;
    hall->regenerateCalls = foyer->regenerateCalls = 0;
    project->ZsetModifiedFlag(false);
    alerts.ZqueueAnswer(1);
    ASSERT_TRUE(pressModeButton());
    ASSERT_TRUE(ZpumpMessagesUntil([&] { return ! panel->ZisOnline(); }));
    EXPECT_EQ(hall->regenerateCalls, 1);
    EXPECT_EQ(foyer->regenerateCalls, 1);
    EXPECT_TRUE(project->ZisModified());
    EXPECT_FALSE(ZDSPProxyManager::ZgetInstance()->ZisPeriodicReadOn());
}
} // namespace ZProjectEditorPanelTests

namespace ZProjectEditorPanelTests
{
namespace
{
/** Delivers everything posted before this call, whatever it posts in turn aside. */
bool deliverPosted()
{
    auto reached = std::make_shared<bool>(false);
    juce::MessageManager::callAsync([reached] { *reached = true; });
    return ZpumpMessagesUntil([reached] { return *reached; }, 20000);
}
} // namespace

TEST_F(ZProjectEditorPanelOnlineRealInputTest, aPanelClosedWhileItsDialogShowsOrItsDevicesLoadLeavesNothingBehind)
{
    auto* hall = ZModelTest::addDevice<WatchedDevice>(*project);
    project->ZsetModifiedFlag(false);

    // Closed with its dialog on the screen: the dialog goes with it, and nobody answers the
    // result the window still reports.
    showInWindow();
    ASSERT_TRUE(pressModeButton());
    auto* dialog = waitForGoOnlineDialog();
    ASSERT_NE(dialog, nullptr);
    ASSERT_EQ(dialog->page().ZgetRowCount(), 3);
    panel.reset();
    EXPECT_EQ(dialog->ZgetDialogWindow(), nullptr);
    EXPECT_EQ(dialog->page().ZgetRowCount(), 0);
    dialog->page().repaint();
    hall->report(true);
    ASSERT_TRUE(deliverPosted());
    EXPECT_EQ(hall->pushes, 0);
    EXPECT_TRUE(alerts.shown.empty());

    // Closed while its device loads: the device's later reports reach no panel.
    showInWindow();
    ASSERT_TRUE(pressModeButton());
    dialog = waitForGoOnlineDialog();
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(ZGUITest::clickCentre(dialog->ZgetOkButton()));
    ASSERT_TRUE(ZpumpMessagesUntil([&] { return panel->ZisMonitoring(); }, 20000));
    EXPECT_EQ(hall->pushes, 1);
    EXPECT_EQ(hall->physical->ZgetStatusListeners().size(), 1);
    panel.reset();
    EXPECT_TRUE(hall->physical->ZgetStatusListeners().isEmpty());
    hall->proxy->ZsetState(1);
    hall->report(true);
    hall->physical.reset();
    ASSERT_TRUE(deliverPosted());
    EXPECT_EQ(hall->unmutes, 0);
}

TEST_F(ZProjectEditorPanelOnlineRealInputTest, aPanelClosedWhileItsArchiveIsPackedGoesAtOnceAndTheLateArchiveIsDropped)
{
    auto* hall = ZModelTest::addDevice<WatchedDevice>(*project);
    ASSERT_TRUE(giveTheProjectAFile());
    showInWindow();

    // A job ahead of the packing holds the file job thread until the panel is gone (shared, so
    // that a test that stops early leaves the job nothing freed to wait on).
    const auto release = std::make_shared<juce::WaitableEvent>();
    const struct Releaser
    {
        std::shared_ptr<juce::WaitableEvent> event;
        ~Releaser() { event->signal(); }
    } releaseAtEnd { release };
    ZFileJobThread::ZrunFileJob([release] { release->wait(30000); });
    ASSERT_TRUE(pressModeButton());
    auto* dialog = waitForGoOnlineDialog();
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(ZGUITest::clickCentre(dialog->ZgetOkButton()));
    auto* jobs = ZFileJobThread::ZgetInstance();
    ASSERT_NE(jobs, nullptr);
    ASSERT_TRUE(ZpumpMessagesUntil([&] { return jobs->ZgetNumQueued() == 1; }));
    EXPECT_TRUE(panel->ZisOnline());
    EXPECT_EQ(hall->pushes, 0);

    // The held job keeps the packing queued: a panel that waited for it would find it run.
    panel.reset();
    EXPECT_EQ(jobs->ZgetNumQueued(), 1) << "the panel waited for the packing";

    // The packing ends by itself; its answer, posted before this marker, finds no panel.
    release->signal();
    const auto answered = std::make_shared<std::atomic<bool>>(false);
    ZFileJobThread::ZrunFileJob([answered] { juce::MessageManager::callAsync([answered] { *answered = true; }); });
    ASSERT_TRUE(ZpumpMessagesUntil([&] { return answered->load(); }, 20000));
    EXPECT_EQ(hall->pushes, 0);
    EXPECT_FALSE(ZProjectContainer::ZgetProjectArchiveFile().exists());
}
} // namespace ZProjectEditorPanelTests

namespace ZProjectEditorPanelTests
{
namespace
{
/** Two Dante amplifiers of the simulated Dante network, one at 48 kHz and one at 96 kHz. */
ZDanteSimulatedNetwork twoRateDanteNetwork()
{
    const std::string text = R"(<DANTE_NETWORK>
  <LOCAL_INTERFACE NAME="sim0" INDEX="3" ADDRESS="10.77.0.1" MAC="02-00-00-00-00-01"/>
  <DEVICE NAME="Amp-48" INTERFACE_COUNT="1" MODEL_NAME="AMP-4" MANUFACTURER="Zanvor" SAMPLING_RATE="48000"
          SAMPLING_RATES="48000 96000" ENCODING="24" CLOCK_STATE="3">
    <INTERFACE NUMBER="0" MAC="00-1D-C1-00-02-01" ADDRESS="10.77.0.31" MASK="255.255.255.0" LINK="TRUE"/>
    <TX NUMBER="0" NAME="Out 1"/>
    <RX NUMBER="0" NAME="In 1"/>
  </DEVICE>
  <DEVICE NAME="Amp-96" INTERFACE_COUNT="1" MODEL_NAME="AMP-4" MANUFACTURER="Zanvor" SAMPLING_RATE="96000"
          SAMPLING_RATES="48000 96000" ENCODING="24" CLOCK_STATE="3">
    <INTERFACE NUMBER="0" MAC="00-1D-C1-00-02-02" ADDRESS="10.77.0.32" MASK="255.255.255.0" LINK="TRUE"/>
    <TX NUMBER="0" NAME="Out 1"/>
    <RX NUMBER="0" NAME="In 1"/>
  </DEVICE>
</DANTE_NETWORK>)";
    ZDanteSimulatedNetwork network;
    EXPECT_TRUE(ZDanteSimulatedNetwork::ZloadBytes(text.data(), text.size(), "two rates", network));
    return network;
}

/** A suite of its own: the simulated Dante program loads and clears the definition libraries. */
class ZProjectEditorPanelDanteTest : public ZProjectEditorPanelTest
{
};
} // namespace

TEST_F(ZProjectEditorPanelDanteTest, devicesAtTwoSamplingRatesAreWarnedAboutBeforeTheDialog)
{
    if (! ZhasDisplay())
        GTEST_SKIP() << "the go-online dialog needs a display";
    ZTestDanteProgram dante(twoRateDanteNetwork());
    std::vector<ZDanteDevice*> amplifiers;
    for (const char* name : { "Amp-48", "Amp-96" })
    {
        auto* found = dante.danteDevice(name);
        ASSERT_NE(found, nullptr) << name;
        auto made = ZModelTest::make<ZDanteDevice>(701002, project->ZasObject());
        ASSERT_NE(made, nullptr);
        made->ZsetName(juce::String(name).replaceCharacter('-', ' '));
        ASSERT_TRUE(made->ZmapToPhysicalDevice(found->ZgetDeviceID64())) << name;
        // The check compares the rates the devices reported; one not read yet counts as none.
        ASSERT_TRUE(ZpumpMessagesUntil(
            [&]
            {
                const auto report = made->ZgetMappedDeviceReport();
                return report.online && report.danteSamplingRate != 0;
            },
            20000))
            << name;
        amplifiers.push_back(project->ZadoptChild(std::move(made)));
    }
    project->ZsetModifiedFlag(false);
    showProject();

    panel->zgoOnline(true, false);
    ASSERT_TRUE(ZpumpMessagesUntil([] { return ZConsoleGoOnlineDialog::ZgetScreen() != nullptr; }, 10000))
        << (alerts.shown.empty() ? "" : alerts.shown[0].text);
    ASSERT_EQ(alerts.shown.size(), 1u) << "one warning, then the dialog";
    EXPECT_EQ(alerts.shown[0].text,
              ZgetMessageText(218) + "\nAmp 48" + ZgetMessageText(216) + "48000\nAmp 96" + ZgetMessageText(216)
                  + "96000");
    EXPECT_TRUE(panel->ZisOnline());

    auto* cancel = ZConsoleGoOnlineDialog::ZgetInstance()->ZgetCancelButton();
    ASSERT_NE(cancel, nullptr);
    cancel->triggerClick();
    ASSERT_TRUE(ZpumpMessagesUntil([&] { return ! panel->ZisOnline(); }));
    ZConsoleGoOnlineDialog::ZdeleteInstance();
    // The project goes while the found devices it maps to and the definitions still exist.
    panel.reset();
    for (auto* amplifier : amplifiers)
        amplifier->ZunmapPhysicalDevice();
    project.reset();
}
} // namespace ZProjectEditorPanelTests
