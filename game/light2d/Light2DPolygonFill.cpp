#include "light2d/Light2DPolygonFill.h"

#include <ls/Physics2D.h>
#include <ls/SceneObject.h>

namespace ls {

void Light2DPolygonFill::awake() {
    draw = [this](std::vector<TriangleList>& out, int) {
        const PolygonCollider2D* poly = object().getComponent<PolygonCollider2D>();
        if (!poly || poly->points.size() < 3) return;
        TriangleList& list = out.emplace_back();
        list.color = color;
        list.cameraIndex = 0;
        auto at = [&](Vec2 p) { return object().transformPoint(Vec3(p + poly->offset, 0)); };
        for (size_t i = 1; i + 1 < poly->points.size(); ++i)
            for (Vec2 p : {poly->points[0], poly->points[i], poly->points[i + 1]}) list.vertices.push_back(at(p));
    };
}

} // namespace ls
