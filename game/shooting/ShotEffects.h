#pragma once
// What a shot looks like around the projectile: a flash and smoke at the muzzle, a kick of the
// view and the weapon, and at the impact a burst of particles that fits the struck material
// (splinters from wood, shards from glass and clay, juice from fruit, sparks from metal, dust
// from the ground, shreds from a balloon, lint from cloth). Every effect is traced ("effect").
#include "shooting/ImpactMaterial.h"
#include "shooting/ParticlePool.h"

#include <ls/Component.h>
#include <ls/Math.h>
#include <ls/Ref.h>

#include <string>
#include <vector>

namespace ls {

class SceneObject;
class Gun;
class AS_BulletHiter;
struct RaycastHit;

class ShotEffects : public Component {
public:
    static inline Ref<ShotEffects> instance;

    Ref<SceneObject> view;    // the player's camera: kicked up at the shot, its look control eases it back
    Ref<SceneObject> weapon;  // the weapon mount: pushed back and up, back at rest after recoilTime
    float kickDegrees = 1.2f; // the view's kick at a gun's shot (a bow's is half)
    float recoilTime = 0.18f; // game seconds

    // One look of an impact or a shot, and how many particles it starts.
    struct Burst {
        ParticleStyle style;
        int count = 10;
        float along = 0;          // 0: sprays around the surface's normal, 1: on along the shot
        bool surfaceTint = false; // takes the struck surface's colour
        bool anchored = false;    // rides along with the gun (the flash)
    };
    static const std::vector<Burst>& burstsOf(ImpactMaterial material);
    static const std::vector<Burst>& muzzleBursts();

    void awake() override;
    void start() override;
    void update() override;
    void onDestroy() override;

    // The gun fired: flash and smoke at its muzzle, the kick.
    void OnShot(const Gun& gun);
    // The projectile flying along shotDir struck what `hit` names (hitter: its shootable, or null).
    void OnImpact(const RaycastHit& hit, const Vec3& shotDir, const AS_BulletHiter* hitter);

private:
    int emit(const std::vector<Burst>& bursts, const Vec3& at, const Vec3& normal, const Vec3& shotDir, const Color& surface, float floor,
             std::string& styles, SceneObject* anchor = nullptr);

    Vec3 weaponRestPos_{0};
    Quat weaponRestRot_{1, 0, 0, 0};
    float recoilAge_ = -1; // game seconds since the last shot's recoil began; < 0: at rest
    float recoilScale_ = 1;
};

} // namespace ls
