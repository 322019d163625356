#include <ls/Log.h>
#include <ls/Scheduler.h>
#include <ls/SceneObject.h>

#include <algorithm>
#include <cmath>
#include <new>
#include <unordered_map>

namespace ls {

namespace {

constexpr uint32_t kNoOwner = UINT32_MAX;

// The owners of pending calls, each held once with a plain count of its calls, so scheduling
// and running a call never touches the owner's shared (atomic) reference count.
class Owners {
public:
    uint32_t hold(Component* owner) {
        if (!owner) return kNoOwner;
        const TrackBlock* block = owner->trackBlock().get();
        if (block != lastBlock_) {
            auto [it, added] = index_.try_emplace(block, 0);
            if (added) {
                if (free_.empty()) {
                    it->second = static_cast<uint32_t>(entries_.size());
                    entries_.emplace_back();
                } else {
                    it->second = free_.back();
                    free_.pop_back();
                }
                entries_[it->second].block = owner->trackBlock();
            }
            lastBlock_ = block;
            lastIndex_ = it->second;
        }
        ++entries_[lastIndex_].calls;
        return lastIndex_;
    }
    bool alive(uint32_t i) const { return i == kNoOwner || entries_[i].block->target; }
    void release(uint32_t i) {
        if (i == kNoOwner || --entries_[i].calls > 0) return;
        Entry& e = entries_[i];
        index_.erase(e.block.get());
        if (lastBlock_ == e.block.get()) lastBlock_ = nullptr;
        e.block.reset();
        free_.push_back(i);
    }
    void clear() {
        entries_.clear();
        index_.clear();
        free_.clear();
        lastBlock_ = nullptr;
    }

private:
    struct Entry {
        std::shared_ptr<TrackBlock> block;
        uint32_t calls = 0;
    };
    std::vector<Entry> entries_;
    std::unordered_map<const TrackBlock*, uint32_t> index_;
    std::vector<uint32_t> free_;
    const TrackBlock* lastBlock_ = nullptr;
    uint32_t lastIndex_ = 0;
};

// One pending call.
struct Call {
    double due;
    uint32_t owner;  // into Owners, or kNoOwner
    std::function<void()> fn;
};

// A call waiting beyond the ring keeps its scheduling order: the heap orders by (due, seq).
struct FarCall {
    Call call;
    uint64_t seq;
};
bool later(const FarCall& a, const FarCall& b) { return a.call.due != b.call.due ? a.call.due > b.call.due : a.seq > b.seq; }

// A bucket's calls in fixed chunks: appending never moves a call, and emptied chunks are reused.
struct Chunk {
    static constexpr uint32_t kCalls = 32;
    alignas(Call) unsigned char storage[kCalls * sizeof(Call)];
    uint32_t begin = 0, end = 0;
    Chunk* next = nullptr;
    Call& at(uint32_t i) { return *std::launder(reinterpret_cast<Call*>(storage + i * sizeof(Call))); }
};

class ChunkPool {
public:
    ~ChunkPool() { release(); }
    Chunk* take() {
        if (!free_) {
            owned_.push_back(std::make_unique<Chunk>());
            return owned_.back().get();
        }
        Chunk* c = free_;
        free_ = c->next;
        c->begin = c->end = 0;
        c->next = nullptr;
        return c;
    }
    void give(Chunk* c) {
        c->next = free_;
        free_ = c;
    }
    // Drops every chunk (their calls must have been destroyed).
    void release() {
        free_ = nullptr;
        owned_.clear();
    }

private:
    Chunk* free_ = nullptr;
    std::vector<std::unique_ptr<Chunk>> owned_;
};

// The calls of one bucket, in the order they were added.
class Bucket {
public:
    bool empty() const { return !head_; }
    void push(double due, uint32_t owner, std::function<void()>&& fn, ChunkPool& pool) {
        if (!tail_ || tail_->end == Chunk::kCalls) {
            Chunk* n = pool.take();
            (tail_ ? tail_->next : head_) = n;
            tail_ = n;
        }
        new (&tail_->at(tail_->end)) Call{due, owner, std::move(fn)};
        ++tail_->end;
    }
    void push(Call&& c, ChunkPool& pool) { push(c.due, c.owner, std::move(c.fn), pool); }
    template <class F>
    bool all(F f) {
        for (Chunk* c = head_; c; c = c->next)
            for (uint32_t i = c->begin; i < c->end; ++i)
                if (!f(c->at(i))) return false;
        return true;
    }
    Call& front() { return head_->at(head_->begin); }
    void popFront(ChunkPool& pool) {
        head_->at(head_->begin).~Call();
        if (++head_->begin < head_->end) return;
        Chunk* done = head_;
        head_ = done->next;
        if (!head_) tail_ = nullptr;
        pool.give(done);
    }
    void clear(ChunkPool& pool) {
        while (head_) popFront(pool);
    }

private:
    Chunk* head_ = nullptr;
    Chunk* tail_ = nullptr;
};

// The calls of one clock. Due times fall into buckets of 1/1024 s; a ring of buckets covers the
// next four seconds and later calls wait in a heap until the ring reaches them. Inside a bucket
// calls sit in the order they were made (calls from the heap come in first, in their order), so
// a stable sort by due time gives the run order; it is needed only when a bucket's calls are out
// of order, which calls made with the same delay never are. The cost per call stays flat
// however many are pending.
class Timeline {
public:
    explicit Timeline(Owners& owners) : owners_(owners), ring_(kRing) {}
    ~Timeline() { clear(); }
    Timeline(const Timeline&) = delete;
    Timeline& operator=(const Timeline&) = delete;

    void add(double due, uint32_t owner, std::function<void()>&& fn, uint64_t seq) {
        const int64_t b = std::max(bucketOf(due), cursor_);
        if (b - cursor_ < static_cast<int64_t>(kRing)) {
            slot(b).push(due, owner, std::move(fn), pool_);
            ++inRing_;
        } else {
            far_.push_back({Call{due, owner, std::move(fn)}, seq});
            std::push_heap(far_.begin(), far_.end(), later);
        }
    }

    // Runs every call due at `now`, in order.
    void run(double now) {
        const int64_t target = bucketOf(now);
        for (;;) {
            bringInFar();
            runBucket(now);
            if (cursor_ >= target || cleared_) {
                cleared_ = false;
                return;
            }
            // Every bucket before the target is now empty: step on, or jump when the ring is empty.
            if (inRing_ > 0) ++cursor_;
            else cursor_ = far_.empty() ? target : std::min(target, bucketOf(far_.front().call.due));
        }
    }

    size_t pending() const { return inRing_ + far_.size(); }

    void clear() {
        for (Bucket& b : ring_) b.clear(pool_);
        pool_.release();
        far_.clear();
        sorting_.clear();
        inRing_ = 0;
        cleared_ = inBucket_;  // a call cleared the scheduler: the bucket that runs it stops
    }

private:
    static constexpr size_t kRing = 4096;  // buckets: four seconds ahead
    static constexpr double kBucketsPerSecond = 1024.0;

    static int64_t bucketOf(double t) {
        const double b = std::floor(t * kBucketsPerSecond);
        constexpr double kLimit = 4.0e18;  // beyond: never due in practice; keeps the cast defined
        if (!(b < kLimit)) return static_cast<int64_t>(kLimit);
        if (b < -kLimit) return static_cast<int64_t>(-kLimit);
        return static_cast<int64_t>(b);
    }
    Bucket& slot(int64_t bucket) { return ring_[static_cast<uint64_t>(bucket) & (kRing - 1)]; }

    void put(int64_t bucket, Call&& c) {
        slot(bucket).push(std::move(c), pool_);
        ++inRing_;
    }

    void bringInFar() {
        while (!far_.empty() && bucketOf(far_.front().call.due) - cursor_ < static_cast<int64_t>(kRing)) {
            std::pop_heap(far_.begin(), far_.end(), later);
            Call c = std::move(far_.back().call);
            far_.pop_back();
            put(std::max(bucketOf(c.due), cursor_), std::move(c));
        }
    }

    // Runs one call taken out of its bucket.
    void runOne(Call& c) {
        --inRing_;
        const bool alive = owners_.alive(c.owner);
        std::function<void()> fn = std::move(c.fn);
        owners_.release(c.owner);
        if (alive && fn) fn();
    }

    // Runs the cursor bucket's calls due at `now`; the rest stay.
    void runBucket(double now) {
        Bucket& bucket = slot(cursor_);
        if (bucket.empty()) return;
        struct InBucket {
            bool& flag;
            explicit InBucket(bool& f) : flag(f) { flag = true; }
            ~InBucket() { flag = false; }
        } inBucket(inBucket_);
        double last = -HUGE_VAL;
        const bool ordered = bucket.all([&last](const Call& c) {
            const bool ok = c.due >= last;
            last = c.due;
            return ok;
        });
        if (ordered) {
            // Calls made while running wait for the next run, so the bucket only shrinks here.
            while (!cleared_ && !bucket.empty() && bucket.front().due <= now) {
                Call c = std::move(bucket.front());
                bucket.popFront(pool_);
                runOne(c);
            }
            return;
        }
        sorting_.clear();
        while (!bucket.empty()) {
            sorting_.push_back(std::move(bucket.front()));
            bucket.popFront(pool_);
        }
        std::stable_sort(sorting_.begin(), sorting_.end(), [](const Call& a, const Call& b) { return a.due < b.due; });
        std::vector<Call> calls;
        calls.swap(sorting_);
        size_t i = 0;
        for (; i < calls.size() && calls[i].due <= now && !cleared_; ++i) runOne(calls[i]);
        if (cleared_) return;
        for (; i < calls.size(); ++i) bucket.push(std::move(calls[i]), pool_);
    }

    Owners& owners_;
    ChunkPool pool_;
    std::vector<Bucket> ring_;
    size_t inRing_ = 0;
    int64_t cursor_ = 0;        // the first bucket that may hold calls
    std::vector<FarCall> far_;  // min-heap of calls beyond the ring
    std::vector<Call> sorting_;
    bool inBucket_ = false, cleared_ = false;
};

} // namespace

struct Scheduler::Impl {
    Owners owners;
    Timeline game{owners}, real{owners};
    uint64_t seq = 0;
    bool running = false;
    struct Made {
        Call call;
        uint64_t seq;
        bool realTime;
    };
    std::vector<Made> madeWhileRunning;  // wait for the next run
};

Scheduler::Scheduler() : impl_(std::make_unique<Impl>()) {}
Scheduler::~Scheduler() = default;

void Scheduler::invoke(Component* owner, std::function<void()> fn, double seconds, bool realTime, double gameNow, double realNow) {
    const double due = (realTime ? realNow : gameNow) + std::max(0.0, seconds);
    const uint32_t held = impl_->owners.hold(owner);
    const uint64_t seq = impl_->seq++;
    if (impl_->running) impl_->madeWhileRunning.push_back({Call{due, held, std::move(fn)}, seq, realTime});
    else (realTime ? impl_->real : impl_->game).add(due, held, std::move(fn), seq);
}

void Scheduler::run(double gameNow, double realNow) {
    Impl& m = *impl_;
    struct Running {
        Impl& m;
        explicit Running(Impl& impl) : m(impl) { m.running = true; }
        ~Running() {
            m.running = false;
            for (Impl::Made& c : m.madeWhileRunning) (c.realTime ? m.real : m.game).add(c.call.due, c.call.owner, std::move(c.call.fn), c.seq);
            m.madeWhileRunning.clear();
        }
    } running(m);
    m.game.run(gameNow);
    m.real.run(realNow);
}

size_t Scheduler::pending() const { return impl_->game.pending() + impl_->real.pending() + impl_->madeWhileRunning.size(); }

void Scheduler::clear() {
    impl_->game.clear();
    impl_->real.clear();
    impl_->madeWhileRunning.clear();
    impl_->owners.clear();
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
