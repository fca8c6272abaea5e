#pragma once

#include "panels/ZDrawingComponent.h"
#include "panels/ZPanelImageSource.h"
#include "panels/ZPanelPicture.h"

/** A picture on a panel. Its bytes are saved inside the panel's XML unless its name is that of an
    embedded resource; an edited name leaves the picture pending until the element's view asks for
    it to be read (ZloadImage). Message thread only. */
class ZDrawingImageComponent : public ZDrawingComponent, public ZPanelImageSource
{
public:
    static constexpr int defaultWidth = 60;
    static constexpr int defaultHeight = 60;
    static constexpr int imageNameRow = 31;

    ZDrawingImageComponent() = default;

    void ZobjectInitialize() override;
    void ZobjectClone(ZBaseObject& target, bool deepCopy) override;
    bool ZloadXMLAttribute(const juce::XmlElement& element) override;
    bool ZwriteXMLAttribute(juce::OutputStream& stream, int contextA, int contextB) override;
    bool ZfillPropertyList(ZObjectPropertySet& properties, bool editable, bool secondFlag) override;

    /** Row 31: a new name leaves the picture pending; an empty one lets go of the bytes. */
    bool ZsetPropertyValue(int propertyId, const juce::var& value) override;

    /** The picture registered with the export and placed at the box, as wide as the box. */
    bool ZwriteDXFEntity(juce::OutputStream& stream, juce::Point<int> origin, juce::Point<int> size, int& handleCounter,
                         juce::uint32 colour) override;

    /** "Image" with the picture's name in the device's panel image set. */
    bool ZgenerateWebFiles(juce::OutputStream* htmlStream, juce::OutputStream* scriptStream, ZWebPageMap* pageMap,
                           int& pageNumber, int& objectIndex) override;

    /** See ZPanelPicture. */
    bool ZloadImage(juce::String& errorText);
    bool ZreadImageFile(const juce::String& fileName, juce::String& errorText);
    bool ZexportPanelImages(ZQuarvinePanelImageConfig& images, int& warningFlag, juce::String& messages) override;

    const ZPanelPicture& ZgetPicture() const noexcept { return picture; }

private:
    ZPanelPicture picture;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZDrawingImageComponent)
};
