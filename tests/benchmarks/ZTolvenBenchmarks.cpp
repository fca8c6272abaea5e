#include "net/ZTCPTolvenClient.h"
#include "net/ZTestTCPPeer.h" // tests/net
#include "net/ZTolvenBinaryMessage.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

// The echo benchmark talks to a peer at the device's side of the test namespace; run it inside it:
//   scripts/netns-run.sh build/bench/tests/benchmarks/zanvor_benchmarks --benchmark_filter=Tolven
// Outside the namespace it falls back to loopback.

namespace
{
/** 1 MiB as a file piece holds it: mostly non-zero bytes, a zero now and then. */
std::vector<juce::uint8> oneMiBValue()
{
    std::vector<juce::uint8> value(size_t(1) << 20);
    juce::uint32 state = 12345;
    for (auto& b : value)
    {
        state = state * 1664525u + 1013904223u;
        b = juce::uint8(state >> 24);
    }
    return value;
}

ZTolvenBinaryMessage& oneMiBFrame(ZTolvenBinaryMessage& message, const std::vector<juce::uint8>& value)
{
    message.ZinitializeMessage(ZTolvenMessage::uploadFileCommand);
    message.ZaddSegment(ZTolvenMessage::uploadFileCommand, "/CPU/File/Upload[0 1048576 1048576]", value.data(),
                        int(value.size()));
    return message;
}
} // namespace

// Stuffing a 1 MiB binary value into a frame (target: under 10 ms).
static void BM_TolvenEncodeOneMiBBinaryValue(benchmark::State& state)
{
    const auto value = oneMiBValue();
    ZTolvenBinaryMessage message;
    for (auto _ : state)
        benchmark::DoNotOptimize(oneMiBFrame(message, value).ZgetLength());
    state.SetBytesProcessed(state.iterations() * juce::int64(value.size()));
}
BENCHMARK(BM_TolvenEncodeOneMiBBinaryValue)->Unit(benchmark::kMillisecond);

// Reading the 1 MiB binary value back out of a received frame (target: under 10 ms).
static void BM_TolvenDecodeOneMiBBinaryValue(benchmark::State& state)
{
    const auto value = oneMiBValue();
    ZTolvenBinaryMessage built;
    oneMiBFrame(built, value);
    const std::vector<char> frame(built.ZgetBuffer(), built.ZgetBuffer() + built.ZgetLength());
    ZTolvenBinaryMessage reader;
    for (auto _ : state)
    {
        const char *path = nullptr, *data = nullptr;
        int pathLength = 0, dataLength = 0;
        reader.ZinterpretMessageBuffer(frame.data(), int(frame.size()));
        if (! reader.ZinterpretNextSegment(path, pathLength, data, dataLength) || dataLength != int(value.size()))
            state.SkipWithError("value did not read back");
    }
    state.SetBytesProcessed(state.iterations() * juce::int64(value.size()));
}
BENCHMARK(BM_TolvenDecodeOneMiBBinaryValue)->Unit(benchmark::kMillisecond);

// A 1 MiB binary frame sent to a device-side peer and its echo read back (target: under 100 ms).
static void BM_NetworkTolvenClientOneMiBEcho(benchmark::State& state)
{
    const auto value = oneMiBValue();
    ZTolvenBinaryMessage message;
    oneMiBFrame(message, value);
    const auto size = size_t(message.ZgetLength());
    const ZTestTCPPeer::Handler echo = [size](ZTestTCPPeer::Connection& c)
    {
        for (;;)
        {
            const auto frame = c.readExactly(size, 60000);
            if (frame.size() != size || ! c.send(frame))
                return;
        }
    };
    auto peer = std::make_unique<ZTestTCPPeer>(echo, "10.77.0.2");
    if (! peer->ZisListening())
        peer = std::make_unique<ZTestTCPPeer>(echo, "127.0.0.1");

    ZTCPTolvenClient client;
    client.ZstartClient(false, nullptr, 0);
    juce::MemoryBlock reply;
    for (auto _ : state)
    {
        int length = 0;
        if (client.ZsendMessageAndGetReply(1, peer->ZgetAddress(), peer->ZgetPort(), message.ZgetBuffer(), int(size),
                                           reply, length)
            != int(size))
            state.SkipWithError("no whole echo");
    }
    client.ZstopClient();
    state.SetBytesProcessed(state.iterations() * juce::int64(size));
}
BENCHMARK(BM_NetworkTolvenClientOneMiBEcho)->Unit(benchmark::kMillisecond);
