#pragma once

#include "proxies/ZDeviceProxyManager.h"
#include "proxies/ZServiceMembership.h"
#include "services/ZQuarvineDeviceServiceListener.h"

#include <atomic>

class ZQuarvineService;

/** The proxies of the Quarvine devices the Quarvine service hears of.

    A heartbeat of a known device keeps it on line and stores its status word. Heartbeats of a
    device without a proxy are counted, and the service broadcasts its device-information request
    after 1, 2, 4, ... 128 of them and then after every 128th, so a device whose answers get lost
    is asked again without flooding the network. The answer makes or updates the device's proxy, of
    the class the model of its BOOT_ID names; the base class when there is no model or the model's
    PROXY_ID is no Quarvine proxy. Calls come on the service's threads.
*/
class ZQuarvineDeviceProxyManager final : public ZSingleDeviceProxyManager<ZQuarvineDeviceProxyManager>,
                                          public ZQuarvineDeviceServiceListener
{
public:
    /** The class a device gets whose model the catalogue does not give. */
    static constexpr int baseProxyClass = 300001;

    ~ZQuarvineDeviceProxyManager() override;

    /** Joins the service (the process's when null), once, and sets the proxies' on-line read mode
        back to 0. */
    void ZregisterWithService(ZQuarvineService* service = nullptr);
    /** Leaves the service it joined; nothing when it joined none. */
    void ZdetachFromService();

    /** Whether the heartbeat that brings the count of a device without a proxy to missedHeartbeats
        asks for device information. */
    static bool ZshouldRequestDeviceInfo(int missedHeartbeats) noexcept;

    /** The proxy class for a boot id through the definition access; the base class (and fellBack
        true) when no model has the boot id or its PROXY_ID is no Quarvine proxy. */
    static int ZchooseProxyClass(std::uint16_t bootId, bool& fellBack);

    /** The device-information requests this manager had sent. */
    int ZgetDeviceInfoRequestCount() const noexcept { return infoRequests.load(); }

    //==============================================================================
    void ZDeviceHeartBeatReceived(juce::uint64 deviceId, std::uint16_t status) override;
    void ZDeviceLocalProgressUpdate(juce::uint64 deviceId, bool started, bool finished, const juce::String& text,
                                    double progress) override;
    void ZDeviceInfoReceived(juce::uint64 deviceId, const ZQuarvineDeviceID::Ptr& identity, bool complete) override;
    void ZDeviceDataChanged(juce::uint64 deviceId) override;
    void ZDeviceRecheckRequested(juce::uint64 deviceId) override;
    void ZPanelConfigReceived(juce::uint64) override {}
    void ZPanelFirmwareReceived(juce::uint64) override {}
    void ZDeviceIdentifyRequested(bool) override {}
    void ZDeviceUDPTestResponseReceived(juce::uint64 deviceId) override;
    /** Leaves the service and takes it back from every proxy, waiting for their commands. */
    void ZDeviceServiceEnding(ZQuarvineService& service) override;

private:
    friend class ZSingleDeviceProxyManager<ZQuarvineDeviceProxyManager>;
    /** Makes the process's service first, so that the manager goes before it at the end. */
    static void zprepareFirstInstance();
    ZQuarvineDeviceProxyManager();

    ZServiceMembership<ZQuarvineService, ZQuarvineDeviceServiceListener> membership;
    std::atomic<int> infoRequests { 0 };
};
