#include "ZTestSupport.h"
#include "dialogs/ZDialogTestSupport.h"
#include "dialogs/panelsetup/ZConsoleDeviceMappingDialog.h"
#include "dialogs/panelsetup/ZConsoleProjectTypeDialog.h"
#include "dialogs/panelsetup/ZControlConfigDialog.h"
#include "dialogs/panelsetup/ZControlExitDialog.h"
#include "dialogs/panelsetup/ZControlNetworkConfigDialog.h"
#include "dialogs/panelsetup/ZControlScreenSelectDialog.h"
#include "gui/ZConsoleDialogSweep.h"
#include "text/ZTextLookup.h"

#include <gtest/gtest.h>

namespace
{
using namespace ZDialogTest;
using Heard = std::vector<std::pair<int, int>>;

TEST(ZConsoleProjectTypeDialog, theUpperButtonChoosesTheTolvenSeriesAndTheLowerTheQuarvineSeries)
{
    ZConsoleProjectTypeDialog dialog;
    DialogResults results(dialog, ZConsoleProjectTypeDialog::dialogId);
    EXPECT_EQ(dialog.ZgetUpperButton().getButtonText(), ZgetUIText(804));
    EXPECT_EQ(dialog.ZgetLowerButton().getButtonText(), ZgetUIText(805));
    click(dialog.ZgetUpperButton());
    click(dialog.ZgetLowerButton());
    EXPECT_EQ(results.heard(), (Heard { { 16, 2 }, { 16, 1 } }));
    EXPECT_EQ(dialog.ZgetCancelCode(), 0) << "closing the window creates nothing";
}

TEST(ZConsoleProjectTypeDialog, placesEachChoiceBesideItsDescriptionAndDrawsTheTwoLines)
{
    ZDIALOG_TEST_NEEDS_DISPLAY();
    ZConsoleProjectTypeDialog dialog;
    dialog.setSize(400, 320);
    EXPECT_EQ(dialog.ZgetTitleLabel().getBounds(), juce::Rectangle<int>(50, 10, 300, 40));
    EXPECT_EQ(dialog.ZgetUpperDescription().getBounds(), juce::Rectangle<int>(220, 65, 130, 110));
    EXPECT_EQ(dialog.ZgetLowerDescription().getBounds(), juce::Rectangle<int>(220, 200, 130, 110));
    EXPECT_EQ(dialog.ZgetUpperButton().getBounds(), juce::Rectangle<int>(50, 135, 150, 30));
    EXPECT_EQ(dialog.ZgetLowerButton().getBounds(), juce::Rectangle<int>(50, 270, 150, 30));

    // The pictures where they are set, nothing where one is missing; the lines either way.
    dialog.ZsetPictures(solidPicture(150, 70, juce::Colours::crimson), {});
    auto image = snapshotInWindow(dialog);
    EXPECT_EQ(image.getPixelAt(120, 100), juce::Colours::crimson);
    EXPECT_EQ(image.getPixelAt(120, 230), windowBackground());
    EXPECT_EQ(boundsOfDrawing(image, { 0, 49, 400, 2 }, windowBackground()).getRight(), 390);
    EXPECT_EQ(boundsOfDrawing(image, { 0, 184, 400, 2 }, windowBackground()).getRight(), 350);
    EXPECT_EQ(boundsOfDrawing(image, { 0, 184, 400, 2 }, windowBackground()).getX(), 50);

    ZConsoleProjectTypeDialog shipped;
    ZGUITest::writeSnapshotForReview(snapshotInWindow(shipped), "panelsetup-project-type.png");
    const auto withPictures = snapshotInWindow(shipped);
    EXPECT_NE(withPictures.getPixelAt(125, 100), windowBackground()) << "the embedded Tolven picture";
    EXPECT_NE(withPictures.getPixelAt(125, 235), windowBackground()) << "the embedded Quarvine picture";
}

TEST(ZConsoleDeviceMappingDialog, anyButtonEndsItWithZero)
{
    ZConsoleDeviceMappingDialog dialog;
    DialogResults results(dialog, 21);
    juce::TextButton first, second;
    for (auto* button : { &first, &second })
    {
        button->addListener(&dialog);
        dialog.addAndMakeVisible(*button);
    }
    click(first);
    click(second);
    EXPECT_EQ(results.heard(), (Heard { { 21, 0 }, { 21, 0 } }));
    for (auto* button : { &first, &second })
        button->removeListener(&dialog);
}

/** Writes down the names of the components it watches as they are deleted. */
struct DeletionOrder final : juce::ComponentListener
{
    void watch(juce::Component& component, const juce::String& name)
    {
        component.setName(name);
        component.addComponentListener(this);
    }
    void componentBeingDeleted(juce::Component& component) override { deleted.add(component.getName()); }
    juce::StringArray deleted;
};

TEST(ZPanelSetupDialogs, joinTheSweepWhenMadeAndGoWithItInTheOrderTheyWereMade)
{
    ZDIALOG_TEST_NEEDS_DISPLAY();
    SettingsInTempFolder saved;
    DeletionOrder order;
    order.watch(*ZConsoleProjectTypeDialog::ZgetInstance(), "project type");
    order.watch(*ZControlNetworkConfigDialog::ZgetInstance(), "network");
    order.watch(*ZControlScreenSelectDialog::ZgetInstance(), "screens");
    order.watch(*ZControlConfigDialog::ZgetInstance(), "configuration");
    order.watch(*ZControlExitDialog::ZgetInstance(), "exit");
    order.watch(*ZConsoleDeviceMappingDialog::ZgetInstance(), "mapping");
    EXPECT_TRUE(ZisConsoleDialogRegistered(&ZControlExitDialog::ZdeleteInstance));
    EXPECT_EQ(ZControlExitDialog::ZgetInstance(), ZControlExitDialog::ZgetExistingInstance()) << "one instance";

    ZdestroyConsoleDialogs();
    EXPECT_EQ(order.deleted,
              juce::StringArray({ "project type", "network", "screens", "configuration", "exit", "mapping" }));
    EXPECT_EQ(ZConsoleProjectTypeDialog::ZgetExistingInstance(), nullptr);
    EXPECT_EQ(ZControlNetworkConfigDialog::ZgetExistingInstance(), nullptr);
    EXPECT_EQ(ZControlScreenSelectDialog::ZgetExistingInstance(), nullptr);
    EXPECT_EQ(ZControlConfigDialog::ZgetExistingInstance(), nullptr);
    EXPECT_EQ(ZControlExitDialog::ZgetExistingInstance(), nullptr);
    EXPECT_EQ(ZConsoleDeviceMappingDialog::ZgetExistingInstance(), nullptr);
    EXPECT_FALSE(ZisConsoleDialogRegistered(&ZControlExitDialog::ZdeleteInstance));
}
} // namespace
