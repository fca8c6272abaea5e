#pragma once

#include "dspdata/ZDSP3rdPartyParameterID.h"
#include "net/ZTCPClient.h"
#include "services/Z3rdPartyService.h"
#include "thirdparty/Z3rdPartyTestRun.h"

#include <juce_core/juce_core.h>

#include <atomic>
#include <memory>

/** Test doubles of the 3rd-party screens. */
namespace Z3rdPartyScreenTest
{
/** Stands in for the 3rd-party test processor until it exists: a thread that does per mode what
    the processor does (connection test by a TCP connect, write or read command once through the
    3rd-party service given), writing the parameter's test fields. A held run waits at its start
    until released or stopped, so a test can press again while it runs. */
class TestOnlyTestProcessorRun final : public Z3rdPartyTestRun, private juce::Thread
{
public:
    TestOnlyTestProcessorRun(int testMode, std::shared_ptr<ZDSP3rdPartyParameterID> tested, Z3rdPartyService* service,
                             std::shared_ptr<std::atomic<bool>> holdRun)
        : juce::Thread("TestOnly_3rdPartyTest"), mode(testMode), parameter(std::move(tested)), thirdParty(service),
          hold(std::move(holdRun))
    {
    }

    ~TestOnlyTestProcessorRun() override { stopThread(10000); }

    void Zstart() override { startThread(); }
    bool ZisRunning() const override { return isThreadRunning(); }
    bool ZstopAndWait(int timeoutMs) override { return stopThread(timeoutMs); }

private:
    void run() override
    {
        while (hold != nullptr && hold->load() && ! threadShouldExit())
            wait(5);
        if (threadShouldExit())
            return;

        auto& p = *parameter;
        if (mode == connectionTest)
        {
            const bool reached = p.ZgetPort() >= 1 && p.ZgetPort() <= 65535 && thirdParty != nullptr
                && ZcheckTCPConnection(p.ZgetIPAddress(), (int) p.ZgetPort());
            p.ZsetTestState(reached ? ZDSP3rdPartyParameterID::testConnected : ZDSP3rdPartyParameterID::testFailed);
            return;
        }
        if (thirdParty == nullptr)
            return;
        p.ZclearTestRequest();
        p.ZclearTestReply();
        juce::MemoryBlock message;
        if (mode == writeCommandTest)
        {
            if (p.ZbuildPlainWriteMessage(message))
                thirdParty->ZsendDSPTestWriteCommand(&p, message);
        }
        else if (p.ZbuildReadMessage(message))
        {
            juce::int32 value = 0;
            if (thirdParty->ZsendDSPTestReadCommand(&p, message, value))
                p.ZsetTestValue(value);
        }
    }

    const int mode;
    std::shared_ptr<ZDSP3rdPartyParameterID> parameter;
    Z3rdPartyService* thirdParty;
    std::shared_ptr<std::atomic<bool>> hold;
};

/** Makes TestOnlyTestProcessorRun runs on the service (null: connection tests fail, commands send
    nothing); while `hold` is set new runs wait at their start. Counts the runs made. */
struct TestRuns
{
    explicit TestRuns(Z3rdPartyService* service = nullptr) : thirdParty(service) {}

    Z3rdPartyTestRunFactory factory()
    {
        return [this](int mode, std::shared_ptr<ZDSP3rdPartyParameterID> parameter)
        {
            ++made;
            lastMode = mode;
            return std::make_unique<TestOnlyTestProcessorRun>(mode, std::move(parameter), thirdParty, hold);
        };
    }

    Z3rdPartyService* thirdParty;
    std::shared_ptr<std::atomic<bool>> hold = std::make_shared<std::atomic<bool>>(false);
    int made = 0;
    int lastMode = -1;
};
} // namespace Z3rdPartyScreenTest
