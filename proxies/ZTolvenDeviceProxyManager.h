#pragma once

#include "proxies/ZDeviceProxyManager.h"
#include "proxies/ZServiceMembership.h"
#include "services/ZTolvenDeviceServiceListener.h"

#include <atomic>

class ZTolvenService;

class ZTolvenDSPDeviceProxy;

/** The proxies of the Tolven-line devices the Tolven service hears of.

    The manager decides, per heartbeat, whether the service asks a device for its identity: a
    device heard less than heartbeatGapMs ago is ignored, an unknown one is asked every time, a
    known one only when its last question is more than informationRequestIntervalMs old. Times are
    on the manager's monotonic clock. The identity a device reports makes or updates its proxy,
    of the class its model names (PROXY_ID of the model of the device definition its MODEL_NAME
    names); the base class when the model is unknown or names no Tolven-line proxy.

    It joins the process's Tolven service when it is made and whenever ZregisterWithService runs;
    joining twice leaves it in the list once. Calls come on the service's threads.
*/
class ZTolvenDeviceProxyManager final : public ZSingleDeviceProxyManager<ZTolvenDeviceProxyManager>,
                                        public ZTolvenDeviceServiceListener
{
public:
    static constexpr int heartbeatGapMs = 100;
    static constexpr int informationRequestIntervalMs = 10000;
    /** The class a device gets whose model the catalogue does not give. */
    static constexpr int baseProxyClass = 300000;

    ~ZTolvenDeviceProxyManager() override;

    /** Joins the service (the process's when null), once, and sets the proxies' on-line read mode
        and second mode value back to 0. */
    void ZregisterWithService(ZTolvenService* service = nullptr);
    /** Leaves the service it joined; nothing when it joined none. */
    void ZdetachFromService();
    /** The service joined, or null: a device reached by its address is asked through it, so that
        its answer comes to this manager. Any thread. */
    ZTolvenService* ZgetService() const { return membership.Zget(); }

    /** Appends every Tolven DSP proxy held (they stay the manager's); true when any was appended. */
    bool ZgetDSPDeviceProxies(juce::Array<ZTolvenDSPDeviceProxy*>& proxies) const;

    /** The proxy class for an identity's MODEL_NAME through the definition access; the base class
        (and fellBack true) when the name gives no model or the model's PROXY_ID is no Tolven-line
        proxy. */
    static int ZchooseProxyClass(const juce::String& modelName, bool& fellBack);

    //==============================================================================
    void ZDeviceHeartBeatReceived(juce::uint64 deviceId, bool& ignore, bool& unknownDevice,
                                  bool& requestDeviceInfo) override;
    void ZDeviceDiscovered(juce::uint64, const juce::String&, const juce::String&, const juce::String&,
                           const juce::String&, bool) override
    {
    }
    void ZDeviceInfoRequestFailed(juce::uint64 deviceId, const juce::String& address, const juce::String& gateway,
                                  const juce::String& subnet, bool dhcp) override;
    void ZDeviceStatusReceived(juce::uint64 deviceId, int status) override;
    void ZDeviceLocalProgressUpdate(juce::uint64 deviceId, bool started, bool finished, const juce::String& text,
                                    double progress) override;
    void ZDeviceInfoReceived(juce::uint64 deviceId, const ZTolvenDeviceID::Ptr& identity, bool complete,
                             bool wan) override;
    void ZDeviceUdpTestResponse(juce::uint64 deviceId) override;
    void ZDeviceUpdateReceived(juce::uint64) override {}
    /** Leaves the service and takes it back from every proxy, waiting for their commands. */
    void ZDeviceServiceEnding(ZTolvenService& service) override;

private:
    friend class ZSingleDeviceProxyManager<ZTolvenDeviceProxyManager>;
    ZTolvenDeviceProxyManager();
    static void zprepareFirstInstance();

    ZServiceMembership<ZTolvenService, ZTolvenDeviceServiceListener> membership;
};
