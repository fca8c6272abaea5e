#include "panels/ZControlDialComponent.h"

#include "app/ZLog.h"
#include "model/ZObjectPropertySet.h"
#include "platform/ZThreadCheck.h"

namespace
{
/** A radio list longer than this would be no list a user could choose from; the sheet would only
    stall building it. */
constexpr juce::int64 dialRowMostRadioItems = 4096;
} // namespace

void ZControlDialComponent::zradioItems(juce::StringArray& texts, juce::Array<int>& values) const
{
    const juce::int64 lowest = ZgetMinValue(), highest = ZgetMaxValue(), step = ZgetStep();
    // A step of 0 or below never gets from one item to the next: such a list has one item.
    juce::int64 count = step > 0 && highest > lowest ? (highest - lowest) / step : 0;
    if (count >= dialRowMostRadioItems)
    {
        ZwriteLogString(ZLOG_WARNING,
                        "ZControlDialComponent: radio list cut to " + juce::String(dialRowMostRadioItems) + " items of "
                            + juce::String(count + 1));
        count = dialRowMostRadioItems - 1;
    }
    for (juce::int64 i = count; i >= 0; --i)
    {
        const auto v = (int) (lowest + i * juce::jmax<juce::int64>(step, 0));
        texts.add(ZgetValueText(v) + " (" + juce::String(v) + ")");
        values.add(v);
    }
}

void ZControlDialComponent::zfillRadioRows(ZObjectPropertySet& properties, bool locked) const
{
    const int value = ZgetValue();
    // Names of values below zero are listed as the definition gives them, not as radio items.
    if (ZgetValueListTexts().isEmpty() || ZgetMinValue() < 0)
    {
        zfillActionValueRow(properties, locked, ZgetScaledValueText(value));
    }
    else
    {
        juce::StringArray texts;
        juce::Array<int> values, ids;
        zradioItems(texts, values);
        for (const int v : values)
            ids.add(v + 1);
        properties.ZsetProperty(actionValueChoiceRow, locked, ZgetValueText(value) + " (" + juce::String(value) + ")");
        if (auto* slot = properties.ZgetSlot(actionValueChoiceRow))
            slot->ZsetChoices(texts, ids);
    }
    properties.ZsetProperty(radioLabelRow, locked, radioLabel);
}

bool ZControlDialComponent::ZfillPropertyList(ZObjectPropertySet& properties, bool editable, bool interactive)
{
    if (! ZControlBaseComponent::ZfillPropertyList(properties, editable, interactive))
        return false;

    const bool sheetLocked = ! editable || ! interactive;
    const bool locked = sheetLocked || ! ZisEditable();

    properties.ZsetProperty(dialTypeRow, locked, dialType);
    if (auto* slot = properties.ZgetSlot(dialTypeRow))
        slot->ZsetChoices(ZgetDialTypeLabels(), ZgetDialTypeOrder());
    if (dialType != radioList)
    {
        properties.ZsetProperty(maximumLabelRow, locked, maxLabel);
        properties.ZsetProperty(minimumLabelRow, locked, minLabel);
    }
    if (dialType != optionBox && dialType != radioList)
        properties.ZsetProperty(noTextInputRow, locked, noTextInput);
    if (ZisCustomType())
    {
        properties.ZsetProperty(knobColourRow, locked, knobColour);
        properties.ZsetProperty(railColourRow, locked, railColour);
    }
    // Only parameters without a definition need their option texts written out.
    const int kind = ZgetKind();
    if (dialType == optionBox && kind >= thirdPartyKind && kind <= luaDriverKind)
        properties.ZsetProperty(optionLabelRow, locked, optionLabel);
    if (dialType == radioList)
        zfillRadioRows(properties, locked);

    if (remapOn)
    {
        properties.ZsetProperty(remapMaximumRow, sheetLocked, zremapFormat(remapMaximum));
        properties.ZsetProperty(remapMinimumRow, sheetLocked, zremapFormat(remapMinimum));
        properties.ZsetProperty(remapDecimalsRow, sheetLocked, remapDecimals + 1);
        properties.ZsetProperty(remapUnitRow, sheetLocked, remapUnit);
    }
    return true;
}

//==============================================================================
bool ZControlDialComponent::zsetText(juce::String& field, const juce::String& text)
{
    if (field == text)
        return false;
    field = text;
    ZmarkModified(true);
    return true;
}

bool ZControlDialComponent::zsetRemapLimit(const juce::var& value, bool upper)
{
    double number = 0.0;
    if (! zreadSheetNumber(value, number))
        return false;
    double& limit = upper ? remapMaximum : remapMinimum;
    // An empty or reversed user range would leave no mapping to show values with.
    if (number == limit || (upper ? number <= remapMinimum : number >= remapMaximum))
        return false;
    limit = number;
    ZmarkModified(true);
    return true;
}

bool ZControlDialComponent::zsetRadioValue(int propertyId, const juce::var& value)
{
    if (propertyId == actionValueTextRow || ZgetMinValue() < 0)
        return zsetActionValueRow(propertyId, value);
    if (ZgetValueListTexts().isEmpty())
        return false;

    const auto chosen = value.toString();
    juce::StringArray texts;
    juce::Array<int> values;
    zradioItems(texts, values);
    bool found = false;
    for (int i = 0; i < texts.size(); ++i)
        if (texts[i] == chosen)
        {
            ZsetValue(values[i]);
            found = true;
        }
    if (found)
        ZmarkModified(true);
    return found;
}

bool ZControlDialComponent::ZsetPropertyValue(int propertyId, const juce::var& value)
{
    ZASSERT_MESSAGE_THREAD();
    if (ZControlBaseComponent::ZsetPropertyValue(propertyId, value))
        return true;

    switch (propertyId)
    {
        case dialTypeRow:
        {
            const int type = (int) value;
            if (type == dialType)
                return false;
            dialType = type;
            ZmarkModified(true);
            return true;
        }
        case maximumLabelRow:
            return zsetText(maxLabel, value.toString());
        case minimumLabelRow:
            return zsetText(minLabel, value.toString());
        case optionLabelRow:
            return zsetText(optionLabel, value.toString());
        case radioLabelRow:
            return zsetText(radioLabel, value.toString());
        case knobColourRow:
        case railColourRow:
        {
            // The sheet's colour list offers "DEFAULT" for the look's own colour.
            const auto text = value.toString() == "DEFAULT" ? juce::String() : value.toString();
            return zsetText(propertyId == knobColourRow ? knobColour : railColour, text);
        }
        case noTextInputRow:
            if ((bool) value == noTextInput)
                return false;
            noTextInput = (bool) value;
            ZmarkModified(true);
            return true;
        case actionValueTextRow:
        case actionValueChoiceRow:
            return zsetRadioValue(propertyId, value);
        case remapMaximumRow:
            return zsetRemapLimit(value, true);
        case remapMinimumRow:
            return zsetRemapLimit(value, false);
        case remapDecimalsRow:
        {
            const int decimals = (int) value - 1;
            if (decimals < 0 || decimals > highestRemapDecimals)
            {
                ZwriteLogString(ZLOG_WARNING,
                                "ZControlDialComponent::ZsetPropertyValue: Decimal count refused: " + value.toString());
                return false;
            }
            if (decimals == remapDecimals)
                return false;
            remapDecimals = decimals;
            ZmarkModified(true);
            return true;
        }
        case remapUnitRow:
            return zsetText(remapUnit, value.toString());
        default:
            return false;
    }
}
