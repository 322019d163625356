#pragma once
// Memory for scene objects, components and the blocks their Refs share. Small blocks are cut
// from 2 MiB slabs (huge pages where the system allows them) in the order they are asked for, so
// the objects and components a scene makes lie together in creation order: the frame walks and
// the teardown of a big scene read memory in sequence, over few pages, instead of wherever malloc
// had room. A slab whose blocks are all freed starts again from its beginning.
//
// Each thread has its own slabs: a block is freed on the thread that made it (scene objects live
// on the engine's thread). Under AddressSanitizer every block comes from the global allocator,
// so a use after free is still reported.
#include <cstddef>
#include <new>

namespace ls::objectMemory {

// A block of at least `bytes`, aligned for any type of that size (16 bytes for a multiple of 16,
// otherwise 8); large ones come from the global allocator.
void* allocate(std::size_t bytes);
// Frees a block from allocate; `bytes` is the size it was asked for.
void release(void* block, std::size_t bytes) noexcept;

// What this thread's slabs hold: the bytes of slabs reserved, and the blocks handed out.
struct Usage {
    std::size_t slabBytes = 0;
    std::size_t liveBlocks = 0;
};
Usage usage();
// False when blocks come from the global allocator (sanitizer builds).
bool pooled();

// An allocator for containers and std::allocate_shared that draws from the same slabs.
template <class T>
struct Allocator {
    using value_type = T;
    Allocator() = default;
    template <class U>
    Allocator(const Allocator<U>&) noexcept {}
    T* allocate(std::size_t n) {
        static_assert(alignof(T) <= 16, "the slabs align blocks to at most 16 bytes");
        if (n > static_cast<std::size_t>(-1) / sizeof(T)) throw std::bad_array_new_length();
        return static_cast<T*>(objectMemory::allocate(n * sizeof(T)));
    }
    void deallocate(T* p, std::size_t n) noexcept { objectMemory::release(p, n * sizeof(T)); }
    template <class U>
    bool operator==(const Allocator<U>&) const noexcept {
        return true;
    }
};

} // namespace ls::objectMemory
