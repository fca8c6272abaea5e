#include "platform/ZReleasableMemory.h"

#include <sys/mman.h>
#include <unistd.h>

ZReleasableMemory::~ZReleasableMemory()
{
    if (bytes != nullptr)
        ::munmap(bytes, mapped);
}

std::size_t ZReleasableMemory::ZpageSize() noexcept
{
    static const auto size = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
    return size;
}

bool ZReleasableMemory::Zresize(std::size_t size)
{
    const auto page = ZpageSize();
    const auto wanted = (size + page - 1) / page * page;
    if (wanted == mapped)
    {
        used = size;
        return true;
    }

    void* moved = nullptr;
    if (wanted == 0)
    {
        ::munmap(bytes, mapped);
        moved = nullptr;
    }
    else if (bytes == nullptr)
        moved = ::mmap(nullptr, wanted, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    else
        moved = ::mremap(bytes, mapped, wanted, MREMAP_MAYMOVE);

    if (moved == MAP_FAILED)
        return false;

    bytes = static_cast<char*>(moved);
    mapped = wanted;
    used = size;
    return true;
}

void ZReleasableMemory::ZgiveBack(std::size_t begin, std::size_t end) noexcept
{
    const auto page = ZpageSize();
    begin = (begin + page - 1) / page * page;
    end = end >= used ? mapped : end / page * page; // the tail of the last page is ours as well
    if (bytes != nullptr && begin < end)
        (void) ::madvise(bytes + begin, end - begin, MADV_DONTNEED);
}
