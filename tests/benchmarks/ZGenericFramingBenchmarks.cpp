#include "net/ZGenericTestSupport.h" // tests/net
#include "net/ZTCPGenericClient.h"
#include "net/ZTestTCPPeer.h" // tests/net
#include "net/ZUDPGenericServer.h"
#include "thirdparty/protocol/ZGenericProtocolDescription.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <string>

namespace
{
struct GenericCountingListener final : ZGenericProtocolListener
{
    void ZgenericMessageHandler(int, const juce::String&, int, const void*, int length) override
    {
        if (length == 64)
            ++messages;
    }
    std::atomic<int> messages { 0 };
};
} // namespace

// 100,000 stop-framed messages of 64 bytes sent at once by a loopback peer, all delivered to a
// listener (target: within 1 s).
static void BM_GenericTCPHundredThousandStopFramedMessages(benchmark::State& state)
{
    constexpr int count = 100000;
    std::string burst;
    for (int i = 0; i < count; ++i)
        burst += std::string(63, char('a' + i % 26)) + "\n";

    ZGenericProtocolDescription description;
    description.ZsetFrameType(Z_STOP_BYTE_ONLY);
    description.ZsetStopBytes(juce::MemoryBlock("\n", 1));
    double worstMs = 0;
    for (auto _ : state)
    {
        ZTestTCPPeer peer(
            [&](ZTestTCPPeer::Connection& c)
            {
                c.readExactly(1);
                c.send(burst);
                std::atomic<bool> never { false };
                c.waitFor(never, 30000);
            },
            "127.0.0.1");
        GenericCountingListener listener;
        ZTCPGenericClient client;
        client.ZaddListener(&listener);
        client.ZstartClient();
        const auto start = std::chrono::steady_clock::now();
        client.ZsendMessage("127.0.0.1", peer.ZgetPort(), &description, false, "?", 1);
        while (listener.messages < count && std::chrono::steady_clock::now() - start < std::chrono::seconds(30))
            juce::Thread::sleep(1);
        const auto ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        worstMs = std::max(worstMs, ms);
        state.SetIterationTime(ms / 1000.0);
        state.counters["delivered"] = double(listener.messages.load());
        client.ZinactivateAllConnections();
        client.ZstopClient();
        client.ZremoveListener(&listener);
    }
    state.counters["worstMs"] = worstMs;
}
BENCHMARK(BM_GenericTCPHundredThousandStopFramedMessages)
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

// A generic UDP server left alone for 10 s: frame type 3 (reads nothing) and 4 (idle, nothing
// arrives). Its receive thread's CPU time as a share of one core (target: under 0.5 %).
static void BM_GenericUDPServerIdleCPU(benchmark::State& state)
{
    ZGenericProtocolDescription description;
    description.ZsetFrameType(int(state.range(0)));
    for (auto _ : state)
    {
        bool ok = false;
        ZUDPGenericServer server("127.0.0.1", 0, &description, ok);
        server.startThread();
        juce::Thread::sleep(100);
        const double before = ZcpuMillisecondsOf(server);
        const auto start = std::chrono::steady_clock::now();
        juce::Thread::sleep(10000);
        const double used = ZcpuMillisecondsOf(server) - before;
        const auto wallMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        state.counters["cpuPercentOfOneCore"] = 100.0 * used / wallMs;
        server.ZstopServer();
    }
}
BENCHMARK(BM_GenericUDPServerIdleCPU)->Arg(3)->Arg(4)->Iterations(1)->Unit(benchmark::kMillisecond);
