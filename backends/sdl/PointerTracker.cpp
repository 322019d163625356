/*
 * Merges mouse and touch input into one stream of Down, Move and Up events appended to the
 * caller's InputFrame. The owner decides which device may send events: a Down is taken only when
 * nobody owns the pointer, and only the same owner can end it, so Downs and Ups alternate. Every
 * event passes through emit, which remembers the position for release.
 */
#include "sdl/PointerTracker.h"

namespace ls {

void PointerTracker::setWindow(Vec2 windowSize, Vec2 drawableSize) {
    // Sizes that are not positive are ignored and the last good ones kept, so fromMouse never
    // divides by zero.
    if (windowSize.x > 0 && windowSize.y > 0) window_ = windowSize;
    if (drawableSize.x > 0 && drawableSize.y > 0) drawable_ = drawableSize;
}

Vec2 PointerTracker::fromMouse(float x, float y) const {
    // Pixel centres, scaled from window units to drawable pixels, y flipped.
    const Vec2 scale = drawable_ / window_;
    // With a 1280 x 720 window and a 2560 x 1440 drawable the scale is 2, so mouse (0, 0) becomes
    // (1, 1439).
    return {(x + 0.5f) * scale.x, drawable_.y - (y + 0.5f) * scale.y};
}

Vec2 PointerTracker::fromFinger(float nx, float ny) const {
    // Clamping keeps the point inside the drawable. For 1280 x 720, (0.25, 0.25) becomes (320,
    // 540).
    return {glm::clamp(nx, 0.0f, 1.0f) * drawable_.x, (1.0f - glm::clamp(ny, 0.0f, 1.0f)) * drawable_.y};
}

void PointerTracker::emit(PointerEvent::Type type, Vec2 p, InputFrame& out) {
    last_ = p;
    out.pointer.push_back({type, p});
}

void PointerTracker::mouseDown(float x, float y, InputFrame& out) {
    if (owner_ != Owner::None) return;
    owner_ = Owner::Mouse;
    emit(PointerEvent::Type::Down, fromMouse(x, y), out);
}

void PointerTracker::mouseUp(float x, float y, InputFrame& out) {
    if (owner_ != Owner::Mouse) return;
    owner_ = Owner::None;
    emit(PointerEvent::Type::Up, fromMouse(x, y), out);
}

void PointerTracker::mouseMove(float x, float y, InputFrame& out) {
    // A hovering mouse still moves the pointer; a finger on the screen owns it.
    if (owner_ == Owner::Finger) return;
    emit(PointerEvent::Type::Move, fromMouse(x, y), out);
}

void PointerTracker::fingerDown(int64_t finger, float nx, float ny, InputFrame& out) {
    if (owner_ != Owner::None) return;
    owner_ = Owner::Finger;
    finger_ = finger;
    emit(PointerEvent::Type::Down, fromFinger(nx, ny), out);
}

void PointerTracker::fingerUp(int64_t finger, float nx, float ny, InputFrame& out) {
    // A second finger that stays down does not take over when the owner lifts; it has to touch
    // again.
    if (owner_ != Owner::Finger || finger != finger_) return;
    owner_ = Owner::None;
    emit(PointerEvent::Type::Up, fromFinger(nx, ny), out);
}

void PointerTracker::fingerMove(int64_t finger, float nx, float ny, InputFrame& out) {
    if (owner_ != Owner::Finger || finger != finger_) return;
    emit(PointerEvent::Type::Move, fromFinger(nx, ny), out);
}

void PointerTracker::release(InputFrame& out) {
    if (owner_ == Owner::None) return;
    owner_ = Owner::None;
    // There is no event position to use here, so the Up repeats the last one emitted.
    emit(PointerEvent::Type::Up, last_, out);
}

} // namespace ls
