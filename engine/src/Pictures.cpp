#include <ls/Pictures.h>

namespace ls {

bool PictureStore::isPictureName(const std::string& sprite) { return sprite.rfind(kPrefix, 0) == 0; }

Picture PictureStore::add(const std::string& label, std::shared_ptr<const PixelImage> pixels) {
    if (!pixels || pixels->width <= 0 || pixels->height <= 0) return {};
    Picture p;
    p.sprite = std::string(kPrefix) + std::to_string(next_++) + ":" + label;
    p.rect = Vec4(0, 0, static_cast<float>(pixels->width), static_cast<float>(pixels->height));
    p.pivot = Vec2(0, 0);
    images_.emplace(p.sprite, std::move(pixels));
    return p;
}

std::shared_ptr<const PixelImage> PictureStore::find(const std::string& sprite) const {
    auto it = images_.find(sprite);
    return it == images_.end() ? nullptr : it->second;
}

} // namespace ls
