#include "ZQuarvineServiceFuzzTargets.h"

#include "app/ZAddressUtilities.h"
#include "services/ZQuarvineCPUDataLoadMessage.h"
#include "services/ZQuarvineCPUDeviceInfoMessage.h"
#include "services/ZQuarvineService.h"
#include "services/ZQuarvineTestFrames.h" // tests/services

#include <algorithm>
#include <cstring>
#include <vector>

namespace ZFuzz
{
namespace
{
/** Checks what reaches the listener against the frame it came from. */
class CheckingQuarvineListener final : public ZQuarvineDeviceServiceListener
{
public:
    void ZDeviceHeartBeatReceived(juce::uint64 deviceId, std::uint16_t) override { expectId(deviceId); }
    void ZDeviceLocalProgressUpdate(juce::uint64, bool, bool, const juce::String&, double) override
    {
        finding = "progress without a sequence";
    }
    void ZDeviceInfoReceived(juce::uint64 deviceId, const ZQuarvineDeviceID::Ptr& identity, bool) override
    {
        expectId(deviceId);
        if (identity == nullptr || juce::uint64(identity->ZgetDeviceID64()) != deviceId)
            finding = "an identity of another device than its event";
    }
    void ZDeviceDataChanged(juce::uint64 deviceId) override { expectId(deviceId); }
    void ZDeviceRecheckRequested(juce::uint64 deviceId) override { expectId(deviceId); }
    void ZPanelConfigReceived(juce::uint64) override { finding = "a device-mode event"; }
    void ZPanelFirmwareReceived(juce::uint64) override { finding = "a device-mode event"; }
    void ZDeviceIdentifyRequested(bool) override { finding = "a device-mode event"; }
    void ZDeviceUDPTestResponseReceived(juce::uint64 deviceId) override { expectId(deviceId); }

    std::string finding;

private:
    void expectId(juce::uint64 deviceId)
    {
        if (deviceId >> 48 != 0)
            finding = "a device id that is no MAC";
    }
};

/** The segment a read asks for in the fuzz runs: the third of 2500 bytes in 1024-byte segments. */
constexpr std::uint16_t fuzzReadSegment = 2, fuzzReadLength = 452;
constexpr std::uint32_t fuzzReadTotal = 2500;

/** The received bytes laid into the reply's own buffer, as the TCP client writes them. */
int receiveInto(ZQuarvineMessage& reply, const std::uint8_t* bytes, std::size_t count)
{
    int size = 0;
    auto* buffer = reply.ZgetBuffer(size);
    const int received = int(std::min<std::size_t>(count, std::size_t(size)));
    if (buffer != nullptr && received > 0)
        std::memcpy(buffer, bytes, std::size_t(received));
    return received;
}
} // namespace

std::string ZrunQuarvineServiceTarget(const std::uint8_t* data, std::size_t size)
{
    if (size < 1 || size > (1u << 16))
        return {};
    // An exact copy on the heap, so a read past the frame is caught.
    juce::MemoryBlock frame(data + 1, size - 1);
    const int length = int(frame.getSize());
    const auto* bytes = static_cast<const std::uint8_t*>(frame.getData());

    ZQuarvineService service; // no transports: nothing leaves the process
    CheckingQuarvineListener listener;
    service.ZaddDeviceServiceListener(&listener);
    switch (data[0] % 3)
    {
        case 0:
        {
            bool flag = false;
            service.ZudpMessageHandler(frame, length, flag, "10.77.0.2", ZQuarvineService::defaultUDPPorts[0]);
            break;
        }
        case 1:
        {
            ZQuarvineCPUDeviceInfoMessage reply;
            std::uint16_t offset = 0;
            reply.ZinitializeMessage(offset, nullptr, 0);
            std::uint16_t shown = 0;
            if (ZQuarvineService::ZcheckReply(reply, receiveInto(reply, bytes, std::size_t(length)), true, shown)
                == ZQuarvineService::ReplyCheck::ok)
            {
                ZQuarvineDeviceID::Ptr identity(new ZQuarvineDeviceID());
                reply.ZreadDeviceInfo(identity.get());
            }
            break;
        }
        default:
        {
            ZQuarvineCPUNetlistLoadMessage reply;
            std::uint16_t offset = 0;
            reply.ZinitializeMessage(offset, nullptr, 0);
            reply.ZsetupFullMessageSize(fuzzReadTotal);
            std::uint16_t shown = 0;
            const int received = receiveInto(reply, bytes, std::size_t(length));
            if (ZQuarvineService::ZcheckReply(reply, received, true, shown) != ZQuarvineService::ReplyCheck::ok)
                break;
            // Exactly the bytes asked for: a copy past them is caught.
            std::vector<std::uint8_t> destination(fuzzReadLength);
            if (ZQuarvineService::ZtakeReadSegment(reply, fuzzReadSegment, fuzzReadLength, destination.data()))
            {
                const int at = 25;
                if (received < at + fuzzReadLength
                    || ZQuarvineMessage::ZgetCPUPayloadSequence(bytes, std::uint16_t(received - 2)) != fuzzReadSegment
                    || std::memcmp(destination.data(), bytes + at, fuzzReadLength) != 0)
                    listener.finding = "a segment taken that the reply does not carry";
            }
            break;
        }
    }
    service.ZremoveDeviceServiceListener(&listener);
    return listener.finding;
}

void ZwriteQuarvineServiceSeeds(const juce::File& folder)
{
    const auto write = [&](const juce::String& name, char route, ZQuarvineMessage& message, std::uint8_t portType)
    {
        const auto written = std::string(1, route) + ZquarvineSeedFrame(message, portType);
        folder.getChildFile(name).replaceWithData(written.data(), written.size());
    };
    const auto command = [&](const juce::String& name, char route, std::uint16_t word, std::uint16_t sequence)
    {
        ZQuarvineCPUCommandMessage message;
        std::uint16_t offset = 0;
        message.ZinitializeMessage(offset, nullptr, 0);
        message.ZloadCommand(word, 0, sequence);
        write(name, route, message, ZQuarvineMessage::udpPort);
    };
    command("heartbeat", 0, 0x8000, 0x0104);
    command("datachanged", 0, 0x8002, 0);
    command("recheck", 0, 0x8035, 0);
    command("udptestanswer", 0, 0x8037, 0);
    command("inforequest", 0, 0x000E, 0);
    command("commandreply", 1, 0x8049, 0);

    ZQuarvineDeviceID::Ptr identity(new ZQuarvineDeviceID());
    std::uint8_t mac[6] {}, address[4] {};
    ZparseMACText("00-1C-3D-50-00-00", mac);
    ZparseIPText("10.77.0.2", address);
    identity->ZsetMacAddress(mac);
    identity->ZsetIPAddress(address);
    identity->ZsetDeviceName("Quarvine 0");
    identity->ZsetDevicePassword("pw00000");
    for (const char route : { '\0', '\1' })
    {
        ZQuarvineCPUDeviceInfoMessage info;
        std::uint16_t offset = 0;
        info.ZinitializeMessage(offset, nullptr, 0);
        info.ZloadCommand(0x800E, 0, 0);
        info.ZloadDeviceInfo(identity.get());
        write(route == 0 ? "deviceinfo" : "deviceinforeply", route, info,
              route == 0 ? ZQuarvineMessage::udpPort : ZQuarvineMessage::tcpPort);
    }

    ZQuarvineCPUNetlistLoadMessage segment;
    std::uint16_t offset = 0;
    segment.ZinitializeMessage(offset, nullptr, 0);
    segment.ZloadCommand(0x8015, 0, fuzzReadSegment);
    std::vector<std::uint8_t> data(fuzzReadLength, 0x5A);
    segment.ZreadDataSegment(fuzzReadSegment, data.data(), fuzzReadLength);
    write("readsegment", 2, segment, ZQuarvineMessage::tcpPort);
}
} // namespace ZFuzz
