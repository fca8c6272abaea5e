#include "panels/ZControlMiniControls.h"

#include "app/ZNumberReading.h"
#include "app/ZTextUtilities.h"
#include "app/ZXMLFile.h"
#include "definitions/ZPanelVocabulary.h"
#include "dspdata/ZDSPParameterID.h"
#include "dspdata/ZQuarvinePanelConfig.h"
#include "model/ZObjectPropertySet.h"
#include "platform/ZThreadCheck.h"
#include "text/ZTextLookup.h"

namespace
{
void clearMiniRows(ZObjectPropertySet& properties, std::initializer_list<int> rows)
{
    for (const int row : rows)
        if (auto* slot = properties.ZgetSlot(row))
            slot->Zreset();
}
} // namespace

//==============================================================================
void ZControlMiniControlComponent::ZobjectInitialize()
{
    reverse = 0;
    ZControlBaseComponent::ZobjectInitialize();
}

void ZControlMiniControlComponent::ZobjectClone(ZBaseObject& target, bool deepCopy)
{
    ZControlBaseComponent::ZobjectClone(target, deepCopy);
    if (auto* mini = zcloneTargetAs<ZControlMiniControlComponent>(target, "ZControlMiniControlComponent"))
    {
        mini->reverse = reverse;
        mini->controllerId = controllerId;
        mini->miniLabel = miniLabel;
    }
}

bool ZControlMiniControlComponent::zloadMiniAttributes(const juce::XmlElement& element)
{
    namespace Keys = ZXMLKeys::ControlMiniControlComponent;
    if (! ZControlBaseComponent::ZloadXMLAttribute(element))
        return false;

    controllerId = ZreadIntegerAttribute<juce::uint8>(element, Keys::CONTROLLER_ID, 0);
    miniLabel = element.getStringAttribute(Keys::MINI_LABEL);
    return true;
}

bool ZControlMiniControlComponent::ZloadXMLAttribute(const juce::XmlElement& element)
{
    return zloadMiniAttributes(element);
}

bool ZControlMiniControlComponent::ZwriteXMLAttribute(juce::OutputStream& stream, int contextA, int contextB)
{
    namespace Keys = ZXMLKeys::ControlMiniControlComponent;
    return ZControlBaseComponent::ZwriteXMLAttribute(stream, contextA, contextB)
        && (controllerId == 0 || ZwriteAttribute(stream, Keys::CONTROLLER_ID, (int) controllerId))
        && (miniLabel.isEmpty() || ZwriteAttribute(stream, Keys::MINI_LABEL, miniLabel));
}

bool ZControlMiniControlComponent::zfillMiniRows(ZObjectPropertySet& properties, bool editable, bool interactive)
{
    if (! ZControlBaseComponent::ZfillPropertyList(properties, editable, interactive))
        return false;

    properties.ZsetProperty(labelRow, ! editable || ! interactive, miniLabel);
    // The controller shows no values, so it has no unit to show.
    clearMiniRows(properties, { showUnitRow });
    return true;
}

bool ZControlMiniControlComponent::ZfillPropertyList(ZObjectPropertySet& properties, bool editable, bool interactive)
{
    return zfillMiniRows(properties, editable, interactive);
}

bool ZControlMiniControlComponent::ZsetPropertyValue(int propertyId, const juce::var& value)
{
    ZASSERT_MESSAGE_THREAD();
    if (ZControlBaseComponent::ZsetPropertyValue(propertyId, value))
        return true;
    if (propertyId != labelRow)
        return false;

    miniLabel = value.toString();
    ZmarkModified(true);
    return true;
}

bool ZControlMiniControlComponent::ZwriteMiniPanelRecords(const juce::Array<juce::uint64>& deviceIds,
                                                          ZQuarvineMiniPanelConfig& image)
{
    if (ZgetParameterCount() == 0)
        return image.ZwriteUnboundRecord();

    bool allWritten = true;
    for (int i = 0; i < ZgetParameterCount(); ++i)
    {
        auto* parameter = ZgetParameter(i);
        ZMiniPanelRecord record;
        record.deviceId = (juce::uint64) parameter->ZgetDeviceID();
        record.moduleId = parameter->ZgetModuleID();
        record.moduleType = parameter->ZgetModuleType();
        record.moduleName = parameter->ZgetModuleName();
        record.channel = parameter->ZgetChannelID();
        record.aux = parameter->ZgetAuxID();
        record.parameter = parameter->ZgetParamID();
        // The control's effective limits already hold the definition's, so the writer need not.
        record.maximum = ZgetMaxValue();
        record.minimum = ZgetMinValue();
        record.step = ZgetStep();
        record.value = ZgetValue();
        record.controllerId = controllerId;
        record.reverse = reverse != 0;
        allWritten =
            image.ZwriteRecords(record, ZisToAllDevices() ? deviceIds : juce::Array<juce::uint64>()) && allWritten;
    }
    return allWritten;
}

juce::String ZControlMiniControlComponent::ZgetMiniControlName() const
{
    return miniLabel.isNotEmpty() ? miniLabel : "#" + juce::String((int) ZgetCompID());
}

//==============================================================================
bool ZControlMiniButtonComponent::ZloadXMLAttribute(const juce::XmlElement& element)
{
    namespace Keys = ZXMLKeys::ControlMiniButtonComponent;
    if (! zloadMiniAttributes(element))
        return false;

    reverse = ZreadIntegerAttribute<juce::uint8>(element, Keys::REVERSE, 0);
    asAction = ZxmlToBool(element.getStringAttribute(Keys::AS_ACTION));
    return true;
}

bool ZControlMiniButtonComponent::ZwriteXMLAttribute(juce::OutputStream& stream, int contextA, int contextB)
{
    namespace Keys = ZXMLKeys::ControlMiniButtonComponent;
    return ZControlMiniControlComponent::ZwriteXMLAttribute(stream, contextA, contextB)
        && (reverse == 0 || ZwriteAttribute(stream, Keys::REVERSE, (int) reverse))
        && (! asAction || ZwriteAttribute(stream, Keys::AS_ACTION, true));
}

bool ZControlMiniButtonComponent::ZfillPropertyList(ZObjectPropertySet& properties, bool editable, bool interactive)
{
    if (! zfillMiniRows(properties, editable, interactive))
        return false;

    const bool readOnly = ! editable || ! interactive;
    properties.ZsetProperty(invertRow, readOnly, reverse == 1);
    properties.ZsetProperty(switchingRow, readOnly, ZgetUIText(asAction ? actionText : toggleText));
    if (auto* slot = properties.ZgetSlot(switchingRow))
        slot->ZsetChoices({ ZgetUIText(toggleText), ZgetUIText(actionText) }, { 0, 1 });

    if (asAction)
    {
        const auto texts = ZgetValueListTexts();
        const auto valueText = ZgetValueText(ZgetValue());
        if (texts.isEmpty())
        {
            properties.ZsetProperty(actionValueTextRow, readOnly, valueText);
        }
        else
        {
            properties.ZsetProperty(actionValueChoiceRow, readOnly, valueText);
            if (auto* slot = properties.ZgetSlot(actionValueChoiceRow))
                slot->ZsetChoices(texts, ZgetValueListIDs());
        }
    }

    // A key sends one value; the range rows would only mislead.
    clearMiniRows(properties, { maximumRow, minimumRow, stepRow });
    return true;
}

void ZControlMiniButtonComponent::ZsetAsAction(bool action)
{
    ZASSERT_MESSAGE_THREAD();
    asAction = action;
}

bool ZControlMiniButtonComponent::setActionValue(int value)
{
    if (value == ZgetValue())
        return false;

    ZsetValue(value);
    ZmarkModified(true);
    return true;
}

bool ZControlMiniButtonComponent::ZsetPropertyValue(int propertyId, const juce::var& value)
{
    ZASSERT_MESSAGE_THREAD();
    if (ZControlMiniControlComponent::ZsetPropertyValue(propertyId, value))
        return true;

    switch (propertyId)
    {
        case actionValueTextRow:
        {
            const auto text = value.toString();
            if (! ZisDecimalText(text))
                return false;
            double real = 0.0;
            ZparseReal(text.toStdString(), real);
            return setActionValue(ZrealToValueInRange(real));
        }
        case actionValueChoiceRow:
        {
            const int index = ZgetValueListTexts().indexOf(value.toString());
            const auto ids = ZgetValueListIDs();
            if (index < 0 || index >= ids.size() || ids[index] <= 0)
                return false;
            return setActionValue(ids[index] - 1);
        }
        case switchingRow:
        {
            // The item, not the text: two choices translated alike must not switch the wrong way.
            const int item = ZfindUITextChoice(value, { toggleText, actionText }, { 0, 1 });
            if (item < 0)
                return false;
            const bool action = item == 1;
            if (action == asAction)
                return false;
            asAction = action;
            ZsetValue(asAction ? ZgetMinValue() : noValue);
            ZmarkModified(true);
            return true;
        }
        case invertRow:
            reverse = (bool) value ? 1 : 0;
            ZmarkModified(true);
            return true;
        default:
            return false;
    }
}

//==============================================================================
void ZControlCANControlComponent::ZobjectClone(ZBaseObject& target, bool deepCopy)
{
    ZControlBaseComponent::ZobjectClone(target, deepCopy);
    if (auto* can = zcloneTargetAs<ZControlCANControlComponent>(target, "ZControlCANControlComponent"))
        can->controlId = controlId;
}

bool ZControlCANControlComponent::ZloadXMLAttribute(const juce::XmlElement& element)
{
    if (! ZControlBaseComponent::ZloadXMLAttribute(element))
        return false;

    controlId = ZreadIntegerAttribute<juce::uint8>(element, ZXMLKeys::ControlCANControlComponent::CONTROL_ID, 0);
    return true;
}

bool ZControlCANControlComponent::ZwriteXMLAttribute(juce::OutputStream& stream, int contextA, int contextB)
{
    return ZControlBaseComponent::ZwriteXMLAttribute(stream, contextA, contextB)
        && (controlId == 0
            || ZwriteAttribute(stream, ZXMLKeys::ControlCANControlComponent::CONTROL_ID, (int) controlId));
}

bool ZControlCANControlComponent::ZfillPropertyList(ZObjectPropertySet& properties, bool editable, bool interactive)
{
    if (! ZControlBaseComponent::ZfillPropertyList(properties, editable, interactive))
        return false;

    clearMiniRows(properties, { showUnitRow });
    return true;
}
