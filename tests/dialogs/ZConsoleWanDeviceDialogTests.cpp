#include "ZDialogTestSupport.h"
#include "dialogs/ZConsoleWanDeviceDialog.h"
#include "dialogs/ZConsoleWanDeviceScreen.h"
#include "gui/ZModalDialogWindow.h"
#include "gui/ZRealInputSupport.h"
#include "mainwindow/ZNVDeviceGUIComponent.h"
#include "mainwindow/ZNetworkViewDisplay.h"
#include "physical/devices/ZPhysicalDevice.h"
#include "physical/devices/ZPhysicalDeviceManager.h"
#include "proxies/ZDeviceNetworkTestSupport.h"
#include "proxies/ZTolvenDeviceProxies.h"
#include "proxies/ZTolvenDeviceProxyManager.h"
#include "services/ZTolvenService.h"
#include "text/ZTextLookup.h"

#include <gtest/gtest.h>

namespace
{
using namespace ZDialogTest;

/** The device the simulator's WAN port answers for: MAC 00-1A-2B-3C-4D-5E. */
constexpr juce::uint64 wanDeviceId = 0x001A2B3C4D5EULL;

juce::StringArray wanSimulatorArguments()
{
    return { "--wan-port", juce::String(ZTolvenService::wanControlPort), "--first-mac", "00-1A-2B-3C-4D-5E" };
}

juce::String invalidAddressWarning()
{
    return ZgetMessageText(394) + ZgetMessageText(235);
}

/** The display's tile of the device, or null. */
ZNVDeviceGUIComponent* tileOf(const ZNetworkViewDisplay& display, juce::uint64 deviceId)
{
    for (int i = 0; i < display.ZgetNumTiles(); ++i)
        if (display.ZgetTile(i)->ZgetDeviceID() == (juce::int64) deviceId)
            return display.ZgetTile(i);
    return nullptr;
}

/** Waits for the answer of a search: "Search" comes back. */
bool searchAnswered(ZConsoleWanDeviceScreen& screen)
{
    return ZpumpMessagesUntil([&screen] { return screen.ZgetSearchButton().isEnabled(); }, 15000);
}

TEST(ZConsoleWanDeviceDialog, placesItsPageAndControlsAndFollowsTheDialogsSize)
{
    ZDIALOG_TEST_NEEDS_DISPLAY();
    ZConsoleWanDeviceDialog dialog;
    auto* screen = dynamic_cast<ZConsoleWanDeviceScreen*>(dialog.getChildComponent(0));
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(dialog.getBounds(), juce::Rectangle<int>(0, 0, 600, 280));
    EXPECT_EQ(screen->getBounds(), juce::Rectangle<int>(2, 2, 596, 276));
    EXPECT_EQ(screen->ZgetAddressField().getBounds(), juce::Rectangle<int>(225, 100, 220, 20));
    EXPECT_EQ(screen->ZgetSearchButton().getBounds(), juce::Rectangle<int>(455, 95, 70, 30));
    EXPECT_EQ(screen->ZgetStatusLabel().getBounds(), juce::Rectangle<int>(75, 60, 450, 20));
    EXPECT_EQ(screen->ZgetMacLabel().getBounds(), juce::Rectangle<int>(225, 140, 300, 20));
    EXPECT_EQ(screen->ZgetNameLabel().getBounds(), juce::Rectangle<int>(225, 160, 300, 20));
    EXPECT_EQ(screen->ZgetModelLabel().getBounds(), juce::Rectangle<int>(225, 180, 300, 20));
    // c = (596 - 60) / 2 = 268
    EXPECT_EQ(screen->ZgetConnectButton().getBounds(), juce::Rectangle<int>(198, 241, 70, 30));
    EXPECT_EQ(screen->ZgetCancelButton().getBounds(), juce::Rectangle<int>(328, 241, 70, 30));

    dialog.setSize(800, 400);
    EXPECT_EQ(screen->getBounds(), juce::Rectangle<int>(2, 2, 796, 396)) << "the page keeps its place";
    EXPECT_EQ(screen->ZgetConnectButton().getBounds(), juce::Rectangle<int>(298, 361, 70, 30));
    EXPECT_EQ(screen->ZgetCancelButton().getBounds(), juce::Rectangle<int>(428, 361, 70, 30));
    EXPECT_EQ(screen->ZgetSearchButton().getBounds(), juce::Rectangle<int>(455, 95, 70, 30)) << "fixed";

    EXPECT_EQ(screen->ZgetSearchButton().getButtonText(), ZgetUIText(586));
    EXPECT_EQ(screen->ZgetConnectButton().getButtonText(), ZgetUIText(735));
    EXPECT_EQ(screen->ZgetCancelButton().getButtonText(), ZgetUIText(80));
    EXPECT_EQ(screen->ZgetStatusLabel().getText(), "Please enter the IP address of remote device.");
    EXPECT_EQ(screen->ZgetStatusLabel().findColour(juce::Label::textColourId), juce::Colour(0xFFFF0000));
    EXPECT_EQ(screen->ZgetAddressField().findColour(juce::TextEditor::backgroundColourId), juce::Colour(0xFFEEEEEE));
    EXPECT_TRUE(screen->ZgetSearchButton().isEnabled());
    EXPECT_FALSE(screen->ZgetConnectButton().isEnabled());
    EXPECT_EQ(dialog.ZgetCancelCode(), 0) << "the window's close button";

    dialog.setSize(600, 280);
    const auto picture = snapshotInWindow(dialog);
    EXPECT_EQ(picture.getPixelAt(300, 5), juce::Colour(0xFFBFC6CD)) << "the dialog's background";
    ZGUITest::writeSnapshotForReview(picture, "dialog-wan-device.png");
}

TEST(ZConsoleWanDeviceDialog, anAddressThatIsNoDottedIPv4WarnsEmptiesTheFieldAndLetsTheUserSearchAgain)
{
    ZDIALOG_TEST_NEEDS_DISPLAY();
    ZConsoleWanDeviceDialog dialog;
    auto& screen = *dynamic_cast<ZConsoleWanDeviceScreen*>(dialog.getChildComponent(0));
    for (const char* typed : { "10.0.0", "", "10.0.0.256", "ten.0.0.1", "10.0.0.1.5x" })
    {
        SCOPED_TRACE(typed);
        ZScriptedAlerts alerts;
        alerts.ZqueueAnswer(1);
        screen.ZgetAddressField().setText(typed);
        click(screen.ZgetSearchButton());
        ASSERT_EQ(alerts.shown.size(), 1u);
        EXPECT_EQ(alerts.shown[0].text, invalidAddressWarning());
        EXPECT_TRUE(screen.ZgetAddressField().isEmpty());
        EXPECT_TRUE(screen.ZgetSearchButton().isEnabled());
        EXPECT_FALSE(screen.ZgetConnectButton().isEnabled());
        EXPECT_EQ(screen.ZgetProxy(), nullptr) << "nothing was asked";
        EXPECT_EQ(screen.ZgetDeviceID(), 0u);
    }
}

TEST(ZConsoleWanDeviceDialog, cancelClosesWithMinusOneAndConnectWithoutAFoundDeviceDoesNothing)
{
    ZDIALOG_TEST_NEEDS_DISPLAY();
    ZConsoleWanDeviceDialog dialog;
    DialogResults results(dialog, ZConsoleWanDeviceDialog::networkViewDialogId);
    auto& screen = *dynamic_cast<ZConsoleWanDeviceScreen*>(dialog.getChildComponent(0));
    screen.ZgetConnectButton().setEnabled(true); // a click that slipped through: no device was found
    click(screen.ZgetConnectButton());
    EXPECT_TRUE(results.heard().empty());
    EXPECT_EQ(screen.ZgetProxy(), nullptr);
    click(screen.ZgetCancelButton());
    EXPECT_EQ(results.heard(), (std::vector<std::pair<int, int>> { { 1, -1 } }));
    dialog.ZscreenResult(7);
    EXPECT_EQ(results.heard().size(), 1u) << "other codes are ignored";
}

/** The dialog against the simulated device network: the Tolven simulator's device 0 answers on the
    WAN control port with MAC 00-1A-2B-3C-4D-5E. */
class ZConsoleWanDeviceSearchTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (! ZhasDisplay())
            GTEST_SKIP() << "needs a display (the test command starts Xvfb)";
        ASSERT_TRUE(network.simulatorsReady()) << network.tolvenSim.ZgetStartOutput();
        // A model whose devices get the plain network tile.
        network.catalogue.addNamedModel("ZT-WAN", { ZTolvenDSPDeviceProxy::definitionId, 410000, "", "" });
        ASSERT_TRUE(network.tolvenSim.command(R"({"cmd": "set", "device": 0, "info": {"/Dev/Model": "ZT-WAN"}})"));
        ASSERT_TRUE(network.tolvenSim.sync());
        ASSERT_TRUE(network.startServices());
        ZstartDeviceNetwork(network.services());
        ASSERT_EQ(ZTolvenDeviceProxyManager::ZgetInstance()->ZgetService(), &network.tolven);
    }

    void TearDown() override { ZConsoleWanDeviceDialog::ZdeleteInstance(); }

    ZConsoleWanDeviceScreen& screen()
    {
        ZConsoleWanDeviceDialog::ZgetInstance();
        return *ZConsoleWanDeviceDialog::ZgetScreen();
    }

    ZDeviceNetworkFixture network { 1, wanSimulatorArguments() };
};

TEST_F(ZConsoleWanDeviceSearchTest, aSearchShowsTheDeviceWithoutAddingItAndConnectMakesItsTileAppear)
{
    auto* dialog = ZConsoleWanDeviceDialog::ZgetInstance();
    DialogResults results(*dialog, ZConsoleWanDeviceDialog::networkViewDialogId);
    auto* physical = ZPhysicalDeviceManager::ZgetInstance();
    ZNetworkViewDisplay display;

    screen().ZgetAddressField().setText(ZNetworkTest::deviceAddress);
    click(screen().ZgetSearchButton());
    ASSERT_TRUE(searchAnswered(screen()));
    EXPECT_FALSE(network.tolvenSim.waitForLine("FRAME 0 ctrl DevInfo").empty());
    EXPECT_EQ(screen().ZgetDeviceID(), 112394521950u);
    EXPECT_EQ(screen().ZgetDeviceID(), wanDeviceId);
    EXPECT_EQ(screen().ZgetMacLabel().getText(), "00-1A-2B-3C-4D-5E");
    EXPECT_EQ(screen().ZgetNameLabel().getText(), "Rack 0");
    EXPECT_EQ(screen().ZgetModelLabel().getText(), "ZT-WAN");
    EXPECT_EQ(screen().ZgetStatusLabel().getText(), ZgetMessageText(454));
    EXPECT_TRUE(screen().ZgetConnectButton().isEnabled());
    ASSERT_NE(screen().ZgetProxy(), nullptr);
    EXPECT_FALSE(screen().ZgetProxy()->ZisOnline()) << "the search's proxy is taken off line";
    ZpumpMessages(300);
    EXPECT_EQ(physical->ZgetPhysicalDevice((juce::int64) wanDeviceId), nullptr)
        << "a search alone tells nobody of the device";
    EXPECT_EQ(tileOf(display, wanDeviceId), nullptr);
    ZGUITest::writeSnapshotForReview(snapshotInWindow(*dialog), "dialog-wan-device-found.png");

    auto* searchProxy = screen().ZgetProxy();
    click(screen().ZgetConnectButton());
    EXPECT_EQ(results.heard(), (std::vector<std::pair<int, int>> { { 1, 0 } }));
    ASSERT_TRUE(ZpumpMessagesUntil([&] { return tileOf(display, wanDeviceId) != nullptr; }, 15000));
    auto* device = physical->ZgetPhysicalDevice((juce::int64) wanDeviceId);
    ASSERT_NE(device, nullptr);
    EXPECT_TRUE(device->ZgetProxy()->ZisRemoteDevice());
    EXPECT_NE(screen().ZgetProxy(), searchProxy) << "connect set up a proxy of its own";
    EXPECT_NE(screen().ZgetProxy(), nullptr) << "and the page keeps it";
}

TEST_F(ZConsoleWanDeviceSearchTest, aDeviceThatAnswersWithAnErrorIsNotFoundAndOnlySearchComesBack)
{
    ASSERT_TRUE(network.tolvenSim.command(R"({"cmd": "set", "device": 0, "errors": {"DevInfo": 1}})"));
    ASSERT_TRUE(network.tolvenSim.sync());
    screen().Zreset();
    screen().ZgetAddressField().setText(ZNetworkTest::deviceAddress);
    click(screen().ZgetSearchButton());
    ASSERT_TRUE(searchAnswered(screen()));
    EXPECT_EQ(screen().ZgetDeviceID(), 0u);
    EXPECT_EQ(screen().ZgetStatusLabel().getText(), ZgetMessageText(455));
    EXPECT_FALSE(screen().ZgetConnectButton().isEnabled());
    EXPECT_TRUE(screen().ZgetMacLabel().getText().isEmpty());

    // The next search finds it; a reset empties everything again.
    click(screen().ZgetSearchButton());
    EXPECT_FALSE(screen().ZgetAddressField().isEmpty());
    ASSERT_TRUE(searchAnswered(screen()));
    EXPECT_EQ(screen().ZgetDeviceID(), wanDeviceId);
    ZConsoleWanDeviceDialog::Zreset();
    EXPECT_TRUE(screen().ZgetAddressField().isEmpty());
    EXPECT_TRUE(screen().ZgetMacLabel().getText().isEmpty());
    EXPECT_EQ(screen().ZgetStatusLabel().getText(), ZConsoleWanDeviceScreen::promptText);
    EXPECT_FALSE(screen().ZgetConnectButton().isEnabled());
}

TEST_F(ZConsoleWanDeviceSearchTest, aNewSearchWhileTheLastOneStillWaitsForItsDeviceDoesNotWaitForIt)
{
    ASSERT_TRUE(network.tolvenSim.command(R"({"cmd": "set", "device": 0, "delay_ms": 1500})"));
    ASSERT_TRUE(network.tolvenSim.sync());
    screen().ZgetAddressField().setText(ZNetworkTest::deviceAddress);
    click(screen().ZgetSearchButton());
    ASSERT_FALSE(network.tolvenSim.waitForLine("FRAME 0 ctrl DevInfo").empty());
    auto* waiting = screen().ZgetProxy();
    ASSERT_NE(waiting, nullptr);
    EXPECT_EQ(waiting->ZgetRunningCommandCount(), 1) << "the device has not answered yet";

    // The user gives up on it: the dialog is opened again and searches anew.
    ZConsoleWanDeviceDialog::Zreset();
    screen().ZgetAddressField().setText(ZNetworkTest::deviceAddress);
    click(screen().ZgetSearchButton());
    EXPECT_NE(screen().ZgetProxy(), waiting);
    EXPECT_EQ(screen().ZgetNumRetiredProxies(), 1) << "the waiting proxy was not deleted on the spot";

    ASSERT_TRUE(searchAnswered(screen()));
    EXPECT_EQ(screen().ZgetDeviceID(), wanDeviceId);
    EXPECT_TRUE(ZpumpMessagesUntil([this] { return screen().ZgetNumRetiredProxies() == 0; }, 15000))
        << "it goes once its request has ended";
}

TEST_F(ZConsoleWanDeviceSearchTest, anAnswerThatComesAfterAResetLeavesTheFreshPageAsItIs)
{
    ASSERT_TRUE(network.tolvenSim.command(R"({"cmd": "set", "device": 0, "delay_ms": 500})"));
    ASSERT_TRUE(network.tolvenSim.sync());
    screen().ZgetAddressField().setText(ZNetworkTest::deviceAddress);
    click(screen().ZgetSearchButton());
    ASSERT_FALSE(network.tolvenSim.waitForLine("FRAME 0 ctrl DevInfo").empty());
    auto* late = screen().ZgetProxy();
    ZConsoleWanDeviceDialog::Zreset();
    ASSERT_TRUE(ZpumpMessagesUntil([late] { return late->ZgetRunningCommandCount() == 0; }, 15000));
    ZpumpMessages(200);
    EXPECT_EQ(screen().ZgetStatusLabel().getText(), ZConsoleWanDeviceScreen::promptText);
    EXPECT_TRUE(screen().ZgetMacLabel().getText().isEmpty());
    EXPECT_FALSE(screen().ZgetConnectButton().isEnabled());
    EXPECT_TRUE(screen().ZgetSearchButton().isEnabled());
}

// The service the page's proxies talk through may end before the page: it takes itself back from
// them first, and a later search finds no service instead of a deleted one.
TEST(ZConsoleWanDeviceServiceEnd, theEndingServiceIsTakenBackFromThePagesProxies)
{
    ZDIALOG_TEST_NEEDS_DISPLAY();
    ZFreshDeviceNetwork fresh;
    auto service = std::make_unique<ZTolvenServiceTest::ServiceFixture>();
    ASSERT_TRUE(service->start());
    ZTolvenServiceTest::TolvenSim sim(
        service->port, 1, { "--wan-port", juce::String(ZTolvenService::wanControlPort), "--wan-host", "127.0.0.39" });
    ASSERT_TRUE(sim.ZisReady()) << sim.ZgetStartOutput();
    ZTolvenDeviceProxyManager::ZgetInstance()->ZregisterWithService(&service->service);

    ZConsoleWanDeviceScreen screen;
    screen.ZgetAddressField().setText("127.0.0.39");
    click(screen.ZgetSearchButton());
    ASSERT_TRUE(searchAnswered(screen));
    ASSERT_NE(screen.ZgetProxy(), nullptr);
    EXPECT_EQ(screen.ZgetDeviceID(), sim.device().deviceId);
    EXPECT_EQ(screen.ZgetProxy()->ZgetTolvenService(), &service->service);

    service.reset();
    EXPECT_EQ(screen.ZgetProxy()->ZgetTolvenService(), nullptr);
    click(screen.ZgetSearchButton());
    ASSERT_TRUE(searchAnswered(screen));
    EXPECT_EQ(screen.ZgetStatusLabel().getText(), ZgetMessageText(455)) << "no service: nothing found";
}

/** The dialog in its real window, typed into and clicked through the X server. */
class ZConsoleWanDeviceDialogFocusTest : public ZConsoleWanDeviceSearchTest
{
protected:
    void SetUp() override
    {
        std::string reason;
        if (! ZWidgetTest::canTakeTheKeyboardFocus(reason))
            GTEST_SKIP() << reason;
        if (const auto why = ZGUITest::realInputUnavailableReason(); ! why.empty())
            GTEST_SKIP() << why;
        ZConsoleWanDeviceSearchTest::SetUp();
    }
};

TEST_F(ZConsoleWanDeviceDialogFocusTest, aTypedAddressIsCheckedSearchedAndConnectedAsTheNetworkViewOpensIt)
{
    using A = ZGUITest::ZXdotoolBoxAnswerer;
    RegisteredRequester view;
    ZConsoleWanDeviceDialog::ZshowForNetworkView();
    auto& dialog = *ZConsoleWanDeviceDialog::ZgetExistingInstance();
    const ClosedAtEnd closed(dialog);
    ASSERT_TRUE(ZGUITest::waitUntilOnScreen(dialog));
    auto* window = dynamic_cast<ZModalDialogWindow*>(dialog.ZgetDialogWindow());
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->getName(), ZgetUIText(929));
    EXPECT_TRUE(window->isResizable());

    for (const char* typed : { "10.0.0", "" })
    {
        SCOPED_TRACE(typed);
        ASSERT_TRUE(ZGUITest::clickCentre(screen().ZgetAddressField()));
        if (*typed != 0)
        {
            ASSERT_TRUE(ZGUITest::typeText(screen().ZgetAddressField(), typed));
        }
        juce::String warningTitle;
        A answerer([](juce::AlertWindow& box) { return A::clickOn(box, ZgetUIText(79)); });
        answerer.onShown = [&warningTitle](juce::AlertWindow& box) { warningTitle = box.getName(); };
        ASSERT_TRUE(ZGUITest::clickCentre(screen().ZgetSearchButton()));
        ASSERT_TRUE(ZGUITest::deliverUntil(
            dialog,
            [&]
            {
                return answerer.answered
                    && dynamic_cast<juce::AlertWindow*>(juce::Component::getCurrentlyModalComponent()) == nullptr
                    && screen().ZgetSearchButton().isEnabled();
            }));
        EXPECT_FALSE(answerer.timedOut);
        EXPECT_FALSE(warningTitle.isEmpty()) << "the warning box was shown";
        EXPECT_TRUE(screen().ZgetAddressField().isEmpty());
        EXPECT_TRUE(screen().ZgetSearchButton().isEnabled());
    }

    ASSERT_TRUE(ZGUITest::pressKeys(dialog, { "Escape" }));
    ZpumpMessages(300);
    EXPECT_NE(dialog.ZgetDialogWindow(), nullptr) << "Escape does not close the search";

    ASSERT_TRUE(ZGUITest::clickCentre(screen().ZgetAddressField()));
    ASSERT_TRUE(ZGUITest::typeText(screen().ZgetAddressField(), ZNetworkTest::deviceAddress));
    ASSERT_TRUE(ZGUITest::clickCentre(screen().ZgetSearchButton()));
    ASSERT_TRUE(ZGUITest::deliverUntil(dialog, [this] { return screen().ZgetConnectButton().isEnabled(); }));
    EXPECT_EQ(screen().ZgetDeviceID(), wanDeviceId);
    ZGUITest::writeSnapshotForReview(snapshotInWindow(dialog), "dialog-wan-device-window.png");

    auto* physical = ZPhysicalDeviceManager::ZgetInstance();
    ASSERT_TRUE(ZGUITest::clickCentre(screen().ZgetConnectButton()));
    ASSERT_TRUE(view.waitForTheAnswer(dialog));
    EXPECT_EQ(view.heard(), (std::vector<std::pair<int, int>> { { 1, 0 } }));
    EXPECT_TRUE(
        ZpumpMessagesUntil([&] { return physical->ZgetPhysicalDevice((juce::int64) wanDeviceId) != nullptr; }, 15000));
}

TEST_F(ZConsoleWanDeviceDialogFocusTest, theWindowsCloseButtonEndsWithZeroAndKeepsTheProxy)
{
    RegisteredRequester view;
    ZConsoleWanDeviceDialog::ZshowForNetworkView();
    auto& dialog = *ZConsoleWanDeviceDialog::ZgetExistingInstance();
    const ClosedAtEnd closed(dialog);
    ASSERT_TRUE(ZGUITest::waitUntilOnScreen(dialog));
    screen().ZgetAddressField().setText(ZNetworkTest::deviceAddress);
    ASSERT_TRUE(ZGUITest::clickCentre(screen().ZgetSearchButton()));
    ASSERT_TRUE(ZGUITest::deliverUntil(dialog, [this] { return screen().ZgetSearchButton().isEnabled(); }));
    auto* proxy = screen().ZgetProxy();
    ASSERT_NE(proxy, nullptr);
    ASSERT_TRUE(ZGUITest::focusWindowOf(dialog));
    ASSERT_TRUE(ZGUITest::sendCloseRequest(dialog));
    ASSERT_TRUE(view.waitForTheAnswer(dialog));
    EXPECT_EQ(view.heard(), (std::vector<std::pair<int, int>> { { 1, 0 } }));
    EXPECT_EQ(screen().ZgetProxy(), proxy);
}
} // namespace
