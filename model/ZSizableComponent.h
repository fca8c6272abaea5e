#pragma once

#include "model/ZComponent.h"

class ZBaseContainer;
class ZWebPageMap;

/** A component with a place and a size on a canvas, three colours and a font size: every module,
    device, panel control, drawing element, and the component part of every container.

    It saves its geometry and colours as attributes (values at their default are not written), offers
    them as property rows and applies edited values with the canvas's snapping to 10 and its bounds,
    writes its style lines into generated web pages and draws itself as a filled box into exported
    drawings. When it is also a container it loads and writes its children inside its own element
    and, as a page, draws them.

    Colours are colour names ("black"); "DEFAULT" entered on the property sheet stands for the
    field's default. Message thread only.
*/
class ZSizableComponent : public ZComponent
{
public:
    static constexpr int defaultWidth = 10;
    static constexpr int defaultHeight = 10;
    static constexpr int defaultFontSize = 15;
    static constexpr int minimumEditedSize = 10;
    static constexpr int maximumEditedSize = 3000;

    ZSizableComponent();
    ~ZSizableComponent() override;

    //==============================================================================
    void ZobjectInitialize() override;
    void ZobjectClone(ZBaseObject& target, bool deepCopy) override;

    /** The attributes; for a container also its children. An undoable container records nothing
        while it loads. */
    bool ZloadXML(const juce::XmlElement& element) override;
    bool ZloadXMLAttribute(const juce::XmlElement& element) override;

    /** The attributes, ">", and for a container its children. The concrete class writes the start
        tag before and the end tag after. */
    bool ZwriteXML(juce::OutputStream& stream, int mode, int contextA, int contextB) override;
    bool ZwriteXMLAttribute(juce::OutputStream& stream, int contextA, int contextB) override;

    bool ZfillPropertyList(ZObjectPropertySet& properties, bool editable, bool secondFlag) override;

    /** Rows 3 to 6 snap toward zero to the grid and stay inside the holding container; 7 to 9 take a
        colour name ("DEFAULT" gives the default); 22 the font size. */
    bool ZsetPropertyValue(int propertyId, const juce::var& value) override;

    /** The block; for a container that is a page, its children in display-order sequence. */
    bool ZwriteDXF(juce::OutputStream& stream, juce::Point<int> origin, juce::Point<int> size,
                   int& handleCounter) override;

    /** A filled box with corners of radius 5 and an outline in the border colour. */
    bool ZwriteDXFEntity(juce::OutputStream& stream, juce::Point<int> origin, juce::Point<int> size,
                         int& handleCounter, juce::uint32 colour) override;

    void ZnotifyChange() override;
    ZComponent* ZgetOwnerComponent() override;

    //==============================================================================
    /** Writes the element's entry into a generated page: its object in the page's script and its
        blocks in the page (widgets through ZWebPageEntry::Zwrite, which frames the object around
        zwriteWebFields). An element without a web form of its own has no entry: it writes nothing
        and answers true, so no bare field ever reaches the script. */
    virtual bool ZgenerateWebFiles(juce::OutputStream* htmlStream, juce::OutputStream* scriptStream,
                                   ZWebPageMap* pageMap, int& pageNumber, int& objectIndex);

    /** Panel controls write the device web server's lines of their parameters here; nothing in
        the base. */
    virtual bool ZwriteWebServerDSPEntry(juce::OutputStream& stream, ZWebPageMap* pageMap);

    //==============================================================================
    /** The fill of the drawn block (24-bit RGB): grey C0C0C0 for a container, 808080 otherwise.
        DSP modules and IO cards choose theirs. */
    virtual juce::uint32 ZgetDXFFillColour() const;

    /** Whether the block is drawn at all: not for a container drawn as a page. Drawing elements of
        control panels answer false. */
    virtual bool ZdrawsDXFBlock() const;

    /** Writes what goes inside the drawn block after its outline (IO card captions); nothing here. */
    virtual bool ZwriteDXFBlockCaption(juce::OutputStream& stream, juce::Point<int> origin, int& handleCounter);

    //==============================================================================
    int ZgetX() const noexcept { return x; }
    int ZgetY() const noexcept { return y; }
    int ZgetWidth() const noexcept { return width; }
    int ZgetHeight() const noexcept { return height; }
    int ZgetFontSize() const noexcept { return fontSize; }
    juce::Rectangle<int> ZgetBounds() const noexcept { return { x, y, width, height }; }
    const juce::String& ZgetComponentColour() const noexcept { return componentColour; }
    const juce::String& ZgetTextColour() const noexcept { return textColour; }
    const juce::String& ZgetBorderColour() const noexcept { return borderColour; }

    /** Component, border and text colour, in this order. */
    void ZgetColours(juce::String& component, juce::String& border, juce::String& text) const;

    /** The option flag word: bits that each kind of panel item sets when it is initialised
        (controls 0xD8, drawing elements 0xD9 or 0x1DB) and that views and editors test. Cleared by
        the sizable initialisation; in memory only, never saved. */
    int ZgetOptionFlags() const noexcept { return optionFlags; }
    void ZsetOptionFlags(int flags) noexcept { optionFlags = flags; }
    void ZaddOptionFlags(int bits) noexcept { optionFlags |= bits; }

    /** Plain setters for views and loaders: no modified flag, no message. */
    void ZsetBounds(int newX, int newY, int newWidth, int newHeight) noexcept;
    void ZsetPosition(int newX, int newY) noexcept;
    void ZsetSize(int newWidth, int newHeight) noexcept;
    void ZsetColours(const juce::String& component, const juce::String& border, const juce::String& text);
    void ZsetFontSize(int newFontSize) noexcept { fontSize = newFontSize; }

    /** The container this component is part of, when it is one. */
    ZBaseContainer* ZasContainer();
    const ZBaseContainer* ZasContainer() const;

    /** The holding container: the owner component as a container. */
    ZBaseContainer* ZgetHoldingContainer();

protected:
    /** The origin a page hands its children (and leaves in the export state for the objects that
        get none) after drawing its own entities: its own origin here. */
    virtual juce::Point<int> zgetDXFContentOrigin(juce::Point<int> origin) const { return origin; }

    /** The colour a colour name stands for, as 0xRRGGBB for the drawing writers. */
    static juce::uint32 zrgbOfColourName(const juce::String& name);

    /** The fields every widget's entry starts with, inside the frame ZWebPageEntry::Zwrite writes:
        the position, size, font and colour lines; bases add theirs after these. Refused (logged)
        without both streams or without a definition. */
    virtual bool zwriteWebFields(juce::OutputStream* htmlStream, juce::OutputStream* scriptStream, ZWebPageMap* pageMap,
                                 int& pageNumber);

private:
    bool applyGeometry(int propertyId, int value);

    int x = 0;
    int y = 0;
    int width = defaultWidth;
    int height = defaultHeight;
    juce::String componentColour;
    juce::String textColour;
    juce::String borderColour;
    int fontSize = defaultFontSize;
    int optionFlags = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZSizableComponent)
};
