#pragma once

#include <juce_core/juce_core.h>

class ZPhysicalDevice;

/** Told of the Dante status of a physical device, on the message thread. Eighteen slots, empty
    by default; each takes the physical device first. A flag argument means "confirmed": the
    device reported the value that was pending. */
class ZPhysicalDanteDeviceStatusListener
{
public:
    virtual ~ZPhysicalDanteDeviceStatusListener() = default;

    virtual void ZdanteNameChanged(ZPhysicalDevice*, const juce::String& newName, const juce::String& previousName, int) {}
    virtual void ZdanteNotice2(ZPhysicalDevice*) {}
    virtual void ZdanteOnlineStatusChanged(ZPhysicalDevice*, bool online) {}
    virtual void ZdanteNotice4(ZPhysicalDevice*) {}
    virtual void ZdanteDetailChanged(ZPhysicalDevice*) {}
    virtual void ZdanteChannelCountChanged(ZPhysicalDevice*, int receiveCount, int transmitCount) {}
    virtual void ZdanteTransmitNameChanged(ZPhysicalDevice*, bool confirmed, int channel) {}
    virtual void ZdanteTransmitLabelChanged(ZPhysicalDevice*, bool confirmed, int channel) {}
    virtual void ZdanteTransmitEnableChanged(ZPhysicalDevice*, bool confirmed, int channel) {}
    virtual void ZdanteTransmitMuteChanged(ZPhysicalDevice*, bool confirmed, int channel) {}
    virtual void ZdanteTransmitRateChanged(ZPhysicalDevice*, int channel) {}
    virtual void ZdanteReceiveNameChanged(ZPhysicalDevice*, bool confirmed, int channel) {}
    virtual void ZdanteReceiveMuteChanged(ZPhysicalDevice*, bool confirmed, int channel) {}
    virtual void ZdanteReceiveSubscriptionChanged(ZPhysicalDevice*, bool confirmed, int channel) {}
    virtual void ZdanteReceiveRateChanged(ZPhysicalDevice*, int channel) {}
    virtual void ZdanteNotice16(ZPhysicalDevice*) {}
    virtual void ZdanteNotice17(ZPhysicalDevice*) {}
    virtual void ZdanteNotice18(ZPhysicalDevice*) {}
};
