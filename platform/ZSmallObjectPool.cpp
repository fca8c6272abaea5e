#include "platform/ZSmallObjectPool.h"

#include <algorithm>
#include <new>

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define ZSMALL_OBJECT_POOL_BYPASSED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define ZSMALL_OBJECT_POOL_BYPASSED 1
#endif
#endif

ZSmallObjectPool::~ZSmallObjectPool()
{
    for (auto* slab : slabs)
        ::operator delete(slab);
}

void* ZSmallObjectPool::Zallocate(std::size_t bytes)
{
    if (bytes > largestPooledSize)
        return ::operator new(bytes);

    const auto index = bytes == 0 ? 0 : (bytes - 1) / blockAlignment;
    const auto blockSize = (index + 1) * blockAlignment;

    const std::scoped_lock guard(lock);
    auto& sizeClass = classes[index];
    if (auto* block = sizeClass.freeBlocks)
    {
        sizeClass.freeBlocks = block->next;
        return block;
    }

    if (sizeClass.unused == nullptr || (std::size_t)(sizeClass.slabEnd - sizeClass.unused) < blockSize)
    {
        // The tail of the old slab (less than one block) stays unused. Room in the list first, so
        // that a slab never goes unrecorded.
        if (slabs.size() == slabs.capacity())
            slabs.reserve(std::max<std::size_t>(64, slabs.size() * 2));
        auto* slab = static_cast<char*>(::operator new(slabSize));
        slabs.push_back(slab);
        sizeClass.unused = slab;
        sizeClass.slabEnd = slab + slabSize;
    }

    auto* block = sizeClass.unused;
    sizeClass.unused += blockSize;
    return block;
}

void ZSmallObjectPool::Zrelease(void* block, std::size_t bytes) noexcept
{
    if (block == nullptr)
        return;

    if (bytes > largestPooledSize)
    {
        ::operator delete(block);
        return;
    }

    const auto index = bytes == 0 ? 0 : (bytes - 1) / blockAlignment;
    const std::scoped_lock guard(lock);
    auto& sizeClass = classes[index];
    sizeClass.freeBlocks = ::new (block) FreeBlock { sizeClass.freeBlocks };
}

std::size_t ZSmallObjectPool::ZgetSlabBytes() const
{
    const std::scoped_lock guard(lock);
    return slabs.size() * slabSize;
}

namespace
{
#if ! defined(ZSMALL_OBJECT_POOL_BYPASSED)
ZSmallObjectPool& objectPool()
{
    // Never destroyed: objects released during static destruction still find it.
    static auto* pool = new ZSmallObjectPool;
    return *pool;
}
#endif
} // namespace

void* ZSmallObjectPool::ZallocateObject(std::size_t bytes)
{
#if defined(ZSMALL_OBJECT_POOL_BYPASSED)
    return ::operator new(bytes);
#else
    return objectPool().Zallocate(bytes);
#endif
}

void ZSmallObjectPool::ZreleaseObject(void* block, std::size_t bytes) noexcept
{
#if defined(ZSMALL_OBJECT_POOL_BYPASSED)
    // Unsized: clang builds the sanitizer flavours without sized deallocation.
    (void) bytes;
    ::operator delete(block);
#else
    objectPool().Zrelease(block, bytes);
#endif
}
