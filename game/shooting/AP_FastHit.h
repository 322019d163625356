#pragma once
// Places the camera beside the projectile on the predicted hit (slow motion 0.5); slow
// motion 0.2 at the hit.
#include "shooting/AP_BesideShotPreset.h"

namespace ls {

class AP_FastHit : public AP_BesideShotPreset {
public:
    AP_FastHit() : AP_BesideShotPreset(0.5f, 0.2f, true) {}
};

} // namespace ls
