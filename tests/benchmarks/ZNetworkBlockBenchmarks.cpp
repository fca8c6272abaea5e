#include "controlblocks/ZCTLTCPBlocks.h"
#include "controlblocks/ZCTLUDPBlocks.h"

#include "../controlblocks/ZControlBlockTestSupport.h"
#include "../controlblocks/ZTestControlRunner.h"
#include "net/ZTestTCPPeer.h" // tests/net
#include "net/ZTestUDPPeer.h" // tests/net

#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

// Run inside the test namespace (peers at 10.77.0.2, the blocks at 10.77.0.1):
//   scripts/netns-run.sh build/bench/tests/benchmarks/zanvor_benchmarks --benchmark_filter=NetworkBlock

using namespace ZControlBlockTest;

namespace
{
/** A network block of the library with its settings at block level, input from buffer 2 and
    outputs to 3, 4 and 5. */
template <typename Block>
std::unique_ptr<Block> settingsBlock(int definitionId, std::initializer_list<std::pair<int, juce::var>> settings)
{
    auto block = ZModelTest::make<Block>(definitionId);
    block->ZreConstructIOPointsFromDefinition();
    block->zreGenerateCurrentValueList(true, false, 0);
    for (const auto& [parameter, value] : settings)
        block->ZsetModuleLevelValue((juce::uint8) parameter, value);
    block->ZsetInputBuffer(0, 2);
    for (int output = 0; output < 3; ++output)
        block->ZsetOutputBuffer(output, 3 + output);
    return block;
}

int freeUDPPort()
{
    const ZTestUDPPeer probe("10.77.0.1");
    return probe.ZgetPort();
}
} // namespace

// 4,096 datagrams from a device-side peer, queued by a UDP input block and handed on by 4,096
// runs, none lost (target: under 100 ms in all). The peer keeps at most `window` datagrams ahead
// of the queue, as a device that waits for its answers would, so neither the socket's buffer nor
// the server's pool of processors overflows.
static void BM_NetworkBlockUDPInputQueueAndHandOn(benchmark::State& state)
{
    constexpr int count = 4096;
    const int window = (int) state.range(0);
    BlockFixture fixture;
    const int port = freeUDPPort();
    auto block = settingsBlock<ZCTLBUDPIN_CComponent>(800003, { { 1, port } });
    TestControlRunner runner({ block.get() });
    runner.start();
    if (block->ZgetServerPort() != port)
    {
        state.SkipWithError("no server");
        return;
    }
    ZTestUDPPeer peer;
    const std::string datagram(32, 'd');

    long long lost = 0;
    for (auto _ : state)
    {
        int sent = 0, handed = 0;
        while (handed < count)
        {
            while (sent < count && sent - handed - block->ZgetNumQueued() < window)
            {
                peer.ZsendTo("10.77.0.1", port, datagram);
                ++sent;
            }
            runner.pass();
            if (! runner.written.empty())
                ++handed;
            else if (sent == count && block->ZgetNumQueued() == 0)
            {
                // Nothing left to wait for: what did not come was lost.
                const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(200);
                while (block->ZgetNumQueued() == 0 && std::chrono::steady_clock::now() < deadline)
                    std::this_thread::yield();
                if (block->ZgetNumQueued() == 0)
                    break;
            }
        }
        lost += count - handed;
    }
    state.counters["lost"] = double(lost);
    state.SetItemsProcessed(state.iterations() * count);
    runner.stop();
}
BENCHMARK(BM_NetworkBlockUDPInputQueueAndHandOn)
    ->Arg(16)
    ->Arg(32)
    ->Arg(64)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// 1,000 sends of 64 bytes by a TCP output block to a kept connection (target: under 1 s).
static void BM_NetworkBlockTCPOutputSends(benchmark::State& state)
{
    constexpr int count = 1000;
    BlockFixture fixture;
    std::atomic<long long> received { 0 };
    ZTestTCPPeer peer(
        [&](ZTestTCPPeer::Connection& connection)
        {
            while (true)
            {
                const auto bytes = connection.readExactly(64, 30000);
                if (bytes.empty())
                    return;
                received += (long long) bytes.size();
            }
        });
    auto block = settingsBlock<ZCTLBTCPOUTCComponent>(800004, { { 4, "10.77.0.2" }, { 5, peer.ZgetPort() }, { 6, 1 } });
    TestControlRunner runner({ block.get() });
    runner.start();
    const juce::MemoryBlock payload(std::string(64, 't').data(), 64);

    long long sent = 0;
    for (auto _ : state)
    {
        for (int i = 0; i < count; ++i)
        {
            runner.write(2, juce::var(payload));
            runner.pass();
        }
        sent += 64LL * count;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (received.load() < sent && std::chrono::steady_clock::now() < deadline)
            std::this_thread::yield();
        if (received.load() < sent)
        {
            state.SkipWithError("bytes lost");
            break;
        }
    }
    state.counters["connections"] = double(peer.ZgetNumAccepted());
    state.SetItemsProcessed(state.iterations() * count);
    runner.stop();
}
BENCHMARK(BM_NetworkBlockTCPOutputSends)->Unit(benchmark::kMillisecond)->UseRealTime();
