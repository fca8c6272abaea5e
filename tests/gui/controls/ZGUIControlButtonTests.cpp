#include "ZGUIControlTestSupport.h"

#include "app/ZLog.h"
#include "app/ZMemoryBlockText.h"
#include "gui/ZModalDialogResultListener.h"
#include "gui/controls/ZControlSliderThumb.h"
#include "gui/controls/ZGUIControlButtonComponent.h"
#include "gui/controls/ZGUIControlColours.h"
#include "gui/controls/ZGUIControlDialComponent.h"
#include "model/ZLogCapture.h"
#include "model/ZObjectPropertySet.h"
#include "panels/ZControlButtonComponent.h"
#include "panels/ZControlDialComponent.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

using namespace ZGUIControlTest;
using ButtonModel = ZControlButtonComponent;
using ButtonView = ZGUIControlButtonComponent;

namespace
{
constexpr int buttonDefinitionId = 112005;
constexpr int muteParameter = 1;

/** A PNG picture of one colour, as a picture file would hold it. */
std::string solidPngText(juce::Colour colour, int width = 8, int height = 8)
{
    juce::Image image(juce::Image::ARGB, width, height, true);
    image.clear(image.getBounds(), colour);
    juce::MemoryOutputStream stream;
    juce::PNGImageFormat().writeImageToStream(image, stream);
    return ZMemoryBlockText::ZtoText(stream.getMemoryBlock()).toStdString();
}

class ZGUIControlButtonTest : public WidgetTest
{
protected:
    /** A button of the type bound off line to the module's mute (0 or 1), or with the range of
        `extra` and no parameter when `bound` is false. */
    ButtonModel* button(int type, const std::string& extra = {}, bool bound = true)
    {
        auto* made =
            scene.addWidget<ButtonModel>(buttonDefinitionId, " BUTTON_TYPE=\"" + std::to_string(type) + "\"" + extra,
                                         bound ? gainParameterXml(muteParameter) : std::string(), 80, 40);
        if (made != nullptr)
            scene.bindOffline(*made);
        return made;
    }

    /** The view in operate mode on the canvas, with the test's clock; earlier views leave the canvas. */
    ButtonView* show(ButtonModel* model)
    {
        scene.clearCanvas();
        auto* view = scene.show<ButtonView>(model, 1);
        if (view != nullptr)
            view->ZsetClock([this] { return now; });
        return view;
    }


    /** The button pressed, or released, by the window's real pointer at its middle. */
    void press(ButtonView& view) { window().press(view, view.getLocalBounds().getCentre()); }
    void release() { window().release(); }

    juce::int64 now = 1000;
};
} // namespace

//==============================================================================
TEST_F(ZGUIControlButtonTest, eachBehaviourSendsOnPressAndReleaseWhatItShould)
{
    const struct Case
    {
        const char* what;
        int type;
        std::string attributes;
        bool bound;
        int start, afterPress, afterRelease;
    } cases[] = {
        { "action sends VALUE on release", 1, " VALUE=\"1\"", true, 0, 0, 1 },
        { "action sends VALUE again", 3, " VALUE=\"1\"", true, 1, 1, 1 },
        { "action with VALUE -1 sends -1", 9, " MIN=\"-5\" MAX=\"10\" VALUE=\"-1\"", false, 0, 0, -1 },
        { "toggle from the minimum to the maximum", 4, "", true, 0, 0, 1 },
        { "toggle from the maximum to the minimum", 6, "", true, 1, 1, 0 },
        { "toggle from between to the minimum", 5, " MIN=\"0\" MAX=\"10\"", false, 5, 5, 0 },
        { "REVERSE does not change what a toggle sends", 10, " MIN=\"0\" MAX=\"10\" REVERSE=\"TRUE\"", false, 0, 0,
          10 },
        { "momentary: pressed sends the maximum", 11, "", true, 0, 1, 0 },
        { "momentary REVERSE: pressed sends the minimum", 13, " REVERSE=\"TRUE\"", true, 1, 0, 1 },
        { "image momentary", 12, " MIN=\"2\" MAX=\"7\"", false, 2, 7, 2 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        auto* model = button(c.type, c.attributes, c.bound);
        ASSERT_NE(model, nullptr);
        takeValue(*model, c.start);
        ASSERT_EQ(model->ZgetCurrentRawValue(), c.start);
        auto* view = show(model);
        ASSERT_EQ(view->ZgetButtonType(), c.type);
        EXPECT_EQ(view->getMouseCursor(), juce::MouseCursor(juce::MouseCursor::PointingHandCursor));
        press(*view);
        EXPECT_TRUE(view->ZisPressed());
        EXPECT_EQ(model->ZgetCurrentRawValue(), c.afterPress);
        now += 1000; // past any minimum ON time
        release();
        EXPECT_FALSE(view->ZisPressed());
        EXPECT_EQ(model->ZgetCurrentRawValue(), c.afterRelease);
        EXPECT_FALSE(view->ZisTimerRunning());
    }

    // Read-only: no press, no send, the normal cursor.
    auto* locked = button(4, " NON_CONTROLLABLE=\"TRUE\"");
    auto* view = show(locked);
    EXPECT_EQ(view->getMouseCursor(), juce::MouseCursor(juce::MouseCursor::NormalCursor));
    const int lockedBefore = locked->ZgetCurrentRawValue();
    press(*view);
    EXPECT_FALSE(view->ZisPressed());
    release();
    EXPECT_EQ(locked->ZgetCurrentRawValue(), lockedBefore);

    // An unknown type sends nothing and says so on each press, release and paint.
    ZLogCapture log;
    auto* unknown = button(42);
    auto* odd = show(unknown);
    const int unknownBefore = unknown->ZgetCurrentRawValue();
    press(*odd);
    release();
    EXPECT_EQ(unknown->ZgetCurrentRawValue(), unknownBefore);
    const auto lines = log.lines();
    for (const auto* line : { "ZGUIControlButtonComponent->zcontrolMouseDown: Unknown button type :42",
                              "ZGUIControlButtonComponent->zcontrolMouseUp: Unknown button type :42" })
        EXPECT_NE(std::find(lines.begin(), lines.end(), line), lines.end()) << line;
}

TEST_F(ZGUIControlButtonTest, momentaryButtonsHoldTheMinimumOnTimeAndPulseWhileHeld)
{
    // Hold 50, no repeat: a release after 20 ms waits until 50; one after 80 ms sends at once.
    auto* model = button(11);
    auto* view = show(model);
    ASSERT_EQ(view->ZgetHoldTime(), 50);
    now = 0;
    press(*view);
    EXPECT_EQ(model->ZgetCurrentRawValue(), 1);
    EXPECT_FALSE(view->ZisTimerRunning()) << "no pulses without a repeat time";
    now = 20;
    release();
    EXPECT_EQ(model->ZgetCurrentRawValue(), 1) << "held for the minimum ON time";
    ASSERT_TRUE(view->ZisTimerRunning());
    EXPECT_EQ(view->ZgetTimerInterval(), 30);
    now = 50;
    view->timerCallback();
    EXPECT_EQ(model->ZgetCurrentRawValue(), 0);
    EXPECT_FALSE(view->ZisTimerRunning());
    EXPECT_EQ(view->ZgetHoldUntil(), 0);

    now = 100;
    press(*view);
    now = 180;
    release();
    EXPECT_EQ(model->ZgetCurrentRawValue(), 0) << "past the hold time: at once";
    EXPECT_FALSE(view->ZisTimerRunning());

    // Hold 50, repeat 300: 250 ms on, 50 ms off, every 300 ms while held.
    struct Pulse
    {
        int hold, repeat;
        std::vector<std::pair<int, int>> steps; // clock, value after the timer at that time
        int firstInterval;
    };
    for (const auto& p : { Pulse { 50, 300, { { 250, 0 }, { 300, 1 }, { 550, 0 }, { 600, 1 } }, 250 },
                           Pulse { 200, 300, { { 200, 0 }, { 400, 1 }, { 600, 0 }, { 800, 1 } }, 200 } })
    {
        SCOPED_TRACE("hold " + std::to_string(p.hold) + ", repeat " + std::to_string(p.repeat));
        auto* pulsing = button(13,
                               " BUTTON_MIN_HOLD_TIME=\"" + std::to_string(p.hold) + "\" BUTTON_REPEAT_TIME=\""
                                   + std::to_string(p.repeat) + "\"");
        auto* pulseView = show(pulsing);
        ASSERT_EQ(pulseView->ZgetRepeatTime(), p.repeat);
        now = 0;
        press(*pulseView);
        EXPECT_EQ(pulsing->ZgetCurrentRawValue(), 1);
        EXPECT_EQ(pulseView->ZgetTimerInterval(), p.firstInterval);
        // A call before its time changes nothing and waits for the rest.
        now = p.firstInterval - 10;
        pulseView->timerCallback();
        EXPECT_EQ(pulsing->ZgetCurrentRawValue(), 1);
        EXPECT_EQ(pulseView->ZgetTimerInterval(), 10);
        for (const auto& [at, value] : p.steps)
        {
            now = at;
            pulseView->timerCallback();
            EXPECT_EQ(pulsing->ZgetCurrentRawValue(), value) << "at " << at;
            EXPECT_TRUE(pulseView->ZisTimerRunning());
        }
        // Released early in an on phase: held until the minimum ON time of that pulse.
        now = p.steps.back().first + 10;
        release();
        EXPECT_EQ(pulsing->ZgetCurrentRawValue(), 1);
        now = p.steps.back().first + p.hold;
        pulseView->timerCallback();
        EXPECT_EQ(pulsing->ZgetCurrentRawValue(), 0);
        EXPECT_FALSE(pulseView->ZisTimerRunning());

        // Released in an off phase: nothing more is sent.
        now = 10000;
        press(*pulseView);
        now += p.firstInterval;
        pulseView->timerCallback();
        ASSERT_EQ(pulsing->ZgetCurrentRawValue(), 0);
        now += 5;
        release();
        EXPECT_EQ(pulsing->ZgetCurrentRawValue(), 0);
        EXPECT_FALSE(pulseView->ZisTimerRunning());
    }

    // Negative times from a file count as no wait; the timer never gets an interval below 1 ms.
    auto* negative = button(11, " BUTTON_MIN_HOLD_TIME=\"-40\" BUTTON_REPEAT_TIME=\"-9\"");
    auto* negativeView = show(negative);
    EXPECT_GE(negativeView->ZgetHoldTime(), 0);
    EXPECT_GE(negativeView->ZgetRepeatTime(), 0);
    now = 0;
    press(*negativeView);
    release();
    EXPECT_EQ(negative->ZgetCurrentRawValue(), 0);
}

//==============================================================================
TEST_F(ZGUIControlButtonTest, facesShowTheStateAtNamedPixels)
{
    namespace C = ZGUIColours::Controls;
    const auto pixel = [](ButtonView& view, juce::Point<int> at) { return ZWidgetTest::pixelOf(view, at.x, at.y); };
    const juce::Point<int> middle(40, 20), leftEdge(0, 20), nearLeft(5, 20);
    const std::string noText = " BUTTON_TEXT=\" \" BUTTON_ON_TEXT=\" \"";

    // Type 4 while off is the same face darkened by half.
    auto* toggle = button(4, noText);
    auto* toggleView = show(toggle);
    window();
    takeValue(*toggle, 1);
    const auto lit = pixel(*toggleView, middle);
    EXPECT_TRUE(near(lit, juce::Colour(C::toggleRed))) << lit.toString();
    takeValue(*toggle, 0);
    EXPECT_TRUE(near(pixel(*toggleView, middle), blended(lit, C::dimmed, C::dimmedOpacity)))
        << pixel(*toggleView, middle).toString();
    ZWindowTest::Window::writeSnapshot(*toggleView, "button-toggle-off");

    // Types 5 and 10: the component colour when on, the off colour when off.
    for (const int type : { 5, 10 })
    {
        SCOPED_TRACE(type);
        auto* coloured = button(type, noText + " COMP_COLOR=\"blue\" BUTTON_OFF_COLOR=\"yellow\"");
        auto* view = show(coloured);
        takeValue(*coloured, 0);
        EXPECT_TRUE(near(pixel(*view, middle), juce::Colours::yellow)) << pixel(*view, middle).toString();
        takeValue(*coloured, 1);
        EXPECT_TRUE(near(pixel(*view, middle), juce::Colours::blue)) << pixel(*view, middle).toString();
    }

    // Action buttons look lit only at their VALUE; VALUE -1 is never darkened.
    for (const auto& [value, dimmed] : { std::pair<int, bool> { 1, true }, std::pair<int, bool> { -1, false } })
    {
        auto* action = button(9, noText + " COMP_COLOR=\"blue\" VALUE=\"" + std::to_string(value) + "\"");
        auto* view = show(action);
        takeValue(*action, 0);
        const auto want = dimmed ? blended(juce::Colours::blue, C::dimmed, C::dimmedOpacity) : juce::Colours::blue;
        EXPECT_TRUE(near(pixel(*view, nearLeft), want)) << value << " " << pixel(*view, nearLeft).toString();
    }

    // The border decides the face: transparent, the face covers the whole view; else inset by 1.
    auto* framed = button(10, noText + " COMP_COLOR=\"blue\" BORDER_COLOR=\"black\"");
    auto* framedView = show(framed);
    takeValue(*framed, 1);
    EXPECT_EQ(framedView->ZgetFaceRectangle(), juce::Rectangle<int>(1, 1, 78, 38));
    auto* open = button(10, noText + " COMP_COLOR=\"blue\" BORDER_COLOR=\"transparentBlack\"");
    auto* openView = show(open);
    takeValue(*open, 1);
    EXPECT_EQ(openView->ZgetFaceRectangle(), juce::Rectangle<int>(0, 0, 80, 40));
    EXPECT_TRUE(near(pixel(*openView, leftEdge), juce::Colours::blue)) << pixel(*openView, leftEdge).toString();
    press(*openView);
    EXPECT_TRUE(near(pixel(*openView, leftEdge), blended(juce::Colours::blue, C::pressed, C::pressedOpacity)))
        << "the pressed pink reaches the edge";
    release();

    // Picture toggle: the on picture when on, the off picture when off, stretched over the view.
    auto* pictured = button(8,
                            " BUTTON_IMG_DATA=\"" + solidPngText(juce::Colours::green) + "\" BUTTON_ON_IMG_DATA=\""
                                + solidPngText(juce::Colours::red)
                                + "\" BUTTON_IMG_NAME=\"off.png\""
                                  " BUTTON_ON_IMG_NAME=\"on.png\" BORDER_COLOR=\"transparentBlack\"");
    auto* picturedView = show(pictured);
    ASSERT_EQ(picturedView->ZgetOffPicture().getWidth(), 8);
    takeValue(*pictured, 0);
    EXPECT_TRUE(near(pixel(*picturedView, middle), juce::Colours::green)) << pixel(*picturedView, middle).toString();
    EXPECT_TRUE(near(pixel(*picturedView, { 1, 1 }), juce::Colours::green));
    takeValue(*pictured, 1);
    EXPECT_TRUE(near(pixel(*picturedView, middle), juce::Colours::red));
    ZWindowTest::Window::writeSnapshot(*picturedView, "button-picture-on");
}

TEST_F(ZGUIControlButtonTest, missingOrDamagedPicturesAreTheBlankPictureWithOneLogLine)
{
    // No bytes and no names: both faces are the blank built-in picture.
    auto* bare = button(8);
    auto* bareView = show(bare);
    EXPECT_EQ(bareView->ZgetOffPicture().getWidth(), 32);
    EXPECT_EQ(bareView->ZgetOnPicture().getWidth(), 32);
    EXPECT_EQ(bareView->ZgetOffPicture().getPixelAt(16, 16).getAlpha(), 0);

    // Damaged bytes: one log line however often the view is refreshed, and the blank picture.
    ZLogCapture log;
    ZsetLogThreshold(ZLOG_DEBUG);
    // A PNG's signature and the start of its header, then nothing.
    const unsigned char start[] { 0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A, 0, 0, 0, 0x0D, 'I', 'H', 'D', 'R' };
    const auto cut = ZMemoryBlockText::ZtoText(juce::MemoryBlock(start, sizeof(start))).toStdString();
    auto* damaged = button(7, " BUTTON_IMG_NAME=\"x.png\" BUTTON_IMG_DATA=\"" + cut + "\"");
    ASSERT_EQ(damaged->ZgetOffImageData().getSize(), sizeof(start));
    auto* view = show(damaged);
    for (int i = 0; i < 3; ++i)
    {
        view->ZobtainDataFromModel();
        (void) view->createComponentSnapshot(view->getLocalBounds(), true, 1.0f);
    }
    EXPECT_EQ(view->ZgetOffPicture().getWidth(), 32);
    const auto lines = log.lines();
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& line) { return line.find("ZImageDecoding") != std::string::npos; }),
              1)
        << lines.size();
    EXPECT_TRUE(alerts.shown.empty()) << "never an error box";
}

//==============================================================================
TEST_F(ZGUIControlButtonTest, aPanelOfEveryDialAndButtonTypeDrawsWithoutComplaint)
{
    // Every kind side by side, as a panel shows them; the snapshot is for a person to look at.
    ZLogCapture log;
    const std::string look = " BORDER_COLOR=\"darkslategrey\" TEXT_COLOR=\"white\" F_SIZE=\"12\"";
    std::vector<ZGUIComponent*> shown;
    const int dialSizes[][2] = { { 70, 90 },  { 50, 150 }, { 150, 50 }, { 110, 30 }, { 120, 30 }, { 120, 50 },
                                 { 120, 30 }, { 110, 30 }, { 50, 150 }, { 150, 50 }, { 70, 90 },  { 80, 30 } };
    int x = 10, y = 10, rowHeight = 0;
    const auto place = [&](ZControlBaseComponent* model, int width, int height, bool dialView)
    {
        if (x + width > 890)
        {
            x = 10;
            y += rowHeight + 10;
            rowHeight = 0;
        }
        model->ZsetBounds(x, y, width, height);
        ZGUIComponent* view = nullptr;
        if (dialView)
            view = scene.show<ZGUIControlDialComponent>(model, 1, { x, y });
        else
            view = scene.show<ButtonView>(model, 1, { x, y });
        shown.push_back(view);
        x += width + 10;
        rowHeight = std::max(rowHeight, height);
    };
    for (int type = 1; type <= 12; ++type)
    {
        // The option list and the radio button show a short range; the others the module's gain.
        const bool listed = type == 7 || type == 12;
        auto* dial = scene.addWidget<ZControlDialComponent>(
            112000,
            " DIAL_TYPE=\"" + std::to_string(type) + "\"" + look
                + " COMP_COLOR=\"black\" KNOB_COLOR=\"orange\" RAIL_COLOR=\"lightgrey\" VALUE=\"2\" "
                  "OPTION_LABEL=\"Off,Low,Mid,High,Full\""
                  " RADIO_LABEL=\"Mid\""
                + (listed ? " MIN=\"0\" MAX=\"4\" STEP=\"1\"" : ""),
            listed ? std::string() : gainParameterXml(gainParameter), dialSizes[type - 1][0], dialSizes[type - 1][1]);
        scene.bindOffline(*dial);
        takeValue(*dial, listed ? 2 : -20000);
        place(dial, dialSizes[type - 1][0], dialSizes[type - 1][1], true);
    }
    x = 10;
    y += rowHeight + 20;
    rowHeight = 0;
    for (int type = 1; type <= 13; ++type)
    {
        auto* made = scene.addWidget<ButtonModel>(
            buttonDefinitionId,
            " BUTTON_TYPE=\"" + std::to_string(type) + "\"" + look
                + " COMP_COLOR=\"royalblue\" BUTTON_OFF_COLOR=\"dimgrey\" BUTTON_TEXT=\"Off " + std::to_string(type)
                + "\" BUTTON_ON_TEXT=\"On " + std::to_string(type) + "\" VALUE=\"1\" MIN=\"0\" MAX=\"1\"",
            {}, 80, 40);
        scene.bindOffline(*made);
        takeValue(*made, type % 2);
        place(made, 80, 40, false);
    }
    ZWindowTest::Window big({ 10, 10, 900, 560 });
    big.place(scene.editor.ZgetCanvas(), { 0, 0, 900, 560 });
    ZWindowTest::Window::writeSnapshot(scene.editor.ZgetCanvas(), "control-widgets-every-type");
    (void) big.snapshot();
    for (const auto& line : log.lines())
        EXPECT_EQ(line.find("Unknown button type"), std::string::npos) << line;
    for (const auto& line : log.lines())
        EXPECT_EQ(line.find("Invalid thumb type"), std::string::npos) << line;
    EXPECT_EQ(shown.size(), 25u);
}

TEST_F(ZGUIControlButtonTest, theDetailConfigRowAsksToReadBackOnlyForButtonsThatHoldAState)
{
    RecordingDialogRequests::Log log;
    ScopedDialogSlot element(ZControlDialogRequests::thirdPartyControlElement,
                             std::make_unique<RecordingDialogRequests>(log));
    const auto open = [&log](ZGUIControlComponent& view)
    {
        log = {};
        EXPECT_TRUE(view.ZsetPropertyValue(ZGUIControlComponent::detailConfigRow, juce::var(true)));
        EXPECT_EQ(log.calls, std::vector<std::string> { "3rd-party element" });
        ZbroadcastModalDialogResult(ZControlDialogRequests::thirdPartyControlElementDialogId, 1);
    };

    // Toggle and momentary buttons read the device's state back; push buttons only write.
    for (int type = 1; type <= 13; ++type)
    {
        SCOPED_TRACE(type);
        auto* model = button(type);
        model->ZcreateThirdPartyParameter();
        auto* view = show(model);
        ZObjectPropertySet rows;
        ASSERT_TRUE(view->ZfillPropertyList(rows, true, true));
        EXPECT_TRUE(rows.ZhasValue(ZGUIControlComponent::detailConfigRow));
        open(*view);
        EXPECT_EQ(log.reading, ButtonModel::ZgetGroup(type) != ButtonModel::Group::action);
        EXPECT_TRUE(log.writing);
    }

    // Dials read and write.
    auto* dial = scene.addWidget<ZControlDialComponent>(112000, " DIAL_TYPE=\"2\"", gainParameterXml(gainParameter));
    dial->ZcreateThirdPartyParameter();
    auto* dialView = scene.show<ZGUIControlDialComponent>(dial, 0);
    open(*dialView);
    EXPECT_TRUE(log.reading);
    EXPECT_TRUE(log.writing);
}

TEST_F(ZGUIControlButtonTest, aWidgetChangedWhileHiddenShowsItsNewStateWhenShownAgain)
{
    // The widgets keep a cached picture of themselves; a change while off screen must not leave
    // the old picture behind.
    auto* toggle =
        button(10, " BUTTON_TEXT=\" \" BUTTON_ON_TEXT=\" \" COMP_COLOR=\"blue\" BUTTON_OFF_COLOR=\"yellow\"");
    auto* view = show(toggle);
    window();
    takeValue(*toggle, 0);
    ASSERT_TRUE(near(ZWidgetTest::pixelOf(*view, 40, 20), juce::Colours::yellow));
    scene.clearCanvas();
    ASSERT_FALSE(view->isShowing());
    takeValue(*toggle, 1);
    scene.editor.ZaddLentChild(view);
    EXPECT_TRUE(near(ZWidgetTest::pixelOf(*view, 40, 20), juce::Colours::blue))
        << ZWidgetTest::pixelOf(*view, 40, 20).toString();

    auto* fader = scene.addWidget<ZControlDialComponent>(112000, " DIAL_TYPE=\"2\" COMP_COLOR=\"black\"",
                                                         gainParameterXml(gainParameter), 60, 200);
    scene.bindOffline(*fader);
    takeValue(*fader, -100000);
    scene.clearCanvas();
    auto* dialView = scene.show<ZGUIControlDialComponent>(fader, 1);
    const auto thumbAt = [dialView] { return dialView->ZgetMainThumb()->getBounds().getCentre(); };
    const auto low = thumbAt();
    // Beside the rail, inside the handle at the bottom.
    const juce::Point<int> besideRail(low.x + 12, low.y);
    ASSERT_FALSE(near(ZWidgetTest::pixelOf(*dialView, besideRail.x, besideRail.y), juce::Colours::black));
    scene.clearCanvas();
    takeValue(*fader, 12000);
    scene.editor.ZaddLentChild(dialView);
    EXPECT_LT(thumbAt().y, low.y);
    EXPECT_TRUE(near(ZWidgetTest::pixelOf(*dialView, besideRail.x, besideRail.y), juce::Colours::black))
        << "the old thumb place is empty again: "
        << ZWidgetTest::pixelOf(*dialView, besideRail.x, besideRail.y).toString();
}
