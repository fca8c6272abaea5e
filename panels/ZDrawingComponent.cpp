#include "panels/ZDrawingComponent.h"

#include "app/ZXMLFile.h"
#include "definitions/ZStaticNameTables.h"
#include "panels/ZWebPageEntry.h"
#include "platform/ZThreadCheck.h"

void ZDrawingComponent::ZobjectInitialize()
{
    ZDragableComponent::ZobjectInitialize();
    ZaddOptionFlags(elementOptionBits);
}

bool ZDrawingComponent::ZwriteXML(juce::OutputStream& stream, int mode, int contextA, int contextB)
{
    return ZwriteOpeningTag(ZNameTables::COMPONENT, stream)
        && ZDragableComponent::ZwriteXML(stream, mode, contextA, contextB) && ZwriteASCII("\n", stream)
        && ZwriteClosingTag(ZNameTables::COMPONENT, stream);
}

juce::String ZDrawingComponent::ZgetElementTag() const
{
    return ZNameTables::COMPONENT;
}

juce::Rectangle<int> ZDrawingComponent::zgetDXFBox(juce::Point<int> origin) const
{
    // Coordinates are clamped where they are read and edited, so the sums stay inside int.
    return { origin.x + ZgetX(), origin.y - ZgetY(), ZgetWidth(), ZgetHeight() };
}

bool ZDrawingComponent::zacceptEdit()
{
    ZmarkModified(true);
    return true;
}

bool ZDrawingComponent::zwriteWebEntry(juce::OutputStream* htmlStream, juce::OutputStream* scriptStream,
                                       ZWebPageMap* pageMap, int& pageNumber, int& objectIndex,
                                       const juce::String& objectType, const juce::String& ownFields,
                                       const juce::String& htmlBlocks)
{
    return ZWebPageEntry::Zwrite(
        htmlStream, scriptStream, objectIndex, objectType, ZgetCompID(),
        [&] { return ZDragableComponent::zwriteWebFields(htmlStream, scriptStream, pageMap, pageNumber); }, ownFields,
        htmlBlocks);
}
