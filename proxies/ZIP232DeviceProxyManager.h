#pragma once

#include "proxies/ZDeviceProxyManager.h"
#include "proxies/ZServiceMembership.h"
#include "services/ZIP232DeviceServiceListener.h"

#include <atomic>

class ZIP232Service;

/** The proxies of the serial-to-IP bridges that answer the bridge service's discovery: one per
    bridge, made on its first reply and updated from each later one, which also keeps it on line.
    Calls come on the service's reply thread. */
class ZIP232DeviceProxyManager final : public ZSingleDeviceProxyManager<ZIP232DeviceProxyManager>,
                                       public ZIP232DeviceServiceListener
{
public:
    static constexpr int proxyClass = 300010;

    ~ZIP232DeviceProxyManager() override;

    /** Joins the service (the process's when null), once. */
    void ZregisterWithService(ZIP232Service* service = nullptr);
    /** Leaves the service it joined; nothing when it joined none. */
    void ZdetachFromService();

    void ZDeviceInfoReceived(juce::uint64 deviceId, const ZIP232DeviceID::Ptr& identity, bool complete) override;

private:
    friend class ZSingleDeviceProxyManager<ZIP232DeviceProxyManager>;
    /** Makes the process's service first, so that the manager goes before it at the end. */
    static void zprepareFirstInstance();
    ZIP232DeviceProxyManager() : ZSingleDeviceProxyManager("ZIP232DeviceProxyManager") {}

    ZServiceMembership<ZIP232Service, ZIP232DeviceServiceListener> membership;
};
