#include "definitions/ZManufacturerDefinition.h"

#include "definitions/ZDefinitionLibraryVocabulary.h"

namespace Keys = ZDefinitionKeys;

int ZManufacturerDefinition::ZloadXML(const juce::XmlElement* element)
{
    const int id = ZObjectDefinition::ZloadXML(element);
    if (id == 0)
        return 0;

    manufacturer = element->getStringAttribute(Keys::MANUFACTURER);
    editionList = element->getStringAttribute(Keys::OEM);
    regionList = element->getStringAttribute(Keys::REGION);
    return id;
}

bool ZManufacturerDefinition::ZwriteXMLAttribute(juce::OutputStream& stream) const
{
    return ZObjectDefinition::ZwriteXMLAttribute(stream)
        && ZwriteAttribute(stream, Keys::MANUFACTURER, manufacturer)
        && ZwriteAttribute(stream, Keys::OEM, editionList)
        && ZwriteAttribute(stream, Keys::REGION, regionList);
}

void ZManufacturerDefinition::ZcopyDefinition(ZObjectDefinition* target) const
{
    ZObjectDefinition::ZcopyDefinition(target);

    if (auto* other = dynamic_cast<ZManufacturerDefinition*>(target); other != nullptr && other != this)
    {
        other->manufacturer = manufacturer;
        other->editionList = editionList;
        other->regionList = regionList;
    }
}

void ZManufacturerDefinition::ZmarkAsCustom()
{
    ZObjectDefinition::ZmarkAsCustom();
    manufacturer = Keys::customManufacturer;
}
