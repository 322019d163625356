#pragma once
// The engine: owns scenes and their objects, the clock, delayed calls, routines, tweens, input,
// audio and render models, and runs one frame in the order docs/engine.md gives.
#include <ls/Input.h>
#include <ls/Random.h>
#include <ls/Routine.h>
#include <ls/Scene.h>
#include <ls/SceneObject.h>
#include <ls/Time.h>
#include <ls/Tween.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

namespace ls {

class AudioDevice;
class RenderBackend;
class InputSource;
class PreferenceStore;
class Scheduler;
class RoutineRunner;
class UiSystem;
class AudioSystem;
class PhysicsSystem;
struct FrameDrawList;
class Camera;
class MeshRenderer;

// A scene-building function: creates the scene's objects through the engine.
using SceneBuilder = std::function<void(Engine&)>;

// Progress of an asynchronous scene load.
class AsyncOperation {
public:
    float progress() const { return progress_; }  // 0..0.9 while loading, 1 once switched
    bool isDone() const { return done_; }
    bool allowSceneActivation = true;

private:
    friend class Engine;
    std::string scene;
    int framesLoading = 0;
    float progress_ = 0;
    bool done_ = false;
};

class Engine {
public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The engine the game runs in (the newest one alive); static game helpers such as the
    // preference properties reach the store through it. Null when no engine exists.
    static Engine* current();
    // Destroys every object (hooks run) and clears the systems; the destructor does it too.
    // Call it before the platform (audio device, renderer, preference store) goes away.
    void shutdown();

    // ---- Frame ----
    // Runs one frame that covered realDelta seconds: the only place the frame order lives.
    void frame(double realDelta);
    // Optional hook called at each stage with its name (tests record the order).
    std::function<void(const char* stage)> stageHook;
    // Adds overlay content (toasts) to each frame list.
    std::function<void(FrameDrawList&)> overlayHook;

    Time& time() { return time_; }
    const Time& time() const { return time_; }
    Random& random() { return random_; }
    Input& input() { return input_; }
    TweenManager& tweens() { return *tweens_; }
    Scheduler& scheduler() { return *scheduler_; }
    RoutineRunner& routines() { return *routines_; }
    UiSystem& ui() { return *ui_; }
    AudioSystem& audio() { return *audio_; }

    // ---- Platform ----
    void setInputSource(InputSource* source) { inputSource_ = source; }
    void setRenderBackend(RenderBackend* backend) { renderBackend_ = backend; }
    RenderBackend* renderBackend() const { return renderBackend_; }
    void setAudioDevice(AudioDevice* device);
    void setPreferences(PreferenceStore* prefs) { prefs_ = prefs; }
    PreferenceStore& prefs();
    // Screen size in pixels (window drawable, or the headless default 1280x720).
    Vec2 screenSize() const { return screenSize_; }
    void setScreenSize(Vec2 s) { screenSize_ = s; }
    // Where content/ lives.
    void setContentRoot(std::string dir) { contentRoot_ = std::move(dir); }
    const std::string& contentRoot() const { return contentRoot_; }
    std::string contentPath(const std::string& relative) const;
    void setDataDir(std::string dir) { dataDir_ = std::move(dir); }
    const std::string& dataDir() const { return dataDir_; }
    bool quitRequested() const { return quit_; }
    void requestQuit() { quit_ = true; }
    void setApplicationPaused(bool paused);

    // ---- Scenes ----
    // The build list: scenes by name, index = order of addition.
    void addScene(const std::string& name, SceneBuilder builder);
    int sceneCount() const { return static_cast<int>(buildList_.size()); }
    int sceneIndex(const std::string& name) const;
    const std::string& sceneName(int index) const;
    // Takes effect at the start of the next frame.
    void loadScene(const std::string& name);
    void loadScene(int buildIndex);
    std::shared_ptr<AsyncOperation> loadSceneAsync(const std::string& name);
    // Loads now (outside a frame: tests and start-up).
    void loadSceneNow(const std::string& name);
    Scene* activeScene() const { return active_.get(); }
    Scene& keptScene() { return *kept_; }
    // Marks obj's root to survive scene loads.
    void keepAcrossScenes(SceneObject* obj);
    // Object by path in the active scene, then in the kept objects.
    SceneObject* find(const std::string& path) const;

    // ---- Objects ----
    // Creates an object at the root of the active scene (or under parent). Its components
    // get awake/onEnable when added (or at endBatch() inside a batch).
    SceneObject* createObject(const std::string& name, SceneObject* parent = nullptr);
    // Batches defer awake/onEnable until endBatch, then run them in creation order.
    void beginBatch();
    void endBatch();
    bool inBatch() const { return batchDepth_ > 0; }
    // Destroyed at the end of the frame (or after delay seconds of game time).
    void destroy(SceneObject* obj, double delay = 0);
    void destroy(Component* c, double delay = 0);
    // Everything live right now (in creation order), for iteration by systems.
    const std::vector<Component*>& allComponents() const { return components_; }
    template <class T>
    std::vector<T*> findAll(bool includeInactive = false) const {
        std::vector<T*> out;
        for (Component* c : components_)
            if (!c->destroyed_)
                if (auto* t = dynamic_cast<T*>(c))
                    if (includeInactive || c->object().activeInHierarchy()) out.push_back(t);
        return out;
    }

    // ---- Services by type (the engine holds them, knows nothing of them) ----
    template <class T>
    void setService(T* s) { services_[typeid(T)] = s; }
    template <class T>
    T* service() const {
        auto it = services_.find(typeid(T));
        return it == services_.end() ? nullptr : static_cast<T*>(it->second);
    }

    // ---- Physics ----
    void setPhysicsSystem(std::unique_ptr<PhysicsSystem> p);
    PhysicsSystem* physicsSystem() const { return physics_.get(); }

    // Builds the frame's draw list (also used by benchmarks).
    void buildDrawList(FrameDrawList& out);
    void buildShadowCasters(const std::vector<Camera*>& cams, const std::vector<MeshRenderer*>& meshes, FrameDrawList& out);

    // Called by the object model.
    void componentAttached(Component* c);
    void activate(SceneObject* obj);
    void deactivate(SceneObject* obj);
    void enableComponent(Component* c);
    void disableComponent(Component* c);
    void stopRoutines(SceneObject* obj);

private:
    void switchScene(const std::string& name);
    void runPendingStarts();
    void activateComponents(SceneObject* obj);
    void runPhysics();
    void flushDestroyed();
    void destroyNow(SceneObject* obj);
    void releaseObject(SceneObject* obj);
    void collectSubtree(SceneObject* obj, std::vector<SceneObject*>& out);
    void stage(const char* name) {
        if (stageHook) stageHook(name);
    }

    Time time_;
    Random random_;
    Input input_;
    std::unique_ptr<TweenManager> tweens_;
    std::unique_ptr<Scheduler> scheduler_;
    std::unique_ptr<RoutineRunner> routines_;
    std::unique_ptr<UiSystem> ui_;
    std::unique_ptr<AudioSystem> audio_;
    std::unique_ptr<PhysicsSystem> physics_;
    std::unique_ptr<PreferenceStore> ownPrefs_;
    PreferenceStore* prefs_ = nullptr;
    InputSource* inputSource_ = nullptr;
    RenderBackend* renderBackend_ = nullptr;
    std::map<std::type_index, void*> services_;
    Vec2 screenSize_{1280, 720};
    std::string contentRoot_ = "content";
    std::string dataDir_;
    bool quit_ = false;
    bool appPaused_ = false;

    std::vector<std::pair<std::string, SceneBuilder>> buildList_;
    std::unique_ptr<Scene> active_;
    std::unique_ptr<Scene> kept_;
    std::string pendingScene_;
    std::vector<std::shared_ptr<AsyncOperation>> asyncLoads_;

    std::vector<std::unique_ptr<SceneObject>> objects_;  // owner of every object
    std::vector<Component*> components_;                  // creation order
    std::vector<Component*> liveComponents_;              // the live ones, creation order (rebuilt when dirty)
    bool liveDirty_ = true;
    template <class F>
    void forEachRunning(F f);
    std::vector<Component*> pendingStarts_;
    std::vector<SceneObject*> batchRoots_;
    std::vector<Component*> batchComponents_;
    int batchDepth_ = 0;
    std::vector<SceneObject*> destroyQueue_;
    std::vector<Component*> componentDestroyQueue_;
    std::vector<SceneObject*> released_;  // objects destroyed this frame, freed in flushDestroyed
    bool inFrame_ = false;
    Engine* previousCurrent_ = nullptr;
};

// Interface the physics component layer implements; the engine calls it from the frame.
class PhysicsSystem {
public:
    virtual ~PhysicsSystem() = default;
    // One fixed step: sync colliders from transforms, step, write back, fire triggers.
    virtual void step(Engine& engine, float dt) = 0;
    // A scene is about to be torn down.
    virtual void sceneUnloading(Scene& scene) = 0;
};

} // namespace ls
