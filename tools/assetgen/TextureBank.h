#pragma once
// Every material texture the generator writes, by name (content/assets/textures/<name>.png).
// Textures tile (what leaves one edge comes back at the other). Most are drawn light and close
// to grey so that a material's colour gives them their colour (sand, grass, wood, stone ...);
// the ones that show a picture (target face, brick, fruit skins, crate) carry their colours.
#include "Canvas.h"

#include <functional>
#include <string>
#include <vector>

namespace assetgen {

class TextMask;

struct TextureRecipe {
    std::string name;
    std::string what; // one line for the docs
    int size;         // square, pixels
    bool alpha;       // false: written as RGB
    std::function<void(Canvas&, const TextMask&)> draw;
};

std::vector<TextureRecipe> textureRecipes();

} // namespace assetgen
