#include <ls/Log.h>
#include <ls/Scheduler.h>
#include <ls/SceneObject.h>

#include <algorithm>
#include <queue>

namespace ls {

namespace {
struct Call {
    double due;
    uint64_t seq;
    bool owned;
    Ref<Component> owner;
    std::function<void()> fn;
};
struct Later {
    bool operator()(const Call* a, const Call* b) const {
        if (a->due != b->due) return a->due > b->due;
        return a->seq > b->seq;
    }
};
using Heap = std::priority_queue<Call*, std::vector<Call*>, Later>;
} // namespace

struct Scheduler::Impl {
    Heap game, real;
    uint64_t seq = 0;
    std::vector<std::unique_ptr<Call>> pool;
    std::vector<Call*> freeList;

    Call* alloc() {
        if (!freeList.empty()) {
            Call* c = freeList.back();
            freeList.pop_back();
            return c;
        }
        pool.push_back(std::make_unique<Call>());
        return pool.back().get();
    }
    void release(Call* c) {
        c->fn = nullptr;
        c->owner.reset();
        freeList.push_back(c);
    }
    void runHeap(Heap& heap, double now, uint64_t limit) {
        std::vector<Call*> deferred;
        while (!heap.empty() && heap.top()->due <= now) {
            Call* c = heap.top();
            heap.pop();
            if (c->seq >= limit) {  // made while running: next frame
                deferred.push_back(c);
                continue;
            }
            if (!c->owned || c->owner) {
                auto fn = std::move(c->fn);
                release(c);
                fn();
            } else {
                release(c);
            }
        }
        for (Call* c : deferred) heap.push(c);
    }
};

Scheduler::Scheduler() : impl_(std::make_unique<Impl>()) {}
Scheduler::~Scheduler() = default;

void Scheduler::invoke(Component* owner, std::function<void()> fn, double seconds, bool realTime, double gameNow, double realNow) {
    Call* c = impl_->alloc();
    c->due = (realTime ? realNow : gameNow) + std::max(0.0, seconds);
    c->seq = impl_->seq++;
    c->owned = owner != nullptr;
    c->owner = owner;
    c->fn = std::move(fn);
    (realTime ? impl_->real : impl_->game).push(c);
}

void Scheduler::run(double gameNow, double realNow) {
    const uint64_t limit = impl_->seq;
    impl_->runHeap(impl_->game, gameNow, limit);
    impl_->runHeap(impl_->real, realNow, limit);
}

size_t Scheduler::pending() const { return impl_->game.size() + impl_->real.size(); }

void Scheduler::clear() {
    impl_->game = Heap();
    impl_->real = Heap();
    impl_->pool.clear();
    impl_->freeList.clear();
}

// ---------------------------------------------------------------- routines

struct RoutineRunner::Entry {
    Ref<Component> owner;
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

static void arm(Routine::promise_type& p, double gameNow, double realNow) {
    if (p.wait == WaitKind::GameSeconds) p.resumeAt = gameNow + p.seconds;
    else if (p.wait == WaitKind::RealSeconds) p.resumeAt = realNow + p.seconds;
}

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
        case WaitKind::NextFrame: ready = frame > e->startFrame; break;
        case WaitKind::GameSeconds: ready = gameNow >= p.resumeAt; break;
        case WaitKind::RealSeconds: ready = realNow >= p.resumeAt; break;
        case WaitKind::Until: ready = !p.until || p.until(); break;
        }
        if (!ready) continue;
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
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(), [](const std::unique_ptr<Entry>& e) { return e->dead; }),
                   entries_.end());
}

void RoutineRunner::stopFor(SceneObject* obj) {
    for (auto& e : entries_)
        if (!e->dead && e->object == obj) {
            e->dead = true;
            if (!running_) {
                e->handle.destroy();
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
