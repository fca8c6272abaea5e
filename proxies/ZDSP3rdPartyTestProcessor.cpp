#include "proxies/ZDSP3rdPartyTestProcessor.h"

#include "app/ZAddressUtilities.h"
#include "app/ZLog.h"
#include "dspdata/ZDSP3rdPartyParameterID.h"
#include "net/ZNetworkThreadCleanupManager.h"
#include "net/ZTCPClient.h"
#include "services/Z3rdPartyService.h"

#include <cstdint>

class ZDSP3rdPartyTestProcessor::Worker final : public juce::Thread
{
public:
    Worker(int testMode, std::shared_ptr<ZDSP3rdPartyParameterID> tested)
        : juce::Thread(ZDSP3rdPartyTestProcessor::threadName), mode(testMode), parameter(std::move(tested))
    {
    }

    ~Worker() override
    {
        // Only ever deleted once its thread has ended (by the processor or the clean-up).
        jassert(! isThreadRunning());
    }

private:
    void run() override
    {
        if (parameter == nullptr)
            return;
        switch (mode)
        {
            case connectionTest:
                testConnection();
                break;
            case writeCommandTest:
                sendWrite();
                break;
            case readCommandTest:
                sendRead();
                break;
            default:
                ZwriteLogString(ZLOG_ERROR, "ZDSP3rdPartyTestProcessor->run: Unknown test mode " + juce::String(mode));
                break;
        }
    }

    static bool serviceRunning(Z3rdPartyService* service)
    {
        return service != nullptr && service->ZgetTCPClient() != nullptr;
    }

    void testConnection()
    {
        auto& p = *parameter;
        std::uint8_t address[4] {};
        const auto port = p.ZgetPort();
        const bool connected = ZparseIPText(p.ZgetIPAddress(), address) && port >= 1 && port <= 65535
            && serviceRunning(Z3rdPartyService::ZgetInstance()) && ! threadShouldExit()
            && ZcheckTCPConnection(ZipToText(address), (int) port);
        p.ZsetTestState(connected ? ZDSP3rdPartyParameterID::testConnected : ZDSP3rdPartyParameterID::testFailed);
    }

    void sendWrite()
    {
        auto& p = *parameter;
        p.ZclearTestRequest();
        p.ZclearTestReply();
        auto* service = Z3rdPartyService::ZgetInstance();
        juce::MemoryBlock message;
        if (service == nullptr || ! p.ZbuildPlainWriteMessage(message))
        {
            ZwriteLog(ZLOG_ERROR, "ZDSP3rdPartyTestProcessor->run: Error preparing the write command. Test aborted!");
            return;
        }
        if (! threadShouldExit())
            service->ZsendDSPTestWriteCommand(&p, message);
    }

    void sendRead()
    {
        auto& p = *parameter;
        p.ZclearTestRequest();
        p.ZclearTestReply();
        auto* service = Z3rdPartyService::ZgetInstance();
        juce::MemoryBlock message;
        if (service == nullptr || ! p.ZbuildReadMessage(message))
        {
            ZwriteLog(ZLOG_ERROR, "ZDSP3rdPartyTestProcessor->run: Error preparing the read command. Test aborted!");
            return;
        }
        juce::int32 value = 0;
        if (! threadShouldExit() && service->ZsendDSPTestReadCommand(&p, message, value))
            p.ZsetTestValue(value);
    }

    const int mode;
    const std::shared_ptr<ZDSP3rdPartyParameterID> parameter;
};

//==============================================================================
ZDSP3rdPartyTestProcessor::ZDSP3rdPartyTestProcessor(int testMode, std::shared_ptr<ZDSP3rdPartyParameterID> parameter,
                                                     int boundMs)
    : mode(testMode), stopBoundMs(boundMs), worker(std::make_unique<Worker>(testMode, std::move(parameter)))
{
}

ZDSP3rdPartyTestProcessor::~ZDSP3rdPartyTestProcessor()
{
    if (ZstopAndWait(stopBoundMs))
        return;
    // Still inside an exchange: the clean-up waits for the end of it and then deletes the thread.
    ZwriteLog(ZLOG_WARNING,
              "ZDSP3rdPartyTestProcessor: the test did not end within its bound; it ends in the background");
    ZNetworkThreadCleanupManager::ZretireThread(std::move(worker));
}

void ZDSP3rdPartyTestProcessor::ZstartThread()
{
    if (! started.exchange(true))
        worker->startThread();
}

bool ZDSP3rdPartyTestProcessor::ZisRunning() const
{
    return worker != nullptr && worker->isThreadRunning();
}

bool ZDSP3rdPartyTestProcessor::ZstopAndWait(int timeoutMs)
{
    if (worker == nullptr)
        return true;
    worker->signalThreadShouldExit();
    worker->notify();
    return worker->waitForThreadToExit(timeoutMs);
}
