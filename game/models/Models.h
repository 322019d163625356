#pragma once
// The game's models built by code (fruit, bottles, pots, props, parts of targets and guns): adds
// them to the engine's mesh library under the names content files use ("mesh": "Bottle").
// Safe to call again.
namespace ls {
void registerModels();
}
