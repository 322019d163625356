// The demo scene as it ships (content/scenes/Light2D.json): the sweeping light lights and leaves
// obstacles as they move, each lit one shows its lit colour exactly while it is lit, the rings
// turn, and the directional light's strips are cut by what stands in them.
#include "Fixture.h"

#include "light2d/Light2DBeamTint.h"
#include "light2d/Light2DPolygonFill.h"

#include "GameModule.h"
#include "SampleComponents.h"

#include <ls/Render.h>

#include <algorithm>
#include <map>
#include <set>

using namespace ls;
using namespace light2dtest;

namespace {

class Light2DDemoSceneTest : public Light2DFixture {};

Color shown(SceneObject& o) {
    if (auto* m = o.getComponentInChildren<MeshRenderer>()) return m->material.color;
    return o.getComponent<Light2DPolygonFill>()->color;
}

TEST_F(Light2DDemoSceneTest, TheSweepLightsAndLeavesObstaclesAndTheyShowIt) {
    registerGameComponents();
    registerSampleComponents();
    e.setContentRoot(std::string(LS_SOURCE_DIR) + "/content");
    buildSceneFile(e, std::string(LS_SOURCE_DIR) + "/content/scenes/Light2D.json");
    Light2DEmitter& sweeper = emitter("/Sweeper");
    Light2DEmitter& downlight = emitter("/Downlight");
    std::vector<std::pair<SceneObject*, Color>> tinted;
    for (Light2DBeamTint* t : e.findAll<Light2DBeamTint>()) tinted.emplace_back(&t->object(), shown(t->object()));
    ASSERT_GE(tinted.size(), 6u);

    std::set<float> uvSeen;
    for (int f = 0; f < 13 * 60; ++f) { // a full turn at 30 degrees a second
        frame();
        uvSeen.insert(sweeper.mesh->triangles[0].uvs[2].x); // uvVariable as the build used it
        if (f % 30 != 0) continue;
        // Lit exactly while in the sweeper's beam.
        for (auto& [o, own] : tinted) {
            const bool lit = std::any_of(sweeper.detectorList.begin(), sweeper.detectorList.end(),
                                         [o = o](const Ref<SceneObject>& r) { return r.get() == o; });
            const Color want = lit ? o->getComponent<Light2DBeamTint>()->litColor : own;
            EXPECT_EQ(shown(*o), want) << o->name() << " at frame " << f;
        }
    }
    std::map<std::string, int> enters, exits;
    for (const BeamEvent& ev : events) {
        EXPECT_EQ(ev.emitter, &sweeper) << "only the sweeper reports";
        if (ev.kind == "enter") ++enters[ev.object];
        if (ev.kind == "exit") ++exits[ev.object];
    }
    EXPECT_GE(enters.size(), tinted.size() - 1) << "the sweep comes round to (nearly) every obstacle";
    EXPECT_GE(exits.size(), tinted.size() - 1) << "and leaves them again";

    EXPECT_EQ(sweeper.mesh->triangles.size(), 720u);
    EXPECT_GT(uvSeen.size(), 100u) << "the rings turn";
    EXPECT_TRUE(std::all_of(uvSeen.begin(), uvSeen.end(), [](float u) { return u >= 0 && u <= 1; }));
    // The directional light's strips end where the shutter or the float stands in them.
    ASSERT_EQ(downlight.mesh->triangles.size(), 160u);
    int cut = 0;
    for (size_t i = 0; i < downlight.mesh->triangles.size(); i += 2) // a strip's first: (top, end, end)
        cut += downlight.mesh->triangles[i].points[1].y > 0.5f + 1e-3f;
    EXPECT_GT(cut, 10);
}

} // namespace
