#pragma once
// Registers the menu scene, loading screens, button feedback, settings, the gun shop, the
// free-gift panel, the date mark and the reminders.
namespace ls {
void registerShellComponents();
}
