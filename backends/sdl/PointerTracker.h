#pragma once
// The single pointer of the game from SDL's mouse and touch events: the left mouse button or
// the first finger down owns it until it comes up; other fingers are ignored meanwhile.
// Positions become drawable pixels from the bottom-left corner.
#include <ls/InputSource.h>
#include <ls/Math.h>

#include <cstdint>

namespace ls {

class PointerTracker {
public:
    // Window size in SDL window units and the GL drawable size in pixels (differ on high DPI).
    void setWindow(Vec2 windowSize, Vec2 drawableSize);

    // Mouse positions in window units, origin top-left.
    void mouseDown(float x, float y, InputFrame& out);
    void mouseUp(float x, float y, InputFrame& out);
    void mouseMove(float x, float y, InputFrame& out);
    // Finger positions normalised 0..1 over the window, origin top-left.
    void fingerDown(int64_t finger, float nx, float ny, InputFrame& out);
    void fingerUp(int64_t finger, float nx, float ny, InputFrame& out);
    void fingerMove(int64_t finger, float nx, float ny, InputFrame& out);
    // Focus lost: a held pointer comes up where it was.
    void release(InputFrame& out);

    bool held() const { return owner_ != Owner::None; }

private:
    enum class Owner { None, Mouse, Finger };
    Vec2 fromMouse(float x, float y) const;
    Vec2 fromFinger(float nx, float ny) const;
    void emit(PointerEvent::Type type, Vec2 p, InputFrame& out);

    Vec2 window_{1280, 720};
    Vec2 drawable_{1280, 720};
    Owner owner_ = Owner::None;
    int64_t finger_ = 0;
    Vec2 last_{0};
};

} // namespace ls
