#include "definitions/ZControlDefinition.h"

#include "definitions/ZDefinitionLibraryVocabulary.h"
#include "definitions/detail/ZDefinitionReading.h"

int ZControlDefinition::ZloadXML(const juce::XmlElement* element)
{
    const int id = ZDragableDefinition::ZloadXML(element);
    if (id == 0)
        return 0;

    templateName = element->getStringAttribute(ZDefinitionKeys::TEMPLATE);
    tolvenOnly = ZDefinitionReading::zreadFlag(*element, ZDefinitionKeys::TOLVEN_ONLY);
    return id;
}
