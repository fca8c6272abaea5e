#include "panels/ZControlZWallControlComponent.h"

#include "app/ZLog.h"
#include "app/ZMemoryBlockText.h"
#include "app/ZNumberReading.h"
#include "app/ZXMLFile.h"
#include "definitions/ZPanelVocabulary.h"
#include "model/ZObjectPropertySet.h"
#include "platform/ZThreadCheck.h"
#include "text/ZTextLookup.h"

#include <array>

namespace
{
namespace WallKeys = ZXMLKeys::ControlZWallControlComponent;

using Wall = ZControlZWallControlComponent;

struct Choice
{
    const char* label;
    int value;
};

// "None" is listed but refused when chosen: a key always does something on the panel.
constexpr std::array<Choice, 6> wallControlTypes { {
    { "None", Wall::noAction + 1 },
    { "Toggle Button", Wall::toggleAction + 1 },
    { "Momentary ON/OFF Button", Wall::momentaryAction + 1 },
    { "Action Button", Wall::actionButton + 1 },
    { "Slider", Wall::sliderAction + 1 },
    { "Selection List", Wall::selectionList + 1 },
} };

constexpr std::array<Choice, 6> timeouts { {
    { "Default", Wall::defaultTimeoutChoice },
    { "1 hour", 1 },
    { "4 hours", 4 },
    { "8 hours", 8 },
    { "12 hours", 12 },
    { "Never", -1 },
} };

template <size_t size>
juce::StringArray labelsOf(const std::array<Choice, size>& choices)
{
    juce::StringArray labels;
    for (const auto& choice : choices)
        labels.add(choice.label);
    return labels;
}

template <size_t size>
juce::Array<int> valuesOf(const std::array<Choice, size>& choices)
{
    juce::Array<int> values;
    for (const auto& choice : choices)
        values.add(choice.value);
    return values;
}

constexpr int labelEmptyMessage = 474;
constexpr int labelTooLongMessage = 473;
constexpr int selectionTooLongMessage = 425;

bool sendsEveryPress(int actionType)
{
    return actionType == Wall::actionButton;
}

// The framework's copy of an empty block hands memcpy a null pointer.
void copyBytes(juce::MemoryBlock& target, const juce::MemoryBlock& source)
{
    if (source.isEmpty())
        target.reset();
    else
        target = source;
}

void clearRows(ZObjectPropertySet& properties, std::initializer_list<int> rows)
{
    for (const int row : rows)
        if (auto* slot = properties.ZgetSlot(row))
            slot->Zreset();
}
} // namespace

//==============================================================================
juce::StringArray ZControlZWallControlComponent::ZgetWallControlTypeLabels()
{
    return labelsOf(wallControlTypes);
}

juce::Array<int> ZControlZWallControlComponent::ZgetWallControlTypeValues()
{
    return valuesOf(wallControlTypes);
}

juce::StringArray ZControlZWallControlComponent::ZgetTimeoutLabels()
{
    return labelsOf(timeouts);
}

juce::Array<int> ZControlZWallControlComponent::ZgetTimeoutValues()
{
    return valuesOf(timeouts);
}

juce::StringArray ZControlZWallControlComponent::ZsplitOptionText(const juce::String& text)
{
    juce::StringArray tokens;
    if (text.isEmpty())
        return tokens;

    // A quote left open keeps the rest of the text in one token.
    bool quoted = false;
    auto tokenStart = text.getCharPointer();
    for (auto p = text.getCharPointer(); ! p.isEmpty(); ++p)
    {
        const auto c = *p;
        if (c == '\'')
            quoted = ! quoted;
        else if (c == ',' && ! quoted)
        {
            tokens.add(juce::String(tokenStart, p));
            tokenStart = p + 1;
        }
    }
    tokens.add(juce::String(tokenStart));
    return tokens;
}

//==============================================================================
void ZControlZWallControlComponent::ZobjectInitialize()
{
    controllerId = 0;
    wallLabel.clear();
    reverse = 0;
    actionType = noAction;
    onText.clear();
    offText.clear();
    options.clear();
    advance = false;
    labelImage = false;
    imageName.clear();
    imageData.reset();
    sliderTimeout = 0;
    ZControlBaseComponent::ZobjectInitialize();
}

void ZControlZWallControlComponent::ZobjectClone(ZBaseObject& target, bool deepCopy)
{
    ZControlBaseComponent::ZobjectClone(target, deepCopy);
    auto* key = zcloneTargetAs<ZControlZWallControlComponent>(target, "ZControlZWallControlComponent");
    if (key == nullptr || key == this)
        return;

    key->controllerId = controllerId;
    key->wallLabel = wallLabel;
    key->reverse = reverse;
    key->actionType = actionType;
    key->onText = onText;
    key->offText = offText;
    key->options = options;
    key->advance = advance;
    key->labelImage = labelImage;
    key->imageName = imageName;
    copyBytes(key->imageData, imageData);
    key->sliderTimeout = sliderTimeout;
    key->zsetRepeatSend(sendsEveryPress(actionType));
}

bool ZControlZWallControlComponent::ZloadXMLAttribute(const juce::XmlElement& element)
{
    if (! ZControlBaseComponent::ZloadXMLAttribute(element))
        return false;

    controllerId = ZreadIntegerAttribute<juce::uint8>(element, WallKeys::CONTROLLER_ID, 0);
    wallLabel = element.getStringAttribute(WallKeys::ZWALL_LABEL);
    reverse = ZreadIntegerAttribute<juce::uint8>(element, WallKeys::REVERSE, 0);
    actionType = ZreadIntAttribute(element, WallKeys::ACTION_TYPE, noAction);
    onText = element.getStringAttribute(WallKeys::TOGGLE_ON_TEXT);
    offText = element.getStringAttribute(WallKeys::TOGGLE_OFF_TEXT);
    advance = ZxmlToBool(element.getStringAttribute(WallKeys::ADVANCE));
    options = ZsplitOptionText(element.getStringAttribute(WallKeys::OPT_STR));
    labelImage = ZxmlToBool(element.getStringAttribute(WallKeys::LABEL_IMAGE));
    imageName = element.getStringAttribute(WallKeys::IMAGE);

    imageData.reset();
    const auto imageText = element.getStringAttribute(WallKeys::IMAGE_DATA);
    if (imageText.isNotEmpty())
    {
        juce::MemoryBlock bytes;
        if (ZMemoryBlockText::ZreadMemoryBlockText(imageText, bytes,
                                                   "ZControlZWallControlComponent::ZloadXMLAttribute"))
            imageData = std::move(bytes);
    }

    sliderTimeout = ZreadIntAttribute(element, WallKeys::SLIDER_TIMEOUT, 0);
    zsetRepeatSend(sendsEveryPress(actionType));
    return true;
}

bool ZControlZWallControlComponent::ZwriteXMLAttribute(juce::OutputStream& stream, int contextA, int contextB)
{
    const auto text = [&stream](const ZXMLKey& key, const juce::String& value)
    { return value.isEmpty() || ZwriteAttribute(stream, key, value); };

    // Commas are not escaped, so the options escaped one by one and joined are the joined text
    // escaped once.
    return ZControlBaseComponent::ZwriteXMLAttribute(stream, contextA, contextB)
        && (controllerId == 0 || ZwriteAttribute(stream, WallKeys::CONTROLLER_ID, (int) controllerId))
        && text(WallKeys::ZWALL_LABEL, wallLabel) && (reverse != 1 || ZwriteAttribute(stream, WallKeys::REVERSE, 1))
        && (actionType == noAction || ZwriteAttribute(stream, WallKeys::ACTION_TYPE, actionType))
        && text(WallKeys::TOGGLE_ON_TEXT, onText) && text(WallKeys::TOGGLE_OFF_TEXT, offText)
        && (! advance || ZwriteAttribute(stream, WallKeys::ADVANCE, true))
        && (! labelImage || ZwriteAttribute(stream, WallKeys::LABEL_IMAGE, true)) && text(WallKeys::IMAGE, imageName)
        && (imageData.isEmpty() || ZwriteAttribute(stream, WallKeys::IMAGE_DATA, ZMemoryBlockText::ZtoText(imageData)))
        && (sliderTimeout == 0 || ZwriteAttribute(stream, WallKeys::SLIDER_TIMEOUT, sliderTimeout))
        && (options.isEmpty() || ZwriteAttribute(stream, WallKeys::OPT_STR, options.joinIntoString(",")));
}

//==============================================================================
juce::StringArray ZControlZWallControlComponent::ZgetValueListTexts() const
{
    return ZgetKind() == genericKind ? options : ZControlBaseComponent::ZgetValueListTexts();
}

juce::String ZControlZWallControlComponent::ZgetValueText(int rawValue) const
{
    if (ZgetKind() == genericKind)
    {
        const int lowest = ZgetControlMinimum(), highest = ZgetControlMaximum(), step = ZgetControlStep();
        if (step > 0 && lowest <= rawValue && rawValue <= highest)
        {
            // In 64 bits: an unset range spans more than an int holds.
            const auto index = ((juce::int64) rawValue - lowest) / step;
            if (index < options.size())
                return options[(int) index];
        }
    }
    return ZControlBaseComponent::ZgetValueText(rawValue);
}

juce::String ZControlZWallControlComponent::ZgetScaledValueText(int rawValue) const
{
    if (ZgetKind() != genericKind)
        return ZControlBaseComponent::ZgetScaledValueText(rawValue);
    return ZgetValueText(ZrealToValueInRange(ZvalueToDisplayReal(rawValue)));
}

//==============================================================================
bool ZControlZWallControlComponent::ZcheckSelectionListSize(int type, juce::String& message) const
{
    if (type != selectionList)
        return true;

    const juce::int64 highest = ZgetMaxValue(), lowest = ZgetMinValue(), step = ZgetStep();
    const juce::int64 count = step > 0 ? (highest - lowest) / step + 1 : 1;
    if (count <= maximumSelectionValues)
        return true;

    message = ZgetMessageText(selectionTooLongMessage) + juce::String(maximumSelectionValues);
    return false;
}

void ZControlZWallControlComponent::ZsetWallLabel(const juce::String& text)
{
    ZASSERT_MESSAGE_THREAD();
    wallLabel = text;
}

void ZControlZWallControlComponent::ZsetActionType(int type)
{
    ZASSERT_MESSAGE_THREAD();
    actionType = type;
    zsetRepeatSend(sendsEveryPress(type));
}

void ZControlZWallControlComponent::ZsetOptionList(const juce::String& text)
{
    ZASSERT_MESSAGE_THREAD();
    options = ZsplitOptionText(text);
}

void ZControlZWallControlComponent::ZsetImageName(const juce::String& name)
{
    ZASSERT_MESSAGE_THREAD();
    imageName = name;
    ZmarkModified(true);
}

void ZControlZWallControlComponent::ZsetLabelImage(bool flag)
{
    ZASSERT_MESSAGE_THREAD();
    labelImage = flag;
    ZmarkModified(true);
}

void ZControlZWallControlComponent::ZsetImageData(const juce::MemoryBlock& bytes)
{
    ZASSERT_MESSAGE_THREAD();
    copyBytes(imageData, bytes);
}

//==============================================================================
bool ZControlZWallControlComponent::ZfillPropertyList(ZObjectPropertySet& properties, bool editable, bool interactive)
{
    if (! ZControlBaseComponent::ZfillPropertyList(properties, editable, interactive))
        return false;

    const bool locked = ! editable || ! interactive;
    // The panel shows no units.
    clearRows(properties, { showUnitRow });

    if (ZgetParameterCount() > 0)
    {
        properties.ZsetProperty(wallControlTypeRow, locked, actionType + 1);
        if (auto* slot = properties.ZgetSlot(wallControlTypeRow))
            slot->ZsetChoices(ZgetWallControlTypeLabels(), ZgetWallControlTypeValues());
        properties.ZsetProperty(advanceModeRow, locked, advance);
    }

    if (actionType == sliderAction)
    {
        properties.ZsetProperty(timeoutRow, locked, sliderTimeout == 0 ? defaultTimeoutChoice : sliderTimeout);
        if (auto* slot = properties.ZgetSlot(timeoutRow))
            slot->ZsetChoices(ZgetTimeoutLabels(), ZgetTimeoutValues());
    }
    else
    {
        // Only a slider moves through the range.
        clearRows(properties, { maximumRow, minimumRow, stepRow });
    }

    if (actionType == toggleAction || actionType == momentaryAction)
    {
        properties.ZsetProperty(invertRow, locked, reverse == 1);
        properties.ZsetProperty(onLabelRow, locked, onText);
        properties.ZsetProperty(offLabelRow, locked, offText);
    }

    if (actionType == actionButton)
        zfillActionValueRow(properties, locked, ZgetValueText(ZgetValue()));
    return true;
}

bool ZControlZWallControlComponent::zacceptEdit()
{
    ZmarkModified(true);
    return true;
}

bool ZControlZWallControlComponent::ZcheckWallLabel(const juce::String& text)
{
    // Characters, not bytes: the panel shows ten characters of any script.
    if (text.isEmpty())
    {
        ZshowInvalidPropertyWarning(ZgetMessageText(labelEmptyMessage));
        return false;
    }
    if (text.length() > maximumLabelLength)
    {
        ZshowInvalidPropertyWarning(ZgetMessageText(labelTooLongMessage) + juce::String(maximumLabelLength));
        return false;
    }
    return true;
}

bool ZControlZWallControlComponent::zsetLabelRow(const juce::String& text)
{
    if (! ZcheckWallLabel(text))
        return false;
    wallLabel = text;
    return zacceptEdit();
}

bool ZControlZWallControlComponent::zsetActionTypeRow(int listValue)
{
    // Only the list's own entries: a stray number would give the key a type the panel lacks.
    if (! ZgetWallControlTypeValues().contains(listValue))
        return false;

    const int type = listValue - 1;
    juce::String message;
    if (! ZcheckSelectionListSize(type, message))
    {
        ZshowInvalidPropertyWarning(message);
        return false;
    }
    if (type == noAction || type == actionType)
        return false;

    actionType = type;
    ZsetValue(type == actionButton ? ZgetMinValue() : noValue);
    // An action key edited in the sheet sends every press at once, as it will once saved and read.
    zsetRepeatSend(sendsEveryPress(type));
    return zacceptEdit();
}

bool ZControlZWallControlComponent::ZsetPropertyValue(int propertyId, const juce::var& value)
{
    ZASSERT_MESSAGE_THREAD();
    if (ZControlBaseComponent::ZsetPropertyValue(propertyId, value))
        return true;

    switch (propertyId)
    {
        case actionValueTextRow:
        case actionValueChoiceRow:
            return zsetActionValueRow(propertyId, value);
        case invertRow:
            reverse = (bool) value ? 1 : 0;
            return zacceptEdit();
        case labelRow:
            return zsetLabelRow(value.toString());
        case onLabelRow:
            onText = value.toString();
            return zacceptEdit();
        case offLabelRow:
            offText = value.toString();
            return zacceptEdit();
        case wallControlTypeRow:
            return zsetActionTypeRow(zintOf(value));
        case timeoutRow:
        {
            const int choice = zintOf(value);
            sliderTimeout = choice == defaultTimeoutChoice ? 0 : choice;
            return zacceptEdit();
        }
        case advanceModeRow:
            advance = (bool) value;
            return zacceptEdit();
        default:
            return false;
    }
}
