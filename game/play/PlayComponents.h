#pragma once

namespace ls {
// Registers the level play components (GameManager, LevelDetails, LevelsHandler,
// LevelRootLoader, Environment, HelpController). Safe to call more than once.
void registerPlayComponents();
} // namespace ls
