#pragma once
// Scope and fire: a touch raises the gun to the eye (0.4 s), zooms and shows the cross-hair;
// the release lowers it and, once the rise had finished, asks the gun to fire.
#include <ls/Component.h>
#include <ls/Math.h>
#include <ls/Ref.h>

namespace ls {

class SceneObject;
class Animator;
class Camera;

class GunController : public Component {
public:
    static inline Ref<GunController> _instance;

    Ref<SceneObject> gunAnimator; // the holder moved between rest and scope pose
    Ref<Animator> gunAnim;        // animator of the equipped model, set at start
    Ref<Camera> mainCamera;
    bool checkScopeAnim = false;
    bool isShoot = false;
    bool isReadyToShoot = false;
    float cameraFOV = 40; // degrees
    float normalFOV = 60; // degrees
    Vec3 initIdlePos{0}, initIdleRot{0};
    Ref<SceneObject> lensCamObj;
    bool isZoom = false;

    void awake() override;
    void start() override;
    void update() override;
    void fixedUpdate() override;

    // The touch pad went down.
    void ScopeAnim();
    // Lowers the gun without firing.
    void reset();
    void ReloadAnimation();
    void OnScoped();
    void OnUnScope();
    void IdleAnim();
    void EmptyStateAnimation();
    void EmptyAnim();

private:
    void scopeRise();
    void scopeFall();
    void fire();
    bool gunHasLens() const;
    // The scope's lens view in place of the weapon model (or the model back).
    void showLensView(bool on);
};

} // namespace ls
