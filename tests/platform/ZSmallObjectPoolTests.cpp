#include "platform/ZSmallObjectPool.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <set>
#include <thread>
#include <vector>

namespace
{
struct Block
{
    unsigned char* bytes;
    std::size_t size;
};

bool overlaps(const Block& a, const Block& b, std::size_t rounded)
{
    return a.bytes < b.bytes + rounded && b.bytes < a.bytes + rounded;
}
} // namespace

TEST(ZSmallObjectPool, blocksOfEverySizeAreAlignedSeparateAndHoldWhatIsWrittenIntoThem)
{
    ZSmallObjectPool pool;
    std::vector<Block> blocks;
    for (std::size_t size = 0; size <= ZSmallObjectPool::largestPooledSize + 8; ++size)
        for (int copy = 0; copy < 3; ++copy)
        {
            auto* bytes = static_cast<unsigned char*>(pool.Zallocate(size));
            ASSERT_NE(bytes, nullptr);
            EXPECT_EQ(reinterpret_cast<std::uintptr_t>(bytes) % ZSmallObjectPool::blockAlignment, 0u) << size;
            std::memset(bytes, (int) (size & 0xFF), size);
            blocks.push_back({ bytes, size });
        }

    // Every block still holds its own bytes: no block shares a byte with another.
    for (const auto& block : blocks)
        EXPECT_TRUE(std::all_of(block.bytes, block.bytes + block.size,
                                [&block](unsigned char b) { return b == (block.size & 0xFF); }))
            << block.size;

    for (std::size_t i = 0; i < blocks.size(); ++i)
        for (std::size_t j = i + 1; j < blocks.size(); ++j)
        {
            if (blocks[i].size > ZSmallObjectPool::largestPooledSize || blocks[j].size > ZSmallObjectPool::largestPooledSize)
                continue;
            ASSERT_FALSE(overlaps(blocks[i], blocks[j], std::max<std::size_t>(1, std::max(blocks[i].size, blocks[j].size))))
                << blocks[i].size << " " << blocks[j].size;
        }

    for (const auto& block : blocks)
        pool.Zrelease(block.bytes, block.size);
    pool.Zrelease(nullptr, 8);
}

TEST(ZSmallObjectPool, releasedBlocksServeTheNextRequestsOfTheirSizeWithoutNewSlabs)
{
    ZSmallObjectPool pool;
    constexpr std::size_t size = 120;
    const std::size_t perSlab = ZSmallObjectPool::slabSize / size;

    // Enough blocks for three slabs: the pool grows a slab at a time.
    std::vector<void*> blocks;
    for (std::size_t i = 0; i < perSlab * 2 + 1; ++i)
        blocks.push_back(pool.Zallocate(size));
    EXPECT_EQ(pool.ZgetSlabBytes(), 3 * ZSmallObjectPool::slabSize);
    EXPECT_EQ(std::set<void*>(blocks.begin(), blocks.end()).size(), blocks.size());

    // A size of another class takes a slab of its own; larger requests none.
    auto* other = pool.Zallocate(24);
    auto* large = pool.Zallocate(ZSmallObjectPool::largestPooledSize + 1);
    EXPECT_EQ(pool.ZgetSlabBytes(), 4 * ZSmallObjectPool::slabSize);

    const std::set<void*> before(blocks.begin(), blocks.end());
    for (auto* block : blocks)
        pool.Zrelease(block, size);
    std::vector<void*> again;
    for (std::size_t i = 0; i < blocks.size(); ++i)
        again.push_back(pool.Zallocate(size - 7)); // the same class: 113 to 120 bytes
    EXPECT_EQ(std::set<void*>(again.begin(), again.end()), before);
    EXPECT_EQ(pool.ZgetSlabBytes(), 4 * ZSmallObjectPool::slabSize);

    for (auto* block : again)
        pool.Zrelease(block, size - 7);
    pool.Zrelease(other, 24);
    pool.Zrelease(large, ZSmallObjectPool::largestPooledSize + 1);
}

TEST(ZSmallObjectPool, threadsTakingAndGivingBackBlocksNeverShareOne)
{
    ZSmallObjectPool pool;
    constexpr int rounds = 2000;
    std::vector<std::vector<void*>> held(4);
    std::vector<std::thread> threads;
    for (auto& mine : held)
        threads.emplace_back(
            [&pool, &mine]
            {
                for (int i = 0; i < rounds; ++i)
                {
                    auto* block = static_cast<int*>(pool.Zallocate(40));
                    *block = i;
                    if (i % 2 == 0)
                        pool.Zrelease(block, 40);
                    else
                        mine.push_back(block);
                }
            });
    for (auto& thread : threads)
        thread.join();

    std::set<void*> all;
    for (const auto& mine : held)
        for (auto* block : mine)
            EXPECT_TRUE(all.insert(block).second);
    EXPECT_EQ(all.size(), held.size() * rounds / 2);
    for (const auto& mine : held)
        for (auto* block : mine)
            pool.Zrelease(block, 40);
}
