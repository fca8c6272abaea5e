// The device reads and setting reads of ZTolvenService: one request builder (the tables of
// ZTolvenDeviceRequests) and one reply walker serve them all.

#include "services/ZTolvenService.h"

#include "app/ZAddressUtilities.h"
#include "app/ZLog.h"
#include "dspdata/ZDSPZanvorParameterID.h"
#include "net/ZNetworkTiming.h"
#include "net/ZTCPTolvenClient.h"
#include "net/ZTolvenBinaryMessage.h"
#include "net/ZTolvenNumericMessage.h"
#include "net/ZTolvenPathTable.h"
#include "net/ZTolvenStringMessage.h"
#include "text/ZTextLookup.h"

#include <cstring>
#include <utility>

namespace Req = ZTolvenDeviceRequests;

namespace
{
/** The user-interface texts of the progress reports. */
enum DeviceReadText : int
{
    readingCurrentValueText = 256,
    loadingNetlistText = 257,
    readingNetlistText = 258,
    loadingSchematicText = 259,
    readingSchematicText = 260,
    loadingPresetText = 261,
    readingPresetText = 262,
    loadingFileText = 281,
    readingFileText = 282,
    reading3rdPartyText = 488,
    loading3rdPartyText = 489,
    loadingGroupListText = 697,
    loadingSlotInfoText = 832
};

/** Requests of the multiple reads carry this many list places. */
constexpr int multipleReadBatch = 20;

bool logNullDevice(const char* operation)
{
    ZwriteLogString(ZLOG_ERROR,
                    "ZTolvenService::" + juce::String(operation) + ": Null device to send to! Operation aborted!");
    return false;
}

bool logWriteFailure(const char* operation)
{
    ZwriteLogString(ZLOG_ERROR,
                    "ZTolvenService->" + juce::String(operation)
                        + ": Error writing TCP message to remote. Checking whether need to retry...");
    return false;
}

bool logDeviceReadError(const juce::String& text)
{
    ZwriteLogString(ZLOG_ERROR, "ZTolvenService->" + text);
    return false;
}

juce::String presetPath(juce::uint16 preset)
{
    return "/Dev/Preset/" + juce::String(int(preset) + 1);
}

/** A binary request of the command with one segment and an empty value. */
bool binaryRequest(ZTolvenBinaryMessage& message, int command, const juce::String& path, bool reset)
{
    if (reset ? ! message.ZresetMessage(command) : ! message.ZinitializeMessage(command))
        return false;
    return message.ZaddSegment(command, path, nullptr, 0) == 1;
}
} // namespace

//==============================================================================
bool ZTolvenService::zexchangeRequest(const Target& target, const ZTolvenMessage& request, juce::MemoryBlock& reply,
                                      int& replyLength)
{
    const auto control = getControlClient();
    int length = 0;
    const int got = control != nullptr
        ? control->ZsendMessageAndGetReply(target.deviceId, target.address, target.controlPort, request.ZgetBuffer(),
                                           request.ZgetLength(), reply, length)
        : -1;
    length = juce::jmin(length, int(reply.getSize()));
    if (got <= 0 || length <= 0 || ZTolvenMessage::ZgetCommand(reply.getData(), length) != ZTolvenMessage::okCommand)
        return false;
    replyLength = length;
    return true;
}

void ZTolvenService::zreportProgress(juce::uint64 deviceId, bool started, bool finished, int textId, double progress)
{
    const auto& text = ZgetUIText(textId);
    deviceListeners.ZcallLastToFirst([&](ZTolvenDeviceServiceListener& l)
                                     { l.ZDeviceLocalProgressUpdate(deviceId, started, finished, text, progress); });
}

bool ZTolvenService::zdeliverValues(juce::uint64 deviceId, const void* reply, int length, int kind)
{
    return Req::ZwalkReply(reply, length, kind,
                           [&](const Req::ReplySegment& segment)
                           {
                               const auto key =
                                   ZTolvenPathTable::ZgetPathKey(segment.path.data(), int(segment.path.size()));
                               const auto value = segment.text();
                               dspListeners.ZcallLastToFirst([&](ZTolvenDSPServiceListener& l)
                                                             { l.ZDSPValueUpdated(deviceId, key, value); });
                           });
}

//==============================================================================
bool ZTolvenService::ZperformUdpTestOnInterface(ZDeviceID* device, const juce::String& interfaceAddress)
{
    if (device == nullptr)
        return logNullDevice("ZperformUdpTestOnInterface");
    ZTolvenStringMessage message;
    if (message.ZinitializeMessage(ZTolvenMessage::runCommand))
    {
        message.ZaddSegment(ZTolvenMessage::runCommand, "/Int/SrcMac", ZgetOwnMacText());
        message.ZaddSegment(ZTolvenMessage::runCommand, "/Int/DestMac", device->ZgetMacText());
        message.ZaddSegment(ZTolvenMessage::runCommand, "/Int/UdpTest", "1");
    }
    zudpSendBroadcastCommandToSpecificInterfaces(interfaceAddress, message);
    return true;
}

bool ZTolvenService::ZperformUdpTest(ZDeviceID* device)
{
    if (device == nullptr)
        return logNullDevice("ZperformUdpTest");
    ZTolvenStringMessage message;
    if (message.ZinitializeMessage(ZTolvenMessage::runCommand))
    {
        message.ZaddSegment(ZTolvenMessage::runCommand, "/Int/SrcMac", ZgetOwnMacText());
        message.ZaddSegment(ZTolvenMessage::runCommand, "/Int/DestMac", device->ZgetMacText());
        message.ZaddSegment(ZTolvenMessage::runCommand, "/Int/UdpTest", "1");
    }
    zudpSendBroadcastCommandToAllInterfaces(message);
    return true;
}

bool ZTolvenService::ZperformTcpTest(ZDeviceID* device)
{
    return ZsendTCPStringCommand(device, ZTolvenMessage::runCommand, "/Int/TcpTest", "1");
}

//==============================================================================
bool ZTolvenService::zsendMultipleRead(ZDeviceID* device, const juce::Array<ZDSPParameterID*>& parameters, bool dsp)
{
    const char* operation = dsp ? "ZsendDeviceDSPMultipleRead" : "ZsendDeviceCTLMultipleRead";
    if (parameters.isEmpty())
        return true;
    if (dsp)
        ZwriteLogString(ZLOG_ERROR,
                        "ZTolvenService::ZsendDeviceDSPMultipleRead: ************ Using DSP Periodic "
                        "Sync ************ Trying to sync number of parameters : "
                            + juce::String(parameters.size()));
    Target target;
    if (! targetOf(device, target))
        return logNullDevice(operation);

    const int command = dsp ? ZTolvenMessage::getCommand : ZTolvenMessage::getStrCommand;
    const int kind = dsp ? ZTolvenMessage::numericValues : ZTolvenMessage::stringValues;
    const int batch = dsp ? multipleReadBatch : parameters.size();
    const int pauseMs = ZgetNetworkTiming().tolvenMultiReadPauseMs;
    for (int start = 0; start < parameters.size(); start += batch)
    {
        std::unique_ptr<ZTolvenMessage> request;
        if (dsp)
            request = std::make_unique<ZTolvenNumericMessage>();
        else
            request = std::make_unique<ZTolvenStringMessage>();
        bool built = request->ZinitializeMessage(command);
        const int end = juce::jmin(parameters.size(), start + batch);
        for (int i = start; built && i < end; ++i)
            if (auto* zanvor = dynamic_cast<ZDSPZanvorParameterID*>(parameters.getUnchecked(i)))
            {
                const int before = request->ZgetSegmentCount();
                built = request->ZaddSegment(command, zanvor->ZgetParameterPath(), juce::String()) == before + 1;
            }

        juce::MemoryBlock reply(replyBufferBytes);
        int length = 0;
        if (! built || ! zexchangeRequest(target, *request, reply, length)
            || ! zdeliverValues(target.deviceId, reply.getData(), length, kind))
            return logDeviceReadError(juce::String(operation) + ": Error sending message");
        if (dsp)
            juce::Thread::sleep(pauseMs);
    }
    return true;
}

bool ZTolvenService::ZsendDeviceDSPMultipleRead(ZDeviceID* device, const juce::Array<ZDSPParameterID*>& parameters)
{
    return zsendMultipleRead(device, parameters, true);
}

bool ZTolvenService::ZsendDeviceCTLMultipleRead(ZDeviceID* device, const juce::Array<ZDSPParameterID*>& parameters)
{
    return zsendMultipleRead(device, parameters, false);
}

//==============================================================================
bool ZTolvenService::zreadSwitchInfo(const char* operation, const char* path, ZDeviceID* device,
                                     const juce::String& filePath, bool& enabled, juce::String& hash)
{
    enabled = false;
    hash = {};
    ZTolvenNumericMessage request;
    if (! request.ZinitializeMessage(ZTolvenMessage::getCommand)
        || request.ZaddSegment(ZTolvenMessage::getCommand, juce::String(path), "0") != 1)
        return logWriteFailure(operation);
    Target target;
    if (! targetOf(device, target))
        return logNullDevice(operation);
    juce::MemoryBlock reply(replyBufferBytes);
    int length = 0;
    if (! zexchangeRequest(target, request, reply, length))
        return logWriteFailure(operation);
    if (! Req::ZwalkReply(reply.getData(), length, ZTolvenMessage::numericValues,
                          [&](const Req::ReplySegment& segment)
                          {
                              if (segment.path == path && segment.hasValue())
                                  enabled = segment.flag();
                          }))
        return false;
    if (enabled)
    {
        int ignoredSize = 0;
        if (! ZreadDeviceFileInfo(device, filePath, ignoredSize, hash))
            return logDeviceReadError(juce::String(operation) + ": Error reading file hash");
    }
    return true;
}

bool ZTolvenService::ZreadDeviceControllerInfo(ZDeviceID* device, const juce::String& filePath, bool& enabled,
                                               juce::String& hash)
{
    return zreadSwitchInfo("ZreadDeviceControllerInfo", "/Dev/Controller/Enable", device, filePath, enabled, hash);
}

bool ZTolvenService::ZreadDeviceSchedulerInfo(ZDeviceID* device, const juce::String& filePath, bool& enabled,
                                              juce::String& hash)
{
    return zreadSwitchInfo("ZreadDeviceSchedulerInfo", "/Dev/Scheduler/Enable", device, filePath, enabled, hash);
}

bool ZTolvenService::ZreadDeviceRTClock(ZDeviceID* device, juce::String& clock)
{
    constexpr const char* operation = "ZreadDeviceRTClock";
    ZTolvenStringMessage request;
    if (! request.ZinitializeMessage(ZTolvenMessage::getStrCommand)
        || request.ZaddSegment(ZTolvenMessage::getStrCommand, "/Sys/Clock", "0") != 1)
        return logWriteFailure(operation);
    Target target;
    if (! targetOf(device, target))
        return logNullDevice(operation);
    juce::MemoryBlock reply(replyBufferBytes);
    int length = 0;
    if (! zexchangeRequest(target, request, reply, length))
        return logWriteFailure(operation);
    return Req::ZreadClockReply(reply.getData(), length, clock);
}

bool ZTolvenService::ZsetDeviceClock(ZDeviceID* device, const juce::String& clock)
{
    return ZsendDeviceSetting(device, Setter::clock, 0, clock);
}

bool ZTolvenService::ZsetDeviceTimeZone(ZDeviceID* device, const juce::String& timeZone)
{
    return ZsendDeviceSetting(device, Setter::timeZone, 0, timeZone);
}

bool ZTolvenService::ZsetDeviceNTPEnable(ZDeviceID* device, bool on)
{
    return ZsendDeviceSetting(device, Setter::ntpEnable, on);
}

bool ZTolvenService::ZsetDeviceDNSIp(ZDeviceID* device, const std::uint8_t* address)
{
    const std::uint8_t none[4] {};
    return ZsendDeviceSetting(device, Setter::dnsIP, 0, ZipToText(address != nullptr ? address : none));
}

//==============================================================================
bool ZTolvenService::zreadBinaryImage(const char* operation, const juce::String& path, int progressText,
                                      ZDeviceID* device, void* buffer, int capacity, int* lengthRead)
{
    if (lengthRead != nullptr)
        *lengthRead = 0;
    ZTolvenBinaryMessage request;
    if (! binaryRequest(request, ZTolvenMessage::downloadCommand, path, false))
        return logWriteFailure(operation);
    Target target;
    if (! targetOf(device, target))
        return logNullDevice(operation);
    zreportProgress(target.deviceId, true, false, progressText, 0.0);

    capacity = buffer != nullptr ? juce::jmax(0, capacity) : 0;
    // The current values arrive in a reply buffer that the transport grows; the images, whose
    // size the caller knows, get theirs at once.
    juce::MemoryBlock reply(size_t(lengthRead == nullptr ? juce::jmax(replyBufferBytes, capacity) : replyBufferBytes));
    int length = 0;
    if (! zexchangeRequest(target, request, reply, length))
        return logWriteFailure(operation);

    const int valueLength = Req::ZcopyFirstValue(reply.getData(), length, path.toRawUTF8(), buffer, capacity, false);
    const bool copied = valueLength > 0;
    if (! copied)
    {
        if (lengthRead != nullptr)
            return logDeviceReadError(juce::String(operation) + ": Error reading back current DSP value data");
        const juce::String what = path == "/Dev/Netlist" ? "Netlist data"
            : path == "/Dev/Schematic"                   ? "Schematic data"
            : path.startsWith("/Dev/Preset/")            ? "preset data"
                                                         : "3rd party config data";
        return logDeviceReadError(juce::String(operation) + ": Error reading back " + what);
    }
    if (lengthRead != nullptr)
        *lengthRead = valueLength;
    zreportProgress(target.deviceId, false, true, progressText, 1.0);
    return true;
}

bool ZTolvenService::ZreadDeviceCurrentDSPValue(ZDeviceID* device, void* buffer, int& size)
{
    const int capacity = size;
    return zreadBinaryImage("ZreadDeviceCurrentDSPValue", "/Dev/CurrentValue", readingCurrentValueText, device, buffer,
                            capacity, &size);
}

bool ZTolvenService::ZreadDevice3rdPartyConfig(ZDeviceID* device, void* buffer, int capacity)
{
    return zreadBinaryImage("ZreadDevice3rdPartyConfig", "/Dev/3rdPartyConfig", reading3rdPartyText, device, buffer,
                            capacity, nullptr);
}

bool ZTolvenService::ZreadDeviceSchematic(ZDeviceID* device, void* buffer, int capacity)
{
    return zreadBinaryImage("ZreadDeviceSchematic", "/Dev/Schematic", readingSchematicText, device, buffer, capacity,
                            nullptr);
}

bool ZTolvenService::ZreadDeviceNetlist(ZDeviceID* device, void* buffer, int capacity)
{
    return zreadBinaryImage("ZreadDeviceNetlist", "/Dev/Netlist", readingNetlistText, device, buffer, capacity,
                            nullptr);
}

bool ZTolvenService::ZreadDevicePresetData(ZDeviceID* device, juce::uint16 preset, void* buffer, int capacity)
{
    return zreadBinaryImage("ZreadDevicePresetData", presetPath(preset), readingPresetText, device, buffer, capacity,
                            nullptr);
}

bool ZTolvenService::ZreadDevicePresetInfo(ZDeviceID* device, Req::PresetInfo& info)
{
    constexpr const char* operation = "ZreadDevicePresetInfo";
    info.clear();
    ZTolvenBinaryMessage request;
    if (! binaryRequest(request, ZTolvenMessage::downloadCommand, "/Dev/PresetInfo", false))
        return logWriteFailure(operation);
    Target target;
    if (! targetOf(device, target))
        return logNullDevice(operation);
    juce::MemoryBlock reply(replyBufferBytes);
    int length = 0;
    if (! zexchangeRequest(target, request, reply, length))
        return logWriteFailure(operation);
    Req::ZreadPresetInfoReply(reply.getData(), length, info);
    return true;
}

//==============================================================================
bool ZTolvenService::ZreadDeviceFileInfo(ZDeviceID* device, const juce::String& filePath, int& size, juce::String& hash)
{
    constexpr const char* operation = "ZreadDeviceFileInfo";
    size = 0;
    hash = {};
    ZTolvenStringMessage request;
    if (! request.ZinitializeMessage(ZTolvenMessage::getFileInfoCommand)
        || request.ZaddSegment(ZTolvenMessage::getFileInfoCommand, filePath, "0") != 1)
        return logWriteFailure(operation);
    Target target;
    if (! targetOf(device, target))
        return logNullDevice(operation);
    juce::MemoryBlock reply(replyBufferBytes);
    int length = 0;
    if (! zexchangeRequest(target, request, reply, length))
        return logWriteFailure(operation);
    return Req::ZreadFileInfoReply(reply.getData(), length, size, hash);
}

bool ZTolvenService::ZreadDeviceFile(ZDeviceID* device, const juce::String& filePath, void* destination, int size)
{
    constexpr const char* operation = "ZreadDeviceFile";
    Target target;
    if (! targetOf(device, target))
        return logNullDevice(operation);
    if (size < 0 || (size > 0 && destination == nullptr))
        return logDeviceReadError("ZreadDeviceFile: Error invalid file size " + juce::String(size));
    zreportProgress(target.deviceId, true, false, readingFileText, 0.0);

    const auto pieces = Req::ZcountFilePieces(size);
    juce::MemoryBlock reply { size_t(Req::filePieceBytes) };
    ZTolvenBinaryMessage request, reader; // the reader's value buffer serves every piece
    for (juce::int64 i = 0; i < pieces; ++i)
    {
        const juce::int64 start = i * Req::filePieceBytes;
        const auto pieceLength = size_t(juce::jmin(juce::int64(size) - start, Req::filePieceBytes));
        if (! binaryRequest(request, ZTolvenMessage::downloadFileCommand, Req::ZpiecePath(filePath, i, size), i > 0))
            return logWriteFailure(operation);
        int length = 0;
        if (! zexchangeRequest(target, request, reply, length))
            return logWriteFailure(operation);
        // The piece is decoded where it belongs; the reply walk below only checks its size.
        reader.ZdecodeNextValueInto(static_cast<char*>(destination) + start, int(pieceLength));
        const bool copied =
            Req::ZcopyFirstValue(reply.getData(), length, nullptr, static_cast<char*>(destination) + start,
                                 int(pieceLength), true, &reader)
            >= 0;
        if (! copied)
            return logDeviceReadError("ZreadDeviceFile: Error reading back firmware data");
        zreportProgress(target.deviceId, false, false, readingFileText, double(i + 1) / double(pieces));
    }
    zreportProgress(target.deviceId, false, true, readingFileText, 1.0);
    return true;
}

bool ZTolvenService::ZloadDeviceFile(ZDeviceID* device, const juce::String& filePath, const void* data, int size,
                                     const std::function<bool()>& shouldStop)
{
    Target target;
    if (! targetOf(device, target))
        return false;
    if (size < 0 || (size > 0 && data == nullptr))
        return logDeviceReadError("ZloadDeviceFile: Error invalid file size " + juce::String(size));
    zreportProgress(target.deviceId, true, false, loadingFileText, 0.0);

    const auto pieces = Req::ZcountFilePieces(size);
    juce::MemoryBlock reply(replyBufferBytes);
    ZTolvenBinaryMessage request;
    for (juce::int64 i = 0; i < pieces; ++i)
    {
        if (i > 0 && shouldStop && shouldStop())
            return logDeviceReadError("ZloadDeviceFile: Upload stopped before piece " + juce::String(i));
        const juce::int64 start = i * Req::filePieceBytes;
        const int pieceLength = int(juce::jmin(juce::int64(size) - start, Req::filePieceBytes));
        const int command = ZTolvenMessage::uploadFileCommand;
        const bool built = (i > 0 ? request.ZresetMessage(command) : request.ZinitializeMessage(command))
            && request.ZaddSegment(command, Req::ZpiecePath(filePath, i, size), static_cast<const char*>(data) + start,
                                   pieceLength)
                == 1;
        int length = 0;
        if (! built || ! ztcpSendControlCommandAndGetReply(device, request, reply, length))
            return logDeviceReadError("ZloadDeviceFile: Error sending message");
        zreportProgress(target.deviceId, false, false, loadingFileText, double(i + 1) / double(pieces));
    }
    zreportProgress(target.deviceId, false, true, loadingFileText, 1.0);
    return true;
}

bool ZTolvenService::ZdeleteDeviceFile(ZDeviceID* device, const juce::String& filePath)
{
    Target target;
    if (! targetOf(device, target))
        return false;
    ZTolvenStringMessage request;
    juce::MemoryBlock reply(replyBufferBytes);
    int length = 0;
    if (! request.ZinitializeMessage(ZTolvenMessage::deleteFileCommand)
        || request.ZaddSegment(ZTolvenMessage::deleteFileCommand, filePath, "0") != 1
        || ! ztcpSendControlCommandAndGetReply(device, request, reply, length))
        return logDeviceReadError("ZdeleteDeviceFile: Error sending file delete message");
    return true;
}

//==============================================================================
bool ZTolvenService::zloadBinary(int command, const juce::String& path, int progressText, ZDeviceID* device,
                                 const void* data, int size)
{
    Target target;
    if (! targetOf(device, target))
        return false;
    zreportProgress(target.deviceId, true, false, progressText, 0.0);
    if (! ZsendTCPBinaryCommand(device, command, path, data, size))
        return false;
    zreportProgress(target.deviceId, false, true, progressText, 1.0);
    return true;
}

bool ZTolvenService::ZloadDevicePresetData(ZDeviceID* device, juce::uint16 preset, const void* data, int size)
{
    return zloadBinary(ZTolvenMessage::uploadCommand, presetPath(preset), loadingPresetText, device, data, size);
}

bool ZTolvenService::ZloadDeviceSlotInfo(ZDeviceID* device, const void* data, int size)
{
    return zloadBinary(ZTolvenMessage::uploadCommand, "/Dev/SlotInfo", loadingSlotInfoText, device, data, size);
}

bool ZTolvenService::ZloadDevice3rdPartyConfig(ZDeviceID* device, const void* data, int size)
{
    return zloadBinary(ZTolvenMessage::uploadCommand, "/Dev/3rdPartyConfig", loading3rdPartyText, device, data, size);
}

bool ZTolvenService::ZloadDeviceGroupList(ZDeviceID* device, const void* data, int size)
{
    return zloadBinary(ZTolvenMessage::projectGroupCommand, "/Dev/GroupID", loadingGroupListText, device, data, size);
}

bool ZTolvenService::ZloadDeviceSchematic(ZDeviceID* device, const void* data, int size)
{
    return zloadBinary(ZTolvenMessage::uploadCommand, "/Dev/Schematic", loadingSchematicText, device, data, size);
}

bool ZTolvenService::ZloadDeviceNetlist(ZDeviceID* device, const void* data, int size)
{
    return zloadBinary(ZTolvenMessage::uploadCommand, "/Dev/Netlist", loadingNetlistText, device, data, size);
}

bool ZTolvenService::ZloadDeviceBinaryValue(ZDeviceID* device, const void* data, int size)
{
    if (dynamic_cast<ZTolvenDeviceID*>(device) == nullptr)
        return false;
    return ZsendTCPBinaryCommand(device, ZTolvenMessage::uploadCommand, "/CPU/FELDI-AMP/PowerTest", data, size);
}

//==============================================================================
bool ZTolvenService::zreadSettings(Req::SettingRead read, ZDeviceID* device, std::vector<Req::ReadValue>& values)
{
    const char* operation = Req::ZgetSettingReadName(read);
    const auto rows = Req::ZgetSettingRows(read);
    values.assign(rows.size(), {});
    Target target;
    if (! targetOf(device, target))
        return logNullDevice(operation);
    for (int number = 1; number <= 2; ++number)
    {
        if (! Req::ZhasRequest(rows, number))
            continue;
        std::unique_ptr<ZTolvenMessage> request;
        if (number == 1)
            request = std::make_unique<ZTolvenNumericMessage>();
        else
            request = std::make_unique<ZTolvenStringMessage>();
        juce::MemoryBlock reply(replyBufferBytes);
        int length = 0;
        if (! Req::ZbuildSettingRequest(rows, number, *request) || ! zexchangeRequest(target, *request, reply, length))
            return logWriteFailure(operation);
        Req::ZfillSettingValues(rows, number, reply.getData(), length, values);
    }
    return true;
}

bool ZTolvenService::ZreadDeviceAmpInfo(ZDeviceID* device, ZTolvenAmplifierSettings& settings)
{
    // Texts and the values up to the test start are cleared; the rest keep the caller's values.
    settings.microphoneName = {};
    for (auto& name : settings.channelNames)
        name = {};
    settings.microphonePortState = 0;
    for (int c = 0; c < ZTolvenAmplifierSettings::numChannels; ++c)
        settings.speakerDetection[c] = settings.speakerSetting[c] = settings.channelTest[c] = 0;
    settings.testTone = settings.testVolume = 0;
    settings.detectionRunning = false;

    std::vector<Req::ReadValue> values;
    const bool ok = zreadSettings(Req::SettingRead::amplifier, device, values);
    auto number = [&](int row, int& out)
    {
        if (values[size_t(row)].seen)
            out = values[size_t(row)].number;
    };
    auto flag = [&](int row, bool& out)
    {
        if (values[size_t(row)].seen)
            out = values[size_t(row)].number != 0;
    };
    auto text = [&](int row, juce::String& out)
    {
        if (values[size_t(row)].seen)
            out = values[size_t(row)].text;
    };
    number(Req::ampInStatus, settings.microphonePortState);
    for (int c = 0; c < ZTolvenAmplifierSettings::numChannels; ++c)
    {
        number(Req::ampOut1Status + c, settings.speakerDetection[c]);
        number(Req::ampOut1Config + c, settings.speakerSetting[c]);
        number(Req::ampCh1Test + c, settings.channelTest[c]);
        number(Req::ampCh1Impedance + c, settings.impedance[c]);
        flag(Req::ampCh1Mute + c, settings.channelMute[c]);
        text(Req::ampCh1Name + c, settings.channelNames[c]);
    }
    number(Req::ampTestTone, settings.testTone);
    number(Req::ampTestVolume, settings.testVolume);
    flag(Req::ampStartTest, settings.detectionRunning);
    number(Req::ampInPower, settings.inputPower);
    flag(Req::ampStandby, settings.standby);
    flag(Req::ampMasterMute, settings.masterMute);
    text(Req::ampMicName, settings.microphoneName);
    return ok;
}

bool ZTolvenService::ZreadDeviceUSBInfo(ZDeviceID* device, ZTolvenUSBSettings& settings)
{
    settings = {};
    std::vector<Req::ReadValue> values;
    const bool ok = zreadSettings(Req::SettingRead::usb, device, values);
    settings.portEnabled = values[Req::usbEnable].flag;
    settings.connectionType = values[Req::usbID].number;
    settings.portName = values[Req::usbName].text;
    return ok;
}

bool ZTolvenService::ZreadDeviceBluetoothInfo(ZDeviceID* device, ZTolvenBluetoothSettings& settings)
{
    settings = {};
    std::vector<Req::ReadValue> values;
    const bool ok = zreadSettings(Req::SettingRead::bluetooth, device, values);
    settings.radioOn = values[Req::btEnable].flag;
    settings.pairing = values[Req::btPairing].flag;
    settings.ledOn = values[Req::btLED].flag;
    settings.connectionMode = values[Req::btConnectionMode].number;
    settings.supportedProfile = values[Req::btSupportedProfile].number;
    settings.pinRequired = values[Req::btPIN].flag;
    settings.broadcastName = values[Req::btBroadcastName].text;
    settings.pinCode = values[Req::btPinCode].text;
    return ok;
}

bool ZTolvenService::ZreadDeviceResourceInfo(ZDeviceID* device,
                                             std::array<int, ZTolvenDeviceID::numResourceFigures>& figures)
{
    figures.fill(0);
    std::vector<Req::ReadValue> values;
    const bool ok = zreadSettings(Req::SettingRead::resources, device, values);
    for (size_t row = 0; row < values.size(); ++row)
    {
        const int figure = Req::ZgetResourceFigureOfRow(int(row));
        if (figure >= 0 && figure < int(figures.size()))
            figures[size_t(figure)] = values[row].number;
    }
    return ok;
}

bool ZTolvenService::ZreadDeviceConfigInfo(ZDeviceID* device, juce::String& projectId, juce::String& netlistHash,
                                           int& netlistSize, juce::String& schematicHash, int& schematicSize)
{
    std::vector<Req::ReadValue> values;
    const bool ok = zreadSettings(Req::SettingRead::configuration, device, values);
    projectId = values[Req::cfgProjectID].text;
    netlistHash = values[Req::cfgNetlistHash].text;
    netlistSize = values[Req::cfgNetlistSize].number;
    schematicHash = values[Req::cfgSchematicHash].text;
    schematicSize = values[Req::cfgSchematicSize].number;
    return ok;
}
