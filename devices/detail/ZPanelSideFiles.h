#pragma once

#include <juce_core/juce_core.h>

#include <functional>

class ZBaseProxy;
class ZDSPZanvorSchematic;
class ZPhysicalDevice;
class ZQuarvinePanelConfig;

/** The steps that the panel devices share when their design reaches the device as files written
    during the push and read back into an image: the side file itself, its read-back, the generic
    protocols its controls use, the driver text and the hand-over to the proxy.

    Side files hold the panels' passwords. They are written through ZSafeFileWriter as private files
    (mode 0600, a temporary file of this process renamed onto the target), their names carry this
    process's id, so two running instances never read each other's file, and no copy remains after
    the push: an image carries exactly the bytes that were written. Message thread only.
*/
namespace ZPanelSideFiles
{
/** Writes a side file: the frame of the file type around what `writeBody` writes. Each refused step
    logs one level-1 line made of `logPrefix`, ": " and its text ("Error creating temp file",
    "Error writing header", `bodyFailure`, "Error writing footer", "Error copying temp file"), leaves
    the target as it was and answers false. */
bool ZwriteSideFile(const juce::File& target, int fileType, const juce::String& logPrefix,
                    const juce::String& bodyFailure, const std::function<bool(juce::OutputStream&)>& writeBody);

/** The scratch file of one device's push in the application folder: the device id in decimal,
    "temp_", the file's name and this process's part ("12temp_ZWallDevice_4711.xml"). */
juce::File ZgetPushScratchFile(juce::int64 deviceId, const juce::String& fileName);

/** What became of a side file that a push writes and reads back. */
enum class ReadBack
{
    read,
    notSaved,
    notRead
};

/** Lets `save` write the push's scratch file of that name and reads it whole into `bytes`. The
    scratch file is gone afterwards, whatever happened; `bytes` is emptied unless the answer is
    `read`. */
ReadBack ZsaveAndReadBack(juce::int64 deviceId, const juce::String& fileName,
                          const std::function<bool(const juce::File&)>& save, juce::MemoryBlock& bytes);

/** The protocol file "ControlGenericProtocol.xml" of the generic protocols with these ids, in the
    export form of the generic-protocol library (ids it does not hold are skipped, failed steps are
    logged by the library and the rest is still written), read back into `bytes` through the push's
    scratch file. Empty when there is no id or nothing could be written. */
void ZexportGenericProtocols(juce::int64 deviceId, const juce::Array<int>& protocolIds, juce::MemoryBlock& bytes);

/** The driver text a panel receives: the ids without duplicates, in list order, in decimal, one
    blank apart; empty for none. */
juce::String ZgetDriverText(const juce::Array<int>& driverIds);

/** The ids of a list attribute (INSTALLED_DRIVERS): tokens between blanks, line feeds, carriage
    returns and tabs (runs of them give no empty token), each read as C reads an int; a token beyond
    32 bits is clamped with one log line naming `field`. Duplicates stay. */
juce::Array<int> ZreadIdList(const juce::String& text, const juce::String& field);

/** The same for a list of 64-bit device ids (DSP_DEVICES): each token read as a signed 64-bit
    decimal, clamped to that range with one log line. */
juce::Array<juce::int64> ZreadInt64IdList(const juce::String& text, const juce::String& field);

/** The same for a list of 16-bit component ids (ZTOUCH_ID): each token clamped to 0 .. 65535
    with one log line. */
juce::Array<juce::uint16> ZreadCompIdList(const juce::String& text, const juce::String& field);

/** The written form of such a list: decimal ids one blank apart, duplicates included. */
juce::String ZwriteIdList(const juce::Array<int>& ids);
juce::String ZwriteIdList(const juce::Array<juce::int64>& ids);

/** The configuration's main block becomes the bytes, with their MD5 hash text; its extra block is
    freed. */
void ZsetMainData(ZQuarvinePanelConfig& config, const juce::MemoryBlock& bytes);

/** The schematic image's data becomes the bytes, with their hash. */
void ZsetSchematicData(ZDSPZanvorSchematic& schematic, const juce::MemoryBlock& bytes);

/** The configuration's extra block becomes the bytes (freed when they are empty). */
void ZsetExtraData(ZQuarvinePanelConfig& config, const juce::MemoryBlock& bytes);

/** Appends one line of the push's error text: the message, the name, the closing message (none for
    -1) and a line feed. */
void ZappendDeviceLine(juce::String& errorText, int message, const juce::String& name, int closing = -1);

/** The "not mapped" line: message 12, the name, message 15. */
void ZappendNotMappedLine(juce::String& errorText, const juce::String& name);

/** Queues the upload command on a proxy thread (mode 0) and, when the proxy took it, marks the
    physical device as uploading. */
bool ZqueueUpload(ZPhysicalDevice& device, ZBaseProxy& proxy, int command, const juce::Array<juce::var>& arguments);
} // namespace ZPanelSideFiles
