#pragma once
// Freezing the level's moving props while a shot is in flight. The level controller collects
// the props once at level start and calls pauseProps / resumeProps around each shot; props
// created after the collection are not frozen. Timed steps the props schedule themselves keep
// running while their tweens are paused.
#include <ls/Ref.h>

#include <vector>

namespace ls {

class Engine;
class RotateObject;
class MoveTarget;
class RandomFall;
class BoxMover;

// Every active prop of each kind in the scene (the lists are replaced).
void collectProps(Engine& engine, std::vector<Ref<RotateObject>>& rotateobject, std::vector<Ref<MoveTarget>>& movetarget,
                  std::vector<Ref<RandomFall>>& randomfall, std::vector<Ref<BoxMover>>& boxmover);

// Pauses the tweens of each rotating prop's target (and stops its spin), of each moving
// target's target, of each falling prop's own object and of each waypoint mover's target.
void pauseProps(const std::vector<Ref<RotateObject>>& rotateobject, const std::vector<Ref<MoveTarget>>& movetarget,
                const std::vector<Ref<RandomFall>>& randomfall, const std::vector<Ref<BoxMover>>& boxmover);

// Resumes the same objects (rotating props spin again).
void resumeProps(const std::vector<Ref<RotateObject>>& rotateobject, const std::vector<Ref<MoveTarget>>& movetarget,
                 const std::vector<Ref<RandomFall>>& randomfall, const std::vector<Ref<BoxMover>>& boxmover);

} // namespace ls
