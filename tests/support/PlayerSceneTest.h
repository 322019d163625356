#pragma once
// The fixture under the tests that play the shared in-game scene with a player (InGameScene
// with weapons): a headless engine with the play, sound, target and shooting components and the
// models, the content's templates, the scene's silent clips, a scripted pointer and the trace
// recording.
#include "GameModule.h"
#include "models/Models.h"
#include "play/GameManager.h"
#include "play/PlayComponents.h"
#include "play/SoundManager.h"
#include "shooting/ShootingComponents.h"
#include "targets/TargetComponents.h"

#include <headless/HeadlessAudioDevice.h>
#include <ls/Engine.h>
#include <ls/EngineComponents.h>
#include <ls/InputSource.h>
#include <ls/SceneObject.h>
#include <ls/Trace.h>
#include <ls/UI.h>
#include <ls/services/Services.h>

#include "support/InGameScene.h"
#include "support/RunCapture.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

namespace testsupport {

// Pointer events queued per frame.
class ScriptedInput : public ls::InputSource {
public:
    void poll(ls::InputFrame& frame) override {
        if (queue.empty()) return;
        frame.pointer = std::move(queue.front());
        queue.pop_front();
    }
    std::deque<std::vector<ls::PointerEvent>> queue;
};

class PlayerSceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        ls::registerEngineComponents();
        ls::registerPlayComponents();
        ls::registerSoundComponents();
        ls::registerTargetComponents();
        ls::registerShootingComponents();
        ls::registerModels();
        ls::resetServicesHeadless();
        ls::resetGameStatics();
        engine.setAudioDevice(&audio);
        engine.setInputSource(&input);
        engine.setContentRoot(std::string(LS_SOURCE_DIR) + "/content");
        InGameScene::addClips(engine);
        capture.begin(engine);
    }
    void TearDown() override {
        engine.shutdown();
        capture.end();
    }

    // Builds the scene, runs its first frame and shows the touch pad (the level entrance would).
    void build(const InGameScene& scene, const std::string& file) {
        scene.build(engine, file);
        frame();
        if (ls::SceneObject* pad = find("/Canvas/TouchPad")) pad->setActive(true);
    }
    void frame() { engine.frame(1.0 / 60.0); }
    // Frames of 1/60 s of real time until `seconds` more have passed.
    void run(double seconds) {
        const double until = engine.time().realTime + seconds - 1e-9;
        while (engine.time().realTime < until) frame();
    }
    void pointer(std::vector<ls::PointerEvent> events) {
        input.queue.push_back(std::move(events));
        frame();
    }
    void down(float x = 640, float y = 360) { pointer({{ls::PointerEvent::Type::Down, {x, y}}}); }
    void move(float x, float y) { pointer({{ls::PointerEvent::Type::Move, {x, y}}}); }
    void up(float x = 640, float y = 360) { pointer({{ls::PointerEvent::Type::Up, {x, y}}}); }
    // A frame in which the pointer goes down and up.
    void tap(float x = 640, float y = 360) { pointer({{ls::PointerEvent::Type::Down, {x, y}}, {ls::PointerEvent::Type::Up, {x, y}}}); }

    ls::SceneObject* find(const std::string& path) const { return engine.find(path); }
    bool active(const std::string& path) const {
        ls::SceneObject* o = find(path);
        return o && o->activeInHierarchy();
    }
    std::vector<ls::TraceEvent> events(const std::string& kind) const { return ls::trace().ofKind(kind); }
    ls::GameManager& gm() { return *ls::GameManager::instance.get(); }
    // Effect voices started, by clip name (the sound service plays e00..e12).
    std::vector<std::string> effects() const {
        std::vector<std::string> out;
        for (const auto& e : ls::trace().ofKind("sound"))
            if (const std::string clip = e.str("clip"); clip.size() == 3 && clip[0] == 'e') out.push_back(clip);
        return out;
    }
    // The hit popup's text.
    std::string popup() const {
        ls::SceneObject* t = engine.find("/Canvas/HitPoints/Text");
        return t ? t->getComponent<ls::Text>()->text : "";
    }

    ls::HeadlessAudioDevice audio; // outlives the engine
    ls::Engine engine;
    ScriptedInput input;
    RunCapture capture;
    std::vector<std::string>& errors = capture.errors;
};

} // namespace testsupport
