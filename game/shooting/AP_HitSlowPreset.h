#pragma once
// As the fast-hit preset, with slow motion 0.1 at the hit.
#include "shooting/AP_BesideShotPreset.h"

namespace ls {

class AP_HitSlowPreset : public AP_BesideShotPreset {
public:
    AP_HitSlowPreset() : AP_BesideShotPreset(0.5f, 0.1f, true) {}
};

} // namespace ls
