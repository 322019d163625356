#pragma once
// A beam notification: handlers receive the object hit and the emitter. Handlers may be added
// and removed from any thread (the list is swapped by compare-and-swap); they are called on the
// main thread, each call seeing the list as it was when the call began.
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace ls {

class SceneObject;
class Light2DEmitter;

class Light2DEvent {
public:
    using Handler = std::function<void(SceneObject& hit, Light2DEmitter& emitter)>;
    using HandlerId = uint64_t;

    // Returns the id that removes the handler again.
    HandlerId add(Handler handler);
    // False when no handler has that id.
    bool remove(HandlerId id);
    void invoke(SceneObject& hit, Light2DEmitter& emitter) const;
    bool empty() const;

private:
    struct Entry {
        HandlerId id;
        Handler handler;
    };
    using List = std::vector<Entry>;
    std::atomic<std::shared_ptr<const List>> handlers_{std::make_shared<const List>()};
    std::atomic<HandlerId> nextId_{1};
};

} // namespace ls
