#pragma once

#include <cstddef>

/** A block of memory taken from the system in whole pages, whose pages can be given back range by
    range while the rest stays in use: a reader that is done with the front of a large input returns
    that memory before it reaches the end, so the input and what is built from it do not both stay
    whole. Bytes of a range given back read as zero afterwards. Use from one thread at a time. */
class ZReleasableMemory
{
public:
    ZReleasableMemory() = default;
    ~ZReleasableMemory();

    ZReleasableMemory(const ZReleasableMemory&) = delete;
    ZReleasableMemory& operator=(const ZReleasableMemory&) = delete;

    /** Makes the block `size` bytes long, keeping the bytes that fit; false (the block unchanged)
        when the system refused. */
    bool Zresize(std::size_t size);

    char* Zdata() noexcept { return bytes; }
    std::size_t Zsize() const noexcept { return used; }

    /** Gives back the whole pages that lie inside [begin, end) of the block. */
    void ZgiveBack(std::size_t begin, std::size_t end) noexcept;

    /** The size of the pages that ZgiveBack returns. */
    static std::size_t ZpageSize() noexcept;

private:
    char* bytes = nullptr;
    std::size_t used = 0, mapped = 0;
};
