#pragma once
// Delayed calls and the routine runner.
#include <ls/Component.h>
#include <ls/Ref.h>
#include <ls/Routine.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace ls {

class SceneObject;

// Delayed calls on game time (or real time). A later call never cancels an earlier one; calls
// keep running while their owner is disabled or its object inactive and die with the owner.
// Calls that fall due at the same moment run in the order they were made.
class Scheduler {
public:
    Scheduler();
    ~Scheduler();
    void invoke(Component* owner, std::function<void()> fn, double seconds, bool realTime, double gameNow, double realNow);
    // Runs every call due at gameNow / realNow, except those scheduled while running.
    void run(double gameNow, double realNow);
    size_t pending() const;
    void clear();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

class RoutineRunner {
public:
    RoutineRunner();
    ~RoutineRunner();
    // frame: the engine's current frame count (a NextFrame wait resumes in a later frame).
    void start(Component* owner, Routine routine, double gameNow, double realNow, int64_t frame);
    // Resumes every routine whose wait is over.
    void run(double gameNow, double realNow, int64_t frame);
    void stopFor(SceneObject* obj);
    void stopFor(Component* owner);
    // Stops every routine whose owner is gone, or for which stop(owner's object, owner) holds, in
    // one walk: a teardown or deactivation of many objects asks once, not once an object.
    void stopWhere(const std::function<bool(const SceneObject& object, const Component& owner)>& stop);
    bool empty() const { return entries_.empty(); }
    size_t running() const;
    void clear();

private:
    struct Entry;
    std::vector<std::unique_ptr<Entry>> entries_;
    bool running_ = false;
};

} // namespace ls
