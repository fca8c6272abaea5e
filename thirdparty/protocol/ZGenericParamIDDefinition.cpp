#include "thirdparty/protocol/ZGenericParamIDDefinition.h"

#include "app/ZXMLFile.h"
#include "thirdparty/protocol/ZGenericProtocolXML.h"
#include "thirdparty/protocol/ZGenericValueText.h"
#include "thirdparty/protocol/detail/ZProtocolAttributes.h"

using ZProtocolAttributes::zwriteAttribute;

int ZGenericParamIDDefinition::ZloadXML(const juce::XmlElement& element)
{
    using namespace ZGenericProtocolXML::ParamIDDefinition;
    id = ZProtocolAttributes::zreadInt(element, ID, -1);
    type = ZProtocolAttributes::zreadInt(element, PARAM_ID_D_TYPE, 0);
    name = ZProtocolAttributes::zreadText(element, NAME);
    defaultValue = ZProtocolAttributes::zreadText(element, DEFAULT);
    return id;
}

bool ZGenericParamIDDefinition::ZsaveXML(juce::OutputStream& stream, const juce::String& elementName) const
{
    using namespace ZGenericProtocolXML::ParamIDDefinition;
    return ZwriteText("\n<" + elementName, stream) && zwriteAttribute(stream, ID, id)
           && zwriteAttribute(stream, PARAM_ID_D_TYPE, type) && zwriteAttribute(stream, NAME, name)
           && zwriteAttribute(stream, DEFAULT, defaultValue) && ZwriteText("></" + elementName + ">", stream);
}

void ZGenericParamIDDefinition::ZcopyTo(ZGenericParamIDDefinition* target) const
{
    if (target == nullptr)
        return;

    target->id = id;
    target->type = type;
    target->name = name;
    target->defaultValue = defaultValue;
}

void ZGenericParamIDDefinition::ZsetDefaultValue(const juce::String& text)
{
    defaultValue = text.isNotEmpty() ? text : ZgetDefaultValueText(type);
}

bool ZGenericParamIDDefinition::ZvalidateValueText(const juce::String& text, juce::String& message) const
{
    return ZvalidateParamValueText(type, text, message);
}
