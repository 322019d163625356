#pragma once
// One hit as the struck hitter reports it to the level controller (GameManager::OnHitComplet).
#include <ls/Ref.h>

#include <functional>
#include <string>

namespace ls {

class SceneObject;
class AS_Bullet;
class AS_BulletHiter;

struct HitReport {
    int point = 0;                     // points of the hit (0 for a miss collider)
    Ref<SceneObject> hitter;           // the struck hitter's object
    Ref<SceneObject> breakPieceParent; // its hidden pieces; null when it does not break
    bool balloon = false;              // the hitter is a balloon
    std::string kind;                  // the hitter's kind ("bottle", "target", ...; "none" for plain ones)
    int earlierHits = 0;               // entries in the projectile's totalHitPoints before this hit
    Ref<AS_Bullet> bullet;             // the projectile, when there is one
    Ref<AS_BulletHiter> bulletHitter;  // the hitter component, when there is one
    // The hitter's push of its pieces (AddForceToBrokenPiece), run on every physics step while
    // the controller's addforce is set.
    std::function<void()> pushPieces;
};

} // namespace ls
