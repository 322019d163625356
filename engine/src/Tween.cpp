/*
 * Animates position, rotation, scale, shake and plain values over time. The tween functions build
 * a description; a Builder starts it through the engine of the target or owner, at the latest in
 * its own destructor. TweenManager keeps the running tweens, and each advance counts down delays,
 * captures start values, applies eased progress and handles loops and completion. Stopping by
 * object or id only marks a tween dead, and advance erases marked ones after its loop. Queries
 * skip dead tweens, so a mark takes effect for them at once.
 */
#include <ls/Engine.h>
#include <ls/Log.h>
#include <ls/Tween.h>

#include <algorithm>

namespace ls {

namespace {

struct Tween {
    TweenId id = 0;
    TweenDesc d;
    Ref<Component> owner;  // value tweens: the owner decides activity
    float elapsed = 0;     // seconds of delay + run time of the current cycle
    bool begun = false;    // past the delay, start values captured
    bool paused = false;
    bool dead = false;
    bool reverse = false;  // ping-pong half
    int cyclesDone = 0;
    Vec3 from{0}, to{0};   // per-axis start and end of a cycle
};

// Value tweens have no target and borrow their owner's object, which lets activity checks and the
// pause and stop calls treat all kinds alike. Null means the target or owner is gone.
SceneObject* objectOf(const Tween& t) {
    if (t.d.kind == TweenKind::Value) {
        Component* c = t.owner.get();
        return c ? &c->object() : nullptr;
    }
    return t.d.target.get();
}

Vec3 current(const Tween& t, SceneObject& o) {
    switch (t.d.kind) {
    case TweenKind::Move:
    // Shake works in local space whatever the local flag says, matching what applyVec writes.
    case TweenKind::Shake: return t.d.local || t.d.kind == TweenKind::Shake ? o.localPosition() : o.position();
    case TweenKind::Rotate: return t.d.local ? o.localEulerAngles() : o.eulerAngles();
    case TweenKind::Scale: return o.localScale();
    case TweenKind::Value: return Vec3(0);
    }
    return Vec3(0);
}

// Only axes whose bit is set in the mask are written; 5 (1 + 4) changes x and z. The others keep
// their present value, so something else can drive them.
void applyVec(const Tween& t, SceneObject& o, const Vec3& v) {
    Vec3 cur = current(t, o);
    Vec3 out = cur;
    for (int i = 0; i < 3; ++i)
        if (t.d.axes & (1 << i)) out[i] = v[i];
    switch (t.d.kind) {
    case TweenKind::Move:
        if (t.d.local) o.setLocalPosition(out);
        else o.setPosition(out);
        break;
    case TweenKind::Rotate:
        if (t.d.local) o.setLocalEulerAngles(out);
        else o.setEulerAngles(out);
        break;
    case TweenKind::Scale: o.setLocalScale(out); break;
    case TweenKind::Shake: o.setLocalPosition(out); break;
    case TweenKind::Value: break;
    }
}

} // namespace

struct TweenManager::Impl {
    std::vector<std::unique_ptr<Tween>> tweens;
    TweenId nextId = 1;
    bool advancing = false;

    // Runs once, when the delay is over. Only tweens that have begun are replaced, so one still in
    // its delay survives. Axes are not compared: a y move also ends a running x move of the same
    // direction.
    void begin(Tween& t, SceneObject& o) {
        t.begun = true;
        // Replacement: a running tween of the same kind and direction on this object ends.
        if (t.d.kind != TweenKind::Value)
            for (auto& other : tweens)
                if (other.get() != &t && !other->dead && other->begun && other->d.kind == t.d.kind &&
                    other->d.direction == t.d.direction && other->d.target.get() == &o)
                    other->dead = true;
        if (t.d.kind == TweenKind::Value) return;
        if (t.d.direction == TweenDirection::To) {
            // Read after the delay instead of in start, so movement during the delay does not
            // cause a jump.
            t.from = current(t, o);
            t.to = t.d.value;
            // For a shake the value is an amplitude, not a destination, so it ends where it began.
            if (t.d.kind == TweenKind::Shake) t.to = t.from;
        }
        if (t.d.kind == TweenKind::Rotate)
            for (int i = 0; i < 3; ++i) t.to[i] = t.from[i] + deltaAngle(t.from[i], t.to[i]);
    }

    void apply(Tween& t, SceneObject& o, float progress, Random& rng) {
        // The returning half of a ping-pong mirrors progress before easing: 0.25 is eased as 0.75.
        const float e = ease(t.d.ease, t.reverse ? 1.0f - progress : progress);
        if (t.d.kind == TweenKind::Value) {
            // Going from 10 to 20 with an eased progress of 0.5 passes 15 to the callback.
            if (t.d.onValue) t.d.onValue(t.d.fromValue + (t.d.toValue - t.d.fromValue) * e);
            return;
        }
        if (t.d.kind == TweenKind::Shake) {
            Vec3 p = t.from;
            // The random offset shrinks as e grows, and the last step adds none, so the object
            // lands exactly on its start position.
            if (progress < 1.0f)
                for (int i = 0; i < 3; ++i) p[i] += rng.range(-1.0f, 1.0f) * t.d.value[i] * (1.0f - e);
            applyVec(t, o, p);
            return;
        }
        applyVec(t, o, t.from + (t.to - t.from) * e);
    }
};

TweenManager::TweenManager() : impl_(std::make_unique<Impl>()) {}
TweenManager::~TweenManager() = default;

// Returns the new id, or 0 if the target is gone; ids count up from 1, so 0 never names a tween. A
// value tween without a live owner is still accepted and gets dropped by the next advance.
TweenId TweenManager::start(TweenDesc desc) {
    auto t = std::make_unique<Tween>();
    t->id = impl_->nextId++;
    t->d = std::move(desc);
    if (t->d.kind == TweenKind::Value) t->owner = t->d.owner;
    SceneObject* o = objectOf(*t);
    if (!o && t->d.kind != TweenKind::Value) {
        logWarning("tween on a destroyed object ignored");
        return 0;
    }
    if (t->d.direction == TweenDirection::From && t->d.kind != TweenKind::Value && o) {
        // The object goes to the start value at once and stays there through the delay.
        t->to = current(*t, *o);
        Vec3 from = t->to;
        // Axes outside the mask get equal start and end values. An object at (1, 2, 3) with value
        // 10 on x runs from (10, 2, 3) to (1, 2, 3).
        for (int i = 0; i < 3; ++i)
            if (t->d.axes & (1 << i)) from[i] = t->d.value[i];
        t->from = from;
        applyVec(*t, *o, from);
    }
    const TweenId id = t->id;
    impl_->tweens.push_back(std::move(t));
    return id;
}

void TweenManager::advance(float gameDt, float realDt) {
    Engine* engine = nullptr;
    impl_->advancing = true;
    // Tweens started by callbacks lie beyond this count and wait for the next advance. They are
    // stored by pointer, so t stays valid when the vector grows.
    const size_t n = impl_->tweens.size();
    for (size_t i = 0; i < n; ++i) {
        Tween& t = *impl_->tweens[i];
        if (t.dead) continue;
        SceneObject* o = objectOf(t);
        if (!o || o->isDestroyed()) {
            t.dead = true;
            continue;
        }
        // Nothing is added to elapsed here, so a paused tween or one on an inactive object
        // continues where it left off, delay included.
        if (t.paused || !o->activeInHierarchy()) continue;
        engine = &o->engine();
        const float dt = t.d.realTime ? realDt : gameDt;
        // A step of zero still lets a tween without delay begin, but does not move one that is
        // already running.
        if (dt <= 0 && t.begun) continue;
        t.elapsed += dt;
        if (!t.begun) {
            if (t.elapsed < t.d.delay) continue;
            // Time beyond the delay counts towards the first cycle: delay 1 and elapsed 1.2 leave
            // 0.2.
            t.elapsed -= t.d.delay;
            impl_->begin(t, *o);
            if (t.dead) continue;
        }
        // A duration of zero or less completes in a single step and avoids the division.
        float progress = t.d.time > 0 ? t.elapsed / t.d.time : 1.0f;
        if (progress < 1.0f) {
            impl_->apply(t, *o, progress, engine->random());
            continue;
        }
        // End of a cycle.
        impl_->apply(t, *o, 1.0f, engine->random());
        t.cyclesDone++;
        // A negative loopCount repeats without end; 3 plays three cycles in total.
        const bool looping = t.d.loop != LoopType::None && (t.d.loopCount < 0 || t.cyclesDone < t.d.loopCount);
        if (looping) {
            // Carries the overshoot into the next cycle: 1.25 of a 1 second cycle leaves 0.25. The
            // cap means that after a long frame at most one further cycle is owed, and each
            // advance completes at most one.
            t.elapsed = t.d.time > 0 ? std::min(t.elapsed - t.d.time, t.d.time) : 0.0f;
            if (t.d.loop == LoopType::PingPong) t.reverse = !t.reverse;
        } else {
            // Marked before the completion callbacks, so count and isTweening no longer include
            // this tween when they run.
            t.dead = true;
        }
        // Completion runs at the end of every cycle (looping tweens too).
        if (t.d.onCompleteFn) {
            auto fn = t.d.onCompleteFn;
            fn();
        }
        if (!t.d.completeOp.empty()) {
            // The target may have been destroyed while the tween ran, so it is looked up only now.
            if (Component* c = t.d.completeTarget.get()) c->call(t.d.completeOp);
        }
    }
    impl_->advancing = false;
    auto& v = impl_->tweens;
    v.erase(std::remove_if(v.begin(), v.end(), [](const std::unique_ptr<Tween>& t) { return t->dead; }), v.end());
}

// Affects only tweens that exist at this moment; one started later on the same object runs
// normally.
void TweenManager::pause(SceneObject* obj) {
    for (auto& t : impl_->tweens)
        if (!t->dead && objectOf(*t) == obj) t->paused = true;
}

void TweenManager::resume(SceneObject* obj) {
    for (auto& t : impl_->tweens)
        if (!t->dead && objectOf(*t) == obj) t->paused = false;
}

// The object stays at its last applied value, and the completion callbacks do not run.
void TweenManager::stop(SceneObject* obj) {
    for (auto& t : impl_->tweens)
        if (!t->dead && objectOf(*t) == obj) t->dead = true;
}

void TweenManager::stop(TweenId id) {
    for (auto& t : impl_->tweens)
        if (t->id == id) t->dead = true;
}

void TweenManager::stopAll() { impl_->tweens.clear(); }

bool TweenManager::isTweening(SceneObject* obj) const { return countFor(obj) > 0; }

int TweenManager::count() const {
    int n = 0;
    for (auto& t : impl_->tweens)
        if (!t->dead) ++n;
    return n;
}

int TweenManager::countFor(SceneObject* obj) const {
    int n = 0;
    for (auto& t : impl_->tweens)
        if (!t->dead && objectOf(*t) == obj) ++n;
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
// The value is copied to all three components and the axis mask picks the one that counts.
Builder moveAxis(SceneObject* obj, Axis axis, float to, float time) {
    return Builder(make(TweenKind::Move, obj, Vec3(to), axis, time));
}
Builder rotate(SceneObject* obj, const Vec3& eulerTo, float time) { return Builder(make(TweenKind::Rotate, obj, eulerTo, AxisAll, time)); }
Builder rotateAxis(SceneObject* obj, Axis axis, float to, float time) {
    return Builder(make(TweenKind::Rotate, obj, Vec3(to), axis, time));
}
Builder scale(SceneObject* obj, const Vec3& to, float time) { return Builder(make(TweenKind::Scale, obj, to, AxisAll, time)); }
Builder scaleAxis(SceneObject* obj, Axis axis, float to, float time) {
    return Builder(make(TweenKind::Scale, obj, Vec3(to), axis, time));
}
// amount is the largest offset on each axis, not a destination.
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
