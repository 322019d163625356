#pragma once
// The axis a target or prop travels or falls along.
#include <ls/EnumNames.h>
#include <ls/Tween.h>

#include <string_view>
#include <vector>

namespace ls {

enum class moveAxis : int { X, Y, Z };

template <>
struct EnumNames<moveAxis> {
    static std::vector<std::string_view> names() { return {"X", "Y", "Z"}; }
};

inline Axis tweenAxis(moveAxis a) {
    switch (a) {
    case moveAxis::X: return AxisX;
    case moveAxis::Y: return AxisY;
    case moveAxis::Z: return AxisZ;
    }
    return AxisX;
}

inline int axisIndex(moveAxis a) { return static_cast<int>(a); }

} // namespace ls
