#pragma once

#include <juce_core/juce_core.h>

class ZBaseObject;

/** What a container tells the displays and editors that show it. They register the same object in
    both lists of the container: additions, size changes and the undo notifications go to the
    container listeners, removals to the removal listeners.

    Both lists are called from the last entry to the first; a listener may remove itself during the
    call. Message thread only.
*/
class ZContainerListener
{
public:
    virtual ~ZContainerListener() = default;

    virtual void ZchildAdded(ZBaseObject* child) = 0;

    /** The child has left the container; it is deleted right after the call unless the undo buffer
        keeps it. */
    virtual void ZchildRemoved(ZBaseObject* child) = 0;

    virtual void ZcontainerSizeChanged(int width, int height) = 0;

    /** A text notification that the containers themselves never send. */
    virtual void ZcontainerNotification(const juce::String& text) {}

    /** A page's background colour or picture name was edited. */
    virtual void ZcontainerBackgroundChanged(const juce::String& /*colour*/, const juce::String& /*imageName*/) {}

    virtual void ZundoStarted() {}
    virtual void ZundoFinished() {}
};
