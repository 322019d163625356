#include "sdl/GlShadowMap.h"

#include <epoxy/gl.h>
#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>

namespace ls {

GlShadowMap::~GlShadowMap() {
    for (Layer* l : {&still_, &map_}) {
        if (l->framebuffer) glDeleteFramebuffers(1, &l->framebuffer);
        if (l->depth) glDeleteTextures(1, &l->depth);
    }
}

bool GlShadowMap::makeLayer(Layer& layer, bool compared, bool filtered) {
    glGenTextures(1, &layer.depth);
    glBindTexture(GL_TEXTURE_2D, layer.depth);
    // 16-bit depth: half the memory of 24-bit, so more of the map stays in the cache while a
    // software rasteriser looks it up (3 mm steps over the map's 200 m depth range).
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT16, size_, size_, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_SHORT, nullptr);
    // Linear filtering of a compared depth texture gives four-texel filtered edges in one look-up.
    const GLint filter = filtered ? GL_LINEAR : GL_NEAREST;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    if (compared) {
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    }
    // Outside the region nothing is in shadow.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_BORDER);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_BORDER);
    const float border[4] = {1, 1, 1, 1};
    glTexParameterfv(GL_TEXTURE_2D, GL_TEXTURE_BORDER_COLOR, border);
    glGenFramebuffers(1, &layer.framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, layer.framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, layer.depth, 0);
    glDrawBuffer(GL_NONE);
    glReadBuffer(GL_NONE);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return complete;
}

bool GlShadowMap::init(int size, bool filtered, std::string& error) {
    size_ = std::clamp(size, 256, 4096);
    if (makeLayer(still_, false, false) && makeLayer(map_, true, filtered)) return true;
    error = "the shadow map framebuffer is incomplete";
    return false;
}

void GlShadowMap::aim(const LightSettings& light) {
    const float r = std::max(light.shadowRadius, 1.0f);
    const Vec3 dir = glm::length(light.sunDirection) > 0 ? glm::normalize(light.sunDirection) : Vec3(0, -1, 0);
    // Casters up to this far beyond the region's sphere (tall scenery, the drone) still count.
    constexpr float kReach = 60;
    const Vec3 eye = light.shadowCentre - dir * (r + kReach);
    const Vec3 up = std::fabs(dir.y) > 0.99f ? Vec3(0, 0, 1) : Vec3(0, 1, 0);
    const Mat4 view = glm::lookAtRH(eye, light.shadowCentre, up);
    const Mat4 projection = glm::orthoRH_NO(-r, r, -r, r, 0.0f, 2 * (r + kReach));
    const Mat4 next = projection * view;
    if (next != viewProjection_) valid_ = stillValid_ = false;
    viewProjection_ = next;
    const Mat4 toUnit = glm::translate(Mat4(1.0f), Vec3(0.5f)) * glm::scale(Mat4(1.0f), Vec3(0.5f));
    worldToMap_ = toUnit * viewProjection_;
    texel_ = 2 * r / static_cast<float>(size_);
}

void GlShadowMap::beginStill() {
    glBindFramebuffer(GL_FRAMEBUFFER, still_.framebuffer);
    glViewport(0, 0, size_, size_);
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
}

void GlShadowMap::stillDrawn(uint64_t key) {
    stillKey_ = key;
    stillValid_ = true;
}

void GlShadowMap::beginDrawing() {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, still_.framebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, map_.framebuffer);
    glBlitFramebuffer(0, 0, size_, size_, 0, 0, size_, size_, GL_DEPTH_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, map_.framebuffer);
    glViewport(0, 0, size_, size_);
    glDepthMask(GL_TRUE);
}

void GlShadowMap::drawn(uint64_t key) {
    key_ = key;
    valid_ = true;
}

} // namespace ls
