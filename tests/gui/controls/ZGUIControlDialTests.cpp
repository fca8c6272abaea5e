#include "ZGUIControlTestSupport.h"

#include "app/ZLog.h"
#include "gui/ZMouseMoveEventFilter.h"
#include "gui/controls/ZControlComboBox.h"
#include "gui/controls/ZControlSliderThumb.h"
#include "gui/controls/ZGUIControlColours.h"
#include "gui/controls/ZGUIControlDialComponent.h"
#include "model/ZLogCapture.h"
#include "panels/ZControlDialComponent.h"
#include "platform/ZPlatformTime.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

using namespace ZGUIControlTest;
using Dial = ZControlDialComponent;
using DialView = ZGUIControlDialComponent;
using Thumb = ZControlSliderThumb;

namespace
{
constexpr int dialDefinitionId = 112000;
constexpr int operate = 1;

/** Lets the multiple-click time pass (a third click may come twice the double-click time after
    the first), so that the next press starts a new run of clicks. */
void forgetClicks()
{
    ZpumpMessages(2 * juce::MouseEvent::getDoubleClickTimeout() + 100);
}

/** A dial view that writes down the thumb actions and child mouse events it is handed. */
class RecordingDialView final : public ZGUIControlDialComponent
{
public:
    using ZGUIControlDialComponent::ZGUIControlDialComponent;

    struct Action
    {
        int thumbType, action;
        double dx, dy;
    };
    std::vector<Action> actions;
    std::vector<int> childEvents;

    void ZperformThumbAction(int thumbType, int action, double dx, double dy, int index) override
    {
        actions.push_back({ thumbType, action, dx, dy });
        ZGUIControlDialComponent::ZperformThumbAction(thumbType, action, dx, dy, index);
    }
    void ZhandleChildMouseEvent(int kind, const juce::MouseEvent& event) override
    {
        childEvents.push_back(kind);
        ZGUIControlDialComponent::ZhandleChildMouseEvent(kind, event);
    }

    std::vector<Action> drags() const
    {
        std::vector<Action> found;
        for (const auto& a : actions)
            if (a.action == 2)
                found.push_back(a);
        return found;
    }
};

class ZGUIControlDialTest : public WidgetTest
{
protected:
    /** A dial of the type bound off line to the module's gain (-100 to 12 dB, 0.1 dB steps, three
        decimals), or unbound with the range of `extra` when `bound` is false. */
    Dial* dial(int type, int width, int height, const std::string& extra = {}, bool bound = true)
    {
        auto* made = scene.addWidget<Dial>(dialDefinitionId, " DIAL_TYPE=\"" + std::to_string(type) + "\"" + extra,
                                           bound ? gainParameterXml(gainParameter) : std::string(), width, height);
        // Off line with the module: a control that follows no module would be veiled as a
        // device control that cannot be reached.
        if (made != nullptr)
            scene.bindOffline(*made);
        return made;
    }

    /** The view on the canvas at `at`; the views shown before leave the canvas unless kept. */
    template <typename View = DialView>
    View* show(Dial* model, juce::Point<int> at = { 20, 20 }, bool keepOthers = false)
    {
        if (! keepOthers)
            scene.clearCanvas();
        return scene.show<View>(model, operate, at);
    }

};

/** The layout rules written out again: the rectangles each type gives its parts at W x H with the
    label height LH. */
struct Expected
{
    juce::Rectangle<int> area, thumb, label, up, down;
    juce::Rectangle<int> scale[3];
};

Expected expectedLayout(int type, int W, int H, int LH)
{
    Expected e;
    switch (type)
    {
        case 1:
        case 11:
        {
            const int s = std::min(W - 6, H - LH - 3);
            e.label = { 0, H - LH, W, LH };
            e.area = { 3, 3, W - 6, H - LH - 3 };
            e.thumb = { 3, 3, s, s };
            break;
        }
        case 2:
        case 9:
        {
            const int AW = W - 6, AH = H - LH - 3;
            int TW = (int) (AW * 0.6);
            if (AW - TW < 6)
                TW = AW - 6;
            if (AW - TW > 30)
                TW = AW - 30;
            int TH = (int) (TW * (type == 2 ? 0.7 : 0.4));
            if (TH < 15)
                TH = 15;
            if (TH > AH)
                TH = AH - 2;
            e.area = { 3, 3, AW, AH };
            e.thumb = { (AW - TW) / 2 + 3, AH - TH, TW, TH }; // y before the value places it
            e.label = { 0, H - LH, W, LH };
            break;
        }
        case 3:
        case 10:
        {
            const int AH = H - LH - 3;
            int TW = (int) (AH * (type == 3 ? 0.7 : 0.4));
            if (TW < 15)
                TW = 15;
            if (TW > W - 6)
                TW = W - 8;
            e.area = { 3, 3, W - 6, AH };
            e.thumb = { 3, 6, TW, AH - 6 };
            e.label = { 0, H - LH, W, LH };
            break;
        }
        case 4:
            e.area = e.thumb = { W - 13, 3, 10, H - 6 };
            e.label = { 3, 3, W - 16, H - 6 };
            break;
        case 5:
        {
            const int TW = (int) ((W - 6) * 0.2);
            e.area = { 3, 3, W - 6, H - 6 };
            e.up = { 3, 3, TW, H - 6 };
            e.down = { W - 3 - TW, 3, TW, H - 6 };
            e.label = { TW + 3, 3, W - 6 - 2 * TW, H - 6 };
            break;
        }
        case 6:
        {
            const int AH = (int) ((H - 6) * 0.7);
            const int TW = (int) ((W - 6) * 0.2);
            const int g = (W - 6) / 3;
            e.area = { 3, 3, W - 6, AH };
            e.up = { 3, 3, TW, AH };
            e.down = { W - 3 - TW, 3, TW, AH };
            e.label = { TW + 3, 3, W - 6 - 2 * TW, AH };
            for (int i = 0; i < 3; ++i)
                e.scale[i] = { i * g + 3, AH + 3, g, H - AH - 6 };
            break;
        }
        case 7:
            e.area = { 3, 3, W - 6, H - 6 };
            break;
        case 8:
            e.area = e.thumb = e.label = { 3, 3, W - 6, H - 6 };
            break;
        default:
            break;
    }
    return e;
}

/** A component's bounds as the layout gives them: negative sizes of tiny widgets become 0. */
juce::Rectangle<int> shown(juce::Rectangle<int> r)
{
    return { r.getX(), r.getY(), std::max(0, r.getWidth()), std::max(0, r.getHeight()) };
}
} // namespace

//==============================================================================
TEST_F(ZGUIControlDialTest, everyTypeLaysOutItsPartsByTheRulesAtEverySize)
{
    const struct
    {
        int width, height;
    } sizes[] = { { 100, 160 }, { 60, 100 }, { 200, 60 }, { 40, 30 }, { 300, 300 } };
    for (int type = 1; type <= 12; ++type)
        for (const auto size : sizes)
        {
            SCOPED_TRACE("type " + std::to_string(type) + " at " + std::to_string(size.width) + " x "
                         + std::to_string(size.height));
            auto* model = dial(type, size.width, size.height);
            ASSERT_NE(model, nullptr);
            auto* view = show(model);
            ASSERT_NE(view, nullptr);
            ASSERT_EQ(view->ZgetDialType(), type);
            const int lh = (int) (model->ZgetFontSize() * 1.5);
            ASSERT_EQ(view->ZgetLabelHeight(), lh);
            const auto e = expectedLayout(type, view->getWidth(), view->getHeight(), lh);
            EXPECT_EQ(view->getWidth(), size.width);

            if (type == 12)
            {
                EXPECT_EQ(view->ZgetValueLabel(), nullptr) << "the radio button is drawn by the view";
                EXPECT_EQ(view->ZgetMainThumb(), nullptr);
                continue;
            }
            EXPECT_EQ(view->ZgetAreaRectangle(), e.area);
            if (auto* thumb = view->ZgetMainThumb())
            {
                const auto r = view->ZgetThumbRectangle();
                if (type != 3 && type != 10)
                {
                    EXPECT_EQ(r.getX(), e.thumb.getX());
                }
                EXPECT_EQ(r.getWidth(), e.thumb.getWidth());
                EXPECT_EQ(r.getHeight(), e.thumb.getHeight());
                if (type != 2 && type != 9)
                {
                    EXPECT_EQ(r.getY(), e.thumb.getY());
                }
                EXPECT_EQ(thumb->getWidth(), std::max(0, e.thumb.getWidth()));
                EXPECT_EQ(thumb->getHeight(), std::max(0, e.thumb.getHeight()));
            }
            if (type == 8)
            {
                EXPECT_EQ(view->ZgetBarThumb()->getBounds(), shown(e.thumb));
            }
            if (type == 5 || type == 6)
            {
                EXPECT_EQ(view->ZgetUpThumb()->getBounds(), shown(e.up));
                EXPECT_EQ(view->ZgetDownThumb()->getBounds(), shown(e.down));
            }
            for (int i = 0; i < 3; ++i)
            {
                if (type == 6)
                {
                    EXPECT_EQ(view->ZgetScaleThumb(i)->getBounds(), shown(e.scale[i])) << i;
                }
                else
                {
                    EXPECT_EQ(view->ZgetScaleThumb(i), nullptr);
                }
            }
            if (type == 7)
            {
                ASSERT_NE(view->ZgetOptionBox(), nullptr);
                EXPECT_EQ(view->ZgetOptionBox()->getBounds(), shown(e.area));
                EXPECT_EQ(view->ZgetValueLabel(), nullptr);
            }
            else
            {
                ASSERT_NE(view->ZgetValueLabel(), nullptr);
                EXPECT_EQ(view->ZgetValueLabel()->getBounds(), shown(e.label));
            }
        }

    // The worked example: a vertical slider 100 wide has a 64 x 44 thumb at x 18.
    auto* slider = show(dial(2, 100, 200));
    EXPECT_EQ(slider->ZgetThumbRectangle().getX(), 18);
    EXPECT_EQ(slider->ZgetThumbRectangle().getWidth(), 64);
    EXPECT_EQ(slider->ZgetThumbRectangle().getHeight(), 44);

    // The thumb types of each dial type.
    const std::pair<int, int> mainThumbs[] = {
        { 1, Thumb::dialKnob },       { 2, Thumb::verticalHandle },       { 3, Thumb::horizontalHandle },
        { 4, Thumb::textDialBar },    { 9, Thumb::customVerticalHandle }, { 10, Thumb::customHorizontalHandle },
        { 11, Thumb::customDialKnob }
    };
    for (const auto& [type, thumbType] : mainThumbs)
        EXPECT_EQ(show(dial(type, 80, 120))->ZgetMainThumb()->ZgetThumbType(), thumbType) << type;
    auto* scaled = show(dial(6, 120, 60));
    EXPECT_TRUE(scaled->ZgetScaleThumb(0)->ZisHighlighted()) << "1x starts chosen";
    EXPECT_FALSE(scaled->ZgetScaleThumb(1)->ZisHighlighted());
    EXPECT_EQ(show(dial(8, 80, 40))->ZgetBarThumb()->ZgetThumbType(), Thumb::dragBar);
}

TEST_F(ZGUIControlDialTest, thumbsSitWhereTheValueIsAndRailsAreDrawnBetweenTheEnds)
{
    auto* vertical = dial(2, 60, 200, " COMP_COLOR=\"black\" BORDER_COLOR=\"black\"");
    auto* view = show(vertical);
    const auto area = view->ZgetAreaRectangle();
    const auto thumb = view->ZgetThumbRectangle();
    const int travel = area.getHeight() - thumb.getHeight();
    // -100 dB is the bottom, +12 dB the top.
    for (const int value : { -100000, -44000, 0, 12000 })
    {
        takeValue(*vertical, value);
        const int y = (int) ((12000.0 - value) * travel / 112000.0 + 3);
        EXPECT_EQ(view->ZgetMainThumb()->getY(), y) << value;
        EXPECT_EQ(view->ZgetLastPosition(), y);
    }

    auto* horizontal = dial(3, 200, 60);
    auto* across = show(horizontal, { 100, 20 }, true);
    const int width = across->ZgetAreaRectangle().getWidth() - across->ZgetThumbRectangle().getWidth();
    for (const int value : { -100000, -30000, 12000 })
    {
        takeValue(*horizontal, value);
        EXPECT_EQ(across->ZgetMainThumb()->getX(), (int) ((value + 100000.0) * width / 112000.0 + 3)) << value;
    }

    // Dials: the knob's position runs from 1 at the minimum to 0 at the maximum.
    auto* round = dial(1, 80, 100);
    auto* knob = show(round, { 320, 20 }, true);
    takeValue(*round, -100000);
    EXPECT_FLOAT_EQ(knob->ZgetMainThumb()->ZgetPosition(), 1.0f);
    takeValue(*round, 12000);
    EXPECT_FLOAT_EQ(knob->ZgetMainThumb()->ZgetPosition(), 0.0f);

    // The white rail of the vertical slider runs down the middle of the area, seen between the
    // thumb and the bottom with the value at the top.
    takeValue(*vertical, 12000);
    window();
    const auto image = view->createComponentSnapshot(view->getLocalBounds(), true, 1.0f);
    const int railX = (area.getWidth() - 3) / 2 + area.getX() + 1;
    EXPECT_TRUE(near(image.getPixelAt(railX, area.getBottom() - 20), juce::Colours::white))
        << image.getPixelAt(railX, area.getBottom() - 20).toString();
    EXPECT_TRUE(near(image.getPixelAt(railX - 6, area.getBottom() - 20), juce::Colours::black));
    ZWindowTest::Window::writeSnapshot(*view, "dial-vertical-slider");
}

//==============================================================================
TEST_F(ZGUIControlDialTest, realDragsRaiseDialsUpwardAndHorizontalSlidersRightward)
{
    struct Case
    {
        int type, width, height;
        juce::Point<int> move;
    };
    for (const auto& c :
         { Case { 2, 60, 200, { 0, -30 } }, Case { 9, 60, 200, { 0, -30 } }, Case { 1, 80, 100, { 0, -30 } },
           Case { 11, 80, 100, { 0, -30 } }, Case { 3, 200, 60, { 30, 0 } }, Case { 10, 200, 60, { 30, 0 } },
           Case { 4, 120, 40, { 0, -30 } }, Case { 8, 200, 40, { 30, 0 } } })
    {
        SCOPED_TRACE("type " + std::to_string(c.type));
        auto* model = dial(c.type, c.width, c.height);
        takeValue(*model, -50000);
        auto* view = show(model);
        auto& w = window();
        auto* thumb = c.type == 8 ? view->ZgetBarThumb() : view->ZgetMainThumb();
        ASSERT_NE(thumb, nullptr);
        // Pointer places are the view's: the thumb moves away under the pointer.
        const auto centre = thumb->getBounds().getCentre();
        w.press(*view, centre);
        EXPECT_TRUE(view->ZisDragging());
        EXPECT_TRUE(thumb->ZisDragging());
        EXPECT_EQ(thumb->ZgetFineDragDivisor(), c.type == 4 ? 8 : 1);
        w.dragTo(*view, centre + c.move, 3);
        w.release();
        EXPECT_GT(model->ZgetCurrentRawValue(), -50000);
        EXPECT_FALSE(view->ZisDragging());
        EXPECT_FALSE(thumb->ZisDragging());

        // The other way lowers it.
        const int raised = model->ZgetCurrentRawValue();
        forgetClicks();
        w.press(*view, thumb->getBounds().getCentre());
        w.dragTo(*view, thumb->getBounds().getCentre() - c.move - c.move, 3);
        w.release();
        EXPECT_LT(model->ZgetCurrentRawValue(), raised);
        forgetClicks();
    }

    // A drag far past the ends stops at them.
    auto* model = dial(2, 60, 200);
    auto* view = show(model);
    auto& w = window();
    w.press(*view, view->ZgetMainThumb()->getBounds().getCentre());
    w.dragTo(*view, { 30, -400 }, 2);
    w.release();
    EXPECT_EQ(model->ZgetCurrentRawValue(), 12000);
    forgetClicks();
    w.press(*view, view->ZgetMainThumb()->getBounds().getCentre());
    w.dragTo(*view, { 30, 600 }, 2);
    w.release();
    EXPECT_EQ(model->ZgetCurrentRawValue(), -100000);
}

TEST_F(ZGUIControlDialTest, multipleClicksMakeTheDragFinerAndTheTextDialBarIsFineAlready)
{
    struct Case
    {
        int type, clicks;
        double divisor;
    };
    for (const auto& c : { Case { 2, 1, 1.0 }, Case { 2, 2, 8.0 }, Case { 2, 3, 16.0 }, Case { 1, 2, 8.0 },
                           Case { 4, 1, 8.0 }, Case { 4, 2, 64.0 } })
    {
        SCOPED_TRACE("type " + std::to_string(c.type) + ", " + std::to_string(c.clicks) + " clicks");
        auto* model = dial(c.type, 120, 200);
        auto* view = show<RecordingDialView>(model);
        auto& w = window();
        auto* thumb = view->ZgetMainThumb();
        const auto at = thumb->getLocalBounds().getCentre();
        forgetClicks();
        for (int i = 1; i < c.clicks; ++i)
            w.click(*thumb, at);
        w.press(*thumb, at);
        EXPECT_EQ(thumb->ZgetFineDragDivisor(), (int) c.divisor);
        // The drag colour: pink for a plain drag, red for the fine ones.
        const auto colour = thumb->ZgetDragColour();
        if (c.divisor == 1.0)
            EXPECT_EQ(colour, juce::Colour(ZGUIColours::Controls::pressed).withAlpha(0.4f));
        else
            EXPECT_EQ(colour.withAlpha(1.0f), juce::Colours::red);
        view->actions.clear();
        w.dragTo(*view, thumb->getBounds().getCentre() + juce::Point<int>(0, -40), 1);
        w.release();
        const auto drags = view->drags();
        ASSERT_FALSE(drags.empty());
        EXPECT_DOUBLE_EQ(drags.front().dy, -40.0 / c.divisor) << "the first drag step comes at once";
        EXPECT_EQ(thumb->ZgetFineDragDivisor(), 1) << "the release ends the fine drag";
        scene.editor.ZremoveChild(view);
    }

    // Eight times finer moves the value an eighth as far.
    auto* coarse = dial(2, 60, 200);
    auto* fine = dial(2, 60, 200);
    takeValue(*coarse, -60000);
    takeValue(*fine, -60000);
    auto* coarseView = show(coarse, { 20, 20 });
    auto* fineView = show(fine, { 200, 20 }, true);
    auto& w = window();
    // Both follow the module's one gain: each rise counts from the value before its own drag.
    std::map<DialView*, int> rise;
    for (auto* view : { coarseView, fineView })
    {
        const int before = dynamic_cast<Dial*>(view->ZgetDataModel())->ZgetCurrentRawValue();
        forgetClicks();
        const auto at = view->ZgetMainThumb()->getBounds().getCentre();
        if (view == fineView)
            w.click(*view, at);
        w.press(*view, at);
        EXPECT_EQ(view->ZgetMainThumb()->ZgetFineDragDivisor(), view == fineView ? 8 : 1);
        w.dragTo(*view, at + juce::Point<int>(0, -40), 1);
        w.release();
        rise[view] = dynamic_cast<Dial*>(view->ZgetDataModel())->ZgetCurrentRawValue() - before;
    }
    const int coarseRise = rise[coarseView];
    const int fineRise = rise[fineView];
    EXPECT_GT(coarseRise, 0);
    // Each value lies on the 0.1 dB grid and the press itself may move the value by a pixel's worth.
    EXPECT_NEAR(fineRise * 8.0, coarseRise, 8 * 1000.0);
}

TEST_F(ZGUIControlDialTest, pressesOutsideTheRoundKnobAndCtrlDragsNeverChangeTheValue)
{
    auto* round = dial(1, 100, 120);
    takeValue(*round, -20000);
    auto* view = show<RecordingDialView>(round);
    auto& w = window();
    auto* knob = view->ZgetMainThumb();
    EXPECT_FALSE(knob->hitTest(1, 1)) << "a corner of the knob's square lies outside its circle";
    EXPECT_TRUE(knob->hitTest(knob->getWidth() / 2, knob->getHeight() / 2));

    w.press(*knob, { 1, 1 });
    EXPECT_TRUE(view->actions.empty()) << "the corner press did not reach the thumb";
    EXPECT_TRUE(view->ZisPressed()) << "it went to the widget itself";
    w.dragTo(*knob, { 1, -40 });
    w.release();
    EXPECT_EQ(round->ZgetCurrentRawValue(), -20000);

    // Ctrl held: the press, drag and release go to the view's child handling, not to the value.
    const juce::ModifierKeys ctrlLeft(juce::ModifierKeys::leftButtonModifier | juce::ModifierKeys::ctrlModifier);
    w.press(*knob, knob->getLocalBounds().getCentre(), ctrlLeft);
    w.dragTo(*knob, knob->getLocalBounds().getCentre() + juce::Point<int>(0, -40), 3);
    w.release();
    EXPECT_TRUE(view->actions.empty());
    EXPECT_EQ(round->ZgetCurrentRawValue(), -20000);
    ASSERT_GE(view->childEvents.size(), 3u);
    EXPECT_EQ(view->childEvents.front(), ZGUIDragableComponent::childDown);
    EXPECT_EQ(view->childEvents[1], ZGUIDragableComponent::childDrag);
    EXPECT_EQ(view->childEvents.back(), ZGUIDragableComponent::childUp);

    // A read-only dial: the thumb shows the normal cursor and ignores presses; Ctrl still selects.
    auto* locked = dial(2, 60, 200, " NON_CONTROLLABLE=\"TRUE\"");
    auto* lockedView = show<RecordingDialView>(locked);
    ASSERT_TRUE(lockedView->ZisReadOnly());
    auto* handle = lockedView->ZgetMainThumb();
    EXPECT_TRUE(handle->ZisNonControllable());
    EXPECT_EQ(handle->getMouseCursor(), juce::MouseCursor(juce::MouseCursor::NormalCursor));
    EXPECT_FALSE(lockedView->ZgetValueLabel()->isEditableOnDoubleClick());
    const int before = locked->ZgetCurrentRawValue();
    w.press(*handle, { 20, 10 });
    w.dragTo(*handle, { 20, -60 });
    w.release();
    EXPECT_EQ(locked->ZgetCurrentRawValue(), before);
    EXPECT_TRUE(lockedView->actions.empty());
    w.click(*handle, { 20, 10 }, ctrlLeft);
    EXPECT_EQ(lockedView->childEvents.front(), ZGUIDragableComponent::childDown);
}

TEST_F(ZGUIControlDialTest, dragStepsAfterTheFirstComeThroughTheFilterAsTheLatestOne)
{
    auto* model = dial(2, 60, 300);
    auto* view = show<RecordingDialView>(model);
    auto& w = window();
    auto* thumb = view->ZgetMainThumb();
    const auto at = thumb->getBounds().getCentre();
    w.press(*view, at);
    w.dragTo(*view, at + juce::Point<int>(0, -2), 1);
    ASSERT_EQ(view->drags().size(), 1u) << "the first drag is delivered at once";
    EXPECT_DOUBLE_EQ(view->drags()[0].dy, -2.0);

    const auto started = ZmonotonicMilliseconds();
    w.dragTo(*view, at + juce::Point<int>(0, -22), 10);
    const auto took = ZmonotonicMilliseconds() - started;
    auto& filter = ZMouseMoveEventFilter::ZgetInstance();
    ZpumpMessagesUntil([&filter] { return ! filter.ZisEventPending(); }, 2000);
    const auto drags = view->drags();
    ASSERT_GE(drags.size(), 2u);
    // Ten steps inside one wait of the filter give one delivery, with the last offsets.
    if (took < ZMouseMoveEventFilter::deliveryIntervalMs)
        EXPECT_EQ(drags.size(), 2u);
    else
        EXPECT_LE(drags.size(), 2u + (size_t) (took / ZMouseMoveEventFilter::deliveryIntervalMs));
    EXPECT_DOUBLE_EQ(drags.back().dy, -22.0);
    EXPECT_EQ(filter.ZgetNumListeners() > 0, true) << "registered while the press lasts";

    // A move the filter still holds is not lost at the release: the value ends where the pointer
    // was let go.
    w.dragTo(*view, at + juce::Point<int>(0, -62), 1);
    w.release();
    EXPECT_DOUBLE_EQ(view->drags().back().dy, -62.0);
    EXPECT_FALSE(filter.ZisEventPending());
    const auto area = view->ZgetAreaRectangle();
    const auto size = view->ZgetThumbRectangle();
    const double travel = area.getHeight() - size.getHeight();
    const double start = (12000.0 - 0) * travel / 112000.0 + 3; // the thumb's y at 0 dB
    const double t = std::clamp(start - 62.0 - 3.0, 0.0, travel);
    const int expected = (int) ((travel - t) * 112000.0 / travel - 100000.0);
    EXPECT_NEAR(model->ZgetCurrentRawValue(), expected, 100.0) << "on the step grid";
}

//==============================================================================
TEST_F(ZGUIControlDialTest, steppersStayInsideTheRangeAndTheScaleMultipliesTheStep)
{
    auto* model = dial(6, 150, 80);
    takeValue(*model, 0);
    auto* view = show(model);
    auto& w = window();
    auto* up = view->ZgetUpThumb();
    auto* down = view->ZgetDownThumb();
    EXPECT_EQ(up->getMouseCursor(), juce::MouseCursor(juce::MouseCursor::PointingHandCursor));

    w.click(*up, up->getLocalBounds().getCentre());
    EXPECT_EQ(model->ZgetCurrentRawValue(), 100) << "one step of 0.1 dB";
    w.click(*view->ZgetScaleThumb(1), view->ZgetScaleThumb(1)->getLocalBounds().getCentre());
    EXPECT_EQ(view->ZgetStepMultiplier(), 5);
    EXPECT_TRUE(view->ZgetScaleThumb(1)->ZisHighlighted());
    EXPECT_FALSE(view->ZgetScaleThumb(0)->ZisHighlighted());
    EXPECT_FALSE(view->ZgetScaleThumb(2)->ZisHighlighted());
    w.click(*up, up->getLocalBounds().getCentre());
    EXPECT_EQ(model->ZgetCurrentRawValue(), 600) << "five steps";
    w.click(*view->ZgetScaleThumb(2), { 5, 5 });
    w.click(*down, down->getLocalBounds().getCentre());
    EXPECT_EQ(model->ZgetCurrentRawValue(), -400) << "ten steps";

    // At the ends a press stays inside the range.
    takeValue(*model, 11800);
    w.click(*up, up->getLocalBounds().getCentre());
    EXPECT_EQ(model->ZgetCurrentRawValue(), 12000);
    w.click(*up, up->getLocalBounds().getCentre());
    EXPECT_EQ(model->ZgetCurrentRawValue(), 12000);
    takeValue(*model, -99500);
    w.click(*down, down->getLocalBounds().getCentre());
    EXPECT_EQ(model->ZgetCurrentRawValue(), -100000);
    ZWindowTest::Window::writeSnapshot(*view, "dial-up-down-scale");

    // The default range of all 32-bit values with no step: no step overflows past the ends.
    auto* wide = dial(5, 120, 40, " MAX=\"2147483647\" MIN=\"-2147483647\"", false);
    auto* wideView = show(wide);
    ZLogCapture log;
    w.click(*wideView->ZgetUpThumb(), { 5, 5 });
    EXPECT_EQ(wide->ZgetCurrentRawValue(), 2147483647);
    w.click(*wideView->ZgetUpThumb(), { 5, 5 });
    EXPECT_EQ(wide->ZgetCurrentRawValue(), 2147483647);
    w.click(*wideView->ZgetDownThumb(), { 5, 5 });
    EXPECT_EQ(wide->ZgetCurrentRawValue(), 0);
    w.click(*wideView->ZgetDownThumb(), { 5, 5 });
    w.click(*wideView->ZgetDownThumb(), { 5, 5 });
    EXPECT_EQ(wide->ZgetCurrentRawValue(), -2147483647);
}

TEST_F(ZGUIControlDialTest, zeroSpansAndTheFullRangeMapEveryDragSafely)
{
    ZLogCapture log;
    // A one-value range, and every type in a widget too small to move in: every drag gives the
    // minimum and no division by zero happens (UBSan watches the conversions).
    for (int type = 1; type <= 11; ++type)
        for (const auto& [range, width, height] :
             { std::tuple<std::string, int, int> { " MIN=\"5\" MAX=\"5\"", 80, 120 },
               std::tuple<std::string, int, int> { " MIN=\"-2147483647\" MAX=\"2147483647\" STEP=\"1\"", 40, 30 },
               std::tuple<std::string, int, int> { " MIN=\"-2147483647\" MAX=\"2147483647\"", 300, 300 } })
        {
            SCOPED_TRACE("type " + std::to_string(type) + range);
            auto* model = dial(type, width, height, range, false);
            auto* view = show(model);
            for (const int thumbType :
                 { Thumb::verticalHandle, Thumb::horizontalHandle, Thumb::dialKnob, Thumb::textDialBar, Thumb::dragBar,
                   Thumb::customVerticalHandle, Thumb::customHorizontalHandle, Thumb::customDialKnob, Thumb::upArrow,
                   Thumb::downArrow })
                for (const double offset : { -1.0e6, -3.0, 0.0, 7.5, 1.0e6 })
                {
                    view->ZperformThumbAction(thumbType, 0, 0.0, 0.0, 0);
                    view->ZperformThumbAction(thumbType, 2, offset, offset, 0);
                    view->ZperformThumbAction(thumbType, 1, 0.0, 0.0, 0);
                    const int v = model->ZgetCurrentRawValue();
                    EXPECT_GE(v, view->ZgetEffectiveMinimum());
                    EXPECT_LE(v, view->ZgetEffectiveMaximum());
                }
            view->repaint();
            (void) view->createComponentSnapshot(view->getLocalBounds(), true, 1.0f);
            if (view->ZgetEffectiveMinimum() == view->ZgetEffectiveMaximum())
            {
                EXPECT_EQ(model->ZgetCurrentRawValue(), 5);
                if (type == 2 && view->ZgetMainThumb() != nullptr)
                {
                    EXPECT_EQ(view->ZgetMainThumb()->getY(),
                              view->ZgetAreaRectangle().getHeight() - view->ZgetThumbRectangle().getHeight() + 3)
                        << "at the minimum's place";
                }
            }
            scene.editor.ZremoveChild(view);
        }

    // The full range: the ends of a drag are the ends of the range.
    auto* full = dial(2, 60, 200, " MIN=\"-2147483647\" MAX=\"2147483647\"", false);
    auto* view = show(full);
    view->ZperformThumbAction(Thumb::verticalHandle, 0, 0.0, 0.0, 0);
    view->ZperformThumbAction(Thumb::verticalHandle, 2, 0.0, -1000.0, 0);
    EXPECT_EQ(full->ZgetCurrentRawValue(), 2147483647);
    view->ZperformThumbAction(Thumb::verticalHandle, 2, 0.0, 1000.0, 0);
    EXPECT_EQ(full->ZgetCurrentRawValue(), -2147483647);
    view->ZperformThumbAction(Thumb::verticalHandle, 1, 0.0, 0.0, 0);

    // An unknown action is logged.
    view->ZperformThumbAction(Thumb::verticalHandle, 7, 0.0, 0.0, 0);
    const auto lines = log.lines();
    EXPECT_NE(
        std::find(lines.begin(), lines.end(), "ZGUIControlDialComponent->ZperformThumbAction : Invalid Thumb action:7"),
        lines.end());
}

//==============================================================================
TEST_F(ZGUIControlDialTest, theOptionListHasAnEntryPerStepAndIsCutAfterFiveHundred)
{
    const auto entries = [](DialView& view)
    {
        std::vector<std::pair<int, juce::String>> items;
        auto* box = view.ZgetOptionBox();
        for (int i = 0; box != nullptr && i < box->getNumItems(); ++i)
            items.emplace_back(box->getItemId(i), box->getItemText(i));
        return items;
    };

    auto* even = show(dial(7, 120, 30, " MIN=\"0\" MAX=\"1000\" STEP=\"2\"", false));
    auto items = entries(*even);
    ASSERT_EQ(items.size(), 501u);
    EXPECT_EQ(items.front(), std::make_pair(1, juce::String("0")));
    EXPECT_EQ(items[1], std::make_pair(3, juce::String("2")));
    EXPECT_EQ(items.back(), std::make_pair(1001, juce::String("1000")));

    auto* every = show(dial(7, 120, 30, " MIN=\"0\" MAX=\"1000\" STEP=\"1\"", false));
    items = entries(*every);
    ASSERT_EQ(items.size(), 502u);
    EXPECT_EQ(items.front(), std::make_pair(DialView::tooManyItemsId, juce::String("Too many items")));
    EXPECT_EQ(items[1].first, 1);
    EXPECT_EQ(items.back(), std::make_pair(501, juce::String("500")));

    // Option texts first (the single quote keeps a comma inside one), then the parameter's value
    // texts, then numbers.
    auto* polarity = scene.addWidget<Dial>(dialDefinitionId, " DIAL_TYPE=\"7\" OPTION_LABEL=\"'Up, as is'\"",
                                           gainParameterXml(polarityParameter), 120, 30);
    scene.bindOffline(*polarity);
    auto* named = show(polarity);
    EXPECT_EQ(entries(*named), (std::vector<std::pair<int, juce::String>> { { 1, "Up, as is" }, { 2, "Inverted" } }));
    auto* plain = show(dial(7, 120, 30, " MIN=\"-1\" MAX=\"2\" STEP=\"1\" OPTION_LABEL=\"a,b\"", false));
    EXPECT_EQ(entries(*plain),
              (std::vector<std::pair<int, juce::String>> { { 1, "a" }, { 2, "b" }, { 3, "1" }, { 4, "2" } }));

    // The user's pick sends the value; the list follows the control's value; "Too many items"
    // cannot be chosen.
    auto& w = window();
    (void) w;
    auto* pickModel = dynamic_cast<Dial*>(every->ZgetDataModel());
    every->ZgetOptionBox()->setSelectedId(301, juce::sendNotificationSync);
    EXPECT_EQ(pickModel->ZgetCurrentRawValue(), 300);
    every->ZgetOptionBox()->setSelectedId(DialView::tooManyItemsId, juce::sendNotificationSync);
    EXPECT_EQ(pickModel->ZgetCurrentRawValue(), 300);
    takeValue(*pickModel, 42);
    EXPECT_EQ(every->ZgetOptionBox()->getSelectedId(), 43);

    // Read-only: disabled, with the normal cursor.
    auto* locked = show(dial(7, 120, 30, " MIN=\"0\" MAX=\"3\" NON_CONTROLLABLE=\"TRUE\"", false));
    EXPECT_FALSE(locked->ZgetOptionBox()->isEnabled());
    EXPECT_EQ(locked->ZgetOptionBox()->getMouseCursor(), juce::MouseCursor(juce::MouseCursor::NormalCursor));
    EXPECT_TRUE(plain->ZgetOptionBox()->isEnabled());

    // A Ctrl press on the list selects the view instead of opening the list.
    auto* recorded = show<RecordingDialView>(dial(7, 120, 30, " MIN=\"0\" MAX=\"3\"", false));
    w.click(*recorded->ZgetOptionBox(), { 20, 10 },
            juce::ModifierKeys(juce::ModifierKeys::leftButtonModifier | juce::ModifierKeys::ctrlModifier));
    ASSERT_FALSE(recorded->childEvents.empty());
    EXPECT_EQ(recorded->childEvents.front(), ZGUIDragableComponent::childDown);
    EXPECT_FALSE(recorded->ZgetOptionBox()->isPopupActive());

    // The full 32-bit range with no step: entries up to where item ids reach, with a log line.
    ZLogCapture log;
    ZsetLogThreshold(ZLOG_WARNING);
    auto* full = show(dial(7, 120, 30, " MIN=\"-2147483647\" MAX=\"2147483647\"", false));
    items = entries(*full);
    EXPECT_EQ(items.size(), 1u) << "the entry of 0 would have the id 2147483648";
    EXPECT_FALSE(log.lines().empty());
}

TEST_F(ZGUIControlDialTest, aRadioButtonEqualToItsValueIsPlainTheOthersDimmedAndAClickPicksIt)
{
    auto* first = dial(12, 80, 40, " MIN=\"0\" MAX=\"3\" VALUE=\"0\" COMP_COLOR=\"blue\" RADIO_LABEL=\"A\"", false);
    auto* second = dial(12, 80, 40, " MIN=\"0\" MAX=\"3\" VALUE=\"2\" COMP_COLOR=\"blue\"", false);
    auto* firstView = show(first, { 20, 20 });
    auto* secondView = show(second, { 200, 20 }, true);
    auto& w = window();
    const juce::Point<int> edge(6, 20); // inside the face, away from the text
    const auto blue = juce::Colours::blue;
    const auto dimmed = blended(blue, ZGUIColours::Controls::dimmed, ZGUIColours::Controls::dimmedOpacity);
    EXPECT_TRUE(near(ZWidgetTest::pixelOf(*firstView, edge.x, edge.y), blue))
        << ZWidgetTest::pixelOf(*firstView, edge.x, edge.y).toString();
    EXPECT_TRUE(near(ZWidgetTest::pixelOf(*secondView, edge.x, edge.y), dimmed))
        << ZWidgetTest::pixelOf(*secondView, edge.x, edge.y).toString();
    ZWindowTest::Window::writeSnapshot(*secondView, "dial-radio-dimmed");

    // Each view follows its own model; a click on a radio button sends its VALUE.
    w.click(*secondView, { 40, 20 });
    EXPECT_EQ(second->ZgetCurrentRawValue(), 2);
    EXPECT_FALSE(secondView->ZisPressed());
    EXPECT_TRUE(near(ZWidgetTest::pixelOf(*secondView, edge.x, edge.y), blue));

    // While held it shows the pressed pink.
    w.press(*firstView, { 40, 20 });
    EXPECT_TRUE(firstView->ZisPressed());
    EXPECT_TRUE(near(ZWidgetTest::pixelOf(*firstView, edge.x, edge.y),
                     blended(blue, ZGUIColours::Controls::pressed, ZGUIColours::Controls::pressedOpacity)));
    w.release();

    // Read-only radio buttons ignore presses.
    auto* locked = dial(12, 80, 40, " MIN=\"0\" MAX=\"3\" VALUE=\"3\" NON_CONTROLLABLE=\"TRUE\"", false);
    auto* lockedView = show(locked);
    w.click(*lockedView, { 40, 20 });
    EXPECT_EQ(locked->ZgetCurrentRawValue(), 0);
    EXPECT_FALSE(lockedView->ZisPressed());
}

//==============================================================================
namespace
{
/** Typing into the value label needs the real keyboard focus: a display of its own. */
class ZGUIControlDialFocusTest : public ZGUIControlDialTest
{
protected:
    void SetUp() override
    {
        if (std::string reason; ! ZWidgetTest::canTakeTheKeyboardFocus(reason))
            GTEST_SKIP() << reason;
        ZGUIControlDialTest::SetUp();
    }

    /** Double-clicks the label open, types the text and presses Return. */
    void typeIntoLabel(DialView& view, const juce::String& text)
    {
        auto& w = window();
        auto* label = view.ZgetValueLabel();
        ASSERT_NE(label, nullptr);
        w.doubleClick(*label, label->getLocalBounds().getCentre());
        ASSERT_TRUE(label->isBeingEdited());
        auto* editor = label->getCurrentTextEditor();
        ASSERT_NE(editor, nullptr);
        ASSERT_TRUE(ZWindowTest::Window::focus(*editor));
        editor->selectAll();
        w.typeText(text);
        w.pressKey(juce::KeyPress::returnKey);
        EXPECT_FALSE(label->isBeingEdited());
    }
};
} // namespace

TEST_F(ZGUIControlDialFocusTest, typedNumbersBecomeRawValuesAndAnythingElseGivesTheValueTextBack)
{
    auto* model = dial(2, 80, 200, " MAX_LABEL=\"Full\" MIN_LABEL=\"Off\"");
    takeValue(*model, -3000);
    auto* view = show(model);
    auto* label = view->ZgetValueLabel();
    ASSERT_TRUE(view->ZisLabelEditable());
    const auto shownBefore = label->getText();
    EXPECT_EQ(shownBefore, model->ZgetCurrentValueText());

    typeIntoLabel(*view, "-12.5");
    EXPECT_EQ(model->ZgetCurrentRawValue(), -12500) << "dB with three decimals";
    EXPECT_EQ(label->getText(), model->ZgetCurrentValueText());
    EXPECT_NE(label->getText(), shownBefore);

    typeIntoLabel(*view, "abc");
    EXPECT_EQ(model->ZgetCurrentRawValue(), -12500);
    EXPECT_EQ(label->getText(), model->ZgetCurrentValueText());

    typeIntoLabel(*view, "12.5");
    EXPECT_EQ(model->ZgetCurrentRawValue(), -12500) << "above +12 dB: the current value stays";
    EXPECT_EQ(label->getText(), model->ZgetCurrentValueText());

    typeIntoLabel(*view, "12");
    EXPECT_EQ(model->ZgetCurrentRawValue(), 12000);
    EXPECT_EQ(label->getText(), "Full") << "the maximum shows the maximum label";
    typeIntoLabel(*view, "-100");
    EXPECT_EQ(label->getText(), "Off");
    typeIntoLabel(*view, "-");
    EXPECT_EQ(model->ZgetCurrentRawValue(), -100000);
    EXPECT_EQ(label->getText(), "Off");

    // A remapped dial takes and shows values of its own range: 0 to 10 over the gain's range.
    auto* remapped =
        dial(1, 80, 100, " CTL_REMAP=\"TRUE\" CTL_REMAP_MAX=\"10\" CTL_REMAP_MIN=\"0\" CTL_REMAP_DEC=\"1\"");
    auto* remappedView = show(remapped);
    typeIntoLabel(*remappedView, "5");
    EXPECT_NEAR(remapped->ZgetCurrentRawValue(), -44000, 100);
    EXPECT_EQ(remappedView->ZgetValueLabel()->getText(), "5.0");

    // No typed input: the label does not open.
    auto* fixed = dial(3, 200, 60, " NO_TEXT_INPUT=\"TRUE\"");
    auto* fixedView = show(fixed);
    window().doubleClick(*fixedView->ZgetValueLabel(), { 10, 5 });
    EXPECT_FALSE(fixedView->ZgetValueLabel()->isBeingEdited());
}
