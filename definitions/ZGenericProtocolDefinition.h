#pragma once

#include "definitions/ZManufacturerDefinition.h"
#include "thirdparty/protocol/ZGenericProtocolDescription.h"

/** One protocol of another maker's device, described in XML: the manufacturer definition (id,
    name, maker...) and the protocol description read from the same DEFINITION element.

    A protocol that a user made carries CUSTOM="TRUE" and is stored in the user's
    "CustomGenericProtocolConf.xml"; loading such a protocol raises the process-wide highest custom
    protocol id, from which the editors number new protocols. Owned by the generic protocol library;
    read on the message thread.
*/
class ZGenericProtocolDefinition : public ZManufacturerDefinition
{
public:
    /** The highest custom protocol id before any custom protocol is read. */
    static constexpr juce::uint32 firstHighestCustomProtocolID = 2500000;

    ZGenericProtocolDefinition() = default;

    /** The manufacturer definition, the custom flag (CUSTOM exactly "TRUE"), which raises the
        highest custom protocol id, then the description from the same element. The id; 0 when
        the manufacturer definition does not read. */
    int ZloadXML(const juce::XmlElement* element) override;

    /** The whole element: "\n<DEFINITION", the manufacturer attributes, CUSTOM="TRUE" for a
        custom protocol, the description (which closes the start tag and writes the children) and
        "\n</DEFINITION>". False at the first refused write. */
    bool ZwriteXMLAttribute(juce::OutputStream& stream) const override;

    /** The manufacturer copy, then, for a generic protocol target, the custom flag and a deep copy
        of the description. */
    void ZcopyDefinition(ZObjectDefinition* target) const override;

    //==============================================================================
    /** The message of that id, or null. */
    ZGenericMessageDescription* ZfindMessageDescription(int messageID) const;

    /** The value table of the first of write message, read message, write reply and read reply
        (ids of 0 skipped) whose message names a table the description holds; null when none does. */
    ZGenericValueTable* ZfindValueTable(int writeMessageID, int writeReplyID, int readMessageID, int readReplyID) const;

    /** Refills the list with the defaults of the device parameter definitions. */
    void ZbuildDefaultDeviceKeyValues(ZAttributeValueList* values) const;

    /** Empties both lists, then appends the id and NAME of every message in ascending id. */
    void ZfillMessageLists(juce::Array<int>& ids, juce::StringArray& names) const;

    ZGenericProtocolDescription& ZgetDescription() noexcept { return description; }
    const ZGenericProtocolDescription& ZgetDescription() const noexcept { return description; }
    const ZGenericProtocolDescription::Definitions& ZgetDeviceParamDefinitions() const noexcept
    {
        return description.ZgetDeviceParamDefinitions();
    }

    bool ZisCustom() const noexcept { return custom; }
    void ZsetCustom(bool isCustom) noexcept { custom = isCustom; }

    //==============================================================================
    /** The highest custom protocol id of the process (unsigned); only ever raised. */
    static juce::uint32 ZgetHighestCustomProtocolID() noexcept;

    /** Raises the highest custom protocol id to the id when that is larger (unsigned). */
    static void ZraiseHighestCustomProtocolID(juce::uint32 id) noexcept;

private:
    ZGenericProtocolDescription description;
    bool custom = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZGenericProtocolDefinition)
};
