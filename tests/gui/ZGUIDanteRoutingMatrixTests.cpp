#include "ZGUIBlockTestSupport.h"
#include "ZGUISystemViewTestSupport.h"
#include "ZTestSupport.h"
#include "app/ZLog.h"
#include "definitions/ZDefinitionLibraryManager.h"
#include "devices/ZDanteConnectionDetailContainer.h"
#include "devices/ZDanteConnectionDetailDevice.h"
#include "gui/ZGUISystemDanteConnectionDetailIO.h"
#include "gui/ZGUISystemDanteConnectionDetailLink.h"
#include "gui/ZMouseMoveEventFilter.h"
#include "model/ZLogCapture.h"
#include "model/ZSystemIO.h"
#include "model/ZSystemLink.h"
#include "physical/ZDanteDeviceID.h"
#include "physical/devices/ZPhysicalDeviceTestSupport.h"
#include "proxies/ZDeviceProxy.h"
#include "text/ZTextLookup.h"

#include "../model/ZModelTestSupport.h"

#include <gtest/gtest.h>

using namespace ZGUITest;

namespace
{
using RoutingTestDevice = ZTestSubscribingDantePhysicalDevice;

/** A found Dante device: its proxy and its physical device. */
struct RoutingNode
{
    RoutingNode(juce::int64 id, const juce::String& name, int receiveChannels, const juce::StringArray& transmitNames)
    {
        auto* identity = new ZDanteDeviceID();
        identity->ZsetDeviceID64(id);
        identity->ZsetDeviceName(name);
        proxy = std::make_unique<ZDeviceProxy>(identity);
        physical = std::make_unique<RoutingTestDevice>(proxy.get());
        physical->danteName = name;
        physical->receiveCount = receiveChannels;
        physical->transmitCount = transmitNames.size();
        physical->transmitNames = transmitNames;
    }

    std::unique_ptr<ZDeviceProxy> proxy;
    std::unique_ptr<RoutingTestDevice> physical;
};

/** The routing matrix as the connection-detail editor lays it out: transmitting devices across the
    top (a column per transmit channel), receiving devices below (a row per receive channel), all
    from canvas x 0. The editor answers a row's lookup with the column at its x and a column's with
    the row at its y. */
class MatrixEditor : public BlockEditor
{
public:
    std::vector<ZGUIConnectivityComponent*> transmitters, receivers;
    int lookups = 0;

    void ZguiComponentDanteLocateIOObjectRequestHandler(ZGUIComponent* view, int x, int y, ZGUIIO*& found) override
    {
        ++lookups;
        auto* asking = dynamic_cast<ZGUIIO*>(view);
        if (asking == nullptr)
            return;
        if (asking->ZgetDirection() == ZIO::input)
        {
            for (auto* block : transmitters)
                if ((found = block->ZgetOutputPointAt(x - block->getX())) != nullptr)
                    return;
        }
        else
        {
            for (auto* block : receivers)
                if ((found = block->ZgetInputPointAt(y - block->getY())) != nullptr)
                    return;
        }
    }
};

using Calls = juce::StringArray;

class ZGUIDanteRoutingMatrixTest : public ::testing::Test
{
protected:
    static constexpr int pitch = 13;
    static constexpr int rowStart = 35;
    static constexpr int inset = 3;
    static constexpr int transmitterHeight = 60;

    void SetUp() override
    {
        if (! ZhasDisplay())
        {
            GTEST_SKIP() << "needs a display (the test command starts Xvfb)";
        }
        ZDefinitionLibraryManager::Zget().ZloadDefinitionLibraries();
        glyphs = std::make_unique<ScopedGlyphs>();
        ZMouseMoveEventFilter::ZgetInstance().ZcancelPendingEvent();
        transmitterDevice = place(transmitter);
        receiverDevice = place(receiver);
        transmitterBlock = show(*transmitterDevice, 0, 0, 200, transmitterHeight, false);
        receiverBlock = show(*receiverDevice, 0, transmitterHeight, 200, 120, true);
    }

    void TearDown() override
    {
        ZMouseMoveEventFilter::ZgetInstance().ZcancelPendingEvent();
        transmitterBlock.reset();
        receiverBlock.reset();
        container.reset();
        glyphs.reset();
        ZDefinitionLibraryManager::Zget().ZclearDefinitionLibraries();
    }

    ZDanteConnectionDetailDevice* place(RoutingNode& node)
    {
        auto detail = std::make_unique<ZDanteConnectionDetailDevice>(node.physical.get());
        detail->ZsetDefinitionID(ZDanteConnectionDetailDevice::definitionId);
        detail->ZobjectInitialize();
        EXPECT_TRUE(detail->ZreConstructIOPointsFromDefinition());
        EXPECT_TRUE(detail->ZsetCustomMasterCardConfig(0, node.physical->receiveCount, node.physical->transmitCount));
        return container->ZadoptChild(std::move(detail));
    }

    /** A device block in matrix style: columns for a transmitter, rows for a receiver. */
    std::unique_ptr<ShownBlock> show(ZDanteConnectionDetailDevice& device, int x, int y, int w, int h, bool rows)
    {
        device.ZsetBounds(x, y, w, h);
        constexpr int none = ZGUIConnectivityComponent::noPoints;
        constexpr int matrix = ZGUIConnectivityComponent::matrix;
        auto block = std::make_unique<ShownBlock>(editor, &device, rows ? matrix : none, rows ? none : matrix, 3);
        (rows ? editor.receivers : editor.transmitters).push_back(&**block);
        return block;
    }

    ZGUISystemDanteConnectionDetailIO* row(int channel) const
    {
        return dynamic_cast<ZGUISystemDanteConnectionDetailIO*>((*receiverBlock)->ZgetInputPoint(channel));
    }
    ZGUISystemDanteConnectionDetailIO* column(int channel) const
    {
        return dynamic_cast<ZGUISystemDanteConnectionDetailIO*>((*transmitterBlock)->ZgetOutputPoint(channel));
    }
    static ZSystemIO* modelOf(ZGUISystemDanteConnectionDetailIO* view)
    {
        return view != nullptr ? view->ZgetDetailPoint() : nullptr;
    }

    /** A position inside the row at the middle of a column, in the row's coordinates. */
    static juce::Point<float> rowCell(int columnChannel)
    {
        return { static_cast<float>(inset + columnChannel * pitch + 6), 6.0f };
    }

    /** The route square view of the link into receive channel `channel`, when there is one. */
    ZGUISystemDanteConnectionDetailLink* squareInto(int channel)
    {
        for (auto* child : editor.ZgetCanvas().getChildren())
            if (auto* square = dynamic_cast<ZGUISystemDanteConnectionDetailLink*>(child))
                if (square->ZgetLinkModel()->ZgetDestinationIndex() == channel)
                    return square;
        return nullptr;
    }

    static bool pumpUntil(const std::function<bool()>& condition) { return ZpumpMessagesUntil(condition, 3000); }

    RoutingNode transmitter { 0xA1, "Tx-A", 0, { "T0", "T1", "T2" } };
    RoutingNode receiver { 0xB2, "Rx-B", 3, {} };
    std::unique_ptr<ScopedGlyphs> glyphs;
    std::unique_ptr<ZDanteConnectionDetailContainer> container = std::make_unique<ZDanteConnectionDetailContainer>();
    MatrixEditor editor;
    ZDanteConnectionDetailDevice* transmitterDevice = nullptr;
    ZDanteConnectionDetailDevice* receiverDevice = nullptr;
    std::unique_ptr<ShownBlock> transmitterBlock;
    std::unique_ptr<ShownBlock> receiverBlock;
};
} // namespace

TEST_F(ZGUIDanteRoutingMatrixTest, theDetailPointsAreShownAsRowsAndColumnsOfTheMatrix)
{
    ASSERT_EQ((*transmitterBlock)->ZgetNumOutputPointViews(), 3);
    ASSERT_EQ((*receiverBlock)->ZgetNumInputPointViews(), 3);
    for (int channel = 0; channel < 3; ++channel)
    {
        ASSERT_NE(row(channel), nullptr);
        ASSERT_NE(column(channel), nullptr);
        EXPECT_TRUE(row(channel)->ZisRowMode());
        EXPECT_TRUE(column(channel)->ZisRowMode());
        EXPECT_EQ(row(channel)->getBounds(), juce::Rectangle<int>(0, rowStart + channel * pitch, 190, 12));
        EXPECT_EQ(column(channel)->getX(), inset + channel * pitch);
    }
    // A row paints its band, nothing more; rows take no link drags.
    const auto band = row(0)->createComponentSnapshot(row(0)->getLocalBounds(), true, 1.0f);
    EXPECT_TRUE(pixelIsColour(band, 100, 6, juce::Colour(0xFF84A0E8).withAlpha(0.4f)));
    EXPECT_FALSE(row(0)->isInterestedInDragSource(pointDropDetails(column(0))));
}

TEST_F(ZGUIDanteRoutingMatrixTest, hoveringARowLightsTheCrossingColumnWithinOneFilterPeriod)
{
    auto& filter = ZMouseMoveEventFilter::ZgetInstance();
    const int listenersBefore = filter.ZgetNumListeners();
    auto* hoveredRow = row(1);
    hoveredRow->mouseEnter(mouseEventOn(*hoveredRow, rowCell(1), rowCell(1), {}));
    EXPECT_TRUE(modelOf(hoveredRow)->ZisHighlighted());
    EXPECT_TRUE(modelOf(column(1))->ZisHighlighted());
    EXPECT_EQ(hoveredRow->ZgetHoveredCrossPoint(), column(1));
    EXPECT_EQ(filter.ZgetNumListeners(), listenersBefore + 1);

    // Many moves within one period: the filter delivers the last once, with one lookup.
    const int lookupsBefore = editor.lookups;
    for (int step = 0; step < 10; ++step)
        hoveredRow->mouseMove(mouseEventOn(*hoveredRow, rowCell(step % 2 == 0 ? 0 : 2), rowCell(1), {}));
    ASSERT_TRUE(pumpUntil([&] { return hoveredRow->ZgetHoveredCrossPoint() == column(2); }));
    EXPECT_TRUE(modelOf(column(2))->ZisHighlighted());
    EXPECT_FALSE(modelOf(column(1))->ZisHighlighted());
    EXPECT_FALSE(modelOf(column(0))->ZisHighlighted());
    ZpumpMessages(3 * ZMouseMoveEventFilter::deliveryIntervalMs);
    EXPECT_EQ(editor.lookups, lookupsBefore + 1);

    // Past the last column nothing is lit.
    hoveredRow->mouseMove(mouseEventOn(*hoveredRow, { 150.0f, 6.0f }, rowCell(1), {}));
    ASSERT_TRUE(pumpUntil([&] { return hoveredRow->ZgetHoveredCrossPoint() == nullptr; }));
    EXPECT_FALSE(modelOf(column(2))->ZisHighlighted());

    hoveredRow->mouseMove(mouseEventOn(*hoveredRow, rowCell(0), rowCell(1), {}));
    hoveredRow->mouseExit(mouseEventOn(*hoveredRow, { 250.0f, 6.0f }, rowCell(1), {}));
    EXPECT_FALSE(filter.ZisEventPending());
    EXPECT_EQ(filter.ZgetNumListeners(), listenersBefore);
    EXPECT_FALSE(modelOf(hoveredRow)->ZisHighlighted());
    for (int channel = 0; channel < 3; ++channel)
        EXPECT_FALSE(modelOf(column(channel))->ZisHighlighted());
}

TEST_F(ZGUIDanteRoutingMatrixTest, clickingACellRequestsTheRouteAndTheArrivingLinkReplacesTheMarker)
{
    auto* clicked = row(1);
    clicked->mouseDown(mouseEventOn(*clicked, rowCell(2), rowCell(2), leftButton));

    // The receiving device is asked, channel first, then the transmitting device and its channel.
    EXPECT_EQ(receiver.physical->calls, (Calls { "connect 1 Tx-A T2" }));
    EXPECT_TRUE(transmitter.physical->calls.isEmpty());
    EXPECT_EQ(modelOf(clicked)->ZgetPendingColumn(), column(2)->getX());
    ASSERT_TRUE(pumpUntil([&] { return clicked->ZgetPendingMarker() != nullptr; }));
    auto* marker = clicked->ZgetPendingMarker();
    EXPECT_EQ(marker->getParentComponent(), clicked);
    EXPECT_EQ(marker->getPath().getBounds().getSmallestIntegerContainer(),
              juce::Rectangle<int>(column(2)->getX(), 0, 12, 12));
    // Translucent red over the row's blue band.
    const auto pending = editor.ZgetCanvas().createComponentSnapshot({ 0, 0, 200, 180 }, true, 1.0f);
    const auto cell = pending.getPixelAt(column(2)->getX() + 6, transmitterHeight + rowStart + pitch + 6);
    const auto band = pending.getPixelAt(150, transmitterHeight + rowStart + pitch + 6);
    EXPECT_GT(cell.getRed(), cell.getBlue());
    EXPECT_LT(band.getRed(), band.getBlue());

    // The device confirms: the link arrives, its square stands at the crossing, the marker goes.
    receiver.physical->answer(1, "T2@Tx-A");
    auto* square = squareInto(1);
    ASSERT_NE(square, nullptr);
    EXPECT_EQ(square->ZgetRouteKind(), ZGUILink::fixedShape);
    EXPECT_EQ(square->getPath().getBounds().getSmallestIntegerContainer(),
              juce::Rectangle<int>(column(2)->getX(), transmitterHeight + rowStart + pitch, 12, 12));
    EXPECT_EQ(modelOf(clicked)->ZgetPendingColumn(), -1);
    ASSERT_TRUE(pumpUntil([&] { return clicked->ZgetPendingMarker() == nullptr; }));
    EXPECT_EQ(clicked->ZgetTooltipText(), "T2@Tx-A");

    const auto routed = editor.ZgetCanvas().createComponentSnapshot({ 0, 0, 200, 180 }, true, 1.0f);
    writeSnapshotForReview(routed, "dante-routing-matrix.png");
    EXPECT_TRUE(pixelIsColour(routed, column(2)->getX() + 6, transmitterHeight + rowStart + pitch + 6,
                              juce::Colour(0xFF00FF00)));

    // A second click on a row that already lists its source asks again: the device decides.
    receiver.physical->calls.clear();
    clicked->mouseDown(mouseEventOn(*clicked, { 150.0f, 6.0f }, { 150.0f, 6.0f }, leftButton));
    EXPECT_TRUE(receiver.physical->calls.isEmpty()) << "no column there";
}

TEST_F(ZGUIDanteRoutingMatrixTest, releasingTheLeftButtonOnARouteSquareAsksItsRemovalAndTurnsItTranslucentRed)
{
    receiver.physical->answer(0, "T1@Tx-A");
    auto* square = squareInto(0);
    ASSERT_NE(square, nullptr);
    EXPECT_EQ(square->getFill().colour, juce::Colour(0xFF00FF00));

    const auto centre = square->getLocalBounds().getCentre().toFloat();
    square->mouseEnter(mouseEventOn(*square, centre, centre, {}));
    EXPECT_TRUE(modelOf(row(0))->ZisHighlighted());
    EXPECT_TRUE(modelOf(column(1))->ZisHighlighted());
    square->mouseExit(mouseEventOn(*square, centre, centre, {}));
    EXPECT_FALSE(modelOf(row(0))->ZisHighlighted());
    EXPECT_FALSE(modelOf(column(1))->ZisHighlighted());

    square->mouseDown(mouseEventOn(*square, centre, centre, rightButton));
    square->mouseUp(mouseEventOn(*square, centre, centre, rightButton));
    EXPECT_TRUE(receiver.physical->calls.isEmpty());

    square->mouseDown(mouseEventOn(*square, centre, centre, leftButton));
    square->mouseUp(mouseEventOn(*square, centre, centre, leftButton));
    EXPECT_EQ(receiver.physical->calls, (Calls { "clear 0" }));
    auto* link = dynamic_cast<ZSystemLink*>(square->ZgetLinkModel());
    EXPECT_TRUE(link->ZisRemovalRequested());
    ASSERT_TRUE(pumpUntil([&] { return square->getFill().colour == juce::Colour(0xFFFF0000).withAlpha(0.4f); }));

    // The device's answer deletes the link, and the square goes with it.
    receiver.physical->answer(0, "");
    EXPECT_EQ(squareInto(0), nullptr);
}

TEST_F(ZGUIDanteRoutingMatrixTest, aRouteSquareOfADeviceOutsideDanteOnlyLogsItsRemoval)
{
    receiver.physical->answer(2, "T0@Tx-A");
    auto* square = squareInto(2);
    ASSERT_NE(square, nullptr);
    receiver.physical->danteOnly = false;

    ZLogCapture log;
    const auto centre = square->getLocalBounds().getCentre().toFloat();
    square->mouseUp(mouseEventOn(*square, centre, centre, leftButton));
    EXPECT_EQ(log.lines(),
              (std::vector<std::string> { "ZGUISystemDanteConnectionDetailLink::mouseUp: Cannot obtain "
                                          "dante information to remove link. Abort!" }));
    EXPECT_TRUE(receiver.physical->calls.isEmpty());
    EXPECT_FALSE(dynamic_cast<ZSystemLink*>(square->ZgetLinkModel())->ZisRemovalRequested());
}

TEST_F(ZGUIDanteRoutingMatrixTest, aDropComparesTheSamplingRatesAndAsksOnlyADeviceThatReachesDante)
{
    struct Case
    {
        const char* what;
        juce::int64 transmitRate, receiveRate;
        bool danteReceiver;
        bool fromTransmitSide;
        Calls calls;
        std::vector<std::string> log;
        bool warned;
    };
    const std::vector<Case> cases {
        { "rates differ",
          48000,
          96000,
          true,
          false,
          {},
          { "ZGUISystemDanteConnectionDetailIO::ZhandleDropItem: mismatch on sampling rate :48000->96000" },
          true },
        { "rates agree", 48000, 48000, true, false, { "connect 2 Tx-A T1" }, {}, false },
        { "transmit rate unknown", 0, 96000, true, false, { "connect 2 Tx-A T1" }, {}, false },
        { "receive rate unknown", 48000, 0, true, false, { "connect 2 Tx-A T1" }, {}, false },
        { "dropped from the transmit side", 96000, 96000, true, true, { "connect 2 Tx-A T1" }, {}, false },
        { "receiver outside Dante",
          0,
          0,
          false,
          false,
          {},
          { "ZGUISystemDanteConnectionDetailIO::ZhandleDropItem: The receiving device cannot be reached through "
            "Dante. No route requested" },
          false },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        transmitter.physical->samplingRate = c.transmitRate;
        receiver.physical->samplingRate = c.receiveRate;
        receiver.physical->danteOnly = c.danteReceiver;
        receiver.physical->calls.clear();

        ZScriptedAlerts alerts;
        alerts.ZqueueAnswer(1);
        ZLogCapture log;
        ZsetLogThreshold(ZLOG_WARNING);
        if (c.fromTransmitSide)
            column(1)->ZhandleDropItem(row(2));
        else
            row(2)->ZhandleDropItem(column(1));

        EXPECT_EQ(receiver.physical->calls, c.calls);
        EXPECT_EQ(log.lines(), c.log);
        ASSERT_EQ(alerts.shown.size(), c.warned ? 1u : 0u);
        if (c.warned)
        {
            EXPECT_EQ(alerts.shown[0].text, ZgetMessageText(220) + "48000 -- 96000");
        }
        // A refused route leaves no marker; a requested one waits for its link.
        EXPECT_EQ(modelOf(row(2))->ZgetPendingColumn(), c.calls.isEmpty() ? -1 : column(1)->getX());
        row(2)->ZclearPendingConnection();
    }
}

TEST_F(ZGUIDanteRoutingMatrixTest, dropsOfPointsThatAreNoRouteEndsAreRefusedWithTheirLogTexts)
{
    auto audio = ZModelTest::make<ZSystemIO>(280004);
    std::unique_ptr<ZGUIComponent> audioView(audio->ZcreateGUIComponent(nullptr));
    ZGUISystemDanteConnectionDetailIO overAudio(audio.get());
    auto loose = ZModelTest::make<ZSystemIO>(280013);
    ZGUISystemDanteConnectionDetailIO looseView(loose.get());

    const std::string invalid = "ZGUISystemDanteConnectionDetailIO::ZhandleDropItem: Invalid IO point";
    const std::string missing =
        "ZGUISystemDanteConnectionDetailIO::ZhandleDropItem: Error obtaining IO information. Dante Config Abort!";
    struct Case
    {
        const char* what;
        ZGUISystemDanteConnectionDetailIO* target;
        ZGUIIO* item;
        std::string line;
    };
    for (const auto& c : { Case { "an audio port dropped", row(0), dynamic_cast<ZGUIIO*>(audioView.get()), invalid },
                           Case { "nothing dropped", row(0), nullptr, invalid },
                           Case { "a view over an audio point", &overAudio, column(0), invalid },
                           Case { "a point of no device", &looseView, column(0), missing },
                           Case { "two receive channels", row(0), row(1), missing } })
    {
        SCOPED_TRACE(c.what);
        ZLogCapture log;
        c.target->ZhandleDropItem(c.item);
        EXPECT_EQ(log.lines(), (std::vector<std::string> { c.line }));
    }
    EXPECT_TRUE(receiver.physical->calls.isEmpty());
    EXPECT_EQ(modelOf(row(0))->ZgetPendingColumn(), -1);
}

TEST_F(ZGUIDanteRoutingMatrixTest, aReceiveChannelThatListsASourceRefusesFurtherDropsAndShowsItsSources)
{
    // A point of the connection list (orientation 2) rather than a row.
    auto* channel = row(0);
    channel->ZsetOrientation(ZGUISystemDanteConnectionDetailIO::tooltipOrientation);
    const ZGUIIO::PointRecord transmit { ZSystemIO::danteDetailPointType, ZIO::output, 0 };
    EXPECT_TRUE(channel->ZcanConnect(transmit));

    modelOf(channel)->ZnotifyConnectionInfoCleared();
    modelOf(channel)->ZnotifyConnectionInfoAdded("T0@Tx-A");
    modelOf(channel)->ZnotifyConnectionInfoAdded("T1@Tx-A");
    EXPECT_EQ(channel->getTooltip(), "T0@Tx-A\nT1@Tx-A");
    EXPECT_FALSE(channel->ZcanConnect(transmit));
    modelOf(channel)->ZnotifyConnectionInfoCleared();
    EXPECT_EQ(channel->getTooltip(), "");
    EXPECT_TRUE(channel->ZcanConnect(transmit));

    // Rows keep the text but show no tooltip.
    modelOf(channel)->ZnotifyConnectionInfoAdded("T2@Tx-A");
    channel->ZsetOrientation(ZGUISystemDanteConnectionDetailIO::rowOrientation);
    EXPECT_EQ(channel->getTooltip(), "");
    EXPECT_EQ(channel->ZgetTooltipText(), "T2@Tx-A");
}

TEST_F(ZGUIDanteRoutingMatrixTest, aChannelOutsideTheMatrixPaintsItsState)
{
    // Points of the connection list (orientation 2) rather than rows and columns.
    auto* channel = column(0);
    channel->ZsetOrientation(ZGUISystemDanteConnectionDetailIO::tooltipOrientation);
    const auto probe = pixelWhollyInside(ZSharedGUIResources::ZgetGlyph(ZGlyphKind::audio, ZIO::output));
    ASSERT_GE(probe.x, 0);
    const auto pixel = [&] { return channel->createComponentSnapshot(channel->getLocalBounds(), true, 1.0f); };

    EXPECT_TRUE(pixelIsColour(pixel(), probe.x, probe.y, juce::Colour(0xFFFFA500).withAlpha(0.4f)));
    receiver.physical->answer(0, "T0@Tx-A");
    ASSERT_TRUE(modelOf(channel)->ZhasLinks());
    EXPECT_TRUE(pixelIsColour(pixel(), probe.x, probe.y, juce::Colour(0xFF4AB436)));
    channel->ZsetSelected(true);
    EXPECT_TRUE(pixelIsColour(pixel(), probe.x, probe.y, juce::Colour(0xFF1187D4)));
    modelOf(channel)->ZsetHighlight(true);
    EXPECT_TRUE(pixelIsColour(pixel(), probe.x, probe.y, juce::Colour(0xFFFF0000)));
    channel->ZsetDropHighlight(true);
    EXPECT_TRUE(pixelIsColour(pixel(), probe.x, probe.y, juce::Colour(0xFF1187D4)));

    // A receive channel that lists its source carries a light mark across its right two thirds.
    auto* receiving = row(0);
    receiving->ZsetOrientation(ZGUISystemDanteConnectionDetailIO::tooltipOrientation);
    EXPECT_EQ(receiving->ZgetTooltipText(), "T0@Tx-A");
    const auto marked = receiving->createComponentSnapshot(receiving->getLocalBounds(), true, 1.0f);
    EXPECT_GT(marked.getPixelAt(18, 6).getGreen(), 150);
    EXPECT_GT(marked.getPixelAt(18, 6).getBlue(), 150);
    modelOf(receiving)->ZnotifyConnectionInfoCleared();
    const auto plain = receiving->createComponentSnapshot(receiving->getLocalBounds(), true, 1.0f);
    EXPECT_EQ(plain.getPixelAt(18, 6).getAlpha(), 0);
}

TEST_F(ZGUIDanteRoutingMatrixTest, aPortDeletedWhileHoveredLeavesTheFilterAndPutsOutItsLights)
{
    auto& filter = ZMouseMoveEventFilter::ZgetInstance();
    const int listenersBefore = filter.ZgetNumListeners();
    auto* hoveredRow = row(2);
    hoveredRow->mouseEnter(mouseEventOn(*hoveredRow, rowCell(0), rowCell(0), {}));
    ASSERT_EQ(filter.ZgetNumListeners(), listenersBefore + 1);
    ASSERT_TRUE(modelOf(column(0))->ZisHighlighted());

    // The column it lights goes first (with its block): the row forgets it.
    editor.transmitters.clear();
    transmitterBlock.reset();
    EXPECT_EQ(hoveredRow->ZgetHoveredCrossPoint(), nullptr);
    hoveredRow->mouseMove(mouseEventOn(*hoveredRow, rowCell(1), rowCell(0), {}));
    ZpumpMessages(3 * ZMouseMoveEventFilter::deliveryIntervalMs);
    EXPECT_EQ(hoveredRow->ZgetHoveredCrossPoint(), nullptr);

    // Then the row itself goes while an event of its is pending.
    auto* rowModel = modelOf(hoveredRow);
    hoveredRow->mouseMove(mouseEventOn(*hoveredRow, rowCell(2), rowCell(0), {}));
    editor.receivers.clear();
    receiverBlock.reset();
    EXPECT_EQ(filter.ZgetNumListeners(), listenersBefore);
    EXPECT_FALSE(filter.ZisEventPending());
    EXPECT_FALSE(rowModel->ZisHighlighted());
    filter.ZpostMouseEvent(1, 10, 10, 0, 0);
    ZpumpMessages(3 * ZMouseMoveEventFilter::deliveryIntervalMs);
}
