// The device commands of ZTolvenService: the one-value setters (rows of ZTolvenDeviceRequests) and
// the commands that build messages of their own.

#include "services/ZTolvenService.h"

#include "app/ZAddressUtilities.h"
#include "app/ZLog.h"
#include "dspdata/ZZanvorNetworkConfig.h"
#include "net/ZTCPTolvenClient.h"
#include "net/ZTolvenBinaryMessage.h"
#include "net/ZTolvenNumericMessage.h"
#include "net/ZTolvenStringMessage.h"

namespace Req = ZTolvenDeviceRequests;

namespace
{
bool logCommandError(const juce::String& text)
{
    ZwriteLogString(ZLOG_ERROR, "ZTolvenService->" + text);
    return false;
}

/** The Reset and SetEthernet broadcasts name both ends by MAC. */
void addMacSegments(ZTolvenStringMessage& message, int command, const juce::String& ownMac, ZDeviceID& device)
{
    message.ZaddSegment(command, "/Int/SrcMac", ownMac);
    message.ZaddSegment(command, "/Int/DestMac", device.ZgetMacText());
}
} // namespace

//==============================================================================
bool ZTolvenService::ZsendDeviceSetting(ZDeviceID* device, Setter setter, juce::int64 number, const juce::String& text)
{
    const auto& row = Req::ZgetSetterRow(setter);
    const auto value = Req::ZsetterValue(row, number, text);
    if (row.command == ZTolvenMessage::setCommand)
        return ZsendTCPCommand(device, row.path, value);
    if (! row.waits)
        return ZsendTCPStringCommandNoReply(device, row.command, row.path, value);
    return ZsendTCPStringCommand(device, row.command, row.path, value);
}

bool ZTolvenService::zsendChannelSetting(Setter first, ZDeviceID* device, int channel, juce::int64 number,
                                         const juce::String& text)
{
    Setter setter = first;
    if (! Req::ZchannelSetter(first, channel, setter))
        return logCommandError(juce::String(Req::ZgetSetterRow(first).operation) + ": Error invalid channel "
                               + juce::String(channel));
    return ZsendDeviceSetting(device, setter, number, text);
}

bool ZTolvenService::ZsetAmpChannelMute(ZDeviceID* device, int channel, int value)
{
    return zsendChannelSetting(Setter::ampCh1Mute, device, channel, value, {});
}

bool ZTolvenService::ZsetAmpChannelTest(ZDeviceID* device, int channel, int value)
{
    return zsendChannelSetting(Setter::ampCh1Test, device, channel, value, {});
}

bool ZTolvenService::ZsetAmpChannelName(ZDeviceID* device, int channel, const juce::String& name)
{
    return zsendChannelSetting(Setter::ampCh1Name, device, channel, 0, name);
}

//==============================================================================
bool ZTolvenService::ZsendDeviceAmpChannelConfig(ZDeviceID* device, int out1, int out2, int out3, int out4)
{
    const int command = ZTolvenMessage::setCommand;
    ZTolvenNumericMessage message;
    bool built = message.ZinitializeMessage(command);
    const int outputs[] = { out1, out2, out3, out4 };
    for (int i = 0; built && i < 4; ++i)
        built = message.ZaddSegment(command, "/CPU/FELDI-AMP/Out" + juce::String(i + 1) + "Config",
                                    juce::String(outputs[i]))
            == i + 1;
    built = built && message.ZaddSegment(command, "/CPU/FELDI-AMP/ConfigApply", "1") == 5;
    juce::MemoryBlock reply(replyBufferBytes);
    int length = 0;
    if (! built || ! ztcpSendControlCommandAndGetReply(device, message, reply, length))
        return logCommandError("ZsendDeviceAmpChannelConfig: Error sending message");
    return true;
}

bool ZTolvenService::ZsetDeviceSamplingRate(ZDeviceID* device, int rate)
{
    ZTolvenNumericMessage message;
    if (! message.ZinitializeMessage(ZTolvenMessage::setCommand)
        || message.ZaddSegment(ZTolvenMessage::setCommand, "/Dev/SamplingRate", juce::String(rate)) != 1
        || ! ztcpSendControlCommandNoReply(device, message))
        return logCommandError("ZsendTCPCommandNoReply: Error sending message");
    return true;
}

bool ZTolvenService::ZremoveDevicePreset(ZDeviceID* device, const juce::Array<juce::uint16>& presets)
{
    const int command = ZTolvenMessage::setCommand;
    ZTolvenNumericMessage message;
    bool built = message.ZinitializeMessage(command);
    for (int i = 0; built && i < presets.size(); ++i)
        built = message.ZaddSegment(command, "/Dev/PresetDelete", juce::String(int(presets.getUnchecked(i)))) == i + 1;
    juce::MemoryBlock reply(replyBufferBytes);
    int length = 0;
    if (! built || ! ztcpSendControlCommandAndGetReply(device, message, reply, length))
        return logCommandError("ZremoveDevicePreset: Error sending message");
    return true;
}

bool ZTolvenService::ZsendDeviceFileDescription(ZDeviceID* device, const juce::String& projectId,
                                                const juce::String& netlistHash, int netlistSize,
                                                const juce::String& schematicHash, int schematicSize)
{
    return ZsendTCPMultiSegmentStringCommand(
        device,
        { "/Dev/ProjectID", "/Dev/Netlist/Hash", "/Dev/Netlist/Size", "/Dev/Schematic/Hash", "/Dev/Schematic/Size" },
        { projectId, netlistHash, juce::String(netlistSize), schematicHash, juce::String(schematicSize) });
}

bool ZTolvenService::ZsendDeviceFirmwareUpgradeSetRequest(ZDeviceID* device, int type)
{
    if (type < 0 || type > 8)
        return logCommandError("ZsendDeviceFirmwareUpgradeSetRequest: Error invalid Tolven FW upgrade type");
    return ZsendTCPStringCommandNoReply(device, ZTolvenMessage::setStrCommand, "/Dev/FirmwareRun", juce::String(type));
}

//==============================================================================
bool ZTolvenService::ZsendSimpleTCPStringCommand(ZDeviceID* device)
{
    const int command = ZTolvenMessage::resetCommand;
    ZTolvenStringMessage message;
    juce::MemoryBlock reply(replyBufferBytes);
    int length = 0;
    if (message.ZinitializeMessage(command) && ztcpSendControlCommandAndGetReply(device, message, reply, length))
        return true;
    logCommandError("ZsendSimpleTCPStringCommand: Error sending message");
    if (device == nullptr)
        return false;

    ZTolvenStringMessage broadcast;
    if (! broadcast.ZinitializeMessage(command))
        return false;
    addMacSegments(broadcast, command, ZgetOwnMacText(), *device);
    const bool sent = zudpSendBroadcastCommandToAllInterfaces(broadcast);
    zudpSendBroadcastCommandtoUniverse(broadcast);
    return sent;
}

bool ZTolvenService::ZsendDeviceNetworkConfig(ZDeviceID* device, const std::uint8_t* address,
                                              const std::uint8_t* gateway, const std::uint8_t* mask, bool dhcp,
                                              const std::uint8_t* dns)
{
    if (address == nullptr || gateway == nullptr || mask == nullptr || dns == nullptr)
        return logCommandError("ZsendDeviceNetworkConfig: Error missing address");
    const auto record = Req::ZpackNetworkConfig(address, gateway, mask, dhcp, dns);
    if (ZsendTCPBinaryCommand(device, ZTolvenMessage::uploadCommand, "/Sys/NetworkConfig", record.data(),
                              int(record.size())))
        return true;
    if (device == nullptr)
        return false;

    const int command = ZTolvenMessage::setEthernetCommand;
    ZTolvenStringMessage broadcast;
    if (! broadcast.ZinitializeMessage(command))
        return false;
    addMacSegments(broadcast, command, ZgetOwnMacText(), *device);
    broadcast.ZaddSegment(command, "/Sys/Ip", ZipToText(address));
    broadcast.ZaddSegment(command, "/Sys/Gateway", ZipToText(gateway));
    broadcast.ZaddSegment(command, "/Sys/Subnet", ZipToText(mask));
    broadcast.ZaddSegment(command, "/Sys/Dhcp", dhcp ? "1" : "0");
    broadcast.ZaddSegment(command, "/Sys/DNSIp", ZipToText(dns));
    const bool sent = zudpSendBroadcastCommandToAllInterfaces(broadcast);
    zudpSendBroadcastCommandtoUniverse(broadcast);
    return sent;
}

bool ZTolvenService::ZsendDeviceNetworkConfig(ZDeviceID* device, const ZZanvorNetworkConfig& config, int interfaceIndex)
{
    const auto i = size_t(juce::jlimit(0, ZZanvorNetworkConfig::numInterfaces - 1, interfaceIndex));
    return ZsendDeviceNetworkConfig(device, config.newIPAddress[i].data(), config.newGateway[i].data(),
                                    config.newSubnetMask[i].data(), config.newDHCP[i] != 0, config.dnsAddress.data());
}

//==============================================================================
bool ZTolvenService::ZsendDeviceInfoRequest(ZDeviceID* device)
{
    Target target;
    if (! targetOf(device, target))
        return false;
    const auto control = getControlClient();
    const auto request = ZgetDeviceInfoRequest();
    juce::MemoryBlock reply(replyBufferBytes);
    int length = 0;
    const int got = control != nullptr
        ? control->ZsendMessageAndGetReply(target.deviceId, target.address, target.controlPort, request.getData(),
                                           int(request.getSize()), reply, length)
        : -1;
    ZTolvenStringMessage answer;
    if (got > 0 && length > 0
        && answer.ZinterpretMessageBuffer(reply.getData(), juce::jmin(length, int(reply.getSize())))
        && zhandleDeviceInfoMessage(answer))
        return true;
    ZwriteLog(ZLOG_ERROR, "ZTolvenService::ZsendDeviceInfoRequest: Error getting device info from device");
    return false;
}

bool ZTolvenService::ZsendWanDeviceInfoQueryRequest(juce::uint64 deviceId, const juce::String& address,
                                                    const ZTolvenDeviceID::Ptr& expected)
{
    if (askWanDevice(deviceId, address, expected, InfoSource::wanQuery))
        return true;
    ZwriteLog(ZLOG_ERROR, "ZTolvenService::ZsendWanDeviceInfoQueryRequest: Error getting device info from device");
    return false;
}

bool ZTolvenService::ZsendWanDeviceSearchRequest(juce::uint64 requestKey, const juce::String& address,
                                                 const ZTolvenDeviceID::Ptr& found)
{
    if (askWanDevice(requestKey, address, found, InfoSource::wanSearch))
        return true;
    ZwriteLogString(ZLOG_ERROR, "ZTolvenService::ZsendWanDeviceSearchRequest: No device answered at " + address);
    return false;
}

bool ZTolvenService::askWanDevice(juce::uint64 deviceId, const juce::String& address,
                                  const ZTolvenDeviceID::Ptr& identity, InfoSource source)
{
    const auto control = getControlClient();
    const auto request = ZgetDeviceInfoRequest();
    juce::MemoryBlock reply(replyBufferBytes);
    int length = 0;
    const int got = control != nullptr && identity != nullptr ? control->ZsendMessageAndGetReply(
                        deviceId, address, wanControlPort, request.getData(), int(request.getSize()), reply, length)
                                                              : -1;
    ZTolvenStringMessage answer;
    return got > 0 && length > 0
        && answer.ZinterpretMessageBuffer(reply.getData(), juce::jmin(length, int(reply.getSize())))
        && readDeviceInfo(answer, *identity, deviceId, source);
}

bool ZTolvenService::ZensureUpdateTCPConnection(ZDeviceID* device)
{
    Target target;
    return targetOf(device, target)
        && zcheckAndCreateUpdateTCPConnection(target.deviceId, target.address, target.updatePort);
}

bool ZTolvenService::zunscribeAllforUpdateTCPConnection(ZDeviceID* device, bool alsoCloseControl)
{
    Target target;
    if (! targetOf(device, target))
        return false;
    if (alsoCloseControl)
        if (const auto control = getControlClient())
            control->ZinactivateConnection(target.deviceId, target.address, target.controlPort);
    const auto update = getUpdateClient();
    if (update == nullptr)
        return true;
    if (target.deviceId == 0)
    {
        ZwriteLog(ZLOG_ERROR,
                  "ZTolvenService::zunscribeAllforUpdateTCPConnection: Error writing TCP async message to "
                  "remote, null connection or ID");
        return true;
    }
    if (update->ZhasConnection(target.deviceId, target.address, target.updatePort))
    {
        zunscribeAllforUpdateTCPConnection(target.deviceId, target.address, target.updatePort);
        update->ZinactivateConnection(target.deviceId, target.address, target.updatePort);
    }
    return true;
}
