#pragma once

#include <juce_core/juce_core.h>

#include <functional>

/** What a queued remote command that answers its asker found: whether it succeeded and, where the
    command reads something, what it read. */
struct ZRemoteCommandResult
{
    bool succeeded = false;
    /** The places (from 0) of the requests of a request list that failed, in order. */
    juce::Array<int> failedRequests;
    /** A device file's size and hash (the file-information read). */
    int fileSize = 0;
    juce::String fileHash;
};

/** Carries a queued remote command's result back to the message thread.

    The asker hands one with the command's arguments and keeps nothing of it: the command posts
    its result once, and the handler runs on the message thread. A handler that belongs to a screen
    holds the screen weakly (a SafePointer), so a result that arrives after the screen has gone
    reaches nothing. */
class ZRemoteCommandReply : public juce::ReferenceCountedObject
{
public:
    using Ptr = juce::ReferenceCountedObjectPtr<ZRemoteCommandReply>;
    using Handler = std::function<void(const ZRemoteCommandResult&)>;

    explicit ZRemoteCommandReply(Handler handlerToCall);

    /** Posts the result; only the first post of a reply reaches its handler, which is then
        released on the message thread. Any thread. */
    void ZpostResult(const ZRemoteCommandResult& result);

    /** The reply inside a command's argument, null when the argument holds none. */
    static Ptr ZfromArgument(const juce::var& argument);

private:
    juce::CriticalSection lock;
    Handler handler; // guarded by lock until posted
};
