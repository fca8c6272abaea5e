#include "thirdparty/protocol/ZGenericFieldProxy.h"

#include "app/ZXMLFile.h"
#include "thirdparty/protocol/ZGenericProtocolXML.h"

bool ZGenericFieldProxy::ZloadXML(const juce::XmlElement& element)
{
    hardcodedKeys.ZloadChildren(element, ZGenericHardcodedKeyList::TextWidth::widthAttribute);
    return true;
}

bool ZGenericFieldProxy::ZsaveXML(juce::OutputStream& stream) const
{
    using namespace ZGenericProtocolXML;
    return ZwriteText(juce::String("\n<") + FIELD_PROXY + ">", stream) && hardcodedKeys.ZsaveXML(stream)
           && ZwriteText(juce::String("\n</") + FIELD_PROXY + ">", stream);
}

void ZGenericFieldProxy::ZcopyTo(ZGenericFieldProxy* target) const
{
    if (target != nullptr && target != this)
        target->hardcodedKeys = hardcodedKeys;
}
