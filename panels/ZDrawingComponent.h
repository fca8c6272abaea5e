#pragma once

#include "model/ZDragableComponent.h"

/** The base of the static drawing elements of a control panel (shapes, labels, pictures, the web
    browser and the page buttons): widgets without a parameter binding, saved as COMPONENT elements
    of their panel.

    It adds no field. Elements are no blocks of their own in exported drawings: each class draws its
    shape in ZwriteDXFEntity. Message thread only.
*/
class ZDrawingComponent : public ZDragableComponent
{
public:
    /** The option bits every element sets, and those the shapes and labels set. */
    static constexpr int elementOptionBits = 0xD9;
    static constexpr int shapeOptionBits = 0x1DB;

    ZDrawingComponent() = default;

    void ZobjectInitialize() override;

    /** "\n<COMPONENT", the attributes, ">", the body, "\n</COMPONENT>". */
    bool ZwriteXML(juce::OutputStream& stream, int mode, int contextA, int contextB) override;

    juce::String ZgetElementTag() const override;
    bool ZdrawsDXFBlock() const override { return false; }

protected:
    /** Whether the element's own rows are offered disabled: the editor is not editable or not
        interactive, or the element is NON_EDITABLE. */
    bool zrowsAreReadOnly(bool editable, bool secondFlag) const noexcept
    {
        return ! editable || ! secondFlag || ! ZisEditable();
    }

    /** The element's box in drawing coordinates: left, top (y grows upward), width, height. */
    juce::Rectangle<int> zgetDXFBox(juce::Point<int> origin) const;

    /** Marks the element modified after an accepted edit and answers true. */
    bool zacceptEdit();

    /** The element's entry in a web page's object list with its own fields and its page blocks
        (ZWebPageEntry::Zwrite, the sizable lines between). */
    bool zwriteWebEntry(juce::OutputStream* htmlStream, juce::OutputStream* scriptStream, ZWebPageMap* pageMap,
                        int& pageNumber, int& objectIndex, const juce::String& objectType,
                        const juce::String& ownFields, const juce::String& htmlBlocks);

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZDrawingComponent)
};
