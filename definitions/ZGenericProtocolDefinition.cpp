#include "definitions/ZGenericProtocolDefinition.h"

#include "app/ZXMLFile.h"
#include "definitions/ZDefinitionLibraryVocabulary.h"

#include <atomic>

namespace Keys = ZDefinitionKeys;

namespace
{
// Only the message thread loads definitions; atomic so that a reader elsewhere never sees a torn value.
std::atomic<juce::uint32> highestCustomProtocolID { ZGenericProtocolDefinition::firstHighestCustomProtocolID };
} // namespace

juce::uint32 ZGenericProtocolDefinition::ZgetHighestCustomProtocolID() noexcept
{
    return highestCustomProtocolID.load();
}

void ZGenericProtocolDefinition::ZraiseHighestCustomProtocolID(juce::uint32 id) noexcept
{
    auto current = highestCustomProtocolID.load();
    while (id > current && ! highestCustomProtocolID.compare_exchange_weak(current, id))
    {
    }
}

//==============================================================================
int ZGenericProtocolDefinition::ZloadXML(const juce::XmlElement* element)
{
    const int id = ZManufacturerDefinition::ZloadXML(element);
    if (id == 0)
        return 0;

    custom = element->getStringAttribute(Keys::CUSTOM) == "TRUE";
    if (custom)
        ZraiseHighestCustomProtocolID((juce::uint32) id);

    description.ZloadXML(*element);
    return id;
}

bool ZGenericProtocolDefinition::ZwriteXMLAttribute(juce::OutputStream& stream) const
{
    return ZwriteOpeningTag(Keys::DEFINITION, stream)
        && ZManufacturerDefinition::ZwriteXMLAttribute(stream)
        && (! custom || ZwriteAttribute(stream, Keys::CUSTOM, true))
        && description.ZsaveXML(stream)
        && ZwriteASCII("\n</", stream) && ZwriteASCII(Keys::DEFINITION, stream) && ZwriteASCII(">", stream);
}

void ZGenericProtocolDefinition::ZcopyDefinition(ZObjectDefinition* target) const
{
    ZManufacturerDefinition::ZcopyDefinition(target);

    if (auto* other = dynamic_cast<ZGenericProtocolDefinition*>(target); other != nullptr && other != this)
    {
        other->custom = custom;
        description.ZcopyTo(&other->description);
    }
}

//==============================================================================
ZGenericMessageDescription* ZGenericProtocolDefinition::ZfindMessageDescription(int messageID) const
{
    return description.ZfindMessageDescription(messageID);
}

ZGenericValueTable* ZGenericProtocolDefinition::ZfindValueTable(int writeMessageID, int writeReplyID, int readMessageID,
                                                               int readReplyID) const
{
    for (const int messageID : { writeMessageID, readMessageID, writeReplyID, readReplyID })
    {
        if (messageID == 0)
            continue;
        if (const auto* message = description.ZfindMessageDescription(messageID); message != nullptr && message->ZgetLookupTable() >= 0)
            if (auto* table = description.ZfindValueTable(message->ZgetLookupTable()))
                return table;
    }
    return nullptr;
}

void ZGenericProtocolDefinition::ZbuildDefaultDeviceKeyValues(ZAttributeValueList* values) const
{
    description.ZbuildDefaultDeviceKeyValues(values);
}

void ZGenericProtocolDefinition::ZfillMessageLists(juce::Array<int>& ids, juce::StringArray& names) const
{
    ids.clearQuick();
    names.clearQuick();
    for (const auto& [id, message] : description.ZgetMessages())
    {
        ids.add(id);
        names.add(message->ZgetName());
    }
}
