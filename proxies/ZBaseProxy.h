#pragma once

#include <juce_core/juce_core.h>

#include <atomic>
#include <initializer_list>

/** The live connection to one device or one parameter: numbered remote commands run on it, at
    once on the caller's thread or on a pooled "Proxy_Processor" thread.

    A command and its arguments travel as juce::var values. Images and records are reference
    counted objects inside those values, so the command holds its own references: a caller that
    releases its images right after queuing never frees what the processor thread still reads.

    A proxy counts the commands it has running. Whoever deletes a proxy first calls
    ZabortAndWaitForCommands, so no processor thread is left inside a proxy that is gone; after
    that the proxy refuses new commands. Any thread may call ZprocessRemoteCommand.
*/
class ZBaseProxy
{
public:
    /** The modes of ZprocessRemoteCommand. */
    static constexpr int kProxyCommandQueued = 0;
    static constexpr int kProxyCommandImmediate = 1;

    /** The most arguments a command takes. */
    static constexpr int maxCommandArguments = 10;

    ZBaseProxy();
    virtual ~ZBaseProxy();

    //==============================================================================
    /** Runs a remote command: mode 0 hands it to a pooled processor thread and answers whether one
        took it; mode 1 runs it at once and answers its result; any other mode is refused with a
        log line. More than ten arguments, or a proxy being deleted, refuse the command too. */
    bool ZprocessRemoteCommand(int mode, int command, const juce::Array<juce::var>& arguments);
    bool ZprocessRemoteCommand(int mode, int command, std::initializer_list<juce::var> arguments = {});

    /** Performs one command; on a processor thread for mode 0. The base supports none: it logs
        the command and answers false. */
    virtual bool ZperformRemoteCommand(int command, const juce::Array<juce::var>& arguments);

    //==============================================================================
    /** The commands handed out and not yet finished. */
    int ZgetRunningCommandCount() const noexcept { return runningCommands.load(); }

    /** True once ZabortAndWaitForCommands ran, and while ZinterruptAndWaitForCommands waits: long
        transfers poll it and give up. */
    bool ZisAborting() const noexcept { return aborting.load() || interruptions.load() > 0; }

    /** Refuses new commands from now on and waits until the running ones have finished. Called by
        the owner before the proxy is deleted; true when none is left within the time. */
    bool ZabortAndWaitForCommands(int timeoutMs = -1);

    /** As ZabortAndWaitForCommands, but the proxy takes commands again once the running ones have
        finished: for an owner that takes away what they work through (a device service that ends)
        while the proxy stays. Commands asked for meanwhile are refused. */
    bool ZinterruptAndWaitForCommands(int timeoutMs = -1);

private:
    friend class ZProxyProcessor;
    friend class ZProxyProcessorPool; // ends the count of a command it drops unrun

    bool beginCommand();
    void endCommand();
    bool waitForCommands(int timeoutMs);

    // The wake-up of an owner waiting for the last command lives outside the proxy (see
    // endCommand): the proxy may be deleted as soon as its count reaches 0.
    std::atomic<int> runningCommands { 0 };
    std::atomic<bool> aborting { false };
    std::atomic<int> interruptions { 0 };

    JUCE_DECLARE_NON_COPYABLE (ZBaseProxy)
};
