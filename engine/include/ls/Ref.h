#pragma once
// Weak handles to scene objects and components: a Ref reads as null once its target is
// destroyed, so delayed calls, routines, tweens and static instances never dangle.
#include <ls/ObjectMemory.h>

#include <memory>
#include <type_traits>

namespace ls {

class Trackable;

struct TrackBlock {
    Trackable* target = nullptr;
};

// Base of everything a Ref can point to. The block outlives the target; the target clears it.
// The block is made with the first Ref (most objects never get one). Targets and their blocks
// are made in the engine's object memory (see ObjectMemory.h), on the engine's thread.
class Trackable {
public:
    Trackable() = default;
    static void* operator new(std::size_t bytes) { return objectMemory::allocate(bytes); }
    static void operator delete(void* p, std::size_t bytes) noexcept { objectMemory::release(p, bytes); }
    // Types aligned beyond 16 bytes come from the global allocator.
    static void* operator new(std::size_t bytes, std::align_val_t align) { return ::operator new(bytes, align); }
    static void operator delete(void* p, std::align_val_t align) noexcept { ::operator delete(p, align); }
    Trackable(const Trackable&) = delete;
    Trackable& operator=(const Trackable&) = delete;
    virtual ~Trackable() {
        if (block_) block_->target = nullptr;
    }
    const std::shared_ptr<TrackBlock>& trackBlock() const {
        if (!block_)
            block_ = std::allocate_shared<TrackBlock>(objectMemory::Allocator<TrackBlock>(), TrackBlock{const_cast<Trackable*>(this)});
        return block_;
    }

private:
    mutable std::shared_ptr<TrackBlock> block_;
};

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) {
        if (target) block_ = static_cast<const Trackable*>(target)->trackBlock();
    }
    Ref(T& target) : block_(static_cast<const Trackable&>(target).trackBlock()) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : Ref(other.get()) {}

    T* get() const {
        if (!block_ || !block_->target) return nullptr;
        return static_cast<T*>(block_->target);
    }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(const T* p) const { return get() == p; }
    void reset() { block_.reset(); }

private:
    std::shared_ptr<TrackBlock> block_;
};

} // namespace ls
