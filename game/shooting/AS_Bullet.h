#pragma once
// The projectile of one shot. It checks the stretch it has just crossed for colliders, resolves
// the first it meets, predicts its ballistic path at start, and drives the action camera's
// preset through its four events.
#include <ls/Component.h>
#include <ls/Math.h>
#include <ls/Ref.h>

#include <string>
#include <vector>

namespace ls {

class SceneObject;
class Collider;
class AS_BulletHiter;
class AS_ActionPreset;

class AS_Bullet : public Component {
public:
    Ref<SceneObject> ParticleHit;
    float ForceShoot = 1500; // units per second
    int HitForce = 3000;
    int HitCountMax = 10;
    bool DestroyWhenHit = true;
    float FirstRaylength = 20;
    float DetectorLength = 2000; // one-unit steps of the prediction
    std::vector<std::string> IgnoreTag{"Player"};
    bool hited = false;
    bool firsthited = false;
    bool destroyed = false;
    Ref<AS_ActionPreset> actionPreset;
    float runningLength = 0;
    Vec3 pointShoot{0}, initialPosition{0};
    Vec3 initialVelocity{0};
    std::vector<Ref<Collider>> hittedList;
    bool rotate = false;
    float runningmMagnitude = 0;
    Ref<AS_BulletHiter> bulletHit;
    std::vector<int> totalHitPoints;
    Vec3 latestPosition{0};

    void awake() override;
    void onEnable() override;
    void start() override;
    void update() override;
    void fixedUpdate() override;
    void onDestroy() override;

    // Turns the launch (before the projectile starts) so that its ballistic path passes through
    // `point`: the gun aims at what the view's centre ray strikes.
    void AimAt(const Vec3& point);
    // A hit on this hitter is filmed by the action camera: it scores, or the camera already
    // follows this shot. Zero-point hits that were not predicted (misses) are not.
    bool filmsHit(const AS_BulletHiter& h) const;
    // One hit check; true when a collider was struck.
    bool HitCheck(bool first);
    // Steps the ballistic path from the start; the first hitter found is reported to the
    // preset as the predicted hit. Returns that hitter (null when none within DetectorLength).
    AS_BulletHiter* PredictTrajectory();

private:
    Vec3 flightDirection() const;
    Vec3 lastCheck_{0};
};

} // namespace ls
