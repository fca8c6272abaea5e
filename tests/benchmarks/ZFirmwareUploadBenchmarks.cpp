#include "services/ZQuarvineServiceTestSupport.h" // tests/services
#include "services/ZTolvenServiceTestSupport.h" // tests/services

#include "ZLoopbackPeer.h"
#include "definitions/ZTolvenDeviceDefinition.h"
#include "dspdata/ZTolvenFirmware.h"
#include "dspdata/ZZanvorFirmware.h"
#include "proxies/ZRemoteCommands.h"
#include "proxies/ZTolvenDeviceProxies.h"
#include "services/ZQuarvineCPUMessage.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <chrono>
#include <cstring>
#include <functional>
#include <vector>

// 64 MiB of firmware through the network upgrade (command 23) to a small C++ peer that answers as
// the device simulators do, against a plain socket copy of the same frames with the same answers
// between the same two ends. Run inside the test namespace:
//   scripts/netns-run.sh build/bench/tests/benchmarks/zanvor_benchmarks --benchmark_filter=FirmwareUpload

namespace
{
constexpr size_t firmwareBytes = size_t(64) * 1024 * 1024;

/** A Quarvine device: each frame (its length field tells where it ends) is answered with its
    command | 0x8000, the same preset and sequence words and result 0. */
bool answerQuarvine(std::string& pending, std::string& answers, std::vector<std::string>& taken)
{
    while (pending.size() >= 3)
    {
        const size_t length = (size_t(std::uint8_t(pending[1])) << 8 | std::uint8_t(pending[2])) + 2;
        if (length < 20)
            return false;
        if (pending.size() < length)
            break;
        std::string frame = pending.substr(0, length);
        pending.erase(0, length);

        ZQuarvineCPUCommandMessage request;
        std::uint16_t offset = 0;
        std::uint16_t command = 0, preset = 0, sequence = 0;
        std::string copy = frame;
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
        answers.append(reinterpret_cast<const char*>(reply.ZgetMessageBuffer(size)), size_t(replyLength) + 2);
        taken.push_back(std::move(frame));
    }
    return true;
}

/** A Tolven device: every frame (it ends at its stop byte, which no body holds) is answered with a
    bare Ok, as the simulator answers file pieces; the firmware start gets no answer. */
bool answerTolven(std::string& pending, std::string& answers, std::vector<std::string>& taken)
{
    for (;;)
    {
        const auto end = pending.find('\r');
        if (end == std::string::npos)
            return true;
        std::string frame = pending.substr(0, end + 1);
        pending.erase(0, end + 1);
        // The periodic KeepAlive is not part of the transfer: answered, not kept.
        if (frame.rfind("\x1bKeepAlive", 0) == 0)
        {
            answers += "\x1bKeepAlive /Sys/Status:0\r";
            continue;
        }
        if (frame.find("/Dev/FirmwareRun") == std::string::npos)
            answers += "\x1bOk \r";
        taken.push_back(std::move(frame));
    }
}

/** Sends each frame and waits for its whole answer (answers are answerBytes long, or end at a stop
    byte when 0), as the program does; frames without an answer are only sent. */
bool plainCopy(int port, const std::vector<std::string>& frames, size_t answerBytes,
               const std::function<bool(const std::string&)>& answered)
{
    const int fd = ZconnectToLoopbackPeer(port);
    if (fd < 0)
        return false;
    bool ok = true;
    std::vector<char> chunk(4096);
    for (const auto& frame : frames)
    {
        if (! (ok = ZLoopbackPeer::sendAll(fd, frame.data(), frame.size())))
            break;
        if (! answered(frame))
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
        if (! ok)
            break;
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
    ZLoopbackPeer device(answerQuarvine);
    if (device.listener < 0)
        return state.SkipWithError("the peer did not listen at 10.77.0.2 (run inside the test namespace)");
    ZQuarvineServiceTest::QuarvineFixture f(ZNetworkTiming {}, false);
    f.listener.record = false;
    if (! f.start(device.port))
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
        device.recording = true;
        auto start = std::chrono::steady_clock::now();
        const bool upgraded = proxy.ZprocessRemoteCommand(ZBaseProxy::kProxyCommandImmediate,
                                                          ZRemoteCommand::firmwareUpgrade, { juce::var(image.get()) });
        programSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        proxy.ZabortAndWaitForCommands();
        const auto frames = device.takeRecorded(firmwareBytes / 4096 + 2);
        if (! upgraded || frames.size() != firmwareBytes / 4096 + 2)
            return state.SkipWithError(("the upgrade through the proxy failed (" + std::to_string(upgraded) + ", "
                                        + std::to_string(frames.size()) + " frames)")
                                           .c_str());

        start = std::chrono::steady_clock::now();
        const bool copied = plainCopy(device.port, frames, 26, [](const std::string&) { return true; });
        plainSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (! copied)
            return state.SkipWithError("the plain copy failed");
    }
    report(state, programSeconds, plainSeconds);
}
BENCHMARK(BM_NetworkQuarvineFirmwareUpload64MiB)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

static void BM_NetworkTolvenFirmwareUpload64MiB(benchmark::State& state)
{
    ZLoopbackPeer device(answerTolven);
    if (device.listener < 0)
        return state.SkipWithError("the peer did not listen at 10.77.0.2 (run inside the test namespace)");
    ZTolvenServiceTest::ServiceFixture f(ZNetworkTiming {});
    if (! f.start())
        return state.SkipWithError("the service did not start");
    ZTolvenDeviceID::Ptr identity(new ZTolvenDeviceID());
    const std::uint8_t mac[6] { 0x00, 0x1B, 0x2C, 0x79, 0x00, 0x02 }, address[4] { 10, 77, 0, 2 };
    identity->ZsetMacAddress(mac);
    identity->ZsetDeviceID64(0x001B2C790002);
    identity->ZsetIPAddress(address);
    identity->ZsetControlTCPPort(device.port);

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
        device.recording = true;
        auto start = std::chrono::steady_clock::now();
        const bool upgraded = proxy.ZprocessRemoteCommand(ZBaseProxy::kProxyCommandImmediate,
                                                          ZRemoteCommand::firmwareUpgrade, { juce::var(image.get()) });
        programSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        proxy.ZabortAndWaitForCommands();
        const auto frames = device.takeRecorded(firmwareBytes / (1024 * 1024) + 1);
        if (! upgraded || frames.size() != firmwareBytes / (1024 * 1024) + 1)
            return state.SkipWithError(("the upgrade through the proxy failed (" + std::to_string(upgraded) + ", "
                                        + std::to_string(frames.size()) + " frames)")
                                           .c_str());

        start = std::chrono::steady_clock::now();
        const bool copied =
            plainCopy(device.port, frames, 0,
                      [](const std::string& frame) { return frame.find("/Dev/FirmwareRun") == std::string::npos; });
        plainSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (! copied)
            return state.SkipWithError("the plain copy failed");
    }
    report(state, programSeconds, plainSeconds);
}
BENCHMARK(BM_NetworkTolvenFirmwareUpload64MiB)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();
