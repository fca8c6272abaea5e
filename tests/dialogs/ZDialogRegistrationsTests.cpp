#include "ZControlDialogTestSupport.h"
#include "dialogs/ZConsole3rdPartyControlConfigDialog.h"
#include "dialogs/ZConsole3rdPartyDialog.h"
#include "dialogs/ZConsoleGenericControlDialog.h"
#include "dialogs/ZConsoleNativeControlStringDialog.h"
#include "dialogs/ZDialogRegistrations.h"
#include "dspdata/ZDSP3rdPartyParameterID.h"
#include "dspdata/ZDSPGenericParameterID.h"
#include "gui/ZRealInputSupport.h"
#include "gui/controls/ZGUIControlTestSupport.h"

#include <gtest/gtest.h>

// The widget views reach the real dialogs through the requests that dialogs/ installs at start-up.
namespace
{
using namespace ZControlDialogTest;
using namespace ZGUIControlTest;

class ZDialogRegistrationsFocusTest : public ControlDialogFocusTest
{
protected:
    void SetUp() override
    {
        ControlDialogFocusTest::SetUp();
        if (IsSkipped())
            return;
        ZregisterDialogClasses(ZObjectFactory::Zget());
    }

    void TearDown() override
    {
        ZConsoleNativeControlStringDialog::ZdeleteInstance();
        ZConsoleGenericControlDialog::ZdeleteInstance();
        ZConsole3rdPartyDialog::ZdeleteInstance();
        ZConsole3rdPartyControlConfigDialog::ZdeleteInstance();
        ZpumpMessages(200); // a window closed by a deletion reports its cancel on the next message
        ControlDialogFocusTest::TearDown();
    }

    ControlScene scene;
};

TEST_F(ZDialogRegistrationsFocusTest, theNativeStringItemOpensTheRealDialogPreparedForTheModel)
{
    auto* control = scene.addControl(gainParameterXml(gainParameter));
    ASSERT_NE(control, nullptr);
    auto* view = scene.show<DetailConfigView>(control, 1);
    ASSERT_NE(view, nullptr);
    scene.listener.selection.add(view);

    juce::PopupMenu menu;
    ASSERT_TRUE(view->ZfillPopupMenu(menu));
    juce::PopupMenu::MenuItemIterator it(menu);
    ASSERT_TRUE(it.next());
    EXPECT_EQ(it.getItem().itemID, ZGUIControlComponent::nativeControlStringItem);
    EXPECT_TRUE(it.getItem().isEnabled) << "the real dialog is installed";

    view->ZperformPopupAction(ZGUIControlComponent::nativeControlStringItem);
    auto* dialog = ZConsoleNativeControlStringDialog::ZgetInstance();
    ASSERT_TRUE(ZGUITest::waitUntilOnScreen(*dialog));
    EXPECT_TRUE(dialog->page().ZisReadSectionShown()) << "prepared for the control";
    EXPECT_FALSE(ZisModalDialogResultListenerRegistered(view)) << "the view does not wait for this one";

    ASSERT_TRUE(closeBy(*dialog, nullptr, dialog->page(), CloseBy::closeRequest));
    EXPECT_EQ(waitForClose(*dialog), std::make_optional(std::make_pair(6, 1)));
    EXPECT_TRUE(view->results.empty());
}

TEST_F(ZDialogRegistrationsFocusTest, detailConfigOfAGenericBindingOpensTheRealGenericDialogAndHearsItsCloseOnce)
{
    ScopedSuperUser superUser(true);
    auto* control = scene.addControl(gainParameterXml(gainParameter));
    ASSERT_NE(control, nullptr);
    control->ZcreateGenericParameter();
    auto* generic = dynamic_cast<ZDSPGenericParameterID*>(control->ZgetParameter(0));
    ASSERT_NE(generic, nullptr);
    generic->ZsetIPAddress("10.77.0.2");
    auto* view = scene.show<DetailConfigView>(control, 0);
    ASSERT_NE(view, nullptr);

    ASSERT_TRUE(view->ZsetPropertyValue(ZGUIControlComponent::detailConfigRow, juce::var(true)));
    auto* dialog = ZConsoleGenericControlDialog::ZgetInstance();
    ASSERT_TRUE(ZGUITest::waitUntilOnScreen(*dialog));
    EXPECT_EQ(dialog->page().ZgetIPEditor().getText(), "10.77.0.2") << "prepared for the control";
    EXPECT_TRUE(ZisModalDialogResultListenerRegistered(view));

    control->ZsetModifiedFlag(false);
    ASSERT_TRUE(closeBy(*dialog, nullptr, dialog->page(), CloseBy::closeRequest));
    EXPECT_EQ(waitForClose(*dialog), std::make_optional(std::make_pair(5, 1)));
    EXPECT_EQ(view->results, (std::vector<std::pair<int, int>> { { 5, 1 } }));
    EXPECT_FALSE(ZisModalDialogResultListenerRegistered(view));
    EXPECT_FALSE(control->ZisModified()) << "cancelled";
}

TEST_F(ZDialogRegistrationsFocusTest, detailConfigOfA3rdPartyBindingOpensTheRealElementDialogWithTheViewsUse)
{
    auto* control = scene.addControl(gainParameterXml(gainParameter));
    ASSERT_NE(control, nullptr);
    control->ZcreateThirdPartyParameter();
    auto* thirdParty = dynamic_cast<ZDSP3rdPartyParameterID*>(control->ZgetParameter(0));
    ASSERT_NE(thirdParty, nullptr);
    thirdParty->ZsetIPAddress("10.77.0.2");
    auto* view = scene.show<DetailConfigView>(control, 0);
    ASSERT_NE(view, nullptr);
    view->reading = true;
    view->writing = false; // a meter reads only

    ASSERT_TRUE(view->ZsetPropertyValue(ZGUIControlComponent::detailConfigRow, juce::var(true)));
    auto* dialog = ZConsole3rdPartyDialog::ZgetInstance();
    ASSERT_TRUE(ZGUITest::waitUntilOnScreen(*dialog));
    EXPECT_EQ(dialog->ZgetDialogWindow()->getName(), ZgetUIText(427));
    auto& page = dialog->page();
    EXPECT_EQ(page.ZgetEditor(ZConsole3rdPartyScreen::Field::ip).getText(), "10.77.0.2") << "prepared for the control";
    EXPECT_FALSE(page.ZgetWriteToggle().isEnabled()) << "the view does not write";
    EXPECT_TRUE(page.ZgetReadToggle().isEnabled());

    control->ZsetModifiedFlag(false);
    ASSERT_TRUE(ZGUITest::clickCentre(dialog->ZgetOkButton()));
    EXPECT_EQ(waitForClose(*dialog), std::make_optional(std::make_pair(4, 0)));
    EXPECT_EQ(view->results, (std::vector<std::pair<int, int>> { { 4, 0 } }));
    EXPECT_TRUE(control->ZisModified());
}

TEST_F(ZDialogRegistrationsFocusTest, theCreateNameItemIsOfferedAndOpensTheRealConfigDialog)
{
    auto* control = scene.addControl(gainParameterXml(gainParameter));
    ASSERT_NE(control, nullptr);
    scene.bindOffline(*control);
    auto* view = scene.show<DetailConfigView>(control, 1);
    ASSERT_NE(view, nullptr);
    scene.listener.selection.add(view);

    juce::PopupMenu menu;
    ASSERT_TRUE(view->ZfillPopupMenu(menu));
    bool offered = false;
    for (juce::PopupMenu::MenuItemIterator it(menu, true); it.next();)
        if (it.getItem().itemID == ZGUIControlComponent::createThirdPartyNameItem)
            offered = it.getItem().isEnabled;
    EXPECT_TRUE(offered) << "the real dialog is installed";

    view->ZperformPopupAction(ZGUIControlComponent::createThirdPartyNameItem);
    auto* dialog = ZConsole3rdPartyControlConfigDialog::ZgetInstance();
    ASSERT_TRUE(ZGUITest::waitUntilOnScreen(*dialog));
    EXPECT_EQ(dialog->ZgetDialogWindow()->getName(), ZgetUIText(477));
    EXPECT_EQ(dialog->page().ZgetModel().ZgetControl(), control);
    ASSERT_TRUE(closeBy(*dialog, dialog->ZgetCancelButton(), dialog->page(), CloseBy::escape));
    EXPECT_EQ(waitForClose(*dialog), std::make_optional(std::make_pair(2, 0)));
    EXPECT_EQ(view->results, (std::vector<std::pair<int, int>> { { 2, 0 } }));
}
} // namespace
