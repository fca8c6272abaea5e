#pragma once

#include "model/ZUndoableContainer.h"

/** An undoable named container edited as a document: the project and the DSP and control
    schematics. It adds a title, a number and a date, grows its drawing area with its content (never
    below its minimum size) and draws a title block when a design is exported as a drawing.

    The project derives from it and answers the title block's company, address and author through
    the three getters below (empty here). Message thread only.
*/
class ZDocumentContainer : public ZUndoableContainer
{
public:
    static constexpr int defaultMinimumSize = 700;
    static constexpr int contentMarginRight = 300;
    static constexpr int contentMarginBottom = 200;

    ZDocumentContainer();
    ~ZDocumentContainer() override;

    void ZaddChild(ZBaseObject* child) override;
    void ZremoveChild(ZBaseObject* child) override;

    bool ZloadXMLAttribute(const juce::XmlElement& element) override;
    bool ZwriteXMLAttribute(juce::OutputStream& stream, int contextA, int contextB) override;

    /** The named rows, without the id, name, geometry, colour and font rows; then the title,
        number and date rows. */
    bool ZfillPropertyList(ZObjectPropertySet& properties, bool editable, bool secondFlag) override;

    /** Rows 156 to 158 store the title, number and date. */
    bool ZsetPropertyValue(int propertyId, const juce::var& value) override;

    /** The named entity, then the frame and the title block in the lower right corner. */
    bool ZwriteDXFEntity(juce::OutputStream& stream, juce::Point<int> origin, juce::Point<int> size,
                         int& handleCounter, juce::uint32 colour) override;

    //==============================================================================
    /** Width and height follow the content (right and bottom edge plus a margin), never below the
        minimum. Measures every child; an added child only widens what was measured before. */
    void ZupdateDocumentSize();

    /** Raises the minimum to the given values where they are larger, then updates the size. */
    void ZsetMinimumDocumentSize(int width, int height);

    const juce::String& ZgetDocumentTitle() const noexcept { return title; }
    const juce::String& ZgetDocumentNumber() const noexcept { return number; }
    const juce::String& ZgetDocumentDate() const noexcept { return date; }
    void ZsetDocumentTexts(const juce::String& newTitle, const juce::String& newNumber, const juce::String& newDate);

    /** What the title block shows of the project; the project answers them. */
    virtual juce::String ZgetCompanyName() const { return {}; }
    virtual juce::String ZgetCompanyAddress() const { return {}; }
    virtual juce::String ZgetAuthor() const { return {}; }

protected:
    void zbulkRemovalEnded() override;

    /** The document's upper-left corner: the origin it is given is its lower-left corner, where
        the title block sits, and its objects hang down from the top edge. */
    juce::Point<int> zgetDXFContentOrigin(juce::Point<int> origin) const override
    {
        return { origin.x, origin.y + ZgetContainerHeight() };
    }

private:
    bool writeTitleBlock(juce::OutputStream& stream, juce::Point<int> origin, int& handleCounter);
    void applyContentExtent();

    // The content's right and bottom edge as last measured; an addition extends it, anything else
    // measures again.
    int contentRight = 0;
    int contentBottom = 0;
    bool contentMeasured = false;

    juce::String title;
    juce::String number;
    juce::String date;
    int minimumWidth = defaultMinimumSize;
    int minimumHeight = defaultMinimumSize;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZDocumentContainer)
};
