#pragma once
// As the fast-hit preset, with a flight of 1.3 real seconds and slow motion 0.1 at the hit.
#include "shooting/AP_BesideShotPreset.h"

namespace ls {

class AP_HitSlowPreset : public AP_BesideShotPreset {
public:
    AP_HitSlowPreset() : AP_BesideShotPreset(1.3f, 0.1f, true) {}
};

} // namespace ls
