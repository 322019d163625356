#include <ls/Meshes.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <stdexcept>
#include <tuple>

namespace ls {

uint32_t MeshBuilder::vertex(Vec3 p, Vec3 n, Vec2 uv) {
    const float len = glm::length(n);
    data_.vertices.push_back({p, len > 0 ? n / len : Vec3(0, 1, 0), uv});
    return static_cast<uint32_t>(data_.vertices.size() - 1);
}

void MeshBuilder::paint(uint32_t first, Color color) {
    const float rgba[4] = {color.r, color.g, color.b, color.a};
    for (size_t i = first; i < data_.vertices.size(); ++i)
        for (int k = 0; k < 4; ++k) data_.vertices[i].color[k] = static_cast<uint8_t>(std::lround(std::clamp(rgba[k], 0.0f, 1.0f) * 255));
}

void MeshBuilder::triangle(uint32_t a, uint32_t b, uint32_t c) {
    const auto& v = data_.vertices;
    const Vec3 face = glm::cross(v[b].position - v[a].position, v[c].position - v[a].position);
    if (glm::dot(face, face) < 1e-12f) return;
    const Vec3 n = v[a].normal + v[b].normal + v[c].normal;
    if (glm::dot(face, n) < 0) std::swap(b, c);
    data_.indices.insert(data_.indices.end(), {a, b, c});
}

void MeshBuilder::quad(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
    triangle(a, b, c);
    triangle(a, c, d);
}

void MeshBuilder::grid(uint32_t first, int rows, int cols) {
    const auto stride = static_cast<uint32_t>(cols + 1);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c) {
            const uint32_t i = first + static_cast<uint32_t>(r) * stride + static_cast<uint32_t>(c);
            quad(i, i + 1, i + stride + 1, i + stride);
        }
}

void MeshBuilder::append(const MeshData& part, const Mat4& transform) {
    const auto base = next();
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(transform)));
    for (const MeshVertex& v : part.vertices) {
        vertex(Vec3(transform * Vec4(v.position, 1)), normalMatrix * v.normal, v.uv);
        std::copy(std::begin(v.color), std::end(v.color), data_.vertices.back().color);
    }
    const bool mirrored = glm::determinant(glm::mat3(transform)) < 0;
    for (size_t i = 0; i + 2 < part.indices.size(); i += 3) {
        const uint32_t a = base + part.indices[i], b = base + part.indices[i + 1], c = base + part.indices[i + 2];
        if (mirrored) data_.indices.insert(data_.indices.end(), {a, c, b});
        else data_.indices.insert(data_.indices.end(), {a, b, c});
    }
}

namespace {
constexpr float kPi = 3.14159265358979f;

Vec3 ring(float angle) { return {std::cos(angle), 0, std::sin(angle)}; }

void box(MeshBuilder& b) {
    const Vec3 normals[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    for (const Vec3& n : normals) {
        // Two axes spanning the face.
        const Vec3 u = std::fabs(n.y) > 0.5f ? Vec3(1, 0, 0) : glm::cross(Vec3(0, 1, 0), n);
        const Vec3 v = glm::cross(n, u);
        const Vec3 c = n * 0.5f;
        const uint32_t i0 = b.vertex(c - u * 0.5f - v * 0.5f, n, {0, 1});
        const uint32_t i1 = b.vertex(c + u * 0.5f - v * 0.5f, n, {1, 1});
        const uint32_t i2 = b.vertex(c + u * 0.5f + v * 0.5f, n, {1, 0});
        const uint32_t i3 = b.vertex(c - u * 0.5f + v * 0.5f, n, {0, 0});
        b.quad(i0, i1, i2, i3);
    }
}

// Latitude rows from the north pole down; a row may be shifted in y (capsule halves).
struct LatitudeRow {
    float latitude; // radians, +pi/2 at the top
    float yOffset;
    float v;
};

void latitudeBands(MeshBuilder& b, Tessellation tess, const std::vector<LatitudeRow>& rows, float radius) {
    const uint32_t first = b.next();
    for (const LatitudeRow& row : rows) {
        for (int s = 0; s <= tess.segments; ++s) {
            const float a = 2 * kPi * static_cast<float>(s) / tess.segments;
            const Vec3 n = ring(a) * std::cos(row.latitude) + Vec3(0, std::sin(row.latitude), 0);
            b.vertex(n * radius + Vec3(0, row.yOffset, 0), n, {static_cast<float>(s) / tess.segments, row.v});
        }
    }
    b.grid(first, static_cast<int>(rows.size()) - 1, tess.segments);
}

void sphere(MeshBuilder& b, Tessellation tess) {
    std::vector<LatitudeRow> rows;
    for (int r = 0; r <= tess.rings; ++r) {
        const float t = static_cast<float>(r) / tess.rings;
        rows.push_back({kPi / 2 - kPi * t, 0, t});
    }
    latitudeBands(b, tess, rows, 0.5f);
}

void capsule(MeshBuilder& b, Tessellation tess) {
    // Two hemispheres of radius 0.5 centred at y = +-0.5; the rows at the equators join them.
    const int half = tess.rings / 2;
    std::vector<LatitudeRow> rows;
    for (int r = 0; r <= half; ++r) {
        const float t = static_cast<float>(r) / half;
        rows.push_back({kPi / 2 * (1 - t), 0.5f, 0.25f * t});
    }
    for (int r = 0; r <= half; ++r) {
        const float t = static_cast<float>(r) / half;
        rows.push_back({-kPi / 2 * t, -0.5f, 0.75f + 0.25f * t});
    }
    latitudeBands(b, tess, rows, 0.5f);
}

void disc(MeshBuilder& b, Tessellation tess, float y, Vec3 n, float radius) {
    const uint32_t centre = b.vertex({0, y, 0}, n, {0.5f, 0.5f});
    const uint32_t first = b.next();
    for (int s = 0; s <= tess.segments; ++s) {
        const Vec3 d = ring(2 * kPi * static_cast<float>(s) / tess.segments);
        b.vertex(d * radius + Vec3(0, y, 0), n, {0.5f + d.x * 0.5f, 0.5f + d.z * 0.5f});
    }
    for (int s = 0; s < tess.segments; ++s) b.triangle(centre, first + static_cast<uint32_t>(s), first + static_cast<uint32_t>(s) + 1);
}

void cylinder(MeshBuilder& b, Tessellation tess) {
    const uint32_t first = b.next();
    for (int row = 0; row < 2; ++row) {
        const float y = row == 0 ? 1.0f : -1.0f;
        for (int s = 0; s <= tess.segments; ++s) {
            const Vec3 d = ring(2 * kPi * static_cast<float>(s) / tess.segments);
            b.vertex(d * 0.5f + Vec3(0, y, 0), d, {static_cast<float>(s) / tess.segments, static_cast<float>(row)});
        }
    }
    b.grid(first, 1, tess.segments);
    disc(b, tess, 1.0f, {0, 1, 0}, 0.5f);
    disc(b, tess, -1.0f, {0, -1, 0}, 0.5f);
}

void cone(MeshBuilder& b, Tessellation tess) {
    // Side normals tilt up by the slope: radius 0.5 over height 1.
    const float radius = 0.5f, height = 1.0f;
    for (int s = 0; s < tess.segments; ++s) {
        const float a0 = 2 * kPi * static_cast<float>(s) / tess.segments;
        const float a1 = 2 * kPi * static_cast<float>(s + 1) / tess.segments;
        const float am = (a0 + a1) / 2;
        auto sideNormal = [&](float a) { return ring(a) * height + Vec3(0, radius, 0); };
        const float u0 = static_cast<float>(s) / tess.segments, u1 = static_cast<float>(s + 1) / tess.segments;
        const uint32_t apex = b.vertex({0, 0.5f, 0}, sideNormal(am), {(u0 + u1) / 2, 0});
        const uint32_t v0 = b.vertex(ring(a0) * radius + Vec3(0, -0.5f, 0), sideNormal(a0), {u0, 1});
        const uint32_t v1 = b.vertex(ring(a1) * radius + Vec3(0, -0.5f, 0), sideNormal(a1), {u1, 1});
        b.triangle(apex, v0, v1);
    }
    disc(b, tess, -0.5f, {0, -1, 0}, radius);
}

void plane(MeshBuilder& b) {
    // 10 x 10 cells: lighting and fog are worked out per vertex, and the plane is often large.
    constexpr int kCells = 10;
    const uint32_t first = b.next();
    for (int r = 0; r <= kCells; ++r)
        for (int c = 0; c <= kCells; ++c) {
            const float u = static_cast<float>(c) / kCells, v = static_cast<float>(r) / kCells;
            b.vertex({-5 + 10 * u, 0, -5 + 10 * v}, {0, 1, 0}, {u, v});
        }
    b.grid(first, kCells, kCells);
}

void quad(MeshBuilder& b) {
    const Vec3 n{0, 0, -1};
    const uint32_t i0 = b.vertex({-0.5f, -0.5f, 0}, n, {0, 1});
    const uint32_t i1 = b.vertex({0.5f, -0.5f, 0}, n, {1, 1});
    const uint32_t i2 = b.vertex({0.5f, 0.5f, 0}, n, {1, 0});
    const uint32_t i3 = b.vertex({-0.5f, 0.5f, 0}, n, {0, 0});
    b.quad(i0, i1, i2, i3);
}
} // namespace

Tessellation tessellation(MeshDetail detail) {
    constexpr int kSegments[kMeshDetailCount] = {24, 16, 12, 8, 8}, kRings[kMeshDetailCount] = {16, 10, 6, 4, 2};
    const auto d = static_cast<size_t>(std::clamp(static_cast<int>(detail), 0, kMeshDetailCount - 1));
    return {kSegments[d], kRings[d]};
}

Vec3 primitiveHalfExtents(PrimitiveMesh mesh) {
    switch (mesh) {
    case PrimitiveMesh::Capsule:
    case PrimitiveMesh::Cylinder: return {0.5f, 1.0f, 0.5f};
    case PrimitiveMesh::Plane: return {5.0f, 0.0f, 5.0f};
    case PrimitiveMesh::Quad: return {0.5f, 0.5f, 0.0f};
    case PrimitiveMesh::Box:
    case PrimitiveMesh::Sphere:
    case PrimitiveMesh::Cone: break;
    }
    return Vec3(0.5f);
}

MeshData buildPrimitiveMesh(PrimitiveMesh mesh, MeshDetail detail) {
    const Tessellation tess = tessellation(detail);
    MeshBuilder b;
    switch (mesh) {
    case PrimitiveMesh::Box: box(b); break;
    case PrimitiveMesh::Sphere: sphere(b, tess); break;
    case PrimitiveMesh::Capsule: capsule(b, tess); break;
    case PrimitiveMesh::Cylinder: cylinder(b, tess); break;
    case PrimitiveMesh::Cone: cone(b, tess); break;
    case PrimitiveMesh::Plane: plane(b); break;
    case PrimitiveMesh::Quad: quad(b); break;
    }
    return b.take();
}

namespace {

// Unit normal of an outline segment in the (radius, y) plane, pointing away from the axis side
// an outline listed bottom to top has on its left.
Vec2 segmentNormal(ProfilePoint a, ProfilePoint b) {
    const Vec2 n(b.y - a.y, -(b.radius - a.radius));
    const float len = glm::length(n);
    return len > 0 ? n / len : Vec2(1, 0);
}

} // namespace

MeshData lathe(const std::vector<ProfilePoint>& outline, int segments, float creaseDegrees,
               const std::function<float(float turn, float v)>& ribs) {
    MeshBuilder b;
    if (outline.size() < 2 || segments < 3) return b.take();
    const float creaseCos = std::cos(glm::radians(creaseDegrees));
    // Rings of the outline: a point gets two rings (one per side) where it is a sharp corner.
    struct Ring {
        ProfilePoint p;
        Vec2 normal;
        float v;
    };
    std::vector<float> along(outline.size(), 0);
    for (size_t i = 1; i < outline.size(); ++i)
        along[i] = along[i - 1] + glm::length(Vec2(outline[i].radius - outline[i - 1].radius, outline[i].y - outline[i - 1].y));
    const float total = along.back() > 0 ? along.back() : 1;
    std::vector<Ring> rings;
    for (size_t i = 0; i < outline.size(); ++i) {
        const float v = along[i] / total;
        const bool first = i == 0, last = i + 1 == outline.size();
        const Vec2 in = first ? Vec2(0) : segmentNormal(outline[i - 1], outline[i]);
        const Vec2 out = last ? Vec2(0) : segmentNormal(outline[i], outline[i + 1]);
        if (first) rings.push_back({outline[i], out, v});
        else if (last) rings.push_back({outline[i], in, v});
        else if (glm::dot(in, out) < creaseCos) {
            rings.push_back({outline[i], in, v});
            rings.push_back({outline[i], out, v});
        } else {
            rings.push_back({outline[i], glm::normalize(in + out), v});
        }
    }
    for (size_t r = 0; r + 1 < rings.size(); ++r) {
        const Ring& lo = rings[r];
        const Ring& hi = rings[r + 1];
        if (lo.p.radius == hi.p.radius && lo.p.y == hi.p.y) continue; // the two sides of a crease
        const uint32_t first = b.next();
        for (const Ring* ring : {&lo, &hi})
            for (int s = 0; s <= segments; ++s) {
                const float turn = static_cast<float>(s) / static_cast<float>(segments);
                const float a = 2 * kPi * turn;
                const Vec3 d(std::cos(a), 0, std::sin(a));
                const Vec3 plain = d * ring->normal.x + Vec3(0, ring->normal.y, 0);
                if (!ribs) {
                    b.vertex(d * ring->p.radius + Vec3(0, ring->p.y, 0), plain, {turn, ring->v});
                    continue;
                }
                // The radius swells and dips round the turn: the normal from the two tangents.
                const float m = ribs(turn, ring->v), eps = 1e-3f;
                const float dm = (ribs(turn + eps, ring->v) - ribs(turn - eps, ring->v)) / (2 * eps * 2 * kPi);
                const Vec3 side(-std::sin(a), 0, std::cos(a));
                const Vec3 alongTurn = (side * m + d * dm) * ring->p.radius;
                const Vec3 alongOutline = d * (-ring->normal.y * m) + Vec3(0, ring->normal.x, 0);
                Vec3 n = glm::cross(alongTurn, alongOutline);
                if (glm::dot(n, n) < 1e-12f) n = plain;
                else if (glm::dot(n, plain) < 0) n = -n;
                b.vertex(d * (ring->p.radius * m) + Vec3(0, ring->p.y, 0), n, {turn, ring->v});
            }
        b.grid(first, 1, segments);
    }
    return b.take();
}

MeshData warpedSphere(const std::function<float(Vec3 direction)>& radius, int segments, int rings) {
    segments = std::max(segments, 3);
    rings = std::max(rings, 2);
    const auto stride = static_cast<size_t>(segments + 1);
    std::vector<Vec3> points(stride * static_cast<size_t>(rings + 1));
    auto at = [&](int r, int s) -> Vec3& { return points[static_cast<size_t>(r) * stride + static_cast<size_t>(s)]; };
    for (int r = 0; r <= rings; ++r)
        for (int s = 0; s <= segments; ++s) {
            const float lat = kPi / 2 - kPi * static_cast<float>(r) / static_cast<float>(rings);
            const float a = 2 * kPi * static_cast<float>(s % segments) / static_cast<float>(segments);
            const Vec3 d = Vec3(std::cos(a), 0, std::sin(a)) * std::cos(lat) + Vec3(0, std::sin(lat), 0);
            at(r, s) = d * (0.5f * radius(d));
        }
    MeshBuilder b;
    const uint32_t first = b.next();
    for (int r = 0; r <= rings; ++r)
        for (int s = 0; s <= segments; ++s) {
            // The normal from the neighbours along and across the rows (wrapping round; at a
            // pole, the ring next to it).
            const int sl = (s + segments - 1) % segments, sr = (s + 1) % segments;
            Vec3 n;
            if (r == 0 || r == rings) {
                const int nextRow = r == 0 ? 1 : rings - 1;
                Vec3 sum(0);
                for (int k = 0; k < segments; ++k) {
                    const Vec3 e0 = at(nextRow, k) - at(r, 0), e1 = at(nextRow, (k + 1) % segments) - at(r, 0);
                    sum += glm::cross(e1, e0);
                }
                n = r == 0 ? sum : -sum;
            } else {
                const Vec3 across = at(r, sr) - at(r, sl), down = at(r + 1, s % segments) - at(r - 1, s % segments);
                n = glm::cross(across, down);
            }
            if (glm::dot(n, at(r, s)) < 0) n = -n;
            b.vertex(at(r, s), n,
                     {static_cast<float>(s) / static_cast<float>(segments), static_cast<float>(r) / static_cast<float>(rings)});
        }
    b.grid(first, rings, segments);
    return b.take();
}

MeshData roundedBox(Vec3 size, float radius, int cornerSegments) {
    const Vec3 half = size * 0.5f;
    const float r = std::clamp(radius, 0.0f, std::min({half.x, half.y, half.z}));
    const Vec3 inner = half - Vec3(r);
    cornerSegments = std::max(cornerSegments, 1);
    // Coordinates across one axis of a face: the rounded band at each end, flat between.
    auto steps = [&](float h) {
        std::vector<float> c;
        for (int i = 0; i <= cornerSegments; ++i) c.push_back(-h + r * static_cast<float>(i) / static_cast<float>(cornerSegments));
        for (int i = 0; i <= cornerSegments; ++i) c.push_back(h - r + r * static_cast<float>(i) / static_cast<float>(cornerSegments));
        c.erase(std::unique(c.begin(), c.end()), c.end());
        return c;
    };
    MeshBuilder b;
    const Vec3 normals[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    for (const Vec3& n : normals) {
        const Vec3 u = std::fabs(n.y) > 0.5f ? Vec3(1, 0, 0) : glm::cross(Vec3(0, 1, 0), n);
        const Vec3 v = glm::cross(n, u);
        const float hu = std::fabs(glm::dot(half, u)), hv = std::fabs(glm::dot(half, v)), hn = std::fabs(glm::dot(half, n));
        const std::vector<float> cu = steps(hu), cv = steps(hv);
        const uint32_t first = b.next();
        for (float y : cv)
            for (float x : cu) {
                const Vec3 p = n * hn + u * x + v * y;
                const Vec3 core = glm::clamp(p, -inner, inner);
                const Vec3 out = p - core;
                const float len = glm::length(out);
                const Vec3 dir = len > 0 ? out / len : n;
                b.vertex(core + dir * r, dir, {(x + hu) / (2 * hu), 1 - (y + hv) / (2 * hv)});
            }
        b.grid(first, static_cast<int>(cv.size()) - 1, static_cast<int>(cu.size()) - 1);
    }
    return b.take();
}

// ---------------------------------------------------------------- the library

MeshLibrary::MeshLibrary() {
    const char* names[kPrimitiveMeshCount] = {"Box", "Sphere", "Capsule", "Cylinder", "Cone", "Plane", "Quad"};
    constexpr float radii[kPrimitiveMeshCount] = {0.8661f, 0.5f, 1.0f, 1.1181f, 0.7072f, 7.0711f, 0.7072f};
    for (int i = 0; i < kPrimitiveMeshCount; ++i) {
        const auto p = static_cast<PrimitiveMesh>(i);
        entries_.push_back({names[i], p, [p](MeshDetail d) { return buildPrimitiveMesh(p, d); }, radii[i]});
    }
}

MeshId MeshLibrary::add(const std::string& name, PrimitiveMesh standIn, Builder build) {
    const MeshData high = build(MeshDetail::High);
    float radius = 0;
    for (const MeshVertex& v : high.vertices) radius = std::max(radius, glm::length(v.position));
    ++version_;
    if (const std::optional<MeshId> existing = find(name)) {
        if (existing->isPrimitive()) throw std::invalid_argument("mesh name \"" + name + "\" belongs to a primitive");
        entries_[static_cast<size_t>(existing->index)] = {name, standIn, std::move(build), radius};
        return *existing;
    }
    entries_.push_back({name, standIn, std::move(build), radius});
    return MeshId(static_cast<int>(entries_.size()) - 1);
}

std::optional<MeshId> MeshLibrary::find(std::string_view name) const {
    for (size_t i = 0; i < entries_.size(); ++i)
        if (entries_[i].name == name) return MeshId(static_cast<int>(i));
    return std::nullopt;
}

const MeshLibrary::Entry& MeshLibrary::entry(MeshId id) const {
    return entries_[static_cast<size_t>(id.index >= 0 && id.index < count() ? id.index : 0)];
}

const std::string& MeshLibrary::name(MeshId id) const { return entry(id).name; }
PrimitiveMesh MeshLibrary::standIn(MeshId id) const { return entry(id).standIn; }
float MeshLibrary::radius(MeshId id) const { return entry(id).radius; }
MeshData MeshLibrary::build(MeshId id, MeshDetail detail) const { return entry(id).build(detail); }

std::string MeshLibrary::names() const {
    std::string out;
    for (const Entry& e : entries_) out += (out.empty() ? "" : ", ") + e.name;
    return out;
}

MeshLibrary& meshLibrary() {
    static MeshLibrary library;
    return library;
}

} // namespace ls
