#include "thirdparty/protocol/ZGenericMessageDescription.h"

#include "app/ZXMLFile.h"
#include "thirdparty/protocol/ZGenericProtocolXML.h"
#include "thirdparty/protocol/detail/ZProtocolAttributes.h"

using ZProtocolAttributes::zwriteAttribute;

int ZGenericMessageDescription::ZloadXML(const juce::XmlElement& element)
{
    using namespace ZGenericProtocolXML;

    id = ZProtocolAttributes::zreadInt(element, Message::ID, 0);
    name = ZProtocolAttributes::zreadText(element, Message::NAME);
    description = ZProtocolAttributes::zreadText(element, Message::DESC);
    lookupTable = ZProtocolAttributes::zreadInt(element, Message::LOOKUP_TABLE, -1);
    direction = ZProtocolAttributes::zreadInt(element, Message::IN_OUT, 0);

    for (const auto* child : element.getChildWithTagNameIterator(FIELD))
        ZaddField()->ZloadXML(*child);

    // A proxy's index is where its element stands among all children, whatever the others are.
    int position = 0;
    for (const auto* child : element.getChildIterator())
    {
        if (child->hasTagName(PROCESS_PROXY))
        {
            auto* proxy = ZaddProcessProxy();
            proxy->ZloadXML(*child);
            proxy->ZsetIndex((juce::uint8) (position & 0xFF));
        }
        ++position;
    }

    ZrebuildProxyFieldList();
    return id;
}

bool ZGenericMessageDescription::ZsaveXML(juce::OutputStream& stream) const
{
    using namespace ZGenericProtocolXML;

    if (! ZwriteText(juce::String("\n<") + MSG, stream) || ! zwriteAttribute(stream, Message::ID, id)
        || ! zwriteAttribute(stream, Message::NAME, name) || ! zwriteAttribute(stream, Message::DESC, description)
        || (lookupTable >= 0 && ! zwriteAttribute(stream, Message::LOOKUP_TABLE, lookupTable))
        || ! zwriteAttribute(stream, Message::IN_OUT, direction) || ! ZwriteText(">", stream))
        return false;

    for (const auto& field : fields)
        if (! field->ZsaveXML(stream))
            return false;
    for (const auto& proxy : processProxies)
        if (! proxy->ZsaveXML(stream))
            return false;

    return ZwriteText(juce::String("\n</") + MSG + ">", stream);
}

void ZGenericMessageDescription::ZcopyTo(ZGenericMessageDescription* target) const
{
    if (target == nullptr || target == this)
        return;

    target->ZclearContents();
    target->id = id;
    target->name = name;
    target->description = description;
    target->lookupTable = lookupTable;
    target->direction = direction;

    for (const auto& field : fields)
        field->ZcopyTo(target->ZaddField());
    for (const auto& proxy : processProxies)
        proxy->ZcopyTo(target->ZaddProcessProxy());

    target->ZrebuildProxyFieldList();
}

void ZGenericMessageDescription::ZrebuildProxyFieldList()
{
    proxyFields.clear();
    for (const auto& field : fields)
        if (field->ZisProxy())
            proxyFields.push_back(field.get());
}

void ZGenericMessageDescription::ZclearContents()
{
    proxyFields.clear();
    fields.clear();
    processProxies.clear();
}

ZGenericFieldDescription* ZGenericMessageDescription::ZaddField()
{
    return fields.emplace_back(std::make_unique<ZGenericFieldDescription>()).get();
}

ZGenericProcessProxy* ZGenericMessageDescription::ZaddProcessProxy()
{
    return processProxies.emplace_back(std::make_unique<ZGenericProcessProxy>()).get();
}

bool ZGenericMessageDescription::ZremoveField(int index)
{
    if (! juce::isPositiveAndBelow(index, (int) fields.size()))
        return false;

    fields.erase(fields.begin() + index);
    ZrebuildProxyFieldList();
    return true;
}

bool ZGenericMessageDescription::ZremoveProcessProxy(int index)
{
    if (! juce::isPositiveAndBelow(index, (int) processProxies.size()))
        return false;

    processProxies.erase(processProxies.begin() + index);
    return true;
}

void ZGenericMessageDescription::ZlinkStringTables(const ZGenericStringTableMap& stringTables)
{
    for (const auto& field : fields)
        field->ZlinkStringTable(stringTables);
}

ZGenericFieldDescription* ZGenericMessageDescription::ZgetField(int index) const noexcept
{
    return juce::isPositiveAndBelow(index, (int) fields.size()) ? fields[(size_t) index].get() : nullptr;
}

ZGenericProcessProxy* ZGenericMessageDescription::ZgetProcessProxy(int index) const noexcept
{
    return juce::isPositiveAndBelow(index, (int) processProxies.size()) ? processProxies[(size_t) index].get() : nullptr;
}
