#include <ls/Engine.h>
#include <ls/Log.h>
#include <ls/Scheduler.h>
#include <ls/TypeRegistry.h>

#include <typeinfo>

namespace ls {

Engine& Component::engine() const { return object_->engine(); }

void Component::setEnabled(bool on) {
    // Repeating the current state does nothing, so the engine hears only of changes. With no
    // object, or once destroyed, only the flag changes.
    if (enabled_ == on) return;
    enabled_ = on;
    if (!object_ || destroyed_) return;
    if (on) object_->engine().enableComponent(this);
    else object_->engine().disableComponent(this);
}

bool Component::isActiveAndEnabled() const { return enabled_ && !destroyed_ && object_ && object_->activeInHierarchy(); }

const TypeInfo* Component::typeInfo() const {
    // typeid(*this) gives the derived class, not Component. A failed lookup is not cached, so a
    // type registered later is still found.
    if (!type_) type_ = registry().find(std::type_index(typeid(*this)));
    return type_;
}

const std::string& Component::typeName() const {
    static const std::string unknown = "(unregistered component)";
    const TypeInfo* t = typeInfo();
    return t ? t->name : unknown;
}

void Component::invoke(const OpNameBase& name, double seconds, bool realTime) { invokeByName(name.name(), seconds, realTime); }

bool Component::invokeByName(const std::string& op, double seconds, bool realTime) {
    const TypeInfo* t = typeInfo();
    const OpInfo* info = t ? t->findOp(op) : nullptr;
    if (!info || info->argKind != OpArg::Kind::None) {
        logError("cannot call \"" + op + "\" later on " + typeName() + " of " + object().path() +
                 (info ? ": the operation takes an argument" : ": no such operation"));
        return false;
    }
    Ref<Component> self(this);
    invoke(
        [self, op] {
            if (Component* c = self.get()) c->call(op);
        },
        seconds, realTime);
    return true;
}

void Component::invoke(std::function<void()> fn, double seconds, bool realTime) {
    Engine& e = engine();
    e.scheduler().invoke(this, std::move(fn), seconds, realTime, e.time().time, e.time().realTime);
}

void Component::startRoutine(Routine routine) {
    Engine& e = engine();
    e.routines().start(this, std::move(routine), e.time().time, e.time().realTime, e.time().frameCount);
}

void Component::stopAllRoutines() { engine().routines().stopFor(this); }

// Shared by the call overloads. True means the operation was found and run, not that it achieved
// anything; an unknown name is logged and returns false.
static bool callOp(Component& c, const std::string& op, const OpArg& arg) {
    const TypeInfo* t = c.typeInfo();
    const OpInfo* info = t ? t->findOp(op) : nullptr;
    if (!info) {
        logError("no operation \"" + op + "\" on " + c.typeName() + " of " + c.object().path());
        return false;
    }
    info->call(c, arg);
    return true;
}

bool Component::call(const std::string& op) { return callOp(*this, op, OpArg{}); }
bool Component::call(const std::string& op, int arg) { return callOp(*this, op, OpArg{OpArg::Kind::Int, arg, {}}); }
bool Component::call(const std::string& op, const std::string& arg) { return callOp(*this, op, OpArg{OpArg::Kind::String, 0, arg}); }

void Routine::promise_type::unhandled_exception() { logError("a routine threw an exception; it is stopped"); }

} // namespace ls
