#include "ZControlDialogTestSupport.h"
#include "dialogs/ZConsoleGenericControlDialog.h"
#include "dialogs/ZConsoleNativeControlStringDialog.h"
#include "dialogs/ZDialogRegistrations.h"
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
} // namespace
