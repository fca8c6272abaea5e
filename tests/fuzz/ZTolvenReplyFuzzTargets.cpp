#include "ZTolvenReplyFuzzTargets.h"

#include "net/ZTolvenBinaryMessage.h"
#include "net/ZTolvenNumericMessage.h"
#include "net/ZTolvenStringMessage.h"
#include "services/ZTolvenDeviceRequests.h"

#include <memory>
#include <vector>

namespace ZFuzz
{
namespace
{
namespace Req = ZTolvenDeviceRequests;

/** What one input may give: a text read from it is never longer than twice its bytes (a byte that
    is not UTF-8 reads as a character of two). */
struct ReplyChecks
{
    std::size_t inputSize = 0;
    std::string finding;

    void text(const juce::String& value)
    {
        if (value.getNumBytesAsUTF8() > 2 * inputSize)
            finding = "a text longer than its input";
    }
};

constexpr Req::SettingRead settingReads[] = { Req::SettingRead::amplifier, Req::SettingRead::usb,
                                              Req::SettingRead::bluetooth, Req::SettingRead::resources,
                                              Req::SettingRead::configuration };
} // namespace

std::string ZrunTolvenReplyTarget(const std::uint8_t* data, std::size_t size)
{
    if (size < 3 || size > (1u << 20))
        return {};
    const int route = data[0] % 7;
    const int capacity = data[1] | (data[2] << 8);
    // An exact copy on the heap, so a read past the frame is caught.
    const std::vector<std::uint8_t> reply(data + 3, data + size);
    const auto* frame = reply.data();
    const int length = int(reply.size());
    ReplyChecks checks { size, {} };

    switch (route)
    {
        case 0:
        {
            auto info = std::make_unique<Req::PresetInfo>();
            info->clear();
            Req::ZreadPresetInfoReply(frame, length, *info);
            for (int slot = 0; slot < Req::numPresetSlots; ++slot)
            {
                const auto s = size_t(slot);
                if ((info->presence[s] == 0) != (info->size[s] != 0)
                    || (info->presence[s] != 0 && info->presence[s] != 255))
                    checks.finding = "a preset slot present without size or absent with one";
                if (info->name[s].getNumBytesAsUTF8() > 64 || info->hash[s].getNumBytesAsUTF8() > 64)
                    checks.finding = "a preset text longer than its field";
            }
            break;
        }
        case 1:
        {
            const auto read = settingReads[size_t(capacity % 5)];
            const auto rows = Req::ZgetSettingRows(read);
            std::vector<Req::ReadValue> values(rows.size());
            Req::ZfillSettingValues(rows, 1 + (capacity >> 8) % 2, frame, length, values);
            for (const auto& value : values)
                checks.text(value.text);
            break;
        }
        case 2:
        {
            int fileSize = 0;
            juce::String hash;
            Req::ZreadFileInfoReply(frame, length, fileSize, hash);
            checks.text(hash);
            break;
        }
        case 3:
        {
            juce::String clock;
            Req::ZreadClockReply(frame, length, clock);
            checks.text(clock);
            break;
        }
        case 4:
        case 5:
        {
            // The caller's buffer is exactly its capacity: a copy one byte over is the sanitizers'.
            std::vector<std::uint8_t> buffer(static_cast<size_t>(capacity));
            const bool exact = route == 5;
            const char* path = (capacity & 1) != 0 ? "/Dev/CurrentValue" : nullptr;
            const int copied = Req::ZcopyFirstValue(frame, length, path, buffer.data(), capacity, exact);
            if (copied > capacity || (exact && copied >= 0 && copied != capacity) || copied == 0)
                checks.finding = "a copy that does not fit the caller's capacity";
            break;
        }
        default:
        {
            const int kind = capacity % 3;
            Req::ZwalkReply(frame, length, kind,
                            [&](const Req::ReplySegment& segment)
                            {
                                if (segment.path.size() > reply.size() || segment.value.size() > 2 * reply.size())
                                    checks.finding = "a segment longer than its frame";
                                checks.text(segment.text());
                                segment.integer();
                            });
            break;
        }
    }
    return checks.finding;
}

void ZwriteTolvenReplySeeds(const juce::File& folder)
{
    using Segments = std::vector<std::pair<std::string, std::string>>;
    const auto write = [&](const juce::String& name, std::uint8_t route, int capacity, ZTolvenMessage&& message,
                           const Segments& segments)
    {
        const int command = ZTolvenMessage::okCommand;
        message.ZinitializeMessage(command);
        for (const auto& [path, value] : segments)
            message.ZaddSegment(command, juce::String(path), value.data(), int(value.size()));
        std::string bytes { char(route), char(capacity & 0xFF), char(capacity >> 8) };
        bytes.append(message.ZgetBuffer(), size_t(message.ZgetLength()));
        folder.getChildFile(name).replaceWithData(bytes.data(), bytes.size());
    };

    std::string records(160, '\0');
    records[1] = 5;
    records[5] = 0x40;
    records.replace(7, 7, "Evening");
    records.replace(39, 32, "0123456789abcdef0123456789abcdef");
    records[81] = char(199);
    records[85] = 1;
    write("presetinfo", 0, 0, ZTolvenBinaryMessage(), { { "/Dev/PresetInfo", records } });
    write("bluetooth1", 1, 2, ZTolvenNumericMessage(),
          { { "/CPU/BT/Enable", "1" }, { "/CPU/BT/Pairing", "0" }, { "/CPU/BT/ConnectionMode", " +3x" } });
    write("amplifier2", 1, 0x100, ZTolvenStringMessage(),
          { { "/CPU/FELDI-AMP/MicName", "Lectern" }, { "/CPU/FELDI-AMP/Ch4Name", "Bar;1" } });
    write("resources1", 1, 3, ZTolvenNumericMessage(),
          { { "/CPU/Temperature", "45.5" }, { "/CPU/ExtMem/Used/2", "99999999999" } });
    write("fileinfo", 2, 0, ZTolvenStringMessage(),
          { { "/CPU/File/Info/size", "123abc" }, { "/CPU/File/Info/hash", "902fbdd2b1df0c4f70b4a5d23525e932" } });
    write("clock", 3, 0, ZTolvenStringMessage(), { { "/Sys/Clock", "2026-12-15 23:59:58" } });
    std::string image(101, '\x0d');
    image[3] = 0;
    write("netlist-one-over", 4, 100, ZTolvenBinaryMessage(), { { "/Dev/Netlist", image } });
    write("currentvalue", 4, 65, ZTolvenBinaryMessage(), { { "/Dev/CurrentValue", std::string(40, '\0') } });
    write("filepiece", 5, 600, ZTolvenBinaryMessage(), { { "/root/fw.bin[0 600 600]", std::string(600, '\xfe') } });
    write("multiread", 6, 0, ZTolvenNumericMessage(), { { "/DSP/GAIN/3/1/0/0/2", "-7dB" }, { "/Dev/Mute", "" } });
}
} // namespace ZFuzz
