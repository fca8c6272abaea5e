#include "app/ZLog.h"
#include "app/ZZipUtilities.h"
#include "dspdata/ZZanvorNetworkConfig.h"
#include "net/ZNetworkTiming.h"
#include "net/ZTolvenMessage.h"
#include "physical/ZTolvenDeviceID.h"
#include "platform/ZSafeFileWriter.h"
#include "proxies/ZRemoteCommandReply.h"
#include "proxies/ZRemoteCommands.h"
#include "proxies/ZTolvenDeviceProxies.h"
#include "proxies/ZTolvenRequestList.h"
#include "services/ZTolvenService.h"

namespace
{
juce::String tolvenArgumentText(const juce::Array<juce::var>& arguments, int index)
{
    return index < arguments.size() ? arguments[index].toString() : juce::String();
}

/** The five segments of an amplifier's channel configuration, which the service sends as one. */
bool isAmpChannelConfig(const ZTolvenRequestList::Request& request)
{
    static const juce::StringArray paths { "/CPU/FELDI-AMP/Out1Config", "/CPU/FELDI-AMP/Out2Config",
                                           "/CPU/FELDI-AMP/Out3Config", "/CPU/FELDI-AMP/Out4Config",
                                           "/CPU/FELDI-AMP/ConfigApply" };
    return request.word == ZTolvenRequestList::Word::set && request.paths == paths && request.values[4] == "1";
}

/** One request through the service's send for its shape; a shape no send takes fails with a log
    line (the service logs the failures of its own sends). */
bool sendTolvenRequest(ZTolvenService& service, ZDeviceID* identity, const ZTolvenRequestList::Request& request)
{
    using Word = ZTolvenRequestList::Word;
    const int segments = request.paths.size();
    if (segments == 1 && request.word == Word::set)
        return service.ZsendTCPCommand(identity, request.paths[0], request.values[0]);
    if (segments == 1 && request.word == Word::setString)
        return service.ZsendTCPStringCommand(identity, ZTolvenMessage::setStrCommand, request.paths[0],
                                             request.values[0]);
    if (segments > 1 && request.word == Word::setString)
        return service.ZsendTCPMultiSegmentStringCommand(identity, request.paths, request.values);
    if (isAmpChannelConfig(request))
        return service.ZsendDeviceAmpChannelConfig(identity, request.values[0].getIntValue(),
                                                   request.values[1].getIntValue(), request.values[2].getIntValue(),
                                                   request.values[3].getIntValue());
    ZwriteLog(ZLOG_ERROR, "ZTolvenDeviceProxy->ZperformRemoteCommand: A request of this shape has no send");
    return false;
}

/** A size the device reports for an image, checked before anything is allocated for it. */
bool isReadableImageSize(juce::int64 size) noexcept
{
    return size > 0 && size <= ZgetNetworkTiming().maxFrameBytes;
}
} // namespace

//==============================================================================
ZTolvenDeviceID* ZTolvenDeviceProxy::zgetTolvenIdentity() const
{
    return dynamic_cast<ZTolvenDeviceID*>(ZgetDeviceIdentity());
}

bool ZTolvenDeviceProxy::ZperformRemoteCommand(int command, const juce::Array<juce::var>& arguments)
{
    namespace C = ZRemoteCommand;
    switch (command)
    {
        case C::readWanDeviceInfo:
            return zreadWanDeviceInfo(false);
        case C::copyRuntimeLog:
            return zreadDeviceFileToLocalFile("/root/tmp/zanvor_runtime.log", tolvenArgumentText(arguments, 0));
        case C::copyLogArchive:
            return zreadDeviceFileToLocalFile("/root/tmp/zanvor_log.tar.gz", tolvenArgumentText(arguments, 0));
        case C::networkRecovery:
            return recoverFirmware(arguments);
        case C::firmwareUpgradeMode8:
            return sendFirmwareUpgradeMode8();
        case C::usbRecoveryBoot:
            return zrunUSBTransfer(tolvenArgumentText(arguments, 0));
        case C::sendTolvenRequests:
            return sendRequestList(arguments);
        case C::readDeviceFileInfo:
            return readFileInfoForReply(arguments);
        default:
            return ZQuarvineDeviceProxy::ZperformRemoteCommand(command, arguments);
    }
}

bool ZTolvenDeviceProxy::zreadWanDeviceInfo(bool search)
{
    auto* service = ZgetTolvenService();
    auto* identity = zgetTolvenIdentity();
    if (service == nullptr || identity == nullptr)
    {
        zlogCommandFailure("Error reading the WAN device information");
        return false;
    }
    ZTolvenDeviceID::Ptr answer(new ZTolvenDeviceID());
    const auto deviceId = (juce::uint64) identity->ZgetDeviceID64();
    const bool answered = search ? service->ZsendWanDeviceSearchRequest(deviceId, identity->ZgetIPText(), answer)
                                 : service->ZsendWanDeviceInfoQueryRequest(deviceId, identity->ZgetIPText(), answer);
    if (! answered)
    {
        zlogCommandFailure("Error reading the WAN device information");
        return false;
    }
    {
        const ZScopedLock sl(identity->ZgetLock());
        identity->ZsetDeviceName(answer->ZgetDeviceName());
        identity->ZsetModelName(answer->ZgetModelName());
        identity->ZsetMacAddress(answer->ZgetMacAddress());
    }
    sendChangeMessage();
    ZsendActionCode(actionStatusChanged);
    return true;
}

bool ZTolvenWanDeviceProxy::ZperformRemoteCommand(int command, const juce::Array<juce::var>& arguments)
{
    if (command != ZRemoteCommand::readWanDeviceInfo)
        return ZTolvenDeviceProxy::ZperformRemoteCommand(command, arguments);
    const auto* identity = zgetTolvenIdentity();
    const bool search = identity != nullptr && identity->ZgetDeviceID64() == searchDeviceId;
    const bool read = zreadWanDeviceInfo(search);
    if (! read)
        sendChangeMessage();
    return read;
}

bool ZTolvenDeviceProxy::sendRequestList(const juce::Array<juce::var>& arguments)
{
    const auto list = ZTolvenRequestList::ZfromArgument(arguments[0]);
    const auto reply = ZRemoteCommandReply::ZfromArgument(arguments[1]);
    ZRemoteCommandResult result;
    auto* service = ZgetTolvenService();
    auto* identity = ZgetDeviceIdentity();
    if (list == nullptr || service == nullptr || identity == nullptr)
    {
        zlogCommandFailure(list == nullptr ? "No request list given" : "Error sending requests: no device service");
        if (reply != nullptr)
            reply->ZpostResult(result);
        return false;
    }

    // A failed request is logged by the service and the next one still goes: the requests of a
    // page are independent settings, not steps that build on each other.
    const auto& requests = list->ZgetRequests();
    for (size_t i = 0; i < requests.size(); ++i)
        if (! sendTolvenRequest(*service, identity, requests[i]))
            result.failedRequests.add((int) i);
    result.succeeded = result.failedRequests.isEmpty();
    if (reply != nullptr)
        reply->ZpostResult(result);
    return result.succeeded;
}

bool ZTolvenDeviceProxy::readFileInfoForReply(const juce::Array<juce::var>& arguments)
{
    const auto path = tolvenArgumentText(arguments, 0);
    const auto reply = ZRemoteCommandReply::ZfromArgument(arguments[1]);
    ZRemoteCommandResult result;
    auto* service = ZgetTolvenService();
    auto* identity = ZgetDeviceIdentity();
    if (service == nullptr || identity == nullptr || path.isEmpty())
        zlogCommandFailure("Error reading file information: no device service");
    else
        result.succeeded = service->ZreadDeviceFileInfo(identity, path, result.fileSize, result.fileHash);
    if (reply != nullptr)
        reply->ZpostResult(result);
    return result.succeeded;
}

bool ZTolvenDeviceProxy::zreadDeviceFileToLocalFile(const juce::String& devicePath, const juce::String& localPath,
                                                    bool unzipFirstEntry, ZSafeFileWriter::Access access)
{
    const auto fail = [this, &devicePath](const juce::String& why)
    {
        zlogCommandFailure("Error copying " + devicePath + ": " + why);
        return false;
    };
    auto* service = ZgetTolvenService();
    auto* identity = ZgetDeviceIdentity();
    if (service == nullptr || identity == nullptr)
        return fail("no device service");
    if (localPath.isEmpty() || ! juce::File::isAbsolutePath(localPath))
        return fail("no local file given");

    int size = 0;
    juce::String hash;
    if (! service->ZreadDeviceFileInfo(identity, devicePath, size, hash))
        return fail("no file information");
    // The size is the device's word: it decides an allocation, so it is checked first.
    if (size <= 0 || (juce::int64) size > maxDeviceFileBytes.load())
        return fail("file size " + juce::String(size) + " refused");

    juce::MemoryBlock bytes((size_t) size);
    if (! service->ZreadDeviceFile(identity, devicePath, bytes.getData(), size))
        return fail("read failed");

    if (unzipFirstEntry && ZUtility::ZisZipData(bytes.getData(), bytes.getSize()))
    {
        // Only the first entry's bytes go to the caller's file: its name is never a path here.
        juce::MemoryBlock entry;
        if (! ZUtility::ZunzipFirstEntry(bytes.getData(), bytes.getSize(), entry))
            return fail("the ZIP it sent cannot be unpacked");
        bytes.swapWith(entry);
    }

    const juce::File target(localPath);
    if (! target.getParentDirectory().createDirectory())
        return fail("cannot create the folder of " + target.getFullPathName());
    if (! ZwriteFileSafely(target, bytes.getData(), bytes.getSize(), access))
        return fail("cannot write " + target.getFullPathName());
    return true;
}

//==============================================================================
// The Tolven device's exchanges.
bool ZTolvenDeviceProxy::zsendRemoteReset()
{
    auto* service = ZgetTolvenService();
    return service != nullptr && service->ZsendSimpleTCPStringCommand(ZgetDeviceIdentity());
}

bool ZTolvenDeviceProxy::zsendDeviceName(const juce::String& name)
{
    auto* service = ZgetTolvenService();
    return service != nullptr && service->ZsetDeviceName(ZgetDeviceIdentity(), name);
}

bool ZTolvenDeviceProxy::zsendFlash(bool on)
{
    auto* service = ZgetTolvenService();
    return service != nullptr && service->ZsetDeviceFlash(ZgetDeviceIdentity(), on);
}

bool ZTolvenDeviceProxy::zsendMute(bool on)
{
    auto* service = ZgetTolvenService();
    return service != nullptr && service->ZsetDeviceMute(ZgetDeviceIdentity(), on);
}

bool ZTolvenDeviceProxy::zsendDevicePassword(const juce::String& password)
{
    auto* service = ZgetTolvenService();
    return service != nullptr && service->ZsetDevicePassword(ZgetDeviceIdentity(), password);
}

bool ZTolvenDeviceProxy::zsendNetworkConfig(const ZZanvorNetworkConfig& config)
{
    auto* service = ZgetTolvenService();
    // A Tolven device takes its own interface's values with the name server in one value; its
    // Dante interfaces are set through the Dante device.
    return service != nullptr
        && service->ZsendDeviceNetworkConfig(ZgetDeviceIdentity(), config.currentIPAddress.data(),
                                             config.currentGateway.data(), config.currentSubnetMask.data(),
                                             config.currentDHCP != 0, config.dnsAddress.data());
}

bool ZTolvenDeviceProxy::zsendClearUserData()
{
    auto* service = ZgetTolvenService();
    return service != nullptr && service->ZclearDeviceData(ZgetDeviceIdentity());
}

bool ZTolvenDeviceProxy::zsendClock(const juce::String& clockText)
{
    auto* service = ZgetTolvenService();
    return service != nullptr && service->ZsetDeviceClock(ZgetDeviceIdentity(), clockText);
}

bool ZTolvenDeviceProxy::zsendDNSAddress(const std::array<std::uint8_t, 4>& address)
{
    auto* service = ZgetTolvenService();
    return service != nullptr && service->ZsetDeviceDNSIp(ZgetDeviceIdentity(), address.data());
}

bool ZTolvenDeviceProxy::zsendTimeSettings(bool ntp, const juce::String& timeZone)
{
    auto* service = ZgetTolvenService();
    return service != nullptr && service->ZsetDeviceNTPEnable(ZgetDeviceIdentity(), ntp)
        && service->ZsetDeviceTimeZone(ZgetDeviceIdentity(), timeZone);
}

bool ZTolvenDeviceProxy::zsendTCPTest()
{
    auto* service = ZgetTolvenService();
    return service != nullptr && service->ZperformTcpTest(ZgetDeviceIdentity());
}

bool ZTolvenDeviceProxy::zsendUDPTest(const juce::String& interfaceAddress)
{
    auto* service = ZgetTolvenService();
    if (service == nullptr)
        return false;
    return interfaceAddress.isEmpty() ? service->ZperformUdpTest(ZgetDeviceIdentity())
                                      : service->ZperformUdpTestOnInterface(ZgetDeviceIdentity(), interfaceAddress);
}

bool ZTolvenDeviceProxy::zreadClock(juce::String& clockText)
{
    auto* service = ZgetTolvenService();
    return service != nullptr && service->ZreadDeviceRTClock(ZgetDeviceIdentity(), clockText);
}

bool ZTolvenDeviceProxy::zreadDeviceData()
{
    auto* service = ZgetTolvenService();
    auto* identity = zgetTolvenIdentity();
    if (service == nullptr || identity == nullptr)
        return false;

    juce::String projectId, netlistHash, schematicHash;
    int netlistSize = 0, schematicSize = 0;
    if (! service->ZreadDeviceConfigInfo(identity, projectId, netlistHash, netlistSize, schematicHash, schematicSize))
        return false;
    {
        const ZScopedLock sl(identity->ZgetLock());
        identity->ZsetProjectHash(projectId);
        identity->ZsetNetlistHash(netlistHash);
        identity->ZsetNetlistSize(netlistSize);
        identity->ZsetSchematicHash(schematicHash);
        identity->ZsetSchematicSize(schematicSize);
    }

    // A device without a clock answers without one: the rest of the read stands.
    juce::String clock;
    if (zreadClock(clock))
        zstoreDeviceClock(clock);
    return true;
}

//==============================================================================
bool ZTolvenDSPDeviceProxy::ZperformRemoteCommand(int command, const juce::Array<juce::var>& arguments)
{
    namespace C = ZRemoteCommand;
    auto* service = ZgetTolvenService();
    auto* identity = zgetTolvenIdentity();
    switch (command)
    {
        case C::loadDesign:
        case C::loadDesignWithData:
            return loadDesign(arguments, command == C::loadDesignWithData);

        case C::recallPreset:
        {
            const int preset = arguments.isEmpty() ? 0 : (int) arguments[0];
            if (service == nullptr || ! service->ZsetDeviceCurrentPreset(identity, (juce::uint16) preset))
            {
                zlogCommandFailure("Error recalling preset " + juce::String(preset));
                return false;
            }
            if (identity != nullptr)
                identity->ZsetActivePreset(preset);
            ZsendActionCode(actionStatusChanged);
            return true;
        }

        case C::copyDiagnosticReport:
            return zreadDeviceFileToLocalFile(diagnosticReportPath, tolvenArgumentText(arguments, 0));
        case C::copyProjectBackup:
            return zreadDeviceFileToLocalFile(projectBackupPath, tolvenArgumentText(arguments, 0), true);
        case C::copyPanelDesign:
            // The designs carry their load passwords.
            return zreadDeviceFileToLocalFile(panelDesignPath, tolvenArgumentText(arguments, 0), false,
                                              ZSafeFileWriter::privateFile);

        case C::readResourceInfo:
        {
            std::array<int, ZTolvenDeviceID::numResourceFigures> figures {};
            if (service == nullptr || identity == nullptr || ! service->ZreadDeviceResourceInfo(identity, figures))
            {
                ZwriteLog(ZLOG_ERROR, "ZTolvenDSPDeviceProxy->ZperformRemoteCommand: Error reading device usage info");
                return false;
            }
            {
                const ZScopedLock sl(identity->ZgetLock());
                for (int i = 0; i < ZTolvenDeviceID::numResourceFigures; ++i)
                    identity->ZsetResourceFigure(i, figures[(size_t) i]);
            }
            ZsendActionCode(actionStatusChanged);
            return true;
        }

        case C::setSamplingRate:
            return setSamplingRate(arguments.isEmpty() ? 0 : (int) arguments[0]);

        case C::readDeviceClock:
        {
            juce::String clock;
            if (! zreadClock(clock))
            {
                zlogCommandFailure("Error reading the device clock");
                return false;
            }
            zstoreDeviceClock(clock);
            ZsendActionCode(actionClockRead);
            return true;
        }

        default:
            return ZTolvenDeviceProxy::ZperformRemoteCommand(command, arguments);
    }
}

bool ZTolvenDSPDeviceProxy::setSamplingRate(int rateIndex)
{
    auto* service = ZgetTolvenService();
    auto* identity = zgetTolvenIdentity();
    const bool cleared = service != nullptr && identity != nullptr && service->ZclearDeviceData(identity);
    // The device drops its design with its data: it has to be loaded again.
    ZsetState(stateUploadRequested);
    if (! cleared)
    {
        zlogCommandFailure("Error clearing the device data before the sampling rate");
        return false;
    }
    if (auto presets = ZgetReadPresets())
        presets->ZclearAllPresets();
    if (! zwaitUnlessAborting(ZgetNetworkTiming().samplingRateClearWaitMs))
        return false;
    if (! service->ZsetDeviceSamplingRate(identity, rateIndex))
    {
        zlogCommandFailure("Error setting the sampling rate");
        return false;
    }
    identity->ZsetSamplingRate(rateIndex);
    return true;
}

ZDSPTolvenPreset::Ptr ZTolvenDSPDeviceProxy::ZgetReadPresets() const
{
    const ZScopedLock sl(readLock);
    return readPresets;
}

juce::MemoryBlock ZTolvenDSPDeviceProxy::ZgetCurrentDSPValues() const
{
    const ZScopedLock sl(readLock);
    return currentValues;
}

bool ZTolvenDSPDeviceProxy::zreadDeviceData()
{
    if (! ZTolvenDeviceProxy::zreadDeviceData())
        return false;
    // Asked again: a service that ends takes itself back from the proxy between two reads.
    auto* service = ZgetTolvenService();
    auto* identity = zgetTolvenIdentity();
    if (service == nullptr || identity == nullptr)
        return false;

    bool controller = false, scheduler = false;
    juce::String controllerHash, schedulerHash;
    if (! service->ZreadDeviceControllerInfo(identity, controllerFilePath, controller, controllerHash)
        || ! service->ZreadDeviceSchedulerInfo(identity, schedulerFilePath, scheduler, schedulerHash))
        return false;
    {
        const ZScopedLock sl(identity->ZgetLock());
        identity->ZsetController(controller);
        identity->ZsetControllerHash(controllerHash);
        identity->ZsetScheduler(scheduler);
        identity->ZsetSchedulerHash(schedulerHash);
    }

    // A file the device does not hold answers without a size: absent, not a failed read.
    const auto present = [service, identity](const char* path)
    {
        int size = 0;
        juce::String hash;
        return service->ZreadDeviceFileInfo(identity, path, size, hash) && size > 0;
    };
    ZsetDiagnosticReport(present(diagnosticReportPath));
    ZsetProjectBackup(present(projectBackupPath));
    ZsetPanelDesign(present(panelDesignPath));

    if (! readDesign(identity->ZgetSchematicHash(), identity->ZgetSchematicSize()))
        return false;

    if (service->ZisReadCurrentDSPValues())
    {
        juce::MemoryBlock values((size_t) ZDSPSegmentPreset::initializedSlotBufferSize);
        int size = (int) values.getSize();
        if (! service->ZreadDeviceCurrentDSPValue(identity, values.getData(), size))
            return false;
        values.setSize((size_t) juce::jlimit(0, (int) values.getSize(), size));
        const ZScopedLock sl(readLock);
        currentValues.swapWith(values);
    }
    return true;
}

bool ZTolvenDSPDeviceProxy::readDesign(const juce::String& schematicHash, int schematicSize)
{
    {
        const ZScopedLock sl(readLock);
        if (schematicSize > 0 && schematicHash.isNotEmpty() && schematicHash == readSchematicHash
            && ZgetSchematicBufferSize() > 0)
            return true; // the design read last is still the device's
    }
    if (schematicSize <= 0)
    {
        ZsetSchematicBuffer(nullptr, 0);
        const ZScopedLock sl(readLock);
        readPresets = nullptr;
        readSchematicHash = {};
        return true;
    }
    if (! isReadableImageSize(schematicSize))
    {
        zlogCommandFailure("Schematic size " + juce::String(schematicSize) + " refused");
        return false;
    }

    auto* service = ZgetTolvenService();
    auto* identity = zgetTolvenIdentity();
    juce::MemoryBlock schematic((size_t) schematicSize);
    if (! service->ZreadDeviceSchematic(identity, schematic.getData(), schematicSize))
        return false;

    ZTolvenDeviceRequests::PresetInfo info;
    if (! service->ZreadDevicePresetInfo(identity, info))
        return false;
    ZDSPTolvenPreset::Ptr presets(new ZDSPTolvenPreset());
    presets->ZinitializePresets((juce::uint64) identity->ZgetDeviceID64());
    for (int n = 0; n < ZTolvenDeviceRequests::numPresetSlots; ++n)
    {
        const auto valueBytes = (juce::int64) info.size[(size_t) n];
        if (info.presence[(size_t) n] != 0 || valueBytes <= 0)
            continue;
        if (valueBytes > ZDSPSegmentPreset::maxValueBytes)
        {
            zlogCommandFailure("Preset " + juce::String(n) + " size " + juce::String(valueBytes) + " refused");
            continue;
        }
        const int capacity = ZDSPSegmentPreset::headerSize + (int) valueBytes;
        juce::MemoryBlock record((size_t) capacity, true);
        if (! service->ZreadDevicePresetData(identity, (juce::uint16) n, record.getData(), capacity))
            return false;
        // One record: its header's size says how much of the buffer it fills.
        const auto* bytes = static_cast<const std::uint8_t*>(record.getData());
        const auto recordSize = (juce::uint32(bytes[2]) << 24) | (juce::uint32(bytes[3]) << 16)
            | (juce::uint32(bytes[4]) << 8) | juce::uint32(bytes[5]);
        presets->ZloadCacheData(record.getData(),
                                (size_t) ZDSPSegmentPreset::headerSize
                                    + juce::jmin<juce::uint32>(recordSize, (juce::uint32) valueBytes));
    }

    ZsetSchematicBuffer(schematic.getData(), schematic.getSize());
    const ZScopedLock sl(readLock);
    readPresets = presets;
    readSchematicHash = schematicHash;
    return true;
}

//==============================================================================
bool ZTolvenZWPIODeviceProxy::ZperformRemoteCommand(int command, const juce::Array<juce::var>& arguments)
{
    namespace C = ZRemoteCommand;
    if (command != C::readBluetoothInfo && command != C::readUSBInfo && command != C::readAmpInfo)
        return ZTolvenDeviceProxy::ZperformRemoteCommand(command, arguments);

    auto* service = ZgetTolvenService();
    auto* identity = zgetTolvenIdentity();
    bool read = false;
    if (service != nullptr && identity != nullptr)
    {
        if (command == C::readBluetoothInfo)
        {
            ZTolvenBluetoothSettings settings;
            if ((read = service->ZreadDeviceBluetoothInfo(identity, settings)))
                identity->ZsetBluetoothSettings(settings);
        }
        else if (command == C::readUSBInfo)
        {
            ZTolvenUSBSettings settings;
            if ((read = service->ZreadDeviceUSBInfo(identity, settings)))
                identity->ZsetUSBSettings(settings);
        }
        else
        {
            // The amplifier read keeps the values a reply does not name: it starts from the ones held.
            auto settings = identity->ZgetAmplifierSettings();
            if ((read = service->ZreadDeviceAmpInfo(identity, settings)))
                identity->ZsetAmplifierSettings(settings);
        }
    }
    if (! read)
    {
        zlogCommandFailure(command == C::readBluetoothInfo ? "Error reading the Bluetooth settings"
                               : command == C::readUSBInfo ? "Error reading the USB settings"
                                                           : "Error reading the amplifier settings");
        return false;
    }
    ZsendActionCode(actionStatusChanged);
    return true;
}
