#include "platform/ZSafeFileWriter.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

/** A buffered output stream on a POSIX descriptor that remembers the first failed write, so that a
    full disk is reported at commit instead of being lost inside a buffer. */
class ZSafeFileWriter::Stream final : public juce::OutputStream
{
public:
    Stream(int fdToUse) : fd(fdToUse) {}

    ~Stream() override
    {
        if (fd >= 0)
            ::close(fd);
    }

    bool write(const void* data, size_t numBytes) override
    {
        if (failed)
            return false;

        const auto* bytes = static_cast<const char*>(data);
        if (buffer.size() + numBytes > bufferLimit && ! writeBuffer())
            return false;

        if (numBytes >= bufferLimit)
            return writeAll(bytes, numBytes);

        buffer.insert(buffer.end(), bytes, bytes + numBytes);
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

        const bool ok = writeRaw(buffer.data(), buffer.size());
        buffer.clear();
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
        }
        return true;
    }

    static constexpr size_t bufferLimit = 64 * 1024;
    int fd = -1;
    bool failed = false;
    juce::int64 position = 0;
    std::vector<char> buffer;
};

namespace
{
juce::String uniqueSuffix()
{
    static std::atomic<int> counter { 0 };
    return "." + juce::String(static_cast<int>(::getpid())) + "-" + juce::String(++counter);
}
} // namespace

ZSafeFileWriter::ZSafeFileWriter(const juce::File& targetFile, Access access)
    : target(targetFile)
{
    const auto folder = target.getParentDirectory();
    if (! folder.isDirectory())
        folder.createDirectory();

    temporary = folder.getChildFile("temp_" + target.getFileName() + uniqueSuffix());

    const int fd = ::open(temporary.getFullPathName().toRawUTF8(),
                          O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC,
                          access == privateFile ? 0600 : 0644);
    if (fd >= 0)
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

    if (written && std::rename(temporary.getFullPathName().toRawUTF8(), target.getFullPathName().toRawUTF8()) == 0)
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

bool ZwriteFileSafely(const juce::File& target, const void* data, size_t numBytes, ZSafeFileWriter::Access access)
{
    ZSafeFileWriter writer(target, access);
    return writer.ZisOpen() && writer.ZgetStream().write(data, numBytes) && writer.Zcommit();
}
