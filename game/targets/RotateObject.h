#pragma once
// Spins an object a fixed number of degrees per frame, or swings it like a pendulum. The spin
// stops while isPause is set (a shot in flight).
#include <ls/Component.h>
#include <ls/EnumNames.h>
#include <ls/Ref.h>
#include <ls/SceneObject.h>

#include <string_view>
#include <vector>

namespace ls {

enum class RotationAxis : int { X, Y, Z };
enum class Typee : int { Rotation, Pendulum };

template <>
struct EnumNames<RotationAxis> {
    static std::vector<std::string_view> names() { return {"X", "Y", "Z"}; }
};
template <>
struct EnumNames<Typee> {
    static std::vector<std::string_view> names() { return {"Rotation", "Pendulum"}; }
};

class RotateObject : public Component {
public:
    Ref<SceneObject> target; // empty: this object
    Typee r_type = Typee::Rotation;
    RotationAxis axis = RotationAxis::Z;
    float pendulum_dist = 1; // degrees each side
    float pendumum_time = 1; // seconds per swing
    float speed = 0;         // degrees per frame
    bool isPause = false;

    void start() override;
    void update() override;
};

} // namespace ls
