#include "definitions/ZObjectDefinition.h"

#include "app/ZLog.h"
#include "app/ZXMLFile.h"
#include "definitions/ZDefinitionLibraryVocabulary.h"
#include "definitions/detail/ZDefinitionReading.h"

using namespace ZDefinitionReading;
namespace Keys = ZDefinitionKeys;

int ZObjectDefinition::ZloadXML(const juce::XmlElement* element)
{
    if (element == nullptr)
    {
        ZwriteLog(ZLOG_ERROR, "ZObjectDeifnition->ZloadXML: XML element is null. Definition Skipped!");
        return 0;
    }

    const int readId = zreadInt(*element, Keys::ID, 0);
    if (readId == 0 && ! zeroIdAllowed)
    {
        ZwriteLog(ZLOG_ERROR, "ZObjectDeifnition->ZloadXML: Cannot find definition ID. Definition Skipped!");
        return 0;
    }

    id = readId;
    hidden = zreadFlag(*element, Keys::HIDDEN);
    name = element->getStringAttribute(Keys::NAME);
    description = element->getStringAttribute(Keys::DESC);
    category1 = element->getStringAttribute(Keys::CAT1);
    category2 = element->getStringAttribute(Keys::CAT2);
    return id;
}

bool ZObjectDefinition::ZwriteXMLAttribute(juce::OutputStream& stream) const
{
    return ZwriteAttribute(stream, Keys::ID, id)
        && ZwriteAttribute(stream, Keys::NAME, name)
        && ZwriteAttribute(stream, Keys::DESC, description)
        && ZwriteAttribute(stream, Keys::CAT1, category1)
        && ZwriteAttribute(stream, Keys::CAT2, category2);
}

void ZObjectDefinition::ZcopyDefinition(ZObjectDefinition* target) const
{
    if (target == nullptr || target == this)
        return;

    target->id = id;
    target->name = name;
    target->description = description;
    target->zeroIdAllowed = zeroIdAllowed;
    target->hidden = hidden;
    target->category1 = category1;
    target->category2 = category2;
}

void ZObjectDefinition::ZmarkAsCustom()
{
    category1 = Keys::customCategory1;
    category2 = Keys::customCategory2;
    hidden = false;
}
