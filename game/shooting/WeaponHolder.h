#pragma once
// Shows the equipped gun ("currentGun"): its model, its icon and its lens settings.
#include <ls/Component.h>
#include <ls/Ref.h>

#include <vector>

namespace ls {

class SceneObject;
class Camera;
class AudioSource;

class WeaponHolder : public Component {
public:
    static inline Ref<WeaponHolder> instance;

    std::vector<Ref<SceneObject>> weapons; // one model per gun, from 0
    Ref<Camera> lensCamera;
    std::vector<float> lensVariables; // lens field of view per gun, degrees
    std::vector<Ref<SceneObject>> weaponImages;
    std::vector<float> scaleValue;   // uniform scale of the lens view per gun
    Ref<AudioSource> gunAudioSource; // the shot sound player

    void awake() override;
    void start() override;

    // The model of the equipped gun, or null when the index is outside the list.
    SceneObject* currentWeapon() const;
};

} // namespace ls
