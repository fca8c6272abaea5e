#pragma once

#include "panels/ZDrawingComponent.h"
#include "panels/ZPanelImageSource.h"
#include "panels/ZPanelPicture.h"

/** A button of a web panel that opens another page: a text button (type 1) with a label or an image
    button (type 2) with a picture, handled as the image element handles its picture. The page and
    panel logout buttons are page buttons that log out instead. Message thread only. */
class ZDrawingPageButtonComponent : public ZDrawingComponent, public ZPanelImageSource
{
public:
    static constexpr int defaultWidth = 80;
    static constexpr int defaultHeight = 40;
    static constexpr int textButton = 1;
    static constexpr int imageButton = 2;

    static constexpr int targetPageRow = 21;
    static constexpr int labelRow = 83;
    static constexpr int imageNameRow = 84;
    static constexpr int buttonTypeRow = 85;

    ZDrawingPageButtonComponent() = default;

    void ZobjectInitialize() override;

    /** The whole button, its type, picture and flags included: a pasted image button stays one. */
    void ZobjectClone(ZBaseObject& target, bool deepCopy) override;
    bool ZloadXMLAttribute(const juce::XmlElement& element) override;
    bool ZwriteXMLAttribute(juce::OutputStream& stream, int contextA, int contextB) override;

    /** 85 button type, 21 target page, then 83 label (text button) or 84 image name (image
        button). */
    bool ZfillPropertyList(ZObjectPropertySet& properties, bool editable, bool secondFlag) override;

    /** Row 84 leaves the picture pending, also for an empty name; 85 answers false for an unchanged
        type. */
    bool ZsetPropertyValue(int propertyId, const juce::var& value) override;

    /** "PageButton" (text button), "PageImageButton" (image button) or an empty type
        that the runtime skips, with the label and the target page's file name. */
    bool ZgenerateWebFiles(juce::OutputStream* htmlStream, juce::OutputStream* scriptStream, ZWebPageMap* pageMap,
                           int& pageNumber, int& objectIndex) override;

    /** See ZPanelPicture. */
    bool ZloadImage(juce::String& errorText);
    bool ZreadImageFile(const juce::String& fileName, juce::String& errorText);
    bool ZexportPanelImages(ZQuarvinePanelImageConfig& images, int& warningFlag, juce::String& messages) override;

    int ZgetButtonType() const noexcept { return buttonType; }
    const juce::String& ZgetTargetPage() const noexcept { return targetPage; }
    const juce::String& ZgetLabel() const noexcept { return label; }
    const ZPanelPicture& ZgetPicture() const noexcept { return picture; }

protected:
    /** The rows of ZfillPropertyList, the target page row only when asked for. */
    bool zfillButtonRows(ZObjectPropertySet& properties, bool editable, bool secondFlag, bool withTargetPage);

private:
    int buttonType = textButton;
    juce::String targetPage;
    juce::String label;
    ZPanelPicture picture;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZDrawingPageButtonComponent)
};
