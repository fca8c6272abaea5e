#include "panels/ZControlMeterComponent.h"

#include "app/ZNumberReading.h"
#include "definitions/ZPanelVocabulary.h"
#include "model/ZObjectPropertySet.h"
#include "panels/ZWebPageEntry.h"
#include "platform/ZThreadCheck.h"

#include <array>

namespace
{
namespace MeterKeys = ZXMLKeys::ControlMeterComponent;

struct MeterTypeInfo
{
    int type;
    const char* sheetLabel;
    const char* webType; // also the name of the library definition of that kind
};

constexpr std::array<MeterTypeInfo, 4> meterTypeInfos { {
    { 1, "Vertical Meter", "VerticalMeter" },
    { 2, "Horizontal Meter", "HorizontalMeter" },
    { 3, "Vertical Peak Meter", "VerticalPeakMeter" },
    { 4, "Horizontal Peak Meter", "HorizontalPeakMeter" },
} };

/** Library definitions older than the type attribute name their kind; the names are compared
    exactly, in this order. */
constexpr std::array<std::pair<const char*, int>, 4> meterDefinitionAliases { {
    { "VerticalPeakMeter", 3 },
    { "VerticalMeter", 1 },
    { "HorizontalPeakMeter", 4 },
    { "HorizontalMeter", 2 },
} };
} // namespace

//==============================================================================
juce::String ZControlMeterComponent::ZgetWebTypeName(int type)
{
    for (const auto& info : meterTypeInfos)
        if (info.type == type)
            return info.webType;
    return {};
}

juce::StringArray ZControlMeterComponent::ZgetMeterTypeLabels()
{
    juce::StringArray labels;
    for (const auto& info : meterTypeInfos)
        labels.add(info.sheetLabel);
    return labels;
}

juce::Array<int> ZControlMeterComponent::ZgetMeterTypeOrder()
{
    juce::Array<int> types;
    for (const auto& info : meterTypeInfos)
        types.add(info.type);
    return types;
}

juce::Array<int> ZControlMeterComponent::ZgetLEDCountChoices()
{
    return { 8, 12, 16, 24, 32 };
}

//==============================================================================
void ZControlMeterComponent::ZobjectInitialize()
{
    ledCount = defaultLEDCount;
    ledColour.clear();
    ledOffColour.clear();
    maxLabel.clear();
    minLabel.clear();
    meterType = verticalMeter;

    ZControlBaseComponent::ZobjectInitialize();
    // A meter from the library shows nothing until it is bound and on line.
    zsetConnected(false);
    ZsetSize(meterWidth, meterHeight);
}

void ZControlMeterComponent::ZobjectClone(ZBaseObject& target, bool deepCopy)
{
    ZControlBaseComponent::ZobjectClone(target, deepCopy);
    auto* meter = zcloneTargetAs<ZControlMeterComponent>(target, "ZControlMeterComponent");
    if (meter == nullptr || meter == this)
        return;

    meter->meterType = meterType;
    meter->ledCount = ledCount;
    meter->ledColour = ledColour;
    meter->ledOffColour = ledOffColour;
    meter->maxLabel = maxLabel;
    meter->minLabel = minLabel;
}

bool ZControlMeterComponent::ZloadXMLAttribute(const juce::XmlElement& element)
{
    if (! ZControlBaseComponent::ZloadXMLAttribute(element))
        return false;

    // Held to what the views can draw, with the reader's log line when a file says otherwise.
    ledCount = ZreadIntAttribute(element, MeterKeys::NUM_LED, defaultLEDCount, fewestLEDs, mostLEDs);
    ledColour = element.getStringAttribute(MeterKeys::LED_COLOR);
    ledOffColour = element.getStringAttribute(MeterKeys::LED_OFF_COLOR);
    meterType = ZreadIntAttribute(element, MeterKeys::METER_TYPE, noType);
    maxLabel = element.getStringAttribute(MeterKeys::MAX_LABEL);
    minLabel = element.getStringAttribute(MeterKeys::MIN_LABEL);
    definitionName = element.getStringAttribute(MeterKeys::DEF_NAME);

    if (meterType == noType && definitionName.isNotEmpty())
        for (const auto& [name, type] : meterDefinitionAliases)
            if (definitionName == name)
            {
                meterType = type;
                break;
            }
    return true;
}

bool ZControlMeterComponent::ZwriteXMLAttribute(juce::OutputStream& stream, int contextA, int contextB)
{
    const auto text = [&stream](const ZXMLKey& key, const juce::String& value)
    { return value.isEmpty() || ZwriteAttribute(stream, key, value); };

    // Every text is escaped: a colour or library name with a quote would end the attribute and
    // lose the rest of the panel.
    return ZControlBaseComponent::ZwriteXMLAttribute(stream, contextA, contextB)
        && (ledCount == defaultLEDCount || ZwriteAttribute(stream, MeterKeys::NUM_LED, ledCount))
        && (meterType == noType || ZwriteAttribute(stream, MeterKeys::METER_TYPE, meterType))
        && text(MeterKeys::LED_COLOR, ledColour) && text(MeterKeys::LED_OFF_COLOR, ledOffColour)
        && text(MeterKeys::MAX_LABEL, maxLabel) && text(MeterKeys::MIN_LABEL, minLabel)
        && (contextB == 0 || text(MeterKeys::DEF_NAME, definitionName));
}

//==============================================================================
bool ZControlMeterComponent::ZfillPropertyList(ZObjectPropertySet& properties, bool editable, bool interactive)
{
    if (! ZControlBaseComponent::ZfillPropertyList(properties, editable, interactive))
        return false;

    const bool locked = ! editable || ! interactive || ! ZisEditable();
    properties.ZsetProperty(meterTypeRow, locked, meterType);
    if (auto* slot = properties.ZgetSlot(meterTypeRow))
        slot->ZsetChoices(ZgetMeterTypeLabels(), ZgetMeterTypeOrder());

    properties.ZsetProperty(ledCountRow, locked, ledCount);
    if (auto* slot = properties.ZgetSlot(ledCountRow))
    {
        juce::StringArray labels;
        for (const int count : ZgetLEDCountChoices())
            labels.add(juce::String(count));
        slot->ZsetChoices(labels, ZgetLEDCountChoices());
    }
    properties.ZsetProperty(ledColourRow, locked, ledColour);
    properties.ZsetProperty(ledOffColourRow, locked, ledOffColour);
    properties.ZsetProperty(maximumLabelRow, locked, maxLabel);
    properties.ZsetProperty(minimumLabelRow, locked, minLabel);
    return true;
}

bool ZControlMeterComponent::zsetLabel(juce::String& field, const juce::String& text)
{
    if (field == text)
        return false;
    field = text;
    ZmarkModified(true);
    return true;
}

bool ZControlMeterComponent::ZsetPropertyValue(int propertyId, const juce::var& value)
{
    ZASSERT_MESSAGE_THREAD();
    if (ZControlBaseComponent::ZsetPropertyValue(propertyId, value))
        return true;

    switch (propertyId)
    {
        case ledCountRow:
            ledCount = ZlimitLEDCount(zintOf(value));
            break;
        case ledColourRow:
            ledColour = zcolourFromSheet(value);
            break;
        case ledOffColourRow:
            ledOffColour = zcolourFromSheet(value);
            break;
        case meterTypeRow:
            if (zintOf(value) == meterType)
                return false;
            meterType = zintOf(value);
            break;
        case maximumLabelRow:
            return zsetLabel(maxLabel, value.toString());
        case minimumLabelRow:
            return zsetLabel(minLabel, value.toString());
        default:
            return false;
    }
    ZmarkModified(true);
    return true;
}

//==============================================================================
juce::String ZControlMeterComponent::zpageFragment() const
{
    if (! ZisVertical() && ! ZisHorizontal())
        return {};

    // Peak hold or not, the blocks are the same; the page's object type tells the two apart.
    const juce::String direction = ZisVertical() ? "Vertical" : "Horizontal";
    const auto named = [&direction](const char* part) { return "Z" + direction + "Meter" + part; };
    using Tail = ZWebPageEntry::Fragment::Tail;
    ZWebPageEntry::Fragment page(ZgetCompID());
    page.comment(direction + " Meter")
        .element(named("Object"), "_Obj", Tail::open)
        .element(named("Scale"), "_Scale", Tail::tight)
        .element(named("Mask"), "_Mask", Tail::tight)
        .element(named("OffMask"), "_OffMask", Tail::tight)
        .element(named("Peak"), "_Peak", Tail::tight)
        .element(named("ValueHolder"), "_ValueHolder", Tail::holder)
        .valueLine(named("Value"), true);
    return page.close();
}

bool ZControlMeterComponent::ZgenerateWebFiles(juce::OutputStream* htmlStream, juce::OutputStream* scriptStream,
                                               ZWebPageMap* pageMap, int& pageNumber, int& objectIndex)
{
    // The colours go into the page's script, where an unescaped quote would end the string.
    const auto colours = ",\nobjLEDColor:" + ZWebPageEntry::Zquoted(ledColour)
        + ", objLEDOffColor:" + ZWebPageEntry::Zquoted(ledOffColour);
    return ZWebPageEntry::Zwrite(
        htmlStream, scriptStream, objectIndex, ZgetWebTypeName(meterType), ZgetCompID(),
        [&] { return ZControlBaseComponent::zwriteWebFields(htmlStream, scriptStream, pageMap, pageNumber); }, colours,
        zpageFragment());
}
