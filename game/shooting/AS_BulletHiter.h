#pragma once
// A shootable object: books the hit's points with the level controller, breaks into its
// pieces, leaves an arrow in a target, moves the level's drone and plays the hit sound.
#include <ls/Component.h>
#include <ls/EnumNames.h>
#include <ls/Ref.h>

#include <vector>

namespace ls {

class SceneObject;
class RigidBody;
class AS_Bullet;
struct RaycastHit;

enum class breakableObjEnum : int { none, watermelon, bottle, apple, target, balloon, plate, targetBreakable, pot };

template <>
struct EnumNames<breakableObjEnum> {
    static std::vector<std::string_view> names() {
        return {"none", "watermelon", "bottle", "apple", "target", "balloon", "plate", "targetBreakable", "pot"};
    }
};

class AS_BulletHiter : public Component {
public:
    static inline Ref<AS_BulletHiter> _instance; // the last one created

    int point = 0;
    bool shakeParentWhenHitted = false;
    Ref<SceneObject> RootObject;       // the top-level ancestor by default
    Ref<SceneObject> breakPieceParent; // hidden pieces shown when the object breaks
    std::vector<Ref<SceneObject>> breakableChildren;
    std::vector<Ref<RigidBody>> breakableChildrenRgb;
    breakableObjEnum breakbleObj = breakableObjEnum::none;
    Ref<SceneObject> myParent;

    void awake() override;
    void start() override;

    // The projectile struck this object.
    void OnHit(const RaycastHit& hit, AS_Bullet& bullet);
    // One physics step of pushing the pieces (while the controller's addforce is set).
    void AddForceToBrokenPiece();
    void DisableBreakPieceParent();

    // Effect index of the hit sound of a kind, -1 for none.
    static int hitSoundOf(breakableObjEnum kind);
};

} // namespace ls
