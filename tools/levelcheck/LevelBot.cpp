#include "tools/levelcheck/LevelBot.h"

#include "play/GameManager.h"
#include "shooting/AS_ActionCamera.h"
#include "shooting/AS_Bullet.h"
#include "shooting/AS_BulletHiter.h"
#include "shooting/CamRotateNew.h"
#include "shooting/GunController.h"

#include <ls/Engine.h>
#include <ls/Physics.h>
#include <ls/Preferences.h>
#include <ls/SceneObject.h>
#include <ls/Trace.h>

#include <algorithm>
#include <cmath>

namespace ls {

namespace {

constexpr float kDeg = 57.29577951f;
constexpr float kMaxYaw = 29.5f, kMaxPitch = 19.5f; // the look control reaches ±30 / ±20

bool shown(const Ref<SceneObject>& o) {
    SceneObject* obj = o.get();
    return obj && obj->activeInHierarchy();
}

// Yaw (about y, to the right) and pitch (up) of a direction, degrees.
Vec2 anglesOf(const Vec3& d) { return Vec2(std::atan2(d.x, d.z) * kDeg, std::atan2(d.y, std::sqrt(d.x * d.x + d.z * d.z)) * kDeg); }

// Half extents of a collider in world units (its local shape under the object's scale).
Vec3 halfExtents(const Collider& c) {
    const ShapeDesc s = c.shapeDesc();
    const Vec3 k = glm::abs(c.object().lossyScale());
    switch (s.type) {
    case ShapeType::Box: return s.size * k * 0.5f;
    case ShapeType::Sphere: return Vec3(s.radius * std::max({k.x, k.y, k.z}));
    case ShapeType::Capsule:
    case ShapeType::Cylinder: {
        Vec3 h(0);
        const int a = std::clamp(s.axis, 0, 2);
        const float across = std::max(k[(a + 1) % 3], k[(a + 2) % 3]) * s.radius;
        h[(a + 1) % 3] = across;
        h[(a + 2) % 3] = across;
        h[a] = s.height * k[a] * 0.5f;
        return h;
    }
    }
    return Vec3(0.5f);
}

Collider* enabledCollider(SceneObject& o) {
    for (Collider* c : o.getComponents<Collider>())
        if (c->enabled() && !c->isTrigger) return c;
    return nullptr;
}

} // namespace

const char* botEndName(BotEnd e) {
    switch (e) {
    case BotEnd::Playing: return "playing";
    case BotEnd::Completed: return "completed";
    case BotEnd::OutOfBullets: return "out of bullets";
    case BotEnd::NoEnd: return "no end (last shot booked nothing)";
    case BotEnd::NoTarget: return "no reachable target left";
    case BotEnd::MeasureDone: return "measured";
    case BotEnd::TimedOut: return "timed out";
    }
    return "?";
}

LevelBot::LevelBot(Engine& engine, BotInput& input, BotSettings settings) : engine_(engine), input_(input), s_(settings) {}

CamRotateNew* LevelBot::look() const {
    // Looked up once for the level (again only if it went away or out of play).
    CamRotateNew* l = look_.get();
    if (l && l->object().activeInHierarchy()) return l;
    const auto looks = engine_.findAll<CamRotateNew>();
    look_ = looks.empty() ? nullptr : looks.front();
    return look_.get();
}

Vec3 LevelBot::eye() const {
    const CamRotateNew* l = look();
    return l ? l->object().position() : Vec3(0);
}

Vec3 LevelBot::muzzle() const {
    // The projectile starts 0.05 above the camera and flies to the point under the cross-hair.
    return eye() + Vec3(0, 0.05f, 0);
}

bool LevelBot::quiet() const {
    GameManager* gm = GameManager::instance.get();
    GunController* gc = GunController::_instance.get();
    if (!gm || !gc || !shown(gm->touchPad) || eyeMoving_) return false;
    if (gc->isReadyToShoot || gc->checkScopeAnim || gc->isShoot) return false;
    if (!engine_.findAll<AS_Bullet>().empty()) return false;
    if (AS_ActionCamera* ac = AS_ActionCamera::instance.get(); ac && (ac->InAction || ac->cameraTemp)) return false;
    return true;
}

void LevelBot::checkEnd() {
    GameManager* gm = GameManager::instance.get();
    if (!gm) return;
    if (shown(gm->levelCompletePage)) end_ = BotEnd::Completed;
    else if (shown(gm->extraBulletPage) || shown(gm->levelFailPage)) end_ = BotEnd::OutOfBullets;
    else if (gm->currentBullets <= 0 && state_ == State::Waiting && quiet() && lastShotAt_ >= 0 &&
             engine_.time().realTime - lastShotAt_ > s_.stuckSeconds)
        end_ = BotEnd::NoEnd;
    if (end_ != BotEnd::Playing) {
        if (state_ == State::Released) finishShot(); // the shot that ended the level
        state_ = State::Done;
    }
}

SceneObject* LevelBot::firstInLine(const Vec3& from, const Vec3& p) const {
    const Vec3 d = p - from;
    const float len = glm::length(d);
    if (len < 1e-4f) return nullptr;
    for (const RaycastHit& h : physics::raycastAll(engine_, from, d / len, len + 0.5f)) {
        const std::string& tag = h.object->tag();
        if (tag == "Player" || tag == "Bullet") continue; // what a projectile passes over
        return h.object;
    }
    return nullptr;
}

bool LevelBot::aimPoint(AS_BulletHiter* h, Candidate& c) const {
    SceneObject& o = h->object();
    if (!o.activeInHierarchy() || o.isDestroyed()) return false;
    Collider* col = enabledCollider(o);
    if (!col) return false;
    const ShapeDesc s = col->shapeDesc();
    c.hitter = h;
    c.collider = col;
    c.point = o.transformPoint(s.center);
    Vec3 e = halfExtents(*col);
    std::sort(&e[0], &e[0] + 3);
    c.radius = e[1];
    return true;
}

int LevelBot::attemptsOn(const std::string& path) const {
    int n = 0;
    for (const BotShot& s : shots_) n += s.aimedAt == path;
    return n + static_cast<int>(std::count(aborted_.begin(), aborted_.end(), path));
}

int LevelBot::hitsOn(const std::string& path) const {
    int n = 0;
    for (const BotShot& s : shots_) n += s.struck == path && s.points > 0;
    return n;
}

bool LevelBot::pickTarget(Candidate& out) {
    const Vec3 from = muzzle();
    std::vector<Candidate> open;
    std::vector<std::pair<Candidate, SceneObject*>> blocked; // target, the blocker in the way
    for (AS_BulletHiter* h : engine_.findAll<AS_BulletHiter>()) {
        if (h->point <= 0) continue;
        Candidate c;
        if (!aimPoint(h, c)) continue;
        const Vec2 a = anglesOf(c.point - from);
        if (std::abs(a.x) > kMaxYaw || std::abs(a.y) > kMaxPitch) continue;
        const std::string path = h->object().path();
        const int hits = hitsOn(path);
        const int attempts = attemptsOn(path);
        if (attempts - hits >= s_.maxAttemptsPerTarget) continue; // missed it too often
        if (s_.measure && hits > 0) continue;
        SceneObject* first = firstInLine(from, c.point);
        if (first == &h->object()) open.push_back(c);
        else if (first && first->tag() == "BulletBlocker" && first->getComponent<AS_BulletHiter>()) blocked.emplace_back(c, first);
    }
    // Fresh targets first, then the most points, then the biggest in view.
    auto better = [&](const Candidate& a, const Candidate& b) {
        const int ha = hitsOn(a.hitter->object().path()), hb = hitsOn(b.hitter->object().path());
        if (ha != hb) return ha < hb;
        if (a.hitter->point != b.hitter->point) return a.hitter->point > b.hitter->point;
        const float sa = a.radius / glm::length(a.point - from), sb = b.radius / glm::length(b.point - from);
        if (sa != sb) return sa > sb;
        return a.hitter->object().path() < b.hitter->object().path();
    };
    if (!open.empty()) {
        out = *std::min_element(open.begin(), open.end(), better);
        return true;
    }
    if (!blocked.empty()) {
        auto best = std::min_element(blocked.begin(), blocked.end(),
                                     [&](const auto& a, const auto& b) { return better(a.first, b.first); });
        Candidate c;
        if (aimPoint(best->second->getComponent<AS_BulletHiter>(), c) && attemptsOn(best->second->path()) < s_.maxAttemptsPerTarget + 2) {
            c.blocker = true;
            out = c;
            return true;
        }
    }
    return false;
}

void LevelBot::step() {
    // New trace events since the last frame.
    const auto& events = trace().recorded();
    for (; traceSeen_ < events.size(); ++traceSeen_)
        if (events[traceSeen_].kind == "shot") {
            ++fired_;
            lastShotAt_ = engine_.time().realTime;
        } else if (events[traceSeen_].kind == "hit") {
            ++booked_;
        }

    // The view's position: it glides in at level start (the entrance) and must have stopped.
    const Vec3 view = eye();
    eyeMoving_ = glm::length(view - lastEye_) > 1e-5f;
    lastEye_ = view;

    if (state_ == State::Done) return;
    checkEnd();
    if (state_ == State::Done) return;

    switch (state_) {
    case State::Waiting: {
        if (!quiet()) {
            quietSince_ = -1;
            return;
        }
        if (quietSince_ < 0) quietSince_ = engine_.time().realTime;
        if (engine_.time().realTime - quietSince_ < s_.settle) return;
        GameManager* gm = GameManager::instance.get();
        if (!s_.measure && gm->currentBullets <= 0) return; // waiting for the level to end
        Candidate c;
        if (!pickTarget(c)) {
            // The last hits may still be opening the complete page (its checks wait on the
            // slowed game clock): give it time before calling the level stuck.
            if (!s_.measure && gm->currentPoints >= gm->targetPoints && lastShotAt_ >= 0 &&
                engine_.time().realTime - lastShotAt_ <= s_.stuckSeconds)
                return;
            end_ = s_.measure ? BotEnd::MeasureDone : BotEnd::NoTarget;
            state_ = State::Done;
            return;
        }
        target_ = c.hitter;
        targetPath_ = c.hitter->object().path();
        targetIsBlocker_ = c.blocker;
        pointsBefore_ = gm->currentPoints;
        firedBefore_ = fired_;
        bookedBefore_ = booked_;
        havePoint_ = false;
        bias_ = Vec2(0);
        pressedAt_ = engine_.time().realTime;
        input_.next.push_back({PointerEvent::Type::Down, s_.pressAt});
        state_ = State::Aiming;
        return;
    }
    case State::Aiming: aimFrame(); return;
    case State::Released:
        // The shot is in the air or filmed; the view comes back with the touch pad.
        if (!quiet()) return;
        finishShot();
        quietSince_ = engine_.time().realTime;
        state_ = State::Waiting;
        return;
    case State::Done: return;
    }
}

void LevelBot::aimFrame() {
    CamRotateNew* found = look();
    GunController* gc = GunController::_instance.get();
    AS_BulletHiter* h = target_.get();
    Candidate c;
    const double held = engine_.time().realTime - pressedAt_;
    if (!found || !gc || !h || !aimPoint(h, c)) {
        // The target went away while aiming: let go (a release before the scope is up fires nothing).
        input_.next.push_back({PointerEvent::Type::Up, s_.pressAt});
        state_ = State::Released;
        return;
    }
    CamRotateNew& look = *found;
    const float dt = static_cast<float>(engine_.time().deltaTime > 0 ? engine_.time().deltaTime : 1.0 / 60.0);

    // Where the target will be when the props freeze, from its motion over the last frame.
    const Vec3 velocity = havePoint_ ? (c.point - lastPoint_) / dt : Vec3(0);
    lastPoint_ = c.point;
    havePoint_ = true;
    const float lead = static_cast<float>(s_.leadFrames) * dt;
    const Vec3 p = c.point + velocity * lead;
    // The shot goes where the view's centre ray points (the gun allows for the drop).
    const Vec3 from = eye();

    const Vec2 want = anglesOf(p - from);
    const Vec2 rate = held > dt * 1.5 ? (want - lastAngles_) / dt : Vec2(0);
    lastAngles_ = want;
    const Vec2 cam = anglesOf(look.object().forward());
    // Past the first frames of the press (the view needs a frame to respond) and at rest.
    const bool steady = held > 0.15 && glm::length(cam - lastCamera_) < 0.002f;
    lastCamera_ = cam;

    // The view eases towards the drag's offset by rotationSpeed x frame time each frame; a moving
    // aim point needs the lag of that easing added, a steady one the residual error integrated.
    const float ease = std::clamp(look.rotationSpeed * dt, 0.01f, 1.0f);
    const Vec2 lagComp = rate * dt * (1 - ease) / ease;
    if (steady && glm::length(rate) < 0.01f) bias_ += (want - cam) * 0.5f;
    Vec2 offset = want + lagComp + bias_;
    offset.x = std::clamp(offset.x, -kMaxYaw, kMaxYaw);
    offset.y = std::clamp(offset.y, -kMaxPitch, kMaxPitch);

    // The drag rule: offset = travel x 0.5 x smoothFactor x sensitivity (pitch flipped when inverted).
    const float sens = static_cast<float>(engine_.prefs().getInt("lookSensitivity", 100)) / 100.0f;
    const float invert = engine_.prefs().getInt("invertLook", 0) == 1 ? -1.0f : 1.0f;
    const float degPerPx = 0.5f * look.smoothFactor * (sens > 0 ? sens : 1.0f);
    Vec2 travel(offset.x / degPerPx, offset.y * invert / degPerPx);
    // Both coordinates must move or the look control ignores the drag.
    for (int i = 0; i < 2; ++i)
        if (std::abs(travel[i]) < 0.01f) travel[i] = travel[i] < 0 ? -0.01f : 0.01f;
    const Vec2 pointer = s_.pressAt + travel;

    // Next frame's view direction against where the target will be.
    const Vec2 next = cam + (offset - cam) * ease;
    const float distance = glm::length(p - from);
    const float tolerance = std::max(0.02f, 0.3f * std::atan(c.radius / std::max(distance, 0.1f)) * kDeg);
    const bool onTarget = glm::length(next - want) < tolerance;
    const bool ready = gc->isReadyToShoot && held >= s_.minHold;
    if ((ready && onTarget) || held > s_.maxAim) {
        input_.next.push_back({PointerEvent::Type::Up, pointer});
        state_ = State::Released;
    } else {
        input_.next.push_back({PointerEvent::Type::Move, pointer});
    }
}

void LevelBot::finishShot() {
    GameManager* gm = GameManager::instance.get();
    if (fired_ == firedBefore_) { // let go before the scope was up: no shot
        aborted_.push_back(targetPath_);
        return;
    }
    BotShot s;
    s.aimedAt = targetPath_;
    s.blocker = targetIsBlocker_;
    s.points = gm ? gm->currentPoints - pointsBefore_ : 0;
    s.total = gm ? gm->currentPoints : 0;
    if (gm && booked_ > bookedBefore_) s.struck = gm->asBulletHitter.get() ? gm->asBulletHitter->object().path() : "(removed)";
    shots_.push_back(s);
}

} // namespace ls
