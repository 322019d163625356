#pragma once
// Follows the projectile from behind and beside it for a short flight (1 real second); slow
// motion 0.2 at the hit.
#include "shooting/AP_BesideShotPreset.h"

namespace ls {

class AP_FastHit : public AP_BesideShotPreset {
public:
    AP_FastHit() : AP_BesideShotPreset(1.0f, 0.2f, true) {}
};

} // namespace ls
