#pragma once

class ZControlBaseComponent;

/** How a control's views follow it: whether the control can be operated, and that its value
    changed. Registered with ZControlBaseComponent::ZaddControlListener; called on the message
    thread, from the last registered view to the first. A view may remove itself during a call. */
class ZControlComponentListener
{
public:
    virtual ~ZControlComponentListener() = default;

    /** The proxies were obtained again or the binding changed; `usable` is connected and not
        disabled on line. A view covers itself with a disabled overlay while it is false. */
    virtual void ZcontrolConnectionChanged(ZControlBaseComponent& control, bool usable) = 0;

    /** The control has a new current value; the view repaints. */
    virtual void ZcontrolValueChanged(ZControlBaseComponent& control) = 0;
};
