#pragma once
// Draws the 2D light meshes submitted to it over its camera's picture, after the camera has
// rendered, as the frame's after-render triangle lists. Sits on the camera's object.
#include "light2d/Light2DMesh.h"

#include <ls/Render.h>

#include <memory>
#include <vector>

namespace ls {

class Light2DRenderer : public AfterRenderHook {
public:
    // Submitted since the last draw, in order. A mesh waiting already is not added again, so a
    // renderer whose camera does not draw (or a headless run) holds each mesh once.
    std::vector<std::weak_ptr<Light2DMesh>> lightMeshs;

    void SubmitMesh(std::weak_ptr<Light2DMesh> mesh);
    // Empties the list and releases its storage.
    void ForceClearMeshList();
    // Draws the waiting meshes now, as they are now; the result goes over the camera's next
    // picture.
    void ForceRender();

    // Unlit, alpha blended (source alpha over one minus source alpha), the triangles' own
    // colour, no depth write, no culling, no fog: what a mesh without a material is drawn with.
    static const Material& defaultMaterial();

    void awake() override;

private:
    // One list per run of triangles that share a colour; a textured material adds coordinates.
    void drawWaiting(std::vector<TriangleList>& out);
    std::vector<TriangleList> forced_;
};

} // namespace ls
