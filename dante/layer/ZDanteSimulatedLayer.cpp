#include "dante/layer/ZDanteSimulatedLayer.h"

#include "platform/ZCriticalSection.h"
#include "platform/ZPlatformTime.h"

#include <algorithm>
#include <deque>
#include <map>
#include <set>

// The handle types of the layer, as the simulation makes them. Handles live until the layer goes.

class ZDanteRuntime
{
};

class ZDanteEnvironment
{
public:
    ZDanteRuntime runtime;
    int secondHandle = 0;
    bool deleted = false;
};

class ZDanteBrowseConfig
{
public:
    ZDanteLayer::NodeChangedCallback nodeChanged;
    ZDanteLayer::BrowseCallback activity;
    ZDanteLayer::BrowseCallback socketsChanged;
};

class ZDanteBrowse
{
public:
    std::uint32_t typeMask = 0;
    bool started = false;
    ZDanteBrowseConfig callbacks;
};

class ZDanteBrowseNode
{
public:
    juce::String deviceName;
    std::uint32_t status = 0;
    ZDanteNodeKind kind = ZDANTE_NODE_DEVICE;
};

class ZDanteRoutingDeviceSet
{
public:
    int requestLimit = 0;
    bool deleted = false;
};

class ZDanteTxChannel
{
public:
    ZDanteRoutingDevice* device = nullptr;
    int index = 0;
};

class ZDanteRxChannel
{
public:
    ZDanteRoutingDevice* device = nullptr;
    int index = 0;
};

class ZDanteRoutingDevice
{
public:
    juce::String name;
    ZDanteDeviceState state = ZDANTE_STATE_RESOLVING;
    bool closed = false;
    ZDanteLayer::DeviceChangedCallback changed;
    std::vector<std::unique_ptr<ZDanteTxChannel>> transmit;
    std::vector<std::unique_ptr<ZDanteRxChannel>> receive;
};

class ZDanteConmonClient
{
public:
    juce::String name;
    bool bound = false;
    bool connected = false;
    int requestLimit = 0;
    std::map<int, ZDanteLayer::ConmonMessageCallback> channelHandlers;
    /** The devices whose keep-alive channel the client subscribed. */
    std::set<juce::String> keepAlive;
    ZDanteLayer::SubscriptionChangeCallback subscriptionChanged;
    ZDanteLayer::ConmonChangedCallback networksChanged, localNameChanged, dnsDomainChanged;
};

class ZDanteConmonManagerClient
{
public:
    juce::String name;
    bool started = false;
    ZDanteLayer::ManagerEventCallback event;
    ZDanteSystemConfig current;
    ZDanteSystemConfig buffer;
};

namespace
{
using SimulatedEvent = std::function<void()>;

struct DueEvent
{
    juce::int64 due = 0;
    juce::uint64 order = 0;
    SimulatedEvent run;
};

/** The delivery of a request's result to the caller's callback, if it gave one, with the handle
    the request was about. */
template <typename Handle, typename Callback>
auto answerTo(Handle* handle, Callback callback)
{
    return [handle, callback = std::move(callback)](ZDanteRequestID id, ZDanteResult result)
    {
        if (callback)
            callback(handle, id, result);
    };
}
} // namespace

struct ZDanteSimulatedLayer::State : private juce::Thread
{
    State() : juce::Thread("Dante Simulator Wake")
    {
        wakeSocket.bindToPort(0, "127.0.0.1");
        startThread();
    }

    ~State() override
    {
        signalThreadShouldExit();
        wakeEvent.signal();
        stopThread(5000);
    }

    // Everything below is guarded by `lock`; events and callbacks run outside it.
    mutable ZCriticalSection lock;
    ZDanteSimulatedNetwork network;
    int latencyMilliseconds = 0;
    std::map<ZDanteSimulatedRequest, ZDanteSimulatedFault> faults;
    std::vector<DueEvent> events;
    juce::uint64 nextOrder = 0;
    ZDanteRequestID lastRequestId = 0;
    bool wakePending = false;
    std::vector<std::pair<juce::String, ZDanteConmonBody::Bytes>> controlMessages;
    juce::String localName { "Simulated Local Server" };
    static constexpr std::size_t maxRequestTimes = 4096;
    std::vector<juce::int64> requestTimes;
    juce::String dnsDomain;
    std::map<juce::String, int> manufacturerAnswersToDrop;
    std::map<juce::String, std::uint16_t> receiveStatus;

    std::vector<std::unique_ptr<ZDanteEnvironment>> environments;
    std::vector<std::unique_ptr<ZDanteBrowse>> browses;
    std::vector<std::unique_ptr<ZDanteBrowseConfig>> configs;
    std::vector<std::unique_ptr<ZDanteBrowseNode>> nodes;
    std::vector<std::unique_ptr<ZDanteRoutingDeviceSet>> deviceSets;
    std::vector<std::unique_ptr<ZDanteRoutingDevice>> routingDevices;
    std::vector<std::unique_ptr<ZDanteConmonClient>> conmonClients;
    std::vector<std::unique_ptr<ZDanteConmonManagerClient>> managerClients;

    std::atomic<juce::Thread::ThreadID> processingThread { nullptr };
    juce::DatagramSocket wakeSocket { false };
    juce::WaitableEvent wakeEvent;

    ZDanteSimulatedFault faultOf(ZDanteSimulatedRequest request) const
    {
        const auto found = faults.find(request);
        return found != faults.end() ? found->second : ZDanteSimulatedFault::none;
    }

    /** Queues an event `delay` ms from now; the wake thread makes the descriptor readable then. */
    void queue(SimulatedEvent run, int delay)
    {
        {
            const ZScopedLock guard(lock);
            events.push_back({ ZmonotonicMilliseconds() + juce::jmax(0, delay), nextOrder++, std::move(run) });
        }
        wakeEvent.signal();
    }

    /** A request: an id into the slot now, its result (or none, or an error) after the latency. */
    ZDanteResult request(ZDanteSimulatedRequest kind, ZDanteRequestID* slot,
                         std::function<void(ZDanteRequestID, ZDanteResult)> deliver,
                         std::function<ZDanteResult()> effect = {})
    {
        ZDanteRequestID id;
        ZDanteSimulatedFault fault;
        int delay;
        {
            const ZScopedLock guard(lock);
            if (++lastRequestId == 0)
                ++lastRequestId;
            id = lastRequestId;
            fault = faultOf(kind);
            delay = latencyMilliseconds;
            if (requestTimes.size() >= maxRequestTimes)
                requestTimes.erase(requestTimes.begin());
            requestTimes.push_back(ZmonotonicMilliseconds());
        }
        if (slot != nullptr)
            *slot = id;
        if (fault == ZDanteSimulatedFault::noAnswer)
            return ZDANTE_OK;
        queue(
            [id, fault, deliver = std::move(deliver), effect = std::move(effect)]
            {
                auto result = fault == ZDanteSimulatedFault::error ? (ZDanteResult) ZDANTE_ERR_REFUSED : ZDANTE_OK;
                if (result == ZDANTE_OK && effect)
                    result = effect();
                if (deliver)
                    deliver(id, result);
            },
            delay);
        return ZDANTE_OK;
    }

    /** A request about one open device, answered by whether the device is still there. */
    ZDanteResult deviceRequest(ZDanteSimulatedRequest kind, ZDanteRoutingDevice* device, RoutingResultCallback callback,
                               ZDanteRequestID* slot, ZDanteResult whenGone)
    {
        return request(
            kind, slot,
            answerTo(device, callback),
            [this, device, whenGone]
            {
                const ZScopedLock guard(lock);
                return deviceOf(device) != nullptr ? (ZDanteResult) ZDANTE_OK : whenGone;
            });
    }

    /** Sends one monitoring message from a device to every client registered for the channel. */
    void sendMonitoring(const juce::String& deviceName, ZDanteConmonChannel channel, ZDanteConmonBody::Bytes body)
    {
        std::vector<std::pair<ZDanteConmonClient*, ZDanteLayer::ConmonMessageCallback>> receivers;
        {
            const ZScopedLock guard(lock);
            for (auto& client : conmonClients)
                if (client->connected)
                    if (const auto handler = client->channelHandlers.find(channel);
                        handler != client->channelHandlers.end())
                        receivers.emplace_back(client.get(), handler->second);
        }
        ZDanteConmonMessageHead head;
        head.sourceDeviceName = deviceName;
        head.channelType = (std::uint16_t) channel;
        head.messageClass = ZdanteNetworkMessageClass;
        head.vendor = ZdanteNetworkVendorID;
        head.bodyLength = (std::uint32_t) body.size();
        {
            const ZScopedLock guard(lock);
            if (const auto* device = network.ZfindDevice(deviceName))
                head.sourceAddress = device->interfaces[0].entry.address;
        }
        for (auto& [client, handler] : receivers)
            handler(client, head, body.data(), body.size());
    }

    /** Tells every connected client that a local setting changed, through the callback `which`
        picks; the calls run in a later processing call, as the network's own would. */
    void tellConnectedClients(ZDanteLayer::ConmonChangedCallback ZDanteConmonClient::*which)
    {
        queue(
            [this, which]
            {
                std::vector<std::pair<ZDanteConmonClient*, ZDanteLayer::ConmonChangedCallback>> receivers;
                {
                    const ZScopedLock guard(lock);
                    for (auto& client : conmonClients)
                        if (client->connected && client.get()->*which)
                            receivers.emplace_back(client.get(), client.get()->*which);
                }
                for (auto& [client, callback] : receivers)
                    callback(client);
            },
            0);
    }

    /** An event of the ConMon manager to its client, in a later processing call. */
    void tellManager(ZDanteConmonManagerClient* client, std::uint32_t flags)
    {
        queue(
            [this, client, flags]
            {
                ZDanteLayer::ManagerEventCallback event;
                {
                    const ZScopedLock guard(lock);
                    if (client->started)
                        event = client->event;
                }
                if (event)
                    event(client, flags);
            },
            0);
    }

    /** What a device does with a control message it accepted; the result the sender gets. */
    static ZDanteResult applyControl(ZDanteSimulatedNetwork::Device& device, const ZDanteConmonBody::ControlRequest& c)
    {
        if (c.isQuery)
            return ZDANTE_OK;
        auto setValue = [&c](ZDanteConmonBody::ValuesStatus& values)
        {
            if (! c.set)
                return (ZDanteResult) ZDANTE_OK;
            const auto& supported = values.supported;
            if (! supported.empty()
                && std::find(supported.begin(), supported.end(), (juce::int64) c.value) == supported.end())
                return (ZDanteResult) ZDANTE_ERR_REFUSED;
            values.current = (juce::int64) c.value;
            return (ZDanteResult) ZDANTE_OK;
        };
        switch (c.head.type)
        {
            case ZDANTE_MSG_SRATE_CONTROL:
                return setValue(device.samplingRates);
            case ZDANTE_MSG_ENC_CONTROL:
                return setValue(device.encodings);
            case ZDANTE_MSG_CLOCKING_CONTROL:
                // The first clocking value is the follower-only flags word; bit 0 is the flag.
                if ((c.clockingFlags & 0x1) != 0)
                    device.clocking.firstValue =
                        c.followerOnly ? (device.clocking.firstValue | 1) : (device.clocking.firstValue & ~1);
                if ((c.clockingFlags & 0x2) != 0)
                    device.clocking.preferredLeader = c.preferredLeader != 0;
                return ZDANTE_OK;
            case ZDANTE_MSG_INTERFACE_QUERY:
            {
                if (c.interfaceMode == 0)
                    return ZDANTE_OK;
                if (c.interfaceNumber >= device.interfaceCount || c.interfaceMode > 2)
                    return ZDANTE_ERR_REFUSED;
                auto& entry = device.interfaces[(std::size_t) c.interfaceNumber].entry;
                if (c.interfaceMode == 1)
                {
                    entry.flags = (std::uint16_t)(entry.flags | 0x2);
                    entry.address = c.address;
                    entry.mask = c.mask;
                    entry.dnsServer = c.dnsServer;
                    entry.gateway = c.gateway;
                }
                else
                    entry.flags = (std::uint16_t)(entry.flags & ~0x2);
                return ZDANTE_OK;
            }
            case ZDANTE_MSG_IFSTATS_QUERY:
                if (c.set)
                    for (auto& interface : device.interfaces)
                        interface.statistics.txErrors = interface.statistics.rxErrors = 0;
                return ZDANTE_OK;
            default:
                // A reset and an identify request leave nothing in the model that a status shows.
                return ZDANTE_OK;
        }
    }

    void browseEvent(const juce::String& deviceName, ZDanteNodeChange change, ZDanteNodeKind kind = ZDANTE_NODE_DEVICE)
    {
        queue(
            [this, deviceName, change, kind]
            {
                std::vector<ZDanteBrowse*> started;
                ZDanteBrowseNode* node = nullptr;
                {
                    const ZScopedLock guard(lock);
                    auto made = std::make_unique<ZDanteBrowseNode>();
                    made->deviceName = deviceName;
                    const auto* device = network.ZfindDevice(deviceName);
                    made->status = device != nullptr && device->routable ? ZDanteFlags::browseRoutable : 0;
                    made->kind = kind;
                    node = made.get();
                    nodes.push_back(std::move(made));
                    for (auto& browse : browses)
                        if (browse->started)
                            started.push_back(browse.get());
                }
                for (auto* browse : started)
                {
                    if (browse->callbacks.activity)
                        browse->callbacks.activity(browse);
                    if (browse->callbacks.nodeChanged)
                        browse->callbacks.nodeChanged(browse, node, change);
                }
            },
            0);
    }

    /** The routing states after an open, one per latency, each told to the device-changed callback. */
    void advanceRoutingState(ZDanteRoutingDevice* device)
    {
        int delay;
        {
            const ZScopedLock guard(lock);
            delay = latencyMilliseconds;
        }
        queue(
            [this, device]
            {
                ZDanteLayer::DeviceChangedCallback changed;
                {
                    const ZScopedLock guard(lock);
                    if (device->closed || device->state >= ZDANTE_STATE_ACTIVE
                        || network.ZfindDevice(device->name) == nullptr)
                        return;
                    device->state = (ZDanteDeviceState) (device->state + 1);
                    changed = device->changed;
                }
                if (changed)
                    changed(device, ZDanteFlags::deviceStateChanged);
                advanceRoutingState(device);
            },
            delay);
    }

    static ZDanteConmonBody::Bytes interfaceStatusOf(const ZDanteSimulatedNetwork::Device& device)
    {
        std::vector<ZDanteConmonBody::InterfaceEntry> entries;
        for (int i = 0; i < juce::jlimit(0, ZDanteSimulatedNetwork::maxInterfaces, device.interfaceCount); ++i)
            entries.push_back(device.interfaces[(std::size_t) i].entry);
        return ZDanteConmonBody::ZbuildInterfaceStatus(entries);
    }

    static ZDanteConmonBody::Bytes statisticsOf(const ZDanteSimulatedNetwork::Device& device)
    {
        std::vector<ZDanteConmonBody::InterfaceStatistics> entries;
        for (int i = 0; i < juce::jlimit(0, ZDanteSimulatedNetwork::maxInterfaces, device.interfaceCount); ++i)
            entries.push_back(device.interfaces[(std::size_t) i].statistics);
        return ZDanteConmonBody::ZbuildInterfaceStatistics(entries);
    }

    /** Every status a device can report, by the control or query type that asks for it. */
    static std::vector<std::pair<std::uint16_t, ZDanteConmonBody::Bytes>>
    statusesOf(const ZDanteSimulatedNetwork::Device& device)
    {
        return {
            { ZDANTE_MSG_INTERFACE_QUERY, interfaceStatusOf(device) },
            { ZDANTE_MSG_IFSTATS_QUERY, statisticsOf(device) },
            { ZDANTE_MSG_VERSIONS_QUERY, ZDanteConmonBody::ZbuildVersionsStatus(device.versions) },
            { ZDANTE_MSG_SRATE_CONTROL, ZDanteConmonBody::ZbuildSamplingRateStatus(device.samplingRates) },
            { ZDANTE_MSG_ENC_CONTROL, ZDanteConmonBody::ZbuildEncodingStatus(device.encodings) },
            { ZDANTE_MSG_CLOCKING_CONTROL, ZDanteConmonBody::ZbuildClockingStatus(device.clocking) },
            { ZDANTE_MSG_MANF_VERSIONS_QUERY, ZDanteConmonBody::ZbuildManufacturerStatus(device.manufacturer) },
        };
    }

    /** The status a device answers a control message of the type with, as it is now; empty when
        the type asks for none or the answer is dropped on purpose. Called under the lock. */
    ZDanteConmonBody::Bytes answerOf(const juce::String& deviceName, std::uint16_t type)
    {
        const auto* device = network.ZfindDevice(deviceName);
        if (device == nullptr)
            return {};
        if (type == ZDANTE_MSG_MANF_VERSIONS_QUERY)
            if (auto drops = manufacturerAnswersToDrop.find(deviceName);
                drops != manufacturerAnswersToDrop.end() && drops->second > 0)
            {
                --drops->second;
                return {};
            }
        for (auto& [asked, body] : statusesOf(*device))
            if (asked == type)
                return body;
        return {};
    }

    /** Tells the clients that subscribed the device's keep-alive channel its receive status. */
    void tellKeepAlive(const juce::String& deviceName)
    {
        queue(
            [this, deviceName]
            {
                std::vector<std::pair<ZDanteConmonClient*, ZDanteLayer::SubscriptionChangeCallback>> receivers;
                ZDanteSubscriptionChange change;
                {
                    const ZScopedLock guard(lock);
                    change.deviceName = deviceName;
                    change.receiveStatus = receiveStatus[deviceName];
                    for (auto& client : conmonClients)
                        if (client->connected && client->subscriptionChanged && client->keepAlive.count(deviceName) > 0)
                            receivers.emplace_back(client.get(), client->subscriptionChanged);
                }
                for (auto& [client, callback] : receivers)
                    callback(client, { change });
            },
            0);
    }

    ZDanteResult keepAliveRequest(ZDanteConmonClient* client, ZDanteLayer::ConmonResultCallback result,
                                  ZDanteRequestID* slot, const juce::String& deviceName, bool subscribe)
    {
        if (client == nullptr)
            return ZDANTE_ERR_INVALID_ARGUMENT;
        return request(
            ZDanteSimulatedRequest::keepAliveSubscribe, slot,
            [this, client, result, deviceName, subscribe](ZDanteRequestID id, ZDanteResult answer)
            {
                if (result)
                    result(client, id, answer);
                if (answer == ZDANTE_OK && subscribe)
                    tellKeepAlive(deviceName);
            },
            [this, client, deviceName, subscribe]
            {
                const ZScopedLock guard(lock);
                if (! client->connected)
                    return (ZDanteResult) ZDANTE_ERR_NOT_CONNECTED;
                if (subscribe && network.ZfindDevice(deviceName) == nullptr)
                    return (ZDanteResult) ZDANTE_ERR_NOT_FOUND;
                if (subscribe)
                    client->keepAlive.insert(deviceName);
                else
                    client->keepAlive.erase(deviceName);
                return (ZDanteResult) ZDANTE_OK;
            });
    }

    ZDanteSimulatedNetwork::Device* deviceOf(ZDanteRoutingDevice* device)
    {
        return device == nullptr || device->closed ? nullptr : network.ZfindDevice(device->name);
    }

    ZDanteSimulatedNetwork::TransmitChannel* channelOf(ZDanteTxChannel* channel)
    {
        auto* device = channel != nullptr ? deviceOf(channel->device) : nullptr;
        if (device == nullptr || channel->index >= (int) device->transmit.size())
            return nullptr;
        return &device->transmit[(std::size_t) channel->index];
    }

    ZDanteSimulatedNetwork::ReceiveChannel* channelOf(ZDanteRxChannel* channel)
    {
        auto* device = channel != nullptr ? deviceOf(channel->device) : nullptr;
        if (device == nullptr || channel->index >= (int) device->receive.size())
            return nullptr;
        return &device->receive[(std::size_t) channel->index];
    }

    /** A routing request whose effect changes a transmit or receive channel under the lock. */
    template <typename Channel, typename Change>
    ZDanteResult channelRequest(ZDanteSimulatedRequest kind, Channel* channel,
                                ZDanteLayer::RoutingResultCallback callback, ZDanteRequestID* slot, Change change)
    {
        if (channel == nullptr)
            return ZDANTE_ERR_INVALID_ARGUMENT;
        auto* device = channel->device;
        return request(
            kind, slot,
            answerTo(device, callback),
            [this, channel, change]
            {
                const ZScopedLock guard(lock);
                auto* target = channelOf(channel);
                if (target == nullptr)
                    return (ZDanteResult) ZDANTE_ERR_CLOSED;
                change(*target);
                return (ZDanteResult) ZDANTE_OK;
            });
    }

    /** The callback, followed after a result without error by the change message with which the
        channel's device reports its own new state. */
    template <typename Channel>
    ZDanteLayer::RoutingResultCallback announcing(Channel* channel, ZDanteLayer::RoutingResultCallback callback,
                                                  std::uint16_t type)
    {
        auto* device = channel != nullptr ? channel->device : nullptr;
        return [this, device, callback = std::move(callback), type](ZDanteRoutingDevice* d, ZDanteRequestID id,
                                                                    ZDanteResult result)
        {
            if (callback)
                callback(d, id, result);
            if (result == ZDANTE_OK && device != nullptr)
                sendMonitoring(device->name, ZDANTE_CHANNEL_STATUS, ZDanteConmonBody::ZbuildQuery(type));
        };
    }

    /** The device's channel handles, one per simulated channel, made on first use and kept. */
    template <typename Handle>
    static ZDanteResult channelHandles(ZDanteRoutingDevice* device, std::vector<std::unique_ptr<Handle>>* handles,
                                       std::size_t count, bool open, std::vector<Handle*>& channels)
    {
        channels.clear();
        if (! open)
            return ZDANTE_ERR_CLOSED;
        while (handles->size() < count)
        {
            handles->push_back(std::make_unique<Handle>());
            handles->back()->device = device;
            handles->back()->index = (int) handles->size() - 1;
        }
        for (std::size_t i = 0; i < count; ++i)
            channels.push_back((*handles)[i].get());
        return ZDANTE_OK;
    }

private:
    void run() override
    {
        while (! threadShouldExit())
        {
            juce::int64 wait = 1000;
            bool due = false;
            {
                const ZScopedLock guard(lock);
                const auto now = ZmonotonicMilliseconds();
                for (const auto& event : events)
                {
                    if (event.due <= now)
                        due = true;
                    else
                        wait = juce::jmin(wait, event.due - now);
                }
                if (due && ! wakePending)
                    wakePending = true;
                else
                    due = false;
            }
            if (due)
                wakeSocket.write("127.0.0.1", wakeSocket.getBoundPort(), "!", 1);
            wakeEvent.wait((int) juce::jmax<juce::int64>(1, wait));
        }
    }
};

//==================================================================================================

ZDanteSimulatedLayer::ZDanteSimulatedLayer(ZDanteSimulatedNetwork network) : state(std::make_unique<State>())
{
    state->network = std::move(network);
}

ZDanteSimulatedLayer::~ZDanteSimulatedLayer() = default;

void ZDanteSimulatedLayer::ZsetReplyLatency(int milliseconds)
{
    const ZScopedLock guard(state->lock);
    state->latencyMilliseconds = juce::jmax(0, milliseconds);
}

void ZDanteSimulatedLayer::ZsetFault(ZDanteSimulatedRequest request, ZDanteSimulatedFault fault)
{
    const ZScopedLock guard(state->lock);
    state->faults[request] = fault;
}

namespace
{
/** The routing change messages a device sends when its channels or latency change. */
std::vector<ZDanteConmonMessageType> routingChangesBetween(const ZDanteSimulatedNetwork::Device& before,
                                                           const ZDanteSimulatedNetwork::Device& after)
{
    const auto sameTransmit =
        [](const ZDanteSimulatedNetwork::TransmitChannel& a, const ZDanteSimulatedNetwork::TransmitChannel& b)
    { return a.name == b.name && a.enabled == b.enabled && a.muted == b.muted && a.samplingRate == b.samplingRate; };
    const auto sameReceive =
        [](const ZDanteSimulatedNetwork::ReceiveChannel& a, const ZDanteSimulatedNetwork::ReceiveChannel& b)
    {
        return a.name == b.name && a.subscription == b.subscription && a.muted == b.muted
            && a.samplingRate == b.samplingRate;
    };
    const auto sameLabels = [](const ZDanteSimulatedNetwork::TransmitChannel& a,
                               const ZDanteSimulatedNetwork::TransmitChannel& b) { return a.labels == b.labels; };

    std::vector<ZDanteConmonMessageType> types;
    if (! std::equal(before.transmit.begin(), before.transmit.end(), after.transmit.begin(), after.transmit.end(),
                     sameTransmit))
        types.push_back(ZDANTE_MSG_TX_CHANNEL_CHANGE);
    if (! std::equal(before.transmit.begin(), before.transmit.end(), after.transmit.begin(), after.transmit.end(),
                     sameLabels))
        types.push_back(ZDANTE_MSG_TX_LABEL_CHANGE);
    if (! std::equal(before.receive.begin(), before.receive.end(), after.receive.begin(), after.receive.end(),
                     sameReceive))
        types.push_back(ZDANTE_MSG_RX_CHANNEL_CHANGE);
    if (before.latency.firstNanoseconds != after.latency.firstNanoseconds
        || before.latency.framesPerPacket != after.latency.framesPerPacket
        || before.latency.secondNanoseconds != after.latency.secondNanoseconds)
        types.push_back(ZDANTE_MSG_PROPERTY_CHANGE);
    return types;
}
} // namespace

void ZDanteSimulatedLayer::ZputDevice(const ZDanteSimulatedNetwork::Device& device)
{
    bool known;
    std::vector<ZDanteConmonBody::Bytes> changed;
    {
        const ZScopedLock guard(state->lock);
        auto* existing = state->network.ZfindDevice(device.name);
        known = existing != nullptr;
        if (known)
        {
            // A device reports by itself each status that a change made different.
            const auto before = State::statusesOf(*existing);
            const auto after = State::statusesOf(device);
            for (std::size_t i = 0; i < after.size(); ++i)
                if (before[i].second != after[i].second)
                    changed.push_back(after[i].second);
            // Changes of the routing side are announced as a device announces them, so that the
            // engine reads the channels (and the latency) again.
            for (const auto type : routingChangesBetween(*existing, device))
                changed.push_back(ZDanteConmonBody::ZbuildQuery(type));
            *existing = device;
        }
        else
            state->network.devices.push_back(device);
    }
    if (! known)
    {
        state->browseEvent(device.name, ZDANTE_NODE_ADDED);
        return;
    }
    auto* s = state.get();
    const auto name = device.name;
    state->queue(
        [s, name, changed]
        {
            for (const auto& body : changed)
                s->sendMonitoring(name, ZDANTE_CHANNEL_STATUS, body);
        },
        0);
}

void ZDanteSimulatedLayer::ZannounceNode(const juce::String& name, ZDanteNodeKind kind, ZDanteNodeChange change)
{
    state->browseEvent(name, change, kind);
}

void ZDanteSimulatedLayer::ZsendMonitoringMessage(const juce::String& name, ZDanteConmonBody::Bytes body)
{
    auto* s = state.get();
    state->queue([s, name, body] { s->sendMonitoring(name, ZDANTE_CHANNEL_STATUS, body); }, 0);
}

void ZDanteSimulatedLayer::ZsetKeepAliveStatus(const juce::String& name, std::uint16_t receiveStatus)
{
    {
        const ZScopedLock guard(state->lock);
        state->receiveStatus[name] = receiveStatus;
    }
    state->tellKeepAlive(name);
}

void ZDanteSimulatedLayer::ZdropManufacturerAnswers(const juce::String& name, int count)
{
    const ZScopedLock guard(state->lock);
    state->manufacturerAnswersToDrop[name] = juce::jmax(0, count);
}

void ZDanteSimulatedLayer::ZremoveDevice(const juce::String& name)
{
    {
        const ZScopedLock guard(state->lock);
        auto& devices = state->network.devices;
        const auto before = devices.size();
        devices.erase(std::remove_if(devices.begin(), devices.end(), [&](const auto& d) { return d.name == name; }),
                      devices.end());
        if (devices.size() == before)
            return;
    }
    state->browseEvent(name, ZDANTE_NODE_REMOVED);
}

ZDanteSimulatedNetwork::Device ZDanteSimulatedLayer::ZgetDevice(const juce::String& name) const
{
    const ZScopedLock guard(state->lock);
    const auto* device = state->network.ZfindDevice(name);
    return device != nullptr ? *device : ZDanteSimulatedNetwork::Device {};
}

void ZDanteSimulatedLayer::ZsetLocalInterfaces(std::vector<ZDanteLocalInterface> interfaces)
{
    {
        const ZScopedLock guard(state->lock);
        state->network.localInterfaces = std::move(interfaces);
        for (auto& manager : state->managerClients)
            if (manager->started)
                state->tellManager(manager.get(), ZDanteFlags::managerInterfaceList);
    }
    state->tellConnectedClients(&ZDanteConmonClient::networksChanged);
}

void ZDanteSimulatedLayer::ZsetLocalName(const juce::String& name)
{
    {
        const ZScopedLock guard(state->lock);
        if (state->localName == name)
            return;
        state->localName = name;
    }
    state->tellConnectedClients(&ZDanteConmonClient::localNameChanged);
}

void ZDanteSimulatedLayer::ZsetDnsDomain(const juce::String& domain)
{
    {
        const ZScopedLock guard(state->lock);
        if (state->dnsDomain == domain)
            return;
        state->dnsDomain = domain;
    }
    state->tellConnectedClients(&ZDanteConmonClient::dnsDomainChanged);
}

std::vector<std::pair<juce::String, ZDanteConmonBody::Bytes>> ZDanteSimulatedLayer::ZgetReceivedControlMessages() const
{
    const ZScopedLock guard(state->lock);
    return state->controlMessages;
}

std::vector<juce::int64> ZDanteSimulatedLayer::ZgetRequestTimes() const
{
    const ZScopedLock guard(state->lock);
    return state->requestTimes;
}

bool ZDanteSimulatedLayer::ZisProcessingOnThisThread() const
{
    return state->processingThread.load() == juce::Thread::getCurrentThreadId();
}

juce::String ZDanteSimulatedLayer::ZgetErrorText(ZDanteResult result)
{
    return ZDanteLayer::ZgetErrorText(result);
}

//==================================================================================================
// Environment and sockets

ZDanteResult ZDanteSimulatedLayer::ZcreateEnvironment(ZDanteEnvironment*& environment)
{
    const ZScopedLock guard(state->lock);
    environment = nullptr;
    if (state->faultOf(ZDanteSimulatedRequest::environment) != ZDanteSimulatedFault::none)
        return ZDANTE_ERR_FAILED;
    state->environments.push_back(std::make_unique<ZDanteEnvironment>());
    environment = state->environments.back().get();
    return ZDANTE_OK;
}

void ZDanteSimulatedLayer::ZdeleteEnvironment(ZDanteEnvironment* environment)
{
    const ZScopedLock guard(state->lock);
    if (environment != nullptr)
        environment->deleted = true;
}

ZDanteRuntime* ZDanteSimulatedLayer::ZgetRuntime(ZDanteEnvironment* environment)
{
    return environment != nullptr && ! environment->deleted ? &environment->runtime : nullptr;
}

void* ZDanteSimulatedLayer::ZgetSecondHandle(ZDanteEnvironment* environment)
{
    return environment != nullptr && ! environment->deleted ? &environment->secondHandle : nullptr;
}

ZDanteResult ZDanteSimulatedLayer::ZregisterBrowseSockets(ZDanteBrowse* browse, ZDanteSocketSet& sockets)
{
    if (browse == nullptr)
        return ZDANTE_ERR_INVALID_ARGUMENT;
    // The browse shares the one wake descriptor; registering it twice is harmless for the wait.
    sockets.read.push_back(state->wakeSocket.getRawSocketHandle());
    return ZDANTE_OK;
}

ZDanteResult ZDanteSimulatedLayer::ZgetRuntimeSockets(ZDanteRuntime* runtime, ZDanteSocketSet& sockets,
                                                      int& timeoutMicroseconds)
{
    sockets.clear();
    if (runtime == nullptr)
        return ZDANTE_ERR_INVALID_ARGUMENT;
    sockets.read.push_back(state->wakeSocket.getRawSocketHandle());
    const ZScopedLock guard(state->lock);
    juce::int64 wait = 1000;
    const auto now = ZmonotonicMilliseconds();
    for (const auto& event : state->events)
        wait = juce::jmin(wait, juce::jmax<juce::int64>(0, event.due - now));
    timeoutMicroseconds = (int) (wait * 1000);
    return ZDANTE_OK;
}

ZDanteResult ZDanteSimulatedLayer::ZprocessSockets(ZDanteRuntime* runtime, const ZDanteSocketSet&)
{
    if (runtime == nullptr)
        return ZDANTE_ERR_INVALID_ARGUMENT;

    std::vector<DueEvent> due;
    {
        const ZScopedLock guard(state->lock);
        char drained[64];
        while (state->wakeSocket.waitUntilReady(true, 0) == 1
               && state->wakeSocket.read(drained, (int) sizeof(drained), false) > 0)
        {
        }
        state->wakePending = false;
        const auto now = ZmonotonicMilliseconds();
        auto& events = state->events;
        const auto firstLater =
            std::stable_partition(events.begin(), events.end(), [now](const DueEvent& e) { return e.due <= now; });
        due.assign(std::make_move_iterator(events.begin()), std::make_move_iterator(firstLater));
        events.erase(events.begin(), firstLater);
    }
    std::sort(due.begin(), due.end(),
              [](const DueEvent& a, const DueEvent& b) { return a.due != b.due ? a.due < b.due : a.order < b.order; });

    // Callbacks run here only; events they queue wait for a later call.
    const auto previous = state->processingThread.exchange(juce::Thread::getCurrentThreadId());
    for (auto& event : due)
        event.run();
    state->processingThread.store(previous);
    state->wakeEvent.signal();
    return ZDANTE_OK;
}

ZDanteResult ZDanteSimulatedLayer::ZtakeLastSocketError(ZDanteRuntime*)
{
    return ZDANTE_OK;
}

//==================================================================================================
// Browsing

ZDanteResult ZDanteSimulatedLayer::ZcreateBrowse(ZDanteEnvironment* environment, std::uint32_t typeMask,
                                                 ZDanteBrowse*& browse)
{
    browse = nullptr;
    if (environment == nullptr)
        return ZDANTE_ERR_INVALID_ARGUMENT;
    const ZScopedLock guard(state->lock);
    state->browses.push_back(std::make_unique<ZDanteBrowse>());
    browse = state->browses.back().get();
    browse->typeMask = typeMask;
    return ZDANTE_OK;
}

ZDanteResult ZDanteSimulatedLayer::ZcreateBrowseConfig(ZDanteBrowseConfig*& config)
{
    const ZScopedLock guard(state->lock);
    state->configs.push_back(std::make_unique<ZDanteBrowseConfig>());
    config = state->configs.back().get();
    return ZDANTE_OK;
}

void ZDanteSimulatedLayer::ZsetBrowseCallbacks(ZDanteBrowseConfig* config, NodeChangedCallback nodeChanged,
                                               BrowseCallback activity, BrowseCallback socketsChanged)
{
    if (config == nullptr)
        return;
    const ZScopedLock guard(state->lock);
    config->nodeChanged = std::move(nodeChanged);
    config->activity = std::move(activity);
    config->socketsChanged = std::move(socketsChanged);
}

ZDanteResult ZDanteSimulatedLayer::ZstartBrowse(ZDanteBrowse* browse, ZDanteBrowseConfig* config)
{
    if (browse == nullptr || config == nullptr)
        return ZDANTE_ERR_INVALID_ARGUMENT;
    juce::StringArray names;
    {
        const ZScopedLock guard(state->lock);
        browse->callbacks = *config;
        browse->started = true;
        for (const auto& device : state->network.devices)
            names.add(device.name);
    }
    state->queue(
        [browse]
        {
            if (browse->callbacks.socketsChanged)
                browse->callbacks.socketsChanged(browse);
        },
        0);
    for (const auto& name : names)
        state->browseEvent(name, ZDANTE_NODE_ADDED);
    return ZDANTE_OK;
}

void ZDanteSimulatedLayer::ZstopBrowse(ZDanteBrowse* browse)
{
    const ZScopedLock guard(state->lock);
    if (browse != nullptr)
        browse->started = false;
}

void ZDanteSimulatedLayer::ZdeleteBrowse(ZDanteBrowse* browse)
{
    ZstopBrowse(browse);
}
void ZDanteSimulatedLayer::ZdeleteBrowseConfig(ZDanteBrowseConfig*) {}
ZDanteNodeKind ZDanteSimulatedLayer::ZgetNodeKind(ZDanteBrowseNode* node)
{
    return node != nullptr ? node->kind : ZDANTE_NODE_DEVICE;
}
juce::String ZDanteSimulatedLayer::ZgetNodeDeviceName(ZDanteBrowseNode* node)
{
    return node != nullptr ? node->deviceName : juce::String();
}
std::uint32_t ZDanteSimulatedLayer::ZgetNodeDeviceStatus(ZDanteBrowseNode* node)
{
    return node != nullptr ? node->status : 0;
}

//==================================================================================================
// Routing

ZDanteResult ZDanteSimulatedLayer::ZcreateRoutingDeviceSet(ZDanteEnvironment* environment,
                                                           ZDanteRoutingDeviceSet*& devices)
{
    devices = nullptr;
    if (environment == nullptr)
        return ZDANTE_ERR_INVALID_ARGUMENT;
    const ZScopedLock guard(state->lock);
    state->deviceSets.push_back(std::make_unique<ZDanteRoutingDeviceSet>());
    devices = state->deviceSets.back().get();
    return ZDANTE_OK;
}

ZDanteResult ZDanteSimulatedLayer::ZsetRoutingRequestLimit(ZDanteRoutingDeviceSet* devices, int limit)
{
    if (devices == nullptr || limit <= 0)
        return ZDANTE_ERR_INVALID_ARGUMENT;
    const ZScopedLock guard(state->lock);
    devices->requestLimit = limit;
    return ZDANTE_OK;
}

void ZDanteSimulatedLayer::dr_devices_delete(ZDanteRoutingDeviceSet* devices)
{
    const ZScopedLock guard(state->lock);
    if (devices != nullptr)
        devices->deleted = true;
}

ZDanteResult ZDanteSimulatedLayer::ZopenRoutingDevice(ZDanteRoutingDeviceSet* devices, const juce::String& name,
                                                      ZDanteRoutingDevice*& device)
{
    device = nullptr;
    if (devices == nullptr || devices->deleted)
        return ZDANTE_ERR_INVALID_ARGUMENT;
    {
        const ZScopedLock guard(state->lock);
        if (state->network.ZfindDevice(name) == nullptr)
            return ZDANTE_ERR_NOT_FOUND;
        state->routingDevices.push_back(std::make_unique<ZDanteRoutingDevice>());
        device = state->routingDevices.back().get();
        device->name = name;
    }
    state->advanceRoutingState(device);
    return ZDANTE_OK;
}

void ZDanteSimulatedLayer::ZsetDeviceChangedCallback(ZDanteRoutingDevice* device, DeviceChangedCallback callback)
{
    const ZScopedLock guard(state->lock);
    if (device != nullptr)
        device->changed = std::move(callback);
}

ZDanteDeviceState ZDanteSimulatedLayer::ZgetDeviceState(ZDanteRoutingDevice* device)
{
    const ZScopedLock guard(state->lock);
    return device == nullptr || device->closed ? ZDANTE_STATE_DELETING : device->state;
}

juce::String ZDanteSimulatedLayer::ZgetDeviceName(ZDanteRoutingDevice* device)
{
    const ZScopedLock guard(state->lock);
    return device != nullptr ? device->name : juce::String();
}

juce::String ZDanteSimulatedLayer::ZgetDeviceErrorAction(ZDanteRoutingDevice*)
{
    return {};
}

void ZDanteSimulatedLayer::dr_device_close(ZDanteRoutingDevice* device)
{
    const ZScopedLock guard(state->lock);
    if (device != nullptr)
        device->closed = true;
}

ZDanteResult ZDanteSimulatedLayer::dr_device_ping(ZDanteRoutingDevice* device, RoutingResultCallback callback,
                                                  ZDanteRequestID* requestSlot)
{
    if (device == nullptr)
        return ZDANTE_ERR_INVALID_ARGUMENT;
    return state->deviceRequest(ZDanteSimulatedRequest::ping, device, callback, requestSlot, ZDANTE_ERR_TIMEOUT);
}

ZDanteResult ZDanteSimulatedLayer::ZqueryCapabilities(ZDanteRoutingDevice* device, RoutingResultCallback callback,
                                                      ZDanteRequestID* requestSlot)
{
    if (device == nullptr)
        return ZDANTE_ERR_INVALID_ARGUMENT;
    return state->deviceRequest(ZDanteSimulatedRequest::capabilities, device, callback, requestSlot, ZDANTE_ERR_CLOSED);
}

ZDanteResult ZDanteSimulatedLayer::ZmarkComponentStale(ZDanteRoutingDevice* device, ZDanteRoutingComponent component)
{
    return device != nullptr && component >= 0 && component < ZDANTE_NUM_COMPONENTS ? ZDANTE_OK
                                                                                    : ZDANTE_ERR_INVALID_ARGUMENT;
}

ZDanteResult ZDanteSimulatedLayer::ZupdateComponent(ZDanteRoutingDevice* device, RoutingResultCallback callback,
                                                    ZDanteRequestID* requestSlot, ZDanteRoutingComponent component)
{
    if (ZmarkComponentStale(device, component) != ZDANTE_OK)
        return ZDANTE_ERR_INVALID_ARGUMENT;
    return state->deviceRequest(ZDanteSimulatedRequest::componentUpdate, device, callback, requestSlot, ZDANTE_ERR_CLOSED);
}

ZDanteResult ZDanteSimulatedLayer::ZgetTransmitChannels(ZDanteRoutingDevice* device,
                                                        std::vector<ZDanteTxChannel*>& channels)
{
    const ZScopedLock guard(state->lock);
    const auto* simulated = state->deviceOf(device);
    return State::channelHandles(device, device != nullptr ? &device->transmit : nullptr,
                                 simulated != nullptr ? simulated->transmit.size() : 0, simulated != nullptr, channels);
}

ZDanteResult ZDanteSimulatedLayer::ZgetReceiveChannels(ZDanteRoutingDevice* device,
                                                       std::vector<ZDanteRxChannel*>& channels)
{
    const ZScopedLock guard(state->lock);
    const auto* simulated = state->deviceOf(device);
    return State::channelHandles(device, device != nullptr ? &device->receive : nullptr,
                                 simulated != nullptr ? simulated->receive.size() : 0, simulated != nullptr, channels);
}

juce::String ZDanteSimulatedLayer::ZgetTxChannelName(ZDanteTxChannel* channel)
{
    const ZScopedLock guard(state->lock);
    const auto* c = state->channelOf(channel);
    return c != nullptr ? c->name : juce::String();
}

std::uint32_t ZDanteSimulatedLayer::ZgetTxChannelFlags(ZDanteTxChannel* channel)
{
    const ZScopedLock guard(state->lock);
    const auto* c = state->channelOf(channel);
    return c == nullptr ? 0 : (c->enabled ? ZDanteFlags::txEnabled : 0) | (c->muted ? ZDanteFlags::txMuted : 0);
}

std::int32_t ZDanteSimulatedLayer::ZgetTxChannelSamplingRate(ZDanteTxChannel* channel)
{
    const ZScopedLock guard(state->lock);
    const auto* c = state->channelOf(channel);
    return c != nullptr ? c->samplingRate : 0;
}

juce::StringArray ZDanteSimulatedLayer::ZgetTxChannelLabels(ZDanteTxChannel* channel)
{
    const ZScopedLock guard(state->lock);
    const auto* c = state->channelOf(channel);
    return c != nullptr ? c->labels : juce::StringArray();
}

juce::String ZDanteSimulatedLayer::ZgetRxChannelName(ZDanteRxChannel* channel)
{
    const ZScopedLock guard(state->lock);
    const auto* c = state->channelOf(channel);
    return c != nullptr ? c->name : juce::String();
}

juce::String ZDanteSimulatedLayer::ZgetRxChannelSubscription(ZDanteRxChannel* channel)
{
    const ZScopedLock guard(state->lock);
    const auto* c = state->channelOf(channel);
    return c != nullptr ? c->subscription : juce::String();
}

std::uint32_t ZDanteSimulatedLayer::ZgetRxChannelFlags(ZDanteRxChannel* channel)
{
    const ZScopedLock guard(state->lock);
    const auto* c = state->channelOf(channel);
    return c != nullptr && c->muted ? ZDanteFlags::rxMuted : 0;
}

std::int32_t ZDanteSimulatedLayer::ZgetRxChannelSamplingRate(ZDanteRxChannel* channel)
{
    const ZScopedLock guard(state->lock);
    const auto* c = state->channelOf(channel);
    return c != nullptr ? c->samplingRate : 0;
}

ZDanteResult ZDanteSimulatedLayer::ZsetTxChannelEnabled(ZDanteTxChannel* channel, bool enabled,
                                                        RoutingResultCallback callback, ZDanteRequestID* requestSlot)
{
    return state->channelRequest(ZDanteSimulatedRequest::channelOperation, channel,
                                 state->announcing(channel, std::move(callback), ZDANTE_MSG_TX_CHANNEL_CHANGE),
                                 requestSlot,
                                 [enabled](ZDanteSimulatedNetwork::TransmitChannel& c) { c.enabled = enabled; });
}

ZDanteResult ZDanteSimulatedLayer::ZsetTxChannelMuted(ZDanteTxChannel* channel, bool muted,
                                                      RoutingResultCallback callback, ZDanteRequestID* requestSlot)
{
    return state->channelRequest(ZDanteSimulatedRequest::channelOperation, channel,
                                 state->announcing(channel, std::move(callback), ZDANTE_MSG_TX_CHANNEL_CHANGE),
                                 requestSlot, [muted](ZDanteSimulatedNetwork::TransmitChannel& c) { c.muted = muted; });
}

ZDanteResult ZDanteSimulatedLayer::ZsetRxChannelMuted(ZDanteRxChannel* channel, bool muted,
                                                      RoutingResultCallback callback, ZDanteRequestID* requestSlot)
{
    return state->channelRequest(ZDanteSimulatedRequest::channelOperation, channel,
                                 state->announcing(channel, std::move(callback), ZDANTE_MSG_RX_CHANNEL_CHANGE),
                                 requestSlot, [muted](ZDanteSimulatedNetwork::ReceiveChannel& c) { c.muted = muted; });
}

ZDanteResult ZDanteSimulatedLayer::dr_rxchannel_set_name(ZDanteRxChannel* channel, const juce::String& name,
                                                         RoutingResultCallback callback, ZDanteRequestID* requestSlot)
{
    return state->channelRequest(ZDanteSimulatedRequest::channelOperation, channel,
                                 state->announcing(channel, std::move(callback), ZDANTE_MSG_RX_CHANNEL_CHANGE),
                                 requestSlot, [name](ZDanteSimulatedNetwork::ReceiveChannel& c) { c.name = name; });
}

ZDanteResult ZDanteSimulatedLayer::dr_rxchannel_subscribe(ZDanteRxChannel* channel, const juce::String& txChannel,
                                                          const juce::String& txDevice, RoutingResultCallback callback,
                                                          ZDanteRequestID* requestSlot)
{
    if (channel == nullptr)
        return ZDANTE_ERR_INVALID_ARGUMENT;
    const auto subscription = txChannel.isEmpty() && txDevice.isEmpty() ? juce::String() : txChannel + "@" + txDevice;
    auto* device = channel->device;
    auto* s = state.get();
    // The receiver tells the change after the result, as a device reports its own new state.
    return state->channelRequest(
        ZDanteSimulatedRequest::subscribe, channel,
        [s, callback, device](ZDanteRoutingDevice* d, ZDanteRequestID id, ZDanteResult result)
        {
            if (callback)
                callback(d, id, result);
            if (result == ZDANTE_OK)
                s->sendMonitoring(device->name, ZDANTE_CHANNEL_STATUS,
                                  ZDanteConmonBody::ZbuildQuery(ZDANTE_MSG_RX_CHANNEL_CHANGE));
        },
        requestSlot, [subscription](ZDanteSimulatedNetwork::ReceiveChannel& c) { c.subscription = subscription; });
}

ZDanteResult ZDanteSimulatedLayer::ZremoveTxLabel(ZDanteTxChannel* channel, const juce::String& label,
                                                  RoutingResultCallback callback, ZDanteRequestID* requestSlot)
{
    return state->channelRequest(ZDanteSimulatedRequest::channelOperation, channel,
                                 state->announcing(channel, std::move(callback), ZDANTE_MSG_TX_LABEL_CHANGE),
                                 requestSlot,
                                 [label](ZDanteSimulatedNetwork::TransmitChannel& c) { c.labels.removeString(label); });
}

ZDanteResult ZDanteSimulatedLayer::ZaddTxLabel(ZDanteTxChannel* channel, const juce::String& label, int,
                                               RoutingResultCallback callback, ZDanteRequestID* requestSlot)
{
    return state->channelRequest(
        ZDanteSimulatedRequest::channelOperation, channel,
        state->announcing(channel, std::move(callback), ZDANTE_MSG_TX_LABEL_CHANGE), requestSlot,
        [label](ZDanteSimulatedNetwork::TransmitChannel& c) { c.labels.addIfNotAlreadyThere(label); });
}

ZDanteResult ZDanteSimulatedLayer::dr_device_set_unicast_performance_us(ZDanteRoutingDevice* device,
                                                                        std::uint32_t latencyMicroseconds,
                                                                        std::uint16_t framesPerPacket,
                                                                        RoutingResultCallback callback,
                                                                        ZDanteRequestID* requestSlot)
{
    if (device == nullptr)
        return ZDANTE_ERR_INVALID_ARGUMENT;
    auto* s = state.get();
    const auto name = device->name;
    // The device tells the change after the result, as it reports its own new state.
    auto answer = answerTo(device, callback);
    return state->request(
        ZDanteSimulatedRequest::channelOperation, requestSlot,
        [s, name, answer](ZDanteRequestID id, ZDanteResult result)
        {
            answer(id, result);
            if (result == ZDANTE_OK)
                s->sendMonitoring(name, ZDANTE_CHANNEL_STATUS,
                                  ZDanteConmonBody::ZbuildQuery(ZDANTE_MSG_PROPERTY_CHANGE));
        },
        [this, device, latencyMicroseconds, framesPerPacket]
        {
            const ZScopedLock guard(state->lock);
            auto* simulated = state->deviceOf(device);
            if (simulated == nullptr)
                return (ZDanteResult) ZDANTE_ERR_CLOSED;
            simulated->latency.firstNanoseconds = (juce::int64) latencyMicroseconds * 1000;
            simulated->latency.framesPerPacket = framesPerPacket;
            return (ZDanteResult) ZDANTE_OK;
        });
}

ZDanteResult ZDanteSimulatedLayer::ZrenameDeviceAndClose(ZDanteRoutingDevice* device, const juce::String& newName)
{
    juce::String oldName;
    {
        const ZScopedLock guard(state->lock);
        auto* simulated = state->deviceOf(device);
        if (device != nullptr)
            device->closed = true;
        if (simulated == nullptr)
            return ZDANTE_ERR_CLOSED;
        oldName = simulated->name;
        if (newName.isEmpty() || state->network.ZfindDevice(newName) != nullptr)
        {
            // The device keeps its name; its routing handle was closed all the same, and it shows
            // itself again as a device does that was left by its controller.
            state->browseEvent(oldName, ZDANTE_NODE_MODIFIED);
            return ZDANTE_ERR_INVALID_ARGUMENT;
        }
        simulated->name = newName;
    }
    state->browseEvent(oldName, ZDANTE_NODE_REMOVED);
    state->browseEvent(newName, ZDANTE_NODE_ADDED);
    return ZDANTE_OK;
}

ZDanteLatency ZDanteSimulatedLayer::ZgetDeviceLatency(ZDanteRoutingDevice* device)
{
    const ZScopedLock guard(state->lock);
    const auto* simulated = state->deviceOf(device);
    return simulated != nullptr && device->state == ZDANTE_STATE_ACTIVE ? simulated->latency : ZDanteLatency {};
}

//==================================================================================================
// ConMon client

ZDanteResult ZDanteSimulatedLayer::ZcreateConmonClient(const juce::String& name, ZDanteConmonClient*& client)
{
    const ZScopedLock guard(state->lock);
    state->conmonClients.push_back(std::make_unique<ZDanteConmonClient>());
    client = state->conmonClients.back().get();
    client->name = name;
    return ZDANTE_OK;
}

void ZDanteSimulatedLayer::ZdeleteConmonClient(ZDanteConmonClient* client)
{
    const ZScopedLock guard(state->lock);
    if (client != nullptr)
    {
        client->connected = false;
        client->channelHandlers.clear();
    }
}

ZDanteResult ZDanteSimulatedLayer::ZbindConmonClient(ZDanteConmonClient* client, ZDanteEnvironment* environment)
{
    if (client == nullptr || environment == nullptr)
        return ZDANTE_ERR_INVALID_ARGUMENT;
    const ZScopedLock guard(state->lock);
    client->bound = true;
    return ZDANTE_OK;
}

ZDanteResult ZDanteSimulatedLayer::ZsetConmonRequestLimit(ZDanteConmonClient* client, int limit)
{
    if (client == nullptr || limit <= 0)
        return ZDANTE_ERR_INVALID_ARGUMENT;
    const ZScopedLock guard(state->lock);
    client->requestLimit = limit;
    return ZDANTE_OK;
}

ZDanteResult ZDanteSimulatedLayer::ZconnectConmonClient(ZDanteConmonClient* client, ConmonConnectCallback callback)
{
    if (client == nullptr || ! client->bound)
        return ZDANTE_ERR_INVALID_ARGUMENT;
    auto* s = state.get();
    return state->request(
        ZDanteSimulatedRequest::conmonConnect, nullptr,
        [client, callback](ZDanteRequestID, ZDanteResult result)
        {
            if (callback)
                callback(client, result);
        },
        [s, client]
        {
            const ZScopedLock guard(s->lock);
            client->connected = true;
            return (ZDanteResult) ZDANTE_OK;
        });
}

juce::String ZDanteSimulatedLayer::ZgetConmonServerName(ZDanteConmonClient* client)
{
    const ZScopedLock guard(state->lock);
    return client != nullptr && client->connected ? juce::String("Simulated ConMon Server") : juce::String();
}

juce::String ZDanteSimulatedLayer::ZgetConmonLocalServerName(ZDanteConmonClient* client)
{
    const ZScopedLock guard(state->lock);
    return client != nullptr ? state->localName : juce::String();
}

ZDanteResult ZDanteSimulatedLayer::conmon_client_register_monitoring_messages(ZDanteConmonClient* client,
                                                                              ConmonResultCallback result,
                                                                              ZDanteRequestID* requestSlot,
                                                                              ZDanteConmonChannel channel, int,
                                                                              ConmonMessageCallback messages)
{
    if (client == nullptr)
        return ZDANTE_ERR_INVALID_ARGUMENT;
    auto* s = state.get();
    return state->request(
        ZDanteSimulatedRequest::registration, requestSlot,
        answerTo(client, result),
        [s, client, channel, messages]
        {
            const ZScopedLock guard(s->lock);
            if (! client->connected)
                return (ZDanteResult) ZDANTE_ERR_NOT_CONNECTED;
            client->channelHandlers[channel] = messages;
            return (ZDanteResult) ZDANTE_OK;
        });
}

ZDanteResult ZDanteSimulatedLayer::conmon_client_subscribe_global(ZDanteConmonClient* client,
                                                                  ConmonResultCallback result,
                                                                  ZDanteRequestID* requestSlot, ZDanteConmonChannel)
{
    if (client == nullptr)
        return ZDANTE_ERR_INVALID_ARGUMENT;
    auto* s = state.get();
    return state->request(
        ZDanteSimulatedRequest::registration, requestSlot,
        answerTo(client, result),
        [s, client]
        {
            const ZScopedLock guard(s->lock);
            return client->connected ? (ZDanteResult) ZDANTE_OK : (ZDanteResult) ZDANTE_ERR_NOT_CONNECTED;
        });
}

void ZDanteSimulatedLayer::ZsetNetworksChangedCallback(ZDanteConmonClient* client, ConmonChangedCallback callback)
{
    const ZScopedLock guard(state->lock);
    if (client != nullptr)
        client->networksChanged = std::move(callback);
}

void ZDanteSimulatedLayer::ZsetLocalNameChangedCallback(ZDanteConmonClient* client, ConmonChangedCallback callback)
{
    const ZScopedLock guard(state->lock);
    if (client != nullptr)
        client->localNameChanged = std::move(callback);
}

void ZDanteSimulatedLayer::ZsetDnsDomainChangedCallback(ZDanteConmonClient* client, ConmonChangedCallback callback)
{
    const ZScopedLock guard(state->lock);
    if (client != nullptr)
        client->dnsDomainChanged = std::move(callback);
}

void ZDanteSimulatedLayer::ZsetSubscriptionChangeCallback(ZDanteConmonClient* client,
                                                          SubscriptionChangeCallback callback)
{
    const ZScopedLock guard(state->lock);
    if (client != nullptr)
        client->subscriptionChanged = std::move(callback);
}

ZDanteResult ZDanteSimulatedLayer::conmon_client_subscribe(ZDanteConmonClient* client, ConmonResultCallback result,
                                                           ZDanteRequestID* requestSlot, ZDanteConmonChannel,
                                                           const juce::String& deviceName)
{
    return state->keepAliveRequest(client, std::move(result), requestSlot, deviceName, true);
}

ZDanteResult ZDanteSimulatedLayer::conmon_client_unsubscribe(ZDanteConmonClient* client, ConmonResultCallback result,
                                                             ZDanteRequestID* requestSlot, ZDanteConmonChannel,
                                                             const juce::String& deviceName)
{
    return state->keepAliveRequest(client, std::move(result), requestSlot, deviceName, false);
}

ZDanteResult ZDanteSimulatedLayer::conmon_client_send_control_message(
    ZDanteConmonClient* client, ConmonResultCallback result, ZDanteRequestID* requestSlot,
    const juce::String& deviceName, std::uint16_t messageClass, const ZDanteVendorID& vendor, const std::uint8_t* body,
    std::size_t length, const ZDanteSendOptions&)
{
    ZDanteConmonBody::ControlRequest control;
    if (client == nullptr || body == nullptr || messageClass != ZdanteNetworkMessageClass
        || vendor != ZdanteNetworkVendorID || ! ZDanteConmonBody::ZreadControl(body, length, control))
        return ZDANTE_ERR_INVALID_ARGUMENT;
    ZDanteConmonBody::Bytes copy(body, body + length);
    auto* s = state.get();
    auto deliver = [s, client, result, deviceName, type = control.head.type](ZDanteRequestID id, ZDanteResult answer)
    {
        if (result)
            result(client, id, answer);
        if (answer != ZDANTE_OK)
            return;
        // The device answers a query, and reports a setting it took, with its status.
        ZDanteConmonBody::Bytes status;
        {
            const ZScopedLock guard(s->lock);
            status = s->answerOf(deviceName, type);
        }
        if (! status.empty())
            s->sendMonitoring(deviceName, ZDANTE_CHANNEL_STATUS, status);
    };
    return state->request(ZDanteSimulatedRequest::controlMessage, requestSlot, deliver,
                          [s, client, deviceName, copy, control]
                          {
                              const ZScopedLock guard(s->lock);
                              if (! client->connected)
                                  return (ZDanteResult) ZDANTE_ERR_NOT_CONNECTED;
                              auto* device = s->network.ZfindDevice(deviceName);
                              if (device == nullptr)
                                  return (ZDanteResult) ZDANTE_ERR_NOT_FOUND;
                              s->controlMessages.emplace_back(deviceName, copy);
                              return State::applyControl(*device, control);
                          });
}

//==================================================================================================
// ConMon manager client

ZDanteResult ZDanteSimulatedLayer::ZcreateManagerClient(ZDanteEnvironment* environment,
                                                        ZDanteConmonManagerClient*& client)
{
    client = nullptr;
    if (environment == nullptr)
        return ZDANTE_ERR_INVALID_ARGUMENT;
    const ZScopedLock guard(state->lock);
    state->managerClients.push_back(std::make_unique<ZDanteConmonManagerClient>());
    client = state->managerClients.back().get();
    if (! state->network.localInterfaces.empty())
        client->current.interfaces.push_back(state->network.localInterfaces.front());
    return ZDANTE_OK;
}

void ZDanteSimulatedLayer::ZdeleteManagerClient(ZDanteConmonManagerClient* client)
{
    const ZScopedLock guard(state->lock);
    if (client != nullptr)
        client->started = false;
}

ZDanteResult ZDanteSimulatedLayer::cmm_client_init(ZDanteConmonManagerClient* client, const juce::String& name)
{
    if (client == nullptr)
        return ZDANTE_ERR_INVALID_ARGUMENT;
    const ZScopedLock guard(state->lock);
    client->name = name;
    return ZDANTE_OK;
}

ZDanteResult ZDanteSimulatedLayer::ZbindManagerClient(ZDanteConmonManagerClient* client, ZDanteEnvironment* environment)
{
    return client != nullptr && environment != nullptr ? ZDANTE_OK : ZDANTE_ERR_INVALID_ARGUMENT;
}

void ZDanteSimulatedLayer::ZsetManagerEventCallback(ZDanteConmonManagerClient* client, ManagerEventCallback callback)
{
    const ZScopedLock guard(state->lock);
    if (client != nullptr)
        client->event = std::move(callback);
}

ZDanteResult ZDanteSimulatedLayer::ZstartManagerClient(ZDanteConmonManagerClient* client)
{
    if (client == nullptr)
        return ZDANTE_ERR_INVALID_ARGUMENT;
    {
        const ZScopedLock guard(state->lock);
        client->started = true;
    }
    // A started manager reports its connection, then the interfaces it offers, then the one in use.
    for (const auto flags :
         { ZDanteFlags::managerConnection, ZDanteFlags::managerInterfaceList, ZDanteFlags::managerConfiguration })
        state->tellManager(client, flags);
    return ZDANTE_OK;
}

std::vector<ZDanteLocalInterface> ZDanteSimulatedLayer::ZgetAvailableInterfaces(ZDanteConmonManagerClient* client)
{
    const ZScopedLock guard(state->lock);
    return client != nullptr ? state->network.localInterfaces : std::vector<ZDanteLocalInterface> {};
}

ZDanteSystemConfig ZDanteSimulatedLayer::ZgetCurrentConfig(ZDanteConmonManagerClient* client)
{
    const ZScopedLock guard(state->lock);
    return client != nullptr ? client->current : ZDanteSystemConfig {};
}

ZDanteSystemConfig* ZDanteSimulatedLayer::ZgetConfigBuffer(ZDanteConmonManagerClient* client)
{
    return client != nullptr ? &client->buffer : nullptr;
}

ZDanteResult ZDanteSimulatedLayer::cmm_client_set_system_config(ZDanteConmonManagerClient* client, std::uint32_t,
                                                                const ZDanteSystemConfig& config)
{
    if (client == nullptr)
        return ZDANTE_ERR_INVALID_ARGUMENT;
    ZDanteSimulatedFault fault;
    {
        const ZScopedLock guard(state->lock);
        fault = state->faultOf(ZDanteSimulatedRequest::systemConfig);
        if (fault == ZDanteSimulatedFault::none)
            client->current = config;
    }
    if (fault == ZDanteSimulatedFault::error)
        return ZDANTE_ERR_REFUSED;
    if (fault == ZDanteSimulatedFault::none)
        state->tellManager(client, ZDanteFlags::managerConfiguration);
    return ZDANTE_OK;
}
