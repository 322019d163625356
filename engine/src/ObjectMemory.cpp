#include <ls/ObjectMemory.h>

#include <sys/mman.h>
#include <cstdint>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#define LS_OBJECT_MEMORY_POOLED 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define LS_OBJECT_MEMORY_POOLED 0
#endif
#endif
#ifndef LS_OBJECT_MEMORY_POOLED
#define LS_OBJECT_MEMORY_POOLED 1
#endif

namespace ls::objectMemory {
namespace {

constexpr std::size_t kSlabBytes = std::size_t{2} << 20; // one huge page
constexpr std::size_t kGrain = 8;
constexpr std::size_t kClasses = 64; // blocks of 8, 16, ... 512 bytes
constexpr std::size_t kLargest = kGrain * kClasses;

std::size_t classOf(std::size_t bytes) { return bytes == 0 ? 0 : (bytes - 1) / kGrain; }

struct FreeBlock {
    FreeBlock* next;
};

// A slab starts with this header; its blocks follow. A block's slab is its address rounded down.
struct alignas(64) Slab {
    std::size_t live = 0; // blocks handed out and not freed
    char* bump = nullptr; // the first byte never handed out since the slab (re)started
    char* end = nullptr;
    FreeBlock* free[kClasses] = {};

    char* begin() { return reinterpret_cast<char*>(this) + sizeof(Slab); }
    // Where a new block of the class would start: a type whose size is a multiple of 16 may need
    // 16-byte alignment, any other needs at most 8 (a type's size is a multiple of its alignment).
    char* nextStart(std::size_t cls) const {
        if ((cls + 1) % 2 != 0) return bump;
        return reinterpret_cast<char*>((reinterpret_cast<std::uintptr_t>(bump) + 15) & ~std::uintptr_t{15});
    }
    bool fits(std::size_t cls) const {
        const char* at = nextStart(cls);
        return at <= end && static_cast<std::size_t>(end - at) >= (cls + 1) * kGrain;
    }
    bool canServe(std::size_t cls) const { return free[cls] || fits(cls); }
    // Every block is back: hand the memory out again from the start, in order.
    void restart() {
        bump = begin();
        for (FreeBlock*& f : free) f = nullptr;
    }
};

Slab* slabOf(void* block) { return reinterpret_cast<Slab*>(reinterpret_cast<std::uintptr_t>(block) & ~(kSlabBytes - 1)); }

// A block goes back to its own slab's lists, whichever pool took that slab.
void releaseToSlab(void* block, std::size_t cls) {
    Slab* s = slabOf(block);
    auto* b = static_cast<FreeBlock*>(block);
    b->next = s->free[cls];
    s->free[cls] = b;
    if (--s->live == 0) s->restart();
}

class Pool {
public:
    void* allocate(std::size_t cls) {
        if (Slab* s = current_) {
            if (FreeBlock* b = s->free[cls]) {
                s->free[cls] = b->next;
                ++s->live;
                return b;
            }
            if (s->fits(cls)) {
                char* p = s->nextStart(cls);
                s->bump = p + (cls + 1) * kGrain;
                ++s->live;
                return p;
            }
        }
        return allocateElsewhere(cls);
    }

    Usage usage() const {
        Usage u;
        u.slabBytes = slabs_.size() * kSlabBytes;
        for (const Slab* s : slabs_) u.liveBlocks += s->live;
        return u;
    }

private:
    // The current slab cannot serve the size: the first slab that can becomes current (the
    // oldest first, so memory freed early is used again before a new slab is taken).
    void* allocateElsewhere(std::size_t cls) {
        for (Slab* s : slabs_)
            if (s != current_ && s->canServe(cls)) {
                current_ = s;
                return allocate(cls);
            }
        current_ = newSlab();
        return allocate(cls);
    }

    Slab* newSlab() {
        // Twice the size, then the unaligned ends are given back: the slab starts on a 2 MiB line.
        void* raw = mmap(nullptr, 2 * kSlabBytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (raw == MAP_FAILED) throw std::bad_alloc();
        const auto start = reinterpret_cast<std::uintptr_t>(raw);
        const std::uintptr_t aligned = (start + kSlabBytes - 1) & ~(kSlabBytes - 1);
        if (aligned > start) munmap(raw, aligned - start);
        if (const std::uintptr_t tail = start + 2 * kSlabBytes - (aligned + kSlabBytes); tail > 0)
            munmap(reinterpret_cast<void*>(aligned + kSlabBytes), tail);
        madvise(reinterpret_cast<void*>(aligned), kSlabBytes, MADV_HUGEPAGE);
        auto* s = new (reinterpret_cast<void*>(aligned)) Slab;
        s->end = reinterpret_cast<char*>(aligned) + kSlabBytes;
        s->restart();
        slabs_.push_back(s);
        return s;
    }

    Slab* current_ = nullptr;
    std::vector<Slab*> slabs_;
};

// Never destroyed: blocks may be freed by static destructors after the thread's own are done.
Pool& pool() {
    thread_local Pool* p = nullptr;
    if (!p) p = new Pool;
    return *p;
}

} // namespace

void* allocate(std::size_t bytes) {
    if (!LS_OBJECT_MEMORY_POOLED || bytes > kLargest) return ::operator new(bytes);
    return pool().allocate(classOf(bytes));
}

void release(void* block, std::size_t bytes) noexcept {
    if (!block) return;
    if (!LS_OBJECT_MEMORY_POOLED || bytes > kLargest) {
        ::operator delete(block);
        return;
    }
    releaseToSlab(block, classOf(bytes));
}

Usage usage() { return LS_OBJECT_MEMORY_POOLED ? pool().usage() : Usage{}; }

bool pooled() { return LS_OBJECT_MEMORY_POOLED; }

} // namespace ls::objectMemory
