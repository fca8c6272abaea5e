#pragma once

#include "model/ZLogCapture.h"
#include "net/ZNetworkTestSupport.h"
#include "net/ZSimulatorProcess.h"
#include "net/ZTolvenMessage.h"
#include "physical/ZQuarvineDeviceID.h"
#include "services/ZTolvenDeviceServiceListener.h"
#include "services/ZTolvenService.h"

#include <juce_core/juce_core.h>

#include <array>
#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

/** What the Tolven service tests share: a listener that records every call of the three listener
    interfaces as one ordered list of texts, the simulated devices of tests/sim/tolven_device_sim.py,
    and a service with short timings on a port of its own. */
namespace ZTolvenServiceTest
{
/** The program's own MAC in these tests. */
inline constexpr const char* ownMac = "00-AA-BB-CC-DD-01";

/** "001b2c400000": how the records name a device id. */
std::string idText(juce::uint64 deviceId);

/** The device id of a MAC text ("00-1B-2C-40-00-00"). */
juce::uint64 idOfMac(const juce::String& macText);

/** A device listener that hears nothing: tests derive from it and take the calls they watch. It
    leaves a heartbeat's answers as they came. */
class QuietTolvenDeviceListener : public ZQuietTolvenDeviceServiceListener
{
};

/** Every listener call, in order: "heartbeat <id>", "discovered <id> model|address|gateway|subnet|dhcp",
    "infoFailed <id> address|gateway|subnet|dhcp", "status <id> <status>", "info <id> <complete> <wan>",
    "udptest <id>", "update <id>", "value <id> <key> <value>", "reset", "ethernet a|g|s|dhcp|dns". */
class RecordingTolvenListener final : public ZTolvenDeviceServiceListener,
                                      public ZTolvenDSPServiceListener,
                                      public ZTolvenControlCommandListener
{
public:
    void ZDeviceHeartBeatReceived(juce::uint64 deviceId, bool& ignore, bool& unknownDevice,
                                  bool& requestDeviceInfo) override;
    void ZDeviceDiscovered(juce::uint64 deviceId, const juce::String& model, const juce::String& address,
                           const juce::String& gateway, const juce::String& subnet, bool dhcp) override;
    void ZDeviceInfoRequestFailed(juce::uint64 deviceId, const juce::String& address, const juce::String& gateway,
                                  const juce::String& subnet, bool dhcp) override;
    void ZDeviceStatusReceived(juce::uint64 deviceId, int status) override;
    void ZDeviceLocalProgressUpdate(juce::uint64 deviceId, bool started, bool finished, const juce::String& text,
                                    double progress) override;
    void ZDeviceInfoReceived(juce::uint64 deviceId, const ZTolvenDeviceID::Ptr& identity, bool complete,
                             bool wan) override;
    void ZDeviceUdpTestResponse(juce::uint64 deviceId) override;
    void ZDeviceUpdateReceived(juce::uint64 deviceId) override;
    void ZDSPValueUpdated(juce::uint64 deviceId, juce::uint64 pathKey, const juce::String& value) override;
    void ZgetSubscriptionList(juce::uint64 deviceId, juce::StringArray& paths) override;
    void ZresetRequested() override;
    void ZsetEthernetRequested(const std::uint8_t* address, const std::uint8_t* gateway, const std::uint8_t* subnet,
                               bool dhcp, const std::uint8_t* dnsAddress) override;

    std::vector<std::string> events() const;
    /** The events that start with the prefix. */
    std::vector<std::string> eventsStartingWith(const std::string& prefix) const;
    void clear();
    /** Waits until count events start with the prefix. */
    bool waitFor(const std::string& prefix, size_t count = 1, int timeoutMs = 10000) const;
    ZTolvenDeviceID::Ptr identityOf(juce::uint64 deviceId) const;
    /** Milliseconds (monotonic) of each device's first heartbeat and of its first identity. */
    std::pair<std::map<juce::uint64, double>, std::map<juce::uint64, double>> stamps() const;
    /** Whether the device's identity has come, without copying the stamps (asked per heartbeat). */
    bool isIdentified(juce::uint64 deviceId) const;
    /** How many pushed values arrived, recorded or not. */
    long valueCount() const { return values.load(); }

    // What ZDeviceHeartBeatReceived answers, and the paths ZgetSubscriptionList gives.
    bool ignore = false, unknownDevice = true, requestDeviceInfo = true;
    juce::StringArray subscriptions;
    /** When set, the heartbeat answers come from here (the benchmarks ask only once per device). */
    std::function<void(juce::uint64, bool&, bool&, bool&)> decide;
    /** Off: only the first-time stamps are kept (the benchmarks). */
    bool record = true;

private:
    void add(std::string event);

    mutable std::mutex lock;
    std::map<juce::uint64, double> firstHeartbeat, firstInfo;
    std::atomic<long> values { 0 };
    std::vector<std::string> recorded;
    std::map<juce::uint64, ZTolvenDeviceID::Ptr> identities;
};

/** One simulated device as the simulator announced it. */
struct SimDevice
{
    int index = 0;
    std::string mac;
    juce::uint64 deviceId = 0;
    int controlPort = 0, updatePort = 0;
};

/** tests/sim/tolven_device_sim.py with its devices and the lines it printed. */
class TolvenSim
{
public:
    TolvenSim(int udpPort, int devices = 1, const juce::StringArray& extra = {});

    bool ZisReady() const { return ready; }
    const std::string& ZgetStartOutput() const { return process.ZgetStartOutput(); }
    const SimDevice& device(int index = 0) const { return devices.at(size_t(index)); }

    /** Sends one command (a JSON object). */
    bool command(const std::string& json);
    /** Sends a sync command and waits for its answer, so that every earlier command was handled. */
    bool sync();
    /** The first line after the first skip lines that starts with the prefix, waiting up to
        timeoutMs; empty when none came. */
    std::string waitForLine(const std::string& prefix, int timeoutMs = 10000, size_t skip = 0);
    /** Every line so far that starts with the prefix. */
    std::vector<std::string> linesStartingWith(const std::string& prefix);
    /** The ZTolvenDeviceID through which requests reach a device. */
    ZTolvenDeviceID::Ptr identityFor(int index = 0) const;

private:
    // The wide-area control port is one fixed number, so the test processes that ctest runs side by
    // side in one namespace take turns at it; held from before the simulator binds it until it ends.
    std::unique_ptr<juce::InterProcessLock> wanPortTurn;
    ZSimulatorProcess process;
    std::vector<SimDevice> devices;
    bool ready = false;
    int syncs = 0;
};

/** Short timings, ticks by hand, the test namespace's interface list, the log, and a service on a
    free port of its own with the recording listener in its three lists. */
struct ServiceFixture
{
    /** handTicks: the process's network tick is taken away (tests deliver none); without it the
        caller runs the message loop so that the tick retires idle workers as in the program. */
    explicit ServiceFixture(const ZNetworkTiming& timing = ZNetworkTest::ZshortTiming(), bool handTicks = true);
    ~ServiceFixture();

    /** ZstartTCPClients and ZstartService with the own identity. */
    bool start();
    /** ZstartService alone, on a port the system picks: for tests that hand frames to the handlers. */
    bool startServerOnly();
    bool logHas(const std::string& text) const;

    ZScopedNetworkTiming timing;
    std::optional<ZScopedHandTicksOnly> handTicks;
    ZScopedTestInterfaces interfaces;
    ZLogCapture log;
    RecordingTolvenListener listener;
    ZQuarvineDeviceID::Ptr own;
    int port = 0;
    ZTolvenService service;
};

/** A port that was free a moment ago on every local address. */
int freeUDPPort();
/** Three such ports, distinct (held together while they are found). */
std::array<int, 3> threeFreeUDPPorts();

/** A frame of the command's value kind with the segments, built with the program's codec. */
juce::MemoryBlock tolvenFrame(int command, const std::vector<std::pair<std::string, std::string>>& segments);
/** The JSON after the first words of a simulator line ("SEGMENTS 0 ctrl Get [...]"). */
juce::var jsonAfterWords(const std::string& line, int words);

/** Segments as one JSON text: [["path", "value"], ...]. */
std::string segmentsText(const juce::var& segments);
} // namespace ZTolvenServiceTest
