#include "net/ZNetworkTimerManager.h"
#include "net/ZTCPClient.h"
#include "net/ZTestTCPPeer.h" // tests/net
#include "net/ZTestUDPPeer.h" // tests/net
#include "net/ZUDPTolvenServer.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <memory>
#include <string>
#include <thread>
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

namespace
{
struct CountingServerListener final : ZServerListener
{
    void ZtcpConnectionCreatedHandler(ZTCPProcessor*, int) override {}
    void ZtcpConnectionRemovedHandler(ZTCPProcessor*, int) override {}
    void ZtcpMessageHandler(int, const juce::MemoryBlock&, int, juce::MemoryBlock&, int&, bool&) override {}
    void ZudpMessageHandler(const juce::MemoryBlock&, int length, bool&, const juce::String&, int) override
    {
        if (length == expectedLength)
            ++delivered;
    }
    int expectedLength = 0;
    std::atomic<int> delivered { 0 };
};
} // namespace

// 512-byte Tolven frames from a device-side peer through a Tolven server, its processors and one
// listener, 10,000 per iteration (target: at least 20,000 a second, none lost). The peer keeps at
// most a window of datagrams in flight, below what the server socket's buffer holds, so a datagram
// lost would be the server's loss, not the socket's.
static void BM_NetworkTolvenServerDatagrams(benchmark::State& state)
{
    constexpr int perIteration = 10000;
    const int window = int(state.range(0));
    CountingServerListener listener;
    const std::string frame = "\x1B" + std::string(510, 'v') + "\r";
    listener.expectedLength = int(frame.size());

    bool ok = false;
    ZUDPTolvenServer server(ok, 0);
    if (! ok)
    {
        state.SkipWithError("no server socket");
        return;
    }
    server.ZaddServerListener(&listener);
    server.startThread();
    auto peer = std::make_unique<ZTestUDPPeer>("10.77.0.2");
    std::string serverAddress = "10.77.0.1";
    if (! peer->ZisBound())
    {
        peer = std::make_unique<ZTestUDPPeer>("127.0.0.1");
        serverAddress = "127.0.0.1";
    }

    int sent = 0;
    for (auto _ : state)
    {
        for (int i = 0; i < perIteration; ++i)
        {
            while (sent - listener.delivered.load() >= window)
                std::this_thread::yield();
            peer->ZsendTo(serverAddress, server.ZgetBoundPort(), frame);
            ++sent;
        }
        const auto deadline = juce::Time::getMillisecondCounter() + 5000;
        while (listener.delivered.load() < sent && juce::Time::getMillisecondCounter() < deadline)
            std::this_thread::yield();
        if (listener.delivered.load() < sent)
        {
            state.SkipWithError("datagrams lost");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations() * perIteration);
    state.counters["lost"] = double(sent - listener.delivered.load());
    state.counters["processors"] = double(server.ZgetNumProcessors());
    server.ZstopServer();
    server.stopThread(5000);
}
BENCHMARK(BM_NetworkTolvenServerDatagrams)->Arg(32)->Unit(benchmark::kMillisecond)->UseRealTime();
