#pragma once

#include "proxies/ZDesignBuffer.h"
#include "proxies/ZDeviceProxy.h"

/** The proxy of a Kelbrandor DSP device: the design read back from it, and whether its
    definition says a front panel controls it. */
class ZKelbrandorDSPDeviceProxy : public ZDeviceProxy, public ZDesignBuffer
{
public:
    static constexpr int definitionId = 300016;
    using ZDeviceProxy::ZDeviceProxy;

    bool ZisPanelControlled() const noexcept { return panelControlled.load(); }
    void ZsetPanelControlled(bool controlled) noexcept { panelControlled = controlled; }

private:
    std::atomic<bool> panelControlled { false };
};
