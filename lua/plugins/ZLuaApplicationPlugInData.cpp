#include "lua/plugins/ZLuaApplicationPlugInProcessor.h"

#include "app/ZAddressUtilities.h"
#include "dspdata/ZDSPGenericParameterID.h"
#include "dspdata/ZDSPKelbrandorLocalParameterID.h"
#include "dspdata/ZDSPZanvorParameterID.h"
#include "lua/ZLuaDeviceDriverManager.h"
#include "lua/ZLuaDeviceDriverProcessor.h"
#include "proxies/ZDSPProxy.h"
#include "proxies/ZDSPProxyManager.h"

#include <cstdint>
#include <memory>

// The plug-in names a value by texts; the identity it builds from them must be the one the value's
// publisher registered (a driver, a device's service, a panel), so that both meet in the same live
// DSP proxy. The manager keeps proxies by 64-bit hashes of those texts; a proxy found for a hash is
// taken only when it carries the same texts, so two texts that share a hash never share a value.

/** The value a data function names: its identity and device, or nothing when the texts are
    refused. */
struct ZLuaApplicationPlugInProcessor::DataValue
{
    enum class Kind
    {
        app,
        driver,
        tolven,
        local
    };

    Kind kind = Kind::app;
    std::unique_ptr<ZDSPParameterID> identity;
    juce::int64 deviceId = 0;
    /** The text the value is known by: its key, path or resource text. */
    juce::String name;

    bool refused() const noexcept { return identity == nullptr; }
};

namespace
{
using DataValue = ZLuaApplicationPlugInProcessor::DataValue;

const char* const plugInLocalPrefixes[] = { "/rovoz/", "/zdsp/" };

/** A value the program keeps under a key: device 0, or the device of a driver's address (0 for a
    text that is no address). The identity is the one a driver publishes its values with. */
DataValue plugInGenericValue(DataValue::Kind kind, juce::int64 deviceId, const juce::String& key)
{
    DataValue value;
    value.kind = kind;
    value.name = key;
    auto identity = std::make_unique<ZDSPGenericParameterID>();
    ZLuaDeviceDriverProcessor::ZmakeControlParameterID(*identity, deviceId, key);
    value.deviceId = identity->ZgetDeviceID();
    value.identity = std::move(identity);
    return value;
}

DataValue plugInAppValue(const juce::String& key)
{
    return plugInGenericValue(DataValue::Kind::app, 0, key);
}

DataValue plugInDriverValue(const juce::String& ipAddress, const juce::String& key)
{
    auto value = plugInGenericValue(DataValue::Kind::driver, (juce::int64) ZparseIPToInt(ipAddress), key);
    // As the running driver names its own values, so a proxy the plug-in registers first still
    // leads back to that driver.
    if (auto* drivers = ZLuaDeviceDriverManager::ZgetInstance())
        if (const auto driver = drivers->ZgetLuaProcessorForIPAddress(ipAddress))
        {
            bool changed = false;
            static_cast<ZDSPGenericParameterID&>(*value.identity)
                .ZsetProtocol(driver->ZgetDriverDefinitionID(), changed);
        }
    return value;
}

/** A parameter of the Tolven device of the MAC text, by its path. A MAC or a path that does not
    parse names no parameter: refused. */
DataValue plugInTolvenValue(const juce::String& macText, const juce::String& path)
{
    DataValue value;
    value.kind = DataValue::Kind::tolven;
    std::uint8_t mac[6] {};
    if (! ZparseMACText(macText, mac))
        return value;
    auto identity = std::make_unique<ZDSPZanvorParameterID>();
    identity->ZsetDSPType(ZDSPType::tolven);
    // A path that does not parse would leave the fields half set: the key of some other parameter.
    if (! identity->ZsetFromParameterPath(path))
        return value;
    identity->ZsetDeviceID(ZmacToInt64(mac));
    identity->ZupdateParamKey();
    value.deviceId = ZmacToInt64(mac);
    value.name = identity->ZgetParameterPath();
    value.identity = std::move(identity);
    return value;
}

/** A value of the program's own controls, by a resource text under "/rovoz/" or "/zdsp/" (as
    written: case and the leading slash count). */
DataValue plugInLocalValue(const juce::String& path)
{
    DataValue value;
    value.kind = DataValue::Kind::local;
    bool known = false;
    for (const auto* prefix : plugInLocalPrefixes)
        known = known || path.startsWith(prefix);
    if (! known)
        return value;
    auto identity = std::make_unique<ZDSPKelbrandorLocalParameterID>();
    identity->ZsetFromResourceName(path);
    identity->ZupdateParamKey();
    value.name = path;
    value.identity = std::move(identity);
    return value;
}

/** True when the proxy's own identity carries the texts the value was named by. */
bool plugInProxyNames(const ZDSPProxy& proxy, const DataValue& value)
{
    const auto* identity = proxy.ZgetParameterID();
    if (const auto* local = dynamic_cast<const ZDSPKelbrandorLocalParameterID*>(identity))
        return value.kind == DataValue::Kind::local && local->ZgetResourceName() == value.name;
    if (const auto* zanvor = dynamic_cast<const ZDSPZanvorParameterID*>(identity))
        return value.kind == DataValue::Kind::tolven && zanvor->ZgetParameterPath() == value.name;
    if (const auto* generic = dynamic_cast<const ZDSPGenericParameterID*>(identity))
    {
        juce::String key;
        return (value.kind == DataValue::Kind::app || value.kind == DataValue::Kind::driver)
            && generic->ZgetKeyStringValue(0, key) && key == value.name;
    }
    return false;
}

/** The live value registered for the value, or null. A proxy handed out here is kept by the
    manager for at least one clean-up tick, time enough for the caller to use it or take a use. */
ZDSPProxy* plugInFindProxy(ZDSPProxyManager& manager, const DataValue& value)
{
    if (value.refused())
        return nullptr;
    if (manager.ZisParameterSubscribed(value.deviceId, value.identity.get()))
        if (auto* proxy = manager.ZfindDSPProxy(value.deviceId, value.identity.get()))
            if (plugInProxyNames(*proxy, value))
                return proxy;
    // A local control may also be known by an alias of the path.
    if (value.kind == DataValue::Kind::local)
        return manager.ZfindDSPProxyByAlias(value.deviceId, value.name);
    return nullptr;
}

ZDSPProxy* plugInFindProxy(const DataValue& value)
{
    auto* manager = ZDSPProxyManager::ZgetInstance();
    return manager != nullptr ? plugInFindProxy(*manager, value) : nullptr;
}

/** The value's current text; empty without a proxy. */
juce::String plugInDataStatus(const DataValue& value)
{
    // The proxy copies its value under its own lock: network threads write it.
    const auto* proxy = plugInFindProxy(value);
    return proxy != nullptr ? proxy->ZgetCurrentValue().toString() : juce::String();
}

/** App and local data: kept in the program, never sent; every holder of the value hears of it,
    the plug-in that set it too. */
bool plugInSetLocally(const DataValue& value, const juce::String& text)
{
    auto* proxy = plugInFindProxy(value);
    if (proxy == nullptr)
        return false;
    proxy->ZsetLocalValue(juce::var(text));
    proxy->ZtriggerValueUpdate();
    return true;
}
} // namespace

//==============================================================================
bool ZLuaApplicationPlugInProcessor::subscribeData(const DataValue& value, bool registerValue)
{
    auto* manager = ZDSPProxyManager::ZgetInstance();
    if (manager == nullptr || value.refused())
        return false;
    if (registerValue && ! manager->ZisParameterSubscribed(value.deviceId, value.identity.get()))
    {
        // As a driver publishes a new value: the proxy is made, without a value yet.
        ZUseCountedProxy* registered = nullptr;
        manager->ZLuaDeviceDriverDataUpdated(static_cast<ZDSPGenericParameterID*>(value.identity.get()), juce::var(),
                                             true, registered);
    }
    auto* proxy = plugInFindProxy(*manager, value);
    return proxy != nullptr && ZaddSubscribedProxy(proxy);
}

bool ZLuaApplicationPlugInProcessor::unsubscribeData(const DataValue& value)
{
    auto* proxy = plugInFindProxy(value);
    if (proxy == nullptr)
        return false;
    ZremoveSubscribedProxy(proxy);
    return true;
}

//==============================================================================
bool ZLuaApplicationPlugInProcessor::ZSubscribeAppData(const juce::String& key)
{
    subscribeData(plugInAppValue(key), true);
    // The script learns only that its plug-in was found: a value followed already stays followed.
    return true;
}

bool ZLuaApplicationPlugInProcessor::ZSubscribeLuaDriverData(const juce::String& ipAddress, const juce::String& key)
{
    return subscribeData(plugInDriverValue(ipAddress, key), true);
}

bool ZLuaApplicationPlugInProcessor::ZSubscribeTolvenData(const juce::String& macText, const juce::String& path)
{
    return subscribeData(plugInTolvenValue(macText, path), false);
}

bool ZLuaApplicationPlugInProcessor::ZSubscribeKelbrandorLocalData(const juce::String& path)
{
    return subscribeData(plugInLocalValue(path), false);
}

bool ZLuaApplicationPlugInProcessor::ZUnSubscribeAppData(const juce::String& key)
{
    return unsubscribeData(plugInAppValue(key));
}

bool ZLuaApplicationPlugInProcessor::ZUnSubscribeLuaDriverData(const juce::String& ipAddress, const juce::String& key)
{
    return unsubscribeData(plugInDriverValue(ipAddress, key));
}

bool ZLuaApplicationPlugInProcessor::ZUnSubscribeTolvenData(const juce::String& macText, const juce::String& path)
{
    return unsubscribeData(plugInTolvenValue(macText, path));
}

bool ZLuaApplicationPlugInProcessor::ZUnSubscribeKelbrandorLocalData(const juce::String& path)
{
    return unsubscribeData(plugInLocalValue(path));
}

//==============================================================================
juce::String ZLuaApplicationPlugInProcessor::ZAppDataGetStatus(const juce::String& key)
{
    return plugInDataStatus(plugInAppValue(key));
}

juce::String ZLuaApplicationPlugInProcessor::ZLuaDriverDataGetStatus(const juce::String& ipAddress,
                                                                     const juce::String& key)
{
    auto* drivers = ZLuaDeviceDriverManager::ZgetInstance();
    const auto driver = drivers != nullptr ? drivers->ZgetLuaProcessorForIPAddress(ipAddress) : nullptr;
    return driver != nullptr ? driver->ZUIGetStatus(key) : juce::String();
}

juce::String ZLuaApplicationPlugInProcessor::ZTolvenDataGetStatus(const juce::String& macText, const juce::String& path)
{
    return plugInDataStatus(plugInTolvenValue(macText, path));
}

juce::String ZLuaApplicationPlugInProcessor::ZKelbrandorLocalDataGetStatus(const juce::String& path)
{
    return plugInDataStatus(plugInLocalValue(path));
}

//==============================================================================
bool ZLuaApplicationPlugInProcessor::ZAppDataSetStatus(const juce::String& key, const juce::String& text)
{
    return plugInSetLocally(plugInAppValue(key), text);
}

bool ZLuaApplicationPlugInProcessor::ZKelbrandorLocalDataSetStatus(const juce::String& path, const juce::String& text)
{
    return plugInSetLocally(plugInLocalValue(path), text);
}

bool ZLuaApplicationPlugInProcessor::ZTolvenDataSetStatus(const juce::String& macText, const juce::String& path,
                                                          const juce::String& text)
{
    auto* proxy = plugInFindProxy(plugInTolvenValue(macText, path));
    if (proxy == nullptr)
        return false;
    // Forced: the script may send the current value again, for a device that lost it. The send's
    // own failure is the proxy's to log; the script learns that the value was taken.
    proxy->ZupdateNetwork(juce::var(text), true);
    return true;
}

bool ZLuaApplicationPlugInProcessor::ZLuaDriverDataSetStatus(const juce::String& ipAddress, const juce::String& key,
                                                             const juce::String& text)
{
    auto* drivers = ZLuaDeviceDriverManager::ZgetInstance();
    const auto driver = drivers != nullptr ? drivers->ZgetLuaProcessorForIPAddress(ipAddress) : nullptr;
    if (driver == nullptr)
        return false;
    auto value = plugInDriverValue(ipAddress, key);
    const juce::var newValue(text);
    driver->ZUIUpdated(static_cast<ZDSPGenericParameterID*>(value.identity.get()), newValue);
    return driver->ZUIUpdateRequest(key, text);
}
