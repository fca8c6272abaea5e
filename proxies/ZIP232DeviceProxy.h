#pragma once

#include "proxies/ZDeviceProxy.h"

class ZIP232Service;

/** The proxy of a serial-to-IP bridge. A bridge answers the discovery only every 10 s, so it
    stays on line for eleven ticks after a reply, plus the tolerance. */
class ZIP232DeviceProxy : public ZDeviceProxy
{
public:
    static constexpr int definitionId = 300010;
    static constexpr int onlineCountdownBase = 11;
    /** The network-view tile of a bridge. */
    static constexpr int bridgeViewType = 410010;

    using ZDeviceProxy::ZDeviceProxy;

    int ZgetOnlineCountdownBase() const override { return onlineCountdownBase; }

    /** The bridge tile: a bridge's reply names no model of the library that could give it, and
        every bridge is of the one kind. A type a model gave still holds. */
    int ZgetProxyType() const override
    {
        const int type = ZDeviceProxy::ZgetProxyType();
        return type != defaultProxyType ? type : bridgeViewType;
    }

    /** The bridge service the configuration goes through: the one its manager joined, or a
        test's own; it outlives the proxy. Without one the command fails with a log line. */
    void ZsetIP232Service(ZIP232Service* service) noexcept { bridgeService = service; }
    ZIP232Service* ZgetIP232Service() const noexcept { return bridgeService.load(); }

    /** Only the serial configuration (22, a ZIP232DeviceID): the configuration datagram, then
        after the service's follow-up wait a discovery; every other command goes to the base. */
    bool ZperformRemoteCommand(int command, const juce::Array<juce::var>& arguments) override;

private:
    std::atomic<ZIP232Service*> bridgeService { nullptr };
};
