#include "definitions/ZMiniPanelDefinition.h"

#include "definitions/ZDefinitionLibraryVocabulary.h"
#include "definitions/detail/ZDefinitionReading.h"

int ZMiniPanelDefinition::ZloadXML(const juce::XmlElement* element)
{
    const int id = ZConnectivityObjectDefinition::ZloadXML(element);
    if (id == 0)
        return 0;

    width = ZDefinitionReading::zreadInt(*element, ZDefinitionKeys::WIDTH);
    height = ZDefinitionReading::zreadInt(*element, ZDefinitionKeys::HEIGHT);
    return id;
}
