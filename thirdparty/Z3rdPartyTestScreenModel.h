#pragma once

#include "thirdparty/Z3rdPartyByteGrid.h"
#include "thirdparty/Z3rdPartyTestRun.h"
#include "thirdparty/detail/Z3rdPartyTestRunner.h"

#include <juce_core/juce_core.h>

#include <memory>
#include <vector>

class ZDSP3rdPartyParameterID;

/** What the 3rd-party test screen shows and does, without a window: it sends the write or the
    read command of a parameter (the element screen's working copy) once through a test run and
    shows the bytes that went out, the reply that came back (TCP only) and the value read from it.

    The run's thread writes the parameter's test bytes while the window reads them once a second
    (ZgetSentCells, ZgetReplyCells, ZgetStatus); the parameter hands out copies under its lock.
    Message thread only.
*/
class Z3rdPartyTestScreenModel
{
public:
    /** A running test is waited for this long when the screen goes. */
    static constexpr int stopTimeoutMs = 120000;
    static constexpr int timerIntervalMs = 1000;
    /** A reply of this many bytes or more is not shown. */
    static constexpr int shownReplyLimit = 100;

    enum Direction
    {
        writeTest = 0,
        readTest = 1
    };

    /** The status line; `error` draws it in red, else black. */
    struct Status
    {
        juce::String text;
        bool error = false;
        bool visible = false;
    };

    explicit Z3rdPartyTestScreenModel(Z3rdPartyTestRunFactory testRuns);
    ~Z3rdPartyTestScreenModel();

    /** Starts a test of the direction on the parameter: refused with message 158 while the previous
        test runs (the previous parameter, direction and results stay shown); otherwise the test
        bytes are cleared and a run is made and started (mode 1 for a write test, 0 for a read
        test). False when nothing was started. */
    bool ZstartTest(std::shared_ptr<ZDSP3rdPartyParameterID> parameter, int direction);

    /** The reply rows and the status line apply (the parameter goes by TCP/IP). */
    bool ZshowsReply() const noexcept { return showsReply; }

    /** The bytes sent, tinted with the write value range. */
    std::vector<Z3rdPartyByteCell> ZgetSentCells() const;
    /** The reply, tinted with the read-result value range; empty by UDP/IP and for a reply of 100
        bytes or more. */
    std::vector<Z3rdPartyByteCell> ZgetReplyCells() const;
    Status ZgetStatus() const;

    bool ZisTestRunning() const { return runner.ZisRunning(); }
    int ZgetDirection() const noexcept { return direction; }
    const std::shared_ptr<ZDSP3rdPartyParameterID>& ZgetParameter() const noexcept { return parameter; }

    /** Ok: 0. */
    int Zok() const { return 0; }

private:
    std::shared_ptr<ZDSP3rdPartyParameterID> parameter;
    int direction = writeTest;
    bool showsReply = false;
    Z3rdPartyByteGrid::Marks sentMarks, replyMarks;
    Z3rdPartyTestRunner runner;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(Z3rdPartyTestScreenModel)
};
