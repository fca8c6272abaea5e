#include "panels/ZDrawingLabelComponent.h"

#include "definitions/ZPanelVocabulary.h"
#include "definitions/ZStaticNameTables.h"
#include "export/format/ZDXFWriters.h"
#include "model/ZObjectPropertySet.h"
#include "panels/ZWebPageEntry.h"
#include "platform/ZThreadCheck.h"

#include <array>

namespace LabelKeys = ZXMLKeys::DrawingLabelComponent;

namespace
{
/** The label of entry `index` when the list has a non-empty one. */
const juce::String* channelLabel(const juce::StringArray* labels, int index)
{
    if (labels == nullptr || index < 0 || index >= labels->size() || labels->getReference(index).isEmpty())
        return nullptr;
    return &labels->getReference(index);
}
} // namespace

void ZDrawingLabelComponent::ZobjectInitialize()
{
    ZDrawingComponent::ZobjectInitialize();
    ZaddOptionFlags(shapeOptionBits);
    ZsetSize(defaultWidth, defaultHeight);
}

void ZDrawingLabelComponent::ZobjectClone(ZBaseObject& target, bool deepCopy)
{
    ZDrawingComponent::ZobjectClone(target, deepCopy);
    if (auto* label = zcloneTargetAs<ZDrawingLabelComponent>(target, "ZDrawingLabelComponent"))
    {
        label->labelText = labelText;
        label->dynamicLabelText = dynamicLabelText;
    }
}

bool ZDrawingLabelComponent::ZloadXMLAttribute(const juce::XmlElement& element)
{
    if (! ZDrawingComponent::ZloadXMLAttribute(element))
        return false;

    labelText = element.getStringAttribute(LabelKeys::LABEL_TEXT);
    dynamicLabelText = element.getStringAttribute(LabelKeys::DYNAMIC_LABEL_TEXT);
    if (labelText.isEmpty())
        labelText = element.getStringAttribute(LabelKeys::NAME);
    return true;
}

bool ZDrawingLabelComponent::ZwriteXMLAttribute(juce::OutputStream& stream, int contextA, int contextB)
{
    return ZDrawingComponent::ZwriteXMLAttribute(stream, contextA, contextB)
        && (labelText.isEmpty() || ZwriteAttribute(stream, LabelKeys::LABEL_TEXT, labelText))
        && (dynamicLabelText.isEmpty() || ZwriteAttribute(stream, LabelKeys::DYNAMIC_LABEL_TEXT, dynamicLabelText));
}

bool ZDrawingLabelComponent::ZfillPropertyList(ZObjectPropertySet& properties, bool editable, bool secondFlag)
{
    if (! ZDrawingComponent::ZfillPropertyList(properties, editable, secondFlag))
        return false;

    properties.ZsetProperty(labelTextRow, zrowsAreReadOnly(editable, secondFlag), labelText);
    return true;
}

bool ZDrawingLabelComponent::ZsetPropertyValue(int propertyId, const juce::var& value)
{
    ZASSERT_MESSAGE_THREAD();
    if (ZDrawingComponent::ZsetPropertyValue(propertyId, value))
        return true;

    if (propertyId != labelTextRow)
        return false;

    labelText = value.toString();
    return zacceptEdit();
}

void ZDrawingLabelComponent::ZapplyChannelText(int innerCount, int outerIndex, int innerIndex,
                                               const juce::StringArray* inputLabels,
                                               const juce::StringArray* outputLabels)
{
    ZASSERT_MESSAGE_THREAD();
    const auto& pattern = dynamicLabelText;
    if (pattern.isEmpty())
        return;

    const auto numbered = [&pattern](const char* marker, int index)
    { return pattern.replaceSection(pattern.indexOf(marker), 2, juce::String((juce::int64) index + 1)); };

    bool changed = false;
    const auto take = [this, &changed](const juce::String& text)
    {
        labelText = text;
        changed = true;
    };

    if (pattern.contains("#i"))
    {
        const auto* input = channelLabel(inputLabels, outerIndex);
        take(input != nullptr ? *input : numbered("#i", outerIndex));
    }
    if (pattern.contains("#o"))
    {
        const auto* output = channelLabel(outputLabels, innerIndex);
        take(output != nullptr ? *output : numbered("#o", innerIndex));
    }
    if (pattern.contains("#f"))
        take(numbered("#f", innerIndex));

    if (pattern == "#GEQFrequency")
    {
        // An index past the table (more bands than the equaliser has) leaves the text as it is.
        const juce::int64 band = innerCount == 10 ? 3 * (juce::int64) innerIndex + 2
            : innerCount == 15                    ? 2 * (juce::int64) innerIndex + 1
            : innerCount == 31                    ? (juce::int64) innerIndex
                                                  : 0;
        if (band >= 0 && band < (juce::int64) ZNameTables::geqBandLabels.size())
            take(ZNameTables::geqBandLabels[(size_t) band]);
    }

    if (changed)
        ZsendChangeMessage();
}

bool ZDrawingLabelComponent::ZwriteDXFEntity(juce::OutputStream& stream, juce::Point<int> origin, juce::Point<int> size,
                                             int& handleCounter, juce::uint32 colour)
{
    if (! ZDrawingComponent::ZwriteDXFEntity(stream, origin, size, handleCounter, colour))
        return false;

    const auto box = zgetDXFBox(origin);
    return ZwriteDXFRoundRectHatch(stream, handleCounter, box.getX(), box.getY(), box.getWidth(), box.getHeight(),
                                   cornerRadius, zrgbOfColourName(ZgetComponentColour()))
        && ZwriteDXFRoundedPolyline(stream, handleCounter, box.getX(), box.getY(), box.getWidth(), box.getHeight(),
                                    cornerRadius, zrgbOfColourName(ZgetBorderColour()))
        && ZwriteDXFMText(stream, handleCounter, labelText, box.getWidth(), box.getHeight(),
                          (float) (ZgetFontSize() / 2), 5, zrgbOfColourName(ZgetTextColour()), box.getX(), box.getY());
}

bool ZDrawingLabelComponent::ZgenerateWebFiles(juce::OutputStream* htmlStream, juce::OutputStream* scriptStream,
                                               ZWebPageMap* pageMap, int& pageNumber, int& objectIndex)
{
    const auto text = ZWebPageEntry::Zquoted(ZWebPageEntry::ZjoinLines(labelText));
    const auto blocks = "   <!-- Label -->\n   <div class=\"ZLabelObject\" id=\""
        + ZWebPageEntry::ZgetElementId(ZgetCompID(), "_Obj") + "\" >\n   <div class=\"ZLabelName\" id=\""
        + ZWebPageEntry::ZgetElementId(ZgetCompID(), "_Name") + "\"></div>\n   </div>\n";
    return zwriteWebEntry(htmlStream, scriptStream, pageMap, pageNumber, objectIndex, "Label",
                          "objLabel:" + text + ", labelText:" + text, blocks);
}
