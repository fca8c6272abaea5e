#pragma once

#include <functional>
#include <memory>

class ZDSP3rdPartyParameterID;

/** One run of the 3rd-party test processor as the 3rd-party screens see it: a thread that tests
    the connection of a parameter, or sends its write or read command once, and writes what it
    finds into the parameter's test fields (state, sent bytes, reply bytes, value).

    The screens only start a run, ask whether it still runs and stop it with a bound; they never
    wait for it otherwise. The run shares the parameter, so a run that outlives its screen (a
    bounded stop that timed out) still writes into a live parameter. Deleting a run that still
    runs must end its thread first (with a bound of its own), never kill it.

    The screens take a factory of runs; the program hands them the one that makes the 3rd-party
    test processor, tests one of their own. Message thread only, apart from the run's own thread.
*/
class Z3rdPartyTestRun
{
public:
    /** The modes of the test processor. */
    enum Mode
    {
        readCommandTest = 0,
        writeCommandTest = 1,
        connectionTest = 2
    };

    virtual ~Z3rdPartyTestRun() = default;

    /** Starts the run's thread (once). */
    virtual void Zstart() = 0;

    /** True while the run's thread has not finished. */
    virtual bool ZisRunning() const = 0;

    /** Asks the run to end and waits up to timeoutMs for its thread; true when it ended. */
    virtual bool ZstopAndWait(int timeoutMs) = 0;
};

/** Makes a run of a mode on a parameter, not yet started; null when none can be made. */
using Z3rdPartyTestRunFactory =
    std::function<std::unique_ptr<Z3rdPartyTestRun>(int mode, std::shared_ptr<ZDSP3rdPartyParameterID> parameter)>;
