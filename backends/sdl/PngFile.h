#pragma once
// PNG files of RGBA pixels (top row first) through SDL_image.
#include <cstdint>
#include <string>
#include <vector>

namespace ls {

// Creates missing parent folders; false with the reason on failure.
bool writePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba, std::string& error);
bool readPng(const std::string& path, int& width, int& height, std::vector<uint8_t>& rgba, std::string& error);

} // namespace ls
