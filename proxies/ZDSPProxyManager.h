#pragma once

#include "platform/ZCriticalSection.h"
#include "schematic/ZDeviceValueSource.h"

#include <juce_core/juce_core.h>

#include <map>
#include <memory>
#include <tuple>

class ZDSPParameterID;
class ZDSPProxy;

/** The process-wide owner of the DSP proxies: one proxy per device id, identity family and parameter
    key, made on
    first request through the object factory (310001 to 310005 by the identity's class) and kept
    until the clean-up removes the unused ones.

    Removing the proxies whose use count fell to 0 belongs to the clean-up pass of the network
    timer, which comes with the proxies that talk to devices; until then proxies stay until the
    manager goes.

    It is also the one device-value look-up of the compilable blocks (ZDeviceValueSource): started,
    it installs itself there, and it removes itself when it stops or goes. The look-up finds
    proxies and never makes one.

    The table is guarded by the manager's lock; no listener is called while it is held. Proxies are
    found and made from any thread; ZgetInstance answers null after ZshutdownInstance.
*/
class ZDSPProxyManager : public ZDeviceValueSource
{
public:
    /** The manager, made on first use; null after ZshutdownInstance. */
    static ZDSPProxyManager* ZgetInstance();

    /** Stops the manager and deletes it with every proxy; later calls of ZgetInstance answer null. */
    static void ZshutdownInstance();

    /** Lets ZgetInstance make a manager again after ZshutdownInstance. */
    static void ZallowRestart();

    ~ZDSPProxyManager() override;

    /** Installs the manager as the device-value look-up of the blocks. */
    void ZstartProxyManager();

    /** Removes that installation (when it is still the installed one). */
    void ZstopProxyManager();

    bool ZisStarted() const noexcept { return started; }

    //==============================================================================
    /** The proxy of the parameter on the device, made when there is none. Null for a null identity
        and, with the log line "ZDSPProxyManager->ZgetDSPProxyObject: Unexpected parameter ID type",
        for an identity of a class no proxy serves. The key is computed on the caller's identity. */
    ZDSPProxy* ZgetDSPProxyObject(juce::int64 deviceId, ZDSPParameterID* identity);

    /** The proxy of the parameter on the device, or null; never makes one. */
    ZDSPProxy* ZfindDSPProxy(juce::int64 deviceId, ZDSPParameterID* identity) const;

    /** The number of proxies held. */
    int ZgetNumProxies() const;

    /** The process-wide clean-up flag: raised when a proxy's use count falls to 0. */
    static void ZraiseCleanupFlag() noexcept;
    static bool ZisCleanupFlagRaised() noexcept;

    //==============================================================================
    /** The current value of the device's proxy of the parameter, copied under the proxy's lock;
        false when there is no such proxy or it holds no value yet. */
    bool ZgetDeviceValue(juce::uint64 deviceId, ZDSPZanvorParameterID& identity, juce::var& value) const override;

private:
    ZDSPProxyManager() = default;

    /** Device id, proxy class, parameter key: keys of different families can be equal (3rd-party
        and generic keys are both hashes of byte texts), and each family needs its own proxy. */
    using Key = std::tuple<juce::int64, int, juce::int64>;

    mutable ZCriticalSection lock;
    std::map<Key, std::unique_ptr<ZDSPProxy>> proxies; // guarded by lock
    bool started = false;

    JUCE_DECLARE_NON_COPYABLE(ZDSPProxyManager)
};
