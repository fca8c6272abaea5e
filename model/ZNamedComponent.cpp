#include "model/ZNamedComponent.h"

#include "app/ZColourNames.h"
#include "app/ZLog.h"
#include "app/ZTextUtilities.h"
#include "definitions/ZObjectVocabulary.h"
#include "export/format/ZDXFWriters.h"
#include "model/ZBaseContainer.h"
#include "model/ZObjectPropertySet.h"
#include "text/ZTextLookup.h"

namespace
{
constexpr int emptyNameMessage = 90;
constexpr int nameInUseMessage = 155;
constexpr int captionHeight = 15;
constexpr juce::uint16 captionCornerRadius = 4;
constexpr int captionAttachment = 5;
} // namespace

ZNamedComponent::ZNamedComponent() = default;

ZNamedComponent::~ZNamedComponent() = default;

void ZNamedComponent::ZobjectInitialize()
{
    name = defaultName;
    ZSizableComponent::ZobjectInitialize();
}

void ZNamedComponent::ZobjectClone(ZBaseObject& target, bool deepCopy)
{
    ZSizableComponent::ZobjectClone(target, deepCopy);

    auto* named = zcloneTargetAs<ZNamedComponent>(target, "ZNamedComponent");
    if (named == nullptr)
        return;

    named->name = name;
}

bool ZNamedComponent::ZloadXMLAttribute(const juce::XmlElement& element)
{
    if (! ZSizableComponent::ZloadXMLAttribute(element))
        return false;

    name = element.getStringAttribute(ZXMLKeys::NamedComponent::NAME);
    return true;
}

bool ZNamedComponent::ZwriteXMLAttribute(juce::OutputStream& stream, int contextA, int contextB)
{
    if (! ZSizableComponent::ZwriteXMLAttribute(stream, contextA, contextB))
        return false;

    return name.isEmpty() || ZwriteAttribute(stream, ZXMLKeys::NamedComponent::NAME, name);
}

bool ZNamedComponent::ZfillPropertyList(ZObjectPropertySet& properties, bool editable, bool secondFlag)
{
    if (! ZSizableComponent::ZfillPropertyList(properties, editable, secondFlag))
        return false;

    properties.ZsetProperty(ZPropertyIds::name, ! editable || ! secondFlag || ! ZisEditable(), name);
    return true;
}

bool ZNamedComponent::ZsetPropertyValue(int propertyId, const juce::var& value)
{
    if (ZSizableComponent::ZsetPropertyValue(propertyId, value))
        return true;

    if (propertyId != ZPropertyIds::name)
        return false;

    const auto newName = value.toString();
    if (newName == name)
        return false;

    if (newName.isEmpty())
    {
        ZshowInvalidPropertyWarning(ZgetMessageText(emptyNameMessage));
        return false;
    }

    if (! ZreplaceName(newName))
    {
        ZshowInvalidPropertyWarning(ZgetMessageText(nameInUseMessage));
        return false;
    }

    ZmarkModified(true);
    return true;
}

bool ZNamedComponent::ZreplaceName(const juce::String& newName)
{
    if (newName == name)
        return true;

    auto* container = dynamic_cast<ZBaseContainer*>(ZgetParent());
    if (container == nullptr)
    {
        ZwriteLog(ZLOG_ERROR, "ZNamedComponent::ZreplaceName: Error container is null");
        return false;
    }

    // The registry compares names without regard to case: a change of case only keeps the entry.
    const auto* registry = container->ZgetNameRegistry();
    if (registry != nullptr && ZequalsIgnoreCase(newName, name) && registry->ZhasName(name))
    {
        name = newName;
        return true;
    }

    if (! container->ZreserveChildName(newName))
    {
        ZwriteLogString(ZLOG_ERROR, "ZNamedComponent::ZreplaceName: Cannot use name :" + newName + " in container");
        return false;
    }

    if (! container->ZreleaseChildName(name))
    {
        // Give the new name back, or it would stay taken by nobody for the container's life.
        container->ZreleaseChildName(newName);
        ZwriteLogString(ZLOG_ERROR, "ZNamedComponent::ZreplaceName: Cannot release name :" + name + " in container");
        return false;
    }

    name = newName;
    return true;
}

bool ZNamedComponent::ZwriteDXFEntity(juce::OutputStream& stream, juce::Point<int> origin, juce::Point<int> size,
                                      int& handleCounter, juce::uint32)
{
    if (! ZSizableComponent::ZwriteDXFEntity(stream, origin, size, handleCounter, defaultDrawingColour))
        return false;

    if (const auto* container = ZasContainer(); container != nullptr && container->ZshowsChildren())
        return true;

    const int left = origin.x + ZgetX() + 3;
    const int top = origin.y - ZgetY() - 2;
    const int captionWidth = ZgetWidth() - 6;
    return ZwriteDXFRoundRectHatch(stream, handleCounter, left, top, captionWidth, captionHeight, captionCornerRadius,
                                   zrgbOfColourName(ZgetComponentColour()))
        && ZwriteDXFMText(stream, handleCounter, name, captionWidth, captionHeight, (float) (ZgetFontSize() / 2),
                          captionAttachment, zrgbOfColourName(ZgetTextColour()), left, top);
}

void ZNamedComponent::ZfillBOMList(ZBOMEntry* entry, bool addEntry, bool& added, juce::OwnedArray<ZBOMEntry>& list,
                                   bool topLevel, int& itemCounter, int& subItemCounter)
{
    if (entry == nullptr)
    {
        ZwriteLog(ZLOG_ERROR, "ZNamedComponent::ZfillBOMList: null bomData");
        return;
    }

    entry->deviceName = name;
    ZComponent::ZfillBOMList(entry, addEntry, added, list, topLevel, itemCounter, subItemCounter);
}

bool ZNamedComponent::zwriteWebFields(juce::OutputStream* htmlStream, juce::OutputStream* scriptStream,
                                      ZWebPageMap* pageMap, int& pageNumber)
{
    if (! ZSizableComponent::zwriteWebFields(htmlStream, scriptStream, pageMap, pageNumber))
        return false;

    const auto oneLine = name.replace("\r\n", " ").replaceCharacters("\r\n", "  ");
    return ZwriteText("objLabel:\"" + ZescapeForJavaScriptString(oneLine) + "\",\n", *scriptStream);
}
