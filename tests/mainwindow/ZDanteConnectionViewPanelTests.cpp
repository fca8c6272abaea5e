#include "mainwindow/ZDanteConnectionViewPanel.h"

#include "ZTestSupport.h"
#include "dante/ZDanteDeviceProxyManager.h"
#include "dante/ZDanteProgramTestSupport.h"
#include "dante/ZDanteRoutingNetworkFixture.h"
#include "devices/ZDanteConnectionDetailContainer.h"
#include "devices/ZDanteConnectionDetailDevice.h"
#include "editors/ZDanteEditorTestSupport.h"
#include "editors/ZDanteOverviewEditor.h"
#include "editors/ZDanteRoutingGridEditors.h"
#include "gui/ZRotatableLabel.h"
#include "gui/ZWindowTestSupport.h"
#include "model/ZIO.h"
#include "model/ZLink.h"
#include "physical/ZTolvenDeviceID.h"
#include "physical/devices/ZPhysicalDeviceManager.h"
#include "proxies/ZFamilyProxyManagers.h"
#include "proxies/ZProxyTestSupport.h"
#include "proxies/ZTolvenDeviceProxies.h"
#include "text/ZTextLookup.h"

#include <gtest/gtest.h>

#include <thread>

namespace
{
using Rect = juce::Rectangle<int>;

/** The straight segments of a path as "x1,y1-x2,y2" (the centre lines a stroke is drawn along). */
juce::StringArray segmentsOf(const juce::Path& path)
{
    juce::StringArray segments;
    juce::Path::Iterator it(path);
    juce::Point<float> from;
    while (it.next())
    {
        if (it.elementType == juce::Path::Iterator::startNewSubPath)
            from = { it.x1, it.y1 };
        else if (it.elementType == juce::Path::Iterator::lineTo)
        {
            segments.add(juce::String::formatted("%d,%d-%d,%d", juce::roundToInt(from.x), juce::roundToInt(from.y),
                                                 juce::roundToInt(it.x1), juce::roundToInt(it.y1)));
            from = { it.x1, it.y1 };
        }
    }
    return segments;
}

/** The panel in a window, with devices placed straight into its document. */
class ZDanteConnectionViewPanelTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (const auto reason = ZWindowTest::windowUnavailableReason(); ! reason.empty())
            GTEST_SKIP() << reason;
        ZDefinitionLibraryManager::Zget().ZloadDefinitionLibraries();
        panel = std::make_unique<ZDanteConnectionViewPanel>();
        window = std::make_unique<ZWindowTest::Window>(Rect { 10, 10, 1000, 700 });
        window->place(*panel, { 0, 0, 1000, 700 });
    }

    void TearDown() override
    {
        window.reset();
        panel.reset();
        ZDefinitionLibraryManager::Zget().ZclearDefinitionLibraries();
    }

    /** A device of the node shown in the panel's document. */
    void place(ZDanteEditorTest::TestNode& node)
    {
        auto detail = std::make_unique<ZDanteConnectionDetailDevice>(node.physical.get());
        detail->ZsetDefinitionID(ZDanteConnectionDetailDevice::definitionId);
        detail->ZobjectInitialize();
        ASSERT_TRUE(detail->ZreConstructIOPointsFromDefinition());
        ASSERT_TRUE(detail->ZsetCustomMasterCardConfig(0, node.physical->receiveCount, node.physical->transmitCount));
        panel->ZgetDeviceContainer().ZadoptChild(std::move(detail));
        panel->ZdanteLayoutChanged();
    }

    /** A drag of the edge of a resizer, from its middle, to a point of the panel. */
    void dragEdge(juce::Component& resizer, juce::Point<int> edge, juce::Point<int> to)
    {
        window->press(resizer, edge);
        window->dragTo(*panel, to, 6);
        window->release();
    }

    std::unique_ptr<ZDanteConnectionViewPanel> panel;
    std::unique_ptr<ZWindowTest::Window> window;
};
} // namespace

TEST_F(ZDanteConnectionViewPanelTest, everyBoundFollowsTheSizeTheOverviewAndTheStrips)
{
    struct Case
    {
        int w, h;
        bool minimised;
        int t, r;
    };
    const Case cases[] = {
        { 1000, 700, false, 150, 150 }, { 1000, 700, true, 150, 150 }, { 1200, 800, false, 50, 600 },
        { 900, 700, true, 600, 50 },    { 1280, 720, false, 333, 77 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(juce::String(c.w) + "x" + juce::String(c.h) + (c.minimised ? " minimised" : "") + " T "
                     + juce::String(c.t) + " R " + juce::String(c.r));
        panel->ZsetOverviewMinimised(false);
        panel->setSize(c.w, c.h);
        // As the resizers do: the windows change size and the panel takes their sizes.
        panel->ZgetTransmitterWindow().setSize(panel->ZgetTransmitterWindow().getWidth(), c.t);
        panel->ZgetReceiverWindow().setSize(c.r, panel->ZgetReceiverWindow().getHeight());
        panel->ZsetOverviewMinimised(c.minimised);

        const int o = c.minimised ? 20 : 320;
        const int gw = c.w - o - c.r - 15, gh = c.h - c.t - 15;
        const int gx = o + c.r + 15, gy = c.t + 35;
        EXPECT_EQ(panel->ZgetOverviewWindow().getBounds(), Rect(0, 30, o, c.h - 20));
        EXPECT_EQ(panel->ZgetTransmittersTitle().getBounds(), Rect(gx, 20, gw, 15));
        EXPECT_EQ(panel->ZgetTransmitterWindow().getBounds(), Rect(gx, 35, gw, c.t));
        EXPECT_EQ(panel->ZgetTransmitterResizer().getBounds(), Rect(gx, 35, gw, c.t));
        EXPECT_EQ(panel->ZgetReceiverWindow().getBounds(), Rect(o + 15, gy, c.r, gh));
        EXPECT_EQ(panel->ZgetReceiverResizer().getBounds(), Rect(o + 15, gy, c.r, gh));
        EXPECT_EQ(panel->ZgetGridWindow().getBounds(), Rect(gx, gy, gw, gh));
        EXPECT_EQ(panel->ZgetCornerHint().getBounds(), Rect(o, 20, c.r + 15, c.t + 15));
        EXPECT_EQ(panel->ZgetMinimiseButton().getBounds(), Rect(o - 20, 0, 20, 20));
        EXPECT_EQ(panel->ZgetResumeButton().getBounds(), Rect(0, 0, 20, 20));
        EXPECT_EQ(panel->ZgetOverviewHint().getBounds(), Rect(10, 2, 310, 30)) << "the stored width, also minimised";
        EXPECT_EQ(panel->ZgetInterfaceBox().getBounds(), Rect(c.w - 153, 0, 150, 18));
        EXPECT_EQ(panel->ZgetInterfaceCaption().getBounds(), Rect(c.w - gw, 0, gw - 160, 20));
        // The turned titles stand on their strips, the receivers' from the corner down the grid.
        EXPECT_EQ(panel->ZgetReceiversTitle().getBoundsInParent(), Rect(o, gy, 15, gh));
        EXPECT_EQ(panel->ZgetOverviewBarLabel().getBoundsInParent(), Rect(0, 20, 20, c.h));
        EXPECT_EQ(panel->ZgetOverviewBarLabel().isVisible(), c.minimised);
        EXPECT_EQ(panel->ZgetResumeButton().isVisible(), c.minimised);
        EXPECT_NE(panel->ZgetMinimiseButton().isVisible(), c.minimised);
        EXPECT_NE(panel->ZgetOverviewHint().isVisible(), c.minimised);

        // Four guide lines: down the overview edge, under the top row, under the corner, and
        // between the corner and the transmitters.
        const juce::StringArray lines { juce::String::formatted("%d,0-%d,%d", o, o, c.h),
                                        juce::String::formatted("%d,20-%d,20", o, c.w),
                                        juce::String::formatted("%d,%d-%d,%d", o, gy, gx, gy),
                                        juce::String::formatted("%d,20-%d,%d", gx, gx, gy) };
        EXPECT_EQ(segmentsOf(panel->ZgetGuideLines().getPath()).joinIntoString(" "), lines.joinIntoString(" "));
    }
}

TEST_F(ZDanteConnectionViewPanelTest, theStripEdgesDragWithinFiftyAndSixHundredAndTheGridTakesTheRest)
{
    // With the overview collapsed the receiver column starts at 35, so 900 asks for 865 pixels.
    window->click(panel->ZgetMinimiseButton());
    ASSERT_TRUE(panel->ZisOverviewMinimised());
    const auto& receivers = panel->ZgetReceiverWindow();
    auto& receiverEdge = panel->ZgetReceiverResizer();
    const juce::Point<int> receiverGrip { receiverEdge.getWidth() - 1, receiverEdge.getHeight() / 2 };
    const int y = receivers.getBounds().getCentreY();

    dragEdge(receiverEdge, receiverGrip, { 20, y });
    EXPECT_EQ(receivers.getWidth(), 50);
    EXPECT_EQ(panel->ZgetReceiverColumnWidth(), 50);
    EXPECT_EQ(panel->ZgetGridWindow().getX(), 20 + 50 + 15);
    EXPECT_EQ(panel->ZgetGridWindow().getWidth(), 1000 - 20 - 50 - 15);

    dragEdge(receiverEdge, { receiverEdge.getWidth() - 1, receiverEdge.getHeight() / 2 }, { 900, y });
    EXPECT_EQ(receivers.getWidth(), 600);
    EXPECT_EQ(panel->ZgetReceiverColumnWidth(), 600);
    EXPECT_EQ(panel->ZgetGridWindow().getWidth(), 1000 - 20 - 600 - 15);

    auto& transmitterEdge = panel->ZgetTransmitterResizer();
    const int x = transmitterEdge.getBounds().getCentreX();
    dragEdge(transmitterEdge, { transmitterEdge.getWidth() / 2, transmitterEdge.getHeight() - 1 }, { x, 5 });
    EXPECT_EQ(panel->ZgetTransmitterStripHeight(), 50);
    dragEdge(transmitterEdge, { transmitterEdge.getWidth() / 2, transmitterEdge.getHeight() - 1 }, { x, 690 });
    EXPECT_EQ(panel->ZgetTransmitterStripHeight(), 600);
    EXPECT_EQ(panel->ZgetGridWindow().getBounds(), Rect(20 + 600 + 15, 635, 1000 - 20 - 600 - 15, 700 - 600 - 15));
}

TEST_F(ZDanteConnectionViewPanelTest, minimisingShowsTheBarAndResumingRestoresTheWidthTheOverviewHad)
{
    panel->ZgetOverviewWindow().setSize(280, panel->ZgetOverviewWindow().getHeight());
    EXPECT_EQ(panel->ZgetOverviewWidth(), 280);
    EXPECT_EQ(panel->ZgetGridWindow().getX(), 280 + 150 + 15);

    window->click(panel->ZgetMinimiseButton());
    EXPECT_TRUE(panel->ZisOverviewMinimised());
    EXPECT_EQ(panel->ZgetOverviewWindow().getWidth(), 20);
    EXPECT_TRUE(panel->ZgetOverviewWindow().isVisible());
    EXPECT_TRUE(panel->ZgetOverviewBarLabel().isVisible());
    EXPECT_EQ(panel->ZgetOverviewBarLabel().ZgetText(), ZgetUIText(180));
    EXPECT_EQ(panel->ZgetGridWindow().getX(), 20 + 150 + 15);
    EXPECT_EQ(panel->ZgetOverviewWidth(), 280) << "the 20-pixel bar is not stored";

    // Pixels: the bar's grey at its middle, the resume arrow in the corner above it.
    const auto picture = window->snapshot();
    EXPECT_EQ(picture.getPixelAt(10, 20 + 350 + 40).getARGB() & 0xffffff, 0x828282u)
        << "bar label background beside its text";

    window->click(panel->ZgetResumeButton());
    EXPECT_FALSE(panel->ZisOverviewMinimised());
    EXPECT_EQ(panel->ZgetOverviewWindow().getWidth(), 280);
    EXPECT_FALSE(panel->ZgetOverviewBarLabel().isVisible());
    EXPECT_TRUE(panel->ZgetMinimiseButton().isVisible());
    EXPECT_EQ(panel->ZgetMinimiseButton().getX(), 260);
}

TEST_F(ZDanteConnectionViewPanelTest, scrollingTheGridMovesBothStripsWithIt)
{
    ZDanteEditorTest::TestNode alpha { 0xA1, "Alpha", 64, 64 };
    ZDanteEditorTest::TestNode bravo { 0xB2, "Bravo", 64, 64 };
    place(alpha);
    place(bravo);
    // A tall transmitter strip leaves a grid lower than the receive channels.
    panel->ZgetTransmitterWindow().setSize(panel->ZgetTransmitterWindow().getWidth(), 550);
    auto& grid = panel->ZgetGridWindow();
    ASSERT_GT(panel->ZgetGridEditor().getWidth(), grid.getViewWidth());
    ASSERT_GT(panel->ZgetGridEditor().getHeight(), grid.getViewHeight());

    // The strips reach as far as the grid does, so they follow it to its far corner.
    for (const float notch : { -0.5f, -40.0f })
    {
        window->wheel(grid, grid.getLocalBounds().getCentre(), notch);
        window->wheel(grid, grid.getLocalBounds().getCentre(), 0.0f, notch);
        const auto at = grid.getViewPosition();
        SCOPED_TRACE(at.toString());
        ASSERT_GT(at.y, 0);
        ASSERT_GT(at.x, 0);
        const auto& transmitters = panel->ZgetTransmitterWindow();
        const auto& receivers = panel->ZgetReceiverWindow();
        EXPECT_EQ(transmitters.getViewPosition(), juce::Point<int>(at.x, 0));
        EXPECT_EQ(receivers.getViewPosition(), juce::Point<int>(0, at.y));
        EXPECT_EQ(panel->ZgetTransmitterEditor().getPosition(), juce::Point<int>(-at.x, 0));
        EXPECT_EQ(panel->ZgetReceiverEditor().getPosition(), juce::Point<int>(0, -at.y));
    }
    EXPECT_EQ(grid.getViewPositionX(), panel->ZgetGridEditor().getWidth() - grid.getViewWidth());
    EXPECT_EQ(grid.getViewPositionY(), panel->ZgetGridEditor().getHeight() - grid.getViewHeight());
}

TEST_F(ZDanteConnectionViewPanelTest, everyDevicesLabelsStandOverAndBesideItsOwnBandOfTheGrid)
{
    ZDanteEditorTest::TestNode alpha { 0xA1, "Alpha", 4, 2 };
    ZDanteEditorTest::TestNode bravo { 0xB2, "Bravo", 0, 8 };
    ZDanteEditorTest::TestNode charlie { 0xC3, "Charlie", 12, 3 };
    for (auto* node : { &alpha, &bravo, &charlie })
        place(*node);

    // Columns of 80, 50 and 180; rows of 50, 130 and 70.
    const Rect columns[] = { { 0, 0, 80, 0 }, { 80, 0, 50, 0 }, { 130, 0, 180, 0 } };
    const Rect rows[] = { { 0, 0, 0, 50 }, { 0, 50, 0, 130 }, { 0, 180, 0, 70 } };
    const auto transmitters = panel->ZgetTransmitterEditor().ZgetDeviceViewsInOrder();
    const auto receivers = panel->ZgetReceiverEditor().ZgetDeviceViewsInOrder();
    ASSERT_EQ(transmitters.size(), 3);
    ASSERT_EQ(receivers.size(), 3);
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_EQ(transmitters[i]->getX(), columns[i].getX()) << i;
        EXPECT_EQ(transmitters[i]->getWidth(), columns[i].getWidth()) << i;
        EXPECT_EQ(receivers[i]->getY(), rows[i].getY()) << i;
        EXPECT_EQ(receivers[i]->getHeight(), rows[i].getHeight()) << i;
    }
    EXPECT_EQ(panel->ZgetGridEditor().getWidth(), 80 + 50 + 180);
    EXPECT_EQ(panel->ZgetGridEditor().getHeight(), 50 + 130 + 70);
}

TEST_F(ZDanteConnectionViewPanelTest, theInterfaceListLeavesEmptyNamesOutAndIsChangedOnTheMessageThreadOnly)
{
    auto& box = panel->ZgetInterfaceBox();
    EXPECT_EQ(box.getNumItems(), 0);
    std::thread([this] { panel->ZdanteConmonManagerInterfaceListChangedHandler({ "eth0", "", "wlan0" }); }).join();
    EXPECT_EQ(box.getNumItems(), 0) << "not on the reporting thread";
    ASSERT_TRUE(ZpumpMessagesUntil([&] { return box.getNumItems() == 2; }));
    EXPECT_EQ(box.getItemText(0), "eth0");
    EXPECT_EQ(box.getItemId(0), 1);
    EXPECT_EQ(box.getItemText(1), "wlan0");
    EXPECT_EQ(box.getItemId(1), 3);

    std::thread([this] { panel->ZdanteConmonManagerInterfaceChangedHandler("wlan0"); }).join();
    EXPECT_EQ(box.getSelectedId(), 0);
    ASSERT_TRUE(ZpumpMessagesUntil([&] { return box.getSelectedId() == 3; }));

    // A report that arrives after the panel went is dropped.
    std::thread([this] { panel->ZdanteConmonManagerInterfaceChangedHandler("eth0"); }).join();
    window.reset();
    panel.reset();
    ZpumpMessages(20);
}

TEST_F(ZDanteConnectionViewPanelTest, aSwitchTheLayerRefusesIsShownWithItsReasonAndTheBoxGoesBack)
{
    // No Dante processing runs: the manager is not ready.
    ZScriptedAlerts alerts;
    alerts.ZqueueAnswer(1);
    panel->ZsetInterfaceList({ "eth0", "wlan0" });
    auto& box = panel->ZgetInterfaceBox();
    box.setSelectedId(2, juce::sendNotificationSync);

    ASSERT_EQ(alerts.shown.size(), 2u);
    EXPECT_EQ(alerts.shown[0].kind, ZAlertHandler::Kind::askYesNo);
    EXPECT_EQ(alerts.shown[0].text,
              "Trying to switch Dante network interface to \"wlan0\"\n\nSwitching interface will require application "
              "to resetart to take effect.\n\nDo you want to proceed?");
    EXPECT_EQ(alerts.shown[1].kind, ZAlertHandler::Kind::warnOkCancel);
    EXPECT_EQ(alerts.shown[1].text, ZDanteConmonProcessor::managerNotReadyText);
    EXPECT_EQ(box.getSelectedId(), 0) << "no interface is in use";
}

//==============================================================================
namespace
{
ZDanteSimulatedNetwork panelRoutingNetwork()
{
    ZDanteSimulatedNetwork network;
    const std::string text(danteRoutingNetwork);
    EXPECT_TRUE(ZDanteSimulatedNetwork::ZloadBytes(text.data(), text.size(), "routing", network));
    return network;
}

/** The panel made as the program makes it, on the simulated routing network's devices. */
class ZDanteConnectionViewPanelNetworkTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (const auto reason = ZWindowTest::windowUnavailableReason(); ! reason.empty())
            GTEST_SKIP() << reason;
        program = std::make_unique<ZTestDanteProgram>(panelRoutingNetwork());
        panel = std::make_unique<ZDanteConnectionViewPanel>();
        panel->setSize(1200, 800);
    }

    void TearDown() override
    {
        panel.reset();
        program.reset();
    }

    juce::StringArray shownNames() const
    {
        juce::StringArray names;
        for (auto* device : panel->ZgetDeviceContainer().ZgetChildrenOfType<ZDanteConnectionDetailDevice>())
            names.add(device->ZgetName());
        names.sort(false);
        return names;
    }

    juce::String hints() const
    {
        return panel->ZgetOverviewHint().getText() + " | " + panel->ZgetCornerHint().getText();
    }

    std::unique_ptr<ZTestDanteProgram> program;
    std::unique_ptr<ZDanteConnectionViewPanel> panel;
};

constexpr juce::int64 ampId = 0x1DC100000A, boxId = 0x1DC100000B, deskId = 0x1DC100000C;
} // namespace

TEST_F(ZDanteConnectionViewPanelNetworkTest, foundDanteDevicesAreShownOnceAndFollowTheirOnlineState)
{
    const juce::String none = ZgetUIText(189);
    EXPECT_EQ(none, "No Dante Device Detected.");
    EXPECT_EQ(hints(), none + " | " + none);
    EXPECT_EQ(panel->ZgetDeviceContainer().ZgetNumChildren(), 0);
    EXPECT_EQ(panel->ZgetGridEditor().ZgetDeviceViewsInOrder().size(), 0);

    ASSERT_TRUE(ZpumpMessagesUntil([&] { return shownNames().size() == 3; }, 20000))
        << shownNames().joinIntoString(",");
    EXPECT_EQ(shownNames(), juce::StringArray({ "Amp-A", "Box-B", "Desk-C" }));
    EXPECT_EQ(hints(), ZgetUIText(177) + " | " + ZgetUIText(184));
    auto* amp = program->danteDevice("Amp-A");
    ASSERT_NE(amp, nullptr);
    auto* shownAmp = panel->ZfindViewDevice(amp);
    ASSERT_NE(shownAmp, nullptr);
    EXPECT_EQ(shownAmp->ZgetDisplayLabel(), "Amp-A") << "a device known only through Dante";
    EXPECT_EQ(shownAmp->ZgetNumOutputPoints(), amp->ZgetDanteTransmitChannelCount());
    EXPECT_EQ(shownAmp->ZgetNumInputPoints(), amp->ZgetDanteReceiveChannelCount());
    for (auto* editor : std::initializer_list<ZDanteDevicePositionEditor*> {
             &panel->ZgetOverviewEditor(), &panel->ZgetTransmitterEditor(), &panel->ZgetReceiverEditor(),
             &panel->ZgetGridEditor() })
        EXPECT_EQ(editor->ZgetDeviceViewsInOrder().size(), 3);

    // A maker's device that carries Box-B's Dante interface takes Box-B's place, off line as it is.
    auto* identity = new ZTolvenDeviceID();
    identity->ZsetDeviceID64(40);
    identity->ZsetDeviceName("Rack-T");
    const std::uint8_t mac[6] = { 0x00, 0x1D, 0xC1, 0x00, 0x00, 0x0B };
    identity->ZsetDanteMac(1, mac);
    ZTestProxyManagerAccess::add(*ZTolvenDeviceProxyManager::ZgetInstance(),
                                 std::make_unique<ZTolvenDSPDeviceProxy>(identity));
    ASSERT_TRUE(ZpumpMessagesUntil(
        [&] {
            return shownNames().size() == 3
                && panel->ZfindViewDevice(program->devices->ZgetPhysicalDevice(40)) != nullptr;
        },
        5000))
        << shownNames().joinIntoString(",");
    auto* rack = program->devices->ZgetPhysicalDevice(40);
    EXPECT_FALSE(rack->ZisOnline());
    EXPECT_EQ(panel->ZfindViewDevice(rack)->ZgetDisplayLabel(), "Box-B\n(Rack-T)");
    EXPECT_EQ(shownNames(), juce::StringArray({ "Amp-A", "Box-B", "Desk-C" })) << "one device for Box-B";
    EXPECT_TRUE(rack->ZgetStatusListeners().contains(panel.get()));

    // Amp-A leaves the network: its view goes, the hints stay; back, it is shown once again.
    const auto description = program->simulation.layer->ZgetDevice("Amp-A");
    program->simulation.layer->ZremoveDevice("Amp-A");
    ASSERT_TRUE(ZpumpMessagesUntil([&] { return panel->ZfindViewDevice(amp) == nullptr; }, 20000));
    EXPECT_EQ(hints(), ZgetUIText(177) + " | " + ZgetUIText(184));
    program->simulation.layer->ZputDevice(description);
    ASSERT_TRUE(ZpumpMessagesUntil([&] { return panel->ZfindViewDevice(amp) != nullptr; }, 20000));
    ZpumpMessages(50);
    EXPECT_EQ(shownNames(), juce::StringArray({ "Amp-A", "Box-B", "Desk-C" }));

    // Every device goes: off line first (the hints stay), then out of the manager (they return).
    ZTestProxyManagerAccess::removeAll(*ZTolvenDeviceProxyManager::ZgetInstance());
    for (const char* name : { "Amp-A", "Box-B", "Desk-C" })
        program->simulation.layer->ZremoveDevice(name);
    ASSERT_TRUE(ZpumpMessagesUntil([&] { return panel->ZgetDeviceContainer().ZgetNumChildren() == 0; }, 20000))
        << shownNames().joinIntoString(",");
    EXPECT_EQ(hints(), ZgetUIText(177) + " | " + ZgetUIText(184));
    auto* proxies = ZDanteDeviceProxyManager::ZgetInstance();
    for (const auto id : { ampId, boxId, deskId })
        EXPECT_TRUE(proxies->ZremoveOfflineProxy(id)) << id;
    ASSERT_TRUE(ZpumpMessagesUntil([&] { return program->devices->ZgetPhysicalDevice(deskId) == nullptr; }, 5000));
    EXPECT_EQ(hints(), none + " | " + none);
}

TEST_F(ZDanteConnectionViewPanelNetworkTest, theInterfaceInUseIsShownAndSwitchedOnlyWhenTheUserAgrees)
{
    ZDanteLocalInterface first, unnamed, second;
    first.name = "sim0";
    first.index = 3;
    unnamed.index = 5;
    second.name = "sim1";
    second.index = 4;
    program->simulation.layer->ZsetLocalInterfaces({ first, unnamed, second });
    auto& box = panel->ZgetInterfaceBox();
    ASSERT_TRUE(ZpumpMessagesUntil([&] { return box.getNumItems() == 2 && box.getText() == "sim0"; }, 20000))
        << box.getNumItems() << " " << box.getText();
    EXPECT_EQ(box.getItemId(1), 3) << "the reported position plus one";

    ZScriptedAlerts alerts;
    alerts.ZqueueAnswer(0);
    box.setSelectedId(3, juce::sendNotificationSync);
    ASSERT_EQ(alerts.shown.size(), 1u) << "declined: no second question";
    EXPECT_EQ(alerts.shown[0].text, ZgetMessageText(421) + "sim1" + ZgetMessageText(422));
    EXPECT_EQ(box.getText(), "sim0");

    alerts.shown.clear();
    alerts.ZqueueAnswer(1);
    alerts.ZqueueAnswer(1);
    box.setSelectedId(3, juce::sendNotificationSync);
    ASSERT_EQ(alerts.shown.size(), 2u);
    EXPECT_EQ(alerts.shown[1].kind, ZAlertHandler::Kind::showInformation);
    EXPECT_EQ(alerts.shown[1].text, ZgetMessageText(423));
    EXPECT_TRUE(ZpumpMessagesUntil(
        [&] { return ZDanteBase::ZgetInstance()->ZgetConmonManagerInterfaceName() == "sim1"; }, 20000));
    EXPECT_TRUE(ZpumpMessagesUntil([&] { return box.getText() == "sim1"; }));
}

TEST(ZDanteConnectionViewPanelFixture, theFourDeviceNetworkShowsItsDevicesWithTheirChannelsAndRoutes)
{
    if (const auto reason = ZWindowTest::windowUnavailableReason(); ! reason.empty())
        GTEST_SKIP() << reason;
    ZDanteSimulatedNetwork network;
    ASSERT_TRUE(ZDanteSimulatedNetwork::ZloadFile(
        ZgetSourceTreeFolder().getChildFile("tests/dante/networks/four-devices.xml"), network));
    ASSERT_EQ(network.devices.size(), 4u);
    ASSERT_EQ(network.localInterfaces.size(), 2u);
    ZTestDanteProgram program(std::move(network));
    ZDanteConnectionViewPanel panel;
    panel.setSize(1280, 760);

    const auto routes = [&]
    {
        int links = 0;
        for (auto* device : panel.ZgetDeviceContainer().ZgetChildrenOfType<ZDanteConnectionDetailDevice>())
            for (int output = 0; output < device->ZgetNumOutputPoints(); ++output)
                links += (int) device->ZgetOutputPoint(output)->ZgetOutputLinks().size();
        return links;
    };
    // Six microphones into the console, three console outputs into the amplifiers.
    EXPECT_TRUE(
        ZpumpMessagesUntil([&] { return panel.ZgetDeviceContainer().ZgetNumChildren() == 4 && routes() == 9; }, 20000))
        << panel.ZgetDeviceContainer().ZgetNumChildren() << " devices, " << routes() << " routes";
    auto* console = panel.ZfindViewDevice(program.danteDevice("FOH-Console"));
    ASSERT_NE(console, nullptr);
    EXPECT_EQ(console->ZgetNumInputPoints(), 8);
    EXPECT_EQ(console->ZgetNumOutputPoints(), 6);
}
