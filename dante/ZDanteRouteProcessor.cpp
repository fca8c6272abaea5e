#include "dante/ZDanteRouteProcessor.h"

#include "app/ZLog.h"
#include "dante/ZDanteBrowseProcessor.h"
#include "dante/ZDanteConmonProcessor.h"
#include "dante/ZDanteProcessDeviceList.h"
#include "dante/ZDanteSingleton.h"
#include "dante/ZDanteTiming.h"

namespace
{
bool isRouteSlotRefused(int slot)
{
    return slot < 0 || slot >= ZDanteRequestTable::numSlots;
}

juce::String routeDeviceNameOrUnknown(const ZDanteProcessDevice* device)
{
    return device != nullptr ? device->ZgetName() : juce::String("Unknown Device");
}
} // namespace

ZDanteRouteProcessor& ZDanteRouteProcessor::ZgetInstance()
{
    return ZDanteSingleton<ZDanteRouteProcessor>::ZgetInstance();
}

ZDanteRouteProcessor* ZDanteRouteProcessor::ZgetInstanceIfExists()
{
    return ZDanteSingleton<ZDanteRouteProcessor>::ZgetInstanceIfExists();
}

void ZDanteRouteProcessor::ZdeleteInstance()
{
    ZDanteSingleton<ZDanteRouteProcessor>::ZdeleteInstance();
}

ZDanteRouteProcessor::ZDanteRouteProcessor() = default;

ZDanteRouteProcessor::~ZDanteRouteProcessor()
{
    if (deviceSet != nullptr)
        ZDanteLayer::ZgetInstance().dr_devices_delete(deviceSet);
}

bool ZDanteRouteProcessor::ZinitializeRoutingDevices(ZDanteEnvironment* environmentToUse)
{
    environment = environmentToUse;
    auto& layer = ZDanteLayer::ZgetInstance();
    if (layer.ZcreateRoutingDeviceSet(environment, deviceSet) != ZDANTE_OK || deviceSet == nullptr)
    {
        deviceSet = nullptr;
        return false;
    }
    layer.ZsetRoutingRequestLimit(deviceSet, ZDanteRequestTable::numSlots);
    return true;
}

ZDanteLayer::RoutingResultCallback ZDanteRouteProcessor::resultHandler(
    void (ZDanteRouteProcessor::*handler)(ZDanteRoutingDevice*, ZDanteRequestID, ZDanteResult))
{
    return [this, handler](ZDanteRoutingDevice* handle, ZDanteRequestID id, ZDanteResult result)
    { (this->*handler)(handle, id, result); };
}

//==================================================================================================

int ZDanteRouteProcessor::zreserveOutstandingRequest(ZDanteProcessDevice* device, int kind, int ticks,
                                                     const ZDanteRequestTable::Send& send, ZDanteResult* sendResult)
{
    return requests.ZreserveAndSend(device, kind, ticks, send, sendResult);
}

ZDanteProcessDevice::Ptr ZDanteRouteProcessor::zclearOutstandingRequest(ZDanteRequestID id)
{
    auto device = requests.ZclearRequest(id, true);
    if (device == nullptr)
        ZwriteLogString(ZLOG_ERROR,
                        "ZDanteRouteProcessor->zclearOutstandingRequest: *** NOT FOUND ID:"
                            + juce::String::formatted("0x%lx", (unsigned long) id));
    return device;
}

void ZDanteRouteProcessor::zclearDeviceRequests(ZDanteProcessDevice* device)
{
    requests.ZclearDevice(device);
}

void ZDanteRouteProcessor::ZcheckRequestTimeOuts()
{
    const auto expired = requests.ZtickRequests();
    std::vector<ZDanteRequestTable::Expired> perDevice;
    for (const auto& request : expired)
    {
        if (request.device == nullptr)
            continue;
        request.device->ZclearPendingBackgroundRequest(request.id);
        const auto told =
            std::find_if(perDevice.begin(), perDevice.end(), [&](const auto& e) { return e.device == request.device; });
        if (told == perDevice.end())
            perDevice.push_back(request);
        else if (request.kind == kindPing)
            // An unanswered ping drives the device's retries and removal; another request expiring
            // in the same pass must not hide it, or the device would wait on a ping forever.
            *told = request;
    }
    for (const auto& request : perDevice)
        tellListeners([&](ZDanteProcessorListener& l)
                      { l.ZdanteDeviceRequestTimeOutHandler(request.device.get(), request.kind); });
}

//==================================================================================================

void ZDanteRouteProcessor::ZopenDevice(ZDanteProcessDevice* device)
{
    if (device == nullptr)
    {
        ZwriteLog(ZLOG_ERROR, "ZDanteRouteProcessor->ZopenDevice: Null ProcessDevice. Abort!");
        return;
    }
    auto& layer = ZDanteLayer::ZgetInstance();
    // A second open (the interface status changed again before the capabilities came) replaces the
    // handle: the old one would otherwise stay open and keep reporting states for the record.
    if (auto* previous = device->ZgetRoutingHandle())
        layer.dr_device_close(previous);
    ZDanteRoutingDevice* handle = nullptr;
    const auto result = layer.ZopenRoutingDevice(deviceSet, device->ZgetName(), handle);
    device->ZsetRoutingHandle(handle);
    device->ZsetOpened(true);
    device->ZsetOpenStallCounter(0);
    if (result != ZDANTE_OK || handle == nullptr)
    {
        ZwriteLogString(ZLOG_ERROR,
                        "ZDanteRouteProcessor->ZopenDevice: Cannot Open device:\"" + device->ZgetName() + "\"");
        return;
    }
    layer.ZsetDeviceChangedCallback(handle,
                                    [this](ZDanteRoutingDevice* changed, std::uint32_t flags)
                                    { ZdanteRoutingDeviceChangedCallback(changed, flags); });
}

void ZDanteRouteProcessor::ZcloseDevice(ZDanteProcessDevice* device)
{
    if (device == nullptr)
    {
        ZwriteLog(ZLOG_ERROR, "ZDanteRouteProcessor->ZcloseDevice: Null ProcessDevice. Abort!");
        return;
    }
    if (auto* handle = device->ZgetRoutingHandle())
        ZDanteLayer::ZgetInstance().dr_device_close(handle);
    device->ZsetRoutingHandle(nullptr);
}

void ZDanteRouteProcessor::ZpingDevice(ZDanteProcessDevice* device, bool isRetry)
{
    if (device == nullptr)
    {
        ZwriteLog(ZLOG_ERROR, "ZDanteRouteProcessor->ZpingDevice: Null ProcessDevice. Abort!");
        return;
    }
    if (! device->ZisPingActive())
        device->ZsetPingRetriesLeft(pingRetries);
    else if (isRetry)
        device->ZsetPingRetriesLeft(device->ZgetPingRetriesLeft() - 1);
    device->ZsetPingActive(true);

    auto* handle = device->ZgetRoutingHandle();
    ZDanteRequestTable::Send send;
    // Without a routing handle the slot alone runs into its time-out, which counts as an unanswered ping.
    if (handle != nullptr)
        send = [this, handle](ZDanteRequestID* idCell)
        {
            return ZDanteLayer::ZgetInstance().dr_device_ping(
                handle, resultHandler(&ZDanteRouteProcessor::ZdanteRoutingPingHandler), idCell);
        };
    ZDanteResult sent = ZDANTE_OK;
    const int slot = zreserveOutstandingRequest(device, kindPing, ZgetDanteTiming().pingTicks, send, &sent);
    if (isRouteSlotRefused(slot))
        ZwriteLog(ZLOG_ERROR, "ZDanteRouteProcessor->ZpingDevice: Too many outstanding requests! Abort!");
    else if (sent != ZDANTE_OK)
        ZwriteLogString(ZLOG_ERROR,
                        "ZDanteRouteProcessor->ZpingDevice: Cannot Ping device:\"" + device->ZgetName()
                            + " Reason:" + ZDanteLayer::ZgetInstance().ZgetErrorText(sent));
}

void ZDanteRouteProcessor::ZsendRoutingCapabilitiesQurey(ZDanteProcessDevice* device)
{
    auto* handle = device != nullptr ? device->ZgetRoutingHandle() : nullptr;
    if (handle == nullptr)
        return;
    ZDanteResult sent = ZDANTE_OK;
    const int slot = zreserveOutstandingRequest(
        device, kindCapabilities, ZgetDanteTiming().capabilitiesTicks,
        [this, handle](ZDanteRequestID* idCell)
        {
            return ZDanteLayer::ZgetInstance().ZqueryCapabilities(
                handle, resultHandler(&ZDanteRouteProcessor::ZdanteRoutingCapabilitiesResultHandler), idCell);
        },
        &sent);
    if (isRouteSlotRefused(slot))
        ZwriteLog(ZLOG_ERROR,
                  "ZDanteRouteProcessor->ZsendRoutingCapabilitiesQurey: Too many outstanding requests! Abort!");
    else if (sent != ZDANTE_OK)
        ZwriteLog(ZLOG_ERROR, "ZDanteRouteProcessor->ZsendRoutingCapabilitiesQurey: Error query capabilities");
}

//==================================================================================================

void ZDanteRouteProcessor::updateComponent(ZDanteProcessDevice* device, int component, const char* prefix)
{
    auto* handle = device != nullptr ? device->ZgetRoutingHandle() : nullptr;
    if (handle == nullptr)
    {
        ZwriteLogString(ZLOG_ERROR,
                        juce::String(prefix)
                            + (device != nullptr ? "Route Device Not Connected :" + device->ZgetName()
                                                 : juce::String("Unknown Device")));
        return;
    }
    auto& layer = ZDanteLayer::ZgetInstance();
    ZDanteResult sent = ZDANTE_OK;
    const int slot = zreserveOutstandingRequest(
        device, kindUpdate, ZgetDanteTiming().updateTicks,
        [this, &layer, handle, component](ZDanteRequestID* idCell)
        {
            layer.ZmarkComponentStale(handle, (ZDanteRoutingComponent) component);
            return layer.ZupdateComponent(
                handle, resultHandler(&ZDanteRouteProcessor::ZdanteRoutingComponentUpdateResultHandler), idCell,
                (ZDanteRoutingComponent) component);
        },
        &sent);
    if (isRouteSlotRefused(slot))
        ZwriteLogString(ZLOG_ERROR, juce::String(prefix) + "Too many outstanding requests! Abort!");
    else if (sent != ZDANTE_OK)
        ZwriteLogString(ZLOG_ERROR, juce::String(prefix) + "Error updating component :" + layer.ZgetErrorText(sent));
}

void ZDanteRouteProcessor::ZupdateTransmitChannelInfo(ZDanteProcessDevice* device)
{
    updateComponent(device, 0, "ZDanteRouteProcessor->ZupdateTransmitChannelInfo: ");
}

void ZDanteRouteProcessor::ZupdateReceiveChannelInfo(ZDanteProcessDevice* device)
{
    updateComponent(device, 1, "ZDanteRouteProcessor->ZupdateReceiveChannelInfo: ");
}

void ZDanteRouteProcessor::ZupdateTransmitLabel(ZDanteProcessDevice* device)
{
    updateComponent(device, 2, "ZDanteRouteProcessor->ZupdateTransmitLabel: ");
}

void ZDanteRouteProcessor::ZupdateReceiveChannelFlow(ZDanteProcessDevice* device)
{
    updateComponent(device, 4, "ZDanteRouteProcessor->ZupdateReceiveChannelFlow: ");
}

void ZDanteRouteProcessor::ZupdatePropertyInfo(ZDanteProcessDevice* device)
{
    updateComponent(device, 5, "ZDanteRouteProcessor->ZupdatePropertyInfo: ");
}

void ZDanteRouteProcessor::ZupdateAllChannelInfo(ZDanteProcessDevice* device)
{
    auto* handle = device != nullptr ? device->ZgetRoutingHandle() : nullptr;
    if (handle == nullptr)
    {
        ZwriteLogString(ZLOG_ERROR,
                        "ZDanteRouteProcessor->ZupdateAllChannelInfo: Route Device Not Connected :"
                            + routeDeviceNameOrUnknown(device));
        return;
    }
    auto& layer = ZDanteLayer::ZgetInstance();
    std::vector<ZDanteTxChannel*> transmit;
    std::vector<ZDanteRxChannel*> receive;
    layer.ZgetTransmitChannels(handle, transmit);
    layer.ZgetReceiveChannels(handle, receive);
    device->ZsetChannelCounts((std::uint16_t) transmit.size(), (std::uint16_t) receive.size());
    device->ZsetChannelHandles(std::move(transmit), std::move(receive));
    ZqueueBackgroundUpdate(device);
}

void ZDanteRouteProcessor::ZqueueBackgroundUpdate(ZDanteProcessDevice* device)
{
    if (device == nullptr || device->ZisRemoved())
        return;
    const ZScopedLock guard(backgroundLock);
    for (auto& entry : background)
        if (entry.device.get() == device)
        {
            entry.step = 0;
            return;
        }
    background.push_back({ device, 0 });
}

void ZDanteRouteProcessor::ZremoveBackgroundUpdate(const ZDanteProcessDevice* device)
{
    const ZScopedLock guard(backgroundLock);
    background.erase(std::remove_if(background.begin(), background.end(),
                                    [device](const BackgroundEntry& e) { return e.device.get() == device; }),
                     background.end());
}

int ZDanteRouteProcessor::ZgetNumBackgroundUpdates() const
{
    const ZScopedLock guard(backgroundLock);
    return (int) background.size();
}

bool ZDanteRouteProcessor::ZsendNextBackgroundUpdateChannelCommand()
{
    static constexpr const char* prefix = "ZDanteRouteProcessor->ZsendNextBackgroundUpdateChannelCommand: ";
    ZDanteProcessDevice::Ptr finished;
    {
        const ZScopedLock guard(backgroundLock);
        if (background.empty() || background.front().device == nullptr)
            return false;
        auto& entry = background.front();
        auto device = entry.device;
        const int step = entry.step;
        if (auto* handle = device->ZgetRoutingHandle(); handle != nullptr && step < numBackgroundSteps)
        {
            auto& layer = ZDanteLayer::ZgetInstance();
            const auto component = (ZDanteRoutingComponent) step;
            ZDanteResult sent = ZDANTE_OK;
            ZDanteRequestID requestId = 0;
            const int slot = zreserveOutstandingRequest(
                device.get(), kindUpdate, ZgetDanteTiming().updateTicks,
                [this, &layer, handle, component, &requestId, &device](ZDanteRequestID* idCell)
                {
                    layer.ZmarkComponentStale(handle, component);
                    const auto result = layer.ZupdateComponent(
                        handle, resultHandler(&ZDanteRouteProcessor::ZdanteRoutingComponentUpdateResultHandler), idCell,
                        component);
                    // Stored while the table is locked, so the result finds it set.
                    if (result == ZDANTE_OK && *idCell != 0)
                        device->ZsetPendingBackgroundRequest(*idCell);
                    requestId = *idCell;
                    return result;
                },
                &sent);
            if (isRouteSlotRefused(slot))
            {
                ZwriteLogString(ZLOG_ERROR, juce::String(prefix) + "Too many outstanding requests! Abort!");
                return true;
            }
            if (sent != ZDANTE_OK)
            {
                const auto name = device->ZgetName();
                ZwriteLogString(ZLOG_ERROR,
                                juce::String(prefix) + "Error updating component " + juce::String(step)
                                    + (name.isEmpty() ? " for UNKNOWN device :" : " for device:" + name + " :")
                                    + layer.ZgetErrorText(sent));
                return true;
            }
        }
        if (step + 1 < numBackgroundSteps)
            entry.step = step + 1;
        else
        {
            finished = device;
            background.erase(background.begin());
        }
    }
    if (finished != nullptr)
        ZDanteConmonProcessor::ZgetInstance().ZqueryDeviceAdditionalInformation(finished.get());
    return true;
}

//==================================================================================================

template <typename Handle>
void ZDanteRouteProcessor::channelOperation(
    const char* operation, ZDanteProcessDevice* device, int index, int kind, int ticks, const char* nullArrayText,
    const std::function<ZDanteResult(Handle*, ZDanteLayer::RoutingResultCallback, ZDanteRequestID*)>& call)
{
    const auto prefix = juce::String("ZDanteRouteProcessor->") + operation + ":";
    constexpr bool transmit = std::is_same_v<Handle, ZDanteTxChannel>;
    if (device == nullptr)
    {
        ZwriteLogString(ZLOG_ERROR, prefix + " Null ProcessDevice. Abort!");
        return;
    }
    const int count = transmit ? device->ZgetTransmitChannelCount() : device->ZgetReceiveChannelCount();
    if (index < 0 || index >= count)
    {
        ZwriteLogString(ZLOG_ERROR,
                        prefix + " Channel number :" + juce::String(index)
                            + (transmit ? " over device max tx channels :" : " over device max rx channels :")
                            + juce::String(count));
        return;
    }
    Handle* channel = nullptr;
    if constexpr (transmit)
    {
        const auto handles = device->ZgetTransmitChannelHandles();
        channel = index < (int) handles.size() ? handles[(std::size_t) index] : nullptr;
    }
    else
    {
        const auto handles = device->ZgetReceiveChannelHandles();
        channel = index < (int) handles.size() ? handles[(std::size_t) index] : nullptr;
    }
    // Checked before reserving: a slot without a request would only report a false time-out.
    if (channel == nullptr)
    {
        ZwriteLogString(ZLOG_ERROR, prefix + " " + nullArrayText);
        return;
    }
    const auto handler = resultHandler(&ZDanteRouteProcessor::ZdanteRoutingChannelSubscribeResultHandler);
    ZDanteResult sent = ZDANTE_OK;
    const int slot = zreserveOutstandingRequest(
        device, kind, ticks,
        [&call, channel, &handler](ZDanteRequestID* idCell) { return call(channel, handler, idCell); }, &sent);
    if (isRouteSlotRefused(slot))
        ZwriteLogString(ZLOG_ERROR, prefix + " Too many outstanding requests! Abort!");
    else if (sent != ZDANTE_OK)
        ZwriteLogString(ZLOG_ERROR, prefix + " Error:" + ZDanteLayer::ZgetInstance().ZgetErrorText(sent));
}

void ZDanteRouteProcessor::ZsetTransmitChannelEnable(ZDanteProcessDevice* device, int index, bool enabled)
{
    channelOperation<ZDanteTxChannel>(
        "ZsetTransmitChannelEnable", device, index, kindOperation, ZgetDanteTiming().operationTicks, "Name is null",
        [enabled](ZDanteTxChannel* c, auto handler, ZDanteRequestID* id)
        { return ZDanteLayer::ZgetInstance().ZsetTxChannelEnabled(c, enabled, handler, id); });
}

void ZDanteRouteProcessor::ZsetTransmitChannelMute(ZDanteProcessDevice* device, int index, bool muted)
{
    channelOperation<ZDanteTxChannel>("ZsetTransmitChannelMute", device, index, kindOperation,
                                      ZgetDanteTiming().operationTicks, "Name is null",
                                      [muted](ZDanteTxChannel* c, auto handler, ZDanteRequestID* id) {
                                          return ZDanteLayer::ZgetInstance().ZsetTxChannelMuted(c, muted, handler, id);
                                      });
}

void ZDanteRouteProcessor::ZsetReceiveChannelMute(ZDanteProcessDevice* device, int index, bool muted)
{
    channelOperation<ZDanteRxChannel>("ZsetReceiveChannelMute", device, index, kindOperation,
                                      ZgetDanteTiming().operationTicks, "Error Null channel name",
                                      [muted](ZDanteRxChannel* c, auto handler, ZDanteRequestID* id) {
                                          return ZDanteLayer::ZgetInstance().ZsetRxChannelMuted(c, muted, handler, id);
                                      });
}

void ZDanteRouteProcessor::ZsetReceiveChannelName(ZDanteProcessDevice* device, int index, const juce::String& name)
{
    channelOperation<ZDanteRxChannel>(
        "ZsetReceiveChannelName", device, index, kindOperation, ZgetDanteTiming().operationTicks,
        "Error Null channel name",
        [name](ZDanteRxChannel* c, auto handler, ZDanteRequestID* id)
        { return ZDanteLayer::ZgetInstance().dr_rxchannel_set_name(c, name, handler, id); });
}

void ZDanteRouteProcessor::ZsubscribeReceiveChannel(ZDanteProcessDevice* device, int index,
                                                    const juce::String& txChannel, const juce::String& txDevice)
{
    channelOperation<ZDanteRxChannel>(
        "ZsubscribeReceiveChannel", device, index, kindSubscribe, ZgetDanteTiming().subscribeTicks,
        "Error Null channel name",
        [txChannel, txDevice](ZDanteRxChannel* c, auto handler, ZDanteRequestID* id)
        { return ZDanteLayer::ZgetInstance().dr_rxchannel_subscribe(c, txChannel, txDevice, handler, id); });
}

void ZDanteRouteProcessor::ZunSubscribeReceiveChannel(ZDanteProcessDevice* device, int index)
{
    channelOperation<ZDanteRxChannel>(
        "ZunSubscribeReceiveChannel", device, index, kindSubscribe, ZgetDanteTiming().subscribeTicks,
        "Error Null channel name",
        [](ZDanteRxChannel* c, auto handler, ZDanteRequestID* id)
        { return ZDanteLayer::ZgetInstance().dr_rxchannel_subscribe(c, {}, {}, handler, id); });
}

void ZDanteRouteProcessor::ZsetDanteUnicastPerformance(ZDanteProcessDevice* device, std::uint32_t latencyMicroseconds,
                                                       std::uint16_t framesPerPacket)
{
    if (device == nullptr)
    {
        ZwriteLog(ZLOG_ERROR, "ZDanteRouteProcessor->ZsetDanteUnicastPerformance: Null ProcessDevice. Abort!");
        return;
    }
    auto* handle = device->ZgetRoutingHandle();
    ZDanteResult sent = ZDANTE_OK;
    const int slot = zreserveOutstandingRequest(
        device, kindOperation, ZgetDanteTiming().operationTicks,
        [this, handle, latencyMicroseconds, framesPerPacket](ZDanteRequestID* idCell)
        {
            return ZDanteLayer::ZgetInstance().dr_device_set_unicast_performance_us(
                handle, latencyMicroseconds, framesPerPacket,
                resultHandler(&ZDanteRouteProcessor::ZdanteRoutingChannelOperationResultHandler), idCell);
        },
        &sent);
    if (isRouteSlotRefused(slot))
        ZwriteLog(ZLOG_ERROR,
                  "ZDanteRouteProcessor->ZsetDanteUnicastPerformance: Too many outstanding requests! Abort!");
    else if (sent != ZDANTE_OK)
        ZwriteLogString(ZLOG_ERROR,
                        "ZDanteRouteProcessor->ZsetDanteUnicastPerformance: Error:"
                            + ZDanteLayer::ZgetInstance().ZgetErrorText(sent));
}

void ZDanteRouteProcessor::ZsetTransmitChannelLabel(ZDanteProcessDevice* device, int index,
                                                    const juce::String& newLabel, const juce::String& oldLabel)
{
    static constexpr const char* prefix = "ZDanteRouteProcessor->ZsetTransmitChannelLabel:";
    if (device == nullptr)
    {
        ZwriteLogString(ZLOG_ERROR, juce::String(prefix) + " Null ProcessDevice. Abort!");
        return;
    }
    const int count = device->ZgetTransmitChannelCount();
    if (index < 0 || index >= count)
    {
        ZwriteLogString(ZLOG_ERROR,
                        juce::String(prefix) + " Channel number :" + juce::String(index)
                            + " over device max tx channels :" + juce::String(count));
        return;
    }
    const auto handles = device->ZgetTransmitChannelHandles();
    auto* channel = index < (int) handles.size() ? handles[(std::size_t) index] : nullptr;
    auto& layer = ZDanteLayer::ZgetInstance();
    const auto handler = resultHandler(&ZDanteRouteProcessor::ZdanteRoutingChannelSubscribeResultHandler);
    ZDanteResult lastSent = ZDANTE_OK;
    // A slot is reserved only for a request that is made: an unused one would report a false time-out.
    auto request = [&](const std::function<ZDanteResult(ZDanteRequestID*)>& send)
    {
        if (isRouteSlotRefused(
                zreserveOutstandingRequest(device, kindOperation, ZgetDanteTiming().operationTicks, send, &lastSent)))
            ZwriteLogString(ZLOG_ERROR, juce::String(prefix) + " Too many outstanding requests! Abort!");
    };
    if (channel != nullptr && oldLabel.isNotEmpty())
        request([&](ZDanteRequestID* id) { return layer.ZremoveTxLabel(channel, oldLabel, handler, id); });
    if (channel != nullptr && newLabel.isNotEmpty())
        request([&](ZDanteRequestID* id) { return layer.ZaddTxLabel(channel, newLabel, 1, handler, id); });
    if (lastSent != ZDANTE_OK)
        ZwriteLogString(ZLOG_ERROR, juce::String(prefix) + " Error:" + layer.ZgetErrorText(lastSent));
}

bool ZDanteRouteProcessor::ZsetDanteDeviceName(ZDanteProcessDevice* device, const juce::String& name)
{
    if (device == nullptr)
    {
        ZwriteLog(ZLOG_ERROR, "ZDanteRouteProcessor->ZsetDanteDeviceName: Null ProcessDevice. Abort!");
        return false;
    }
    auto& layer = ZDanteLayer::ZgetInstance();
    const auto result = layer.ZrenameDeviceAndClose(device->ZgetRoutingHandle(), name);
    // The layer closed the handle either way.
    device->ZsetRoutingHandle(nullptr);
    if (result != ZDANTE_OK)
        ZwriteLogString(ZLOG_ERROR, "ZDanteRouteProcessor->ZsetDanteDeviceName: Error:" + layer.ZgetErrorText(result));
    return result == ZDANTE_OK;
}

//==================================================================================================

void ZDanteRouteProcessor::ZdanteRoutingDeviceChangedCallback(ZDanteRoutingDevice* handle, std::uint32_t changeFlags)
{
    if ((changeFlags & ZDanteFlags::deviceStateChanged) != 0)
        ZdanteRoutingDeviceStatusChangedHandler(handle);
}

void ZDanteRouteProcessor::ZdanteRoutingDeviceStatusChangedHandler(ZDanteRoutingDevice* handle)
{
    auto& layer = ZDanteLayer::ZgetInstance();
    const auto device = ZDanteProcessDeviceList::ZgetInstance().ZgetProcessDevice(layer.ZgetDeviceName(handle));
    if (device == nullptr)
        return;
    switch (layer.ZgetDeviceState(handle))
    {
        case ZDANTE_STATE_ERROR:
            ZwriteLogString(ZLOG_ERROR,
                            "ZDanteRouteProcessor->ZdanteRoutingDeviceStatusChangedHandler:Device has "
                            "entered the ERROR state: action='"
                                + layer.ZgetDeviceErrorAction(handle) + ")'");
            break;
        case ZDANTE_STATE_RESOLVED:
            ZDanteBrowseProcessor::ZgetInstance().ZqueueDelayedAction(device.get(),
                                                                      ZDanteBrowseProcessor::actionQueryCapabilities);
            break;
        case ZDANTE_STATE_QUERIED:
            ZupdateAllChannelInfo(device.get());
            break;
        default:
            break;
    }
}

void ZDanteRouteProcessor::ZdanteRoutingPingHandler(ZDanteRoutingDevice*, ZDanteRequestID id, ZDanteResult result)
{
    const auto device = id != 0 ? zclearOutstandingRequest(id) : nullptr;
    if (device == nullptr)
    {
        ZwriteLog(ZLOG_ERROR, "ZDanteRouteProcessor->ZdanteRoutingPingHandler: Unknown request ID. Not handled!");
        return;
    }
    tellListeners([&](ZDanteProcessorListener& l)
                  { l.ZdanteDevicePingResultHandler(device.get(), result == ZDANTE_OK); });
}

void ZDanteRouteProcessor::ZdanteRoutingCapabilitiesResultHandler(ZDanteRoutingDevice*, ZDanteRequestID id,
                                                                  ZDanteResult result)
{
    const auto device = id != 0 ? zclearOutstandingRequest(id) : nullptr;
    if (device == nullptr)
    {
        ZwriteLog(ZLOG_ERROR,
                  "ZDanteRouteProcessor->ZdanteRoutingCapabilitiesResultHandler: Unknown Device. Not "
                  "handled!");
        return;
    }
    if (result != ZDANTE_OK)
        ZwriteLogString(ZLOG_ERROR,
                        "ZDanteRouteProcessor->ZdanteRoutingCapabilitiesResultHandler: Error reading devie "
                        "Capability for Device:"
                            + device->ZgetName());
    tellListeners([&](ZDanteProcessorListener& l)
                  { l.ZdanteDeviceCapabilitiesResultHandler(device.get(), result == ZDANTE_OK); });
}

void ZDanteRouteProcessor::ZdanteRoutingChannelSubscribeResultHandler(ZDanteRoutingDevice*, ZDanteRequestID id,
                                                                      ZDanteResult result)
{
    const auto device = id != 0 ? zclearOutstandingRequest(id) : nullptr;
    if (device == nullptr)
        ZwriteLogString(ZLOG_ERROR,
                        "ZDanteRouteProcessor->ZdanteRoutingChannelSubscribeResultHandler: Unknown request "
                        "ID. Not handled! ID:"
                            + juce::String(id));
    else if (result != ZDANTE_OK)
        ZwriteLogString(ZLOG_ERROR,
                        "ZDanteRouteProcessor->ZdanteRoutingChannelSubscribeResultHandler: Error Subscribe "
                        "Channel for Device:"
                            + device->ZgetName());
}

void ZDanteRouteProcessor::ZdanteRoutingChannelOperationResultHandler(ZDanteRoutingDevice*, ZDanteRequestID id,
                                                                      ZDanteResult result)
{
    const auto device = id != 0 ? zclearOutstandingRequest(id) : nullptr;
    if (device == nullptr)
        ZwriteLog(ZLOG_ERROR,
                  "ZDanteRouteProcessor->ZdanteRoutingChannelOperationResultHandler: Unknown request ID. "
                  "Not handled!");
    else if (result != ZDANTE_OK)
        ZwriteLogString(ZLOG_ERROR,
                        "ZDanteRouteProcessor->ZdanteRoutingChannelOperationResultHandler: Error Subscribe "
                        "Channel for Device:"
                            + device->ZgetName());
}

void ZDanteRouteProcessor::ZdanteRoutingComponentUpdateResultHandler(ZDanteRoutingDevice*, ZDanteRequestID id,
                                                                     ZDanteResult result)
{
    const auto device = id != 0 ? zclearOutstandingRequest(id) : nullptr;
    if (device == nullptr)
    {
        ZwriteLog(ZLOG_ERROR,
                  "ZDanteRouteProcessor->ZdanteRoutingComponentUpdateResultHandler: Unknown request ID. "
                  "Not handled!");
        return;
    }
    if (result != ZDANTE_OK)
        return;
    const int receiveCount = device->ZgetReceiveChannelCount();
    const int transmitCount = device->ZgetTransmitChannelCount();
    tellListeners([&](ZDanteProcessorListener& l)
                  { l.ZdanteNumberOfIOUpdatedHandler(device.get(), receiveCount, transmitCount); });
    if (device->ZhasPendingBackgroundRequest())
        return;
    readChannels(device.get());
}

void ZDanteRouteProcessor::readChannels(ZDanteProcessDevice* device)
{
    auto& layer = ZDanteLayer::ZgetInstance();
    const auto transmit = device->ZgetTransmitChannelHandles();
    const int transmitCount = juce::jmin((int) device->ZgetTransmitChannelCount(), (int) transmit.size());
    for (int i = 0; i < transmitCount; ++i)
    {
        auto* channel = transmit[(std::size_t) i];
        const auto flags = layer.ZgetTxChannelFlags(channel);
        const auto labels = layer.ZgetTxChannelLabels(channel);
        if (device->ZupdateTransmitChannelName(i, layer.ZgetTxChannelName(channel),
                                               labels.isEmpty() ? juce::String() : labels[0]))
            tellListeners([&](ZDanteProcessorListener& l) { l.ZdanteTxChannelNameUpdatedHandler(device, i); });
        if (device->ZupdateTransmitChannelInfo(i, layer.ZgetTxChannelSamplingRate(channel),
                                               (flags & ZDanteFlags::txEnabled) != 0,
                                               (flags & ZDanteFlags::txMuted) != 0))
            tellListeners([&](ZDanteProcessorListener& l) { l.ZdanteTxChannelInfoUpdatedHandler(device, i); });
    }

    const auto receive = device->ZgetReceiveChannelHandles();
    const int receiveCount = juce::jmin((int) device->ZgetReceiveChannelCount(), (int) receive.size());
    for (int i = 0; i < receiveCount; ++i)
    {
        auto* channel = receive[(std::size_t) i];
        if (device->ZupdateReceiveChannelName(i, layer.ZgetRxChannelName(channel)))
            tellListeners([&](ZDanteProcessorListener& l) { l.ZdanteRxChannelNameUpdatedHandler(device, i); });
        if (device->ZupdateReceiveChannelConnectionName(i, layer.ZgetRxChannelSubscription(channel)))
            tellListeners([&](ZDanteProcessorListener& l) { l.ZdanteRxChannelConnectionUpdatedHandler(device, i); });
        if (device->ZudpateReceiveChannelInfo(i, layer.ZgetRxChannelSamplingRate(channel),
                                              (layer.ZgetRxChannelFlags(channel) & ZDanteFlags::rxMuted) != 0))
            tellListeners([&](ZDanteProcessorListener& l) { l.ZdanteRxChannelInfoUpdatedHandler(device, i); });
    }

    const auto latency = layer.ZgetDeviceLatency(device->ZgetRoutingHandle());
    bool changed = device->ZsetRoutingValue(0, latency.firstNanoseconds / 1000);
    changed = device->ZsetRoutingValue(1, latency.framesPerPacket) || changed;
    changed = device->ZsetRoutingValue(2, latency.secondNanoseconds / 1000) || changed;
    if (changed)
        tellListeners([&](ZDanteProcessorListener& l) { l.ZdanteRoutingPerformanceUpdatedHandler(device); });
}
