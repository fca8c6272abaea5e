#include "devices/detail/ZPanelSideFiles.h"

#include "app/ZLog.h"
#include "app/ZNumberReading.h"
#include "app/ZScratchFileNames.h"
#include "app/ZSystemSettings.h"
#include "app/ZXMLFile.h"
#include "definitions/ZDefinitionLibraryManager.h"
#include "dspdata/ZDSPZanvorSchematic.h"
#include "dspdata/ZQuarvinePanelConfig.h"
#include "physical/devices/ZPhysicalDevice.h"
#include "platform/ZSafeFileWriter.h"
#include "proxies/ZBaseProxy.h"
#include "text/ZTextLookup.h"

#include <cstring>
#include <limits>

namespace ZPanelSideFiles
{
namespace
{
constexpr int deviceQuoteMessage = 12, quoteNotMappedMessage = 15;

constexpr const char* protocolFileName = "ControlGenericProtocol.xml";

/** Removes the file when the scope ends, whatever path the push took. */
struct ScratchFile
{
    explicit ScratchFile(juce::File target) : file(std::move(target)) {}
    ~ScratchFile() { file.deleteFile(); }
    ScratchFile(const ScratchFile&) = delete;
    ScratchFile& operator=(const ScratchFile&) = delete;

    juce::File file;
};

/** The whole file, or false when it cannot be read or is larger than an image can carry. */
bool readWhole(const juce::File& file, juce::MemoryBlock& bytes)
{
    bytes.reset();
    if (! file.existsAsFile() || file.getSize() > (juce::int64) std::numeric_limits<int>::max())
        return false;
    juce::FileInputStream stream(file);
    if (! stream.openedOk())
        return false;
    const auto size = (size_t) stream.getTotalLength();
    bytes.setSize(size);
    if (size > 0 && stream.read(bytes.getData(), size) != (int) size)
    {
        bytes.reset();
        return false;
    }
    return true;
}
/** The tokens of a list attribute, each read into the id type's range. */
template <typename Id>
juce::Array<Id> readIds(const juce::String& text, const juce::String& field)
{
    juce::StringArray tokens;
    tokens.addTokens(text, " \n\r\t", {});
    tokens.removeEmptyStrings(false);

    juce::Array<Id> ids;
    for (const auto& token : tokens)
        ids.add((Id) ZreadInteger(token, field, std::numeric_limits<Id>::min(), std::numeric_limits<Id>::max()));
    return ids;
}

template <typename Id>
juce::String writeIds(const juce::Array<Id>& ids)
{
    juce::StringArray texts;
    for (const auto id : ids)
        texts.add(juce::String(id));
    return texts.joinIntoString(" ");
}
} // namespace

bool ZwriteSideFile(const juce::File& target, int fileType, const juce::String& logPrefix,
                    const juce::String& bodyFailure, const std::function<bool(juce::OutputStream&)>& writeBody)
{
    const auto fails = [&logPrefix](bool ok, const juce::String& text)
    {
        if (! ok)
            ZwriteLogString(ZLOG_ERROR, logPrefix + ": " + text);
        return ! ok;
    };

    if (fails(target != juce::File() && ! target.isDirectory(), "Error creating temp file"))
        return false;
    ZSafeFileWriter writer(target, ZSafeFileWriter::privateFile);
    if (fails(writer.ZisOpen(), "Error creating temp file"))
        return false;

    auto& stream = writer.ZgetStream();
    if (fails(ZwriteXMLFileHeader(stream, fileType), "Error writing header") || fails(writeBody(stream), bodyFailure)
        || fails(ZwriteXMLFileFooter(stream), "Error writing footer")
        || fails(writer.Zcommit(), "Error copying temp file"))
    {
        writer.Zabandon();
        return false;
    }
    return true;
}

juce::File ZgetPushScratchFile(juce::int64 deviceId, const juce::String& fileName)
{
    const int dot = fileName.lastIndexOfChar('.');
    const auto stem = dot >= 0 ? fileName.substring(0, dot) : fileName;
    const auto extension = dot >= 0 ? fileName.substring(dot) : juce::String();
    return juce::File(ZSystemSettings::Zget().ZgetApplicationDataFolder())
        .getChildFile(ZgetScratchFileName(deviceId, stem, extension));
}

ReadBack ZsaveAndReadBack(juce::int64 deviceId, const juce::String& fileName,
                          const std::function<bool(const juce::File&)>& save, juce::MemoryBlock& bytes)
{
    bytes.reset();
    ScratchFile scratch(ZgetPushScratchFile(deviceId, fileName));
    // A file of this name can only be a leftover of this process's earlier push.
    scratch.file.deleteFile();
    if (! scratch.file.getParentDirectory().createDirectory() || ! save(scratch.file))
        return ReadBack::notSaved;
    return readWhole(scratch.file, bytes) ? ReadBack::read : ReadBack::notRead;
}

void ZexportGenericProtocols(juce::int64 deviceId, const juce::Array<int>& protocolIds, juce::MemoryBlock& bytes)
{
    bytes.reset();
    if (protocolIds.isEmpty())
        return;

    const auto& library = ZDefinitionLibraryManager::Zget().ZgetGenericProtocolLibrary();
    const auto save = [&](const juce::File& target)
    {
        ZSafeFileWriter writer(target, ZSafeFileWriter::privateFile);
        if (! writer.ZisOpen())
            return false;
        // The library logs a refused step; the steps after it still run, as a device takes what
        // arrives of the protocols it knows.
        auto& stream = writer.ZgetStream();
        library.ZexportGenericProtocolXMLHeader(stream);
        for (const int id : protocolIds)
            library.ZexportGenericProtocolXML(stream, id);
        library.ZexportGenericProtocolXMLFooter(stream);
        return writer.Zcommit();
    };
    if (ZsaveAndReadBack(deviceId, protocolFileName, save, bytes) != ReadBack::read)
        bytes.reset();
}

juce::String ZgetDriverText(const juce::Array<int>& driverIds)
{
    juce::Array<int> unique;
    for (const int id : driverIds)
        unique.addIfNotAlreadyThere(id);
    return ZwriteIdList(unique);
}

juce::Array<int> ZreadIdList(const juce::String& text, const juce::String& field)
{
    return readIds<int>(text, field);
}

juce::Array<juce::int64> ZreadInt64IdList(const juce::String& text, const juce::String& field)
{
    return readIds<juce::int64>(text, field);
}

juce::Array<juce::uint16> ZreadCompIdList(const juce::String& text, const juce::String& field)
{
    return readIds<juce::uint16>(text, field);
}

juce::String ZwriteIdList(const juce::Array<int>& ids)
{
    return writeIds(ids);
}

juce::String ZwriteIdList(const juce::Array<juce::int64>& ids)
{
    return writeIds(ids);
}

void ZsetMainData(ZQuarvinePanelConfig& config, const juce::MemoryBlock& bytes)
{
    config.ZallocateData((int) bytes.getSize());
    int size = 0;
    if (auto* data = config.ZgetData(size); data != nullptr && size > 0)
        std::memcpy(data, bytes.getData(), (size_t) size);
    config.ZgenerateHash();
    config.ZfreeExtraData();
}

void ZsetSchematicData(ZDSPZanvorSchematic& schematic, const juce::MemoryBlock& bytes)
{
    schematic.ZallocateData((int) bytes.getSize());
    int size = 0;
    if (auto* data = schematic.ZgetData(size); data != nullptr && size > 0)
        std::memcpy(data, bytes.getData(), (size_t) size);
    schematic.ZgenerateHash();
}

void ZsetExtraData(ZQuarvinePanelConfig& config, const juce::MemoryBlock& bytes)
{
    if (bytes.isEmpty())
    {
        config.ZfreeExtraData();
        return;
    }
    config.ZallocateExtraData((int) bytes.getSize());
    int size = 0;
    if (auto* data = config.ZgetExtraData(size); data != nullptr && size > 0)
        std::memcpy(data, bytes.getData(), (size_t) size);
}

void ZappendDeviceLine(juce::String& errorText, int message, const juce::String& name, int closing)
{
    errorText << ZgetMessageText(message) << name;
    if (closing >= 0)
        errorText << ZgetMessageText(closing);
    errorText << "\n";
}

void ZappendNotMappedLine(juce::String& errorText, const juce::String& name)
{
    ZappendDeviceLine(errorText, deviceQuoteMessage, name, quoteNotMappedMessage);
}

bool ZqueueUpload(ZPhysicalDevice& device, ZBaseProxy& proxy, int command, const juce::Array<juce::var>& arguments)
{
    if (! proxy.ZprocessRemoteCommand(ZBaseProxy::kProxyCommandQueued, command, arguments))
        return false;
    device.ZsetUploadState();
    return true;
}
} // namespace ZPanelSideFiles
