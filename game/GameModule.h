#pragma once
// Registers every game component type with the engine's registry and the game's models with the
// mesh library (safe to call again), and puts the game's process-wide statics back to their start
// values.
namespace ls {
void registerGameComponents();
// The statics that outlive a scene (page flags, counters of this process, the scene the loading
// screen opens next, the ad mediator's registration), as at process start. Tests and tools that
// run the game more than once in one process call it before each run.
void resetGameStatics();
} // namespace ls
