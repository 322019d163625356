#include "models/Models.h"

#include "models/ModelParts.h"

#include <glm/gtc/matrix_transform.hpp>

namespace ls {

void registerModels() {
    MeshLibrary& library = meshLibrary();
    models::addTargetModels(library);
    models::addPropModels(library);
    models::addGunModels(library);
}

namespace models {

namespace {
uint32_t hash(int x, int y, int z, unsigned seed) {
    uint32_t h = static_cast<uint32_t>(x) * 73856093u ^ static_cast<uint32_t>(y) * 19349663u ^ static_cast<uint32_t>(z) * 83492791u ^
                 seed * 2654435761u;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    return h;
}
float lattice(int x, int y, int z, unsigned seed) { return static_cast<float>(hash(x, y, z, seed) & 0xffff) / 32767.5f - 1; }
float smooth(float t) { return t * t * (3 - 2 * t); }
} // namespace

float lumps(Vec3 d, float frequency, unsigned seed) {
    const Vec3 p = d * frequency + Vec3(8.5f);
    const glm::ivec3 i(glm::floor(p));
    const Vec3 f = p - Vec3(i);
    const Vec3 t(smooth(f.x), smooth(f.y), smooth(f.z));
    float v[2][2][2];
    for (int a = 0; a < 2; ++a)
        for (int b = 0; b < 2; ++b)
            for (int c = 0; c < 2; ++c) v[a][b][c] = lattice(i.x + a, i.y + b, i.z + c, seed);
    auto lerp = [](float x, float y, float k) { return x + (y - x) * k; };
    const float x00 = lerp(v[0][0][0], v[1][0][0], t.x), x10 = lerp(v[0][1][0], v[1][1][0], t.x);
    const float x01 = lerp(v[0][0][1], v[1][0][1], t.x), x11 = lerp(v[0][1][1], v[1][1][1], t.x);
    return lerp(lerp(x00, x10, t.y), lerp(x01, x11, t.y), t.z);
}

void pinTexture(MeshData& mesh, Vec2 uv) {
    for (MeshVertex& v : mesh.vertices) v.uv = uv;
}

Mat4 placed(Vec3 at, Vec3 scale, Vec3 e) {
    Mat4 m = glm::translate(Mat4(1.0f), at);
    m = glm::rotate(m, glm::radians(e.y), Vec3(0, 1, 0));
    m = glm::rotate(m, glm::radians(e.x), Vec3(1, 0, 0));
    m = glm::rotate(m, glm::radians(e.z), Vec3(0, 0, 1));
    return glm::scale(m, scale);
}

} // namespace models
} // namespace ls
