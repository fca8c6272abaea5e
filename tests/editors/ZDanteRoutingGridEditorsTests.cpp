#include "editors/ZDanteRoutingGridEditors.h"

#include "ZTestSupport.h"
#include "editors/ZDanteEditorTestSupport.h"
#include "gui/ZGUIConnectivityComponent.h"
#include "gui/ZGUISystemDanteConnectionDetailIO.h"
#include "gui/ZGUISystemDanteConnectionDetailLink.h"
#include "gui/ZWindowTestSupport.h"
#include "model/ZIO.h"
#include "model/ZLink.h"
#include "model/ZLogCapture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <utility>

using namespace ZDanteEditorTest;

namespace
{
class ZDanteRoutingGridEditorsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (const auto reason = ZWindowTest::windowUnavailableReason(); ! reason.empty())
            GTEST_SKIP() << reason;
        document = std::make_unique<TestDocument>();
        transmitters = std::make_unique<ZDanteHorTransmitterEditor>(document->container.get());
        receivers = std::make_unique<ZDanteVerReceiverEditor>(document->container.get());
        grid = std::make_unique<ZDanteDetailConnectionEditor>(document->container.get());
    }

    ZGUIConnectivityComponent* blockOf(const TestNode& node) const
    {
        return dynamic_cast<ZGUIConnectivityComponent*>(grid->ZfindDeviceView(node.physical->danteName));
    }
    ZGUISystemDanteConnectionDetailIO* row(const TestNode& node, int channel) const
    {
        return dynamic_cast<ZGUISystemDanteConnectionDetailIO*>(blockOf(node)->ZgetInputPoint(channel));
    }
    ZGUISystemDanteConnectionDetailIO* column(const TestNode& node, int channel) const
    {
        return dynamic_cast<ZGUISystemDanteConnectionDetailIO*>(blockOf(node)->ZgetOutputPoint(channel));
    }

    /** The transmitter of the grid's example, and the receiver below it. */
    TestNode alpha { 0xA1, "Alpha", 4, 2 };
    TestNode bravo { 0xB2, "Bravo", 0, 8 };
    std::unique_ptr<TestDocument> document; // after the editors are gone
    std::unique_ptr<ZDanteHorTransmitterEditor> transmitters;
    std::unique_ptr<ZDanteVerReceiverEditor> receivers;
    std::unique_ptr<ZDanteDetailConnectionEditor> grid;
};
} // namespace

TEST_F(ZDanteRoutingGridEditorsTest, aBandIsThirteenPixelsAChannelPlusTwentyThreeAtLeastFiftyInTens)
{
    const std::pair<int, int> cases[] = {
        { 0, 50 }, { 1, 50 }, { 2, 50 }, { 3, 70 }, { 4, 80 }, { 8, 130 }, { 64, 860 }
    };
    for (const auto& [channels, band] : cases)
        EXPECT_EQ(ZDanteDetailConnectionEditor::ZgetBandSize(channels), band) << channels;
}

TEST_F(ZDanteRoutingGridEditorsTest, theGridGivesEachDeviceAColumnBandAndARowBandAndEveryViewCoversIt)
{
    document->place(&alpha);
    document->place(&bravo);
    EXPECT_EQ(grid->getBounds().getWidth(), 130);
    EXPECT_EQ(grid->getBounds().getHeight(), 180);
    for (auto* view : grid->ZgetDeviceViewsInOrder())
        EXPECT_EQ(view->getBounds(), juce::Rectangle<int>(0, 0, 130, 180));

    // Alpha's columns from x 10, its rows from y 10; Bravo's rows from 50 + 10.
    EXPECT_EQ(blockOf(alpha)->ZgetOutputPointAt(10), column(alpha, 0));
    EXPECT_EQ(blockOf(alpha)->ZgetOutputPointAt(9), nullptr);
    EXPECT_EQ(blockOf(alpha)->ZgetInputPointAt(10 + 13), row(alpha, 1));
    EXPECT_EQ(blockOf(bravo)->ZgetInputPointAt(60), row(bravo, 0));
    EXPECT_EQ(blockOf(bravo)->ZgetInputPointAt(59), nullptr);
    EXPECT_EQ(blockOf(bravo)->ZgetInputPointAt(60 + 13 * 7), row(bravo, 7));

    // Two transmit channels still make a band of 50, and a device without a physical device
    // a band of 50 each way.
    TestNode charlie { 0xC3, "Charlie", 2, 0 };
    document->place(&charlie);
    document->place(nullptr);
    EXPECT_EQ(grid->getWidth(), 80 + 50 + 50 + 50);
    EXPECT_EQ(grid->getHeight(), 50 + 130 + 50 + 50);
    EXPECT_EQ(blockOf(charlie)->ZgetOutputPointAt(130 + 10), column(charlie, 0));
    EXPECT_EQ(grid->ZgetDeviceViewsInOrder().size(), 4);
    EXPECT_EQ(transmitters->ZgetDeviceViewsInOrder().size(), 4);
    EXPECT_EQ(receivers->ZgetDeviceViewsInOrder().size(), 4);
}

TEST_F(ZDanteRoutingGridEditorsTest, theStripsStayWithinFiftyAndSixHundredAndSpanTheirViews)
{
    document->place(&alpha);
    document->place(&bravo);
    document->place(nullptr);

    for (const int given : { 0, 10, 300, 1000 })
    {
        transmitters->setBounds(0, 0, 5, given);
        receivers->setBounds(0, 0, given, 5);
        const int expected = std::clamp(given, 50, 600);

        int x = 0;
        for (auto* view : transmitters->ZgetDeviceViewsInOrder())
        {
            EXPECT_EQ(view->getPosition(), juce::Point<int>(x, 0)) << given;
            EXPECT_EQ(view->getHeight(), std::max(expected, view->ZgetMinimumHeight())) << given;
            x += view->getWidth();
        }
        EXPECT_EQ(transmitters->getWidth(), x + 20) << given;
        EXPECT_EQ(transmitters->getHeight(), expected) << given;

        int y = 0;
        for (auto* view : receivers->ZgetDeviceViewsInOrder())
        {
            EXPECT_EQ(view->getPosition(), juce::Point<int>(0, y)) << given;
            EXPECT_EQ(view->getWidth(), std::max(expected, view->ZgetMinimumWidth())) << given;
            y += view->getHeight();
        }
        EXPECT_EQ(receivers->getHeight(), y + 20) << given;
        EXPECT_EQ(receivers->getWidth(), expected) << given;
    }
    EXPECT_FALSE(transmitters->ZareLinksShown());
    EXPECT_FALSE(receivers->ZareLinksShown());
    EXPECT_TRUE(grid->ZareLinksShown());
}

TEST_F(ZDanteRoutingGridEditorsTest, aLocateRequestAnswersTheChannelOfAnotherDeviceAtThePosition)
{
    document->place(&alpha);
    document->place(&bravo);
    ASSERT_NE(row(bravo, 3), nullptr);
    ASSERT_NE(column(alpha, 1), nullptr);

    const auto locate = [this](ZGUIComponent* asking, int x, int y)
    {
        ZGUIIO* found = column(alpha, 0);
        grid->ZguiComponentDanteLocateIOObjectRequestHandler(asking, x, y, found);
        return found;
    };
    // A receive row finds the transmit column under x; a transmit column the receive row under y.
    EXPECT_EQ(locate(row(bravo, 3), 10 + 13 * 2 + 6, 0), column(alpha, 2));
    EXPECT_EQ(locate(column(alpha, 1), 0, 60 + 13 * 5 + 6), row(bravo, 5));
    // Its own device's channels are not counterparts, and past the last row there is none.
    EXPECT_EQ(locate(column(alpha, 1), 0, 10 + 6), nullptr);
    EXPECT_EQ(locate(column(alpha, 1), 0, 60 + 13 * 8), nullptr);
    EXPECT_EQ(locate(row(bravo, 0), 10 + 13 * 4, 0), nullptr);

    ZLogCapture log;
    EXPECT_EQ(locate(blockOf(alpha), 12, 12), nullptr);
    EXPECT_EQ(log.lines(),
              (std::vector<std::string> {
                  "ZDanteDetailConnectionEditor::ZguiComponentDanteLocateIOObjectRequestHandler: invalid IO object. "
                  "Skipped!" }));
}

TEST_F(ZDanteRoutingGridEditorsTest, aConnectionRequestLinksTheTransmitColumnToTheReceiveRowInTheModel)
{
    auto* transmitting = document->place(&alpha);
    auto* receiving = document->place(&bravo);

    grid->ZguiComponentDanteConnectionRequestHandler(row(bravo, 3), 10 + 13 * 2 + 6, 0);
    auto* link = receiving->ZgetInputPoint(3)->ZgetInputLink();
    ASSERT_NE(link, nullptr);
    EXPECT_EQ(link->ZgetSourceID(), transmitting->ZgetCompID());
    EXPECT_EQ(link->ZgetSourceIndex(), 2);
    EXPECT_EQ(link->ZgetDestinationID(), receiving->ZgetCompID());
    EXPECT_EQ(link->ZgetDestinationIndex(), 3);
    EXPECT_EQ(transmitting->ZgetOutputPoint(2)->ZgetOutputLinks().size(), 1);

    // Nowhere near a column: nothing.
    grid->ZguiComponentDanteConnectionRequestHandler(row(bravo, 4), 10 + 13 * 4, 0);
    EXPECT_EQ(receiving->ZgetInputPoint(4)->ZgetInputLink(), nullptr);

    ZLogCapture log;
    grid->ZguiComponentDanteConnectionRequestHandler(blockOf(bravo), 10 + 13 * 2 + 6, 0);
    EXPECT_EQ(log.lines(),
              (std::vector<std::string> {
                  "ZDanteDetailConnectionEditor::ZguiComponentDanteConnectionRequestHandler: invalid IO object. Skipped!" }));
    EXPECT_EQ(transmitting->ZgetOutputPoint(2)->ZgetOutputLinks().size(), 1);
}

TEST_F(ZDanteRoutingGridEditorsTest, aReportedSubscriptionGivesALinkWhoseEndsBothResolve)
{
    auto* transmitting = document->place(&alpha);
    auto* receiving = document->place(&bravo);

    bravo.physical->answer(5, "T1@Alpha");
    auto* link = receiving->ZgetInputPoint(5)->ZgetInputLink();
    ASSERT_NE(link, nullptr);
    EXPECT_EQ(link->ZgetSourcePoint(), transmitting->ZgetOutputPoint(1));
    EXPECT_EQ(link->ZgetDestinationPoint(), receiving->ZgetInputPoint(5));
}

TEST_F(ZDanteRoutingGridEditorsTest, aClickOnAGridCellAsksTheReceiverAndItsAnswerShowsInTheGridAndTheOverview)
{
    document->place(&alpha);
    auto* receiving = document->place(&bravo);
    ZDanteOverviewEditor overview(document->container.get());
    overview.ZinstantiateContainerGUIComponent();
    ZWindowTest::Window window({ 10, 10, 500, 500 });
    window.place(overview, overview.getBounds().withPosition(0, 0));
    window.place(*grid, grid->getBounds().withPosition(330, 0));

    // Bravo's receive row 3 where it crosses Alpha's transmit column 2.
    const juce::Point<int> cell { 10 + 13 * 2 + 6, 60 + 13 * 3 + 6 };
    window.click(*grid, cell);
    EXPECT_EQ(bravo.physical->calls, (juce::StringArray { "connect 3 Alpha T2" }));
    EXPECT_TRUE(alpha.physical->calls.isEmpty());

    bravo.physical->answer(3, "T2@Alpha");
    grid->ZlayoutGrid();
    ASSERT_NE(receiving->ZgetInputPoint(3)->ZgetInputLink(), nullptr);
    bool squareAtCell = false;
    for (auto* child : grid->getChildren())
        if (auto* square = dynamic_cast<ZGUISystemDanteConnectionDetailLink*>(child))
            squareAtCell = squareAtCell || square->getBoundsInParent().contains(cell);
    EXPECT_TRUE(squareAtCell);

    window.click(*overview.ZfindDeviceView("Alpha"), { 200, 100 });
    EXPECT_EQ(overview.ZgetNumConnectionPaths(), 1);
    EXPECT_TRUE(overview.ZfindDeviceView("Bravo")->ZisHighlighted());
    ZWindowTest::Window::writeSnapshot(window, "dante-grid-and-overview");
}

TEST_F(ZDanteRoutingGridEditorsTest, theGridDrawsEveryBandOnceAndLooksAsTheBandsDrawnOneOverTheOther)
{
    document->place(&alpha);
    document->place(&bravo);
    const auto snapshot = [this] { return grid->createComponentSnapshot(grid->getLocalBounds(), true, 1.0f); };
    const auto drawnByGrid = snapshot();

    // The same bands, each painted by its own view as before the grid took them over.
    int bands = 0;
    for (auto* node : { &alpha, &bravo })
        for (const bool rows : { true, false })
        {
            auto* block = blockOf(*node);
            const int count = rows ? block->ZgetNumInputPointViews() : block->ZgetNumOutputPointViews();
            for (int i = 0; i < count; ++i)
            {
                auto* band = rows ? row(*node, i) : column(*node, i);
                ASSERT_NE(band, nullptr);
                EXPECT_TRUE(band->ZisBandDrawnByCanvas());
                band->ZsetBandDrawnByCanvas(false);
                ++bands;
            }
        }
    EXPECT_EQ(bands, 2 + 4 + 8);
    const auto drawnByViews = snapshot();
    int differing = 0;
    for (int y = 0; y < drawnByGrid.getHeight(); ++y)
        for (int x = 0; x < drawnByGrid.getWidth(); ++x)
        {
            const auto a = drawnByGrid.getPixelAt(x, y), b = drawnByViews.getPixelAt(x, y);
            for (const auto& [p, q] :
                 { std::pair { a.getAlpha(), b.getAlpha() }, std::pair { a.getRed(), b.getRed() },
                   std::pair { a.getGreen(), b.getGreen() }, std::pair { a.getBlue(), b.getBlue() } })
                if (std::abs((int) p - (int) q) > 2)
                {
                    ++differing;
                    break;
                }
        }
    EXPECT_EQ(differing, 0);

    // Named points: Bravo's first row alone, where Alpha's first column crosses it, that column
    // alone between the two devices' rows, the warning over Alpha's own cross-points, and nothing.
    const auto single = juce::Colour(ZGUISystemDanteConnectionDetailIO::rowColour).withAlpha(0.4f);
    const auto near = [](juce::Colour c, juce::Colour expected)
    {
        return std::abs(c.getAlpha() - expected.getAlpha()) <= 2 && std::abs(c.getRed() - expected.getRed()) <= 2
            && std::abs(c.getGreen() - expected.getGreen()) <= 2 && std::abs(c.getBlue() - expected.getBlue()) <= 2;
    };
    EXPECT_TRUE(near(drawnByGrid.getPixelAt(100, 66), single)) << drawnByGrid.getPixelAt(100, 66).toString();
    EXPECT_TRUE(near(drawnByGrid.getPixelAt(16, 66), single.overlaidWith(single)));
    EXPECT_TRUE(near(drawnByGrid.getPixelAt(16, 50), single));
    EXPECT_EQ(drawnByGrid.getPixelAt(11, 11).getARGB(), 0xFF555555u) << "the warning covers Alpha's own crossings";
    EXPECT_EQ(drawnByGrid.getPixelAt(100, 50).getAlpha(), 0);
    EXPECT_EQ(drawnByGrid.getPixelAt(125, 66).getAlpha(), 0) << "rows end 10 short of the grid's edge";
}
