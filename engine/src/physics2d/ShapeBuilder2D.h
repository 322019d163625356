#pragma once
// Box2D shapes from the engine's 2D shape descriptions, with the owner's scale baked in and
// everything Box2D would assert on (degenerate polygons, zero sizes) replaced by the nearest
// shape it accepts.
#include <ls/PhysicsWorld2D.h>

#include <box2d/box2d.h>

#include <variant>

namespace ls::physics2d_detail {

// Smallest half extent or radius handed to Box2D (its welding distance for polygon points).
inline constexpr float kMinHalfSize = 0.5f * b2_linearSlop;

class BuiltShape2D {
public:
    const b2Shape* get() const;
    bool isCircle() const { return std::holds_alternative<b2CircleShape>(shape_); }
    const b2PolygonShape* polygon() const { return std::get_if<b2PolygonShape>(&shape_); }
    const b2CircleShape* circle() const { return std::get_if<b2CircleShape>(&shape_); }

private:
    friend BuiltShape2D buildShape2D(const ShapeDesc2D& desc, Vec2 scale);
    std::variant<b2PolygonShape, b2CircleShape> shape_;
};

BuiltShape2D buildShape2D(const ShapeDesc2D& desc, Vec2 scale);

} // namespace ls::physics2d_detail
