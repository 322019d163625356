#include "sdl/SpriteCache.h"

#include <ls/Log.h>
#include <ls/Pictures.h>

#include <SDL.h>
#include <SDL_image.h>

namespace ls {

SpriteCache::SpriteCache(std::string folder, bool repeat) : folder_(std::move(folder)), repeat_(repeat) {
    white_ = makeSolidTexture(255, 255, 255, 255);
}

SpriteCache::~SpriteCache() {
    for (auto& [name, texture] : textures_) destroyTexture(texture);
    destroyTexture(white_);
}

const GlTexture& SpriteCache::get(const std::string& name, const PictureStore* pictures) {
    auto it = textures_.find(name);
    if (it == textures_.end() && PictureStore::isPictureName(name)) {
        // The one main-thread step of a run-time picture: its upload.
        GlTexture texture;
        if (auto pixels = pictures ? pictures->find(name) : nullptr)
            texture = uploadRgba(pixels->rgba.data(), pixels->width, pixels->height, true);
        if (!texture.id) logWarning("picture '" + name + "' is not in the picture store");
        it = textures_.emplace(name, texture).first;
    }
    if (it == textures_.end()) {
        const bool hasExtension = name.size() > 4 && name.compare(name.size() - 4, 4, ".png") == 0;
        const std::string path = folder_ + "/" + name + (hasExtension ? "" : ".png");
        GlTexture texture;
        if (SDL_Surface* surface = IMG_Load(path.c_str())) {
            texture = uploadSurface(surface, true, repeat_);
            SDL_FreeSurface(surface);
        }
        if (!texture.id)
            logWarning(std::string(repeat_ ? "texture '" : "sprite '") + name + "' not loaded from " + path + ": " + IMG_GetError());
        it = textures_.emplace(name, texture).first;
    }
    return it->second.id ? it->second : white_;
}

bool SpriteCache::loaded(const std::string& name) const {
    auto it = textures_.find(name);
    return it != textures_.end() && it->second.id != 0;
}

} // namespace ls
