#pragma once

#include "model/ZLink.h"

/** A cable of the system view: a link with the cable's identity, type, length, description and
    colour name. One class for the family's link classes; the element prefix comes from the point
    kind it was registered for. Owned by its source point. Message thread only. */
class ZSystemLink : public ZLink
{
public:
    static constexpr int baseDefinitionId = 90002;
    static constexpr int cableRow = 34;
    static constexpr int cableTypeRow = 38;
    static constexpr int cableLengthRow = 39;
    static constexpr int cableDescriptionRow = 40;
    static constexpr int cableColourRow = 41;

    /** `prefix` is the point prefix ("SA"); empty for the base link. */
    explicit ZSystemLink(const char* prefix, bool detailLink = false);
    ~ZSystemLink() override;

    void ZobjectInitialize() override;
    void ZobjectClone(ZBaseObject& target, bool deepCopy) override;
    bool ZloadXMLAttribute(const juce::XmlElement& element) override;
    bool ZwriteXML(juce::OutputStream& stream, int mode, int contextA, int contextB) override;
    bool ZwriteXMLAttribute(juce::OutputStream& stream, int contextA, int contextB) override;
    bool ZfillPropertyList(ZObjectPropertySet& properties, bool editable, bool secondFlag) override;
    bool ZsetPropertyValue(int propertyId, const juce::var& value) override;
    juce::String ZgetElementPrefix() const override;
    bool ZwriteDXFEntity(juce::OutputStream& stream, juce::Point<int> origin, juce::Point<int> size, int& handleCounter,
                         juce::uint32 colour) override;
    void ZfillBOMList(ZBOMEntry* entry, bool addEntry, bool& added, juce::OwnedArray<ZBOMEntry>& list, bool topLevel,
                      int& itemCounter, int& subItemCounter) override;

    /** The tag drawn at the start of the cable: the type, then "ID:" and the identity. */
    juce::String ZgetTagText() const;

    const juce::String& ZgetCable() const noexcept { return cable; }
    const juce::String& ZgetCableType() const noexcept { return cableType; }
    const juce::String& ZgetCableLength() const noexcept { return cableLength; }
    const juce::String& ZgetCableDescription() const noexcept { return cableDescription; }
    const juce::String& ZgetCableColour() const noexcept { return cableColour; }

    /** A Dante route whose removal the user asked of the receiving device, until the device's
        answer deletes the link. Run-time only, never saved; a change posts an update to the
        link's views. */
    void ZsetRemovalRequested(bool flag);
    bool ZisRemovalRequested() const noexcept { return removalRequested; }

private:
    juce::String prefix;
    bool detail;
    bool removalRequested = false;
    juce::String cable, cableType, cableLength, cableDescription, cableColour;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZSystemLink)
};
