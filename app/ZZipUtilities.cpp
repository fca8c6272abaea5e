#include "app/ZZipUtilities.h"

#include "app/ZFileUtilities.h"
#include "app/ZLog.h"
#include "app/ZXMLReader.h"
#include "platform/ZSafeFileWriter.h"

#include <cstring>
#include <memory>
#include <vector>

namespace
{
std::unique_ptr<juce::ZipFile> openArchive(const void* bytes, size_t size)
{
    if (bytes == nullptr || size == 0)
        return nullptr;

    auto stream = std::make_unique<juce::MemoryInputStream>(bytes, size, false);
    return std::make_unique<juce::ZipFile>(stream.release(), true);
}

enum class EntryRead
{
    complete,
    failed,
    tooLarge
};

/** Inflates the entry into the stream piece by piece, never more than `allowed` bytes; `produced`
    counts what came out. Complete only when the entry ended where its header says. */
EntryRead copyEntry(juce::ZipFile& archive, int index, juce::OutputStream& out, juce::int64 allowed,
                    juce::int64& produced)
{
    produced = 0;
    const auto* entry = archive.getEntry(index);
    if (entry == nullptr || entry->uncompressedSize < 0)
        return EntryRead::failed;
    // An entry that says it is too large is refused before anything is inflated; one that says
    // less than it holds is stopped by the count below.
    if (entry->uncompressedSize > allowed)
        return EntryRead::tooLarge;

    std::unique_ptr<juce::InputStream> in(archive.createStreamForEntry(index));
    if (in == nullptr)
        return EntryRead::failed;

    std::vector<char> piece(64 * 1024);
    for (;;)
    {
        // One byte beyond the limit is asked for, so an entry of exactly the limit still passes.
        const auto wanted = (int) juce::jmin<juce::int64>((juce::int64) piece.size(), allowed - produced + 1);
        const int got = in->read(piece.data(), wanted);
        if (got < 0)
            return EntryRead::failed;
        if (got == 0)
            break;

        produced += got;
        if (produced > allowed)
            return EntryRead::tooLarge;
        if (! out.write(piece.data(), (size_t) got))
            return EntryRead::failed;
    }

    return produced == entry->uncompressedSize ? EntryRead::complete : EntryRead::failed;
}

/** Keeps inflated bytes in pieces of 1 MiB, so a large entry is never copied while it grows. */
class PieceOutput final : public juce::OutputStream
{
public:
    static constexpr size_t pieceSize = 1024 * 1024;

    void flush() override {}
    juce::int64 getPosition() override { return (juce::int64) total; }
    bool setPosition(juce::int64) override { return false; }

    bool write(const void* data, size_t count) override
    {
        auto* from = static_cast<const char*>(data);
        while (count > 0)
        {
            if (total == pieces.size() * pieceSize)
                pieces.emplace_back(new char[pieceSize]);
            const auto at = total % pieceSize;
            const auto n = juce::jmin(count, pieceSize - at);
            std::memcpy(pieces.back().get() + at, from, n);
            from += n;
            count -= n;
            total += n;
        }
        return true;
    }

    /** Copies everything into the start of the block. */
    void copyTo(juce::MemoryBlock& block) const
    {
        for (size_t i = 0, at = 0; at < total; ++i, at += pieceSize)
            block.copyFrom(pieces[i].get(), at, juce::jmin(pieceSize, total - at));
    }

private:
    std::vector<std::unique_ptr<char[]>> pieces;
    size_t total = 0;
};

bool readEntryIntoBlock(juce::ZipFile& archive, int index, juce::MemoryBlock& block, const ZUtility::ZZipLimits& limits)
{
    PieceOutput out;
    juce::int64 produced = 0;
    const auto result = copyEntry(archive, index, out, limits.perEntry, produced);
    if (result == EntryRead::tooLarge)
        ZwriteLogString(ZLOG_ERROR, "ZUtility::ZunzipEntry: Zip entry is larger than allowed, refused: "
                                        + archive.getEntry(index)->filename.quoted());
    if (result != EntryRead::complete)
        return false;

    const auto size = (size_t) produced;
    if (block.getSize() < size)
        block.setSize(size);
    out.copyTo(block);
    return true;
}

/** True when any folder from the target folder down to the parent of file is a symbolic link. */
/** Entry names are outside bytes: a name that is not valid UTF-8 is never walked as text. */
bool ZisValidUTF8Name(const juce::String& name)
{
    // The raw bytes up to the terminator: the text's own byte count walks characters.
    const auto* raw = name.toRawUTF8();
    const auto size = std::strlen(raw);
    return ZXMLReader::ZfindInvalidUTF8(raw, size) == size;
}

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
    if (! ZisValidUTF8Name(entryName))
        return false;

    const auto name = entryName.replaceCharacter('\\', '/');
    if (name.isEmpty() || name.startsWithChar('/'))
        return false;

    auto parts = juce::StringArray::fromTokens(name, "/", "");
    if (name.endsWithChar('/'))
        parts.removeEmptyStrings(false);

    for (const auto& part : parts)
        if (! ZisPlainFileName(part))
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

bool ZunzipDataToFolder(const void* bytes, size_t size, const juce::File& folder, const ZZipLimits& limits)
{
    const auto archive = openArchive(bytes, size);
    if (archive == nullptr || archive->getNumEntries() == 0)
        return false;

    if (! folder.isDirectory() && ! folder.createDirectory())
        return false;

    bool allExtracted = true;
    juce::int64 extracted = 0;
    for (int i = 0; i < archive->getNumEntries(); ++i)
    {
        const auto* entry = archive->getEntry(i);
        if (! ZisValidUTF8Name(entry->filename))
        {
            ZwriteLog(ZLOG_ERROR, "ZUtility::ZunzipDataToFolder: Refused zip entry whose name is not valid UTF-8");
            allExtracted = false;
            continue;
        }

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

        if (! target.getParentDirectory().createDirectory().wasOk() || passesThroughLink(folder, target)
            || target.isDirectory() || target.isSymbolicLink())
        {
            ZwriteLogString(ZLOG_ERROR, "ZUtility::ZunzipDataToFolder: Cannot extract zip entry " + name.quoted());
            allExtracted = false;
            continue;
        }

        // The entry streams into its temporary file; only a complete entry within the limits
        // replaces the target, anything else leaves no file.
        ZSafeFileWriter writer(target);
        juce::int64 produced = 0;
        const auto allowed = juce::jmin(limits.perEntry, limits.perArchive - extracted);
        const auto result = writer.ZisOpen() ? copyEntry(*archive, i, writer.ZgetStream(), allowed, produced)
                                             : EntryRead::failed;
        extracted += produced;

        if (result == EntryRead::tooLarge)
        {
            writer.Zabandon();
            const bool archiveLimit = allowed < limits.perEntry;
            ZwriteLogString(ZLOG_ERROR, juce::String(archiveLimit ? "ZUtility::ZunzipDataToFolder: Zip archive expands beyond "
                                                                  : "ZUtility::ZunzipDataToFolder: Zip entry expands beyond ")
                                            + juce::String(archiveLimit ? limits.perArchive : limits.perEntry)
                                            + " bytes, refused: " + name.quoted());
            if (archiveLimit)
                return false;

            allExtracted = false;
            continue;
        }

        if (result != EntryRead::complete || ! writer.Zcommit())
        {
            writer.Zabandon();
            ZwriteLogString(ZLOG_ERROR, "ZUtility::ZunzipDataToFolder: Cannot extract zip entry " + name.quoted());
            allExtracted = false;
        }
    }

    return allExtracted;
}

bool ZunzipFirstEntry(const void* bytes, size_t size, juce::MemoryBlock& block, const ZZipLimits& limits)
{
    const auto archive = openArchive(bytes, size);
    return archive != nullptr && archive->getNumEntries() > 0 && readEntryIntoBlock(*archive, 0, block, limits);
}

juce::StringArray ZlistZipEntryNames(const juce::File& file)
{
    juce::StringArray names;
    if (file.getFullPathName().isEmpty() || ! file.existsAsFile())
        return names;

    juce::ZipFile archive(file);
    for (int i = 0; i < archive.getNumEntries(); ++i)
        names.add(archive.getEntry(i)->filename);
    return names;
}

bool ZzipDataAsEntry(const void* bytes, size_t size, const juce::String& entryName, juce::MemoryBlock& archive)
{
    juce::ZipFile::Builder builder;
    builder.addEntry(new juce::MemoryInputStream(bytes, size, false), 9, entryName, juce::Time::getCurrentTime());

    juce::MemoryBlock built;
    {
        juce::MemoryOutputStream out(built, false);
        if (! builder.writeToStream(out, nullptr))
            return false;
    }
    archive = std::move(built);
    return true;
}

bool ZzipFolderFilesToStream(const juce::File& folder, const juce::StringArray& entryNames, juce::OutputStream& stream,
                             int compressionLevel)
{
    juce::ZipFile::Builder builder;
    juce::StringArray added;
    for (const auto& name : entryNames)
    {
        const auto file = folder.getChildFile(name);
        if (name.containsChar('\\') || name.endsWithChar('/') || ! ZisSafeZipEntryName(name)
            || ! file.isAChildOf(folder) || ! file.existsAsFile() || file.isSymbolicLink()
            || passesThroughLink(folder, file) || added.contains(name))
        {
            ZwriteLogString(ZLOG_ERROR,
                            "ZUtility::ZzipFolderFilesToStream: Refused file " + name.quoted() + " of "
                                + folder.getFullPathName().quoted());
            return false;
        }
        added.add(name);
        builder.addFile(file, juce::jlimit(0, 9, compressionLevel), name);
    }

    return builder.writeToStream(stream, nullptr);
}
} // namespace ZUtility

bool ZunzipEntry(size_t size, const void* bytes, const juce::String& entryName, juce::MemoryBlock& block,
                 const ZUtility::ZZipLimits& limits)
{
    const auto archive = openArchive(bytes, size);
    if (archive == nullptr)
        return false;

    for (int i = 0; i < archive->getNumEntries(); ++i)
        if (archive->getEntry(i)->filename == entryName)
            return readEntryIntoBlock(*archive, i, block, limits);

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
