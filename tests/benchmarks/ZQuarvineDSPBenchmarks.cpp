#include "services/ZQuarvineServiceTestSupport.h" // tests/services

#include "ZBenchmarkPeer.h"

#include "app/ZAddressUtilities.h"
#include "dspdata/ZDSPZanvorParameterID.h"
#include "net/ZTestTCPPeer.h"
#include "services/ZQuarvineCPUDataLoadMessage.h"
#include "services/ZQuarvineCPULoadBeginMessage.h"
#include "services/ZQuarvineDSPMessage.h"

#include <benchmark/benchmark.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstring>

// The first two run anywhere; the load sequence talks on loopback:
//   build/bench/tests/benchmarks/zanvor_benchmarks --benchmark_filter=QuarvineDSP

using namespace ZQuarvineServiceTest;

namespace
{
constexpr const char* quarvineBenchDeviceMac = "00-1C-3D-50-00-07";

/** Counts the values, keeps every device. */
class CountingDSPListener final : public ZQuarvineDSPServiceListener
{
public:
    void ZDSPQuarvineDataUpdated(juce::uint64, const ZDSPZanvorParameterID* parameter, juce::int32 value) override
    {
        ++values;
        sum += value + (parameter != nullptr ? parameter->ZgetParamID() : 0);
    }
    void ZhasDSPParameters(juce::uint64, bool& has) override { has = true; }

    std::int64_t values = 0, sum = 0;
};

std::vector<std::unique_ptr<ZDSPZanvorParameterID>> seventyParameters()
{
    std::vector<std::unique_ptr<ZDSPZanvorParameterID>> parameters;
    for (int i = 0; i < 70; ++i)
        parameters.push_back(makeQuarvineParameter("MIXER_8", 2, 0x0100 + i / 8, i % 8, 0, 3));
    return parameters;
}
} // namespace

// A device's 70-entry multi-write frame through the UDP handler: decoded and every value handed to
// a listener that keeps the device. Target: under 20 us per frame (Release).
static void BM_QuarvineDSPMultiWriteDecode70(benchmark::State& state)
{
    ZQuarvineService service; // no transports: the handler alone
    CountingDSPListener listener;
    service.ZaddDSPServiceListener(&listener);
    const auto parameters = seventyParameters();
    ZQuarvineDSPMultiWriteMessage frame;
    std::uint16_t offset = 0;
    frame.ZinitializeMessage(offset, nullptr, 0);
    for (int i = 0; i < 70; ++i)
        frame.ZloadDSPWriteEntry(i, parameters[size_t(i)].get(), i * 100 - 3000);
    frame.ZsetDSPEntryCount(70);
    frame.ZsetDeviceIDs(nullptr);
    int size = 0;
    ZparseMACText(quarvineBenchDeviceMac, frame.ZgetBuffer(size) + ZQuarvineMessage::sourceIDOffset);
    frame.ZupdateMessageLengthAndCRC();
    const auto* bytes = frame.ZgetMessageBuffer(size);
    for (auto _ : state)
        benchmark::DoNotOptimize(service.zhandleUDPMessage(bytes, size, "10.77.0.2"));
    service.ZremoveDSPServiceListener(&listener);
    if (listener.values != std::int64_t(state.iterations()) * 70)
        state.SkipWithError("not every value reached the listener");
}
BENCHMARK(BM_QuarvineDSPMultiWriteDecode70)->Unit(benchmark::kMicrosecond);

// A 70-entry multi-read request laid out, filled from 70 identities and completed. Target: under
// 20 us per frame (Release).
static void BM_QuarvineDSPMultiReadBuild70(benchmark::State& state)
{
    const auto parameters = seventyParameters();
    std::uint8_t mac[6] {};
    ZparseMACText(quarvineBenchDeviceMac, mac);
    for (auto _ : state)
    {
        ZQuarvineDSPMultiReadMessage request;
        std::uint16_t offset = 0;
        request.ZinitializeMessage(offset, nullptr, 0);
        for (int i = 0; i < 70; ++i)
            request.ZloadDSPReadEntry(i, parameters[size_t(i)].get());
        request.ZsetDSPEntryCount(70);
        request.ZsetDeviceIDs(mac);
        request.ZsetPortType(ZQuarvineMessage::tcpPort);
        benchmark::DoNotOptimize(request.ZupdateMessageLengthAndCRC());
    }
}
BENCHMARK(BM_QuarvineDSPMultiReadBuild70)->Unit(benchmark::kMicrosecond);

//==============================================================================
namespace
{
/** Answers every frame it reads as the device simulator does: the command with bit 15, the same
    preset and sequence words, result 0. */
void quarvineAcknowledgeEverySegment(ZTestTCPPeer::Connection& connection)
{
    for (;;)
    {
        const auto head = connection.readExactly(3);
        if (head.size() < 3)
            return;
        const int length = (std::uint8_t(head[1]) << 8) | std::uint8_t(head[2]);
        const auto rest = connection.readExactly(size_t(length - 1));
        if (length < 24 || rest.size() != size_t(length - 1))
            return;
        const auto frame = head + rest;
        std::string reply(26, '\0');
        reply[0] = 0x04;
        reply[2] = 24;
        reply[4] = 1;
        std::memcpy(&reply[5], &frame[11], 6);
        std::memcpy(&reply[11], &frame[5], 6);
        reply[17] = 1;
        reply[19] = char(std::uint8_t(frame[19]) | 0x80);
        std::memcpy(&reply[20], &frame[20], 5);
        reply[25] = 0x05;
        unsigned sum = 0;
        for (int i = 1; i <= 24; ++i)
            sum += i == 3 ? 0u : std::uint8_t(reply[size_t(i)]);
        reply[3] = char(sum);
        if (! connection.send(reply))
            return;
    }
}

/** The frames of the same load as the service sends them, each answered before the next. */
bool quarvinePlainExchange(int fd, const std::vector<std::vector<std::uint8_t>>& frames)
{
    std::uint8_t reply[26];
    for (const auto& frame : frames)
    {
        if (::send(fd, frame.data(), frame.size(), MSG_NOSIGNAL) != ssize_t(frame.size()))
            return false;
        size_t got = 0;
        while (got < sizeof(reply))
        {
            const auto n = ::recv(fd, reply + got, sizeof(reply) - got, 0);
            if (n <= 0)
                return false;
            got += size_t(n);
        }
        if (reply[18] != 0)
            return false;
    }
    return true;
}

std::vector<std::uint8_t> quarvineFrameBytes(ZQuarvineMessage& message)
{
    std::uint8_t mac[6] {};
    ZparseMACText(quarvineBenchDeviceMac, mac);
    message.ZsetDeviceIDs(mac);
    message.ZsetPortType(ZQuarvineMessage::tcpPort);
    message.ZupdateMessageLengthAndCRC();
    int size = 0;
    const auto* bytes = message.ZgetMessageBuffer(size);
    return { bytes, bytes + size };
}
} // namespace

// A 16 MiB netlist load (1024-byte segments, each acknowledged) on loopback through the service,
// against the same frames written and acknowledged over a plain socket. Target: within 2x.
static void BM_QuarvineDSPLoadSequence16MiB(benchmark::State& state)
{
    constexpr std::uint32_t total = 16u << 20;
    std::vector<std::uint8_t> image(total);
    for (size_t i = 0; i < image.size(); ++i)
        image[i] = std::uint8_t(i * 7 + i / 256);

    // The plain side's frames, as the service lays them out.
    std::vector<std::vector<std::uint8_t>> frames;
    {
        ZQuarvineCPULoadBeginMessage begin;
        std::uint16_t offset = 0;
        begin.ZinitializeMessage(offset, nullptr, 0);
        begin.ZloadCommand(ZQuarvineService::netlistLoad.begin, 0, 0);
        begin.ZloadLoadType();
        frames.push_back(quarvineFrameBytes(begin));
        ZQuarvineCPUNetlistLoadMessage data;
        offset = 0;
        data.ZinitializeMessage(offset, nullptr, 0);
        data.ZloadCommand(ZQuarvineService::netlistLoad.data, 0, 0);
        data.ZsetupFullMessageSize(total);
        for (std::uint32_t s = 0; s < total / 1024; ++s)
        {
            data.ZloadPayloadNubmer(std::uint16_t(s));
            data.ZreadDataSegment(std::uint16_t(s), image.data() + s * 1024, 1024);
            frames.push_back(quarvineFrameBytes(data));
        }
        ZQuarvineCPUCommandMessage end;
        offset = 0;
        end.ZinitializeMessage(offset, nullptr, 0);
        end.ZloadCommand(ZQuarvineService::netlistLoad.end, 0, 0);
        frames.push_back(quarvineFrameBytes(end));
    }

    double programSeconds = 0, plainSeconds = 0;
    for (auto _ : state)
    {
        ZTestTCPPeer servicePeer(quarvineAcknowledgeEverySegment, "127.0.0.1");
        ZTestTCPPeer plainPeer(quarvineAcknowledgeEverySegment, "127.0.0.1");
        if (! servicePeer.ZisListening() || ! plainPeer.ZisListening())
            return state.SkipWithError("the peers could not listen");
        QuarvineFixture f(ZNetworkTiming {}, false);
        if (! f.start(servicePeer.ZgetPort()))
            return state.SkipWithError("the service did not start");
        ZQuarvineDeviceID::Ptr device(new ZQuarvineDeviceID());
        std::uint8_t mac[6] {}, address[4] { 127, 0, 0, 1 };
        ZparseMACText(quarvineBenchDeviceMac, mac);
        device->ZsetMacAddress(mac);
        device->ZsetDeviceID64(ZmacToInt64(mac));
        device->ZsetIPAddress(address);

        auto start = std::chrono::steady_clock::now();
        if (! f.service.ZloadNetlistToDevice(device.get(), image.data(), total))
            return state.SkipWithError("the load failed");
        programSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

        const int fd = ZbenchmarkConnect("127.0.0.1", plainPeer.ZgetPort());
        if (fd < 0)
            return state.SkipWithError("the plain client could not connect");
        start = std::chrono::steady_clock::now();
        const bool plain = quarvinePlainExchange(fd, frames);
        plainSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        ::close(fd);
        if (! plain)
            return state.SkipWithError("the plain exchange failed");
    }
    const auto n = double(state.iterations());
    state.counters["program_ms"] = 1000.0 * programSeconds / n;
    state.counters["plain_ms"] = 1000.0 * plainSeconds / n;
    state.counters["ratio"] = programSeconds / plainSeconds;
    if (programSeconds > 2.0 * plainSeconds)
        state.SkipWithError("the service took more than twice the plain exchange");
}
BENCHMARK(BM_QuarvineDSPLoadSequence16MiB)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();
