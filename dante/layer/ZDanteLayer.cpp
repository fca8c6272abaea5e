#include "dante/layer/ZDanteLayer.h"

#include "dante/layer/ZDanteUnavailableLayer.h"
#include "platform/ZCriticalSection.h"

namespace
{
struct InstalledDanteLayer
{
    ZCriticalSection lock;
    std::unique_ptr<ZDanteLayer> layer = std::make_unique<ZDanteUnavailableLayer>();
};

InstalledDanteLayer& installedDanteLayer()
{
    static InstalledDanteLayer installed;
    return installed;
}
} // namespace

ZDanteLayer& ZDanteLayer::ZgetInstance()
{
    auto& installed = installedDanteLayer();
    const ZScopedLock guard(installed.lock);
    return *installed.layer;
}

void ZDanteLayer::ZinstallLayer(std::unique_ptr<ZDanteLayer> layer)
{
    auto& installed = installedDanteLayer();
    const ZScopedLock guard(installed.lock);
    installed.layer = layer != nullptr ? std::move(layer) : std::make_unique<ZDanteUnavailableLayer>();
}

juce::String ZgetDanteClockStateText(int code)
{
    static const char* const texts[] = { "FAULTY", "RESET", "SYNCING", "SYNC", "UNKNOWN", "DELAY RESET", "NONE" };
    return code >= 0 && code < (int) std::size(texts) ? texts[code] : "unknown";
}

juce::String ZgetDantePortStateText(int code)
{
    static const char* const texts[] = { "STARTUP",      "INITIALIZING", "FAULTY",           "DISABLED",
                                         "LISTENING",    "PRE_MASTER",   "MASTER",           "PASSIVE",
                                         "UNCALIBRATED", "SLAVE",        "PASSIVE_LISTENING" };
    return code >= 0 && code < (int) std::size(texts) ? texts[code] : "unknown";
}

juce::String ZDanteLayer::ZgetErrorText(ZDanteResult result)
{
    switch (result)
    {
        case ZDANTE_OK:
            return "Success";
        case ZDANTE_ERR_NOT_AVAILABLE:
            return "Not available";
        case ZDANTE_ERR_FAILED:
            return "Operation failed";
        case ZDANTE_ERR_INVALID_ARGUMENT:
            return "Invalid argument";
        case ZDANTE_ERR_NOT_FOUND:
            return "Not found";
        case ZDANTE_ERR_TIMEOUT:
            return "Timed out";
        case ZDANTE_ERR_NOT_CONNECTED:
            return "Not connected";
        case ZDANTE_ERR_REFUSED:
            return "Refused by the device";
        case ZDANTE_ERR_MALFORMED:
            return "Malformed message";
        case ZDANTE_ERR_TOO_MANY_REQUESTS:
            return "Too many requests";
        case ZDANTE_ERR_CLOSED:
            return "Closed";
        default:
            return "Unknown error " + juce::String(result);
    }
}

// What a backend does not offer answers "not available" and hands out nothing.

ZDanteResult ZDanteLayer::ZcreateEnvironment(ZDanteEnvironment*& environment)
{
    environment = nullptr;
    return ZDANTE_ERR_NOT_AVAILABLE;
}
void ZDanteLayer::ZdeleteEnvironment(ZDanteEnvironment*) {}
ZDanteRuntime* ZDanteLayer::ZgetRuntime(ZDanteEnvironment*)
{
    return nullptr;
}
void* ZDanteLayer::ZgetSecondHandle(ZDanteEnvironment*)
{
    return nullptr;
}
ZDanteResult ZDanteLayer::ZregisterBrowseSockets(ZDanteBrowse*, ZDanteSocketSet&)
{
    return ZDANTE_ERR_NOT_AVAILABLE;
}
ZDanteResult ZDanteLayer::ZgetRuntimeSockets(ZDanteRuntime*, ZDanteSocketSet& sockets, int&)
{
    sockets.clear();
    return ZDANTE_ERR_NOT_AVAILABLE;
}
ZDanteResult ZDanteLayer::ZprocessSockets(ZDanteRuntime*, const ZDanteSocketSet&)
{
    return ZDANTE_ERR_NOT_AVAILABLE;
}
ZDanteResult ZDanteLayer::ZtakeLastSocketError(ZDanteRuntime*)
{
    return ZDANTE_ERR_NOT_AVAILABLE;
}

ZDanteResult ZDanteLayer::ZcreateBrowse(ZDanteEnvironment*, std::uint32_t, ZDanteBrowse*& browse)
{
    browse = nullptr;
    return ZDANTE_ERR_NOT_AVAILABLE;
}
ZDanteResult ZDanteLayer::ZcreateBrowseConfig(ZDanteBrowseConfig*& config)
{
    config = nullptr;
    return ZDANTE_ERR_NOT_AVAILABLE;
}
void ZDanteLayer::ZsetBrowseCallbacks(ZDanteBrowseConfig*, NodeChangedCallback, BrowseCallback, BrowseCallback) {}
ZDanteResult ZDanteLayer::ZstartBrowse(ZDanteBrowse*, ZDanteBrowseConfig*)
{
    return ZDANTE_ERR_NOT_AVAILABLE;
}
void ZDanteLayer::ZstopBrowse(ZDanteBrowse*) {}
void ZDanteLayer::ZdeleteBrowse(ZDanteBrowse*) {}
void ZDanteLayer::ZdeleteBrowseConfig(ZDanteBrowseConfig*) {}
ZDanteNodeKind ZDanteLayer::ZgetNodeKind(ZDanteBrowseNode*)
{
    return ZDANTE_NODE_LABEL;
}
juce::String ZDanteLayer::ZgetNodeDeviceName(ZDanteBrowseNode*)
{
    return {};
}
std::uint32_t ZDanteLayer::ZgetNodeDeviceStatus(ZDanteBrowseNode*)
{
    return 0;
}

ZDanteResult ZDanteLayer::ZcreateRoutingDeviceSet(ZDanteEnvironment*, ZDanteRoutingDeviceSet*& devices)
{
    devices = nullptr;
    return ZDANTE_ERR_NOT_AVAILABLE;
}
ZDanteResult ZDanteLayer::ZsetRoutingRequestLimit(ZDanteRoutingDeviceSet*, int)
{
    return ZDANTE_ERR_NOT_AVAILABLE;
}
void ZDanteLayer::dr_devices_delete(ZDanteRoutingDeviceSet*) {}
ZDanteResult ZDanteLayer::ZopenRoutingDevice(ZDanteRoutingDeviceSet*, const juce::String&, ZDanteRoutingDevice*& device)
{
    device = nullptr;
    return ZDANTE_ERR_NOT_AVAILABLE;
}
void ZDanteLayer::ZsetDeviceChangedCallback(ZDanteRoutingDevice*, DeviceChangedCallback) {}
ZDanteDeviceState ZDanteLayer::ZgetDeviceState(ZDanteRoutingDevice*)
{
    return ZDANTE_STATE_ERROR;
}
juce::String ZDanteLayer::ZgetDeviceName(ZDanteRoutingDevice*)
{
    return {};
}
juce::String ZDanteLayer::ZgetDeviceErrorAction(ZDanteRoutingDevice*)
{
    return {};
}
void ZDanteLayer::dr_device_close(ZDanteRoutingDevice*) {}
ZDanteResult ZDanteLayer::dr_device_ping(ZDanteRoutingDevice*, RoutingResultCallback, ZDanteRequestID*)
{
    return ZDANTE_ERR_NOT_AVAILABLE;
}
ZDanteResult ZDanteLayer::ZqueryCapabilities(ZDanteRoutingDevice*, RoutingResultCallback, ZDanteRequestID*)
{
    return ZDANTE_ERR_NOT_AVAILABLE;
}
ZDanteResult ZDanteLayer::ZmarkComponentStale(ZDanteRoutingDevice*, ZDanteRoutingComponent)
{
    return ZDANTE_ERR_NOT_AVAILABLE;
}
ZDanteResult ZDanteLayer::ZupdateComponent(ZDanteRoutingDevice*, RoutingResultCallback, ZDanteRequestID*,
                                           ZDanteRoutingComponent)
{
    return ZDANTE_ERR_NOT_AVAILABLE;
}
ZDanteResult ZDanteLayer::ZgetTransmitChannels(ZDanteRoutingDevice*, std::vector<ZDanteTxChannel*>& channels)
{
    channels.clear();
    return ZDANTE_ERR_NOT_AVAILABLE;
}
ZDanteResult ZDanteLayer::ZgetReceiveChannels(ZDanteRoutingDevice*, std::vector<ZDanteRxChannel*>& channels)
{
    channels.clear();
    return ZDANTE_ERR_NOT_AVAILABLE;
}
juce::String ZDanteLayer::ZgetTxChannelName(ZDanteTxChannel*)
{
    return {};
}
std::uint32_t ZDanteLayer::ZgetTxChannelFlags(ZDanteTxChannel*)
{
    return 0;
}
std::int32_t ZDanteLayer::ZgetTxChannelSamplingRate(ZDanteTxChannel*)
{
    return 0;
}
juce::StringArray ZDanteLayer::ZgetTxChannelLabels(ZDanteTxChannel*)
{
    return {};
}
juce::String ZDanteLayer::ZgetRxChannelName(ZDanteRxChannel*)
{
    return {};
}
juce::String ZDanteLayer::ZgetRxChannelSubscription(ZDanteRxChannel*)
{
    return {};
}
std::uint32_t ZDanteLayer::ZgetRxChannelFlags(ZDanteRxChannel*)
{
    return 0;
}
std::int32_t ZDanteLayer::ZgetRxChannelSamplingRate(ZDanteRxChannel*)
{
    return 0;
}
ZDanteResult ZDanteLayer::ZsetTxChannelEnabled(ZDanteTxChannel*, bool, RoutingResultCallback, ZDanteRequestID*)
{
    return ZDANTE_ERR_NOT_AVAILABLE;
}
ZDanteResult ZDanteLayer::ZsetTxChannelMuted(ZDanteTxChannel*, bool, RoutingResultCallback, ZDanteRequestID*)
{
    return ZDANTE_ERR_NOT_AVAILABLE;
}
ZDanteResult ZDanteLayer::ZsetRxChannelMuted(ZDanteRxChannel*, bool, RoutingResultCallback, ZDanteRequestID*)
{
    return ZDANTE_ERR_NOT_AVAILABLE;
}
ZDanteResult ZDanteLayer::dr_rxchannel_set_name(ZDanteRxChannel*, const juce::String&, RoutingResultCallback,
                                                ZDanteRequestID*)
{
    return ZDANTE_ERR_NOT_AVAILABLE;
}
ZDanteResult ZDanteLayer::dr_rxchannel_subscribe(ZDanteRxChannel*, const juce::String&, const juce::String&,
                                                 RoutingResultCallback, ZDanteRequestID*)
{
    return ZDANTE_ERR_NOT_AVAILABLE;
}
ZDanteResult ZDanteLayer::ZremoveTxLabel(ZDanteTxChannel*, const juce::String&, RoutingResultCallback, ZDanteRequestID*)
{
    return ZDANTE_ERR_NOT_AVAILABLE;
}
ZDanteResult ZDanteLayer::ZaddTxLabel(ZDanteTxChannel*, const juce::String&, int, RoutingResultCallback,
                                      ZDanteRequestID*)
{
    return ZDANTE_ERR_NOT_AVAILABLE;
}
ZDanteResult ZDanteLayer::dr_device_set_unicast_performance_us(ZDanteRoutingDevice*, std::uint32_t, std::uint16_t,
                                                               RoutingResultCallback, ZDanteRequestID*)
{
    return ZDANTE_ERR_NOT_AVAILABLE;
}
ZDanteResult ZDanteLayer::ZrenameDeviceAndClose(ZDanteRoutingDevice*, const juce::String&)
{
    return ZDANTE_ERR_NOT_AVAILABLE;
}
ZDanteLatency ZDanteLayer::ZgetDeviceLatency(ZDanteRoutingDevice*)
{
    return {};
}

ZDanteResult ZDanteLayer::ZcreateConmonClient(const juce::String&, ZDanteConmonClient*& client)
{
    client = nullptr;
    return ZDANTE_ERR_NOT_AVAILABLE;
}
void ZDanteLayer::ZdeleteConmonClient(ZDanteConmonClient*) {}
ZDanteResult ZDanteLayer::ZbindConmonClient(ZDanteConmonClient*, ZDanteEnvironment*)
{
    return ZDANTE_ERR_NOT_AVAILABLE;
}
ZDanteResult ZDanteLayer::ZsetConmonRequestLimit(ZDanteConmonClient*, int)
{
    return ZDANTE_ERR_NOT_AVAILABLE;
}
ZDanteResult ZDanteLayer::ZconnectConmonClient(ZDanteConmonClient*, ConmonConnectCallback)
{
    return ZDANTE_ERR_NOT_AVAILABLE;
}
juce::String ZDanteLayer::ZgetConmonServerName(ZDanteConmonClient*)
{
    return {};
}
juce::String ZDanteLayer::ZgetConmonLocalServerName(ZDanteConmonClient*)
{
    return {};
}
ZDanteResult ZDanteLayer::conmon_client_register_monitoring_messages(ZDanteConmonClient*, ConmonResultCallback,
                                                                     ZDanteRequestID*, ZDanteConmonChannel, int,
                                                                     ConmonMessageCallback)
{
    return ZDANTE_ERR_NOT_AVAILABLE;
}
ZDanteResult ZDanteLayer::conmon_client_subscribe_global(ZDanteConmonClient*, ConmonResultCallback, ZDanteRequestID*,
                                                         ZDanteConmonChannel)
{
    return ZDANTE_ERR_NOT_AVAILABLE;
}
void ZDanteLayer::ZsetNetworksChangedCallback(ZDanteConmonClient*, ConmonChangedCallback) {}
void ZDanteLayer::ZsetLocalNameChangedCallback(ZDanteConmonClient*, ConmonChangedCallback) {}
void ZDanteLayer::ZsetDnsDomainChangedCallback(ZDanteConmonClient*, ConmonChangedCallback) {}
void ZDanteLayer::ZsetSubscriptionChangeCallback(ZDanteConmonClient*, SubscriptionChangeCallback) {}
ZDanteResult ZDanteLayer::conmon_client_subscribe(ZDanteConmonClient*, ConmonResultCallback, ZDanteRequestID*,
                                                  ZDanteConmonChannel, const juce::String&)
{
    return ZDANTE_ERR_NOT_AVAILABLE;
}
ZDanteResult ZDanteLayer::conmon_client_unsubscribe(ZDanteConmonClient*, ConmonResultCallback, ZDanteRequestID*,
                                                    ZDanteConmonChannel, const juce::String&)
{
    return ZDANTE_ERR_NOT_AVAILABLE;
}
ZDanteResult ZDanteLayer::conmon_client_send_control_message(ZDanteConmonClient*, ConmonResultCallback,
                                                             ZDanteRequestID*, const juce::String&, std::uint16_t,
                                                             const ZDanteVendorID&, const std::uint8_t*, std::size_t,
                                                             const ZDanteSendOptions&)
{
    return ZDANTE_ERR_NOT_AVAILABLE;
}

ZDanteResult ZDanteLayer::ZcreateManagerClient(ZDanteEnvironment*, ZDanteConmonManagerClient*& client)
{
    client = nullptr;
    return ZDANTE_ERR_NOT_AVAILABLE;
}
void ZDanteLayer::ZdeleteManagerClient(ZDanteConmonManagerClient*) {}
ZDanteResult ZDanteLayer::cmm_client_init(ZDanteConmonManagerClient*, const juce::String&)
{
    return ZDANTE_ERR_NOT_AVAILABLE;
}
ZDanteResult ZDanteLayer::ZbindManagerClient(ZDanteConmonManagerClient*, ZDanteEnvironment*)
{
    return ZDANTE_ERR_NOT_AVAILABLE;
}
void ZDanteLayer::ZsetManagerEventCallback(ZDanteConmonManagerClient*, ManagerEventCallback) {}
ZDanteResult ZDanteLayer::ZstartManagerClient(ZDanteConmonManagerClient*)
{
    return ZDANTE_ERR_NOT_AVAILABLE;
}
std::vector<ZDanteLocalInterface> ZDanteLayer::ZgetAvailableInterfaces(ZDanteConmonManagerClient*)
{
    return {};
}
ZDanteSystemConfig ZDanteLayer::ZgetCurrentConfig(ZDanteConmonManagerClient*)
{
    return {};
}
ZDanteSystemConfig* ZDanteLayer::ZgetConfigBuffer(ZDanteConmonManagerClient*)
{
    return nullptr;
}
ZDanteResult ZDanteLayer::cmm_client_set_system_config(ZDanteConmonManagerClient*, std::uint32_t,
                                                       const ZDanteSystemConfig&)
{
    return ZDANTE_ERR_NOT_AVAILABLE;
}
