#include "dante/ZDanteConmonProcessor.h"

#include "app/ZLog.h"
#include "dante/ZDanteProcessDeviceList.h"
#include "dante/ZDanteSingleton.h"
#include "dante/ZDanteTiming.h"
#include "dante/layer/ZDanteConmonBody.h"

namespace
{
juce::String quotedConmonName(const juce::String& name)
{
    return "\"" + name + "\"";
}
} // namespace

ZDanteConmonProcessor& ZDanteConmonProcessor::ZgetInstance()
{
    return ZDanteSingleton<ZDanteConmonProcessor>::ZgetInstance();
}

ZDanteConmonProcessor* ZDanteConmonProcessor::ZgetInstanceIfExists()
{
    return ZDanteSingleton<ZDanteConmonProcessor>::ZgetInstanceIfExists();
}

void ZDanteConmonProcessor::ZdeleteInstance()
{
    ZDanteSingleton<ZDanteConmonProcessor>::ZdeleteInstance();
}

ZDanteConmonProcessor::ZDanteConmonProcessor() = default;

ZDanteConmonProcessor::~ZDanteConmonProcessor()
{
    auto& layer = ZDanteLayer::ZgetInstance();
    if (conmonClient != nullptr)
        layer.ZdeleteConmonClient(conmonClient);
    if (managerClient != nullptr)
        layer.ZdeleteManagerClient(managerClient);
}

ZDanteResult ZDanteConmonProcessor::ZinitConmonClients(ZDanteEnvironment* environmentToUse)
{
    auto& layer = ZDanteLayer::ZgetInstance();
    environment = environmentToUse;
    if (layer.ZcreateConmonClient("Zanvor Dante Console", conmonClient) == ZDANTE_OK)
    {
        layer.ZbindConmonClient(conmonClient, environment);
        layer.ZsetConmonRequestLimit(conmonClient, ZDanteRequestTable::numSlots);
        layer.ZconnectConmonClient(conmonClient,
                                   [this](ZDanteConmonClient* client, ZDanteResult result)
                                   { ZdanteConmonConnectHandler(client, result); });
    }
    if (layer.ZcreateManagerClient(environment, managerClient) != ZDANTE_OK)
        return ZDANTE_ERR_FAILED;
    layer.cmm_client_init(managerClient, "Conmon Manager Client");
    layer.ZbindManagerClient(managerClient, environment);
    layer.ZsetManagerEventCallback(managerClient,
                                   [this](ZDanteConmonManagerClient* client, std::uint32_t flags)
                                   { ZdanteConmonManagerEventHandler(client, flags); });
    return layer.ZstartManagerClient(managerClient);
}

ZDanteConmonClient* ZDanteConmonProcessor::ZgetConmonClient() const
{
    return conmonClient;
}

juce::String ZDanteConmonProcessor::ZgetActiveInterfaceName() const
{
    const ZScopedLock guard(interfaceLock);
    return activeInterfaceName;
}

juce::StringArray ZDanteConmonProcessor::ZgetInterfaceNames() const
{
    const ZScopedLock guard(interfaceLock);
    return interfaceNames;
}

//==================================================================================================

int ZDanteConmonProcessor::zreserveOutstandingRequest(ZDanteProcessDevice* device, int kind,
                                                      const ZDanteRequestTable::Send& send, ZDanteResult* sendResult)
{
    return requests.ZreserveAndSend(device, kind, ZgetDanteTiming().conmonTicks, send, sendResult);
}

ZDanteProcessDevice::Ptr ZDanteConmonProcessor::zclearOutstandingRequest(ZDanteRequestID id)
{
    auto device = requests.ZclearRequest(id, false);
    if (device == nullptr)
        ZwriteLogString(ZLOG_ERROR,
                        "ZDanteConmonProcessor::zclearOutstandingRequest: **** NOT FOUND ID:"
                            + juce::String::formatted("0x%lx", (unsigned long) id));
    return device;
}

void ZDanteConmonProcessor::ZclearOutstandingDeviceRequest(ZDanteProcessDevice* device)
{
    if (device == nullptr)
    {
        ZwriteLog(ZLOG_ERROR, "ZDanteConmonProcessor->ZclearOutstandingDeviceRequest: Null ProcessDevice. Abort!");
        return;
    }
    requests.ZclearDevice(device);
}

void ZDanteConmonProcessor::ZcheckRequestTimeOuts()
{
    for (const auto& expired : requests.ZtickRequests())
        listeners.ZcallListeners([&](ZDanteProcessorListener& listener)
                                 { listener.ZdanteDeviceRequestTimeOutHandler(expired.device.get(), expired.kind); });
}

//==================================================================================================

void ZDanteConmonProcessor::zsendConMonControlMessage(ZDanteProcessDevice* device, const std::uint8_t* body,
                                                      std::size_t length)
{
    if (device == nullptr)
    {
        ZwriteLog(ZLOG_ERROR, "ZDanteConmonProcessor->zsendConMonControlMessage: Null ProcessDevice. Abort!");
        return;
    }
    const auto name = device->ZgetName();
    auto* client = conmonClient;
    ZDanteResult sent = ZDANTE_OK;
    const int slot = zreserveOutstandingRequest(
        device, kindControlMessage,
        [this, client, name, body, length](ZDanteRequestID* idCell)
        {
            return ZDanteLayer::ZgetInstance().conmon_client_send_control_message(
                client,
                [this](ZDanteConmonClient*, ZDanteRequestID id, ZDanteResult result)
                { ZdanteConmonSendMessageResultHandler(id, result); },
                idCell, name, ZdanteNetworkMessageClass, ZdanteNetworkVendorID, body, length, ZDanteSendOptions {});
        },
        &sent);
    if (slot < 0 || slot >= ZDanteRequestTable::numSlots)
        ZwriteLog(ZLOG_ERROR,
                  "ZDanteConmonProcessor->zsendConMonControlMessage: Too many outstanding requests! Abort!");
    else if (sent != ZDANTE_OK)
        ZwriteLogString(ZLOG_ERROR,
                        "ZDanteConmonProcessor->zsendConMonControlMessage: Error:"
                            + ZDanteLayer::ZgetInstance().ZgetErrorText(sent));
}

void ZDanteConmonProcessor::sendBody(ZDanteProcessDevice* device, const std::vector<std::uint8_t>& body)
{
    zsendConMonControlMessage(device, body.data(), body.size());
}

void ZDanteConmonProcessor::ZsendSamplingRateControlMessage(ZDanteProcessDevice* device, std::uint32_t rate)
{
    sendBody(device, ZDanteConmonBody::ZbuildSamplingRateControl(rate));
}

void ZDanteConmonProcessor::ZsendEncodingControlMessage(ZDanteProcessDevice* device, std::uint16_t encoding)
{
    sendBody(device, ZDanteConmonBody::ZbuildEncodingControl(encoding));
}

void ZDanteConmonProcessor::ZsendClockingSlaveOnlyMessage(ZDanteProcessDevice* device, int on)
{
    sendBody(device, ZDanteConmonBody::ZbuildClockingFollowerOnly((on & 0xFF) != 0));
}

void ZDanteConmonProcessor::ZsendClockingPreferredMasterMessage(ZDanteProcessDevice* device, int on)
{
    sendBody(device, ZDanteConmonBody::ZbuildClockingPreferredLeader((std::uint8_t) on));
}

void ZDanteConmonProcessor::ZsendInterfaceStaticMessage(ZDanteProcessDevice* device, int interfaceNumber,
                                                        std::uint32_t address, std::uint32_t mask,
                                                        std::uint32_t dnsServer, std::uint32_t gateway)
{
    sendBody(device, ZDanteConmonBody::ZbuildInterfaceStatic(interfaceNumber, address, mask, dnsServer, gateway));
}

void ZDanteConmonProcessor::ZsendInterfaceDynamicMessage(ZDanteProcessDevice* device, int interfaceNumber)
{
    sendBody(device, ZDanteConmonBody::ZbuildInterfaceDynamic(interfaceNumber));
}

void ZDanteConmonProcessor::ZsendIfstatClearErrorMessage(ZDanteProcessDevice* device)
{
    sendBody(device, ZDanteConmonBody::ZbuildInterfaceStatisticsClearErrors());
}

void ZDanteConmonProcessor::ZsendIfstatQueryMessage(ZDanteProcessDevice* device)
{
    sendBody(device, ZDanteConmonBody::ZbuildInterfaceStatisticsQuery());
}

void ZDanteConmonProcessor::ZsendSamplingRateQueryMessage(ZDanteProcessDevice* device)
{
    sendBody(device, ZDanteConmonBody::ZbuildSamplingRateQuery());
}

void ZDanteConmonProcessor::ZsendEncodingQueryMessage(ZDanteProcessDevice* device)
{
    sendBody(device, ZDanteConmonBody::ZbuildEncodingQuery());
}

void ZDanteConmonProcessor::ZsendClockingQueryMessage(ZDanteProcessDevice* device)
{
    sendBody(device, ZDanteConmonBody::ZbuildClockingQuery());
}

void ZDanteConmonProcessor::ZsendSystemResetMessage(ZDanteProcessDevice* device)
{
    sendBody(device, ZDanteConmonBody::ZbuildSystemReset());
}

void ZDanteConmonProcessor::ZsendQueryMessage(ZDanteProcessDevice* device, std::uint16_t messageType)
{
    sendBody(device, ZDanteConmonBody::ZbuildQuery(messageType));
}

void ZDanteConmonProcessor::ZqueryDeviceAdditionalInformation(ZDanteProcessDevice* device)
{
    if (device == nullptr)
    {
        ZwriteLog(ZLOG_ERROR, "ZDanteConmonProcessor->ZqueryDeviceAdditionalInformation: Null ProcessDevice. Abort!");
        return;
    }
    ZsendSamplingRateQueryMessage(device);
    ZsendEncodingQueryMessage(device);
    ZsendClockingQueryMessage(device);
}

void ZDanteConmonProcessor::keepAliveRequest(ZDanteProcessDevice* device, bool subscribe)
{
    if (device == nullptr)
    {
        ZwriteLog(ZLOG_ERROR,
                  subscribe ? "ZDanteConmonProcessor->ZregisterDeviceKeepAliveMessage: Null ProcessDevice. Abort!"
                            : "ZDanteConmonProcessor->ZunRegisterDeviceKeepAliveMessage: Null ProcessDevice. Abort!");
        return;
    }
    const auto name = device->ZgetName();
    ZwriteLogString(ZLOG_DEBUG,
                    (subscribe
                         ? "ZDanteCommonProcessor->ZregisterDeviceKeepAliveMessage: +++++++ Subscribing to "
                           "remote dante host "
                         : "ZDanteCommonProcessor->ZunRegisterDeviceMessage: ------ Unsubscribe remote dante host ")
                        + quotedConmonName(name));
    auto* client = conmonClient;
    const int slot = zreserveOutstandingRequest(
        device, kindKeepAlive,
        [this, client, name, subscribe](ZDanteRequestID* idCell)
        {
            auto& layer = ZDanteLayer::ZgetInstance();
            auto result = [this](ZDanteConmonClient*, ZDanteRequestID id, ZDanteResult r)
            { ZdanteConmonKeepAliveResultHandler(id, r); };
            return subscribe ? layer.conmon_client_subscribe(client, result, idCell, keepAliveChannel, name)
                             : layer.conmon_client_unsubscribe(client, result, idCell, keepAliveChannel, name);
        });
    if (slot < 0 || slot >= ZDanteRequestTable::numSlots)
        ZwriteLog(ZLOG_ERROR,
                  subscribe ? "ZDanteConmonProcessor->ZregisterDeviceKeepAliveMessage: Too many outstanding requests! "
                              "Abort!"
                            : "ZDanteConmonProcessor->ZunRegisterDeviceMessage: Too many outstanding requests! Abort!");
}

void ZDanteConmonProcessor::ZregisterDeviceKeepAliveMessage(ZDanteProcessDevice* device)
{
    keepAliveRequest(device, true);
}

void ZDanteConmonProcessor::ZunRegisterDeviceKeepAliveMessage(ZDanteProcessDevice* device)
{
    keepAliveRequest(device, false);
}

bool ZDanteConmonProcessor::ZsetConmonManagerInterface(int interfaceIndex, juce::String* reasonText)
{
    const auto refuse = [reasonText](const char* reason)
    {
        if (reasonText != nullptr)
            *reasonText = reason;
        return false;
    };
    static constexpr const char* prefix = "ZDanteConmonProcessor::ZsetConmonManagerInterface: ";
    if (managerClient == nullptr)
    {
        ZwriteLogString(ZLOG_ERROR, juce::String(prefix) + "cmm not initialize yet. Aborted!");
        return refuse(managerNotReadyText);
    }
    const auto names = ZgetInterfaceNames();
    const auto active = ZgetActiveInterfaceName();
    if (interfaceIndex < 0 || interfaceIndex >= names.size())
    {
        ZwriteLogString(ZLOG_ERROR, juce::String(prefix) + "invalid interface index : " + juce::String(interfaceIndex));
        for (int i = 0; i < names.size(); ++i)
            ZwriteLogString(ZLOG_ERROR,
                            juce::String(prefix) + "interface index : " + juce::String(i) + " - name : " + names[i]);
        return refuse(invalidIndexText);
    }
    const auto name = names[interfaceIndex];
    if (name == active)
    {
        ZwriteLogString(ZLOG_ERROR,
                        juce::String(prefix) + "interface name : " + name
                            + " is already active. No need to set interface!");
        return refuse(alreadyActiveText);
    }
    auto& layer = ZDanteLayer::ZgetInstance();
    const auto available = layer.ZgetAvailableInterfaces(managerClient);
    const auto found = std::find_if(available.begin(), available.end(),
                                    [&name](const ZDanteLocalInterface& i) { return i.name == name; });
    if (found == available.end())
    {
        ZwriteLogString(ZLOG_ERROR, juce::String(prefix) + "Invalid Interface : " + name);
        return refuse(unavailableInterfaceText);
    }
    auto* buffer = layer.ZgetConfigBuffer(managerClient);
    if (buffer == nullptr)
        return refuse(managerNotReadyText);
    buffer->interfaces.clear();
    buffer->interfaces.push_back(*found);
    if (layer.ZgetCurrentConfig(managerClient).interfaces.size() > 1)
        buffer->interfaces.push_back(ZDanteLocalInterface {});
    layer.cmm_client_set_system_config(managerClient, 1, *buffer);
    return true;
}

//==================================================================================================

void ZDanteConmonProcessor::ZdanteConmonConnectHandler(ZDanteConmonClient* client, ZDanteResult result)
{
    auto& layer = ZDanteLayer::ZgetInstance();
    const auto server = quotedConmonName(layer.ZgetConmonServerName(client));
    if (result != ZDANTE_OK)
    {
        const auto text = layer.ZgetErrorText(result);
        ZwriteLogString(ZLOG_ERROR, "ZDanteCommonProcessor: Fail to connect to Client " + server);
        ZwriteLogString(ZLOG_ERROR, "ZDanteCommonProcessor->ZdanteConmonConnectHandler Connection failed :" + text);
        listeners.ZcallListeners([&](ZDanteProcessorListener& l) { l.ZdanteConMonInitConnectionFailedHandler(text); });
        return;
    }
    ZwriteLogString(ZLOG_DEBUG, "ZDanteCommonProcessor: Connected to Client " + server);
    ZwriteLogString(ZLOG_DEBUG,
                    "ZDanteCommonProcessor: Local Dante Server Name "
                        + quotedConmonName(layer.ZgetConmonLocalServerName(conmonClient)));

    layer.ZsetNetworksChangedCallback(client, [this](ZDanteConmonClient*) { ZdanteConmonNetworkChangedHandler(); });
    layer.ZsetLocalNameChangedCallback(client, [this](ZDanteConmonClient*) { ZdanteConmonDeviceNameChangedHandler(); });
    layer.ZsetDnsDomainChangedCallback(client,
                                       [this](ZDanteConmonClient*) { ZdanteConmonDnsDomainNameChangedHandler(); });

    using Handler = void (ZDanteConmonProcessor::*)(ZDanteResult);
    const struct
    {
        ZDanteConmonChannel channel;
        int direction;
        Handler handler;
    } registrations[] = {
        { ZDANTE_CHANNEL_STATUS, 0, &ZDanteConmonProcessor::ZdanteConmonStatusRegisterResultHandler },
        { ZDANTE_CHANNEL_BROADCAST, 0, &ZDanteConmonProcessor::ZdanteConmonBroadcastRegisterResultHandler },
        { ZDANTE_CHANNEL_LOCAL, 0, &ZDanteConmonProcessor::ZdanteConmonKeepaliveRegisterResultHandler },
        { ZDANTE_CHANNEL_STATUS, 1, &ZDanteConmonProcessor::ZdanteConmonStatusRegisterResultHandler },
        { ZDANTE_CHANNEL_BROADCAST, 1, &ZDanteConmonProcessor::ZdanteConmonBroadcastRegisterResultHandler },
        { ZDANTE_CHANNEL_KEEPALIVE, 1, &ZDanteConmonProcessor::ZdanteConmonKeepaliveRegisterResultHandler },
    };
    auto messages = [this](ZDanteConmonClient*, const ZDanteConmonMessageHead& head, const std::uint8_t* body,
                           std::size_t length) { ZdanteConmonMonitoringMessageHandler(head, body, length); };
    for (const auto& r : registrations)
        layer.conmon_client_register_monitoring_messages(
            client,
            [this, handler = r.handler](ZDanteConmonClient*, ZDanteRequestID, ZDanteResult registered)
            { (this->*handler)(registered); },
            nullptr, r.channel, r.direction, messages);
    layer.conmon_client_subscribe_global(
        client,
        [this](ZDanteConmonClient*, ZDanteRequestID, ZDanteResult r) { ZdanteConmonGlobalRegisterResultHandler(r); },
        nullptr, ZDANTE_CHANNEL_STATUS);
    layer.ZsetSubscriptionChangeCallback(
        client, [this](ZDanteConmonClient*, const std::vector<ZDanteSubscriptionChange>& c) { KeepAliveHandler(c); });
}

void ZDanteConmonProcessor::registrationResult(ZDanteResult result, const char* successText, const char* failureText)
{
    if (result == ZDANTE_OK)
    {
        ZwriteLog(ZLOG_DEBUG, successText);
        return;
    }
    const auto text = ZDanteLayer::ZgetInstance().ZgetErrorText(result);
    ZwriteLogString(ZLOG_ERROR, juce::String(failureText) + text + " Result code:" + juce::String(result));
    listeners.ZcallListeners([&](ZDanteProcessorListener& l) { l.ZdanteConMonInitConnectionFailedHandler(text); });
}

void ZDanteConmonProcessor::ZdanteConmonStatusRegisterResultHandler(ZDanteResult result)
{
    registrationResult(result,
                       "ZDanteCommonProcessor->ZdanteConmonStatusRegisterResultHandler: Conmon status channel "
                       "registration successful.",
                       "ZDanteCommonProcessor->ZdanteConmonStatusRegisterResultHandler: Failed to subscribe to ConMon "
                       "status channel: ");
}

void ZDanteConmonProcessor::ZdanteConmonBroadcastRegisterResultHandler(ZDanteResult result)
{
    registrationResult(result,
                       "ZDanteCommonProcessor->ZdanteConmonBroadcastRegisterResultHandler: Conmon broadcast channel "
                       "registration successful.",
                       "ZDanteCommonProcessor->ZdanteConmonBroadcastRegisterResultHandler: Failed to subscribe to "
                       "ConMon broadcast channel: ");
}

void ZDanteConmonProcessor::ZdanteConmonKeepaliveRegisterResultHandler(ZDanteResult result)
{
    registrationResult(result,
                       "ZDanteCommonProcessor->ZdanteConmonKeepaliveRegisterResultHandler: Conmon keepalive channel "
                       "registration successful.",
                       "ZDanteCommonProcessor->ZdanteConmonKeepaliveRegisterResultHandler: Failed to subscribe to "
                       "ConMon keepalive channel: ");
}

void ZDanteConmonProcessor::ZdanteConmonGlobalRegisterResultHandler(ZDanteResult result)
{
    registrationResult(result,
                       "ZDanteCommonProcessor->ZdanteConmonGlobalRegisterResultHandler: Conmon Global status "
                       "registration successful.",
                       "ZDanteCommonProcessor->ZdanteConmonGlobalRegisterResultHandler: Failed to subscribe to ConMon "
                       "Global channel: ");
}

void ZDanteConmonProcessor::ZdanteConmonSendMessageResultHandler(ZDanteRequestID id, ZDanteResult result)
{
    if (id == 0 || zclearOutstandingRequest(id) == nullptr)
    {
        ZwriteLogString(
            ZLOG_ERROR,
            "ZDanteCommonProcessor->ZdanteConmonSendMessageResultHandler: Unknown request ID. Not handled! ID:"
                + juce::String(id));
        return;
    }
    if (result == ZDANTE_OK)
        ZwriteLog(ZLOG_DEBUG,
                  "ZDanteCommonProcessor->ZdanteConmonSendMessageResultHandler: Conmon message sending "
                  "successful.");
    else
        ZwriteLogString(ZLOG_ERROR,
                        "ZDanteCommonProcessor->ZdanteConmonSendMessageResultHandler: Failed to send "
                        "message to ConMon channel: "
                            + ZDanteLayer::ZgetInstance().ZgetErrorText(result)
                            + " Result code:" + juce::String(result));
}

void ZDanteConmonProcessor::ZdanteConmonKeepAliveResultHandler(ZDanteRequestID id, ZDanteResult result)
{
    const auto device = id != 0 ? zclearOutstandingRequest(id) : nullptr;
    if (device == nullptr)
    {
        ZwriteLog(ZLOG_ERROR,
                  "ZDanteCommonProcessor->ZdanteConmonKeepAliveResultHandler: Unknown request ID. Not "
                  "handled!");
        return;
    }
    if (result != ZDANTE_OK)
        ZwriteLogString(ZLOG_ERROR,
                        "ZDanteCommonProcessor->ZdanteConmonKeepAliveResultHandler: Failed to subscribe "
                        "to Device:"
                            + device->ZgetName() + " ConMon Keep Alive channel error: "
                            + ZDanteLayer::ZgetInstance().ZgetErrorText(result) + juce::String(result));
    listeners.ZcallListeners([&](ZDanteProcessorListener& l)
                             { l.ZdanteConMonKeepAliveRegistrationStatusHandler(device.get(), result == ZDANTE_OK); });
}

void ZDanteConmonProcessor::KeepAliveHandler(const std::vector<ZDanteSubscriptionChange>& changes)
{
    ZwriteLogString(ZLOG_DEBUG,
                    "ZDanteConmonProcessor->KeepAliveHandler: --> Number of Changes:"
                        + juce::String((int) changes.size()));
    for (const auto& change : changes)
        if (const auto device = ZDanteProcessDeviceList::ZgetInstance().ZgetProcessDevice(change.deviceName))
            listeners.ZcallListeners(
                [&](ZDanteProcessorListener& l)
                { l.ZdanteDeviceKeepAliveMessageDetectedHandler(device.get(), change.receiveStatus); });
}

void ZDanteConmonProcessor::ZdanteConmonNetworkChangedHandler()
{
    ZwriteLog(ZLOG_DEBUG, "ZDanteCommonProcessor->ZdanteConmonNetworkChangedHandler:");
}

void ZDanteConmonProcessor::ZdanteConmonDeviceNameChangedHandler()
{
    ZwriteLog(ZLOG_DEBUG, "ZDanteCommonProcessor->ZdanteConmonDeviceNameChangedHandler:");
}

void ZDanteConmonProcessor::ZdanteConmonDnsDomainNameChangedHandler()
{
    ZwriteLog(ZLOG_DEBUG, "ZDanteCommonProcessor->ZdanteConmonDnsDomainNameChangedHandler:");
}

void ZDanteConmonProcessor::ZdanteConmonMonitoringMessageHandler(const ZDanteConmonMessageHead& head,
                                                                 const std::uint8_t* body, std::size_t length)
{
    const auto device = ZDanteProcessDeviceList::ZgetInstance().ZgetProcessDevice(head.sourceDeviceName);
    if (device == nullptr)
        return;
    ZDanteConmonBody::Head bodyHead;
    if (! ZDanteConmonBody::ZreadHead(body, length, bodyHead))
    {
        ZwriteLogString(ZLOG_ERROR,
                        "ZDanteConmonProcessor->ZdanteConmonMonitoringMessageHandler: Message too short from device:"
                            + device->ZgetName() + " Length:" + juce::String((juce::int64) length));
        return;
    }

    using Raise = void (ZDanteProcessorListener::*)(ZDanteProcessDevice*);
    using Status = void (ZDanteConmonProcessor::*)(ZDanteProcessDevice*, const std::uint8_t*, std::size_t);
    const char* handlerName = nullptr;
    Raise raise = nullptr;
    Status status = nullptr;
    switch (bodyHead.type)
    {
        case ZDANTE_MSG_INTERFACE_STATUS:
            status = &ZDanteConmonProcessor::zhandleINTERFACE_STATUS;
            break;
        case ZDANTE_MSG_CLOCKING_STATUS:
            status = &ZDanteConmonProcessor::zhandleCLOCKING_STATUS;
            break;
        case ZDANTE_MSG_IFSTATS_STATUS:
            status = &ZDanteConmonProcessor::zhandleIFSTATS_STATUS;
            break;
        case ZDANTE_MSG_VERSIONS_STATUS:
            status = &ZDanteConmonProcessor::zhandleVERSIONS_STATUS;
            break;
        case ZDANTE_MSG_SRATE_STATUS:
            status = &ZDanteConmonProcessor::zhandleSRATE_STATUS;
            break;
        case ZDANTE_MSG_ENC_STATUS:
            status = &ZDanteConmonProcessor::zhandleENC_STATUS;
            break;
        case ZDANTE_MSG_MANF_VERSIONS_STATUS:
            status = &ZDanteConmonProcessor::zhandleMANF_VERSIONS_STATUS;
            break;
        case ZDANTE_MSG_TX_CHANNEL_CHANGE:
            handlerName = "zhandleTX_CHANNEL_CHANGE";
            raise = &ZDanteProcessorListener::ZdanteTxChannelChangeHandler;
            break;
        case ZDANTE_MSG_RX_CHANNEL_CHANGE:
            handlerName = "zhandleRX_CHANNEL_CHANGE";
            raise = &ZDanteProcessorListener::ZdanteRxChannelChangeHandler;
            break;
        case ZDANTE_MSG_TX_LABEL_CHANGE:
            handlerName = "zhandleTX_LABEL_CHANGE";
            raise = &ZDanteProcessorListener::ZdanteTxLabelChangeHandler;
            break;
        case ZDANTE_MSG_RX_FLOW_CHANGE:
            handlerName = "zhandleRX_FLOW_CHANGE";
            raise = &ZDanteProcessorListener::ZdanteRxFlowChangeHandler;
            break;
        case ZDANTE_MSG_PROPERTY_CHANGE:
            handlerName = "zhandleTX_PROPERTY_CHANGE";
            raise = &ZDanteProcessorListener::ZdantePropertyChangeHandler;
            break;
        default:
            return;
    }
    if (status != nullptr)
    {
        (this->*status)(device.get(), body, length);
        return;
    }
    if (device->ZgetRoutingHandle() == nullptr)
    {
        ZwriteLogString(ZLOG_ERROR,
                        juce::String("ZDanteConmonProcessor->") + handlerName
                            + ": Route Device Not Connected :" + device->ZgetName());
        return;
    }
    listeners.ZcallListeners([&](ZDanteProcessorListener& l) { (l.*raise)(device.get()); });
}

void ZDanteConmonProcessor::ZdanteConmonManagerEventHandler(ZDanteConmonManagerClient* client, std::uint32_t eventFlags)
{
    auto& layer = ZDanteLayer::ZgetInstance();
    if ((eventFlags & (ZDanteFlags::managerConnection | ZDanteFlags::managerError | ZDanteFlags::managerServices)) != 0)
        return;
    if ((eventFlags & ZDanteFlags::managerInterfaceList) != 0)
    {
        juce::StringArray names;
        for (const auto& available : layer.ZgetAvailableInterfaces(client))
            names.add(available.name);
        {
            const ZScopedLock guard(interfaceLock);
            interfaceNames = names;
        }
        listeners.ZcallListeners([&](ZDanteProcessorListener& l)
                                 { l.ZdanteConmonManagerInterfaceListUpdatedHandler(names); });
        return;
    }
    if ((eventFlags & ZDanteFlags::managerConfiguration) != 0)
    {
        const auto config = layer.ZgetCurrentConfig(client);
        if (config.interfaces.empty())
            return;
        const auto name = config.interfaces.front().name;
        {
            const ZScopedLock guard(interfaceLock);
            activeInterfaceName = name;
        }
        listeners.ZcallListeners([&](ZDanteProcessorListener& l)
                                 { l.ZdanteConmonManagerInterfaceUpdatedHandler(name); });
    }
}
