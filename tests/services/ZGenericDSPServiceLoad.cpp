#include "ZGenericDSPServiceLoad.h"

#include "ZGenericDSPServiceTestSupport.h"
#include "net/ZNetworkTestSupport.h"
#include "net/ZNetworkTimerManager.h"
#include "net/ZSimulatorProcess.h"
#include "net/ZUDPProcessor.h"
#include "net/ZUDPServer.h"

#include <cstdlib>

namespace ZGenericDSPTest
{
namespace
{
struct CountingDSPListener final : ZGenericDSPServiceListener
{
    void ZDSPGenericDataUpdated(ZDSPGenericParameterID*, const juce::var&, bool) override { ++reports; }
    std::atomic<int> reports { 0 };
};

/** A UDP port nothing holds right now at the address. */
int freeLoadPort()
{
    juce::DatagramSocket socket;
    socket.bindToPort(0);
    return socket.getBoundPort();
}
} // namespace

UDPLoadResult ZrunUDPDevicesQueriedEverySecond(int devices, int seconds)
{
    UDPLoadResult result;
    ZSimulatorProcess peer("generic_udp_answer_peer.py", { "--host", ZNetworkTest::deviceAddress });
    if (! peer.ZisReady())
    {
        result.error = "the simulator did not start: " + peer.ZgetStartOutput();
        return result;
    }

    ZGenericDSPService service;
    CountingDSPListener listener;
    service.ZaddDSPServiceListener(&listener);
    service.ZstartService();
    const std::string periodicQuery =
        R"(<UDP_PERIODIC_MESSAGE><OUT_MESSAGE MESSAGE_ID="2" PERIODIC_TIME="1000"/></UDP_PERIODIC_MESSAGE>)";
    std::vector<std::unique_ptr<ZGenericProtocolDescription>> protocols;
    for (int device = 0; device < devices && result.error.empty(); ++device)
    {
        // Each device's server needs a port of its own; a free port may be taken before the
        // server binds it, so another is tried then.
        bool registered = false;
        for (int attempt = 0; attempt < 5 && ! registered; ++attempt)
        {
            protocols.push_back(
                protocolOf("REMOTE_PORT=\"" + std::to_string(peer.ZgetPort())
                               + "\" TRANSPORT=\"1\" PROCESS_MESSAGE_ID_LIST=\"10 11\" FRAME_TYPE=\"2\" "
                                 "STOP_BYTES=\"0d\" NEED_UDP_SERVER=\"TRUE\" UDP_SERVER_PORT=\""
                               + std::to_string(freeLoadPort()) + "\"",
                           periodicQuery + lineMessages));
            juce::String error;
            registered = service.ZregisterGenericProtocolProcessing(ZNetworkTest::deviceAddress, protocols.back().get(),
                                                                    nullptr, error);
        }
        if (! registered)
            result.error = "device " + std::to_string(device) + " could not be registered";
    }

    if (result.error.empty())
    {
        // Only the threads that do the service's work count: a test process also runs what
        // earlier tests left behind.
        const juce::StringArray serviceThreads { ZGenericDSPService::threadName, ZUDPServer::threadNamePrefix,
                                                 ZUDPProcessor::threadName, ZNetworkTimerManager::threadName };
        const double cpuBefore = ZnamedThreadsCPUMilliseconds(serviceThreads);
        const long wakeUpsBefore = ZthreadWakeUps(serviceThreads);
        const double wallBefore = juce::Time::getMillisecondCounterHiRes();
        juce::Thread::sleep(seconds * 1000);
        const double cpuMs = ZnamedThreadsCPUMilliseconds(serviceThreads) - cpuBefore;
        const long wakeUps = ZthreadWakeUps(serviceThreads) - wakeUpsBefore;
        const double wallMs = juce::Time::getMillisecondCounterHiRes() - wallBefore;
        result.cpuPercentOfOneCore = 100.0 * cpuMs / wallMs;
        result.wakeUpsPerSecond = 1000.0 * double(wakeUps) / wallMs;

        peer.ZwriteLine("COUNT");
        const auto line = peer.ZwaitForLine("ANSWERED ");
        result.answered = line.empty() ? -1 : std::atoi(line.c_str() + 9);
        ZwaitFor([&] { return listener.reports.load() >= result.answered; }, 3000);
    }
    service.ZstopService();
    service.ZremoveDSPServiceListener(&listener);
    result.reports = listener.reports.load();
    return result;
}
} // namespace ZGenericDSPTest
