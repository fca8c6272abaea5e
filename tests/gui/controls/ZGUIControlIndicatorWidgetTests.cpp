#include "ZGUIControlTestSupport.h"

#include "gui/ZDragAndDropData.h"
#include "gui/ZDraggedViews.h"
#include "gui/controls/ZGUIControlLedComponent.h"
#include "gui/controls/ZGUIControlMeterComponent.h"
#include "gui/controls/ZGUIControlTouchPanelLEDComponent.h"
#include "model/ZObjectPropertySet.h"
#include "panels/ZControlButtonComponent.h"
#include "panels/ZControlDialComponent.h"
#include "panels/ZControlLedComponent.h"
#include "panels/ZControlMeterComponent.h"
#include "panels/ZControlTouchPanelLEDComponent.h"
#include "text/ZTextLookup.h"

#include <gtest/gtest.h>

using namespace ZGUIControlTest;

namespace
{
constexpr int verticalMeterId = 112003;
constexpr int ledId = 112006;
constexpr int touchLEDId = 113006;
constexpr int buttonId = 112005;
constexpr int dialId = 112000;

/** A meter or LED that writes down the areas it asks to repaint, and whether it has painted since. */
template <typename View>
class RecordingRepaints final : public View
{
public:
    using View::View;
    std::vector<juce::Rectangle<int>> repaints;
    bool paintPending = false;

    void paint(juce::Graphics& g) override
    {
        View::paint(g);
        paintPending = false;
    }

protected:
    void zrepaintArea(juce::Rectangle<int> area) override
    {
        repaints.push_back(area);
        paintPending = true;
        View::zrepaintArea(area);
    }
};

using RecordingMeter = RecordingRepaints<ZGUIControlMeterComponent>;
using RecordingLed = RecordingRepaints<ZGUIControlLedComponent>;

class ZGUIControlIndicatorWidgetTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (! ZhasDisplay())
            GTEST_SKIP() << "needs a display (the test command starts Xvfb)";
    }

    /** A model read from its element (at (20, 20), `width` by `height`), optionally bound off line
        to the scene's Gain parameter, where its value is the module's. */
    template <typename Model>
    Model* addModel(int definitionId, const std::string& attributes, int width, int height, bool bound,
                    juce::uint16 compId = 1)
    {
        auto made = ZModelTest::make<Model>(definitionId);
        const auto element = ZModelTest::parse(
            "<COMPONENT DEF_ID=\"" + std::to_string(definitionId) + "\" COMP_ID=\"" + std::to_string(compId)
            + "\" X=\"20\" Y=\"20\" WIDTH=\"" + std::to_string(width) + "\" HEIGHT=\"" + std::to_string(height)
            + "\" F_SIZE=\"10\" TEXT_COLOR=\"Black\"" + attributes + ">"
            + (bound ? gainParameterXml(gainParameter) : std::string()) + "</COMPONENT>");
        EXPECT_NE(made, nullptr);
        EXPECT_NE(element, nullptr);
        if (made == nullptr || element == nullptr || ! made->ZloadXML(*element))
            return nullptr;
        made->ZrebindToModule(scene.module.get());
        models.push_back(std::move(made));
        return static_cast<Model*>(models.back().get());
    }

    ControlScene scene;
    std::vector<std::unique_ptr<ZControlBaseComponent>> models;
};

std::string meterAttributes(int type, const std::string& ledCount, const std::string& more = {})
{
    return " METER_TYPE=\"" + std::to_string(type) + "\" NUM_LED=\"" + ledCount + "\"" + more;
}
} // namespace

//==============================================================================
TEST_F(ZGUIControlIndicatorWidgetTest, theMeterLaysItsLEDsOutWithTwoPixelGapsAndFallsBackToSmallLEDs)
{
    struct Case
    {
        const char* name;
        int type;
        const char* ledCount;
        int width, height;
        int shown, ledWidth, ledHeight;
    };
    // F_SIZE 10: the label takes 15 pixels.
    const Case cases[] = {
        { "a stored 0 reads as 1", 1, "0", 50, 200, 1, 40, 175 },
        { "32 LEDs", 1, "32", 50, 200, 32, 40, 3 },
        { "16 LEDs in 35 pixels: 2-pixel LEDs, 8 of them", 1, "16", 50, 60, 8, 40, 2 },
        { "lying", 2, "16", 200, 60, 16, 10, 35 },
        { "lying, too narrow", 4, "16", 40, 60, 7, 2, 35 },
    };
    ZWindowTest::Window window;
    window.place(scene.editor.ZgetCanvas(), { 0, 0, 600, 380 });
    juce::uint16 compId = 1;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        auto* meter = addModel<ZControlMeterComponent>(verticalMeterId, meterAttributes(c.type, c.ledCount), c.width,
                                                       c.height, true, compId++);
        ASSERT_NE(meter, nullptr);
        auto* view = scene.showMade<ZGUIControlMeterComponent>(meter, 1);
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(view->ZgetLEDsShown(), c.shown);
        EXPECT_EQ(view->ZgetLEDWidth(), c.ledWidth);
        EXPECT_EQ(view->ZgetLEDHeight(), c.ledHeight);
        // Neighbours lie one gap apart, LED 1 at the bottom or the left, all inside the margins.
        if (c.shown > 1)
        {
            const auto first = view->ZgetLEDBounds(1), second = view->ZgetLEDBounds(2);
            if (c.type == 1)
                EXPECT_EQ(first.getY() - second.getBottom(), 2);
            else
                EXPECT_EQ(second.getX() - first.getRight(), 2);
        }
        const auto last = view->ZgetLEDBounds(c.shown);
        EXPECT_TRUE(view->getLocalBounds().reduced(4).contains(last)) << last.toString();
        scene.editor.ZremoveChild(view);
        scene.views.pop_back();
    }
}

TEST_F(ZGUIControlIndicatorWidgetTest, theLitCountRunsFromNoneAtTheMinimumToAllAtTheMaximumWhateverTheRange)
{
    struct Case
    {
        const char* name;
        std::string range;
        int value, lit;
    };
    const Case cases[] = {
        { "minimum", " MAX=\"1600\" MIN=\"0\"", 0, 0 },
        { "maximum", " MAX=\"1600\" MIN=\"0\"", 1600, 16 },
        { "middle", " MAX=\"1600\" MIN=\"0\"", 850, 8 },
        { "below", " MAX=\"1600\" MIN=\"0\"", -50, 0 },
        { "above", " MAX=\"1600\" MIN=\"0\"", 99999, 16 },
        // The default range spans nearly 2^32: 32-bit arithmetic would overflow.
        { "default range, minimum", "", -2147483647, 0 },
        { "default range, maximum", "", 2147483647, 16 },
        { "default range, zero", "", 0, 8 },
        { "one-value range", " MAX=\"5\" MIN=\"5\"", 5, 0 },
        { "one-value range, above", " MAX=\"5\" MIN=\"5\"", 6, 0 },
    };
    juce::uint16 compId = 1;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        auto* meter = addModel<ZControlMeterComponent>(verticalMeterId, meterAttributes(1, "16", c.range), 50, 200,
                                                       false, compId++);
        ASSERT_NE(meter, nullptr);
        auto* view = scene.show<ZGUIControlMeterComponent>(meter, 1);
        ASSERT_NE(view, nullptr);
        ASSERT_EQ(view->ZgetLEDsShown(), 16);
        EXPECT_EQ(view->ZgetLitCount(c.value), c.lit);
    }
}

TEST_F(ZGUIControlIndicatorWidgetTest, aPeakMeterHoldsItsHighestLEDRedUntilTheTimerEndsAndRepaintsOnlyWhatChanged)
{
    // Gain from -16 dB to 0 dB: one LED a decibel.
    auto* meter = addModel<ZControlMeterComponent>(
        verticalMeterId, meterAttributes(3, "16", " MAX=\"0\" MIN=\"-16000\" LED_COLOR=\"Lime\""), 50, 230, true);
    ASSERT_NE(meter, nullptr);
    auto* view = scene.show<RecordingMeter>(meter, 1);
    ASSERT_NE(view, nullptr);
    ZWindowTest::Window window;
    window.place(scene.editor.ZgetCanvas(), { 0, 0, 600, 380 });
    // What the window paints of the changes, as the screen would show them.
    const auto shown = [&]
    {
        ZWidgetTest::settle();
        // The window draws nothing while the X server has not yet taken its last picture, which on a
        // busy machine may still be on its way.
        ZpumpMessagesUntil(
            [&]
            {
                window.peer().performAnyPendingRepaintsNow();
                return ! view->paintPending;
            },
            2000);
    };
    const auto pixelOf = [&](int led)
    {
        const auto centre = view->ZgetLEDBounds(led).getCentre() + view->getPosition();
        return window.snapshot().getPixelAt(centre.x, centre.y);
    };
    EXPECT_EQ(view->ZgetOnColour(), juce::Colours::lime);
    EXPECT_EQ(view->ZgetOffColour(), juce::Colour(ZGUIControlMeterComponent::defaultOffColour));

    meter->ZsetCurrentValue(-16000);
    shown();
    ASSERT_EQ(view->ZgetPaintedLevel(), 0);
    view->repaints.clear();

    meter->ZsetCurrentValue(-6000);
    shown();
    EXPECT_EQ(view->ZgetPeakLED(), 10);
    EXPECT_TRUE(view->ZisPeakTimerRunning());
    EXPECT_EQ(view->ZgetPaintedLevel(), 10);
    ASSERT_EQ(view->repaints.size(), 2u);
    EXPECT_EQ(view->repaints[0], view->ZgetLabelArea());
    EXPECT_EQ(view->repaints[1], view->ZgetLEDBounds(1).getUnion(view->ZgetLEDBounds(10)));
    EXPECT_TRUE(near(pixelOf(9), juce::Colours::lime));
    EXPECT_TRUE(near(pixelOf(10), juce::Colours::red)) << pixelOf(10).toString();
    EXPECT_TRUE(near(pixelOf(11), view->ZgetOffColour()));
    view->repaints.clear();

    // The fall repaints LEDs 5 to 10 and the label; the peak stays.
    meter->ZsetCurrentValue(-12000);
    shown();
    ASSERT_EQ(view->repaints.size(), 2u);
    EXPECT_EQ(view->repaints[1], view->ZgetLEDBounds(5).getUnion(view->ZgetLEDBounds(10)));
    for (const auto& area : view->repaints)
        EXPECT_FALSE(area.intersects(view->ZgetLEDBounds(4)) || area.intersects(view->ZgetLEDBounds(11)))
            << area.toString();
    EXPECT_EQ(view->ZgetPeakLED(), 10);
    EXPECT_TRUE(near(pixelOf(4), juce::Colours::lime));
    EXPECT_TRUE(near(pixelOf(7), view->ZgetOffColour()));
    EXPECT_TRUE(near(pixelOf(10), juce::Colours::red));
    ZWindowTest::Window::writeSnapshot(window, "meter-peak");
    view->repaints.clear();

    // The hold ends at once: the peak LED alone is repainted, unlit.
    view->timerCallback();
    shown();
    EXPECT_FALSE(view->ZisPeakTimerRunning());
    EXPECT_EQ(view->ZgetPeakLED(), -1);
    ASSERT_EQ(view->repaints.size(), 1u);
    EXPECT_EQ(view->repaints[0], view->ZgetLEDBounds(10));
    EXPECT_TRUE(near(pixelOf(10), view->ZgetOffColour()));
    EXPECT_TRUE(near(pixelOf(4), juce::Colours::lime));

    // A plain meter holds nothing.
    auto* plain = addModel<ZControlMeterComponent>(
        verticalMeterId, meterAttributes(1, "16", " MAX=\"0\" MIN=\"-16000\""), 50, 230, true, 2);
    auto* plainView = scene.show<RecordingMeter>(plain, 1, { 100, 20 });
    ZWidgetTest::settle();
    plain->ZsetCurrentValue(-2000);
    ZWidgetTest::settle();
    EXPECT_EQ(plainView->ZgetPeakLED(), -1);
    EXPECT_FALSE(plainView->ZisPeakTimerRunning());
}

TEST_F(ZGUIControlIndicatorWidgetTest, theMeterLabelShowsTheBoundLabelsOrTheBoundsTextsBeyondTheRange)
{
    struct Case
    {
        const char* name;
        std::string labels;
        int value;
        const char* shown; // null: the text of the value named by `bound`
        int bound;
    };
    const Case cases[] = {
        { "above, with MAX_LABEL", " MAX_LABEL=\"CLIP\" MIN_LABEL=\"OFF\"", 3000, "CLIP", 0 },
        { "at the maximum, with MAX_LABEL", " MAX_LABEL=\"CLIP\"", 0, "CLIP", 0 },
        { "above, without", "", 3000, nullptr, 0 },
        { "below, with MIN_LABEL", " MAX_LABEL=\"CLIP\" MIN_LABEL=\"OFF\"", -20000, "OFF", 0 },
        { "below, without", "", -20000, nullptr, -16000 },
        { "inside", " MAX_LABEL=\"CLIP\" MIN_LABEL=\"OFF\"", -6000, nullptr, -6000 },
    };
    juce::uint16 compId = 1;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        auto* meter = addModel<ZControlMeterComponent>(
            verticalMeterId, meterAttributes(1, "16", " MAX=\"0\" MIN=\"-16000\"" + c.labels), 50, 200, true, compId++);
        ASSERT_NE(meter, nullptr);
        auto* view = scene.show<ZGUIControlMeterComponent>(meter, 1);
        meter->ZsetCurrentValue(c.value);
        const auto want = c.shown != nullptr ? juce::String(c.shown) : meter->ZgetValueTextOf(c.bound);
        EXPECT_FALSE(want.isEmpty());
        EXPECT_EQ(view->ZgetLabelText(), want);
    }
}

TEST_F(ZGUIControlIndicatorWidgetTest, metersAndLEDsOfferDetailConfigForA3rdPartyParameterForReadingOnly)
{
    RecordingDialogRequests::Log log;
    ScopedDialogSlot element(ZControlDialogRequests::thirdPartyControlElement,
                             std::make_unique<RecordingDialogRequests>(log));
    auto* meter = addModel<ZControlMeterComponent>(verticalMeterId, meterAttributes(1, "16"), 50, 200, false, 1);
    auto* led = addModel<ZControlLedComponent>(ledId, "", 70, 30, false, 2);
    ASSERT_NE(meter, nullptr);
    ASSERT_NE(led, nullptr);
    meter->ZcreateThirdPartyParameter();
    led->ZcreateThirdPartyParameter();
    for (ZGUIControlComponent* view :
         { static_cast<ZGUIControlComponent*>(scene.show<ZGUIControlMeterComponent>(meter, 0)),
           static_cast<ZGUIControlComponent*>(scene.show<ZGUIControlLedComponent>(led, 0)) })
    {
        log = {};
        ZObjectPropertySet rows;
        ASSERT_TRUE(view->ZfillPropertyList(rows, true, true));
        EXPECT_TRUE(rows.ZhasValue(ZGUIControlComponent::detailConfigRow));
        EXPECT_TRUE(view->ZsetPropertyValue(ZGUIControlComponent::detailConfigRow, juce::var(true)));
        EXPECT_EQ(log.calls, std::vector<std::string> { "3rd-party element" });
        EXPECT_TRUE(log.reading);
        EXPECT_FALSE(log.writing);
        ZbroadcastModalDialogResult(4, 1);
    }
}

//==============================================================================
TEST_F(ZGUIControlIndicatorWidgetTest, anLEDIsLitFromItsThresholdUpOrBelowItReversedAndRepaintsOnlyItsLamp)
{
    auto* led = addModel<ZControlLedComponent>(ledId, " THRESHOLD=\"5\" LED_COLOR=\"Blue\"", 120, 30, true, 1);
    auto* reversed = addModel<ZControlLedComponent>(ledId, " THRESHOLD=\"5\" REVERSE=\"TRUE\"", 120, 30, true, 2);
    ASSERT_NE(led, nullptr);
    ASSERT_NE(reversed, nullptr);
    auto* view = scene.show<RecordingLed>(led, 1, { 20, 20 });
    auto* reversedView = scene.show<RecordingLed>(reversed, 1, { 20, 80 });
    ZWindowTest::Window window;
    window.place(scene.editor.ZgetCanvas(), { 0, 0, 600, 380 });
    const auto lampOf = [&](ZGUIControlLedComponent& v)
    {
        const auto centre = v.ZgetLampBounds().getCentre() + v.getPosition();
        return window.snapshot().getPixelAt(centre.x, centre.y);
    };
    EXPECT_EQ(view->ZgetOnColour(), juce::Colours::blue);
    EXPECT_EQ(reversedView->ZgetOnColour(), juce::Colour(0xFFFF0000)) << "red without a colour";

    struct Step
    {
        int value;
        bool lit;
    };
    for (const auto step : { Step { 4, false }, Step { 5, true }, Step { 6, true }, Step { 4, false } })
    {
        SCOPED_TRACE(step.value);
        view->repaints.clear();
        reversedView->repaints.clear();
        const bool wasLit = view->ZisLit();
        led->ZsetCurrentValue(step.value);
        reversed->ZsetCurrentValue(step.value);
        ZWidgetTest::settle();
        EXPECT_EQ(view->ZisLit(), step.lit);
        EXPECT_EQ(reversedView->ZisLit(), ! step.lit);
        // Only a change of state repaints, and only the lamp.
        EXPECT_EQ(view->repaints.size(), wasLit != step.lit ? 1u : 0u);
        for (const auto& area : view->repaints)
            EXPECT_EQ(area, view->ZgetLampBounds());
        const auto under = window.snapshot().getPixelAt(590, 370);
        const auto blended = under.overlaidWith(juce::Colours::blue.withAlpha(0.3f));
        EXPECT_TRUE(near(lampOf(*view), step.lit ? juce::Colours::blue : blended)) << lampOf(*view).toString();
    }
    ZWindowTest::Window::writeSnapshot(window, "leds");
    EXPECT_EQ(view->ZgetThresholdText(), led->ZgetValueTextOf(5));
    EXPECT_TRUE(view->ZgetThresholdText().endsWith("dB")) << view->ZgetThresholdText();
}

//==============================================================================
TEST_F(ZGUIControlIndicatorWidgetTest, touchLEDColoursComeFromTheTableAndNamesThatAreNoColourPaintBlack)
{
    struct Case
    {
        int colour;
        juce::Colour painted;
    };
    const Case cases[] = {
        { 0, juce::Colours::red }, { 6, juce::Colours::black }, { 7, juce::Colours::green }, { 9, juce::Colours::black }
    };
    ZWindowTest::Window window;
    window.place(scene.editor.ZgetCanvas(), { 0, 0, 600, 380 });
    juce::uint16 compId = 1;
    int x = 20;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.colour);
        auto* led = addModel<ZControlTouchPanelLEDComponent>(
            touchLEDId, " LED_COLOUR=\"" + std::to_string(c.colour) + "\"", 80, 50, true, compId++);
        ASSERT_NE(led, nullptr);
        auto* view = scene.showMade<ZGUIControlTouchPanelLEDComponent>(led, 0, { x, 20 });
        ASSERT_NE(view, nullptr);
        x += 100;
        ZWidgetTest::settle();
        const auto image = window.snapshot();
        const auto centre = view->getBounds().getCentre();
        EXPECT_TRUE(near(image.getPixelAt(centre.x, centre.y), c.painted))
            << image.getPixelAt(centre.x, centre.y).toString();
        // The outline of a bound LED is black.
        EXPECT_TRUE(near(image.getPixelAt(view->getX() + 2, centre.y), juce::Colours::black));
    }
    ZWindowTest::Window::writeSnapshot(window, "touch-leds");
}

TEST_F(ZGUIControlIndicatorWidgetTest, aTouchLEDTakesExactlyOneStateButtonAndClearControlReturnsItToGrey)
{
    ZScriptedAlerts alerts;
    auto* led =
        addModel<ZControlTouchPanelLEDComponent>(touchLEDId, " LED_ID=\"2\" LED_COLOUR=\"3\"", 100, 60, false, 1);
    auto* toggle = addModel<ZControlButtonComponent>(buttonId, " BUTTON_TYPE=\"4\"", 80, 40, true, 2);
    auto* push = addModel<ZControlButtonComponent>(buttonId, " BUTTON_TYPE=\"1\"", 80, 40, true, 3);
    auto* momentary = addModel<ZControlButtonComponent>(buttonId, " BUTTON_TYPE=\"12\"", 80, 40, true, 4);
    auto* dial = addModel<ZControlDialComponent>(dialId, "", 80, 40, true, 5);
    ASSERT_TRUE(led && toggle && push && momentary && dial);
    led->ZupdatePriorityLabel();
    ASSERT_EQ(led->ZgetLEDLabel(), "Priority : 3");

    auto* ledView = scene.showMade<ZGUIControlTouchPanelLEDComponent>(led, 0);
    auto* toggleView = scene.show(toggle, 0, { 200, 20 });
    auto* pushView = scene.show(push, 0, { 300, 20 });
    auto* momentaryView = scene.show(momentary, 0, { 200, 100 });
    auto* dialView = scene.show(dial, 0, { 300, 100 });
    ZWindowTest::Window window;
    window.place(scene.editor.ZgetCanvas(), { 0, 0, 600, 380 });
    const auto fill = [&]
    {
        const auto image = window.snapshot();
        return image.getPixelAt(ledView->getX() + 10, ledView->getY() + 8);
    };
    EXPECT_TRUE(near(fill(), juce::Colour(ZGUIControlTouchPanelLEDComponent::emptyColour)));

    const auto dragOf = [](std::initializer_list<ZGUIComponent*> views)
    {
        auto& dragged = ZDraggedViews::ZgetShared();
        dragged.Zclear();
        for (auto* view : views)
            dragged.Zadd(view);
        auto data = std::make_unique<ZDragAndDropData>(ZDragAndDropData::draggedViews);
        data->ZsetData(&dragged);
        return data;
    };
    EXPECT_FALSE(ledView->ZisInterestedInControlDrop(dragOf({ toggleView, momentaryView }).get())) << "two buttons";
    EXPECT_FALSE(ledView->ZisInterestedInControlDrop(dragOf({ dialView }).get())) << "a dial";
    EXPECT_FALSE(ledView->ZisInterestedInControlDrop(dragOf({ pushView }).get())) << "a push button";
    EXPECT_TRUE(ledView->ZisInterestedInControlDrop(dragOf({ momentaryView }).get()));

    // A real drag of the toggle onto the LED binds it.
    toggleView->ZsetDisplayMode(2, true);
    window.press(*toggleView, { 10, 10 });
    window.dragTo(*toggleView, { 30, 20 }, 4);
    window.dragTo(*ledView, { 50, 30 }, 8);
    window.release();
    ZpumpMessages(50);
    ASSERT_EQ(led->ZgetParameterCount(), 1);
    EXPECT_TRUE(ledView->ZisSelected()) << "the LED asks to be selected";
    ledView->ZsetSelected(false);
    EXPECT_EQ(led->ZgetValue(), -1);
    EXPECT_EQ(led->ZgetLEDLabel(), led->ZgetParameterDescription());
    EXPECT_TRUE(near(fill(), juce::Colours::green)) << fill().toString();
    ZWindowTest::Window::writeSnapshot(window, "touch-led-bound");

    // Bound: no further drop, not even of a button that would do.
    EXPECT_FALSE(ledView->ZisInterestedInControlDrop(dragOf({ momentaryView }).get()));

    juce::PopupMenu menu;
    ASSERT_TRUE(ledView->ZfillPopupMenu(menu));
    bool offered = false;
    for (juce::PopupMenu::MenuItemIterator item(menu); item.next();)
        if (item.getItem().itemID == ZGUIControlTouchPanelLEDComponent::clearControlItem)
        {
            offered = item.getItem().isEnabled;
            EXPECT_EQ(item.getItem().text, ZgetUIText(283));
        }
    EXPECT_TRUE(offered);
    ledView->ZperformPopupAction(ZGUIControlTouchPanelLEDComponent::clearControlItem);
    ZWidgetTest::settle();
    EXPECT_EQ(led->ZgetParameterCount(), 0);
    EXPECT_EQ(led->ZgetLEDLabel(), "Priority : 3");
    EXPECT_EQ(led->ZgetControlMaximum(), ZControlBaseComponent::noMaximum);
    EXPECT_EQ(led->ZgetValue(), -1);
    EXPECT_TRUE(near(fill(), juce::Colour(ZGUIControlTouchPanelLEDComponent::emptyColour)));

    juce::PopupMenu cleared;
    ledView->ZfillPopupMenu(cleared);
    for (juce::PopupMenu::MenuItemIterator item(cleared); item.next();)
        if (item.getItem().itemID == ZGUIControlTouchPanelLEDComponent::clearControlItem)
        {
            EXPECT_FALSE(item.getItem().isEnabled);
        }
}

TEST_F(ZGUIControlIndicatorWidgetTest, aGenericButtonDroppedOntoATouchLEDLendsItItsRange)
{
    auto* led = addModel<ZControlTouchPanelLEDComponent>(touchLEDId, " LED_ID=\"0\" VALUE=\"7\"", 100, 60, false, 1);
    auto* button = addModel<ZControlButtonComponent>(buttonId, " BUTTON_TYPE=\"5\" MAX=\"40\" MIN=\"10\" STEP=\"5\"",
                                                     80, 40, false, 2);
    ASSERT_TRUE(led && button);
    button->ZcreateGenericParameter();
    ASSERT_EQ(button->ZgetKind(), ZControlBaseComponent::genericKind);
    auto* ledView = scene.showMade<ZGUIControlTouchPanelLEDComponent>(led, 0);
    auto* buttonView = scene.show(button, 0, { 200, 20 });

    auto& dragged = ZDraggedViews::ZgetShared();
    dragged.Zclear();
    dragged.Zadd(buttonView);
    ZDragAndDropData data(ZDragAndDropData::draggedViews);
    data.ZsetData(&dragged);
    ASSERT_TRUE(ledView->ZisInterestedInControlDrop(&data));
    EXPECT_TRUE(ledView->ZcontrolDropped(&data));
    EXPECT_EQ(led->ZgetParameterCount(), 1);
    EXPECT_EQ(led->ZgetControlMaximum(), button->ZgetMaxValue());
    EXPECT_EQ(led->ZgetControlMinimum(), button->ZgetMinValue());
    EXPECT_EQ(led->ZgetControlStep(), button->ZgetStep());
    EXPECT_EQ(led->ZgetControlMaximum(), 40);
    EXPECT_EQ(led->ZgetValue(), -1);
}
