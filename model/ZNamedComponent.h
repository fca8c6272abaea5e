#pragma once

#include "model/ZSizableComponent.h"

/** A sizable component with a user-visible name: devices, DSP modules, control-logic blocks, system
    components and the component part of every named container.

    The name is saved as NAME, edited as property row 1, kept unique within the holding container
    when the user renames (in containers that keep a name registry), drawn as a caption band in
    exported drawings and written as the element's label in generated web pages. Message thread.
*/
class ZNamedComponent : public ZSizableComponent
{
public:
    static constexpr const char* defaultName = "Name";

    ZNamedComponent();
    ~ZNamedComponent() override;

    void ZobjectInitialize() override;
    void ZobjectClone(ZBaseObject& target, bool deepCopy) override;
    bool ZloadXMLAttribute(const juce::XmlElement& element) override;
    bool ZwriteXMLAttribute(juce::OutputStream& stream, int contextA, int contextB) override;
    bool ZfillPropertyList(ZObjectPropertySet& properties, bool editable, bool secondFlag) override;

    /** Row 1 renames through the holding container's name check; an empty name or one in use is
        refused with a warning box. */
    bool ZsetPropertyValue(int propertyId, const juce::var& value) override;

    /** The block, then a caption band in the component colour with the name in the text colour. */
    bool ZwriteDXFEntity(juce::OutputStream& stream, juce::Point<int> origin, juce::Point<int> size,
                         int& handleCounter, juce::uint32 colour) override;

    /** As the component's, and the row is given the name. */
    void ZfillBOMList(ZBOMEntry* entry, bool addEntry, bool& added, juce::OwnedArray<ZBOMEntry>& list,
                      bool topLevel, int& itemCounter, int& subItemCounter) override;

    //==============================================================================
    /** Renames with the holding container's name registry: the new name is taken, then the current
        one given back. When either step fails the name stays as it was and the registry is left as
        it was (a taken new name is given back). True also when the name is unchanged. */
    bool ZreplaceName(const juce::String& newName);

    /** Stores the name without any check (loaders, default children, editors naming what they
        create). */
    void ZsetName(const juce::String& newName) { name = newName; }

    const juce::String& ZgetName() const noexcept { return name; }

protected:
    /** The sizable lines, then the objLabel line with the name. */
    bool zwriteWebFields(juce::OutputStream* htmlStream, juce::OutputStream* scriptStream, ZWebPageMap* pageMap,
                         int& pageNumber) override;

private:
    juce::String name;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZNamedComponent)
};
