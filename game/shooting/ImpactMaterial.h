#pragma once
// What a shot strikes, as its impact effect shows it: the kind of a shootable object where the
// kind says it (fruit, bottles, clay, balloons, the glass blockers), else the texture of the
// struck surface (painted metal, wood, fabric; anything else is ground: sand, grass, snow, stone).
#include <ls/EnumNames.h>
#include <ls/Math.h>

namespace ls {

class SceneObject;
class AS_BulletHiter;

enum class ImpactMaterial : int { Wood, Glass, Fruit, Metal, Ground, Clay, Rubber, Cloth };

template <>
struct EnumNames<ImpactMaterial> {
    static std::vector<std::string_view> names() { return {"wood", "glass", "fruit", "metal", "ground", "clay", "rubber", "cloth"}; }
};

struct ImpactSurface {
    ImpactMaterial material = ImpactMaterial::Ground;
    Color color{1, 1, 1, 1}; // the struck surface's own colour (dust, clay and rubber take it)
};

// The surface of `struck` (the object whose collider the shot met; `hitter` its shootable
// component or null).
ImpactSurface impactSurfaceOf(const SceneObject& struck, const AS_BulletHiter* hitter);

} // namespace ls
