#include "services/ZIP232Service.h"

#include "app/ZLog.h"
#include "net/ZNetworkTiming.h"
#include "net/ZUDPClient.h"
#include "net/ZUDPIP232Server.h"
#include "platform/ZPlatformTime.h"
#include "platform/ZProcessInstance.h"
#include "services/ZIP232ConfigRecord.h"
#include "services/ZIP232ReplyRecord.h"

namespace
{
ZProcessInstance<ZIP232Service>& processIP232Service()
{
    static ZProcessInstance<ZIP232Service> slot;
    return slot;
}
} // namespace

//==============================================================================
ZIP232Service* ZIP232Service::ZgetInstance()
{
    return processIP232Service().Zget();
}

void ZIP232Service::ZshutdownInstance()
{
    // Ended outside the slot's lock: stopping waits for threads that may ask for the instance.
    processIP232Service().ZtakeForShutdown().reset();
}

void ZIP232Service::ZallowRestart()
{
    processIP232Service().ZallowRestart();
}

ZIP232Service::ZIP232Service() : juce::Thread(threadName) {}

ZIP232Service::~ZIP232Service()
{
    ZstopService();
}

void ZIP232Service::ZsetTiming(const Timing& newTiming)
{
    {
        const std::lock_guard<std::mutex> guard(transportLock);
        timing = newTiming;
    }
    notify();
}

ZIP232Service::Timing ZIP232Service::ZgetTiming() const
{
    const std::lock_guard<std::mutex> guard(transportLock);
    return timing;
}

void ZIP232Service::ZsetPorts(int local, int bridge)
{
    localPort = local;
    bridgePort = bridge;
}

int ZIP232Service::ZgetBoundPort() const
{
    const std::lock_guard<std::mutex> guard(transportLock);
    return server != nullptr && server->ZhasSocket() ? server->ZgetBoundPort() : -1;
}

juce::String ZIP232Service::ZgetInterfaceAddress() const
{
    const std::lock_guard<std::mutex> guard(transportLock);
    return interfaceAddress;
}

//==============================================================================
void ZIP232Service::ZcreateUDPClient()
{
    auto fresh = std::make_shared<ZUDPClient>(localPort.load());
    fresh->ZstartClient();
    std::shared_ptr<ZUDPClient> old;
    {
        const std::lock_guard<std::mutex> guard(transportLock);
        old = std::exchange(sender, std::move(fresh));
    }
    if (old != nullptr)
        old->ZstopClient();
}

bool ZIP232Service::ZstartUDPServer(const juce::String& interfaceText)
{
    stopRequested = false;
    discoveryDue = true;
    notify();

    bool ok = false;
    auto fresh = std::make_shared<ZUDPIP232Server>(ok, localPort.load());
    std::shared_ptr<ZUDPIP232Server> old;
    if (ok)
    {
        ok = fresh->ZallowBroadcast();
        if (! ok)
            ZwriteLog(ZLOG_ERROR, "ZIP232Service->ZstartUDPServer: Cannot enable broadcasts on the reply server");
    }
    if (ok)
    {
        fresh->ZaddServerListener(this);
        fresh->startThread();
    }
    {
        const std::lock_guard<std::mutex> guard(transportLock);
        old = std::exchange(server, ok ? std::move(fresh) : nullptr);
        if (ok)
            interfaceAddress = interfaceText;
    }
    if (old != nullptr)
    {
        old->ZremoveServerListener(this);
        old->ZstopServer();
    }
    return ok;
}

void ZIP232Service::ZstopService()
{
    std::shared_ptr<ZUDPIP232Server> oldServer;
    std::shared_ptr<ZUDPClient> oldSender;
    {
        const std::lock_guard<std::mutex> guard(transportLock);
        oldServer = std::move(server);
        oldSender = std::move(sender);
    }
    if (oldServer != nullptr)
    {
        // Waits for deliveries in progress, so none reaches a service that is being torn down.
        oldServer->ZremoveServerListener(this);
        oldServer->ZstopServer();
        oldServer->stopThread(ZgetNetworkTiming().clientThreadStopLimitMs);
    }
    stopRequested = true;
    notify();
    stopThread(ZgetTiming().threadStopLimitMs);
    if (oldSender != nullptr)
        oldSender->ZstopClient();
}

//==============================================================================
ZIP232Service::SendResult ZIP232Service::sendDatagram(const void* data, int size)
{
    std::shared_ptr<ZUDPIP232Server> viaServer;
    std::shared_ptr<ZUDPClient> viaSender;
    {
        const std::lock_guard<std::mutex> guard(transportLock);
        viaServer = server;
        viaSender = sender;
    }
    if (viaServer != nullptr && viaServer->ZhasSocket())
        return viaServer->ZsendMessage(broadcastAddress, bridgePort.load(), data, size) ? SendResult::sent
                                                                                        : SendResult::failed;
    if (viaSender == nullptr)
        return SendResult::noSender;
    return viaSender->ZsendMessage(broadcastAddress, bridgePort.load(), localPort.load(), data, size)
        ? SendResult::sent
        : SendResult::failed;
}

bool ZIP232Service::zsendDiscoveryMessage()
{
    switch (sendDatagram(fixedText, discoveryBytes))
    {
        case SendResult::sent:
            return true;
        case SendResult::noSender:
            ZwriteLog(ZLOG_ERROR, "ZIP232Service->zsendDiscoveryMessage: UDP Client not available. Send Aborted!");
            return false;
        case SendResult::failed:
            break;
    }
    ZwriteLog(ZLOG_ERROR, "ZIP232Service->zsendDiscoveryMessage: Error writing UDP message to remote");
    return false;
}

bool ZIP232Service::ZsendIP232Config(ZIP232DeviceID* identity)
{
    if (identity == nullptr)
    {
        ZwriteLog(ZLOG_ERROR, "ZIP232Service->ZsendIP232Config: Error sending UDP message to remote");
        return false;
    }
    std::array<std::uint8_t, ZIP232ConfigRecord::size> datagram {};
    ZIP232ConfigRecord().ZloadFromDeviceID(*identity, datagram);
    switch (sendDatagram(datagram.data(), int(datagram.size())))
    {
        case SendResult::sent:
            break;
        case SendResult::noSender:
            ZwriteLog(ZLOG_ERROR, "ZIP232Service->ZsendIP232Config: Error sending UDP message to remote");
            return false;
        case SendResult::failed:
            ZwriteLog(ZLOG_ERROR, "ZIP232Service->ZsendIP232Config: Error writing UDP message to remote");
            return false;
    }
    juce::Thread::sleep(ZgetTiming().configFollowUpMs);
    zsendDiscoveryMessage();
    return true;
}

//==============================================================================
void ZIP232Service::ZudpMessageHandler(const juce::MemoryBlock& message, int length, bool&,
                                       const juce::String& senderAddress, int)
{
    // The length a server reports is trusted no further than the bytes it handed over.
    length = std::min(length, int(message.getSize()));
    const ZIP232ReplyRecord record;
    if (length < ZIP232ReplyRecord::size)
        return;

    const auto* bytes = static_cast<const std::uint8_t*>(message.getData());
    const auto reported = record.ZgetNetworkBlock().ZreadBridgeIPText(bytes);
    if (reported != senderAddress)
    {
        ZwriteLogString(ZLOG_DEBUG,
                        "ZIP232Service->ZudpMessageHandler: Reply names bridge address " + reported + " but came from "
                            + senderAddress + ". Ignored");
        return;
    }

    ZIP232DeviceID::Ptr identity(new ZIP232DeviceID());
    if (! record.ZstoreToDeviceID(*identity, bytes, length))
        return;
    const auto deviceId = juce::uint64(identity->ZgetDeviceID64());
    listeners.ZcallLastToFirst([&](ZIP232DeviceServiceListener& listener)
                               { listener.ZDeviceInfoReceived(deviceId, identity, true); });
}

void ZIP232Service::ZtcpMessageHandler(int, const juce::MemoryBlock&, int, juce::MemoryBlock&, int&, bool&)
{
    ZwriteLog(ZLOG_ERROR, "ZIP232Service->ZtcpMessageHandler: Do not expect TCP message received");
}

//==============================================================================
void ZIP232Service::run()
{
    try
    {
        std::int64_t lastDiscovery = 0;
        while (! threadShouldExit() && ! stopRequested.load())
        {
            const auto interval = std::max(1, ZgetTiming().discoveryIntervalMs);
            const auto now = ZmonotonicMilliseconds();
            if (discoveryDue.exchange(false) || now - lastDiscovery >= interval)
            {
                lastDiscovery = now;
                zsendDiscoveryMessage();
            }
            // Asleep until the next discovery is due; a stop, a start or new timing wakes it.
            const auto left = lastDiscovery + interval - ZmonotonicMilliseconds();
            if (left > 0)
                wait(int(left));
        }
    }
    catch (...)
    {
        ZwriteLog(ZLOG_ERROR, "ZIP232Service->run: Exception detected! Skipping...");
    }
}
