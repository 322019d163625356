#pragma once
// Pictures made while the game runs (downloaded, generated), kept in memory by name so a UI
// image can show one as its sprite. The render backend uploads a picture the first time it is
// drawn; names are never reused, so a new picture never shows an old texture.
//   Picture p = engine.pictures().add("menu ad", pixels);
//   image->sprite = p.sprite;
#include <ls/Math.h>

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace ls {

// RGBA pixels, 4 bytes each, rows from the top of the image down.
struct PixelImage {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;
};

// A picture a UI image can show: the sprite name and the part of the image it covers (pixels
// from the lower-left corner) with its pivot (0..1 of that rectangle).
struct Picture {
    std::string sprite; // empty: no picture
    Vec4 rect{0, 0, 0, 0};
    Vec2 pivot{0, 0};

    explicit operator bool() const { return !sprite.empty(); }
};

class PictureStore {
public:
    // Every name the store hands out starts with this; no file sprite does.
    static constexpr const char* kPrefix = "picture:";
    static bool isPictureName(const std::string& sprite);

    // Keeps the pixels under a new name ("picture:<n>:<label>") and returns a picture over the
    // whole image, pivot at its lower-left corner. Null or empty pixels give no picture.
    Picture add(const std::string& label, std::shared_ptr<const PixelImage> pixels);
    // The pixels of a name from add(), or null.
    std::shared_ptr<const PixelImage> find(const std::string& sprite) const;
    size_t size() const { return images_.size(); }
    void clear() { images_.clear(); }

private:
    uint64_t next_ = 1;
    std::unordered_map<std::string, std::shared_ptr<const PixelImage>> images_;
};

} // namespace ls
