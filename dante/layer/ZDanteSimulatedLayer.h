#pragma once

#include "dante/layer/ZDanteLayer.h"
#include "dante/layer/ZDanteSimulatedNetwork.h"

/** What a request of the simulated layer is, for the fault switches. */
enum class ZDanteSimulatedRequest
{
    environment, ///< ZcreateEnvironment fails (nothing else is made)
    conmonConnect, ///< the connection callback reports a failure
    registration, ///< monitoring registrations and the global subscription fail
    ping,
    capabilities,
    componentUpdate,
    channelOperation, ///< enable, mute, names, labels, unicast performance
    subscribe, ///< dr_rxchannel_subscribe
    keepAliveSubscribe, ///< conmon_client_subscribe and _unsubscribe
    controlMessage,
    systemConfig
};

/** How a switched-on fault shows. */
enum class ZDanteSimulatedFault
{
    none,
    noAnswer, ///< the request gets its id but its result never comes
    error ///< the result comes with ZDANTE_ERR_REFUSED (the environment: ZDANTE_ERR_FAILED)
};

/** A Dante network simulated inside the process, for tests and the test-only switch.

    It behaves as the layer's header says of every backend: requests are accepted on any thread,
    write their id into the caller's slot before returning, and their results (like every other
    callback) run later, inside ZprocessSockets on its caller's thread. A loopback datagram socket
    is the descriptor the engine waits on: it becomes readable when an event is due, also for
    requests made on other threads and for results delayed by the reply latency.

    The network is described in code or by a description file (ZDanteSimulatedNetwork). Devices
    appear to the browse as nodes; an opened device passes RESOLVING, RESOLVED, QUERYING, QUERIED and
    ACTIVE, one step per reply latency. Effects are kept consistent: a subscription shows in the
    receive channel's subscription text and sends RX_CHANNEL_CHANGE from the receiver; a rename
    closes the handle and the device leaves and comes back under its new name.

    Handles are never freed before the layer: a closed one answers ZDANTE_ERR_CLOSED, so a command
    on another thread that still holds it reads no freed memory. The layer must outlive its users.
    Monitoring messages carry a full head (ZDanteConmonMessageHead). A device answers each status
    query (and each setting it took) with its status message on the status channel, and reports a
    status again by itself when ZputDevice changed it. A refused rename re-announces the device.
*/
class ZDanteSimulatedLayer final : public ZDanteLayer
{
public:
    explicit ZDanteSimulatedLayer(ZDanteSimulatedNetwork network = {});
    ~ZDanteSimulatedLayer() override;

    //==============================================================================================
    // Test controls; any thread.

    /** Time from a request to its result, and between the routing states; 0 = next processing. */
    void ZsetReplyLatency(int milliseconds);
    void ZsetFault(ZDanteSimulatedRequest request, ZDanteSimulatedFault fault);
    /** Adds a device (the browse reports it), or changes the one of that name (it sends the status
        messages that the change made different, and the routing change messages of its changed
        channels, labels and latency). */
    void ZputDevice(const ZDanteSimulatedNetwork::Device& device);
    void ZremoveDevice(const juce::String& name);
    /** A copy of the device as the simulation holds it now (empty name when unknown). */
    ZDanteSimulatedNetwork::Device ZgetDevice(const juce::String& name) const;
    /** A browse node of the kind and change, as the network would report it. */
    void ZannounceNode(const juce::String& name, ZDanteNodeKind kind, ZDanteNodeChange change);
    /** A monitoring message from the device on the status channel, with any body (also a broken one). */
    void ZsendMonitoringMessage(const juce::String& name, ZDanteConmonBody::Bytes body);
    /** The device's keep-alive receive status; clients that subscribed its keep-alive channel are told
        (also right after they subscribe). */
    void ZsetKeepAliveStatus(const juce::String& name, std::uint16_t receiveStatus);
    /** The device leaves its next `count` manufacturer queries unanswered (the request succeeds). */
    void ZdropManufacturerAnswers(const juce::String& name, int count);
    /** The local interfaces the ConMon manager offers; every connected ConMon client is told
        through its networks-changed callback, every started manager client by its interface-list
        event. */
    void ZsetLocalInterfaces(std::vector<ZDanteLocalInterface> interfaces);
    /** The local server's name (ZgetConmonLocalServerName); a change is told to every connected
        client through its local-name-changed callback. */
    void ZsetLocalName(const juce::String& name);
    /** The local DNS domain; a change is told through the DNS-domain-changed callback. */
    void ZsetDnsDomain(const juce::String& domain);
    /** The control messages received, oldest first: (device name, body). A device acts on what it
        receives (rates, encodings, clocking, interface addressing, clearing error counts), so that
        ZgetDevice shows the effect; a value it does not support is refused. */
    std::vector<std::pair<juce::String, ZDanteConmonBody::Bytes>> ZgetReceivedControlMessages() const;
    /** When each request reached the simulation (monotonic milliseconds, oldest first; the last
        4096). */
    std::vector<juce::int64> ZgetRequestTimes() const;
    /** Whether the calling thread is inside ZprocessSockets. */
    bool ZisProcessingOnThisThread() const;

    //==============================================================================================
    juce::String ZgetErrorText(ZDanteResult result) override;

    ZDanteResult ZcreateEnvironment(ZDanteEnvironment*& environment) override;
    void ZdeleteEnvironment(ZDanteEnvironment* environment) override;
    ZDanteRuntime* ZgetRuntime(ZDanteEnvironment* environment) override;
    void* ZgetSecondHandle(ZDanteEnvironment* environment) override;
    ZDanteResult ZregisterBrowseSockets(ZDanteBrowse* browse, ZDanteSocketSet& sockets) override;
    ZDanteResult ZgetRuntimeSockets(ZDanteRuntime* runtime, ZDanteSocketSet& sockets,
                                    int& timeoutMicroseconds) override;
    ZDanteResult ZprocessSockets(ZDanteRuntime* runtime, const ZDanteSocketSet& ready) override;
    ZDanteResult ZtakeLastSocketError(ZDanteRuntime* runtime) override;

    ZDanteResult ZcreateBrowse(ZDanteEnvironment* environment, std::uint32_t typeMask, ZDanteBrowse*& browse) override;
    ZDanteResult ZcreateBrowseConfig(ZDanteBrowseConfig*& config) override;
    void ZsetBrowseCallbacks(ZDanteBrowseConfig* config, NodeChangedCallback nodeChanged, BrowseCallback activity,
                             BrowseCallback socketsChanged) override;
    ZDanteResult ZstartBrowse(ZDanteBrowse* browse, ZDanteBrowseConfig* config) override;
    void ZstopBrowse(ZDanteBrowse* browse) override;
    void ZdeleteBrowse(ZDanteBrowse* browse) override;
    void ZdeleteBrowseConfig(ZDanteBrowseConfig* config) override;
    ZDanteNodeKind ZgetNodeKind(ZDanteBrowseNode* node) override;
    juce::String ZgetNodeDeviceName(ZDanteBrowseNode* node) override;
    std::uint32_t ZgetNodeDeviceStatus(ZDanteBrowseNode* node) override;

    ZDanteResult ZcreateRoutingDeviceSet(ZDanteEnvironment* environment, ZDanteRoutingDeviceSet*& devices) override;
    ZDanteResult ZsetRoutingRequestLimit(ZDanteRoutingDeviceSet* devices, int limit) override;
    void dr_devices_delete(ZDanteRoutingDeviceSet* devices) override;
    ZDanteResult ZopenRoutingDevice(ZDanteRoutingDeviceSet* devices, const juce::String& name,
                                    ZDanteRoutingDevice*& device) override;
    void ZsetDeviceChangedCallback(ZDanteRoutingDevice* device, DeviceChangedCallback callback) override;
    ZDanteDeviceState ZgetDeviceState(ZDanteRoutingDevice* device) override;
    juce::String ZgetDeviceName(ZDanteRoutingDevice* device) override;
    juce::String ZgetDeviceErrorAction(ZDanteRoutingDevice* device) override;
    void dr_device_close(ZDanteRoutingDevice* device) override;
    ZDanteResult dr_device_ping(ZDanteRoutingDevice* device, RoutingResultCallback callback,
                                ZDanteRequestID* requestSlot) override;
    ZDanteResult ZqueryCapabilities(ZDanteRoutingDevice* device, RoutingResultCallback callback,
                                    ZDanteRequestID* requestSlot) override;
    ZDanteResult ZmarkComponentStale(ZDanteRoutingDevice* device, ZDanteRoutingComponent component) override;
    ZDanteResult ZupdateComponent(ZDanteRoutingDevice* device, RoutingResultCallback callback,
                                  ZDanteRequestID* requestSlot, ZDanteRoutingComponent component) override;
    ZDanteResult ZgetTransmitChannels(ZDanteRoutingDevice* device, std::vector<ZDanteTxChannel*>& channels) override;
    ZDanteResult ZgetReceiveChannels(ZDanteRoutingDevice* device, std::vector<ZDanteRxChannel*>& channels) override;
    juce::String ZgetTxChannelName(ZDanteTxChannel* channel) override;
    std::uint32_t ZgetTxChannelFlags(ZDanteTxChannel* channel) override;
    std::int32_t ZgetTxChannelSamplingRate(ZDanteTxChannel* channel) override;
    juce::StringArray ZgetTxChannelLabels(ZDanteTxChannel* channel) override;
    juce::String ZgetRxChannelName(ZDanteRxChannel* channel) override;
    juce::String ZgetRxChannelSubscription(ZDanteRxChannel* channel) override;
    std::uint32_t ZgetRxChannelFlags(ZDanteRxChannel* channel) override;
    std::int32_t ZgetRxChannelSamplingRate(ZDanteRxChannel* channel) override;
    ZDanteResult ZsetTxChannelEnabled(ZDanteTxChannel* channel, bool enabled, RoutingResultCallback callback,
                                      ZDanteRequestID* requestSlot) override;
    ZDanteResult ZsetTxChannelMuted(ZDanteTxChannel* channel, bool muted, RoutingResultCallback callback,
                                    ZDanteRequestID* requestSlot) override;
    ZDanteResult ZsetRxChannelMuted(ZDanteRxChannel* channel, bool muted, RoutingResultCallback callback,
                                    ZDanteRequestID* requestSlot) override;
    ZDanteResult dr_rxchannel_set_name(ZDanteRxChannel* channel, const juce::String& name,
                                       RoutingResultCallback callback, ZDanteRequestID* requestSlot) override;
    ZDanteResult dr_rxchannel_subscribe(ZDanteRxChannel* channel, const juce::String& txChannel,
                                        const juce::String& txDevice, RoutingResultCallback callback,
                                        ZDanteRequestID* requestSlot) override;
    ZDanteResult ZremoveTxLabel(ZDanteTxChannel* channel, const juce::String& label, RoutingResultCallback callback,
                                ZDanteRequestID* requestSlot) override;
    ZDanteResult ZaddTxLabel(ZDanteTxChannel* channel, const juce::String& label, int addFlags,
                             RoutingResultCallback callback, ZDanteRequestID* requestSlot) override;
    ZDanteResult dr_device_set_unicast_performance_us(ZDanteRoutingDevice* device, std::uint32_t latencyMicroseconds,
                                                      std::uint16_t framesPerPacket, RoutingResultCallback callback,
                                                      ZDanteRequestID* requestSlot) override;
    ZDanteResult ZrenameDeviceAndClose(ZDanteRoutingDevice* device, const juce::String& newName) override;
    ZDanteLatency ZgetDeviceLatency(ZDanteRoutingDevice* device) override;

    ZDanteResult ZcreateConmonClient(const juce::String& name, ZDanteConmonClient*& client) override;
    void ZdeleteConmonClient(ZDanteConmonClient* client) override;
    ZDanteResult ZbindConmonClient(ZDanteConmonClient* client, ZDanteEnvironment* environment) override;
    ZDanteResult ZsetConmonRequestLimit(ZDanteConmonClient* client, int limit) override;
    ZDanteResult ZconnectConmonClient(ZDanteConmonClient* client, ConmonConnectCallback callback) override;
    juce::String ZgetConmonServerName(ZDanteConmonClient* client) override;
    juce::String ZgetConmonLocalServerName(ZDanteConmonClient* client) override;
    ZDanteResult conmon_client_register_monitoring_messages(ZDanteConmonClient* client, ConmonResultCallback result,
                                                            ZDanteRequestID* requestSlot, ZDanteConmonChannel channel,
                                                            int direction, ConmonMessageCallback messages) override;
    ZDanteResult conmon_client_subscribe_global(ZDanteConmonClient* client, ConmonResultCallback result,
                                                ZDanteRequestID* requestSlot, ZDanteConmonChannel channel) override;
    void ZsetNetworksChangedCallback(ZDanteConmonClient* client, ConmonChangedCallback callback) override;
    void ZsetLocalNameChangedCallback(ZDanteConmonClient* client, ConmonChangedCallback callback) override;
    void ZsetDnsDomainChangedCallback(ZDanteConmonClient* client, ConmonChangedCallback callback) override;
    void ZsetSubscriptionChangeCallback(ZDanteConmonClient* client, SubscriptionChangeCallback callback) override;
    ZDanteResult conmon_client_subscribe(ZDanteConmonClient* client, ConmonResultCallback result,
                                         ZDanteRequestID* requestSlot, ZDanteConmonChannel channel,
                                         const juce::String& deviceName) override;
    ZDanteResult conmon_client_unsubscribe(ZDanteConmonClient* client, ConmonResultCallback result,
                                           ZDanteRequestID* requestSlot, ZDanteConmonChannel channel,
                                           const juce::String& deviceName) override;
    ZDanteResult conmon_client_send_control_message(ZDanteConmonClient* client, ConmonResultCallback result,
                                                    ZDanteRequestID* requestSlot, const juce::String& deviceName,
                                                    std::uint16_t messageClass, const ZDanteVendorID& vendor,
                                                    const std::uint8_t* body, std::size_t length,
                                                    const ZDanteSendOptions& options) override;

    ZDanteResult ZcreateManagerClient(ZDanteEnvironment* environment, ZDanteConmonManagerClient*& client) override;
    void ZdeleteManagerClient(ZDanteConmonManagerClient* client) override;
    ZDanteResult cmm_client_init(ZDanteConmonManagerClient* client, const juce::String& name) override;
    ZDanteResult ZbindManagerClient(ZDanteConmonManagerClient* client, ZDanteEnvironment* environment) override;
    void ZsetManagerEventCallback(ZDanteConmonManagerClient* client, ManagerEventCallback callback) override;
    ZDanteResult ZstartManagerClient(ZDanteConmonManagerClient* client) override;
    std::vector<ZDanteLocalInterface> ZgetAvailableInterfaces(ZDanteConmonManagerClient* client) override;
    ZDanteSystemConfig ZgetCurrentConfig(ZDanteConmonManagerClient* client) override;
    ZDanteSystemConfig* ZgetConfigBuffer(ZDanteConmonManagerClient* client) override;
    ZDanteResult cmm_client_set_system_config(ZDanteConmonManagerClient* client, std::uint32_t requestFlags,
                                              const ZDanteSystemConfig& config) override;

private:
    struct State;
    std::unique_ptr<State> state;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZDanteSimulatedLayer)
};
