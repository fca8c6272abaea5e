#include "net/ZServerListener.h"
#include "net/ZTCPServer.h"
#include "net/ZTestTCPClientPeer.h" // tests/net

#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

// Run inside the test namespace (clients at 10.77.0.2, the server at 10.77.0.1):
//   scripts/netns-run.sh build/bench/tests/benchmarks/zanvor_benchmarks --benchmark_filter=TCPServer
// Outside it both ends fall back to loopback.

namespace
{
struct TCPServerCountingListener final : ZServerListener
{
    void ZtcpConnectionCreatedHandler(ZTCPProcessor*, int) override { ++connections; }
    void ZtcpConnectionRemovedHandler(ZTCPProcessor*, int) override {}
    void ZtcpMessageHandler(int, const juce::MemoryBlock&, int length, juce::MemoryBlock&, int& replyLength,
                            bool&) override
    {
        ++messages;
        bytes += length;
        replyLength = 0;
    }
    void ZudpMessageHandler(const juce::MemoryBlock&, int, bool&, const juce::String&, int) override {}

    std::atomic<int> connections { 0 };
    std::atomic<long long> messages { 0 };
    std::atomic<long long> bytes { 0 };
};

/** A client from the device's side of the namespace, or from loopback outside it. */
std::unique_ptr<ZTestTCPClientPeer> connectClient(int port)
{
    auto client = std::make_unique<ZTestTCPClientPeer>(port);
    if (! client->ZisConnected())
        client = std::make_unique<ZTestTCPClientPeer>(port, "127.0.0.1", "127.0.0.1");
    return client;
}

double processCPUSeconds()
{
    rusage usage {};
    ::getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec)
        + double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}
} // namespace

// A controller client streaming 1024-byte messages to a kind-4 server, 20,000 per iteration,
// through the processor to one listener (target: at least 100,000 messages a second).
static void BM_TCPServerControllerStream(benchmark::State& state)
{
    constexpr int perIteration = 20000;
    constexpr int messageBytes = 1024;
    TCPServerCountingListener listener;
    bool ok = false;
    ZTCPServer server(0, ZTCPServer::controllerKind, ok);
    if (! ok)
    {
        state.SkipWithError("no listening socket");
        return;
    }
    server.ZaddListener(&listener);
    server.startThread();
    auto client = connectClient(server.ZgetPort());
    const std::string chunk(size_t(messageBytes) * 64, 'm');

    long long sent = 0;
    for (auto _ : state)
    {
        for (int i = 0; i < perIteration; i += 64)
            client->Zsend(chunk);
        sent += (long long) perIteration * messageBytes;
        const auto deadline = juce::Time::getMillisecondCounter() + 10000;
        while (listener.bytes.load() < sent && juce::Time::getMillisecondCounter() < deadline)
            std::this_thread::yield();
        if (listener.bytes.load() < sent)
        {
            state.SkipWithError("bytes lost");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations() * perIteration);
    state.counters["listenerCalls"] = double(listener.messages.load());
    client.reset();
    server.ZstopServer();
    server.waitForThreadToExit(5000);
}
BENCHMARK(BM_TCPServerControllerStream)->Unit(benchmark::kMillisecond)->UseRealTime();

// 100 idle connections on one server for the given seconds: the process's CPU time as a share of
// one core (target: under 2 % over 60 s).
static void BM_TCPServerHundredIdleConnections(benchmark::State& state)
{
    TCPServerCountingListener listener;
    bool ok = false;
    ZTCPServer server(0, ZTCPServer::controllerKind, ok);
    if (! ok)
    {
        state.SkipWithError("no listening socket");
        return;
    }
    server.ZsetIdleTimeout(0);
    server.ZaddListener(&listener);
    server.startThread();
    std::vector<std::unique_ptr<ZTestTCPClientPeer>> clients;
    for (int i = 0; i < 100; ++i)
        clients.push_back(connectClient(server.ZgetPort()));
    while (listener.connections.load() < 100)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));

    double share = 0;
    for (auto _ : state)
    {
        const double before = processCPUSeconds();
        std::this_thread::sleep_for(std::chrono::seconds(state.range(0)));
        share = (processCPUSeconds() - before) / double(state.range(0));
    }
    state.counters["cpuPercentOfOneCore"] = share * 100;
    state.counters["processors"] = double(server.ZgetNumProcessors());
    clients.clear();
    server.ZstopServer();
    server.waitForThreadToExit(5000);
}
BENCHMARK(BM_TCPServerHundredIdleConnections)->Arg(60)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();
