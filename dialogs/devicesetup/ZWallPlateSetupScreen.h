#pragma once

#include "dialogs/devicesetup/ZDeviceSetupScreen.h"
#include "dialogs/devicesetup/detail/ZTolvenRequestQueue.h"

class ZTolvenZWPIOPhysicalDevice;

/** The base of the I/O wall-plate pages (amplifier, USB, Bluetooth): the queue their requests go
    through, which belongs to the attached device, and its "Sending..." mark. A page attached to
    another device, or detached, drops the requests of the one before, and their results reach
    nothing. Message thread only. */
class ZWallPlateSetupScreen : public ZDeviceSetupScreen
{
public:
    /** Drops the requests not yet answered, then detaches. */
    void ZdetachDevice() override;

    /** Requests of the page are out or waiting. */
    bool ZisRequestPending() const noexcept { return requests.ZisPending(); }
    /** The request lists the device has answered since the page was made. */
    int ZgetAnsweredRequestCount() const noexcept { return requests.ZgetAnsweredCount(); }

protected:
    /** logName: the page's name in the queue's log lines. */
    explicit ZWallPlateSetupScreen(const juce::String& logName);

    /** Attaches as the base does; the device as a wall plate, null for another kind. */
    ZTolvenZWPIOPhysicalDevice* zattachWallPlate(ZPhysicalDevice* device);
    /** "Sending..." at the right of the heading row whose top is given, while requests are out. */
    void zdrawPending(juce::Graphics& g, int headingTop) const;

    ZTolvenRequestQueue requests;

private:
    JUCE_DECLARE_NON_COPYABLE(ZWallPlateSetupScreen)
};
