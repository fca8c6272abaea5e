#include "services/ZQuarvineCPUMessage.h"
#include "services/ZQuarvineCPUPCDataLoadMessage.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace
{
/** Heartbeats of as many devices as frames, as the UDP servers receive them: 26 bytes each. */
std::vector<std::vector<std::uint8_t>> quarvineHeartbeats(int count)
{
    std::vector<std::vector<std::uint8_t>> frames;
    frames.reserve(size_t(count));
    for (int i = 0; i < count; ++i)
    {
        ZQuarvineCPUCommandMessage message;
        std::uint16_t offset = 0;
        message.ZinitializeMessage(offset, nullptr, 0);
        message.ZloadCommand(ZQuarvineCPUMessage::replyBit, std::uint16_t(i), 0);
        const std::uint8_t broadcast[6] = { 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF };
        message.ZsetDeviceIDs(broadcast);
        message.ZsetPortType(ZQuarvineMessage::udpPort);
        message.ZupdateMessageLengthAndCRC();
        int size = 0;
        auto* bytes = message.ZgetMessageBuffer(size);
        bytes[5 + 5] = std::uint8_t(i); // each from its own MAC
        message.ZupdateMessageLengthAndCRC();
        frames.emplace_back(bytes, bytes + size);
    }
    return frames;
}
} // namespace

// Validating and reading 100,000 heartbeat frames as the service does on receipt (target: under
// 100 ms): the static readers, a message laid over the bytes, the checksum and the command words.
static void BM_QuarvineValidateAndRead100kHeartbeats(benchmark::State& state)
{
    auto frames = quarvineHeartbeats(100000);
    for (auto _ : state)
    {
        std::uint64_t seen = 0;
        for (auto& frame : frames)
        {
            const auto length = std::uint16_t((frame[1] << 8) | frame[2]);
            seen += ZQuarvineMessage::ZgetCPUCommand(frame.data(), length);
            seen += ZQuarvineMessage::ZgetResultCode(frame.data(), length);
            seen += ZQuarvineMessage::ZgetPayloadType(frame.data(), length);
            seen += std::uint64_t(ZQuarvineMessage::ZgetDeviceID(frame.data(), length));
            ZQuarvineCPUCommandMessage message;
            std::uint16_t offset = 0;
            if (message.ZinitializeMessage(offset, frame.data(), int(frame.size())) && message.ZvalidateMessageCRC())
                seen += message.ZreadPresetNumber();
        }
        benchmark::DoNotOptimize(seen);
    }
    state.SetItemsProcessed(state.iterations() * juce::int64(frames.size()));
}
BENCHMARK(BM_QuarvineValidateAndRead100kHeartbeats)->Unit(benchmark::kMillisecond);

// Building and checksumming one extended PC data frame of 1 MiB (target: under 5 ms).
static void BM_QuarvineBuildOneMiBPCDataFrame(benchmark::State& state)
{
    const std::uint32_t n = std::uint32_t(1) << 20;
    std::vector<std::uint8_t> data(n);
    std::uint32_t seed = 12345;
    for (auto& b : data)
    {
        seed = seed * 1664525u + 1013904223u;
        b = std::uint8_t(seed >> 24);
    }
    std::vector<std::uint8_t> buffer(62 + n);
    for (auto _ : state)
    {
        std::fill(buffer.begin(), buffer.begin() + 62, std::uint8_t(0));
        ZQuarvineCPUPCDataLoadMessage message;
        std::uint16_t offset = 0;
        message.ZinitializeMessage(offset, buffer.data(), int(buffer.size()));
        message.ZloadCommand(0x8200, 0, 0);
        message.ZloadData("firmware.bin", data.data(), n);
        message.ZsetPortType(ZQuarvineMessage::tcpPort);
        benchmark::DoNotOptimize(message.ZupdateExtendedMessageLengthAndCRC());
    }
    state.SetBytesProcessed(state.iterations() * juce::int64(n));
}
BENCHMARK(BM_QuarvineBuildOneMiBPCDataFrame)->Unit(benchmark::kMillisecond);
