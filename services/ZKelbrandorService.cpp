#include "services/ZKelbrandorService.h"

#include "app/ZAddressUtilities.h"
#include "app/ZLog.h"
#include "app/ZSystemSettings.h"
#include "app/ZTextUtilities.h"
#include "net/ZNetworkTiming.h"
#include "net/ZTCPClient.h"
#include "net/ZURLCurlClientConnection.h"
#include "platform/ZPlatformTime.h"
#include "platform/ZProcessInstance.h"
#include "platform/ZProcessSetup.h"
#include "services/ZKelbrandorInterface.h"
#include "services/ZUDPKelbrandorServer.h"

namespace K = ZKelbrandorInterface;

namespace
{
ZProcessInstance<ZKelbrandorService>& processKelbrandorService()
{
    static ZProcessInstance<ZKelbrandorService> slot;
    return slot;
}

/** An advertisement not heard for this long leaves the list. */
constexpr std::int64_t forgetAdvertisementAfterMs = 60000;
/** The device-information reply is logged, but no more of it than this. */
constexpr int loggedReplyCharacters = 65536;

bool startsWithAnyKelbrandorPrefix(const juce::String& key, const auto& prefixes)
{
    for (const char* prefix : prefixes)
        if (key.startsWith(prefix))
            return true;
    return false;
}

juce::DynamicObject* kelbrandorObjectOf(const juce::var& value)
{
    return value.isObject() ? value.getDynamicObject() : nullptr;
}
} // namespace

/** A connection with its log-on: made under the service lock, logged on once by its first user
    outside that lock, while later users of the same device wait for the log-on to end. */
struct ZKelbrandorService::Connection
{
    ZURLCurlClientConnection connection;
    std::mutex logOnLock;
    bool loggedOn = false; // guarded by logOnLock: the log-on was tried
};

//==============================================================================
ZKelbrandorService* ZKelbrandorService::ZgetInstance()
{
    return processKelbrandorService().Zget();
}

void ZKelbrandorService::ZshutdownInstance()
{
    // Ended outside the slot's lock: stopping waits for threads that may ask for the instance.
    processKelbrandorService().ZtakeForShutdown().reset();
}

void ZKelbrandorService::ZallowRestart()
{
    processKelbrandorService().ZallowRestart();
}

ZKelbrandorService::ZKelbrandorService()
    : juce::Thread(threadName), advertisements(std::make_unique<ZKelbrandorAdvertisementList>()),
      devicePort(K::httpsPort), advertisementPort(K::advertisementPort)
{
}

ZKelbrandorService::~ZKelbrandorService()
{
    // Before anything stops: the proxies given this service are detached and their commands
    // finish against a service that still answers. Outside a pass: those commands may walk the
    // list while another thread waits to change it.
    deviceListeners.ZcallLastToFirstMayWait([this](ZKelbrandorDeviceServiceListener& listener)
                                            { listener.ZDeviceServiceEnding(*this); });
    // Then the thread: a check in progress could otherwise make a connection after the stop.
    stopFlag = true;
    streamGateOpen = false;
    stopThread(ZgetNetworkTiming().threadStopLimitMs);
    ZstopService();
}

//==============================================================================
bool ZKelbrandorService::ZstartService(juce::Array<int>& failedPorts)
{
    std::unique_ptr<ZUDPKelbrandorServer> previous;
    bool ok = false;
    {
        const std::lock_guard<std::mutex> guard(serverLock);
        previous = std::move(advertisementServer);
    }
    if (previous != nullptr)
    {
        previous->ZremoveServerListener(this);
        previous->ZstopServer();
        previous.reset();
    }

    const int port = advertisementPort.load();
    auto server = std::make_unique<ZUDPKelbrandorServer>(port, ok);
    if (ok)
    {
        server->ZaddServerListener(this);
        server->startThread();
        const std::lock_guard<std::mutex> guard(serverLock);
        advertisementServer = std::move(server);
    }
    else
    {
        ZwriteLogString(ZLOG_ERROR,
                        "ZKelbrandorService::ZstartService: Cannot start UDP server at IP port: " + juce::String(port));
        failedPorts.add(port);
    }
    {
        const ZScopedLock sl(serviceLock);
        requestsStopped = false;
    }
    streamGateOpen = true;
    return ok;
}

void ZKelbrandorService::ZstopService()
{
    streamGateOpen = false;
    stopFlag = true;
    signalThreadShouldExit();
    notify();

    std::unique_ptr<ZUDPKelbrandorServer> server;
    {
        const std::lock_guard<std::mutex> guard(serverLock);
        server = std::move(advertisementServer);
    }
    if (server != nullptr)
    {
        server->ZremoveServerListener(this);
        server->ZstopServer();
        server.reset();
    }

    ConnectionMap requests, streamsEnding;
    {
        // With the swap: a request connection made before it is cut below, none is made after it.
        const ZScopedLock sl(serviceLock);
        requestsStopped = true;
        requests.swap(requestConnections);
        streamsEnding.swap(streamConnections);
    }
    // Outside the service lock: a stream thread that is delivering may look up its connections.
    // A request in flight holds its connection and would otherwise wait out its reply time.
    for (auto& [id, record] : requests)
        record->connection.ZcutRequests();
    for (auto& [id, record] : streamsEnding)
        record->connection.ZstopBackgroundRequest();
    requests.clear();
    streamsEnding.clear();

    for (auto& shard : streamShards)
    {
        const std::lock_guard<std::mutex> guard(shard.lock);
        shard.streams.clear();
    }
}

ZKelbrandorService::StreamShard& ZKelbrandorService::streamShardOf(juce::int64 deviceId) noexcept
{
    // Device ids are MAC addresses: their low bits differ from one device to the next.
    return streamShards[std::size_t(juce::uint64(deviceId) % numStreamShards)];
}

int ZKelbrandorService::ZgetBoundAdvertisementPort() const
{
    const std::lock_guard<std::mutex> guard(serverLock);
    return advertisementServer != nullptr ? advertisementServer->ZgetBoundPort() : -1;
}

//==============================================================================
juce::String ZKelbrandorService::urlOf(const juce::String& ip, const juce::String& path) const
{
    return "https://" + ip + ":" + juce::String(devicePort.load()) + path;
}

juce::String ZKelbrandorService::ZmakeLogOnBody(const juce::String& password)
{
    // application/x-www-form-urlencoded: letters, digits and "*-._" stay, a blank is "+", every
    // other byte of the UTF-8 form is "%XX".
    juce::String body(K::logOnBodyPrefix);
    const char* hex = "0123456789ABCDEF";
    for (const auto* p = password.toRawUTF8(); *p != 0; ++p)
    {
        const auto c = static_cast<unsigned char>(*p);
        if (juce::CharacterFunctions::isLetterOrDigit(char(c)) && c < 0x80)
            body << char(c);
        else if (c == '*' || c == '-' || c == '.' || c == '_')
            body << char(c);
        else if (c == ' ')
            body << '+';
        else
            body << '%' << hex[c >> 4] << hex[c & 0xF];
    }
    return body;
}

bool ZKelbrandorService::logOnToDevice(ZURLCurlClientConnection& connection, const juce::String& ip)
{
    int status = 0;
    connection.ZsendRequest(urlOf(ip, K::logOnPath), "POST", K::logOnHeader,
                            ZmakeLogOnBody(ZSystemSettings::Zget().ZgetKelbrandorAdminPassword()), status);
    return status == 200;
}

std::shared_ptr<ZURLCurlClientConnection> ZKelbrandorService::getConnection(ConnectionMap& map, juce::int64 deviceId,
                                                                            const juce::String& ip,
                                                                            const char* operation)
{
    if (ZisWaitingAfterRefusal(deviceId))
        return nullptr;

    std::shared_ptr<Connection> record;
    {
        const ZScopedLock sl(serviceLock);
        if (requestsStopped && &map == &requestConnections)
            return nullptr;
        auto& slot = map[deviceId];
        if (slot == nullptr)
        {
            slot = std::make_shared<Connection>();
            slot->connection.ZsetDeviceID(deviceId);
            slot->connection.ZaddListener(this);
        }
        record = slot;
    }

    bool accepted = false;
    {
        const std::lock_guard<std::mutex> guard(record->logOnLock);
        if (! record->loggedOn)
        {
            record->loggedOn = true;
            accepted = logOnToDevice(record->connection, ip);
            if (! accepted && ! record->connection.ZwasPeerRefused())
                ZwriteLogString(ZLOG_ERROR,
                                juce::String("ZKelbrandorService::") + operation + ": Failed to logon to the device");
        }
    }
    if (accepted)
        endRefusal(deviceId);
    // A peer that TLS refused (now, or at the end of an earlier transfer of this connection) is
    // not talked to again on this connection: every request would only repeat the handshake.
    if (record->connection.ZwasPeerRefused())
    {
        refusePeer(deviceId, ip, operation);
        return nullptr;
    }
    // Shares the record: a connection disconnected while a request runs on it ends after it.
    return std::shared_ptr<ZURLCurlClientConnection>(record, &record->connection);
}

std::shared_ptr<ZURLCurlClientConnection> ZKelbrandorService::zgetHTTPClientConnection(juce::int64 deviceId,
                                                                                       const juce::String& ip)
{
    return getConnection(requestConnections, deviceId, ip, "zgetHTTPClientConnection");
}

std::shared_ptr<ZURLCurlClientConnection> ZKelbrandorService::zgetSSEClientConnection(juce::int64 deviceId,
                                                                                      const juce::String& ip)
{
    return getConnection(streamConnections, deviceId, ip, "zgetSSEClientConnection");
}

bool ZKelbrandorService::ZisWaitingAfterRefusal(juce::int64 deviceId) const
{
    const std::lock_guard<std::mutex> guard(refusalLock);
    const auto found = refusedUntilMs.find(deviceId);
    return found != refusedUntilMs.end() && ZmonotonicMilliseconds() < found->second;
}

void ZKelbrandorService::refusePeer(juce::int64 deviceId, const juce::String& ip, const char* operation)
{
    const auto retryMs = ZgetNetworkTiming().kelbrandorRefusedRetryMs;
    bool newEpisode = false;
    {
        const std::lock_guard<std::mutex> guard(refusalLock);
        newEpisode = refusedUntilMs.find(deviceId) == refusedUntilMs.end();
        refusedUntilMs[deviceId] = ZmonotonicMilliseconds() + retryMs;
    }
    if (newEpisode)
        ZwriteLogString(ZLOG_ERROR,
                        juce::String("ZKelbrandorService::") + operation + ": The device at " + ip
                            + " is refused: its certificate is not accepted. It is tried again every "
                            + juce::String(retryMs / 1000.0, 1) + " s");

    // The retry starts from new connections, each logged on afresh.
    releaseConnections(deviceId, true);
}

void ZKelbrandorService::endRefusal(juce::int64 deviceId)
{
    const std::lock_guard<std::mutex> guard(refusalLock);
    refusedUntilMs.erase(deviceId);
}

bool ZKelbrandorService::zcheckSSEClientConnection(juce::int64 deviceId, const juce::String& ip, bool& started)
{
    started = false;
    // A refused device is left alone until its retry time; its refusal was logged once.
    if (ZisWaitingAfterRefusal(deviceId))
        return false;
    const auto connection = zgetSSEClientConnection(deviceId, ip);
    if (connection == nullptr)
    {
        if (! ZisWaitingAfterRefusal(deviceId))
            ZwriteLog(ZLOG_ERROR,
                      "ZKelbrandorService::zcheckSSEClientConnection: Error getting sse connection client.");
        return false;
    }
    if (connection->ZisStreaming())
        return true;

    if (! streamGateOpen.load() || ! ZcheckTCPConnection(ip, devicePort.load()))
    {
        ZwriteLogString(ZLOG_ERROR,
                        "ZKelbrandorService::zcheckSSEClientConnection: Error connecting to " + ip + " http service!");
        return false;
    }

    {
        // A new stream begins at an event boundary.
        auto& shard = streamShardOf(deviceId);
        const std::lock_guard<std::mutex> guard(shard.lock);
        shard.streams[deviceId].Zreset();
    }
    if (! connection->ZsendBackgroundRequest(urlOf(ip, K::streamPath), "GET", "", ""))
        return false;
    started = true;
    return true;
}

bool ZKelbrandorService::ZisStreaming(juce::int64 deviceId) const
{
    std::shared_ptr<Connection> record;
    {
        const ZScopedLock sl(serviceLock);
        const auto found = streamConnections.find(deviceId);
        if (found != streamConnections.end())
            record = found->second;
    }
    return record != nullptr && record->connection.ZisStreaming();
}

int ZKelbrandorService::ZgetNumAdvertisements() const
{
    return advertisements->Zsize();
}

int ZKelbrandorService::ZgetNumRequestConnections() const
{
    const ZScopedLock sl(serviceLock);
    return int(requestConnections.size());
}

//==============================================================================
void ZKelbrandorService::ZHTTPAsyncMessageHandler(int, juce::int64 deviceId, int, const juce::String& text)
{
    std::vector<juce::String> events;
    {
        auto& shard = streamShardOf(deviceId);
        const std::lock_guard<std::mutex> guard(shard.lock);
        shard.streams[deviceId].Ztake(text, events);
    }
    for (const auto& data : events)
        routeEvent(deviceId, data);
}

void ZKelbrandorService::routeEvent(juce::int64 deviceId, const juce::String& data)
{
    juce::var parsed;
    const auto result = K::ZreadJSON(data, parsed);
    if (result.failed())
    {
        // Only this event is lost: the next one of the block is read on its own.
        ZwriteLogString(ZLOG_ERROR,
                        "ZKelbrandorService::ZHTTPAsyncMessageHandler: invalid data format: "
                            + result.getErrorMessage());
        return;
    }
    routeValues(deviceId, kelbrandorObjectOf(parsed));
}

void ZKelbrandorService::ZapplyCurrentValues(juce::int64 deviceId, const juce::String& reply)
{
    juce::var parsed;
    const auto result = K::ZreadJSON(reply, parsed);
    if (result.failed())
    {
        ZwriteLogString(ZLOG_ERROR,
                        "ZKelbrandorService::ZapplyCurrentValues: invalid data format: " + result.getErrorMessage());
        return;
    }
    // The values come as one object, or as the object under the request's path.
    auto* object = kelbrandorObjectOf(parsed);
    if (object != nullptr && object->hasProperty(K::currentValuePath))
        object = kelbrandorObjectOf(object->getProperty(K::currentValuePath));
    routeValues(deviceId, object);
}

void ZKelbrandorService::routeValues(juce::int64 deviceId, juce::DynamicObject* object)
{
    if (object == nullptr)
        return;

    bool statusEvent = false;
    for (const auto& property : object->getProperties())
    {
        const auto key = property.name.toString();
        if (startsWithAnyKelbrandorPrefix(key, K::dspKeyPrefixes))
        {
            const auto value = property.value.toString();
            dspListeners.ZcallLastToFirst([&](ZKelbrandorDSPServiceListener& listener)
                                          { listener.ZDSPKelbrandorDataUpdated(deviceId, key, value); });
        }
        else if (startsWithAnyKelbrandorPrefix(key, K::deviceKeyPrefixes))
        {
            const auto value = property.value.toString();
            deviceListeners.ZcallLastToFirst([&](ZKelbrandorDeviceServiceListener& listener)
                                             { listener.ZDeviceMessageReceived(deviceId, key, value); });
        }
        else if (key.startsWith(K::statusKey))
        {
            statusEvent = true;
        }
    }
    if (statusEvent)
        handleStatusMessage(deviceId, *object);
}

void ZKelbrandorService::handleStatusMessage(juce::int64 deviceId, juce::DynamicObject& event)
{
    // The event as parsed for its routing: a second parse of the same data could only agree.
    for (const auto& property : event.getProperties())
    {
        // Only a 32-bit integer is a status word: a text or a real number is not.
        if (property.name.toString() != K::statusKey || ! property.value.isInt())
            continue;
        const int status = int(property.value);
        ZwriteLogString(ZLOG_ERROR, "*** Status flag received :" + juce::String(status));
        deviceListeners.ZcallLastToFirst([&](ZKelbrandorDeviceServiceListener& listener)
                                         { listener.ZDeviceStatusReceived(deviceId, status); });
        return;
    }
}

void ZKelbrandorService::ZURLCompleted(int, juce::int64, const juce::String&, bool, int, bool&, const juce::String&)
{
    ZwriteLog(ZLOG_ERROR,
              "ZKelbrandorService::ZURLCompleted: Error unexpected call to ZURLCompleted method for "
              "ZKelbrandorService.");
}

//==============================================================================
bool ZKelbrandorService::ZsendDeviceInfoRequest(juce::int64 deviceId, const juce::String& ip)
{
    const auto connection = zgetHTTPClientConnection(deviceId, ip);
    if (connection == nullptr)
    {
        ZwriteLog(ZLOG_ERROR, "ZKelbrandorService::ZsendDeviceInfoRequest: Error getting connection client.");
        return false;
    }
    int status = 0;
    const auto reply = connection->ZsendRequest(urlOf(ip, K::deviceInfoPath), "GET", "", "", status);
    return status == 200 && zhandleDeviceInfoReplyMessage(reply);
}

bool ZKelbrandorService::zhandleDeviceInfoReplyMessage(const juce::String& reply)
{
    ZwriteLogString(ZLOG_ERROR, "DeviceInfo returned:\n" + reply.substring(0, loggedReplyCharacters));

    juce::var parsed;
    const auto result = K::ZreadJSON(reply, parsed);
    if (result.failed())
    {
        ZwriteLogString(ZLOG_ERROR,
                        "ZKelbrandorService::zhandleDeviceInfoReplyMessage: invalid data format: "
                            + result.getErrorMessage());
        return false;
    }

    ZKelbrandorDeviceID::Ptr identity(new ZKelbrandorDeviceID());
    juce::String ipText;
    auto* object = kelbrandorObjectOf(parsed);
    juce::DynamicObject* info = nullptr;
    if (object != nullptr)
        for (const auto& property : object->getProperties())
            if (property.name.toString() == K::deviceInfoPath && property.value.isObject())
                info = kelbrandorObjectOf(property.value);

    if (info != nullptr)
    {
        for (const auto& property : info->getProperties())
        {
            const auto text = property.value.toString();
            std::uint8_t address[4] {};
            std::uint8_t mac[6] {};
            switch (K::ZgetDeviceInfoField(property.name.toString()))
            {
                case K::fieldIPAddress:
                    if (ZparseIPText(text, address))
                    {
                        identity->ZsetIPAddress(address);
                        ipText = identity->ZgetIPText();
                    }
                    break;
                case K::fieldGateway:
                    if (ZparseIPText(text, address))
                        identity->ZsetGateway(address);
                    break;
                case K::fieldSubnetMask:
                    if (ZparseIPText(text, address))
                        identity->ZsetSubnetMask(address);
                    break;
                case K::fieldDHCP:
                    // A JSON true counts as well as the text "true".
                    identity->ZsetDHCP(property.value.isBool() ? bool(property.value) : text == "true");
                    break;
                case K::fieldMACAddress:
                    if (ZparseMACText(text, mac))
                    {
                        identity->ZsetMacAddress(mac);
                        identity->ZsetDeviceID64(ZmacToInt64(mac));
                    }
                    break;
                case K::fieldSecondMACAddress:
                    if (ZparseMACText(text, mac))
                        identity->ZsetSecondMacAddress(mac);
                    break;
                case K::fieldModelName:
                    identity->ZsetModelName(text);
                    break;
                case K::fieldDeviceName:
                    identity->ZsetDeviceName(text);
                    break;
                default:
                    break;
            }
        }
    }

    const auto deviceId = identity->ZgetDeviceID64();
    if (deviceId != 0 && ipText.isNotEmpty())
        deviceListeners.ZcallLastToFirst([&](ZKelbrandorDeviceServiceListener& listener)
                                         { listener.ZDeviceInfoReceived(deviceId, identity.get(), true); });
    return true;
}

bool ZKelbrandorService::ZdisconnectDevice(ZDeviceID* identity)
{
    const auto* device = kelbrandorIdentity(identity);
    if (device == nullptr)
        return false;
    releaseConnections(device->ZgetDeviceID64(), false);
    return true;
}

void ZKelbrandorService::releaseConnections(juce::int64 deviceId, bool forgetStream)
{
    std::shared_ptr<Connection> request, stream;
    {
        const ZScopedLock sl(serviceLock);
        if (const auto found = requestConnections.find(deviceId); found != requestConnections.end())
        {
            request = std::move(found->second);
            requestConnections.erase(found);
        }
        if (const auto found = streamConnections.find(deviceId); found != streamConnections.end())
        {
            stream = found->second;
            if (forgetStream)
                streamConnections.erase(found);
        }
    }
    // Without the service lock: the last holder of a connection waits for its thread.
    request.reset();
    if (stream != nullptr)
        stream->connection.ZstopBackgroundRequest();
}

//==============================================================================
void ZKelbrandorService::ZudpMessageHandler(const juce::MemoryBlock& message, int length, bool&,
                                            const juce::String& senderAddress, int)
{
    ZtakeAdvertisement(message.getData(), size_t(juce::jlimit(0, int(message.getSize()), length)), senderAddress);
}

void ZKelbrandorService::ZtakeAdvertisement(const void* data, std::size_t size, const juce::String& senderAddress)
{
    ZKelbrandorAdvertisement advertisement;
    if (! ZKelbrandorAdvertisement::Zread(data, size, K::advertisementServiceType, advertisement))
        return;

    juce::String macText, ipText;
    std::uint8_t mac[6] {};
    const bool readable = ZKelbrandorAdvertisement::ZsplitDescription(advertisement.description, macText, ipText, mac);
    if (! readable || ipText != senderAddress)
    {
        // The program logs on to the address the description names, with the administrator's
        // password: only a device's own address is taken. Logged once per advertisement text.
        {
            const std::lock_guard<std::mutex> guard(refusedLock);
            auto& logged = refusedLogged[advertisement.id];
            if (logged == advertisement.description + "\n" + senderAddress)
                return;
            if (refusedLogged.size() > size_t(ZKelbrandorAdvertisementList::maxEntries))
                refusedLogged.clear();
            logged = advertisement.description + "\n" + senderAddress;
        }
        ZwriteLogString(ZLOG_WARNING,
                        ! readable ? "ZKelbrandorService::ZtakeAdvertisement: Advertisement skipped, its description "
                                     "names no MAC and IP address: "
                                + advertisement.description.substring(0, 200)
                                   : "ZKelbrandorService::ZtakeAdvertisement: Advertisement refused, its address "
                                + ipText + " is not its sender " + senderAddress);
        return;
    }

    advertisement.sender = senderAddress;
    advertisement.lastSeenMs = ZmonotonicMilliseconds();
    advertisements->Ztake(advertisement, forgetAdvertisementAfterMs);
}

void ZKelbrandorService::zcheckAdvertisedDevices()
{
    if (threadShouldExit() || stopFlag.load())
        return;
    const auto snapshot = advertisements->Zsnapshot();
    const auto freshMs = ZgetNetworkTiming().kelbrandorAdvertisementFreshMs;
    for (const auto& advertisement : snapshot)
    {
        if (stopFlag.load())
            break;
        if (advertisement.lastSeenMs + freshMs > ZmonotonicMilliseconds())
            checkAdvertisement(advertisement);
    }
}

void ZKelbrandorService::checkAdvertisement(const ZKelbrandorAdvertisement& advertisement)
{
    juce::String macText, ipText;
    std::uint8_t mac[6] {};
    if (! ZKelbrandorAdvertisement::ZsplitDescription(advertisement.description, macText, ipText, mac))
        return;
    const auto deviceId = ZmacToInt64(mac);

    deviceListeners.ZcallLastToFirst(
        [&](ZKelbrandorDeviceServiceListener& listener)
        {
            bool unknownDevice = false;
            listener.ZcheckNewDevice(deviceId, unknownDevice);
        });

    bool started = false;
    if (zcheckSSEClientConnection(deviceId, ipText, started) && started)
        ZsendDeviceInfoRequest(deviceId, ipText);

    deviceListeners.ZcallLastToFirst([&](ZKelbrandorDeviceServiceListener& listener)
                                     { listener.ZDeviceHeartBeatReceived(deviceId); });
}

//==============================================================================
void ZKelbrandorService::run()
{
    ZsetCurrentThreadSystemName(threadName);
    stopFlag = false;
    while (! threadShouldExit() && ! stopFlag.load())
    {
        try
        {
            // The turns between two checks are slept as one wait: a stop wakes it at once, so the
            // thread need not wake every turn just to look at its flags.
            const auto timing = ZgetNetworkTiming();
            wait(juce::jmax(1, timing.kelbrandorLoopSleepMs) * juce::jmax(1, timing.kelbrandorCheckTurns));
            zcheckAdvertisedDevices();
        }
        catch (...)
        {
            ZwriteLog(ZLOG_ERROR, "ZKelbrandorService->run: Exception detected! Skipping...");
            return;
        }
    }
}
