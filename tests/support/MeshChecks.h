#pragma once
// Checks on generated meshes shared by the mesh and model tests.
#include <ls/Meshes.h>

#include <cmath>
#include <map>
#include <tuple>
#include <utility>

namespace ls::test {

using PositionKey = std::tuple<long, long, long>;
inline PositionKey positionKey(Vec3 p) { return {std::lround(p.x * 1e4f), std::lround(p.y * 1e4f), std::lround(p.z * 1e4f)}; }

// Edges not walked exactly once each way, by position (so seams and creases with doubled
// vertices count as joined): 0 for a closed surface.
inline int openEdges(const MeshData& m) {
    std::map<std::pair<PositionKey, PositionKey>, int> edges;
    for (size_t i = 0; i + 2 < m.indices.size(); i += 3)
        for (size_t k = 0; k < 3; ++k)
            edges[{positionKey(m.vertices[m.indices[i + k]].position), positionKey(m.vertices[m.indices[i + (k + 1) % 3]].position)}]++;
    int open = 0;
    for (const auto& [e, n] : edges) {
        auto back = edges.find({e.second, e.first});
        open += n != 1 || back == edges.end() || back->second != 1;
    }
    return open;
}

} // namespace ls::test
