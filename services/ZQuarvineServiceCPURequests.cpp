#include "services/ZQuarvineService.h"

#include "app/ZLog.h"
#include "net/ZTCPClient.h"
#include "services/ZQuarvineCPUDataLoadMessage.h"

namespace
{
using QuarvineMemberId = ZQuarvineCPUMember::Id;
using QuarvineMemberTransport = ZQuarvineCPUMember::Transport;

bool quarvineIsUDPMember(QuarvineMemberTransport transport)
{
    return transport == QuarvineMemberTransport::udpToDevice
        || transport == QuarvineMemberTransport::udpSpecificInterface
        || transport == QuarvineMemberTransport::udpAllInterfaces;
}

} // namespace

//==============================================================================
bool ZQuarvineService::runCPUMember(QuarvineMemberId id, ZQuarvineDeviceID* device,
                                    const ZQuarvineCPUArguments& arguments, ZQuarvineCPUOutputs* outputs)
{
    const auto& member = ZgetQuarvineCPUMember(id);
    const juce::String head = juce::String("ZQuarvineService->") + member.operation + ": ";
    const auto fail = [&](const char* text)
    {
        if (text != nullptr)
            ZwriteLogString(ZLOG_ERROR, head + text);
        return false;
    };

    switch (member.transport)
    {
        case QuarvineMemberTransport::tcpAction:
            return ztcpSendSimpleCPUActionCommandMessage(device, member.command, arguments.flag ? 1 : 0);
        case QuarvineMemberTransport::tcpSimple:
            return ztcpSendSimpleCPUCommandMessage(device);
        default:
            break;
    }

    juce::HeapBlock<std::uint8_t> extendedBuffer;
    const auto request = ZbuildQuarvineCPURequest(member, arguments, extendedBuffer);
    const auto reply = ZbuildQuarvineCPUReply(member);
    if (request == nullptr)
        return fail(member.errorText);

    if (quarvineIsUDPMember(member.transport))
    {
        if (getUDPClient() == nullptr)
            return fail(member.noClientText);
        bool sent = false;
        if (member.transport == QuarvineMemberTransport::udpToDevice)
            sent = zudpSendCommand(device, *request);
        else if (member.transport == QuarvineMemberTransport::udpSpecificInterface)
            sent = zudpSendBroadcastCommandToSpecificInterfaces(device, arguments.interfaceAddress, *request);
        else
            sent = zudpSendCommandToAllInterfaces(device, *request);
        return sent || fail(member.errorText);
    }

    if (getTCPClient() == nullptr)
        return fail(member.errorText);
    bool accepted = false;
    if (member.transport == QuarvineMemberTransport::tcpNoReply)
        accepted = ztcpSendCommandWithNoReply(device, *request);
    else if (member.transport == QuarvineMemberTransport::tcpExtended)
        accepted = ztcpSendExtendedMessageCommandAndGetReply(device, *request, *reply);
    else
        accepted = ztcpSendCommandAndGetReply(device, *request, *reply);
    if (! accepted)
        return fail(member.errorText);

    if (! ZquarvineReplyCoversClass(member, *reply))
    {
        // Taking the fields of a short reply would hand on what the holder's zeros happen to say.
        ZwriteLogString(ZLOG_ERROR,
                        head + "Reply length " + juce::String(int(reply->ZreadMessageLength()))
                            + " is shorter than its body of " + juce::String(int(reply->ZgetMessageLength()))
                            + ". Reply refused");
        return fail(member.errorText);
    }
    if (member.readOutputs != nullptr && outputs != nullptr)
        member.readOutputs(*reply, arguments, *outputs);
    return true;
}

//==============================================================================
bool ZQuarvineService::ZsendDeviceUDPTestResponse(ZQuarvineDeviceID* device)
{
    return runCPUMember(ZQuarvineCPUMember::udpTestResponse, device, {});
}

bool ZQuarvineService::ZperformUdpTest(ZQuarvineDeviceID* device, const juce::String& interfaceAddress)
{
    ZQuarvineCPUArguments arguments;
    arguments.interfaceAddress = interfaceAddress;
    return runCPUMember(ZQuarvineCPUMember::udpTest, device, arguments);
}

bool ZQuarvineService::ZperformUdpTest(ZQuarvineDeviceID* device)
{
    return runCPUMember(ZQuarvineCPUMember::udpTestAllInterfaces, device, {});
}

bool ZQuarvineService::ZsendDeviceCPU0036Request(ZQuarvineDeviceID* device)
{
    return runCPUMember(ZQuarvineCPUMember::cpu0036, device, {});
}

bool ZQuarvineService::ZsendDeviceEthernetSetupRequest(ZQuarvineDeviceID* device, const ZQuarvineNetworkGroup& network,
                                                       const ZQuarvineNetworkGroup& dante1,
                                                       const ZQuarvineNetworkGroup& dante2)
{
    ZQuarvineCPUArguments arguments;
    arguments.groups = { network, dante1, dante2 };
    return runCPUMember(ZQuarvineCPUMember::ethernetSetup, device, arguments);
}

bool ZQuarvineService::ZsendDevicePresetRecallRequest(ZQuarvineDeviceID* device, int preset)
{
    ZQuarvineCPUArguments arguments;
    arguments.preset = std::uint16_t(preset);
    return runCPUMember(ZQuarvineCPUMember::presetRecall, device, arguments);
}

bool ZQuarvineService::ZsendDeviceMuteAction(ZQuarvineDeviceID* device, bool on)
{
    ZQuarvineCPUArguments arguments;
    arguments.flag = on;
    return runCPUMember(ZQuarvineCPUMember::mute, device, arguments);
}

bool ZQuarvineService::ZsendDeviceFlashAction(ZQuarvineDeviceID* device, bool on)
{
    ZQuarvineCPUArguments arguments;
    arguments.flag = on;
    return runCPUMember(ZQuarvineCPUMember::flash, device, arguments);
}

bool ZQuarvineService::ZsendDeviceAction0050Request(ZQuarvineDeviceID* device)
{
    ZQuarvineCPUArguments arguments;
    arguments.flag = true; // action byte 1
    return runCPUMember(ZQuarvineCPUMember::action0050, device, arguments);
}

bool ZQuarvineService::ZsendDevicePasswordChangeRequest(ZQuarvineDeviceID* device, const juce::String& password)
{
    ZQuarvineCPUArguments arguments;
    arguments.text = password;
    return runCPUMember(ZQuarvineCPUMember::passwordChange, device, arguments);
}

bool ZQuarvineService::ZsendDeviceNameChangeRequest(ZQuarvineDeviceID* device, const juce::String& name)
{
    ZQuarvineCPUArguments arguments;
    arguments.text = name;
    return runCPUMember(ZQuarvineCPUMember::nameChange, device, arguments);
}

bool ZQuarvineService::ZsendDeviceClearUserDataRequest(ZQuarvineDeviceID* device)
{
    return runCPUMember(ZQuarvineCPUMember::clearUserData, device, {});
}

bool ZQuarvineService::ZsendDeviceFirmwareUpgradeRunRequest(ZQuarvineDeviceID* device)
{
    return runCPUMember(ZQuarvineCPUMember::firmwareUpgradeRun, device, {});
}

bool ZQuarvineService::ZsendDeviceSiteManagerConfigReloadRequest(ZQuarvineDeviceID* device)
{
    return runCPUMember(ZQuarvineCPUMember::siteManagerConfigReload, device, {});
}

bool ZQuarvineService::ZsendDeviceSiteManagerClearConfigRequest(ZQuarvineDeviceID* device)
{
    return runCPUMember(ZQuarvineCPUMember::siteManagerClearConfig, device, {});
}

bool ZQuarvineService::ZsendDeviceNetlistRunRequest(ZQuarvineDeviceID* device)
{
    return runCPUMember(ZQuarvineCPUMember::netlistRun, device, {});
}

bool ZQuarvineService::ZsendRemoteResetRequest(ZQuarvineDeviceID* device, bool alsoByUDP)
{
    const auto& member = ZgetQuarvineCPUMember(ZQuarvineCPUMember::remoteReset);
    bool result = runCPUMember(ZQuarvineCPUMember::remoteReset, device, {});
    if (! alsoByUDP)
        return result;
    // The datagram goes out also when the TCP reset failed: a device whose connection hangs may
    // still hear it.
    juce::HeapBlock<std::uint8_t> unused;
    const auto request = ZbuildQuarvineCPURequest(member, {}, unused);
    if (getUDPClient() == nullptr || request == nullptr || ! zudpSendCommandToAllInterfaces(device, *request))
    {
        ZwriteLogString(ZLOG_ERROR, juce::String("ZQuarvineService->") + member.operation + ": " + member.noClientText);
        result = false;
    }
    return result;
}

bool ZQuarvineService::ZloadTimeZoneToDevice(ZQuarvineDeviceID* device, const juce::String& timeZone, bool ntpOn)
{
    ZQuarvineCPUArguments arguments;
    arguments.text = timeZone;
    arguments.flag = ntpOn;
    return runCPUMember(ZQuarvineCPUMember::timeZone, device, arguments);
}

bool ZQuarvineService::ZloadDNSIPToDevice(ZQuarvineDeviceID* device, std::uint32_t dnsAddress)
{
    ZQuarvineCPUArguments arguments;
    arguments.number = dnsAddress;
    return runCPUMember(ZQuarvineCPUMember::dnsAddress, device, arguments);
}

bool ZQuarvineService::ZloadRTClockToDevice(ZQuarvineDeviceID* device, const juce::String& clockText)
{
    ZQuarvineCPUArguments arguments;
    arguments.text = clockText;
    return runCPUMember(ZQuarvineCPUMember::clockWrite, device, arguments);
}

bool ZQuarvineService::ZreadDeviceRTClock(ZQuarvineDeviceID* device, juce::String& clockText)
{
    ZQuarvineCPUOutputs outputs;
    if (! runCPUMember(ZQuarvineCPUMember::clockRead, device, {}, &outputs))
        return false;
    clockText = outputs.text;
    return true;
}

bool ZQuarvineService::ZreadDeviceParvelInfo(ZQuarvineDeviceID* device, std::uint32_t& dnsAddress, bool& ntpOn,
                                             juce::String& timeZone, std::array<juce::String, 6>& texts)
{
    ZQuarvineCPUOutputs outputs;
    if (! runCPUMember(ZQuarvineCPUMember::parvelInfo, device, {}, &outputs))
        return false;
    dnsAddress = outputs.number;
    ntpOn = outputs.flag;
    timeZone = outputs.text;
    texts = outputs.texts;
    return true;
}

namespace
{
ZQuarvineCPUArguments quarvineFileArguments(const juce::String& fileName, const std::uint8_t* data, std::uint32_t size)
{
    ZQuarvineCPUArguments arguments;
    arguments.text = fileName;
    arguments.data = data;
    arguments.size = data != nullptr ? size : 0;
    return arguments;
}
} // namespace

bool ZQuarvineService::ZloadAndroidFirmwareToDevice(ZQuarvineDeviceID* device, const juce::String& fileName,
                                                    const std::uint8_t* data, std::uint32_t size)
{
    return runCPUMember(ZQuarvineCPUMember::androidFirmware, device, quarvineFileArguments(fileName, data, size));
}

bool ZQuarvineService::ZloadPCImageFileToDevice(ZQuarvineDeviceID* device, const juce::String& fileName,
                                                const std::uint8_t* data, std::uint32_t size)
{
    return runCPUMember(ZQuarvineCPUMember::pcImageFile, device, quarvineFileArguments(fileName, data, size));
}

bool ZQuarvineService::ZloadPCPanelConfigToDevice(ZQuarvineDeviceID* device, const juce::String& fileName,
                                                  const std::uint8_t* data, std::uint32_t size)
{
    return runCPUMember(ZQuarvineCPUMember::pcPanelConfig, device, quarvineFileArguments(fileName, data, size));
}

bool ZQuarvineService::ZloadPresetMaskToDevice(ZQuarvineDeviceID* device, std::span<const std::uint8_t> mask)
{
    ZQuarvineCPUArguments arguments;
    arguments.data = mask.data();
    arguments.size = std::uint32_t(mask.size());
    return runCPUMember(ZQuarvineCPUMember::presetMask, device, arguments);
}

bool ZQuarvineService::ZloadSchematicInfoToDevice(ZQuarvineDeviceID* device, std::uint32_t size,
                                                  const juce::String& name)
{
    ZQuarvineCPUArguments arguments;
    arguments.number = size;
    arguments.text = name;
    return runCPUMember(ZQuarvineCPUMember::schematicInfoWrite, device, arguments);
}

bool ZQuarvineService::ZsendSchematicInfoRequest(ZQuarvineDeviceID* device, std::uint32_t& size, juce::String& name)
{
    ZQuarvineCPUOutputs outputs;
    if (! runCPUMember(ZQuarvineCPUMember::schematicInfoRead, device, {}, &outputs))
        return false;
    size = outputs.number;
    name = outputs.text;
    return true;
}

bool ZQuarvineService::ZloadNetlistInfoToDevice(ZQuarvineDeviceID* device, std::uint32_t size, const juce::String& name)
{
    ZQuarvineCPUArguments arguments;
    arguments.number = size;
    arguments.text = name;
    return runCPUMember(ZQuarvineCPUMember::netlistInfoWrite, device, arguments);
}

bool ZQuarvineService::ZsendNetlistInfoRequest(ZQuarvineDeviceID* device, std::uint32_t& size, juce::String& name)
{
    ZQuarvineCPUOutputs outputs;
    if (! runCPUMember(ZQuarvineCPUMember::netlistInfoRead, device, {}, &outputs))
        return false;
    size = outputs.number;
    name = outputs.text;
    return true;
}

bool ZQuarvineService::ZreadFileInfoFromDevice(ZQuarvineDeviceID* device, const juce::String& path, juce::String& name,
                                               std::uint32_t& size)
{
    ZQuarvineCPUArguments arguments;
    arguments.text = path;
    ZQuarvineCPUOutputs outputs;
    if (! runCPUMember(ZQuarvineCPUMember::fileInfo, device, arguments, &outputs))
        return false;
    name = outputs.text;
    size = outputs.number;
    return true;
}

bool ZQuarvineService::ZsendPresetInfoRequest(ZQuarvineDeviceID* device, std::span<std::uint8_t> states,
                                              std::span<juce::String> names, std::span<juce::String> texts)
{
    constexpr int presets = 70, perRequest = 10;
    ZQuarvineCPUOutputs outputs;
    outputs.presetStates = states;
    outputs.presetNames = names;
    outputs.presetTexts = texts;
    for (int first = 0; first < presets; first += perRequest)
    {
        ZQuarvineCPUArguments arguments;
        arguments.preset = std::uint16_t(first);
        if (! runCPUMember(ZQuarvineCPUMember::presetInfo, device, arguments, &outputs))
            return false;
    }
    return true;
}

//==============================================================================
bool ZQuarvineService::runLoadMember(const SequenceKind& kind, ZQuarvineCPUDataLoadMessage& dataMessage,
                                     ZQuarvineDeviceID* device, std::uint16_t preset, std::uint8_t* data,
                                     std::uint32_t size, std::uint16_t segmentSize, bool sizeEachRead,
                                     const SegmentGate& gate)
{
    std::uint16_t offset = 0;
    dataMessage.ZinitializeMessage(offset, nullptr, 0);
    dataMessage.ZloadCommand(kind.data, preset, 0);
    return ztcpSendCommandSequenceAndGetReply(device, kind.type, kind.begin, kind.end,
                                              kind.segmentBytes != 0 ? kind.segmentBytes : segmentSize, dataMessage,
                                              data, size, sizeEachRead, kind.progressTextId, gate);
}

namespace
{
/** A load only reads the bytes; the sequence transport takes one pointer for both directions. */
std::uint8_t* quarvineLoadBytes(const std::uint8_t* data)
{
    return const_cast<std::uint8_t*>(data);
}
} // namespace

bool ZQuarvineService::ZloadNetlistToDevice(ZQuarvineDeviceID* device, const std::uint8_t* data, std::uint32_t size,
                                            const SegmentGate& gate)
{
    ZQuarvineCPUNetlistLoadMessage message;
    return runLoadMember(netlistLoad, message, device, 0, quarvineLoadBytes(data), size, 0, false, gate);
}

bool ZQuarvineService::ZreadNetlistFromDevice(ZQuarvineDeviceID* device, std::uint8_t* data, std::uint32_t size)
{
    ZQuarvineCPUNetlistLoadMessage message;
    return runLoadMember(netlistRead, message, device, 0, data, size, 0, false);
}

bool ZQuarvineService::ZloadSchematicToDevice(ZQuarvineDeviceID* device, const std::uint8_t* data, std::uint32_t size,
                                              const SegmentGate& gate)
{
    ZQuarvineCPUSchematicLoadMessage message;
    return runLoadMember(schematicLoad, message, device, 0, quarvineLoadBytes(data), size, 0, false, gate);
}

bool ZQuarvineService::ZreadSchematicFromDevice(ZQuarvineDeviceID* device, std::uint8_t* data, std::uint32_t size)
{
    ZQuarvineCPUSchematicLoadMessage message;
    return runLoadMember(schematicRead, message, device, 0, data, size, 0, false);
}

bool ZQuarvineService::ZloadPresetToDevice(ZQuarvineDeviceID* device, int preset, const std::uint8_t* data,
                                           std::uint32_t size, const SegmentGate& gate)
{
    ZQuarvineCPUPresetLoadMessage message;
    return runLoadMember(presetLoad, message, device, std::uint16_t(preset), quarvineLoadBytes(data), size, 0, false,
                         gate);
}

bool ZQuarvineService::ZreadPresetFromDevice(ZQuarvineDeviceID* device, int preset, std::uint8_t* data,
                                             std::uint32_t size)
{
    ZQuarvineCPUPresetLoadMessage message;
    return runLoadMember(presetRead, message, device, std::uint16_t(preset), data, size, 0, false);
}

bool ZQuarvineService::ZreadCurrentValuesFromDevice(ZQuarvineDeviceID* device, std::span<std::uint8_t> data)
{
    if (data.size() < currentValuesBytes)
    {
        ZwriteLogString(ZLOG_ERROR,
                        "ZQuarvineService->ZreadCurrentValuesFromDevice: Buffer of "
                            + juce::String(juce::int64(data.size())) + " bytes cannot hold "
                            + juce::String(juce::int64(currentValuesBytes)) + ". Read refused");
        return false;
    }
    ZQuarvineCPUPresetLoadMessage message;
    return runLoadMember(currentValuesRead, message, device, currentValuesPreset, data.data(), currentValuesBytes, 0,
                         false);
}

bool ZQuarvineService::ZloadMiniPanelConfigToDevice(ZQuarvineDeviceID* device, const std::uint8_t* data,
                                                    std::uint32_t size, const SegmentGate& gate)
{
    ZQuarvineCPUPanelMiniLoadMessage message;
    return runLoadMember(miniPanelLoad, message, device, 0, quarvineLoadBytes(data), size, 0, false, gate);
}

bool ZQuarvineService::ZreadMiniPanelConfigFromDevice(ZQuarvineDeviceID* device, std::uint8_t* data, std::uint32_t size)
{
    ZQuarvineCPUPanelMiniLoadMessage message;
    return runLoadMember(miniPanelRead, message, device, 0, data, size, 0, false);
}

bool ZQuarvineService::Zload3rdPartyConfigToDevice(ZQuarvineDeviceID* device, const std::uint8_t* data,
                                                   std::uint32_t size, const SegmentGate& gate)
{
    ZQuarvineCPU3rdPartyConfigLoadMessage message;
    return runLoadMember(thirdPartyConfigLoad, message, device, 0, quarvineLoadBytes(data), size, 0, false, gate);
}

bool ZQuarvineService::Zread3rdPartyConfigFromDevice(ZQuarvineDeviceID* device, std::uint8_t* data, std::uint32_t size)
{
    ZQuarvineCPU3rdPartyConfigLoadMessage message;
    return runLoadMember(thirdPartyConfigRead, message, device, 0, data, size, 0, false);
}

bool ZQuarvineService::ZloadFirmwareToDevice(ZQuarvineDeviceID* device, const std::uint8_t* data, std::uint32_t size,
                                             std::uint16_t segmentSize, const SegmentGate& gate)
{
    ZQuarvineCPUFirmwareLoadMessage message;
    return runLoadMember(firmwareLoad, message, device, 0, quarvineLoadBytes(data), size, segmentSize, false, gate);
}

bool ZQuarvineService::ZloadZipFirmwareToDevice(ZQuarvineDeviceID* device, const std::uint8_t* data, std::uint32_t size,
                                                std::uint16_t segmentSize, const SegmentGate& gate)
{
    ZQuarvineCPUZipFirmwareLoadMessage message;
    return runLoadMember(firmwareLoad, message, device, 0, quarvineLoadBytes(data), size, segmentSize, false, gate);
}

bool ZQuarvineService::ZreadFirmwareFromDevice(ZQuarvineDeviceID* device, std::uint8_t* data, std::uint32_t size,
                                               std::uint16_t segmentSize)
{
    ZQuarvineCPUFirmwareLoadMessage message;
    return runLoadMember(firmwareReadBack, message, device, 0, data, size, segmentSize, false);
}

bool ZQuarvineService::ZreadZipFirmwareFromDevice(ZQuarvineDeviceID* device, std::uint8_t* data, std::uint32_t size,
                                                  std::uint16_t segmentSize)
{
    ZQuarvineCPUZipFirmwareLoadMessage message;
    return runLoadMember(firmwareReadBack, message, device, 0, data, size, segmentSize, true);
}

bool ZQuarvineService::ZloadFileToDevice(ZQuarvineDeviceID* device, const juce::String& fileName,
                                         const juce::String& secondName, const std::uint8_t* data, std::uint32_t size,
                                         const SegmentGate& gate)
{
    ZQuarvineCPUFileLoadMessage message;
    std::uint16_t offset = 0;
    message.ZinitializeMessage(offset, nullptr, 0);
    message.ZloadCommand(fileLoad.data, 0, 0);
    return ztcpSendFileLoadCommandSequenceAndGetReply(device, fileName, secondName, message, data, size, gate);
}
