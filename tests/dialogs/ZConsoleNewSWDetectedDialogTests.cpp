#include "ZUpdateDialogTestSupport.h"
#include "app/ZDeviceFirmwareInfo.h"
#include "app/ZUpdateServerSetting.h"
#include "dialogs/ZConsoleDeviceFirmwareManagerDialog.h"
#include "dialogs/ZConsoleNewSWDetectedDialog.h"
#include "gui/ZConsoleDialogSweep.h"
#include "gui/ZModalDialogWindow.h"
#include "gui/ZScrollWindow.h"
#include "net/ZSoftwareLoader.h"
#include "text/ZTextLookup.h"

#include <gtest/gtest.h>

namespace
{
using namespace ZUpdateDialogTest;
using NewSoftwareDialog = ZConsoleNewSWDetectedDialog;

/** The dialog shown as the shell shows it, with the settings in a scratch application folder and
    the update server of the test namespace; boxes and choosers answered by script. */
class ZNewSoftwareDialogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (! ZhasDisplay())
            GTEST_SKIP() << "needs a display (the test command starts Xvfb)";
    }

    void TearDown() override { ZdestroyConsoleDialogs(); }

    NewSoftwareDialog& show(bool software, bool firmware, bool help, const juce::String& softwareURL = {})
    {
        NewSoftwareDialog::ZsetVersionNotice("4.14.0", softwareURL, "Faster start.\nNew help pages.");
        NewSoftwareDialog::ZshowOffer(software, firmware, help, "4.14.0.1");
        auto* dialog = NewSoftwareDialog::ZgetExistingInstance();
        EXPECT_TRUE(ZpumpMessagesUntil([dialog] { return dialog->isShowing(); }, 5000));
        return *dialog;
    }

    static juce::String buttonState(juce::TextButton& button)
    {
        return button.getButtonText().replace("\n", " ")
            + (button.findColour(juce::TextButton::textColourOffId) == juce::Colours::red ? " red" : "")
            + (button.isEnabled() ? "" : " off");
    }

    bool boxShown(const juce::String& text) const
    {
        return ZpumpMessagesUntil(
            [&]
            {
                for (const auto& shown : alerts.shown)
                    if (shown.text == text)
                        return true;
                return false;
            },
            30000);
    }

    /** Every box shown so far, for a failure's message: a wait that ends without its box names
        what came instead (a download error, another question). */
    std::string shownTexts() const
    {
        std::string texts;
        for (const auto& shown : alerts.shown)
            texts += "\n  [" + shown.text.toStdString() + "]";
        return texts.empty() ? " none" : texts;
    }

    ZDialogTest::SettingsInTempFolder saved;
    ZScriptedAlerts alerts;
};
} // namespace

TEST_F(ZNewSoftwareDialogTest, showsOneRowPerOfferAndSizesItselfByTheRows)
{
    // Laid out off screen: a window without a window manager adds its frame to the content.
    NewSoftwareDialog dialog;
    NewSoftwareDialog::ZsetVersionNotice("4.14.0", {}, "Faster start.\nNew help pages.");
    dialog.Zsetup(false, false, true, "4.14.0.1");
    EXPECT_EQ(dialog.getWidth(), 650);
    EXPECT_EQ(dialog.getHeight(), 195);
    EXPECT_TRUE(dialog.ZgetHelpLabel().isVisible());
    EXPECT_TRUE(dialog.ZgetHelpButton().isVisible());
    for (juce::Component* hidden : { (juce::Component*) &dialog.ZgetSoftwareLabel(),
                                     (juce::Component*) &dialog.ZgetSoftwareButton(),
                                     (juce::Component*) &dialog.ZgetFirmwareButton(),
                                     (juce::Component*) &dialog.ZgetReleaseNoteTitle(),
                                     (juce::Component*) &dialog.ZgetScrollWindow(),
                                     (juce::Component*) &dialog.ZgetDoNotShowToggle() })
        EXPECT_FALSE(hidden->isVisible());
    EXPECT_EQ(dialog.ZgetHelpLabel().getText(),
              "New help file version: 4.14.0.1 is available for download. Press the download button to update "
              "to latest help.");
    EXPECT_EQ(dialog.ZgetHelpLabel().getBounds(), juce::Rectangle<int>(30, 65, 470, 60));
    EXPECT_EQ(dialog.ZgetHelpButton().getBounds(), juce::Rectangle<int>(500, 65, 120, 40));
    EXPECT_EQ(dialog.ZgetOkButton().getBounds(), juce::Rectangle<int>(290, 130, 70, 30));

    saved.settings.ZsetDisplayNewVersionMessage(false);
    dialog.Zsetup(true, true, true, "4.14.0.1");
    EXPECT_EQ(dialog.getHeight(), 495);
    EXPECT_EQ(dialog.ZgetSoftwareLabel().getText(),
              "New Software version 4.14.0 is now available.\nPlease click \"Download Latest Software\" button to "
              "download the install package.\n\n");
    EXPECT_EQ(dialog.ZgetFirmwareLabel().getBounds(), juce::Rectangle<int>(30, 130, 470, 60));
    EXPECT_EQ(dialog.ZgetHelpButton().getBounds(), juce::Rectangle<int>(500, 195, 120, 40));
    EXPECT_EQ(dialog.ZgetReleaseNoteTitle().getBounds(), juce::Rectangle<int>(30, 260, 590, 20));
    EXPECT_EQ(dialog.ZgetScrollWindow().getBounds(), juce::Rectangle<int>(30, 282, 590, 148));
    EXPECT_EQ(dialog.ZgetOkButton().getBounds(), juce::Rectangle<int>(290, 435, 70, 30));
    EXPECT_EQ(dialog.ZgetDoNotShowToggle().getBounds(), juce::Rectangle<int>(30, 470, 590, 20));
    EXPECT_TRUE(dialog.ZgetDoNotShowToggle().getToggleState());
    EXPECT_EQ(dialog.ZgetReleaseNoteLabel().getText(), "Faster start.\nNew help pages.");
    const auto picture = ZDialogTest::snapshotInWindow(dialog);
    EXPECT_EQ(picture.getPixelAt(590, 290), juce::Colour(NewSoftwareDialog::notesBackground));
    EXPECT_EQ(picture.getPixelAt(10, 290), juce::Colour(ZGUIColours::Dialogs::background));

    dialog.Zsetup(true, false, false, {});
    EXPECT_EQ(dialog.getHeight(), 375);
    EXPECT_FALSE(dialog.ZgetHelpButton().isVisible());

    // Shown, it carries its title.
    auto& shown = show(false, true, false);
    EXPECT_EQ(shown.findParentComponentOfClass<juce::DialogWindow>()->getName(),
              "New Software/Firmware Version Detected");
}

TEST_F(ZNewSoftwareDialogTest, theSoftwarePackageIsUnpackedIntoTheChosenFolderAndACancelledChooserChangesNothing)
{
    ZUpdateTestServer server;
    ASSERT_TRUE(server.ZisReady()) << server.ZgetStartOutput();
    auto& dialog = show(true, true, false, server.ZgetURL("/archives/package.zip"));

    // Yes, then the chooser is cancelled.
    alerts.ZqueueAnswer(1);
    alerts.ZqueueFileCancel();
    click(dialog.ZgetSoftwareButton());
    ASSERT_EQ(alerts.shown.size(), 1u);
    EXPECT_EQ(alerts.shown[0].text, ZgetMessageText(335));
    ASSERT_EQ(alerts.chooserRequests.size(), 1u);
    EXPECT_EQ(alerts.chooserRequests[0].title, ZgetMessageText(325));
    EXPECT_EQ(alerts.chooserRequests[0].mode, ZAlertHandler::FileRequest::Mode::folder);
    EXPECT_EQ(alerts.chooserRequests[0].start, juce::File(saved.settings.ZgetLastFolder()));
    EXPECT_EQ(buttonState(dialog.ZgetSoftwareButton()), "Download Latest Software");
    EXPECT_EQ(buttonState(dialog.ZgetFirmwareButton()), "Go to Firmware Download Manager");
    EXPECT_FALSE(dialog.ZisDownloadInProgress());

    ZTempFolder chosen;
    alerts.ZqueueAnswer(1);
    alerts.ZqueueFile(chosen.ZgetFolder());
    // Looked at before anything is delivered: the result of a quick download may be next.
    quickClick(dialog.ZgetSoftwareButton());
    EXPECT_EQ(buttonState(dialog.ZgetSoftwareButton()), "Loading ... red off");
    EXPECT_EQ(buttonState(dialog.ZgetFirmwareButton()), "Go to Firmware Download Manager off");
    EXPECT_EQ(saved.settings.ZgetLastFolder(), chosen.ZgetFolder().getFullPathName());
    ASSERT_TRUE(boxShown(ZgetMessageText(322) + "4.14.0" + ZgetMessageText(323) + chosen.ZgetFolder().getFullPathName()
                         + ZgetMessageText(326))) << "boxes shown:" << shownTexts();
    EXPECT_EQ(alerts.shown.back().kind, ZAlertHandler::Kind::showInformation);
    EXPECT_EQ(chosen.ZgetChildFile("ZanvorDesigner-4.14.0/ReadMe.txt").loadFileAsString(), "Version 4.14.0\n");
    EXPECT_EQ(buttonState(dialog.ZgetSoftwareButton()), "Download Latest Software");
    EXPECT_TRUE(dialog.ZgetFirmwareButton().isEnabled());
}

TEST_F(ZNewSoftwareDialogTest, aFailedSoftwareDownloadWarns)
{
    ZUpdateTestServer server;
    ASSERT_TRUE(server.ZisReady()) << server.ZgetStartOutput();
    auto& dialog = show(true, false, false, server.ZgetURL("/status/404"));
    ZTempFolder chosen;
    alerts.ZqueueAnswer(1);
    alerts.ZqueueFile(chosen.ZgetFolder());
    click(dialog.ZgetSoftwareButton());
    ASSERT_TRUE(boxShown(ZgetMessageText(321))) << "boxes shown:" << shownTexts();
    EXPECT_EQ(alerts.shown.back().kind, ZAlertHandler::Kind::warnOkCancel);
    EXPECT_EQ(chosen.ZgetFolder().getNumberOfChildFiles(juce::File::findFilesAndDirectories), 0);
    EXPECT_EQ(buttonState(dialog.ZgetSoftwareButton()), "Download Latest Software");
}

TEST_F(ZNewSoftwareDialogTest, theHelpFileIsUnpackedIntoTheApplicationFolderAndItsVersionSaved)
{
    ZUpdateTestServer server;
    ASSERT_TRUE(server.ZisReady()) << server.ZgetStartOutput();
    ASSERT_TRUE(writeZip(server.ZgetServedFile("designer/ZanvorDesignerHelp/TolvenHelp.zip"),
                         { { "TolvenHelp/TolvenHelp.pdf", "%PDF help" }, { "TolvenHelp/QuarvineHelp.pdf", "%PDF" } }));
    ZsetUpdateServerSetting(server.ZgetOrigin());
    saved.settings.ZsetHelpUpdate(true, "4.14.0.1");
    auto& dialog = show(false, false, true);

    alerts.ZqueueAnswer(1);
    quickClick(dialog.ZgetHelpButton());
    EXPECT_EQ(alerts.shown.at(0).text, ZgetMessageText(343));
    EXPECT_EQ(buttonState(dialog.ZgetHelpButton()), "Loading ... red off");
    ASSERT_TRUE(boxShown(ZgetMessageText(345))) << "boxes shown:" << shownTexts();
    const juce::File folder(saved.settings.ZgetApplicationDataFolder());
    EXPECT_EQ(folder.getChildFile("TolvenHelp/TolvenHelp.pdf").loadFileAsString(), "%PDF help");
    EXPECT_EQ(savedSetting("LAST_DETECTED_HELP_VERSION_0"), "4.14.0.1");
    EXPECT_FALSE(saved.settings.ZisHelpUpdatePending());
    EXPECT_EQ(buttonState(dialog.ZgetHelpButton()), "Download Latest Help File");
    ZsetUpdateServerSetting({});
}

TEST_F(ZNewSoftwareDialogTest, okDuringADownloadAsksFirstAndTheSweepDoesNotWaitForAStalledServer)
{
    ZUpdateTestServer server;
    ASSERT_TRUE(server.ZisReady()) << server.ZgetStartOutput();
    auto& dialog = show(true, false, false, server.ZgetURL("/stall/package.zip"));
    ZTempFolder chosen;
    alerts.ZqueueAnswer(1);
    alerts.ZqueueFile(chosen.ZgetFolder());
    click(dialog.ZgetSoftwareButton());
    ASSERT_TRUE(dialog.ZisDownloadInProgress());
    ASSERT_FALSE(server.ZgetServer().ZreadLinesStartingWith("STALLED", 1, 20000).empty());

    alerts.ZqueueAnswer(0);
    click(dialog.ZgetOkButton());
    EXPECT_EQ(alerts.shown.back().text, ZgetMessageText(324));
    ZpumpMessages(50);
    EXPECT_TRUE(dialog.isShowing()) << "No keeps the dialog open";

    const auto start = juce::Time::getMillisecondCounter();
    ZdestroyConsoleDialogs();
    EXPECT_LT(juce::Time::getMillisecondCounter() - start, 10000u);
    EXPECT_EQ(NewSoftwareDialog::ZgetExistingInstance(), nullptr);
    EXPECT_EQ(chosen.ZgetFolder().getNumberOfChildFiles(juce::File::findFilesAndDirectories), 0);
}

TEST_F(ZNewSoftwareDialogTest, okSavesTheInverseOfTheToggleAndTheFirmwareButtonOpensTheManager)
{
    saved.settings.ZsetDisplayNewVersionMessage(false);
    auto& dialog = show(true, true, false);
    EXPECT_TRUE(dialog.ZgetDoNotShowToggle().getToggleState());
    click(dialog.ZgetDoNotShowToggle());
    EXPECT_FALSE(dialog.ZgetDoNotShowToggle().getToggleState());
    click(dialog.ZgetOkButton());
    ASSERT_TRUE(ZpumpMessagesUntil([&dialog] { return ! dialog.isShowing(); }, 5000));
    EXPECT_EQ(savedSetting("DISPLAY_NEW_VERSION_MSG"), "TRUE");
    EXPECT_TRUE(alerts.shown.empty()) << "no download ran";

    auto& again = show(false, true, false);
    click(again.ZgetFirmwareButton());
    auto* manager = ZConsoleDeviceFirmwareManagerDialog::ZgetExistingInstance();
    ASSERT_NE(manager, nullptr);
    ASSERT_TRUE(ZpumpMessagesUntil([manager, &again] { return manager->isShowing() && ! again.isShowing(); }, 5000));
    EXPECT_EQ(manager->findParentComponentOfClass<juce::DialogWindow>()->getName(), "Device Firmware Manager");
}
