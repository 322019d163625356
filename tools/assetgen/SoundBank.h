#pragma once
// Every sound the generator writes, by asset name (content/assets/sounds/<name>.wav).
#include "Synth.h"

#include <functional>
#include <string>
#include <vector>

namespace assetgen {

struct SoundRecipe {
    std::string name;
    std::string what; // one line for the docs and the report
    std::function<Buffer()> make;
    bool loops = false; // music: the end runs straight into the start
};

std::vector<SoundRecipe> soundRecipes();

} // namespace assetgen
