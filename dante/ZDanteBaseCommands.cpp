#include "dante/ZDanteBase.h"

#include "app/ZLog.h"
#include "dante/ZDanteConmonProcessor.h"
#include "dante/ZDanteProcessDeviceList.h"
#include "dante/ZDanteRouteProcessor.h"
#include "dante/layer/ZDanteConmonBody.h"

ZDanteProcessDevice::Ptr ZDanteBase::commandDevice(const juce::String& deviceName, const juce::String& notFoundText)
{
    auto device = ZDanteProcessDeviceList::ZgetInstance().ZgetProcessDevice(deviceName);
    if (device == nullptr)
        ZwriteLogString(ZLOG_ERROR, notFoundText);
    return device;
}

juce::String ZDanteBase::ZgetDefaultReceiveChannelName(int channel)
{
    if (channel < 0 || channel >= ZDanteProcessDevice::numChannels)
        return {};
    return juce::String(channel + 1).paddedLeft('0', 2);
}

bool ZDanteBase::ZconfigSetDeviceName(const juce::String& deviceName, const juce::String& newName)
{
    // The record leaves the list before the rename: the device comes back under its new (or, when
    // refused, its old) name as a new node, which must find no record of the old device.
    auto device = ZDanteProcessDeviceList::ZgetInstance().ZtakeProcessDevice(deviceName);
    if (device == nullptr)
    {
        ZwriteLogString(ZLOG_ERROR, "ZDanteBase::ZconfigSetDeviceName: Cannot obtain dante device:" + deviceName);
        return false;
    }
    const bool renamed = ZDanteRouteProcessor::ZgetInstance().ZsetDanteDeviceName(device.get(), newName);
    ZwriteLogString(ZLOG_ERROR, "ZDanteBase::ZconfigSetDeviceName: Device Renamed to :" + newName);
    device->ZsetOpened(false);
    device->ZsetOpenStallCounter(0);
    device->ZsetReopenTriesLeft(ZDanteProcessDevice::initialReopenTries);
    finishRemoval(*device);
    return renamed;
}

void ZDanteBase::ZconfigSetDeviceTransmitChannelEnable(const juce::String& deviceName, int channel, bool enabled)
{
    if (const auto device = commandDevice(
            deviceName, "ZDanteBase::ZconfigSetDeviceTransmitChannelEnable: Cannot obtain dante device:" + deviceName))
        ZDanteRouteProcessor::ZgetInstance().ZsetTransmitChannelEnable(device.get(), channel, enabled);
}

void ZDanteBase::ZconfigSetDeviceTransmitChannelMute(const juce::String& deviceName, int channel, bool muted)
{
    if (const auto device = commandDevice(
            deviceName, "ZDanteBase::ZconfigSetDeviceTransmitChannelMute: Cannot obtain dante device:" + deviceName))
        ZDanteRouteProcessor::ZgetInstance().ZsetTransmitChannelMute(device.get(), channel, muted);
}

void ZDanteBase::ZconfigSetDeviceReceiveChannelMute(const juce::String& deviceName, int channel, bool muted)
{
    if (const auto device = commandDevice(
            deviceName, "ZDanteBase::ZconfigSetDeviceReceiveChannelMute: Cannot obtain dante device:" + deviceName))
        ZDanteRouteProcessor::ZgetInstance().ZsetReceiveChannelMute(device.get(), channel, muted);
}

void ZDanteBase::ZconfigSetDeviceTransmitChannelLabel(const juce::String& deviceName, int channel,
                                                      const juce::String& newLabel, const juce::String& oldLabel)
{
    if (const auto device = commandDevice(
            deviceName, "ZDanteBase::ZconfigSetDeviceTransmitChannelLabel: Cannot obtain dante device:" + deviceName))
        ZDanteRouteProcessor::ZgetInstance().ZsetTransmitChannelLabel(device.get(), channel, newLabel, oldLabel);
}

void ZDanteBase::ZconfigSetDeviceReceiveChannelName(const juce::String& deviceName, int channel,
                                                    const juce::String& name)
{
    if (const auto device = commandDevice(
            deviceName, "ZDanteBase::ZconfigSetDeviceReceiveChannelName: Cannot obtain dante device:" + deviceName))
        ZDanteRouteProcessor::ZgetInstance().ZsetReceiveChannelName(
            device.get(), channel, name.isNotEmpty() ? name : ZgetDefaultReceiveChannelName(channel));
}

void ZDanteBase::ZconfigClearDeviceReceiveChannel(const juce::String& deviceName, int channel)
{
    if (const auto device = commandDevice(deviceName,
                                          "ZDanteBase::ZconfigClearDeviceReceiveChannel: Cannot obtain destination "
                                          "device :"
                                              + deviceName + " Or Channel Number:" + juce::String(channel)))
        ZDanteRouteProcessor::ZgetInstance().ZunSubscribeReceiveChannel(device.get(), channel);
}

void ZDanteBase::ZconfigConnectDeviceReceiveChannel(const juce::String& deviceName, int channel,
                                                    const juce::String& txChannel, const juce::String& txDevice)
{
    if (const auto device = commandDevice(deviceName,
                                          "ZDanteBase::ZconfigConnectDeviceReceiveChannel: Cannot obtain destination "
                                          "device :"
                                              + deviceName + " Or Channel Number:" + juce::String(channel)))
        ZDanteRouteProcessor::ZgetInstance().ZsubscribeReceiveChannel(device.get(), channel, txChannel, txDevice);
}

void ZDanteBase::ZconfigDeviceUnicastPerformance(const juce::String& deviceName, std::uint32_t latencyMicroseconds,
                                                 std::uint16_t framesPerPacket)
{
    if (const auto device = commandDevice(
            deviceName, "ZDanteBase::ZconfigDeviceUnicastPerformance: Cannot obtain destination device :" + deviceName))
        ZDanteRouteProcessor::ZgetInstance().ZsetDanteUnicastPerformance(device.get(), latencyMicroseconds,
                                                                         framesPerPacket);
}

namespace
{
juce::String conmonCommandNotFound(const char* command, const juce::String& deviceName)
{
    return juce::String("ZDanteBase::") + command + ": Cannot obtain destination device :" + deviceName;
}
} // namespace

void ZDanteBase::ZconfigDeviceInterfaceStatic(const juce::String& deviceName, int interfaceNumber,
                                              std::uint32_t address, std::uint32_t mask, std::uint32_t dnsServer,
                                              std::uint32_t gateway)
{
    if (const auto device =
            commandDevice(deviceName, conmonCommandNotFound("ZconfigDeviceInterfaceStatic", deviceName)))
    {
        auto& conmon = ZDanteConmonProcessor::ZgetInstance();
        conmon.ZsendInterfaceStaticMessage(device.get(), interfaceNumber, address, mask, dnsServer, gateway);
        conmon.ZsendSystemResetMessage(device.get());
    }
}

void ZDanteBase::ZconfigDeviceInterfaceDynamic(const juce::String& deviceName, int interfaceNumber)
{
    if (const auto device =
            commandDevice(deviceName, conmonCommandNotFound("ZconfigDeviceInterfaceDynamic", deviceName)))
    {
        auto& conmon = ZDanteConmonProcessor::ZgetInstance();
        conmon.ZsendInterfaceDynamicMessage(device.get(), interfaceNumber);
        conmon.ZsendSystemResetMessage(device.get());
    }
}

void ZDanteBase::sendValueControl(const juce::String& deviceName, const char* command,
                                  const std::vector<std::uint8_t>& body)
{
    if (const auto device = commandDevice(deviceName, conmonCommandNotFound(command, deviceName)))
        ZDanteConmonProcessor::ZgetInstance().zsendConMonControlMessage(device.get(), body.data(), body.size());
}

void ZDanteBase::ZconfigEncodingFormat(const juce::String& deviceName, juce::int64 encoding)
{
    // The whole low word goes out, not the 16 bits the processor's own encoding message carries.
    ZDanteConmonBody::ControlRequest request;
    request.head = { ZDanteConmonBody::currentFormatVersion, ZDANTE_MSG_ENC_CONTROL, 0 };
    request.set = true;
    request.value = (std::uint32_t)(encoding & 0xFFFFFFFF);
    sendValueControl(deviceName, "ZconfigEncodingFormat", ZDanteConmonBody::ZbuildControl(request));
}

void ZDanteBase::ZconfigSamplingRate(const juce::String& deviceName, juce::int64 rate)
{
    sendValueControl(deviceName, "ZconfigSamplingRate",
                     ZDanteConmonBody::ZbuildSamplingRateControl((std::uint32_t)(rate & 0xFFFFFFFF)));
}

void ZDanteBase::ZconfigClockingSlaveOnly(const juce::String& deviceName, int on)
{
    if (const auto device = commandDevice(deviceName, conmonCommandNotFound("ZconfigClockingSlaveOnly", deviceName)))
        ZDanteConmonProcessor::ZgetInstance().ZsendClockingSlaveOnlyMessage(device.get(), on);
}

void ZDanteBase::ZconfigClockingPerferredMaster(const juce::String& deviceName, int on)
{
    if (const auto device =
            commandDevice(deviceName, conmonCommandNotFound("ZconfigClockingPerferredMaster", deviceName)))
        ZDanteConmonProcessor::ZgetInstance().ZsendClockingPreferredMasterMessage(device.get(), on);
}

void ZDanteBase::ZsendDeviceIfstatClearError(const juce::String& deviceName)
{
    if (const auto device = commandDevice(deviceName, conmonCommandNotFound("ZsendDeviceIfstatClearError", deviceName)))
        ZDanteConmonProcessor::ZgetInstance().ZsendIfstatClearErrorMessage(device.get());
}

void ZDanteBase::ZsendDeviceIfstatQuery(const juce::String& deviceName)
{
    if (const auto device = commandDevice(deviceName, conmonCommandNotFound("ZsendDeviceIfstatQuery", deviceName)))
        ZDanteConmonProcessor::ZgetInstance().ZsendIfstatQueryMessage(device.get());
}

void ZDanteBase::ZsendDeviceIdentify(const juce::String& deviceName)
{
    if (const auto device = commandDevice(deviceName, conmonCommandNotFound("ZsendDeviceIdentify", deviceName)))
        ZDanteConmonProcessor::ZgetInstance().ZsendQueryMessage(device.get(), ZDANTE_MSG_IDENTIFY_QUERY);
}

void ZDanteBase::ZsendDeviceSoftReset(const juce::String& deviceName)
{
    if (const auto device = commandDevice(deviceName, conmonCommandNotFound("ZsendDeviceSoftReset", deviceName)))
        ZDanteConmonProcessor::ZgetInstance().ZsendSystemResetMessage(device.get());
}

//==================================================================================================

juce::String ZDanteBase::ZgetConmonChannelTypeText(int type)
{
    static const char* const texts[] = { "Control Channel", "Metering Channel", "Status Channel",   "Broadcast Channel",
                                         "Local Channel",   "Serial Channel",   "Keepalive Channel" };
    return type >= 0 && type < (int) std::size(texts) ? juce::String(texts[type]) : juce::String("Unknown Channel");
}

juce::String ZDanteBase::ZgetConmonMessageTypeText(int type)
{
    static const std::pair<int, const char*> texts[] = {
        { 16, "TOPOLOGY_CHANGE" },
        { 17, "INTERFACE_STATUS" },
        { 19, "INTERFACE_QUERY" },
        { 20, "SWITCH_VLAN_STATUS" },
        { 32, "CLOCKING_STATUS" },
        { 33, "CLOCKING_CONTROL" },
        { 34, "MASTER_STATUS" },
        { 35, "MASTER_QUERY" },
        { 36, "UNICAST_CLOCKING_STATUS" },
        { 37, "UNICAST_CLOCKING_QUERY" },
        { 38, "NAME_ID_STATUS" },
        { 39, "NAME_ID_CONTROL" },
        { 40, "PTP_LOGGING_STATUS" },
        { 64, "IFSTATS_STATUS" },
        { 65, "IFSTATS_QUERY" },
        { 80, "IGMP_VERS_STATUS" },
        { 81, "IGMP_VERS_CONTROL" },
        { 96, "VERSIONS_STATUS" },
        { 97, "VERSIONS_QUERY" },
        { 98, "IDENTIFY_STATUS" },
        { 99, "IDENTIFY_QUERY" },
        { 112, "UPGRADE_STATUS" },
        { 115, "CONFIG_STATUS" },
        { 120, "CLEAR_CONFIG_STATUS" },
        { 128, "SRATE_STATUS" },
        { 130, "ENC_STATUS" },
        { 132, "SRATE_PULLUP_STATUS" },
        { 134, "AUDIO_INTERFACE_STATUS" },
        { 144, "SYS_RESET" },
        { 146, "SYS_RESET_STATUS" },
        { 160, "EDK_BOARD_STATUS" },
        { 161, "EDK_BOARD_CONTROL" },
        { 176, "ACCESS_STATUS" },
        { 177, "ACCESS_CONTROL" },
        { 192, "MANF_VERSIONS_STATUS" },
        { 193, "MANF_VERSIONS_QUERY" },
        { 208, "LED_STATUS" },
        { 209, "LED_QUERY" },
        { 224, "METERING_STATUS" },
        { 240, "SERIAL_PORT_STATUS" },
        { 241, "SERIAL_PORT_CONTROL" },
        { 256, "ROUTING_READY" },
        { 257, "TX_CHANNEL_CHANGE" },
        { 258, "RX_CHANNEL_CHANGE" },
        { 259, "TX_LABEL_CHANGE" },
        { 260, "TX_FLOW_CHANGE" },
        { 261, "RX_FLOW_CHANGE" },
        { 262, "PROPERTY_CHANGE" },
        { 264, "RX_FLOW_ERROR_CHANGE" },
        { 271, "ROUTING_READY_QUERY" },
        { 272, "RX_CHANNEL_RX_ERROR" },
        { 274, "RX_ERROR_THRES_STATUS" },
        { 275, "RX_ERROR_THRES_CONTROL" },
        { 288, "ROUTING_DEVICE_CHANGE" },
        { 304, "DANTE_READY" },
        { 305, "DANTE_READY_QUERY" },
        { 4096, "HAREMOTE_STATUS" },
        { 4100, "HAREMOTE_STATS_STATUS" },
    };
    for (const auto& [code, text] : texts)
        if (code == type)
            return text;
    return "Unknown Message Type";
}
