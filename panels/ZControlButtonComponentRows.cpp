#include "panels/ZControlButtonComponent.h"

#include "model/ZObjectPropertySet.h"
#include "platform/ZThreadCheck.h"

bool ZControlButtonComponent::ZfillPropertyList(ZObjectPropertySet& properties, bool editable, bool interactive)
{
    if (! ZControlBaseComponent::ZfillPropertyList(properties, editable, interactive))
        return false;

    const bool locked = ! editable || ! interactive || ! ZisEditable();
    const auto group = ZgetGroup(buttonType);

    properties.ZsetProperty(buttonTypeRow, locked, buttonType);
    if (auto* slot = properties.ZgetSlot(buttonTypeRow))
        slot->ZsetChoices(ZgetButtonTypeLabels(), ZgetButtonTypeOrder());

    if (ZhasOnImage(buttonType))
        properties.ZsetProperty(onImageRow, locked, onPicture.ZgetName());
    if (ZhasOffImage(buttonType))
    {
        properties.ZsetProperty(offImageRow, locked, offPicture.ZgetName());
    }
    else
    {
        if (group == Group::toggle || group == Group::momentary)
            properties.ZsetProperty(onLabelRow, locked, onLabel);
        properties.ZsetProperty(offLabelRow, locked, offLabel);
    }

    properties.ZsetProperty(invertRow, locked, reversed);
    if (group == Group::action)
        zfillActionValueRow(properties, locked, ZgetValueText(ZgetValue()));

    const bool coloured = buttonType == colourToggleButton || buttonType == roundToggleButton
        || buttonType == customToggleButton || buttonType == roundMomentaryButton
        || buttonType == customMomentaryButton;
    if (coloured)
        properties.ZsetProperty(offColourRow, locked, offColour);

    if (group == Group::momentary)
    {
        properties.ZsetProperty(holdTimeRow, locked, minHoldTime);
        properties.ZsetProperty(repeatTimeRow, locked, repeatTime);
    }
    return true;
}

//==============================================================================
bool ZControlButtonComponent::zacceptEdit()
{
    ZmarkModified(true);
    return true;
}

bool ZControlButtonComponent::zsetButtonType(int type)
{
    if (type == buttonType)
        return false;

    const bool wasAction = ZisActionType(buttonType);
    if (ZisActionType(type))
    {
        // A push button sends one fixed value: it starts at the lowest value the parameter takes,
        // and the range of a toggle no longer applies.
        if (! wasAction)
            ZsetValue(ZgetMinValue());
        buttonType = type;
        zresetRange();
        zsetRepeatSend(true);
    }
    else
    {
        if (wasAction)
            ZsetValue(noValue);
        buttonType = type;
        zsetRepeatSend(false);
    }
    return zacceptEdit();
}

bool ZControlButtonComponent::zsetImageName(ZPanelPicture& picture, const juce::String& newName)
{
    picture.ZsetName(newName);
    picture.ZsetPending(true);
    return zacceptEdit();
}

bool ZControlButtonComponent::ZsetPropertyValue(int propertyId, const juce::var& value)
{
    ZASSERT_MESSAGE_THREAD();
    if (ZControlBaseComponent::ZsetPropertyValue(propertyId, value))
        return true;

    switch (propertyId)
    {
        case buttonTypeRow:
            return zsetButtonType(zintOf(value));
        // A label set again is taken: the sheet also sends it to confirm an edit.
        case onLabelRow:
            onLabel = value.toString();
            return zacceptEdit();
        case offLabelRow:
            offLabel = value.toString();
            return zacceptEdit();
        case onImageRow:
            return zsetImageName(onPicture, value.toString());
        case offImageRow:
            return zsetImageName(offPicture, value.toString());
        case offColourRow:
            offColour = zcolourFromSheet(value);
            return zacceptEdit();
        case invertRow:
            reversed = (bool) value;
            return zacceptEdit();
        case actionValueTextRow:
        case actionValueChoiceRow:
            return zsetActionValueRow(propertyId, value);
        case holdTimeRow:
        {
            const int holdTime = zintOf(value);
            if (holdTime == minHoldTime)
                return false;
            // Shorter presses would not reach a device that polls its inputs.
            minHoldTime = juce::jmax(shortestHoldTime, holdTime);
            return zacceptEdit();
        }
        case repeatTimeRow:
            if (zintOf(value) == repeatTime)
                return false;
            repeatTime = zintOf(value);
            return zacceptEdit();
        default:
            return false;
    }
}
