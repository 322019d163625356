#pragma once
// Small pictures encoded by SDL_image for the tests that download or decode them.
#include <SDL.h>
#include <SDL_image.h>

#include <unistd.h>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace testsupport {

// w x h pixels of one colour, RGBA.
inline std::vector<uint8_t> solidPixels(int w, int h, uint8_t r, uint8_t g, uint8_t b) {
    std::vector<uint8_t> px;
    px.reserve(static_cast<size_t>(w) * h * 4);
    for (int i = 0; i < w * h; ++i) px.insert(px.end(), {r, g, b, 255});
    return px;
}

// The bytes of a PNG (or a JPEG) of the pixels, through a temporary file.
inline std::string encodePicture(int w, int h, const std::vector<uint8_t>& rgba, bool jpeg = false) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(rgba.data()), w, h, 32, w * 4, SDL_PIXELFORMAT_RGBA32);
    const auto path = std::filesystem::temp_directory_path() /
                      ("longshot-test-picture-" + std::to_string(::getpid()) + (jpeg ? ".jpg" : ".png"));
    const int rc = s ? (jpeg ? IMG_SaveJPG(s, path.c_str(), 95) : IMG_SavePNG(s, path.c_str())) : -1;
    if (s) SDL_FreeSurface(s);
    if (rc != 0) return {};
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    std::filesystem::remove(path);
    return bytes.str();
}

inline std::string solidPng(int w, int h, uint8_t r = 200, uint8_t g = 100, uint8_t b = 50) {
    return encodePicture(w, h, solidPixels(w, h, r, g, b));
}

} // namespace testsupport
