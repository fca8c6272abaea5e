#pragma once

#include "dante/ZDanteListeners.h"
#include "dante/ZDanteRequestTable.h"
#include "dante/layer/ZDanteLayer.h"

/** The program's side of the layer's routing service: it opens, closes and pings devices, queries
    their routing capabilities, refreshes their channels component by component (at once for a
    change message, or one component per idle pass of the processing loop for a device that has
    just been queried), and carries out channel operations and device settings. Every request takes
    a slot of the outstanding-request table (kinds 4 to 8), whose time-outs are told to the listeners
    once per device per housekeeping pass.

    Threads: set operations come from any thread; results, device changes and housekeeping run on
    the Dante processing thread. Lock order: the background lock, then the request table's lock,
    then a record's lock (the layer's own locks are innermost). Listeners are called with no lock
    held.
*/
class ZDanteRouteProcessor
{
public:
    /** Kinds of the outstanding-request table. */
    static constexpr int kindPing = 4;
    static constexpr int kindSubscribe = 5;
    static constexpr int kindCapabilities = 6;
    static constexpr int kindUpdate = 7;
    static constexpr int kindOperation = 8;
    /** Components 0..6 are refreshed in turn by the background update. */
    static constexpr int numBackgroundSteps = 7;
    static constexpr int pingRetries = 10;

    static ZDanteRouteProcessor& ZgetInstance();
    static ZDanteRouteProcessor* ZgetInstanceIfExists();
    /** Deletes the routing device set and the processor. */
    static void ZdeleteInstance();

    ZDanteRouteProcessor();
    ~ZDanteRouteProcessor();

    /** Creates the routing device set with 100 request handles; false when the layer cannot. */
    bool ZinitializeRoutingDevices(ZDanteEnvironment* environment);

    void ZaddListener(ZDanteProcessorListener* listener) { listeners.ZaddListener(listener); }
    void ZremoveListener(ZDanteProcessorListener* listener) { listeners.ZremoveListener(listener); }
    bool ZhasListener(ZDanteProcessorListener* listener) const { return listeners.ZcontainsListener(listener); }

    //==============================================================================================
    // The outstanding-request table.

    int zreserveOutstandingRequest(ZDanteProcessDevice* device, int kind, int ticks,
                                   const ZDanteRequestTable::Send& send = {}, ZDanteResult* sendResult = nullptr);
    /** Frees the request's slot, clears the device's pending background request when it is this
        one, and returns the device; null (with a log line) when the id is unknown. */
    ZDanteProcessDevice::Ptr zclearOutstandingRequest(ZDanteRequestID id);
    void zclearDeviceRequests(ZDanteProcessDevice* device);
    /** One housekeeping tick: one time-out event per device and pass. */
    void ZcheckRequestTimeOuts();
    int ZgetOutstandingCount() const { return requests.ZgetCount(); }
    int ZgetNumOutstanding() const { return requests.ZgetNumInUse(); }

    //==============================================================================================
    // Devices.

    void ZopenDevice(ZDanteProcessDevice* device);
    void ZcloseDevice(ZDanteProcessDevice* device);
    void ZpingDevice(ZDanteProcessDevice* device, bool isRetry);
    void ZsendRoutingCapabilitiesQurey(ZDanteProcessDevice* device);

    /** Takes the device's channel lists and queues its background refresh. */
    void ZupdateAllChannelInfo(ZDanteProcessDevice* device);
    void ZqueueBackgroundUpdate(ZDanteProcessDevice* device);
    /** Sends the next component of the first queued device; false when nothing was queued. */
    bool ZsendNextBackgroundUpdateChannelCommand();
    int ZgetNumBackgroundUpdates() const;
    /** Drops the device's queued background refresh (a removed record gets no more requests). */
    void ZremoveBackgroundUpdate(const ZDanteProcessDevice* device);

    void ZupdatePropertyInfo(ZDanteProcessDevice* device);
    void ZupdateReceiveChannelFlow(ZDanteProcessDevice* device);
    void ZupdateReceiveChannelInfo(ZDanteProcessDevice* device);
    void ZupdateTransmitLabel(ZDanteProcessDevice* device);
    void ZupdateTransmitChannelInfo(ZDanteProcessDevice* device);

    //==============================================================================================
    // Settings.

    /** True when the layer took the name (it closes the handle either way). */
    bool ZsetDanteDeviceName(ZDanteProcessDevice* device, const juce::String& name);
    void ZsetDanteUnicastPerformance(ZDanteProcessDevice* device, std::uint32_t latencyMicroseconds,
                                     std::uint16_t framesPerPacket);
    void ZsetTransmitChannelEnable(ZDanteProcessDevice* device, int index, bool enabled);
    void ZsetTransmitChannelMute(ZDanteProcessDevice* device, int index, bool muted);
    void ZsetReceiveChannelMute(ZDanteProcessDevice* device, int index, bool muted);
    void ZsetTransmitChannelLabel(ZDanteProcessDevice* device, int index, const juce::String& newLabel,
                                  const juce::String& oldLabel);
    void ZsetReceiveChannelName(ZDanteProcessDevice* device, int index, const juce::String& name);
    void ZsubscribeReceiveChannel(ZDanteProcessDevice* device, int index, const juce::String& txChannel,
                                  const juce::String& txDevice);
    void ZunSubscribeReceiveChannel(ZDanteProcessDevice* device, int index);

    //==============================================================================================
    // The layer's callbacks (Dante processing thread).

    void ZdanteRoutingDeviceChangedCallback(ZDanteRoutingDevice* handle, std::uint32_t changeFlags);
    void ZdanteRoutingDeviceStatusChangedHandler(ZDanteRoutingDevice* handle);
    void ZdanteRoutingComponentUpdateResultHandler(ZDanteRoutingDevice* handle, ZDanteRequestID id,
                                                   ZDanteResult result);
    void ZdanteRoutingChannelOperationResultHandler(ZDanteRoutingDevice* handle, ZDanteRequestID id,
                                                    ZDanteResult result);
    void ZdanteRoutingPingHandler(ZDanteRoutingDevice* handle, ZDanteRequestID id, ZDanteResult result);
    void ZdanteRoutingChannelSubscribeResultHandler(ZDanteRoutingDevice* handle, ZDanteRequestID id,
                                                    ZDanteResult result);
    void ZdanteRoutingCapabilitiesResultHandler(ZDanteRoutingDevice* handle, ZDanteRequestID id, ZDanteResult result);

private:
    struct BackgroundEntry
    {
        ZDanteProcessDevice::Ptr device;
        int step = 0;
    };

    ZDanteLayer::RoutingResultCallback
    resultHandler(void (ZDanteRouteProcessor::*handler)(ZDanteRoutingDevice*, ZDanteRequestID, ZDanteResult));
    /** Refreshes one routing component now (a refused request frees its slot at once). */
    void updateComponent(ZDanteProcessDevice* device, int component, const char* prefix);
    template <typename Handle>
    void channelOperation(
        const char* operation, ZDanteProcessDevice* device, int index, int kind, int ticks, const char* nullArrayText,
        const std::function<ZDanteResult(Handle*, ZDanteLayer::RoutingResultCallback, ZDanteRequestID*)>& call);
    void readChannels(ZDanteProcessDevice* device);
    template <typename Call>
    void tellListeners(Call&& call) const
    {
        listeners.ZcallListeners(call);
    }

    ZDanteRequestTable requests;
    ZDanteListenerList<ZDanteProcessorListener> listeners;
    // Set once at initialisation, before the processing thread runs.
    ZDanteEnvironment* environment = nullptr;
    ZDanteRoutingDeviceSet* deviceSet = nullptr;

    mutable ZCriticalSection backgroundLock;
    std::vector<BackgroundEntry> background;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZDanteRouteProcessor)
};
