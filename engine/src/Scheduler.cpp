#include <ls/Log.h>
#include <ls/SceneObject.h>
#include <ls/Scheduler.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <new>
#include <unordered_map>

#if defined(__linux__)
#include <sys/mman.h>
#endif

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
    uint32_t owner; // into Owners, or kNoOwner
    std::function<void()> fn;
};

// A call waiting beyond the ring keeps its scheduling order: the heap orders by (due, seq).
struct FarCall {
    Call call;
    uint64_t seq;
};
bool later(const FarCall& a, const FarCall& b) { return a.call.due != b.call.due ? a.call.due > b.call.due : a.seq > b.seq; }

// A bucket's calls in fixed chunks: appending never moves a call, and emptied chunks are reused.
// Due times and owners sit apart from the callables (44 bytes a call, not 48), and a chunk starts
// on a cache line.
struct alignas(64) Chunk {
    static constexpr uint32_t kCalls = 32;
    static_assert((kCalls & (kCalls - 1)) == 0, "prefetch offsets wrap with a mask");
    double due[kCalls];
    uint32_t owner[kCalls];
    uint32_t begin = 0, end = 0;
    Chunk* next = nullptr;
    alignas(std::function<void()>) unsigned char fnStorage[kCalls * sizeof(std::function<void()>)];
    std::function<void()>& fn(uint32_t i) {
        return *std::launder(reinterpret_cast<std::function<void()>*>(fnStorage + i * sizeof(std::function<void()>)));
    }
};

// Chunks are cut from slabs that grow from a few dozen chunks to 2 MiB; the big slabs ask the
// kernel for huge pages, so a long queue of calls first touches a few pages, not thousands.
class ChunkPool {
public:
    ~ChunkPool() { release(); }
    Chunk* take() {
        if (!free_) {
            if (slabs_.empty() || slabs_.back().used == slabs_.back().count) grow();
            Slab& s = slabs_.back();
            return new (s.memory.get() + sizeof(Chunk) * s.used++) Chunk;
        }
        Chunk* c = free_;
        free_ = c->next;
        if (free_) __builtin_prefetch(free_, 1);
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
        slabs_.clear();
    }

private:
    static constexpr size_t kFirstSlab = 64 * 1024, kBigSlab = 2 * 1024 * 1024;
    struct FreeBytes {
        void operator()(unsigned char* p) const { std::free(p); }
    };
    struct Slab {
        std::unique_ptr<unsigned char[], FreeBytes> memory;
        size_t count = 0, used = 0;
    };
    void grow() {
        const size_t bytes = slabs_.empty() ? kFirstSlab : std::min(kBigSlab, 2 * slabs_.back().count * sizeof(Chunk));
        const size_t align = bytes == kBigSlab ? kBigSlab : alignof(Chunk);
        auto* memory = static_cast<unsigned char*>(std::aligned_alloc(align, (bytes + align - 1) / align * align));
        if (!memory) throw std::bad_alloc();
#ifdef MADV_HUGEPAGE
        if (bytes == kBigSlab) madvise(memory, bytes, MADV_HUGEPAGE);
#endif
        slabs_.push_back({std::unique_ptr<unsigned char[], FreeBytes>(memory), bytes / sizeof(Chunk), 0});
    }
    Chunk* free_ = nullptr;
    std::vector<Slab> slabs_;
};

// The calls of one bucket, in the order they were added.
class Bucket {
public:
    bool empty() const { return !head_; }
    [[gnu::always_inline]] void push(double due, uint32_t owner, std::function<void()>&& fn, ChunkPool& pool) {
        if (tail_ && due < tail_->due[tail_->end - 1]) [[unlikely]]
            unordered_ = true;
        if (!tail_ || tail_->end == Chunk::kCalls) {
            Chunk* n = pool.take();
            (tail_ ? tail_->next : head_) = n;
            tail_ = n;
        }
        const uint32_t i = tail_->end++;
        // Calls are written a line at a time into many buckets at once, more streams than the
        // hardware follows: ask for the lines a few calls ahead.
        __builtin_prefetch(&tail_->fn((i + 8) & (Chunk::kCalls - 1)), 1);
        if ((i & 7) == 0) __builtin_prefetch(&tail_->due[(i + 8) & (Chunk::kCalls - 1)], 1);
        tail_->due[i] = due;
        tail_->owner[i] = owner;
        new (&tail_->fn(i)) std::function<void()>(std::move(fn));
    }
    void push(Call&& c, ChunkPool& pool) { push(c.due, c.owner, std::move(c.fn), pool); }
    // Whether the due times never go down from one call to the next (noted as calls are added).
    bool ordered() const { return !unordered_; }
    double frontDue() const { return head_->due[head_->begin]; }
    Call takeFront(ChunkPool& pool) {
        const uint32_t i = head_->begin;
        // Ask for the call eight ahead, in this chunk or the next.
        constexpr uint32_t kAhead = 8;
        Chunk* ahead = head_;
        uint32_t j = i + kAhead;
        if (j >= Chunk::kCalls) {
            ahead = head_->next;
            j -= Chunk::kCalls;
        }
        if (ahead) {
            __builtin_prefetch(&ahead->fn(j));
            if (j % 8 == 0) {
                __builtin_prefetch(&ahead->due[j]);
                __builtin_prefetch(&ahead->owner[j]);
            }
            if (j == 0) __builtin_prefetch(&ahead->next);
        }
        std::function<void()>& f = head_->fn(i);
        Call c{head_->due[i], head_->owner[i], std::move(f)};
        f.~function();
        if (++head_->begin == head_->end) {
            Chunk* done = head_;
            head_ = done->next;
            if (!head_) {
                tail_ = nullptr;
                unordered_ = false;
            }
            pool.give(done);
        }
        return c;
    }
    void clear(ChunkPool& pool) {
        while (head_) takeFront(pool);
    }

private:
    Chunk* head_ = nullptr;
    Chunk* tail_ = nullptr;
    bool unordered_ = false;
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
        cleared_ = inBucket_; // a call cleared the scheduler: the bucket that runs it stops
    }

private:
    static constexpr size_t kRing = 4096; // buckets: four seconds ahead
    static constexpr double kBucketsPerSecond = 1024.0;

    static int64_t bucketOf(double t) {
        const double b = std::floor(t * kBucketsPerSecond);
        constexpr double kLimit = 4.0e18; // beyond: never due in practice; keeps the cast defined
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
        if (bucket.ordered()) {
            // Calls made while running wait for the next run, so the bucket only shrinks here.
            while (!cleared_ && !bucket.empty() && bucket.frontDue() <= now) {
                Call c = bucket.takeFront(pool_);
                runOne(c);
            }
            return;
        }
        sorting_.clear();
        while (!bucket.empty()) sorting_.push_back(bucket.takeFront(pool_));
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
    int64_t cursor_ = 0;       // the first bucket that may hold calls
    std::vector<FarCall> far_; // min-heap of calls beyond the ring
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
    std::vector<Made> madeWhileRunning; // wait for the next run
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
            for (Impl::Made& c : m.madeWhileRunning)
                (c.realTime ? m.real : m.game).add(c.call.due, c.call.owner, std::move(c.call.fn), c.seq);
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
    Routine::Handle handle;
    double startGame = 0, startReal = 0;
    int64_t startFrame = -1; // frame in which the current wait began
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
    stopWhere([obj](const SceneObject& o, const Component&) { return &o == obj; });
}

void RoutineRunner::stopFor(Component* owner) {
    for (auto& e : entries_)
        if (!e->dead && e->ownerRaw == owner) e->dead = true;
    if (!running_)
        entries_.erase(std::remove_if(entries_.begin(), entries_.end(), [](const std::unique_ptr<Entry>& e) { return e->dead; }),
                       entries_.end());
}

void RoutineRunner::stopWhere(const std::function<bool(const SceneObject& object, const Component& owner)>& stop) {
    bool stopped = false;
    for (auto& e : entries_) {
        if (e->dead) continue;
        const Component* owner = e->owner.get();
        if (owner && !stop(owner->object(), *owner)) continue;
        e->dead = true;
        stopped = true;
        if (!running_) {
            e->handle.destroy();
            e->handle = {};
        }
    }
    if (stopped && !running_)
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
