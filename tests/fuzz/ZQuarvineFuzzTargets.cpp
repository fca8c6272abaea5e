#include "ZQuarvineFuzzTargets.h"

#include "physical/ZQuarvineDeviceID.h"
#include "services/ZQuarvineTestFrames.h" // tests/services

#include <algorithm>
#include <array>
#include <memory>
#include <vector>

namespace
{
/** Reads everything the message's class offers; empty when what came back stays inside the bytes. */
std::string readQuarvineMessage(ZQuarvineMessage& message, const std::uint8_t* begin, const std::uint8_t* end)
{
    const auto inside = [begin, end](const std::uint8_t* at, std::size_t n)
    { return at == nullptr ? n == 0 : at >= begin && at <= end && std::size_t(end - at) >= n; };

    message.ZvalidateMessageCRC();
    message.ZcalculateExtendedCRC();
    if (auto* cpu = dynamic_cast<ZQuarvineCPUMessage*>(&message))
    {
        std::uint16_t command = 0, preset = 0, sequence = 0;
        cpu->ZreadCommand(command, preset, sequence);
        cpu->ZreadPresetNumber();
        cpu->ZreadPayloadNubmer();
    }
    if (auto* info = dynamic_cast<ZQuarvineCPUDeviceInfoMessage*>(&message))
    {
        ZQuarvineDeviceID::Ptr identity(new ZQuarvineDeviceID());
        info->ZreadDeviceInfo(identity.get());
    }
    if (auto* parvel = dynamic_cast<ZQuarvineCPUDeviceParvelInfoMessage*>(&message))
    {
        bool timeServer = false;
        juce::String zone;
        std::uint8_t dns[4] {};
        std::array<juce::String, ZQuarvineCPUDeviceParvelInfoPayload::numFurtherTexts> texts;
        parvel->ZreadTimeZone(timeServer, zone);
        parvel->ZreadDNSIP(dns);
        parvel->ZreadParvelTexts(texts);
    }
    juce::String text;
    std::uint32_t size = 0;
    std::uint8_t byte = 0;
    if (auto* rtc = dynamic_cast<ZQuarvineCPURTCMessage*>(&message))
        rtc->ZreadRTC(text);
    if (auto* name = dynamic_cast<ZQuarvineCPUDeviceNameMessage*>(&message))
        name->ZreadDeviceName(text);
    if (auto* action = dynamic_cast<ZQuarvineCPUActionMessage*>(&message))
        action->ZreadAction(byte);
    if (auto* netlist = dynamic_cast<ZQuarvineCPUNetlistInfoMessage*>(&message))
        netlist->ZreadNetlistInfo(size, text);
    if (auto* schematic = dynamic_cast<ZQuarvineCPUSchematicInfoMessage*>(&message))
        schematic->ZreadSchematicInfo(size, text);
    if (auto* file = dynamic_cast<ZQuarvineCPUFileInfoMessage*>(&message))
        file->ZreadFileInfo(size, text);
    if (auto* presets = dynamic_cast<ZQuarvineCPUPresetInfoMultiResponseMessage*>(&message))
    {
        std::vector<std::uint8_t> states(70);
        std::vector<juce::String> texts(70), hashes(70);
        presets->ZreadPresetInfo(61, states, texts, hashes);
    }
    if (auto* pcData = dynamic_cast<ZQuarvineCPUPCDataLoadMessage*>(&message))
    {
        const std::uint8_t* data = nullptr;
        std::uint32_t n = 0;
        if (pcData->ZgetDataSizeAndBufferFromMessage(text, data, n) && ! inside(data, n))
            return "PC data described past the received bytes";
    }
    if (auto* segment = dynamic_cast<ZQuarvineCPUDataLoadMessage*>(&message))
    {
        const auto* payload = segment->ZgetDataLoadPayload();
        const std::uint16_t capacity = payload != nullptr ? payload->ZgetCapacity() : 0;
        const std::uint8_t* data = nullptr;
        std::uint16_t sequence = 0, n = 0;
        if (segment->ZgetDataSegmentSizeAndBufferFromMessage(sequence, data, n) && ! inside(data, n))
            return "a data segment described past the received bytes";
        // A transfer of a small total and one without end: the second calls for full segments.
        for (const std::uint32_t total : { 1300u, 0xFFFFFFFFu })
        {
            segment->ZsetupFullMessageSize(total);
            std::vector<std::uint8_t> copy(capacity);
            if (segment->ZreadDataSegment(sequence, copy, n) && n > capacity)
                return "a data segment larger than the capacity";
        }
    }
    return {};
}
} // namespace

namespace ZFuzz
{
std::string ZrunQuarvineFrameTarget(const std::uint8_t* input, std::size_t inputSize)
{
    const auto size = std::min<std::size_t>(inputSize, std::size_t(1) << 20);
    // Exactly the bytes, on the heap, so that a read one past them is seen.
    const auto exactCopy = [input, size]
    {
        auto bytes = std::make_unique<std::uint8_t[]>(std::max<std::size_t>(size, 1));
        std::copy(input, input + size, bytes.get());
        return bytes;
    };

    // The readers are told the L of a complete frame: the bytes handed in hold L + 2.
    {
        const auto bytes = exactCopy();
        std::vector<std::uint16_t> lengths;
        if (size >= 2)
            lengths.push_back(std::uint16_t(std::min<std::size_t>(size - 2, 0xFFFF)));
        if (size >= 3)
        {
            const auto declared = std::uint16_t((input[1] << 8) | input[2]);
            if (std::size_t(declared) + 2 <= size)
                lengths.push_back(declared);
        }
        for (const auto length : lengths)
        {
            ZQuarvineMessage::ZgetCPUCommand(bytes.get(), length);
            ZQuarvineMessage::ZgetCPUPresetNumber(bytes.get(), length);
            ZQuarvineMessage::ZgetCPUPayloadSequence(bytes.get(), length);
            ZQuarvineMessage::ZgetResultCode(bytes.get(), length);
            ZQuarvineMessage::ZgetPayloadType(bytes.get(), length);
            ZQuarvineMessage::ZgetDeviceID(bytes.get(), length);
            ZQuarvineMessage::ZisOwnMessage(bytes.get(), length);
        }
    }

    for (const auto& entry : ZquarvineTestClasses())
    {
        const auto bytes = exactCopy();
        auto message = entry.make();
        std::uint16_t offset = 0;
        if (! message->ZinitializeMessage(offset, bytes.get(), int(size)))
            continue;
        const bool blank = size >= 3 && input[0] == 0 && input[1] == 0 && input[2] == 0;
        const auto length = message->ZreadMessageLength();
        const std::uint64_t frameLength = length == ZQuarvineMessage::extendedMarker
            ? std::uint64_t(message->ZreadExtendedMessageLength())
            : std::uint64_t(length);
        if (! blank && frameLength + 2 > size)
            return std::string(entry.name) + " took a frame longer than the bytes received";
        auto broken = readQuarvineMessage(*message, bytes.get(), bytes.get() + size);
        if (! broken.empty())
            return std::string(entry.name) + ": " + broken;
    }
    return {};
}

void ZwriteQuarvineFrameSeeds(const juce::File& folder)
{
    const auto write = [&folder](const char* name, const ZQuarvineMessage& message)
    {
        const auto bytes = ZquarvineSentBytes(message);
        folder.getChildFile(name).replaceWithData(bytes.data(), bytes.size());
    };
    for (const auto& entry : ZquarvineTestClasses())
    {
        if (entry.bufferSize == 0xFFFF)
            continue;
        auto message = entry.make();
        std::uint16_t offset = 0;
        message->ZinitializeMessage(offset, nullptr, 0);
        if (auto* cpu = dynamic_cast<ZQuarvineCPUMessage*>(message.get()))
            cpu->ZloadCommand(0x8011, 2, 1);
        if (auto* segment = dynamic_cast<ZQuarvineCPUDataLoadMessage*>(message.get()))
        {
            const std::vector<std::uint8_t> data(300, 0xA5);
            segment->ZreadDataSegment(1, data.data(), std::uint16_t(std::min<int>(300, entry.bufferSize - 26)));
        }
        if (auto* info = dynamic_cast<ZQuarvineCPUDeviceInfoMessage*>(message.get()))
        {
            ZQuarvineDeviceID::Ptr identity(new ZQuarvineDeviceID());
            const std::uint8_t mac[6] = { 0x00, 0x1B, 0x2C, 0x3D, 0x4E, 0x5F };
            identity->ZsetMacAddress(mac);
            identity->ZsetDeviceName("Seed device");
            identity->ZsetFirmwareUpgrade(true);
            info->ZloadDeviceInfo(identity.get());
        }
        if (auto* presets = dynamic_cast<ZQuarvineCPUPresetInfoMultiRequestMessage*>(message.get()))
            presets->ZloadMultiCommand(61);
        message->ZupdateMessageLengthAndCRC();
        write(entry.name, *message);
    }

    std::vector<std::uint8_t> buffer(62 + 200, 0);
    ZQuarvineCPUPCDataLoadMessage pcData;
    std::uint16_t offset = 0;
    pcData.ZinitializeMessage(offset, buffer.data(), int(buffer.size()));
    const std::vector<std::uint8_t> data(200, 0x3C);
    pcData.ZloadCommand(0x8200, 0, 0);
    pcData.ZloadData("seed.bin", data.data(), std::uint32_t(data.size()));
    pcData.ZupdateExtendedMessageLengthAndCRC();
    write("ZQuarvineCPUPCDataLoadMessage", pcData);
}
} // namespace ZFuzz
