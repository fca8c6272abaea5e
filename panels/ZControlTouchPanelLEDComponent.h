#pragma once

#include "panels/ZControlBaseComponent.h"

/** The model of one priority slot of a touch panel's LED: an indicator control dropped into the
    slot drives the LED in the slot's colour, and of several active slots the one with the highest
    priority (LED id 0) decides. Id and label come with the touch LED panel's layout and have no
    property row; the colour is an index into the program's LED colour table.

    A colour index from a file that names no colour (8 to 255) is kept as it is and never looked
    up in the table: the sheet shows no name for it.

    Message thread only. */
class ZControlTouchPanelLEDComponent : public ZControlBaseComponent
{
public:
    static constexpr int colourRow = 212;

    /** The index of the first colour of the table with that name, or -1 for none. */
    static int ZgetLEDColourIndex(const juce::String& name) noexcept;

    ZControlTouchPanelLEDComponent() = default;

    //==============================================================================
    void ZobjectInitialize() override;
    void ZobjectClone(ZBaseObject& target, bool deepCopy) override;
    bool ZloadXMLAttribute(const juce::XmlElement& element) override;
    bool ZwriteXMLAttribute(juce::OutputStream& stream, int contextA, int contextB) override;

    /** The colour row (its rule: the editor's flags only); the base's unit, range, step and
        non-controllable rows are taken away again, since a slot only switches an LED. */
    bool ZfillPropertyList(ZObjectPropertySet& properties, bool editable, bool interactive) override;
    bool ZsetPropertyValue(int propertyId, const juce::var& value) override;

    /** A slot has no place on a web page: it writes no entry, where the base's fields alone would
        leave the page's script without the entry they belong to. */
    bool ZgenerateWebFiles(juce::OutputStream* htmlStream, juce::OutputStream* scriptStream, ZWebPageMap* pageMap,
                           int& pageNumber, int& objectIndex) override;

    /** The label: "Priority : " and the slot's priority (id + 1) while nothing is bound, else the
        description of the first parameter. Not marked modified: the views call it when they
        clear or take a binding. */
    void ZupdatePriorityLabel();

    //==============================================================================
    juce::uint8 ZgetLEDID() const noexcept { return ledId; }
    const juce::String& ZgetLEDLabel() const noexcept { return ledLabel; }
    juce::uint8 ZgetLEDColour() const noexcept { return ledColour; }

    /** The colour's name; empty for an index the table does not hold. */
    juce::String ZgetLEDColourName() const;

private:
    juce::uint8 ledId = 0;
    juce::String ledLabel;
    juce::uint8 ledColour = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZControlTouchPanelLEDComponent)
};
