#include <ls/Engine.h>
#include <ls/Log.h>
#include <ls/Tween.h>

#include <algorithm>
#include <unordered_map>

namespace ls {

namespace {

// What a tween needs only when it begins, ends a cycle or feeds a value: kept apart so the
// per-frame walk reads a small dense record per tween.
struct Cold {
    TweenDesc d;
    const SceneObject* key = nullptr; // the object it is indexed under
};

struct Tween {
    TweenId id = 0;
    Ref<SceneObject> target; // move, rotate, scale, shake
    Ref<Component> owner;    // value tweens: the owner's object decides activity
    std::unique_ptr<Cold> cold;
    float elapsed = 0; // seconds of delay + run time of the current cycle
    float time = 1, delay = 0;
    int loopCount = -1;
    int cyclesDone = 0;
    Vec3 from{0}, to{0}; // per-axis start and end of a cycle
    TweenKind kind = TweenKind::Move;
    TweenDirection direction = TweenDirection::To;
    EaseType ease = EaseType::linear;
    LoopType loop = LoopType::None;
    uint8_t axes = AxisAll;
    bool local = false;
    bool realTime = false;
    bool begun = false; // past the delay, start values captured
    bool paused = false;
    bool dead = false;
    bool reverse = false; // ping-pong half
};

SceneObject* objectOf(const Tween& t) {
    if (t.kind == TweenKind::Value) {
        Component* c = t.owner.get();
        return c ? &c->object() : nullptr;
    }
    return t.target.get();
}

Vec3 current(const Tween& t, SceneObject& o) {
    switch (t.kind) {
    case TweenKind::Move:
    case TweenKind::Shake: return t.local || t.kind == TweenKind::Shake ? o.localPosition() : o.position();
    case TweenKind::Rotate: return t.local ? o.localEulerAngles() : o.eulerAngles();
    case TweenKind::Scale: return o.localScale();
    case TweenKind::Value: return Vec3(0);
    }
    return Vec3(0);
}

void applyVec(const Tween& t, SceneObject& o, const Vec3& v) {
    Vec3 out = t.axes == AxisAll ? v : current(t, o);
    if (t.axes != AxisAll)
        for (int i = 0; i < 3; ++i)
            if (t.axes & (1 << i)) out[i] = v[i];
    switch (t.kind) {
    case TweenKind::Move:
        if (t.local) o.setLocalPosition(out);
        else o.setPosition(out);
        break;
    case TweenKind::Rotate:
        if (t.local) o.setLocalEulerAngles(out);
        else o.setEulerAngles(out);
        break;
    case TweenKind::Scale: o.setLocalScale(out); break;
    case TweenKind::Shake: o.setLocalPosition(out); break;
    case TweenKind::Value: break;
    }
}

} // namespace

// Tweens live in one dense array in the order they started (so ids ascend along it); an index
// by object serves replacement, pause, resume and stop without a walk over every tween. Tweens
// started during a walk are appended and wait for the next frame; ended ones are dropped after
// the walk, so the walk goes by position and never holds a reference across a callback.
struct TweenManager::Impl {
    std::vector<Tween> tweens;
    std::unordered_map<const SceneObject*, std::vector<TweenId>> byObject;
    TweenId nextId = 1;
    bool advancing = false;
    size_t deadCount = 0;

    Tween* find(TweenId id) {
        auto it = std::lower_bound(tweens.begin(), tweens.end(), id, [](const Tween& t, TweenId i) { return t.id < i; });
        return it != tweens.end() && it->id == id ? &*it : nullptr;
    }
    void kill(Tween& t) {
        if (t.dead) return;
        t.dead = true;
        ++deadCount;
    }
    // Every live tween of obj (value tweens through their owner's object).
    template <class F>
    void forObject(const SceneObject* obj, F f) {
        auto it = byObject.find(obj);
        if (it == byObject.end()) return;
        const std::vector<TweenId> ids = it->second; // f may start or end tweens
        for (TweenId id : ids)
            if (Tween* t = find(id); t && !t->dead && objectOf(*t) == obj) f(*t);
    }

    void begin(size_t i, SceneObject& o) {
        tweens[i].begun = true;
        // Replacement: a running tween of the same kind and direction on this object ends.
        if (tweens[i].kind == TweenKind::Value) return;
        const TweenId self = tweens[i].id;
        const TweenKind kind = tweens[i].kind;
        const TweenDirection direction = tweens[i].direction;
        forObject(&o, [&](Tween& other) {
            if (other.id != self && other.begun && other.kind == kind && other.direction == direction) kill(other);
        });
        Tween& t = tweens[i];
        if (t.direction == TweenDirection::To) {
            t.from = current(t, o);
            t.to = t.cold->d.value;
            if (t.kind == TweenKind::Shake) t.to = t.from;
        }
        if (t.kind == TweenKind::Rotate)
            for (int a = 0; a < 3; ++a) t.to[a] = t.from[a] + deltaAngle(t.from[a], t.to[a]);
    }

    // Puts the tween at its eased progress; value tweens call their function (which may start
    // tweens, so the caller re-reads tweens[i] afterwards).
    void apply(size_t i, SceneObject& o, float progress, Random& rng) {
        Tween& t = tweens[i];
        const float e = ls::ease(t.ease, t.reverse ? 1.0f - progress : progress);
        if (t.kind == TweenKind::Value) {
            const TweenDesc& d = t.cold->d;
            if (d.onValue) d.onValue(d.fromValue + (d.toValue - d.fromValue) * e);
            return;
        }
        if (t.kind == TweenKind::Shake) {
            Vec3 p = t.from;
            const Vec3& amount = t.cold->d.value;
            if (progress < 1.0f)
                for (int a = 0; a < 3; ++a) p[a] += rng.range(-1.0f, 1.0f) * amount[a] * (1.0f - e);
            applyVec(t, o, p);
            return;
        }
        applyVec(t, o, t.from + (t.to - t.from) * e);
    }

    // Drops dead tweens (after a walk) and their index entries.
    void compact() {
        if (deadCount == 0) return;
        for (const Tween& t : tweens) {
            if (!t.dead) continue;
            auto it = byObject.find(t.cold->key);
            if (it == byObject.end()) continue;
            auto& ids = it->second;
            ids.erase(std::remove(ids.begin(), ids.end(), t.id), ids.end());
            if (ids.empty()) byObject.erase(it);
        }
        tweens.erase(std::remove_if(tweens.begin(), tweens.end(), [](const Tween& t) { return t.dead; }), tweens.end());
        deadCount = 0;
    }
};

TweenManager::TweenManager() : impl_(std::make_unique<Impl>()) {}
TweenManager::~TweenManager() = default;

TweenId TweenManager::start(TweenDesc desc) {
    Tween t;
    t.id = impl_->nextId++;
    t.kind = desc.kind;
    t.direction = desc.direction;
    if (t.kind == TweenKind::Value) t.owner = desc.owner;
    else t.target = desc.target;
    t.time = desc.time;
    t.delay = desc.delay;
    t.ease = desc.ease;
    t.loop = desc.loop;
    t.loopCount = desc.loopCount;
    t.axes = desc.axes;
    t.local = desc.local;
    t.realTime = desc.realTime;
    SceneObject* o = objectOf(t);
    if (!o) {
        if (t.kind != TweenKind::Value) logWarning("tween on a destroyed object ignored");
        return 0;
    }
    if (t.direction == TweenDirection::From && t.kind != TweenKind::Value) {
        // The object goes to the start value at once and stays there through the delay.
        t.to = current(t, *o);
        Vec3 from = t.to;
        for (int i = 0; i < 3; ++i)
            if (t.axes & (1 << i)) from[i] = desc.value[i];
        t.from = from;
        applyVec(t, *o, from);
    }
    t.cold = std::make_unique<Cold>(Cold{std::move(desc), o});
    const TweenId id = t.id;
    impl_->byObject[o].push_back(id);
    impl_->tweens.push_back(std::move(t));
    return id;
}

void TweenManager::advance(float gameDt, float realDt) {
    Impl& m = *impl_;
    m.advancing = true;
    const size_t n = m.tweens.size();
    for (size_t i = 0; i < n; ++i) {
        Tween& t = m.tweens[i];
        if (t.dead) continue;
        SceneObject* o = objectOf(t);
        if (!o || o->isDestroyed()) {
            m.kill(t);
            continue;
        }
        if (t.paused || !o->activeInHierarchy()) continue;
        const float dt = t.realTime ? realDt : gameDt;
        if (dt <= 0 && t.begun) continue;
        t.elapsed += dt;
        if (!t.begun) {
            if (t.elapsed < t.delay) continue;
            t.elapsed -= t.delay;
            m.begin(i, *o);
            if (m.tweens[i].dead) continue;
        }
        Random& rng = o->engine().random();
        {
            const Tween& c = m.tweens[i];
            const float progress = c.time > 0 ? c.elapsed / c.time : 1.0f;
            if (progress < 1.0f) {
                m.apply(i, *o, progress, rng);
                continue;
            }
        }
        // End of a cycle.
        m.apply(i, *o, 1.0f, rng);
        Tween& e = m.tweens[i];
        e.cyclesDone++;
        const bool looping = e.loop != LoopType::None && (e.loopCount < 0 || e.cyclesDone < e.loopCount);
        if (looping) {
            e.elapsed = e.time > 0 ? std::min(e.elapsed - e.time, e.time) : 0.0f;
            if (e.loop == LoopType::PingPong) e.reverse = !e.reverse;
        } else {
            m.kill(e);
        }
        // Completion runs at the end of every cycle (looping tweens too). The callbacks are
        // copied: they may stop or start tweens.
        const TweenDesc& d = e.cold->d;
        if (d.onCompleteFn) {
            auto fn = d.onCompleteFn;
            fn();
        }
        const TweenDesc& after = m.tweens[i].cold->d;
        if (!after.completeOp.empty()) {
            const std::string op = after.completeOp;
            if (Component* c = after.completeTarget.get()) c->call(op);
        }
    }
    m.advancing = false;
    m.compact();
}

void TweenManager::pause(SceneObject* obj) {
    impl_->forObject(obj, [](Tween& t) { t.paused = true; });
}

void TweenManager::resume(SceneObject* obj) {
    impl_->forObject(obj, [](Tween& t) { t.paused = false; });
}

void TweenManager::stop(SceneObject* obj) {
    impl_->forObject(obj, [this](Tween& t) { impl_->kill(t); });
}

void TweenManager::stop(TweenId id) {
    if (Tween* t = impl_->find(id)) impl_->kill(*t);
}

void TweenManager::stopAll() {
    if (impl_->advancing) {
        for (Tween& t : impl_->tweens) impl_->kill(t);
        return;
    }
    impl_->tweens.clear();
    impl_->byObject.clear();
    impl_->deadCount = 0;
}

bool TweenManager::isTweening(SceneObject* obj) const { return countFor(obj) > 0; }

int TweenManager::count() const { return static_cast<int>(impl_->tweens.size() - impl_->deadCount); }

int TweenManager::countFor(SceneObject* obj) const {
    int n = 0;
    impl_->forObject(obj, [&n](Tween&) { ++n; });
    return n;
}

namespace tween {

Builder::Builder(TweenDesc d) : d_(std::move(d)) {}
// The source is marked as started so that its destructor does not launch the moved tween a second
// time.
Builder::Builder(Builder&& o) noexcept : d_(std::move(o.d_)), started_(o.started_) { o.started_ = true; }
// A discarded temporary therefore starts its tween at the end of the statement, without an
// explicit start().
Builder::~Builder() {
    if (!started_) start();
}

// Only the first call can return an id. Later calls, and a missing target or owner, give 0.
TweenId Builder::start() {
    if (started_) return 0;
    started_ = true;
    SceneObject* o = d_.kind == TweenKind::Value ? (d_.owner ? &d_.owner->object() : nullptr) : d_.target.get();
    if (!o) return 0;
    return o->engine().tweens().start(std::move(d_));
}

static TweenDesc make(TweenKind k, SceneObject* obj, const Vec3& v, uint8_t axes, float time) {
    TweenDesc d;
    d.kind = k;
    d.target = obj;
    d.value = v;
    d.axes = axes;
    d.time = time;
    return d;
}

Builder move(SceneObject* obj, const Vec3& to, float time) { return Builder(make(TweenKind::Move, obj, to, AxisAll, time)); }
Builder moveAxis(SceneObject* obj, Axis axis, float to, float time) { return Builder(make(TweenKind::Move, obj, Vec3(to), axis, time)); }
Builder rotate(SceneObject* obj, const Vec3& eulerTo, float time) { return Builder(make(TweenKind::Rotate, obj, eulerTo, AxisAll, time)); }
Builder rotateAxis(SceneObject* obj, Axis axis, float to, float time) {
    return Builder(make(TweenKind::Rotate, obj, Vec3(to), axis, time));
}
Builder scale(SceneObject* obj, const Vec3& to, float time) { return Builder(make(TweenKind::Scale, obj, to, AxisAll, time)); }
Builder scaleAxis(SceneObject* obj, Axis axis, float to, float time) { return Builder(make(TweenKind::Scale, obj, Vec3(to), axis, time)); }
Builder shake(SceneObject* obj, const Vec3& amount, float time) { return Builder(make(TweenKind::Shake, obj, amount, AxisAll, time)); }

// The owner supplies the engine and ties the tween to its object: it halts while that object is
// inactive and ends once the owner is gone.
Builder value(Component* owner, float from, float to, float time, std::function<void(float)> onValue) {
    TweenDesc d;
    d.kind = TweenKind::Value;
    d.fromValue = from;
    d.toValue = to;
    d.time = time;
    d.onValue = std::move(onValue);
    d.owner = owner;
    return Builder(std::move(d));
}

// A null object is ignored here and in the two calls below.
void pause(SceneObject* obj) {
    if (obj) obj->engine().tweens().pause(obj);
}
void resume(SceneObject* obj) {
    if (obj) obj->engine().tweens().resume(obj);
}
void stop(SceneObject* obj) {
    if (obj) obj->engine().tweens().stop(obj);
}

} // namespace tween
} // namespace ls
