#include "ZQuarvineServiceTestSupport.h"

#include "app/ZAddressUtilities.h"
#include "dspdata/ZDSPZanvorParameterID.h"
#include "net/ZTestUDPPeer.h"
#include "services/ZQuarvineCPUDeviceInfoMessage.h"
#include "services/ZQuarvineFields.h"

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
void RecordingDSPListener::ZDSPQuarvineDataUpdated(juce::uint64 deviceId, const ZDSPZanvorParameterID* parameter,
                                                   juce::int32 value)
{
    std::string text = "-";
    if (parameter != nullptr)
    {
        text =
            quarvineParameterText(parameter->ZgetModuleName(), parameter->ZgetModuleType(), parameter->ZgetModuleID(),
                                  parameter->ZgetChannelID(), parameter->ZgetAuxID(), parameter->ZgetParamID());
        auto fresh =
            makeQuarvineParameter(parameter->ZgetModuleName(), parameter->ZgetModuleType(), parameter->ZgetModuleID(),
                                  parameter->ZgetChannelID(), parameter->ZgetAuxID(), parameter->ZgetParamID());
        auto* mutableParameter = const_cast<ZDSPZanvorParameterID*>(parameter);
        if (mutableParameter->ZgetParamKey() != fresh->ZgetParamKey())
            text = "stalekey";
    }
    const std::lock_guard<std::mutex> guard(lock);
    recorded.push_back("value " + quarvineIdText(deviceId) + " " + text + " " + std::to_string(value));
}

void RecordingDSPListener::ZhasDSPParameters(juce::uint64 deviceId, bool& has)
{
    const std::lock_guard<std::mutex> guard(lock);
    has = keptDevices.count(deviceId) != 0;
}

std::vector<std::string> RecordingDSPListener::events() const
{
    const std::lock_guard<std::mutex> guard(lock);
    return recorded;
}

bool RecordingDSPListener::waitFor(size_t count, int timeoutMs) const
{
    return ZwaitFor([&] { return events().size() >= count; }, timeoutMs);
}

void RecordingDSPListener::clear()
{
    const std::lock_guard<std::mutex> guard(lock);
    recorded.clear();
}

void RecordingDSPListener::keep(juce::uint64 deviceId)
{
    const std::lock_guard<std::mutex> guard(lock);
    keptDevices.insert(deviceId);
}

std::unique_ptr<ZDSPZanvorParameterID> makeQuarvineParameter(const juce::String& name, int type, int module,
                                                             int channel, int aux, int parameter)
{
    auto identity = std::make_unique<ZDSPZanvorParameterID>();
    identity->ZsetModuleName(name);
    identity->ZsetModuleType(juce::uint8(type));
    identity->ZsetModuleID(juce::uint16(module));
    identity->ZsetChannelID(juce::uint8(channel));
    identity->ZsetAuxID(juce::uint8(aux));
    identity->ZsetParamID(juce::uint8(parameter));
    identity->ZupdateParamKey();
    return identity;
}

std::string quarvineParameterText(const juce::String& name, int type, int module, int channel, int aux, int parameter)
{
    return name.toStdString() + "/" + std::to_string(type) + "/" + std::to_string(module) + "/"
        + std::to_string(channel) + "/" + std::to_string(aux) + "/" + std::to_string(parameter);
}

std::vector<std::uint8_t> quarvineMultiWriteFrame(const std::string& sourceMac, int carried, int declared)
{
    // Built byte by byte: the program's builder never declares more than it carries.
    const int length = 18 + 2 + 18 * carried;
    std::vector<std::uint8_t> frame(size_t(length + 2));
    frame[0] = ZQuarvineMessage::startByte;
    ZQuarvineFields::ZwriteUInt16(frame.data() + 1, std::uint16_t(length));
    frame[4] = ZQuarvineMessage::udpPort;
    ZparseMACText(sourceMac, frame.data() + ZQuarvineMessage::sourceIDOffset);
    std::fill(frame.begin() + ZQuarvineMessage::destinationIDOffset, frame.begin() + 17, std::uint8_t(0xFF));
    frame[17] = ZQuarvineMessage::dspMultiPayload;
    ZQuarvineFields::ZwriteUInt16(frame.data() + 19, std::uint16_t(declared));
    for (int i = 0; i < carried; ++i)
    {
        auto* record = frame.data() + 21 + 18 * i;
        record[0] = 'P';
        record[8] = 1;
        ZQuarvineFields::ZwriteUInt16(record + 9, std::uint16_t(i));
        record[13] = std::uint8_t(i);
        ZQuarvineFields::ZwriteUInt32(record + 14, std::uint32_t(-1000 - i));
    }
    frame[size_t(length + 1)] = ZQuarvineMessage::endByte;
    unsigned sum = 0;
    for (int i = 1; i <= length; ++i)
        sum += i == 3 ? 0u : frame[size_t(i)];
    frame[3] = std::uint8_t(sum);
    return frame;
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

QuarvineFixture::QuarvineFixture(const ZNetworkTiming& t, bool withHandTicks)
    : timing(t), own(ZNetworkTest::identityAt<ZQuarvineDeviceID>(quarvineOwnMac, ZNetworkTest::programAddress))
{
    if (withHandTicks)
        handTicks.emplace();
    ZsetLogThreshold(ZLOG_WARNING); // the busy lines; the capture puts the threshold back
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
