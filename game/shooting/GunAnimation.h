#pragma once
// The entrance at level start: the player's and the weapon's cameras slide in along one of four
// local axes (cycled by "CameraMoveIndex", the fourth mirrored), the field of view relaxes from
// 35°, the touch pad appears half-way and the first-play hint at the end.
#include <ls/Component.h>
#include <ls/Ease.h>
#include <ls/Ref.h>

#include <string>
#include <vector>

namespace ls {

class SceneObject;
class Camera;

class GunAnimation : public Component {
public:
    Ref<SceneObject> weaponCam;
    Ref<Camera> mainCam;
    float timeT = 3;              // seconds
    float moveFrom = 5;           // scene units
    std::vector<std::string> str; // "x", "y" or "z", at least four
    std::string posStr;
    float initFOV = 60;
    EaseType easetype = EaseType::easeInQuad;
    bool doneAnim = false;

    void awake() override;
    void start() override;
    void update() override;

    void ShowTouchPad();
    void EndAnim();
};

} // namespace ls
