// The look of a shot around the projectile in the real in-game scene: the burst each material
// gives at the impact, the muzzle flash and smoke with the kick at the shot, and the particle
// pool's bounds, its batches and its clock.
#include "ShootFixture.h"

#include "shooting/Gun.h"
#include "shooting/ParticlePool.h"
#include "shooting/ShotEffects.h"
#include "targets/Drone.h"

#include <ls/Physics.h>
#include <ls/Random.h>
#include <ls/RenderTypes.h>
#include <ls/Scene.h>

#include <algorithm>
#include <cmath>

using namespace ls;
using namespace shoottest;

namespace {

class ShotEffectsTest : public InGameTest {
protected:
    // Level 1 with nothing but the backstop.
    void openEmptyRange(int gun) {
        open(1, gun);
        engine.destroy(find("/Levels/Level_1/Targets"));
        frame();
    }
    ParticlePool& pool() { return *ParticlePool::instance.get(); }
    Vec3 centreOf(SceneObject& o) {
        Collider* c = o.getComponent<Collider>();
        return c ? o.transformPoint(c->shapeDesc().center) : o.position();
    }
    std::vector<TraceEvent> effects(const std::string& which) {
        std::vector<TraceEvent> out;
        for (const TraceEvent& e : events("effect"))
            if (e.str("effect") == which) out.push_back(e);
        return out;
    }
    // The after-render lists the particles give the camera that fills the window.
    std::vector<TriangleList> screenLists(const Camera& screen) {
        FrameDrawList list;
        engine.buildDrawList(list);
        int index = -1;
        for (size_t i = 0; i < list.cameras.size(); ++i)
            if (list.cameras[i].renderTexture.empty() && list.cameras[i].clear != ClearMode::DepthOnly &&
                list.cameras[i].position == screen.object().position())
                index = static_cast<int>(i);
        std::vector<TriangleList> out;
        for (const TriangleList& t : list.afterRender)
            if (t.cameraIndex == index && index >= 0) out.push_back(t);
        return out;
    }
    static SceneObject* withCollider(SceneObject& o) {
        if (o.getComponent<Collider>()) return &o;
        for (SceneObject* c : o.children())
            if (SceneObject* f = withCollider(*c)) return f;
        return nullptr;
    }
    int aliveOf(const std::string& style) {
        const auto& styles = pool().styles();
        return static_cast<int>(std::count_if(pool().particles().begin(), pool().particles().end(), [&](const ParticlePool::Particle& p) {
            return styles[static_cast<size_t>(p.style)].name == style;
        }));
    }
};

TEST_F(ShotEffectsTest, EachMaterialGivesItsOwnBurstAtThePointOfImpact) {
    struct Case {
        const char* templ;  // placed on the range ("" aims at `at` itself)
        const char* hitter; // the part aimed at
        Vec3 at;
        const char* material;
        const char* firstStyle;
    };
    // Level 1: the backstop wall stands at z 24, the ground is at y 0.
    const std::vector<Case> cases = {
        {"TargetBoard", "Bull", {0, 0, 10}, "wood", "splinter"},
        {"Table", "", {-3, 0, 12}, "wood", "splinter"},
        {"Bottle", "Body", {-2, 0, 10}, "glass", "shard"},
        {"Blocker", "", {2, 1.2f, 8}, "glass", "shard"},
        {"Apple", "Body", {0, 0, 9}, "fruit", "juice"},
        {"Watermelon", "Body", {1, 0, 11}, "fruit", "juice"},
        {"Drone", "Body", {0, 2, 12}, "metal", "spark"},
        {"Pot", "Body", {-1, 0, 10}, "clay", "chip"},
        {"Balloon", "Body", {1, 0, 12}, "rubber", "shred"},
        {"HumanTarget", "Figure/Torso", {3, 0, 14}, "cloth", "lint"},
        {"HumanTarget", "Figure/Head", {-3, 0, 14}, "cloth", "lint"},
        {"", "", {-3, 0, 9}, "ground", "dust"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.templ) + " " + c.hitter + " -> " + c.material);
        trace().clearRecorded();
        openEmptyRange(0);
        Vec3 aim = c.at;
        std::string struck;
        SceneObject* part = nullptr;
        if (*c.templ) {
            SceneObject* target = instantiate(engine, c.templ, c.at, Quat(1, 0, 0, 0), find("/Levels/Level_1"));
            part = *c.hitter ? target->find(c.hitter) : withCollider(*target);
            ASSERT_NE(part, nullptr);
            struck = part->path();
            if (Drone* drone = target->getComponent<Drone>()) drone->setEnabled(false); // hold it still to aim
        }
        waitForTouchPad();
        if (part) aim = centreOf(*part);
        aimAndRelease(aim);
        for (int f = 0; f < 200 && effects("impact").empty(); ++f) frame();
        const auto impacts = effects("impact");
        ASSERT_EQ(impacts.size(), 1u);
        const TraceEvent& e = impacts[0];
        EXPECT_EQ(e.str("material"), c.material);
        if (!struck.empty()) {
            EXPECT_EQ(e.str("object"), struck);
        }
        EXPECT_EQ(e.str("styles").rfind(c.firstStyle, 0), 0u) << e.str("styles");
        EXPECT_GT(e.num("particles"), 5);
        // The burst is there, next to the point the shot struck.
        ASSERT_GT(aliveOf(c.firstStyle), 0);
        float nearest = 1e9f;
        for (const ParticlePool::Particle& p : pool().particles()) nearest = std::min(nearest, glm::length(p.position - aim));
        EXPECT_LT(nearest, 0.6f) << "a particle within reach of the aimed point";
    }
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(ShotEffectsTest, AGunFlashesAndSmokesAtItsMuzzleAndEveryShotKicksTheView) {
    struct Case {
        int gun;
        bool flash;
    };
    for (const Case& c : std::vector<Case>{{0, true}, {1, false}, {2, true}, {3, false}, {4, true}}) {
        SCOPED_TRACE(c.gun);
        trace().clearRecorded();
        openEmptyRange(c.gun);
        waitForTouchPad();
        SceneObject& view = *find("/Main Camera");
        // Up, over the backstop: a miss keeps the player's view on screen.
        aimAndRelease(view.position() + Vec3(0, 12, 20));
        const Vec3 before = view.forward();
        const Gun* gun = Gun::_instance.get();
        ASSERT_NE(gun, nullptr);
        for (int f = 0; f < 10 && events("shot").empty(); ++f) frame();
        ASSERT_EQ(events("shot").size(), 1u);
        EXPECT_EQ(effects("muzzle_flash").size(), c.flash ? 1u : 0u);
        ASSERT_EQ(effects("lens_shake").size(), 1u);
        EXPECT_GT(effects("lens_shake")[0].num("degrees"), 0.2);
        const float kick = glm::degrees(std::acos(std::clamp(glm::dot(before, view.forward()), -1.0f, 1.0f)));
        EXPECT_GT(kick, 0.2f) << "the view jumps at the shot";
        if (c.flash) {
            // At the muzzle (which the falling weapon has carried on a little since), in view.
            const Vec3 muzzle = gun->object().transformPoint(gun->muzzle);
            const Camera& eye = playerCamera();
            ASSERT_GT(aliveOf("flash"), 0);
            for (const ParticlePool::Particle& p : pool().particles())
                if (pool().styles()[static_cast<size_t>(p.style)].name == "flash") {
                    EXPECT_LT(glm::length(p.position - muzzle), 0.2f);
                    const Vec3 d = p.position - view.position();
                    EXPECT_GT(glm::dot(d, view.forward()), 0.3f) << "in front of the eye";
                    const Vec3 s = eye.worldToScreen(p.position, Vec2(1280, 720));
                    EXPECT_TRUE(s.x > 0 && s.x < 1280 && s.y > 0 && s.y < 720) << "on screen at " << s.x << ", " << s.y;
                }
            EXPECT_GT(aliveOf("smoke"), 0);
            // Drawn over the player's picture.
            const auto lists = screenLists(playerCamera());
            EXPECT_FALSE(lists.empty()) << "the flash is drawn over the player's view";
        } else {
            EXPECT_EQ(aliveOf("flash"), 0);
        }
        run(0.6);
        EXPECT_EQ(aliveOf("flash"), 0) << "a flash is gone in a blink";
        const float settled = glm::degrees(std::acos(std::clamp(glm::dot(before, view.forward()), -1.0f, 1.0f)));
        EXPECT_LT(settled, 0.05f) << "the look control brought the view back";
    }
}

TEST_F(ShotEffectsTest, ThePoolIsBoundedAndDrawsOneListPerLookAndFadeStep) {
    openEmptyRange(0);
    ParticlePool& p = pool();
    const Vec3 ahead = find("/Main Camera")->position() + Vec3(0, 0, 6);
    const auto& wood = ShotEffects::burstsOf(ImpactMaterial::Wood);
    for (int i = 0; i < 40; ++i) p.emit(wood[0].style, ahead, Vec3(0, 0, -1), Color(1, 1, 1, 1), 20);
    EXPECT_EQ(p.alive(), p.capacity);
    EXPECT_EQ(p.recycled(), 40 * 20 - p.capacity);
    // The newest burst is whole: room is made from the particles nearest their end.
    ParticleStyle marker = ShotEffects::burstsOf(ImpactMaterial::Metal)[0].style;
    p.emit(marker, ahead, Vec3(0, 0, -1), Color(1, 1, 1, 1), 30);
    EXPECT_EQ(aliveOf(marker.name), 30);
    EXPECT_EQ(p.alive(), p.capacity);

    // Hundreds of particles of two looks draw in a handful of lists.
    const auto lists = screenLists(playerCamera());
    size_t vertices = 0;
    for (const TriangleList& t : lists) vertices += t.vertices.size();
    EXPECT_LE(lists.size(), 2u * 4u) << "two looks, four fade steps";
    EXPECT_GE(vertices, static_cast<size_t>(p.capacity) * 3) << "every particle in front of the camera is drawn";

    run(3.0);
    EXPECT_EQ(p.alive(), 0) << "every particle ends";
    EXPECT_TRUE(screenLists(playerCamera()).empty());
}

TEST_F(ShotEffectsTest, BurstsRepeatWithTheSeedAndLeaveTheGamesOwnDrawsAlone) {
    std::vector<Vec3> first;
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        engine.random().reseed(7);
        openEmptyRange(0);
        ASSERT_EQ(pool().alive(), 0);
        Random game = engine.random(); // what the game would draw next
        const auto& glass = ShotEffects::burstsOf(ImpactMaterial::Glass);
        pool().emit(glass[0].style, Vec3(0, 1, 6), Vec3(0, 0, -1), Color(1, 1, 1, 1), 16);
        EXPECT_EQ(engine.random().next(), game.next()) << "a burst drew from the game's own generator";
        std::vector<Vec3> started;
        for (const ParticlePool::Particle& p : pool().particles()) started.push_back(p.position + p.velocity);
        if (run == 0) first = started;
        else EXPECT_TRUE(started == first) << "the same seed gives the same burst";
    }
}

TEST_F(ShotEffectsTest, ParticlesLiveAndMoveOnGameTime) {
    ParticleStyle s;
    s.name = "probe";
    s.lifeMin = s.lifeMax = 1.0f;
    s.speedMin = s.speedMax = 2.0f;
    s.spread = 0;
    s.gravity = 0;
    struct Case {
        float timeScale;
        double realSeconds; // after the burst
        bool alive;
        float travelled; // metres, when alive
    };
    const std::vector<Case> cases = {
        {1.0f, 0.5, true, 1.0f},   {1.0f, 1.05, false, 0}, {0.25f, 2.0, true, 1.0f},
        {0.25f, 3.9, true, 1.95f}, {0.25f, 4.1, false, 0}, {0.0f, 2.0, true, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("scale " + std::to_string(c.timeScale) + " after " + std::to_string(c.realSeconds) + " s");
        openEmptyRange(0);
        actionCam().setEnabled(false); // nothing but the test sets the clock
        engine.time().setTimeScale(c.timeScale);
        const Vec3 from(0, 1, 5);
        pool().emit(s, from, Vec3(0, 0, 1), Color(1, 1, 1, 1), 1);
        const double until = engine.time().realTime + c.realSeconds;
        while (engine.time().realTime < until) frame();
        ASSERT_EQ(aliveOf("probe"), c.alive ? 1 : 0);
        if (c.alive) {
            EXPECT_NEAR(glm::length(pool().particles().back().position - from), c.travelled, 0.08f);
        }
        engine.time().setTimeScale(1);
    }
}

} // namespace
