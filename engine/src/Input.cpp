/*
 * Folds a frame's raw pointer events into one-frame down and up flags, a held state that carries
 * over, and the latest position.
 */
#include <ls/Input.h>

namespace ls {

void Input::beginFrame(const InputFrame& raw) {
    down_ = up_ = false;
    back_ = raw.backKey;
    const bool wasHeld = held_;
    for (const PointerEvent& e : raw.pointer) {
        position_ = e.position;
        switch (e.type) {
        case PointerEvent::Type::Down:
            // A repeated Down while held keeps the original downPosition_.
            if (!held_) {
                down_ = true;
                downPosition_ = e.position;
            }
            held_ = true;
            break;
        // Down and Up within one frame set both flags, so quick taps still register.
        case PointerEvent::Type::Up:
            if (held_) up_ = true;
            held_ = false;
            break;
        case PointerEvent::Type::Move: break;
        }
    }
    (void)wasHeld;
}

} // namespace ls
