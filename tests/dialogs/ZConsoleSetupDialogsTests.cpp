#include "ZDialogTestSupport.h"
#include "dialogs/ZConsoleLanguageSetupDialog.h"
#include "dialogs/ZConsoleRegionSetupDialog.h"

#include <gtest/gtest.h>

namespace
{
using namespace ZDialogTest;
using ZGUITest::writeSnapshotForReview;

juce::StringArray itemTexts(const juce::ComboBox& list)
{
    juce::StringArray texts;
    for (int i = 0; i < list.getNumItems(); ++i)
        texts.add(list.getItemText(i) + "=" + juce::String(list.getItemId(i)));
    return texts;
}

TEST(ZConsoleRegionSetupDialog, offersTheEditionsSevenRegionsFromEuropeAndAnswersThePosition)
{
    ZDIALOG_TEST_NEEDS_DISPLAY();
    ZConsoleRegionSetupDialog dialog;
    DialogResults results(dialog, 1);
    dialog.ZfillRegions();
    EXPECT_EQ(itemTexts(dialog.ZgetChoiceList()),
              juce::StringArray({ "Europe=2", "North_America=3", "South_America=4", "Africa=5", "Asia_Pacific=6",
                                  "China=7", "Others=8" }));
    EXPECT_EQ(dialog.ZgetSelectedRegion(), 1) << "the first entry is chosen";
    EXPECT_EQ(dialog.ZgetCancelCode(), 1) << "closing the window keeps the chosen entry";
    dialog.ZgetChoiceList().setSelectedId(7, juce::sendNotificationSync);
    EXPECT_EQ(dialog.ZgetSelectedRegion(), 6);
    EXPECT_EQ(dialog.ZgetCancelCode(), 6);
    click(dialog.ZgetOkButton());
    EXPECT_EQ(results.heard(), (std::vector<std::pair<int, int>> { { 1, 6 } }));
    dialog.ZfillRegions();
    EXPECT_EQ(dialog.ZgetChoiceList().getNumItems(), 7) << "a refill replaces the entries";
    EXPECT_EQ(dialog.ZgetSelectedRegion(), 1);
}

TEST(ZConsoleLanguageSetupDialog, offersSixLanguagesWithoutItalianAndAnswersTheTextSlot)
{
    ZDIALOG_TEST_NEEDS_DISPLAY();
    ZConsoleLanguageSetupDialog dialog;
    DialogResults results(dialog, 2);
    EXPECT_EQ(dialog.ZgetSelectedLanguage(), -1) << "nothing to choose before the fill";
    dialog.ZfillLanguages();
    EXPECT_EQ(itemTexts(dialog.ZgetChoiceList()),
              juce::StringArray(
                  { "English=1", "Simplify Chinese=2", "Traditional Chinese=3", "German=4", "French=6", "Spanish=7" }));
    EXPECT_EQ(dialog.ZgetSelectedLanguage(), 0);
    dialog.ZgetChoiceList().setText("French", juce::sendNotificationSync);
    EXPECT_EQ(dialog.ZgetSelectedLanguage(), 5);
    click(dialog.ZgetOkButton());
    EXPECT_EQ(results.heard(), (std::vector<std::pair<int, int>> { { 2, 5 } }));
}

TEST(ZConsoleSetupDialogs, layOutPromptListAndOkAcrossTheirWidth)
{
    ZDIALOG_TEST_NEEDS_DISPLAY();
    ZConsoleRegionSetupDialog region;
    ZConsoleLanguageSetupDialog language;
    for (ZChoiceSetupDialog* dialog :
         { static_cast<ZChoiceSetupDialog*>(&region), static_cast<ZChoiceSetupDialog*>(&language) })
    {
        EXPECT_EQ(dialog->getBounds(), juce::Rectangle<int>(0, 0, 500, 230));
        EXPECT_EQ(dialog->ZgetPromptLabel().getBounds(), juce::Rectangle<int>(0, 20, 500, 90));
        EXPECT_EQ(dialog->ZgetChoiceList().getBounds(), juce::Rectangle<int>(50, 110, 400, 25));
        EXPECT_EQ(dialog->ZgetOkButton().getBounds(), juce::Rectangle<int>(215, 190, 70, 30));
        EXPECT_EQ(dialog->ZgetOkButton().getButtonText(), "Ok");
    }
    EXPECT_EQ(
        region.ZgetPromptLabel().getText(),
        "Detected that this is the initial installation of the application!\n\nPlease select the region you are in.");
    EXPECT_EQ(language.ZgetPromptLabel().getText(), "Please select the language that you want to use.");
    region.ZfillRegions();
    language.ZfillLanguages();
    ZWidgetTest::settle();
    writeSnapshotForReview(snapshotInWindow(region), "dialog-region.png");
    writeSnapshotForReview(snapshotInWindow(language), "dialog-language.png");
}
} // namespace
