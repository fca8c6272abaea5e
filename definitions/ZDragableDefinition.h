#pragma once

#include "definitions/ZManufacturerDefinition.h"

/** A definition of a kind that the component library shows and the user drags into a design: its
    picture, drag cursor and drag type (where it may be dropped), its listing position, and an
    optional limit of how many objects of the kind one container may hold.

    These fields are read only; writing, copying and ZmarkAsCustom stay those of the manufacturer
    definition. Owned by its library; read-only after loading.
*/
class ZDragableDefinition : public ZManufacturerDefinition
{
public:
    ZDragableDefinition() = default;

    /** The manufacturer reader, then IMAGE, DRAG_CUR, DRAG_TYPE, DISPLAY_ORDER, LIMITED_OBJ and
        TOTAL_LIMIT. */
    int ZloadXML(const juce::XmlElement* element) override;

    const juce::String& ZgetImage() const noexcept { return image; }
    const juce::String& ZgetDragCursor() const noexcept { return dragCursor; }
    const juce::String& ZgetDragType() const noexcept { return dragType; }
    int ZgetDisplayOrder() const noexcept { return displayOrder; }
    bool ZisLimited() const noexcept { return limited; }
    int ZgetTotalLimit() const noexcept { return totalLimit; }

private:
    juce::String image;
    juce::String dragCursor;
    juce::String dragType;
    int displayOrder = 0;
    bool limited = false;
    int totalLimit = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZDragableDefinition)
};
