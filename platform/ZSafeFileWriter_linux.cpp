#include "platform/ZSafeFileWriter.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <csignal>
#include <sys/stat.h>
#include <vector>
#include <unistd.h>

/** A buffered output stream on a POSIX descriptor that remembers the first failed write, so that a
    full disk is reported at commit instead of being lost inside a buffer. */
class ZSafeFileWriter::Stream final : public juce::OutputStream
{
public:
    Stream(int fdToUse) : fd(fdToUse), buffer(bufferLimit) {}

    ~Stream() override
    {
        if (fd >= 0)
            ::close(fd);
    }

    bool write(const void* data, size_t numBytes) override
    {
        if (failed)
            return false;
        if (numBytes == 0)
            return true;

        // Writers hand over a few bytes at a time (a key, a value, a quote); a plain copy into a
        // block that never grows keeps that cheap.
        const auto* bytes = static_cast<const char*>(data);
        if (used + numBytes > bufferLimit && ! writeBuffer())
            return false;

        if (numBytes >= bufferLimit)
            return writeAll(bytes, numBytes);

        std::memcpy(buffer.data() + used, bytes, numBytes);
        used += numBytes;
        position += static_cast<juce::int64>(numBytes);
        return true;
    }

    void flush() override { writeBuffer(); }
    juce::int64 getPosition() override { return position; }
    bool setPosition(juce::int64) override { return false; }

    /** Writes what is buffered, syncs and closes. False when anything failed on the way. */
    bool finish()
    {
        bool ok = writeBuffer() && ::fsync(fd) == 0;
        ok = (::close(fd) == 0) && ok;
        fd = -1;
        return ok && ! failed;
    }

private:
    bool writeBuffer()
    {
        if (failed)
            return false;

        const bool ok = writeRaw(buffer.data(), used);
        used = 0;
        return ok;
    }

    bool writeAll(const char* bytes, size_t numBytes)
    {
        if (! writeRaw(bytes, numBytes))
            return false;

        position += static_cast<juce::int64>(numBytes);
        return true;
    }

    bool writeRaw(const char* bytes, size_t numBytes)
    {
        while (numBytes > 0)
        {
            const auto written = ::write(fd, bytes, numBytes);
            if (written < 0 && errno == EINTR)
                continue;

            if (written <= 0)
            {
                failed = true;
                return false;
            }

            bytes += written;
            numBytes -= static_cast<size_t>(written);
            onDisk += static_cast<off_t>(written);
        }
        startWriteBack();
        return true;
    }

    /** The disk starts on each whole block as soon as it is written, while the rest is still being
        produced, so the flush at the end waits only for the last block instead of the whole file.
        Only a head start: the flush at the end still decides whether the save succeeded. */
    void startWriteBack()
    {
        if (onDisk - startedUpTo < writeBackBlock)
            return;
        (void) ::sync_file_range(fd, startedUpTo, onDisk - startedUpTo, SYNC_FILE_RANGE_WRITE);
        startedUpTo = onDisk;
    }

    static constexpr size_t bufferLimit = 64 * 1024;
    static constexpr off_t writeBackBlock = 1024 * 1024;
    off_t onDisk = 0, startedUpTo = 0;
    int fd = -1;
    bool failed = false;
    juce::int64 position = 0;
    std::vector<char> buffer;
    size_t used = 0;
};

namespace
{
constexpr const char* temporaryPrefix = "temp_";
constexpr int maximumLinkHops = 40;

juce::String temporaryName(const juce::File& target, pid_t process, int number)
{
    return temporaryPrefix + target.getFileName() + "." + juce::String(static_cast<int>(process)) + "-"
         + juce::String(number);
}

int nextTemporaryNumber()
{
    static std::atomic<int> counter { 0 };
    return ++counter;
}

/** The file that a chain of symbolic links leads to (the file itself when it is no link, or its
    last link when that points nowhere yet); an empty File for a loop. */
juce::File followLinks(const juce::File& file)
{
    auto current = file;
    for (int hop = 0; hop < maximumLinkHops; ++hop)
    {
        struct stat info {};
        if (::lstat(current.getFullPathName().toRawUTF8(), &info) != 0 || ! S_ISLNK(info.st_mode))
            return current;

        std::vector<char> buffer((size_t) juce::jmax<off_t>(info.st_size, 255) + 2);
        const auto length = ::readlink(current.getFullPathName().toRawUTF8(), buffer.data(), buffer.size() - 1);
        if (length <= 0 || (size_t) length >= buffer.size() - 1)
            return {};

        const auto destination = juce::String::fromUTF8(buffer.data(), (int) length);
        current = destination.startsWithChar('/') ? juce::File(destination)
                                                  : current.getParentDirectory().getChildFile(destination);
    }
    return {};
}

/** The process id of a temporary file of our naming ("temp_" ... "." pid "-" number), or 0. */
pid_t writerOfTemporary(const juce::String& name)
{
    if (! name.startsWith(temporaryPrefix))
        return 0;

    const auto suffix = name.fromLastOccurrenceOf(".", false, false);
    const auto processText = suffix.upToFirstOccurrenceOf("-", false, false);
    const auto numberText = suffix.fromFirstOccurrenceOf("-", false, false);
    if (processText.isEmpty() || numberText.isEmpty() || processText.length() > 9
        || ! processText.containsOnly("0123456789") || ! numberText.containsOnly("0123456789"))
        return 0;

    return static_cast<pid_t>(processText.getIntValue());
}

bool processIsGone(pid_t process)
{
    return process > 0 && process != ::getpid() && ::kill(process, 0) != 0 && errno == ESRCH;
}

/** Removes temporary files that a writer of a process that no longer runs left in the folder. */
void removeStaleTemporaries(const juce::File& folder)
{
    for (const auto& entry : juce::RangedDirectoryIterator(folder, false, juce::String(temporaryPrefix) + "*",
                                                           juce::File::findFiles | juce::File::ignoreHiddenFiles))
    {
        const auto& file = entry.getFile();
        if (! file.isSymbolicLink() && processIsGone(writerOfTemporary(file.getFileName())))
            file.deleteFile();
    }
}

/** Gives the new file the owner, group and mode that the file it replaces (or copies) has. */
void takeOverOwnerAndMode(int fd, const struct stat& model, bool privateAccess)
{
    if (model.st_uid != ::geteuid() || model.st_gid != ::getegid())
        if (::fchown(fd, model.st_uid, model.st_gid) != 0)
            (void) ::fchown(fd, (uid_t) -1, model.st_gid);

    auto mode = model.st_mode & 07777;
    if (privateAccess)
        mode &= ~static_cast<mode_t>(077);
    (void) ::fchmod(fd, mode);
}

bool statFile(const juce::File& file, struct stat& info)
{
    return file != juce::File() && ::stat(file.getFullPathName().toRawUTF8(), &info) == 0 && S_ISREG(info.st_mode);
}
} // namespace

bool ZSafeFileWriter::ZisReadOnlyFile(const juce::File& file)
{
    struct stat info {};
    const auto real = followLinks(file);
    if (! statFile(real, info))
        return false;

    // A process with every privilege may write anything; the missing permission bits still say
    // that the user means the file to stay as it is.
    return (info.st_mode & 0222) == 0 || ::access(real.getFullPathName().toRawUTF8(), W_OK) != 0;
}

ZSafeFileWriter::ZSafeFileWriter(const juce::File& targetFile, Access access, const juce::File& modeSource)
    : target(targetFile), realTarget(followLinks(targetFile))
{
    if (realTarget == juce::File())
        return;

    if (ZisReadOnlyFile(realTarget))
    {
        targetReadOnly = true;
        return;
    }

    const auto folder = realTarget.getParentDirectory();
    if (! folder.isDirectory())
        folder.createDirectory();
    else
        removeStaleTemporaries(folder);

    int fd = -1;
    for (int attempt = 0; attempt < 8 && fd < 0; ++attempt)
    {
        temporary = folder.getChildFile(temporaryName(realTarget, ::getpid(), nextTemporaryNumber()));
        // Never through a link someone placed under the temporary name, never into another file.
        fd = ::open(temporary.getFullPathName().toRawUTF8(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                    access == privateFile ? 0600 : 0644);
        if (fd < 0 && errno != EEXIST)
            break;
    }
    if (fd < 0)
        return;

    struct stat model {};
    if (statFile(realTarget, model) || statFile(followLinks(modeSource), model))
        takeOverOwnerAndMode(fd, model, access == privateFile);

    stream = std::make_unique<Stream>(fd);
}

ZSafeFileWriter::~ZSafeFileWriter()
{
    Zabandon();
}

bool ZSafeFileWriter::ZisOpen() const noexcept
{
    return stream != nullptr;
}

juce::OutputStream& ZSafeFileWriter::ZgetStream()
{
    if (stream == nullptr)
    {
        // A writer that could not open still hands out a stream, one that refuses every write.
        struct Refusing final : juce::OutputStream
        {
            void flush() override {}
            bool setPosition(juce::int64) override { return false; }
            juce::int64 getPosition() override { return 0; }
            bool write(const void*, size_t) override { return false; }
        };
        static Refusing refusing;
        return refusing;
    }
    return *stream;
}

bool ZSafeFileWriter::Zcommit()
{
    if (stream == nullptr)
        return false;

    const bool written = stream->finish();
    stream.reset();

    if (written && std::rename(temporary.getFullPathName().toRawUTF8(), realTarget.getFullPathName().toRawUTF8()) == 0)
        return true;

    temporary.deleteFile();
    return false;
}

void ZSafeFileWriter::Zabandon()
{
    if (stream != nullptr)
    {
        stream.reset();
        temporary.deleteFile();
    }
}

bool ZwriteFileSafely(const juce::File& target, const void* data, size_t numBytes, ZSafeFileWriter::Access access,
                      const juce::File& modeSource)
{
    ZSafeFileWriter writer(target, access, modeSource);
    return writer.ZisOpen() && writer.ZgetStream().write(data, numBytes) && writer.Zcommit();
}

bool ZaddSecondName(const juce::File& existing, const juce::File& newName)
{
    return existing != juce::File() && newName != juce::File()
        && ::linkat(AT_FDCWD, existing.getFullPathName().toRawUTF8(), AT_FDCWD, newName.getFullPathName().toRawUTF8(),
                    AT_SYMLINK_FOLLOW) == 0;
}
