#pragma once
// Drag-to-look: while the pointer is held, the view turns towards an offset proportional to the
// finger's travel since the press began (yaw within ±30°, pitch within ±20°). The settings keys
// "lookSensitivity" (percent 25..300, absent = 100) and "invertLook" (1 = inverted pitch) scale
// and flip the drag; both are read at each press. With "aimAddsUp" = 1 (a settings choice for
// mouse players) each press goes on from the aim the previous one left, and drags along a pure
// horizontal or vertical line turn the view too.
#include <ls/Component.h>

namespace ls {

class CamRotateNew : public Component {
public:
    static constexpr const char* kAimAddsUpKey = "aimAddsUp";

    float xAngle = 0, yAngle = 0;
    float rotationSpeed = 10; // interpolation rate per second
    bool pressed = false;
    float initX = 0, initY = 0;     // pixels where the press began
    float xdiff = 0, ydiff = 0;     // pixels of travel since then
    float offsetX = 0, offsetY = 0; // target yaw and pitch, degrees
    float smoothFactor = 0.2f;      // degrees per 2 pixels of travel

    void awake() override;
    void update() override;

private:
    float sensitivity_ = 1;
    bool invert_ = false;
    bool addsUp_ = false;
    float pressStartX_ = 0, pressStartY_ = 0; // the clamped offsets when the press began
};

} // namespace ls
