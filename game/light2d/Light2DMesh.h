#pragma once
// The triangles a 2D light fills, in world space, with their texture coordinates and colour,
// and the material to draw them with (none: the renderer's default).
#include <ls/Math.h>
#include <ls/RenderTypes.h>

#include <array>
#include <memory>
#include <optional>
#include <vector>

namespace ls {

class Light2DRenderer;

struct Light2DTriangle {
    std::array<Vec3, 3> points;
    std::array<Vec2, 3> uvs;
    Color color;
};

// Shared by its emitter and the renderers it is submitted to (they hold it weakly).
class Light2DMesh : public std::enable_shared_from_this<Light2DMesh> {
public:
    std::vector<Light2DTriangle> triangles;
    std::optional<Material> material;

    void AddTriangle(const std::array<Vec3, 3>& points, const std::array<Vec2, 3>& uvs, const Color& color) {
        triangles.push_back({points, uvs, color});
    }
    // Replaces the triangle's coordinates and colour, keeps its points.
    void UpdateTriangleUV(size_t index, const std::array<Vec2, 3>& uvs, const Color& color);
    // No triangles (the storage is kept for the next build), no material.
    void Clear();
    // Sets the material, then submits the mesh to the renderer.
    void SubmitForRender(Light2DRenderer& renderer, const std::optional<Material>& mat);
    // Empties that renderer's list.
    void ForceMeshOffRenderQue(Light2DRenderer& renderer);
};

} // namespace ls
