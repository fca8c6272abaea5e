#include "services/ZTolvenService.h"

#include "app/ZAddressUtilities.h"
#include "app/ZLog.h"
#include "app/ZNumberReading.h"
#include "app/ZSystemSettings.h"
#include "app/ZTextUtilities.h"
#include "net/ZTCPTolvenClient.h"
#include "net/ZTolvenBinaryMessage.h"
#include "net/ZTolvenNumericMessage.h"
#include "net/ZTolvenPathTable.h"
#include "net/ZTolvenStringMessage.h"
#include "net/ZUDPClient.h"
#include "net/ZUDPTolvenServer.h"
#include "platform/ZProcessInstance.h"

#include <cstring>
#include <limits>
#include <string_view>

namespace
{
ZProcessInstance<ZTolvenService>& processTolvenService()
{
    static ZProcessInstance<ZTolvenService> slot;
    return slot;
}

/** The path numbers the handlers look for, looked up once in the path table. */
struct TolvenServicePaths
{
    static int of(const char* text) { return ZTolvenPathTable::ZfindNumber(text, int(std::strlen(text))); }

    const int srcMac = of("/Int/SrcMac");
    const int destMac = of("/Int/DestMac");
    const int udpTest = of("/Int/UdpTest");
    const int udpTestResp = of("/Int/UdpTestResp");
    const int status = of("/Sys/Status");
    const int ip = of("/Sys/Ip");
    const int gateway = of("/Sys/Gateway");
    const int subnet = of("/Sys/Subnet");
    const int dhcp = of("/Sys/Dhcp");
    const int ctrlPort = of("/Sys/CtrlPort");
    const int updatePort = of("/Sys/UpdatePort");
    const int mac = of("/Sys/Mac");
    const int version = of("/Sys/Version");
    const int dante1Mac = of("/Sys/Dante1/Mac");
    const int dante2Mac = of("/Sys/Dante2/Mac");
    const int timeZone = of("/Sys/TimeZone");
    const int ntpEnable = of("/Sys/NTPEnable");
    const int dnsIp = of("/Sys/DNSIp");
    const int model = of("/Dev/Model");
    const int name = of("/Dev/Name");
    const int password = of("/Dev/Password");
    const int samplingRate = of("/Dev/SamplingRate");
    const int serialNumber = of("/Dev/SerialNumber");
    const int optionInstalled = of("/Dev/Option/Installed");
    const int cardIdDante = of("/Dev/CardID/Dante");
    const int firstCardId = of("/Dev/CardID/1");
    const int firstCardVersion = of("/Dev/CardVersion/1");
    const int mainBoardVersion = of("/Dev/MainBoardVersion");
    const int recovery = of("/Dev/TarskRecovery");
    const int thirdPartyControl = of("/Dev/3rdPartyCtl");
};

const TolvenServicePaths& tolvenPaths()
{
    static const TolvenServicePaths paths;
    return paths;
}

/** One segment of a received frame, its path number and its value as read. */
struct TolvenSegment
{
    const char* path = nullptr;
    int pathLength = 0;
    const char* value = nullptr;
    int valueLength = 0;
    int number = ZTolvenPathTable::unknownPath;

    bool hasValue() const noexcept { return value != nullptr && valueLength > 0; }
    juce::String text() const { return ZtextFromUTF8Bytes(value, valueLength); }
    std::string_view bytes() const noexcept
    {
        return hasValue() ? std::string_view(value, size_t(valueLength)) : std::string_view();
    }
    /** "1" exactly. */
    bool flag() const noexcept { return bytes() == "1"; }
};

bool nextTolvenSegment(ZTolvenMessage& message, TolvenSegment& segment)
{
    if (! message.ZinterpretNextSegment(segment.path, segment.pathLength, segment.value, segment.valueLength))
        return false;
    segment.number = ZTolvenPathTable::ZfindNumber(segment.path, segment.pathLength);
    return true;
}

/** A value read as a number of [minimum, maximum]; out-of-range texts are clamped with a log line
    naming the path. */
int tolvenNumber(const TolvenSegment& segment, int minimum = 0, int maximum = std::numeric_limits<int>::max())
{
    if (! segment.hasValue())
        return 0;
    return int(ZreadInteger(segment.text(), "Tolven " + ZtextFromUTF8Bytes(segment.path, segment.pathLength), minimum,
                            maximum));
}

int tolvenPort(const TolvenSegment& segment)
{
    return tolvenNumber(segment, 0, 65535);
}

/** The addressing of a message: the first source and destination that carry a value. */
struct TolvenAddressing
{
    bool sourceSeen = false;
    bool destinationSeen = false;
    bool refused = false; // the source is ours or does not parse, or the destination is not us
    juce::uint64 deviceId = 0;
    juce::String sourceText;
    std::uint8_t sourceMac[6] {};

    /** True when the segment was one of the two; refused tells whether reading must stop. */
    bool take(const TolvenSegment& segment, const juce::String& ownMacText)
    {
        const auto& paths = tolvenPaths();
        if (segment.number != paths.srcMac && segment.number != paths.destMac)
            return false;
        if (! segment.hasValue())
            return true; // an empty address is skipped, a later one may count
        if (segment.number == paths.srcMac)
        {
            if (sourceSeen)
                return true;
            sourceSeen = true;
            sourceText = segment.text();
            const bool own = ownMacText.isNotEmpty() && segment.bytes() == ownMacText.toStdString();
            if (own || ! ZparseMACText(sourceText, sourceMac))
                refused = true;
            else
                deviceId = juce::uint64(ZmacToInt64(sourceMac));
            return true;
        }
        if (destinationSeen)
            return true;
        destinationSeen = true;
        const auto bytes = segment.bytes();
        const bool toUs = ownMacText.isNotEmpty() && bytes == ownMacText.toStdString();
        if (! toUs && bytes != ZTolvenService::everyListenerMac)
            refused = true;
        return true;
    }

    bool accepted() const noexcept { return destinationSeen && ! refused; }
};

juce::String tolvenFrameText(const ZTolvenMessage& message)
{
    const int length = message.ZgetLength();
    if (length < 3)
        return {};
    return ZtextFromUTF8Bytes(message.ZgetBuffer() + 1, length - 2);
}
} // namespace

//==============================================================================
ZTolvenService* ZTolvenService::ZgetInstance()
{
    return processTolvenService().Zget();
}

void ZTolvenService::ZshutdownInstance()
{
    // Ended outside the slot's lock: stopping waits for threads that may ask for the instance.
    processTolvenService().ZtakeForShutdown().reset();
}

void ZTolvenService::ZallowRestart()
{
    processTolvenService().ZallowRestart();
}

ZTolvenService::ZTolvenService() : juce::Thread(threadName)
{
    ZTolvenNumericMessage keepAlive;
    keepAlive.ZinitializeMessage(ZTolvenMessage::keepAliveCommand);
    keepAliveMessage.append(keepAlive.ZgetBuffer(), size_t(keepAlive.ZgetLength()));
}

ZTolvenService::~ZTolvenService()
{
    // Before anything stops: the proxies given this service are detached and their commands
    // finish against a service that still answers. Outside a pass: those commands may walk the
    // list while another thread waits to change it.
    deviceListeners.ZcallLastToFirstMayWait([this](ZTolvenDeviceServiceListener& listener)
                                            { listener.ZDeviceServiceEnding(*this); });
    ZstopService();
    stopThread(ZgetNetworkTiming().threadStopLimitMs);
    ZstopTCPClients();
}

//==============================================================================
void ZTolvenService::ZstartTCPClients()
{
    ZstopTCPClients();

    auto control = std::make_shared<ZTCPTolvenClient>();
    auto update = std::make_shared<ZTCPTolvenClient>();
    control->ZaddListener(this);
    update->ZaddListener(this);
    control->ZstartClient(false, keepAliveMessage.getData(), int(keepAliveMessage.getSize()));
    update->ZstartClient(true, keepAliveMessage.getData(), int(keepAliveMessage.getSize()));
    auto udp = std::make_shared<ZUDPClient>(0);
    udp->ZstartClient();

    const std::lock_guard<std::mutex> guard(transportLock);
    controlClient = std::move(control);
    updateClient = std::move(update);
    udpClient = std::move(udp);
}

bool ZTolvenService::ZstartService(ZDeviceID* identity, juce::Array<int>& failedPorts)
{
    ZstopService();
    failedPorts.clearQuick();

    {
        const ZScopedLock sl(identityLock);
        ownIdentity = identity;
        ownMacText = identity != nullptr ? ZmacToText(identity->ZgetMacAddress()).toUpperCase() : juce::String();

        ZTolvenStringMessage request;
        request.ZinitializeMessage(ZTolvenMessage::devInfoCommand);
        request.ZaddSegment(ZTolvenMessage::devInfoCommand, tolvenPaths().srcMac, ownMacText);
        request.ZaddSegment(ZTolvenMessage::devInfoCommand, tolvenPaths().destMac, juce::String(everyListenerMac));
        deviceInfoRequest.reset();
        deviceInfoRequest.append(request.ZgetBuffer(), size_t(request.ZgetLength()));
    }

    stopRequested = false;
    deviceInfoRequestsEnabled = true;

    bool ok = false;
    auto server = std::make_unique<ZUDPTolvenServer>(ok, udpPort.load());
    if (! ok || ! server->ZhasSocket())
    {
        failedPorts.add(udpPort.load());
        return false;
    }
    server->ZaddServerListener(this);
    server->startThread();
    const std::lock_guard<std::mutex> guard(transportLock);
    udpServer = std::move(server);
    return true;
}

void ZTolvenService::ZstopService()
{
    // Before the server's deliveries are waited for: a heartbeat's identity request in flight fails
    // at once instead of waiting out a device that does not answer, and no heartbeat starts one.
    // Requests of other callers on these connections fail too; later ones open new connections.
    deviceInfoRequestsEnabled = false;
    if (const auto control = getControlClient())
        control->ZinactivateAllConnections();

    std::unique_ptr<ZUDPTolvenServer> server;
    {
        const std::lock_guard<std::mutex> guard(transportLock);
        server = std::move(udpServer);
    }
    if (server != nullptr)
    {
        // Waits for deliveries in progress, so none reaches a service that is being torn down.
        server->ZremoveServerListener(this);
        server->ZstopServer();
        server->stopThread(ZgetNetworkTiming().clientThreadStopLimitMs);
        server.reset();
    }
    stopRequested = true;
    notify();
}

bool ZTolvenService::ZstopTCPClients()
{
    std::shared_ptr<ZTCPTolvenClient> control, update;
    std::shared_ptr<ZUDPClient> udp;
    {
        const std::lock_guard<std::mutex> guard(transportLock);
        control = std::move(controlClient);
        update = std::move(updateClient);
        udp = std::move(udpClient);
    }
    for (auto* client : { control.get(), update.get() })
    {
        if (client == nullptr)
            continue;
        client->ZremoveListener(this);
        client->ZstopClientNow();
    }
    if (udp != nullptr)
        udp->ZstopClient();
    return true;
}

void ZTolvenService::run()
{
    // Nothing periodic: the transports' threads and the callers do the work. The thread exists so
    // that the start-up and shutdown treat every service alike.
    while (! threadShouldExit() && ! stopRequested.load())
        wait(1000);
}

std::shared_ptr<ZTCPTolvenClient> ZTolvenService::getControlClient() const
{
    const std::lock_guard<std::mutex> guard(transportLock);
    return controlClient;
}

std::shared_ptr<ZTCPTolvenClient> ZTolvenService::getUpdateClient() const
{
    const std::lock_guard<std::mutex> guard(transportLock);
    return updateClient;
}

std::shared_ptr<ZUDPClient> ZTolvenService::getUDPClient() const
{
    const std::lock_guard<std::mutex> guard(transportLock);
    return udpClient;
}

juce::String ZTolvenService::ZgetOwnMacText() const
{
    const ZScopedLock sl(identityLock);
    return ownMacText;
}

juce::MemoryBlock ZTolvenService::ZgetDeviceInfoRequest() const
{
    const ZScopedLock sl(identityLock);
    return deviceInfoRequest;
}

int ZTolvenService::ZgetBoundUDPPort() const
{
    const std::lock_guard<std::mutex> guard(transportLock);
    return udpServer != nullptr ? udpServer->ZgetBoundPort() : -1;
}

//==============================================================================
void ZTolvenService::ZtcpConnectionCreatedHandler(ZTCPProcessor*, int) {}
void ZTolvenService::ZtcpConnectionRemovedHandler(ZTCPProcessor*, int) {}
void ZTolvenService::ZtcpMessageHandler(int, const juce::MemoryBlock&, int, juce::MemoryBlock&, int&, bool&) {}
void ZTolvenService::ZfilterMessage(int, const void*, int, bool&) {}

void ZTolvenService::ZudpMessageHandler(const juce::MemoryBlock& data, int length, bool&,
                                        const juce::String& senderAddress, int)
{
    length = juce::jlimit(0, int(data.getSize()), length);
    const int command = ZTolvenMessage::ZgetCommand(data.getData(), length);
    if (command == 0)
    {
        ZwriteLog(ZLOG_ERROR, "ZTolvenService->ZudpMessageHandler: Invalid command. Skipping message");
        return;
    }
    auto message = ZTolvenMessage::ZcreateOfKind(ZTolvenMessage::ZgetCommandKind(command));
    const bool parsed = message != nullptr && message->ZinterpretMessageBuffer(data.getData(), length);
    switch (command)
    {
        case ZTolvenMessage::heartBeatCommand:
            if (! parsed || ! zhandleHeartBeatMessage(*message, senderAddress))
                ZwriteLog(ZLOG_ERROR, "ZTolvenService->ZudpMessageHandler: Error processing heartbeat message");
            break;
        case ZTolvenMessage::runCommand:
            if (parsed)
                zhandleUdpTestMessage(*message);
            break;
        case ZTolvenMessage::resetCommand:
            if (! parsed || ! zhandleResetMessage(*message))
                ZwriteLog(ZLOG_ERROR, "ZTolvenService->ZudpMessageHandler: Error processing UDP device reset message");
            break;
        case ZTolvenMessage::setEthernetCommand:
            if (! parsed || ! zhandleSetEthernetMessage(*message))
                ZwriteLog(ZLOG_ERROR,
                          "ZTolvenService->ZudpMessageHandler: Error processing UDP device ethernet setup message");
            break;
        default:
            ZwriteLogString(ZLOG_ERROR,
                            "ZTolvenService->ZudpMessageHandler: Unexpected Message Command for UDP:"
                                + juce::String(command));
            break;
    }
}

bool ZTolvenService::zhandleHeartBeatMessage(ZTolvenMessage& message, const juce::String& senderAddress)
{
    const auto& paths = tolvenPaths();
    const auto ownMac = ZgetOwnMacText();

    TolvenAddressing addressing;
    TolvenSegment segment;
    // Until the destination is accepted; after it only the three values below are looked for, so a
    // source that comes later is not read (the device id stays 0 and the heartbeat is ignored).
    while (! addressing.accepted() && nextTolvenSegment(message, segment))
    {
        addressing.take(segment, ownMac);
        if (addressing.refused)
            return true;
    }
    if (! addressing.accepted())
        return true;

    juce::String address;
    int controlPort = 0, status = 0;
    bool ipSeen = false, portSeen = false, statusSeen = false;
    while (! (ipSeen && portSeen && statusSeen) && nextTolvenSegment(message, segment))
    {
        if (segment.number == paths.ip)
        {
            address = segment.text();
            ipSeen = true;
        }
        else if (segment.number == paths.ctrlPort)
        {
            controlPort = tolvenPort(segment);
            portSeen = true;
        }
        else if (segment.number == paths.status)
        {
            status = tolvenNumber(segment);
            statusSeen = true;
        }
    }

    const auto deviceId = addressing.deviceId;
    if (deviceId == 0 || address.isEmpty() || controlPort == 0)
        return true;

    std::uint8_t announced[4] {}, sender[4] {};
    if (! ZparseIPText(address, announced) || ! ZparseIPText(senderAddress, sender)
        || ! ZisSameIPAddress(announced, sender))
    {
        ZwriteLogString(ZLOG_DEBUG,
                        "ZTolvenService->zhandleHeartBeatMessage: Heartbeat refused: /Sys/Ip "
                            + address.substring(0, 64) + " is not its sender " + senderAddress);
        return true;
    }

    bool ignore = false, unknownDevice = false, requestDeviceInfo = false;
    deviceListeners.ZcallLastToFirst(
        [&](ZTolvenDeviceServiceListener& l)
        { l.ZDeviceHeartBeatReceived(deviceId, ignore, unknownDevice, requestDeviceInfo); });
    if (ignore)
        return true;

    juce::String model, gateway, subnet;
    bool dhcp = false;
    if (unknownDevice || requestDeviceInfo)
    {
        while (nextTolvenSegment(message, segment))
        {
            if (segment.number == paths.model)
                model = segment.text();
            else if (segment.number == paths.gateway)
                gateway = segment.text();
            else if (segment.number == paths.subnet)
                subnet = segment.text();
            else if (segment.number == paths.dhcp)
                dhcp = segment.flag();
        }
    }

    if (unknownDevice)
        deviceListeners.ZcallLastToFirst([&](ZTolvenDeviceServiceListener& l)
                                         { l.ZDeviceDiscovered(deviceId, model, address, gateway, subnet, dhcp); });

    const auto control = getControlClient();
    if (requestDeviceInfo && deviceInfoRequestsEnabled.load() && control != nullptr
        && ! control->ZhasConnection(deviceId, address, controlPort))
    {
        const auto request = ZgetDeviceInfoRequest();
        juce::MemoryBlock reply(replyBufferBytes);
        int replyLength = 0;
        const int got = control->ZsendMessageAndGetReply(deviceId, address, controlPort, request.getData(),
                                                         int(request.getSize()), reply, replyLength);
        ZTolvenStringMessage answer;
        const bool ok = got > 0 && replyLength > 0
            && answer.ZinterpretMessageBuffer(reply.getData(), juce::jmin(replyLength, int(reply.getSize())))
            && zhandleDeviceInfoMessage(answer);
        if (! ok)
        {
            ZwriteLog(ZLOG_ERROR, "ZTolvenService::zhandleHeartBeatMessage: Error getting device info from device");
            deviceListeners.ZcallLastToFirst([&](ZTolvenDeviceServiceListener& l)
                                             { l.ZDeviceInfoRequestFailed(deviceId, address, gateway, subnet, dhcp); });
            deviceListeners.ZcallLastToFirst([&](ZTolvenDeviceServiceListener& l)
                                             { l.ZDeviceStatusReceived(deviceId, status); });
            return false;
        }
    }

    deviceListeners.ZcallLastToFirst([&](ZTolvenDeviceServiceListener& l)
                                     { l.ZDeviceStatusReceived(deviceId, status); });
    return true;
}

bool ZTolvenService::readDeviceInfo(ZTolvenMessage& message, ZTolvenDeviceID& identity, juce::uint64 expectedDeviceId,
                                    InfoSource source)
{
    const auto& paths = tolvenPaths();
    const auto ownMac = ZgetOwnMacText();

    TolvenAddressing addressing;
    juce::uint64 deviceId = 0;
    bool addressSeen = false;
    int controlPort = 0, updatePort = 0;
    TolvenSegment segment;
    while (nextTolvenSegment(message, segment))
    {
        const int n = segment.number;
        const bool firstSource = ! addressing.sourceSeen;
        if (addressing.take(segment, ownMac))
        {
            if (addressing.refused)
                return false;
            if (firstSource && addressing.sourceSeen)
            {
                deviceId = addressing.deviceId;
                identity.ZsetMacAddress(addressing.sourceMac);
            }
            continue;
        }
        if (n == paths.mac)
        {
            std::uint8_t mac[6] {};
            if (ZparseMACText(segment.text(), mac))
            {
                identity.ZsetMacAddress(mac);
                deviceId = juce::uint64(ZmacToInt64(mac));
            }
        }
        else if (n == paths.ip || n == paths.gateway || n == paths.subnet || n == paths.dnsIp)
        {
            std::uint8_t bytes[4] {};
            const bool parsed = ZparseIPText(segment.text(), bytes);
            if (n == paths.ip)
            {
                identity.ZsetIPAddress(bytes);
                addressSeen = parsed && ZipBytesToInt(bytes) != 0;
            }
            else if (n == paths.gateway)
                identity.ZsetGateway(bytes);
            else if (n == paths.subnet)
                identity.ZsetSubnetMask(bytes);
            else
                identity.ZsetDNSAddress(bytes);
        }
        else if (n == paths.dhcp)
            identity.ZsetDHCP(segment.flag());
        else if (n == paths.ntpEnable)
            identity.ZsetNTP(segment.flag());
        else if (n == paths.timeZone)
            identity.ZsetTimeZone(segment.text());
        else if (n == paths.name)
            identity.ZsetDeviceName(segment.text());
        else if (n == paths.model)
            identity.ZsetModelName(segment.text());
        else if (n == paths.version)
            identity.ZsetVersion(segment.text());
        else if (n == paths.password)
            identity.ZsetDevicePassword(segment.text());
        else if (n == paths.ctrlPort)
            identity.ZsetControlTCPPort(controlPort = tolvenPort(segment));
        else if (n == paths.updatePort)
            identity.ZsetUpdateTCPPort(updatePort = tolvenPort(segment));
        else if (n == paths.dante1Mac || n == paths.dante2Mac)
        {
            std::uint8_t mac[6] {};
            ZparseMACText(segment.text(), mac);
            identity.ZsetDanteMac(n == paths.dante1Mac ? 1 : 2, mac);
        }
        else if (n == paths.optionInstalled)
            identity.ZsetInstalledOptions(segment.text());
        else if (n == paths.cardIdDante)
            identity.ZsetDanteCardID(tolvenNumber(segment));
        else if (n >= paths.firstCardId && n < paths.firstCardId + ZTolvenDeviceID::numCardSlots)
            identity.ZsetCardID(n - paths.firstCardId, tolvenNumber(segment));
        else if (n >= paths.firstCardVersion && n < paths.firstCardVersion + ZTolvenDeviceID::numCardSlots)
            identity.ZsetCardVersion(n - paths.firstCardVersion, segment.text());
        else if (n == paths.serialNumber)
            identity.ZsetSerialNumber(segment.text());
        else if (n == paths.mainBoardVersion)
            identity.ZsetMainBoardVersion(segment.text());
        else if (n == paths.samplingRate)
            identity.ZsetSamplingRate(tolvenNumber(segment));
        else if (n == paths.recovery)
            identity.ZsetRecoveryRunning(segment.flag());
        else if (n == paths.thirdPartyControl)
            identity.ZsetThirdPartyControl(segment.flag());
    }

    if (! addressing.accepted() || deviceId == 0 || ! addressSeen || controlPort == 0 || updatePort == 0)
        return false;
    if (source == InfoSource::wanQuery && deviceId != expectedDeviceId)
        return false;
    identity.ZsetDeviceID64(juce::int64(deviceId));
    if (source == InfoSource::wanSearch)
        return true;
    const bool wan = source == InfoSource::wanQuery;

    const ZTolvenDeviceID::Ptr held(&identity);
    deviceListeners.ZcallLastToFirst([&](ZTolvenDeviceServiceListener& l)
                                     { l.ZDeviceInfoReceived(deviceId, held, true, wan); });
    zcheckAndCreateUpdateTCPConnection(deviceId, identity.ZgetIPText(), updatePort);
    return true;
}

bool ZTolvenService::zhandleDeviceInfoMessage(ZTolvenMessage& message)
{
    const ZTolvenDeviceID::Ptr identity(new ZTolvenDeviceID());
    return readDeviceInfo(message, *identity, 0, InfoSource::discovery);
}

bool ZTolvenService::zhandleWanDeviceInfoMessage(ZTolvenMessage& message, juce::uint64 expectedDeviceId,
                                                 const ZTolvenDeviceID::Ptr& identity)
{
    return identity != nullptr && readDeviceInfo(message, *identity, expectedDeviceId, InfoSource::wanQuery);
}

bool ZTolvenService::zhandleUdpTestMessage(ZTolvenMessage& message)
{
    const auto& paths = tolvenPaths();
    const auto ownMac = ZgetOwnMacText();
    TolvenAddressing addressing;
    bool request = false, answer = false;
    TolvenSegment segment;
    while (nextTolvenSegment(message, segment))
    {
        if (addressing.take(segment, ownMac))
        {
            if (addressing.refused)
                break;
        }
        else if (segment.number == paths.udpTest)
            request = true;
        else if (segment.number == paths.udpTestResp)
            answer = true;
    }
    if (addressing.refused)
        return true;

    if (request && addressing.sourceText.isNotEmpty())
    {
        ZTolvenStringMessage response;
        response.ZinitializeMessage(ZTolvenMessage::runCommand);
        const int segments = response.ZaddSegment(ZTolvenMessage::runCommand, paths.srcMac, ownMac)
            + response.ZaddSegment(ZTolvenMessage::runCommand, paths.destMac, addressing.sourceText)
            + response.ZaddSegment(ZTolvenMessage::runCommand, paths.udpTestResp, juce::String("1"));
        if (segments == 1 + 2 + 3)
            zudpSendBroadcastCommandToAllInterfaces(response);
    }
    else if (answer && addressing.deviceId != 0)
    {
        const auto deviceId = addressing.deviceId;
        deviceListeners.ZcallLastToFirst([&](ZTolvenDeviceServiceListener& l) { l.ZDeviceUdpTestResponse(deviceId); });
    }
    return true;
}

bool ZTolvenService::zhandleResetMessage(ZTolvenMessage& message)
{
    const auto ownMac = ZgetOwnMacText();
    TolvenAddressing addressing;
    TolvenSegment segment;
    while (! (addressing.sourceSeen && addressing.destinationSeen) && ! addressing.refused
           && nextTolvenSegment(message, segment))
        addressing.take(segment, ownMac);

    if (addressing.sourceSeen && addressing.accepted() && ! resetReceived.exchange(true))
        controlListeners.ZcallLastToFirst([](ZTolvenControlCommandListener& l) { l.ZresetRequested(); });
    return resetReceived.load();
}

bool ZTolvenService::zhandleSetEthernetMessage(ZTolvenMessage& message)
{
    const auto& paths = tolvenPaths();
    const auto ownMac = ZgetOwnMacText();
    TolvenAddressing addressing;
    std::uint8_t address[4] {}, gateway[4] {}, subnet[4] {}, dns[4] {};
    bool dhcp = false;
    TolvenSegment segment;
    while (nextTolvenSegment(message, segment))
    {
        if (addressing.take(segment, ownMac))
        {
            if (addressing.refused)
                return false;
            continue;
        }
        std::uint8_t* target = segment.number == paths.ip ? address
            : segment.number == paths.gateway             ? gateway
            : segment.number == paths.subnet              ? subnet
            : segment.number == paths.dnsIp               ? dns
                                                          : nullptr;
        if (target != nullptr && ! ZparseIPText(segment.text(), target))
            return false;
        if (segment.number == paths.dhcp)
            dhcp = segment.flag();
    }
    if (! addressing.sourceSeen || ! addressing.accepted())
        return false;
    controlListeners.ZcallLastToFirst([&](ZTolvenControlCommandListener& l)
                                      { l.ZsetEthernetRequested(address, gateway, subnet, dhcp, dns); });
    return true;
}

//==============================================================================
bool ZTolvenService::sendBroadcast(const juce::String& host, const juce::String& localAddress,
                                   const ZTolvenMessage& message)
{
    const auto udp = getUDPClient();
    if (udp == nullptr)
        return false;
    if (localAddress.isEmpty())
        return udp->ZsendMessage(host, udpPort.load(), message.ZgetBuffer(), message.ZgetLength());
    return udp->ZsendMessageToInterface(host, localAddress, udpPort.load(), message.ZgetBuffer(), message.ZgetLength());
}

bool ZTolvenService::zudpSendBroadcastCommandToAllInterfaces(const ZTolvenMessage& message)
{
    if (message.ZgetLength() <= 0)
    {
        ZwriteLog(ZLOG_ERROR, "ZTolvenService::zudpSendBroadcastCommandToAllInterfaces: empty message. Abort!");
        return false;
    }
    const auto interfaces = ZSystemSettings::Zget().ZgetNetworkInterfaceAddresses();
    if (interfaces.isEmpty())
    {
        if (sendBroadcast({}, {}, message))
            return true;
        ZwriteLog(ZLOG_ERROR,
                  "ZTolvenService::zudpSendBroadcastCommandToAllInterfaces: *** Error writing UDP message "
                  "to generic interface");
        return false;
    }
    for (const auto& local : interfaces)
    {
        // An interface without a broadcast address (point-to-point, or not configured) reports
        // 0.0.0.0, which would send the datagram back to this host: such an interface is skipped.
        const auto broadcast = juce::IPAddress::getInterfaceBroadcastAddress(juce::IPAddress(local));
        if (broadcast.isNull() || broadcast.toString() == "0.0.0.0"
            || ! sendBroadcast(broadcast.toString(), local, message))
            ZwriteLogString(ZLOG_ERROR,
                            "ZTolvenService::zudpSendBroadcastCommandToAllInterfaces: *** Error writing "
                            "UDP message to interface :"
                                + local);
    }
    return true;
}

bool ZTolvenService::zudpSendBroadcastCommandToSpecificInterfaces(const juce::String& interfaceAddress,
                                                                  const ZTolvenMessage& message)
{
    if (message.ZgetLength() <= 0)
    {
        ZwriteLog(ZLOG_ERROR, "ZTolvenService::zudpSendBroadcastCommandToSpecificInterfaces: empty message. Abort!");
        return false;
    }
    const bool known = ZSystemSettings::Zget().ZgetNetworkInterfaceAddresses().contains(interfaceAddress);
    if (sendBroadcast("255.255.255.255", known ? interfaceAddress : juce::String(), message))
        return true;
    ZwriteLogString(ZLOG_ERROR,
                    "ZTolvenService::zudpSendBroadcastCommandToSpecificInterfaces: *** Error writing UDP "
                    "message to interface :"
                        + interfaceAddress);
    return false;
}

bool ZTolvenService::zudpSendBroadcastCommandtoUniverse(const ZTolvenMessage& message)
{
    if (message.ZgetLength() > 0 && sendBroadcast("255.255.255.255", {}, message))
        return true;
    ZwriteLog(ZLOG_ERROR, "ZTolvenService::zudpSendBroadcastCommandtoUniverse: Error writing UDP message to remote");
    return false;
}

//==============================================================================
namespace
{
/** A message of one segment; false (logged by the caller) when the segment could not be added. */
bool tolvenOneSegment(ZTolvenMessage& message, int command, const juce::String& path, const juce::String& value)
{
    return message.ZinitializeMessage(command) && message.ZaddSegment(command, path, value) == 1;
}

bool tolvenOneBinarySegment(ZTolvenMessage& message, int command, const juce::String& path, const void* data,
                            int byteCount)
{
    return byteCount >= 0 && message.ZinitializeMessage(command)
        && message.ZaddSegment(command, path, data, byteCount) == 1;
}

/** The variants' failure line; false. */
bool failTolvenSend(const char* operation)
{
    ZwriteLogString(ZLOG_ERROR, "ZTolvenService->" + juce::String(operation) + ": Error sending message");
    return false;
}
} // namespace

bool ZTolvenService::targetOf(ZDeviceID* device, Target& target)
{
    auto* tolven = dynamic_cast<ZTolvenDeviceID*>(device);
    if (tolven == nullptr)
        return false;
    const ZScopedLock sl(tolven->ZgetLock());
    target.deviceId = juce::uint64(tolven->ZgetDeviceID64());
    target.address = tolven->ZgetIPText();
    target.controlPort = tolven->ZgetControlTCPPort();
    target.updatePort = tolven->ZgetUpdateTCPPort();
    return true;
}

bool ZTolvenService::ztcpSendControlCommandAndGetReply(ZDeviceID* device, const ZTolvenMessage& message,
                                                       juce::MemoryBlock& reply, int& replyLength)
{
    Target target;
    if (! targetOf(device, target))
    {
        ZwriteLog(ZLOG_ERROR,
                  "ZTolvenService::ztcpSendControlCommandAndGetReply: Null device to send to! Operation aborted!");
        return false;
    }
    const auto control = getControlClient();
    int length = 0;
    const int got = control != nullptr
        ? control->ZsendMessageAndGetReply(target.deviceId, target.address, target.controlPort, message.ZgetBuffer(),
                                           message.ZgetLength(), reply, length)
        : -1;
    length = juce::jmin(length, int(reply.getSize()));
    if (got <= 0 || length <= 0 || ZTolvenMessage::ZgetCommand(reply.getData(), length) != ZTolvenMessage::okCommand)
    {
        ZwriteLog(ZLOG_ERROR,
                  "ZTolvenService->ztcpSendControlCommandAndGetReply: Error writing TCP message to "
                  "remote. Checking whether need to retry...");
        return false;
    }
    replyLength = length;
    return true;
}

bool ZTolvenService::ztcpSendControlCommandNoReply(ZDeviceID* device, const ZTolvenMessage& message)
{
    Target target;
    if (! targetOf(device, target))
    {
        ZwriteLog(ZLOG_ERROR,
                  "ZTolvenService::ztcpSendControlCommandNoReply: Null device to send to! Operation aborted!");
        return false;
    }
    const auto control = getControlClient();
    if (control == nullptr
        || ! control->ZsendMessage(target.deviceId, target.address, target.controlPort, true, message.ZgetBuffer(),
                                   message.ZgetLength()))
    {
        ZwriteLog(ZLOG_ERROR,
                  "ZTolvenService->ztcpSendControlCommandNoReply: Error writing TCP message to remote. "
                  "Checking whether need to retry...");
        return false;
    }
    return true;
}

bool ZTolvenService::ztcpSendAysncCommand(ZDeviceID* device, const ZTolvenMessage& message)
{
    Target target;
    if (! targetOf(device, target))
    {
        ZwriteLog(ZLOG_ERROR, "ZTolvenService::ztcpSendAysncCommand: Null device to send to! Operation aborted!");
        return false;
    }
    const auto update = getUpdateClient();
    if (update != nullptr && target.deviceId != 0)
        zcheckAndCreateUpdateTCPConnection(target.deviceId, target.address, target.updatePort);
    if (update == nullptr || target.deviceId == 0
        || ! update->ZsendMessage(target.deviceId, target.address, target.updatePort, false, message.ZgetBuffer(),
                                  message.ZgetLength()))
    {
        ZwriteLog(ZLOG_ERROR,
                  "ZTolvenService::ztcpSendAysncCommand: Error writing TCP async message to remote, null "
                  "connection or ID");
        return false;
    }
    return true;
}

bool ZTolvenService::sendWithReply(const char* operation, ZTolvenMessage& message, ZDeviceID* device)
{
    juce::MemoryBlock reply(replyBufferBytes);
    int replyLength = 0;
    return ztcpSendControlCommandAndGetReply(device, message, reply, replyLength) || failTolvenSend(operation);
}

bool ZTolvenService::sendNoReply(const char* operation, ZTolvenMessage& message, ZDeviceID* device)
{
    return ztcpSendControlCommandNoReply(device, message) || failTolvenSend(operation);
}

bool ZTolvenService::ZsendTCPCommand(ZDeviceID* device, const juce::String& path, const juce::String& value)
{
    ZTolvenNumericMessage message;
    if (! tolvenOneSegment(message, ZTolvenMessage::setCommand, path, value))
        return failTolvenSend("ZsendTCPCommand");
    return sendWithReply("ZsendTCPCommand", message, device);
}

bool ZTolvenService::ZsendTCPCommandNoReply(ZDeviceID* device, const juce::String& path, const juce::String& value)
{
    ZTolvenNumericMessage message;
    if (! tolvenOneSegment(message, ZTolvenMessage::setCommand, path, value))
        return failTolvenSend("ZsendTCPCommandNoReply");
    return sendNoReply("ZsendTCPCommandNoReply", message, device);
}

bool ZTolvenService::ZsendTCPStringCommand(ZDeviceID* device, int command, const juce::String& path,
                                           const juce::String& value)
{
    ZTolvenStringMessage message;
    if (! tolvenOneSegment(message, command, path, value))
        return failTolvenSend("ZsendTCPStringCommand");
    return sendWithReply("ZsendTCPStringCommand", message, device);
}

bool ZTolvenService::ZsendTCPStringCommandNoReply(ZDeviceID* device, int command, const juce::String& path,
                                                  const juce::String& value)
{
    ZTolvenStringMessage message;
    if (! tolvenOneSegment(message, command, path, value))
        return failTolvenSend("ZsendTCPStringCommandNoReply");
    return sendNoReply("ZsendTCPStringCommandNoReply", message, device);
}

bool ZTolvenService::ZsendTCPMultiSegmentStringCommand(ZDeviceID* device, const juce::StringArray& paths,
                                                       const juce::StringArray& values)
{
    ZTolvenStringMessage message;
    bool ok = message.ZinitializeMessage(ZTolvenMessage::setStrCommand);
    const int count = juce::jmin(paths.size(), values.size());
    for (int i = 0; ok && i < count; ++i)
        ok = message.ZaddSegment(ZTolvenMessage::setStrCommand, paths[i], values[i]) == i + 1;
    if (! ok)
        return failTolvenSend("ZsendTCPMultiSegmentStringCommand");
    return sendWithReply("ZsendTCPMultiSegmentStringCommand", message, device);
}

bool ZTolvenService::ZsendTCPBinaryCommand(ZDeviceID* device, int command, const juce::String& path, const void* data,
                                           int byteCount)
{
    ZTolvenBinaryMessage message;
    if (! tolvenOneBinarySegment(message, command, path, data, byteCount))
        return failTolvenSend("ZsendTCPBinaryCommand");
    return sendWithReply("ZsendTCPBinaryCommand", message, device);
}

bool ZTolvenService::ZsendTCPBinaryCommandNoReply(ZDeviceID* device, const juce::String& path, const void* data,
                                                  int byteCount)
{
    ZTolvenBinaryMessage message;
    if (! tolvenOneBinarySegment(message, ZTolvenMessage::uploadCommand, path, data, byteCount))
        return failTolvenSend("ZsendTCPBinaryCommandNoReply");
    return sendNoReply("ZsendTCPBinaryCommandNoReply", message, device);
}

//==============================================================================
namespace
{
/** A numeric message of the command with one empty-valued segment per path; false when a path
    could not be added. */
bool tolvenPathList(ZTolvenNumericMessage& message, int command, const juce::StringArray& paths)
{
    if (! message.ZinitializeMessage(command))
        return false;
    for (int i = 0; i < paths.size(); ++i)
        if (message.ZaddSegment(command, paths[i], juce::String()) != i + 1)
            return false;
    return true;
}
} // namespace

bool ZTolvenService::sendSubscription(const char* operation, int command, ZDeviceID* device,
                                      const juce::StringArray& paths)
{
    const juce::String head = "ZTolvenService::" + juce::String(operation) + ": ";
    if (dynamic_cast<ZTolvenDeviceID*>(device) == nullptr)
    {
        ZwriteLogString(ZLOG_ERROR, head + "Null device to send to! Operation aborted!");
        return false;
    }
    if (paths.isEmpty())
    {
        ZwriteLogString(ZLOG_ERROR, head + "empty subscription list! Operation aborted!");
        return false;
    }
    ZTolvenNumericMessage message;
    if (! tolvenPathList(message, command, paths))
        return failTolvenSend(operation);
    return ztcpSendAysncCommand(device, message);
}

bool ZTolvenService::ZsendDSPSubscriptionMessage(ZDeviceID* device, const juce::StringArray& paths)
{
    return sendSubscription("ZsendDSPSubscriptionMessage", ZTolvenMessage::subscribeCommand, device, paths);
}

bool ZTolvenService::ZsendDSPUnsubscriptionMessage(ZDeviceID* device, const juce::StringArray& paths)
{
    return sendSubscription("ZsendDSPUnsubscriptionMessage", ZTolvenMessage::unsubscribeCommand, device, paths);
}

juce::StringArray ZTolvenService::collectSubscriptions(juce::uint64 deviceId)
{
    juce::StringArray paths;
    dspListeners.ZcallLastToFirst([&](ZTolvenDSPServiceListener& l) { l.ZgetSubscriptionList(deviceId, paths); });
    return paths;
}

bool ZTolvenService::zcheckAndCreateUpdateTCPConnection(juce::uint64 deviceId, const juce::String& address,
                                                        int updatePort)
{
    const auto update = getUpdateClient();
    if (update == nullptr || deviceId == 0)
    {
        ZwriteLog(ZLOG_ERROR,
                  "ZTolvenService::zcheckAndCreateUpdateTCPConnection: Error writing TCP async message to "
                  "remote, null connection or ID");
        return false;
    }
    // The KeepAlive answer of every device comes through here every few seconds: one lookup.
    if (update->ZhasConnection(deviceId, address, updatePort))
        return false;

    const auto paths = collectSubscriptions(deviceId);
    if (paths.isEmpty())
    {
        if (update->ZsendMessage(deviceId, address, updatePort, false, keepAliveMessage.getData(),
                                 int(keepAliveMessage.getSize())))
            return true;
        ZwriteLog(ZLOG_ERROR,
                  "ZTolvenService::zcheckAndCreateUpdateTCPConnection: Error connectin update TCP connection");
        return false;
    }
    ZTolvenNumericMessage subscribe;
    if (! tolvenPathList(subscribe, ZTolvenMessage::subscribeCommand, paths)
        || ! update->ZsendStartupMessage(deviceId, address, updatePort, subscribe.ZgetBuffer(), subscribe.ZgetLength()))
        ZwriteLog(
            ZLOG_ERROR,
            "ZTolvenService::zcheckAndCreateUpdateTCPConnection: Error sending initial startup subscription message");
    return true;
}

bool ZTolvenService::zunscribeAllforUpdateTCPConnection(juce::uint64 deviceId, const juce::String& address,
                                                        int updatePort)
{
    const auto update = getUpdateClient();
    if (update == nullptr || deviceId == 0)
    {
        ZwriteLog(ZLOG_ERROR,
                  "ZTolvenService::zunscribeAllforUpdateTCPConnection: Error writing TCP async message to "
                  "remote, null connection or ID");
        return false;
    }
    if (! update->ZhasConnection(deviceId, address, updatePort))
        return true;
    const auto paths = collectSubscriptions(deviceId);
    if (paths.isEmpty())
        return true;
    ZTolvenNumericMessage unsubscribe;
    if (! tolvenPathList(unsubscribe, ZTolvenMessage::unsubscribeCommand, paths)
        || ! update->ZsendMessage(deviceId, address, updatePort, false, unsubscribe.ZgetBuffer(),
                                  unsubscribe.ZgetLength()))
        ZwriteLog(ZLOG_ERROR,
                  "ZTolvenService::zunscribeAllforUpdateTCPConnection: Error sending unsubscribe all message");
    return true;
}

//==============================================================================
void ZTolvenService::ZtolvenMessageHandler(juce::uint64 deviceId, const juce::String& address, int port,
                                           const juce::MemoryBlock& frame, int length)
{
    length = juce::jlimit(0, int(frame.getSize()), length);
    const int command = ZTolvenMessage::ZgetCommand(frame.getData(), length);
    if (command == 0)
    {
        ZwriteLog(ZLOG_ERROR, "ZTolvenService->ZtolvenMessageHandler: Invalid command. Skipping message");
        return;
    }
    if (command == ZTolvenMessage::keepAliveCommand)
    {
        if (port == keepAliveControlPort)
            handleKeepAlive(deviceId, address, frame, length);
        return;
    }
    if (command == ZTolvenMessage::updateCommand || command == ZTolvenMessage::updateStrCommand)
    {
        handleUpdate(command, deviceId, frame, length);
        return;
    }
    ZwriteLogString(ZLOG_ERROR,
                    "ZTolvenService->ZtolvenMessageHandler: Error Invalid message command detected. "
                    "Command:"
                        + juce::String(command));
}

void ZTolvenService::handleKeepAlive(juce::uint64 deviceId, const juce::String& address, const juce::MemoryBlock& frame,
                                     int length)
{
    const auto& paths = tolvenPaths();
    ZTolvenNumericMessage message;
    if (! message.ZinterpretMessageBuffer(frame.getData(), length))
        return;
    int updatePort = 0, status = 0;
    bool statusSeen = false;
    TolvenSegment segment;
    while (nextTolvenSegment(message, segment))
    {
        if (segment.number == paths.updatePort)
            updatePort = tolvenPort(segment);
        else if (segment.number == paths.status)
        {
            status = tolvenNumber(segment);
            statusSeen = true;
            if ((status & statusNoUpdateConnection) == 0 && deviceId != noUpdateConnectionDeviceId)
                zcheckAndCreateUpdateTCPConnection(deviceId, address, updatePort);
        }
    }
    if (statusSeen)
        deviceListeners.ZcallLastToFirst([&](ZTolvenDeviceServiceListener& l)
                                         { l.ZDeviceStatusReceived(deviceId, status); });
}

void ZTolvenService::handleUpdate(int command, juce::uint64 deviceId, const juce::MemoryBlock& frame, int length)
{
    auto message = ZTolvenMessage::ZcreateOfKind(ZTolvenMessage::ZgetCommandKind(command));
    if (message == nullptr || ! message->ZinterpretMessageBuffer(frame.getData(), length))
        return;
    deviceListeners.ZcallLastToFirst([&](ZTolvenDeviceServiceListener& l) { l.ZDeviceUpdateReceived(deviceId); });
    TolvenSegment segment;
    while (nextTolvenSegment(*message, segment))
    {
        const auto key = ZTolvenPathTable::ZgetPathKey(segment.path, segment.pathLength);
        const auto value = segment.text();
        dspListeners.ZcallLastToFirst([&](ZTolvenDSPServiceListener& l) { l.ZDSPValueUpdated(deviceId, key, value); });
    }
}

//==============================================================================
namespace
{
void storeTolvenValue(const TolvenSegment& segment, int& value)
{
    value = tolvenNumber(segment, std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
}

void storeTolvenValue(const TolvenSegment& segment, juce::String& value)
{
    value = segment.text();
}
} // namespace

template <typename Value>
bool ZTolvenService::readOne(const char* operation, int command, ZDeviceID* device, const juce::String& path,
                             juce::uint64 expectedKey, Value& value)
{
    auto request = ZTolvenMessage::ZcreateOfKind(ZTolvenMessage::ZgetCommandKind(command));
    Target target;
    if (! targetOf(device, target))
    {
        ZwriteLogString(ZLOG_ERROR,
                        "ZTolvenService::" + juce::String(operation) + ": Null device to send to! Operation aborted!");
        return false;
    }
    if (request == nullptr || ! tolvenOneSegment(*request, command, path, {}))
        return failTolvenSend(operation);

    const auto control = getControlClient();
    juce::MemoryBlock reply(replyBufferBytes);
    int length = 0;
    const int got = control != nullptr
        ? control->ZsendMessageAndGetReply(target.deviceId, target.address, target.controlPort, request->ZgetBuffer(),
                                           request->ZgetLength(), reply, length)
        : -1;
    length = juce::jmin(length, int(reply.getSize()));
    if (got <= 0 || length <= 0 || ZTolvenMessage::ZgetCommand(reply.getData(), length) != ZTolvenMessage::okCommand)
        return failTolvenSend(operation);

    // Silent from here: a reply for another path is a stale answer, not an error of this request.
    auto answer = ZTolvenMessage::ZcreateOfKind(ZTolvenMessage::ZgetCommandKind(command));
    TolvenSegment first;
    if (! answer->ZinterpretMessageBuffer(reply.getData(), length) || ! nextTolvenSegment(*answer, first)
        || ZTolvenPathTable::ZgetPathKey(first.path, first.pathLength) != expectedKey)
        return false;
    storeTolvenValue(first, value);
    return true;
}

bool ZTolvenService::ZsendDSPRead(ZDeviceID* device, const juce::String& path, juce::uint64 expectedKey, int& value)
{
    return readOne("ZsendDSPRead", ZTolvenMessage::getCommand, device, path, expectedKey, value);
}

bool ZTolvenService::ZsendCTLRead(ZDeviceID* device, const juce::String& path, juce::uint64 expectedKey,
                                  juce::String& value)
{
    return readOne("ZsendCTLRead", ZTolvenMessage::getStrCommand, device, path, expectedKey, value);
}

void ZTolvenService::ZobtainDSPReadCommandString(const juce::String& path, juce::String& text)
{
    ZTolvenNumericMessage message;
    text = tolvenOneSegment(message, ZTolvenMessage::getCommand, path, {}) ? tolvenFrameText(message) : juce::String();
}

void ZTolvenService::ZobtainDSPWriteCommandString(const juce::String& path, int value, juce::String& text)
{
    ZTolvenNumericMessage message;
    text = tolvenOneSegment(message, ZTolvenMessage::setCommand, path, juce::String(value)) ? tolvenFrameText(message)
                                                                                            : juce::String();
}
