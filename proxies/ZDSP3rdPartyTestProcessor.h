#pragma once

#include <juce_core/juce_core.h>

#include <atomic>
#include <memory>

class ZDSP3rdPartyParameterID;

/** One test of a 3rd-party control parameter that the 3rd-party screens start: a connection test
    (mode 2), or the parameter's write command (mode 1) or read command (mode 0) sent once through
    the 3rd-party service. It runs on a thread named "3rdPartyTest_Processor" and writes what it
    finds into the parameter's test fields (state, sent bytes, reply bytes, value), which are safe
    to write from that thread.

    Connection test: the parameter's IP must be an IPv4 address, its PORT 1 to 65535 and the
    3rd-party service running (its clients made); then a TCP connection is tried. The test state
    becomes 2 when it connected and 3 otherwise. Write test: the test bytes are cleared, the write
    bytes are built with the checksum filled in and sent by the parameter's transport. Read test:
    the same with the read bytes, by TCP only, waiting for the reply; the value read is kept. Send
    errors are logged by the service and end the test.

    The creator starts the processor and deletes it. Deleting it asks the thread to end and waits
    for it at most the stop bound; a thread still inside a device exchange after that (a reply may
    take most of a minute) is handed to the network thread clean-up, which deletes it once it has
    ended. A thread is never killed. The parameter is shared, so such a thread still writes into a
    live parameter after its creator has gone.

    Creator's thread (the message thread); the thread touches only the parameter's test fields and
    the service.
*/
class ZDSP3rdPartyTestProcessor
{
public:
    static constexpr const char* threadName = "3rdPartyTest_Processor";

    enum Mode
    {
        readCommandTest = 0,
        writeCommandTest = 1,
        connectionTest = 2
    };

    /** The longest wait of a deletion for the thread, unless the creator gives another. */
    static constexpr int defaultStopBoundMs = 2000;

    ZDSP3rdPartyTestProcessor(int mode, std::shared_ptr<ZDSP3rdPartyParameterID> parameter,
                              int stopBoundMs = defaultStopBoundMs);
    /** Stops the thread within the stop bound (see the class comment). */
    ~ZDSP3rdPartyTestProcessor();

    /** Starts the thread; later calls do nothing (a test runs once). */
    void ZstartThread();

    /** True while the thread has not finished. */
    bool ZisRunning() const;

    /** Asks the thread to end and waits up to timeoutMs; true when it ended. */
    bool ZstopAndWait(int timeoutMs);

    int ZgetMode() const noexcept { return mode; }

private:
    class Worker;

    const int mode;
    const int stopBoundMs;
    std::unique_ptr<Worker> worker;
    std::atomic<bool> started { false };

    JUCE_DECLARE_NON_COPYABLE(ZDSP3rdPartyTestProcessor)
};
