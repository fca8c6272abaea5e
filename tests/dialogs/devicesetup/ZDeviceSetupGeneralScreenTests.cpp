#include "app/ZSystemSettings.h"
#include "dialogs/devicesetup/ZDeviceSetupGeneralScreen.h"
#include "dialogs/devicesetup/ZDeviceSetupTestSupport.h"
#include "gui/ZGUIColours.h"
#include "gui/ZGUISystemViewTestSupport.h"
#include "gui/ZWindowTestSupport.h"
#include "text/ZTextLookup.h"

#include <gtest/gtest.h>

using namespace ZDeviceSetupTest;
using Page = ZDeviceSetupGeneralScreen;

namespace
{
/** Every flag the page reads, on the Tolven model. */
constexpr const char* allFlags = "SET_PASS=\"TRUE\" REMOTE_RST=\"TRUE\"";
/** No device password: the program has access without one. */
constexpr const char* noPassword = R"({"cmd": "set", "info": {"/Dev/Password": ""}})";
/** The diagnostic report and the project backup on the device. */
constexpr const char* reportAndBackup =
    R"({"cmd": "set", "files": {"/root/report": "7265706f7274", "/root/data/ProjectFileBackup.xml": "3c502f3e"}})";

constexpr int pageWidth = 600;

std::string hexOf(const juce::MemoryBlock& bytes)
{
    return juce::String::toHexString(bytes.getData(), (int) bytes.getSize(), 0).toStdString();
}

/** The buttons a user acts with, for the tests that look at all of them. */
std::vector<juce::Button*> actionButtons(Page& page)
{
    return { &page.ZgetModifyButton(), &page.ZgetClearPasswordButton(), &page.ZgetChangePasswordButton(),
             &page.ZgetBackupButton(), &page.ZgetDiagnosticButton(),    &page.ZgetLogButton(),
             &page.ZgetRebootButton() };
}

/** A page of the given width attached to the device. */
void attach(Page& page, ZPhysicalDevice* device)
{
    page.setSize(pageWidth, 10);
    page.ZsetDevice(device);
}

/** A page attached to the simulated Tolven device, shown in a desktop window. */
struct ShownPage
{
    ShownPage(DeviceNetwork& network, int windowHeight) : window({ 10, 10, pageWidth, windowHeight })
    {
        attach(page, network.tolven());
        window.place(page);
    }

    ZWindowTest::Window window;
    Page page;
};

bool windowsAvailable()
{
    return ZWindowTest::windowUnavailableReason().empty();
}
} // namespace

TEST(ZDeviceSetupGeneralScreen, aModelWithoutPasswordResetBackupOrReportShowsNameIdentityAndLog)
{
    const struct
    {
        const char* name;
        std::vector<std::string> preparation;
        int height, identityHeight, macRow;
    } cases[] = {
        { "with a serial number", {}, 280, 130, 75 + 45 },
        { "without one", { R"({"cmd": "set", "info": {"/Dev/SerialNumber": ""}})" }, 255, 105, 75 - 25 + 45 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        DeviceNetwork network({}, c.preparation);
        ASSERT_TRUE(network.start());
        Page page;
        attach(page, network.tolven());
        EXPECT_EQ(page.getHeight(), c.height);
        EXPECT_EQ(page.ZgetIdentityHeight(), c.identityHeight);
        for (auto section : { Page::nameSection, Page::identitySection, Page::logSection })
            EXPECT_TRUE(page.ZisSectionShown(section)) << section;
        for (auto section : { Page::securitySection, Page::backupSection, Page::diagnosticSection, Page::resetSection })
            EXPECT_FALSE(page.ZisSectionShown(section)) << section;
        EXPECT_EQ(page.ZgetSectionTop(Page::logSection), c.height - 65);
        EXPECT_EQ(page.ZgetLogButton().getParentComponent(), &page);
        EXPECT_EQ(page.ZgetRebootButton().getParentComponent(), nullptr);
        EXPECT_EQ(page.ZgetNameField().getText(), "Rack 0");
        // The MAC row's place (the rows move up without a serial number).
        EXPECT_EQ(page.ZgetSectionTop(Page::identitySection) - (c.identityHeight == 130 ? 0 : 25) + 45, c.macRow);
    }
}

TEST(ZDeviceSetupGeneralScreen, anOffLineDeviceShowsEverySectionItSupportsWithEveryActionDisabled)
{
    DeviceNetwork network(allFlags, { noPassword, reportAndBackup });
    ASSERT_TRUE(network.start());
    Page page;
    attach(page, network.tolven());
    for (int section = 0; section < Page::numSections; ++section)
        EXPECT_TRUE(page.ZisSectionShown((Page::Section) section)) << section;
    EXPECT_EQ(page.getHeight(), 10 + 65 + 10 + 130 + 5 * 65);
    EXPECT_EQ(page.ZgetChangePasswordButton().getButtonText(), ZgetUIText(224));
    EXPECT_FALSE(page.ZgetClearPasswordButton().isEnabled()); // nothing to clear

    ASSERT_TRUE(DeviceNetwork::takeOffLine(*network.tolven()));
    page.ZsetDevice(network.tolven());
    for (int section = 0; section < Page::numSections; ++section)
        EXPECT_TRUE(page.ZisSectionShown((Page::Section) section)) << section;
    for (auto* button : actionButtons(page))
    {
        EXPECT_EQ(button->getParentComponent(), &page) << button->getButtonText();
        EXPECT_FALSE(button->isEnabled()) << button->getButtonText();
    }
}

TEST(ZDeviceSetupGeneralScreen, passwordsAreUpperCasedComparedExactlyAndNeverLoggedOrRecorded)
{
    if (! windowsAvailable())
        GTEST_SKIP() << ZWindowTest::windowUnavailableReason();
    DeviceNetwork network(allFlags, { noPassword });
    ASSERT_TRUE(network.start());
    ZsetLogThreshold(ZLOG_TUNING); // every line that could name a password
    ShownPage shown(network, 560);
    auto& window = shown.window;
    auto& page = shown.page;
    auto& alerts = network.alerts;

    // Added in lower case, confirmed in upper case: accepted, and the device gets the upper case.
    alerts.ZqueueAnswer(1);
    alerts.ZqueueInput("secret");
    alerts.ZqueueAnswer(1);
    alerts.ZqueueInput("SECRET");
    window.click(page.ZgetChangePasswordButton());
    ASSERT_TRUE(network.waitForTolvenRequests("SetStr", "/Dev/Password"));
    EXPECT_EQ(network.tolvenRequests("SetStr").back(), R"([["/Dev/Password", "SECRET"]])");
    EXPECT_EQ(shownTexts(alerts),
              (std::vector<std::string> { ZgetMessageText(41).toStdString(), ZgetMessageText(42).toStdString(),
                                          ZgetMessageText(43).toStdString() }));

    // Attached again, the page knows the password; a wrong current one sends nothing.
    ASSERT_TRUE(ZpumpMessagesUntil(
        [&]
        {
            return network.tolven()->ZgetProxy() != nullptr
                && static_cast<ZQuarvineDeviceProxy*>(network.tolven()->ZgetProxy())->ZhasDevicePassword();
        }));
    page.ZsetDevice(network.tolven());
    alerts.shown.clear();
    alerts.ZqueueAnswer(1);
    alerts.ZqueueInput("wrong");
    window.click(page.ZgetClearPasswordButton());
    ZpumpMessages(200);
    EXPECT_EQ(shownTexts(alerts),
              (std::vector<std::string> { ZgetMessageText(40).toStdString(), ZgetMessageText(47).toStdString() }));
    EXPECT_EQ(network.tolvenRequestCount("SetStr", "/Dev/Password"), 1);

    // The right one (typed in lower case) clears it.
    alerts.shown.clear();
    alerts.ZqueueAnswer(1);
    alerts.ZqueueInput("secret");
    alerts.ZqueueAnswer(1); // the question
    window.click(page.ZgetClearPasswordButton());
    ASSERT_TRUE(network.waitForTolvenRequests("SetStr", "/Dev/Password", 2));
    EXPECT_EQ(network.tolvenRequests("SetStr").back(), R"([["/Dev/Password", ""]])");
    EXPECT_EQ(shownTexts(alerts).back(), ZgetMessageText(45).toStdString());

    for (const auto& shown : alerts.shown)
    {
        EXPECT_FALSE(shown.input.containsIgnoreCase("secret"));
        EXPECT_FALSE(shown.text.containsIgnoreCase("secret"));
    }
    for (const auto& line : network.net.log.lines())
        EXPECT_EQ(juce::String(line).indexOfIgnoreCase("secret"), -1) << line;
}

TEST(ZDeviceSetupGeneralScreen, theLogRequestPollsWithoutBlockingAndDownloadsTheArchive)
{
    if (! windowsAvailable())
        GTEST_SKIP() << ZWindowTest::windowUnavailableReason();
    const ScopedLogPoll poll(150);
    DeviceNetwork network;
    ASSERT_TRUE(network.start());
    ShownPage shown(network, 300);
    auto& window = shown.window;
    auto& page = shown.page;
    auto& button = page.ZgetLogButton();

    // The first press asks the device to pack its logs and changes nothing on the button.
    window.click(button);
    ASSERT_TRUE(network.waitForTolvenRequests("Set", "/CPU/Log/Prepare"));
    EXPECT_EQ(network.tolvenRequests("Set").back(), R"([["/CPU/Log/Prepare", "1"]])");
    EXPECT_TRUE(page.ZisLogRequestPending());

    // The first tick shows the request in progress; the device has no archive yet.
    ASSERT_TRUE(ZpumpMessagesUntil([&] { return button.getButtonText() == ZgetUIText(992); }, 5000));
    EXPECT_FALSE(button.isEnabled());
    EXPECT_EQ(button.getTooltip(), ZgetStatusText(235));

    // A slow device: while a poll waits for its answer the window goes on, and no second poll goes.
    // A poll sent before the device slowed down may still be on its way: wait for the one after it.
    const int pollsBeforeSlowing = network.tolvenRequestCount("GetFileInfo", Page::logArchivePath);
    ASSERT_TRUE(network.tolvenSet(R"({"cmd": "set", "delay_ms": 300})"));
    ASSERT_TRUE(ZpumpMessagesUntil(
        [&]
        {
            return page.ZisLogPollOut()
                && network.tolvenRequestCount("GetFileInfo", Page::logArchivePath) > pollsBeforeSlowing + 1;
        },
        5000));
    const int pollsOut = network.tolvenRequestCount("GetFileInfo", Page::logArchivePath);
    bool delivered = false;
    juce::MessageManager::callAsync([&] { delivered = page.ZisLogPollOut(); });
    ZpumpMessagesUntil([&] { return delivered || ! page.ZisLogPollOut(); }, 5000);
    EXPECT_TRUE(delivered) << "the posted message waited for the device's answer";
    ZpumpMessagesUntil([&] { return ! page.ZisLogPollOut(); }, 5000);
    EXPECT_LE(network.tolvenRequestCount("GetFileInfo", Page::logArchivePath), pollsOut + 1);
    ASSERT_TRUE(network.tolvenSet(R"({"cmd": "set", "delay_ms": 0})"));

    // The archive comes: the button offers it, and the download copies it byte for byte.
    const juce::MemoryBlock archive("\x1f\x8b\x08\x00packed logs\x00\xff", 16);
    ASSERT_TRUE(
        network.tolvenSet(R"({"cmd": "set", "files": {"/root/tmp/zanvor_log.tar.gz": ")" + hexOf(archive) + R"("}})"));
    ASSERT_TRUE(ZpumpMessagesUntil([&] { return button.getButtonText() == ZgetUIText(993); }, 5000));
    EXPECT_TRUE(button.isEnabled());
    EXPECT_EQ(button.getTooltip(), ZgetStatusText(236));

    ZTempFolder folder;
    const auto target = folder.ZgetChildFile("logs.tar.gz");
    network.alerts.ZqueueFile(target);
    window.click(button);
    ASSERT_EQ(network.alerts.chooserRequests.size(), 1u);
    EXPECT_EQ(network.alerts.chooserRequests[0].patterns, "*.gz");
    EXPECT_EQ(network.alerts.chooserRequests[0].title, ZgetUIText(787));
    EXPECT_EQ(ZSystemSettings::Zget().ZgetLastFolder(), folder.ZgetFolder().getFullPathName());
    ASSERT_TRUE(ZpumpMessagesUntil([&] { return target.getSize() == (juce::int64) archive.getSize(); }, 10000));
    juce::MemoryBlock copied;
    ASSERT_TRUE(target.loadFileAsData(copied));
    EXPECT_TRUE(copied == archive);

    // A detach ends the request: the button asks again.
    page.ZdetachDevice();
    EXPECT_FALSE(page.ZisLogRequestPending());
    EXPECT_EQ(button.getButtonText(), ZgetUIText(991));
}

TEST(ZDeviceSetupGeneralScreen, aPollAnsweredAfterThePageHasGoneReachesNothing)
{
    const ScopedLogPoll poll(50);
    DeviceNetwork network;
    ASSERT_TRUE(network.start());
    ASSERT_TRUE(network.tolvenSet(R"({"cmd": "set", "delay_ms": 300})"));
    const int before = network.tolvenRequestCount("GetFileInfo", Page::logArchivePath);
    {
        juce::Component holder; // a page is polled only while it is on screen
        auto page = std::make_unique<Page>();
        attach(*page, network.tolven());
        page->ZgetLogButton().triggerClick();
        ZpumpMessagesUntil([&] { return page->ZisLogRequestPending(); }, 2000);
        // Not showing: its first tick stops the timer, after the poll of that tick.
        ZpumpMessages(120);
        page.reset();
    }
    // The answer arrives for a page that is gone (AddressSanitizer watches).
    ZpumpMessages(800);
    EXPECT_LE(network.tolvenRequestCount("GetFileInfo", Page::logArchivePath), before + 1);
}

TEST(ZDeviceSetupGeneralScreen, rebootDiagnosticAndBackupReachTheDevice)
{
    if (! windowsAvailable())
        GTEST_SKIP() << ZWindowTest::windowUnavailableReason();
    DeviceNetwork network(allFlags, { noPassword, reportAndBackup });
    ASSERT_TRUE(network.start());
    ShownPage shown(network, 560);
    auto& window = shown.window;
    auto& page = shown.page;
    auto& alerts = network.alerts;
    ZTempFolder folder;

    // Reboot: the question names the device; Ok sends the reset.
    alerts.ZqueueAnswer(1);
    window.click(page.ZgetRebootButton());
    EXPECT_EQ(alerts.shown.back().text, ZgetMessageText(31) + "Rack 0" + ZgetMessageText(477) + ZgetMessageText(36));
    EXPECT_FALSE(network.net.tolvenSim.waitForLine("FRAME 0 ctrl Reset", 10000).empty());

    const struct
    {
        juce::Button* button;
        bool asksFirst;
        int titleId;
        const char* pattern;
        const char* fileName;
        const char* content;
    } downloads[] = { { &page.ZgetDiagnosticButton(), true, 787, "*", "report.txt", "report" },
                      { &page.ZgetBackupButton(), false, 823, "*.pjxml", "backup.pjxml", "<P/>" } };
    for (const auto& d : downloads)
    {
        SCOPED_TRACE(d.fileName);
        alerts.chooserRequests.clear();
        if (d.asksFirst)
            alerts.ZqueueAnswer(1);
        const auto target = folder.ZgetChildFile(d.fileName);
        alerts.ZqueueFile(target);
        window.click(*d.button);
        ASSERT_EQ(alerts.chooserRequests.size(), 1u);
        EXPECT_EQ(alerts.chooserRequests[0].title, ZgetUIText(d.titleId));
        EXPECT_EQ(alerts.chooserRequests[0].patterns, d.pattern);
        ASSERT_TRUE(ZpumpMessagesUntil([&] { return target.loadFileAsString() == d.content; }, 10000));
    }
    EXPECT_EQ(alerts.shown.back().text, ZgetMessageText(354));
}

namespace
{
/** The name stays readable on either field background: some pixel of its row is as dark as label
    text (the program's look would draw it white). */
bool nameIsDrawnDark(const juce::Image& snapshot, juce::Rectangle<int> field)
{
    for (int x = field.getX() + 2; x < field.getRight() - 2; ++x)
        if (snapshot.getPixelAt(x, field.getCentreY()).getBrightness() < 0.35f)
            return true;
    return false;
}
} // namespace

TEST(ZDeviceSetupGeneralScreen, thePageLookShowsAtItsNamedPoints)
{
    if (! windowsAvailable())
        GTEST_SKIP() << ZWindowTest::windowUnavailableReason();
    DeviceNetwork network(allFlags, { noPassword, reportAndBackup });
    ASSERT_TRUE(network.start());
    ShownPage shown(network, 560);
    auto& window = shown.window;
    auto& page = shown.page;
    const auto picture = window.snapshot();
    namespace Colours = ZGUIColours::DeviceSetup;
    // The fill beside the sections, the left edge of the identity frame, the read-only name field.
    EXPECT_TRUE(ZGUITest::pixelIsColour(picture, 20, 100, juce::Colour(Colours::pageBackground)));
    EXPECT_TRUE(ZGUITest::pixelIsColour(picture, 50, page.ZgetSectionTop(Page::identitySection) + 60,
                                        juce::Colour(Colours::sectionFrame)));
    const auto field = page.ZgetNameField().getBounds();
    EXPECT_TRUE(ZGUITest::pixelIsColour(picture, field.getRight() - 4, field.getCentreY(),
                                        juce::Colour(Colours::readOnlyFieldBackground)));
    ZWindowTest::Window::writeSnapshot(page, "device-setup-general-page");
    EXPECT_TRUE(nameIsDrawnDark(picture, field));
}

//==============================================================================
/** The rename tests type into the name field: they need the keyboard focus of a display of their
    own. */
class ZDeviceSetupGeneralScreenFocusTest : public ::testing::Test
{
};

TEST_F(ZDeviceSetupGeneralScreenFocusTest, renamesARefusedNameRestoresTheFieldAndAConfirmedOneReachesTheDevice)
{
    std::string reason;
    if (! ZWidgetTest::canTakeTheKeyboardFocus(reason))
        GTEST_SKIP() << reason;
    DeviceNetwork network(allFlags, { noPassword });
    ASSERT_TRUE(network.start());
    ShownPage shown(network, 560);
    auto& window = shown.window;
    auto& page = shown.page;
    auto& alerts = network.alerts;
    auto& field = page.ZgetNameField();
    const auto otherName = network.quarvine()->ZgetDeviceName();
    ASSERT_TRUE(otherName.isNotEmpty());

    const auto typeName = [&](const juce::String& name)
    {
        window.click(page.ZgetModifyButton());
        EXPECT_TRUE(page.ZisEditingName());
        EXPECT_EQ(page.ZgetModifyButton().getButtonText(), ZgetUIText(225));
        ASSERT_TRUE(ZWindowTest::Window::focus(field));
        field.selectAll();
        window.typeText(name);
    };

    const struct
    {
        const char* name;
        juce::String typed;
        int message;
    } refusals[] = { { "the same name", "Rack 0", 101 },
                     { "blanks only", "   ", 51 },
                     { "another device's", otherName, 52 } };
    for (const auto& r : refusals)
    {
        SCOPED_TRACE(r.name);
        alerts.shown.clear();
        typeName(r.typed);
        window.click(page.ZgetModifyButton()); // Apply
        ASSERT_EQ(alerts.shown.size(), 1u);
        EXPECT_EQ(alerts.shown[0].text, ZgetMessageText(r.message));
        EXPECT_EQ(field.getText(), "Rack 0");
        EXPECT_FALSE(field.isEnabled());
        EXPECT_FALSE(page.ZisEditingName());
        EXPECT_EQ(page.ZgetCancelButton().getParentComponent(), nullptr);
    }

    // Escape gives the name back too; while it is typed, the name is readable on the edited field.
    typeName("Scrap");
    const auto editing = window.snapshot();
    EXPECT_TRUE(ZGUITest::pixelIsColour(editing, field.getRight() - 4, field.getBounds().getCentreY(),
                                        juce::Colour(ZGUIColours::DeviceSetup::editedFieldBackground)));
    EXPECT_TRUE(nameIsDrawnDark(editing, field.getBounds()));
    window.pressKey(juce::KeyPress::escapeKey);
    EXPECT_EQ(field.getText(), "Rack 0");
    EXPECT_FALSE(page.ZisEditingName());

    // Confirmed with Return: the device gets the name, and the user hears the proxy took it.
    alerts.shown.clear();
    alerts.ZqueueAnswer(1);
    typeName("Hall East");
    window.pressKey(juce::KeyPress::returnKey);
    ASSERT_EQ(alerts.shown.size(), 2u);
    EXPECT_EQ(alerts.shown[0].text, ZgetMessageText(103) + "\"Hall East\"" + ZgetMessageText(36));
    EXPECT_EQ(alerts.shown[1].text, ZgetMessageText(49));
    EXPECT_EQ(field.getText(), "Hall East");
    ASSERT_TRUE(network.waitForTolvenRequests("SetStr", "/Dev/Name"));
    EXPECT_EQ(network.tolvenRequests("SetStr").back(), R"([["/Dev/Name", "Hall East"]])");
}
