#include "ZGUIControlTestSupport.h"
#include "panels/ZGraphTestEqualiser.h"

#include "gui/ZMouseMoveEventFilter.h"
#include "gui/controls/ZControlGraphThumb.h"
#include "gui/controls/ZGUIControlGraphComponent.h"
#include "model/ZDSPComponentEditingAttributes.h"
#include "panels/ZControlGraphComponent.h"
#include "schematic/ZDSPModuleComponent.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
using namespace ZGraphTest;

/** The graph of ZGraphTest's equaliser, edited off line, shown in operate mode in a window. */
class ZGUIControlGraphTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (! ZhasDisplay())
            GTEST_SKIP() << "needs a display (the test command starts Xvfb)";
        equaliser = std::make_unique<ScopedEqualiser>();
        module = equaliser->makeModule();
        ASSERT_NE(module, nullptr);
    }

    void TearDown() override
    {
        if (view != nullptr)
            editor.ZremoveChild(view.get());
        view.reset();
        graph.reset();
        module.reset();
        equaliser.reset();
        ZMouseMoveEventFilter::ZdeleteInstance();
        // The graph took proxies of its identities when it was read.
        ZDSPProxyManager::ZshutdownInstance();
        ZDSPProxyManager::ZallowRestart();
    }

    /** The graph model and its view, `width` by `height`, in operate mode. */
    void show(int width = 800, int height = 300, bool allPass = false)
    {
        graph = ScopedEqualiser::makeGraph(*module, width, height, allPass);
        ASSERT_NE(graph, nullptr);
        view = ZBaseObject::ZcreateObjectAs<ZGUIControlGraphComponent>(graph->ZgetGUITypeID(), &editor, graph.get());
        ASSERT_NE(view, nullptr);
        view->ZobjectInitialize();
        view->ZsetDisplayMode(1, true);
        editor.ZaddLentChild(view.get());
        view->ZattachGUI();
        window.place(editor.ZgetCanvas(), { 0, 0, 900, 360 });
        // The boxes tell their first selection asynchronously.
        ZpumpMessagesUntil([this] { return module->ZgetStoredEditingAttributes() != nullptr; }, 1000);
    }

    juce::Point<int> centreOf(int kind, int band) const
    {
        auto* thumb = view->ZgetThumb(kind, band);
        return thumb != nullptr ? thumb->ZgetCentre() : juce::Point<int>();
    }

    int stored(int aux, int parameter) const
    {
        juce::var value;
        EXPECT_TRUE(module->ZgetCurrentValue(addressOf(aux, parameter), value));
        return (int) value;
    }

    /** The gain and frequency a drag of (dx, dy) from the origin gives. */
    double gainOf(double y0, double dy) const
    {
        const double yy = juce::jlimit(0.0, (double) view->ZgetPlotHeight(), y0 + dy - 20);
        const double top = view->ZgetDisplayedMaximum(), bottom = view->ZgetDisplayedMinimum();
        return top - (top - bottom) * yy / view->ZgetPlotHeight();
    }
    double frequencyOf(double x0, double dx) const
    {
        const double xx = juce::jlimit(0.0, (double) view->ZgetPointCount(), x0 + dx - 30);
        return std::pow(10.0, 3.0 * xx / view->ZgetPointCount() + std::log10(20.0));
    }

    void drag(juce::Point<int> from, juce::Point<int> by, bool fine = false)
    {
        if (fine)
            window.click(*view, from);
        window.press(*view, from);
        window.dragTo(*view, from + by, 6);
        ZpumpMessagesUntil([] { return ! ZMouseMoveEventFilter::ZgetInstance().ZisEventPending(); }, 2000);
        window.release();
    }

    std::unique_ptr<ScopedEqualiser> equaliser;
    std::unique_ptr<ZDSPModuleComponent> module;
    std::unique_ptr<ZControlGraphComponent> graph;
    ZGUITest::RecordingEditor editor;
    std::unique_ptr<ZGUIControlGraphComponent> view;
    ZWindowTest::Window window { { 10, 10, 900, 360 } };
};
} // namespace

//==============================================================================
TEST_F(ZGUIControlGraphTest, aDraggedBandHandleStoresTheGainAndFrequencyOfItsPosition)
{
    show();
    ASSERT_EQ(view->ZgetPointCount(), 650);
    ASSERT_EQ(view->ZgetPlotHeight(), 250);
    EXPECT_EQ(view->ZgetThumbCount(), 6); // four bands, HP and LP

    // Band 1 (1 kHz, 0 dB) moves up and to the right.
    const auto origin = centreOf(0, 0);
    EXPECT_EQ(origin, juce::Point<int>(view->ZgetFrequencyX(200.0), view->ZgetGainY(0.0)));
    drag(origin, { 60, -50 });
    EXPECT_EQ(stored(0, 0), graph->ZrealToDSPValue(gainOf(origin.y, -50), 0, 0));
    EXPECT_EQ(stored(0, 1), graph->ZrealToDSPValue(frequencyOf(origin.x, 60), 0, 1));
    EXPECT_EQ(graph->ZgetRawValue(0, 0, 0), stored(0, 0));
    EXPECT_TRUE(view->ZgetThumb(0, 0)->ZisSelected());
    EXPECT_EQ(view->ZgetDragOrigin(), juce::Point<double>());
    // The handle followed its band.
    EXPECT_NEAR(centreOf(0, 0).x, origin.x + 60, 1);
    EXPECT_NEAR(centreOf(0, 0).y, origin.y - 50, 1);

    // The high-pass handle moves the frequency only, along the zero line.
    const auto highPass = centreOf(5, 0);
    EXPECT_EQ(highPass.y, view->ZgetZeroLine() + 20);
    drag(highPass, { 40, 30 });
    EXPECT_EQ(stored(0, 4), graph->ZrealToDSPValue(frequencyOf(highPass.x, 40), 5, 1));
    EXPECT_EQ(stored(0, 0), graph->ZrealToDSPValue(gainOf(origin.y, -50), 0, 0)) << "no gain of band 1 sent";
    ZWindowTest::Window::writeSnapshot(window, "response-graph-dragged");
}

TEST_F(ZGUIControlGraphTest, afterADoubleClickTheDragIsEightTimesFiner)
{
    show();
    const auto origin = centreOf(0, 1);
    drag(origin, { 80, 40 }, true);
    EXPECT_EQ(stored(1, 0), graph->ZrealToDSPValue(gainOf(origin.y, 5), 0, 0));
    EXPECT_EQ(stored(1, 1), graph->ZrealToDSPValue(frequencyOf(origin.x, 10), 0, 1));
    EXPECT_EQ(view->ZgetThumb(0, 1)->ZgetDivisor(), 1) << "back to 1 after the release";
}

TEST_F(ZGUIControlGraphTest, aSideHandleChangesTheBandwidthAndAPressOnThePlotDeselects)
{
    show();
    const auto centre = centreOf(0, 2);
    window.click(*view, centre);
    auto* thumb = view->ZgetThumb(0, 2);
    ASSERT_TRUE(thumb->ZisSelected());
    EXPECT_EQ(thumb->getWidth(), 200);
    // Bandwidth 1 octave: (1 - 0.01) / 3.99 of the side scale.
    const int offset = thumb->ZgetSideOffset();
    EXPECT_EQ(offset, (int) ((1.0 - (double) 0.01f) / (double) 3.99f * 55 + 30));

    drag(centre + juce::Point<int>(offset, 0), { 22, 0 });
    const double v = (22.0 + offset - 30.0) / 55.0;
    EXPECT_EQ(stored(2, 2), graph->ZrealToDSPValue(v * (double) 3.99f + (double) 0.01f, 0, 2));
    EXPECT_EQ(stored(2, 1), 20000) << "the frequency stays";
    EXPECT_GT(thumb->ZgetSideOffset(), offset);
    ZWindowTest::Window::writeSnapshot(window, "response-graph-side-handles");

    // The left side handle, dragged left, widens too; far out the model holds the value in range.
    drag(centre - juce::Point<int>(thumb->ZgetSideOffset(), 0), { -300, 0 });
    EXPECT_EQ(stored(2, 2), 400);

    window.click(*view, { 45, 30 });
    EXPECT_FALSE(thumb->ZisSelected());
    EXPECT_EQ(thumb->getWidth(), 40);
}

TEST_F(ZGUIControlGraphTest, aStoredMaximumOf45SnapsToTheFiftyItemAndIsStoredAsFifty)
{
    module->ZgetEditingAttributes();
    auto* attributes = dynamic_cast<ZDSPComponentEditingAttributes*>(module->ZgetStoredEditingAttributes());
    ASSERT_NE(attributes, nullptr);
    attributes->ZsetGraphSettings(45.0, -35.0, 0, 0);
    show();
    ZpumpMessagesUntil([this] { return view->ZgetDisplayedMaximum() == 50.0; }, 2000);
    EXPECT_EQ(view->ZgetMaximumBox().getText(), "+50dB");
    EXPECT_EQ(view->ZgetMinimumBox().getText(), "-30dB");
    EXPECT_EQ(view->ZgetDisplayedMaximum(), 50.0);
    EXPECT_EQ(attributes->ZgetGraphMaximum(), 50.0);
    EXPECT_EQ(attributes->ZgetGraphMinimum(), -30.0);
    // Modes 0 are automatic: both curves shown, then stored as shown.
    EXPECT_EQ(attributes->ZgetShowMagnitude(), 2);
    EXPECT_EQ(attributes->ZgetShowPhase(), 2);

    // Turning the phase off is stored too; the zero line stays the magnitude's.
    window.click(view->ZgetPhaseToggle());
    EXPECT_FALSE(view->ZisShowingPhase());
    EXPECT_EQ(attributes->ZgetShowPhase(), 1);
    EXPECT_EQ(view->ZgetZeroLine(), (int) (250 - 30.0 * 250 / 80.0));
}

TEST_F(ZGUIControlGraphTest, aViewWithNoRoomForThePlotAllocatesAndDrawsNothing)
{
    show(150, 200);
    view->setSize(150, 200);
    EXPECT_EQ(view->ZgetPointCount(), 0);
    for (int kind = 0; kind < ZGraphResponse::numKinds; ++kind)
        EXPECT_FALSE(view->ZhasCurves(kind));
    EXPECT_TRUE(view->ZgetTotalMagnitude().empty());
    // Painting and a model change compute nothing and do not fail.
    window.snapshot();
    ASSERT_TRUE(graph->ZupdateNetworkDSPValue(0, 0, 0, 60));
    view->ZgraphValuesChanged(*graph, ZControlGraphComponentListener::allGraphKinds);
    EXPECT_TRUE(view->ZgetTotalMagnitude().empty());
}

TEST_F(ZGUIControlGraphTest, aBandCountChangedThroughTheModulesRowRedrawsTheHandles)
{
    show();
    EXPECT_EQ(view->ZgetThumb(0, 4), nullptr);
    ASSERT_TRUE(module->ZsetPropertyValue(12, 8));
    ZWidgetTest::settle();
    for (int band = 0; band < 8; ++band)
    {
        auto* thumb = view->ZgetThumb(0, band);
        ASSERT_NE(thumb, nullptr) << band;
        EXPECT_TRUE(thumb->isVisible());
    }
    EXPECT_EQ(view->ZgetThumbCount(), 10);
    ASSERT_TRUE(module->ZsetPropertyValue(12, 1));
    EXPECT_EQ(view->ZgetThumbCount(), 3);
}

TEST_F(ZGUIControlGraphTest, theDrawnCurvePassesMinusThreeDecibelsAtTheHighPassCutoffAndTheGridFollowsTheDecades)
{
    show();
    window.click(view->ZgetPhaseToggle());
    ASSERT_FALSE(view->ZisShowingPhase());
    const auto image = window.snapshot();
    const auto inWindow = [this](int x, int y) { return window.getLocalPoint(view.get(), juce::Point<int>(x, y)); };

    // The high-pass sits at 100 Hz, second-order Butterworth: -3 dB there.
    const int column = view->ZgetFrequencyX(100.0);
    const int expected = view->ZgetGainY(-3.0);
    int reddest = -1;
    float best = 0.0f;
    for (int y = expected - 6; y <= expected + 6; ++y)
    {
        const auto c = image.getPixelAt(inWindow(column, y).x, inWindow(column, y).y);
        const float redness = c.getFloatRed() - 0.5f * (c.getFloatGreen() + c.getFloatBlue());
        if (redness > best)
        {
            best = redness;
            reddest = y;
        }
    }
    EXPECT_LE(std::abs(reddest - expected), 1) << "curve at row " << reddest << ", -3 dB at " << expected;

    // The 1 kHz line: (log10 1000 - log10 20) * N / 3 + 30, white in the plot's lower part.
    const int kilohertz = (int) ((3.0 - std::log10(20.0)) * 650 / 3 + 30);
    EXPECT_EQ(view->ZgetFrequencyX(1000.0), kilohertz);
    const int low = 20 + 250 - 3;
    const auto at = inWindow(kilohertz, low);
    EXPECT_TRUE(ZGUIControlTest::near(image.getPixelAt(at.x, at.y), juce::Colours::white, 40))
        << image.getPixelAt(at.x, at.y).toString();
    EXPECT_FALSE(ZGUIControlTest::near(image.getPixelAt(at.x + 2, at.y), juce::Colours::white, 40));
    ZWindowTest::Window::writeSnapshot(window, "response-graph");
}

TEST_F(ZGUIControlGraphTest, theFirstDragActsAtOnceAndLaterOnesArriveThroughTheFilterUntilTheRelease)
{
    show();
    const auto origin = centreOf(0, 2);
    window.press(*view, origin);
    window.dragTo(*view, origin + juce::Point<int>(0, 30), 1);
    EXPECT_EQ(stored(2, 0), graph->ZrealToDSPValue(gainOf(origin.y, 30), 0, 0)) << "handled without the filter";

    window.dragTo(*view, origin + juce::Point<int>(0, 60), 1);
    ASSERT_TRUE(ZpumpMessagesUntil(
        [this, origin] { return stored(2, 0) == graph->ZrealToDSPValue(gainOf(origin.y, 60), 0, 0); }, 2000));

    // A drag still waiting in the filter at the release is dropped: the band stays where it was.
    window.dragTo(*view, origin + juce::Point<int>(0, 90), 1);
    const bool delivered = stored(2, 0) == graph->ZrealToDSPValue(gainOf(origin.y, 90), 0, 0);
    window.release();
    EXPECT_FALSE(ZMouseMoveEventFilter::ZgetInstance().ZisEventPending());
    EXPECT_EQ(ZMouseMoveEventFilter::ZgetInstance().ZgetNumListeners(), 0);
    ZpumpMessagesUntil([] { return false; }, 100);
    EXPECT_EQ(stored(2, 0) == graph->ZrealToDSPValue(gainOf(origin.y, 90), 0, 0), delivered);
}

TEST_F(ZGUIControlGraphTest, anAllPassHandleMovesAlongTheZeroLineAndItsSideHandleSetsTheAngle)
{
    show(800, 300, true);
    auto* thumb = view->ZgetThumb(3, 0);
    ASSERT_NE(thumb, nullptr);
    EXPECT_EQ(thumb->ZgetHandleType(), ZControlGraphThumb::angleHandle);
    const auto centre = centreOf(3, 0);
    EXPECT_EQ(centre, juce::Point<int>(view->ZgetFrequencyX(1000.0), view->ZgetZeroLine() + 20));

    window.click(*view, centre);
    ASSERT_TRUE(thumb->ZisSelected());
    const int offset = thumb->ZgetSideOffset();
    EXPECT_EQ(offset, (int) (90.0 / 179.9 * 55 + 30));
    drag(centre + juce::Point<int>(offset, 0), { 11, 0 });
    const double v = (11.0 + offset - 30.0) / 55.0;
    EXPECT_EQ(stored(0, 11), graph->ZrealToDSPValue(v * 179.9, 3, 4));

    // The main handle changes the frequency only, whatever the vertical move.
    drag(centre, { -40, 35 });
    EXPECT_EQ(stored(0, 10), graph->ZrealToDSPValue(frequencyOf(centre.x, -40), 3, 1));
    EXPECT_EQ(centreOf(3, 0).y, centre.y);
}
