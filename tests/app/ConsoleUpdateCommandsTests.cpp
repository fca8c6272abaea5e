#include "ZTestSupport.h"
#include "app/Console.h"
#include "app/ConsoleWindow.h"
#include "app/ZConsoleTestSupport.h"
#include "app/ZDeviceFirmwareInfo.h"
#include "app/ZSystemSettings.h"
#include "app/ZURLOpening.h"
#include "dialogs/ZConsoleDeviceFirmwareManagerDialog.h"
#include "dialogs/ZConsoleDeviceFirmwareManagerScreen.h"
#include "dialogs/ZConsoleNewSWDetectedDialog.h"
#include "gui/ZConsoleDialogSweep.h"
#include "platform/ZUserFolders.h"
#include "text/ZTextLookup.h"

#include <gtest/gtest.h>

namespace
{
/** Writes down the addresses the program asks the desktop to open, and opens none. */
class ZRecordingURLOpenerForTests final : public ZURLOpenHandler
{
public:
    ZRecordingURLOpenerForTests() : previous(ZsetURLOpenHandler(this)) {}
    ~ZRecordingURLOpenerForTests() override { ZsetURLOpenHandler(previous); }

    bool ZopenURL(const juce::String& url) override
    {
        opened.add(url);
        return true;
    }

    juce::StringArray opened;

private:
    ZURLOpenHandler* previous;
};

/** A console whose application folder lies below a folder name with a blank; not started (its
    first start-up state waits for the timer, which no test message pump runs). */
class ConsoleUpdateCommandsTest : public ZConsoleWindowTest
{
protected:
    void SetUp() override
    {
        ZConsoleWindowTest::SetUp();
        if (IsSkipped())
            return;
        ASSERT_TRUE(blankFolder.createDirectory());
        ZsetUserAppDataFolderOverride(blankFolder);
        ZprepareConsoleSettings();
        window = std::make_unique<ConsoleWindow>();
    }

    void TearDown() override
    {
        window.reset();
        ZdestroyConsoleDialogs();
        ZDeviceFirmwareInfo::ZgetInstance().ZclearFirmwareList();
        ZSystemSettings::Zget().ZinitDefaults();
        ZsetUserAppDataFolderOverride(previousFolder);
    }

    Console& console() const { return *window->ZgetConsole(); }
    bool perform(int command) const
    {
        return console().perform(juce::ApplicationCommandTarget::InvocationInfo(command));
    }
    juce::File applicationFolder() const { return juce::File(ZSystemSettings::Zget().ZgetApplicationDataFolder()); }

    ZTempFolder temp;
    juce::File blankFolder = temp.ZgetChildFile("user data");
    juce::File previousFolder = ZgetUserAppDataFolder();
    ZScriptedAlerts alerts;
    ZRecordingURLOpenerForTests viewer;
    std::unique_ptr<ConsoleWindow> window;
};
} // namespace

TEST_F(ConsoleUpdateCommandsTest, theHelpCommandsOpenTheHelpFilesAsFileURLsOrSayTheyAreMissing)
{
    ASSERT_TRUE(applicationFolder().getFullPathName().contains(" "));
    ASSERT_TRUE(applicationFolder().getChildFile("TolvenHelp/TolvenHelp.pdf").create());

    EXPECT_TRUE(perform(Console::tolvenHelpCommand));
    ASSERT_EQ(viewer.opened.size(), 1);
    const auto expected = "file://" + applicationFolder().getFullPathName().replace(" ", "%20")
        + "/TolvenHelp/TolvenHelp.pdf";
    EXPECT_EQ(viewer.opened[0], expected);
    EXPECT_TRUE(viewer.opened[0].startsWith("file:///"));
    EXPECT_FALSE(viewer.opened[0].contains(" "));
    EXPECT_TRUE(alerts.shown.empty());

    // The processor help is not there.
    EXPECT_TRUE(perform(Console::quarvineHelpCommand));
    EXPECT_EQ(viewer.opened.size(), 1);
    ASSERT_EQ(alerts.shown.size(), 1u);
    EXPECT_EQ(alerts.shown[0].text, ZgetMessageText(353));
    EXPECT_EQ(alerts.shown[0].kind, ZAlertHandler::Kind::warnOkCancel);
}

TEST_F(ConsoleUpdateCommandsTest, theFirmwareManagerAndTheHelpOfferOpenInTheirWindows)
{
    EXPECT_TRUE(perform(Console::firmwareManagerCommand));
    auto* manager = ZConsoleDeviceFirmwareManagerDialog::ZgetExistingInstance();
    ASSERT_NE(manager, nullptr);
    ASSERT_TRUE(ZpumpMessagesUntil([manager] { return manager->isShowing(); }, 5000));
    EXPECT_EQ(manager->findParentComponentOfClass<juce::DialogWindow>()->getName(), "Device Firmware Manager");
    EXPECT_TRUE(ZConsoleDeviceFirmwareManagerDialog::ZgetScreen()->ZisListening());
    manager->ZleaveModalState();

    // The help offer names the version last installed for the language, or the newer one found.
    auto& settings = ZSystemSettings::Zget();
    settings.ZsetLastDetectedHelpVersionOf(settings.ZgetLanguage(), "4.13.0.2");
    EXPECT_TRUE(perform(Console::updateHelpFileCommand));
    auto* offer = ZConsoleNewSWDetectedDialog::ZgetExistingInstance();
    ASSERT_NE(offer, nullptr);
    ASSERT_TRUE(ZpumpMessagesUntil([offer] { return offer->isShowing(); }, 5000));
    EXPECT_TRUE(offer->ZgetHelpButton().isVisible());
    EXPECT_FALSE(offer->ZgetSoftwareButton().isVisible());
    EXPECT_FALSE(offer->ZgetFirmwareButton().isVisible());
    EXPECT_EQ(offer->ZgetHelpVersion(), "4.13.0.2");
    settings.ZsetHelpUpdate(true, "4.14.0.1");
    EXPECT_TRUE(perform(Console::updateHelpFileCommand));
    EXPECT_EQ(offer->ZgetHelpVersion(), "4.14.0.1");
    offer->ZleaveModalState();
}

TEST_F(ConsoleUpdateCommandsTest, aVersionNoticeShowsTheOfferWithItsTexts)
{
    console().ZnewVersionDetected(true, true, "4.14.0", "4.13.0.2", "https://10.77.0.2:9/package.zip", "New look.");
    ASSERT_TRUE(ZpumpMessagesUntil(
        []
        {
            auto* offer = ZConsoleNewSWDetectedDialog::ZgetExistingInstance();
            return offer != nullptr && offer->isShowing();
        },
        5000));
    auto& offer = *ZConsoleNewSWDetectedDialog::ZgetExistingInstance();
    EXPECT_EQ(offer.findParentComponentOfClass<juce::DialogWindow>()->getName(),
              "New Software/Firmware Version Detected");
    EXPECT_EQ(offer.ZgetSoftwareVersion(), "4.14.0");
    EXPECT_EQ(offer.ZgetReleaseNoteLabel().getText(), "New look.");
    EXPECT_TRUE(offer.ZgetSoftwareButton().isVisible());
    EXPECT_TRUE(offer.ZgetFirmwareButton().isVisible());
    // The help file is missing, so its row is offered too.
    EXPECT_TRUE(offer.ZgetHelpButton().isVisible());
    offer.ZleaveModalState();
}

TEST(ZURLOpening, goesToTheInstalledHandlerAndIsRefusedWithoutOne)
{
    auto* before = ZsetURLOpenHandler(nullptr);
    EXPECT_FALSE(ZopenURL("file:///nowhere.pdf"));
    {
        ZRecordingURLOpenerForTests viewer;
        EXPECT_TRUE(ZopenURL("file:///a%20b.pdf"));
        EXPECT_EQ(viewer.opened, juce::StringArray("file:///a%20b.pdf"));
    }
    EXPECT_EQ(ZsetURLOpenHandler(before), nullptr);
}
