#pragma once

namespace ls {

// Registers MoveTarget, HumanTarget, Drone, BoxMover, RandomFall, RotateObject, MoveParallel,
// PingPong, Pingpong, ScaleMe and DisableMesh with the component registry.
void registerTargetComponents();

} // namespace ls
