#pragma once
// The in-game scene's list of level roots (index n - 1 holds level n), its scenery sets in
// environmentEnum order, and the points of the breakable prop kinds.
#include <ls/Component.h>
#include <ls/Ref.h>

#include <vector>

namespace ls {

class SceneObject;

class LevelsHandler : public Component {
public:
    static inline Ref<LevelsHandler> instance;

    std::vector<Ref<SceneObject>> levels;
    int bottlePoints = 0, waterMelonPoints = 0, applePoints = 0, balloonPoints = 0, platePoints = 0, potPoints = 0;
    std::vector<Ref<SceneObject>> environments;

    void awake() override;
    // Shows only the scenery set of the current level definition.
    void SetLevels();
};

} // namespace ls
