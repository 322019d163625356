#pragma once
// Textures by name: <folder>/<name>.png, loaded through SDL_image on first use and kept, with
// mipmaps. Sprites clamp at their edges; material textures (repeat) tile. Names of run-time
// pictures ("picture:...") come from the frame's picture store instead. A picture that cannot
// be loaded is drawn white and logged once.
#include "sdl/GlTexture.h"

#include <string>
#include <unordered_map>

namespace ls {

class PictureStore;

class SpriteCache {
public:
    explicit SpriteCache(std::string folder, bool repeat = false);
    ~SpriteCache();
    SpriteCache(const SpriteCache&) = delete;
    SpriteCache& operator=(const SpriteCache&) = delete;

    const GlTexture& get(const std::string& name, const PictureStore* pictures = nullptr);
    const GlTexture& white() const { return white_; }
    // Whether the last get(name) found a real image.
    bool loaded(const std::string& name) const;

private:
    std::string folder_;
    bool repeat_;
    GlTexture white_;
    std::unordered_map<std::string, GlTexture> textures_; // id 0: missing
};

} // namespace ls
