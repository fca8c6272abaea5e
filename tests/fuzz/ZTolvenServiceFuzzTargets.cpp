#include "ZTolvenServiceFuzzTargets.h"

#include "net/ZTolvenNumericMessage.h"
#include "net/ZTolvenStringMessage.h"
#include "services/ZTolvenService.h"

#include <cstring>
#include <memory>
#include <utility>
#include <vector>

namespace ZFuzz
{
namespace
{
/** Checks what reaches the listeners against the input it came from. */
class CheckingTolvenListener final : public ZTolvenDeviceServiceListener, public ZTolvenDSPServiceListener
{
public:
    explicit CheckingTolvenListener(std::size_t inputSize) : inputSize(inputSize) {}

    void ZDeviceHeartBeatReceived(juce::uint64 deviceId, bool& ignore, bool& unknownDevice,
                                  bool& requestDeviceInfo) override
    {
        ignore = false;
        unknownDevice = requestDeviceInfo = true;
        expectId(deviceId);
    }
    void ZDeviceDiscovered(juce::uint64 deviceId, const juce::String& model, const juce::String& address,
                           const juce::String& gateway, const juce::String& subnet, bool) override
    {
        expectId(deviceId);
        for (const auto* text : { &model, &address, &gateway, &subnet })
            expectText(*text);
    }
    void ZDeviceInfoRequestFailed(juce::uint64 deviceId, const juce::String&, const juce::String&, const juce::String&,
                                  bool) override
    {
        expectId(deviceId);
    }
    void ZDeviceStatusReceived(juce::uint64, int status) override
    {
        if (status < 0)
            finding = "a negative status word";
    }
    void ZDeviceLocalProgressUpdate(juce::uint64, bool, bool, const juce::String&, double) override {}
    void ZDeviceInfoReceived(juce::uint64 deviceId, const ZTolvenDeviceID::Ptr& identity, bool, bool) override
    {
        expectId(deviceId);
        if (identity == nullptr || juce::uint64(identity->ZgetDeviceID64()) != deviceId
            || identity->ZgetControlTCPPort() <= 0 || identity->ZgetControlTCPPort() > 65535
            || identity->ZgetUpdateTCPPort() <= 0 || identity->ZgetUpdateTCPPort() > 65535
            || identity->ZgetIPText() == "0.0.0.0")
            finding = "an identity without device id, address or ports";
        else
            expectText(identity->ZgetDeviceName());
    }
    void ZDeviceUdpTestResponse(juce::uint64 deviceId) override { expectId(deviceId); }
    void ZDeviceUpdateReceived(juce::uint64) override {}
    void ZDSPValueUpdated(juce::uint64, juce::uint64, const juce::String& value) override { expectText(value); }
    void ZgetSubscriptionList(juce::uint64, juce::StringArray& paths) override { paths.add("/Dev/Mute"); }

    std::string finding;

private:
    void expectId(juce::uint64 deviceId)
    {
        if (deviceId == 0 || deviceId >> 48 != 0)
            finding = "a device id that is no MAC";
    }
    void expectText(const juce::String& text)
    {
        // A byte that is not UTF-8 reads as one character of two bytes: never more than twice the input.
        if (text.getNumBytesAsUTF8() > 2 * inputSize)
            finding = "a text longer than its input";
    }

    std::size_t inputSize;
};
} // namespace

std::string ZrunTolvenServiceTarget(const std::uint8_t* data, std::size_t size)
{
    if (size < 1 || size > (1u << 16))
        return {};

    // An exact copy on the heap, so a read past the frame is caught.
    juce::MemoryBlock frame(data + 1, size - 1);
    const int length = int(frame.getSize());

    ZTolvenService service; // no transports: nothing leaves the process
    CheckingTolvenListener listener(size);
    service.ZaddDeviceServiceListener(&listener);
    service.ZaddDSPServiceListener(&listener);
    switch (data[0] % 4)
    {
        case 0:
        {
            bool flag = false;
            service.ZudpMessageHandler(frame, length, flag, "10.77.0.2", ZTolvenService::defaultUDPPort);
            break;
        }
        case 1:
        {
            ZTolvenStringMessage answer;
            if (answer.ZinterpretMessageBuffer(frame.getData(), length))
                service.zhandleDeviceInfoMessage(answer);
            break;
        }
        case 2:
            service.ZtolvenMessageHandler(0x001B2C400000ull, "10.77.0.2", ZTolvenService::keepAliveControlPort, frame,
                                          length);
            break;
        default:
            service.ZtolvenMessageHandler(0x001B2C400000ull, "10.77.0.2", 19151, frame, length);
            break;
    }
    service.ZremoveDeviceServiceListener(&listener);
    service.ZremoveDSPServiceListener(&listener);
    return listener.finding;
}

void ZwriteTolvenServiceSeeds(const juce::File& folder)
{
    using Segments = std::vector<std::pair<const char*, const char*>>;
    const auto write =
        [&](const juce::String& name, char route, ZTolvenMessage&& message, int command, const Segments& segments)
    {
        message.ZinitializeMessage(command);
        for (const auto& [path, value] : segments)
            message.ZaddSegment(command, juce::String(path), juce::String(value));
        std::string bytes(1, route);
        bytes.append(message.ZgetBuffer(), size_t(message.ZgetLength()));
        folder.getChildFile(name).replaceWithData(bytes.data(), bytes.size());
    };
    const Segments heartbeat { { "/Int/SrcMac", "00-1B-2C-40-00-00" },
                               { "/Int/DestMac", "00-00-00-00-00-00" },
                               { "/Sys/Ip", "10.77.0.2" },
                               { "/Sys/CtrlPort", "19150" },
                               { "/Sys/Status", "0" },
                               { "/Dev/Model", "ZT-4" },
                               { "/Sys/Gateway", "10.77.0.254" },
                               { "/Sys/Subnet", "255.255.255.0" },
                               { "/Sys/Dhcp", "0" } };
    write("heartbeat", 0, ZTolvenStringMessage(), ZTolvenMessage::heartBeatCommand, heartbeat);
    write("udptest", 0, ZTolvenStringMessage(), ZTolvenMessage::runCommand,
          { { "/Int/SrcMac", "00-1B-2C-40-00-00" },
            { "/Int/DestMac", "00-00-00-00-00-00" },
            { "/Int/UdpTestResp", "1" } });
    write("setethernet", 0, ZTolvenStringMessage(), ZTolvenMessage::setEthernetCommand,
          { { "/Int/SrcMac", "00-1B-2C-40-00-00" },
            { "/Int/DestMac", "00-00-00-00-00-00" },
            { "/Sys/Ip", "10.77.0.50" },
            { "/Sys/Gateway", "10.77.0.1" },
            { "/Sys/Subnet", "255.255.255.0" },
            { "/Sys/Dhcp", "0" } });

    // A DevInfo answer is an Ok frame whose values are texts.
    Segments info { { "/Int/SrcMac", "00-1B-2C-40-00-00" },
                    { "/Int/DestMac", "00-00-00-00-00-00" },
                    { "/Sys/Mac", "00-1B-2C-40-00-00" },
                    { "/Sys/Ip", "10.77.0.2" },
                    { "/Sys/DNSIp", "10.77.0.53" },
                    { "/Sys/TimeZone", "UTC+01:00" },
                    { "/Dev/Name", "Rack 0" },
                    { "/Sys/CtrlPort", "19150" },
                    { "/Sys/UpdatePort", "19151" },
                    { "/Sys/Dante1/Mac", "D1-1B-2C-40-00-00" },
                    { "/Dev/CardID/24", "124" },
                    { "/Dev/CardVersion/3", "v0.3" },
                    { "/Dev/CardID/Dante", "7" },
                    { "/Dev/SamplingRate", "1" },
                    { "/Dev/TarskRecovery", "1" } };
    write("devinfo", 1, ZTolvenStringMessage(), ZTolvenMessage::okCommand, info);
    write("keepalive", 2, ZTolvenNumericMessage(), ZTolvenMessage::keepAliveCommand,
          { { "/Sys/Status", "32" }, { "/Sys/UpdatePort", "19151" } });
    write("update", 3, ZTolvenNumericMessage(), ZTolvenMessage::updateCommand,
          { { "/Dev/Mute", "1" }, { "/CPU/Input/SP/1", "" } });
    write("updatestr", 3, ZTolvenStringMessage(), ZTolvenMessage::updateStrCommand,
          { { "/CPU/Logic/ControlIn/1", "on;off" } });
}
} // namespace ZFuzz
