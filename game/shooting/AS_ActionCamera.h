#pragma once
// The action camera: takes over the screen for a shot predicted to hit, follows or frames the
// projectile, drives the slow-motion clock and hands the view back after a few real seconds.
#include <ls/Component.h>
#include <ls/Math.h>
#include <ls/Ref.h>

#include <vector>

namespace ls {

class SceneObject;
class Camera;
class Animator;
class AS_Bullet;
class AS_ActionPreset;

class AS_ActionCamera : public Component {
public:
    static inline Ref<AS_ActionCamera> instance;

    std::vector<Ref<AS_ActionPreset>> ActionPresets;
    Ref<SceneObject> ObjectLookAt;
    Ref<SceneObject> ObjectFollowing;
    Ref<SceneObject> ObjectLookAtRoot;
    Vec3 PositionHit{0};
    float TimeDuration = 2;     // real seconds
    float SlowTimeDuration = 2; // real seconds
    int PresetIndex = 0;        // -1: a random preset per shot
    bool InAction = false;
    bool Detected = false;
    bool HitTarget = false;
    float TimeChangeSpeed = 10;
    float initialFixedTimeStep = 0.02f;
    double timeTemp = 0, slowtimeTemp = 0; // real seconds
    std::vector<bool> cameraEnabledTemp;
    float timeScaleTarget = 1;
    bool cameraTemp = false;
    bool Follow = false;
    float Length = 15;
    float LengthOffset = 0;
    float Damping = 10;
    int IgnoreCameraLayer = 11;
    Ref<Camera> Cam;
    Ref<Animator> anim;
    Vec3 camLocalPos{0};
    Ref<AS_Bullet> bullet;
    std::vector<Ref<Camera>> cams;
    Vec3 CameraOffset{0};
    Vec3 cameraPosition{0};
    Vec3 LookAtOffset{0};
    Vec3 lookAtPosition{0};
    bool myPerfectShoot = false;

    void awake() override;
    void start() override;
    void update() override;
    void fixedUpdate() override;

    // The preset for a new projectile; null when there is none.
    // Picks the preset of a shot (PresetIndex, else a random one) and traces the choice.
    AS_ActionPreset* GetPresets();
    // The time scale the camera eases towards; a change (or an immediate jump) is traced.
    void setTimeScaleTarget(float target, bool immediately = false);
    void setTarget();
    void SetPosition(const Vec3& position, bool blend);
    void CameraActive();
    void StopAnim();
    void ClearTarget();
    void CameraRestore();
    // The obstacle test after each placement and physics step.
    void cameraCollision();

private:
    void setCamEnabled(bool on);
};

} // namespace ls
