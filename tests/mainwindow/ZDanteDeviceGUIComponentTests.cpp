#include "ZTestSupport.h"
#include "gui/ZWidgetTestSupport.h" // tests/gui
#include "gui/ZWindowTestSupport.h" // tests/gui
#include "mainwindow/ZDeviceBlockTestSupport.h" // tests/mainwindow
#include "model/ZModelTestSupport.h" // tests/model

#include "dante/ZDanteDeviceProxy.h"
#include "dante/ZDanteDeviceProxyManager.h"
#include "devices/ZDanteDevice.h"
#include "dialogs/ZConsoleDeviceIPMappingDialog.h"
#include "dialogs/ZConsoleDeviceIPMappingScreen.h"
#include "gui/ZConsoleDialogSweep.h"
#include "gui/ZModalDialogWindow.h"
#include "mainwindow/ZDanteDeviceGUIComponent.h"
#include "physical/ZDanteDeviceID.h"
#include "physical/devices/ZPhysicalDeviceManager.h"
#include "text/ZTextLookup.h"

#include <gtest/gtest.h>

#include <optional>

namespace
{
constexpr int stageBoxModel = 700057;
constexpr int controlledBoxModel = 900004; // with a control IP and no driver parameters

std::optional<juce::PopupMenu::Item> findDanteItem(const juce::PopupMenu& menu, int itemId)
{
    for (juce::PopupMenu::MenuItemIterator it(menu, true); it.next();)
        if (it.getItem().itemID == itemId)
            return it.getItem();
    return std::nullopt;
}

/** The texts of the sub-menus on the way down to an item, joined by " > "; empty when absent. */
juce::String pathToDanteItem(const juce::PopupMenu& menu, int itemId)
{
    for (juce::PopupMenu::MenuItemIterator it(menu); it.next();)
    {
        const auto& item = it.getItem();
        if (item.itemID == itemId)
            return item.text;
        if (item.subMenu != nullptr)
            if (const auto below = pathToDanteItem(*item.subMenu, itemId); below.isNotEmpty())
                return item.text + " > " + below;
    }
    return {};
}

class ZDanteDeviceGUIComponentTest : public ZDeviceBlockTest::ProjectCanvasTest
{
protected:
    void SetUp() override
    {
        // A Dante manager of its own, so that no Dante device of another test is found.
        ZDanteDeviceProxyManager::ZdeleteInstance();
        ZDanteDeviceProxyManager::ZallowRestart();
        ProjectCanvasTest::SetUp();
        if (IsSkipped())
            return;
        manager->ZstartDeviceTracking();
        openProject(1);
    }

    void TearDown() override
    {
        if (manager != nullptr)
            manager->ZstopDeviceTracking();
        ProjectCanvasTest::TearDown();
        ZDanteDeviceProxyManager::ZdeleteInstance();
        ZDanteDeviceProxyManager::ZallowRestart();
    }

    /** A Dante device of the project with these channel counts, and its block. */
    ZDanteDeviceGUIComponent* placeDanteDevice(int receiveCount, int transmitCount, juce::Point<int> at = { 40, 40 },
                                               int model = stageBoxModel)
    {
        auto* placed = dynamic_cast<ZDanteDevice*>(placeDevice(model, at));
        if (placed == nullptr)
            return nullptr;
        EXPECT_TRUE(placed->ZsetCustomMasterCardConfig(1, receiveCount, transmitCount));
        ZWidgetTest::settle();
        return ZDeviceBlockTest::blockOf<ZDanteDeviceGUIComponent>(*editor, placed);
    }

    /** A Dante device on the network, known from the device list (off line): MAC 00-1D-C1-00-00-nn. */
    ZDanteDeviceProxy* addFoundDanteDevice(int number, const juce::String& name, int receiveCount, int transmitCount)
    {
        ZDanteDeviceID::Ptr identity(new ZDanteDeviceID());
        identity->ZsetDeviceName(name);
        identity->ZsetDanteNumIn(receiveCount);
        identity->ZsetDanteNumOut(transmitCount);
        identity->ZsetDanteNumInterface(1);
        const std::uint8_t mac[6] = { 0x00, 0x1D, 0xC1, 0x00, 0x00, (std::uint8_t) number };
        identity->ZsetDanteDeviceMac(0, mac);
        auto* dante = ZDanteDeviceProxyManager::ZgetInstance();
        dante->ZaddDeviceFromIdentity(idOf(number), *identity);
        return dante->ZgetDanteDeviceProxy(idOf(number));
    }

    static juce::int64 idOf(int number) { return 0x1DC1000000 + number; }

    static juce::PopupMenu menuOf(ZGUIComponent& view)
    {
        juce::PopupMenu menu;
        EXPECT_TRUE(view.ZfillPopupMenu(menu));
        return menu;
    }

    /** The IP dialog the block opened, once it is on screen. */
    ZConsoleDeviceIPMappingDialog* shownIPDialog()
    {
        auto* dialog = ZConsoleDeviceIPMappingDialog::ZgetExistingInstance();
        if (dialog == nullptr || ! ZpumpMessagesUntil([dialog] { return dialog->ZgetDialogWindow() != nullptr; }))
            return nullptr;
        return dialog;
    }

    /** Enters the address in the shown dialog (typed, then Return) and presses Ok; returns once
        the block has its answer: it stopped waiting, or it warned and offered the dialog again. */
    void answerIPDialog(ZDanteDeviceGUIComponent& block, const juce::String& address)
    {
        auto* dialog = shownIPDialog();
        ASSERT_NE(dialog, nullptr);
        auto& field = dialog->page().ZgetIPEditor();
        field.setText({}, juce::dontSendNotification);
        ZWidgetTest::typeInto(field, address);
        ZWidgetTest::press(field, juce::KeyPress::returnKey);
        const auto warnings = alerts.shown.size();
        dialog->ZgetOkButton().triggerClick();
        ASSERT_TRUE(
            ZpumpMessagesUntil([&] { return ! block.ZisAwaitingIPDialog() || alerts.shown.size() > warnings; }));
        ZWidgetTest::settle();
    }
};
} // namespace

TEST_F(ZDanteDeviceGUIComponentTest, countsThatMatchNoFoundDeviceOfferOnlyTheDisabledNoDeviceItem)
{
    addFoundDanteDevice(1, "Amp-A", 16, 8);
    auto* block = placeDanteDevice(4, 2);
    ASSERT_NE(block, nullptr);
    ASSERT_TRUE(block->ZgetDevice()->ZneedsConfigMap());
    EXPECT_EQ(block->ZgetDantePointCount(0), 4);
    EXPECT_EQ(block->ZgetDantePointCount(1), 2);

    const auto menu = menuOf(*block);
    const auto none = findDanteItem(menu, ZDanteDeviceGUIComponent::noDeviceItem);
    ASSERT_TRUE(none.has_value());
    EXPECT_FALSE(none->isEnabled);
    EXPECT_EQ(none->text, "No Device Available.");
    EXPECT_EQ(pathToDanteItem(menu, 1000), ZgetUIText(246) + " > " + ZgetUIText(637) + " > No Device Available.");
    EXPECT_FALSE(findDanteItem(menu, ZDanteDeviceGUIComponent::firstFoundDeviceItem).has_value());

    // Chosen all the same (a stale menu), it only writes the log.
    block->ZperformPopupAction(ZDanteDeviceGUIComponent::noDeviceItem);
    EXPECT_FALSE(block->ZgetDevice()->ZisMapped());
}

TEST_F(ZDanteDeviceGUIComponentTest, theMappedCandidateIsTickedAndChoosingItAgainUnmaps)
{
    addFoundDanteDevice(1, "Amp-A", 16, 8);
    addFoundDanteDevice(2, "Wrong", 8, 16);
    auto* online = addFoundDanteDevice(3, "Desk-C", 16, 8);
    online->ZsetOnlineFlag(true);
    auto* block = placeDanteDevice(16, 8);
    ASSERT_NE(block, nullptr);
    auto* device = block->ZgetDevice();

    auto menu = menuOf(*block);
    const int first = ZDanteDeviceGUIComponent::firstFoundDeviceItem;
    ASSERT_TRUE(findDanteItem(menu, first).has_value());
    ASSERT_TRUE(findDanteItem(menu, first + 1).has_value());
    EXPECT_FALSE(findDanteItem(menu, first + 2).has_value()) << "the device of other counts is not offered";
    EXPECT_EQ(findDanteItem(menu, first)->text, "Amp-A <00-1D-C1-00-00-01> [OFF]");
    EXPECT_EQ(findDanteItem(menu, first + 1)->text, "Desk-C <00-1D-C1-00-00-03>");
    EXPECT_FALSE(findDanteItem(menu, first)->isTicked);

    // An off-line candidate can be chosen.
    block->ZperformPopupAction(first);
    EXPECT_EQ(device->ZgetMappedDeviceID64(), idOf(1));
    menu = menuOf(*block);
    EXPECT_TRUE(findDanteItem(menu, first)->isTicked);
    EXPECT_FALSE(findDanteItem(menu, first + 1)->isTicked);

    block->ZperformPopupAction(first + 1);
    EXPECT_EQ(device->ZgetMappedDeviceID64(), idOf(3));
    block->ZperformPopupAction(first + 1);
    EXPECT_FALSE(device->ZisMapped()) << "choosing the mapped device again unmaps it";

    // Ids beyond the list, and between the none item and the first candidate, change nothing.
    for (const int id : { first + 5, 1001, 999999 })
    {
        block->ZperformPopupAction(id);
        EXPECT_FALSE(device->ZisMapped()) << id;
    }
}

TEST_F(ZDanteDeviceGUIComponentTest, inOnLineModeTheMenuHasNoDanteItems)
{
    addFoundDanteDevice(1, "Amp-A", 4, 2);
    auto* block = placeDanteDevice(4, 2);
    ASSERT_NE(block, nullptr);
    block->ZsetDisplayMode(1, false);
    const auto menu = menuOf(*block);
    EXPECT_FALSE(findDanteItem(menu, ZDanteDeviceGUIComponent::firstFoundDeviceItem).has_value());
    EXPECT_FALSE(findDanteItem(menu, ZDanteDeviceGUIComponent::controlIPItem).has_value());
}

TEST_F(ZDanteDeviceGUIComponentTest, theControlIPItemNamesTheAddressAndIsTickedOnceOneIsSet)
{
    auto* block = placeDanteDevice(2, 2, { 40, 40 }, controlledBoxModel);
    ASSERT_NE(block, nullptr);
    auto* device = block->ZgetDevice();
    ASSERT_TRUE(device->ZhasControlMap());

    auto menu = menuOf(*block);
    auto item = findDanteItem(menu, ZDanteDeviceGUIComponent::controlIPItem);
    ASSERT_TRUE(item.has_value());
    EXPECT_EQ(item->text, ZgetUIText(639));
    EXPECT_FALSE(item->isTicked);
    EXPECT_EQ(pathToDanteItem(menu, 999), ZgetUIText(246) + " > " + ZgetUIText(638) + " > " + ZgetUIText(639));
    // The mapping sub-menu comes first.
    ASSERT_TRUE(menu.containsAnyActiveItems());
    juce::PopupMenu::MenuItemIterator top(menu);
    ASSERT_TRUE(top.next());
    ASSERT_NE(top.getItem().subMenu, nullptr);
    juce::PopupMenu::MenuItemIterator nested(*top.getItem().subMenu);
    ASSERT_TRUE(nested.next());
    EXPECT_EQ(nested.getItem().text, ZgetUIText(637));

    device->ZsetMappedControlIP("10.77.0.2");
    item = findDanteItem(menuOf(*block), ZDanteDeviceGUIComponent::controlIPItem);
    EXPECT_EQ(item->text, "(10.77.0.2) - Change IP setting ...");
    EXPECT_TRUE(item->isTicked);
    block->repaint();
    ZWindowTest::Window::writeSnapshot(*block, "dante-block-with-control-ip");
}

TEST_F(ZDanteDeviceGUIComponentTest, theIPDialogSetsClearsAndRefusesAddressesUntilCancelled)
{
    auto* block = placeDanteDevice(2, 2, { 40, 40 }, controlledBoxModel);
    auto* other = placeDanteDevice(2, 2, { 400, 40 }, controlledBoxModel);
    ASSERT_TRUE(block != nullptr && other != nullptr);
    auto* device = block->ZgetDevice();
    other->ZgetDevice()->ZsetMappedControlIP("10.77.0.9");

    // A new address is taken, and the project is to be saved. (Clearing the flags as saving does:
    // the project's own flag alone would leave the device's set, and its next change unreported.)
    project->ZsetModifiedFlag(false);
    block->ZperformPopupAction(ZDanteDeviceGUIComponent::controlIPItem);
    EXPECT_TRUE(block->ZisAwaitingIPDialog());
    auto* dialog = shownIPDialog();
    ASSERT_NE(dialog, nullptr);
    answerIPDialog(*block, "10.77.0.5");
    EXPECT_EQ(device->ZgetMappedControlIP(), "10.77.0.5");
    EXPECT_TRUE(project->ZisModified());
    EXPECT_FALSE(block->ZisAwaitingIPDialog());
    EXPECT_TRUE(alerts.shown.empty());

    // An address another device of the project uses is refused with the project's warning, and
    // the dialog comes back with the address in use until then.
    block->ZperformPopupAction(ZDanteDeviceGUIComponent::controlIPItem);
    answerIPDialog(*block, "10.77.0.9");
    ASSERT_EQ(alerts.shown.size(), 1u);
    EXPECT_TRUE(alerts.shown[0].text.contains("10.77.0.9")) << alerts.shown[0].text;
    EXPECT_EQ(device->ZgetMappedControlIP(), "10.77.0.5");
    dialog = shownIPDialog();
    ASSERT_NE(dialog, nullptr) << "the dialog is offered again";
    EXPECT_EQ(dialog->page().ZgetIPEditor().getText(), "10.77.0.5");
    EXPECT_TRUE(block->ZisAwaitingIPDialog());

    // A malformed address (which the dialog's own field refuses first) gets the format warning.
    dialog->Zsetup("10.77.0.256", nullptr, nullptr);
    dialog->ZgetOkButton().triggerClick();
    ASSERT_TRUE(ZpumpMessagesUntil([this] { return alerts.shown.size() == 2; }));
    EXPECT_EQ(alerts.shown[1].text, ZgetMessageText(53));
    EXPECT_EQ(device->ZgetMappedControlIP(), "10.77.0.5");
    dialog = shownIPDialog();
    ASSERT_NE(dialog, nullptr);

    // Escape closes it and applies nothing.
    project->ZsetModifiedFlag(false);
    auto* window = dynamic_cast<ZModalDialogWindow*>(dialog->ZgetDialogWindow());
    ASSERT_NE(window, nullptr);
    dialog->page().ZgetIPEditor().setText("10.77.0.77", false);
    ASSERT_NE(window->getPeer(), nullptr);
    window->getPeer()->handleKeyPress(juce::KeyPress(juce::KeyPress::escapeKey));
    ASSERT_TRUE(ZpumpMessagesUntil([dialog] { return dialog->ZgetDialogWindow() == nullptr; }));
    ZWidgetTest::settle();
    EXPECT_EQ(device->ZgetMappedControlIP(), "10.77.0.5");
    EXPECT_FALSE(block->ZisAwaitingIPDialog());
    EXPECT_FALSE(project->ZisModified());

    // Emptying the field and pressing Ok clears the device's address, without a box.
    project->ZsetModifiedFlag(false);
    block->ZperformPopupAction(ZDanteDeviceGUIComponent::controlIPItem);
    answerIPDialog(*block, {});
    EXPECT_FALSE(device->ZhasMappedControlIP());
    EXPECT_FALSE(block->ZisAwaitingIPDialog());
    EXPECT_TRUE(project->ZisModified());
    EXPECT_EQ(alerts.shown.size(), 2u);
}
