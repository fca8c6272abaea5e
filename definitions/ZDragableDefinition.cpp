#include "definitions/ZDragableDefinition.h"

#include "definitions/ZDefinitionLibraryVocabulary.h"
#include "definitions/detail/ZDefinitionReading.h"

namespace Keys = ZDefinitionKeys;
using namespace ZDefinitionReading;

int ZDragableDefinition::ZloadXML(const juce::XmlElement* element)
{
    const int id = ZManufacturerDefinition::ZloadXML(element);
    if (id == 0)
        return 0;

    image = element->getStringAttribute(Keys::IMAGE);
    dragCursor = element->getStringAttribute(Keys::DRAG_CUR);
    dragType = element->getStringAttribute(Keys::DRAG_TYPE);
    displayOrder = zreadInt(*element, Keys::DISPLAY_ORDER);
    limited = zreadFlag(*element, Keys::LIMITED_OBJ);
    totalLimit = zreadInt(*element, Keys::TOTAL_LIMIT);
    return id;
}
