#pragma once

#include "model/ZComponentDestroyedListener.h"

#include <juce_gui_basics/juce_gui_basics.h>

class ZDanteConnectionDetailDevice;
class ZPhysicalDevice;

/** The base of the Dante setup pages: a component attached to at most one Dante detail object (a
    block of the Dante connection view mapped to a found device), whose change messages it hears
    and whose destruction detaches it. The pages read and write the device through the object's
    mapped physical device.

    Attaching registers the page once as the object's change listener and once as its destroyed
    listener; attaching another object first leaves the previous one. The page never owns the
    object. Message thread only. */
class ZDanteDeviceSetupScreen : public ZComponentDestroyedListener,
                                public juce::Component,
                                public juce::ChangeListener,
                                public juce::Button::Listener
{
public:
    ZDanteDeviceSetupScreen() = default;
    /** Leaves the attached object as the base does (a page's own steps run in its own destructor). */
    ~ZDanteDeviceSetupScreen() override;

    /** The watched object is being destroyed: the page forgets it and then detaches. Only the
        object's plain component part is left by now, so a page's ZdetachDevice finds no object
        to unregister its Dante listener from (the object drops its lists itself). */
    void ZcomponentDestroyed(ZComponent& component) override;

    /** Attaches the page to a detail object (not null). standalone: the Dante device is a device of
        its own, not the Dante part of one of the maker's devices. Pages call this first (it takes
        their Dante listener off the previous object), then fill their controls and register their
        Dante listener with the new one. */
    virtual void ZsetDanteDevice(ZDanteConnectionDetailDevice* detail, bool standalone);
    /** Leaves the attached object; nothing happens on a detached page. */
    virtual void ZdetachDevice();

    /** The attached object, null when detached. */
    ZDanteConnectionDetailDevice* ZgetDanteDevice() const noexcept { return detail; }

    void changeListenerCallback(juce::ChangeBroadcaster*) override {}
    void buttonClicked(juce::Button*) override {}

protected:
    /** Takes the page's own Dante listener (detail or connection) off the object. The base calls it
        whenever it leaves an object that is still whole: on a new attach and on a detach. */
    virtual void zremoveDanteListener(ZDanteConnectionDetailDevice& object) { juce::ignoreUnused(object); }

    /** The physical device the attached object is mapped to; null when detached or unmapped. */
    ZPhysicalDevice* zgetPhysicalDevice() const;
    /** The physical device when the page may send it Dante settings: it is a Dante-only device or
        carries a Dante proxy. Null otherwise, and every write is skipped. */
    ZPhysicalDevice* zgetDanteTarget() const;

private:
    void unregister();

    ZDanteConnectionDetailDevice* detail = nullptr;
    // The same object as its plain component, kept so the destroyed notice can be compared and
    // answered without touching the parts that are already gone.
    ZComponent* watched = nullptr;

    JUCE_DECLARE_NON_COPYABLE(ZDanteDeviceSetupScreen)
};
