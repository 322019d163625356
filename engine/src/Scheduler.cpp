/*
 * Runs delayed calls and coroutines against two clocks, game time and real time. Scheduler keeps
 * one heap of due times per clock, with the callables in a shared slot table; RoutineRunner keeps
 * a list of suspended coroutines and resumes those whose wait has ended. Both hold work created
 * during a run back until the next one, so a callback that reschedules itself cannot loop within a
 * frame. Work whose owner has died is dropped without being run.
 */
#include <ls/Log.h>
#include <ls/Scheduler.h>
#include <ls/SceneObject.h>

#include <algorithm>

namespace ls {

namespace {
// Heap keys are small and live in one array; the call payload sits in a slot table.
struct Key {
    double due;
    uint64_t seq;
    uint32_t slot;
};
// The order is reversed because the standard heap functions put the largest element in front; here
// that is the earliest due time. Equal times run in creation order, so seq 5 comes before seq 7.
struct Later {
    bool operator()(const Key& a, const Key& b) const {
        if (a.due != b.due) return a.due > b.due;
        return a.seq > b.seq;
    }
};
struct Payload {
    std::shared_ptr<TrackBlock> owner;  // null: no owner
    std::function<void()> fn;
};
} // namespace

struct Scheduler::Impl {
    std::vector<Key> game, real;
    uint64_t seq = 0;
    std::vector<Payload> slots;
    std::vector<uint32_t> freeSlots;
    std::vector<Key> deferred;

    // Growing the table can move it, so a reference to a slot must not be kept across this call.
    uint32_t alloc() {
        if (!freeSlots.empty()) {
            const uint32_t s = freeSlots.back();
            freeSlots.pop_back();
            return s;
        }
        slots.emplace_back();
        return static_cast<uint32_t>(slots.size() - 1);
    }
    void runHeap(std::vector<Key>& heap, double now, uint64_t limit) {
        deferred.clear();
        while (!heap.empty() && heap.front().due <= now) {
            std::pop_heap(heap.begin(), heap.end(), Later{});
            const Key k = heap.back();
            heap.pop_back();
            // limit is the sequence number at the start of the run, so a key at or above it was
            // made by a callback. Such keys are set aside and pushed back after the loop;
            // otherwise a zero-delay call would be popped again at once.
            if (k.seq >= limit) {  // made while running: next frame
                deferred.push_back(k);
                continue;
            }
            Payload& p = slots[k.slot];
            // A call without an owner always counts as alive; otherwise the track block tells
            // whether the owner still exists.
            const bool alive = !p.owner || p.owner->target;
            // The callable is moved out and the slot released before the call, because fn may
            // invoke again, reusing this slot or reallocating the table.
            std::function<void()> fn = std::move(p.fn);
            p.fn = nullptr;
            // An ownerless call that reuses this slot must not inherit the old owner.
            p.owner.reset();
            freeSlots.push_back(k.slot);
            if (alive && fn) fn();
        }
        for (const Key& k : deferred) {
            heap.push_back(k);
            std::push_heap(heap.begin(), heap.end(), Later{});
        }
    }
};

Scheduler::Scheduler() : impl_(std::make_unique<Impl>()) {}
Scheduler::~Scheduler() = default;

void Scheduler::invoke(Component* owner, std::function<void()> fn, double seconds, bool realTime, double gameNow, double realNow) {
    const uint32_t slot = impl_->alloc();
    Payload& p = impl_->slots[slot];
    if (owner) p.owner = owner->trackBlock();
    p.fn = std::move(fn);
    auto& heap = realTime ? impl_->real : impl_->game;
    // Negative delays count as zero. With game time 10 and a delay of 2.5 the call falls due at
    // 12.5.
    heap.push_back(Key{(realTime ? realNow : gameNow) + std::max(0.0, seconds), impl_->seq++, slot});
    std::push_heap(heap.begin(), heap.end(), Later{});
}

void Scheduler::run(double gameNow, double realNow) {
    // One limit serves both heaps, so a real-time call made by a game-time callback also waits for
    // the next run.
    const uint64_t limit = impl_->seq;
    impl_->runHeap(impl_->game, gameNow, limit);
    impl_->runHeap(impl_->real, realNow, limit);
}

size_t Scheduler::pending() const { return impl_->game.size() + impl_->real.size(); }

void Scheduler::clear() {
    impl_->game.clear();
    impl_->real.clear();
    impl_->slots.clear();
    impl_->freeSlots.clear();
}

// ---------------------------------------------------------------- routines

struct RoutineRunner::Entry {
    Ref<Component> owner;
    // Used only to compare identity in stopFor; whether the owner still lives is decided by the
    // Ref above.
    Component* ownerRaw = nullptr;
    SceneObject* object = nullptr;
    Routine::Handle handle;
    double startGame = 0, startReal = 0;
    int64_t startFrame = -1;  // frame in which the current wait began
    bool dead = false;
    ~Entry() {
        if (handle) handle.destroy();
    }
};

RoutineRunner::RoutineRunner() = default;
RoutineRunner::~RoutineRunner() = default;

// Turns a relative wait into an absolute time on the matching clock. Other wait kinds need no
// deadline.
static void arm(Routine::promise_type& p, double gameNow, double realNow) {
    if (p.wait == WaitKind::GameSeconds) p.resumeAt = gameNow + p.seconds;
    else if (p.wait == WaitKind::RealSeconds) p.resumeAt = realNow + p.seconds;
}

// Takes over the coroutine handle. A finished or ownerless routine is destroyed at once; any other
// is queued without being resumed here.
void RoutineRunner::start(Component* owner, Routine routine, double gameNow, double realNow, int64_t frame) {
    Routine::Handle h = routine.release();
    if (!h) return;
    if (h.done() || !owner) {
        h.destroy();
        return;
    }
    auto e = std::make_unique<Entry>();
    e->owner = owner;
    e->ownerRaw = owner;
    e->object = &owner->object();
    e->handle = h;
    arm(h.promise(), gameNow, realNow);
    e->startFrame = frame;
    entries_.push_back(std::move(e));
}

void RoutineRunner::run(double gameNow, double realNow, int64_t frame) {
    running_ = true;
    // The count is fixed up front, so routines started by a resumed one wait for the next run.
    // Entries are held by pointer, so e stays valid if the vector grows.
    const size_t n = entries_.size();
    for (size_t i = 0; i < n; ++i) {
        Entry* e = entries_[i].get();
        if (e->dead) continue;
        if (!e->owner) {
            e->dead = true;
            continue;
        }
        auto& p = e->handle.promise();
        bool ready = false;
        switch (p.wait) {
        case WaitKind::None:
        // The strict comparison keeps a routine that started or resumed in frame 10 asleep until
        // frame 11, even if run is called twice in one frame.
        case WaitKind::NextFrame: ready = frame > e->startFrame; break;
        case WaitKind::GameSeconds: ready = gameNow >= p.resumeAt; break;
        case WaitKind::RealSeconds: ready = realNow >= p.resumeAt; break;
        case WaitKind::Until: ready = !p.until || p.until(); break;
        }
        if (!ready) continue;
        // Cleared before resuming, so a suspension that sets no new wait means the next frame
        // instead of repeating the old condition.
        p.wait = WaitKind::None;
        e->handle.resume();
        if (e->handle.done()) {
            e->dead = true;
            continue;
        }
        arm(e->handle.promise(), gameNow, realNow);
        e->startFrame = frame;
    }
    running_ = false;
    // Removal waits until the loop is over, since erasing earlier would shift the indexes.
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(), [](const std::unique_ptr<Entry>& e) { return e->dead; }),
                   entries_.end());
}

void RoutineRunner::stopFor(SceneObject* obj) {
    for (auto& e : entries_)
        if (!e->dead && e->object == obj) {
            e->dead = true;
            // During a run the coroutine asking for the stop may be this very one, and destroying
            // a coroutine that is executing is undefined. It is only marked then, and run removes
            // it.
            if (!running_) {
                e->handle.destroy();
                // Emptied so that the Entry destructor does not destroy the same coroutine twice.
                e->handle = {};
            }
        }
    if (!running_)
        entries_.erase(std::remove_if(entries_.begin(), entries_.end(), [](const std::unique_ptr<Entry>& e) { return e->dead; }),
                       entries_.end());
}

void RoutineRunner::stopFor(Component* owner) {
    for (auto& e : entries_)
        if (!e->dead && e->ownerRaw == owner) e->dead = true;
    if (!running_)
        entries_.erase(std::remove_if(entries_.begin(), entries_.end(), [](const std::unique_ptr<Entry>& e) { return e->dead; }),
                       entries_.end());
}

size_t RoutineRunner::running() const {
    size_t n = 0;
    for (auto& e : entries_)
        if (!e->dead) ++n;
    return n;
}

void RoutineRunner::clear() { entries_.clear(); }

} // namespace ls
