#pragma once

namespace ls {
// Registers the aiming and shooting components (scope and fire, gun, projectile and hitters,
// look control, gun presentation, action camera and presets). Safe to call more than once.
void registerShootingComponents();
} // namespace ls
