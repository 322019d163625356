#include "shell/MenuBackdrop.h"

#include <ls/Engine.h>
#include <ls/SceneObject.h>

#include <cmath>

namespace ls {

Vec3 MenuBackdrop::placeAt(double seconds) const {
    constexpr double kTurn = 6.283185307179586;
    const double phase = period > 0 ? std::sin(kTurn * seconds / period) : 0.0;
    const auto angle = static_cast<float>(glm::radians(swing) * phase);
    return {focus.x + distance * std::sin(angle), height, focus.z - distance * std::cos(angle)};
}

void MenuBackdrop::start() {
    seconds_ = 0;
    place();
}

void MenuBackdrop::update() {
    // Unscaled: the sweep keeps its pace whatever slowed the game down before the menu opened.
    seconds_ += engine().time().unscaledDeltaTime;
    place();
}

void MenuBackdrop::place() {
    SceneObject& camera = object();
    camera.setPosition(placeAt(seconds_));
    camera.lookAt(focus);
}

} // namespace ls
