#include "ZUpdateDialogTestSupport.h"
#include "app/ZDeviceFirmwareInfo.h"
#include "app/ZUpdateListTestSupport.h"
#include "dialogs/ZConsoleDeviceFirmwareManagerDialog.h"
#include "dialogs/ZConsoleDeviceFirmwareManagerScreen.h"
#include "dialogs/ZUserInfoDisplayDialog.h"
#include "gui/ZConsoleDialogSweep.h"
#include "gui/ZModalDialogWindow.h"
#include "gui/ZScrollWindow.h"
#include "text/ZTextLookup.h"

#include <gtest/gtest.h>

namespace
{
using namespace ZUpdateDialogTest;
using FirmwareManager = ZConsoleDeviceFirmwareManagerDialog;
using FirmwarePage = ZConsoleDeviceFirmwareManagerScreen;

/** The firmware list of the fixtures in a scratch application folder, its downloads served by
    the HTTPS test server of the test namespace. */
class ZFirmwareManagerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (! ZhasDisplay())
            GTEST_SKIP() << "needs a display (the test command starts Xvfb)";
    }

    void TearDown() override
    {
        ZdestroyConsoleDialogs();
        ZDeviceFirmwareInfo::ZgetInstance().ZclearFirmwareList();
    }

    juce::File applicationFolder() const { return juce::File(saved.settings.ZgetApplicationDataFolder()); }
    juce::File cached(const juce::String& name) const
    {
        return applicationFolder().getChildFile("FirmwareCache").getChildFile(name);
    }

    /** The fixture list with its addresses on the server (or the text given), loaded. */
    void loadList(const juce::String& text = {})
    {
        const auto list = text.isNotEmpty()
            ? text
            : ZUpdateListTest::listServedFrom("FirmwareVersion.xml", server.ZgetOrigin());
        ASSERT_TRUE(ZUpdateListTest::placeList(applicationFolder(), "FirmwareVersion.xml", list));
        ZDeviceFirmwareInfo::ZgetInstance().ZloadFirmwareListFromFile(applicationFolder());
    }

    /** The manager as the menu shows it: in its own window. */
    FirmwarePage& showManager()
    {
        FirmwareManager::ZshowManager();
        auto* dialog = FirmwareManager::ZgetExistingInstance();
        EXPECT_TRUE(ZpumpMessagesUntil([dialog] { return dialog->isShowing(); }, 5000));
        return *FirmwareManager::ZgetScreen();
    }

    static juce::String fileButtonState(FirmwarePage& screen, int row)
    {
        auto* button = screen.ZgetFileButton(row);
        const auto colour = button->findColour(juce::TextButton::textColourOffId);
        return button->getButtonText() + (colour == juce::Colour(FirmwarePage::downloadedColour) ? " blue"
                                          : colour == juce::Colour(FirmwarePage::loadingColour) ? " red"
                                                                                         : " black")
            + (button->isEnabled() ? "" : " off");
    }

    static bool waitForState(FirmwarePage& screen, int row, const juce::String& state)
    {
        return ZpumpMessagesUntil([&] { return fileButtonState(screen, row) == state; }, 30000);
    }

    ZDialogTest::SettingsInTempFolder saved;
    ZUpdateTestServer server;
};

const juce::String getFileState = "Get File black";
const juce::String downloadedState = "Downloaded blue off";
const juce::String loadingState = "Loading ... red off";
} // namespace

TEST_F(ZFirmwareManagerTest, showsATitlePerBoardAndARowPerVersionWithTheFileStates)
{
    ASSERT_TRUE(server.ZisReady()) << server.ZgetStartOutput();
    ASSERT_TRUE(cached("Tolven_4_13_0.xfw").replaceWithText("kept"));
    loadList();
    EXPECT_EQ(showManager().findParentComponentOfClass<juce::DialogWindow>()->getName(), "Device Firmware Manager");
    // Laid out off screen: a window without a window manager adds its frame to the content.
    FirmwareManager dialog;
    dialog.Zrefresh();
    auto& screen = dialog.ZgetPage();
    EXPECT_EQ(dialog.getWidth(), 580);
    EXPECT_EQ(dialog.getHeight(), 420);
    EXPECT_EQ(dialog.ZgetScrollWindow().getBounds(), juce::Rectangle<int>(1, 1, 576, 366));
    EXPECT_EQ(dialog.ZgetDoneButton().getBounds(), juce::Rectangle<int>(253, 381, 70, 30));

    // The Kalvo board is not for this edition.
    ASSERT_EQ(screen.ZgetNumTitles(), 3);
    EXPECT_EQ(screen.ZgetTitleLabel(0)->getText(), "Q1600");
    EXPECT_EQ(screen.ZgetTitleLabel(1)->getText(), "Tolven DSP");
    EXPECT_EQ(screen.ZgetTitleLabel(2)->getText(), "Tolven Control");
    ASSERT_EQ(screen.ZgetNumRows(), 4);
    const int w = screen.getWidth();
    EXPECT_EQ(w, 556);
    struct Row
    {
        const char* version;
        int y;
        juce::String state;
    };
    const Row rows[] = { { "Version :3.2.1", 85, getFileState },
                         { "Version :3.3.0", 110, getFileState },
                         { "Version :4.13.0", 180, downloadedState },
                         { "Version :2.0.4", 250, getFileState } };
    for (int row = 0; row < 4; ++row)
    {
        SCOPED_TRACE(row);
        EXPECT_EQ(screen.ZgetVersionLabel(row)->getText(), rows[row].version);
        EXPECT_EQ(screen.ZgetVersionLabel(row)->getBounds(), juce::Rectangle<int>(50, rows[row].y, w - 240, 20));
        EXPECT_EQ(screen.ZgetReleaseNoteButton(row)->getBounds(), juce::Rectangle<int>(w - 180, rows[row].y, 80, 20));
        EXPECT_EQ(screen.ZgetReleaseNoteButton(row)->getButtonText(), "Release Note");
        EXPECT_EQ(screen.ZgetFileButton(row)->getBounds(), juce::Rectangle<int>(w - 90, rows[row].y, 80, 20));
        EXPECT_EQ(fileButtonState(screen, row), rows[row].state);
    }
    EXPECT_EQ(screen.ZgetTitleLabel(1)->getBounds(), juce::Rectangle<int>(20, 155, w - 20, 20));
    EXPECT_EQ(screen.getHeight(), 275);
    EXPECT_EQ(screen.ZgetDownloadAllButton().getBounds(), juce::Rectangle<int>(w - 180, 20, 170, 30));
    EXPECT_EQ(screen.ZgetClearAllButton().getBounds(), juce::Rectangle<int>(w - 360, 20, 170, 30));

    // The version rows are drawn on their grey, the page on the dialog's colour.
    const auto picture = ZDialogTest::snapshotInWindow(screen);
    EXPECT_EQ(picture.getPixelAt(w - 200, 95), juce::Colour(FirmwarePage::versionBackground));
    EXPECT_EQ(picture.getPixelAt(10, 95), juce::Colour(ZGUIColours::Dialogs::background));

    // A narrow window keeps the page 460 wide; the rows follow the width.
    dialog.setSize(400, 420);
    EXPECT_EQ(screen.getWidth(), 460);
    EXPECT_EQ(screen.ZgetFileButton(0)->getX(), 370);

    // An empty list leaves the two fixed buttons on a page 40 high.
    ZDeviceFirmwareInfo::ZgetInstance().ZclearFirmwareList();
    dialog.Zrefresh();
    EXPECT_EQ(screen.getHeight(), 40);
    EXPECT_EQ(screen.getNumChildComponents(), 2);
    EXPECT_EQ(screen.ZgetNumRows(), 0);
}

TEST_F(ZFirmwareManagerTest, getFileDownloadsOverHTTPSOnceAndAFailedDownloadOffersTheFileAgain)
{
    ASSERT_TRUE(server.ZisReady()) << server.ZgetStartOutput();
    const auto served = server.ZgetServedFile("firmware/Q1600_3_2_1.zfw");
    ASSERT_TRUE(served.getParentDirectory().createDirectory());
    ASSERT_TRUE(server.ZgetServedFile("archives/firmware/board.bin").copyFileTo(served));
    // 3.3.0 is not on the server: 404.
    loadList();
    auto& screen = showManager();

    // Two quick clicks: the first disables the button, the second finds it off.
    quickClick(*screen.ZgetFileButton(0));
    EXPECT_EQ(fileButtonState(screen, 0), loadingState);
    quickClick(*screen.ZgetFileButton(0));
    ZWidgetTest::settle();
    click(*screen.ZgetFileButton(1));
    ASSERT_TRUE(waitForState(screen, 0, downloadedState));
    EXPECT_EQ(bytesOf(cached("Q1600_3_2_1.zfw")), bytesOf(served));
    ASSERT_TRUE(waitForState(screen, 1, getFileState));
    EXPECT_FALSE(cached("Q1600_3_3_0.zip").exists());
    EXPECT_EQ(requestsFor(server.ZgetServer(), "/firmware/Q1600_3_2_1.zfw"), 1u);
    EXPECT_EQ(requestsFor(server.ZgetServer(), "/firmware/Q1600_3_3_0.zip"), 1u);

    // Clearing the cache asks nothing and offers every file again.
    ZScriptedAlerts alerts;
    click(screen.ZgetClearAllButton());
    for (int row = 0; row < screen.ZgetNumRows(); ++row)
        EXPECT_TRUE(waitForState(screen, row, getFileState)) << row;
    EXPECT_FALSE(cached("Q1600_3_2_1.zfw").exists());
    EXPECT_TRUE(alerts.shown.empty());
}

TEST_F(ZFirmwareManagerTest, aZipVersionIsDownloadedOnlyWhenItsFileCameOutOfTheArchive)
{
    ASSERT_TRUE(server.ZisReady()) << server.ZgetStartOutput();
    const auto url = server.ZgetURL("/archives/firmware/board.zip");
    loadList("<FIRMWARE_LIST FIRMWARE_FILE_VERSION=\"1\"><FIRMWARE NAME=\"Board\" OEM=\"Zanvor\" BOOT_ID=\"0x10\">"
             "<VERSION FW_VERSION=\"1\" FW_FILE=\"board.bin\" FW_URL=\"" + url + "\" UNZIP=\"TRUE\" FW_DESC_NAME=\"a\"/>"
             "<VERSION FW_VERSION=\"2\" FW_FILE=\"other.bin\" FW_URL=\"" + url + "\" UNZIP=\"TRUE\" FW_DESC_NAME=\"b\"/>"
             "</FIRMWARE></FIRMWARE_LIST>");
    auto& screen = showManager();
    ASSERT_EQ(screen.ZgetNumRows(), 2);

    // Looked at before anything is delivered: the result of a quick download may be next.
    quickClick(screen.ZgetDownloadAllButton());
    EXPECT_EQ(fileButtonState(screen, 0), loadingState);
    EXPECT_EQ(fileButtonState(screen, 1), loadingState);
    ASSERT_TRUE(waitForState(screen, 0, downloadedState));
    ASSERT_TRUE(waitForState(screen, 1, getFileState)) << "the archive holds no other.bin";
    EXPECT_EQ(bytesOf(cached("board.bin")), bytesOf(server.ZgetServedFile("archives/firmware/board.bin")));

    // With every file present nothing is queued again.
    ASSERT_TRUE(cached("other.bin").replaceWithText("placed by hand"));
    FirmwareManager::ZshowManager();
    ASSERT_EQ(fileButtonState(screen, 1), getFileState) << "the flags are the list's, set when it was loaded";
    ZDeviceFirmwareInfo::ZgetInstance().ZloadFirmwareListFromFile(applicationFolder());
    ASSERT_EQ(fileButtonState(screen, 1), downloadedState) << "a reload rebuilds the rows";
    const auto before = server.ZgetServer().ZreadRequests().size();
    click(screen.ZgetDownloadAllButton());
    EXPECT_EQ(screen.ZgetLoader().ZgetQueuedCount(), 0);
    ZpumpMessages(200);
    EXPECT_EQ(server.ZgetServer().ZreadRequests().size(), before);
}

TEST_F(ZFirmwareManagerTest, aDownloadEndingAfterDoneStillMarksItsVersionForTheNextOpening)
{
    ASSERT_TRUE(server.ZisReady()) << server.ZgetStartOutput();
    const auto served = server.ZgetServedFile("firmware/Tolven_4_13_0.xfw");
    ASSERT_TRUE(served.getParentDirectory().createDirectory());
    ASSERT_TRUE(served.replaceWithText("tolven firmware"));
    loadList();
    auto& screen = showManager();
    auto& dialog = *FirmwareManager::ZgetExistingInstance();
    auto* entry = screen.ZgetRowEntry(2);
    quickClick(*screen.ZgetFileButton(2));
    quickClick(dialog.ZgetDoneButton());
    EXPECT_FALSE(screen.ZisListening());
    ASSERT_TRUE(ZpumpMessagesUntil([&dialog] { return ! dialog.isShowing(); }, 5000));
    ASSERT_TRUE(ZpumpMessagesUntil([entry] { return ! entry->downloadRequested; }, 30000));
    EXPECT_TRUE(entry->cached);

    showManager();
    EXPECT_TRUE(screen.ZisListening());
    EXPECT_EQ(fileButtonState(screen, 2), downloadedState);
}

TEST_F(ZFirmwareManagerTest, releaseNoteShowsTheVersionsLinesInItsOwnWindow)
{
    ASSERT_TRUE(server.ZisReady()) << server.ZgetStartOutput();
    loadList();
    auto& screen = showManager();
    click(*screen.ZgetReleaseNoteButton(1));
    auto* note = ZUserInfoDisplayDialog::ZgetExistingInstance();
    ASSERT_NE(note, nullptr);
    ASSERT_TRUE(ZpumpMessagesUntil([note] { return note->isShowing(); }, 5000));
    EXPECT_EQ(note->findParentComponentOfClass<juce::DialogWindow>()->getName(), "Release Note");
    EXPECT_EQ(note->ZgetTitleLabel().getText(), "Release Note");
    EXPECT_EQ(note->ZgetTextLabel().getText(),
              "Faster start after a power cut.\nPresets recall without a click on the outputs.\n");

    // A version without a note shows an empty text.
    click(note->ZgetOkButton());
    ASSERT_TRUE(ZpumpMessagesUntil([note] { return ! note->isShowing(); }, 5000));
    click(*screen.ZgetReleaseNoteButton(3));
    ASSERT_TRUE(ZpumpMessagesUntil([note] { return note->isShowing(); }, 5000));
    EXPECT_EQ(note->ZgetTextLabel().getText(), "");
}

TEST_F(ZFirmwareManagerTest, theReleaseNoteKeepsItsTextAboveOk)
{
    ZUserInfoDisplayDialog note;
    note.ZsetText("Release Note", "Faster start after a power cut.\nPresets recall without a click on the outputs.\n");
    EXPECT_EQ(note.getWidth(), 650);
    EXPECT_EQ(note.getHeight(), 400);
    EXPECT_EQ(note.ZgetTitleLabel().getBounds(), juce::Rectangle<int>(30, 30, 590, 30));
    EXPECT_EQ(note.ZgetScrollWindow().getBounds(), juce::Rectangle<int>(30, 65, 590, 265));
    EXPECT_EQ(note.ZgetOkButton().getBounds(), juce::Rectangle<int>(290, 340, 70, 30));
    EXPECT_EQ(note.ZgetTextLabel().getWidth(), 570);
    EXPECT_GT(note.ZgetTextLabel().getHeight(), 40) << "two lines and the margin";
    const auto picture = ZDialogTest::snapshotInWindow(note);
    EXPECT_EQ(picture.getPixelAt(590, 65 + note.ZgetTextLabel().getHeight() - 5),
              juce::Colour(ZUserInfoDisplayDialog::textBackground));
    EXPECT_EQ(picture.getPixelAt(40, 335), juce::Colour(ZGUIColours::Dialogs::background)) << "between text and Ok";
}
