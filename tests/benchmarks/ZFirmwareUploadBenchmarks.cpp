#include "services/ZQuarvineServiceTestSupport.h" // tests/services
#include "services/ZTolvenServiceTestSupport.h" // tests/services

#include "ZBenchmarkPeer.h"
#include "definitions/ZTolvenDeviceDefinition.h"
#include "dspdata/ZTolvenFirmware.h"
#include "dspdata/ZZanvorFirmware.h"
#include "net/ZTCPClientConnectionBase.h"
#include "platform/ZSocketCalls.h"
#include "proxies/ZRemoteCommands.h"
#include "proxies/ZTolvenDeviceProxies.h"
#include "services/ZQuarvineCPUMessage.h"

#include <benchmark/benchmark.h>

#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <functional>
#include <mutex>
#include <string_view>
#include <thread>
#include <vector>

// 64 MiB of firmware through the network upgrade (command 23) to a small C++ peer that answers as
// the device simulators do, against a plain socket copy of the same frames with the same answers
// between the same two ends. Run inside the test namespace:
//   scripts/netns-run.sh build/bench/tests/benchmarks/zanvor_benchmarks --benchmark_filter=FirmwareUpload

namespace
{
constexpr size_t firmwareBytes = size_t(64) * 1024 * 1024;

/** Whether a device answers a frame: everything but the Tolven firmware start. */
bool isAnswered(const char* frame, size_t size)
{
    // The path follows the command word at the front.
    return std::string_view(frame, std::min<size_t>(size, 64)).find("/Dev/FirmwareRun") == std::string_view::npos;
}

/** The device's side of a peer: answer(pending, scanned, answers, take) cuts the whole requests
    off the front of what arrived, appends the answer to each (none for a request the device does
    not answer) and hands each request to take; scanned is the connection's, to keep how far the
    pending bytes were searched. Every request is kept in an arena whose pages are in use before
    any clock starts, so that the program's run and the plain copy cost the device the same, and
    a plain copy can send the same frames afterwards. */
class RecordingDevice
{
public:
    using Take = std::function<void(const char* frame, size_t size)>;
    using Answer = std::function<bool(std::string& pending, size_t& scanned, std::string& answers, const Take& take)>;

    RecordingDevice(Answer answerToUse, size_t arenaBytes) : answer(std::move(answerToUse))
    {
        arena.resize(arenaBytes, '\0');
        arena.clear();
    }

    void serve(int fd)
    {
        std::vector<char> chunk(1 << 16);
        std::string pending, answers;
        size_t scanned = 0;
        const Take take = [this](const char* frame, size_t size)
        {
            const std::lock_guard<std::mutex> guard(lock);
            arena.append(frame, size);
            ends.push_back(arena.size());
        };
        for (;;)
        {
            const auto n = ::recv(fd, chunk.data(), chunk.size(), 0);
            if (n <= 0)
                return;
            pending.append(chunk.data(), size_t(n));
            answers.clear();
            // The requests are kept before their answers go: once the client has its answer, the
            // request is recorded.
            if (! answer(pending, scanned, answers, take))
                return;
            if (! ZBenchmarkPeer::ZsendAll(fd, answers))
                return;
        }
    }

    /** Once count requests came (a request the device does not answer may still be on its way),
        or after two seconds: the requests kept since the last call. */
    std::vector<std::string> takeRecorded(size_t count)
    {
        for (int waited = 0; waited < 2000; ++waited)
        {
            {
                const std::lock_guard<std::mutex> guard(lock);
                if (ends.size() >= count)
                    break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        const std::lock_guard<std::mutex> guard(lock);
        std::vector<std::string> frames;
        size_t start = 0;
        for (const auto end : ends)
        {
            frames.emplace_back(arena, start, end - start);
            start = end;
        }
        arena.clear();
        ends.clear();
        return frames;
    }

private:
    Answer answer;
    std::mutex lock;
    std::string arena; // guarded by lock
    std::vector<size_t> ends; // guarded by lock
};

/** A Quarvine device: each frame (its length field tells where it ends) is answered with its
    command | 0x8000, the same preset and sequence words and result 0. */
bool answerQuarvine(std::string& pending, size_t&, std::string& answers, const RecordingDevice::Take& take)
{
    size_t start = 0;
    std::string copy;
    while (pending.size() - start >= 3)
    {
        const size_t length = (size_t(std::uint8_t(pending[start + 1])) << 8 | std::uint8_t(pending[start + 2])) + 2;
        if (length < 20)
            return false;
        if (pending.size() - start < length)
            break;

        ZQuarvineCPUCommandMessage request;
        std::uint16_t offset = 0;
        std::uint16_t command = 0, preset = 0, sequence = 0;
        copy.assign(pending, start, length);
        if (! request.ZinitializeMessage(offset, reinterpret_cast<std::uint8_t*>(copy.data()), int(copy.size())))
            return false;
        request.ZreadCommand(command, preset, sequence);

        ZQuarvineCPUCommandMessage reply;
        offset = 0;
        reply.ZinitializeMessage(offset, nullptr, 0);
        reply.ZloadCommand(std::uint16_t(command | ZQuarvineCPUMessage::replyBit), preset, sequence);
        reply.ZsetPortType(1);
        const auto replyLength = reply.ZupdateMessageLengthAndCRC();
        int size = 0;
        take(pending.data() + start, length);
        answers.append(reinterpret_cast<const char*>(reply.ZgetMessageBuffer(size)), size_t(replyLength) + 2);
        start += length;
    }
    pending.erase(0, start);
    return true;
}

/** A Tolven device: every frame (it ends at its stop byte, which no body holds) is answered with a
    bare Ok, as the simulator answers file pieces; the firmware start gets no answer. */
bool answerTolven(std::string& pending, size_t& scanned, std::string& answers, const RecordingDevice::Take& take)
{
    size_t start = 0;
    for (;;)
    {
        // A piece arrives in many reads: only what came since the last look is searched.
        const auto end = pending.find('\r', std::max(start, scanned));
        if (end == std::string::npos)
        {
            pending.erase(0, start);
            scanned = pending.size();
            return true;
        }
        const char* frame = pending.data() + start;
        const size_t size = end + 1 - start;
        start = end + 1;
        // The periodic KeepAlive is not part of the transfer: answered, not kept.
        if (std::string_view(frame, size).rfind("\x1bKeepAlive", 0) == 0)
        {
            answers += "\x1bKeepAlive /Sys/Status:0\r";
            continue;
        }
        take(frame, size);
        if (isAnswered(frame, size))
            answers += "\x1bOk \r";
    }
}

/** Sends each frame and waits for its whole answer (answers are answerBytes long, or end at a stop
    byte when 0), as the program does; frames without an answer are only sent. */
bool plainCopy(int port, const std::vector<std::string>& frames, size_t answerBytes)
{
    // Known before the clock starts, as the program knows it.
    std::vector<bool> answered;
    for (const auto& frame : frames)
        answered.push_back(isAnswered(frame.data(), frame.size()));

    const int fd = ZbenchmarkConnect("10.77.0.2", port);
    if (fd < 0)
        return false;
    // The socket queues what the program's does, so only the program's own work tells them apart.
    ZsetSocketBufferBytes(fd, ZTCPClientConnectionBase::socketBufferBytes);
    bool ok = true;
    std::vector<char> chunk(4096);
    for (size_t i = 0; ok && i < frames.size(); ++i)
    {
        if (! (ok = ZBenchmarkPeer::ZsendAll(fd, frames[i])))
            break;
        if (! answered[i])
            continue;
        size_t got = 0;
        for (;;)
        {
            const auto n = ::recv(fd, chunk.data(), answerBytes > 0 ? answerBytes - got : chunk.size(), 0);
            if (n <= 0)
            {
                ok = false;
                break;
            }
            got += size_t(n);
            if (answerBytes > 0 ? got >= answerBytes : chunk[size_t(n) - 1] == '\r')
                break;
        }
    }
    ::close(fd);
    return ok;
}

juce::File firmwareFile(const juce::String& name)
{
    const auto file = juce::File::getSpecialLocation(juce::File::tempDirectory)
                          .getChildFile("zanvor-bench-" + juce::String(::getpid()) + "-" + name);
    juce::MemoryBlock bytes(firmwareBytes);
    juce::Random(7).fillBitsRandomly(bytes.getData(), bytes.getSize());
    file.replaceWithData(bytes.getData(), bytes.getSize());
    return file;
}

void report(benchmark::State& state, double programSeconds, double plainSeconds)
{
    const auto n = double(state.iterations());
    state.counters["firmware_MiB"] = double(firmwareBytes) / (1024.0 * 1024.0);
    state.counters["program_ms"] = 1000.0 * programSeconds / n;
    state.counters["plain_ms"] = 1000.0 * plainSeconds / n;
    state.counters["ratio"] = programSeconds / plainSeconds;
    if (programSeconds > 2.0 * plainSeconds)
        state.SkipWithError(
            ("the upgrade took more than twice the plain copy: " + std::to_string(1000.0 * programSeconds / n)
             + " ms against " + std::to_string(1000.0 * plainSeconds / n) + " ms")
                .c_str());
}
} // namespace

static void BM_NetworkQuarvineFirmwareUpload64MiB(benchmark::State& state)
{
    RecordingDevice device(answerQuarvine, firmwareBytes + firmwareBytes / 16);
    ZBenchmarkPeer peer([&device](int fd) { device.serve(fd); });
    if (! peer.ZisListening())
        return state.SkipWithError("the peer did not listen at 10.77.0.2 (run inside the test namespace)");
    ZQuarvineServiceTest::QuarvineFixture f(ZNetworkTiming {}, false);
    f.listener.record = false;
    if (! f.start(peer.ZgetPort()))
        return state.SkipWithError("the service did not start");
    ZQuarvineDeviceID::Ptr identity(new ZQuarvineDeviceID());
    const std::uint8_t mac[6] { 0x00, 0x1C, 0x3D, 0x50, 0x00, 0x01 }, address[4] { 10, 77, 0, 2 };
    identity->ZsetMacAddress(mac);
    identity->ZsetDeviceID64(0x001C3D500001);
    identity->ZsetIPAddress(address);

    const auto file = firmwareFile("quarvine.zip");
    ZZanvorFirmware::Ptr image(new ZZanvorFirmware());
    juce::String error;
    if (! image->ZloadFirmwareFile(ZFIRMWARE_QUARVINE_ZIP, file, error))
        return state.SkipWithError("the firmware did not load");
    file.deleteFile();

    double programSeconds = 0, plainSeconds = 0;
    for (auto _ : state)
    {
        ZQuarvineDeviceProxy proxy(identity.get());
        proxy.ZsetQuarvineService(&f.service);
        auto start = std::chrono::steady_clock::now();
        const bool upgraded = proxy.ZprocessRemoteCommand(ZBaseProxy::kProxyCommandImmediate,
                                                          ZRemoteCommand::firmwareUpgrade, { juce::var(image.get()) });
        programSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        proxy.ZabortAndWaitForCommands();
        const auto frames = device.takeRecorded(firmwareBytes / 4096 + 2);
        if (! upgraded || frames.size() != firmwareBytes / 4096 + 2)
            return state.SkipWithError(("the upgrade through the proxy failed (" + std::to_string(upgraded) + ", "
                                        + std::to_string(frames.size()) + " frames, the last starting "
                                        + (frames.empty() ? std::string() : frames.back().substr(0, 40)) + ")")
                                           .c_str());

        start = std::chrono::steady_clock::now();
        const bool copied = plainCopy(peer.ZgetPort(), frames, 26);
        plainSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        device.takeRecorded(frames.size());
        if (! copied)
            return state.SkipWithError("the plain copy failed");
    }
    report(state, programSeconds, plainSeconds);
}
BENCHMARK(BM_NetworkQuarvineFirmwareUpload64MiB)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

static void BM_NetworkTolvenFirmwareUpload64MiB(benchmark::State& state)
{
    RecordingDevice device(answerTolven, firmwareBytes + firmwareBytes / 16);
    ZBenchmarkPeer peer([&device](int fd) { device.serve(fd); });
    if (! peer.ZisListening())
        return state.SkipWithError("the peer did not listen at 10.77.0.2 (run inside the test namespace)");
    ZTolvenServiceTest::ServiceFixture f(ZNetworkTiming {});
    if (! f.start())
        return state.SkipWithError("the service did not start");
    ZTolvenDeviceID::Ptr identity(new ZTolvenDeviceID());
    const std::uint8_t mac[6] { 0x00, 0x1B, 0x2C, 0x79, 0x00, 0x02 }, address[4] { 10, 77, 0, 2 };
    identity->ZsetMacAddress(mac);
    identity->ZsetDeviceID64(0x001B2C790002);
    identity->ZsetIPAddress(address);
    identity->ZsetControlTCPPort(peer.ZgetPort());

    // A package goes up as it is read.
    const auto file = firmwareFile("package.zip");
    ZTolvenFirmware::Ptr image(new ZTolvenFirmware());
    juce::String error;
    if (! image->ZloadRawFirmwareFile(file, ZTolvenFirmware::packageUpgrade, error))
        return state.SkipWithError("the package did not load");
    file.deleteFile();

    double programSeconds = 0, plainSeconds = 0;
    for (auto _ : state)
    {
        ZTolvenDeviceProxy proxy(identity.get());
        proxy.ZsetTolvenService(&f.service);
        auto start = std::chrono::steady_clock::now();
        const bool upgraded = proxy.ZprocessRemoteCommand(ZBaseProxy::kProxyCommandImmediate,
                                                          ZRemoteCommand::firmwareUpgrade, { juce::var(image.get()) });
        programSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        proxy.ZabortAndWaitForCommands();
        const auto frames = device.takeRecorded(firmwareBytes / (1024 * 1024) + 1);
        if (! upgraded || frames.size() != firmwareBytes / (1024 * 1024) + 1)
            return state.SkipWithError(("the upgrade through the proxy failed (" + std::to_string(upgraded) + ", "
                                        + std::to_string(frames.size()) + " frames, the last starting "
                                        + (frames.empty() ? std::string() : frames.back().substr(0, 40)) + ")")
                                           .c_str());

        start = std::chrono::steady_clock::now();
        const bool copied = plainCopy(peer.ZgetPort(), frames, 0);
        plainSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        device.takeRecorded(frames.size());
        if (! copied)
            return state.SkipWithError("the plain copy failed");
    }
    report(state, programSeconds, plainSeconds);
}
BENCHMARK(BM_NetworkTolvenFirmwareUpload64MiB)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();
