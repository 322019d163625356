#pragma once
// The gun on a weapon model: fires the projectile when scope control asks, spends a bullet,
// plays the shot; shows or hides the arrow on a bow's string.
#include <ls/Audio.h>
#include <ls/Component.h>
#include <ls/Math.h>
#include <ls/Ref.h>

#include <string>

namespace ls {

class SceneObject;
class Camera;

class Gun : public Component {
public:
    // The gun of the weapon shown last (the equipped one).
    static inline Ref<Gun> _instance;
    // The projectile template loaded at each shot.
    static inline const char* kProjectileTemplate = "Projectile";

    Ref<Camera> mainCamera;
    bool isLens = false;
    Vec3 scopePosition{0}, scopeRotation{0};
    AudioClip shootClip;
    Ref<SceneObject> thread;
    Ref<SceneObject> arrow;
    // Where the shot leaves the model (its own coordinates) and whether it flashes there (a bow
    // or a crossbow does not).
    Vec3 muzzle{0, 0, 0.5f};
    bool muzzleFlash = true;

    void onEnable() override;
    void start() override;
    void update() override;

    void EnableArrow();
    void DisableArrow();

    // Farthest point the shot converges on, metres.
    static constexpr float kAimRange = 2000;

private:
    void fire();
    // The point the view's centre ray strikes (or kAimRange along it).
    Vec3 aimPoint() const;
};

} // namespace ls
