#pragma once

#include "model/ZBaseContainer.h"
#include "model/ZNamedComponent.h"

/** A container that is itself a named component, so that it sits in the tree with a name, a place,
    a size and a modified flag, and is saved as one element whose content is its children.

    Adding or removing a child marks the container modified (the mark climbs to the document);
    setting or clearing the modified flag reaches every child. Destroying it destroys its component
    part first and then its container part, which deletes the children. Message thread only.
*/
class ZNamedContainer : public ZBaseContainer,
                        public ZNamedComponent
{
public:
    ZNamedContainer();
    ~ZNamedContainer() override;

    void ZaddChild(ZBaseObject* child) override;
    void ZremoveChild(ZBaseObject* child) override;

    /** The container's own flag, then every child component's (containers pass it further down);
        always true. */
    bool ZsetModifiedFlag(bool flag) override;

    /** Sets or clears the flag of every child component; true when any changed. */
    bool ZsetModifiedFlagOfChildren(bool flag);

    /** Something this container listens to changed: marked modified directly, listeners told. */
    void changeListenerCallback(juce::ChangeBroadcaster* source) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZNamedContainer)
};
