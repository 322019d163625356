#include "shooting/GunAnimation.h"

#include "play/GameManager.h"
#include "play/HelpController.h"
#include "play/StaticVariables.h"

#include <ls/Engine.h>
#include <ls/Log.h>
#include <ls/Render.h>
#include <ls/SceneObject.h>
#include <ls/Tween.h>

namespace ls {

// Operations called by name after a delay or a tween.
const OpName<GunAnimation> kShowTouchPad{"ShowTouchPad"};
const OpName<GunAnimation> kEndAnim{"EndAnim"};

namespace {

Axis axisOf(const std::string& s) {
    if (s == "y") return AxisY;
    if (s == "z") return AxisZ;
    if (s != "x") logError("GunAnimation: \"" + s + "\" is not a local axis (x, y or z); using x");
    return AxisX;
}

} // namespace

void GunAnimation::awake() {
    if (Camera* cam = mainCam.get()) initFOV = cam->fieldOfView;
}

void GunAnimation::start() {
    if (Camera* cam = mainCam.get()) cam->fieldOfView = 35;
    const int n = StaticVariables::CameraMoveIndex + 1;
    StaticVariables::CameraMoveIndex = n;
    if (n - 1 >= 0 && n - 1 < static_cast<int>(str.size())) posStr = str[static_cast<size_t>(n - 1)];
    else logError("GunAnimation: str has no entry " + std::to_string(n - 1));
    if (n >= 4) {
        moveFrom = -moveFrom;
        StaticVariables::CameraMoveIndex = 0;
    }
    const Axis axis = axisOf(posStr);
    if (Camera* cam = mainCam.get()) tween::moveAxis(&cam->object(), axis, moveFrom, timeT).local().from().ease(easetype);
    if (SceneObject* wc = weaponCam.get()) tween::moveAxis(wc, axis, moveFrom, timeT).local().from().ease(easetype);
    invoke(kShowTouchPad, timeT * 0.5);
    invoke(kEndAnim, timeT);
}

void GunAnimation::ShowTouchPad() {
    if (GameManager* gm = GameManager::instance.get())
        if (SceneObject* pad = gm->touchPad.get()) pad->setActive(true);
}

void GunAnimation::EndAnim() {
    doneAnim = true;
    if (HelpController::helpIndex == 0)
        if (GameManager* gm = GameManager::instance.get())
            if (SceneObject* help = gm->helpObj.get()) help->setActive(true);
}

void GunAnimation::update() {
    if (doneAnim) return;
    if (Camera* cam = mainCam.get()) {
        // Each frame closes the share t of the remaining gap: going from 35 to 60 with a 0.02 s
        // frame, the first step adds 0.5. The limit of 1 keeps a long frame from overshooting.
        const float t = glm::clamp(engine().time().deltaTime, 0.0f, 1.0f);
        cam->fieldOfView += (initFOV - cam->fieldOfView) * t;
    }
}

} // namespace ls
