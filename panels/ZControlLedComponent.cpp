#include "panels/ZControlLedComponent.h"

#include "app/ZNumberReading.h"
#include "app/ZXMLFile.h"
#include "definitions/ZPanelVocabulary.h"
#include "model/ZObjectPropertySet.h"
#include "panels/ZWebPageEntry.h"
#include "platform/ZThreadCheck.h"

namespace LedKeys = ZXMLKeys::ControlLedComponent;

void ZControlLedComponent::ZobjectInitialize()
{
    threshold = 0;
    ledColour.clear();
    reversed = false;

    ZControlBaseComponent::ZobjectInitialize();
    // An LED from the library shows nothing until it is bound and on line.
    zsetConnected(false);
    ZsetSize(ledWidth, ledHeight);
}

void ZControlLedComponent::ZobjectClone(ZBaseObject& target, bool deepCopy)
{
    ZControlBaseComponent::ZobjectClone(target, deepCopy);
    auto* led = zcloneTargetAs<ZControlLedComponent>(target, "ZControlLedComponent");
    if (led == nullptr || led == this)
        return;

    led->threshold = threshold;
    led->ledColour = ledColour;
    led->reversed = reversed;
}

bool ZControlLedComponent::ZloadXMLAttribute(const juce::XmlElement& element)
{
    if (! ZControlBaseComponent::ZloadXMLAttribute(element))
        return false;

    threshold = ZreadIntAttribute(element, LedKeys::THRESHOLD, 0);
    ledColour = element.getStringAttribute(LedKeys::LED_COLOR);
    reversed = ZxmlToBool(element.getStringAttribute(LedKeys::REVERSE));
    return true;
}

bool ZControlLedComponent::ZwriteXMLAttribute(juce::OutputStream& stream, int contextA, int contextB)
{
    // The colour is escaped: a name with a quote would end the attribute and lose the panel's rest.
    return ZControlBaseComponent::ZwriteXMLAttribute(stream, contextA, contextB)
        && (threshold == 0 || ZwriteAttribute(stream, LedKeys::THRESHOLD, threshold))
        && (ledColour.isEmpty() || ZwriteAttribute(stream, LedKeys::LED_COLOR, ledColour))
        && (! reversed || ZwriteAttribute(stream, LedKeys::REVERSE, true));
}

bool ZControlLedComponent::ZfillPropertyList(ZObjectPropertySet& properties, bool editable, bool interactive)
{
    if (! ZControlBaseComponent::ZfillPropertyList(properties, editable, interactive))
        return false;

    const bool locked = ! editable || ! interactive || ! ZisEditable();
    properties.ZsetProperty(thresholdRow, locked, threshold);
    properties.ZsetProperty(ledColourRow, locked, ledColour);
    properties.ZsetProperty(invertRow, locked, reversed);
    return true;
}

bool ZControlLedComponent::ZsetPropertyValue(int propertyId, const juce::var& value)
{
    ZASSERT_MESSAGE_THREAD();
    if (ZControlBaseComponent::ZsetPropertyValue(propertyId, value))
        return true;

    switch (propertyId)
    {
        case thresholdRow:
            threshold = zintOf(value);
            break;
        case ledColourRow:
            ledColour = zcolourFromSheet(value);
            break;
        case invertRow:
            reversed = (bool) value;
            break;
        default:
            return false;
    }
    ZmarkModified(true);
    return true;
}

bool ZControlLedComponent::ZgenerateWebFiles(juce::OutputStream* htmlStream, juce::OutputStream* scriptStream,
                                             ZWebPageMap* pageMap, int& pageNumber, int& objectIndex)
{
    // The colour goes into the page's script, where an unescaped quote would end the string.
    const auto fields = juce::String(",\nreverse:") + (reversed ? "true" : "false")
        + ", threshold:" + juce::String(threshold) + ", ledColor:" + ZWebPageEntry::Zquoted(ledColour) + "\n";

    using Tail = ZWebPageEntry::Fragment::Tail;
    ZWebPageEntry::Fragment page(ZgetCompID());
    page.comment("Led")
        .element("ZLedObject", "_Obj", Tail::open)
        .element("ZLedOnMask", "_OnMask", Tail::tight)
        .element("ZLedOffMask", "_OffMask", Tail::tight)
        .element("ZLedValueHolder", "_ValueHolder", Tail::holder)
        .valueLine("ZLedValue", ! ZisControllable());

    return ZWebPageEntry::Zwrite(
        htmlStream, scriptStream, objectIndex, "Led", ZgetCompID(),
        [&] { return ZControlBaseComponent::zwriteWebFields(htmlStream, scriptStream, pageMap, pageNumber); }, fields,
        page.close());
}
