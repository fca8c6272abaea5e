#include "ZTolvenServiceTestSupport.h"

#include "app/ZAddressUtilities.h"
#include "net/ZTestUDPPeer.h"
#include "net/ZTolvenBinaryMessage.h"
#include "net/ZTolvenNumericMessage.h"
#include "net/ZTolvenStringMessage.h"

#include <gtest/gtest.h>

namespace ZTolvenServiceTest
{
std::string idText(juce::uint64 deviceId)
{
    return juce::String::toHexString(juce::int64(deviceId)).paddedLeft('0', 12).toStdString();
}

juce::uint64 idOfMac(const juce::String& macText)
{
    std::uint8_t mac[6] {};
    ZparseMACText(macText, mac);
    return juce::uint64(ZmacToInt64(mac));
}

//==============================================================================
void RecordingTolvenListener::add(std::string event)
{
    const std::lock_guard<std::mutex> guard(lock);
    if (record)
        recorded.push_back(std::move(event));
}

void RecordingTolvenListener::ZDeviceHeartBeatReceived(juce::uint64 deviceId, bool& ignoreIt, bool& unknown,
                                                       bool& request)
{
    {
        const std::lock_guard<std::mutex> guard(lock);
        firstHeartbeat.emplace(deviceId, juce::Time::getMillisecondCounterHiRes());
    }
    if (decide)
        decide(deviceId, ignoreIt, unknown, request);
    else
    {
        ignoreIt = ignore;
        unknown = unknownDevice;
        request = requestDeviceInfo;
    }
    add("heartbeat " + idText(deviceId));
}

void RecordingTolvenListener::ZDeviceDiscovered(juce::uint64 deviceId, const juce::String& model,
                                                const juce::String& address, const juce::String& gateway,
                                                const juce::String& subnet, bool dhcp)
{
    add("discovered " + idText(deviceId) + " "
        + (model + "|" + address + "|" + gateway + "|" + subnet + "|" + (dhcp ? "1" : "0")).toStdString());
}

void RecordingTolvenListener::ZDeviceInfoRequestFailed(juce::uint64 deviceId, const juce::String& address,
                                                       const juce::String& gateway, const juce::String& subnet,
                                                       bool dhcp)
{
    add("infoFailed " + idText(deviceId) + " "
        + (address + "|" + gateway + "|" + subnet + "|" + (dhcp ? "1" : "0")).toStdString());
}

void RecordingTolvenListener::ZDeviceStatusReceived(juce::uint64 deviceId, int status)
{
    add("status " + idText(deviceId) + " " + std::to_string(status));
}

void RecordingTolvenListener::ZDeviceLocalProgressUpdate(juce::uint64 deviceId, bool, bool, const juce::String&, double)
{
    add("progress " + idText(deviceId));
}

void RecordingTolvenListener::ZDeviceInfoReceived(juce::uint64 deviceId, const ZTolvenDeviceID::Ptr& identity,
                                                  bool complete, bool wan)
{
    {
        const std::lock_guard<std::mutex> guard(lock);
        firstInfo.emplace(deviceId, juce::Time::getMillisecondCounterHiRes());
        identities[deviceId] = identity;
    }
    add("info " + idText(deviceId) + " " + (complete ? "1" : "0") + " " + (wan ? "1" : "0"));
}

void RecordingTolvenListener::ZDeviceUdpTestResponse(juce::uint64 deviceId)
{
    add("udptest " + idText(deviceId));
}

void RecordingTolvenListener::ZDeviceUpdateReceived(juce::uint64 deviceId)
{
    add("update " + idText(deviceId));
}

void RecordingTolvenListener::ZDSPValueUpdated(juce::uint64 deviceId, juce::uint64 pathKey, const juce::String& value)
{
    ++values;
    add("value " + idText(deviceId) + " " + std::to_string(pathKey) + " " + value.toStdString());
}

void RecordingTolvenListener::ZgetSubscriptionList(juce::uint64, juce::StringArray& paths)
{
    const std::lock_guard<std::mutex> guard(lock);
    paths.addArray(subscriptions);
}

void RecordingTolvenListener::ZresetRequested()
{
    add("reset");
}

void RecordingTolvenListener::ZsetEthernetRequested(const std::uint8_t* address, const std::uint8_t* gateway,
                                                    const std::uint8_t* subnet, bool dhcp,
                                                    const std::uint8_t* dnsAddress)
{
    add("ethernet "
        + (ZipToText(address) + "|" + ZipToText(gateway) + "|" + ZipToText(subnet) + "|" + (dhcp ? "1" : "0") + "|"
           + ZipToText(dnsAddress))
              .toStdString());
}

std::vector<std::string> RecordingTolvenListener::events() const
{
    const std::lock_guard<std::mutex> guard(lock);
    return recorded;
}

std::vector<std::string> RecordingTolvenListener::eventsStartingWith(const std::string& prefix) const
{
    std::vector<std::string> found;
    for (const auto& event : events())
        if (event.rfind(prefix, 0) == 0)
            found.push_back(event);
    return found;
}

void RecordingTolvenListener::clear()
{
    const std::lock_guard<std::mutex> guard(lock);
    recorded.clear();
}

bool RecordingTolvenListener::waitFor(const std::string& prefix, size_t count, int timeoutMs) const
{
    return ZwaitFor([&] { return eventsStartingWith(prefix).size() >= count; }, timeoutMs);
}

std::pair<std::map<juce::uint64, double>, std::map<juce::uint64, double>> RecordingTolvenListener::stamps() const
{
    const std::lock_guard<std::mutex> guard(lock);
    return { firstHeartbeat, firstInfo };
}

bool RecordingTolvenListener::isIdentified(juce::uint64 deviceId) const
{
    const std::lock_guard<std::mutex> guard(lock);
    return firstInfo.count(deviceId) != 0;
}

ZTolvenDeviceID::Ptr RecordingTolvenListener::identityOf(juce::uint64 deviceId) const
{
    const std::lock_guard<std::mutex> guard(lock);
    const auto found = identities.find(deviceId);
    return found != identities.end() ? found->second : nullptr;
}

//==============================================================================
namespace
{
juce::StringArray simulatorArguments(int udpPort, int devices, const juce::StringArray& extra)
{
    juce::StringArray arguments { "--udp-port", juce::String(udpPort), "--devices", juce::String(devices) };
    arguments.addArray(extra);
    return arguments;
}

/** The turn at the simulator's wide-area port, when the arguments give it one. */
std::unique_ptr<juce::InterProcessLock> takeWanPortTurn(const juce::StringArray& extra)
{
    const int at = extra.indexOf("--wan-port");
    if (at < 0 || at + 1 >= extra.size())
        return {};
    auto turn = std::make_unique<juce::InterProcessLock>("zanvor-tests-wan-port-" + extra[at + 1]);
    // A turn lasts one test (seconds); a minute covers the slowest of them on a loaded machine.
    if (! turn->enter(60000))
        ADD_FAILURE() << "another test process kept the wide-area port " << extra[at + 1] << " for a minute";
    return turn;
}
} // namespace

TolvenSim::TolvenSim(int udpPort, int count, const juce::StringArray& extra)
    : wanPortTurn(takeWanPortTurn(extra)),
      process("tolven_device_sim.py", simulatorArguments(udpPort, count, extra))
{
    if (! process.ZisReady())
        return;
    for (int i = 0; i < count; ++i)
    {
        const auto line = waitForLine("DEVICE " + std::to_string(i) + " ");
        const auto parts = juce::StringArray::fromTokens(juce::String(line), " ", "");
        if (parts.size() != 5)
            return;
        devices.push_back(
            { i, parts[2].toStdString(), idOfMac(parts[2]), parts[3].getIntValue(), parts[4].getIntValue() });
    }
    ready = true;
}

bool TolvenSim::command(const std::string& json)
{
    return process.ZwriteLine(json);
}

bool TolvenSim::sync()
{
    const auto id = std::to_string(++syncs);
    return command("{\"cmd\": \"sync\", \"id\": " + id + "}") && ! waitForLine("SYNC " + id).empty();
}

std::string TolvenSim::waitForLine(const std::string& prefix, int timeoutMs, size_t skip)
{
    return process.ZwaitForLine(prefix, timeoutMs, skip);
}

std::vector<std::string> TolvenSim::linesStartingWith(const std::string& prefix)
{
    return process.ZlinesStartingWith(prefix);
}

ZTolvenDeviceID::Ptr TolvenSim::identityFor(int index) const
{
    const auto& d = device(index);
    ZTolvenDeviceID::Ptr identity(new ZTolvenDeviceID());
    std::uint8_t mac[6] {}, address[4] {};
    ZparseMACText(d.mac, mac);
    ZparseIPText(ZNetworkTest::deviceAddress, address);
    identity->ZsetMacAddress(mac);
    identity->ZsetDeviceID64(juce::int64(d.deviceId));
    identity->ZsetIPAddress(address);
    identity->ZsetControlTCPPort(d.controlPort);
    identity->ZsetUpdateTCPPort(d.updatePort);
    return identity;
}

//==============================================================================
int freeUDPPort()
{
    const ZTestUDPPeer probe("0.0.0.0");
    return probe.ZgetPort();
}

std::array<int, 3> threeFreeUDPPorts()
{
    std::array<int, 3> ports {};
    std::vector<std::unique_ptr<ZTestUDPPeer>> probes;
    for (auto& port : ports)
    {
        probes.push_back(std::make_unique<ZTestUDPPeer>("0.0.0.0"));
        port = probes.back()->ZgetPort();
    }
    return ports;
}

ServiceFixture::ServiceFixture(const ZNetworkTiming& t, bool withHandTicks)
    : timing(t), own(new ZQuarvineDeviceID()), port(freeUDPPort())
{
    if (withHandTicks)
        handTicks.emplace();
    std::uint8_t mac[6] {};
    ZparseMACText(ownMac, mac);
    own->ZsetMacAddress(mac);
    service.ZsetUDPPort(port);
    service.ZaddDeviceServiceListener(&listener);
    service.ZaddDSPServiceListener(&listener);
    service.ZaddControlCommandListener(&listener);
}

ServiceFixture::~ServiceFixture()
{
    service.ZremoveDeviceServiceListener(&listener);
    service.ZremoveDSPServiceListener(&listener);
    service.ZremoveControlCommandListener(&listener);
}

bool ServiceFixture::start()
{
    service.ZstartTCPClients();
    juce::Array<int> failed;
    return service.ZstartService(own.get(), failed) && failed.isEmpty();
}

bool ServiceFixture::startServerOnly()
{
    service.ZsetUDPPort(0);
    juce::Array<int> failed;
    return service.ZstartService(own.get(), failed);
}

bool ServiceFixture::logHas(const std::string& text) const
{
    for (const auto& line : log.lines())
        if (line.find(text) != std::string::npos)
            return true;
    return false;
}

/** The JSON after the first words of a simulator line ("SEGMENTS 0 ctrl Get [...]"). */
juce::var jsonAfterWords(const std::string& line, int words)
{
    size_t at = 0;
    for (int i = 0; i < words && at != std::string::npos; ++i)
        at = line.find(' ', at + 1);
    return at == std::string::npos ? juce::var() : juce::JSON::parse(juce::String(line.substr(at + 1)));
}

std::string segmentsText(const juce::var& segments)
{
    return juce::JSON::toString(segments, true).toStdString();
}

juce::MemoryBlock tolvenFrame(int command, const std::vector<std::pair<std::string, std::string>>& segments)
{
    std::unique_ptr<ZTolvenMessage> message;
    switch (ZTolvenMessage::ZgetCommandKind(command))
    {
        case ZTolvenMessage::stringValues:
            message = std::make_unique<ZTolvenStringMessage>();
            break;
        case ZTolvenMessage::binaryValues:
            message = std::make_unique<ZTolvenBinaryMessage>();
            break;
        default:
            message = std::make_unique<ZTolvenNumericMessage>();
            break;
    }
    message->ZinitializeMessage(command);
    for (const auto& [path, value] : segments)
        message->ZaddSegment(command, juce::String(path), juce::String(value));
    return juce::MemoryBlock(message->ZgetBuffer(), size_t(message->ZgetLength()));
}
} // namespace ZTolvenServiceTest
