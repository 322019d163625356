// The memory scene objects and components are made in: blocks never overlap, whatever sizes
// and order of freeing, and freed slabs are used again in order instead of growing.
#include <ls/Component.h>
#include <ls/ObjectMemory.h>
#include <ls/Random.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <thread>
#include <vector>

using namespace ls;

namespace {

struct Block {
    unsigned char* p;
    size_t bytes;
    unsigned char fill;
};

bool intact(const Block& b) {
    for (size_t i = 0; i < b.bytes; ++i)
        if (b.p[i] != b.fill) return false;
    return true;
}

// Runs f on a thread of its own: it starts with no slabs.
template <class F>
void onFreshThread(F f) {
    std::thread t(f);
    t.join();
}

TEST(ObjectMemory, BlocksOfMixedSizesKeepTheirContentsWhateverOrderTheyAreFreedIn) {
    onFreshThread([] {
        Random rng(7);
        std::vector<Block> live;
        for (int step = 0; step < 40000; ++step) {
            if (live.empty() || rng.range(0, 5) < 3) {
                // Every size class, the largest pooled size and beyond it, and empty blocks.
                const size_t bytes = static_cast<size_t>(rng.range(0, 5) == 0 ? rng.range(500, 700) : rng.range(0, 300));
                auto* p = static_cast<unsigned char*>(objectMemory::allocate(bytes));
                // As aligned as a type of that size can need (its size is a multiple of its alignment).
                const size_t need = bytes == 0 ? 1 : std::min<size_t>(16, bytes & (~bytes + 1));
                ASSERT_EQ(reinterpret_cast<std::uintptr_t>(p) % need, 0u) << bytes << " bytes";
                const auto fill = static_cast<unsigned char>(step);
                std::memset(p, fill, bytes);
                live.push_back({p, bytes, fill});
            } else {
                const size_t i = static_cast<size_t>(rng.range(0, static_cast<int>(live.size())));
                ASSERT_TRUE(intact(live[i])) << "a block of " << live[i].bytes << " bytes was written over";
                objectMemory::release(live[i].p, live[i].bytes);
                live[i] = live.back();
                live.pop_back();
            }
        }
        for (const Block& b : live) {
            ASSERT_TRUE(intact(b)) << "a block of " << b.bytes << " bytes was written over";
            objectMemory::release(b.p, b.bytes);
        }
        EXPECT_EQ(objectMemory::usage().liveBlocks, 0u);
    });
}

// A component type aligned beyond what the slabs give still gets its alignment.
struct alignas(64) WideComponent : Component {
    float lanes[16] = {};
};

TEST(ObjectMemory, TypesAlignedBeyondSixteenBytesGetTheirAlignment) {
    std::vector<std::unique_ptr<Component>> made;
    for (int i = 0; i < 8; ++i) {
        made.push_back(std::make_unique<WideComponent>());
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(made.back().get()) % 64, 0u);
        made.push_back(std::make_unique<Component>()); // in between, from the slabs
    }
}

TEST(ObjectMemory, SlabsWhoseBlocksAllCameBackAreHandedOutAgainInCreationOrder) {
    if (!objectMemory::pooled()) GTEST_SKIP() << "sanitizer builds use the global allocator";
    onFreshThread([] {
        // Something like a scene of objects, each with a component and the blocks of their Refs.
        const size_t sizes[] = {288, 24, 64, 24, 8};
        auto makeScene = [&] {
            std::vector<void*> blocks;
            for (int i = 0; i < 30000; ++i)
                for (size_t s : sizes) blocks.push_back(objectMemory::allocate(s));
            return blocks;
        };
        auto expectCreationOrder = [](const std::vector<void*>& blocks, const char* when) {
            size_t backwards = 0;
            for (size_t i = 1; i < blocks.size(); ++i) {
                const auto a = reinterpret_cast<std::uintptr_t>(blocks[i - 1]), b = reinterpret_cast<std::uintptr_t>(blocks[i]);
                if ((a >> 21) == (b >> 21) && b <= a) ++backwards; // within one 2 MiB slab
            }
            EXPECT_EQ(backwards, 0u) << when;
        };
        auto freeAll = [&](std::vector<void*>& blocks, bool reversed) {
            for (size_t k = 0; k < blocks.size(); ++k) {
                const size_t i = reversed ? blocks.size() - 1 - k : k;
                objectMemory::release(blocks[i], sizes[i % 5]);
            }
            blocks.clear();
        };

        std::vector<void*> first = makeScene();
        expectCreationOrder(first, "first scene");
        const objectMemory::Usage used = objectMemory::usage();
        EXPECT_EQ(used.liveBlocks, first.size());
        freeAll(first, true);
        EXPECT_EQ(objectMemory::usage().liveBlocks, 0u);

        std::vector<void*> second = makeScene();
        expectCreationOrder(second, "after the first was freed back to front");
        EXPECT_EQ(objectMemory::usage().slabBytes, used.slabBytes) << "the freed slabs were not used again";

        // Half of it goes: the next objects fill the holes before any new slab is taken.
        std::vector<void*> kept, gone;
        for (size_t i = 0; i < second.size(); ++i) (i / 5 % 2 ? gone : kept).push_back(second[i]);
        for (size_t i = 0; i < gone.size(); ++i) objectMemory::release(gone[i], sizes[i % 5]);
        std::vector<void*> more;
        for (int i = 0; i < 15000; ++i)
            for (size_t s : sizes) more.push_back(objectMemory::allocate(s));
        EXPECT_EQ(objectMemory::usage().slabBytes, used.slabBytes);
        freeAll(more, false);
        freeAll(kept, false);
        EXPECT_EQ(objectMemory::usage().liveBlocks, 0u);
    });
}

} // namespace
