#include "app/ZFileUtilities.h"

#include "app/ZNumberReading.h"
#include "app/ZUtility.h"
#include "platform/ZSafeFileWriter.h"
#include "text/ZTextLookup.h"

#include <cstdlib>
#include <cstring>
#include <string>

namespace
{
constexpr int messageCannotOpenFile = 401;
constexpr int messageNoCoefficients = 402;
constexpr int messageTooManyCoefficientsStart = 403;
constexpr int messageTooManyCoefficientsEnd = 404;

bool namesReadableFile(const juce::File& file)
{
    return file.getFullPathName().isNotEmpty() && file.existsAsFile();
}

bool copyFileSafely(const juce::File& source, const juce::File& target)
{
    juce::MemoryBlock content;
    if (! namesReadableFile(source) || ! source.loadFileAsData(content))
        return false;
    // A copy (a backup above all) is as private as its original.
    return ZwriteFileSafely(target, content.getData(), content.getSize(), ZSafeFileWriter::normalFile, source);
}

bool isNumberStart(std::uint8_t c) noexcept
{
    return (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.';
}

bool isNumberSeparator(std::uint8_t c) noexcept
{
    return c == '\n' || c == '\r' || c == ' ' || c == ',';
}

/** The longest leading part of the run that forms a decimal number, read without the locale. */
float readLeadingNumber(const std::string& run)
{
    // The run holds only ASCII bytes (runs that meet others are dropped before).
    return static_cast<float>(ZreadReal(juce::String(run), "FIR coefficient", std::numeric_limits<float>::lowest(),
                                        std::numeric_limits<float>::max()));
}

void appendBigEndianFloat(juce::MemoryBlock& block, float value)
{
    std::uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof(bits));
    const std::uint8_t bytes[4] = { std::uint8_t(bits >> 24), std::uint8_t(bits >> 16), std::uint8_t(bits >> 8),
                                    std::uint8_t(bits) };
    block.append(bytes, sizeof(bytes));
}
} // namespace

bool ZreadFileToBuffer(size_t& size, const juce::String& path, juce::HeapBlock<char>& bytes)
{
    size = 0;
    bytes.free();

    if (path.isEmpty())
        return false;

    const juce::File file(path);
    juce::MemoryBlock content;
    if (! namesReadableFile(file) || ! file.loadFileAsData(content) || content.getSize() == 0)
        return false;

    bytes.malloc(content.getSize());
    std::memcpy(bytes.get(), content.getData(), content.getSize());
    size = content.getSize();
    return true;
}

juce::StringArray ZreadFileLines(const juce::String& path)
{
    juce::StringArray lines;
    if (path.isNotEmpty() && namesReadableFile(juce::File(path)))
        juce::File(path).readLines(lines);
    return lines;
}

bool ZloadFileIntoBlock(const juce::File& file, juce::MemoryBlock& block, juce::String& errorText)
{
    juce::MemoryBlock content;
    if (! namesReadableFile(file) || ! file.loadFileAsData(content))
    {
        errorText = ZgetMessageText(messageCannotOpenFile) + file.getFullPathName();
        return false;
    }

    if (content.getSize() > 0)
        block = std::move(content);
    return true;
}

bool ZloadFIRCoefficientFile(const juce::File& file, juce::MemoryBlock& block, int maximumTaps,
                             juce::String& errorText)
{
    juce::MemoryBlock content;
    if (! namesReadableFile(file) || ! file.loadFileAsData(content))
    {
        errorText = ZgetMessageText(messageCannotOpenFile) + file.getFullPathName();
        return false;
    }

    const auto* bytes = static_cast<const std::uint8_t*>(content.getData());
    const size_t size = content.getSize();
    juce::Array<float> numbers;

    size_t i = 0;
    while (i < size)
    {
        if (! isNumberStart(bytes[i]))
        {
            ++i;
            continue;
        }

        std::string run;
        bool dropped = false;
        while (i < size && ! isNumberSeparator(bytes[i]))
        {
            if (bytes[i] >= 0x80)
            {
                dropped = true; // a run that meets a non-ASCII byte is dropped; the scan goes on after it
                ++i;
                break;
            }
            run += static_cast<char>(bytes[i]);
            ++i;
        }

        if (! dropped)
            numbers.add(readLeadingNumber(run));
    }

    if (numbers.isEmpty())
    {
        errorText = ZgetMessageText(messageNoCoefficients);
        return false;
    }

    if (numbers.size() > maximumTaps)
    {
        errorText = ZgetMessageText(messageTooManyCoefficientsStart) + juce::String(numbers.size())
                    + ZgetMessageText(messageTooManyCoefficientsEnd);
        return false;
    }

    juce::MemoryBlock result;
    for (float value : numbers)
        appendBigEndianFloat(result, value);
    block = std::move(result);
    return true;
}

bool ZisPlainFileName(const juce::String& name)
{
    if (name.isEmpty() || name == "." || name == ".." || name.containsAnyOf("/\\:"))
        return false;

    // Byte by byte: a text made from outside bytes may hold invalid UTF-8, whose character walk
    // can step over the end. Control characters are single bytes in UTF-8.
    for (auto* p = name.toRawUTF8(); *p != 0; ++p)
        if ((unsigned char) *p < 0x20 || *p == 0x7F)
            return false;

    return true;
}

bool ZisRelativePlainPath(const juce::String& path)
{
    if (path.isEmpty())
        return false;
    // Split by hand: the framework's tokeniser drops empty parts, which are exactly what "a//b"
    // and a trailing "/" must be refused for.
    int start = 0;
    for (;;)
    {
        const int slash = path.indexOfChar(start, '/');
        if (! ZisPlainFileName(path.substring(start, slash < 0 ? path.length() : slash)))
            return false;
        if (slash < 0)
            return true;
        start = slash + 1;
    }
}

juce::String ZtoPlainFileName(const juce::String& name)
{
    if (ZisPlainFileName(name))
        return name;

    // Byte by byte, as the test reads it; the bytes replaced are all single-byte characters, so
    // the UTF-8 of every other character stays whole.
    std::string plain(name.toRawUTF8());
    for (auto& byte : plain)
    {
        const auto code = (unsigned char) byte;
        if (code < 0x20 || code == 0x7F || byte == '/' || byte == '\\' || byte == ':')
            byte = '_';
    }

    if (plain.empty() || plain == "." || plain == "..")
        plain.assign(juce::jmax<size_t>(1, plain.size()), '_');

    return juce::String::fromUTF8(plain.data(), (int) plain.size());
}

juce::String ZgetFileNameOfPath(const juce::String& path)
{
    const int lastSeparator = juce::jmax(path.lastIndexOfChar('/'), path.lastIndexOfChar('\\'));
    return path.substring(lastSeparator + 1);
}

juce::String ZgetFileBaseName(const juce::String& path)
{
    const auto name = ZgetFileNameOfPath(path);
    const int dot = name.lastIndexOfChar('.');
    return dot >= 0 ? name.substring(0, dot) : name;
}

juce::String ZtoResourceName(const juce::String& fileName)
{
    return fileName.replaceCharacter('-', '_').replaceCharacter('.', '_');
}

void ZbackupProjectFile(const juce::String& path)
{
    if (path.isEmpty())
        return;

    const auto backup = [&path](int n) { return juce::File(path + "_Backup_" + juce::String(n)); };

    for (int n = 3; n >= 2; --n)
    {
        backup(n).deleteFile();
        if (backup(n - 1).existsAsFile())
            backup(n - 1).moveFileTo(backup(n));
    }

    // Saves replace the project by rename, so a second name of the file as it is now is a backup
    // that costs no copying; a copy where the file system has no such names.
    backup(1).deleteFile();
    if (! ZaddSecondName(juce::File(path), backup(1)))
        copyFileSafely(juce::File(path), backup(1));
}

bool ZbackupFileForVersion(const juce::File& file, const juce::String& versionText)
{
    return copyFileSafely(file, juce::File(file.getFullPathName() + "_" + versionText));
}

juce::String ZgetFileMD5HexText(const juce::File& file)
{
    juce::MemoryBlock content;
    if (! namesReadableFile(file) || ! file.loadFileAsData(content) || content.getSize() == 0)
        return {};
    return ZUtility::ZgetMD5HexText(content.getData(), content.getSize());
}

juce::String ZcomputeFileHash(const juce::String& text)
{
    const int key = text.indexOf(ZFILE_HASH_KEY);
    if (key < 0)
        return {};

    const int valueStart = key + 11; // after FILE_HASH="
    if (text.length() < valueStart + 32)
        return {};

    const auto filled = text.replaceSection(valueStart, 32, ZFILE_HASH_FILLER);
    const auto utf8 = filled.toUTF8();
    return ZUtility::ZgetMD5HexText(utf8.getAddress(), filled.getNumBytesAsUTF8());
}

bool ZverifyFileHash(const juce::File& file)
{
    if (! namesReadableFile(file))
        return false;

    const auto text = file.loadFileAsString();
    const int key = text.indexOf(ZFILE_HASH_KEY);
    if (key < 0 || text.length() < key + 11 + 32)
        return false;

    const auto stored = text.substring(key + 11, key + 11 + 32);
    const auto computed = ZcomputeFileHash(text);
    return computed.isNotEmpty() && computed == stored;
}
