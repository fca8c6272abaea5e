#include "services/ZTolvenDeviceRequests.h"

#include "app/ZNumberReading.h"
#include "app/ZTextUtilities.h"
#include "net/ZTolvenBinaryMessage.h"
#include "net/ZTolvenNumericMessage.h"
#include "net/ZTolvenStringMessage.h"

#include <cstring>
#include <limits>
#include <memory>
#include <utility>

namespace ZTolvenDeviceRequests
{
namespace
{
using F = ReadForm;

constexpr SettingRow amplifierRows[] = {
    { "/CPU/FELDI-AMP/InStatus", F::integer, 1 },     { "/CPU/FELDI-AMP/Out1Status", F::integer, 1 },
    { "/CPU/FELDI-AMP/Out2Status", F::integer, 1 },   { "/CPU/FELDI-AMP/Out3Status", F::integer, 1 },
    { "/CPU/FELDI-AMP/Out4Status", F::integer, 1 },   { "/CPU/FELDI-AMP/Out1Config", F::integer, 1 },
    { "/CPU/FELDI-AMP/Out2Config", F::integer, 1 },   { "/CPU/FELDI-AMP/Out3Config", F::integer, 1 },
    { "/CPU/FELDI-AMP/Out4Config", F::integer, 1 },   { "/CPU/FELDI-AMP/Ch1Test", F::integer, 1 },
    { "/CPU/FELDI-AMP/Ch2Test", F::integer, 1 },      { "/CPU/FELDI-AMP/Ch3Test", F::integer, 1 },
    { "/CPU/FELDI-AMP/Ch4Test", F::integer, 1 },      { "/CPU/FELDI-AMP/TestTone", F::integer, 1 },
    { "/CPU/FELDI-AMP/TestVol", F::integer, 1 },      { "/CPU/FELDI-AMP/StartTest", F::integer, 1 },
    { "/CPU/FELDI-AMP/InPower", F::integer, 1 },      { "/CPU/FELDI-AMP/Standby", F::integer, 1 },
    { "/CPU/FELDI-AMP/Ch1Impedance", F::integer, 1 }, { "/CPU/FELDI-AMP/Ch2Impedance", F::integer, 1 },
    { "/CPU/FELDI-AMP/Ch3Impedance", F::integer, 1 }, { "/CPU/FELDI-AMP/Ch4Impedance", F::integer, 1 },
    { "/CPU/FELDI-AMP/MasterMute", F::integer, 1 },   { "/CPU/FELDI-AMP/Ch1Mute", F::integer, 1 },
    { "/CPU/FELDI-AMP/Ch2Mute", F::integer, 1 },      { "/CPU/FELDI-AMP/Ch3Mute", F::integer, 1 },
    { "/CPU/FELDI-AMP/Ch4Mute", F::integer, 1 },      { "/CPU/FELDI-AMP/MicName", F::text, 2 },
    { "/CPU/FELDI-AMP/Ch1Name", F::text, 2 },         { "/CPU/FELDI-AMP/Ch2Name", F::text, 2 },
    { "/CPU/FELDI-AMP/Ch3Name", F::text, 2 },         { "/CPU/FELDI-AMP/Ch4Name", F::text, 2 },
};
static_assert(std::size(amplifierRows) == ampNumRows);

constexpr SettingRow usbRows[] = {
    { "/CPU/USB/Enable", F::flag, 1 },
    { "/CPU/USB/ID", F::integer, 1 },
    { "/CPU/USB/Name", F::text, 2 },
};
static_assert(std::size(usbRows) == usbNumRows);

constexpr SettingRow bluetoothRows[] = {
    { "/CPU/BT/Enable", F::flag, 1 },
    { "/CPU/BT/Pairing", F::flag, 1 },
    { "/CPU/BT/LED", F::flag, 1 },
    { "/CPU/BT/ConnectionMode", F::integer, 1 },
    { "/CPU/BT/SupportedProfile", F::integer, 1 },
    { "/CPU/BT/PIN", F::flag, 1 },
    { "/CPU/BT/BroadcastName", F::text, 2 },
    { "/CPU/BT/PinCode", F::text, 2 },
};
static_assert(std::size(bluetoothRows) == btNumRows);

constexpr SettingRow resourceRows[] = {
    { "/CPU/PMDA/Used/1", F::integer, 1 },   { "/CPU/PMDA/Used/2", F::integer, 1 },
    { "/CPU/DMDA/Used/1", F::integer, 1 },   { "/CPU/DMDA/Used/2", F::integer, 1 },
    { "/CPU/ExtMem/Used/1", F::integer, 1 }, { "/CPU/ExtMem/Used/2", F::integer, 1 },
    { "/CPU/Temperature", F::integer, 1 },   { "/CPU/DspErr/Write", F::integer, 1 },
};
// The ZTolvenDeviceID::ResourceFigure index of each row above.
constexpr int resourceFigureOfRow[] = { 2, 3, 0, 1, 4, 5, 6, 7 };
static_assert(std::size(resourceFigureOfRow) == std::size(resourceRows));

constexpr SettingRow configurationRows[] = {
    { "/Dev/ProjectID", F::text, 2 },         { "/Dev/Netlist/Hash", F::text, 2 },
    { "/Dev/Netlist/Size", F::integer, 2 },   { "/Dev/Schematic/Hash", F::text, 2 },
    { "/Dev/Schematic/Size", F::integer, 2 },
};
static_assert(std::size(configurationRows) == cfgNumRows);

using S = SetterForm;
constexpr int setCmd = ZTolvenMessage::setCommand;
constexpr int setStrCmd = ZTolvenMessage::setStrCommand;
constexpr int runCmd = ZTolvenMessage::runCommand;

constexpr SetterRow setterRows[] = {
    { "ZsetAmpChannelMute", setCmd, "/CPU/FELDI-AMP/Ch1Mute", S::integer },
    { "ZsetAmpChannelMute", setCmd, "/CPU/FELDI-AMP/Ch2Mute", S::integer },
    { "ZsetAmpChannelMute", setCmd, "/CPU/FELDI-AMP/Ch3Mute", S::integer },
    { "ZsetAmpChannelMute", setCmd, "/CPU/FELDI-AMP/Ch4Mute", S::integer },
    { "ZsetAmpMasterMute", setCmd, "/CPU/FELDI-AMP/MasterMute", S::integer },
    { "ZsetAmpStandby", setCmd, "/CPU/FELDI-AMP/Standby", S::integer },
    { "ZstartAmpTest", setCmd, "/CPU/FELDI-AMP/StartTest", S::one },
    { "ZsetAmpTestVolume", setCmd, "/CPU/FELDI-AMP/TestVol", S::integer },
    { "ZsetAmpTestTone", setCmd, "/CPU/FELDI-AMP/TestTone", S::integer },
    { "ZsetAmpChannelTest", setCmd, "/CPU/FELDI-AMP/Ch1Test", S::integer },
    { "ZsetAmpChannelTest", setCmd, "/CPU/FELDI-AMP/Ch2Test", S::integer },
    { "ZsetAmpChannelTest", setCmd, "/CPU/FELDI-AMP/Ch3Test", S::integer },
    { "ZsetAmpChannelTest", setCmd, "/CPU/FELDI-AMP/Ch4Test", S::integer },
    { "ZsetAmpChannelName", setStrCmd, "/CPU/FELDI-AMP/Ch1Name", S::text },
    { "ZsetAmpChannelName", setStrCmd, "/CPU/FELDI-AMP/Ch2Name", S::text },
    { "ZsetAmpChannelName", setStrCmd, "/CPU/FELDI-AMP/Ch3Name", S::text },
    { "ZsetAmpChannelName", setStrCmd, "/CPU/FELDI-AMP/Ch4Name", S::text },
    { "ZapplyUSBConfig", setCmd, "/CPU/USB/ConfigApply", S::one },
    { "ZsetUSBId", setCmd, "/CPU/USB/ID", S::integer },
    { "ZsetUSBName", setStrCmd, "/CPU/USB/Name", S::text },
    { "ZsetUSBEnable", setCmd, "/CPU/USB/Enable", S::flag },
    { "ZapplyBluetoothConfig", setCmd, "/CPU/BT/ConfigApply", S::one },
    { "ZdisconnectBluetooth", setCmd, "/CPU/BT/Disconnect", S::one },
    { "ZclearBluetoothPairing", setCmd, "/CPU/BT/ClearPairing", S::one },
    { "ZsetBluetoothPinCode", setStrCmd, "/CPU/BT/PinCode", S::text },
    { "ZsetBluetoothPIN", setCmd, "/CPU/BT/PIN", S::flag },
    { "ZsetBluetoothSupportedProfile", setCmd, "/CPU/BT/SupportedProfile", S::integer },
    { "ZsetBluetoothLED", setCmd, "/CPU/BT/LED", S::flag },
    { "ZsetBluetoothConnectionMode", setCmd, "/CPU/BT/ConnectionMode", S::integer },
    { "ZsetBluetoothPairing", setCmd, "/CPU/BT/Pairing", S::flag },
    { "ZsetBluetoothBroadcastName", setStrCmd, "/CPU/BT/BroadcastName", S::text },
    { "ZsetBluetoothEnable", setCmd, "/CPU/BT/Enable", S::flag },
    { "ZprepareDeviceLog", setCmd, "/CPU/Log/Prepare", S::one },
    { "ZsetDevicePowerOnPreset", setCmd, "/Dev/PowerOnPreset", S::unsigned16 },
    { "ZsetDeviceCurrentPreset", setCmd, "/Dev/CurrentPreset", S::unsigned16 },
    { "ZsetDeviceControllerEnable", setCmd, "/Dev/Controller/Enable", S::flag },
    { "ZsetDeviceSchedulerEnable", setCmd, "/Dev/Scheduler/Enable", S::flag },
    { "ZsetDeviceMute", setCmd, "/Dev/Mute", S::flag },
    { "ZsetDeviceFlash", setCmd, "/Dev/Flash", S::flag },
    { "ZsetDeviceName", setStrCmd, "/Dev/Name", S::text },
    { "ZsetDevicePassword", setStrCmd, "/Dev/Password", S::text },
    { "ZclearDeviceData", runCmd, "/Dev/ClearData", S::one },
    { "ZsendDeviceConfigRun", runCmd, "/Dev/NetlistRun", S::one },
    { "ZsendDeviceNetlistInit", runCmd, "/Dev/NetlistInit", S::one },
    { "ZsendDeviceFirmwarePackagePath", runCmd, "/Dev/FirmwareRun", S::fixedText, false, "/root/tmp/Firmware.zip" },
    { "ZsetDeviceClock", setStrCmd, "/Sys/Clock", S::text },
    { "ZsetDeviceTimeZone", setStrCmd, "/Sys/TimeZone", S::text },
    { "ZsetDeviceDNSIp", setStrCmd, "/Sys/DNSIp", S::text },
    { "ZsetDeviceNTPEnable", setCmd, "/Sys/NTPEnable", S::flag },
};
static_assert(std::size(setterRows) == size_t(Setter::numSetters));

} // namespace

//==============================================================================
const char* ZgetSettingReadName(SettingRead read) noexcept
{
    switch (read)
    {
        case SettingRead::amplifier:
            return "ZreadDeviceAmpInfo";
        case SettingRead::usb:
            return "ZreadDeviceUSBInfo";
        case SettingRead::bluetooth:
            return "ZreadDeviceBluetoothInfo";
        case SettingRead::resources:
            return "ZreadDeviceResourceInfo";
        case SettingRead::configuration:
            return "ZreadDeviceConfigInfo";
    }
    return "";
}

std::span<const SettingRow> ZgetSettingRows(SettingRead read) noexcept
{
    switch (read)
    {
        case SettingRead::amplifier:
            return amplifierRows;
        case SettingRead::usb:
            return usbRows;
        case SettingRead::bluetooth:
            return bluetoothRows;
        case SettingRead::resources:
            return resourceRows;
        case SettingRead::configuration:
            return configurationRows;
    }
    return {};
}

int ZgetResourceFigureOfRow(int row) noexcept
{
    return row >= 0 && row < int(std::size(resourceFigureOfRow)) ? resourceFigureOfRow[row] : -1;
}

//==============================================================================
juce::String ReplySegment::text() const
{
    return ZtextFromUTF8Bytes(value.data(), int(value.size()));
}

int ReplySegment::integer() const
{
    if (value.empty())
        return 0;
    return int(ZreadInteger(text(), "Tolven " + juce::String(juce::CharPointer_UTF8(path.data()), path.size()),
                            std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

bool ZwalkReply(const void* reply, int length, int kind, const std::function<void(const ReplySegment&)>& visit)
{
    auto message = ZTolvenMessage::ZcreateOfKind(kind);
    return message != nullptr && ZwalkReply(*message, reply, length, visit);
}

bool ZwalkReply(ZTolvenMessage& message, const void* reply, int length,
                const std::function<void(const ReplySegment&)>& visit)
{
    if (reply == nullptr || length <= 0 || ! message.ZinterpretMessageBuffer(reply, length))
        return false;
    const char* path = nullptr;
    const char* value = nullptr;
    int pathLength = 0, valueLength = 0;
    while (message.ZinterpretNextSegment(path, pathLength, value, valueLength))
    {
        ReplySegment segment;
        if (path != nullptr && pathLength > 0)
            segment.path = std::string_view(path, size_t(pathLength));
        if (value != nullptr && valueLength > 0)
            segment.value = std::string_view(value, size_t(valueLength));
        visit(segment);
    }
    return true;
}

bool ZfirstSegment(const void* reply, int length, int kind, std::string& path, std::string& value, bool& hasValue)
{
    bool found = false;
    hasValue = false;
    const bool read = ZwalkReply(reply, length, kind,
                                 [&](const ReplySegment& segment)
                                 {
                                     if (found)
                                         return;
                                     found = true;
                                     path.assign(segment.path);
                                     value.assign(segment.value);
                                     hasValue = segment.hasValue();
                                 });
    return read && found;
}

int ZcopyFirstValue(const void* reply, int length, const char* path, void* buffer, int capacity, bool exact,
                    ZTolvenMessage* reader)
{
    bool first = true;
    int copied = -1;
    ZTolvenBinaryMessage own;
    ZwalkReply(reader != nullptr ? *reader : own, reply, length,
               [&](const ReplySegment& segment)
               {
                   if (! std::exchange(first, false) || buffer == nullptr || capacity < 0)
                       return;
                   if ((path != nullptr && segment.path != path) || ! segment.hasValue())
                       return;
                   const auto size = segment.value.size();
                   if (exact ? size != size_t(capacity) : size > size_t(capacity))
                       return;
                   // A reader told to decode into the buffer has put the value there already.
                   if (segment.value.data() != buffer)
                       std::memcpy(buffer, segment.value.data(), size);
                   copied = int(size);
               });
    return copied;
}

bool ZreadClockReply(const void* reply, int length, juce::String& clock)
{
    bool found = false;
    ZwalkReply(reply, length, ZTolvenMessage::stringValues,
               [&](const ReplySegment& segment)
               {
                   if (! found && segment.path == "/Sys/Clock" && segment.hasValue())
                   {
                       clock = segment.text();
                       found = true;
                   }
               });
    return found;
}

bool ZfillSettingValues(std::span<const SettingRow> rows, int request, const void* reply, int length,
                        std::vector<ReadValue>& values)
{
    values.resize(rows.size());
    const int kind = request == 1 ? ZTolvenMessage::numericValues : ZTolvenMessage::stringValues;
    return ZwalkReply(reply, length, kind,
                      [&](const ReplySegment& segment)
                      {
                          for (size_t i = 0; i < rows.size(); ++i)
                          {
                              const auto& row = rows[i];
                              if (row.request != request || segment.path != row.path)
                                  continue;
                              auto& out = values[i];
                              out.seen = true;
                              switch (row.form)
                              {
                                  case ReadForm::integer:
                                      out.number = segment.integer();
                                      break;
                                  case ReadForm::flag:
                                      out.flag = segment.flag();
                                      break;
                                  case ReadForm::text:
                                      out.text = segment.text();
                                      break;
                              }
                          }
                      });
}

bool ZhasRequest(std::span<const SettingRow> rows, int request) noexcept
{
    for (const auto& row : rows)
        if (row.request == request)
            return true;
    return false;
}

bool ZbuildSettingRequest(std::span<const SettingRow> rows, int request, ZTolvenMessage& message)
{
    const int command = request == 1 ? ZTolvenMessage::getCommand : ZTolvenMessage::getStrCommand;
    if (! message.ZinitializeMessage(command))
        return false;
    int count = 0;
    for (const auto& row : rows)
        if (row.request == request && message.ZaddSegment(command, juce::String(row.path), "0") != ++count)
            return false;
    return true;
}

//==============================================================================
void PresetInfo::clear()
{
    presence.fill(255);
    size.fill(0);
    for (auto& text : name)
        text = {};
    for (auto& text : hash)
        text = {};
}

namespace
{
juce::String presetInfoText(const std::uint8_t* field, size_t width)
{
    const auto* end = static_cast<const std::uint8_t*>(std::memchr(field, 0, width));
    return ZtextFromUTF8Bytes(field, int(end != nullptr ? size_t(end - field) : width));
}
} // namespace

int ZreadPresetInfoRecords(const void* value, size_t length, PresetInfo& info)
{
    if (value == nullptr)
        return 0;
    const auto* bytes = static_cast<const std::uint8_t*>(value);
    int taken = 0;
    for (size_t offset = 0; offset + presetInfoRecordBytes <= length; offset += presetInfoRecordBytes)
    {
        const auto* record = bytes + offset;
        const int slot = (record[0] << 8) | record[1];
        const juce::uint32 size = (juce::uint32(record[2]) << 24) | (juce::uint32(record[3]) << 16)
            | (juce::uint32(record[4]) << 8) | juce::uint32(record[5]);
        if (slot >= numPresetSlots || size == 0)
            continue;
        info.presence[size_t(slot)] = 0;
        info.size[size_t(slot)] = size;
        info.name[size_t(slot)] = presetInfoText(record + 7, 32);
        info.hash[size_t(slot)] = presetInfoText(record + 39, 32);
        ++taken;
    }
    return taken;
}

void ZreadPresetInfoReply(const void* reply, int length, PresetInfo& info)
{
    bool first = true;
    ZwalkReply(reply, length, ZTolvenMessage::binaryValues,
               [&](const ReplySegment& segment)
               {
                   if (std::exchange(first, false) && segment.path == "/Dev/PresetInfo"
                       && segment.value.size() >= size_t(presetInfoRecordBytes))
                       ZreadPresetInfoRecords(segment.value.data(), segment.value.size(), info);
               });
}

//==============================================================================
juce::int64 ZcountFilePieces(juce::int64 size) noexcept
{
    if (size <= 0)
        return 0;
    return size / filePieceBytes + (size % filePieceBytes != 0 ? 1 : 0);
}

juce::String ZpiecePath(const juce::String& path, juce::int64 index, juce::int64 size)
{
    const juce::int64 start = index * filePieceBytes;
    const juce::int64 end = juce::jmin(size, start + filePieceBytes);
    return path + "[" + juce::String(start) + " " + juce::String(end) + " " + juce::String(size) + "]";
}

juce::String ZfileInfoSizePath()
{
    return "/CPU/File/Info/size";
}

juce::String ZfileInfoHashPath()
{
    return "/CPU/File/Info/hash";
}

bool ZreadFileInfoReply(const void* reply, int length, int& size, juce::String& hash)
{
    bool sizeFound = false, hashFound = false;
    const std::string sizePath = ZfileInfoSizePath().toStdString(), hashPath = ZfileInfoHashPath().toStdString();
    ZwalkReply(reply, length, ZTolvenMessage::stringValues,
               [&](const ReplySegment& segment)
               {
                   if (segment.path.empty() || ! segment.hasValue())
                       return;
                   if (segment.path == sizePath)
                   {
                       size = segment.integer();
                       sizeFound = true;
                   }
                   else if (segment.path == hashPath)
                   {
                       hash = segment.text();
                       hashFound = true;
                   }
               });
    return sizeFound && hashFound;
}

//==============================================================================
const SetterRow& ZgetSetterRow(Setter setter) noexcept
{
    const int index = juce::jlimit(0, int(Setter::numSetters) - 1, int(setter));
    return setterRows[index];
}

bool ZchannelSetter(Setter first, int channel, Setter& setter) noexcept
{
    if (channel < 1 || channel > 4)
        return false;
    setter = Setter(int(first) + channel - 1);
    return true;
}

juce::String ZsetterValue(const SetterRow& row, juce::int64 number, const juce::String& text)
{
    switch (row.form)
    {
        case SetterForm::integer:
            return juce::String(juce::int64(int(number)));
        case SetterForm::unsigned16:
            return juce::String(int(juce::uint16(number)));
        case SetterForm::flag:
            return number != 0 ? "1" : "0";
        case SetterForm::text:
            return text;
        case SetterForm::one:
            return "1";
        case SetterForm::fixedText:
            return row.fixedValue != nullptr ? juce::String(row.fixedValue) : juce::String();
    }
    return {};
}

//==============================================================================
std::array<std::uint8_t, networkConfigBytes> ZpackNetworkConfig(const std::uint8_t* address,
                                                                const std::uint8_t* gateway, const std::uint8_t* mask,
                                                                bool dhcp, const std::uint8_t* dns)
{
    std::array<std::uint8_t, networkConfigBytes> record {};
    std::memcpy(record.data(), address, 4);
    std::memcpy(record.data() + 4, gateway, 4);
    std::memcpy(record.data() + 8, mask, 4);
    record[12] = dhcp ? 1 : 0;
    std::memcpy(record.data() + 13, dns, 4);
    return record;
}
} // namespace ZTolvenDeviceRequests
