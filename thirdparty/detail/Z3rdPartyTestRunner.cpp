#include "thirdparty/detail/Z3rdPartyTestRunner.h"

#include "app/ZAlerts.h"
#include "app/ZLog.h"
#include "text/ZTextLookup.h"

namespace
{
constexpr int previousTestRunningMessage = 158;
}

Z3rdPartyTestRunner::Z3rdPartyTestRunner(Z3rdPartyTestRunFactory runFactory, int timeoutMs)
    : factory(std::move(runFactory)), stopTimeoutMs(timeoutMs)
{
}

Z3rdPartyTestRunner::~Z3rdPartyTestRunner()
{
    ZstopAndDelete();
}

bool Z3rdPartyTestRunner::ZisRunning() const
{
    return run != nullptr && run->ZisRunning();
}

bool Z3rdPartyTestRunner::ZrefuseWhileRunning()
{
    if (ZisRunning())
    {
        ZwarnOkCancel(ZgetMessageText(previousTestRunningMessage));
        return true;
    }
    run.reset();
    return false;
}

bool Z3rdPartyTestRunner::Zlaunch(int mode, std::shared_ptr<ZDSP3rdPartyParameterID> parameter, const char* caller)
{
    run = factory != nullptr ? factory(mode, std::move(parameter)) : nullptr;
    if (run == nullptr)
    {
        ZwriteLogString(ZLOG_ERROR, juce::String(caller) + ": Cannot create 3rd party test processor. Test aborted!");
        return false;
    }
    run->Zstart();
    return true;
}

void Z3rdPartyTestRunner::ZstopAndDelete()
{
    if (run == nullptr)
        return;
    if (run->ZisRunning() && ! run->ZstopAndWait(stopTimeoutMs))
        ZwriteLog(ZLOG_WARNING, "Z3rdPartyTestRunner: the test processor did not end within its bound");
    run.reset();
}
