#pragma once
// The slowest flight (2 real seconds); the hit restarts slow motion 0.1 for 3 s without following.
#include "shooting/AP_BesideShotPreset.h"

namespace ls {

class AP_SlowHitPreset : public AP_BesideShotPreset {
public:
    AP_SlowHitPreset() : AP_BesideShotPreset(2.0f, 0.1f, false) {}
};

} // namespace ls
