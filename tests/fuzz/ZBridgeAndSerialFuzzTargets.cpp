#include "ZBridgeAndSerialFuzzTargets.h"

#include "app/ZAddressUtilities.h"
#include "dspdata/ZDSP3rdPartyParameterID.h"
#include "net/ZSerialPortInputStream.h"
#include "services/Z3rdPartyService.h"
#include "services/ZIP232ConfigRecord.h"
#include "services/ZIP232ReplyRecord.h"
#include "services/ZIP232Service.h"

#include <cstring>
#include <memory>
#include <vector>

namespace ZFuzz
{
namespace
{
juce::String bridgeAttributes(const ZDeviceID& identity)
{
    juce::MemoryOutputStream out;
    identity.ZwriteXMLAttributes(out);
    return out.toString();
}

/** Checks every identity against its event and its XML round trip. */
class CheckingIP232Listener final : public ZIP232DeviceServiceListener
{
public:
    void ZDeviceInfoReceived(juce::uint64 deviceId, const ZIP232DeviceID::Ptr& identity, bool) override
    {
        if (identity == nullptr || juce::uint64(identity->ZgetDeviceID64()) != deviceId || deviceId >> 48 != 0)
        {
            finding = "an identity of another device than its event";
            return;
        }
        const auto attributes = bridgeAttributes(*identity);
        const auto element =
            juce::XmlDocument::parse(juce::String("<") + identity->ZgetXMLElementName() + attributes + "/>");
        if (element == nullptr)
        {
            finding = "a bridge identity writes XML that does not parse";
            return;
        }
        ZIP232DeviceID back;
        back.ZloadXML(*element);
        if (bridgeAttributes(back) != attributes)
            finding = "a bridge identity changes through XML";
        ++calls;
    }

    std::string finding;
    int calls = 0;
};

/** The 3rd-party parameters of the fuzz runs: the forms the devices use (hexadecimal bytes with a
    start byte, an end byte and a checksum; text lines ending in CR; base-96 digits with the kind-3
    checksum). */
std::vector<std::unique_ptr<ZDSP3rdPartyParameterID>> thirdPartyFuzzParameters()
{
    std::vector<std::unique_ptr<ZDSP3rdPartyParameterID>> all;
    bool changed = false;

    auto binary = std::make_unique<ZDSP3rdPartyParameterID>();
    binary->ZsetReadEnable(true, changed);
    binary->ZsetStringFormat(1, changed);
    binary->ZsetValueFormat(3, changed);
    binary->ZsetStartType(1, changed);
    binary->ZsetStartRaw(0x02, changed);
    binary->ZsetEndType(4, changed);
    binary->ZsetEndRaw(0x03, changed);
    binary->ZsetCheckSum(1, changed);
    binary->ZsetCheckSumStart(2, changed);
    binary->ZsetReadRaw("00 11", changed);
    binary->ZsetReadResultRaw("00 11 00 00", changed);
    binary->ZsetReadResultValueStart(4, changed);
    all.push_back(std::move(binary));

    auto text = std::make_unique<ZDSP3rdPartyParameterID>();
    text->ZsetReadEnable(true, changed);
    text->ZsetEndType(1, changed);
    text->ZsetReadRaw("VOL?", changed);
    text->ZsetReadResultRaw("VOL=0000", changed);
    text->ZsetValueFormat(1, changed);
    text->ZsetReadResultValueStart(5, changed);
    all.push_back(std::move(text));

    auto base96 = std::make_unique<ZDSP3rdPartyParameterID>();
    base96->ZsetReadEnable(true, changed);
    base96->ZsetEndType(3, changed);
    base96->ZsetReadRaw("G", changed);
    base96->ZsetReadResultRaw("G    ", changed);
    base96->ZsetValueFormat(5, changed);
    base96->ZsetReadResultValueStart(2, changed);
    base96->ZsetCheckSum(3, changed);
    all.push_back(std::move(base96));

    auto noResult = std::make_unique<ZDSP3rdPartyParameterID>();
    noResult->ZsetReadRaw("PING", changed);
    all.push_back(std::move(noResult));
    return all;
}

class CheckingThirdPartyListener final : public Z3rdPartyDSPServiceListener
{
public:
    void ZDSP3rdPartyDataUpdated(ZDSP3rdPartyParameterID*, const juce::MemoryBlock& reply) override
    {
        if (expected == nullptr || reply != *expected)
            finding = "a listener got other bytes than the reply";
        ++calls;
    }

    const juce::MemoryBlock* expected = nullptr;
    std::string finding;
    int calls = 0;
};

void writeFuzzSeed(const juce::File& folder, const juce::String& name, const void* data, std::size_t size)
{
    folder.getChildFile(name).replaceWithData(data, size);
}
} // namespace

//==============================================================================
std::string ZrunIP232ReplyTarget(const std::uint8_t* data, std::size_t size)
{
    ZIP232Service service; // no transports: only the handler runs
    CheckingIP232Listener listener;
    service.ZaddDeviceServiceListener(&listener);

    const ZIP232ReplyRecord record;
    const juce::MemoryBlock message(data, size);
    juce::String sender = "10.77.0.2";
    if (size >= std::size_t(ZIP232ReplyRecord::size) && data[0] % 2 == 0)
        sender = record.ZgetNetworkBlock().ZreadBridgeIPText(data);
    bool flag = false;
    service.ZudpMessageHandler(message, int(size), flag, sender, 1500);
    // A length the server reports beyond the bytes it handed over reads none of them.
    service.ZudpMessageHandler(juce::MemoryBlock(data, std::min<std::size_t>(size, 20)), int(size), flag, sender, 1500);
    service.ZremoveDeviceServiceListener(&listener);
    if (! listener.finding.empty())
        return listener.finding;

    // The record views on their own: what a reply gives, a configuration and a reply write back.
    ZIP232DeviceID identity;
    if (record.ZstoreToDeviceID(identity, data, int(size)))
    {
        std::array<std::uint8_t, ZIP232ReplyRecord::size> reply {};
        record.ZloadFromDeviceID(identity, reply);
        if (std::memcmp(reply.data(), data, 6) != 0)
            return "a reply written back carries another MAC";
        std::array<std::uint8_t, ZIP232ConfigRecord::size> config {};
        ZIP232ConfigRecord().ZloadFromDeviceID(identity, config);
        if (std::memcmp(config.data() + ZIP232ConfigRecord::blockOffset, reply.data() + ZIP232ReplyRecord::blockOffset,
                        ZIP232NetworkBlock::size)
            != 0)
            return "the two records write one identity's network block differently";
    }
    return {};
}

std::string ZrunThirdPartyReplyTarget(const std::uint8_t* data, std::size_t size)
{
    static const auto parameters = thirdPartyFuzzParameters();
    Z3rdPartyService service; // no clients: only the read path runs
    if (size == 0)
        return {};
    auto& parameter = *parameters[data[0] % parameters.size()];

    juce::MemoryBlock prepared;
    int expected = 0;
    bool useEndByte = false;
    juce::uint8 endByte = 0;
    if (! parameter.ZprepareReplyBuffer(prepared, expected, useEndByte, endByte))
        return {};
    // As the TCP client fills it: at most the capacity, ending early at the end byte.
    std::vector<std::uint8_t> buffer(std::size_t(std::max(expected, 0)));
    std::size_t received = 0;
    for (std::size_t i = 1; i < size && received < buffer.size(); ++i)
    {
        buffer[received++] = data[i];
        if (useEndByte && data[i] == endByte)
            break;
    }
    const juce::MemoryBlock reply(buffer.data(), received);

    CheckingThirdPartyListener listener;
    listener.expected = &reply;
    service.ZaddDSPServiceListener(&listener);
    juce::int32 value = 0;
    const bool taken = service.ZtakeReadReply(parameter, reply, value, true);
    service.ZremoveDSPServiceListener(&listener);
    if (! listener.finding.empty())
        return listener.finding;
    if (listener.calls != (taken ? 1 : 0))
        return "listeners told about a reply without a value";
    return {};
}

std::string ZrunSerialLineTarget(const std::uint8_t* data, std::size_t size)
{
    constexpr std::size_t limit = 64;
    ZSerialPortInputStream stream(nullptr);
    stream.ZsetUnreadLimit(limit);
    std::size_t at = 0;
    char taken[256];
    while (at < size)
    {
        const auto control = data[at++];
        const auto chunk = std::min<std::size_t>(control & 0x3F, size - at);
        stream.ZtakeReceivedBytes(data + at, int(chunk));
        at += chunk;
        if (stream.getTotalLength() > juce::int64(limit))
            return "the stream holds more than its unread limit";
        switch (control >> 6)
        {
            case 1:
            {
                const int asked = int(control & 0x3F);
                const int got = stream.read(taken, asked);
                if (got < 0 || got > asked)
                    return "a read answered more than it was asked";
                break;
            }
            case 2:
                if (stream.readNextLine().length() > int(limit))
                    return "a line longer than the bytes held";
                break;
            default:
                break;
        }
    }
    while (! stream.isExhausted())
        stream.readNextLine();
    return {};
}

//==============================================================================
void ZwriteIP232ReplySeeds(const juce::File& folder)
{
    ZIP232DeviceID bridge;
    std::uint8_t mac[6] {}, address[4] {}, mask[4] {};
    ZparseMACText("00-1E-C0-00-00-07", mac);
    ZparseIPText("10.77.0.2", address);
    ZparseIPText("255.255.255.0", mask);
    bridge.ZsetMacAddress(mac);
    bridge.ZsetIPAddress(address);
    bridge.ZsetSubnetMask(mask);
    bridge.ZsetFirmwareVersionByte(0x21);
    std::array<std::uint8_t, ZIP232ReplyRecord::size> reply {};
    ZIP232ReplyRecord().ZloadFromDeviceID(bridge, reply);
    writeFuzzSeed(folder, "reply", reply.data(), reply.size());
    writeFuzzSeed(folder, "short", reply.data(), reply.size() - 1);
    std::array<std::uint8_t, ZIP232ConfigRecord::size> config {};
    ZIP232ConfigRecord().ZloadFromDeviceID(bridge, config);
    writeFuzzSeed(folder, "configuration", config.data(), config.size());
    writeFuzzSeed(folder, "discovery", ZIP232Service::fixedText, std::size_t(ZIP232Service::discoveryBytes));
}

void ZwriteThirdPartyReplySeeds(const juce::File& folder)
{
    const auto parameters = thirdPartyFuzzParameters();
    for (std::size_t i = 0; i < parameters.size(); ++i)
    {
        juce::MemoryBlock seed;
        const auto index = std::uint8_t(i);
        seed.append(&index, 1);
        seed.append(parameters[i]->ZgetReadResultBytes().getData(), parameters[i]->ZgetReadResultBytes().getSize());
        writeFuzzSeed(folder, "parameter" + juce::String(int(i)), seed.getData(), seed.getSize());
    }
}

void ZwriteSerialLineSeeds(const juce::File& folder)
{
    const std::uint8_t lines[] { 0x05, 'a', 'b', 'c', '\r', '\n', 0x80, 0x43, 'x', 'y', 'z', 0x7F };
    writeFuzzSeed(folder, "lines", lines, sizeof(lines));
    std::vector<std::uint8_t> flood;
    for (int i = 0; i < 8; ++i)
    {
        flood.push_back(0x3F);
        for (int j = 0; j < 0x3F; ++j)
            flood.push_back(std::uint8_t('0' + j % 10));
    }
    writeFuzzSeed(folder, "flood", flood.data(), flood.size());
}
} // namespace ZFuzz
