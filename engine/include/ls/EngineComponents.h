#pragma once
// Registers the engine's own component types (UI, audio, rendering, physics, KeepAcrossScenes)
// with the registry. Safe to call more than once.
#include <ls/Component.h>

namespace ls {

void registerEngineComponents();

// Marks its root object to survive scene loads.
class KeepAcrossScenes : public Component {
public:
    void awake() override;
};

} // namespace ls
