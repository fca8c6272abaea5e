#include "definitions/ZAWDSPModuleDefinition.h"

#include "definitions/ZDSPParameterDefinition.h"
#include "definitions/ZDefinitionLibraryVocabulary.h"
#include "definitions/detail/ZDefinitionReading.h"

namespace Keys = ZDefinitionKeys;

int ZAWDSPModuleDefinition::ZloadXML(const juce::XmlElement* element)
{
    const int id = ZDSPModuleDefinition::ZloadXML(element);
    if (element == nullptr)
        return id;

    if (id != 0)
        classId = ZDefinitionReading::zreadHex32(element->getStringAttribute(Keys::CLASS_ID));

    for (const auto* child : element->getChildWithTagNameIterator(Keys::AW_DSP_PARAMETER))
    {
        auto parameter = std::make_unique<ZDSPParameterDefinition>();
        const int number = parameter->ZloadXML(child);
        auto* kept = parameter.get();
        if (zaddParameter(std::move(parameter), number, "ZAWDSPModuleDefinition->ZloadXML: Duplicate parameter ID :"))
            parametersByName.emplace(kept->ZgetName(), kept);
    }

    return id;
}

ZParameterDefinition* ZAWDSPModuleDefinition::ZfindParameterByName(const juce::String& name) const
{
    const auto found = parametersByName.find(name);
    return found != parametersByName.end() ? found->second : nullptr;
}
