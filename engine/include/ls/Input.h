#pragma once
// The input model of one frame: the single pointer (mouse left button or first touch) and the
// back key. Positions are pixels from the bottom-left corner.
#include <ls/InputSource.h>
#include <ls/Math.h>

namespace ls {

class Input {
public:
    // Pointer went down / came up during this frame (both can be true for a quick tap).
    bool pointerDown() const { return down_; }
    bool pointerUp() const { return up_; }
    // Pointer is held at the end of this frame.
    bool pointerHeld() const { return held_; }
    Vec2 pointerPosition() const { return position_; }
    // Position where the pointer last went down.
    Vec2 pointerDownPosition() const { return downPosition_; }
    bool backKey() const { return back_; }

    // Feeds one frame of raw input.
    void beginFrame(const InputFrame& raw);

private:
    bool down_ = false, up_ = false, held_ = false, back_ = false;
    Vec2 position_{0}, downPosition_{0};
};

} // namespace ls
