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

    /** The connection text shown beside the point no longer holds: the point's routing is being
        read again. */
    virtual void ZIOConnectionInfoClearedHandler() {}
    /** A text to append to the connection text shown beside the point. */
    virtual void ZIOConnectionInfoAddedHandler(const juce::String& text) {}
};
