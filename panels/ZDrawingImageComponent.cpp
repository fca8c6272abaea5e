#include "panels/ZDrawingImageComponent.h"

#include "definitions/ZPanelVocabulary.h"
#include "model/ZObjectPropertySet.h"
#include "panels/ZWebPageEntry.h"
#include "platform/ZThreadCheck.h"

namespace
{
namespace ImageKeys = ZXMLKeys::DrawingImageComponent;

const ZPanelPicture::Keys imagePictureKeys { ImageKeys::IMAGE, ImageKeys::IMAGE_DATA, ImageKeys::SYS };
} // namespace

void ZDrawingImageComponent::ZobjectInitialize()
{
    ZDrawingComponent::ZobjectInitialize();
    picture.Zreset();
    ZsetSize(defaultWidth, defaultHeight);
}

void ZDrawingImageComponent::ZobjectClone(ZBaseObject& target, bool deepCopy)
{
    ZDrawingComponent::ZobjectClone(target, deepCopy);
    // The bytes are shared, never changed in place, so the copy holds the same picture.
    if (auto* image = zcloneTargetAs<ZDrawingImageComponent>(target, "ZDrawingImageComponent"))
        image->picture = picture;
}

bool ZDrawingImageComponent::ZloadXMLAttribute(const juce::XmlElement& element)
{
    if (! ZDrawingComponent::ZloadXMLAttribute(element))
        return false;

    picture.ZloadXMLAttributes(element, imagePictureKeys, "ZDrawingImageComponent::ZloadXMLAttribute");
    return true;
}

bool ZDrawingImageComponent::ZwriteXMLAttribute(juce::OutputStream& stream, int contextA, int contextB)
{
    return ZDrawingComponent::ZwriteXMLAttribute(stream, contextA, contextB)
        && picture.ZwriteXMLAttributes(stream, imagePictureKeys);
}

bool ZDrawingImageComponent::ZfillPropertyList(ZObjectPropertySet& properties, bool editable, bool secondFlag)
{
    if (! ZDrawingComponent::ZfillPropertyList(properties, editable, secondFlag))
        return false;

    properties.ZsetProperty(imageNameRow, zrowsAreReadOnly(editable, secondFlag), picture.ZgetName());
    return true;
}

bool ZDrawingImageComponent::ZsetPropertyValue(int propertyId, const juce::var& value)
{
    ZASSERT_MESSAGE_THREAD();
    if (ZDrawingComponent::ZsetPropertyValue(propertyId, value))
        return true;

    if (propertyId != imageNameRow)
        return false;

    picture.ZsetName(value.toString());
    if (picture.ZgetName().isNotEmpty())
    {
        picture.ZsetPending(true);
    }
    else
    {
        picture.ZclearData();
        picture.ZsetPending(false);
    }
    return zacceptEdit();
}

bool ZDrawingImageComponent::ZwriteDXFEntity(juce::OutputStream& stream, juce::Point<int> origin, juce::Point<int> size,
                                             int& handleCounter, juce::uint32 colour)
{
    if (! ZDrawingComponent::ZwriteDXFEntity(stream, origin, size, handleCounter, colour))
        return false;

    const auto box = zgetDXFBox(origin);
    return picture.ZwriteDXFImage(stream, handleCounter, box.getWidth(), box.getX(), box.getY());
}

bool ZDrawingImageComponent::ZloadImage(juce::String& errorText)
{
    ZASSERT_MESSAGE_THREAD();
    return picture.ZloadImage(errorText);
}

bool ZDrawingImageComponent::ZreadImageFile(const juce::String& fileName, juce::String& errorText)
{
    ZASSERT_MESSAGE_THREAD();
    return picture.ZreadImageFile(fileName, errorText);
}

bool ZDrawingImageComponent::ZexportPanelImages(ZQuarvinePanelImageConfig& images, int& warningFlag,
                                                juce::String& messages)
{
    ZASSERT_MESSAGE_THREAD();
    return picture.ZexportPanelImages(images, warningFlag, messages);
}

bool ZDrawingImageComponent::ZgenerateWebFiles(juce::OutputStream* htmlStream, juce::OutputStream* scriptStream,
                                               ZWebPageMap* pageMap, int& pageNumber, int& objectIndex)
{
    return zwriteWebEntry(htmlStream, scriptStream, pageMap, pageNumber, objectIndex, "Image",
                          "image:" + ZWebPageEntry::Zquoted(picture.ZgetName()) + "\n",
                          ZWebPageEntry::ZgetSingleBlock("Image", "ZImageObject", ZgetCompID()));
}
