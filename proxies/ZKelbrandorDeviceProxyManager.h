#pragma once

#include "proxies/ZDeviceProxyManager.h"
#include "proxies/ZServiceMembership.h"
#include "services/ZKelbrandorDeviceServiceListener.h"

class ZKelbrandorService;

/** The proxies of the Kelbrandor DSP devices the Kelbrandor service hears of: one per device, made
    (class 300016) from the identity the device reports and updated from each later one; the
    device's advertisements keep it on line and its status words reach its proxy.

    The start-up joins it to the process's service (ZregisterWithService; tests give their own). A
    service deleted while the manager is joined to it is left and taken back from
    every proxy, whose running commands it waits for (ZDeviceServiceEnding). Calls come on the
    service's threads.
*/
class ZKelbrandorDeviceProxyManager final : public ZSingleDeviceProxyManager<ZKelbrandorDeviceProxyManager>,
                                            public ZKelbrandorDeviceServiceListener
{
public:
    static constexpr int proxyClass = 300016;

    ~ZKelbrandorDeviceProxyManager() override;

    /** Joins the service (the process's when null), once. */
    void ZregisterWithService(ZKelbrandorService* service = nullptr);
    /** Leaves the service it joined; nothing when it joined none. */
    void ZdetachFromService();

    //==============================================================================
    /** Sets unknownDevice when no proxy has the id. */
    void ZcheckNewDevice(juce::int64 deviceId, bool& unknownDevice) override;
    /** An identity made of the texts (addresses that do not parse stay empty), taken as a report
        that is not complete. */
    void ZDeviceIdentityReceived(juce::int64 deviceId, const juce::String& name, const juce::String& address,
                                 const juce::String& gateway, const juce::String& subnet, int value) override;
    /** The device's proxy stays on line. */
    void ZDeviceHeartBeatReceived(juce::int64 deviceId) override;
    /** The device's proxy gets the status word. */
    void ZDeviceStatusReceived(juce::int64 deviceId, int status) override;
    /** Makes or updates the device's proxy from a copy of the identity. */
    void ZDeviceInfoReceived(juce::int64 deviceId, ZKelbrandorDeviceID* identity, bool complete) override;
    void ZDeviceMessageReceived(juce::int64, const juce::String&, const juce::String&) override {}
    /** Leaves the service and takes it back from every proxy, waiting for their commands. */
    void ZDeviceServiceEnding(ZKelbrandorService& service) override;

private:
    friend class ZSingleDeviceProxyManager<ZKelbrandorDeviceProxyManager>;
    /** Makes the process's service first, so that the manager goes before it at the end. */
    static void zprepareFirstInstance();
    ZKelbrandorDeviceProxyManager() : ZSingleDeviceProxyManager("ZKelbrandorDeviceProxyManager") {}

    ZServiceMembership<ZKelbrandorService, ZKelbrandorDeviceServiceListener> membership;
};
