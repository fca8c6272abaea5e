#pragma once

#include <juce_core/juce_core.h>

/** Zip archives in memory and on disk, through the framework's zip support.

    Extraction never writes outside the target folder: an entry whose name is absolute, holds a
    ".." part, a drive or a control character, or that is a symbolic link, is refused, and no file
    is written through a symbolic link inside the target. Extracted files are written through
    ZSafeFileWriter. Stateless; any thread.

    What an archive declares about its entries (sizes) is never trusted: entries are inflated in
    small pieces, counted as they are produced and refused as soon as they exceed the limits, an
    entry for disk goes to disk piece by piece, and a refused entry leaves no file behind.
*/
namespace ZUtility
{
/** Bounds on the bytes that inflating produces: per entry, and for all entries of one archive. */
struct ZZipLimits
{
    static constexpr juce::int64 defaultLimit = 256 * 1024 * 1024;

    juce::int64 perEntry = defaultLimit;
    juce::int64 perArchive = defaultLimit;
};

/** True when the bytes open as a zip archive with at least one entry. */
bool ZisZipData(const void* bytes, size_t size);

/** Extracts every entry into the folder, creating sub-folders and replacing files that exist. True
    when every entry was extracted; a refused entry is logged, skipped and makes the result false.
    An entry beyond the per-entry limit is refused; once the archive's entries together pass the
    per-archive limit, the archive is refused and extraction stops. */
bool ZunzipDataToFolder(const void* bytes, size_t size, const juce::File& folder, const ZZipLimits& limits = {});

/** Reads the whole first entry (inflated) into the start of the block, growing it when it is
    smaller (a larger block keeps its size). True when the archive has an entry and all of its bytes
    were read within the per-entry limit; the block is unchanged otherwise. */
bool ZunzipFirstEntry(const void* bytes, size_t size, juce::MemoryBlock& block, const ZZipLimits& limits = {});

/** The names of the entries of a zip file, in archive order, as stored. Nothing is unpacked and no
    name is used as a path. Empty for an empty path, a folder, nothing, or a file that is no archive. */
juce::StringArray ZlistZipEntryNames(const juce::File& file);

/** A zip archive in memory holding the bytes as its one entry under the name; no file is written.
    False when the archive cannot be built. */
bool ZzipDataAsEntry(const void* bytes, size_t size, const juce::String& entryName, juce::MemoryBlock& archive);

/** Writes a zip archive to the stream holding files of the folder as entries, in the order given:
    each name is a path relative to the folder with "/" between its parts, and is the entry's name.
    Entries are deflated at the given level (0 stores them) and carry their file's modification
    time. Before anything is written every name is checked: one that is not a safe entry name, that
    names no plain file inside the folder, passes through a symbolic link or is given twice refuses
    the whole archive with a log line. True when the archive was written completely. */
bool ZzipFolderFilesToStream(const juce::File& folder, const juce::StringArray& entryNames, juce::OutputStream& stream,
                             int compressionLevel = 9);
} // namespace ZUtility

/** The same for the entry whose stored name equals the name exactly (case-sensitive). */
bool ZunzipEntry(size_t size, const void* bytes, const juce::String& entryName, juce::MemoryBlock& block,
                 const ZUtility::ZZipLimits& limits = {});

/** Writes a zip archive holding the source file under its own file name. The archive replaces
    any earlier file at that path. False when the source path is empty or names nothing. */
bool ZzipOneFile(const juce::File& zipFile, const juce::File& sourceFile);

/** The same with the single entry named "zipFile.zip". */
bool ZzipOneFileAsZipFileEntry(const juce::File& zipFile, const juce::File& sourceFile);

/** True when an entry name may be extracted: relative, no "." or ".." part, no drive, no control
    character. Backslashes count as separators. */
bool ZisSafeZipEntryName(const juce::String& entryName);
