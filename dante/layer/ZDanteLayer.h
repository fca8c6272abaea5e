#pragma once

#include "dante/layer/ZDanteLayerTypes.h"

#include <array>
#include <functional>
#include <memory>
#include <vector>

/** The layer's result codes. 0 is success; "not available" is not a failure of the network but
    the answer of a platform without Dante networking, so callers tell it apart. */
enum ZDanteResultCode : int
{
    ZDANTE_OK = 0,
    ZDANTE_ERR_NOT_AVAILABLE = -1,
    ZDANTE_ERR_FAILED = -2,
    ZDANTE_ERR_INVALID_ARGUMENT = -3,
    ZDANTE_ERR_NOT_FOUND = -4,
    ZDANTE_ERR_TIMEOUT = -5,
    ZDANTE_ERR_NOT_CONNECTED = -6,
    ZDANTE_ERR_REFUSED = -7,
    ZDANTE_ERR_MALFORMED = -8,
    ZDANTE_ERR_TOO_MANY_REQUESTS = -9,
    ZDANTE_ERR_CLOSED = -10
};

/** Routing device states, in the order a device passes them after it is opened. */
enum ZDanteDeviceState : int
{
    ZDANTE_STATE_DELETING = 0,
    ZDANTE_STATE_ERROR = 1,
    ZDANTE_STATE_RESOLVING = 2,
    ZDANTE_STATE_RESOLVED = 3,
    ZDANTE_STATE_QUERYING = 4,
    ZDANTE_STATE_QUERIED = 5,
    ZDANTE_STATE_ACTIVE = 6
};

/** Routing components; a refresh marks one stale and asks for it. */
enum ZDanteRoutingComponent : int
{
    ZDANTE_COMPONENT_PROPERTIES = 0,
    ZDANTE_COMPONENT_TX_CHANNELS = 1,
    ZDANTE_COMPONENT_TX_LABELS = 2,
    ZDANTE_COMPONENT_TX_FLOWS = 3,
    ZDANTE_COMPONENT_RX_CHANNELS = 4,
    ZDANTE_COMPONENT_RX_FLOWS = 5,
    ZDANTE_COMPONENT_PERFORMANCE = 6,
    ZDANTE_NUM_COMPONENTS = 7
};

/** ConMon channel types (the names the program shows are in its channel-type table). */
enum ZDanteConmonChannel : int
{
    ZDANTE_CHANNEL_CONTROL = 0,
    ZDANTE_CHANNEL_METERING = 1,
    ZDANTE_CHANNEL_STATUS = 2,
    ZDANTE_CHANNEL_BROADCAST = 3,
    ZDANTE_CHANNEL_LOCAL = 4,
    ZDANTE_CHANNEL_SERIAL = 5,
    ZDANTE_CHANNEL_KEEPALIVE = 6
};

/** Bits and flags the program tests. */
namespace ZDanteFlags
{
/** Routing device-changed flags: the device state changed. */
constexpr std::uint32_t deviceStateChanged = 0x100;
/** Transmit channel flags. */
constexpr std::uint32_t txEnabled = 0x1;
constexpr std::uint32_t txMuted = 0x4;
/** Receive channel flags. */
constexpr std::uint32_t rxMuted = 0x1;
/** Browse status word of a device: the device takes part in routing. */
constexpr std::uint32_t browseRoutable = 0x1;
/** Browse type mask of every node kind. */
constexpr std::uint32_t browseAllKinds = 0xFF;
/** ConMon manager event flags (bits 0 to 4). Bits 0 to 2 report the manager's own connection,
    errors and services, which the program does not act on; bit 3 says that the interfaces the
    manager offers changed, bit 4 that the system configuration (the interface in use) changed. */
constexpr std::uint32_t managerConnection = 0x01;
constexpr std::uint32_t managerError = 0x02;
constexpr std::uint32_t managerServices = 0x04;
constexpr std::uint32_t managerInterfaceList = 0x08;
constexpr std::uint32_t managerConfiguration = 0x10;
} // namespace ZDanteFlags

/** Browse node kinds; kind 0 is a device. */
enum ZDanteNodeKind : int
{
    ZDANTE_NODE_DEVICE = 0,
    ZDANTE_NODE_CHANNEL = 1,
    ZDANTE_NODE_LABEL = 2
};

/** Browse changes a node reports. */
enum ZDanteNodeChange : int
{
    ZDANTE_NODE_ADDED = 0,
    ZDANTE_NODE_MODIFIED = 1,
    ZDANTE_NODE_REMOVED = 2
};

/** The descriptors to wait on before a processing call: wait for readability on `read`, for
    writability on `write`. A backend fills it; the caller only waits and hands it back. */
struct ZDanteSocketSet
{
    std::vector<int> read;
    std::vector<int> write;
    void clear()
    {
        read.clear();
        write.clear();
    }
    bool isEmpty() const noexcept { return read.empty() && write.empty(); }
};

/** The eight bytes that say whose message class a control message belongs to. */
using ZDanteVendorID = std::array<std::uint8_t, 8>;
/** The vendor id of the network's own control messages: eight ASCII bytes. */
constexpr ZDanteVendorID ZdanteNetworkVendorID { 'A', 'u', 'd', 'i', 'n', 'a', 't', 'e' };
/** The class of the network's own control messages. */
constexpr std::uint16_t ZdanteNetworkMessageClass = 0xFFFF;

/** Send options of a control message: the values pass to the network as the program gives them. */
struct ZDanteSendOptions
{
    std::uint32_t flags = 1;
    std::uint32_t timeoutMicroseconds = 3000000;
};

/** What comes with a monitoring message besides its body: who sent it (the device's name and the
    address of the interface it sent from, first octet most significant), on which channel, and the
    class and vendor identifier that say whose message body it is. */
struct ZDanteConmonMessageHead
{
    juce::String sourceDeviceName;
    std::uint32_t sourceAddress = 0;
    std::uint16_t channelType = 0;
    std::uint16_t messageClass = 0;
    ZDanteVendorID vendor {};
    /** The body's length in bytes, as the sender gave it. */
    std::uint32_t bodyLength = 0;
};

/** One changed keep-alive subscription: the receive status and the device it is about. */
struct ZDanteSubscriptionChange
{
    std::uint16_t receiveStatus = 0;
    juce::String deviceName;
};

/** A local interface as the ConMon manager reports it. Addresses: see "Byte order" below. */
struct ZDanteLocalInterface
{
    juce::String name;
    int index = 0;
    std::array<std::uint8_t, 6> mac {};
    std::uint32_t ipv4 = 0;
};

/** The ConMon manager's system configuration: the interfaces the services use (one or two; an
    entry with an empty name is the default second entry). */
struct ZDanteSystemConfig
{
    std::vector<ZDanteLocalInterface> interfaces;
};

/** The two latency values and the frames-per-packet value of a device; 0 while the device is not
    ACTIVE. The latencies are in nanoseconds, as the routing API reports them (the engine keeps
    them in microseconds; they are set in microseconds). */
struct ZDanteLatency
{
    juce::int64 firstNanoseconds = 0;
    std::uint16_t framesPerPacket = 0;
    juce::int64 secondNanoseconds = 0;
};

/* Byte order of IPv4 addresses in the layer, fixed once: every address the layer reports or takes
   as a number has the first octet in the most significant byte (10.77.0.1 is 0x0A4D0001), the
   number form of app/ZAddressUtilities (ZipBytesToInt, ZwriteUInt32BigEndian), so that the
   identity records get their first octet first. Message bodies carry addresses in network order;
   the body builders and readers of ZDanteConmonBody convert. */

/** Texts of the clock states (0-6) and clock port states (0-10); "unknown" for any other code. */
juce::String ZgetDanteClockStateText(int code);
juce::String ZgetDantePortStateText(int code);

/** The layer over the Dante network that the program's Dante processors call.

    Threads: every callback a backend makes runs inside ZprocessSockets, on the thread that calls
    it, one at a time. Requests may be made on any thread; each writes a non-zero request id into
    the caller's slot before it returns (the slot may be null where a call says so), and its result
    comes through the result callback in a later processing call. The handles given to the
    callbacks are those the program holds.

    A backend overrides what it offers. Everything a backend leaves alone answers
    ZDANTE_ERR_NOT_AVAILABLE and hands out no handle, which is what the unavailable backend does
    throughout; the program stops at the environment, so nothing else is ever called there.
*/
class ZDanteLayer
{
public:
    using NodeChangedCallback = std::function<void(ZDanteBrowse*, ZDanteBrowseNode*, ZDanteNodeChange)>;
    using BrowseCallback = std::function<void(ZDanteBrowse*)>;
    using DeviceChangedCallback = std::function<void(ZDanteRoutingDevice*, std::uint32_t changeFlags)>;
    using RoutingResultCallback = std::function<void(ZDanteRoutingDevice*, ZDanteRequestID, ZDanteResult)>;
    using ConmonConnectCallback = std::function<void(ZDanteConmonClient*, ZDanteResult)>;
    using ConmonResultCallback = std::function<void(ZDanteConmonClient*, ZDanteRequestID, ZDanteResult)>;
    using ConmonMessageCallback = std::function<void(ZDanteConmonClient*, const ZDanteConmonMessageHead&,
                                                     const std::uint8_t* body, std::size_t length)>;
    using ConmonChangedCallback = std::function<void(ZDanteConmonClient*)>;
    using SubscriptionChangeCallback =
        std::function<void(ZDanteConmonClient*, const std::vector<ZDanteSubscriptionChange>&)>;
    using ManagerEventCallback = std::function<void(ZDanteConmonManagerClient*, std::uint32_t eventFlags)>;

    virtual ~ZDanteLayer() = default;

    /** The layer the program uses: the unavailable backend unless another was installed. */
    static ZDanteLayer& ZgetInstance();
    /** Replaces the process's layer (the test-only switch does, before Dante processing starts;
        never while any handle of the old layer is alive). Null puts the unavailable one back. */
    static void ZinstallLayer(std::unique_ptr<ZDanteLayer> layer);

    /** The error text of a result code. */
    virtual juce::String ZgetErrorText(ZDanteResult result);

    //==============================================================================================
    // Environment and sockets

    /** Makes the environment with its runtime and its second handle (both must be non-null for a
        usable environment). */
    virtual ZDanteResult ZcreateEnvironment(ZDanteEnvironment*& environment);
    virtual void ZdeleteEnvironment(ZDanteEnvironment* environment);
    virtual ZDanteRuntime* ZgetRuntime(ZDanteEnvironment* environment);
    virtual void* ZgetSecondHandle(ZDanteEnvironment* environment);

    virtual ZDanteResult ZregisterBrowseSockets(ZDanteBrowse* browse, ZDanteSocketSet& sockets);
    /** Fills the set with the runtime's descriptors; the time-out is the longest the caller should
        wait before the next processing call. */
    virtual ZDanteResult ZgetRuntimeSockets(ZDanteRuntime* runtime, ZDanteSocketSet& sockets, int& timeoutMicroseconds);
    /** Runs whatever is due; every callback of browse, routing and ConMon runs here. */
    virtual ZDanteResult ZprocessSockets(ZDanteRuntime* runtime, const ZDanteSocketSet& ready);
    /** The last socket error seen by the runtime, as a result code, and clears it. */
    virtual ZDanteResult ZtakeLastSocketError(ZDanteRuntime* runtime);

    //==============================================================================================
    // Browsing

    virtual ZDanteResult ZcreateBrowse(ZDanteEnvironment* environment, std::uint32_t typeMask, ZDanteBrowse*& browse);
    virtual ZDanteResult ZcreateBrowseConfig(ZDanteBrowseConfig*& config);
    virtual void ZsetBrowseCallbacks(ZDanteBrowseConfig* config, NodeChangedCallback nodeChanged,
                                     BrowseCallback activity, BrowseCallback socketsChanged);
    virtual ZDanteResult ZstartBrowse(ZDanteBrowse* browse, ZDanteBrowseConfig* config);
    virtual void ZstopBrowse(ZDanteBrowse* browse);
    virtual void ZdeleteBrowse(ZDanteBrowse* browse);
    virtual void ZdeleteBrowseConfig(ZDanteBrowseConfig* config);
    virtual ZDanteNodeKind ZgetNodeKind(ZDanteBrowseNode* node);
    /** The name of the node's device; empty for a node without one. */
    virtual juce::String ZgetNodeDeviceName(ZDanteBrowseNode* node);
    /** The first status word of the node's device (bit 0: ZDanteFlags::browseRoutable). */
    virtual std::uint32_t ZgetNodeDeviceStatus(ZDanteBrowseNode* node);

    //==============================================================================================
    // Routing

    virtual ZDanteResult ZcreateRoutingDeviceSet(ZDanteEnvironment* environment, ZDanteRoutingDeviceSet*& devices);
    virtual ZDanteResult ZsetRoutingRequestLimit(ZDanteRoutingDeviceSet* devices, int limit);
    virtual void dr_devices_delete(ZDanteRoutingDeviceSet* devices);

    virtual ZDanteResult ZopenRoutingDevice(ZDanteRoutingDeviceSet* devices, const juce::String& name,
                                            ZDanteRoutingDevice*& device);
    virtual void ZsetDeviceChangedCallback(ZDanteRoutingDevice* device, DeviceChangedCallback callback);
    virtual ZDanteDeviceState ZgetDeviceState(ZDanteRoutingDevice* device);
    virtual juce::String ZgetDeviceName(ZDanteRoutingDevice* device);
    /** What the device says to do about its ERROR state; empty when nothing. */
    virtual juce::String ZgetDeviceErrorAction(ZDanteRoutingDevice* device);
    /** Closes the handle; it is invalid afterwards. */
    virtual void dr_device_close(ZDanteRoutingDevice* device);
    virtual ZDanteResult dr_device_ping(ZDanteRoutingDevice* device, RoutingResultCallback callback,
                                        ZDanteRequestID* requestSlot);
    virtual ZDanteResult ZqueryCapabilities(ZDanteRoutingDevice* device, RoutingResultCallback callback,
                                            ZDanteRequestID* requestSlot);
    virtual ZDanteResult ZmarkComponentStale(ZDanteRoutingDevice* device, ZDanteRoutingComponent component);
    virtual ZDanteResult ZupdateComponent(ZDanteRoutingDevice* device, RoutingResultCallback callback,
                                          ZDanteRequestID* requestSlot, ZDanteRoutingComponent component);
    /** The device's channels; the handles stay valid until the device is closed. */
    virtual ZDanteResult ZgetTransmitChannels(ZDanteRoutingDevice* device, std::vector<ZDanteTxChannel*>& channels);
    virtual ZDanteResult ZgetReceiveChannels(ZDanteRoutingDevice* device, std::vector<ZDanteRxChannel*>& channels);
    virtual juce::String ZgetTxChannelName(ZDanteTxChannel* channel);
    virtual std::uint32_t ZgetTxChannelFlags(ZDanteTxChannel* channel);
    virtual std::int32_t ZgetTxChannelSamplingRate(ZDanteTxChannel* channel);
    virtual juce::StringArray ZgetTxChannelLabels(ZDanteTxChannel* channel);
    virtual juce::String ZgetRxChannelName(ZDanteRxChannel* channel);
    /** "transmit channel@transmit device", empty when not subscribed. */
    virtual juce::String ZgetRxChannelSubscription(ZDanteRxChannel* channel);
    virtual std::uint32_t ZgetRxChannelFlags(ZDanteRxChannel* channel);
    virtual std::int32_t ZgetRxChannelSamplingRate(ZDanteRxChannel* channel);
    virtual ZDanteResult ZsetTxChannelEnabled(ZDanteTxChannel* channel, bool enabled, RoutingResultCallback callback,
                                              ZDanteRequestID* requestSlot);
    virtual ZDanteResult ZsetTxChannelMuted(ZDanteTxChannel* channel, bool muted, RoutingResultCallback callback,
                                            ZDanteRequestID* requestSlot);
    virtual ZDanteResult ZsetRxChannelMuted(ZDanteRxChannel* channel, bool muted, RoutingResultCallback callback,
                                            ZDanteRequestID* requestSlot);
    virtual ZDanteResult dr_rxchannel_set_name(ZDanteRxChannel* channel, const juce::String& name,
                                               RoutingResultCallback callback, ZDanteRequestID* requestSlot);
    /** Empty texts unsubscribe. */
    virtual ZDanteResult dr_rxchannel_subscribe(ZDanteRxChannel* channel, const juce::String& txChannel,
                                                const juce::String& txDevice, RoutingResultCallback callback,
                                                ZDanteRequestID* requestSlot);
    virtual ZDanteResult ZremoveTxLabel(ZDanteTxChannel* channel, const juce::String& label,
                                        RoutingResultCallback callback, ZDanteRequestID* requestSlot);
    virtual ZDanteResult ZaddTxLabel(ZDanteTxChannel* channel, const juce::String& label, int addFlags,
                                     RoutingResultCallback callback, ZDanteRequestID* requestSlot);
    virtual ZDanteResult dr_device_set_unicast_performance_us(ZDanteRoutingDevice* device,
                                                              std::uint32_t latencyMicroseconds,
                                                              std::uint16_t framesPerPacket,
                                                              RoutingResultCallback callback,
                                                              ZDanteRequestID* requestSlot);
    /** Renames the device and closes the handle (invalid afterwards, also on an error). */
    virtual ZDanteResult ZrenameDeviceAndClose(ZDanteRoutingDevice* device, const juce::String& newName);
    virtual ZDanteLatency ZgetDeviceLatency(ZDanteRoutingDevice* device);

    //==============================================================================================
    // ConMon client

    virtual ZDanteResult ZcreateConmonClient(const juce::String& name, ZDanteConmonClient*& client);
    virtual void ZdeleteConmonClient(ZDanteConmonClient* client);
    virtual ZDanteResult ZbindConmonClient(ZDanteConmonClient* client, ZDanteEnvironment* environment);
    virtual ZDanteResult ZsetConmonRequestLimit(ZDanteConmonClient* client, int limit);
    virtual ZDanteResult ZconnectConmonClient(ZDanteConmonClient* client, ConmonConnectCallback callback);
    /** The server the client is connected to; empty when not connected. */
    virtual juce::String ZgetConmonServerName(ZDanteConmonClient* client);
    virtual juce::String ZgetConmonLocalServerName(ZDanteConmonClient* client);
    /** Registers for a monitoring channel; the request slot may be null. */
    virtual ZDanteResult conmon_client_register_monitoring_messages(ZDanteConmonClient* client,
                                                                    ConmonResultCallback result,
                                                                    ZDanteRequestID* requestSlot,
                                                                    ZDanteConmonChannel channel, int direction,
                                                                    ConmonMessageCallback messages);
    virtual ZDanteResult conmon_client_subscribe_global(ZDanteConmonClient* client, ConmonResultCallback result,
                                                        ZDanteRequestID* requestSlot, ZDanteConmonChannel channel);
    virtual void ZsetNetworksChangedCallback(ZDanteConmonClient* client, ConmonChangedCallback callback);
    virtual void ZsetLocalNameChangedCallback(ZDanteConmonClient* client, ConmonChangedCallback callback);
    virtual void ZsetDnsDomainChangedCallback(ZDanteConmonClient* client, ConmonChangedCallback callback);
    virtual void ZsetSubscriptionChangeCallback(ZDanteConmonClient* client, SubscriptionChangeCallback callback);
    virtual ZDanteResult conmon_client_subscribe(ZDanteConmonClient* client, ConmonResultCallback result,
                                                 ZDanteRequestID* requestSlot, ZDanteConmonChannel channel,
                                                 const juce::String& deviceName);
    virtual ZDanteResult conmon_client_unsubscribe(ZDanteConmonClient* client, ConmonResultCallback result,
                                                   ZDanteRequestID* requestSlot, ZDanteConmonChannel channel,
                                                   const juce::String& deviceName);
    /** Sends a body built by the builders of ZDanteConmonBody to the named device. */
    virtual ZDanteResult conmon_client_send_control_message(ZDanteConmonClient* client, ConmonResultCallback result,
                                                            ZDanteRequestID* requestSlot,
                                                            const juce::String& deviceName, std::uint16_t messageClass,
                                                            const ZDanteVendorID& vendor, const std::uint8_t* body,
                                                            std::size_t length, const ZDanteSendOptions& options);

    //==============================================================================================
    // ConMon manager (system configuration) client

    virtual ZDanteResult ZcreateManagerClient(ZDanteEnvironment* environment, ZDanteConmonManagerClient*& client);
    virtual void ZdeleteManagerClient(ZDanteConmonManagerClient* client);
    virtual ZDanteResult cmm_client_init(ZDanteConmonManagerClient* client, const juce::String& name);
    virtual ZDanteResult ZbindManagerClient(ZDanteConmonManagerClient* client, ZDanteEnvironment* environment);
    virtual void ZsetManagerEventCallback(ZDanteConmonManagerClient* client, ManagerEventCallback callback);
    virtual ZDanteResult ZstartManagerClient(ZDanteConmonManagerClient* client);
    virtual std::vector<ZDanteLocalInterface> ZgetAvailableInterfaces(ZDanteConmonManagerClient* client);
    virtual ZDanteSystemConfig ZgetCurrentConfig(ZDanteConmonManagerClient* client);
    /** The client's configuration buffer, for filling and passing to cmm_client_set_system_config;
        null without a client. */
    virtual ZDanteSystemConfig* ZgetConfigBuffer(ZDanteConmonManagerClient* client);
    virtual ZDanteResult cmm_client_set_system_config(ZDanteConmonManagerClient* client, std::uint32_t requestFlags,
                                                      const ZDanteSystemConfig& config);
};
