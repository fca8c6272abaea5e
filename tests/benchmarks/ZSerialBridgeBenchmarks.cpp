#include "ZTestSupport.h"
#include "dspdata/ZDSP3rdPartyParameterID.h"
#include "net/ZNetworkTestSupport.h"
#include "net/ZSerialPort.h"
#include "net/ZSerialPortOutputStream.h"
#include "net/ZSimulatorProcess.h"
#include "net/ZTestTCPPeer.h"
#include "net/ZTestUDPPeer.h"
#include "platform/ZPlatformTime.h"
#include "services/Z3rdPartyService.h"
#include "services/ZIP232Service.h"

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <mutex>
#include <set>

// The bridge and 3rd-party benchmarks talk to peers at the device's side of the test namespace:
//   scripts/netns-run.sh build/bench/tests/benchmarks/zanvor_benchmarks --benchmark_filter='IP232|3rdParty|Serial'

namespace
{
/** The moment each bridge was first reported (monotonic milliseconds). */
class StampingBridgeListener final : public ZIP232DeviceServiceListener
{
public:
    void ZDeviceInfoReceived(juce::uint64 deviceId, const ZIP232DeviceID::Ptr&, bool) override
    {
        const std::lock_guard<std::mutex> g(lock);
        if (seen.insert(deviceId).second)
            last = ZmonotonicMilliseconds();
    }

    size_t count() const
    {
        const std::lock_guard<std::mutex> g(lock);
        return seen.size();
    }

    mutable std::mutex lock;
    std::set<juce::uint64> seen;
    std::int64_t last = 0;
};
} // namespace

// 50 bridges answer one discovery: the time from the discovery reaching them to the last of them
// being reported to the listener (target: under 1 s).
static void BM_NetworkIP232FiftyBridgesReported(benchmark::State& state)
{
    constexpr int bridges = 50;
    for (auto _ : state)
    {
        ZSimulatorProcess sim("ip232_bridge_sim.py", { "--bridges", juce::String(bridges) });
        if (! sim.ZisReady())
            return state.SkipWithError("the simulator did not start");
        int localPort = 0;
        {
            const ZTestUDPPeer probe("0.0.0.0");
            localPort = probe.ZgetPort();
        }
        StampingBridgeListener listener;
        ZIP232Service service;
        ZIP232Service::Timing timing;
        timing.discoveryIntervalMs = 600000;
        service.ZsetTiming(timing);
        service.ZsetPorts(localPort, sim.ZgetPort());
        service.ZaddDeviceServiceListener(&listener);
        service.ZcreateUDPClient();
        if (! service.ZstartUDPServer(ZNetworkTest::programAddress))
            return state.SkipWithError("the reply server did not start");
        service.startThread();
        const auto discovery = sim.ZwaitForLine("DISCOVERY ");
        const bool all = ZwaitFor([&] { return listener.count() >= size_t(bridges); }, 10000);
        service.ZremoveDeviceServiceListener(&listener);
        service.ZstopService();
        if (discovery.empty() || ! all)
            return state.SkipWithError("not every bridge was reported within 10 s");
        const auto sent = std::stoll(discovery.substr(10));
        const double delay = double(listener.last - sent);
        state.counters["last_report_ms"] = delay;
        if (delay > 1000)
            state.SkipWithError("the last bridge was reported more than 1 s after the discovery");
    }
}
BENCHMARK(BM_NetworkIP232FiftyBridgesReported)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

// 1,000 parameter reads over one kept TCP connection, each reply ending in its end byte (target:
// under 2 s).
static void BM_Network3rdPartyThousandReads(benchmark::State& state)
{
    ZTestTCPPeer device(
        [](ZTestTCPPeer::Connection& c)
        {
            for (;;)
            {
                if (c.readExactly(5).size() < 5 || ! c.send("VOL=42\r"))
                    return;
            }
        });
    if (! device.ZisListening())
        return state.SkipWithError("the device did not listen");
    ZDSP3rdPartyParameterID parameter;
    bool changed = false;
    parameter.ZsetEndType(1, changed);
    parameter.ZsetReadEnable(true, changed);
    parameter.ZsetReadRaw("VOL?", changed);
    parameter.ZsetReadResultRaw("VOL=0000", changed);
    parameter.ZsetValueFormat(1, changed);
    parameter.ZsetReadResultValueStart(5, changed);
    parameter.ZsetIPAddress(ZNetworkTest::deviceAddress);
    parameter.ZsetPort(juce::uint32(device.ZgetPort()));
    parameter.ZsetTCPKeep(true);
    juce::MemoryBlock message;
    parameter.ZbuildReadMessage(message);

    Z3rdPartyService service;
    service.ZcreateClients();
    for (auto _ : state)
    {
        const double began = ZmonotonicMilliseconds();
        for (int i = 0; i < 1000; ++i)
        {
            juce::int32 value = 0;
            if (! service.ZsendDSPReadCommand(&parameter, message, value) || value != 42)
                return state.SkipWithError("a read failed");
        }
        state.counters["thousand_reads_ms"] = double(ZmonotonicMilliseconds()) - began;
    }
    service.ZshutdownClients();
}
BENCHMARK(BM_Network3rdPartyThousandReads)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

// 1 MiB through a pseudo-terminal pair, written by the output stream in its 128-byte chunks and
// read whole on the other side (target: under 2 s).
static void BM_SerialMebibyteThroughPseudoTerminal(benchmark::State& state)
{
    const int controller = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (controller < 0 || ::grantpt(controller) != 0 || ::unlockpt(controller) != 0 || ::ptsname(controller) == nullptr)
        return state.SkipWithError("no pseudo-terminal");
    termios raw {};
    ::tcgetattr(controller, &raw);
    ::cfmakeraw(&raw);
    ::tcsetattr(controller, TCSANOW, &raw);
    ZSerialPort port(::ptsname(controller), {});
    if (! port.ZisOpen())
        return state.SkipWithError("the port did not open");
    std::vector<char> bytes(size_t(1) << 20);
    for (size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = char(i * 7);
    {
        ZSerialPortOutputStream out(&port);
        std::vector<char> received(bytes.size());
        for (auto _ : state)
        {
            out.write(bytes.data(), bytes.size());
            size_t got = 0;
            while (got < received.size())
            {
                pollfd entry { controller, POLLIN, 0 };
                if (::poll(&entry, 1, 10000) <= 0)
                    return state.SkipWithError("the bytes stopped coming");
                const auto n = ::read(controller, received.data() + got, received.size() - got);
                if (n <= 0)
                    return state.SkipWithError("the pair broke");
                got += size_t(n);
            }
            if (received != bytes)
                return state.SkipWithError("the bytes came changed");
        }
    }
    port.ZclosePort();
    ::close(controller);
}
BENCHMARK(BM_SerialMebibyteThroughPseudoTerminal)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();
