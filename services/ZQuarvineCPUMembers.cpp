#include "services/ZQuarvineCPUMembers.h"

#include "app/ZAddressUtilities.h"
#include "services/ZQuarvineCPUActionMessage.h"
#include "services/ZQuarvineCPUDeviceDNSSetupMessage.h"
#include "services/ZQuarvineCPUDeviceNameMessage.h"
#include "services/ZQuarvineCPUDeviceParvelInfoMessage.h"
#include "services/ZQuarvineCPUDeviceTimeZoneSetupMessage.h"
#include "services/ZQuarvineCPUEthernetInfoMessage.h"
#include "services/ZQuarvineCPUFileInfoMessage.h"
#include "services/ZQuarvineCPUNetlistInfoMessage.h"
#include "services/ZQuarvineCPUPCDataLoadMessage.h"
#include "services/ZQuarvineCPUPasswordMessage.h"
#include "services/ZQuarvineCPUPresetEnableMaskMessage.h"
#include "services/ZQuarvineCPUPresetInfoMultiRequestMessage.h"
#include "services/ZQuarvineCPUPresetInfoMultiResponseMessage.h"
#include "services/ZQuarvineCPURTCMessage.h"
#include "services/ZQuarvineCPUSchematicInfoMessage.h"

#include <limits>

namespace
{
using QuarvineTransport = ZQuarvineCPUMember::Transport;

template <class Message>
std::unique_ptr<ZQuarvineCPUMessage> quarvineMake()
{
    return std::make_unique<Message>();
}

/** The readers are only handed the reply class of their own row. */
template <class Message>
const Message& quarvineAs(const ZQuarvineCPUMessage& message)
{
    return static_cast<const Message&>(message);
}

template <class Message>
Message& quarvineAs(ZQuarvineCPUMessage& message)
{
    return static_cast<Message&>(message);
}

/** Four bytes of an address in number form. */
struct QuarvineAddressBytes
{
    explicit QuarvineAddressBytes(std::optional<std::uint32_t> address)
    {
        if (address.has_value())
        {
            ZwriteUInt32BigEndian(*address, bytes);
            given = true;
        }
    }
    const std::uint8_t* get() const { return given ? bytes : nullptr; }

    std::uint8_t bytes[4] {};
    bool given = false;
};

//==============================================================================
void quarvineWriteEthernet(ZQuarvineCPUMessage& request, const ZQuarvineCPUArguments& a)
{
    auto& message = quarvineAs<ZQuarvineCPUEthernetInfoMessage>(request);
    const auto& [network, dante1, dante2] = a.groups;
    {
        const QuarvineAddressBytes ip(network.ip), gateway(network.gateway), subnet(network.subnet);
        message.ZloadNetworkSettings(ip.get(), gateway.get(), subnet.get(), network.dhcp);
    }
    {
        const QuarvineAddressBytes ip(dante1.ip), gateway(dante1.gateway), subnet(dante1.subnet);
        message.ZloadDante1Settings(ip.get(), gateway.get(), subnet.get(), dante1.dhcp);
    }
    const QuarvineAddressBytes ip(dante2.ip), gateway(dante2.gateway), subnet(dante2.subnet);
    message.ZloadDante2Settings(ip.get(), gateway.get(), subnet.get(), dante2.dhcp);
}

void quarvineWritePassword(ZQuarvineCPUMessage& request, const ZQuarvineCPUArguments& a)
{
    quarvineAs<ZQuarvineCPUPasswordMessage>(request).ZloadPassword(a.text);
}

void quarvineWriteName(ZQuarvineCPUMessage& request, const ZQuarvineCPUArguments& a)
{
    quarvineAs<ZQuarvineCPUDeviceNameMessage>(request).ZloadDeviceName(a.text);
}

void quarvineWriteTimeZone(ZQuarvineCPUMessage& request, const ZQuarvineCPUArguments& a)
{
    quarvineAs<ZQuarvineCPUDeviceTimeZoneSetupMessage>(request).ZloadTimeZone(a.flag ? 1 : 0, a.text);
}

void quarvineWriteDNS(ZQuarvineCPUMessage& request, const ZQuarvineCPUArguments& a)
{
    const QuarvineAddressBytes dns(a.number);
    quarvineAs<ZQuarvineCPUDeviceDNSSetupMessage>(request).ZloadDNSIP(dns.get());
}

void quarvineWriteClock(ZQuarvineCPUMessage& request, const ZQuarvineCPUArguments& a)
{
    quarvineAs<ZQuarvineCPURTCMessage>(request).ZloadRTC(a.text);
}

void quarvineWritePCData(ZQuarvineCPUMessage& request, const ZQuarvineCPUArguments& a)
{
    quarvineAs<ZQuarvineCPUPCDataLoadMessage>(request).ZloadData(a.text, a.data, a.size);
}

void quarvineWritePresetMask(ZQuarvineCPUMessage& request, const ZQuarvineCPUArguments& a)
{
    // The mask is 70 bytes; a shorter one from the caller is never read past its end.
    if (a.data != nullptr && a.size >= ZQuarvineCPUPresetEnableMaskPayload::numPresets)
        quarvineAs<ZQuarvineCPUPresetEnableMaskMessage>(request).ZloadPresetMask(a.data);
}

void quarvineWriteSchematicInfo(ZQuarvineCPUMessage& request, const ZQuarvineCPUArguments& a)
{
    quarvineAs<ZQuarvineCPUSchematicInfoMessage>(request).ZloadSchematicInfo(a.number, a.text);
}

void quarvineWriteNetlistInfo(ZQuarvineCPUMessage& request, const ZQuarvineCPUArguments& a)
{
    quarvineAs<ZQuarvineCPUNetlistInfoMessage>(request).ZloadNetlistInfo(a.number, a.text);
}

void quarvineWriteFilePath(ZQuarvineCPUMessage& request, const ZQuarvineCPUArguments& a)
{
    quarvineAs<ZQuarvineCPUFileInfoReadMessage>(request).ZloadFileName(a.text);
}

void quarvineWritePresetInfo(ZQuarvineCPUMessage& request, const ZQuarvineCPUArguments& a)
{
    quarvineAs<ZQuarvineCPUPresetInfoMultiRequestMessage>(request).ZloadMultiCommand(a.preset);
}

//==============================================================================
void quarvineReadClock(const ZQuarvineCPUMessage& reply, const ZQuarvineCPUArguments&, ZQuarvineCPUOutputs& out)
{
    quarvineAs<ZQuarvineCPURTCMessage>(reply).ZreadRTC(out.text);
}

void quarvineReadParvel(const ZQuarvineCPUMessage& reply, const ZQuarvineCPUArguments&, ZQuarvineCPUOutputs& out)
{
    const auto& message = quarvineAs<ZQuarvineCPUDeviceParvelInfoMessage>(reply);
    std::uint8_t dns[4] {};
    message.ZreadDNSIP(dns);
    out.number = ZipBytesToInt(dns);
    message.ZreadTimeZone(out.flag, out.text);
    message.ZreadParvelTexts(out.texts);
}

void quarvineReadSchematicInfo(const ZQuarvineCPUMessage& reply, const ZQuarvineCPUArguments&, ZQuarvineCPUOutputs& out)
{
    quarvineAs<ZQuarvineCPUSchematicInfoMessage>(reply).ZreadSchematicInfo(out.number, out.text);
}

void quarvineReadNetlistInfo(const ZQuarvineCPUMessage& reply, const ZQuarvineCPUArguments&, ZQuarvineCPUOutputs& out)
{
    quarvineAs<ZQuarvineCPUNetlistInfoMessage>(reply).ZreadNetlistInfo(out.number, out.text);
}

void quarvineReadFileInfo(const ZQuarvineCPUMessage& reply, const ZQuarvineCPUArguments&, ZQuarvineCPUOutputs& out)
{
    quarvineAs<ZQuarvineCPUFileInfoMessage>(reply).ZreadFileInfo(out.number, out.text);
}

void quarvineReadPresetInfo(const ZQuarvineCPUMessage& reply, const ZQuarvineCPUArguments& a, ZQuarvineCPUOutputs& out)
{
    quarvineAs<ZQuarvineCPUPresetInfoMultiResponseMessage>(reply).ZreadPresetInfo(a.preset, out.presetStates,
                                                                                  out.presetNames, out.presetTexts);
}

//==============================================================================
constexpr const char* quarvineUDPNoClient = "UDP Client not available. Send Aborted!";
constexpr const char* quarvineUDPFailed = "Error writing UDP message to remote";

using QuarvineCommand = ZQuarvineCPUCommandMessage;

// clang-format off
const std::array<ZQuarvineCPUMember, ZQuarvineCPUMember::numMembers> quarvineCPUMembers { {
    { "ZsendDeviceUDPTestResponse", 0x8037, QuarvineTransport::udpToDevice, quarvineMake<QuarvineCommand>, nullptr, nullptr, nullptr,
      quarvineUDPFailed, quarvineUDPNoClient },
    { "ZperformUdpTest", 0x0037, QuarvineTransport::udpSpecificInterface, quarvineMake<QuarvineCommand>, nullptr, nullptr, nullptr,
      quarvineUDPFailed, quarvineUDPNoClient },
    { "ZperformUdpTest", 0x0037, QuarvineTransport::udpAllInterfaces, quarvineMake<QuarvineCommand>, nullptr, nullptr, nullptr,
      quarvineUDPFailed, quarvineUDPNoClient },
    { "ZsendDeviceCPU0036Request", 0x0036, QuarvineTransport::tcpReply, quarvineMake<QuarvineCommand>, nullptr, nullptr, nullptr,
      nullptr, nullptr },
    { "ZsendDeviceEthernetSetupRequest", 0x000C, QuarvineTransport::tcpReply, quarvineMake<ZQuarvineCPUEthernetInfoMessage>,
      quarvineWriteEthernet, nullptr, nullptr, "Error sending IP setup message to device!", nullptr },
    { "ZsendDevicePresetRecallRequest", 0x0031, QuarvineTransport::tcpReply, quarvineMake<QuarvineCommand>, nullptr, nullptr, nullptr,
      "Error sending TCP preset recall message to device!", nullptr },
    { "ZsendDeviceMuteAction", 0x002A, QuarvineTransport::tcpAction, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr },
    { "ZsendDeviceFlashAction", 0x000D, QuarvineTransport::tcpAction, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr },
    { "ZsendDeviceAction0050Request", 0x0050, QuarvineTransport::tcpAction, nullptr, nullptr, nullptr, nullptr, nullptr,
      nullptr },
    { "ZsendDevicePasswordChangeRequest", 0x0003, QuarvineTransport::tcpReply, quarvineMake<ZQuarvineCPUPasswordMessage>,
      quarvineWritePassword, nullptr, nullptr, "Error sending TCP password change message to device!", nullptr },
    { "ZsendDeviceNameChangeRequest", 0x000B, QuarvineTransport::tcpReply, quarvineMake<ZQuarvineCPUDeviceNameMessage>,
      quarvineWriteName, nullptr, nullptr, "Error sending TCP name change message to device!", nullptr },
    { "ZsendDeviceClearUserDataRequest", 0x0049, QuarvineTransport::tcpSimple, nullptr, nullptr, nullptr, nullptr, nullptr,
      nullptr },
    { "ZsendDeviceFirmwareUpgradeRunRequest", 0x0029, QuarvineTransport::tcpNoReply, quarvineMake<QuarvineCommand>, nullptr, nullptr,
      nullptr, "Error sending firmware upgrade run command to device", nullptr },
    { "ZsendDeviceSiteManagerConfigReloadRequest", 0x0047, QuarvineTransport::tcpReply, quarvineMake<QuarvineCommand>, nullptr,
      nullptr, nullptr, "Error sending Site Manager Config Reload command to device", nullptr },
    { "ZsendDeviceSiteManagerClearConfigRequest", 0x0048, QuarvineTransport::tcpReply, quarvineMake<QuarvineCommand>, nullptr,
      nullptr, nullptr, "Error sending Site Manager Config clear command to device", nullptr },
    { "ZsendDeviceNetlistRunRequest", 0x0027, QuarvineTransport::tcpReply, quarvineMake<QuarvineCommand>, nullptr, nullptr, nullptr,
      "Error sending netlist run command to device", nullptr },
    { "ZsendRemoteResetRequest", 0x0001, QuarvineTransport::tcpReply, quarvineMake<QuarvineCommand>, nullptr, nullptr, nullptr,
      "Error sending TCP remote reset message to device!", "Error sending UDP remote reset message to device!" },
    { "ZloadTimeZoneToDevice", 0x004D, QuarvineTransport::tcpReply, quarvineMake<ZQuarvineCPUDeviceTimeZoneSetupMessage>,
      quarvineWriteTimeZone, nullptr, nullptr, "Error sending timeZone to device!", nullptr },
    { "ZloadDNSIPToDevice", 0x004C, QuarvineTransport::tcpReply, quarvineMake<ZQuarvineCPUDeviceDNSSetupMessage>,
      quarvineWriteDNS, nullptr, nullptr, "Error sending DNS ip to device!", nullptr },
    { "ZloadRTClockToDevice", 0x0045, QuarvineTransport::tcpReply, quarvineMake<ZQuarvineCPURTCMessage>, quarvineWriteClock,
      nullptr, nullptr, "Error sending Read Time Clock to device!", nullptr },
    { "ZreadDeviceRTClock", 0x0046, QuarvineTransport::tcpReply, quarvineMake<QuarvineCommand>, nullptr,
      quarvineMake<ZQuarvineCPURTCMessage>, quarvineReadClock, "Error sending read RTC Request to device!", nullptr },
    { "ZreadDeviceParvelInfo", 0x004F, QuarvineTransport::tcpReply, quarvineMake<QuarvineCommand>, nullptr,
      quarvineMake<ZQuarvineCPUDeviceParvelInfoMessage>, quarvineReadParvel,
      "Error sending read Parvel Request to device!", nullptr },
    { "ZloadAndroidFirmwareToDevice", 0x8204, QuarvineTransport::tcpExtended, quarvineMake<ZQuarvineCPUPCDataLoadMessage>,
      quarvineWritePCData, nullptr, nullptr, "Error sending Android Firmware upgrade Request to device!", nullptr },
    { "ZloadPCImageFileToDevice", 0x8202, QuarvineTransport::tcpExtended, quarvineMake<ZQuarvineCPUPCDataLoadMessage>,
      quarvineWritePCData, nullptr, nullptr, "Error sending Image Load Request to device!", nullptr },
    { "ZloadPCPanelConfigToDevice", 0x8200, QuarvineTransport::tcpExtended, quarvineMake<ZQuarvineCPUPCDataLoadMessage>,
      quarvineWritePCData, nullptr, nullptr, "Error sending Panel Config Load Request to device!", nullptr },
    { "ZloadPresetMaskToDevice", 0x0010, QuarvineTransport::tcpReply, quarvineMake<ZQuarvineCPUPresetEnableMaskMessage>,
      quarvineWritePresetMask, nullptr, nullptr, "Error writing Preset mask to device!", nullptr },
    { "ZloadSchematicInfoToDevice", 0x001A, QuarvineTransport::tcpReply, quarvineMake<ZQuarvineCPUSchematicInfoMessage>,
      quarvineWriteSchematicInfo, nullptr, nullptr, "Error sending Schematic Info Load Request to device!", nullptr },
    { "ZsendSchematicInfoRequest", 0x0019, QuarvineTransport::tcpReply, quarvineMake<QuarvineCommand>, nullptr,
      quarvineMake<ZQuarvineCPUSchematicInfoMessage>, quarvineReadSchematicInfo,
      "Error sending Schematic Info Request to device!", nullptr },
    { "ZloadNetlistInfoToDevice", 0x0012, QuarvineTransport::tcpReply, quarvineMake<ZQuarvineCPUNetlistInfoMessage>,
      quarvineWriteNetlistInfo, nullptr, nullptr, "Error sending Netlist Info Load Request to device!", nullptr },
    { "ZsendNetlistInfoRequest", 0x0011, QuarvineTransport::tcpReply, quarvineMake<QuarvineCommand>, nullptr,
      quarvineMake<ZQuarvineCPUNetlistInfoMessage>, quarvineReadNetlistInfo,
      "Error sending Netlist Info Request to device!", nullptr },
    { "ZreadFileInfoFromDevice", 0x0043, QuarvineTransport::tcpReply, quarvineMake<ZQuarvineCPUFileInfoReadMessage>,
      quarvineWriteFilePath, quarvineMake<ZQuarvineCPUFileInfoMessage>, quarvineReadFileInfo,
      "Error sending File Info Request to device!", nullptr },
    { "ZsendPresetInfoRequest", 0x000F, QuarvineTransport::tcpReply, quarvineMake<ZQuarvineCPUPresetInfoMultiRequestMessage>,
      quarvineWritePresetInfo, quarvineMake<ZQuarvineCPUPresetInfoMultiResponseMessage>, quarvineReadPresetInfo,
      "Error sending Preset Info Request to device!", nullptr },
} };
// clang-format on

/** Bytes beyond the file's that an extended request's buffer holds: header, words, name, size. */
constexpr std::uint32_t quarvineExtendedMargin = 100;
} // namespace

const ZQuarvineCPUMember& ZgetQuarvineCPUMember(ZQuarvineCPUMember::Id id)
{
    jassert(id >= 0 && id < ZQuarvineCPUMember::numMembers);
    return quarvineCPUMembers[size_t(juce::jlimit(0, int(ZQuarvineCPUMember::numMembers) - 1, int(id)))];
}

std::unique_ptr<ZQuarvineCPUMessage> ZbuildQuarvineCPURequest(const ZQuarvineCPUMember& member,
                                                              const ZQuarvineCPUArguments& arguments,
                                                              juce::HeapBlock<std::uint8_t>& extendedBuffer)
{
    if (member.makeRequest == nullptr)
        return nullptr;
    auto request = member.makeRequest();
    std::uint16_t offset = 0;
    if (member.transport == QuarvineTransport::tcpExtended)
    {
        const auto size = std::uint64_t(arguments.size) + quarvineExtendedMargin;
        if (size > std::uint64_t(std::numeric_limits<int>::max()))
            return nullptr;
        extendedBuffer.calloc(size_t(size));
        request->ZinitializeMessage(offset, extendedBuffer.get(), int(size));
    }
    else
    {
        request->ZinitializeMessage(offset, nullptr, 0);
    }
    request->ZloadCommand(member.command, arguments.preset, 0);
    if (member.writeBody != nullptr)
        member.writeBody(*request, arguments);
    return request;
}

std::unique_ptr<ZQuarvineCPUMessage> ZbuildQuarvineCPUReply(const ZQuarvineCPUMember& member)
{
    auto reply = member.makeReply != nullptr ? member.makeReply() : std::make_unique<ZQuarvineCPUCommandMessage>();
    std::uint16_t offset = 0;
    reply->ZinitializeMessage(offset, nullptr, 0);
    return reply;
}

bool ZquarvineReplyCoversClass(const ZQuarvineCPUMember& member, const ZQuarvineCPUMessage& reply)
{
    // A reply without a class of its own is read for its result code only.
    if (member.makeReply == nullptr)
        return true;
    return reply.ZreadMessageLength() >= reply.ZgetMessageLength()
        && reply.ZreadMessageLength() != ZQuarvineMessage::extendedMarker;
}
