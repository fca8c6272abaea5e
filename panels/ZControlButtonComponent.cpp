#include "panels/ZControlButtonComponent.h"

#include "app/ZNumberReading.h"
#include "app/ZXMLFile.h"
#include "definitions/ZPanelVocabulary.h"
#include "platform/ZThreadCheck.h"

#include <array>

namespace
{
namespace ButtonKeys = ZXMLKeys::ControlButtonComponent;

const ZPanelPicture::Keys offPictureKeys { ButtonKeys::BUTTON_IMG_NAME, ButtonKeys::BUTTON_IMG_DATA,
                                           ButtonKeys::IMG_SYS };
const ZPanelPicture::Keys onPictureKeys { ButtonKeys::BUTTON_ON_IMG_NAME, ButtonKeys::BUTTON_ON_IMG_DATA,
                                          ButtonKeys::ON_IMG_SYS };

struct ButtonTypeInfo
{
    int type;
    const char* sheetLabel;
    const char* webType;
    ZControlButtonComponent::Group group;
    int pictures; // 0 none, 1 the off picture, 2 off and on
};

using ButtonGroup = ZControlButtonComponent::Group;

// The sheet lists the push kinds first, then the toggle kinds, then the momentary ones. Colour and
// round push buttons share the toggle kinds' page widgets, which tell them apart by their action
// value.
constexpr std::array<ButtonTypeInfo, 13> buttonTypeInfos { {
    { 1, "Push/Action Button", "ActionButton", ButtonGroup::action, 0 },
    { 2, "Colour Push/Action Button", "ToggleColorButton", ButtonGroup::action, 0 },
    { 3, "Round Colour Push/Action Button", "ToggleRoundButton", ButtonGroup::action, 0 },
    { 7, "Image Push/Action Button", "ActionImageButton", ButtonGroup::action, 1 },
    { 9, "Custom Push/Action Button", "ActionSimpleButton", ButtonGroup::action, 0 },
    { 4, "Toggle Button", "ToggleButton", ButtonGroup::toggle, 0 },
    { 5, "Colour Toggle Button", "ToggleColorButton", ButtonGroup::toggle, 0 },
    { 6, "Round Colour Toggle Button", "ToggleRoundButton", ButtonGroup::toggle, 0 },
    { 8, "Image Toggle Button", "ToggleImageButton", ButtonGroup::toggle, 2 },
    { 10, "Custom Toggle Button", "ToggleSimpleButton", ButtonGroup::toggle, 0 },
    { 11, "Round Colour Momentary ON/OFF Button", "ToggleRoundButton", ButtonGroup::momentary, 0 },
    { 12, "Image Momentary ON/OFF Button", "MomentaryImageButton", ButtonGroup::momentary, 2 },
    { 13, "Custom Momentary ON/OFF Button", "MomentarySimpleButton", ButtonGroup::momentary, 0 },
} };

/** Library definitions older than the type attribute name their kind instead; position + 1 is the
    type. The later kinds never had such a name. */
constexpr std::array<const char*, 6> buttonDefinitionAliases { "ActionButton",      "ActionColourButton",
                                                               "ActionRoundButton", "ToggleButton",
                                                               "ToggleColorButton", "ToggleRoundButton" };

const ButtonTypeInfo* buttonTypeInfo(int type)
{
    for (const auto& info : buttonTypeInfos)
        if (info.type == type)
            return &info;
    return nullptr;
}
} // namespace

//==============================================================================
ZControlButtonComponent::Group ZControlButtonComponent::ZgetGroup(int type)
{
    const auto* info = buttonTypeInfo(type);
    return info != nullptr ? info->group : Group::none;
}

juce::String ZControlButtonComponent::ZgetWebTypeName(int type)
{
    const auto* info = buttonTypeInfo(type);
    return info != nullptr ? juce::String(info->webType) : juce::String();
}

juce::StringArray ZControlButtonComponent::ZgetButtonTypeLabels()
{
    juce::StringArray labels;
    for (const auto& info : buttonTypeInfos)
        labels.add(info.sheetLabel);
    return labels;
}

juce::Array<int> ZControlButtonComponent::ZgetButtonTypeOrder()
{
    juce::Array<int> types;
    for (const auto& info : buttonTypeInfos)
        types.add(info.type);
    return types;
}

bool ZControlButtonComponent::ZhasOffImage(int type)
{
    const auto* info = buttonTypeInfo(type);
    return info != nullptr && info->pictures >= 1;
}

bool ZControlButtonComponent::ZhasOnImage(int type)
{
    const auto* info = buttonTypeInfo(type);
    return info != nullptr && info->pictures >= 2;
}

//==============================================================================
void ZControlButtonComponent::ZobjectInitialize()
{
    buttonType = pushButton;
    offLabel.clear();
    onLabel.clear();
    offColour.clear();
    // The bytes stay: a button made again from its file gets them from there.
    for (auto* picture : { &offPicture, &onPicture })
    {
        picture->ZsetName({});
        picture->ZsetSystemImage(true);
        picture->ZsetPending(false);
    }
    reversed = false;
    minHoldTime = shortestHoldTime;
    repeatTime = 0;

    ZControlBaseComponent::ZobjectInitialize();
    // A new button is a push button, and it is not connected until it is bound and on line.
    zsetRepeatSend(true);
    zsetConnected(false);
}

void ZControlButtonComponent::ZobjectClone(ZBaseObject& target, bool deepCopy)
{
    ZControlBaseComponent::ZobjectClone(target, deepCopy);
    auto* button = zcloneTargetAs<ZControlButtonComponent>(target, "ZControlButtonComponent");
    if (button == nullptr || button == this)
        return;

    button->buttonType = buttonType;
    button->offLabel = offLabel;
    button->onLabel = onLabel;
    button->offColour = offColour;
    // The bytes are shared, never changed in place, so the copy holds the same pictures.
    button->offPicture = offPicture;
    button->onPicture = onPicture;
    button->reversed = reversed;
    button->minHoldTime = minHoldTime;
    button->repeatTime = repeatTime;
}

bool ZControlButtonComponent::ZloadXMLAttribute(const juce::XmlElement& element)
{
    if (! ZControlBaseComponent::ZloadXMLAttribute(element))
        return false;

    offLabel = element.getStringAttribute(ButtonKeys::BUTTON_TEXT);
    onLabel = element.getStringAttribute(ButtonKeys::BUTTON_ON_TEXT);
    offColour = element.getStringAttribute(ButtonKeys::BUTTON_OFF_COLOR);
    offPicture.ZloadXMLAttributes(element, offPictureKeys, "ZControlButtonComponent::ZloadXMLAttribute");
    onPicture.ZloadXMLAttributes(element, onPictureKeys, "ZControlButtonComponent::ZloadXMLAttribute");
    reversed = ZxmlToBool(element.getStringAttribute(ButtonKeys::REVERSE));
    if (offLabel.isEmpty() && onLabel.isEmpty())
    {
        offLabel = element.getStringAttribute(ButtonKeys::NAME);
        onLabel = offLabel;
    }
    minHoldTime = ZreadIntAttribute(element, ButtonKeys::BUTTON_MIN_HOLD_TIME, shortestHoldTime);
    repeatTime = ZreadIntAttribute(element, ButtonKeys::BUTTON_REPEAT_TIME, 0);
    buttonType = ZreadIntAttribute(element, ButtonKeys::BUTTON_TYPE, noType);
    definitionName = element.getStringAttribute(ButtonKeys::DEF_NAME);

    if (buttonType == noType && definitionName.isNotEmpty())
        for (size_t i = 0; i < buttonDefinitionAliases.size(); ++i)
            if (definitionName == buttonDefinitionAliases[i])
            {
                buttonType = (int) i + 1;
                break;
            }
    if (ZisActionType(buttonType))
        zsetRepeatSend(true);
    return true;
}

bool ZControlButtonComponent::ZwriteXMLAttribute(juce::OutputStream& stream, int contextA, int contextB)
{
    const auto text = [&stream](const ZXMLKey& key, const juce::String& value)
    { return value.isEmpty() || ZwriteAttribute(stream, key, value); };
    const bool offImage = ZhasOffImage(buttonType), onImage = ZhasOnImage(buttonType);
    const bool withName = contextB != 0;

    return ZControlBaseComponent::ZwriteXMLAttribute(stream, contextA, contextB)
        && text(ButtonKeys::BUTTON_TEXT, offLabel) && text(ButtonKeys::BUTTON_ON_TEXT, onLabel)
        && text(ButtonKeys::BUTTON_OFF_COLOR, offColour)
        && (! offImage || offPicture.ZwriteNameAttribute(stream, offPictureKeys))
        && (! onImage || onPicture.ZwriteNameAttribute(stream, onPictureKeys))
        && (! offImage || offPicture.ZwriteDataAttribute(stream, offPictureKeys))
        && (! onImage || onPicture.ZwriteDataAttribute(stream, onPictureKeys))
        && (! offImage || offPicture.ZwriteSystemImageAttribute(stream, offPictureKeys))
        && (! onImage || onPicture.ZwriteSystemImageAttribute(stream, onPictureKeys))
        && (buttonType == noType || ZwriteAttribute(stream, ButtonKeys::BUTTON_TYPE, buttonType))
        && (! withName || text(ButtonKeys::NAME, offLabel))
        && (! reversed || ZwriteAttribute(stream, ButtonKeys::REVERSE, true))
        && (minHoldTime <= shortestHoldTime || ZwriteAttribute(stream, ButtonKeys::BUTTON_MIN_HOLD_TIME, minHoldTime))
        && (repeatTime <= 0 || ZwriteAttribute(stream, ButtonKeys::BUTTON_REPEAT_TIME, repeatTime))
        // Escaped like every other text: a library name with a quote would end the attribute.
        && (! withName || text(ButtonKeys::DEF_NAME, definitionName));
}

//==============================================================================
bool ZControlButtonComponent::ZloadOffImage(juce::String& errorText)
{
    ZASSERT_MESSAGE_THREAD();
    return offPicture.ZloadImage(errorText);
}

bool ZControlButtonComponent::ZloadOnImage(juce::String& errorText)
{
    ZASSERT_MESSAGE_THREAD();
    return onPicture.ZloadImage(errorText);
}

bool ZControlButtonComponent::ZreadOffImageFile(const juce::String& fileName, juce::String& errorText)
{
    ZASSERT_MESSAGE_THREAD();
    return offPicture.ZreadImageFile(fileName, errorText);
}

bool ZControlButtonComponent::ZreadOnImageFile(const juce::String& fileName, juce::String& errorText)
{
    ZASSERT_MESSAGE_THREAD();
    return onPicture.ZreadImageFile(fileName, errorText);
}

bool ZControlButtonComponent::ZexportPanelImages(ZQuarvinePanelImageConfig& images, int& warningFlag,
                                                 juce::String& messages)
{
    ZASSERT_MESSAGE_THREAD();
    // Every button of a panel is asked, whatever its kind: a text button has no pictures to take
    // places in the device's set.
    offPicture.ZexportPanelImages(images, warningFlag, messages, false);
    onPicture.ZexportPanelImages(images, warningFlag, messages, false);
    return true;
}
