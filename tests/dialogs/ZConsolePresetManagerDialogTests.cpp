#include "ZControlDialogTestSupport.h"
#include "ZDialogTestSupport.h"
#include "dialogs/ZConsolePresetManagerDialog.h"
#include "dialogs/ZConsolePresetManagerScreen.h"
#include "gui/ZConsoleNewPresetDialog.h"
#include "gui/ZRealInputSupport.h"
#include "gui/ZScrollWindow.h"
#include "model/ZModelTestSupport.h"
#include "model/ZProjectContainer.h"
#include "model/ZProjectPreset.h"
#include "model/ZProjectPresetContainer.h"
#include "model/ZTestDSPDevice.h"

#include <gtest/gtest.h>

namespace
{
using namespace ZDialogTest;
using namespace ZControlDialogTest;

std::unique_ptr<ZProjectContainer> makePresetProject(int projectType, std::initializer_list<int> numbers)
{
    ZModelTest::ZensureTestClasses();
    auto project = ZModelTest::make<ZProjectContainer>(ZProjectContainer::definitionId);
    project->ZsetProjectType(projectType);
    for (const int number : numbers)
        project->ZgetPresetContainer()->ZaddProjectPresetData((juce::uint16) number, "P" + juce::String(number + 1),
                                                              true);
    project->ZmarkModified(false);
    return project;
}

/** Which "Copy to" buttons of the rows below the limit are enabled, as "0,3,...". */
juce::String enabledCopyRows(ZConsolePresetManagerScreen& screen)
{
    juce::StringArray rows;
    for (int i = 0; i < ZConsolePresetManagerScreen::maxPresets; ++i)
        if (screen.ZgetCopyButton(i).isEnabled())
            rows.add(juce::String(i));
    return rows.joinIntoString(",");
}

/** An attribute of the saved preset `number`, as xmllint reads it. */
juce::String savedPresetAttribute(const juce::File& file, int number, const char* attribute)
{
    juce::String output;
    const auto path = "string(//PROJECT_PRESET[@ID='" + juce::String(number) + "']/@" + attribute + ")";
    if (ZrunProcess({ "xmllint", "--xpath", path, file.getFullPathName() }, output) != 0)
        return "(xmllint failed: " + output + ")";
    return output.trimEnd();
}

TEST(ZConsolePresetManagerDialog, showsTheRowsOfTheProjectTypeAndOffersCopiesWhileANumberIsFree)
{
    ZDIALOG_TEST_NEEDS_DISPLAY();
    ZScriptedAlerts alerts;
    ZConsolePresetManagerDialog dialog;
    auto& screen = dialog.page();
    EXPECT_EQ(dialog.getBounds(), juce::Rectangle<int>(0, 0, 670, 400));
    EXPECT_EQ(dialog.ZgetOkButton().getButtonText(), "Done");
    EXPECT_EQ(dialog.ZgetOkButton().getBounds(), juce::Rectangle<int>(298, 356, 70, 30));
    EXPECT_EQ(dialog.ZgetScrollWindow().getBounds(), juce::Rectangle<int>(0, 0, 666, 346));
    EXPECT_EQ(screen.ZgetNameEditor(3).getBounds(), juce::Rectangle<int>(125, 110, 300, 20));
    EXPECT_EQ(screen.ZgetDeleteButton(3).getBounds(), juce::Rectangle<int>(581, 110, 40, 17));
    EXPECT_EQ(screen.ZgetRowLabel(199).getText(), "Preset 200 :");

    // Type 0: 70 rows on a shorter page, the first eight framed in red.
    auto small = makePresetProject(0, { 0, 5 });
    dialog.ZsetProject(small.get(), small->ZgetPresetContainer());
    EXPECT_EQ(screen.getBounds(), juce::Rectangle<int>(0, 0, 650, 1800));
    EXPECT_TRUE(screen.ZgetNameEditor(69).isVisible());
    EXPECT_FALSE(screen.ZgetNameEditor(70).isVisible());
    EXPECT_FALSE(screen.ZgetDeleteButton(199).isVisible());
    EXPECT_EQ(screen.ZgetNameEditor(5).getText(), "P6");
    EXPECT_TRUE(screen.ZgetNameEditor(5).isEnabled());
    EXPECT_FALSE(screen.ZgetMuteToggle(5).getToggleState()) << "saved with mute off";
    EXPECT_EQ(screen.ZgetRowLabel(5).findColour(juce::Label::textColourId), juce::Colours::black);
    EXPECT_FALSE(screen.ZgetNameEditor(1).isEnabled());
    EXPECT_FALSE(screen.ZgetDeleteButton(1).isEnabled());
    EXPECT_EQ(screen.ZgetRowLabel(1).findColour(juce::Label::textColourId), juce::Colour(0xFF555555));
    EXPECT_EQ(enabledCopyRows(screen), "0,5");
    const auto framed = snapshotInWindow(screen);
    EXPECT_EQ(framed.getPixelAt(10, 100), juce::Colour(0xFFFF0000)) << "the frame's left edge";
    EXPECT_EQ(framed.getPixelAt(30, 233), juce::Colour(0xFFFF0000)) << "the frame's bottom edge";

    // Type 1: 200 rows, no frame.
    auto large = makePresetProject(1, { 0 });
    dialog.ZsetProject(large.get(), large->ZgetPresetContainer());
    EXPECT_EQ(screen.getBounds(), juce::Rectangle<int>(0, 0, 650, 5050));
    EXPECT_TRUE(screen.ZgetNameEditor(199).isVisible());
    EXPECT_FALSE(screen.ZgetNameEditor(5).isEnabled()) << "every row shows the new project";
    EXPECT_EQ(snapshotInWindow(screen).getPixelAt(10, 100), juce::Colour(ZGUIColours::Dialogs::background));

    // Every number used: nothing to copy to, until one is deleted.
    auto full = makePresetProject(0, {});
    for (int i = 0; i < 70; ++i)
        full->ZgetPresetContainer()->ZaddProjectPresetData((juce::uint16) i, "P" + juce::String(i + 1), false);
    dialog.ZsetProject(full.get(), full->ZgetPresetContainer());
    EXPECT_EQ(enabledCopyRows(screen), "");
    alerts.ZqueueAnswer(1);
    screen.ZdeletePreset(4);
    EXPECT_EQ(alerts.shown.back().text, "Do you want to delete preset: (5) - P5");
    EXPECT_EQ(full->ZgetPresetContainer()->ZgetProjectPreset(4), nullptr);
    EXPECT_TRUE(full->ZisModified());
    EXPECT_FALSE(screen.ZgetNameEditor(4).isEnabled());
    juce::StringArray expected;
    for (int i = 0; i < 70; ++i)
        if (i != 4)
            expected.add(juce::String(i));
    EXPECT_EQ(enabledCopyRows(screen), expected.joinIntoString(","));
}

class ZConsolePresetManagerDialogFocusTest : public ControlDialogFocusTest
{
protected:
    void TearDown() override
    {
        ZConsoleNewPresetDialog::ZdeleteInstance();
        ZConsolePresetManagerDialog::ZdeleteInstance();
        ZpumpMessages(200);
        ControlDialogFocusTest::TearDown();
    }

    /** Types the name into the row's field and presses Return. */
    void rename(ZConsolePresetManagerScreen& screen, int row, const juce::String& name)
    {
        auto& field = screen.ZgetNameEditor(row);
        ASSERT_TRUE(ZGUITest::clickCentre(field));
        ASSERT_TRUE(ZpumpMessagesUntil([&] { return field.hasKeyboardFocus(false); }));
        ASSERT_TRUE(ZGUITest::pressKeys(field, { "ctrl+a" }));
        ASSERT_TRUE(ZGUITest::typeText(field, name));
        ASSERT_TRUE(ZpumpMessagesUntil([&] { return field.getText() == name; })) << field.getText();
        ASSERT_TRUE(ZGUITest::pressKeys(field, { "Return" }));
        ZpumpMessages(100);
    }

    ZScriptedAlerts alerts;
};

TEST_F(ZConsolePresetManagerDialogFocusTest, renamesMutesCopiesAndDeletesAsTheSavedProjectShows)
{
    ZTempFolder folder;
    auto project = makePresetProject(1, { 0, 1 });
    auto* device = ZModelTest::addDevice<ZModelTest::TestDSPDevice>(*project);
    project->ZmarkModified(false);
    ZConsolePresetManagerDialog::ZshowForProject(project.get());
    auto* dialog = ZConsolePresetManagerDialog::ZgetExistingInstance();
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(ZGUITest::waitUntilOnScreen(*dialog));
    ZControlDialogTest::writeSnapshotForReview(*dialog, "dialog-preset-manager.png");
    auto& screen = dialog->page();
    auto& presets = *project->ZgetPresetContainer();

    // Another preset's name is refused, its own accepted.
    alerts.ZqueueAnswer(1);
    rename(screen, 1, "P1");
    ASSERT_FALSE(alerts.shown.empty());
    EXPECT_EQ(alerts.shown.back().text, "Detected duplicate preset names. Please retry.");
    EXPECT_EQ(presets.ZgetPresetName(1), "P2");
    const auto warned = alerts.shown.size();
    rename(screen, 1, "P2");
    EXPECT_EQ(alerts.shown.size(), warned);
    rename(screen, 1, "Evening");
    EXPECT_EQ(presets.ZgetPresetName(1), "Evening");
    EXPECT_TRUE(project->ZisModified());

    // The mute switch.
    ASSERT_TRUE(ZGUITest::clickCentre(screen.ZgetMuteToggle(0)));
    ASSERT_TRUE(ZpumpMessagesUntil([&] { return ! presets.ZgetProjectPreset(0)->ZgetNoMute(); }));

    // Copying to the number shown as 71 copies in the devices and warns about 70-preset devices.
    ASSERT_TRUE(ZGUITest::clickCentre(screen.ZgetCopyButton(0)));
    ASSERT_TRUE(ZpumpMessagesUntil(
        []
        {
            return ZConsoleNewPresetDialog::ZgetExistingInstance() != nullptr
                && ZConsoleNewPresetDialog::ZgetExistingInstance()->isShowing();
        }));
    auto* prompt = ZConsoleNewPresetDialog::ZgetExistingInstance();
    EXPECT_EQ(prompt->ZgetPromptLabel().getText(), "Copying from Existing Preset: (1) - P1");
    EXPECT_EQ(prompt->findParentComponentOfClass<juce::DialogWindow>()->getName(), "Copy Preset");
    prompt->ZgetNumberList().setSelectedId(71, juce::sendNotificationSync);
    alerts.ZqueueAnswer(1);
    ASSERT_TRUE(ZGUITest::clickCentre(prompt->ZgetOkButton()));
    ASSERT_TRUE(ZpumpMessagesUntil(
        [&]
        {
            return presets.ZgetProjectPreset(70) != nullptr && screen.ZgetCopySource() < 0
                && device->requests.contains("copy 0 70");
        }))
        << device->requests.joinIntoString("|");
    ASSERT_TRUE(ZpumpMessagesUntil([&] { return screen.ZgetNameEditor(70).isEnabled(); }));
    EXPECT_TRUE(alerts.shown.back().text.startsWith("Trying to copy preset to a preset number larger than 70."));

    // A device refusing the delete: the warning, and the row shows the preset is gone.
    device->succeeds = false;
    alerts.ZqueueAnswer(1);
    alerts.ZqueueAnswer(1);
    dialog->ZgetScrollWindow().setViewPosition(0, screen.ZgetDeleteButton(70).getY() - 100);
    ZpumpMessages(50);
    ASSERT_TRUE(ZGUITest::clickCentre(screen.ZgetDeleteButton(70)));
    ASSERT_TRUE(ZpumpMessagesUntil([&] { return ! screen.ZgetNameEditor(70).isEnabled(); }));
    EXPECT_EQ(alerts.shown.back().text, "Error Deleting Preset Data. Please Retry.");
    EXPECT_EQ(presets.ZgetProjectPreset(70), nullptr);
    EXPECT_EQ(screen.ZgetNameEditor(70).getText(), "");

    const auto file = folder.ZgetFolder().getChildFile("presets.pjxml");
    ASSERT_TRUE(project->ZsaveProjectXML(file));
    EXPECT_EQ(savedPresetAttribute(file, 1, "NAME"), "Evening");
    EXPECT_EQ(savedPresetAttribute(file, 1, "NOMUTE"), "TRUE") << "mute off";
    EXPECT_EQ(savedPresetAttribute(file, 0, "NOMUTE"), "FALSE");
    EXPECT_EQ(savedPresetAttribute(file, 0, "ID"), "0");
    EXPECT_EQ(savedPresetAttribute(file, 70, "NAME"), "");

    // The copy prompt's result reached the fixture's listener too: Done is heard on its own.
    RecordingRequester requester;
    ZaddModalDialogResultListener(&requester);
    ASSERT_TRUE(ZGUITest::clickCentre(dialog->ZgetOkButton()));
    EXPECT_TRUE(ZpumpMessagesUntil([&] { return ! requester.heard.empty() && ! dialog->isShowing(); }));
    ZremoveModalDialogResultListener(&requester);
    EXPECT_EQ(requester.heard, (std::vector<std::pair<int, int>> { { 5, 0 } }));
}
} // namespace
