#include "dspdata/ZImageCacheFile.h"

#include "app/ZLog.h"
#include "app/ZSystemSettings.h"
#include "platform/ZSafeFileWriter.h"

namespace ZImageCacheFile
{
juce::File ZgetFile(juce::uint64 deviceId, const char* suffix)
{
    return juce::File(ZSystemSettings::Zget().ZgetApplicationDataFolder() + "/" + juce::String(deviceId) + suffix);
}

bool ZwriteDataFile(const juce::String& fileName, const char* logPrefix,
                    const std::function<bool(juce::OutputStream&)>& writeBytes)
{
    const juce::File file(ZSystemSettings::Zget().ZgetApplicationDataFolder() + "/" + fileName);
    ZSafeFileWriter writer(file);
    if (writer.ZisOpen() && writeBytes(writer.ZgetStream()) && writer.Zcommit())
        return true;

    writer.Zabandon();
    ZwriteLogString(ZLOG_ERROR, juce::String(logPrefix) + ": Cannot write file " + fileName);
    return false;
}

bool Zwrite(juce::uint64 deviceId, const char* suffix, const char* logPrefix,
            const std::function<bool(juce::OutputStream&)>& writeBytes)
{
    if (deviceId == 0)
    {
        ZwriteLogString(ZLOG_ERROR, juce::String(logPrefix) + ": Cannot read, device ID 0");
        return false;
    }

    return ZwriteDataFile(ZgetFile(deviceId, suffix).getFileName(), logPrefix, writeBytes);
}

std::optional<juce::MemoryBlock> Zread(juce::uint64 deviceId, const char* suffix, const char* logPrefix)
{
    if (deviceId == 0)
    {
        ZwriteLogString(ZLOG_ERROR, juce::String(logPrefix) + ": Cannot load, device ID 0");
        return std::nullopt;
    }

    const auto file = ZgetFile(deviceId, suffix);
    if (! file.existsAsFile())
    {
        ZwriteLogString(ZLOG_ERROR, juce::String(logPrefix) + ": File Not Found" + file.getFileName());
        return std::nullopt;
    }

    juce::MemoryBlock bytes;
    if (! file.loadFileAsData(bytes) || (juce::int64) bytes.getSize() != file.getSize())
    {
        ZwriteLogString(ZLOG_ERROR, juce::String(logPrefix) + ": Cannot read file " + file.getFileName());
        return std::nullopt;
    }
    return bytes;
}
} // namespace ZImageCacheFile
