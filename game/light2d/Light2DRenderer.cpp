#include "light2d/Light2DRenderer.h"

#include <algorithm>

namespace ls {

namespace {

Color times(const Color& a, const Color& b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

} // namespace

const Material& Light2DRenderer::defaultMaterial() {
    static const Material m = [] {
        Material d;
        d.lit = false;
        d.transparent = true;
        return d;
    }();
    return m;
}

void Light2DRenderer::SubmitMesh(std::weak_ptr<Light2DMesh> mesh) {
    const std::shared_ptr<Light2DMesh> m = mesh.lock();
    if (!m) return;
    const bool waiting = std::any_of(lightMeshs.begin(), lightMeshs.end(),
                                     [&m](const std::weak_ptr<Light2DMesh>& w) { return w.lock() == m; });
    if (!waiting) lightMeshs.push_back(std::move(mesh));
}

void Light2DRenderer::ForceClearMeshList() {
    lightMeshs.clear();
    lightMeshs.shrink_to_fit();
}

void Light2DRenderer::ForceRender() { drawWaiting(forced_); }

void Light2DRenderer::awake() {
    draw = [this](std::vector<TriangleList>& out, int cameraIndex) {
        if (cameraIndex < 0) return; // the camera drew nothing this frame
        const size_t first = out.size();
        std::move(forced_.begin(), forced_.end(), std::back_inserter(out));
        forced_.clear();
        drawWaiting(out);
        for (size_t i = first; i < out.size(); ++i) out[i].cameraIndex = cameraIndex;
    };
}

void Light2DRenderer::drawWaiting(std::vector<TriangleList>& out) {
    for (const std::weak_ptr<Light2DMesh>& w : lightMeshs) {
        const std::shared_ptr<Light2DMesh> mesh = w.lock();
        if (!mesh || mesh->triangles.empty()) continue;
        const Material& mat = mesh->material ? *mesh->material : defaultMaterial();
        const bool textured = !mat.texture.empty();
        TriangleList* list = nullptr;
        for (const Light2DTriangle& t : mesh->triangles) {
            const Color c = times(t.color, mat.color);
            if (!list || !(list->color == c)) {
                list = &out.emplace_back();
                list->color = c;
                list->texture = mat.texture;
            }
            list->vertices.insert(list->vertices.end(), t.points.begin(), t.points.end());
            if (textured) list->uvs.insert(list->uvs.end(), t.uvs.begin(), t.uvs.end());
        }
    }
    lightMeshs.clear();
}

} // namespace ls
