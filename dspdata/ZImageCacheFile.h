#pragma once

#include <juce_core/juce_core.h>

#include <functional>
#include <optional>

/** The cache files of the device images: "<device id><suffix>" in the application data folder.

    Writing goes through ZSafeFileWriter, so a failed or interrupted write leaves the previous
    cache file as it was and reports false. Every failure is logged with the caller's prefix
    ("ZDSPTolvenPreset->ZwriteToCacheFile"). */
namespace ZImageCacheFile
{
/** The application data folder + "/" + the device id as an unsigned decimal number + suffix. */
juce::File ZgetFile(juce::uint64 deviceId, const char* suffix);

/** Writes a file of the application data folder through a safe writer: the file is replaced only
    when writeBytes wrote everything; otherwise "<prefix>: Cannot write file <name>" is logged. */
bool ZwriteDataFile(const juce::String& fileName, const char* logPrefix,
                    const std::function<bool(juce::OutputStream&)>& writeBytes);

/** Refuses device id 0 ("<prefix>: Cannot read, device ID 0"); otherwise writes the file with the
    bytes that writeBytes puts into the stream and replaces the old file only when all of them
    were written. */
bool Zwrite(juce::uint64 deviceId, const char* suffix, const char* logPrefix,
            const std::function<bool(juce::OutputStream&)>& writeBytes);

/** The whole content of the cache file, or nothing after one of the logs "<prefix>: Cannot load,
    device ID 0", "<prefix>: File Not Found<name>" or "<prefix>: Cannot read file <name>". */
std::optional<juce::MemoryBlock> Zread(juce::uint64 deviceId, const char* suffix, const char* logPrefix);
} // namespace ZImageCacheFile
