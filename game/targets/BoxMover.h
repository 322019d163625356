#pragma once
// Drives an object through a list of waypoints, in a circuit or back and forth. Arrival at a
// waypoint is noticed when the waypoint's collider enters this object's trigger.
#include <ls/Component.h>
#include <ls/Ref.h>
#include <ls/SceneObject.h>

#include <vector>

namespace ls {

class BoxMover : public Component {
public:
    Ref<SceneObject> target;           // the object that travels
    std::vector<Ref<SceneObject>> box; // waypoints in order, each with a collider and a unique name
    bool isTriggered = false;          // a waypoint has been reached
    float time = 5;                    // seconds per leg
    bool loopBack = false;             // back and forth instead of a circuit
    bool loopBackAgain = false;        // travelling backwards now
    int triggeredIndex = 0;

    void awake() override;
    void start() override;
    void onTriggerEnter(Collider& other) override;

    // The waypoint the current leg heads for.
    int legIndex() const;

private:
    void moveToLegTarget();
};

} // namespace ls
