#pragma once

#include "definitions/ZObjectDefinition.h"

/** A definition that names who makes the kind and where it is offered: the maker, the program
    editions ("OEM_ALL" for all) and the regions ("All") that list it in the component library.

    Owned by its library like every definition; read-only after loading.
*/
class ZManufacturerDefinition : public ZObjectDefinition
{
public:
    ZManufacturerDefinition() = default;

    /** The base reader, then MANUFACTURER, OEM and REGION. */
    int ZloadXML(const juce::XmlElement* element) override;

    /** The base attributes, then MANUFACTURER, OEM and REGION (escaped). */
    bool ZwriteXMLAttribute(juce::OutputStream& stream) const override;

    /** The base copy, then the three texts when the target is a manufacturer definition. */
    void ZcopyDefinition(ZObjectDefinition* target) const override;

    /** The base operation, then manufacturer "User Defined". */
    void ZmarkAsCustom() override;

    void ZsetManufacturer(const juce::String& text) { manufacturer = text; }
    const juce::String& ZgetManufacturer() const noexcept { return manufacturer; }
    const juce::String& ZgetEditionList() const noexcept { return editionList; }
    const juce::String& ZgetRegionList() const noexcept { return regionList; }

private:
    juce::String manufacturer;
    juce::String editionList;
    juce::String regionList;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZManufacturerDefinition)
};
