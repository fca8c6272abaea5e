#pragma once

#include <juce_core/juce_core.h>

class ZTCPProcessor;

/** The command language of other makers' controllers that drive the system over TCP: what
    ZTolven3rdPartyControlService hands on. Calls come on the TCP server's and processors' threads,
    several at once; implementers guard their own state. The order of the operations is fixed. */
class ZTolven3rdPartyControlCommandListener
{
public:
    virtual ~ZTolven3rdPartyControlCommandListener() = default;

    virtual void ZcontrolConnectionCreated(juce::uint32 connectionId) = 0;
    virtual void ZcontrolConnectionRemoved(juce::uint32 connectionId) = 0;

    /** One command line (its CR included). A listener that answers writes at most capacity bytes
        into reply and sets replyLength; the listeners of one command share the buffer, so a later
        one sees and may overwrite what an earlier one wrote. replyLength 0 means no reply. */
    virtual void ZcontrolCommandReceived(ZTCPProcessor* processor, const void* command, int length, char* reply,
                                         int capacity, int& replyLength) = 0;
};
