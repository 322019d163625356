#include "shooting/WeaponHolder.h"

#include "play/StaticVariables.h"
#include "shooting/GunController.h"

#include <ls/Log.h>
#include <ls/Render.h>
#include <ls/SceneObject.h>

#include <string>

namespace ls {

namespace {

template <class T>
const T* entry(const std::vector<T>& v, int i, const char* what) {
    if (i >= 0 && i < static_cast<int>(v.size())) return &v[static_cast<size_t>(i)];
    logError(std::string("WeaponHolder: no entry ") + std::to_string(i) + " in " + what);
    return nullptr;
}

} // namespace

void WeaponHolder::awake() { instance = this; }

SceneObject* WeaponHolder::currentWeapon() const {
    const int g = StaticVariables::CurrentGun;
    if (g < 0 || g >= static_cast<int>(weapons.size())) return nullptr;
    return weapons[static_cast<size_t>(g)].get();
}

void WeaponHolder::start() {
    const int g = StaticVariables::CurrentGun;
    if (auto* w = entry(weapons, g, "weapons"); w && w->get()) (*w)->setActive(true);
    if (auto* fov = entry(lensVariables, g, "lensVariables"))
        if (Camera* cam = lensCamera.get()) cam->fieldOfView = *fov;
    // All icons go off first, so whatever state they began in, only the selected one is switched
    // on.
    for (const auto& img : weaponImages)
        if (SceneObject* o = img.get()) o->setActive(false);
    if (auto* img = entry(weaponImages, g, "weaponImages"); img && img->get()) (*img)->setActive(true);
    if (auto* s = entry(scaleValue, g, "scaleValue"))
        if (GunController* gc = GunController::_instance.get())
            if (SceneObject* lens = gc->lensCamObj.get()) lens->setLocalScale(Vec3(*s));
}

} // namespace ls
