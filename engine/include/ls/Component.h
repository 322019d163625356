#pragma once
// Base class of everything attached to a scene object. The engine calls the hooks in the
// order it guarantees (docs/engine.md): awake, onEnable, start before the first update,
// fixedUpdate per physics step, update, lateUpdate, onDisable, onDestroy.
#include <ls/Ref.h>

#include <concepts>
#include <cstdint>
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

// The per-frame hooks a component type overrides: the frame walks visit only the components
// that have the hook they call.
enum ComponentHook : uint8_t { HookFixedUpdate = 1, HookUpdate = 2, HookLateUpdate = 4, HookAll = 7 };

// Engine component kinds the engine keeps track of as they are attached (the draw list, the UI
// and getComponent of these types never have to try a cast on every component).
enum ComponentKind : uint16_t {
    KindCamera = 1 << 0,
    KindMeshRenderer = 1 << 1,
    KindAfterRenderHook = 1 << 2,
    KindCanvas = 1 << 3,
    KindRectTransform = 1 << 4,
    KindImage = 1 << 5,
    KindText = 1 << 6,
    KindButton = 1 << 7,
    KindSlider = 1 << 8,
    KindPointerTrigger = 1 << 9,
};
// The kind bit of a type, next to the type's definition (0: not a kind).
template <class T>
struct ComponentKindOf {
    static constexpr uint16_t value = 0;
};

class Component;

template <class T>
constexpr uint8_t componentHooks();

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
    uint8_t hooks_ = HookAll; // ComponentHook bits of the type
    uint8_t lists_ = 0;       // the engine's component lists this one is in
    uint16_t kinds_ = 0;      // ComponentKind bits
    uint16_t typeSlot_ = 0;   // the engine's index of the type (its findAll lists)
    bool enabled_ = true;
    bool awoken_ = false;
    bool live_ = false; // onEnable ran and onDisable has not
    bool started_ = false;
    bool startQueued_ = false;
    bool destroyQueued_ = false;
    bool destroyed_ = false;
    mutable const TypeInfo* type_ = nullptr;
};

namespace detail {
// A hook is the type's own unless naming it through the type finds Component's (an override
// that cannot be named from here counts as the type's own).
template <class T>
concept InheritsFixedUpdate = requires {
    { &T::fixedUpdate } -> std::same_as<void (Component::*)()>;
};
template <class T>
concept InheritsUpdate = requires {
    { &T::update } -> std::same_as<void (Component::*)()>;
};
template <class T>
concept InheritsLateUpdate = requires {
    { &T::lateUpdate } -> std::same_as<void (Component::*)()>;
};
} // namespace detail

template <class T>
constexpr uint8_t componentHooks() {
    uint8_t m = 0;
    if constexpr (!detail::InheritsFixedUpdate<T>) m |= HookFixedUpdate;
    if constexpr (!detail::InheritsUpdate<T>) m |= HookUpdate;
    if constexpr (!detail::InheritsLateUpdate<T>) m |= HookLateUpdate;
    return m;
}

} // namespace ls
