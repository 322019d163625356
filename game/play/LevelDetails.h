#pragma once
// The definition of one level, on its level root: bullets, star thresholds (and their test
// values), bullet blockers and the drone. The root activated last publishes its definition.
#include <ls/Component.h>
#include <ls/EnumNames.h>
#include <ls/Ref.h>

#include <vector>

namespace ls {

class SceneObject;

// The scenery set of a level (index into LevelsHandler::environments).
enum class environmentEnum : int { desert1, desert2, interior, green, snow, temple, temple2, temple3, forest, openArea };

template <>
struct EnumNames<environmentEnum> {
    static std::vector<std::string_view> names() {
        return {"desert1", "desert2", "interior", "green", "snow", "temple", "temple2", "temple3", "forest", "openArea"};
    }
};

class LevelDetails : public Component {
public:
    static inline Ref<LevelDetails> instance;
    // The template of the pieces a removed blocker breaks into.
    static inline const char* kBlockerPieces = "BlockerShards";

    environmentEnum environment = environmentEnum::desert1;
    int bullets = 5;
    int firstStarPoints = 0, secondStarPoints = 0, thirdStarPoints = 0; // thirdStarPoints completes the level
    int fP = 0, sP = 0, tP = 0;                                         // used instead while testing
    std::vector<Ref<SceneObject>> bulletBlocker;
    Ref<SceneObject> drone;
    int blockerIndex = 0;

    void awake() override;
    // With the controller's testing flag: the thresholds become fP, sP, tP.
    void SetTargetScore();
    // Removes the next listed blocker, whichever blocker was struck.
    void RemoveBlocker();
};

} // namespace ls
