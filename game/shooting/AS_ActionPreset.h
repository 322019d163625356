#pragma once
// Base of the action camera's presets: what the camera does when a projectile is fired, when its
// hit is predicted, when it strikes a hitter and when it is destroyed.
#include <ls/Component.h>
#include <ls/Math.h>
#include <ls/Ref.h>

namespace ls {

class SceneObject;
class AS_Bullet;
class AS_BulletHiter;
class AS_ActionCamera;

class AS_ActionPreset : public Component {
public:
    static inline Ref<AS_ActionPreset> instance; // the last preset created

    Ref<AS_ActionCamera> ActionCam;
    // Real seconds the filmed flight of a predicted hit lasts, whatever its distance.
    float flightSeconds = 1.5f;
    // Metres the camera keeps from the projectile while it films the flight (the action camera's
    // Length, 5 in the game, is the distance from the struck object afterwards).
    float flightDistance = 2.5f;

    void awake() override;
    void start() override;
    // Finds the action camera.
    void Initialize();

    virtual void Shoot(SceneObject& bullet);
    virtual void FirstDetected(AS_Bullet& bullet, AS_BulletHiter& hitter, const Vec3& point);
    virtual void TargetDetected(AS_Bullet& bullet, AS_BulletHiter& hitter, const Vec3& point);
    virtual void TargetHited(AS_Bullet& bullet, AS_BulletHiter& hitter, const Vec3& point);
    virtual void OnBulletDestroy();

protected:
    // Time scale target s for d real seconds; immediately: the clock takes s at once as well.
    void slowMotion(float s, float d, bool immediately);
    // The action lasts d real seconds from now; the camera takes over.
    void action(float d);
    // Slow motion at once, scaled so that the projectile's remaining flight to `point` lasts
    // flightSeconds of real time; the hit brings its own.
    void slowFlight(const AS_Bullet& bullet, const Vec3& point);
    // Close in on the projectile for the flight (through LengthOffset); back to Length at the hit.
    void closeIn();
    void standBack();
};

} // namespace ls
