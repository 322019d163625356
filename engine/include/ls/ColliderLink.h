#pragma once
// A collider component's place in its scene's physics world, for the 3D and the 2D colliders
// alike: the world and id once the collider is added, switching it with the component, taking
// it out, and pushing the object's pose and layer when they changed since the last push.
#include <cstdint>

namespace ls {

template <class World, class Id, Id kNone>
struct ColliderLink {
    World* world = nullptr;
    Id id = kNone;
    uint64_t syncedPose = 0;
    int syncedLayer = -1;

    // Keeps what the world's addCollider returned for `o`; false (and no world) when it was full.
    template <class Object>
    bool keep(World& w, Id added, const Object& o) {
        syncedPose = o.poseVersion();
        syncedLayer = o.layer();
        if (added == kNone) return false;
        world = &w;
        id = added;
        return true;
    }
    void setEnabled(bool on) {
        if (world) world->setEnabled(id, on);
    }
    void remove() {
        if (world) world->removeCollider(id);
        world = nullptr;
        id = kNone;
    }
    // Pushes poseOf(o) and o's layer to the world where they changed.
    template <class Object, class PoseOf>
    void syncPoseAndLayer(const Object& o, PoseOf poseOf) {
        if (!world) return;
        if (o.poseVersion() != syncedPose) {
            world->setPose(id, poseOf(o));
            syncedPose = o.poseVersion();
        }
        if (syncedLayer != o.layer()) {
            world->setLayer(id, o.layer());
            syncedLayer = o.layer();
        }
    }
};

} // namespace ls
