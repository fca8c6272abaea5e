#pragma once

#include "physical/devices/ZPhysicalDeviceStatusListener.h"

#include <juce_gui_basics/juce_gui_basics.h>

class ZDeviceProxy;
class ZPhysicalDevice;

/** The base of the device setup pages: a component attached to at most one found device at a
    time, which hears that device's change messages and status notices.

    Attaching registers the page once as the device's change listener and once as its status
    listener, however often the same device is attached; attaching another device first leaves
    the previous one. The page holds the device without owning it: the device's removal notice
    detaches the page. Message thread only. */
class ZDeviceSetupScreen : public ZPhysicalDeviceStatusListener,
                           public juce::Component,
                           public juce::ChangeListener,
                           public juce::Button::Listener
{
public:
    ZDeviceSetupScreen() = default;
    /** Detaches as the base does (a page's own steps run in its own destructor). */
    ~ZDeviceSetupScreen() override;

    // The status notices: a repaint for those that change what a page shows, the detach for the
    // attached device's removal.
    void ZonlineStatusChanged(ZPhysicalDevice* device, bool online) override;
    void ZdeviceStatusUpdated(ZPhysicalDevice* device) override;
    void ZfirmwareStatusChanged(ZPhysicalDevice* device) override;
    void ZoperationProgressChanged(ZPhysicalDevice* device) override;
    void ZdeviceRemoved(ZPhysicalDevice* device) override;

    /** Attaches the page to a device (not null). Pages call this first, then fill and lay out. It
        does not call a page's own ZdetachDevice for a device it leaves: the dialogs do that. */
    virtual void ZsetDevice(ZPhysicalDevice* device);
    /** Leaves the attached device; nothing happens on a detached page. Pages end their timers and
        editing first, then call this. */
    virtual void ZdetachDevice();

    /** The attached device, null when detached. */
    ZPhysicalDevice* ZgetDevice() const noexcept { return device; }

    void changeListenerCallback(juce::ChangeBroadcaster*) override {}
    void buttonClicked(juce::Button*) override {}

protected:
    /** The attached device's proxy as the kind a page needs; null when detached, without a proxy
        or with a proxy of another kind. */
    template <typename Proxy>
    Proxy* zgetProxyAs() const
    {
        return device != nullptr ? dynamic_cast<Proxy*>(zgetDeviceProxy()) : nullptr;
    }

private:
    ZDeviceProxy* zgetDeviceProxy() const;
    void unregister();

    ZPhysicalDevice* device = nullptr;

    JUCE_DECLARE_NON_COPYABLE(ZDeviceSetupScreen)
};
