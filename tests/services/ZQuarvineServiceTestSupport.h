#pragma once

#include "model/ZLogCapture.h"
#include "net/ZNetworkTestSupport.h"
#include "net/ZSimulatorProcess.h"
#include "physical/ZQuarvineDeviceID.h"
#include "services/ZQuarvineService.h"

#include <juce_core/juce_core.h>

#include <array>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

class ZDSPZanvorParameterID;

/** What the Quarvine service tests share: a listener that records every device event as one
    ordered list of texts, the simulated devices of tests/sim/quarvine_device_sim.py, and a service
    with short timings on ports of its own. */
namespace ZQuarvineServiceTest
{
/** The program's own MAC in these tests. */
inline constexpr const char* quarvineOwnMac = "00-AA-BB-CC-DD-02";

/** "001c3d500000": how the records name a device id. */
std::string quarvineIdText(juce::uint64 deviceId);

/** Every listener call, in order: "heartbeat <id> <status>", "progress <id> <started> <finished>
    <progress> <text>", "info <id> <name>", "changed <id>", "recheck <id>", "panel <id>",
    "firmware <id>", "identify <on>", "udptest <id>". */
class RecordingQuarvineListener final : public ZQuarvineDeviceServiceListener
{
public:
    void ZDeviceHeartBeatReceived(juce::uint64 deviceId, std::uint16_t status) override;
    void ZDeviceLocalProgressUpdate(juce::uint64 deviceId, bool started, bool finished, const juce::String& text,
                                    double progress) override;
    void ZDeviceInfoReceived(juce::uint64 deviceId, const ZQuarvineDeviceID::Ptr& identity, bool complete) override;
    void ZDeviceDataChanged(juce::uint64 deviceId) override;
    void ZDeviceRecheckRequested(juce::uint64 deviceId) override;
    void ZPanelConfigReceived(juce::uint64 deviceId) override;
    void ZPanelFirmwareReceived(juce::uint64 deviceId) override;
    void ZDeviceIdentifyRequested(bool on) override;
    void ZDeviceUDPTestResponseReceived(juce::uint64 deviceId) override;

    std::vector<std::string> events() const;
    std::vector<std::string> eventsStartingWith(const std::string& prefix) const;
    void clear();
    /** Waits until count events start with the prefix. */
    bool waitFor(const std::string& prefix, size_t count = 1, int timeoutMs = 10000) const;
    ZQuarvineDeviceID::Ptr identityOf(juce::uint64 deviceId) const;
    /** Milliseconds (monotonic) of each device's first heartbeat and of its first identity. */
    std::pair<std::map<juce::uint64, double>, std::map<juce::uint64, double>> stamps() const;
    /** Whether the device's identity has come, without copying the stamps (asked per heartbeat). */
    bool isIdentified(juce::uint64 deviceId) const;

    /** Off: only the first-time stamps are kept (the benchmarks). */
    bool record = true;
    /** Called with every heartbeat's device id, outside the listener's lock (the benchmarks ask
        unknown devices for their identity, as the device-proxy manager does). */
    std::function<void(juce::uint64)> onHeartbeat;

private:
    void add(std::string event);

    mutable std::mutex lock;
    std::vector<std::string> recorded;
    std::map<juce::uint64, double> firstHeartbeat, firstInfo;
    std::map<juce::uint64, ZQuarvineDeviceID::Ptr> identities;
};

/** Every DSP value, in order: "value <id> <name>/<type>/<module>/<channel>/<aux>/<param> <value>"
    ("-" for no identity). Keeps the devices in keptDevices. A value whose identity's key is not
    the one its fields give is recorded as "stalekey". */
class RecordingDSPListener final : public ZQuarvineDSPServiceListener
{
public:
    void ZDSPQuarvineDataUpdated(juce::uint64 deviceId, const ZDSPZanvorParameterID* parameter,
                                 juce::int32 value) override;
    void ZhasDSPParameters(juce::uint64 deviceId, bool& has) override;

    std::vector<std::string> events() const;
    bool waitFor(size_t count, int timeoutMs = 10000) const;
    void clear();
    void keep(juce::uint64 deviceId);

private:
    mutable std::mutex lock;
    std::vector<std::string> recorded;
    std::set<juce::uint64> keptDevices;
};

/** A parameter identity of the Quarvine family. */
std::unique_ptr<ZDSPZanvorParameterID> makeQuarvineParameter(const juce::String& name, int type, int module,
                                                             int channel, int aux, int parameter);
/** The text RecordingDSPListener gives an identity. */
std::string quarvineParameterText(const juce::String& name, int type, int module, int channel, int aux, int parameter);

/** A multi-write frame from sourceMac carrying entries 0 to carried - 1 (module "P", type 1,
    module id i, parameter i, value -1000 - i) and declaring the count given. */
std::vector<std::uint8_t> quarvineMultiWriteFrame(const std::string& sourceMac, int carried, int declared);

/** One simulated device as the simulator announced it. */
struct QuarvineSimDevice
{
    int index = 0;
    std::string mac;
    juce::uint64 deviceId = 0;
};

/** tests/sim/quarvine_device_sim.py with its devices and the lines it printed. */
class QuarvineSim
{
public:
    QuarvineSim(int udpPort, int devices = 1, const juce::StringArray& extra = {});

    bool ZisReady() const { return ready; }
    const std::string& ZgetStartOutput() const { return process.ZgetStartOutput(); }
    int tcpPort() const { return process.ZgetPort(); }
    const QuarvineSimDevice& device(int index = 0) const { return devices.at(size_t(index)); }

    bool command(const std::string& json);
    /** Sends a sync command and waits for its answer, so that every earlier command was handled and
        every line printed before it was read. */
    bool sync();
    /** The first line after the first skip lines that starts with the prefix, waiting up to
        timeoutMs; empty when none came. */
    std::string waitForLine(const std::string& prefix, int timeoutMs = 10000, size_t skip = 0);
    std::vector<std::string> linesStartingWith(const std::string& prefix);
    /** The identity through which requests reach a device (its MAC, 10.77.0.2, its id). */
    ZQuarvineDeviceID::Ptr identityFor(int index = 0) const;

private:
    ZSimulatorProcess process;
    std::vector<QuarvineSimDevice> devices;
    bool ready = false;
    int syncs = 0;
};

/** Short timings, ticks by hand, the test namespace's interface list, the log, and a service on
    free ports of its own with the recording listener. */
struct QuarvineFixture
{
    explicit QuarvineFixture(const ZNetworkTiming& timing = ZNetworkTest::ZshortTiming(), bool handTicks = true);
    ~QuarvineFixture();

    /** ZcreateClients and ZstartService with the own identity; the TCP port is the simulator's. */
    bool start(int tcpPort = ZQuarvineService::defaultTCPPort);
    bool logHas(const std::string& text) const;
    /** The log lines that contain the text. */
    std::vector<std::string> logLines(const std::string& text) const;

    ZScopedNetworkTiming timing;
    std::optional<ZScopedHandTicksOnly> handTicks;
    ZScopedTestInterfaces interfaces;
    ZLogCapture log;
    RecordingQuarvineListener listener;
    ZQuarvineDeviceID::Ptr own;
    std::array<int, 3> ports {};
    ZQuarvineService service;
};

/** A port that was free a moment ago on every local address. */
int freeQuarvinePort();

/** A CPU frame built with the program's codec: command, preset, sequence, body, from the source
    MAC to every device, result code, payload type. */
std::vector<std::uint8_t> quarvineCPUFrame(std::uint16_t command, std::uint16_t sequence, const std::string& sourceMac,
                                           std::uint8_t resultCode = 0,
                                           std::uint8_t payloadType = ZQuarvineMessage::cpuPayload);
/** A device-information answer (0x800E) from sourceMac whose body names bodyMac and bodyAddress. */
std::vector<std::uint8_t> quarvineDeviceInfoFrame(const std::string& sourceMac, const std::string& bodyMac,
                                                  const std::string& bodyAddress);
} // namespace ZQuarvineServiceTest
