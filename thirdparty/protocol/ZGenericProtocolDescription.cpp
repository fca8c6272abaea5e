#include "thirdparty/protocol/ZGenericProtocolDescription.h"

#include "app/ZLog.h"
#include "app/ZTextUtilities.h"
#include "app/ZXMLFile.h"
#include "thirdparty/protocol/ZGenericProtocolXML.h"
#include "thirdparty/protocol/ZGenericValueText.h"
#include "thirdparty/protocol/detail/ZProtocolAttributes.h"

#include <algorithm>

using ZProtocolAttributes::zwriteAttribute;

namespace
{
const char* const logPrefix = "ZGenericProtocolDescription->ZloadXML: ";

/** The bytes as the reader takes them back: two lower-case hex digits each, separated by single
    blanks; when that would pass the 30 characters the reader takes, each byte in as few digits as
    it needs (what a loaded list was read from never needs more). */
juce::String byteListText(const juce::MemoryBlock& bytes)
{
    const auto text = ZgetHexBytesText((int) bytes.getSize(), bytes.getData());
    if (text.length() <= ZGenericProtocolDescription::maximumByteListCharacters)
        return text;

    juce::StringArray pieces;
    for (size_t i = 0; i < bytes.getSize(); ++i)
        pieces.add(juce::String::toHexString((int) (juce::uint8) bytes[i]));
    return pieces.joinIntoString(" ");
}

template <typename Record>
std::unique_ptr<Record> copyOf(const Record& record)
{
    auto copy = std::make_unique<Record>();
    record.ZcopyTo(copy.get());
    return copy;
}

template <typename List>
bool removeAt(List& list, int index)
{
    if (! juce::isPositiveAndBelow(index, (int) list.size()))
        return false;
    list.erase(list.begin() + index);
    return true;
}
} // namespace

ZGenericProtocolDescription::~ZGenericProtocolDescription()
{
    ZclearContents();
}

//==============================================================================
void ZGenericProtocolDescription::ZloadXML(const juce::XmlElement& element)
{
    using namespace ZGenericProtocolXML;
    using ZProtocolAttributes::zreadFlag;
    using ZProtocolAttributes::zreadInt;

    remotePort = zreadInt(element, Description::REMOTE_PORT, 0);
    localUDPPort = zreadInt(element, Description::LOCAL_UDP_PORT, 0);
    udpServerPort = zreadInt(element, Description::UDP_SERVER_PORT, 0);
    transport = zreadInt(element, Description::TRANSPORT, 0);
    needUDPServer = zreadFlag(element, Description::NEED_UDP_SERVER);
    keepTCPConnection = zreadFlag(element, Description::TCP_KEEP);
    frameType = zreadInt(element, Description::FRAME_TYPE, 0);
    zpSpecialHandling = zreadFlag(element, Description::ZP_SPECIAL_HANDLE);

    // A byte above ff in a framing list makes the rest of the description untrustworthy: loading
    // stops, and the members not yet read keep their constructor values.
    if (readByteList(element, Description::START_BYTES, startBytes) == ByteListRead::refused
        || readByteList(element, Description::STOP_BYTES, stopBytes) == ByteListRead::refused)
        return;

    fixedLength = zreadInt(element, Description::FIXED_LENGTH, 0);
    lengthSize = zreadInt(element, Description::LENGTH_SIZE, 0);
    lengthStart = zreadInt(element, Description::LENGTH_START, 0);

    for (const auto* child : element.getChildWithTagNameIterator(KEY_PARAM_ID))
        if (auto definition = std::make_unique<ZGenericParamIDDefinition>(); definition->ZloadXML(*child) >= 0)
            keyDefinitions.push_back(std::move(definition));

    for (const auto* child : element.getChildWithTagNameIterator(DEVICE_PARAM_ID))
        if (auto definition = std::make_unique<ZGenericParamIDDefinition>(); definition->ZloadXML(*child) >= 0)
            deviceDefinitions.push_back(std::move(definition));

    for (const auto* child : element.getChildWithTagNameIterator(VALUE_TABLE))
    {
        auto table = std::make_unique<ZGenericValueTable>();
        table->ZloadXML(*child);
        const int tableID = table->ZgetTableID();
        if (ZaddValueTable(std::move(table)) == nullptr)
            ZwriteLogString(ZLOG_ERROR, juce::String(logPrefix) + "Duplicate value lookup table ID :" + juce::String(tableID));
    }

    for (const auto* child : element.getChildWithTagNameIterator(STRING_TO_INT_TABLE))
    {
        auto table = std::make_unique<ZGenericStringToValueTable>();
        table->ZloadXML(*child);
        const int tableID = table->ZgetTableID();
        if (ZaddStringTable(std::move(table)) == nullptr)
            ZwriteLogString(ZLOG_ERROR, juce::String(logPrefix) + "Duplicate string lookup table ID :" + juce::String(tableID));
    }

    for (const auto* child : element.getChildWithTagNameIterator(MSG))
    {
        auto message = std::make_unique<ZGenericMessageDescription>();
        const int messageID = message->ZloadXML(*child);
        if (ZaddMessage(std::move(message)) == nullptr)
            ZwriteLogString(ZLOG_ERROR, juce::String(logPrefix) + "Duplicate message ID :" + juce::String(messageID));
    }

    juce::StringArray pieces;
    pieces.addTokens(ZProtocolAttributes::zreadText(element, Description::PROCESS_MESSAGE_ID_LIST), " \n\r\t", "");
    for (const auto& piece : pieces)
        if (piece.isNotEmpty())
            if (auto* message = ZfindMessageDescription(ZreadIntegerText(piece)))
                incomingMessages.push_back(message);

    loadOutMessages(element, TCP_START_MESSAGE, tcpStartMessages);
    loadOutMessages(element, TCP_PERIODIC_MESSAGE, tcpPeriodicMessages);
    loadOutMessages(element, UDP_PERIODIC_MESSAGE, udpPeriodicMessages);
}

ZGenericProtocolDescription::ByteListRead ZGenericProtocolDescription::readByteList(const juce::XmlElement& element,
                                                                                    const char* key,
                                                                                    juce::MemoryBlock& bytes) const
{
    bytes.reset();
    const auto text = ZProtocolAttributes::zreadText(element, key);
    if (text.isEmpty() || text.length() > maximumByteListCharacters)
        return ByteListRead::accepted;

    juce::MemoryBlock read;
    for (const auto& piece : juce::StringArray::fromTokens(text, " ", ""))
    {
        if (piece.isEmpty())
            continue;

        int value = 0;
        for (auto p = piece.getCharPointer(); ! p.isEmpty() && value < 256; ++p)
            if (const int digit = ZhexDigitValue(*p); digit >= 0)
                value = value * 16 + digit;

        if (value >= 256)
        {
            ZwriteLogString(ZLOG_ERROR, juce::String(logPrefix) + "Invalid " + key + " of definition "
                                            + element.getStringAttribute(ZGenericProtocolXML::Description::DEF_ID).substring(0, 24)
                                            + ", loading stopped: " + text);
            return ByteListRead::refused;
        }
        const auto byte = (juce::uint8) value;
        read.append(&byte, 1);
    }

    bytes = std::move(read);
    return ByteListRead::accepted;
}

void ZGenericProtocolDescription::loadOutMessages(const juce::XmlElement& element, const char* listName, OutMessages& list)
{
    for (const auto* listElement : element.getChildWithTagNameIterator(listName))
        for (const auto* child : listElement->getChildIterator())
        {
            auto outMessage = std::make_unique<ZGenericOutMessage>();
            outMessage->ZloadXML(*child);
            addOutMessage(list, std::move(outMessage));
        }
}

//==============================================================================
bool ZGenericProtocolDescription::ZsaveXML(juce::OutputStream& stream) const
{
    using namespace ZGenericProtocolXML;

    if (! zwriteAttribute(stream, Description::REMOTE_PORT, remotePort) || ! zwriteAttribute(stream, Description::TRANSPORT, transport))
        return false;

    if (transport == Z_TRANSPORT_TCP)
    {
        if (keepTCPConnection && ! zwriteAttribute(stream, Description::TCP_KEEP, true))
            return false;
    }
    else if (! zwriteAttribute(stream, Description::LOCAL_UDP_PORT, localUDPPort)
             || ! zwriteAttribute(stream, Description::UDP_SERVER_PORT, udpServerPort)
             || (needUDPServer && ! zwriteAttribute(stream, Description::NEED_UDP_SERVER, true)))
        return false;

    if (! zwriteAttribute(stream, Description::FRAME_TYPE, frameType))
        return false;

    // Each frame type writes the framing it uses, so a saved protocol keeps its framing.
    const bool lengthField = frameType == Z_LENGTH_IN_MESSAGE || frameType == Z_LENGTH_IN_MESSAGE_WITH_START_STOP;
    const bool startAndStop = frameType == Z_START_STOP_BYTE || frameType == Z_LENGTH_IN_MESSAGE_WITH_START_STOP;
    if ((frameType == Z_FIXED_LENGTH && ! zwriteAttribute(stream, Description::FIXED_LENGTH, fixedLength))
        || (lengthField
            && (! zwriteAttribute(stream, Description::LENGTH_START, lengthStart)
                || ! zwriteAttribute(stream, Description::LENGTH_SIZE, lengthSize)))
        || (startAndStop && ! writeByteList(stream, Description::START_BYTES, startBytes))
        || ((startAndStop || frameType == Z_STOP_BYTE_ONLY) && ! writeByteList(stream, Description::STOP_BYTES, stopBytes)))
        return false;

    juce::StringArray incomingIDs;
    for (const auto& [id, message] : messages)
        if (message->ZgetDirection() == 1)
            incomingIDs.add(juce::String(id));
    if (! incomingIDs.isEmpty() && ! zwriteAttribute(stream, Description::PROCESS_MESSAGE_ID_LIST, incomingIDs.joinIntoString(" ")))
        return false;

    if ((zpSpecialHandling && ! zwriteAttribute(stream, Description::ZP_SPECIAL_HANDLE, true)) || ! ZwriteText(">", stream))
        return false;

    if (! saveOutMessages(stream, TCP_START_MESSAGE, tcpStartMessages)
        || ! saveOutMessages(stream, TCP_PERIODIC_MESSAGE, tcpPeriodicMessages)
        || ! saveOutMessages(stream, UDP_PERIODIC_MESSAGE, udpPeriodicMessages))
        return false;

    for (const auto& definition : keyDefinitions)
        if (! definition->ZsaveXML(stream, KEY_PARAM_ID))
            return false;
    for (const auto& definition : deviceDefinitions)
        if (! definition->ZsaveXML(stream, DEVICE_PARAM_ID))
            return false;

    for (const auto& [id, table] : valueTables)
        if (! table->ZsaveXML(stream))
            return false;
    for (const auto& [id, table] : stringTables)
        if (! table->ZsaveXML(stream))
            return false;
    for (const auto& [id, message] : messages)
        if (! message->ZsaveXML(stream))
            return false;

    return true;
}

bool ZGenericProtocolDescription::writeByteList(juce::OutputStream& stream, const char* key, const juce::MemoryBlock& bytes) const
{
    return zwriteAttribute(stream, key, byteListText(bytes));
}

bool ZGenericProtocolDescription::saveOutMessages(juce::OutputStream& stream, const char* listName, const OutMessages& list) const
{
    if (list.empty())
        return true;

    if (! ZwriteText(juce::String("\n<") + listName + ">", stream))
        return false;
    for (const auto& outMessage : list)
        if (! outMessage->ZsaveXML(stream))
            return false;
    return ZwriteText(juce::String("\n</") + listName + ">", stream);
}

//==============================================================================
void ZGenericProtocolDescription::ZcopyTo(ZGenericProtocolDescription* target) const
{
    if (target == nullptr || target == this)
        return;

    target->transport = transport;
    target->remotePort = remotePort;
    target->localUDPPort = localUDPPort;
    target->udpServerPort = udpServerPort;
    target->keepTCPConnection = keepTCPConnection;
    target->needUDPServer = needUDPServer;
    target->frameType = frameType;
    target->zpSpecialHandling = zpSpecialHandling;
    // (replaceAll: assigning an empty block hands memcpy a null pointer)
    target->startBytes.replaceAll(startBytes.getData(), startBytes.getSize());
    target->stopBytes.replaceAll(stopBytes.getData(), stopBytes.getSize());
    target->fixedLength = fixedLength;
    target->lengthSize = lengthSize;
    target->lengthStart = lengthStart;

    target->ZclearContents();

    for (const auto& definition : keyDefinitions)
        target->keyDefinitions.push_back(copyOf(*definition));
    for (const auto& definition : deviceDefinitions)
        target->deviceDefinitions.push_back(copyOf(*definition));

    for (const auto& [id, message] : messages)
        target->messages.emplace(id, copyOf(*message));

    for (const auto* message : incomingMessages)
        if (auto* copy = target->ZfindMessageDescription(message->ZgetID()))
            target->incomingMessages.push_back(copy);

    for (const auto& outMessage : tcpStartMessages)
        target->addOutMessage(target->tcpStartMessages, copyOf(*outMessage));
    for (const auto& outMessage : tcpPeriodicMessages)
        target->addOutMessage(target->tcpPeriodicMessages, copyOf(*outMessage));
    for (const auto& outMessage : udpPeriodicMessages)
        target->addOutMessage(target->udpPeriodicMessages, copyOf(*outMessage));

    for (const auto& [id, table] : valueTables)
        target->valueTables.emplace(id, copyOf(*table));
    for (const auto& [id, table] : stringTables)
        target->stringTables.emplace(id, copyOf(*table));

    for (const auto& [id, message] : target->messages)
        message->ZlinkStringTables(target->stringTables);
}

void ZGenericProtocolDescription::ZclearContents()
{
    incomingMessages.clear();
    tcpStartMessages.clear();
    tcpPeriodicMessages.clear();
    udpPeriodicMessages.clear();
    messages.clear();
    valueTables.clear();
    stringTables.clear();
    keyDefinitions.clear();
    deviceDefinitions.clear();
}

ZGenericMessageDescription* ZGenericProtocolDescription::ZfindMessageDescription(int messageID) const
{
    const auto found = messages.find(messageID);
    return found != messages.end() ? found->second.get() : nullptr;
}

//==============================================================================
bool ZGenericProtocolDescription::ZfitsByteListText(const juce::MemoryBlock& bytes)
{
    return byteListText(bytes).length() <= maximumByteListCharacters;
}

bool ZGenericProtocolDescription::ZparseHexByteText(const juce::String& text)
{
    return ZsetStartBytes(ZparsePrefixedByteListText(text));
}

bool ZGenericProtocolDescription::ZisHexByteText(const juce::String& text, juce::String& message)
{
    return ZvalidatePrefixedByteListText(text, message);
}

bool ZGenericProtocolDescription::ZsetStartBytes(const juce::MemoryBlock& bytes)
{
    if (! ZfitsByteListText(bytes))
        return false;
    startBytes.replaceAll(bytes.getData(), bytes.getSize());
    return true;
}

bool ZGenericProtocolDescription::ZsetStopBytes(const juce::MemoryBlock& bytes)
{
    if (! ZfitsByteListText(bytes))
        return false;
    stopBytes.replaceAll(bytes.getData(), bytes.getSize());
    return true;
}

//==============================================================================
ZGenericParamIDDefinition* ZGenericProtocolDescription::ZaddKeyParamDefinition(std::unique_ptr<ZGenericParamIDDefinition> definition)
{
    return definition != nullptr ? keyDefinitions.emplace_back(std::move(definition)).get() : nullptr;
}

ZGenericParamIDDefinition* ZGenericProtocolDescription::ZaddDeviceParamDefinition(std::unique_ptr<ZGenericParamIDDefinition> definition)
{
    return definition != nullptr ? deviceDefinitions.emplace_back(std::move(definition)).get() : nullptr;
}

bool ZGenericProtocolDescription::ZremoveKeyParamDefinition(int index)
{
    return removeAt(keyDefinitions, index);
}

bool ZGenericProtocolDescription::ZremoveDeviceParamDefinition(int index)
{
    return removeAt(deviceDefinitions, index);
}

ZGenericMessageDescription* ZGenericProtocolDescription::ZaddMessage(std::unique_ptr<ZGenericMessageDescription> message)
{
    if (message == nullptr || message->ZgetID() <= 0 || messages.count(message->ZgetID()) != 0)
        return nullptr;

    message->ZlinkStringTables(stringTables);
    auto* added = message.get();
    messages.emplace(added->ZgetID(), std::move(message));
    return added;
}

bool ZGenericProtocolDescription::ZremoveMessage(int messageID)
{
    const auto found = messages.find(messageID);
    if (found == messages.end())
        return false;

    auto* message = found->second.get();
    std::erase(incomingMessages, message);
    for (auto* list : { &tcpStartMessages, &tcpPeriodicMessages, &udpPeriodicMessages })
        for (const auto& outMessage : *list)
            if (outMessage->ZgetMessage() == message)
                outMessage->ZsetMessage(nullptr);

    messages.erase(found);
    return true;
}

ZGenericValueTable* ZGenericProtocolDescription::ZfindValueTable(int tableID) const
{
    const auto found = valueTables.find(tableID);
    return found != valueTables.end() ? found->second.get() : nullptr;
}

ZGenericValueTable* ZGenericProtocolDescription::ZaddValueTable(std::unique_ptr<ZGenericValueTable> table)
{
    if (table == nullptr || table->ZgetTableID() < 0 || valueTables.count(table->ZgetTableID()) != 0)
        return nullptr;

    auto* added = table.get();
    valueTables.emplace(added->ZgetTableID(), std::move(table));
    return added;
}

bool ZGenericProtocolDescription::ZremoveValueTable(int tableID)
{
    return valueTables.erase(tableID) != 0;
}

ZGenericStringToValueTable* ZGenericProtocolDescription::ZfindStringTable(int tableID) const
{
    const auto found = stringTables.find(tableID);
    return found != stringTables.end() ? found->second.get() : nullptr;
}

ZGenericStringToValueTable* ZGenericProtocolDescription::ZaddStringTable(std::unique_ptr<ZGenericStringToValueTable> table)
{
    if (table == nullptr || table->ZgetTableID() < 0 || stringTables.count(table->ZgetTableID()) != 0)
        return nullptr;

    auto* added = table.get();
    stringTables.emplace(added->ZgetTableID(), std::move(table));
    for (const auto& [id, message] : messages)
        message->ZlinkStringTables(stringTables);
    return added;
}

bool ZGenericProtocolDescription::ZremoveStringTable(int tableID)
{
    const auto found = stringTables.find(tableID);
    if (found == stringTables.end())
        return false;

    // Unlink first: no field may keep a pointer to the table once it is gone.
    const auto removed = std::move(found->second);
    stringTables.erase(found);
    for (const auto& [id, message] : messages)
        message->ZlinkStringTables(stringTables);
    return true;
}

ZGenericOutMessage* ZGenericProtocolDescription::addOutMessage(OutMessages& list, std::unique_ptr<ZGenericOutMessage> outMessage)
{
    if (outMessage == nullptr)
        return nullptr;
    outMessage->ZsetMessage(ZfindMessageDescription(outMessage->ZgetMessageID()));
    return list.emplace_back(std::move(outMessage)).get();
}

ZGenericOutMessage* ZGenericProtocolDescription::ZaddTCPStartMessage(std::unique_ptr<ZGenericOutMessage> outMessage)
{
    return addOutMessage(tcpStartMessages, std::move(outMessage));
}

ZGenericOutMessage* ZGenericProtocolDescription::ZaddTCPPeriodicMessage(std::unique_ptr<ZGenericOutMessage> outMessage)
{
    return addOutMessage(tcpPeriodicMessages, std::move(outMessage));
}

ZGenericOutMessage* ZGenericProtocolDescription::ZaddUDPPeriodicMessage(std::unique_ptr<ZGenericOutMessage> outMessage)
{
    return addOutMessage(udpPeriodicMessages, std::move(outMessage));
}

bool ZGenericProtocolDescription::ZremoveTCPStartMessage(int index)
{
    return removeAt(tcpStartMessages, index);
}

bool ZGenericProtocolDescription::ZremoveTCPPeriodicMessage(int index)
{
    return removeAt(tcpPeriodicMessages, index);
}

bool ZGenericProtocolDescription::ZremoveUDPPeriodicMessage(int index)
{
    return removeAt(udpPeriodicMessages, index);
}

void ZGenericProtocolDescription::ZrelinkAll()
{
    for (const auto& [id, message] : messages)
        message->ZlinkStringTables(stringTables);
    for (auto* list : { &tcpStartMessages, &tcpPeriodicMessages, &udpPeriodicMessages })
        for (const auto& outMessage : *list)
            outMessage->ZsetMessage(ZfindMessageDescription(outMessage->ZgetMessageID()));
}

bool ZGenericProtocolDescription::ZreindexRecords()
{
    MessageMap newMessages;
    for (const auto& [id, message] : messages)
        if (message->ZgetID() <= 0 || newMessages.count(message->ZgetID()) != 0)
            return false;
        else
            newMessages.emplace(message->ZgetID(), nullptr);
    ZGenericStringTableMap newTables;
    for (const auto& [id, table] : stringTables)
        if (table->ZgetTableID() < 0 || newTables.count(table->ZgetTableID()) != 0)
            return false;
        else
            newTables.emplace(table->ZgetTableID(), nullptr);

    // The records move, they are not copied: the incoming list and the editors keep their pointers.
    for (auto& [id, message] : messages)
        newMessages[message->ZgetID()] = std::move(message);
    for (auto& [id, table] : stringTables)
        newTables[table->ZgetTableID()] = std::move(table);
    messages = std::move(newMessages);
    stringTables = std::move(newTables);
    ZrelinkAll();
    return true;
}
