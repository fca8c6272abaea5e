#include "gui/controls/ZGUIControlDialComponent.h"

#include "app/ZLog.h"
#include "app/ZNumberReading.h"
#include "app/ZSaturatingConversions.h"
#include "app/ZTextUtilities.h"
#include "gui/ZDeferredComponentCache.h"
#include "gui/controls/ZControlComboBox.h"
#include "gui/controls/ZControlSliderThumb.h"
#include "gui/controls/ZGUIControlColours.h"
#include "panels/ZControlDialComponent.h"

#include <algorithm>
#include <limits>

namespace
{
namespace C = ZGUIColours::Controls;
using Dial = ZControlDialComponent;
using Thumb = ZControlSliderThumb;

constexpr int dialPressAction = 0;
constexpr int dialReleaseAction = 1;
constexpr int dialDragAction = 2;

bool isDialThumbType(int type)
{
    return type >= Thumb::verticalHandle && type <= Thumb::customDialKnob;
}

/** The thumb type of the main thumb of a dial type, 0 for types without one. */
int dialMainThumbType(int dialType)
{
    switch (dialType)
    {
        case Dial::roundDial:
            return Thumb::dialKnob;
        case Dial::verticalSlider:
            return Thumb::verticalHandle;
        case Dial::horizontalSlider:
            return Thumb::horizontalHandle;
        case Dial::textDial:
            return Thumb::textDialBar;
        case Dial::verticalCustomSlider:
            return Thumb::customVerticalHandle;
        case Dial::horizontalCustomSlider:
            return Thumb::customHorizontalHandle;
        case Dial::customRoundDial:
            return Thumb::customDialKnob;
        default:
            return 0;
    }
}

bool dialHasValueLabel(int dialType)
{
    return dialType >= Dial::roundDial && dialType <= Dial::customRoundDial && dialType != Dial::optionBox;
}

/** t held inside [0, high]; a high below 0 (a widget too small to move in) gives 0. */
double dialClampedOffset(double t, double high)
{
    return high <= 0.0 ? 0.0 : juce::jlimit(0.0, high, t);
}

/** The value a place `t` of a track `length` long stands for, counted from the minimum: in doubles,
    truncated toward zero; a track or range without length gives the minimum. */
juce::int64 dialValueAlong(double t, double length, double span, int minimum)
{
    if (length <= 0.0 || span <= 0.0)
        return minimum;
    return (juce::int64) ZSaturatingConversions::ZtruncateToInt32(t * span / length + (double) minimum);
}
} // namespace

ZGUIControlDialComponent::ZGUIControlDialComponent(ZComponent* model)
    : ZGUIControlComponent(model), knobColour(C::defaultKnob), railColour(C::defaultRail)
{
    zsetMinimumSize(minimumDialWidth, minimumDialHeight);
    // A panel holds hundreds of widgets, each with gradients and text: a window repaint copies
    // the pictures of those unchanged since the last one, and only what changed is drawn again.
    // A widget changed as a whole is drawn in place, its picture only on a later repaint.
    setCachedComponentImage(new ZDeferredComponentCache(*this));
}

void ZGUIControlDialComponent::childrenChanged()
{
    repaint();
}

ZGUIControlDialComponent::~ZGUIControlDialComponent()
{
    deleteChildren();
}

ZControlDialComponent* ZGUIControlDialComponent::dialModel() const
{
    return dynamic_cast<ZControlDialComponent*>(ZgetDataModel());
}

ZControlSliderThumb* ZGUIControlDialComponent::ZgetScaleThumb(int index) const noexcept
{
    return index >= 0 && index < (int) scaleThumbs.size() ? scaleThumbs[(size_t) index].get() : nullptr;
}

int ZGUIControlDialComponent::ZgetClampedValue() const
{
    auto* model = dialModel();
    const int current = model != nullptr ? model->ZgetCurrentRawValue() : 0;
    // A range read from a file may be upside down; the minimum wins, as everywhere in the widget.
    return std::max(effectiveMinimum, std::min(effectiveMaximum, current));
}

bool ZGUIControlDialComponent::ZisLabelEditable() const
{
    return ! noTextInput && ! readOnly;
}

void ZGUIControlDialComponent::readColours(const ZControlDialComponent& model)
{
    knobColour = juce::Colours::findColourForName(model.ZgetKnobColour(), juce::Colour(C::defaultKnob));
    railColour = juce::Colours::findColourForName(model.ZgetRailColour(), juce::Colour(C::defaultRail));
}

void ZGUIControlDialComponent::splitOptionLabel()
{
    optionTexts.clear();
    if (optionLabel.isNotEmpty())
        optionTexts.addTokens(optionLabel, ",", "'");
    // The quote only groups: a quoted token holds its commas, not its quotes.
    for (auto& text : optionTexts)
        text = text.unquoted();
}

//==============================================================================
void ZGUIControlDialComponent::deleteChildren()
{
    if (valueLabel != nullptr)
    {
        removeChildComponent(valueLabel.get());
        valueLabel.reset();
    }
    for (auto* thumbSlot :
         { &mainThumb, &upThumb, &downThumb, &barThumb, &scaleThumbs[0], &scaleThumbs[1], &scaleThumbs[2] })
    {
        if (*thumbSlot != nullptr)
        {
            removeChildComponent(thumbSlot->get());
            thumbSlot->reset();
        }
    }
    if (optionBox != nullptr)
    {
        removeChildComponent(optionBox.get());
        optionBox.reset();
    }
}

void ZGUIControlDialComponent::ZobjectInitialize()
{
    deleteChildren();
    dialType = 0;
    maximumLabel.clear();
    minimumLabel.clear();
    optionLabel.clear();
    optionTexts.clear();
    noTextInput = false;
    knobColour = juce::Colour(C::defaultKnob);
    railColour = juce::Colour(C::defaultRail);
    dragging = false;

    ZGUIControlComponent::ZobjectInitialize();

    lastPosition = noPosition;
    pressed = false;
    labelArea = area = thumb = {};
    stepMultiplier = 1;
    if (auto* model = dialModel())
        readColours(*model);
}

bool ZGUIControlDialComponent::ZfillPropertyList(ZObjectPropertySet& properties, bool editable, bool interactive)
{
    return zfillDetailConfigRows(properties, editable, interactive);
}

bool ZGUIControlDialComponent::ZsetPropertyValue(int propertyId, const juce::var& value)
{
    return zsetDetailConfigValue(propertyId, value, true, true);
}

//==============================================================================
void ZGUIControlDialComponent::ZobtainDataFromModel()
{
    auto* model = dialModel();
    bool rebuild = false;
    if (model != nullptr)
    {
        if (model->ZgetDialType() != dialType)
        {
            dialType = model->ZgetDialType();
            rebuild = true;
        }
        maximumLabel = model->ZgetMaxLabel();
        minimumLabel = model->ZgetMinLabel();
        if (model->ZgetOptionLabel() != optionLabel)
        {
            optionLabel = model->ZgetOptionLabel();
            splitOptionLabel();
            rebuild = true;
        }
        noTextInput = model->ZisNoTextInput();
        readColours(*model);
    }

    ZGUIControlComponent::ZobtainDataFromModel();

    // The list holds one entry per step of the range: a new range needs new entries.
    if (dialType == Dial::optionBox
        && listRange != std::array<int, 3> { effectiveMinimum, effectiveMaximum, effectiveStep })
        rebuild = true;

    if (rebuild)
    {
        ZrebuildControl();
        resized();
    }
    else if (valueLabel != nullptr && model != nullptr)
    {
        valueLabel->setFont(juce::Font((float) model->ZgetFontSize()));
    }

    lastPosition = noPosition;
    lastShownRealValue = nothingShown;
    // The read-only flag is read again with the range: editing and the thumbs follow it.
    applyReadOnly();
    if (model != nullptr)
        ZcontrolValueChanged(*model);
    repaint();
}

void ZGUIControlDialComponent::applyReadOnly()
{
    if (valueLabel != nullptr)
    {
        valueLabel->setColour(juce::Label::textColourId, ZgetTextColourValue());
        valueLabel->setEditable(false, ZisLabelEditable(), false);
    }
    if (optionBox != nullptr)
        styleOptionBox();
    if (mainThumb != nullptr && dialModel() != nullptr && dialModel()->ZisCustomType())
    {
        mainThumb->ZsetKnobColour(knobColour);
        mainThumb->ZsetRailColour(railColour);
    }
    for (auto* t : { mainThumb.get(), upThumb.get(), downThumb.get(), barThumb.get(), scaleThumbs[0].get(),
                     scaleThumbs[1].get(), scaleThumbs[2].get() })
        if (t != nullptr && t->ZisNonControllable() != readOnly)
            t->ZsetNonControllable(readOnly);
}

std::unique_ptr<ZControlSliderThumb> ZGUIControlDialComponent::makeThumb(int type, bool colours)
{
    auto made = std::make_unique<ZControlSliderThumb>(type, this, readOnly);
    if (colours)
    {
        made->ZsetKnobColour(knobColour);
        made->ZsetRailColour(railColour);
    }
    return made;
}

void ZGUIControlDialComponent::buildValueLabel()
{
    auto* model = dialModel();
    valueLabel = std::make_unique<ZClickableLabel>();
    valueLabel->setColour(juce::Label::backgroundColourId, juce::Colours::transparentBlack);
    valueLabel->setColour(juce::Label::outlineColourId, juce::Colours::transparentBlack);
    valueLabel->setColour(juce::Label::textColourId, ZgetTextColourValue());
    valueLabel->setJustificationType(juce::Justification::centred);
    valueLabel->setFont(juce::Font((float) (model != nullptr ? model->ZgetFontSize() : 12)));
    valueLabel->setEditable(false, ZisLabelEditable(), false);
    valueLabel->setMinimumHorizontalScale(0.5f);
    if (model != nullptr)
        valueLabel->setText(model->ZgetCurrentValueText(), juce::dontSendNotification);
    valueLabel->addListener(this);
    valueLabel->ZaddClickableLabelListener(this);
    addAndMakeVisible(valueLabel.get());
}

void ZGUIControlDialComponent::styleOptionBox()
{
    optionBox->setEnabled(! readOnly);
    optionBox->setMouseCursor(readOnly ? juce::MouseCursor::NormalCursor : juce::MouseCursor::PointingHandCursor);
    optionBox->setColour(juce::ComboBox::backgroundColourId, ZgetComponentColourValue());
    optionBox->setColour(juce::ComboBox::textColourId, ZgetTextColourValue());
    optionBox->setColour(juce::ComboBox::arrowColourId, ZgetTextColourValue());
}

void ZGUIControlDialComponent::buildOptionBox()
{
    auto* model = dialModel();
    optionBox = std::make_unique<ZControlComboBox>(this);
    listRange = { effectiveMinimum, effectiveMaximum, effectiveStep };
    if (model != nullptr)
    {
        const juce::int64 minimum = effectiveMinimum;
        const juce::int64 step = std::max(1, effectiveStep);
        juce::int64 steps = ((juce::int64) effectiveMaximum - minimum) / step;
        if (steps > maximumOptionSteps)
        {
            optionBox->addItem("Too many items", tooManyItemsId);
            steps = maximumOptionSteps;
        }
        for (juce::int64 i = 0; i <= steps; ++i)
        {
            const juce::int64 value = minimum + i * step;
            const juce::int64 id = value - minimum + 1;
            // Ids are the framework's ints: a list over a range wider than they reach ends there.
            if (id > std::numeric_limits<int>::max())
            {
                ZwriteLogString(ZLOG_WARNING,
                                "ZGUIControlDialComponent->ZrebuildControl: Option list cut at " + juce::String(value)
                                    + ", beyond the list's reach");
                break;
            }
            juce::String text;
            if (i < optionTexts.size())
                text = optionTexts[(int) i];
            else
                text = model->ZgetValueText((int) value);
            if (text.isEmpty())
                text = juce::String(value);
            optionBox->addItem(text, (int) id);
        }
        const juce::int64 selected = (juce::int64) ZgetClampedValue() - minimum + 1;
        if (selected <= std::numeric_limits<int>::max())
            optionBox->setSelectedId((int) selected, juce::dontSendNotification);
    }
    styleOptionBox();
    optionBox->addListener(this);
    addAndMakeVisible(optionBox.get());
}

void ZGUIControlDialComponent::ZrebuildControl()
{
    deleteChildren();
    if (auto* model = dialModel())
    {
        dialType = model->ZgetDialType();
        if (const int type = dialMainThumbType(dialType); type != 0)
            mainThumb = makeThumb(type, true);
        if (dialType == Dial::upDownDial || dialType == Dial::upDownScaleDial)
        {
            upThumb = makeThumb(Thumb::upArrow, false);
            downThumb = makeThumb(Thumb::downArrow, false);
        }
        if (dialType == Dial::upDownScaleDial)
            for (int i = 0; i < 3; ++i)
                scaleThumbs[(size_t) i] = makeThumb(Thumb::scaleOne + i, false);
        if (dialType == Dial::compactDial)
            barThumb = makeThumb(Thumb::dragBar, false);
        if (dialHasValueLabel(dialType))
            buildValueLabel();
        if (dialType == Dial::optionBox)
            buildOptionBox();

        for (auto* t : { mainThumb.get(), upThumb.get(), downThumb.get(), barThumb.get(), scaleThumbs[0].get(),
                         scaleThumbs[1].get(), scaleThumbs[2].get() })
            if (t != nullptr)
                addAndMakeVisible(t);
        if (scaleThumbs[0] != nullptr)
            scaleThumbs[0]->ZsetHighlighted(true);
        stepMultiplier = 1;
    }
    ZGUIControlComponent::ZrebuildControl();
}

//==============================================================================
void ZGUIControlDialComponent::resized()
{
    ZGUIControlComponent::resized();
    layOut();
    if (auto* model = dialModel())
    {
        lastPosition = noPosition;
        ZcontrolValueChanged(*model);
    }
}

void ZGUIControlDialComponent::layOut()
{
    const int w = getWidth();
    const int h = getHeight();
    const int lh = labelHeight;
    const auto placeThumb = [](ZControlSliderThumb* t, juce::Rectangle<int> r)
    {
        if (t == nullptr)
            return;
        t->ZsetThumbSize(r.getWidth(), r.getHeight());
        t->ZsetThumbPosition(r.getX(), r.getY());
    };

    switch (dialType)
    {
        case Dial::roundDial:
        case Dial::customRoundDial:
        {
            labelArea = { 0, h - lh, w, lh };
            area = { 3, 3, w - 6, h - lh - 3 };
            const int s = std::min(w - 6, h - lh - 3);
            thumb = { 3, 3, s, s };
            break;
        }
        case Dial::verticalSlider:
        case Dial::verticalCustomSlider:
        {
            const int aw = w - 6;
            const int ah = h - lh - 3;
            area = { 3, 3, aw, ah };
            int tw = (int) (aw * 0.6);
            if (aw - tw < 6)
                tw = aw - 6;
            if (aw - tw > 30)
                tw = aw - 30;
            int th = (int) (tw * (dialType == Dial::verticalSlider ? 0.7 : 0.4));
            th = std::max(th, 15);
            if (th > ah)
                th = ah - 2;
            thumb = { (aw - tw) / 2 + 3, ah - th, tw, th };
            labelArea = { 0, h - lh, w, lh };
            break;
        }
        case Dial::horizontalSlider:
        case Dial::horizontalCustomSlider:
        {
            const int ah = h - lh - 3;
            area = { 3, 3, w - 6, ah };
            const int th = ah - 6;
            int tw = (int) (ah * (dialType == Dial::horizontalSlider ? 0.7 : 0.4));
            tw = std::max(tw, 15);
            if (tw > w - 6)
                tw = w - 8;
            thumb = { 3, 6, tw, th };
            labelArea = { 0, h - lh, w, lh };
            break;
        }
        case Dial::textDial:
            area = thumb = { w - 13, 3, 10, h - 6 };
            labelArea = { 3, 3, w - 16, h - 6 };
            break;
        case Dial::upDownDial:
        {
            area = { 3, 3, w - 6, h - 6 };
            const int tw = (int) ((w - 6) * 0.2);
            placeThumb(upThumb.get(), { 3, 3, tw, h - 6 });
            placeThumb(downThumb.get(), { w - 3 - tw, 3, tw, h - 6 });
            labelArea = { tw + 3, 3, w - 6 - 2 * tw, h - 6 };
            break;
        }
        case Dial::upDownScaleDial:
        {
            const int ah = (int) ((h - 6) * 0.7);
            area = { 3, 3, w - 6, ah };
            const int tw = (int) ((w - 6) * 0.2);
            placeThumb(upThumb.get(), { 3, 3, tw, ah });
            placeThumb(downThumb.get(), { w - 3 - tw, 3, tw, ah });
            labelArea = { tw + 3, 3, w - 6 - 2 * tw, ah };
            const int g = (w - 6) / 3;
            const int keyHeight = h - ah - 6;
            for (int i = 0; i < 3; ++i)
                placeThumb(scaleThumbs[(size_t) i].get(), { i * g + 3, ah + 3, g, keyHeight });
            break;
        }
        case Dial::optionBox:
            area = { 3, 3, w - 6, h - 6 };
            if (optionBox != nullptr)
                optionBox->setBounds(area.getX(), area.getY(), std::max(0, area.getWidth()),
                                     std::max(0, area.getHeight()));
            break;
        case Dial::compactDial:
            area = thumb = labelArea = { 3, 3, w - 6, h - 6 };
            placeThumb(barThumb.get(), thumb);
            break;
        default:
            return;
    }

    placeThumb(mainThumb.get(), thumb);
    if (valueLabel != nullptr)
        valueLabel->setBounds(labelArea.getX(), labelArea.getY(), std::max(0, labelArea.getWidth()),
                              std::max(0, labelArea.getHeight()));
}

//==============================================================================
int ZGUIControlDialComponent::sliderPlace(int value) const
{
    if (dialType == Dial::verticalSlider || dialType == Dial::verticalCustomSlider)
    {
        const int travel = area.getHeight() - thumb.getHeight();
        if (span() <= 0.0)
            return travel + 3; // the minimum's place
        return ZSaturatingConversions::ZtruncateToInt32(((double) effectiveMaximum - value) * travel / span() + 3.0);
    }
    const int travel = area.getWidth() - thumb.getWidth();
    if (span() <= 0.0)
        return 3;
    return ZSaturatingConversions::ZtruncateToInt32(((double) value - effectiveMinimum) * travel / span() + 3.0);
}

int ZGUIControlDialComponent::barLastPosition(int value) const
{
    const double f = span() <= 0.0 ? 0.0 : std::max(0.0, ((double) value - effectiveMinimum) / span());
    const int length = dialType == Dial::textDial ? thumb.getHeight() - 2 : thumb.getHeight();
    return ZSaturatingConversions::ZtruncateToInt32(length * (1.0 - f));
}

void ZGUIControlDialComponent::placeThumbs()
{
    const int v = ZgetClampedValue();
    const double f = span() <= 0.0 ? 0.0 : std::max(0.0, ((double) v - effectiveMinimum) / span());
    switch (dialType)
    {
        case Dial::roundDial:
        case Dial::customRoundDial:
            if (mainThumb != nullptr)
                mainThumb->ZsetPosition((float) (1.0 - f));
            break;
        case Dial::verticalSlider:
        case Dial::verticalCustomSlider:
        {
            const int y = sliderPlace(v);
            lastPosition = y;
            thumb.setY(y);
            if (mainThumb != nullptr)
                mainThumb->ZsetThumbPosition(thumb.getX(), y);
            break;
        }
        case Dial::horizontalSlider:
        case Dial::horizontalCustomSlider:
        {
            const int x = sliderPlace(v);
            lastPosition = x;
            thumb.setX(x);
            if (mainThumb != nullptr)
                mainThumb->ZsetThumbPosition(x, thumb.getY());
            break;
        }
        case Dial::textDial:
        case Dial::compactDial:
        {
            lastPosition = barLastPosition(v);
            if (auto* bar = dialType == Dial::textDial ? mainThumb.get() : barThumb.get())
                bar->ZsetPosition((float) f);
            break;
        }
        default:
            break;
    }
}

void ZGUIControlDialComponent::refreshLabel(const ZControlDialComponent& model, int value)
{
    if (valueLabel == nullptr || valueLabel->isBeingEdited())
        return;
    const double real = model.ZgetCurrentRealValue();
    if (real == lastShownRealValue && lastShownRealValue != nothingShown)
        return;
    lastShownRealValue = real;
    juce::String text;
    if (value >= effectiveMaximum && maximumLabel.isNotEmpty())
        text = maximumLabel;
    else if (value <= effectiveMinimum && minimumLabel.isNotEmpty())
        text = minimumLabel;
    else
        text = model.ZgetCurrentValueText();
    valueLabel->setText(text, juce::dontSendNotification);
}

void ZGUIControlDialComponent::selectOption(int value)
{
    lastPosition = value;
    if (optionBox == nullptr)
        return;
    const juce::int64 id = (juce::int64) value - effectiveMinimum + 1;
    if (id <= std::numeric_limits<int>::max() && optionBox->getSelectedId() != (int) id)
        optionBox->setSelectedId((int) id, juce::dontSendNotification);
}

void ZGUIControlDialComponent::ZcontrolValueChanged(ZControlBaseComponent&)
{
    auto* model = dialModel();
    if (model == nullptr)
        return;
    const int v = ZgetClampedValue();
    if (dialType == Dial::optionBox)
    {
        selectOption(v);
        return;
    }
    if (dialType == Dial::radioList)
    {
        // Also while hidden: the cached picture must not keep the old state.
        repaint();
        return;
    }
    refreshLabel(*model, v);
    // Thumbs are children: moving one repaints its old and new place, nothing else. The framework
    // does that only for a showing view; a hidden one must not keep its old picture.
    placeThumbs();
    if (! isShowing())
        repaint();
}

//==============================================================================
void ZGUIControlDialComponent::send(juce::int64 value)
{
    auto* model = dialModel();
    if (model == nullptr)
        return;
    const auto held = std::max<juce::int64>(effectiveMinimum, std::min<juce::int64>(effectiveMaximum, value));
    model->ZupdateNetworkDSPValue((int) held);
}

void ZGUIControlDialComponent::ZperformThumbAction(int thumbType, int action, double dx, double dy, int index)
{
    // The resize handles work also on a view whose model is of another class.
    if (! isDialThumbType(thumbType))
    {
        ZGUIControlComponent::ZperformThumbAction(thumbType, action, dx, dy, index);
        return;
    }
    auto* model = dialModel();
    if (model == nullptr)
        return;

    const juce::int64 current = model->ZgetCurrentRawValue();
    const juce::int64 maximum = effectiveMaximum;
    const juce::int64 minimum = effectiveMinimum;
    const juce::int64 wide = maximum - minimum;
    const int aw = area.getWidth();
    const int ah = area.getHeight();
    const int tw = thumb.getWidth();
    const int th = thumb.getHeight();
    const juce::int64 step = std::max(1, effectiveStep);

    if (action == dialPressAction)
    {
        switch (thumbType)
        {
            case Thumb::dialKnob:
            case Thumb::customDialKnob:
                dragging = true;
                dragStartY = (double) (wide > 0 ? (maximum - current) * ah / wide + 3 : ah + 3);
                break;
            case Thumb::textDialBar:
                dragging = true;
                dragStartY = (double) (wide > 0 ? (juce::int64)(ah - 2) * (maximum - current) / wide : ah - 2);
                break;
            case Thumb::dragBar:
                dragging = true;
                dragStartX = (double) (wide > 0 ? (current - minimum) * aw / wide : 0);
                break;
            case Thumb::verticalHandle:
            case Thumb::horizontalHandle:
            case Thumb::customVerticalHandle:
            case Thumb::customHorizontalHandle:
                dragging = true;
                dragStartX = mainThumb != nullptr ? mainThumb->getX() : thumb.getX();
                dragStartY = mainThumb != nullptr ? mainThumb->getY() : thumb.getY();
                break;
            case Thumb::upArrow:
                send(std::min(maximum, current + stepMultiplier * step));
                break;
            case Thumb::downArrow:
                send(std::max(minimum, current - stepMultiplier * step));
                break;
            case Thumb::scaleOne:
            case Thumb::scaleFive:
            case Thumb::scaleTen:
            {
                static constexpr int multipliers[] { 1, 5, 10 };
                const int chosen = thumbType - Thumb::scaleOne;
                stepMultiplier = multipliers[chosen];
                if (scaleThumbs[0] != nullptr && scaleThumbs[1] != nullptr && scaleThumbs[2] != nullptr)
                    for (int i = 0; i < 3; ++i)
                        scaleThumbs[(size_t) i]->ZsetHighlighted(i == chosen);
                break;
            }
            default:
                ZGUIControlComponent::ZperformThumbAction(thumbType, action, dx, dy, index);
                return;
        }
    }
    else if (action == dialReleaseAction)
    {
        dragging = false;
        ZGUIControlComponent::ZperformThumbAction(thumbType, action, dx, dy, index);
    }
    else if (action == dialDragAction)
    {
        const double span64 = (double) wide;
        switch (thumbType)
        {
            case Thumb::dialKnob:
            case Thumb::customDialKnob:
            {
                const double t = dialClampedOffset(dragStartY + dy - 3.0, ah);
                send(dialValueAlong(ah - t, ah, span64, effectiveMinimum));
                break;
            }
            case Thumb::verticalHandle:
            case Thumb::customVerticalHandle:
            {
                const double travel = ah - th;
                const double t = dialClampedOffset(dragStartY + dy - 3.0, travel);
                send(dialValueAlong(travel - t, travel, span64, effectiveMinimum));
                break;
            }
            case Thumb::horizontalHandle:
            case Thumb::customHorizontalHandle:
            {
                const double travel = aw - tw;
                send(
                    dialValueAlong(dialClampedOffset(dragStartX + dx - 3.0, travel), travel, span64, effectiveMinimum));
                break;
            }
            case Thumb::textDialBar:
            {
                const double travel = ah - 2;
                const double t = dialClampedOffset(dragStartY + dy, travel);
                send(dialValueAlong(travel - t, travel, span64, effectiveMinimum));
                break;
            }
            case Thumb::dragBar:
                send(dialValueAlong(dialClampedOffset(dragStartX + dx, aw), aw, span64, effectiveMinimum));
                break;
            case Thumb::upArrow:
            case Thumb::downArrow:
            case Thumb::scaleOne:
            case Thumb::scaleFive:
            case Thumb::scaleTen:
                return;
            default:
                ZGUIControlComponent::ZperformThumbAction(thumbType, action, dx, dy, index);
                return;
        }
    }
    else
    {
        ZwriteLogString(ZLOG_ERROR,
                        "ZGUIControlDialComponent->ZperformThumbAction : Invalid Thumb action:" + juce::String(action));
    }

    // The model tells its views only when it writes to a module; this view refreshes at once.
    ZcontrolValueChanged(*model);
}

//==============================================================================
void ZGUIControlDialComponent::labelTextChanged(juce::Label* label)
{
    auto* model = dialModel();
    if (model == nullptr || label != valueLabel.get())
        return;
    const auto text = label->getText();
    double real = 0.0;
    // "-" and "." pass as decimal text but name no number.
    if (! ZisDecimalText(text) || ! text.containsAnyOf("0123456789") || ! ZparseReal(text.toStdString(), real))
    {
        // The value's own text comes back (the end's label at an end of the range).
        lastShownRealValue = nothingShown;
        refreshLabel(*model, ZgetClampedValue());
        return;
    }
    // A number outside the range gives the current value: nothing is sent, the text comes back.
    const int raw = std::max(effectiveMinimum, std::min(effectiveMaximum, model->ZrealToValueInRange(real)));
    if (raw != model->ZgetCurrentRawValue())
        send(raw);
    lastShownRealValue = nothingShown;
    ZcontrolValueChanged(*model);
}

void ZGUIControlDialComponent::editorShown(juce::Label*, juce::TextEditor& editor)
{
    auto* model = dialModel();
    if (model != nullptr)
        editor.applyFontToAllText(juce::Font((float) model->ZgetFontSize()));
    const auto text = ZgetTextColourValue();
    editor.setColour(juce::TextEditor::backgroundColourId, juce::Colours::transparentBlack);
    editor.setColour(juce::TextEditor::outlineColourId, juce::Colours::transparentBlack);
    editor.setColour(juce::TextEditor::focusedOutlineColourId, juce::Colours::transparentBlack);
    editor.setColour(juce::TextEditor::textColourId, text);
    // The selection in the text colour, but see-through: fully opaque it would hide the text.
    editor.setColour(juce::TextEditor::highlightColourId, text.withAlpha(0.4f));
    editor.setColour(juce::TextEditor::highlightedTextColourId, text);
    editor.setColour(juce::CaretComponent::caretColourId, text);
}

void ZGUIControlDialComponent::editorHidden(juce::Label*, juce::TextEditor&)
{
    lastShownRealValue = nothingShown;
}

void ZGUIControlDialComponent::comboBoxChanged(juce::ComboBox* box)
{
    if (box != optionBox.get() || box == nullptr)
        return;
    const int id = box->getSelectedId();
    if (id == tooManyItemsId || id == 0)
        return;
    send((juce::int64) id + effectiveMinimum - 1);
    repaint();
}

void ZGUIControlDialComponent::ZclickableLabelMouseDown(const juce::MouseEvent& event)
{
    if (event.mods.isCtrlDown() && ! readOnly)
        ZhandleChildMouseEvent(childDown, event.getEventRelativeTo(this));
}

void ZGUIControlDialComponent::ZclickableLabelMouseUp(const juce::MouseEvent& event)
{
    if (event.mods.isCtrlDown() && ! readOnly)
        ZhandleChildMouseEvent(childUp, event.getEventRelativeTo(this));
}

//==============================================================================
void ZGUIControlDialComponent::zcontrolMouseDown(const juce::MouseEvent&)
{
    if (readOnly)
        return;
    pressed = true;
    repaint();
}

void ZGUIControlDialComponent::zcontrolMouseUp(const juce::MouseEvent&)
{
    if (readOnly)
        return;
    pressed = false;
    auto* model = dialModel();
    if (dialType == Dial::radioList && model != nullptr)
    {
        model->ZupdateNetworkDSPValue(model->ZgetValue());
        ZcontrolValueChanged(*model);
    }
    repaint();
}

void ZGUIControlDialComponent::paint(juce::Graphics& g)
{
    zsetFill(ZgetComponentColourValue(), false, juce::Colours::black);
    ZGUIControlComponent::paint(g);

    auto* model = dialModel();
    if (model == nullptr)
        return;

    switch (dialType)
    {
        case Dial::verticalSlider:
        case Dial::verticalCustomSlider:
            g.setColour(railColour);
            g.fillRoundedRectangle((float) ((area.getWidth() - 3) / 2 + area.getX()),
                                   (float) (thumb.getHeight() / 2 + area.getY()), 3.0f,
                                   (float) (area.getHeight() - thumb.getHeight()), 2.0f);
            break;
        case Dial::horizontalSlider:
        case Dial::horizontalCustomSlider:
            g.setColour(railColour);
            g.fillRoundedRectangle((float) (thumb.getWidth() / 2 + area.getX()),
                                   (float) ((area.getHeight() - 3) / 2 + area.getY()),
                                   (float) (area.getWidth() - thumb.getWidth()), 3.0f, 2.0f);
            break;
        case Dial::radioList:
        {
            const auto face = ZgetFaceRectangle().toFloat();
            if (ZgetClampedValue() != model->ZgetValue())
            {
                g.setColour(juce::Colour(C::dimmed).withAlpha(C::dimmedOpacity));
                g.fillRoundedRectangle(face, 5.0f);
            }
            if (pressed)
            {
                g.setColour(juce::Colour(C::pressed).withAlpha(C::pressedOpacity));
                g.fillRoundedRectangle(face, 5.0f);
            }
            auto text = model->ZgetRadioLabel();
            if (text.isEmpty())
                text = model->ZgetScaledValueText(model->ZgetValue());
            g.setColour(ZgetTextColourValue());
            g.setFont((float) model->ZgetFontSize());
            g.drawFittedText(text, ZgetFaceRectangle(), juce::Justification::centred, 10);
            break;
        }
        default:
            break;
    }
}
