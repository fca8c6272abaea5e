#include "../schematic/ZCompileDesigns.h"
#include "ZControlDialogTestSupport.h"
#include "ZDialogTestSupport.h"
#include "definitions/ZDefinitionLibraryManager.h"
#include "devices/ZBaseDevice.h"
#include "devices/ZPresetValueCollection.h"
#include "devices/ZQuarvineDSPDevice.h"
#include "dialogs/ZConsolePresetDetailDialog.h"
#include "dialogs/ZConsolePresetDetailScreen.h"
#include "dialogs/ZConsolePresetManagerDialog.h"
#include "dialogs/ZConsolePresetManagerScreen.h"
#include "gui/ZConsoleNewPresetDialog.h"
#include "gui/ZRealInputSupport.h"
#include "gui/ZScrollWindow.h"
#include "model/ZLogCapture.h"
#include "model/ZModelTestSupport.h"
#include "model/ZProjectContainer.h"
#include "model/ZProjectPreset.h"
#include "model/ZProjectPresetContainer.h"
#include "model/ZTestDSPDevice.h"
#include "schematic/ZDSPIOModuleComponent.h"
#include "schematic/ZModuleValue.h"
#include "schematic/ZSchematicContainer.h"

#include <gtest/gtest.h>

#include <optional>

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
//==============================================================================
// The details of one preset.

/** Two Quarvine processors: preset 2 held by both (an "Audio Out" on each, the foyer's value of no
    input channel; the hall's mixer has bands), preset 4 by the hall's mixer alone, preset 7 by
    neither. */
struct TwoProcessorProject
{
    TwoProcessorProject()
    {
        ZDefinitionLibraryManager::Zget().ZloadDefinitionLibraries();
        ZModelTest::ZensureTestClasses();
        project = ZModelTest::make<ZProjectContainer>(ZProjectContainer::definitionId);
        project->ZsetProjectType(1);
        for (const int number : { 2, 4, 7 })
            project->ZgetPresetContainer()->ZaddProjectPresetData((juce::uint16) number, "P" + juce::String(number + 1),
                                                                  true);
        hall = addProcessor("Hall DSP");
        foyer = addProcessor("Foyer DSP");
        if (hall == nullptr || foyer == nullptr)
            return;
        const auto hallOutput = outputOf(*hall), foyerOutput = outputOf(*foyer);
        auto* mixer = ZSchematicTest::addCatalogueModule(*hall, 7, 2, "Mixer");
        if (hallOutput == 0 || foyerOutput == 0 || mixer == nullptr)
            return;
        complete = hall->ZsetModulePresetValue(2, hallOutput, 0, 1, 0, 0, juce::var(0))
            && hall->ZsetModulePresetValue(2, hallOutput, 0, 0, 0, 1, juce::var(1))
            && hall->ZsetModulePresetValue(2, hallOutput, 0, 0, 0, 0, juce::var(-3000))
            && hall->ZsetModulePresetValue(2, mixer->ZgetCompID(), 0, 0, 1, 0, juce::var(-6000))
            && foyer->ZsetModulePresetValue(2, foyerOutput, 0, 255, 0, 0, juce::var(-10000))
            && hall->ZsetModulePresetValue(4, mixer->ZgetCompID(), 0, 2, 0, 1, juce::var(0));
        project->ZmarkModified(false);
    }

    ~TwoProcessorProject()
    {
        project.reset();
        ZDefinitionLibraryManager::Zget().ZclearDefinitionLibraries();
    }

    /** The schematic of a new processor of the project named so. */
    ZSchematicContainer* addProcessor(const juce::String& name)
    {
        auto device = ZModelTest::make<ZQuarvineDSPDevice>(700000, project.get());
        if (device == nullptr || ! device->ZreConstructIOPointsFromDefinition()
            || device->ZcreateDefaultChild() == nullptr)
            return nullptr;
        device->ZsetName(name);
        return dynamic_cast<ZSchematicContainer*>(project->ZadoptChild(std::move(device))->ZgetChildAt(0));
    }

    /** The component id of the schematic's audio output module; 0 without one. */
    static juce::uint16 outputOf(ZSchematicContainer& schematic)
    {
        for (auto* module : schematic.ZgetChildrenOfType<ZDSPIOModuleComponent>())
            if (module->ZgetDefinitionID() == 4)
                return module->ZgetCompID();
        return 0;
    }

    std::unique_ptr<ZProjectContainer> project;
    ZSchematicContainer* hall = nullptr;
    ZSchematicContainer* foyer = nullptr;
    bool complete = false;
};

/** Every row of the page as "cell|cell|...". */
juce::StringArray rowsOf(const ZConsolePresetDetailScreen& screen)
{
    juce::StringArray rows;
    for (int row = 0; row < const_cast<ZConsolePresetDetailScreen&>(screen).getNumRows(); ++row)
    {
        juce::StringArray cells;
        for (int column = ZConsolePresetDetailScreen::deviceColumn; column <= ZConsolePresetDetailScreen::valueColumn;
             ++column)
            cells.add(screen.ZgetCellText(row, column));
        rows.add(cells.joinIntoString("|"));
    }
    return rows;
}

TEST(ZConsolePresetDetailDialog, listsAPresetsValuesWithEachNameWhereItChangesAndReplacesThemForAnother)
{
    ZDIALOG_TEST_NEEDS_DISPLAY();
    TwoProcessorProject site;
    ASSERT_TRUE(site.complete);
    ZConsolePresetDetailDialog dialog;
    auto& screen = dialog.page();
    EXPECT_EQ(dialog.getBounds(), juce::Rectangle<int>(0, 0, 760, 580));
    EXPECT_EQ(dialog.ZgetOkButton().getButtonText(), "Ok");
    EXPECT_EQ(dialog.ZgetOkButton().getBounds(), juce::Rectangle<int>(343, 541, 70, 30));
    EXPECT_EQ(dialog.ZgetScrollWindow().getBounds(), juce::Rectangle<int>(0, 0, 756, 526));
    EXPECT_EQ(screen.getBounds(), juce::Rectangle<int>(0, 0, 736, 530));
    EXPECT_EQ(screen.ZgetTable().getBounds(), juce::Rectangle<int>(10, 10, 716, 510));
    auto& header = screen.ZgetTable().getHeader();
    juce::StringArray titles;
    for (int i = 0; i < header.getNumColumns(true); ++i)
        titles.add(header.getColumnName(header.getColumnIdOfIndex(i, true)) + " "
                   + juce::String(header.getColumnWidth(header.getColumnIdOfIndex(i, true))));
    EXPECT_EQ(
        titles,
        (juce::StringArray { "Device 180", "Module 180", "In Ch. 60", "Ch./Band 60", "Parameter 100", "Value 120" }));
    // A narrow window keeps the page 680 wide; a wide one gives it the width.
    dialog.setSize(600, 580);
    EXPECT_EQ(screen.getWidth(), 680);
    dialog.setSize(900, 580);
    EXPECT_EQ(screen.getWidth(), 876);
    dialog.setSize(760, 580);

    // The foyer sorts first; a device's and a module's name show where they change, also for the
    // modules of one name on the two devices; no bands and no input channel read "N/A".
    dialog.ZsetPreset(site.project.get(), 2);
    EXPECT_EQ(rowsOf(screen),
              (juce::StringArray { "Foyer DSP|Audio Out|N/A|N/A|Gain|-10.0dB", "Hall DSP|Audio Out|1|N/A|Gain|-3.0dB",
                                   "||1|N/A|Mute|On", "||2|N/A|Gain|0.0dB", "|Mixer|1|2|Crosspoint Gain|-6.0dB" }));

    // Another preset replaces every row; one no device holds leaves the table empty.
    dialog.ZsetPreset(site.project.get(), 4);
    EXPECT_EQ(rowsOf(screen), juce::StringArray { "Hall DSP|Mixer|3|1|Crosspoint Mute|Off" });
    dialog.ZsetPreset(site.project.get(), 7);
    EXPECT_EQ(screen.getNumRows(), 0);
    EXPECT_EQ(screen.ZgetTable().getNumRows(), 0);

    // Odd rows are shaded, the selected one blue, the grid grey.
    dialog.ZsetPreset(site.project.get(), 2);
    screen.ZgetTable().selectRow(2);
    const auto picture = snapshotInWindow(screen);
    const auto table = screen.ZgetTable().getPosition();
    const auto spotOf = [&](int row)
    {
        const auto area = screen.ZgetTable().getRowPosition(row, true);
        // Inside the value column, right of its short text and left of its grid line.
        return table + juce::Point<int>(700 - 10, area.getCentreY());
    };
    EXPECT_EQ(picture.getPixelAt(spotOf(1).x, spotOf(1).y), juce::Colour(0xFFEEEEEE));
    EXPECT_EQ(picture.getPixelAt(spotOf(2).x, spotOf(2).y), juce::Colour(0xFFADD8E6));
    const auto lastRow = screen.ZgetTable().getRowPosition(1, true);
    EXPECT_EQ(picture.getPixelAt(spotOf(1).x, table.y + lastRow.getBottom() - 1), juce::Colour(0xFF808080));

    // A row or column beyond the table draws nothing and says so.
    ZLogCapture log;
    juce::Image scratch(juce::Image::ARGB, 50, 20, true);
    juce::Graphics g(scratch);
    screen.paintCell(g, 5, 1, 50, 20, false);
    screen.paintCell(g, 0, 7, 50, 20, false);
    EXPECT_EQ(log.lines(),
              (std::vector<std::string> { "ZConsolePresetDetailScreen::paintCell: Invalid row number",
                                          "ZConsolePresetDetailScreen::paintCell: Invalid Column ID" }));
    EXPECT_EQ(scratch.getPixelAt(10, 19), juce::Colours::transparentBlack);
}

/** The listing as "device|module|value" rows. */
juce::StringArray listedRows(const ZModuleValueListing& listing)
{
    juce::StringArray rows;
    for (const auto* value : listing)
        rows.add(value->ZgetGroupText() + "|" + value->ZgetModuleName() + "|" + value->ZgetValue().toString());
    return rows;
}

TEST(ZPresetValueCollection, listsTheLastPresetByDeviceWithoutMeterValuesAndNothingBeyondIt)
{
    TwoProcessorProject site;
    ASSERT_TRUE(site.complete);
    const auto hallOutput = TwoProcessorProject::outputOf(*site.hall);
    const auto foyerOutput = TwoProcessorProject::outputOf(*site.foyer);
    // 199 is the last preset number. The output's level (parameter 2) is a meter reading that no
    // preset holds: should a file or a device bring one in, the details still leave it out.
    ASSERT_TRUE(site.hall->ZsetModulePresetValue(199, hallOutput, 0, 0, 0, 0, juce::var(-1500)));
    ASSERT_TRUE(site.foyer->ZsetModulePresetValue(199, foyerOutput, 0, 0, 0, 0, juce::var(-2500)));
    site.foyer->ZsetModulePresetValue(199, foyerOutput, 0, 0, 0, 2, juce::var(-4000));
    site.hall->ZsetModulePresetValue(199, hallOutput, 0, 1, 0, 2, juce::var(-4000));

    ZModuleValueListing listing;
    ZcollectProjectPresetValues(*site.project, listing, 199);
    // The devices in name order, whatever their order in the project.
    EXPECT_EQ(listedRows(listing), (juce::StringArray { "Foyer DSP|Audio Out|-2500", "Hall DSP|Audio Out|-1500" }));

    // Numbers outside the presets add nothing to what is listed already.
    for (auto* device : site.project->ZgetChildrenOfType<ZBaseDevice>())
        for (const int outside : { 200, -1, 1000 })
            ZcollectPresetValues(*device, listing, outside);
    EXPECT_EQ(listing.size(), 2);

    // A project collection starts afresh.
    ZcollectProjectPresetValues(*site.project, listing, 4);
    EXPECT_EQ(listedRows(listing), juce::StringArray { "Hall DSP|Mixer|0" });
}

/** Hears the results of the dialogs closed while it lives. */
struct RegisteredResults final : ZModalDialogResultListener
{
    RegisteredResults() { ZaddModalDialogResultListener(this); }
    ~RegisteredResults() override { ZremoveModalDialogResultListener(this); }
    void ZmodalDialogResultCallback(int dialogId, int result) override { heard.emplace_back(dialogId, result); }

    std::vector<std::pair<int, int>> heard;
};

class ZConsolePresetDetailDialogFocusTest : public ControlDialogFocusTest
{
protected:
    void TearDown() override
    {
        ZConsolePresetDetailDialog::ZdeleteInstance();
        ZConsolePresetManagerDialog::ZdeleteInstance();
        ZpumpMessages(200);
        ControlDialogFocusTest::TearDown();
    }

    /** Waits until the details are closed; the one result heard by then, and forgets it. */
    std::optional<std::pair<int, int>> waitForDetailsClosed(const juce::Component& details)
    {
        ZpumpMessagesUntil([&] { return ! requester.heard.empty() && ! details.isShowing(); });
        std::optional<std::pair<int, int>> result;
        if (requester.heard.size() == 1)
            result = requester.heard.front();
        requester.heard.clear();
        return result;
    }

    ZScriptedAlerts alerts;
    RegisteredResults requester;
};

TEST_F(ZConsolePresetDetailDialogFocusTest, theManagersDetailsOpenThePresetEscapeAndOkCloseItAndTheRowsGo)
{
    TwoProcessorProject site;
    ASSERT_TRUE(site.complete);
    ZConsolePresetManagerDialog::ZshowForProject(site.project.get());
    auto* manager = ZConsolePresetManagerDialog::ZgetExistingInstance();
    ASSERT_NE(manager, nullptr);
    ASSERT_TRUE(ZGUITest::waitUntilOnScreen(*manager));
    auto& rows = manager->page();
    EXPECT_FALSE(rows.ZgetDetailsButton(1).isEnabled()) << "no preset 2";

    const auto openDetails = [&](int row) -> ZConsolePresetDetailDialog*
    {
        if (! ZGUITest::clickCentre(rows.ZgetDetailsButton(row)))
            return nullptr;
        if (! ZpumpMessagesUntil(
                []
                {
                    auto* shown = ZConsolePresetDetailDialog::ZgetExistingInstance();
                    return shown != nullptr && shown->isShowing();
                }))
            return nullptr;
        return ZConsolePresetDetailDialog::ZgetExistingInstance();
    };

    auto* details = openDetails(2);
    ASSERT_NE(details, nullptr);
    ZControlDialogTest::writeSnapshotForReview(*details, "dialog-preset-details.png");
    EXPECT_EQ(details->findParentComponentOfClass<juce::DialogWindow>()->getName(), "Preset Details");
    EXPECT_EQ(details->page().getNumRows(), 5);
    EXPECT_EQ(details->page().ZgetCellText(0, ZConsolePresetDetailScreen::deviceColumn), "Foyer DSP");
    // Escape where the table has the focus.
    auto& table = details->page().ZgetTable();
    ASSERT_TRUE(ZGUITest::clickCentre(table));
    ASSERT_TRUE(ZpumpMessagesUntil([&] { return table.hasKeyboardFocus(true); }));
    ASSERT_TRUE(ZGUITest::pressKeys(*details, { "Escape" }));
    EXPECT_EQ(waitForDetailsClosed(*details), std::make_optional(std::make_pair(3, 0)));
    EXPECT_EQ(details->page().getNumRows(), 0) << "a closed dialog keeps no row";
    EXPECT_TRUE(manager->isShowing());

    // Preset 5, held by the hall's mixer alone, closed with Ok.
    details = openDetails(4);
    ASSERT_NE(details, nullptr);
    EXPECT_EQ(details->page().getNumRows(), 1);
    ASSERT_TRUE(ZGUITest::clickCentre(details->ZgetOkButton()));
    EXPECT_EQ(waitForDetailsClosed(*details), std::make_optional(std::make_pair(3, 1)));
    EXPECT_EQ(rows.ZgetCopySource(), -1);

    // A preset no device holds: an empty table, no message.
    details = openDetails(7);
    ASSERT_NE(details, nullptr);
    EXPECT_EQ(details->page().getNumRows(), 0);
    EXPECT_TRUE(alerts.shown.empty());
    ASSERT_TRUE(ZGUITest::clickCentre(details->ZgetOkButton()));
    EXPECT_EQ(waitForDetailsClosed(*details), std::make_optional(std::make_pair(3, 1)));
    manager->ZleaveModalState();
}
} // namespace
