#pragma once
// A headless engine with every game component and the real content's build list, headless
// services and the trace recording; helpers to open scenes and run virtual time.
#include "play/GameManager.h"
#include "play/SceneFlags.h"
#include "play/SoundManager.h"
#include "play/StaticVariables.h"

#include <headless/HeadlessAudioDevice.h>
#include <ls/Content.h>
#include <ls/Engine.h>
#include <ls/EngineComponents.h>
#include <ls/Log.h>
#include <ls/Preferences.h>
#include <ls/Scene.h>
#include <ls/Trace.h>
#include <ls/UI.h>
#include <ls/services/Services.h>

#include "GameModule.h"

#include "support/RunCapture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace screenstest {

class ScreensTest : public ::testing::Test {
protected:
    void SetUp() override {
        ls::registerEngineComponents();
        ls::registerGameComponents();
        ls::resetServicesHeadless();
        ls::resetGameStatics();
        engine.setAudioDevice(&audio);
        engine.setContentRoot(std::string(LS_SOURCE_DIR) + "/content");
        ls::registerContentScenes(engine);
        capture.begin(engine);
    }
    void TearDown() override {
        engine.shutdown();
        capture.end();
        ls::resetGameStatics();
    }

    // Loads a scene of the build list and runs its first frame (starts included).
    void open(const std::string& name) {
        engine.loadScene(name);
        frame();
    }
    // The in-game scene reached through the menu, playing `level`.
    void openLevel(int level) {
        ls::ScreenManagerFlags::isMainMenu = true;
        ls::LevelSelectionHandlerFlags::selectedLevel = level;
        if (!prefs().hasKey("currentLevel")) prefs().setInt("currentLevel", level);
        open("InGame");
    }
    void frame() {
        engine.frame(1.0 / 60.0);
        pollEffects();
    }
    void run(double seconds) {
        const double until = engine.time().realTime + seconds - 1e-9;
        while (engine.time().realTime < until) frame();
    }
    std::string scene() const { return engine.activeScene() ? engine.activeScene()->name() : ""; }
    ls::SceneObject* find(const std::string& path) const { return engine.find(path); }
    ls::SceneObject& must(const std::string& path) const {
        ls::SceneObject* o = engine.find(path);
        if (!o) throw std::runtime_error("no object " + path);
        return *o;
    }
    bool active(const std::string& path) const {
        ls::SceneObject* o = find(path);
        return o && o->activeInHierarchy();
    }
    std::string text(const std::string& path) const {
        ls::Text* t = must(path).getComponent<ls::Text>();
        return t ? t->text : "<no text>";
    }
    bool click(const std::string& path) { return engine.ui().click(find(path)); }
    std::vector<ls::TraceEvent> events(const std::string& kind) const { return ls::trace().ofKind(kind); }
    std::vector<std::string> pages() const {
        std::vector<std::string> out;
        for (const auto& e : events("page")) out.push_back(e.str("name"));
        return out;
    }
    std::vector<std::string> toasts() const {
        std::vector<std::string> out;
        for (const auto& e : events("toast")) out.push_back(e.str("text"));
        return out;
    }
    ls::PreferenceStore& prefs() { return engine.prefs(); }
    ls::GameManager& gm() {
        ls::GameManager* g = ls::GameManager::instance.get();
        if (!g) throw std::runtime_error("no GameManager");
        return *g;
    }

    // Effect clips the scene's sound service started, seen after each frame (game time of that
    // frame). A source that turns on, or changes its clip, started a new effect.
    struct Effect {
        double t;
        std::string clip;
    };
    std::vector<Effect> effects;
    std::vector<std::string> effectClips() const {
        std::vector<std::string> out;
        for (const Effect& e : effects) out.push_back(e.clip);
        return out;
    }
    void pollEffects() {
        ls::SoundManager* sm = ls::SoundManager::Instance();
        if (!sm) return;
        if (sm != seenManager.get()) {
            // A new scene brings a new manager. Its sources start from null, so a clip already on
            // in the first frame counts as an effect, and pointers from the old scene are not
            // compared.
            seenManager = sm;
            seen.assign(sm->myOtherSrc.size(), nullptr);
        }
        for (size_t i = 0; i < sm->myOtherSrc.size() && i < seen.size(); ++i) {
            const ls::AudioSource* src = sm->myOtherSrc[i].get();
            // An inactive source is treated as having no clip. Playing the same clip again is
            // therefore recorded once the source has been seen off for at least one frame.
            const ls::AudioClipData* now = src && src->object().activeSelf() && src->clip ? src->clip.get() : nullptr;
            if (now && now != seen[i]) effects.push_back({engine.time().time, now->name});
            seen[i] = now;
        }
    }
    // The clip name of effect `index` in the scene's sound service.
    std::string effectName(int index) {
        ls::SoundManager* sm = ls::SoundManager::Instance();
        // The marker text carries the bad index, so a failed comparison shows which effect was
        // asked for.
        if (!sm || index < 0 || index >= static_cast<int>(sm->otherSoundsClips.size())) return "<no effect " + std::to_string(index) + ">";
        return sm->otherSoundsClips[static_cast<size_t>(index)]->name;
    }

    ls::HeadlessAudioDevice audio; // outlives the engine
    ls::Engine engine;
    testsupport::RunCapture capture;
    std::vector<std::string>& errors = capture.errors;

private:
    ls::Ref<ls::SoundManager> seenManager;
    // Last clip per source, by index. These pointers are only compared, never followed, so they
    // may outlast the clip they name.
    std::vector<const ls::AudioClipData*> seen;
};

} // namespace screenstest
