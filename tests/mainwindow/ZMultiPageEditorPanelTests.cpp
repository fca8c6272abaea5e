#include "../editors/ZPageListDragSupport.h"
#include "../gui/ZWindowTestSupport.h"
#include "../model/ZModelTestSupport.h"
#include "ZMainWindowTestSupport.h"
#include "ZTestSupport.h"
#include "app/ZPickLists.h"
#include "definitions/ZDefinitionLibraryManager.h"
#include "devices/ZQuarvineSMDevice.h"
#include "devices/ZTolvenControlDevice.h"
#include "editors/ZPageSelectionDisplay.h"
#include "editors/ZSM3rdPartyControlEditor.h"
#include "editors/ZSchedulerEditor.h"
#include "gui/ZAsyncCANPanelConfigDialog.h"
#include "gui/ZAsyncControlPageSizeDialog.h"
#include "gui/ZAsyncUserInputDialog.h"
#include "gui/ZBaseDialog.h"
#include "gui/ZComponentSelectionDisplay.h"
#include "gui/ZConsoleDialogSweep.h"
#include "gui/ZModalDialogResultListener.h"
#include "gui/ZSideDisplays.h"
#include "mainwindow/ZEditorPanel.h"
#include "mainwindow/ZMultiPageEditorPanel.h"
#include "mainwindow/ZMultiPageLobrateEditorPanel.h"
#include "mainwindow/ZSiteManagerEditorPanel.h"
#include "model/ZCANControllerContainer.h"
#include "model/ZComponentEditingAttributes.h"
#include "model/ZProjectContainer.h"
#include "model/ZProjectScheduleContainer.h"
#include "model/ZProjectWebServerContainer.h"
#include "panels/ZControlPanelKinds.h"
#include "text/ZTextLookup.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

// The folder builds as one unity batch: this file keeps its names in a namespace of its own.
namespace ZMultiPageEditorPanelTests
{
namespace
{
using ZMainWindowTest::TestContainerEditor;
constexpr juce::uint16 panelKey = 95;

/** A press and a release at the middle of the component, handed to the peer of the window it
    shows in (a prompt's own window) as the window system hands a click on. */
void clickInItsWindow(juce::Component& target)
{
    auto* peer = target.getPeer();
    ASSERT_NE(peer, nullptr) << "the component is on no window";
    const auto at = peer->getComponent().getLocalPoint(&target, target.getLocalBounds().getCentre()).toFloat();
    const auto left = juce::ModifierKeys(juce::ModifierKeys::leftButtonModifier);
    for (const auto modifiers : { juce::ModifierKeys(), left, juce::ModifierKeys() })
    {
        juce::ModifierKeys::currentModifiers = modifiers;
        peer->handleMouseEvent(juce::MouseInputSource::InputSourceType::mouse, at, modifiers,
                               juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation,
                               juce::Time::currentTimeMillis());
    }
    ZWidgetTest::settle();
}

/** The child of that display order, or null. */
ZBaseObject* childByOrder(const ZBaseContainer& container, int order)
{
    return container.ZgetChildByDisplayOrder(order);
}

std::string xpath(const juce::File& file, const std::string& expression)
{
    juce::String output;
    const int exitCode = ZrunProcess({ "xmllint", "--xpath", expression.c_str(), file.getFullPathName() }, output);
    return exitCode == 0 ? output.trim().toStdString()
                         : "(xmllint " + std::to_string(exitCode) + ") " + output.toStdString();
}

/** A project with a control device of two pages ("Main" 699 x 395, "Zones"), opened in its
    multi-page editor panel inside a top-level editor panel in a desktop window. */
class ZMultiPageEditorPanelTest : public ::testing::Test
{
protected:
    // Pages are resized only where they have their definition.
    static void SetUpTestSuite() { ZDefinitionLibraryManager::Zget().ZloadDefinitionLibraries(); }
    static void TearDownTestSuite() { ZDefinitionLibraryManager::Zget().ZclearDefinitionLibraries(); }

    void SetUp() override
    {
        if (const auto reason = ZWindowTest::windowUnavailableReason(); ! reason.empty())
            GTEST_SKIP() << reason;
        project = ZModelTest::make<ZProjectContainer>(ZProjectContainer::definitionId);
        ASSERT_NE(project, nullptr);
        device = project->ZadoptChild(ZModelTest::make<ZTolvenControlDevice>(700165, project.get()));
        ASSERT_NE(device, nullptr);
        auto* first = dynamic_cast<ZNamedContainer*>(device->ZcreateDefaultChild());
        ASSERT_NE(first, nullptr);
        ASSERT_TRUE(first->ZreplaceName("Main"));
        first->ZsetContainerSize(699, 395);
        auto* second = device->ZadoptChild(
            ZModelTest::make<ZTolvenControlPanelContainer>(ZTolvenControlDevice::pageDefinitionId, device));
        ASSERT_NE(second, nullptr);
        ASSERT_TRUE(second->ZreplaceName("Zones"));
        device->ZrenumberDisplayOrder();

        window = std::make_unique<ZWindowTest::Window>(juce::Rectangle<int>(10, 10, 1000, 700));
        projectEditor = std::make_unique<TestContainerEditor>(project.get());
        top = std::make_unique<ZEditorPanel>(nullptr, ZBaseTitleBarPanel::projectTitleBar);
        window->place(*top, { 0, 0, 1000, 700 });
        top->ZsetBoundsInsideParent(0, 0, 1000, 700);
        top->ZsetLentEditor(projectEditor.get());
        open();
    }

    void TearDown() override
    {
        // A prompt left open would be modal over the tests that follow.
        ZdestroyConsoleDialogs();
        top.reset();
        projectEditor.reset();
        window.reset();
        project.reset();
    }

    void open()
    {
        top->ZeditContainerRequest(panelKey, 0, device, 0);
        pages = dynamic_cast<ZMultiPageEditorPanel*>(top->ZgetChildEditorPanel(panelKey));
        ASSERT_NE(pages, nullptr);
        ZWidgetTest::settle();
    }

    ZNamedContainer* page(int displayOrder) const
    {
        return dynamic_cast<ZNamedContainer*>(childByOrder(*device, displayOrder));
    }

    std::vector<std::string> pageNames() const
    {
        std::vector<std::string> names;
        for (int i = 0; page(i) != nullptr; ++i)
            names.push_back(page(i)->ZgetName().toStdString());
        return names;
    }

    /** The page list's button clicked with the pointer. */
    void clickListButton(ZPageSelectionDisplay::ButtonKind kind)
    {
        auto* button = pages->ZgetPageList().ZgetButton(kind);
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(button->isShowing());
        window->click(*button);
    }

    /** The prompt, once it shows in a window of its own under the title. */
    template <typename Prompt>
    ::testing::AssertionResult promptShows(const juce::String& title)
    {
        auto* prompt = Prompt::ZgetExistingInstance();
        if (prompt == nullptr || ! ZpumpMessagesUntil([prompt] { return prompt->isShowing(); }, 5000))
            return ::testing::AssertionFailure() << "no prompt shows";
        auto* shown = prompt->getTopLevelComponent();
        if (shown == nullptr || shown->getName() != title)
            return ::testing::AssertionFailure()
                << "the prompt's window is called " << (shown != nullptr ? shown->getName() : juce::String("nothing"));
        return ::testing::AssertionSuccess();
    }

    /** The prompt's button clicked in its window; waits until its window went and the panel waits
        for nothing. */
    template <typename Prompt>
    void answer(Prompt& prompt, const char* buttonText)
    {
        auto* button = buttonText == juce::String("Ok") ? &prompt.ZgetOkButton() : &prompt.ZgetCancelButton();
        clickInItsWindow(*button);
        EXPECT_TRUE(ZpumpMessagesUntil([&prompt] { return ! prompt.isShowing(); }, 5000));
        EXPECT_TRUE(ZpumpMessagesUntil([this] { return pages == nullptr || pages->ZgetAwaitedDialog() == 0; }, 5000));
    }

    /** The text prompt answered: the text typed into its field, then the button. */
    void answerTextPrompt(const juce::String& text, const char* buttonText)
    {
        auto* prompt = ZAsyncUserInputDialog::ZgetExistingInstance();
        ASSERT_NE(prompt, nullptr);
        prompt->ZgetInputField().setText(text, true);
        answer(*prompt, buttonText);
    }

    ZGUITest::ScopedGlyphs glyphs;
    ZScriptedAlerts alerts;
    std::unique_ptr<ZProjectContainer> project;
    ZTolvenControlDevice* device = nullptr;
    std::unique_ptr<ZWindowTest::Window> window;
    std::unique_ptr<TestContainerEditor> projectEditor;
    std::unique_ptr<ZEditorPanel> top;
    ZMultiPageEditorPanel* pages = nullptr;
};
} // namespace

TEST_F(ZMultiPageEditorPanelTest, theAddAndRenamePromptsNameThePagesOrSayWhyNot)
{
    enum Button
    {
        add,
        rename
    };
    struct Case
    {
        const char* name;
        Button button;
        const char* typed;
        const char* answerButton;
        std::optional<int> yesNo;
        std::vector<std::string> pagesAfter;
        std::vector<juce::String> boxes;
    };
    const juce::String inUse = ZgetMessageText(ZMultiPageEditorPanel::nameInUseMessageId);
    const Case cases[] = {
        { "a new name", add, "Lobby", "Ok", {}, { "Main", "Zones", "Lobby" }, {} },
        { "an empty name", add, "", "Ok", {}, { "Main", "Zones" }, { ZgetMessageText(118) } },
        { "a taken name, refused", add, "Zones", "Ok", 0, { "Main", "Zones" }, { inUse + "Zones-1" } },
        { "a taken name, accepted", add, "Zones", "Ok", 1, { "Main", "Zones", "Zones-1" }, { inUse + "Zones-1" } },
        { "cancelled", add, "Lobby", "Cancel", {}, { "Main", "Zones" }, {} },
        { "a rename", rename, "Lobby", "Ok", {}, { "Lobby", "Zones" }, {} },
        { "the same name", rename, "Main", "Ok", {}, { "Main", "Zones" }, { ZgetMessageText(119) } },
        { "an empty rename", rename, "", "Ok", {}, { "Main", "Zones" }, { ZgetMessageText(118) } },
        { "a rename to a taken name", rename, "Zones", "Ok", 1, { "Zones-1", "Zones" }, { inUse + "Zones-1" } },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        alerts.shown.clear();
        if (c.yesNo.has_value())
            alerts.ZqueueAnswer(*c.yesNo);
        device->ZsetModifiedFlag(false);

        clickListButton(c.button == add ? ZPageSelectionDisplay::addButton : ZPageSelectionDisplay::renameButton);
        ASSERT_TRUE(promptShows<ZAsyncUserInputDialog>("Rename Page"));
        auto* prompt = ZAsyncUserInputDialog::ZgetExistingInstance();
        EXPECT_EQ(prompt->ZgetPromptLabel().getText(), "Please enter new page name");
        EXPECT_EQ(prompt->ZgetInputField().getText(), c.button == add ? "Page 1" : "Main");
        EXPECT_EQ(pages->ZgetAwaitedDialog(), c.button == add ? 102 : 100);
        EXPECT_TRUE(ZisModalDialogResultListenerRegistered(pages));
        answerTextPrompt(c.typed, c.answerButton);
        EXPECT_FALSE(ZisModalDialogResultListenerRegistered(pages));

        EXPECT_EQ(pageNames(), c.pagesAfter);
        ASSERT_EQ(alerts.shown.size(), c.boxes.size());
        for (size_t i = 0; i < c.boxes.size(); ++i)
            EXPECT_EQ(alerts.shown[i].text, c.boxes[i]);
        const bool changed = c.pagesAfter != std::vector<std::string> { "Main", "Zones" };
        EXPECT_EQ(device->ZisModified(), changed);
        EXPECT_EQ(pages->ZgetPageList().ZgetNumPages(), (int) c.pagesAfter.size());
        if (changed && c.button == add)
        {
            // The new page is shown, as large as the page that was shown when it was asked for.
            EXPECT_EQ(pages->ZgetPageCount(), 3);
            EXPECT_EQ(pages->ZgetCurrentPage(), 2);
            ASSERT_NE(pages->ZgetEditor(), nullptr);
            EXPECT_EQ(pages->ZgetEditor()->ZgetDisplayedContainer(), static_cast<ZBaseContainer*>(page(2)));
            EXPECT_EQ(page(2)->ZgetContainerWidth(), 699);
            EXPECT_EQ(page(2)->ZgetContainerHeight(), 395);
        }
        else if (changed)
        {
            EXPECT_EQ(pages->ZgetCurrentPage(), 0) << "the renamed page stays shown";
            ASSERT_NE(pages->ZgetEditor(), nullptr);
            EXPECT_EQ(pages->ZgetEditor()->ZgetDisplayedContainer(), static_cast<ZBaseContainer*>(page(0)));
        }
    }
}

TEST_F(ZMultiPageEditorPanelTest, theResizePromptGivesEveryPageTheChosenSize)
{
    device->ZsetModifiedFlag(false);
    clickListButton(ZPageSelectionDisplay::resizePanelButton);
    ASSERT_TRUE(promptShows<ZAsyncControlPageSizeDialog>("Resize Control Page"));
    auto* prompt = ZAsyncControlPageSizeDialog::ZgetExistingInstance();
    EXPECT_EQ(pages->ZgetAwaitedDialog(), 101);
    // The window fits around the prompt at the size the panel asked for.
    EXPECT_EQ(prompt->getWidth(), ZMultiPageEditorPanel::pageSizePromptWidth);
    EXPECT_EQ(prompt->getHeight(), ZMultiPageEditorPanel::pageSizePromptHeight);
    // The list offers the page's named sizes and starts at the one the page has.
    auto& sizes = prompt->ZgetSizeList();
    EXPECT_EQ(sizes.getText(), "ZTouch50 Landscape");
    sizes.setSelectedId(2, juce::sendNotificationSync);
    ASSERT_EQ(sizes.getText(), "ZTouch80 Landscape");
    const int width = 963;
    const int height = 601;
    answer(*prompt, "Ok");

    for (int i = 0; i < 2; ++i)
    {
        EXPECT_EQ(page(i)->ZgetContainerWidth(), width) << i;
        EXPECT_EQ(page(i)->ZgetContainerHeight(), height) << i;
    }
    EXPECT_TRUE(device->ZisModified());

    // Cancelled: the sizes stay.
    clickListButton(ZPageSelectionDisplay::resizePanelButton);
    ASSERT_TRUE(promptShows<ZAsyncControlPageSizeDialog>("Resize Control Page"));
    prompt->ZgetSizeList().setSelectedItemIndex(0, juce::sendNotificationSync);
    answer(*prompt, "Cancel");
    EXPECT_EQ(page(0)->ZgetContainerWidth(), width);
}

TEST_F(ZMultiPageEditorPanelTest, onlyTheAnswerOfItsOwnPromptIsActedOnAndAClosedPanelHearsNone)
{
    clickListButton(ZPageSelectionDisplay::addButton);
    ASSERT_TRUE(promptShows<ZAsyncUserInputDialog>("Rename Page"));
    ZAsyncUserInputDialog::ZgetExistingInstance()->ZgetInputField().setText("Lobby", true);
    // Another requester's prompts close with their own ids: not this panel's answer.
    for (const int other : { 100, 101, 103, 104, 1 })
        ZbroadcastModalDialogResult(other, 0);
    EXPECT_EQ(pages->ZgetAwaitedDialog(), 102);
    EXPECT_TRUE(ZisModalDialogResultListenerRegistered(pages));
    EXPECT_EQ(pageNames(), (std::vector<std::string> { "Main", "Zones" }));
    // The buttons of a page list under an open prompt ask nothing more.
    pages->ZrenamePageRequest();
    EXPECT_EQ(pages->ZgetAwaitedDialog(), 102);
    answer(*ZAsyncUserInputDialog::ZgetExistingInstance(), "Ok");
    EXPECT_EQ(pageNames(), (std::vector<std::string> { "Main", "Zones", "Lobby" }));

    // The panel goes while its rename prompt is open: the answer reaches nobody.
    clickListButton(ZPageSelectionDisplay::renameButton);
    ASSERT_TRUE(promptShows<ZAsyncUserInputDialog>("Rename Page"));
    auto* prompt = ZAsyncUserInputDialog::ZgetExistingInstance();
    prompt->ZgetInputField().setText("Hall", true);
    top->ZcloseContainerEditorRequest(panelKey, device);
    EXPECT_EQ(top->ZgetChildEditorPanel(panelKey), nullptr);
    pages = nullptr;
    answer(*prompt, "Ok");
    EXPECT_EQ(pageNames(), (std::vector<std::string> { "Main", "Zones", "Lobby" }));

    // The page goes while its rename prompt is open: the answer renames nothing.
    open();
    clickListButton(ZPageSelectionDisplay::renameButton);
    ASSERT_TRUE(promptShows<ZAsyncUserInputDialog>("Rename Page"));
    ZAsyncUserInputDialog::ZgetExistingInstance()->ZgetInputField().setText("Hall", true);
    alerts.ZqueueAnswer(1);
    pages->ZdeletePageRequest();
    EXPECT_EQ(pageNames(), (std::vector<std::string> { "Zones", "Lobby" }));
    answer(*ZAsyncUserInputDialog::ZgetExistingInstance(), "Ok");
    EXPECT_EQ(pageNames(), (std::vector<std::string> { "Zones", "Lobby" }));
    EXPECT_FALSE(ZisModalDialogResultListenerRegistered(pages));
}

TEST_F(ZMultiPageEditorPanelTest, theCollapsedPageListLeavesANarrowStripAndEachPageShowsAtTheSavedScale)
{
    auto& list = pages->ZgetPageList();
    window->click(*list.ZgetButton(ZPageSelectionDisplay::collapseButton));
    EXPECT_TRUE(list.ZisCollapsed());
    EXPECT_EQ(pages->ZgetLeftInset(), 20);
    EXPECT_EQ(list.getWidth(), 20);
    window->click(*list.ZgetButton(ZPageSelectionDisplay::expandButton));
    EXPECT_FALSE(list.ZisCollapsed());
    EXPECT_EQ(pages->ZgetLeftInset(), 140);

    device->ZgetEditingAttributes()->ZsetScale(0.5);
    list.ZselectPage(1);
    ASSERT_NE(pages->ZgetEditor(), nullptr);
    EXPECT_EQ(pages->ZgetEditor()->getTransform(), juce::AffineTransform::scale(0.5f));
}

TEST_F(ZMultiPageEditorPanelTest, pageOrderNamesAndSizesSurviveASaveAndReload)
{
    // Renamed, added, moved and resized through the panel, then saved.
    clickListButton(ZPageSelectionDisplay::renameButton);
    ASSERT_TRUE(promptShows<ZAsyncUserInputDialog>("Rename Page"));
    answerTextPrompt("Lobby", "Ok");
    clickListButton(ZPageSelectionDisplay::addButton);
    ASSERT_TRUE(promptShows<ZAsyncUserInputDialog>("Rename Page"));
    answerTextPrompt("Stage", "Ok");
    ASSERT_EQ(pages->ZgetCurrentPage(), 2);
    pages->ZpageMoved(0, page(2));
    ASSERT_EQ(pageNames(), (std::vector<std::string> { "Stage", "Lobby", "Zones" }));
    page(1)->ZsetContainerSize(1280, 800);

    const ZTempFolder folder;
    const auto file = folder.ZgetChildFile("pages.pjxml");
    ASSERT_TRUE(project->ZsaveProjectXML(file));
    juce::String lint;
    ASSERT_EQ(ZrunProcess({ "xmllint", "--noout", file.getFullPathName() }, lint), 0) << lint;
    EXPECT_EQ(xpath(file, "string(//*[@NAME='Lobby']/@DISPLAY_ORDER)"), "1");
    EXPECT_EQ(xpath(file, "string(//*[@NAME='Stage']/@DISPLAY_ORDER)"), "0");
    EXPECT_EQ(xpath(file, "string(//*[@NAME='Zones']/@DISPLAY_ORDER)"), "2");
    EXPECT_EQ(xpath(file, "string(//*[@NAME='Lobby']/@CONTAINER_WIDTH)"), "1280");
    EXPECT_EQ(xpath(file, "string(//*[@NAME='Lobby']/@CONTAINER_HEIGHT)"), "800");
    EXPECT_EQ(xpath(file, "string(//*[@NAME='Stage']/@CONTAINER_WIDTH)"), "699");

    auto reopened = ZModelTest::make<ZProjectContainer>(ZProjectContainer::definitionId);
    juce::String error;
    ASSERT_TRUE(reopened->ZloadProjectXML(file, error)) << error;
    auto* again = dynamic_cast<ZTolvenControlDevice*>(reopened->ZgetChildAt(0));
    ASSERT_NE(again, nullptr);
    std::vector<std::string> names;
    std::vector<juce::Point<int>> sizes;
    for (int i = 0; auto* reread = dynamic_cast<ZNamedContainer*>(childByOrder(*again, i)); ++i)
    {
        names.push_back(reread->ZgetName().toStdString());
        sizes.emplace_back(reread->ZgetContainerWidth(), reread->ZgetContainerHeight());
    }
    EXPECT_EQ(names, (std::vector<std::string> { "Stage", "Lobby", "Zones" }));
    EXPECT_EQ(sizes, (std::vector<juce::Point<int>> { { 699, 395 }, { 1280, 800 }, { 699, 395 } }));
}

TEST_F(ZMultiPageEditorPanelTest, aCANControllerAddsAndRenamesPanelsThroughItsOwnPrompt)
{
    top->ZcloseContainerEditorRequest(panelKey, device);
    auto controller = ZModelTest::make<ZCANControllerContainer>(ZCANControllerContainer::definitionId);
    ASSERT_NE(controller, nullptr);
    controller->ZsetName("CAN");
    ASSERT_NE(controller->ZcreateSpecificChild(ZgetCANPanelLayoutResource(0), "Hall", 0), nullptr);
    controller->ZrenumberDisplayOrder();
    top->ZeditContainerRequest(panelKey, 0, controller.get(), 0);
    pages = dynamic_cast<ZMultiPageEditorPanel*>(top->ZgetChildEditorPanel(panelKey));
    ASSERT_NE(pages, nullptr);
    auto& list = pages->ZgetPageList();
    EXPECT_EQ(list.ZgetButton(ZPageSelectionDisplay::addButton)->getButtonText(), ZgetUIText(868));
    EXPECT_EQ(list.ZgetButton(ZPageSelectionDisplay::renameButton)->getButtonText(), ZgetUIText(3));

    window->click(*list.ZgetButton(ZPageSelectionDisplay::addButton));
    ASSERT_TRUE(promptShows<ZAsyncCANPanelConfigDialog>("Rename Page"));
    auto* prompt = ZAsyncCANPanelConfigDialog::ZgetExistingInstance();
    EXPECT_EQ(prompt->ZgetNameField().getText(), "Panel 1");
    EXPECT_EQ(prompt->ZgetBusIdList().getSelectedId(), 2) << "the lowest free bus id, 1";
    EXPECT_EQ(pages->ZgetAwaitedDialog(), 103);
    answer(*prompt, "Ok");
    ASSERT_EQ(controller->ZgetNumChildren(), 2);
    auto* added = dynamic_cast<ZControlPanelCANContainer*>(childByOrder(*controller, 1));
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->ZgetName(), "Panel 1 (ID:1)");
    EXPECT_EQ(pages->ZgetCurrentPage(), 1);

    // The shown panel renamed with another bus id.
    window->click(*list.ZgetButton(ZPageSelectionDisplay::renameButton));
    ASSERT_TRUE(promptShows<ZAsyncCANPanelConfigDialog>("Rename Page"));
    EXPECT_EQ(prompt->ZgetNameField().getText(), "Panel 1");
    EXPECT_EQ(pages->ZgetAwaitedDialog(), 104);
    prompt->ZgetNameField().setText("Foyer", true);
    prompt->ZgetNameField().keyPressed(juce::KeyPress(juce::KeyPress::returnKey));
    prompt->ZgetBusIdList().setSelectedId(6, juce::sendNotificationSync);
    answer(*prompt, "Ok");
    EXPECT_EQ(added->ZgetName(), "Foyer (ID:5)");
    EXPECT_EQ(added->ZgetCANBusNumber(), 5);

    // Sixteen panels: message 427 and the limit, no prompt.
    for (int busId = 0; busId < 16; ++busId)
    {
        if (! controller->ZisCANBusIDFree((juce::uint8) busId))
            continue;
        ASSERT_NE(controller->ZcreateSpecificChild(ZgetCANPanelLayoutResource(1), "P" + juce::String(busId), busId),
                  nullptr);
    }
    ASSERT_EQ(controller->ZgetFreeCANBusID(), ZCANControllerContainer::noFreeCANBusID);
    alerts.shown.clear();
    window->click(*list.ZgetButton(ZPageSelectionDisplay::addButton));
    ASSERT_EQ(alerts.shown.size(), 1u);
    EXPECT_EQ(alerts.shown[0].text, ZgetMessageText(427) + "16");
    EXPECT_EQ(pages->ZgetAwaitedDialog(), 0);
    EXPECT_FALSE(prompt->isShowing());
    top->ZcloseContainerEditorRequest(panelKey, controller.get());
}

TEST_F(ZMultiPageEditorPanelTest, aRoomControllerKeepsItsLedPanelFirstAndUnchangeable)
{
    auto* room = project->ZadoptChild(
        ZModelTest::make<ZLobrateControlDevice>(ZLobrateControlDevice::definitionId, project.get()));
    ASSERT_NE(room, nullptr);
    ASSERT_NE(room->ZcreateDefaultChild(), nullptr);
    room->ZrenumberDisplayOrder();
    ASSERT_EQ(room->ZgetNumChildren(), 2) << "the LED panel and the first page";
    auto* led = dynamic_cast<ZTouchLEDPanelContainer*>(childByOrder(*room, 0));
    ASSERT_NE(led, nullptr);
    auto* second = childByOrder(*room, 1);
    ASSERT_NE(second, nullptr);

    const int key = ZEditorPanel::ZchildKey(0, room->ZgetCompID());
    top->ZeditContainerRequest(room->ZgetCompID(), 0, room, 0);
    auto* roomPages = dynamic_cast<ZMultiPageLobrateEditorPanel*>(top->ZgetChildEditorPanel(key));
    ASSERT_NE(roomPages, nullptr);
    ASSERT_EQ(roomPages->ZgetPageCount(), 2);
    auto& list = roomPages->ZgetPageList();
    auto enabled = [&list](ZPageSelectionDisplay::ButtonKind kind) { return list.ZgetButton(kind)->isEnabled(); };

    // The LED panel shown: none of its change buttons answers.
    EXPECT_EQ(roomPages->ZgetCurrentPage(), 0);
    EXPECT_FALSE(enabled(ZPageSelectionDisplay::renameButton));
    EXPECT_FALSE(enabled(ZPageSelectionDisplay::deleteButton));
    EXPECT_FALSE(enabled(ZPageSelectionDisplay::resizePanelButton));
    EXPECT_TRUE(enabled(ZPageSelectionDisplay::addButton));

    // The second page: renamed and resized, but not deleted below the limit of two pages.
    list.ZselectPage(1);
    EXPECT_EQ(roomPages->ZgetCurrentPage(), 1);
    EXPECT_TRUE(enabled(ZPageSelectionDisplay::renameButton));
    EXPECT_TRUE(enabled(ZPageSelectionDisplay::resizePanelButton));
    EXPECT_FALSE(enabled(ZPageSelectionDisplay::deleteButton));

    // Nothing takes the LED panel's place, and the LED panel stays where it is.
    room->ZsetModifiedFlag(false);
    roomPages->ZpageMoved(0, second);
    roomPages->ZpageMoved(2, led);
    EXPECT_EQ(childByOrder(*room, 0), static_cast<ZBaseObject*>(led));
    EXPECT_EQ(childByOrder(*room, 1), second);
    EXPECT_FALSE(room->ZisModified());
    EXPECT_EQ(roomPages->ZgetCurrentPage(), 1);
    top->ZcloseContainerEditorRequest(room->ZgetCompID(), room);
}

// The second page's entry dragged with the pointer onto the first place: a control device's pages
// change places; a room controller's LED panel keeps the first place and nothing changes.
TEST_F(ZMultiPageEditorPanelTest, aPageDraggedOntoTheFirstPlaceMovesExceptOntoARoomControllersLedPanel)
{
    auto* room = project->ZadoptChild(
        ZModelTest::make<ZLobrateControlDevice>(ZLobrateControlDevice::definitionId, project.get()));
    ASSERT_NE(room, nullptr);
    ASSERT_NE(room->ZcreateDefaultChild(), nullptr);
    room->ZrenumberDisplayOrder();
    top->ZeditContainerRequest(room->ZgetCompID(), 0, room, 0);
    auto* roomPages = dynamic_cast<ZMultiPageLobrateEditorPanel*>(
        top->ZgetChildEditorPanel(ZEditorPanel::ZchildKey(0, room->ZgetCompID())));
    ASSERT_NE(roomPages, nullptr);

    struct Case
    {
        const char* name;
        ZMultiPageEditorPanel* panel;
        ZTolvenControlDevice* pagesOf;
        bool moves;
    };
    for (const auto& c :
         { Case { "control device", pages, device, true }, Case { "room controller", roomPages, room, false } })
    {
        SCOPED_TRACE(c.name);
        c.panel->toFront(false);
        ZWidgetTest::settle();
        auto* firstPage = childByOrder(*c.pagesOf, 0);
        auto* secondPage = childByOrder(*c.pagesOf, 1);
        ASSERT_TRUE(firstPage != nullptr && secondPage != nullptr);
        c.pagesOf->ZsetModifiedFlag(false);

        auto& list = c.panel->ZgetPageList();
        ASSERT_TRUE(list.isShowing());
        ZPageListDrag::dragEntry(*window, list, 1, list, ZPageListDrag::rowCentre(list, 0) - juce::Point<int>(0, 4));

        EXPECT_EQ(childByOrder(*c.pagesOf, 0), c.moves ? secondPage : firstPage);
        EXPECT_EQ(childByOrder(*c.pagesOf, 1), c.moves ? firstPage : secondPage);
        EXPECT_EQ(c.pagesOf->ZisModified(), c.moves);
    }
    top->ZcloseContainerEditorRequest(room->ZgetCompID(), room);
}

//==============================================================================
TEST_F(ZMultiPageEditorPanelTest, aSiteMasterShowsItsWebPagesScheduleAndControlListUnderThreeTabs)
{
    ZComponentSelectionDisplay library(ZDefinitionLibraryManager::Zget());
    ZsetSharedComponentLibrary(&library);
    struct SharedLibraryGone
    {
        ~SharedLibraryGone() { ZsetSharedComponentLibrary(nullptr); }
    } gone;

    auto* siteMaster = project->ZadoptChild(ZModelTest::make<ZQuarvineSMDevice>(700070, project.get()));
    ASSERT_NE(siteMaster, nullptr);
    ASSERT_NE(siteMaster->ZcreateDefaultChild(), nullptr);
    top->ZeditContainerRequest(siteMaster->ZgetCompID(), 0, siteMaster, 0);
    const int key = ZEditorPanel::ZchildKey(0, siteMaster->ZgetCompID());
    auto* site = dynamic_cast<ZSiteManagerEditorPanel*>(top->ZgetChildEditorPanel(key));
    ASSERT_NE(site, nullptr);
    site->ZsetBoundsInsideParent(20, 20, 700, 500);
    ZWidgetTest::settle();
    ZWindowTest::Window::writeSnapshot(*window, "site-manager-panel");

    // The web pages first, beside the page list, under the tab bar.
    EXPECT_EQ(site->ZgetCurrentTab(), ZSiteManagerEditorPanel::webPagesTab);
    EXPECT_EQ(site->ZgetPagesContainer(), static_cast<ZBaseContainer*>(siteMaster->ZgetWebServerContainer()));
    EXPECT_EQ(site->ZgetPageCount(), 1);
    ASSERT_NE(site->ZgetEditor(), nullptr);
    EXPECT_EQ(site->ZgetEditor()->ZgetDisplayedContainer()->ZasObject(),
              childByOrder(*siteMaster->ZgetWebServerContainer(), 0));
    EXPECT_EQ(site->ZgetScheduleContainer(), siteMaster->ZgetScheduleContainer());
    EXPECT_EQ(site->ZgetThirdPartyContainer(), siteMaster->ZgetThirdPartyControlContainer());
    ASSERT_NE(site->ZgetSchedulerEditor(), nullptr);
    ASSERT_NE(site->ZgetThirdPartyEditor(), nullptr);
    const int t = site->ZgetTitleBarHeight();
    EXPECT_EQ(site->ZgetTabBar().getBounds(), juce::Rectangle<int>(2, t + 2, 696, 25));
    EXPECT_TRUE(site->ZgetPageList().isVisible());
    EXPECT_EQ(site->ZgetPageList().getY(), t + 25 + 2);
    EXPECT_EQ(site->ZgetLeftInset(), 140);

    auto& tabs = site->ZgetTabBar().getTabbedButtonBar();
    // Each tab clicked with the pointer: its editor, the page list hidden or shown, its library.
    window->click(*tabs.getTabButton(1));
    EXPECT_EQ(site->ZgetCurrentTab(), ZSiteManagerEditorPanel::schedulerTab);
    EXPECT_EQ(site->ZgetEditor(), static_cast<ZSelectableDisplay*>(site->ZgetSchedulerEditor()));
    EXPECT_FALSE(site->ZgetPageList().isVisible());
    EXPECT_EQ(site->ZgetLeftInset(), 0);
    EXPECT_EQ(library.ZgetLibraryKind(), ZComponentSelectionDisplay::projectPresetLibrary);
    EXPECT_GE(siteMaster->ZgetScheduleContainer()->ZgetContainerHeight(), 500 - t - 29)
        << "the schedule fills the panel";
    EXPECT_TRUE(site->ZgetSchedulerEditor()->ZgetTable().isShowing());
    ZWindowTest::Window::writeSnapshot(*window, "site-manager-scheduler");

    window->click(*tabs.getTabButton(2));
    EXPECT_EQ(site->ZgetCurrentTab(), ZSiteManagerEditorPanel::thirdPartyTab);
    EXPECT_EQ(site->ZgetEditor(), static_cast<ZSelectableDisplay*>(site->ZgetThirdPartyEditor()));
    EXPECT_EQ(library.ZgetLibraryKind(), ZComponentSelectionDisplay::noLibrary);

    window->click(*tabs.getTabButton(0));
    EXPECT_EQ(site->ZgetCurrentTab(), ZSiteManagerEditorPanel::webPagesTab);
    ASSERT_NE(site->ZgetEditor(), nullptr);
    EXPECT_EQ(site->ZgetEditor()->ZgetDisplayedContainer()->ZasObject(),
              childByOrder(*siteMaster->ZgetWebServerContainer(), 0));
    EXPECT_TRUE(site->ZgetPageList().isVisible());
    EXPECT_EQ(site->ZgetLeftInset(), 140);
    EXPECT_EQ(library.ZgetLibraryKind(), ZComponentSelectionDisplay::panelControlLibrary);

    // The current tab selected again still gives its library.
    const struct
    {
        int tab, kind;
    } again[] = { { 0, ZComponentSelectionDisplay::panelControlLibrary },
                  { 1, ZComponentSelectionDisplay::projectPresetLibrary },
                  { 2, ZComponentSelectionDisplay::noLibrary } };
    for (const auto& c : again)
    {
        SCOPED_TRACE(c.tab);
        site->ZtabSelected(c.tab);
        library.ZsetLibraryKind(ZComponentSelectionDisplay::dspModuleLibrary);
        site->ZtabSelected(c.tab);
        EXPECT_EQ(site->ZgetCurrentTab(), c.tab);
        EXPECT_EQ(library.ZgetLibraryKind(), c.kind);
    }

    // On line the page list is locked and the list editors not shown are not editable either.
    site->ZtabSelected(ZSiteManagerEditorPanel::webPagesTab);
    site->ZsetOnlineMode(1, 0, nullptr);
    EXPECT_TRUE(site->ZgetPageList().ZisLocked());
    EXPECT_FALSE(site->ZgetSchedulerEditor()->ZisEditable());
    EXPECT_FALSE(site->ZgetThirdPartyEditor()->ZisEditable());
    site->ZsetOnlineMode(0, 0, nullptr);
    EXPECT_FALSE(site->ZgetPageList().ZisLocked());
    EXPECT_TRUE(site->ZgetSchedulerEditor()->ZisEditable());
    top->ZcloseContainerEditorRequest(siteMaster->ZgetCompID(), siteMaster);
}

TEST_F(ZMultiPageEditorPanelTest, aSiteManagerPanelOverAnotherContainerStaysEmptyAndSaysWhy)
{
    ZMainWindowTest::EditableContainer other("Other", 300, 200, ZEditorPanel::siteManagerPanel);
    ZLogCapture log;
    top->ZeditContainerRequest(77, 0, &other, 0);
    auto* site = dynamic_cast<ZSiteManagerEditorPanel*>(top->ZgetChildEditorPanel(77));
    ASSERT_NE(site, nullptr);
    EXPECT_TRUE(ZMainWindowTest::logged(
        log, "ZSiteManagerEditorPanel::ZsetSiteManagerEditors. Invalid container object! Abort."));
    EXPECT_EQ(site->ZgetPageCount(), 0);
    EXPECT_EQ(site->ZgetEditor(), nullptr);
    EXPECT_EQ(site->ZgetSchedulerEditor(), nullptr);
    EXPECT_EQ(site->ZgetThirdPartyEditor(), nullptr);
    site->ZtabSelected(ZSiteManagerEditorPanel::schedulerTab);
    EXPECT_EQ(site->ZgetEditor(), nullptr);
    top->ZcloseContainerEditorRequest(77, &other);
}
} // namespace ZMultiPageEditorPanelTests
