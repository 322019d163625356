#pragma once
// For the 2D light's demo scene: fills the object's PolygonCollider2D with a flat colour over
// the first camera's picture (there is no polygon mesh to show it otherwise).
#include <ls/Math.h>
#include <ls/Render.h>

namespace ls {

class Light2DPolygonFill : public AfterRenderHook {
public:
    Color color{0.3f, 0.35f, 0.45f, 1};

    void awake() override;
};

} // namespace ls
