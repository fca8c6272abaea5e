#pragma once

#include "thirdparty/Z3rdPartyTestRun.h"

#include <juce_core/juce_core.h>

/** The one test run a 3rd-party screen keeps: a new run is refused (message 158) while the
    previous one still runs, a finished one is deleted before the next starts, and a run still
    going when the screen goes is stopped with the screen's bound. Message thread only.
*/
class Z3rdPartyTestRunner
{
public:
    Z3rdPartyTestRunner(Z3rdPartyTestRunFactory factory, int stopTimeoutMs);
    ~Z3rdPartyTestRunner();

    bool ZisRunning() const;

    /** While the previous run still runs: the warning of message 158, and true. Otherwise a finished
        run is deleted, and false. */
    bool ZrefuseWhileRunning();

    /** Makes and starts a run; false (logged) when the factory makes none. */
    bool Zlaunch(int mode, std::shared_ptr<ZDSP3rdPartyParameterID> parameter, const char* caller);

    /** Stops a running run with the bound and deletes the run. */
    void ZstopAndDelete();

private:
    Z3rdPartyTestRunFactory factory;
    int stopTimeoutMs;
    std::unique_ptr<Z3rdPartyTestRun> run;

    JUCE_DECLARE_NON_COPYABLE(Z3rdPartyTestRunner)
};
