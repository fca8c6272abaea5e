#include "app/ZZipUtilities.h"

#include "app/ZLog.h"
#include "platform/ZSafeFileWriter.h"

#include <cstring>

namespace
{
std::unique_ptr<juce::ZipFile> openArchive(const void* bytes, size_t size)
{
    if (bytes == nullptr || size == 0)
        return nullptr;

    auto stream = std::make_unique<juce::MemoryInputStream>(bytes, size, false);
    return std::make_unique<juce::ZipFile>(stream.release(), true);
}

/** Reads the whole entry; false when the stream cannot be opened or ends early. */
bool readEntry(juce::ZipFile& archive, int index, juce::MemoryBlock& content)
{
    const auto* entry = archive.getEntry(index);
    if (entry == nullptr || entry->uncompressedSize < 0)
        return false;

    std::unique_ptr<juce::InputStream> in(archive.createStreamForEntry(index));
    if (in == nullptr)
        return false;

    content.reset();
    juce::MemoryOutputStream out(content, false);
    const auto copied = out.writeFromInputStream(*in, -1);
    out.flush();
    return copied == entry->uncompressedSize && in->isExhausted();
}

bool readEntryIntoBlock(juce::ZipFile& archive, int index, juce::MemoryBlock& block)
{
    juce::MemoryBlock content;
    if (! readEntry(archive, index, content))
        return false;

    if (block.getSize() < content.getSize())
        block.setSize(content.getSize());
    if (content.getSize() > 0)
        block.copyFrom(content.getData(), 0, content.getSize());
    return true;
}

/** True when any folder from the target folder down to the parent of file is a symbolic link. */
bool passesThroughLink(const juce::File& folder, const juce::File& file)
{
    for (auto f = file.getParentDirectory(); f != folder && f.isAChildOf(folder); f = f.getParentDirectory())
        if (f.isSymbolicLink())
            return true;
    return folder.isSymbolicLink();
}

bool writeZip(const juce::File& zipFile, const juce::File& sourceFile, const juce::String& entryName)
{
    if (sourceFile.getFullPathName().isEmpty() || ! sourceFile.existsAsFile())
        return false;

    juce::ZipFile::Builder builder;
    builder.addFile(sourceFile, 9, entryName);

    ZSafeFileWriter writer(zipFile);
    if (! writer.ZisOpen() || ! builder.writeToStream(writer.ZgetStream(), nullptr))
        return false;
    return writer.Zcommit();
}
} // namespace

bool ZisSafeZipEntryName(const juce::String& entryName)
{
    const auto name = entryName.replaceCharacter('\\', '/');
    if (name.isEmpty() || name.startsWithChar('/') || name.containsChar(':'))
        return false;

    for (auto p = name.getCharPointer(); ! p.isEmpty(); ++p)
        if (*p < 0x20 || *p == 0x7F)
            return false;

    auto parts = juce::StringArray::fromTokens(name, "/", "");
    if (name.endsWithChar('/'))
        parts.removeEmptyStrings(false);

    for (const auto& part : parts)
        if (part.isEmpty() || part == "." || part == "..")
            return false;

    return true;
}

namespace ZUtility
{
bool ZisZipData(const void* bytes, size_t size)
{
    const auto archive = openArchive(bytes, size);
    return archive != nullptr && archive->getNumEntries() > 0;
}

bool ZunzipDataToFolder(const void* bytes, size_t size, const juce::File& folder)
{
    const auto archive = openArchive(bytes, size);
    if (archive == nullptr || archive->getNumEntries() == 0)
        return false;

    if (! folder.isDirectory() && ! folder.createDirectory())
        return false;

    bool allExtracted = true;
    for (int i = 0; i < archive->getNumEntries(); ++i)
    {
        const auto* entry = archive->getEntry(i);
        const auto name = entry->filename.replaceCharacter('\\', '/');

        if (entry->isSymbolicLink || ! ZisSafeZipEntryName(name))
        {
            ZwriteLogString(ZLOG_ERROR, "ZUtility::ZunzipDataToFolder: Refused zip entry " + name.quoted());
            allExtracted = false;
            continue;
        }

        const auto target = folder.getChildFile(name);
        if (! target.isAChildOf(folder) || passesThroughLink(folder, target))
        {
            ZwriteLogString(ZLOG_ERROR, "ZUtility::ZunzipDataToFolder: Refused zip entry " + name.quoted());
            allExtracted = false;
            continue;
        }

        if (name.endsWithChar('/'))
        {
            allExtracted = target.createDirectory().wasOk() && allExtracted;
            continue;
        }

        juce::MemoryBlock content;
        if (! readEntry(*archive, i, content) || ! target.getParentDirectory().createDirectory().wasOk()
            || passesThroughLink(folder, target) || target.isDirectory()
            || ! ZwriteFileSafely(target, content.getData(), content.getSize()))
        {
            ZwriteLogString(ZLOG_ERROR, "ZUtility::ZunzipDataToFolder: Cannot extract zip entry " + name.quoted());
            allExtracted = false;
        }
    }

    return allExtracted;
}

bool ZunzipFirstEntry(const void* bytes, size_t size, juce::MemoryBlock& block)
{
    const auto archive = openArchive(bytes, size);
    return archive != nullptr && archive->getNumEntries() > 0 && readEntryIntoBlock(*archive, 0, block);
}
} // namespace ZUtility

bool ZunzipEntry(size_t size, const void* bytes, const juce::String& entryName, juce::MemoryBlock& block)
{
    const auto archive = openArchive(bytes, size);
    if (archive == nullptr)
        return false;

    for (int i = 0; i < archive->getNumEntries(); ++i)
        if (archive->getEntry(i)->filename == entryName)
            return readEntryIntoBlock(*archive, i, block);

    return false;
}

bool ZzipOneFile(const juce::File& zipFile, const juce::File& sourceFile)
{
    return writeZip(zipFile, sourceFile, sourceFile.getFileName());
}

bool ZzipOneFileAsZipFileEntry(const juce::File& zipFile, const juce::File& sourceFile)
{
    return writeZip(zipFile, sourceFile, "zipFile.zip");
}
