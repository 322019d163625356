#include "light2d/Light2DEvent.h"

#include <algorithm>

namespace ls {

Light2DEvent::HandlerId Light2DEvent::add(Handler handler) {
    const HandlerId id = nextId_.fetch_add(1);
    std::shared_ptr<const List> seen = handlers_.load();
    for (;;) {
        auto next = std::make_shared<List>(*seen);
        next->push_back({id, handler});
        if (handlers_.compare_exchange_weak(seen, std::shared_ptr<const List>(std::move(next)))) return id;
    }
}

bool Light2DEvent::remove(HandlerId id) {
    std::shared_ptr<const List> seen = handlers_.load();
    for (;;) {
        const auto it = std::find_if(seen->begin(), seen->end(), [id](const Entry& e) { return e.id == id; });
        if (it == seen->end()) return false;
        auto next = std::make_shared<List>(*seen);
        next->erase(next->begin() + (it - seen->begin()));
        if (handlers_.compare_exchange_weak(seen, std::shared_ptr<const List>(std::move(next)))) return true;
    }
}

void Light2DEvent::invoke(SceneObject& hit, Light2DEmitter& emitter) const {
    const std::shared_ptr<const List> list = handlers_.load();
    for (const Entry& e : *list) e.handler(hit, emitter);
}

bool Light2DEvent::empty() const { return handlers_.load()->empty(); }

} // namespace ls
