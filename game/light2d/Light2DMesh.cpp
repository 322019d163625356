#include "light2d/Light2DMesh.h"

#include "light2d/Light2DRenderer.h"

namespace ls {

void Light2DMesh::UpdateTriangleUV(size_t index, const std::array<Vec2, 3>& uvs, const Color& color) {
    if (index >= triangles.size()) return;
    triangles[index].uvs = uvs;
    triangles[index].color = color;
}

void Light2DMesh::Clear() {
    triangles.clear();
    material.reset();
}

void Light2DMesh::SubmitForRender(Light2DRenderer& renderer, const std::optional<Material>& mat) {
    material = mat;
    renderer.SubmitMesh(weak_from_this());
}

void Light2DMesh::ForceMeshOffRenderQue(Light2DRenderer& renderer) { renderer.lightMeshs.clear(); }

} // namespace ls
