#pragma once
// Base class of everything attached to a scene object. The engine calls the hooks in the
// order it guarantees (docs/engine.md): awake, onEnable, start before the first update,
// fixedUpdate per physics step, update, lateUpdate, onDisable, onDestroy.
#include <ls/Ref.h>

#include <functional>
#include <string>
#include <typeinfo>

namespace ls {

class SceneObject;
class Engine;
class Collider;
class Routine;
struct TypeInfo;

// The name of an operation that a component type's own code calls by name (a delayed call, a
// tween completion), declared once at namespace scope beside that code. The content loader checks
// every declared name against the type's registered operations when content creates the type:
//   const OpName<GameManager> kStopForce{"StopForce"};
//   ...
//   invoke(kStopForce, 0.4);
class OpNameBase {
public:
    const std::string& name() const { return name_; }

protected:
    OpNameBase(const std::type_info& type, const char* name);

private:
    std::string name_;
};

template <class T>
class OpName : public OpNameBase {
public:
    explicit OpName(const char* name) : OpNameBase(typeid(T), name) {}
};

class Component : public Trackable {
public:
    Component() = default;
    ~Component() override = default;

    SceneObject& object() const { return *object_; }
    Engine& engine() const;

    bool enabled() const { return enabled_; }
    // Disabling runs onDisable, enabling onEnable (when the object is active).
    void setEnabled(bool on);
    bool isActiveAndEnabled() const;
    // Destroyed (waiting to be released).
    bool destroyed() const { return destroyed_ || destroyQueued_; }
    // The registered type, or null for unregistered helper components.
    const TypeInfo* typeInfo() const;
    const std::string& typeName() const;

    virtual void awake() {}
    virtual void onEnable() {}
    virtual void start() {}
    virtual void fixedUpdate() {}
    virtual void update() {}
    virtual void lateUpdate() {}
    virtual void onDisable() {}
    virtual void onDestroy() {}
    // A collider of this object started to overlap a trigger (or this trigger was entered).
    virtual void onTriggerEnter(Collider& /*other*/) {}
    // The app lost (true) or regained (false) focus.
    virtual void onApplicationPause(bool /*paused*/) {}

    // Runs the registered operation `op` of this component after `seconds` of game time
    // (realTime: real seconds). A later call never cancels an earlier one.
    void invoke(const OpNameBase& op, double seconds, bool realTime = false);
    // The same for a name that arrives only at run time: checked now, not when it fires; false
    // (and a log line) when the type has no such operation without argument.
    bool invokeByName(const std::string& op, double seconds, bool realTime = false);
    void invoke(std::function<void()> fn, double seconds, bool realTime = false);
    // Starts a routine owned by this component; it stops when the object is deactivated.
    void startRoutine(Routine routine);
    void stopAllRoutines();
    // Calls a registered operation now; false (and a log line) when it is unknown.
    bool call(const std::string& op);
    bool call(const std::string& op, int arg);
    bool call(const std::string& op, const std::string& arg);

    template <class T>
    T* getComponent() const;

private:
    friend class SceneObject;
    friend class Engine;
    SceneObject* object_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool live_ = false;  // onEnable ran and onDisable has not
    bool started_ = false;
    bool startQueued_ = false;
    bool destroyQueued_ = false;
    bool destroyed_ = false;
    mutable const TypeInfo* type_ = nullptr;
};

} // namespace ls
