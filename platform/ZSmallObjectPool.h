#pragma once

#include <array>
#include <cstddef>
#include <mutex>
#include <vector>

/** Storage for the small objects a large project holds by the hundred thousand (points, links and
    their side blocks).

    The general heap puts a header before every block and rounds it up to 16 bytes: for an object
    of about a hundred bytes that is a tenth more. The pool cuts blocks of the exact size, rounded
    up to 8 bytes, from slabs of 64 kB, one run of slabs per size, and keeps a released block for
    the next request of its size. A slab stays with its pool until the pool ends; the process-wide
    pool never ends, so memory a closed project's objects used serves the next project's objects.

    Blocks are aligned to 8 bytes: classes that use the pool must not need more. Requests larger
    than largestPooledSize go to the general heap. Any thread; one lock per request.

    Under the address or thread sanitizer the process-wide pool hands every request to the general
    heap, so that those tools keep watching each object on its own; pools made directly (the
    pool's own tests) always cut from slabs. */
class ZSmallObjectPool
{
public:
    static constexpr std::size_t largestPooledSize = 256;
    static constexpr std::size_t slabSize = 64 * 1024;
    static constexpr std::size_t blockAlignment = 8;

    ZSmallObjectPool() = default;

    /** Gives the slabs back to the general heap: every block must have been released (or be no
        longer used) by then. */
    ~ZSmallObjectPool();

    /** A block of at least `bytes` bytes (a request of 0 is served as 1); throws std::bad_alloc
        when the heap has no slab to give. */
    void* Zallocate(std::size_t bytes);

    /** Takes back a block of this pool; `bytes` must be the size it was requested with. Null is
        ignored. */
    void Zrelease(void* block, std::size_t bytes) noexcept;

    /** The bytes held in slabs, used or free. */
    std::size_t ZgetSlabBytes() const;

    /** The process-wide pool of the model's small objects, for class-specific operator new and
        delete (see ZDECLARE_SMALL_OBJECT_POOL). */
    static void* ZallocateObject(std::size_t bytes);
    static void ZreleaseObject(void* block, std::size_t bytes) noexcept;

private:
    static constexpr std::size_t sizeClasses = largestPooledSize / blockAlignment;

    struct FreeBlock
    {
        FreeBlock* next;
    };

    struct SizeClass
    {
        FreeBlock* freeBlocks = nullptr;
        char* unused = nullptr; // the part of the newest slab never handed out
        char* slabEnd = nullptr;
    };

    mutable std::mutex lock;
    std::array<SizeClass, sizeClasses> classes {};
    std::vector<void*> slabs;

    ZSmallObjectPool(const ZSmallObjectPool&) = delete;
    ZSmallObjectPool& operator=(const ZSmallObjectPool&) = delete;
};

/** Declares the class-specific operator new and delete that put a class and every class derived
    from it into the process-wide small-object pool. The deleting destructor passes the size of the
    object's own class, so a subclass needs nothing of its own. */
#define ZDECLARE_SMALL_OBJECT_POOL                                       \
    static void* operator new(std::size_t bytes)                         \
    {                                                                    \
        return ZSmallObjectPool::ZallocateObject(bytes);                 \
    }                                                                    \
    static void operator delete(void* block, std::size_t bytes) noexcept \
    {                                                                    \
        ZSmallObjectPool::ZreleaseObject(block, bytes);                  \
    }
