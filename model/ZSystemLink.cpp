#include "model/ZSystemLink.h"

#include "app/ZLog.h"
#include "app/ZXMLFile.h"
#include "definitions/ZObjectVocabulary.h"
#include "export/format/ZDXFExportState.h"
#include "export/format/ZDXFWriters.h"
#include "model/ZBOMEntry.h"
#include "model/ZObjectPropertySet.h"
#include "platform/ZThreadCheck.h"

#include <juce_graphics/juce_graphics.h>

ZSystemLink::ZSystemLink(const char* prefixToUse, bool detailLink) : prefix(prefixToUse), detail(detailLink) {}

ZSystemLink::~ZSystemLink() = default;

void ZSystemLink::ZobjectInitialize()
{
    cable = cableType = cableLength = cableDescription = cableColour = {};
    removalRequested = false;
    ZLink::ZobjectInitialize();
    if (detail)
        ZsetNonEditable(true);
}

void ZSystemLink::ZsetRemovalRequested(bool flag)
{
    ZASSERT_MESSAGE_THREAD();
    if (removalRequested == flag)
        return;

    removalRequested = flag;
    ZsendChangeMessage();
}

void ZSystemLink::ZobjectClone(ZBaseObject& target, bool deepCopy)
{
    if (detail)
    {
        ZwriteLog(ZLOG_ERROR, "ZSystemDanteConnectionDetailLink::ZobjectClone: Does NOT support object clone for Dante Connection Detail Link!");
        return;
    }

    ZLink::ZobjectClone(target, deepCopy);
    auto* link = zcloneTargetAs<ZSystemLink>(target, "ZSystemLink");
    if (link == nullptr)
        return;

    link->cable = cable;
    link->cableType = cableType;
    link->cableLength = cableLength;
    link->cableDescription = cableDescription;
    link->cableColour = cableColour;
}

bool ZSystemLink::ZloadXMLAttribute(const juce::XmlElement& element)
{
    using namespace ZXMLKeys::SystemLink;

    if (! ZLink::ZloadXMLAttribute(element))
        return false;

    cable = element.getStringAttribute(CABLE);
    cableType = element.getStringAttribute(CABLE_TYPE);
    cableLength = element.getStringAttribute(CABLE_LENGTH);
    cableDescription = element.getStringAttribute(CABLE_DESC);
    cableColour = element.getStringAttribute(CABLE_COLOR);
    return true;
}

bool ZSystemLink::ZwriteXML(juce::OutputStream& stream, int, int contextA, int contextB)
{
    const auto name = ZgetElementName();
    return ZwriteText("\n<" + name, stream) && ZwriteXMLAttribute(stream, contextA, contextB)
        && ZwriteText(">\n</" + name + ">", stream);
}

bool ZSystemLink::ZwriteXMLAttribute(juce::OutputStream& stream, int contextA, int contextB)
{
    using namespace ZXMLKeys::SystemLink;

    if (! ZLink::ZwriteXMLAttribute(stream, contextA, contextB))
        return false;

    for (const auto& [key, text] : { std::pair { &CABLE, &cable }, std::pair { &CABLE_TYPE, &cableType },
                                     std::pair { &CABLE_LENGTH, &cableLength }, std::pair { &CABLE_DESC, &cableDescription },
                                     std::pair { &CABLE_COLOR, &cableColour } })
        if (text->isNotEmpty() && ! ZwriteAttribute(stream, *key, *text))
            return false;

    return true;
}

bool ZSystemLink::ZfillPropertyList(ZObjectPropertySet& properties, bool editable, bool secondFlag)
{
    if (! ZLink::ZfillPropertyList(properties, editable, secondFlag))
        return false;

    properties.ZsetProperty(cableRow, ! editable, cable);
    properties.ZsetProperty(cableTypeRow, ! editable, cableType);
    properties.ZsetProperty(cableLengthRow, ! editable, cableLength);
    properties.ZsetProperty(cableDescriptionRow, ! editable, cableDescription);
    properties.ZsetProperty(cableColourRow, ! editable, cableColour);
    return true;
}

bool ZSystemLink::ZsetPropertyValue(int propertyId, const juce::var& value)
{
    if (ZLink::ZsetPropertyValue(propertyId, value))
        return true;

    const auto text = value.toString();
    switch (propertyId)
    {
        case cableRow: cable = text; return true;
        case cableTypeRow: cableType = text; return true;
        case cableLengthRow: cableLength = text; return true;
        case cableDescriptionRow: cableDescription = text; return true;
        case cableColourRow:
        {
            const auto colour = (text == "TransparentBlack" || text == "DEFAULT") ? juce::String() : text;
            if (colour != cableColour)
            {
                cableColour = colour;
                ZmarkModified(true);
            }
            return true;
        }
        default: return false;
    }
}

juce::String ZSystemLink::ZgetElementPrefix() const
{
    return prefix;
}

juce::String ZSystemLink::ZgetTagText() const
{
    juce::String text(cableType);
    if (cable.isNotEmpty())
    {
        if (text.isNotEmpty())
            text << " ";
        text << "ID:" << cable;
    }
    return text;
}

void ZSystemLink::ZfillBOMList(ZBOMEntry* entry, bool addEntry, bool& added, juce::OwnedArray<ZBOMEntry>& list,
                               bool topLevel, int& itemCounter, int& subItemCounter)
{
    if (entry == nullptr)
    {
        ZwriteLog(ZLOG_ERROR, "ZSystemLink::ZfillBOMList: null bomData");
        return;
    }

    entry->wireType = cableType;
    entry->cableId = cable;
    entry->cableLength = cableLength;
    entry->cableDescription = cableDescription;
    ZLink::ZfillBOMList(entry, addEntry, added, list, topLevel, itemCounter, subItemCounter);
}

bool ZSystemLink::ZwriteDXFEntity(juce::OutputStream& stream, juce::Point<int> origin, juce::Point<int> size,
                                  int& handleCounter, juce::uint32)
{
    constexpr juce::uint32 defaultCableColour = 0xFF2020A0;
    constexpr juce::uint32 tagColour = 0xFFFF00;
    constexpr int tagHeight = 6;

    const auto colour = cableColour.isEmpty() ? defaultCableColour
                                              : juce::Colours::findColourForName(cableColour, juce::Colour(0x00000000u)).getARGB();
    if (! ZLink::ZwriteDXFEntity(stream, origin, size, handleCounter, colour))
        return false;

    const auto tag = ZgetTagText();
    if (tag.isEmpty())
        return true;

    auto& state = ZgetDXFExportState();
    state.hasSystemViewExtras = true;
    const int startX = state.originX + ZgetStartPoint().x;
    const int startY = state.originY - ZgetStartPoint().y;
    const int width = (int) (4.7 * (tag.length() + 1));
    const int x = ZgetStartPoint().x < ZgetEndPoint().x ? startX + 2 : startX - 2 - width;
    const int y = startY - 1;

    return ZwriteDXFFilledRect(stream, handleCounter, width, tagHeight, tagColour, x, y)
        && ZwriteDXFMText(stream, handleCounter, tag, width, tagHeight, 5.0f, 4, 0, x + 1, y);
}
