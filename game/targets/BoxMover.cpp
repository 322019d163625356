#include "targets/BoxMover.h"

#include <ls/Engine.h>
#include <ls/Physics.h>
#include <ls/Tween.h>

#include <algorithm>

namespace ls {

void BoxMover::awake() {
    // The mover's collider must stay a plain collider that follows the tween.
    if (auto* body = object().getComponent<RigidBody>()) engine().destroy(body);
}

void BoxMover::start() {
    // Waypoint bodies make the contacts with the mover's trigger visible; they float in place.
    for (const Ref<SceneObject>& wp : box) {
        SceneObject* o = wp.get();
        if (!o) continue;
        RigidBody* body = o->getComponent<RigidBody>();
        if (!body) body = &o->addComponent<RigidBody>();
        body->isKinematic = false;
        body->useGravity = false;
        body->apply();
    }
    invoke([this] { moveToLegTarget(); }, 2);
}

int BoxMover::legIndex() const {
    const int last = static_cast<int>(box.size()) - 1;
    const int i = loopBackAgain ? triggeredIndex - 1 : triggeredIndex;
    // std::clamp requires an upper bound no lower than the lower one, so an empty list, where last
    // is -1, uses 0.
    return std::clamp(i, 0, std::max(last, 0));
}

void BoxMover::onTriggerEnter(Collider& other) {
    const std::string& name = other.object().name();
    const auto hit = std::find_if(box.begin(), box.end(), [&](const Ref<SceneObject>& wp) { return wp && wp->name() == name; });
    if (hit != box.end()) {
        triggeredIndex += loopBackAgain ? -1 : 1;
        if (loopBackAgain && triggeredIndex == 0) {
            triggeredIndex = 1;
            loopBackAgain = false;
        }
        // With three waypoints, reaching box[2] raises the index to 3. A circuit goes back to 0;
        // back and forth sets it to 2, which legIndex lowers to 1, the middle waypoint.
        if (triggeredIndex > static_cast<int>(box.size()) - 1) {
            if (loopBack) {
                loopBackAgain = true;
                triggeredIndex -= 1;
            } else {
                triggeredIndex = 0;
            }
        }
        isTriggered = true;
    } else if (!isTriggered) {
        return;
    }
    moveToLegTarget();
}

void BoxMover::moveToLegTarget() {
    SceneObject* t = target.get();
    if (!t || box.empty()) return;
    SceneObject* wp = box[static_cast<size_t>(legIndex())].get();
    if (!wp) return;
    tween::move(t, wp->position(), time).ease(EaseType::linear);
}

} // namespace ls
