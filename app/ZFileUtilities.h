#pragma once

#include <juce_core/juce_core.h>

/** Whole-file reading, numbered backups, the FIR coefficient reader, names derived from paths and
    the digests of files. A path that names nothing is treated like a folder by every function
    here. Files are written through ZSafeFileWriter, so a failed copy never leaves half a file.
    Stateless; any thread (callers keep two threads off one file).
*/

/** Reads the whole file. False, with size 0 and no bytes, when the path is empty, names a folder
    or nothing, cannot be read, or the file is empty. */
bool ZreadFileToBuffer(size_t& size, const juce::String& path, juce::HeapBlock<char>& bytes);

/** The file's lines as the framework splits a text file; empty for an empty path, a folder or
    nothing. */
juce::StringArray ZreadFileLines(const juce::String& path);

/** The whole file replaces the block's content (an empty file leaves the block as it was). For an
    empty path, a folder or nothing the error text becomes message 401 and the path; false. */
bool ZloadFileIntoBlock(const juce::File& file, juce::MemoryBlock& block, juce::String& errorText);

/** Reads a text file of numbers as FIR coefficients into the block, each as a big-endian IEEE 754
    single. False with the error text (messages 401, 402, or 403 + count + 404) when the file cannot
    be read, holds no number, or holds more than maximumTaps numbers; the block is then unchanged. */
bool ZloadFIRCoefficientFile(const juce::File& file, juce::MemoryBlock& block, int maximumTaps,
                             juce::String& errorText);

/** True when the name can stand as one file name inside a folder without leaving it: not empty, not
    "." or "..", no "/" or "\\", no ":" (a drive) and no control character. */
bool ZisPlainFileName(const juce::String& name);

/** True when the path stays inside the folder it is taken relative to: one or more parts split at
    "/", each a ZisPlainFileName. So "a/b.css" passes, and "", "/a", "a//b", "a/", "../a", "a/./b",
    "a\\b" and any control character fail. */
bool ZisRelativePlainPath(const juce::String& path);

/** The name made plain for ZisPlainFileName: separators, ":" and control characters become "_", and
    an empty name, "." or ".." becomes as many "_". A plain name comes back unchanged. */
juce::String ZtoPlainFileName(const juce::String& name);

/** The text after the last "/" or "\": the file name that messages show, whichever separator the
    path was written with. */
juce::String ZgetFileNameOfPath(const juce::String& path);

/** The text after the last "/" or "\", without the extension (from the last "." of that part). */
juce::String ZgetFileBaseName(const juce::String& path);

/** Every "-" and "." replaced by "_": the form in which embedded resources are named. */
juce::String ZtoResourceName(const juce::String& fileName);

/** Keeps the three most recent copies: path + "_Backup_" + 1 (newest) to 3. Failures of single
    steps are ignored. */
void ZbackupProjectFile(const juce::String& path);

/** Copies the file to its full path + "_" + the version text, replacing such a copy. */
bool ZbackupFileForVersion(const juce::File& file, const juce::String& versionText);

/** The MD5 of the whole file as 32 lower-case hex digits; empty for an empty path, a folder,
    nothing or an empty file. */
juce::String ZgetFileMD5HexText(const juce::File& file);

//==============================================================================
/** The fixed 32-character text that stands in place of a file's digest in its FILE_HASH
    attribute while the digest is computed. Writers of such files write this, compute
    ZcomputeFileHash of the whole text, and put the digest in its place. */
inline constexpr const char* ZFILE_HASH_FILLER = "00000000000000000000000000000000";
inline constexpr const char* ZFILE_HASH_KEY = "FILE_HASH";

/** The digest that belongs in FILE_HASH: the MD5 hex text of the text with the 32 characters after
    FILE_HASH=" replaced by the filler. Empty when the text holds no complete FILE_HASH value. */
juce::String ZcomputeFileHash(const juce::String& text);

/** True when the file's FILE_HASH value is the digest of its content (see ZcomputeFileHash). */
bool ZverifyFileHash(const juce::File& file);
