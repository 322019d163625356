// The five weapons of the real in-game scene: each one, equipped through "currentGun", shows its
// own model and icon, takes its lens settings, scopes (the sniper through its lens view) and
// fires one real shot that scores.
#include "ShootFixture.h"

#include "GameModule.h"
#include "play/SceneFlags.h"
#include "play/StaticVariables.h"
#include "screens/LevelSelectionHandler.h"
#include "shooting/Gun.h"
#include "shooting/WeaponHolder.h"

#include <ls/Physics.h>
#include <ls/Scene.h>

using namespace ls;
using namespace shoottest;

namespace {

class WeaponsTest : public InGameTest {
protected:
    // A board straight ahead of the player, nearer than anything a level puts there.
    AS_BulletHiter& boardAhead() {
        SceneObject* board = engine.createObject("WeaponTestBoard");
        board->setPosition(Vec3(0, 1.6f, 6));
        board->addComponent<BoxCollider>().size = Vec3(2, 2, 0.2f);
        auto& h = board->addComponent<AS_BulletHiter>();
        h.breakbleObj = breakableObjEnum::target;
        h.point = 10;
        return h;
    }
};

TEST_F(WeaponsTest, EachWeaponShowsItselfScopesAndScores) {
    struct Weapon {
        const char* name;
        bool lens;
        float lensFov;
    };
    const std::vector<Weapon> weapons = {
        {"Rifle", false, 30}, {"Bow", false, 30}, {"Sniper", true, 12}, {"Crossbow", false, 30}, {"Magnum", false, 30}};
    const std::string holder = "/Main Camera/GunRig/WeaponMount/WeaponHolder/";
    for (int g = 0; g < static_cast<int>(weapons.size()); ++g) {
        const Weapon& w = weapons[static_cast<size_t>(g)];
        SCOPED_TRACE(w.name);
        trace().clearRecorded();
        open(1, g);
        ASSERT_EQ(engine.activeScene()->name(), "InGame");
        ASSERT_EQ(StaticVariables::CurrentGun, g) << "the level selection path keeps the equipped gun";
        boardAhead();

        for (int other = 0; other < static_cast<int>(weapons.size()); ++other) {
            const std::string name = weapons[static_cast<size_t>(other)].name;
            EXPECT_EQ(active(holder + name), other == g) << name;
            EXPECT_EQ(active("/GunHud/Icons/" + name), other == g) << name;
        }
        Gun* gun = Gun::_instance.get();
        ASSERT_NE(gun, nullptr);
        EXPECT_EQ(&gun->object(), find(holder + w.name));
        EXPECT_EQ(gun->isLens, w.lens);
        EXPECT_FLOAT_EQ(find("/Main Camera/GunRig/LensCamera")->getComponent<Camera>()->fieldOfView, w.lensFov);
        AudioSource& shotSound = *WeaponHolder::instance->gunAudioSource.get();
        ASSERT_TRUE(shotSound.clip);
        EXPECT_EQ(shotSound.clip->name, "shot_" + std::to_string(g));

        waitForTouchPad();
        down();
        run(0.6);
        ASSERT_TRUE(gc().isReadyToShoot);
        EXPECT_EQ(active("/GunHud/LensView"), w.lens);
        EXPECT_EQ(active(holder + w.name), !w.lens) << "only the lens weapon hides its model";
        up();
        EXPECT_TRUE(active(holder + w.name));
        frame();
        const auto shots = events("shot");
        ASSERT_EQ(shots.size(), 1u);
        EXPECT_EQ(shots[0].num("weapon"), g);
        EXPECT_TRUE(shotSound.isPlaying()) << "the weapon's shot clip plays";

        for (int i = 0; i < 600 && events("hit").empty(); ++i) frame();
        const auto hits = events("hit");
        ASSERT_EQ(hits.size(), 1u);
        EXPECT_EQ(hits[0].num("point"), 10);
        EXPECT_EQ(gm().currentPoints, 10);
        EXPECT_EQ(gm().currentBullets, LevelDetails::instance->bullets - 1);
    }
    EXPECT_TRUE(errors.empty()) << errors.front();
}

} // namespace
