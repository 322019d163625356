#pragma once
// The sun's shadow map: a depth texture seen from the sun over a square region of the world
// (LightSettings::shadowCentre, shadowRadius). It is fixed in the world, not to a camera, so
// every camera of a frame reads the same map. It is kept in two layers: the casters that have
// stood still for a while are drawn into a still map, and the map that is read is that still
// map with the moving casters drawn over it. So a moving target costs a copy and its own
// triangles, and a frame where nothing moved costs nothing.
#include <ls/Math.h>
#include <ls/RenderTypes.h>

#include <cstdint>
#include <string>

namespace ls {

class GlShadowMap {
public:
    GlShadowMap() = default;
    ~GlShadowMap();
    GlShadowMap(const GlShadowMap&) = delete;
    GlShadowMap& operator=(const GlShadowMap&) = delete;

    // size: texels along each side (256 .. 4096). filtered: four-texel filtered edges (about
    // 60% dearer per look-up on a software rasteriser than one texel).
    bool init(int size, bool filtered, std::string& error);
    // Works out the sun's view of the region for this frame's light.
    void aim(const LightSettings& light);
    // World to the sun's clip space, for drawing casters.
    const Mat4& lightViewProjection() const { return viewProjection_; }
    // World to map coordinates: x, y in 0..1 across the map, z the depth to compare.
    const Mat4& worldToMap() const { return worldToMap_; }
    // World size of one texel (receivers look up their point pushed out by about this much).
    float texelSize() const { return texel_; }
    int size() const { return size_; }
    unsigned texture() const { return map_.depth; }

    // Whether the still map holds other casters than the ones summed up by key.
    bool stillStale(uint64_t key) const { return !stillValid_ || key != stillKey_; }
    // Binds the still map's framebuffer with its viewport and clears it, ready for casters.
    void beginStill();
    void stillDrawn(uint64_t key);
    // Whether the map that is read holds other casters than the ones summed up by key.
    bool stale(uint64_t key) const { return !valid_ || key != key_; }
    // Binds the map's framebuffer with its viewport and fills it with the still map, ready for
    // the moving casters.
    void beginDrawing();
    void drawn(uint64_t key);

private:
    struct Layer {
        unsigned framebuffer = 0, depth = 0;
    };
    bool makeLayer(Layer& layer, bool compared, bool filtered);
    Layer still_, map_;
    int size_ = 0;
    Mat4 viewProjection_{1.0f}, worldToMap_{1.0f};
    float texel_ = 0;
    uint64_t key_ = 0, stillKey_ = 0;
    bool valid_ = false, stillValid_ = false;
};

} // namespace ls
