#include "shooting/CamRotateNew.h"

#include <ls/Engine.h>
#include <ls/Preferences.h>
#include <ls/SceneObject.h>

#include <algorithm>

namespace ls {

void CamRotateNew::awake() {
    const Quat q = object().localRotation();
    xAngle = q.x;
    yAngle = q.y;
    object().setEulerAngles(Vec3(yAngle, xAngle, 0));
    // The engine has one pointer: nothing to switch on for multi-touch.
}

void CamRotateNew::update() {
    const Input& in = engine().input();
    const Vec2 p = in.pointerPosition();
    if (in.pointerDown()) {
        pressed = true;
        initX = p.x;
        initY = p.y;
        const PreferenceStore& prefs = engine().prefs();
        // The settings screen stores 25..300; anything else in the store is held to that range.
        sensitivity_ = static_cast<float>(std::clamp(prefs.getInt("lookSensitivity", 100), 25, 300)) / 100.0f;
        invert_ = prefs.getInt("invertLook", 0) == 1;
        addsUp_ = prefs.getInt(kAimAddsUpKey, 0) == 1;
        pressStartX_ = offsetX;
        pressStartY_ = offsetY;
    }
    const float perPixel = 0.5f * smoothFactor * sensitivity_;
    if (in.pointerUp()) {
        pressed = false;
    } else if (pressed && addsUp_) {
        // Mouse players: every press goes on from the aim the last one left, along any line.
        xdiff = p.x - initX;
        ydiff = p.y - initY;
        offsetX = pressStartX_ + xdiff * perPixel;
        offsetY = pressStartY_ + ydiff * perPixel * (invert_ ? -1.0f : 1.0f);
    } else if (pressed && p.x != initX && p.y != initY) {
        xdiff = p.x - initX;
        offsetX = xdiff * perPixel;
        ydiff = p.y - initY;
        offsetY = ydiff * perPixel * (invert_ ? -1.0f : 1.0f);
    }
    offsetX = std::clamp(offsetX, -30.0f, 30.0f);
    offsetY = std::clamp(offsetY, -20.0f, 20.0f);

    const Quat target = eulerToQuat(Vec3(-offsetY, offsetX, 0));
    const float t = std::clamp(rotationSpeed * engine().time().deltaTime, 0.0f, 1.0f);
    object().setLocalRotation(glm::normalize(glm::slerp(object().localRotation(), target, t)));
}

} // namespace ls
