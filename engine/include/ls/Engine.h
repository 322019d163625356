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

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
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
class PictureStore;
struct FrameDrawList;
class Camera;
struct RenderPreload;

// A scene-building function: creates the scene's objects through the engine.
using SceneBuilder = std::function<void(Engine&)>;

// Progress of an asynchronous scene load.
class AsyncOperation {
public:
    float progress() const { return progress_; } // 0..0.9 while loading, 1 once switched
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

    // The engine the game runs in: the one running a frame or its teardown (its hooks always
    // see their own engine), otherwise the newest one alive, whatever order engines are
    // destroyed in. Static game helpers such as the preference properties reach the store
    // through it. Null when no engine exists.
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
    // Called first in every frame, before input: services hand finished asynchronous work
    // (downloads, decoded pictures) to the game there, so it always lands at a frame start.
    std::function<void()> frameStartHook;
    // The platform's end-of-frame work (toasts ageing, presenting the frame, screenshots), called
    // last in every frame, after destruction, with the frame's real seconds.
    std::function<void(double realDelta)> frameEndHook;

    Time& time() { return time_; }
    const Time& time() const { return time_; }
    Random& random() { return random_; }
    Input& input() { return input_; }
    TweenManager& tweens() { return *tweens_; }
    Scheduler& scheduler() { return *scheduler_; }
    RoutineRunner& routines() { return *routines_; }
    UiSystem& ui() { return *ui_; }
    AudioSystem& audio() { return *audio_; }
    // Pictures made at run time, shown by UI images through their sprite names.
    PictureStore& pictures() { return *pictures_; }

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
    // Points one content folder somewhere else: contentPath("levels/x") then gives dir + "/x".
    // For tools given a folder on the command line (the level checker's --levels-dir).
    void mapContentFolder(const std::string& folder, std::string dir) { contentFolders_[folder] = std::move(dir); }
    void setDataDir(std::string dir) { dataDir_ = std::move(dir); }
    const std::string& dataDir() const { return dataDir_; }
    bool quitRequested() const { return quit_; }
    void requestQuit() { quit_ = true; }
    // The app lost (true) or regained (false) focus: components get onApplicationPause.
    void setApplicationPaused(bool paused);
    // Another full-screen activity covers the game (a phone's ad). The app is paused as on focus
    // loss, and the game stands still: a covered frame advances real time only, reads input
    // without handing it to the UI, draws the scene as it stands and runs the end-of-frame hook;
    // game time, the frame-start deliveries, scene switches, starts, physics, updates, delayed
    // calls, routines, tweens and the audio system's update wait until uncovered (voices the
    // desktop device already plays go on).
    void setCovered(bool covered);
    bool covered() const { return covered_; }

    // ---- Scenes ----
    // The build list: scenes by name, index = order of addition.
    void addScene(const std::string& name, SceneBuilder builder);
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
    // Every live T (a T or a type derived from it), in creation order. The first call for a type
    // looks at every component once; from then on the lifecycle keeps that type's list as
    // components are attached and released, so a call costs the T's alone.
    template <class T>
    std::vector<T*> findAll(bool includeInactive = false) const {
        std::vector<T*> out;
        const TypeList& list = typeList(typeid(T), [](const Component* c) { return dynamic_cast<const T*>(c) != nullptr; });
        for (Component* c : list.members)
            if (!c->destroyed_ && (includeInactive || c->object().activeInHierarchy())) out.push_back(dynamic_cast<T*>(c));
        return out;
    }
    // Components of one kind (camera, mesh renderer, after-render hook or canvas) in creation
    // order, kept as they are attached and destroyed: every one of them, or those live when a
    // member last became live (check isActiveAndEnabled; the list may hold a few that are not).
    const std::vector<Component*>& componentsOfKind(ComponentKind kind);
    const std::vector<Component*>& liveComponentsOfKind(ComponentKind kind);

    // ---- Physics ----
    void setPhysicsSystem(std::unique_ptr<PhysicsSystem> p);
    PhysicsSystem* physicsSystem() const { return physics_.get(); }

    // Builds the frame's draw list (also used by benchmarks).
    void buildDrawList(FrameDrawList& out);
    void buildShadowCasters(const std::vector<Camera*>& cams, FrameDrawList& out);
    // What the active scene may draw: every text, text size and sprite, shown or not. The
    // render backend gets it when a scene has been built.
    RenderPreload scenePreload() const;

    // Called by the object model.
    void componentAttached(Component* c);
    void activate(SceneObject* obj);
    void deactivate(SceneObject* obj);
    void enableComponent(Component* c);
    void disableComponent(Component* c);
    void stopRoutines(SceneObject* obj);
    // A screen element was switched; `wasShown` is whether it was visible before. The "shown" /
    // "hidden" trace lines are written at the end of the frame for the elements whose visibility
    // differs from what it was when first switched in the frame (a switch and its undo within
    // one frame are nothing the player sees).
    void noteScreenElementToggle(SceneObject& obj, bool wasShown);

private:
    void traceScreenElementToggles();
    // Marks for the end of the frame, or schedules that `delay` game seconds from now.
    template <class T>
    void queueDestroy(T* target, double delay, std::vector<T*>& queue);
    void switchScene(const std::string& name);
    void runPendingStarts();
    void activateComponents(SceneObject* obj);
    void runPhysics();
    void flushDestroyed();
    // Tears down obj's subtree (hooks run, objects released); the number of components it destroyed.
    size_t destroyNow(SceneObject* obj);
    // Drops the destroyed components from components_ and every list of components.
    void dropDestroyedComponents();
    void releaseObject(SceneObject* obj);
    // deactivate's walk: onDisable down the active subtree, each object noted in visited.
    void deactivateTree(SceneObject* obj, std::vector<SceneObject*>& visited);
    // Stops the routines of everything released or destroyed since the last call.
    void stopTornDownRoutines();
    void detachReleased();
    void freeReleased();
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
    std::unique_ptr<PhysicsSystem> physics2D_; // Box2D
    std::unique_ptr<PictureStore> pictures_;
    std::unique_ptr<PreferenceStore> ownPrefs_;
    PreferenceStore* prefs_ = nullptr;
    InputSource* inputSource_ = nullptr;
    RenderBackend* renderBackend_ = nullptr;
    Vec2 screenSize_{1280, 720};
    std::string contentRoot_ = "content";
    std::map<std::string, std::string> contentFolders_;
    std::string dataDir_;
    bool quit_ = false;
    bool appPaused_ = false; // onApplicationPause(true) was sent last
    bool focusLost_ = false;
    bool covered_ = false;
    void updateAppPause();
    void coveredFrame(double realDelta);
    InputFrame pollInput();
    void render();

    std::vector<std::pair<std::string, SceneBuilder>> buildList_;
    std::unique_ptr<Scene> active_;
    std::unique_ptr<Scene> kept_;
    std::string pendingScene_;
    std::vector<std::shared_ptr<AsyncOperation>> asyncLoads_;

    std::vector<std::unique_ptr<SceneObject>> objects_; // owner of every object
    std::vector<Component*> components_;                // creation order

    // Component lists the lifecycle keeps: by per-frame hook (the frame walks) and by kind (the
    // draw list, the UI). Members in creation order, and the live ones, rebuilt when a member
    // became live (one that stops being live stays until then; users check).
    enum ListId : uint8_t {
        ListFixedUpdate,
        ListUpdate,
        ListLateUpdate,
        ListCamera,
        ListMeshRenderer,
        ListAfterRenderHook,
        ListCanvas,
        ListCount
    };
    struct ComponentList {
        std::vector<Component*> members;
        std::vector<Component*> live;
        bool stale = false;
    };
    std::array<ComponentList, ListCount> lists_;
    // What the engine knows of each component type it has seen attached: its kind bits and its
    // slot, the index the lists of findAll keep their answers under.
    struct TypeFacts {
        uint16_t kinds = 0;
        uint16_t slot = 0;
    };
    std::unordered_map<std::type_index, TypeFacts> factsByType_;
    const TypeFacts& factsOf(const Component& c);
    // The components of one type findAll was asked for, kept from that call on.
    struct TypeList {
        bool (*isA)(const Component*) = nullptr;
        std::vector<int8_t> bySlot;      // per type slot: 1 a T, 0 not, -1 not asked yet
        std::vector<Component*> members; // creation order
        bool has(const Component* c);
    };
    mutable std::unordered_map<std::type_index, std::unique_ptr<TypeList>> typeLists_;
    const TypeList& typeList(const std::type_info& type, bool (*isA)(const Component*)) const;
    template <class Gone>
    void leaveTypeLists(const std::vector<Component*>* gone, Gone isGone);
    void joinLists(Component* c);
    void becameLive(Component* c);
    const std::vector<Component*>& liveOf(ListId id);
    static ListId listOf(ComponentKind kind);
    template <class Gone>
    void leaveLists(uint8_t lists, Gone gone);
    template <class F>
    void forEachRunning(ListId list, F f);
    std::vector<Component*> pendingStarts_;
    struct ScreenElementToggle {
        Ref<SceneObject> object;
        bool wasShown = false;
    };
    std::vector<ScreenElementToggle> screenToggles_; // switched this frame, first switch each
    std::vector<SceneObject*> batchRoots_;
    std::vector<Component*> batchComponents_;
    int batchDepth_ = 0;
    std::vector<SceneObject*> destroyQueue_;
    std::vector<Component*> componentDestroyQueue_;
    std::vector<SceneObject*> released_;                 // objects destroyed this frame, freed in flushDestroyed
    std::vector<std::vector<SceneObject*>*> detachFrom_; // child and root lists that lost a root torn down
    std::vector<SceneObject*> subtreeScratch_;
    std::vector<SceneObject*> switchRoots_;
    std::vector<SceneObject*> deactivatedScratch_;
    // flushDestroyed's lists keep their storage from one teardown to the next: freeing a large
    // buffer right after thousands of small blocks makes malloc merge them all on the spot.
    std::vector<Component*> goneScratch_;
    std::vector<SceneObject*> ownersScratch_;
    bool inFrame_ = false;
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
