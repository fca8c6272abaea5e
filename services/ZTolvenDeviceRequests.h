#pragma once

#include "net/ZTolvenMessage.h"

#include <juce_core/juce_core.h>

#include <array>
#include <functional>
#include <span>
#include <string_view>
#include <vector>

/** The tables and the reply walker behind the Tolven service's device reads, setting reads and
    one-value setters.

    Every operation is a row: a path, a command word, how its value is written or read. One request
    builder and one reply walker serve all rows, so a change of a path or a conversion is made in
    one place, and the tests walk the same rows. Nothing here touches a socket: the functions take bytes and fill values, so
    the fuzz target drives them directly.
*/
namespace ZTolvenDeviceRequests
{
//==============================================================================
/** How a reply value becomes an output. */
enum class ReadForm
{
    integer, // leading decimal digits (blanks and one sign allowed); no value or no digits: 0
    flag, // exactly "1" is true, anything else (and no value) false
    text // the value as UTF-8 text; no value: empty
};

/** One value of a setting read. request 1 is the numeric Get, 2 the text GetStr. */
struct SettingRow
{
    const char* path;
    ReadForm form;
    int request;
};

/** The setting reads; each names its rows in request order (the rows of request 1 first, then
    those of request 2). The enums give each row's index. */
enum class SettingRead
{
    amplifier,
    usb,
    bluetooth,
    resources,
    configuration
};

enum AmplifierRow : int
{
    ampInStatus = 0,
    ampOut1Status, // + channel 0..3
    ampOut1Config = ampOut1Status + 4,
    ampCh1Test = ampOut1Config + 4,
    ampTestTone = ampCh1Test + 4,
    ampTestVolume,
    ampStartTest,
    ampInPower, // from here on a read that does not name a value keeps the caller's
    ampStandby,
    ampCh1Impedance,
    ampMasterMute = ampCh1Impedance + 4,
    ampCh1Mute,
    ampMicName = ampCh1Mute + 4, // request 2
    ampCh1Name,
    ampNumRows = ampCh1Name + 4
};

enum USBRow : int
{
    usbEnable = 0,
    usbID,
    usbName,
    usbNumRows
};

enum BluetoothRow : int
{
    btEnable = 0,
    btPairing,
    btLED,
    btConnectionMode,
    btSupportedProfile,
    btPIN,
    btBroadcastName,
    btPinCode,
    btNumRows
};

enum ConfigurationRow : int
{
    cfgProjectID = 0,
    cfgNetlistHash,
    cfgNetlistSize,
    cfgSchematicHash,
    cfgSchematicSize,
    cfgNumRows
};

/** The operation's name (for the log lines) and its rows. */
const char* ZgetSettingReadName(SettingRead read) noexcept;
std::span<const SettingRow> ZgetSettingRows(SettingRead read) noexcept;
/** Resource rows are in request order; this gives the ZTolvenDeviceID::ResourceFigure index that
    each fills. */
int ZgetResourceFigureOfRow(int row) noexcept;

/** A value as read from a reply; seen stays false when no segment named its path. */
struct ReadValue
{
    bool seen = false;
    int number = 0;
    bool flag = false;
    juce::String text;
};

//==============================================================================
/** One segment of a reply, pointing into the reply's bytes. */
struct ReplySegment
{
    std::string_view path;
    std::string_view value; // empty when the segment has none

    bool hasValue() const noexcept { return ! value.empty(); }
    juce::String text() const;
    /** The value read as an int: leading digits, clamped to int with a log line naming the path. */
    int integer() const;
    bool flag() const noexcept { return value == "1"; }
};

/** Reads the reply as a message of the value kind and hands every segment to visit, in order.
    False when the bytes are not a frame of a known command; a segment whose value cannot be read
    ends the walk (the segments before it were visited). */
bool ZwalkReply(const void* reply, int length, int kind, const std::function<void(const ReplySegment&)>& visit);
/** The same with the caller's message of the kind as reader, so that its value buffer is reused
    from one reply to the next (file pieces). */
bool ZwalkReply(ZTolvenMessage& reader, const void* reply, int length,
                const std::function<void(const ReplySegment&)>& visit);

/** The first segment of the reply; false when the reply is not a frame or has none. */
bool ZfirstSegment(const void* reply, int length, int kind, std::string& path, std::string& value, bool& hasValue);

/** Copies the value of the reply's first segment (binary) into buffer when the segment names path
    (any path when path is null) and has a value whose length fits: at most capacity bytes, or
    exactly capacity with exact. The bytes copied, -1 when nothing was. Never writes past capacity.
    reader: a binary message to read with (reused between calls), or null for a fresh one; a reader
    told to decode its next value into buffer (ZTolvenBinaryMessage::ZdecodeNextValueInto) has put
    a value that fits there already, and the buffer keeps it even when it is then refused. */
int ZcopyFirstValue(const void* reply, int length, const char* path, void* buffer, int capacity, bool exact,
                    ZTolvenMessage* reader = nullptr);

/** The value of the first /Sys/Clock segment with a value (a text reply); false when none. */
bool ZreadClockReply(const void* reply, int length, juce::String& clock);

/** Fills values (one per row, sized by the caller) from the segments of one reply that answer
    rows of the request; the last segment of a path wins. False when the reply is not a frame. */
bool ZfillSettingValues(std::span<const SettingRow> rows, int request, const void* reply, int length,
                        std::vector<ReadValue>& values);

/** The request of the given number for the rows: every segment carries "0". */
bool ZbuildSettingRequest(std::span<const SettingRow> rows, int request, ZTolvenMessage& message);
/** Whether the rows have a request of that number. */
bool ZhasRequest(std::span<const SettingRow> rows, int request) noexcept;

//==============================================================================
/** The preset slots of a device and the size of one information record. */
inline constexpr int numPresetSlots = 200;
inline constexpr int presetInfoRecordBytes = 80;

/** What a preset information value holds, by slot: presence 0 present, 255 absent. */
struct PresetInfo
{
    std::array<std::uint8_t, numPresetSlots> presence {};
    std::array<juce::uint32, numPresetSlots> size {};
    std::array<juce::String, numPresetSlots> name;
    std::array<juce::String, numPresetSlots> hash;

    /** Every slot absent, size 0, texts empty. */
    void clear();
};

struct PresetInfo;
/** Reads a preset information reply (binary) into info (which the caller cleared): the records of
    the first segment when it names /Dev/PresetInfo and holds at least one whole record. */
void ZreadPresetInfoReply(const void* reply, int length, PresetInfo& info);

/** Reads the whole 80-byte records of the value into info (which the caller cleared); records of a
    slot past 199 or of size 0 are skipped. The count of records taken. */
int ZreadPresetInfoRecords(const void* value, size_t length, PresetInfo& info);

//==============================================================================
/** Files move in pieces of this many bytes. */
inline constexpr juce::int64 filePieceBytes = 1048576;

/** How many pieces a file of the size moves in (0 for none). */
juce::int64 ZcountFilePieces(juce::int64 size) noexcept;
/** The path of piece index of a file of the size: path + "[start end total]". */
juce::String ZpiecePath(const juce::String& path, juce::int64 index, juce::int64 size);

/** The path the size and hash of a file information reply come under. */
juce::String ZfileInfoSizePath();
juce::String ZfileInfoHashPath();

/** Reads a file information reply: size from the size path (leading digits, clamped to int with a
    log line), hash from the hash path; segments without a path or a value count as absent. True
    only when both were found. size and hash are only written when found. */
bool ZreadFileInfoReply(const void* reply, int length, int& size, juce::String& hash);

//==============================================================================
/** How a one-value setter writes its value. */
enum class SetterForm
{
    integer, // signed 32-bit, decimal
    unsigned16, // unsigned 16-bit, decimal
    flag, // "1" / "0"
    text, // the caller's text
    one, // always "1"
    fixedText // the row's own value text
};

/** One setter: the operation's name, the command it sends, its path, its value and whether it
    waits for the reply. */
struct SetterRow
{
    const char* operation;
    int command;
    const char* path;
    SetterForm form;
    bool waits = true;
    const char* fixedValue = nullptr;
};

/** The setters, each one row; the order is the enum's. */
enum class Setter : int
{
    ampCh1Mute = 0,
    ampMasterMute = ampCh1Mute + 4,
    ampStandby,
    ampStartTest,
    ampTestVolume,
    ampTestTone,
    ampCh1Test,
    ampCh1Name = ampCh1Test + 4,
    usbConfigApply = ampCh1Name + 4,
    usbID,
    usbName,
    usbEnable,
    btConfigApply,
    btDisconnect,
    btClearPairing,
    btPinCode,
    btPIN,
    btSupportedProfile,
    btLED,
    btConnectionMode,
    btPairing,
    btBroadcastName,
    btEnable,
    logPrepare,
    powerOnPreset,
    currentPreset,
    controllerEnable,
    schedulerEnable,
    mute,
    flash,
    name,
    password,
    clearData,
    netlistRun,
    netlistInit,
    firmwarePackagePath,
    clock,
    timeZone,
    dnsIP,
    ntpEnable,
    numSetters
};

const SetterRow& ZgetSetterRow(Setter setter) noexcept;
/** The setter of channel 1..4 of a per-channel group (ampCh1Mute, ampCh1Test, ampCh1Name); false
    for another channel. */
bool ZchannelSetter(Setter first, int channel, Setter& setter) noexcept;

/** The value text of the setter for the caller's value (the form decides which is read). */
juce::String ZsetterValue(const SetterRow& row, juce::int64 number, const juce::String& text);

//==============================================================================
/** The 17-byte network configuration value: address, gateway, mask (four bytes each, first octet
    first, as ZipToText reads them), DHCP 1 / 0, DNS server. */
inline constexpr int networkConfigBytes = 17;
std::array<std::uint8_t, networkConfigBytes> ZpackNetworkConfig(const std::uint8_t* address,
                                                                const std::uint8_t* gateway, const std::uint8_t* mask,
                                                                bool dhcp, const std::uint8_t* dns);

} // namespace ZTolvenDeviceRequests
