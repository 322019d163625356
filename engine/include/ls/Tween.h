#pragma once
// Tweens of a scene object's position, rotation and scale, shakes, and value tweens (a float
// fed to a callback). Started with a builder that starts the tween when the statement ends:
//
//   tween::move(holder, scopePos, 0.4f).local().onComplete(this, "OnScoped");
//   tween::moveAxis(holder, Axis::Y, -0.032f, 2).local().loop(LoopType::PingPong);
//   tween::value(this, 0, 1, 0.5f, [img](float a) { img->color.a = a; }).realTime();
//
// Rules: a tween advances only while its object is active in the hierarchy and the tween is
// not paused (its delay counts the same way); game-time tweens wait while the time scale is 0.
// A new tween of the same kind and direction on the same object replaces a running one; one
// still in its delay is not replaced. from-tweens put the object at the start value at once.
#include <ls/Component.h>
#include <ls/Ease.h>
#include <ls/EnumNames.h>
#include <ls/Math.h>
#include <ls/Ref.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace ls {

class SceneObject;
class Component;

enum class TweenKind : int { Move, Rotate, Scale, Shake, Value };
enum class LoopType : int { None, Loop, PingPong };
enum class TweenDirection : int { To, From };

enum Axis : uint8_t { AxisX = 1, AxisY = 2, AxisZ = 4, AxisAll = 7 };

using TweenId = uint64_t;

// Content files may name ease curves and loop types.
template <>
struct EnumNames<EaseType> {
    static std::vector<std::string_view> names() {
        std::vector<std::string_view> n;
        for (int i = 0; i <= static_cast<int>(EaseType::punch); ++i) n.push_back(easeName(static_cast<EaseType>(i)));
        return n;
    }
};
template <>
struct EnumNames<LoopType> {
    static std::vector<std::string_view> names() { return {"none", "loop", "pingPong"}; }
};

struct TweenDesc {
    TweenKind kind = TweenKind::Move;
    TweenDirection direction = TweenDirection::To;
    Ref<SceneObject> target;
    Vec3 value{0};          // to-tween: end value; from-tween: start value; shake: amount
    uint8_t axes = AxisAll; // which components of value are tweened
    bool local = false;     // move/rotate: local or world space (scale is always local)
    float time = 1;         // seconds
    float delay = 0;        // seconds
    EaseType ease = EaseType::linear;
    LoopType loop = LoopType::None;
    int loopCount = -1; // -1: forever (loop types other than None)
    bool realTime = false;
    // Value tweens: the owner's object decides whether the tween runs.
    Ref<Component> owner;
    float fromValue = 0, toValue = 1;
    std::function<void(float)> onValue;
    // Completion: operation of the component (by name through the registry), or a function.
    Ref<Component> completeTarget;
    std::string completeOp;
    std::function<void()> onCompleteFn;
};

class TweenManager {
public:
    TweenManager();
    ~TweenManager();
    TweenId start(TweenDesc desc);
    // Advances every tween; gameDt and realDt in seconds.
    void advance(float gameDt, float realDt);
    void pause(SceneObject* obj);
    void resume(SceneObject* obj);
    void stop(SceneObject* obj);
    void stop(TweenId id);
    void stopAll();
    bool isTweening(SceneObject* obj) const;
    int count() const;
    int countFor(SceneObject* obj) const;

    struct Impl;
private:
    std::unique_ptr<Impl> impl_;
};

namespace tween {

class Builder {
public:
    explicit Builder(TweenDesc d);
    Builder(Builder&&) noexcept;
    Builder(const Builder&) = delete;
    ~Builder();
    Builder& local(bool on = true) {
        d_.local = on;
        return *this;
    }
    Builder& delay(float s) {
        d_.delay = s;
        return *this;
    }
    Builder& ease(EaseType e) {
        d_.ease = e;
        return *this;
    }
    Builder& ease(int index) {
        d_.ease = static_cast<EaseType>(index);
        return *this;
    }
    Builder& loop(LoopType t, int count = -1) {
        d_.loop = t;
        d_.loopCount = count;
        return *this;
    }
    Builder& realTime(bool on = true) {
        d_.realTime = on;
        return *this;
    }
    Builder& from() {
        d_.direction = TweenDirection::From;
        return *this;
    }
    Builder& axes(uint8_t a) {
        d_.axes = a;
        return *this;
    }
    Builder& onComplete(Component* c, const OpNameBase& op) {
        d_.completeTarget = c;
        d_.completeOp = op.name();
        return *this;
    }
    Builder& onComplete(std::function<void()> fn) {
        d_.onCompleteFn = std::move(fn);
        return *this;
    }
    // Starts now (otherwise at the end of the statement); returns the id.
    TweenId start();

private:
    TweenDesc d_;
    bool started_ = false;
};

Builder move(SceneObject* obj, const Vec3& to, float time);
Builder moveAxis(SceneObject* obj, Axis axis, float to, float time);
Builder rotate(SceneObject* obj, const Vec3& eulerTo, float time);
Builder rotateAxis(SceneObject* obj, Axis axis, float to, float time);
Builder scale(SceneObject* obj, const Vec3& to, float time);
Builder scaleAxis(SceneObject* obj, Axis axis, float to, float time);
Builder shake(SceneObject* obj, const Vec3& amount, float time);
// A float from `from` to `to` fed to onValue; owner's object decides activity.
Builder value(Component* owner, float from, float to, float time, std::function<void(float)> onValue);

void pause(SceneObject* obj);
void resume(SceneObject* obj);
void stop(SceneObject* obj);

} // namespace tween
} // namespace ls
