#include "ZQuarvineServiceTestSupport.h"

#include "app/ZAddressUtilities.h"
#include "net/ZTestUDPPeer.h"
#include "services/ZQuarvineCPUDeviceInfoMessage.h"

#include <cstring>

namespace ZQuarvineServiceTest
{
std::string quarvineIdText(juce::uint64 deviceId)
{
    return juce::String::toHexString(juce::int64(deviceId)).paddedLeft('0', 12).toStdString();
}

//==============================================================================
void RecordingQuarvineListener::add(std::string event)
{
    const std::lock_guard<std::mutex> guard(lock);
    if (record)
        recorded.push_back(std::move(event));
}

void RecordingQuarvineListener::ZDeviceHeartBeatReceived(juce::uint64 deviceId, std::uint16_t status)
{
    {
        const std::lock_guard<std::mutex> guard(lock);
        firstHeartbeat.emplace(deviceId, juce::Time::getMillisecondCounterHiRes());
    }
    if (onHeartbeat)
        onHeartbeat(deviceId);
    add("heartbeat " + quarvineIdText(deviceId) + " " + std::to_string(status));
}

void RecordingQuarvineListener::ZDeviceLocalProgressUpdate(juce::uint64 deviceId, bool started, bool finished,
                                                           const juce::String& text, double progress)
{
    add("progress " + quarvineIdText(deviceId) + " " + (started ? "1" : "0") + " " + (finished ? "1" : "0") + " "
        + juce::String(progress, 2).toStdString() + " " + text.toStdString());
}

void RecordingQuarvineListener::ZDeviceInfoReceived(juce::uint64 deviceId, const ZQuarvineDeviceID::Ptr& identity, bool)
{
    {
        const std::lock_guard<std::mutex> guard(lock);
        firstInfo.emplace(deviceId, juce::Time::getMillisecondCounterHiRes());
        identities[deviceId] = identity;
    }
    add("info " + quarvineIdText(deviceId) + " " + identity->ZgetDeviceName().toStdString());
}

void RecordingQuarvineListener::ZDeviceDataChanged(juce::uint64 deviceId)
{
    add("changed " + quarvineIdText(deviceId));
}

void RecordingQuarvineListener::ZDeviceRecheckRequested(juce::uint64 deviceId)
{
    add("recheck " + quarvineIdText(deviceId));
}

void RecordingQuarvineListener::ZPanelConfigReceived(juce::uint64 deviceId)
{
    add("panel " + quarvineIdText(deviceId));
}

void RecordingQuarvineListener::ZPanelFirmwareReceived(juce::uint64 deviceId)
{
    add("firmware " + quarvineIdText(deviceId));
}

void RecordingQuarvineListener::ZDeviceIdentifyRequested(bool on)
{
    add(std::string("identify ") + (on ? "1" : "0"));
}

void RecordingQuarvineListener::ZDeviceUDPTestResponseReceived(juce::uint64 deviceId)
{
    add("udptest " + quarvineIdText(deviceId));
}

std::vector<std::string> RecordingQuarvineListener::events() const
{
    const std::lock_guard<std::mutex> guard(lock);
    return recorded;
}

std::vector<std::string> RecordingQuarvineListener::eventsStartingWith(const std::string& prefix) const
{
    std::vector<std::string> found;
    for (const auto& event : events())
        if (event.rfind(prefix, 0) == 0)
            found.push_back(event);
    return found;
}

void RecordingQuarvineListener::clear()
{
    const std::lock_guard<std::mutex> guard(lock);
    recorded.clear();
}

bool RecordingQuarvineListener::waitFor(const std::string& prefix, size_t count, int timeoutMs) const
{
    return ZwaitFor([&] { return eventsStartingWith(prefix).size() >= count; }, timeoutMs);
}

ZQuarvineDeviceID::Ptr RecordingQuarvineListener::identityOf(juce::uint64 deviceId) const
{
    const std::lock_guard<std::mutex> guard(lock);
    const auto found = identities.find(deviceId);
    return found != identities.end() ? found->second : nullptr;
}

std::pair<std::map<juce::uint64, double>, std::map<juce::uint64, double>> RecordingQuarvineListener::stamps() const
{
    const std::lock_guard<std::mutex> guard(lock);
    return { firstHeartbeat, firstInfo };
}

bool RecordingQuarvineListener::isIdentified(juce::uint64 deviceId) const
{
    const std::lock_guard<std::mutex> guard(lock);
    return firstInfo.count(deviceId) != 0;
}

//==============================================================================
namespace
{
juce::StringArray quarvineSimArguments(int udpPort, int devices, const juce::StringArray& extra)
{
    juce::StringArray arguments { "--udp-port", juce::String(udpPort), "--devices", juce::String(devices) };
    arguments.addArray(extra);
    return arguments;
}

juce::uint64 quarvineIdOfMac(const juce::String& macText)
{
    std::uint8_t mac[6] {};
    ZparseMACText(macText, mac);
    return juce::uint64(ZmacToInt64(mac));
}
} // namespace

QuarvineSim::QuarvineSim(int udpPort, int count, const juce::StringArray& extra)
    : process("quarvine_device_sim.py", quarvineSimArguments(udpPort, count, extra))
{
    if (! process.ZisReady())
        return;
    for (int i = 0; i < count; ++i)
    {
        const auto line = waitForLine("DEVICE " + std::to_string(i) + " ");
        const auto parts = juce::StringArray::fromTokens(juce::String(line), " ", "");
        if (parts.size() != 3)
            return;
        devices.push_back({ i, parts[2].toStdString(), quarvineIdOfMac(parts[2]) });
    }
    ready = true;
}

bool QuarvineSim::command(const std::string& json)
{
    return process.ZwriteLine(json);
}

bool QuarvineSim::sync()
{
    const auto id = std::to_string(++syncs);
    return command("{\"cmd\": \"sync\", \"id\": " + id + "}") && ! waitForLine("SYNC " + id).empty();
}

std::string QuarvineSim::waitForLine(const std::string& prefix, int timeoutMs, size_t skip)
{
    return process.ZwaitForLine(prefix, timeoutMs, skip);
}

std::vector<std::string> QuarvineSim::linesStartingWith(const std::string& prefix)
{
    return process.ZlinesStartingWith(prefix);
}

ZQuarvineDeviceID::Ptr QuarvineSim::identityFor(int index) const
{
    const auto& d = device(index);
    ZQuarvineDeviceID::Ptr identity(new ZQuarvineDeviceID());
    std::uint8_t mac[6] {}, address[4] {};
    ZparseMACText(d.mac, mac);
    ZparseIPText(ZNetworkTest::deviceAddress, address);
    identity->ZsetMacAddress(mac);
    identity->ZsetDeviceID64(juce::int64(d.deviceId));
    identity->ZsetIPAddress(address);
    return identity;
}

//==============================================================================
int freeQuarvinePort()
{
    const ZTestUDPPeer probe("0.0.0.0");
    return probe.ZgetPort();
}

QuarvineFixture::QuarvineFixture(const ZNetworkTiming& t, bool withHandTicks) : timing(t), own(new ZQuarvineDeviceID())
{
    if (withHandTicks)
        handTicks.emplace();
    ZsetLogThreshold(ZLOG_WARNING); // the busy lines; the capture puts the threshold back
    std::uint8_t mac[6] {}, address[4] {};
    ZparseMACText(quarvineOwnMac, mac);
    ZparseIPText(ZNetworkTest::programAddress, address);
    own->ZsetMacAddress(mac);
    own->ZsetDeviceID64(ZmacToInt64(mac));
    own->ZsetIPAddress(address);
    own->ZsetDeviceName("Console");
    // Three distinct free ports: a probe holds each until all are chosen.
    std::vector<std::unique_ptr<ZTestUDPPeer>> probes;
    for (auto& port : ports)
    {
        probes.push_back(std::make_unique<ZTestUDPPeer>("0.0.0.0"));
        port = probes.back()->ZgetPort();
    }
    probes.clear();
    service.ZsetPorts(ports, ZQuarvineService::defaultTCPPort);
    service.ZaddDeviceServiceListener(&listener);
}

QuarvineFixture::~QuarvineFixture()
{
    service.ZremoveDeviceServiceListener(&listener);
    service.ZstopService();
    service.stopThread(2000);
    service.ZstopClients();
}

bool QuarvineFixture::start(int tcpPort)
{
    service.ZsetPorts(ports, tcpPort);
    service.ZcreateClients();
    juce::Array<int> failed;
    return service.ZstartService(own.get(), failed) && failed.isEmpty();
}

bool QuarvineFixture::logHas(const std::string& text) const
{
    return ! logLines(text).empty();
}

std::vector<std::string> QuarvineFixture::logLines(const std::string& text) const
{
    std::vector<std::string> found;
    for (const auto& line : log.lines())
        if (line.find(text) != std::string::npos)
            found.push_back(line);
    return found;
}

//==============================================================================
std::vector<std::uint8_t> quarvineCPUFrame(std::uint16_t command, std::uint16_t sequence, const std::string& sourceMac,
                                           std::uint8_t resultCode, std::uint8_t payloadType)
{
    ZQuarvineCPUCommandMessage message;
    std::uint16_t offset = 0;
    message.ZinitializeMessage(offset, nullptr, 0);
    message.ZloadCommand(command, 0, sequence);
    const std::uint8_t every[6] { 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF };
    message.ZsetDeviceIDs(every);
    message.ZsetPortType(ZQuarvineMessage::udpPort);
    int size = 0;
    auto* bytes = message.ZgetBuffer(size);
    ZparseMACText(sourceMac, bytes + ZQuarvineMessage::sourceIDOffset);
    bytes[ZQuarvineMessage::payloadTypeOffset] = payloadType;
    bytes[ZQuarvineMessage::resultCodeOffset] = resultCode;
    message.ZupdateMessageLengthAndCRC();
    const auto* frame = message.ZgetMessageBuffer(size);
    return { frame, frame + size };
}

std::vector<std::uint8_t> quarvineDeviceInfoFrame(const std::string& sourceMac, const std::string& bodyMac,
                                                  const std::string& bodyAddress)
{
    ZQuarvineDeviceID::Ptr identity(new ZQuarvineDeviceID());
    std::uint8_t mac[6] {}, address[4] {};
    ZparseMACText(bodyMac, mac);
    ZparseIPText(bodyAddress, address);
    identity->ZsetMacAddress(mac);
    identity->ZsetIPAddress(address);
    identity->ZsetDeviceName("Rack");
    ZQuarvineCPUDeviceInfoMessage message;
    std::uint16_t offset = 0;
    message.ZinitializeMessage(offset, nullptr, 0);
    message.ZloadCommand(0x800E, 0, 0);
    message.ZloadDeviceInfo(identity.get());
    const std::uint8_t every[6] { 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF };
    message.ZsetDeviceIDs(every);
    message.ZsetPortType(ZQuarvineMessage::udpPort);
    int size = 0;
    auto* bytes = message.ZgetBuffer(size);
    ZparseMACText(sourceMac, bytes + ZQuarvineMessage::sourceIDOffset);
    message.ZupdateMessageLengthAndCRC();
    const auto* frame = message.ZgetMessageBuffer(size);
    return { frame, frame + size };
}
} // namespace ZQuarvineServiceTest
