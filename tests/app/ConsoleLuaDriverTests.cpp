#include "ZTestSupport.h"
#include "app/Console.h"
#include "app/ConsoleWindow.h"
#include "app/ZConsoleTestSupport.h"
#include "definitions/ZDefinitionLibraryManager.h"
#include "definitions/ZLuaDeviceDriverDefinition.h"
#include "dialogs/ZConsoleDeviceIPMappingDialog.h"
#include "dialogs/ZConsoleLuaDriverBuilderDialog.h"
#include "dialogs/ZConsoleLuaDriverListScreen.h"
#include "dialogs/ZLuaDriverTestLibrary.h" // tests/dialogs
#include "gui/ZLuaEditorTitleBar.h"
#include "gui/ZWidgetTestSupport.h" // tests/gui
#include "lua/ZLuaDeviceDriverManager.h"
#include "mainwindow/ZLuaDriverEditorPanel.h"
#include "model/ZLuaDriverContainer.h"
#include "model/ZNamedComponent.h"

#include <gtest/gtest.h>

namespace
{
namespace Library = ZLuaDriverTestLibrary;
using Dialog = ZConsoleLuaDriverBuilderDialog;

class ConsoleLuaDriverTest : public ZConsoleWindowTest
{
protected:
    void SetUp() override
    {
        ZConsoleWindowTest::SetUp();
        if (IsSkipped())
            return;
        window = ZstartedConsoleWindow();
        console = window->ZgetConsole();
        ASSERT_NE(console, nullptr);
        ZresetHighestCustomLuaDriverIDForTests();
        Library::cacheFolder().createDirectory();
    }

    void TearDown() override
    {
        if (auto* dialog = Dialog::ZgetExistingInstance())
        {
            dialog->ZleaveModalState();
            // Its result is posted: heard here, not by whichever test pumps messages next.
            ZpumpMessages(200);
        }
        // A driver left open would ask its save question at shutdown.
        if (console != nullptr && console->ZgetCurrentLuaDriver() != nullptr)
        {
            ZScriptedAlerts answers;
            answers.ZqueueAnswer(2);
            console->ZcloseLuaDriver();
        }
        window.reset();
        ZDefinitionLibraryManager::Zget().ZclearDefinitionLibraries();
        ZresetHighestCustomLuaDriverIDForTests();
    }

    bool saveButtonShown() const
    {
        auto* bar = console->ZgetLuaDriverEditorPanel()->ZgetLuaTitleBar();
        auto* save = bar != nullptr ? bar->ZgetEditorButton(ZTitleBar::saveButton) : nullptr;
        return save != nullptr && save->getParentComponent() == bar && save->isVisible();
    }

    std::unique_ptr<ConsoleWindow> window;
    Console* console = nullptr;
};
} // namespace

// The driver list command (network view only) shows the library; "Create Custom Device Driver"
// opens a new driver with its "Page 1" in the driver view with three tabs; saving lists it as a
// custom, installed driver and raises the highest custom id; closing goes back to the network view.
TEST_F(ConsoleLuaDriverTest, aNewDriverFromTheListIsEditedSavedIntoTheLibraryAndClosed)
{
    ZScriptedAlerts alerts;
    ASSERT_TRUE(console->perform(juce::ApplicationCommandTarget::InvocationInfo(Console::luaDriverListCommand)));
    auto* dialog = Dialog::ZgetExistingInstance();
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(ZpumpMessagesUntil([dialog] { return dialog->isShowing(); }, 5000));
    dialog->ZgetListScreen().ZgetCreateButton().triggerClick();
    ASSERT_TRUE(ZpumpMessagesUntil([this] { return console->ZgetCurrentView() == Console::luaDriverView; }, 10000));

    auto* panel = console->ZgetLuaDriverEditorPanel();
    auto* driver = console->ZgetCurrentLuaDriver();
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(driver, nullptr);
    EXPECT_TRUE(panel->isVisible());
    EXPECT_EQ(driver->ZgetDriverID(), ZLuaDeviceDriverDefinition::firstCustomID + 1);
    EXPECT_EQ(panel->ZgetTabBar().getNumTabs(), 3);
    EXPECT_EQ(panel->ZgetTabBar().getTabNames(),
              juce::StringArray({ "Lua Driver", "Driver Script", "Driver Control Interface" }));
    EXPECT_EQ(panel->ZgetCurrentTab(), ZLuaDriverEditorPanel::driverTab);
    EXPECT_NE(panel->ZgetDriverEditor(), nullptr);
    EXPECT_NE(panel->ZgetScriptEditor(), nullptr);
    EXPECT_EQ(panel->ZgetPageCount(), 1);
    int iterator = 0;
    auto* page = dynamic_cast<ZNamedComponent*>(driver->ZgetNextChild(iterator));
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->ZgetName(), "Page 1");
    EXPECT_TRUE(driver->ZisModified());
    EXPECT_TRUE(saveButtonShown());
    juce::ApplicationCommandInfo info(Console::luaDriverListCommand);
    console->getCommandInfo(Console::luaDriverListCommand, info);
    EXPECT_NE(info.flags & juce::ApplicationCommandInfo::isDisabled, 0) << "the list only from the network view";

    panel->ZtitleButtonActionHandler(ZTitleBar::saveButton);
    const int id = driver->ZgetDriverID();
    EXPECT_TRUE(juce::File(ZLuaDeviceDriverDefinition::ZgetCacheFilePath(id)).existsAsFile());
    auto* saved = ZDefinitionLibraryManager::Zget().ZgetLuaDeviceDriverDefinition(id);
    ASSERT_NE(saved, nullptr);
    EXPECT_TRUE(saved->ZisCacheFileValid());
    EXPECT_EQ(ZgetNextCustomLuaDriverID(), (std::uint32_t) id + 1);
    EXPECT_FALSE(driver->ZisModified());
    EXPECT_FALSE(saveButtonShown());

    EXPECT_TRUE(console->ZcloseLuaDriver());
    EXPECT_TRUE(alerts.shown.empty());
    EXPECT_EQ(console->ZgetLuaDriverEditorPanel(), nullptr);
    EXPECT_EQ(console->ZgetCurrentView(), Console::networkView);

    // The list shows the saved driver as a custom, installed one.
    dialog->Zreset();
    auto& list = dialog->ZgetListScreen();
    EXPECT_NE(list.ZgetRowOf(id), -1);
}

// Copying twice without saving gives both copies the same new id; the modified first copy is
// closed through its save question (message 435) before the second opens.
TEST_F(ConsoleLuaDriverTest, twoUnsavedCopiesShareTheNextIdAndTheFirstIsClosedWithItsQuestion)
{
    Library::installCached(4500040, "Shade");
    const int next = (int) ZgetNextCustomLuaDriverID();
    ZScriptedAlerts alerts;

    ASSERT_TRUE(console->ZopenLuaDriver(Dialog::copyAction, 4500040));
    EXPECT_EQ(console->ZgetCurrentLuaDriver()->ZgetDriverID(), next);
    EXPECT_NE(console->ZgetCurrentLuaDriver()->ZgetDriverName(), "Shade") << "renamed through the name table";
    EXPECT_TRUE(console->ZgetCurrentLuaDriver()->ZisModified());

    alerts.ZqueueAnswer(0);
    EXPECT_FALSE(console->ZopenLuaDriver(Dialog::copyAction, 4500040)) << "Cancel keeps the first copy";
    ASSERT_EQ(alerts.shown.size(), 1u);
    EXPECT_EQ(alerts.shown[0].text, "Do you wish to save any changes to the Lua driver before closing?");

    alerts.ZqueueAnswer(2);
    ASSERT_TRUE(console->ZopenLuaDriver(Dialog::copyAction, 4500040));
    EXPECT_EQ(console->ZgetCurrentLuaDriver()->ZgetDriverID(), next);
    EXPECT_FALSE(juce::File(ZLuaDeviceDriverDefinition::ZgetCacheFilePath(next)).exists());
}

// The panel's close button on a modified driver asks message 435: Cancel keeps it, No closes it
// and shows the driver list again; shutdown closes an open driver through the same question.
TEST_F(ConsoleLuaDriverTest, closingAModifiedDriverAsksAndTheListComesBack)
{
    Library::installCached(4500041, "Lift");
    ASSERT_TRUE(console->ZopenLuaDriver(Dialog::editAction, 4500041));
    console->ZshowLuaDriverView();
    EXPECT_FALSE(saveButtonShown()) << "an unchanged driver has nothing to save";
    console->ZgetCurrentLuaDriver()->ZsetDriverDescription("Lift of the hall");

    ZScriptedAlerts alerts;
    alerts.ZqueueAnswer(0);
    auto* panel = console->ZgetLuaDriverEditorPanel();
    panel->ZtitleButtonActionHandler(ZTitleBar::closeButton);
    ASSERT_EQ(alerts.shown.size(), 1u);
    EXPECT_EQ(alerts.shown[0].text, "Do you wish to save any changes to the Lua driver before closing?");
    EXPECT_NE(console->ZgetLuaDriverEditorPanel(), nullptr);

    alerts.ZqueueAnswer(2);
    panel->ZtitleButtonActionHandler(ZTitleBar::closeButton);
    EXPECT_EQ(console->ZgetLuaDriverEditorPanel(), nullptr);
    EXPECT_EQ(console->ZgetCurrentView(), Console::networkView);
    auto* dialog = Dialog::ZgetExistingInstance();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(ZpumpMessagesUntil([dialog] { return dialog->isShowing(); }, 5000));
    dialog->ZleaveModalState();
    ZWidgetTest::settle();

    EXPECT_FALSE(console->ZcloseLuaDriver());
    EXPECT_EQ(alerts.shown.back().text, "Cannot find Lua Driver to save. Please retry.");

    ASSERT_TRUE(console->ZopenLuaDriver(Dialog::editAction, 4500041));
    console->ZgetCurrentLuaDriver()->ZsetDriverDescription("Lift again");
    alerts.ZqueueAnswer(0);
    EXPECT_FALSE(console->ZbeginShutdown());
    alerts.ZqueueAnswer(2);
    EXPECT_TRUE(console->ZbeginShutdown());
    EXPECT_EQ(console->ZgetCurrentLuaDriver(), nullptr);
}

// A driver under test refuses the shutdown (message 436); the panel's close button closes it and
// leaves no running driver.
TEST_F(ConsoleLuaDriverTest, aDriverUnderTestRefusesShutdownAndStopsWithItsPanel)
{
    Library::installCached(4500042, "Screen");
    ASSERT_TRUE(console->ZopenLuaDriver(Dialog::editAction, 4500042));
    console->ZshowLuaDriverView();
    auto* panel = console->ZgetLuaDriverEditorPanel();
    panel->zgoOnline(true);
    auto* ipDialog = ZConsoleDeviceIPMappingDialog::ZgetExistingInstance();
    ASSERT_NE(ipDialog, nullptr);
    ASSERT_TRUE(ZpumpMessagesUntil([ipDialog] { return ipDialog->ZgetDialogWindow() != nullptr; }));
    auto& field = ipDialog->page().ZgetIPEditor();
    field.setText({}, juce::dontSendNotification);
    ZWidgetTest::typeInto(field, "10.77.0.2");
    ZWidgetTest::press(field, juce::KeyPress::returnKey);
    ipDialog->ZgetOkButton().triggerClick();
    ASSERT_TRUE(ZpumpMessagesUntil([panel] { return panel->ZisOnline(); }, 10000));
    auto& drivers = *ZLuaDeviceDriverManager::ZgetInstance();
    EXPECT_EQ(drivers.ZgetDriverCount(), 1);

    ZScriptedAlerts alerts;
    EXPECT_FALSE(console->ZbeginShutdown());
    ASSERT_EQ(alerts.shown.size(), 1u);
    EXPECT_TRUE(alerts.shown[0].text.startsWith("Lua Driver is in ONLINE testing mode, you cannot close the driver."));

    panel->ZtitleButtonActionHandler(ZTitleBar::closeButton);
    EXPECT_EQ(console->ZgetLuaDriverEditorPanel(), nullptr);
    EXPECT_EQ(drivers.ZgetDriverCount(), 0);
    ZConsoleDeviceIPMappingDialog::ZdeleteInstance();
    // A stopped driver's timer is deleted on the message thread.
    ZpumpMessages(1);
}
