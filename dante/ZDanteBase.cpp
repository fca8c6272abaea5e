#include "dante/ZDanteBase.h"

#include "app/ZLog.h"
#include "dante/ZDanteBrowseProcessor.h"
#include "dante/ZDanteConmonProcessor.h"
#include "dante/ZDanteProcessDeviceList.h"
#include "dante/ZDanteRouteProcessor.h"
#include "dante/ZDanteTiming.h"
#include "dante/layer/ZDanteSimulatedLayer.h"

namespace
{
std::unique_ptr<ZDanteBase>& danteBaseInstance()
{
    static std::unique_ptr<ZDanteBase> instance;
    return instance;
}
} // namespace

ZDanteBase* ZDanteBase::ZgetInstance()
{
    auto& instance = danteBaseInstance();
    if (instance == nullptr)
        instance = std::make_unique<ZDanteBase>();
    return instance.get();
}

ZDanteBase* ZDanteBase::ZgetInstanceIfExists()
{
    return danteBaseInstance().get();
}

void ZDanteBase::ZdeleteInstance()
{
    danteBaseInstance().reset();
}

ZDanteBase::ZDanteBase() = default;

ZDanteBase::~ZDanteBase()
{
    if (processingLeftRunning)
    {
        // The thread still uses the processors and the environment: they stay for the process.
        return;
    }
    if (auto* browse = ZDanteBrowseProcessor::ZgetInstanceIfExists())
        browse->ZdestroyBrowse();
    ZDanteBrowseProcessor::ZdeleteInstance();
    ZDanteConmonProcessor::ZdeleteInstance();
    ZDanteRouteProcessor::ZdeleteInstance();
    ZDanteProcessDeviceList::ZdeleteInstance();
    if (environment != nullptr)
        ZDanteLayer::ZgetInstance().ZdeleteEnvironment(environment);
    environment = nullptr;
    runtime = nullptr;
    secondHandle = nullptr;
}

void ZDanteBase::chooseLayer()
{
    const auto path = juce::SystemStats::getEnvironmentVariable("ZANVOR_DANTE_SIMULATION", {});
    if (path.isEmpty())
        return;
    const auto file = juce::File::getCurrentWorkingDirectory().getChildFile(path);
    ZDanteSimulatedNetwork network;
    if (ZDanteSimulatedNetwork::ZloadFile(file, network))
    {
        ZwriteLogString(ZLOG_WARNING,
                        "ZDanteBase->ZstartDanteProcessing: Using the simulated Dante network of "
                            + file.getFullPathName());
        ZDanteLayer::ZinstallLayer(std::make_unique<ZDanteSimulatedLayer>(std::move(network)));
        return;
    }
    ZwriteLogString(ZLOG_WARNING,
                    "ZDanteBase->ZstartDanteProcessing: Cannot use the simulated Dante network of "
                        + file.getFullPathName() + "; Dante networking stays unavailable.");
    ZDanteLayer::ZinstallLayer(nullptr);
}

bool ZDanteBase::ZstartDanteProcessing()
{
    ZwriteLog(ZLOG_INFO, "ZDanteBase->ZstartDanteProcessing: Starting Dante Network Protocol ...");
    chooseLayer();
    ZDanteProcessDeviceList::ZgetInstance();
    ZDanteBrowseProcessor::ZgetInstance().ZaddListener(this);
    ZDanteConmonProcessor::ZgetInstance().ZaddListener(this);
    ZDanteRouteProcessor::ZgetInstance().ZaddListener(this);
    initializeRoutingService();
    return true;
}

void ZDanteBase::initializeRoutingService()
{
    auto& layer = ZDanteLayer::ZgetInstance();
    const auto created = layer.ZcreateEnvironment(environment);
    if (created == ZDANTE_ERR_NOT_AVAILABLE)
    {
        // A platform without Dante networking: no error for the user, the program goes on without it.
        environment = nullptr;
        ZwriteLog(ZLOG_WARNING,
                  "ZDanteBase->ZstartDanteProcessing: Dante networking is not available on this "
                  "platform.");
        return;
    }
    if (created == ZDANTE_OK && environment != nullptr)
    {
        runtime = layer.ZgetRuntime(environment);
        secondHandle = layer.ZgetSecondHandle(environment);
    }
    if (created != ZDANTE_OK || environment == nullptr || runtime == nullptr || secondHandle == nullptr)
    {
        reportSystemError(environmentErrorText);
        return;
    }

    if (! ZDanteRouteProcessor::ZgetInstance().ZinitializeRoutingDevices(environment))
        ZwriteLog(ZLOG_ERROR, "ZinitializeRoutingService->run: Cannot Create devices");
    ZDanteConmonProcessor::ZgetInstance().ZinitConmonClients(environment);
    if (! ZDanteBrowseProcessor::ZgetInstance().ZstartBrowsing(environment, runtime))
        ZwriteLog(ZLOG_ERROR, "ZDanteBrowseProcessor->run: Cannot start Processing.");
}

bool ZDanteBase::ZstopDanteProcessing()
{
    ZwriteLog(ZLOG_INFO, "ZDanteBase->ZstopDanteProcessing: Stopping Dante Network Protocol ...");
    if (auto* browse = ZDanteBrowseProcessor::ZgetInstanceIfExists())
    {
        if (! browse->ZstopProcessing(ZgetDanteTiming().stopWaitMilliseconds))
        {
            processingLeftRunning = true;
            ZwriteLog(ZLOG_ERROR,
                      "ZDanteBase->ZstopDanteProcessing: The Dante processing thread did not end; its "
                      "processors are kept.");
        }
        browse->ZremoveListener(this);
    }
    if (auto* conmon = ZDanteConmonProcessor::ZgetInstanceIfExists())
        conmon->ZremoveListener(this);
    if (auto* route = ZDanteRouteProcessor::ZgetInstanceIfExists())
        route->ZremoveListener(this);
    return true;
}

bool ZDanteBase::ZisProcessingRunning() const
{
    const auto* browse = ZDanteBrowseProcessor::ZgetInstanceIfExists();
    return browse != nullptr && browse->ZisProcessingThreadRunning();
}

bool ZDanteBase::ZsetConmonManagerInterface(int interfaceIndex, juce::String& reasonText)
{
    return ZDanteConmonProcessor::ZgetInstance().ZsetConmonManagerInterface(interfaceIndex, &reasonText);
}

juce::String ZDanteBase::ZgetConmonManagerInterfaceName() const
{
    const auto* conmon = ZDanteConmonProcessor::ZgetInstanceIfExists();
    return conmon != nullptr ? conmon->ZgetActiveInterfaceName() : juce::String();
}

juce::String ZDanteBase::ZgetReceiveStatusText(int status)
{
    switch (status)
    {
        case 0:
            return "RX STATUS NONE";
        case 1:
            return "RX STATUS PREPARING";
        case 2:
            return "RX STATUS RESOLVED";
        case 16:
            return "RX STATUS UNRESOLVED";
        case 17:
            return "RX STATUS UNICAST";
        case 18:
            return "RX STATUS MULTICAST";
        case 257:
            return "RX STATUS ERROR";
        case 258:
            return "RX STATUS NO CONNECTION";
        case 259:
            return "RX STATUS INVALID REPLY";
        case 272:
            return "RX STATUS NO CHANNEL";
        default:
            return "Unknow RX Status";
    }
}

ZDanteResult ZDanteBase::ZprocessDanteSocket(ZDanteRuntime* runtime, ZDanteSocketSet* sockets)
{
    if (runtime == nullptr || sockets == nullptr)
    {
        ZwriteLog(ZLOG_ERROR, "ZDanteBase::ZprocessDanteSocket: Cannot start Processing.");
        return -1;
    }
    return ZDanteBrowseProcessor::ZprocessSocketPass(runtime, *sockets);
}

void ZDanteBase::reportSystemError(const juce::String& text)
{
    systemErrorListeners.ZcallListeners([&](ZDanteSystemErrorListener& l) { l.ZdanteSystemErrorHandler(1, text); });
}

//==================================================================================================

void ZDanteBase::ZdanteConMonInitConnectionFailedHandler(const juce::String& errorText)
{
    ZwriteLogString(ZLOG_ERROR, "ZDanteBase->ZdanteConMonInitConnectionFailedHandler: Fatal Error :" + errorText);
    reportSystemError(errorText);
    if (auto* browse = ZDanteBrowseProcessor::ZgetInstanceIfExists())
        browse->ZsignalStop();
}

void ZDanteBase::ZdanteConMonKeepAliveRegistrationStatusHandler(ZDanteProcessDevice* device, bool registered)
{
    if (device == nullptr)
    {
        ZwriteLog(ZLOG_ERROR,
                  "ZDanteBase->ZdanteConMonKeepAliveRegistrationStatusHandler: Cannot obtain process "
                  "device object");
        return;
    }
    device->ZsetKeepAliveRegistered(registered);
}

void ZDanteBase::ZdanteDeviceNodeChangedHandler(const juce::String& deviceName, int change)
{
    switch (change)
    {
        case ZDANTE_NODE_ADDED:
            ZwriteLogString(ZLOG_ERROR, "******* node added  detected for device:" + deviceName);
            zregisterDeviceNode(deviceName);
            break;
        case ZDANTE_NODE_MODIFIED:
            ZwriteLogString(ZLOG_ERROR, "******* node modified detected for device:" + deviceName);
            zregisterDeviceNode(deviceName);
            break;
        case ZDANTE_NODE_REMOVED:
            ZwriteLogString(ZLOG_ERROR, "******* node remove detected for device:" + deviceName);
            zcheckForRemoveDevice(deviceName);
            break;
        default:
            break;
    }
}

void ZDanteBase::zregisterDeviceNode(const juce::String& deviceName)
{
    auto& list = ZDanteProcessDeviceList::ZgetInstance();
    auto& browse = ZDanteBrowseProcessor::ZgetInstance();
    auto device = list.ZgetProcessDevice(deviceName);
    if (device != nullptr)
    {
        if (device->ZisCapabilitiesOk())
            browse.ZqueueRePing(device.get());
    }
    else
    {
        device = list.ZcreateProcessDevice(deviceName);
        if (device == nullptr)
            return;
        browse.ZqueueKeepAliveSubscription(device.get());
    }
    // Not before the deadline of an unanswered query, but again as soon as it has passed: a device
    // whose first answer was lost is announced only once its manufacturer data has come.
    browse.ZqueueManufacturerQueryIfDue(device.get());
}

void ZDanteBase::zcheckForRemoveDevice(const juce::String& deviceName)
{
    removeDevice(deviceName, nullptr);
}

void ZDanteBase::removeDevice(const juce::String& deviceName, const ZDanteProcessDevice* expected)
{
    // Taken out of the list first, so that one removal does the rest and nothing finds the record
    // in the list while its requests and queue entries go.
    const auto device = ZDanteProcessDeviceList::ZgetInstance().ZtakeProcessDevice(deviceName, expected);
    if (device == nullptr)
    {
        ZwriteLog(ZLOG_ERROR, "ZDanteBase->zcheckForRemoveDevice: Cannot obtain process device object");
        return;
    }
    finishRemoval(*device);
}

void ZDanteBase::finishRemoval(ZDanteProcessDevice& device)
{
    if (auto* browse = ZDanteBrowseProcessor::ZgetInstanceIfExists())
        browse->ZremoveFromQueues(&device);
    auto* conmon = ZDanteConmonProcessor::ZgetInstanceIfExists();
    auto* route = ZDanteRouteProcessor::ZgetInstanceIfExists();
    if (route != nullptr)
    {
        route->ZremoveBackgroundUpdate(&device);
        route->zclearDeviceRequests(&device);
    }
    if (conmon != nullptr)
    {
        conmon->ZclearOutstandingDeviceRequest(&device);
        if (device.ZisKeepAliveRegistered())
            conmon->ZunRegisterDeviceKeepAliveMessage(&device);
    }
    device.ZsetKeepAliveRegistered(false);
    device.ZsetOnline(false);
    tellNetworkListeners([&](ZDanteNetworkListener& l) { l.ZdeviceDanteOnlineStatusChangedHandler(&device, false); });
}

void ZDanteBase::closeAfterFailure(ZDanteProcessDevice& device)
{
    if (device.ZisCapabilitiesOk())
    {
        if (auto* handle = device.ZgetRoutingHandle())
            ZDanteLayer::ZgetInstance().dr_device_close(handle);
        device.ZsetRoutingHandle(nullptr);
    }
    device.ZsetOpened(false);
    device.ZsetCapabilitiesOk(false);
    device.ZsetOpenStallCounter(0);
}

void ZDanteBase::ZdanteDeviceKeepAliveMessageDetectedHandler(ZDanteProcessDevice* device, std::uint16_t status)
{
    if (device == nullptr)
    {
        ZwriteLog(ZLOG_ERROR, "ZDanteBase->ZdanteDeviceKeepAliveMessageDetectedHandler: Null process device. Abort!");
        return;
    }
    switch (status)
    {
        case 0:
        case 1:
        case 2:
        case 16:
        case 17:
        case 18:
        case 257:
        case 258:
        case 272:
            return;
        default:
            ZwriteLogString(ZLOG_DEBUG,
                            "ZDanteBase->ZdanteDeviceKeepAliveMessageDetectedHandler: --> NODE UNKNOWN "
                            "STATUS Detected name:\""
                                + device->ZgetName() + "\" Status:\"" + ZgetReceiveStatusText(status) + "\"");
            break;
    }
}

void ZDanteBase::ZdanteDeviceCapabilitiesResultHandler(ZDanteProcessDevice* device, bool ok)
{
    if (device == nullptr || device->ZisRemoved())
        return;
    device->ZsetCapabilitiesOk(ok);
    if (! ok)
        return;
    device->ZsetOpened(false);
    device->ZsetOpenStallCounter(0);
    ZDanteRouteProcessor::ZgetInstance().ZpingDevice(device, false);
}

void ZDanteBase::ZdanteDevicePingResultHandler(ZDanteProcessDevice* device, bool ok)
{
    if (device == nullptr)
        return;
    device->ZsetPingActive(false);
    device->ZsetPingRetriesLeft(-1);
    // A late answer for a record that has gone since must not bring it back on line.
    if (device->ZisRemoved())
        return;
    const auto name = device->ZgetName();
    if (ok)
    {
        device->ZsetOnline(true);
        ZwriteLogString(ZLOG_DEBUG, "ZDanteBase::ZdanteDevicePingResultHandler: Ping result okay for Device: " + name);
        tellNetworkListeners([&](ZDanteNetworkListener& l) { l.ZdeviceDanteOnlineStatusChangedHandler(device, true); });
        return;
    }
    closeAfterFailure(*device);
    ZwriteLogString(ZLOG_ERROR, "ZDanteBase::ZdanteDevicePingResultHandler: PING request failure for device:" + name);
    removeDevice(name, device);
}

void ZDanteBase::ZdanteDeviceRequestTimeOutHandler(ZDanteProcessDevice* device, int kind)
{
    if (device == nullptr)
        return;
    if (kind == ZDanteRouteProcessor::kindPing)
    {
        if (! device->ZisPingActive() || device->ZisRemoved())
            return;
        if (device->ZgetPingRetriesLeft() > 0)
        {
            ZDanteRouteProcessor::ZgetInstance().ZpingDevice(device, true);
            return;
        }
        ZwriteLog(ZLOG_ERROR, "ZDanteBase::ZdanteDeviceRequestTimeOutHandler: ping fail after retry!!!!");
        device->ZsetPingRetriesLeft(-1);
        closeAfterFailure(*device);
        device->ZsetReopenTriesLeft(0);
        removeDevice(device->ZgetName(), device);
        return;
    }
    static const char* const texts[] = {
        nullptr,
        "ZDanteBase::ZdanteDeviceRequestTimeOutHandler: ConMon request timeout detected!",
        "ZDanteBase::ZdanteDeviceRequestTimeOutHandler: ConMon Keepalive request timeout detected!",
        "ZDanteBase::ZdanteDeviceRequestTimeOutHandler: routing request timeout detected!",
        nullptr,
        "ZDanteBase::ZdanteDeviceRequestTimeOutHandler: Routig channel subscribe request timeout detected!",
        "ZDanteBase::ZdanteDeviceRequestTimeOutHandler: Routing capability request timeout detected!",
        "ZDanteBase::ZdanteDeviceRequestTimeOutHandler: Routing update request timeout detected!",
        "ZDanteBase::ZdanteDeviceRequestTimeOutHandler: Channel operation request timeout detected!",
    };
    if (kind > 0 && kind < (int) std::size(texts) && texts[kind] != nullptr)
        ZwriteLog(ZLOG_ERROR, texts[kind]);
}

void ZDanteBase::ZdanteRxChannelChangeHandler(ZDanteProcessDevice* device)
{
    if (device != nullptr)
        ZDanteRouteProcessor::ZgetInstance().ZupdateReceiveChannelInfo(device);
}

void ZDanteBase::ZdanteRxFlowChangeHandler(ZDanteProcessDevice* device)
{
    if (device != nullptr)
        ZDanteRouteProcessor::ZgetInstance().ZupdateReceiveChannelFlow(device);
}

void ZDanteBase::ZdanteTxChannelChangeHandler(ZDanteProcessDevice* device)
{
    if (device != nullptr)
        ZDanteRouteProcessor::ZgetInstance().ZupdateTransmitChannelInfo(device);
}

void ZDanteBase::ZdanteTxLabelChangeHandler(ZDanteProcessDevice* device)
{
    if (device != nullptr)
        ZDanteRouteProcessor::ZgetInstance().ZupdateTransmitLabel(device);
}

void ZDanteBase::ZdantePropertyChangeHandler(ZDanteProcessDevice* device)
{
    if (device != nullptr)
        ZDanteRouteProcessor::ZgetInstance().ZupdatePropertyInfo(device);
}

void ZDanteBase::ZdanteManufacturerInfoUpdatedHandler(ZDanteProcessDevice* device)
{
    const auto name = device->ZgetManufacturerName();
    const auto type = device->ZgetProductTypeName();
    const auto version = device->ZgetProductVersion();
    tellNetworkListeners(
        [&](ZDanteNetworkListener& l)
        {
            l.ZdeviceDanteManufacturerInfoChangedHandler(device, name, device->ZgetManufacturerID(), type,
                                                         device->ZgetModelID(), version);
        });
}

void ZDanteBase::ZdanteInterfaceAddressUpdatedHandler(ZDanteProcessDevice* device, int interfaceIndex)
{
    const auto mac = device->ZgetInterfaceMac(interfaceIndex);
    const auto address = device->ZgetInterfaceIP(interfaceIndex);
    tellNetworkListeners(
        [&](ZDanteNetworkListener& l)
        {
            l.ZdeviceDanteInterfaceAddressChangedHandler(device, device->ZgetDeviceID(), device->ZgetInterfaceCount(),
                                                         interfaceIndex, mac, address);
        });
}

void ZDanteBase::ZdanteInterfaceLinkUpdatedHandler(ZDanteProcessDevice* device, int interfaceIndex, bool linkUp,
                                                   std::uint32_t linkSpeed)
{
    tellNetworkListeners(
        [&](ZDanteNetworkListener& l)
        { l.ZdeviceDanteInterfaceLinkHandler(device, device->ZgetDeviceID(), interfaceIndex, linkUp, linkSpeed); });
}

void ZDanteBase::ZdanteInterfaceConfigUpdatedHandler(ZDanteProcessDevice* device, int interfaceIndex)
{
    tellNetworkListeners(
        [&](ZDanteNetworkListener& l)
        {
            l.ZdeviceDanteInterfaceConfigChangedHandler(
                device, interfaceIndex, device->ZgetInterfaceSubnet(interfaceIndex),
                device->ZgetInterfaceGateway(interfaceIndex), device->ZgetInterfaceDNS(interfaceIndex),
                device->ZgetInterfaceDHCP(interfaceIndex));
        });
}

void ZDanteBase::ZdanteVersionInfoUpdatedHandler(ZDanteProcessDevice* device)
{
    const auto model = device->ZgetModelName();
    const auto software = device->ZgetSoftwareVersion();
    const auto firmware = device->ZgetFirmwareVersion();
    tellNetworkListeners(
        [&](ZDanteNetworkListener& l)
        {
            l.ZdeviceDanteVersionInfoChangedHandler(device, model, software, firmware,
                                                    (std::uint32_t) device->ZgetCapabilityMask());
        });
}

void ZDanteBase::ZdanteSamplingRateUpdatedHandler(ZDanteProcessDevice* device)
{
    const auto rates = device->ZgetAvailableSamplingRates();
    tellNetworkListeners([&](ZDanteNetworkListener& l)
                         { l.ZdeviceDanteSamplingRateChangedHandler(device, device->ZgetSamplingRate(), rates); });
}

void ZDanteBase::ZdanteEncodingUpdatedHandler(ZDanteProcessDevice* device)
{
    const auto encodings = device->ZgetAvailableEncodings();
    tellNetworkListeners([&](ZDanteNetworkListener& l)
                         { l.ZdeviceDanteEncodingChangedHandler(device, device->ZgetEncoding(), encodings); });
}

void ZDanteBase::ZdanteClockingUpdatedHandler(ZDanteProcessDevice* device)
{
    tellNetworkListeners(
        [&](ZDanteNetworkListener& l)
        {
            l.ZdeviceDanteClockingChangedHandler(device, device->ZgetClockState(), device->ZisPreferredLeader(),
                                                 device->ZgetClockingFirstValue(), device->ZgetClockingSecondValue(),
                                                 device->ZgetClockingThirdValue());
        });
}

void ZDanteBase::ZdanteClockStateUpdatedHandler(ZDanteProcessDevice* device, int port)
{
    tellNetworkListeners([&](ZDanteNetworkListener& l)
                         { l.ZdeviceDanteClockStateChangedHandler(device, port, device->ZgetPortState(port)); });
}

void ZDanteBase::ZdanteInterfaceStatisticsUpdatedHandler(ZDanteProcessDevice* device, int interfaceIndex)
{
    tellNetworkListeners(
        [&](ZDanteNetworkListener& l)
        {
            l.ZdeviceDanteInterfaceStatisticsChangedHandler(
                device, interfaceIndex, device->ZgetInterfaceTxErrors(interfaceIndex),
                device->ZgetInterfaceTxUtilisation(interfaceIndex), device->ZgetInterfaceRxErrors(interfaceIndex),
                device->ZgetInterfaceRxUtilisation(interfaceIndex), device->ZgetInterfaceFlags(interfaceIndex));
        });
}

void ZDanteBase::ZdanteRoutingPerformanceUpdatedHandler(ZDanteProcessDevice* device)
{
    tellNetworkListeners(
        [&](ZDanteNetworkListener& l)
        {
            l.ZdeviceDanteRoutingPerformanceChangedHandler(device, device->ZgetRoutingValue(0),
                                                           device->ZgetRoutingValue(1), device->ZgetRoutingValue(2));
        });
}

void ZDanteBase::ZdanteNumberOfIOUpdatedHandler(ZDanteProcessDevice* device, int receiveCount, int transmitCount)
{
    tellNetworkListeners([&](ZDanteNetworkListener& l)
                         { l.ZdeviceNumberOfDanteIOUpdateHandler(device, receiveCount, transmitCount); });
}

void ZDanteBase::ZdanteTxChannelNameUpdatedHandler(ZDanteProcessDevice* device, int channel)
{
    const auto name = device->ZgetTransmitChannelName(channel);
    const auto label = device->ZgetTransmitChannelLabel(channel);
    tellNetworkListeners([&](ZDanteNetworkListener& l)
                         { l.ZdeviceDanteTransmitChannelNameChangedHandler(device, channel, name, label); });
}

void ZDanteBase::ZdanteTxChannelInfoUpdatedHandler(ZDanteProcessDevice* device, int channel)
{
    tellNetworkListeners(
        [&](ZDanteNetworkListener& l)
        {
            l.ZdeviceDanteTransmitChannelInfoChangedHandler(
                device, channel, device->ZgetTransmitChannelSamplingRate(channel),
                device->ZisTransmitChannelEnabled(channel), device->ZisTransmitChannelMuted(channel));
        });
}

void ZDanteBase::ZdanteRxChannelNameUpdatedHandler(ZDanteProcessDevice* device, int channel)
{
    const auto name = device->ZgetReceiveChannelName(channel);
    tellNetworkListeners([&](ZDanteNetworkListener& l)
                         { l.ZdeviceDanteReceiveChannelNameChangedHandler(device, channel, name); });
}

void ZDanteBase::ZdanteRxChannelConnectionUpdatedHandler(ZDanteProcessDevice* device, int channel)
{
    const auto subscription = device->ZgetReceiveChannelSubscription(channel);
    tellNetworkListeners([&](ZDanteNetworkListener& l)
                         { l.ZdeviceDanteReceiveChannelConnectionChangedHandler(device, channel, subscription); });
}

void ZDanteBase::ZdanteRxChannelInfoUpdatedHandler(ZDanteProcessDevice* device, int channel)
{
    tellNetworkListeners(
        [&](ZDanteNetworkListener& l)
        {
            l.ZdeviceDanteReceiveChannelInfoChangedHandler(device, channel,
                                                           device->ZgetReceiveChannelSamplingRate(channel),
                                                           device->ZisReceiveChannelMuted(channel));
        });
}

void ZDanteBase::ZdanteConmonManagerInterfaceUpdatedHandler(const juce::String& interfaceName)
{
    cmmListeners.ZcallListeners([&](ZDanteCMMNetworkListener& l)
                                { l.ZdanteConmonManagerInterfaceChangedHandler(interfaceName); });
}

void ZDanteBase::ZdanteConmonManagerInterfaceListUpdatedHandler(const juce::StringArray& interfaceNames)
{
    cmmListeners.ZcallListeners([&](ZDanteCMMNetworkListener& l)
                                { l.ZdanteConmonManagerInterfaceListChangedHandler(interfaceNames); });
}
