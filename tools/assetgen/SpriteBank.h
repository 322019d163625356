#pragma once
// Every picture the generator writes, by sprite name (content/assets/sprites/<name>.png).
#include "Canvas.h"

#include <functional>
#include <string>
#include <vector>

namespace assetgen {

class TextMask;

struct SpriteRecipe {
    std::string name;
    std::string what; // one line for the docs
    int width, height;
    std::function<void(Canvas&, const TextMask&)> draw;
};

std::vector<SpriteRecipe> spriteRecipes();

} // namespace assetgen
