#include "net/ZNetworkTimerManager.h"
#include "net/ZTCPClient.h"
#include "net/ZTestTCPPeer.h" // tests/net

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

// The TCP benchmarks talk to a peer at the device's side of the test namespace; run them inside it:
//   scripts/netns-run.sh build/bench/tests/benchmarks/zanvor_benchmarks --benchmark_filter=Network
// Outside the namespace they fall back to loopback.

namespace
{
struct CountingListener final : ZNetworkTimerListener
{
    void ZnetworkTimerCallback() override { ++calls; }
    int calls = 0;
};

/** A peer at 10.77.0.2, or at loopback when the namespace is not there. */
std::unique_ptr<ZTestTCPPeer> makePeer(const ZTestTCPPeer::Handler& handler)
{
    auto peer = std::make_unique<ZTestTCPPeer>(handler, "10.77.0.2");
    if (! peer->ZisListening())
        peer = std::make_unique<ZTestTCPPeer>(handler, "127.0.0.1");
    return peer;
}

/** Answers every request of requestSize bytes with replySize bytes. */
ZTestTCPPeer::Handler answering(size_t requestSize, size_t replySize)
{
    return [=](ZTestTCPPeer::Connection& c)
    {
        const std::string reply(replySize, 'r');
        while (c.readExactly(requestSize, 60000).size() == requestSize && c.send(reply))
        {
        }
    };
}
} // namespace

// One network tick with 1,000 registered listeners (target: under 1 ms).
static void BM_NetworkTickWithThousandListeners(benchmark::State& state)
{
    auto timing = ZgetNetworkTiming();
    timing.tickIntervalMs = 600000; // ticks by hand only
    const auto previous = ZsetNetworkTiming(timing);
    std::atomic<bool> exited { false };
    {
        ZNetworkTimerManager manager(exited);
        manager.Zstart();
        while (manager.ZisStopped())
            juce::Thread::sleep(1);
        std::vector<CountingListener> listeners(1000);
        for (auto& listener : listeners)
            manager.ZaddListener(&listener);

        for (auto _ : state)
            manager.ZdeliverTick();
        state.counters["listenerCalls"] = double(listeners.front().calls);
    }
    ZsetNetworkTiming(previous);
}
BENCHMARK(BM_NetworkTickWithThousandListeners)->Unit(benchmark::kMicrosecond);

// A 1 MiB reply collected from a device-side peer (target: under 100 ms).
static void BM_NetworkTCPClientOneMiBReply(benchmark::State& state)
{
    constexpr int size = 1 << 20;
    auto peer = makePeer(answering(4, size));
    ZTCPClient client;
    client.ZstartClient();
    std::vector<char> reply(size);
    for (auto _ : state)
    {
        const int n = client.ZsendMessageAndGetReply(peer->ZgetAddress(), peer->ZgetPort(), false, "give", 4,
                                                     reply.data(), size, false, false, 0);
        if (n != size)
            state.SkipWithError("short reply");
    }
    client.ZstopClient();
    state.SetBytesProcessed(state.iterations() * size);
}
BENCHMARK(BM_NetworkTCPClientOneMiBReply)->Unit(benchmark::kMillisecond);

// 1,000 request and reply exchanges of 64 bytes on one connection (target: under 1 s).
static void BM_NetworkTCPClientThousandSmallExchanges(benchmark::State& state)
{
    auto peer = makePeer(answering(64, 64));
    ZTCPClient client;
    client.ZstartClient();
    const std::string request(64, 'q');
    char reply[64];
    for (auto _ : state)
        for (int i = 0; i < 1000; ++i)
            if (client.ZsendMessageAndGetReply(peer->ZgetAddress(), peer->ZgetPort(), false, request.data(), 64, reply,
                                               64, false, false, 0)
                != 64)
                state.SkipWithError("short reply");
    client.ZstopClient();
}
BENCHMARK(BM_NetworkTCPClientThousandSmallExchanges)->Unit(benchmark::kMillisecond);
