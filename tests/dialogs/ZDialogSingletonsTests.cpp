#include "ZDialogTestSupport.h"
#include "dialogs/ZAboutDialog.h"
#include "dialogs/ZAboutScreen.h"
#include "dialogs/ZConsoleDeviceIPMappingDialog.h"
#include "dialogs/ZConsoleDocumentDataDialog.h"
#include "dialogs/ZConsoleGenericControlDialog.h"
#include "dialogs/ZConsoleLanguageSetupDialog.h"
#include "dialogs/ZConsoleNativeControlStringDialog.h"
#include "dialogs/ZConsoleProjectPasswordDialog.h"
#include "dialogs/ZConsoleRegionSetupDialog.h"
#include "dialogs/ZConsoleStartUpDialog.h"
#include "dialogs/ZConsoleWanDeviceDialog.h"
#include "dialogs/ZNetworkInterfaceSelectionDialog.h"
#include "dialogs/ZNetworkInterfaceSelectionScreen.h"
#include "gui/ZConsoleDialogSweep.h"
#include "gui/ZScrollWindow.h"

#include <gtest/gtest.h>

namespace
{
/** Writes down the names of the components it watches as they are deleted. */
class DeletionOrder final : public juce::ComponentListener
{
public:
    void watch(juce::Component& component, const juce::String& name)
    {
        component.setName(name);
        component.addComponentListener(this);
    }

    void componentBeingDeleted(juce::Component& component) override { deleted.add(component.getName()); }

    juce::StringArray deleted;
};

TEST(ZConsoleDialogs, areMadeOnceAndDeletedByTheSweepInTheirSlotOrder)
{
    ZDIALOG_TEST_NEEDS_DISPLAY();
    // Made out of slot order: the sweep's order is the table's, not the order of making.
    auto* wan = ZConsoleWanDeviceDialog::ZgetInstance();
    auto* about = ZAboutDialog::ZgetInstance();
    auto* interfaces = ZNetworkInterfaceSelectionDialog::ZgetInstance();
    auto* language = ZConsoleLanguageSetupDialog::ZgetInstance();
    auto* startUp = ZConsoleStartUpDialog::ZgetInstance();
    auto* region = ZConsoleRegionSetupDialog::ZgetInstance();
    auto* native = ZConsoleNativeControlStringDialog::ZgetInstance();
    auto* generic = ZConsoleGenericControlDialog::ZgetInstance();
    auto* ipMapping = ZConsoleDeviceIPMappingDialog::ZgetInstance();
    auto* password = ZConsoleProjectPasswordDialog::ZgetInstance();
    auto* documentData = ZConsoleDocumentDataDialog::ZgetInstance();
    EXPECT_EQ(ZAboutDialog::ZgetInstance(), about) << "one instance for the run";
    EXPECT_EQ(static_cast<juce::Component*>(ZAboutDialog::ZgetScreen()),
              about->ZgetScrollWindow().getViewedComponent());
    EXPECT_EQ(static_cast<juce::Component*>(ZNetworkInterfaceSelectionDialog::ZgetScreen()),
              interfaces->ZgetScrollWindow().getViewedComponent());

    DeletionOrder order;
    order.watch(*about, "about");
    order.watch(*interfaces, "interfaces");
    order.watch(*language, "language");
    order.watch(*startUp, "start-up");
    order.watch(*region, "region");
    order.watch(*native, "native strings");
    order.watch(*generic, "generic control");
    order.watch(*ipMapping, "IP mapping");
    order.watch(*wan, "remote device");
    order.watch(*password, "password");
    order.watch(*documentData, "document data");
    EXPECT_EQ(ZConsoleProjectPasswordDialog::ZgetScreen(), &password->page());
    EXPECT_EQ(ZConsoleDocumentDataDialog::ZgetScreen(), &documentData->page());
    EXPECT_NE(ZConsoleWanDeviceDialog::ZgetScreen(), nullptr);
    EXPECT_EQ(ZConsoleDeviceIPMappingDialog::ZgetScreen(), &ipMapping->page());
    ZdestroyConsoleDialogs();

    EXPECT_EQ(order.deleted,
              juce::StringArray({ "start-up", "region", "language", "about", "IP mapping", "document data",
                                  "interfaces", "password", "generic control", "native strings", "remote device" }));
    EXPECT_EQ(ZConsoleProjectPasswordDialog::ZgetScreen(), nullptr);
    EXPECT_EQ(ZConsoleDocumentDataDialog::ZgetScreen(), nullptr);
    EXPECT_EQ(ZConsoleDeviceIPMappingDialog::ZgetExistingInstance(), nullptr);
    EXPECT_EQ(ZConsoleWanDeviceDialog::ZgetExistingInstance(), nullptr);
    EXPECT_EQ(ZConsoleWanDeviceDialog::ZgetScreen(), nullptr);
    ZConsoleWanDeviceDialog::Zreset(); // nothing without a dialog
    EXPECT_EQ(ZConsoleGenericControlDialog::ZgetScreen(), nullptr);
    EXPECT_EQ(ZConsoleNativeControlStringDialog::ZgetExistingInstance(), nullptr);
    EXPECT_EQ(ZConsoleStartUpDialog::ZgetExistingInstance(), nullptr);
    EXPECT_EQ(ZConsoleRegionSetupDialog::ZgetExistingInstance(), nullptr);
    EXPECT_EQ(ZConsoleLanguageSetupDialog::ZgetExistingInstance(), nullptr);
    EXPECT_EQ(ZAboutDialog::ZgetExistingInstance(), nullptr);
    EXPECT_EQ(ZNetworkInterfaceSelectionDialog::ZgetExistingInstance(), nullptr);
    EXPECT_EQ(ZAboutDialog::ZgetScreen(), nullptr);
    EXPECT_EQ(ZNetworkInterfaceSelectionDialog::ZgetScreen(), nullptr);

    // Deleted on its own, a dialog leaves the sweep too.
    ZAboutDialog::ZgetInstance();
    EXPECT_TRUE(ZisConsoleDialogRegistered(&ZAboutDialog::ZdeleteInstance));
    ZAboutDialog::ZdeleteInstance();
    EXPECT_FALSE(ZisConsoleDialogRegistered(&ZAboutDialog::ZdeleteInstance));
    EXPECT_EQ(ZAboutDialog::ZgetExistingInstance(), nullptr);
}
} // namespace
