#include "platform/ZRegularFileReader.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ZRegularFileReader
{
namespace
{
/** Closes the descriptor on every way out. */
struct OpenFile
{
    explicit OpenFile(int descriptor) noexcept : fd(descriptor) {}
    ~OpenFile()
    {
        if (fd >= 0)
            ::close(fd);
    }
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;

    int fd;
};
} // namespace

Result ZreadRegularFile(const juce::File& file, juce::int64 maximumBytes, juce::MemoryBlock& bytes)
{
    Result result;
    if (file == juce::File())
    {
        result.status = Status::missing;
        return result;
    }

    // Without O_NONBLOCK opening a pipe would wait for a writer.
    const OpenFile opened(::open(file.getFullPathName().toRawUTF8(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (opened.fd < 0)
    {
        result.status = errno == ENOENT || errno == ENOTDIR || errno == EISDIR ? Status::missing : Status::unreadable;
        return result;
    }

    struct stat info
    {
    };
    if (::fstat(opened.fd, &info) != 0)
        return result;

    if (S_ISDIR(info.st_mode))
    {
        result.status = Status::missing;
        return result;
    }

    if (! S_ISREG(info.st_mode))
    {
        result.status = Status::notRegular;
        return result;
    }

    result.size = (juce::int64) info.st_size;
    if (result.size > maximumBytes)
    {
        result.status = Status::tooLarge;
        return result;
    }

    // The file may grow while it is read: one byte beyond the bound tells that it did.
    juce::MemoryBlock read((size_t) result.size + 1);
    size_t used = 0;
    for (;;)
    {
        if (used == read.getSize())
        {
            if ((juce::int64) used > maximumBytes)
                break;
            read.setSize(juce::jmin((size_t) maximumBytes + 1, read.getSize() * 2 + 1));
        }

        const auto got = ::read(opened.fd, static_cast<char*>(read.getData()) + used, read.getSize() - used);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return result;
        if (got == 0)
            break;
        used += (size_t) got;
    }

    result.size = (juce::int64) used;
    if ((juce::int64) used > maximumBytes)
    {
        result.status = Status::tooLarge;
        return result;
    }

    read.setSize(used);
    bytes = std::move(read);
    result.status = Status::ok;
    return result;
}
} // namespace ZRegularFileReader
