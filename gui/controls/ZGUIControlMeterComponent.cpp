#include "gui/controls/ZGUIControlMeterComponent.h"

#include "gui/ZSharedFacePictures.h"
#include "panels/ZControlMeterComponent.h"

ZGUIControlMeterComponent::ZGUIControlMeterComponent(ZComponent* model) : ZGUIControlComponent(model)
{
    zsetMinimumSize(minimumMeterWidth, minimumMeterHeight);
}

ZGUIControlMeterComponent::~ZGUIControlMeterComponent()
{
    stopTimer();
}

ZControlMeterComponent* ZGUIControlMeterComponent::meterModel() const
{
    return dynamic_cast<ZControlMeterComponent*>(ZgetDataModel());
}

bool ZGUIControlMeterComponent::isVertical() const noexcept
{
    return meterType == ZControlMeterComponent::verticalMeter || meterType == ZControlMeterComponent::verticalPeakMeter;
}

bool ZGUIControlMeterComponent::holdsPeak() const noexcept
{
    return meterType == ZControlMeterComponent::verticalPeakMeter
        || meterType == ZControlMeterComponent::horizontalPeakMeter;
}

//==============================================================================
void ZGUIControlMeterComponent::ZobjectInitialize()
{
    meterType = 0;
    maximumLabel.clear();
    minimumLabel.clear();
    ZGUIControlComponent::ZobjectInitialize();
    paintedLevel = unknownLevel;
    peakLED = unknownLevel;
    onColour = juce::Colour(defaultOnColour);
    offColour = juce::Colour(defaultOffColour);
}

bool ZGUIControlMeterComponent::ZfillPropertyList(ZObjectPropertySet& properties, bool editable, bool interactive)
{
    return zfillDetailConfigRows(properties, editable, interactive);
}

bool ZGUIControlMeterComponent::ZsetPropertyValue(int propertyId, const juce::var& value)
{
    // A meter only ever reads its parameter.
    return zsetDetailConfigValue(propertyId, value, true, false);
}

void ZGUIControlMeterComponent::ZobtainDataFromModel()
{
    bool layoutDue = false;
    if (auto* meter = meterModel())
    {
        if (meter->ZgetLEDCount() != ledCount || meter->ZgetMeterType() != meterType)
        {
            ledCount = meter->ZgetLEDCount();
            meterType = meter->ZgetMeterType();
            layoutDue = true;
        }
        onColour = juce::Colours::findColourForName(meter->ZgetLEDColour(), juce::Colour(defaultOnColour));
        offColour = juce::Colours::findColourForName(meter->ZgetLEDOffColour(), juce::Colour(defaultOffColour));
        maximumLabel = meter->ZgetMaxLabel();
        minimumLabel = meter->ZgetMinLabel();
    }
    ZGUIControlComponent::ZobtainDataFromModel();
    if (layoutDue)
    {
        ZGUIControlComponent::resized();
        layOut();
    }
    paintedLevel = unknownLevel;
    peakLED = unknownLevel;
    lastShownRealValue = nothingShown;
    repaint();
}

void ZGUIControlMeterComponent::resized()
{
    ZGUIControlComponent::resized();
    layOut();
}

void ZGUIControlMeterComponent::layOut()
{
    areaWidth = getWidth() - 2 * margin;
    areaHeight = getHeight() - labelHeight - 2 * margin;
    // The model keeps the count within 1..32; a count from anywhere else still gets a bar.
    int n = ledCount > 0 ? ledCount : ZControlMeterComponent::defaultLEDCount;
    if (isVertical())
    {
        ledWidth = areaWidth;
        ledHeight = (areaHeight - gap * n + gap) / n;
        if (ledHeight <= 1)
        {
            ledHeight = smallestLED;
            n = areaHeight / (smallestLED + gap);
        }
    }
    else
    {
        ledHeight = areaHeight;
        ledWidth = (areaWidth - gap * n + gap) / n;
        if (ledWidth <= 1)
        {
            ledWidth = smallestLED;
            n = areaWidth / (smallestLED + gap);
        }
    }
    ledsShown = juce::jmax(0, n);
}

//==============================================================================
int ZGUIControlMeterComponent::ZgetLitCount(int rawValue) const noexcept
{
    const auto span = (juce::int64) effectiveMaximum - (juce::int64) effectiveMinimum;
    if (span <= 0 || ledsShown <= 0)
        return 0;
    const auto lit = ((juce::int64) rawValue - (juce::int64) effectiveMinimum) * ledsShown / span;
    return (int) juce::jlimit((juce::int64) 0, (juce::int64) ledsShown, lit);
}

juce::Rectangle<int> ZGUIControlMeterComponent::ZgetLEDBounds(int index) const noexcept
{
    if (isVertical())
        return { margin, getHeight() - (index - 1) * (ledHeight + gap) - labelHeight - ledHeight - margin, ledWidth,
                 ledHeight };
    return { (index - 1) * (ledWidth + gap) + margin, getHeight() - labelHeight - ledHeight, ledWidth, ledHeight };
}

juce::Rectangle<int> ZGUIControlMeterComponent::ledSpan(int lo, int hi) const noexcept
{
    const auto first = ZgetLEDBounds(lo + 1);
    const auto last = ZgetLEDBounds(hi);
    return first.getUnion(last);
}

juce::Rectangle<int> ZGUIControlMeterComponent::ZgetLabelArea() const noexcept
{
    return { margin, getHeight() - labelHeight - 1, getWidth() - 2 * margin, labelHeight };
}

juce::String ZGUIControlMeterComponent::ZgetLabelText() const
{
    auto* control = ZgetControlModel();
    if (control == nullptr)
        return {};
    const int value = control->ZgetCurrentRawValue();
    if (value >= effectiveMaximum && maximumLabel.isNotEmpty())
        return maximumLabel;
    if (value <= effectiveMinimum && minimumLabel.isNotEmpty())
        return minimumLabel;
    if (value > effectiveMaximum)
        return control->ZgetValueTextOf(effectiveMaximum);
    if (value < effectiveMinimum)
        return control->ZgetValueTextOf(effectiveMinimum);
    return control->ZgetCurrentValueText();
}

//==============================================================================
void ZGUIControlMeterComponent::ZcontrolValueChanged(ZControlBaseComponent& control)
{
    if (meterModel() == nullptr || ! isShowing())
        return;

    const int lit = ZgetLitCount(control.ZgetCurrentRawValue());
    if (holdsPeak() && lit > paintedLevel && lit > peakLED)
    {
        peakLED = lit;
        startTimer(peakHoldMs);
    }

    if (lastShownRealValue == nothingShown || lastShownRealValue != control.ZgetCurrentRealValue())
        zrepaintArea(ZgetLabelArea());

    if (lit == paintedLevel)
        return;
    if (paintedLevel == unknownLevel)
    {
        // Nothing painted since the last refresh: that refresh has asked for the whole bar already.
        if (ledsShown > 0)
            zrepaintArea(ledSpan(0, ledsShown));
        return;
    }
    // Only the LEDs that change state: those above the lower level up to the higher.
    zrepaintArea(ledSpan(juce::jmin(lit, paintedLevel), juce::jmax(lit, paintedLevel)));
}

void ZGUIControlMeterComponent::timerCallback()
{
    stopTimer();
    if (peakLED > 0 && peakLED <= ledsShown)
        zrepaintArea(ZgetLEDBounds(peakLED));
    peakLED = unknownLevel;
}

//==============================================================================
void ZGUIControlMeterComponent::paint(juce::Graphics& g)
{
    ZGUIControlComponent::paint(g);
    auto* control = ZgetControlModel();
    if (meterModel() == nullptr || control == nullptr)
        return;

    const auto clip = g.getClipBounds();
    const int value = control->ZgetCurrentRawValue();
    const int lit = ZgetLitCount(value);
    for (int i = 1; i <= ledsShown; ++i)
    {
        const auto led = ZgetLEDBounds(i);
        if (! led.intersects(clip))
            continue;
        g.setColour(i <= lit ? onColour : offColour);
        ZSharedFacePictures::ZfillRoundedShape(g, led.toFloat(), 2.0f);
    }
    paintedLevel = lit;
    if (holdsPeak() && peakLED > 0 && peakLED <= ledsShown)
    {
        g.setColour(juce::Colour(peakColour));
        ZSharedFacePictures::ZfillRoundedShape(g, ZgetLEDBounds(peakLED).toFloat(), 2.0f);
    }

    // Beyond the bounds the label stands still at the bound's value.
    double shownReal = control->ZgetCurrentRealValue();
    if (value > effectiveMaximum)
        shownReal = control->ZgetRealValueOf(effectiveMaximum);
    else if (value < effectiveMinimum)
        shownReal = control->ZgetRealValueOf(effectiveMinimum);
    const auto labelArea = ZgetLabelArea();
    if (shownReal != lastShownRealValue || labelArea.intersects(clip))
    {
        g.setColour(ZgetTextColourValue());
        g.setFont((float) control->ZgetFontSize());
        g.drawText(ZgetLabelText(), labelArea, juce::Justification::centred, true);
    }
    lastShownRealValue = shownReal;
}
