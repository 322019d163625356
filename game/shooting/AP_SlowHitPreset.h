#pragma once
// Slow motion 0.1 from the predicted hit on; the hit restarts it for 3 s without following.
#include "shooting/AP_BesideShotPreset.h"

namespace ls {

class AP_SlowHitPreset : public AP_BesideShotPreset {
public:
    AP_SlowHitPreset() : AP_BesideShotPreset(0.1f, 0.1f, false) {}
};

} // namespace ls
