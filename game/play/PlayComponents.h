#pragma once

namespace ls {
// Registers the level play components (GameManager, LevelDetails, LevelsHandler,
// LevelRootLoader, Environment, HelpController, Level). Safe to call more than once.
void registerPlayComponents();
} // namespace ls
