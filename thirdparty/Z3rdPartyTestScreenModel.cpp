#include "thirdparty/Z3rdPartyTestScreenModel.h"

#include "dspdata/ZDSP3rdPartyParameterID.h"
#include "platform/ZThreadCheck.h"
#include "text/ZTextLookup.h"

namespace
{
namespace Message
{
constexpr int noReply = 148;
constexpr int valueRead = 149;
constexpr int valueUnreadable = 150;
constexpr int replyReceived = 151;
} // namespace Message
} // namespace

Z3rdPartyTestScreenModel::Z3rdPartyTestScreenModel(Z3rdPartyTestRunFactory testRuns)
    : runner(std::move(testRuns), stopTimeoutMs)
{
}

Z3rdPartyTestScreenModel::~Z3rdPartyTestScreenModel()
{
    runner.ZstopAndDelete();
}

bool Z3rdPartyTestScreenModel::ZstartTest(std::shared_ptr<ZDSP3rdPartyParameterID> tested, int testDirection)
{
    ZASSERT_MESSAGE_THREAD();

    // Refused first, so the results on screen stay those of the test that is still running.
    if (runner.ZrefuseWhileRunning())
        return false;

    parameter = std::move(tested);
    direction = testDirection == readTest ? readTest : writeTest;
    if (parameter == nullptr)
        return false;

    sentMarks = Z3rdPartyByteGrid::ZmarksOf(*parameter, false);
    replyMarks = Z3rdPartyByteGrid::ZmarksOf(*parameter, true);
    showsReply = parameter->ZgetTransport() == ZDSP3rdPartyParameterID::transportTCP;

    parameter->ZclearTestRequest();
    parameter->ZclearTestReply();
    return runner.Zlaunch(direction == writeTest ? Z3rdPartyTestRun::writeCommandTest
                                                 : Z3rdPartyTestRun::readCommandTest,
                          parameter, "Z3rdPartyTestScreenModel->ZstartTest");
}

std::vector<Z3rdPartyByteCell> Z3rdPartyTestScreenModel::ZgetSentCells() const
{
    if (parameter == nullptr)
        return {};
    return Z3rdPartyByteGrid::ZlayOutExchanged(parameter->ZgetTestRequest(), sentMarks);
}

std::vector<Z3rdPartyByteCell> Z3rdPartyTestScreenModel::ZgetReplyCells() const
{
    if (parameter == nullptr || ! showsReply)
        return {};
    const auto reply = parameter->ZgetTestReply();
    if (reply.getSize() >= (size_t) shownReplyLimit)
        return {};
    return Z3rdPartyByteGrid::ZlayOutExchanged(reply, replyMarks);
}

Z3rdPartyTestScreenModel::Status Z3rdPartyTestScreenModel::ZgetStatus() const
{
    Status status;
    if (parameter == nullptr || ! showsReply)
        return status;

    status.visible = true;
    const auto reply = parameter->ZgetTestReply();
    const bool replied = reply.getSize() >= 1 && reply.getSize() < (size_t) shownReplyLimit;
    if (! replied)
        status.text = ZgetMessageText(Message::noReply);
    else if (direction == writeTest)
        status.text = ZgetMessageText(Message::replyReceived);
    else if (juce::int32 value = 0; parameter->ZreadValueFromReply(reply, value))
        status.text =
            ZgetMessageText(Message::valueRead) + parameter->ZgetRawValueText(value) + parameter->ZgetDSPUnit();
    else
    {
        status.text = ZgetMessageText(Message::valueUnreadable);
        status.error = true;
    }
    return status;
}
