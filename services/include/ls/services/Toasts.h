#pragma once
// Short messages shown over the game for a few seconds ("Added 2 Arrows.").
#include <string>
#include <vector>

namespace ls {

class Toasts {
public:
    virtual ~Toasts() = default;
    virtual void show(const std::string& text) = 0;
    // Ages the toasts by the frame's real seconds; expired ones leave the screen.
    virtual void update(double realDeltaSeconds) = 0;
    // The texts on screen, oldest first (newest last), for the renderer.
    virtual std::vector<std::string> active() const = 0;
};

} // namespace ls
