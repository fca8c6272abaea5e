#pragma once

class ZBaseDevice;

/** Told of the channel changes of a Dante connection-detail device (ZDanteConnectionDetailDevice),
    on the message thread. The device is the project device whose channel changed; its physical
    device answers the reads. The channel counts from 0. A confirmed event means the device
    reported the value that was pending. */
class ZDanteConnectionListener
{
public:
    /** Receive-side events (0 to 6) and transmit-side events (7 to 15). */
    enum Event
    {
        receiveNameChanged = 0,
        receiveMuteChanged = 1,
        receiveRateChanged = 2,
        receiveSubscriptionChanged = 3,
        receiveNameConfirmed = 4,
        receiveMuteConfirmed = 5,
        receiveSubscriptionConfirmed = 6,
        transmitNameChanged = 7,
        transmitLabelChanged = 8,
        transmitMuteChanged = 9,
        transmitRateChanged = 10,
        transmitEnableChanged = 11,
        transmitNameConfirmed = 12,
        transmitLabelConfirmed = 13,
        transmitMuteConfirmed = 14,
        transmitEnableConfirmed = 15
    };

    virtual ~ZDanteConnectionListener() = default;

    virtual void ZdanteConnectionInputModifiedHandler(int event, ZBaseDevice* device, int channel) = 0;
    virtual void ZdanteConnectionOutputModifiedHandler(int event, ZBaseDevice* device, int channel) = 0;
};
