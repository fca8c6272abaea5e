#include "model/ZNamedContainer.h"

ZNamedContainer::ZNamedContainer() = default;

ZNamedContainer::~ZNamedContainer() = default;

void ZNamedContainer::ZaddChild(ZBaseObject* child)
{
    // A refused child (null, or one already listed) changes nothing and marks nothing.
    const bool accepted = child != nullptr && ! ZisChild(child);
    ZBaseContainer::ZaddChild(child);
    if (accepted)
        ZmarkModified(true);
}

void ZNamedContainer::ZremoveChild(ZBaseObject* child)
{
    const bool accepted = ZisChild(child);
    ZBaseContainer::ZremoveChild(child);
    if (accepted)
        ZmarkModified(true);
}

bool ZNamedContainer::ZsetModifiedFlag(bool flag)
{
    ZchangeModifiedFlag(flag);
    ZsetModifiedFlagOfChildren(flag);
    return true;
}

bool ZNamedContainer::ZsetModifiedFlagOfChildren(bool flag)
{
    bool changed = false;
    int iterator = 0;
    while (auto* child = ZgetNextChild(iterator))
        if (auto* component = dynamic_cast<ZComponent*>(child))
            changed = component->ZsetModifiedFlag(flag) || changed;

    return changed;
}

void ZNamedContainer::changeListenerCallback(juce::ChangeBroadcaster*)
{
    zsetModifiedDirectly(true);
    ZsendChangeMessage();
}
