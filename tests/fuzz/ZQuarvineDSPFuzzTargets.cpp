#include "ZQuarvineDSPFuzzTargets.h"

#include "dspdata/ZDSPQuarvineNetlist.h"
#include "dspdata/ZDSPQuarvinePreset.h"
#include "dspdata/ZDSPZanvorParameterID.h"
#include "services/ZQuarvineCPUMembers.h"
#include "services/ZQuarvineDSPMessage.h"
#include "services/ZQuarvineService.h"
#include "services/ZQuarvineTestFrames.h" // tests/services

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

namespace ZFuzz
{
namespace
{
/** Keeps every device and checks each value against the frame it came from. */
class CheckingDSPListener final : public ZQuarvineDSPServiceListener
{
public:
    void ZDSPQuarvineDataUpdated(juce::uint64 deviceId, const ZDSPZanvorParameterID* parameter, juce::int32) override
    {
        if (++values > ZQuarvineDSPEntry::maximumEntries)
            finding = "more than 70 values from one frame";
        if (deviceId >> 48 != 0)
            finding = "a device id that is no MAC";
        if (parameter != nullptr && parameter->ZgetModuleID() > ZQuarvineDSPEntry::moduleIdMask)
            finding = "a module id with the write flag";
    }
    void ZhasDSPParameters(juce::uint64, bool& has) override { has = true; }

    int values = 0;
    std::string finding;
};

/** The members whose reply has a class of its own, then the two DSP reply holders. */
std::vector<ZQuarvineCPUMember::Id> quarvineFuzzReplyMembers()
{
    std::vector<ZQuarvineCPUMember::Id> found;
    for (int id = 0; id < ZQuarvineCPUMember::numMembers; ++id)
        if (ZgetQuarvineCPUMember(ZQuarvineCPUMember::Id(id)).makeReply != nullptr)
            found.push_back(ZQuarvineCPUMember::Id(id));
    return found;
}

/** The received bytes laid into the reply's own buffer, as the TCP client writes them. */
int quarvineFuzzReceive(ZQuarvineMessage& reply, const std::uint8_t* bytes, std::size_t count)
{
    int size = 0;
    auto* buffer = reply.ZgetBuffer(size);
    const int received = int(std::min<std::size_t>(count, std::size_t(size)));
    if (buffer != nullptr && received > 0)
        std::memcpy(buffer, bytes, std::size_t(received));
    return received;
}

std::string quarvineFuzzMemberReply(std::uint8_t choice, const std::uint8_t* bytes, std::size_t count)
{
    static const auto members = quarvineFuzzReplyMembers();
    const auto routes = members.size() + 2;
    const auto route = std::size_t(choice) % routes;
    std::uint16_t shown = 0;
    if (route < members.size())
    {
        const auto& member = ZgetQuarvineCPUMember(members[route]);
        auto reply = ZbuildQuarvineCPUReply(member);
        const int received = quarvineFuzzReceive(*reply, bytes, count);
        if (ZQuarvineService::ZcheckReply(*reply, received, true, shown) != ZQuarvineService::ReplyCheck::ok
            || ! ZquarvineReplyCoversClass(member, *reply))
            return {};
        // Exactly 70 entries, so a write past them is caught; the sentinel shows what was written.
        std::vector<std::uint8_t> states(70, 0xEE);
        std::vector<juce::String> names(70), texts(70);
        ZQuarvineCPUArguments arguments;
        arguments.preset = std::uint16_t(choice % 70);
        ZQuarvineCPUOutputs outputs;
        outputs.presetStates = states;
        outputs.presetNames = names;
        outputs.presetTexts = texts;
        member.readOutputs(*reply, arguments, outputs);
        for (int p = 0; p < 70; ++p)
            if ((p < arguments.preset || p >= arguments.preset + 10) && states[size_t(p)] != 0xEE)
                return "a preset outside its request's ten written";
        return {};
    }
    if (route == members.size())
    {
        ZQuarvineDSPWriteMessage reply;
        std::uint16_t offset = 0;
        reply.ZinitializeMessage(offset, nullptr, 0);
        const int received = quarvineFuzzReceive(reply, bytes, count);
        if (ZQuarvineService::ZcheckReply(reply, received, true, shown) == ZQuarvineService::ReplyCheck::ok)
        {
            ZDSPZanvorParameterID parameter;
            juce::int32 value = 0;
            reply.ZreadDSPWrite(&parameter, value);
        }
        return {};
    }
    const int asked = int(std::size_t(choice) / routes) % (ZQuarvineDSPEntry::maximumEntries + 1);
    ZQuarvineDSPMultiWriteMessage reply;
    reply.ZsetDSPEntryCount(asked);
    reply.ZfitBufferToMessage();
    const int received = quarvineFuzzReceive(reply, bytes, count);
    if (ZQuarvineService::ZcheckReply(reply, received, true, shown) != ZQuarvineService::ReplyCheck::ok)
        return {};
    const int readable = reply.ZgetReadableDSPEntryCount();
    if (readable > asked)
        return "more entries read than the reply holder was sized for";
    ZDSPZanvorParameterID parameter;
    for (int i = 0; i < readable; ++i)
    {
        juce::int32 value = 0;
        if (! reply.ZreadDSPWriteEntry(i, &parameter, value))
            return "a readable entry that could not be read";
    }
    return {};
}

std::string quarvineFuzzOverlay(const std::uint8_t* bytes, std::size_t count)
{
    // Each overlay gets a copy of exactly the bytes: a read past the frame is caught.
    std::vector<std::uint8_t> copy(bytes, bytes + count);
    ZQuarvineDSPMultiWriteMessage multi;
    std::uint16_t offset = 0;
    if (multi.ZinitializeMessage(offset, copy.data(), int(copy.size())))
    {
        const int readable = multi.ZgetReadableDSPEntryCount();
        const int length = (int(copy[1]) << 8) | copy[2];
        if (readable > ZQuarvineDSPEntry::maximumEntries || 19 + 2 + 18 * readable > length + 1)
            return "entries read past the count or the frame";
        ZDSPZanvorParameterID parameter;
        for (int i = 0; i < readable; ++i)
        {
            juce::int32 value = 0;
            multi.ZreadDSPWriteEntry(i, &parameter, value);
        }
    }
    std::vector<std::uint8_t> second(bytes, bytes + count);
    ZQuarvineDSPWriteMessage single;
    offset = 0;
    if (single.ZinitializeMessage(offset, second.data(), int(second.size())))
    {
        ZDSPZanvorParameterID parameter;
        juce::int32 value = 0;
        single.ZreadDSPWrite(&parameter, value);
        if (parameter.ZgetModuleID() > ZQuarvineDSPEntry::moduleIdMask)
            return "a module id with the write flag";
    }
    return {};
}
} // namespace

std::string ZrunQuarvineDSPTarget(const std::uint8_t* data, std::size_t size)
{
    if (size < 2 || size > (1u << 16))
        return {};
    switch (data[0] % 3)
    {
        case 0:
        {
            juce::MemoryBlock frame(data + 1, size - 1);
            ZQuarvineService service; // no transports: nothing leaves the process
            CheckingDSPListener listener;
            service.ZaddDSPServiceListener(&listener);
            bool flag = false;
            service.ZudpMessageHandler(frame, int(frame.getSize()), flag, "10.77.0.2",
                                       ZQuarvineService::defaultUDPPorts[0]);
            service.ZremoveDSPServiceListener(&listener);
            return listener.finding;
        }
        case 1:
            return quarvineFuzzOverlay(data + 1, size - 1);
        default:
            return quarvineFuzzMemberReply(data[1], data + 2, size - 2);
    }
}

//==============================================================================
void ZwriteQuarvineDSPSeeds(const juce::File& folder)
{
    const auto write =
        [&](const juce::String& name, const std::string& head, ZQuarvineMessage& message, std::uint8_t portType)
    {
        const auto written = head + ZquarvineSeedFrame(message, portType);
        folder.getChildFile(name).replaceWithData(written.data(), written.size());
    };

    ZDSPZanvorParameterID eq;
    eq.ZsetModuleName(juce::String("EQ"));
    eq.ZsetModuleType(3);
    eq.ZsetModuleID(0x0102);
    eq.ZsetChannelID(1);
    eq.ZsetParamID(5);

    ZQuarvineDSPWriteMessage single;
    std::uint16_t offset = 0;
    single.ZinitializeMessage(offset, nullptr, 0);
    single.ZloadDSPWrite(&eq, -1);
    for (const char route : { '\0', '\1' })
        write(route == 0 ? "singlewrite" : "singlewrite-overlay", std::string(1, route), single,
              ZQuarvineMessage::udpPort);
    write("dspreadreply", std::string { '\2', char(quarvineFuzzReplyMembers().size()) }, single,
          ZQuarvineMessage::tcpPort);

    ZQuarvineDSPMultiWriteMessage multi;
    offset = 0;
    multi.ZinitializeMessage(offset, nullptr, 0);
    for (int i = 0; i < 3; ++i)
        multi.ZloadDSPWriteEntry(i, &eq, i * 11);
    multi.ZsetDSPEntryCount(3);
    for (const char route : { '\0', '\1' })
        write(route == 0 ? "multiwrite" : "multiwrite-overlay", std::string(1, route), multi,
              ZQuarvineMessage::udpPort);
    // The reply holder of three entries: the choice byte picks the route and sizes the holder.
    const auto routes = quarvineFuzzReplyMembers().size() + 2;
    write("multireadreply", std::string { '\2', char(3 * routes + routes - 1) }, multi, ZQuarvineMessage::tcpPort);

    ZQuarvineDSPMultiReadMessage read;
    offset = 0;
    read.ZinitializeMessage(offset, nullptr, 0);
    read.ZloadDSPReadEntry(0, &eq);
    read.ZsetDSPEntryCount(1);
    write("multiread", std::string(1, '\0'), read, ZQuarvineMessage::udpPort);

    // Every member's reply class as the program lays it out, with the reply command.
    const auto replyMembers = quarvineFuzzReplyMembers();
    for (std::size_t m = 0; m < replyMembers.size(); ++m)
    {
        const auto& member = ZgetQuarvineCPUMember(replyMembers[m]);
        auto reply = ZbuildQuarvineCPUReply(member);
        reply->ZloadCommand(std::uint16_t(member.command | ZQuarvineCPUMessage::replyBit), 0, 0);
        write(juce::String("reply-") + member.operation, std::string { '\2', char(m) }, *reply,
              ZQuarvineMessage::tcpPort);
    }
}

//==============================================================================
namespace
{
/** Bytes laid into a buffer of the size; what the input does not fill stays 0xFF (erased). */
std::vector<std::uint8_t> quarvineFuzzPadded(const std::uint8_t* bytes, std::size_t count, std::size_t size)
{
    std::vector<std::uint8_t> padded(size, 0xFF);
    std::memcpy(padded.data(), bytes, std::min(count, size));
    return padded;
}
} // namespace

std::string ZrunQuarvineDesignTarget(const std::uint8_t* data, std::size_t size)
{
    if (size < 1 || size > 2 * 65536)
        return {};
    constexpr auto& family = ZDSPNetlistFamilies::quarvine;
    constexpr juce::uint64 deviceId = 0x001B2C000001;
    // The first byte sizes the netlist part (4096 bytes and up, in steps of 256); the rest of the
    // input after it fills the preset slots in turn.
    const std::size_t netlistSize = std::min<std::size_t>(family.regionSize + 256u * data[0], family.ZgetImageSize(1));
    const std::size_t netlistBytes = std::min(netlistSize, size - 1);
    const auto netlistImage = quarvineFuzzPadded(data + 1, netlistBytes, netlistSize);

    ZDSPQuarvineNetlist netlist;
    netlist.ZinitializeNetlistHeader(deviceId, 1);
    if (! netlist.ZloadFromMemoryBuffer(netlistImage.data(), netlistImage.size()))
        return "a netlist of the family's size was refused";

    ZDSPQuarvinePreset presets;
    presets.ZinitializePresets(deviceId);
    const auto* rest = data + 1 + netlistBytes;
    std::size_t left = size - 1 - netlistBytes;
    std::vector<int> held;
    for (int slot = 0; slot < 3 && left > 0; ++slot)
    {
        juce::uint32 room = 0;
        auto* buffer = presets.ZgetEntirePresetBuffer(slot, room);
        if (buffer == nullptr || room != ZDSPZanvorPreset::constructedSlotBufferSize)
            return "a preset slot without the family's room";
        const auto taken = std::min<std::size_t>(left, room);
        const auto slotBytes = quarvineFuzzPadded(rest, taken, room);
        std::memcpy(buffer, slotBytes.data(), room);
        rest += taken;
        left -= taken;
        if (presets.ZhasPreset(slot))
            held.push_back(slot);
    }

    // What the design export does with a device's netlist and presets, without the schematic.
    for (int entry = 0; entry < ZDSPQuarvineNetlist::maxParameters; ++entry)
    {
        ZDSPZanvorParameterID identity;
        if (! netlist.ZobtainParamIDFromIndex(entry, identity))
            continue;
        if (identity.ZgetModuleID() == 0xFFFF)
            return "an entry without module read as a parameter";
        for (const int slot : held)
        {
            int value = 0;
            presets.ZgetPresetDataValue(slot, entry, value);
        }
    }
    return {};
}

void ZwriteQuarvineDesignSeeds(const juce::File& folder)
{
    // A netlist of two parameters as the compile writes one, and two presets holding one value
    // each, as a device gives them back.
    constexpr juce::uint64 deviceId = 0x001B2C000001;
    ZDSPQuarvineNetlist netlist;
    netlist.ZinitializeNetlistHeader(deviceId, 1);
    for (const juce::uint16 module : { 0x0102, 0x0103 })
    {
        netlist.ZaddParamModuleID(module);
        netlist.ZaddParamModType(5);
        netlist.ZaddParamChannel(0);
        netlist.ZaddParamAux(0);
        netlist.ZaddParamNumber(1);
        netlist.ZaddParamDefault(0);
        netlist.ZaddModuleName("Gain");
    }
    juce::uint32 imageSize = 0;
    const auto* image = netlist.ZgetImageBuffer(imageSize);
    const auto netlistSize = (juce::uint32) ZDSPNetlistFamilies::quarvine.ZgetImageSize(1);

    ZDSPQuarvinePreset presets;
    presets.ZinitializePresets(deviceId);
    std::string bytes(1, char((netlistSize - ZDSPNetlistFamilies::quarvine.regionSize) / 256));
    bytes.append(reinterpret_cast<const char*>(image), std::min(imageSize, netlistSize));
    for (const int slot : { 0, 1 })
    {
        presets.ZenablePreset(slot, "Preset " + juce::String(slot), true);
        presets.ZwriteNextDisabledPresetValue(slot);
        presets.ZwriteNextPresetValue(slot, -600 * (slot + 1));
        presets.ZgenerateHash(slot);
        juce::uint32 length = 0;
        const auto* record = presets.ZgetFilledPresetBuffer(slot, length);
        bytes.append(reinterpret_cast<const char*>(record), length);
    }
    folder.getChildFile("devicedesign").replaceWithData(bytes.data(), bytes.size());
}
} // namespace ZFuzz
