#pragma once
// Raw input of one frame, filled by a backend (SDL events) or by a headless scenario.
#include <ls/Math.h>

#include <optional>
#include <vector>

namespace ls {

struct PointerEvent {
    enum class Type : int { Down, Move, Up } type = Type::Move;
    Vec2 position{0}; // pixels from the bottom-left corner of the window
};

struct InputFrame {
    std::vector<PointerEvent> pointer;
    bool backKey = false;           // Escape / Android back
    bool quit = false;              // window closed
    std::optional<bool> focus;      // focus lost (false) or regained (true)
    std::optional<Vec2> windowSize; // new drawable size in pixels
};

class InputSource {
public:
    virtual ~InputSource() = default;
    // Fills the events that arrived since the last call.
    virtual void poll(InputFrame& frame) = 0;
};

} // namespace ls
