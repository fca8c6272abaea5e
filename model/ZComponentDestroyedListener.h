#pragma once

class ZComponent;

/** Told once when a component is destroyed, so that whoever keeps a pointer to it (a control-panel
    widget bound to a DSP module, a view, a setup screen) can drop it.

    The component is told from its destructor: by then only its ZComponent part is left, so the
    listener may compare the pointer and read plain ZComponent values but must not call operations
    of subclasses. A listener may remove itself (or others) from the component during the call.
    Message thread only.
*/
class ZComponentDestroyedListener
{
public:
    virtual ~ZComponentDestroyedListener() = default;

    virtual void ZcomponentDestroyed(ZComponent& component) = 0;
};
