#pragma once
// Registers the level outcome and selection screens.
namespace ls {
void registerScreenComponents();
}
