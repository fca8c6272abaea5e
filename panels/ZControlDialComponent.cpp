#include "panels/ZControlDialComponent.h"

#include "app/ZLog.h"
#include "app/ZNumberReading.h"
#include "app/ZSaturatingConversions.h"
#include "app/ZXMLFile.h"
#include "definitions/ZPanelVocabulary.h"
#include "platform/ZThreadCheck.h"

#include <array>
#include <cmath>
#include <cstdio>

namespace
{
struct DialTypeInfo
{
    int type;
    const char* webType;
    const char* sheetLabel;
};

// The sheet lists the kinds in this order: sliders first, then dials, then lists. The label of type
// 6 is kept as the sheets and manuals of existing installations show it.
constexpr std::array<DialTypeInfo, 12> dialTypeInfos { {
    { 2, "VerticalSlider", "Vertical Slider" },
    { 9, "VerticalSimpleSlider", "Vertical Custom Slider" },
    { 3, "HorizontalSlider", "Horizontal Slider" },
    { 10, "HorizontalSimpleSlider", "Horizontal Custom Slider" },
    { 8, "CompactDial", "Compact Dial" },
    { 4, "TextDial", "Text Dial" },
    { 1, "Dial", "Round Dial" },
    { 11, "SimpleDial", "Custom Round Dial" },
    { 5, "UpDownDial", "Up/Down Dial" },
    { 6, "UpDownScaleDial", "Up/Donn Dial with Scale" },
    { 7, "OptionDial", "Option Box" },
    { 12, "OptionDial", "Radio Button" },
} };

/** Library definitions older than the type attribute name their kind instead; position + 1 is the
    type. The later kinds never had such a name. */
constexpr std::array<const char*, 7> dialDefinitionAliases { "Dial",      "VerticalSlider", "HorizontalSlider",
                                                             "TextDial",  "UpDownDial",     "UpDownScaleDial",
                                                             "OptionDial" };
} // namespace

//==============================================================================
juce::String ZControlDialComponent::ZgetWebTypeName(int type)
{
    for (const auto& info : dialTypeInfos)
        if (info.type == type)
            return info.webType;
    return {};
}

juce::StringArray ZControlDialComponent::ZgetDialTypeLabels()
{
    juce::StringArray labels;
    for (const auto& info : dialTypeInfos)
        labels.add(info.sheetLabel);
    return labels;
}

juce::Array<int> ZControlDialComponent::ZgetDialTypeOrder()
{
    juce::Array<int> types;
    for (const auto& info : dialTypeInfos)
        types.add(info.type);
    return types;
}

//==============================================================================
void ZControlDialComponent::ZobjectInitialize()
{
    dialType = verticalSlider;
    maxLabel.clear();
    minLabel.clear();
    optionLabel.clear();
    radioLabel.clear();
    knobColour.clear();
    railColour.clear();
    noTextInput = false;
    remapOn = false;
    remapMaximum = 0.0;
    remapMinimum = 0.0;
    remapDecimals = 0;
    remapUnit.clear();
    remappedText.clear();

    ZControlBaseComponent::ZobjectInitialize();
    // A new dial from the library is not connected until it is bound and on line.
    zsetConnected(false);
    ZsetSize(dialWidth, dialHeight);
}

void ZControlDialComponent::ZobjectClone(ZBaseObject& target, bool deepCopy)
{
    ZControlBaseComponent::ZobjectClone(target, deepCopy);
    auto* dial = zcloneTargetAs<ZControlDialComponent>(target, "ZControlDialComponent");
    if (dial == nullptr)
        return;

    dial->dialType = dialType;
    dial->maxLabel = maxLabel;
    dial->minLabel = minLabel;
    dial->optionLabel = optionLabel;
    dial->radioLabel = radioLabel;
    dial->knobColour = knobColour;
    dial->railColour = railColour;
    dial->noTextInput = noTextInput;
    dial->remapOn = remapOn;
    dial->remapMaximum = remapMaximum;
    dial->remapMinimum = remapMinimum;
    dial->remapDecimals = remapDecimals;
    dial->remapUnit = remapUnit;
    dial->remappedText = remappedText;
}

bool ZControlDialComponent::ZloadXMLAttribute(const juce::XmlElement& element)
{
    namespace Keys = ZXMLKeys::ControlDialComponent;
    if (! ZControlBaseComponent::ZloadXMLAttribute(element))
        return false;

    dialType = ZreadIntAttribute(element, Keys::DIAL_TYPE, noType);
    maxLabel = element.getStringAttribute(Keys::MAX_LABEL);
    minLabel = element.getStringAttribute(Keys::MIN_LABEL);
    optionLabel = element.getStringAttribute(Keys::OPTION_LABEL);
    radioLabel = element.getStringAttribute(Keys::RADIO_LABEL);
    knobColour = element.getStringAttribute(Keys::KNOB_COLOR);
    railColour = element.getStringAttribute(Keys::RAIL_COLOR);
    noTextInput = ZxmlToBool(element.getStringAttribute(Keys::NO_TEXT_INPUT));
    remapOn = ZxmlToBool(element.getStringAttribute(Keys::CTL_REMAP));
    remapMaximum = ZreadDoubleAttribute(element, Keys::CTL_REMAP_MAX, 1.0);
    remapMinimum = ZreadDoubleAttribute(element, Keys::CTL_REMAP_MIN, 0.0);
    // The count builds a "%.nf" format: a negative one would make an invalid format and a huge one
    // a text of thousands of digits.
    remapDecimals = ZreadIntAttribute(element, Keys::CTL_REMAP_DEC, 0, 0, highestRemapDecimals);
    remapUnit = element.getStringAttribute(Keys::CTL_REMAP_UNIT);
    definitionName = element.getStringAttribute(Keys::DEF_NAME);

    if (dialType == noType && definitionName.isNotEmpty())
        for (size_t i = 0; i < dialDefinitionAliases.size(); ++i)
            if (definitionName == dialDefinitionAliases[i])
            {
                dialType = (int) i + 1;
                break;
            }
    return true;
}

bool ZControlDialComponent::ZwriteXMLAttribute(juce::OutputStream& stream, int contextA, int contextB)
{
    namespace Keys = ZXMLKeys::ControlDialComponent;
    const auto text = [&stream](const ZXMLKey& key, const juce::String& value)
    { return value.isEmpty() || ZwriteAttribute(stream, key, value); };

    return ZControlBaseComponent::ZwriteXMLAttribute(stream, contextA, contextB)
        && (dialType == noType || ZwriteAttribute(stream, Keys::DIAL_TYPE, dialType)) && text(Keys::MAX_LABEL, maxLabel)
        && text(Keys::MIN_LABEL, minLabel) && text(Keys::OPTION_LABEL, optionLabel)
        && text(Keys::RADIO_LABEL, radioLabel) && text(Keys::KNOB_COLOR, knobColour)
        && text(Keys::RAIL_COLOR, railColour) && (! noTextInput || ZwriteAttribute(stream, Keys::NO_TEXT_INPUT, true))
        && (! remapOn
            || (ZwriteAttribute(stream, Keys::CTL_REMAP, true)
                && ZwriteAttribute(stream, Keys::CTL_REMAP_MAX, remapMaximum)
                && ZwriteAttribute(stream, Keys::CTL_REMAP_MIN, remapMinimum)
                && ZwriteAttribute(stream, Keys::CTL_REMAP_DEC, remapDecimals)
                && text(Keys::CTL_REMAP_UNIT, remapUnit)))
        && (contextB == 0 || text(Keys::DEF_NAME, definitionName));
}

//==============================================================================
bool ZControlDialComponent::zremapApplies() const
{
    // With either range empty there is no mapping between them; the plain conversions stay usable.
    return remapOn && remapMaximum != remapMinimum && std::isfinite(remapMaximum - remapMinimum)
        && ZgetMaximum() != ZgetMinimum();
}

int ZControlDialComponent::zuserToRaw(double user) const
{
    // The ratio first: the product of two wide ranges would overflow before the division.
    const auto span = (double) ((juce::int64) ZgetMaximum() - ZgetMinimum());
    return ZSaturatingConversions::ZtruncateDecimalToInt32((user - remapMinimum) / (remapMaximum - remapMinimum) * span
                                                           + ZgetMinimum());
}

double ZControlDialComponent::zrawToUser(int rawValue) const
{
    const auto span = (double) ((juce::int64) ZgetMaximum() - ZgetMinimum());
    return ((double) rawValue - ZgetMinimum()) / span * (remapMaximum - remapMinimum) + remapMinimum;
}

juce::String ZControlDialComponent::zremapFormat(double value) const
{
    // Decimals are held to 0..10, so the longest text (a double near its limit) fits.
    char format[8];
    std::snprintf(format, sizeof(format), "%%.%df", juce::jlimit(0, highestRemapDecimals, remapDecimals));
    char text[400];
    std::snprintf(text, sizeof(text), format, value);
    return juce::String(text);
}

juce::String ZControlDialComponent::ZgetScaledValueText(int rawValue) const
{
    if (! zremapApplies())
        return ZControlBaseComponent::ZgetScaledValueText(rawValue);

    remappedText = zremapFormat(zrawToUser(rawValue)) + (ZgetShowUnit() ? remapUnit : juce::String());
    return remappedText;
}

juce::String ZControlDialComponent::ZgetCurrentValueText() const
{
    if (! zremapApplies())
        return ZControlBaseComponent::ZgetCurrentValueText();
    return ZgetScaledValueText(zintOf(ZgetCurrentValue()));
}

juce::var ZControlDialComponent::ZrealToRawValue(double real)
{
    if (! zremapApplies())
        return ZControlBaseComponent::ZrealToRawValue(real);
    return ZControlBaseComponent::ZrealToRawValue(ZvalueToDisplayReal(zuserToRaw(real)));
}

int ZControlDialComponent::ZrealToValueInRange(double real) const
{
    if (! zremapApplies())
        return ZControlBaseComponent::ZrealToValueInRange(real);
    // The base's check in full: its own call would convert the real value a second time through
    // this class.
    const int rawValue = ZControlBaseComponent::ZrealToValue(ZvalueToDisplayReal(zuserToRaw(real)));
    return rawValue < ZgetMinValue() || rawValue > ZgetMaxValue() ? ZgetCurrentRawValue() : rawValue;
}

int ZControlDialComponent::ZrealToValue(double real) const
{
    if (! zremapApplies())
        return ZControlBaseComponent::ZrealToValue(real);
    return ZControlBaseComponent::ZrealToValue(ZvalueToDisplayReal(zuserToRaw(real)));
}

double ZControlDialComponent::ZvalueToReal(int rawValue) const
{
    // Callers hand raw values in; a remapped dial answers with the number its text shows.
    if (! zremapApplies())
        return ZControlBaseComponent::ZvalueToReal(rawValue);
    return zrawToUser(rawValue);
}
