#pragma once
// The aiming bot of the level checker. It plays the in-game scene through the player's input
// only: a press on the touch pad, drags that turn the view, a hold until the scope is up and a
// release. Before every frame it looks at the scene (targets, camera, pages) and queues the
// pointer events of that frame.
#include <ls/InputSource.h>
#include <ls/Math.h>
#include <ls/Ref.h>

#include <string>
#include <vector>

namespace ls {

class Engine;
class AS_BulletHiter;
class CamRotateNew;
class Collider;
class SceneObject;

// The pointer events of the coming frame.
class BotInput : public InputSource {
public:
    void poll(InputFrame& frame) override {
        frame.pointer = std::move(next);
        next.clear();
    }
    std::vector<PointerEvent> next;
};

struct BotSettings {
    Vec2 pressAt{640, 360};  // where each press starts (pixels; the touch pad covers the screen)
    double minHold = 0.45;   // seconds held before a release; the scope needs 0.4
    double maxAim = 4.0;     // seconds of aiming before the bot lets go without a clean aim
    double settle = 0.3;     // seconds of quiet (no shot in the air, touch pad up) before a press
    int leadFrames = 2;      // frames between the release and the moment the props freeze
    double stuckSeconds = 8; // seconds without a page after the last bullet: the level never ends
    bool measure = false;    // hit every scoring target once, then stop (no end page expected)
    int maxAttemptsPerTarget = 2;
};

// One shot as the bot saw it.
struct BotShot {
    std::string aimedAt;  // object path of the hitter aimed at
    std::string struck;   // object path of the hitter that booked the hit ("" if none)
    int points = 0;       // points booked by this shot
    int total = 0;        // level points after it
    bool blocker = false; // aimed at a bullet blocker to clear the way
};

enum class BotEnd { Playing, Completed, OutOfBullets, NoEnd, NoTarget, MeasureDone, TimedOut };
const char* botEndName(BotEnd e);

class LevelBot {
public:
    LevelBot(Engine& engine, BotInput& input, BotSettings settings = {});

    // Call before each frame: reads the scene after the previous frame and queues input.
    void step();
    BotEnd end() const { return end_; }
    const std::vector<BotShot>& shots() const { return shots_; }
    // Shot events seen in the trace (a release that fires).
    int firedShots() const { return fired_; }

private:
    struct Candidate {
        AS_BulletHiter* hitter = nullptr;
        Collider* collider = nullptr;
        Vec3 point{0};
        float radius = 0; // a rough half size across the line of sight, units
        bool blocker = false;
    };
    enum class State { Waiting, Aiming, Released, Done };

    bool quiet() const;
    void checkEnd();
    bool pickTarget(Candidate& out);
    bool aimPoint(AS_BulletHiter* h, Candidate& c) const;
    // First object along the shot line towards p (passing over what a projectile passes over).
    SceneObject* firstInLine(const Vec3& from, const Vec3& p) const;
    Vec3 muzzle() const;
    Vec3 eye() const;
    CamRotateNew* look() const;
    void aimFrame();
    void finishShot();
    int attemptsOn(const std::string& path) const;
    int hitsOn(const std::string& path) const;

    Engine& engine_;
    BotInput& input_;
    BotSettings s_;
    State state_ = State::Waiting;
    BotEnd end_ = BotEnd::Playing;
    double quietSince_ = -1;
    double lastShotAt_ = -1;
    size_t traceSeen_ = 0;
    int fired_ = 0;
    Vec3 lastEye_{0};
    bool eyeMoving_ = true;

    // The current shot.
    Ref<AS_BulletHiter> target_;
    std::string targetPath_;
    bool targetIsBlocker_ = false;
    double pressedAt_ = 0;
    Vec3 lastPoint_{0};
    bool havePoint_ = false;
    Vec2 lastAngles_{0};
    Vec2 lastCamera_{0};
    Vec2 bias_{0};
    int pointsBefore_ = 0;
    int firedBefore_ = 0;
    int booked_ = 0, bookedBefore_ = 0; // hits booked by the controller (trace)
    std::vector<std::string> aborted_;  // presses let go before the scope was up

    std::vector<BotShot> shots_;
    mutable Ref<CamRotateNew> look_; // the look control of the level
};

} // namespace ls
