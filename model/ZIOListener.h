#pragma once

#include <juce_core/juce_core.h>

class ZLink;

/** How a point tells its view about the links that leave it: created (or restored by an undo) and
    deleted. The view of a point implements it and keeps its link views in step.

    A point calls its listeners from the last registered to the first; a listener may remove itself
    during the call. Message thread only.
*/
class ZIOListener
{
public:
    virtual ~ZIOListener() = default;

    /** A link was created or restored on an in-out source point. */
    virtual void ZIONewInputAndOutputSourceLinkCreatedHandler(ZLink* link, juce::uint16 sourceId, int sourceIndex,
                                                              juce::uint16 destinationId, int destinationIndex) = 0;

    /** The same on an output point. */
    virtual void ZIONewOutputSourceLinkCreatedHandler(ZLink* link, juce::uint16 sourceId, int sourceIndex,
                                                      juce::uint16 destinationId, int destinationIndex) = 0;

    virtual void ZIOInputAndOutputSourceLinkDeletedHandler(ZLink* link) = 0;
    virtual void ZIOOutputSourceLinkDeletedHandler(ZLink* link) = 0;

    /** Two notifications that points never send; views leave them empty. */
    virtual void ZIOLinkNotificationA(ZLink*) {}
    virtual void ZIOLinkNotificationB(ZLink*) {}
};
