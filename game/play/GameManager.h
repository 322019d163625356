#pragma once
// The level controller of the in-game scene: starts the level, counts bullets and points, shows
// the hit popup and the score line, decides the end of the level and opens its pages, and
// freezes the moving props while a shot is in flight.
#include "play/HitReport.h"

#include <ls/Audio.h>
#include <ls/Component.h>
#include <ls/Ref.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace ls {

class SceneObject;
class Text;
class Camera;
class AudioSource;
class RotateObject;
class MoveTarget;
class RandomFall;
class BoxMover;
class AS_Bullet;
class AS_BulletHiter;
enum class myPage : int;

class GameManager : public Component {
public:
    static inline Ref<GameManager> instance;
    static inline bool isLevelComplete = false;
    static inline bool isLevelFail = false;
    static inline bool isPause = false;

    int currentGunNum = 1;       // gun number (from 1) of the fixed test level
    int currentLevelNumber = -1; // level number (from 1) of the fixed test level; -1: the selected level
    bool testing = false;        // the level definition uses its test thresholds
    Ref<SceneObject> hitPointsHolder;
    Ref<SceneObject> levelCompletePage, levelFailPage, pausePage, extraBulletPage, gameoverPage, freeGunpopup;
    Ref<SceneObject> crossHair;
    Ref<SceneObject> helpObj;
    Ref<SceneObject> touchPad;
    Ref<SceneObject> hitParticle;
    Ref<SceneObject> arrowSpawn;
    Ref<Text> hitPointText, scoreText, bulletCountText, levelNumberText;
    bool addforce = false;
    Ref<AS_BulletHiter> asBulletHitter;
    Ref<AS_Bullet> bullet;
    int currentBullets = 0;
    int currentPoints = 0;
    int targetPoints = 0;
    std::vector<AudioClip> pointsClips; // entry n - 1 for a popup total of n; totals above 26 use entry 25
    Ref<AudioSource> pointsSrc, playBg;
    int64_t vibrateValue = 20;   // milliseconds
    Ref<Camera> cameraLensMat;   // the lens camera: its picture's tint is the scope lens
    float arrowDisableDelay = 5; // seconds
    int tempPoints = 0;
    int totalLevels = 229;
    std::vector<Ref<RotateObject>> rotateobject;
    std::vector<Ref<MoveTarget>> movetarget;
    std::vector<Ref<RandomFall>> randomfall;
    std::vector<Ref<BoxMover>> boxmover;

    void awake() override;
    void start() override;
    void update() override;
    void fixedUpdate() override;

    void ReduceBulletCount();
    // Sets the bullets left, shows them and writes the "bullets" trace line.
    void SetBullets(int bullets);
    // Books one hit reported by the struck hitter.
    void OnHitComplet(const HitReport& hit);
    void CheckGameOver();
    void ShowLevelCompletePage();
    void ShowHitPointUI(const std::string& msg);
    void DisableHitPointsObj();
    void StopForce();
    void UpdateScore();
    void PauseAllTweenings();
    void ResumeAllTweenings();
    void ShowPausePage();
    void HidePausePage();
    void ShowLevelCompleteDummy();
    void MoreGamesLink();
    // Test hook: books a hit of `point` points as if a plain target (no pieces) was struck.
    void TestHit(int point);

    // The clip of the points sound for a popup total (null when the list is empty).
    AudioClip pointsClipFor(int total) const;

private:
    void startLevel();
    bool activateLevelRoot(int levelNumber);
    void reportPage(myPage page, int level);

    std::function<void()> pushPieces_;
    bool completePageShown_ = false; // this level's complete page has opened
};

} // namespace ls
