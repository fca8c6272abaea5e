#pragma once

#include "thirdparty/protocol/ZGenericMessageDescription.h"
#include "thirdparty/protocol/ZGenericOutMessage.h"
#include "thirdparty/protocol/ZGenericParamIDDefinition.h"
#include "thirdparty/protocol/ZGenericStringToValueTable.h"
#include "thirdparty/protocol/ZGenericTypes.h"
#include "thirdparty/protocol/ZGenericValueTable.h"

#include <juce_core/juce_core.h>

#include <map>
#include <memory>
#include <vector>

class ZAttributeValueList;
class ZDSPGenericParameterID;

/** Everything the program knows of one protocol of another maker's device: how to reach it
    (transport, ports, a local UDP server, whether a TCP connection stays open), how to find message
    boundaries in received bytes (frame type and its start and stop bytes, fixed length or length
    field), the key and device parameter definitions, the value and string tables, the messages,
    the messages that received data is matched against, and the messages sent when a TCP connection
    starts and periodically.

    Its attributes sit on its protocol definition's DEFINITION element and its children directly
    below it; the definition writes the element's start and end around ZsaveXML. Maps are walked in
    ascending id, so a description saved, loaded and saved again gives the same bytes.

    Links between the records (fields to string tables, the incoming list and out messages to
    messages) always point into this description; removing a record through it clears the links
    to that record. A plain record without locks: loaded or edited on one thread, then only read.
*/
class ZGenericProtocolDescription
{
public:
    using Definitions = std::vector<std::unique_ptr<ZGenericParamIDDefinition>>;
    using OutMessages = std::vector<std::unique_ptr<ZGenericOutMessage>>;
    using MessageMap = std::map<int, std::unique_ptr<ZGenericMessageDescription>>;
    using ValueTableMap = std::map<int, std::unique_ptr<ZGenericValueTable>>;

    /** Byte lists longer than this many characters are ignored when loading. */
    static constexpr int maximumByteListCharacters = 30;

    ZGenericProtocolDescription() = default;
    ~ZGenericProtocolDescription();

    /** Fills the description from its definition's element. Missing numbers read 0 (so a file
        without FRAME_TYPE has frame type 0), missing flags false. A start or stop byte list with a
        byte above ff stops loading there (logged); tables and messages with an id that is negative
        (a message: 0 or less) or already present are logged and dropped. */
    void ZloadXML(const juce::XmlElement& element);

    /** Writes the attributes, the ">" that ends the caller's start tag, and the children. False at
        the first refused write. */
    bool ZsaveXML(juce::OutputStream& stream) const;

    /** Makes the target an independent deep copy, linked to its own messages and tables. Null does
        nothing. */
    void ZcopyTo(ZGenericProtocolDescription* target) const;

    /** Deletes every definition, message, table and out message; the settings stay. */
    void ZclearContents();

    /** The message of the id, or null. */
    ZGenericMessageDescription* ZfindMessageDescription(int messageID) const;

    // The two builders of default values are defined beside the typed value list and the
    // parameter identity (dspdata/ZGenericDefaultValues.cpp), which lie above this folder.

    /** Empties the identity's key values and device attribute values, then appends the default
        value of every key parameter definition to the key values and of every device parameter
        definition to the device attributes, in order. Null does nothing. */
    void ZbuildDefaultKeyParamID(ZDSPGenericParameterID* identity) const;

    /** Refills the list with the default values of the device parameter definitions (a device's
        attribute values, a control driver's attributes). Null does nothing. */
    void ZbuildDefaultDeviceKeyValues(ZAttributeValueList* values) const;

    //==============================================================================
    // Framing bytes

    /** Replaces the start bytes by the text's byte list ("0x" read as a blank). Refused (false,
        nothing changed) when the list could not be saved in a text of 30 characters. */
    bool ZparseHexByteText(const juce::String& text);

    /** Whether the text, "0x" read as a blank, is empty or blank-separated hex bytes; false with
        the message to show otherwise. */
    static bool ZisHexByteText(const juce::String& text, juce::String& message);

    const juce::MemoryBlock& ZgetStartBytes() const noexcept { return startBytes; }
    const juce::MemoryBlock& ZgetStopBytes() const noexcept { return stopBytes; }

    /** Replace the byte lists; refused (false) like ZparseHexByteText. */
    bool ZsetStartBytes(const juce::MemoryBlock& bytes);
    bool ZsetStopBytes(const juce::MemoryBlock& bytes);

    /** Whether a byte list can be saved so that it reads back: its shortest text fits the 30
        characters that loading takes. */
    static bool ZfitsByteListText(const juce::MemoryBlock& bytes);

    //==============================================================================
    // Settings

    int ZgetTransport() const noexcept { return transport; }
    void ZsetTransport(int newTransport) noexcept { transport = newTransport; }
    int ZgetRemotePort() const noexcept { return remotePort; }
    void ZsetRemotePort(int port) noexcept { remotePort = port; }
    int ZgetLocalUDPPort() const noexcept { return localUDPPort; }
    void ZsetLocalUDPPort(int port) noexcept { localUDPPort = port; }
    bool ZgetKeepTCPConnection() const noexcept { return keepTCPConnection; }
    void ZsetKeepTCPConnection(bool keep) noexcept { keepTCPConnection = keep; }
    bool ZgetNeedUDPServer() const noexcept { return needUDPServer; }
    void ZsetNeedUDPServer(bool need) noexcept { needUDPServer = need; }
    int ZgetUDPServerPort() const noexcept { return udpServerPort; }
    void ZsetUDPServerPort(int port) noexcept { udpServerPort = port; }
    int ZgetFrameType() const noexcept { return frameType; }
    void ZsetFrameType(int newFrameType) noexcept { frameType = newFrameType; }
    int ZgetFixedLength() const noexcept { return fixedLength; }
    void ZsetFixedLength(int length) noexcept { fixedLength = length; }
    int ZgetLengthSize() const noexcept { return lengthSize; }
    void ZsetLengthSize(int size) noexcept { lengthSize = size; }
    int ZgetLengthStart() const noexcept { return lengthStart; }
    void ZsetLengthStart(int start) noexcept { lengthStart = start; }
    bool ZgetZPSpecialHandling() const noexcept { return zpSpecialHandling; }
    void ZsetZPSpecialHandling(bool special) noexcept { zpSpecialHandling = special; }

    //==============================================================================
    // Records

    const Definitions& ZgetKeyParamDefinitions() const noexcept { return keyDefinitions; }
    const Definitions& ZgetDeviceParamDefinitions() const noexcept { return deviceDefinitions; }
    /** Appends a definition and returns it. */
    ZGenericParamIDDefinition* ZaddKeyParamDefinition(std::unique_ptr<ZGenericParamIDDefinition> definition);
    ZGenericParamIDDefinition* ZaddDeviceParamDefinition(std::unique_ptr<ZGenericParamIDDefinition> definition);
    /** Delete the definition at the position; false when there is none. */
    bool ZremoveKeyParamDefinition(int index);
    bool ZremoveDeviceParamDefinition(int index);

    const MessageMap& ZgetMessages() const noexcept { return messages; }
    /** Enters the message under its id, linked to this description's string tables. Refused (null,
        the message deleted) when the id is 0 or less or already used. */
    ZGenericMessageDescription* ZaddMessage(std::unique_ptr<ZGenericMessageDescription> message);
    /** Deletes the message; the incoming list and the out messages forget it. False when absent. */
    bool ZremoveMessage(int messageID);

    /** The messages received data is matched against, in order (an id listed twice is here twice). */
    const std::vector<ZGenericMessageDescription*>& ZgetIncomingMessages() const noexcept { return incomingMessages; }

    const ValueTableMap& ZgetValueTables() const noexcept { return valueTables; }
    /** The value table of the id, or null. */
    ZGenericValueTable* ZfindValueTable(int tableID) const;
    /** Enters the table under its id; refused (null, the table deleted) for a negative or used id. */
    ZGenericValueTable* ZaddValueTable(std::unique_ptr<ZGenericValueTable> table);
    bool ZremoveValueTable(int tableID);

    const ZGenericStringTableMap& ZgetStringTables() const noexcept { return stringTables; }
    /** The string table of the id, or null. */
    ZGenericStringToValueTable* ZfindStringTable(int tableID) const;
    /** Enters the table under its id and links the fields that name it; refused (null, the table
        deleted) for a negative or used id. */
    ZGenericStringToValueTable* ZaddStringTable(std::unique_ptr<ZGenericStringToValueTable> table);
    /** Deletes the table; the fields that named it are unlinked. False when absent. */
    bool ZremoveStringTable(int tableID);

    const OutMessages& ZgetTCPStartMessages() const noexcept { return tcpStartMessages; }
    const OutMessages& ZgetTCPPeriodicMessages() const noexcept { return tcpPeriodicMessages; }
    const OutMessages& ZgetUDPPeriodicMessages() const noexcept { return udpPeriodicMessages; }
    /** Append an out message, linked to the message of its id, and return it. */
    ZGenericOutMessage* ZaddTCPStartMessage(std::unique_ptr<ZGenericOutMessage> outMessage);
    ZGenericOutMessage* ZaddTCPPeriodicMessage(std::unique_ptr<ZGenericOutMessage> outMessage);
    ZGenericOutMessage* ZaddUDPPeriodicMessage(std::unique_ptr<ZGenericOutMessage> outMessage);
    /** Delete the out message at the position; false when there is none. */
    bool ZremoveTCPStartMessage(int index);
    bool ZremoveTCPPeriodicMessage(int index);
    bool ZremoveUDPPeriodicMessage(int index);

    /** Links every field to this description's string tables and every out message to its message
        again, after ids were edited. */
    void ZrelinkAll();

    /** Enters every message and string table under the id it now holds, after an editor changed
        the ids in place, then relinks everything. Refused (false, nothing changed) when two records
        would share an id or an id is one their map does not take. */
    bool ZreindexRecords();

private:
    enum class ByteListRead
    {
        accepted,
        refused
    };
    ByteListRead readByteList(const juce::XmlElement& element, const char* key, juce::MemoryBlock& bytes) const;
    bool writeByteList(juce::OutputStream& stream, const char* key, const juce::MemoryBlock& bytes) const;
    ZGenericOutMessage* addOutMessage(OutMessages& list, std::unique_ptr<ZGenericOutMessage> outMessage);
    void loadOutMessages(const juce::XmlElement& element, const char* listName, OutMessages& list);
    bool saveOutMessages(juce::OutputStream& stream, const char* listName, const OutMessages& list) const;

    int transport = Z_TRANSPORT_TCP;
    int remotePort = 0;
    int localUDPPort = 0;
    bool keepTCPConnection = true;
    bool needUDPServer = false;
    int udpServerPort = 0;
    int frameType = Z_USE_IP_FRAME;
    juce::MemoryBlock startBytes;
    juce::MemoryBlock stopBytes;
    int fixedLength = 0;
    int lengthSize = 0;
    int lengthStart = -1;
    Definitions keyDefinitions;
    Definitions deviceDefinitions;
    MessageMap messages;
    std::vector<ZGenericMessageDescription*> incomingMessages;
    OutMessages tcpStartMessages;
    OutMessages tcpPeriodicMessages;
    OutMessages udpPeriodicMessages;
    ValueTableMap valueTables;
    ZGenericStringTableMap stringTables;
    bool zpSpecialHandling = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZGenericProtocolDescription)
};
