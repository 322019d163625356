#pragma once
// Registers every game component type with the engine's registry (safe to call again).
namespace ls {
void registerGameComponents();
}
