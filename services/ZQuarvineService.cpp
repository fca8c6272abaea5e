#include "services/ZQuarvineService.h"

#include "app/ZAddressUtilities.h"
#include "app/ZLog.h"
#include "app/ZSystemSettings.h"
#include "net/ZNetworkTiming.h"
#include "net/ZQuarvineCaptureMask.h"
#include "net/ZTCPClient.h"
#include "net/ZUDPClient.h"
#include "net/ZUDPQuarvineServer.h"
#include "platform/ZProcessInstance.h"

#include <cstring>

namespace
{
ZProcessInstance<ZQuarvineService>& processQuarvineService()
{
    static ZProcessInstance<ZQuarvineService> slot;
    return slot;
}

constexpr std::uint8_t quarvineEveryMac[6] { 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF };
constexpr const char* quarvineBroadcastHost = "255.255.255.255";

/** CPU commands the UDP handler knows. */
enum QuarvineUDPCommand : std::uint16_t
{
    udpDeviceInfoRequest = 0x000E,
    udpTestRequest = 0x0037,
    udpTestAnswer = 0x8037,
    udpIgnoredPing = 0x0032,
    udpIgnoredEcho = 0x8001,
    udpIgnoredPingAnswer = 0x8032,
    udpHeartBeat = 0x8000,
    udpDataChanged = 0x8002,
    udpDeviceInfoAnswer = 0x800E,
    udpRecheck = 0x8035
};

juce::String quarvineHex4(unsigned value)
{
    // The "0x%4x" form: at least four places, padded with spaces.
    return "0x" + juce::String::toHexString(int(value)).paddedLeft(' ', 4);
}
} // namespace

//==============================================================================
ZQuarvineService* ZQuarvineService::ZgetInstance()
{
    return processQuarvineService().Zget();
}

void ZQuarvineService::ZshutdownInstance()
{
    // Ended outside the slot's lock: stopping waits for threads that may ask for the instance.
    processQuarvineService().ZtakeForShutdown().reset();
}

void ZQuarvineService::ZallowRestart()
{
    processQuarvineService().ZallowRestart();
}

ZQuarvineService::ZQuarvineService() : juce::Thread(threadName) {}

ZQuarvineService::~ZQuarvineService()
{
    // Before anything stops: the proxies given this service are detached and their commands
    // finish against a service that still answers. Outside a pass: those commands may walk the
    // list while another thread waits to change it.
    deviceListeners.ZcallLastToFirstMayWait([this](ZQuarvineDeviceServiceListener& listener)
                                            { listener.ZDeviceServiceEnding(*this); });
    ZstopService();
    stopThread(ZgetNetworkTiming().threadStopLimitMs);
    ZstopClients();
}

void ZQuarvineService::ZsetPorts(const std::array<int, 3>& ports, int requestPort)
{
    for (size_t i = 0; i < ports.size(); ++i)
        udpPorts[i] = ports[i];
    tcpPort = requestPort;
}

//==============================================================================
void ZQuarvineService::ZcreateClients()
{
    ZstopClients();
    auto tcp = std::make_shared<ZTCPClient>();
    tcp->ZsetTraceMasker(&ZfindQuarvineSecrets);
    tcp->ZstartClient();
    auto udp = std::make_shared<ZUDPClient>(0);
    udp->ZsetTraceMasker(&ZfindQuarvineSecrets);
    udp->ZstartClient();

    const std::lock_guard<std::mutex> guard(transportLock);
    tcpClient = std::move(tcp);
    udpClient = std::move(udp);
}

bool ZQuarvineService::ZstopClients()
{
    std::shared_ptr<ZTCPClient> tcp;
    std::shared_ptr<ZUDPClient> udp;
    {
        const std::lock_guard<std::mutex> guard(transportLock);
        tcp = std::move(tcpClient);
        udp = std::move(udpClient);
    }
    if (tcp != nullptr)
        tcp->ZstopClientNow();
    if (udp != nullptr)
        udp->ZstopClient();
    return true;
}

void ZQuarvineService::ZstopUDPClient()
{
    std::shared_ptr<ZUDPClient> udp;
    {
        const std::lock_guard<std::mutex> guard(transportLock);
        udp = std::move(udpClient);
    }
    if (udp != nullptr)
        udp->ZstopClient();
}

bool ZQuarvineService::ZstartService(ZQuarvineDeviceID* identity, juce::Array<int>& failedPorts)
{
    ZstopService();
    failedPorts.clearQuick();

    {
        const ZScopedLock sl(identityLock);
        ownIdentity = identity;
        std::uint16_t offset = 0;
        if (heartBeatMessage.ZinitializeMessage(offset, nullptr, 0))
            heartBeatMessage.ZloadCommand(udpHeartBeat, 0, std::uint16_t(lastStatusWord & 0xFFFF));
        lastStatusWord = 0;

        offset = 0;
        if (deviceInfoMessage.ZinitializeMessage(offset, nullptr, 0))
        {
            deviceInfoMessage.ZloadCommand(udpDeviceInfoAnswer, 0, 0);
            deviceInfoMessage.ZloadDeviceInfo(identity);
            // The console's answer goes to every host on the link: it never carries a password.
            auto* payload = dynamic_cast<ZQuarvineCPUPayload*>(deviceInfoMessage.ZgetPayload());
            if (auto* body = payload != nullptr ? payload->ZgetBody() : nullptr)
                std::memset(body + ZQuarvineCPUDeviceInfoPayload::passwordAt, 0,
                            ZQuarvineCPUDeviceInfoPayload::passwordWidth);
        }
    }

    stopRequested = false;
    udpServersStarted = true;

    bool allBound = true;
    for (size_t i = 0; i < udpServers.size(); ++i)
    {
        bool ok = false;
        auto server = std::make_unique<ZUDPQuarvineServer>(udpPorts[i].load(), ok);
        if (ok && server->ZhasSocket())
        {
            server->ZaddServerListener(this);
            if (int(i) == filteredPortIndex)
            {
                server->ZaddMessageFilter(this);
                server->ZsetFilterOn();
            }
            server->startThread();
        }
        else
        {
            failedPorts.add(udpPorts[i].load());
            allBound = false;
        }
        // A server that could not bind is kept unstarted, as the start-up reports it.
        const std::lock_guard<std::mutex> guard(transportLock);
        udpServers[i] = std::move(server);
    }

    ZQuarvineMessage::ZsetOwnDeviceID(ZDeviceID::Ptr(identity));
    return allBound;
}

bool ZQuarvineService::ZstopService()
{
    deviceModeOn = false;
    std::array<std::unique_ptr<ZUDPQuarvineServer>, 3> servers;
    {
        const std::lock_guard<std::mutex> guard(transportLock);
        servers.swap(udpServers);
    }
    for (auto& server : servers)
    {
        if (server == nullptr)
            continue;
        // Waits for deliveries in progress, so none reaches a service that is being torn down.
        server->ZremoveMessageFilter(this);
        server->ZremoveServerListener(this);
        server->ZstopServer();
        server->stopThread(ZgetNetworkTiming().clientThreadStopLimitMs);
        server.reset();
    }
    udpServersStarted = false;
    stopRequested = true;
    notify();
    return true;
}

int ZQuarvineService::ZgetBoundUDPPort(int index) const
{
    const std::lock_guard<std::mutex> guard(transportLock);
    if (index < 0 || index >= int(udpServers.size()) || udpServers[size_t(index)] == nullptr
        || ! udpServers[size_t(index)]->ZhasSocket())
        return -1;
    return udpServers[size_t(index)]->ZgetBoundPort();
}

std::shared_ptr<ZTCPClient> ZQuarvineService::getTCPClient() const
{
    const std::lock_guard<std::mutex> guard(transportLock);
    return tcpClient;
}

std::shared_ptr<ZUDPClient> ZQuarvineService::getUDPClient() const
{
    const std::lock_guard<std::mutex> guard(transportLock);
    return udpClient;
}

void ZQuarvineService::run()
{
    try
    {
        if (deviceModeOn.load())
            zsendSystemDeviceInfo();
        stopRequested = false;
        while (! threadShouldExit() && ! stopRequested.load())
        {
            wait(1000);
            if (threadShouldExit() || stopRequested.load())
                break;
            if (deviceModeOn.load())
                zsendSystemHeartBeat();
        }
    }
    catch (...)
    {
        ZwriteLog(ZLOG_ERROR, "ZQuarvineService->run: Exception detected! Skipping...");
    }
}

//==============================================================================
void ZQuarvineService::ZregisterDSPDevice(juce::uint64 deviceId)
{
    const ZScopedLock sl(watchedLock);
    watchedDevices.insert(deviceId);
}

void ZQuarvineService::ZunregisterDSPDevice(juce::uint64 deviceId)
{
    const ZScopedLock sl(watchedLock);
    watchedDevices.erase(deviceId);
}

bool ZQuarvineService::ZisDSPDeviceRegistered(juce::uint64 deviceId) const
{
    const ZScopedLock sl(watchedLock);
    return watchedDevices.count(deviceId) != 0;
}

void ZQuarvineService::ZfilterMessage(int kind, const void* frame, int length, bool& ignore)
{
    if (kind != 0)
    {
        ignore = true;
        return;
    }
    const auto* bytes = static_cast<const std::uint8_t*>(frame);
    if (bytes == nullptr || length < ZQuarvineMessage::destinationIDOffset)
    {
        ignore = true;
        return;
    }
    const auto deviceId = juce::uint64(ZmacToInt64(bytes + ZQuarvineMessage::sourceIDOffset));
    ignore = ! ZisDSPDeviceRegistered(deviceId);
}

//==============================================================================
void ZQuarvineService::completeFrame(ZQuarvineMessage& message, const std::uint8_t* destinationMac,
                                     std::uint8_t portType, bool extended)
{
    message.ZsetDeviceIDs(destinationMac);
    message.ZsetPortType(portType);
    if (extended)
        message.ZupdateExtendedMessageLengthAndCRC();
    else
        message.ZupdateMessageLengthAndCRC();
}

bool ZQuarvineService::sendDatagram(ZUDPClient& client, const juce::String& host, const juce::String& localAddress,
                                    ZQuarvineMessage& message, bool toInterface)
{
    int size = 0;
    const auto* bytes = message.ZgetMessageBuffer(size);
    if (bytes == nullptr || size <= 0)
        return false;
    const int port = udpPorts[0].load();
    return toInterface ? client.ZsendMessageToInterface(host, localAddress, port, bytes, size)
                       : client.ZsendMessage(host, port, bytes, size);
}

namespace
{
/** Where a datagram to the device, or to every device, goes. */
struct QuarvineDatagramTarget
{
    juce::String host;
    std::uint8_t mac[6] {};

    QuarvineDatagramTarget(ZQuarvineDeviceID* device, bool everyMac)
    {
        if (device != nullptr)
        {
            const ZScopedLock sl(device->ZgetLock());
            host = device->ZgetIPText();
            std::memcpy(mac, everyMac ? quarvineEveryMac : device->ZgetMacAddress(), 6);
        }
        else
        {
            host = quarvineBroadcastHost;
            std::memcpy(mac, quarvineEveryMac, 6);
        }
    }
};
} // namespace

bool ZQuarvineService::zudpSendCommand(ZQuarvineDeviceID* device, ZQuarvineMessage& message)
{
    const QuarvineDatagramTarget target(device, false);
    completeFrame(message, target.mac, ZQuarvineMessage::udpPort, false);
    const auto client = getUDPClient();
    if (client != nullptr && sendDatagram(*client, target.host, {}, message, false))
        return true;
    ZwriteLog(ZLOG_ERROR, "ZQuarvineService->zudpSendCommand: Error writing UDP message to remote");
    return false;
}

bool ZQuarvineService::zudpSendCommandToAllInterfaces(ZQuarvineDeviceID* device, ZQuarvineMessage& message)
{
    const QuarvineDatagramTarget target(device, false);
    int bufferSize = 0;
    if (message.ZgetBuffer(bufferSize) == nullptr || bufferSize <= 0)
    {
        ZwriteLog(ZLOG_ERROR, "ZQuarvineService::zudpSendCommandToAllInterfaces: empty message. Abort!");
        return false;
    }
    completeFrame(message, target.mac, ZQuarvineMessage::udpPort, false);
    const auto client = getUDPClient();
    const char* const genericFailure =
        "ZQuarvineService::zudpSendCommandToAllInterfaces: *** Error writing UDP message to generic interface";
    if (client == nullptr)
    {
        ZwriteLog(ZLOG_ERROR, genericFailure);
        return false;
    }
    if (device == nullptr && ! sendDatagram(*client, target.host, {}, message, false))
    {
        ZwriteLog(ZLOG_ERROR, genericFailure);
        return false;
    }
    const auto interfaces = ZSystemSettings::Zget().ZgetNetworkInterfaceAddresses();
    if (interfaces.isEmpty())
    {
        if (sendDatagram(*client, target.host, {}, message, false))
            return true;
        ZwriteLog(ZLOG_ERROR, genericFailure);
        return false;
    }
    for (const auto& local : interfaces)
        if (! sendDatagram(*client, target.host, local, message, true))
            ZwriteLogString(ZLOG_ERROR,
                            "ZQuarvineService::zudpSendCommandToAllInterfaces: *** Error writing UDP message to "
                            "interface :"
                                + local);
    return true;
}

bool ZQuarvineService::zudpSendBroadcastCommandToSpecificInterfaces(ZQuarvineDeviceID* device,
                                                                    const juce::String& interfaceAddress,
                                                                    ZQuarvineMessage& message)
{
    const QuarvineDatagramTarget target(device, true);
    const auto client = getUDPClient();
    if (client == nullptr)
    {
        ZwriteLog(ZLOG_ERROR,
                  "ZQuarvineService::zudpSendBroadcastCommandToSpecificInterfaces: *** Null udp client object :");
        return false;
    }
    completeFrame(message, target.mac, ZQuarvineMessage::udpPort, false);
    const bool known = ZSystemSettings::Zget().ZgetNetworkInterfaceAddresses().contains(interfaceAddress);
    if (sendDatagram(*client, target.host, known ? interfaceAddress : juce::String(), message, true))
        return true;
    ZwriteLogString(ZLOG_ERROR,
                    "ZQuarvineService::zudpSendBroadcastCommandToSpecificInterfaces: *** Error writing UDP message "
                    "to interface :"
                        + interfaceAddress);
    return false;
}

bool ZQuarvineService::ZsendDeviceInfoRequest()
{
    if (getUDPClient() == nullptr)
    {
        ZwriteLog(ZLOG_ERROR, "ZQuarvineService->ZsendDeviceInfoRequest: UDP Client not available. Send Aborted!");
        return false;
    }
    ZQuarvineCPUCommandMessage request;
    std::uint16_t offset = 0;
    request.ZinitializeMessage(offset, nullptr, 0);
    request.ZloadCommand(udpDeviceInfoRequest, 0, 0);
    if (! zudpSendCommandToAllInterfaces(nullptr, request))
        ZwriteLog(ZLOG_ERROR, "ZQuarvineService->ZsendDeviceInfoRequest: Error writing UDP message to remote");
    return true;
}

bool ZQuarvineService::zsendSystemDeviceInfo()
{
    const ZScopedLock sl(identityLock);
    if (getUDPClient() == nullptr || ownIdentity == nullptr)
    {
        ZwriteLog(ZLOG_ERROR, "ZQuarvineService->zsendSystemDeviceInfo: UDP Client not available. Send Aborted!");
        return false;
    }
    if (! zudpSendCommandToAllInterfaces(nullptr, deviceInfoMessage))
        ZwriteLog(ZLOG_ERROR, "ZQuarvineService->zsendSystemDeviceInfo: Error writing UDP message to remote");
    return true;
}

bool ZQuarvineService::zsendSystemHeartBeat()
{
    const ZScopedLock sl(identityLock);
    if (getUDPClient() == nullptr)
    {
        ZwriteLog(ZLOG_ERROR, "ZQuarvineService->zsendSystemHeartBeat: UDP Client not available. Send Aborted!");
        return false;
    }
    if (ownIdentity == nullptr)
        return false;
    const std::uint32_t status = ownIdentity->ZgetStatusWord();
    if (status != lastStatusWord)
    {
        lastStatusWord = status;
        heartBeatMessage.ZloadCommand(udpHeartBeat, 0, std::uint16_t(status & 0xFFFF));
    }
    if (! zudpSendCommand(nullptr, heartBeatMessage))
    {
        ZwriteLog(ZLOG_ERROR, "ZQuarvineService->zsendSystemHeartBeat: Error writing UDP message to remote");
        return false;
    }
    return true;
}

//==============================================================================
void ZQuarvineService::ZtcpConnectionCreatedHandler(ZTCPProcessor*, int) {}
void ZQuarvineService::ZtcpConnectionRemovedHandler(ZTCPProcessor*, int) {}

void ZQuarvineService::ZtcpMessageHandler(int, const juce::MemoryBlock&, int, juce::MemoryBlock&, int& replyLength,
                                          bool&)
{
    // Only a TCP server of the console's own would deliver here, and the program starts none: its
    // receive files would be named and filled by whoever connects.
    replyLength = 0;
    ZwriteLog(ZLOG_ERROR, "ZQuarvineService->ZtcpMessageHandler: Device mode is not available. Message dropped");
}

void ZQuarvineService::ZudpMessageHandler(const juce::MemoryBlock& message, int length, bool&,
                                          const juce::String& senderAddress, int)
{
    length = juce::jlimit(0, int(message.getSize()), length);
    zhandleUDPMessage(static_cast<const std::uint8_t*>(message.getData()), length, senderAddress);
}

std::uint8_t ZQuarvineService::zhandleUDPMessage(const std::uint8_t* frame, int length,
                                                 const juce::String& senderAddress)
{
    // The frame must hold its header and the L + 2 bytes it declares before any field is read.
    if (frame == nullptr || length < ZQuarvineMessage::headerBytes + 1)
        return resultUnknownPayload;
    const auto declared =
        std::uint16_t((frame[ZQuarvineMessage::lengthOffset] << 8) | frame[ZQuarvineMessage::lengthOffset + 1]);
    if (declared < ZQuarvineMessage::headerLength || declared == ZQuarvineMessage::extendedMarker
        || int(declared) + 2 > length)
    {
        ZwriteLogString(ZLOG_DEBUG,
                        "ZQuarvineService->ZudpMessageHandler: Frame length " + juce::String(int(declared))
                            + " does not fit " + juce::String(length) + " bytes. Dropped");
        return resultUnknownPayload;
    }
    if (ZQuarvineMessage::ZisOwnMessage(frame, declared))
        return resultOk;

    switch (ZQuarvineMessage::ZgetPayloadType(frame, declared))
    {
        case ZQuarvineMessage::dspPayload:
        case ZQuarvineMessage::dspMultiPayload:
            return zhandleDSPValueFrame(frame, int(declared) + 2);
        case ZQuarvineMessage::pcDataPayload:
            return resultOk;
        case ZQuarvineMessage::cpuPayload:
            return zhandleUDPCPUMessage(frame, int(declared) + 2, senderAddress);
        default:
            return resultUnknownPayload;
    }
}

std::uint8_t ZQuarvineService::zhandleUDPCPUMessage(const std::uint8_t* frame, int length,
                                                    const juce::String& senderAddress)
{
    if (frame == nullptr || length < ZQuarvineMessage::headerBytes + 1)
        return resultUnknownCommand;
    const auto declared = std::uint16_t(std::min(length - 2, 0xFFFE));
    if (ZQuarvineMessage::ZgetResultCode(frame, declared) != 0)
        return resultCodeSet;

    const auto deviceId = juce::uint64(ZQuarvineMessage::ZgetDeviceID(frame, declared));
    const auto command = ZQuarvineMessage::ZgetCPUCommand(frame, declared);
    switch (command)
    {
        case udpDeviceInfoRequest:
            if (udpServersStarted.load())
                zsendSystemDeviceInfo();
            return resultOk;
        case udpIgnoredPing:
        case udpIgnoredEcho:
        case udpIgnoredPingAnswer:
            return resultOk;
        case udpTestRequest:
            ZsendDeviceUDPTestResponse(nullptr);
            return resultOk;
        case udpHeartBeat:
        {
            const auto status = ZQuarvineMessage::ZgetCPUPayloadSequence(frame, declared);
            deviceListeners.ZcallLastToFirst([&](ZQuarvineDeviceServiceListener& listener)
                                             { listener.ZDeviceHeartBeatReceived(deviceId, status); });
            return resultOk;
        }
        case udpDataChanged:
            deviceListeners.ZcallLastToFirst([&](ZQuarvineDeviceServiceListener& listener)
                                             { listener.ZDeviceDataChanged(deviceId); });
            return resultOk;
        case udpDeviceInfoAnswer:
        {
            // Laid over a copy: the overlay writes its result byte, and the datagram is the server's.
            juce::HeapBlock<std::uint8_t> copy { static_cast<size_t>(length) };
            std::memcpy(copy.get(), frame, size_t(length));
            ZQuarvineCPUDeviceInfoMessage info;
            std::uint16_t offset = 0;
            if (! info.ZinitializeMessage(offset, copy.get(), length))
                return resultIdentityMismatch;
            ZQuarvineDeviceID::Ptr identity(new ZQuarvineDeviceID());
            info.ZreadDeviceInfo(identity.get());
            const bool sameId = juce::uint64(identity->ZgetDeviceID64()) == deviceId;
            // An answer that names another host than its sender would point the program's requests
            // at that host: refused like one that names another device.
            const bool sameHost = senderAddress.isEmpty() || identity->ZgetIPText() == senderAddress;
            if (! sameId || ! sameHost)
            {
                ZwriteLogString(
                    ZLOG_ERROR,
                    "ZQuarvineService->zhandleUDPCPUMessage: Received invalid Device Info Message : id="
                        + juce::String::toHexString(juce::int64(deviceId))
                        + (sameId ? " Address " + identity->ZgetIPText() + " is not its sender " + senderAddress
                                  : juce::String(" Not match with Device Info Data!"))
                        + " Skipping Device Info");
                return resultIdentityMismatch;
            }
            deviceListeners.ZcallLastToFirst([&](ZQuarvineDeviceServiceListener& listener)
                                             { listener.ZDeviceInfoReceived(deviceId, identity, true); });
            return resultOk;
        }
        case udpRecheck:
            deviceListeners.ZcallLastToFirst([&](ZQuarvineDeviceServiceListener& listener)
                                             { listener.ZDeviceRecheckRequested(deviceId); });
            return resultOk;
        case udpTestAnswer:
            deviceListeners.ZcallLastToFirst([&](ZQuarvineDeviceServiceListener& listener)
                                             { listener.ZDeviceUDPTestResponseReceived(deviceId); });
            return resultOk;
        default:
            ZwriteLogString(ZLOG_ERROR,
                            "ZQuarvineService->zhandleUDPCPUMessage: Unexpected CPU command received :"
                                + quarvineHex4(command));
            return resultUnknownCommand;
    }
}
