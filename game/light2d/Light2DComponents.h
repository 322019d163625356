#pragma once
// Registers the 2D light's component types (safe to call again).
namespace ls {
void registerLight2DComponents();
}
