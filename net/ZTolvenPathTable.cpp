#include "net/ZTolvenPathTable.h"

#include <array>
#include <string_view>
#include <unordered_map>

namespace
{
/** One line of the table: a single path (count 0), or a run of count paths whose last part counts
    from 1 ("/Dev/CardID/" with 24 stands for "/Dev/CardID/1" to "/Dev/CardID/24"). */
struct PathTableLine
{
    const char* text;
    int count;
};

// clang-format off
constexpr PathTableLine pathTableLines[] {
    { "/Int/SrcMac", 0 },
    { "/Int/DestMac", 0 },
    { "/Int/Error", 0 },
    { "/Int/TcpTest", 0 },
    { "/Int/UdpTest", 0 },
    { "/Int/UdpTestResp", 0 },
    { "/Sys/Status", 0 },
    { "/Sys/Ip", 0 },
    { "/Sys/Gateway", 0 },
    { "/Sys/Subnet", 0 },
    { "/Sys/Dhcp", 0 },
    { "/Sys/CtrlPort", 0 },
    { "/Sys/UpdatePort", 0 },
    { "/Sys/Mac", 0 },
    { "/Sys/Version", 0 },
    { "/Sys/NetworkConfig", 0 },
    { "/Sys/Dante1/Mac", 0 },
    { "/Sys/Dante1/Ip", 0 },
    { "/Sys/Dante1/Gateway", 0 },
    { "/Sys/Dante1/Subnet", 0 },
    { "/Sys/Dante1/Dhcp", 0 },
    { "/Sys/Dante2/Mac", 0 },
    { "/Sys/Dante2/Ip", 0 },
    { "/Sys/Dante2/Gateway", 0 },
    { "/Sys/Dante2/Subnet", 0 },
    { "/Sys/Dante2/Dhcp", 0 },
    { "/Sys/Clock", 0 },
    { "/Sys/TimeZone", 0 },
    { "/Sys/NTPEnable", 0 },
    { "/Sys/DNSIp", 0 },
    { "/Dev/Model", 0 },
    { "/Dev/Name", 0 },
    { "/Dev/Flash", 0 },
    { "/Dev/Mute", 0 },
    { "/Dev/CurrentPreset", 0 },
    { "/Dev/Password", 0 },
    { "/Dev/Firmware", 0 },
    { "/Dev/Netlist/Hash", 0 },
    { "/Dev/Netlist/Size", 0 },
    { "/Dev/Netlist", 0 },
    { "/Dev/Schematic/Hash", 0 },
    { "/Dev/Schematic/Size", 0 },
    { "/Dev/Schematic", 0 },
    { "/Dev/PresetMask", 0 },
    { "/Dev/PresetInfo", 0 },
    { "/Dev/3rdPartyConfig", 0 },
    { "/Dev/CurrentValue", 0 },
    { "/Dev/Initialize", 0 },
    { "/Dev/ClearData", 0 },
    { "/Dev/FirmwareRun", 0 },
    { "/Dev/NetlistInit", 0 },
    { "/Dev/NetlistRun", 0 },
    { "/Dev/Reset", 0 },
    { "/Dev/SamplingRate", 0 },
    { "/Dev/PowerOnPreset", 0 },
    { "/Dev/ProjectID", 0 },
    { "/Dev/GroupID", 0 },
    { "/Dev/PresetUpdate", 0 },
    { "/Dev/PresetDelete", 0 },
    { "/Dev/SerialNumber", 0 },
    { "/Dev/Scheduler/Enable", 0 },
    { "/Dev/Controller/Enable", 0 },
    { "", 0 }, // reserved
    { "/Dev/SelectedPresetNum", 0 },
    { "/Dev/SelectedPresetName", 0 },
    { "/Dev/ActivePresetName", 0 },
    { "/Dev/SlotInfo", 0 },
    { "/Dev/TimeoutDisplay", 0 },
    { "/Dev/TimeoutMainmenu", 0 },
    { "/Dev/AutoLock", 0 },
    { "/Dev/ZwpSettings", 0 },
    { "/Dev/Option/Installed", 0 },
    { "/Dev/Option/Enabled", 0 },
    { "/Dev/GPIO/Logic", 0 },
    { "/Dev/GPIO/Voltage", 0 },
    { "/Dev/CardID/Dante", 0 },
    { "/Dev/CardID/", 24 },
    { "/Dev/MainBoardVersion", 0 },
    { "/Dev/CardVersion/", 24 },
    { "/Dev/Preset/", 200 },
    { "/Dev/TarskRecovery", 0 },
    { "/Dev/3rdPartyCtl", 0 },
    { "/CPU/Logic/Input/", 8 },
    { "/CPU/Logic/Output/", 8 },
    { "/CPU/Logic/ControlIn/", 128 },
    { "/CPU/Logic/ControlOut/", 128 },
    { "/CPU/Logic/PresetTrigger/", 4 },
    { "/CPU/Serial/Input/", 24 },
    { "/CPU/Serial/Output/", 24 },
    { "/CPU/ProjectGroupList", 0 },
    { "/CPU/File/Upload", 0 },
    { "/CPU/File/Download", 0 },
    { "/CPU/File/Info", 0 },
    { "/CPU/File/Delete", 0 },
    { "/CPU/Input/SP/", 4 },
    { "/CPU/Input/Clip/", 4 },
    { "/CPU/Output/SP/", 4 },
    { "/CPU/Output/Clip/", 4 },
    { "/CPU/Mips/Overflow/1", 0 },
    { "/CPU/Mips/Overflow/2", 0 },
    { "/CPU/PMDA/Used/1", 0 },
    { "/CPU/PMDA/Used/2", 0 },
    { "/CPU/DMDA/Used/1", 0 },
    { "/CPU/DMDA/Used/2", 0 },
    { "/CPU/ExtMem/Used/1", 0 },
    { "/CPU/ExtMem/Used/2", 0 },
    { "/CPU/Temperature", 0 },
    { "/CPU/DspErr/Write", 0 },
    { "/CPU/BT/Enable", 0 },
    { "/CPU/BT/BroadcastName", 0 },
    { "/CPU/BT/Pairing", 0 },
    { "/CPU/BT/ConnectionMode", 0 },
    { "/CPU/BT/LED", 0 },
    { "/CPU/BT/SupportedProfile", 0 },
    { "/CPU/BT/PIN", 0 },
    { "/CPU/BT/PinCode", 0 },
    { "/CPU/BT/ClearPairing", 0 },
    { "/CPU/BT/Disconnect", 0 },
    { "/CPU/BT/ConfigApply", 0 },
    { "/CPU/USB/Enable", 0 },
    { "/CPU/USB/Name", 0 },
    { "/CPU/USB/ID", 0 },
    { "/CPU/USB/ConfigApply", 0 },
    { "/CPU/FELDI-AMP/MicName", 0 },
    { "/CPU/FELDI-AMP/Ch1Name", 0 },
    { "/CPU/FELDI-AMP/Ch2Name", 0 },
    { "/CPU/FELDI-AMP/Ch3Name", 0 },
    { "/CPU/FELDI-AMP/Ch4Name", 0 },
    { "/CPU/FELDI-AMP/InStatus", 0 },
    { "/CPU/FELDI-AMP/Out1Status", 0 },
    { "/CPU/FELDI-AMP/Out2Status", 0 },
    { "/CPU/FELDI-AMP/Out3Status", 0 },
    { "/CPU/FELDI-AMP/Out4Status", 0 },
    { "/CPU/FELDI-AMP/Ch1Test", 0 },
    { "/CPU/FELDI-AMP/Ch2Test", 0 },
    { "/CPU/FELDI-AMP/Ch3Test", 0 },
    { "/CPU/FELDI-AMP/Ch4Test", 0 },
    { "/CPU/FELDI-AMP/TestTone", 0 },
    { "/CPU/FELDI-AMP/TestVol", 0 },
    { "/CPU/FELDI-AMP/StartTest", 0 },
    { "/CPU/FELDI-AMP/PowerTest", 0 },
    { "/CPU/FELDI-AMP/InPower", 0 },
    { "/CPU/FELDI-AMP/Standby", 0 },
    { "/CPU/FELDI-AMP/Ch1Impedance", 0 },
    { "/CPU/FELDI-AMP/Ch2Impedance", 0 },
    { "/CPU/FELDI-AMP/Ch3Impedance", 0 },
    { "/CPU/FELDI-AMP/Ch4Impedance", 0 },
    { "/CPU/FELDI-AMP/MasterMute", 0 },
    { "/CPU/FELDI-AMP/Ch1Mute", 0 },
    { "/CPU/FELDI-AMP/Ch2Mute", 0 },
    { "/CPU/FELDI-AMP/Ch3Mute", 0 },
    { "/CPU/FELDI-AMP/Ch4Mute", 0 },
    { "/CPU/FELDI-AMP/Out1Config", 0 },
    { "/CPU/FELDI-AMP/Out2Config", 0 },
    { "/CPU/FELDI-AMP/Out3Config", 0 },
    { "/CPU/FELDI-AMP/Out4Config", 0 },
    { "/CPU/FELDI-AMP/ConfigApply", 0 },
    { "/CPU/Log/Prepare", 0 },
};
// clang-format on

/** The expanded table and the lookup by text, built once. */
struct PathTableData
{
    std::array<juce::String, ZTolvenPathTable::numPaths> texts;
    std::array<std::string, ZTolvenPathTable::numPaths> bytes;
    std::unordered_map<std::string_view, int> numbers;

    PathTableData()
    {
        int number = 0;
        const auto add = [&](std::string text)
        {
            jassert(number < ZTolvenPathTable::numPaths);
            bytes[size_t(number)] = std::move(text);
            texts[size_t(number)] =
                juce::String::fromUTF8(bytes[size_t(number)].data(), int(bytes[size_t(number)].size()));
            ++number;
        };
        for (const auto& line : pathTableLines)
        {
            if (line.count == 0)
                add(line.text);
            for (int i = 1; i <= line.count; ++i)
                add(line.text + std::to_string(i));
        }
        jassert(number == ZTolvenPathTable::numPaths);

        // The views point into bytes, which never changes after this.
        for (int i = 0; i < number; ++i)
            if (! bytes[size_t(i)].empty())
                numbers.emplace(std::string_view(bytes[size_t(i)]), i);
    }
};

const PathTableData& pathTableData()
{
    static const PathTableData data;
    return data;
}
} // namespace

const juce::String& ZTolvenPathTable::ZgetText(int number)
{
    static const juce::String none;
    const auto& data = pathTableData();
    return number >= 0 && number < numPaths ? data.texts[size_t(number)] : none;
}

int ZTolvenPathTable::ZfindNumber(const char* text, int length)
{
    if (text == nullptr || length <= 0)
        return unknownPath;
    const auto& numbers = pathTableData().numbers;
    const auto found = numbers.find(std::string_view(text, size_t(length)));
    return found != numbers.end() ? found->second : unknownPath;
}

juce::uint64 ZTolvenPathTable::ZgetPathKey(const char* text, int length)
{
    if (text == nullptr || length <= 0)
        return 0;
    if (juce::CharPointer_UTF8::isValidString(text, length)
        && std::string_view(text, size_t(length)).find('\0') == std::string_view::npos)
        return juce::String::fromUTF8(text, length).hashCode64();

    // Not a text the framework would hold: each byte is taken as one code point, so that the key
    // stays defined for whatever a device sent.
    juce::uint64 key = 0;
    for (int i = 0; i < length; ++i)
        key = key * 101 + static_cast<juce::uint8>(text[i]);
    return key;
}
