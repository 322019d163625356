#pragma once
// Registers the menu scene, loading screens, button feedback, settings and the gun shop.
namespace ls {
void registerShellComponents();
}
