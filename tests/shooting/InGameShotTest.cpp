// One shot in the real in-game scene as the player sees it: what the replay films while the
// projectile flies and after the impact, misses that leave the screen to the player, the
// first-play hint on the first touches and the lens tint of the environment.
#include "ShootFixture.h"

#include "play/Environment.h"
#include "play/HelpController.h"
#include "shooting/ActionCameraLookAt.h"

#include <ls/Meshes.h>
#include <ls/Physics.h>
#include <ls/RenderTypes.h>
#include <ls/Scene.h>

#include <algorithm>
#include <cmath>
#include <set>

using namespace ls;
using namespace shoottest;

namespace {

// The camera whose picture fills the window (the last one that clears it; the weapon camera
// only draws over it).
Camera* screenCamera(Engine& engine) {
    Camera* best = nullptr;
    for (Camera* c : engine.findAll<Camera>())
        if (c->enabled() && c->renderTexture.empty() && c->clearMode != ClearMode::DepthOnly && (!best || c->depth > best->depth)) best = c;
    return best;
}

// Angle in degrees between a camera's view axis and the direction to p.
float offAxis(const Camera& c, const Vec3& p) {
    const Vec3 d = glm::normalize(p - c.object().position());
    return glm::degrees(std::acos(std::clamp(glm::dot(d, c.object().forward()), -1.0f, 1.0f)));
}

class InGameShotTest : public InGameTest {
protected:
    // Level 1 with nothing but the backstop, moved so that its wall stands behind `z`.
    void openEmptyRange(int gun, float z) {
        open(1, gun);
        engine.destroy(find("/Levels/Level_1/Targets"));
        SceneObject* backstop = find("/Levels/Level_1/Backstop");
        backstop->setPosition(Vec3(0, 0, std::max(0.0f, z + 4 - 24)));
        frame();
    }
    SceneObject* place(const std::string& templ, const Vec3& at) {
        return instantiate(engine, templ, at, Quat(1, 0, 0, 0), find("/Levels/Level_1"));
    }
    // The world centre of the first collider of an object.
    Vec3 centreOf(SceneObject& o) {
        Collider* c = o.getComponent<Collider>();
        return c ? o.transformPoint(c->shapeDesc().center) : o.position();
    }
    void waitForHit(double seconds = 20) {
        const double until = engine.time().realTime + seconds;
        while (events("hit").empty() && engine.time().realTime < until) frame();
        ASSERT_FALSE(events("hit").empty()) << "no hit booked";
    }
};

TEST_F(InGameShotTest, ReplayShowsTheFlightThenTheImpactFromTheShootersSide) {
    struct Case {
        int preset;
        int gun;
        const char* templ;
        const char* hitter; // child of the instance that is aimed at
        Vec3 at;
    };
    const std::vector<Case> cases = {
        {0, 0, "TargetBoard", "Bull", {0, 0, 10}}, {0, 2, "HumanTarget", "Figure/Torso", {3, 0, 44}},
        {1, 0, "Bottle", "Body", {-2, 0, 10}},     {1, 2, "TargetBoard", "Ring", {-5, 0, 44}},
        {2, 0, "Balloon", "Body", {1, 0, 12}},     {2, 2, "Watermelon", "Body", {2, 0, 40}},
        {3, 0, "Apple", "Body", {0, 0, 10}},       {3, 0, "HumanTarget", "Figure/Torso", {-4, 0, 30}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.templ) + " at " + std::to_string(c.at.z) + " m, preset " + std::to_string(c.preset));
        trace().clearRecorded();
        openEmptyRange(c.gun, c.at.z);
        SceneObject* target = place(c.templ, c.at);
        SceneObject* hitter = target->find(c.hitter);
        ASSERT_NE(hitter, nullptr);
        AS_ActionCamera& cam = actionCam();
        cam.PresetIndex = c.preset;
        waitForTouchPad();
        aimAndRelease(centreOf(*hitter));

        // The flight: the replay camera has the screen and keeps the projectile close in view.
        int flightFrames = 0, seen = 0;
        const double giveUp = engine.time().realTime + 10;
        while (events("hit").empty() && engine.time().realTime < giveUp) {
            frame();
            const auto bullets = engine.findAll<AS_Bullet>();
            if (bullets.empty() || !events("hit").empty()) continue;
            ++flightFrames;
            Camera* screen = screenCamera(engine);
            const Vec3 b = bullets.front()->object().position();
            if (screen == cam.Cam.get() && offAxis(*screen, b) < screen->fieldOfView / 2 &&
                glm::length(b - screen->object().position()) < 12)
                ++seen;
        }
        ASSERT_FALSE(events("hit").empty());
        ASSERT_FALSE(events("shot").empty());
        const double flight = events("hit")[0].realTime - events("shot")[0].realTime;
        EXPECT_GE(flight, 0.95) << "real seconds from the shot to the impact";
        EXPECT_GE(seen, flightFrames * 9 / 10) << "frames with the projectile in the replay's view, of " << flightFrames;

        // The impact: seen from the shooter's side, the replay camera gliding in on it from its rig
        // (the follow camera moves the camera that films).
        const double hitAt = events("hit")[0].realTime;
        const Vec3 hitPoint = cam.PositionHit;
        float glide = 0;
        int bad = 0, frames = 0;
        while (engine.time().realTime < hitAt + 2.8) {
            frame();
            if (engine.time().realTime < hitAt + 0.2) continue;
            Camera* screen = screenCamera(engine);
            ++frames;
            if (screen != cam.Cam.get()) {
                ++bad;
                continue;
            }
            const Vec3 p = screen->object().position();
            const float distance = glm::length(hitPoint - p);
            glide = glm::length(hitPoint - cam.object().position()) - distance;
            if (p.z > hitPoint.z - 1 || offAxis(*screen, hitPoint) > screen->fieldOfView / 2 || distance < 1.5f) ++bad;
        }
        EXPECT_EQ(bad, 0) << "of " << frames << " frames after the hit";
        EXPECT_GT(glide, 0.1f) << "metres the replay camera came closer to the hit than its rig";
        while (engine.time().realTime < hitAt + 3.3) frame();
        EXPECT_EQ(screenCamera(engine), &playerCamera()) << "the view is handed back";
        EXPECT_TRUE(active("/Canvas/TouchPad"));
    }
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(InGameShotTest, TheInGameSceneDrawsItsPresetPerShot) {
    open(1, 0);
    std::set<AS_ActionPreset*> seen;
    for (int i = 0; i < 40; ++i) seen.insert(actionCam().GetPresets());
    EXPECT_EQ(seen.size(), actionCam().ActionPresets.size());
    EXPECT_EQ(actionCam().ActionPresets.size(), 4u);
}

TEST_F(InGameShotTest, AMissLeavesTheScreenToThePlayerAndStillEndsTheLevel) {
    struct Case {
        const char* what;
        Vec3 at;
    };
    // Level 1: the board and the table stand right of x -1.1; the backstop wall is at z 24.
    const std::vector<Case> cases = {
        {"the backstop wall", {-8, 1.0f, 23.4f}},
        {"the unseen catch-all above the wall", {-6, 3.2f, 24.4f}},
        {"the ground in front", {-3, 0, 9}},
    };
    open(1, 0);
    waitForTouchPad();
    AS_ActionCamera& cam = actionCam();
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].what);
        const bool last = i + 1 == cases.size();
        if (last) gm().currentBullets = 1;
        const size_t shotsBefore = events("shot").size();
        aimAndRelease(cases[i].at);
        bool tookOver = false, slowed = false;
        for (int f = 0; f < 30; ++f) {
            frame();
            tookOver = tookOver || cam.cameraTemp || screenCamera(engine) != &playerCamera();
            slowed = slowed || engine.time().timeScale() < 0.99f;
        }
        ASSERT_EQ(events("shot").size(), shotsBefore + 1);
        EXPECT_EQ(popup(), "Miss");
        EXPECT_FALSE(tookOver) << "no replay of a miss";
        EXPECT_FALSE(slowed);
        EXPECT_TRUE(active("/Canvas/TouchPad")) << "the next aim can start";
        if (last) {
            run(1.0);
            EXPECT_TRUE(active("/Canvas/Pages/ExtraBullets")) << "the booked miss of the last bullet ends the level";
        } else {
            run(0.5);
        }
    }
    EXPECT_EQ(gm().currentPoints, 0);
}

TEST_F(InGameShotTest, FirstTouchesBeforeTheHintPanelAdvanceTheHint) {
    const Text* text = nullptr;
    auto hint = [&] { return text ? text->text : std::string("(no hint text)"); };
    // A touch between the touch pad (1.5 s) and the hint panel (3 s).
    open(1, 0, 0);
    text = find("/Canvas/Help/Text")->getComponent<Text>();
    run(1.9);
    ASSERT_TRUE(active("/Canvas/TouchPad"));
    tap();
    run(1.5);
    EXPECT_EQ(HelpController::helpIndex.get(), 1) << "the touch advanced the hint";
    if (active("/Canvas/Help")) {
        EXPECT_EQ(hint(), "Release to shoot.");
    }

    // A shot fired before the panel's time: the panel never shows.
    engine.prefs().setInt("helpIndex", 0);
    open(1, 0, 0);
    text = find("/Canvas/Help/Text")->getComponent<Text>();
    run(1.6);
    down();
    run(0.6);
    up();
    bool shownAfterShot = false;
    for (int f = 0; f < 300; ++f) {
        frame();
        shownAfterShot = shownAfterShot || active("/Canvas/Help");
    }
    ASSERT_EQ(events("shot").size(), 1u);
    EXPECT_FALSE(shownAfterShot) << "the hint \"" << hint() << "\" came back after the first shot";
}

TEST_F(InGameShotTest, TheLensViewCarriesTheEnvironmentsTint) {
    for (int level : {1, 5, 8}) {
        SCOPED_TRACE(level);
        open(level, 2);
        const Color tint = Environment::instance->myCamLensColor;
        ASSERT_GT(tint.a, 0.0f);
        waitForTouchPad();
        down();
        run(0.6);
        ASSERT_TRUE(active("/GunHud/LensView"));
        FrameDrawList list;
        engine.buildDrawList(list);
        const CameraView* lens = nullptr;
        const CameraView* screen = nullptr;
        for (const CameraView& v : list.cameras) {
            if (v.renderTexture == "lens") lens = &v;
            else if (v.clear != ClearMode::DepthOnly) screen = &v;
        }
        ASSERT_NE(lens, nullptr);
        EXPECT_NEAR(lens->tint.r, tint.r, 1e-4f);
        EXPECT_NEAR(lens->tint.g, tint.g, 1e-4f);
        EXPECT_NEAR(lens->tint.b, tint.b, 1e-4f);
        EXPECT_NEAR(lens->tint.a, tint.a, 1e-4f);
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(screen->tint.a, 0.0f) << "the player's own view is not tinted";
        up();
        run(0.5);
    }
}

TEST_F(InGameShotTest, TheRaisedWeaponKeepsTheViewBesideAndAboveTheCrossHairOpen) {
    // Where targets beside the cross-hair are seen: 200 px either side, from just below its centre
    // (the iron sights sit under it on purpose) to 100 px above, in a 1280x720 window.
    const Vec2 screen(1280, 720);
    const float left = 640 - 200, right = 640 + 200, bottom = 360 - 8, top = 360 + 100;
    const std::vector<const char*> guns = {"Rifle", "Bow", "Sniper", "Crossbow", "Magnum"};
    for (int g = 0; g < 5; ++g) {
        SCOPED_TRACE(guns[static_cast<size_t>(g)]);
        open(1, g);
        waitForTouchPad();
        down();
        run(0.8);
        ASSERT_TRUE(gc().isReadyToShoot);
        const Camera& weaponCam = *find("/Main Camera/GunRig/WeaponCamera")->getComponent<Camera>();
        std::vector<std::string> covering;
        for (MeshRenderer* mr : engine.findAll<MeshRenderer>()) {
            SceneObject& o = mr->object();
            if (o.layer() != 8 || !mr->enabled()) continue;                       // the weapon camera's layer
            const Vec3 h = primitiveHalfExtents(meshLibrary().standIn(mr->mesh)); // a model fills its stand-in
            Vec2 lo(1e9f), hi(-1e9f);
            bool inFront = false;
            for (int i = 0; i < 8; ++i) {
                const Vec3 corner((i & 1 ? 1 : -1) * h.x, (i & 2 ? 1 : -1) * h.y, (i & 4 ? 1 : -1) * h.z);
                const Vec3 p = weaponCam.worldToScreen(o.transformPoint(corner), screen);
                if (p.z <= 0) continue;
                inFront = true;
                lo = glm::min(lo, Vec2(p));
                hi = glm::max(hi, Vec2(p));
            }
            if (inFront && lo.x < right && hi.x > left && lo.y < top && hi.y > bottom) covering.push_back(o.name());
        }
        EXPECT_TRUE(covering.empty()) << "covered by " << (covering.empty() ? "" : covering.front());
        EXPECT_NE(active("/Canvas/CrossHair"), active("/GunHud/LensView")) << "one aiming mark: the cross-hair or the lens reticle";
        up();
        run(0.5);
    }
}

TEST_F(InGameShotTest, TheHudLeavesTheLensAndTheLevelPanelClear) {
    open(1, 2);
    waitForTouchPad();
    down();
    run(0.8);
    ASSERT_TRUE(active("/GunHud/LensView"));
    // Canvas rectangles: x, y of the bottom-left corner, then width and height.
    auto rectOf = [&](const std::string& path) { return find(path)->getComponent<RectTransform>()->canvasRect(); };
    auto overlap = [](const Vec4& a, const Vec4& b) { return a.x < b.x + b.z && b.x < a.x + a.z && a.y < b.y + b.w && b.y < a.y + a.w; };
    const Vec4 lens = rectOf("/GunHud/LensView");
    for (const char* hud : {"/Canvas/HUD/StarBar", "/Canvas/HUD/Score", "/Canvas/HUD/LevelNumber", "/Canvas/HUD/Bullets"})
        EXPECT_FALSE(overlap(rectOf(hud), lens)) << hud << " over the lens";
    for (const char* icon :
         {"/GunHud/Icons/Rifle", "/GunHud/Icons/Bow", "/GunHud/Icons/Sniper", "/GunHud/Icons/Crossbow", "/GunHud/Icons/Magnum"})
        EXPECT_FALSE(overlap(rectOf(icon), rectOf("/Canvas/HUD/LevelNumber"))) << icon << " over the level panel";
}

// What a player's eye gets of a scoring object: its apparent size in the rifle's zoomed view and
// how far its colour stands from what is seen behind it, both after the environment's fog.
struct Legibility {
    std::string path;
    float pixels = 0;   // narrowest width across the line of sight, pixels at 40 degrees / 720 px
    float contrast = 0; // RGB distance between the fogged object and the fogged background
};

Color fogged(const Color& c, const FogSettings& fog, float distance) {
    if (!fog.enabled) return c;
    const float f = std::exp(-std::pow(fog.density * distance, 2.0f));
    return Color(fog.color.r + (c.r - fog.color.r) * f, fog.color.g + (c.g - fog.color.g) * f, fog.color.b + (c.b - fog.color.b) * f, 1);
}

float rgbDistance(const Color& a, const Color& b) { return glm::length(Vec3(a.r - b.r, a.g - b.g, a.b - b.b)); }

// The colour an object shows to an eye at `eye`: its own mesh, else of the big meshes under it
// (at least half the biggest one's area) the one nearest the eye, as a disc lies over its rim.
const MeshRenderer* faceOf(SceneObject& o, const Vec3& eye) {
    if (const MeshRenderer* mr = o.getComponent<MeshRenderer>(); mr && mr->enabled()) return mr;
    struct Part {
        const MeshRenderer* mr;
        float area, distance;
    };
    std::vector<Part> parts;
    float biggest = 0;
    for (SceneObject* c : o.children()) {
        const MeshRenderer* mr = c->getComponent<MeshRenderer>();
        if (!mr || !mr->enabled() || !c->activeInHierarchy()) continue;
        const Vec3 s = glm::abs(c->lossyScale());
        parts.push_back({mr, std::max({s.x * s.y, s.y * s.z, s.x * s.z}), glm::length(c->position() - eye)});
        biggest = std::max(biggest, parts.back().area);
    }
    const MeshRenderer* best = nullptr;
    float nearest = 1e9f;
    for (const Part& p : parts)
        if (p.area >= biggest / 2 && p.distance < nearest) nearest = p.distance, best = p.mr;
    return best;
}

std::vector<Legibility> legibilityOf(Engine& engine, const Vec3& eye) {
    std::vector<Legibility> out;
    const FogSettings& fog = engine.activeScene()->fog;
    for (AS_BulletHiter* h : engine.findAll<AS_BulletHiter>()) {
        SceneObject& o = h->object();
        Collider* col = o.getComponent<Collider>();
        const MeshRenderer* face = faceOf(o, eye);
        if (h->point <= 0 || !col || !face) continue;
        const Vec3 centre = o.transformPoint(col->shapeDesc().center);
        const float distance = glm::length(centre - eye);
        const Vec3 dir = (centre - eye) / distance;
        // Narrowest extent across the line of sight (the collider's middle half extent).
        const ShapeDesc sd = col->shapeDesc();
        const Vec3 k = glm::abs(o.lossyScale());
        Vec3 half = sd.type == ShapeType::Box ? sd.size * k * 0.5f : Vec3(sd.radius * std::max({k.x, k.y, k.z}));
        if (sd.type == ShapeType::Capsule || sd.type == ShapeType::Cylinder) {
            const int a = std::clamp(sd.axis, 0, 2);
            half = Vec3(sd.radius * std::max(k[(a + 1) % 3], k[(a + 2) % 3]));
            half[a] = sd.height * k[a] * 0.5f;
        }
        std::sort(&half[0], &half[0] + 3);
        Legibility l;
        l.path = o.path();
        l.pixels = glm::degrees(2 * std::atan(half[1] / distance)) * 720 / 40;
        // The background: the first visible thing behind the object on the line of sight.
        Color behind = fog.color;
        float behindAt = 1e4f;
        for (const RaycastHit& hit : physics::raycastAll(engine, eye, dir, 200)) {
            if (hit.distance < distance + 0.3f || !hit.object) continue;
            const MeshRenderer* mr = faceOf(*hit.object, eye);
            if (!mr) continue;
            if (getenv("DBG")) printf("B %s behind %s\n", o.path().c_str(), hit.object->path().c_str());
            behind = mr->material.color;
            behindAt = hit.distance;
            break;
        }
        l.contrast = rgbDistance(fogged(face->material.color, fog, distance), fogged(behind, fog, behindAt));
        out.push_back(l);
    }
    return out;
}

TEST_F(InGameShotTest, EveryScoringObjectIsReadableAtItsDistance) {
    constexpr float kMinPixels = 6, kMinContrast = 0.2f;
    for (int level = 1; level <= 40; ++level) {
        SCOPED_TRACE(level);
        open(level, 0);
        run(3.2); // the entrance
        const Vec3 eye = find("/Main Camera")->position();
        for (const Legibility& l : legibilityOf(engine, eye)) {
            if (getenv("DBG")) printf("L %d %s %.1f px %.2f\n", level, l.path.c_str(), l.pixels, l.contrast);
            EXPECT_GE(l.pixels, kMinPixels) << l.path;
            EXPECT_GE(l.contrast, kMinContrast) << l.path;
        }
    }
}

} // namespace
