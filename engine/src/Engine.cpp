#include <ls/Audio.h>
#include <ls/Engine.h>
#include <ls/Log.h>
#include <ls/Physics.h>
#include <ls/Physics2D.h>
#include <ls/Pictures.h>
#include <ls/Preferences.h>
#include <ls/Render.h>
#include <ls/Scheduler.h>
#include <ls/Trace.h>
#include <ls/UI.h>

#include <algorithm>
#include <cmath>

namespace ls {

namespace {
// Every engine alive, oldest first.
std::vector<Engine*>& liveEngines() {
    static std::vector<Engine*> engines;
    return engines;
}
// The engine running a frame or its teardown, if any.
Engine* g_running = nullptr;

// Makes `e` the current engine for a scope (frames and teardowns of another engine nest).
class RunningScope {
public:
    explicit RunningScope(Engine* e) : previous_(g_running) { g_running = e; }
    ~RunningScope() { g_running = previous_; }
    RunningScope(const RunningScope&) = delete;
    RunningScope& operator=(const RunningScope&) = delete;

private:
    Engine* previous_;
};
} // namespace

namespace {
// The teardown passes go over thousands of objects in a row: each step asks for the memory of an
// object a few steps on, so a big scene's walk does not wait on memory at every object.
constexpr size_t kTeardownAhead = 8;
template <class P>
void prefetchAhead(const std::vector<P>& v, size_t i) {
    if (i + kTeardownAhead < v.size()) __builtin_prefetch(&*v[i + kTeardownAhead]);
}
} // namespace

Engine* Engine::current() {
    if (g_running) return g_running;
    return liveEngines().empty() ? nullptr : liveEngines().back();
}

Engine::Engine()
    : tweens_(std::make_unique<TweenManager>()),
      scheduler_(std::make_unique<Scheduler>()),
      routines_(std::make_unique<RoutineRunner>()),
      ui_(std::make_unique<UiSystem>(*this)),
      audio_(std::make_unique<AudioSystem>(*this)),
      pictures_(std::make_unique<PictureStore>()),
      kept_(std::make_unique<Scene>("KeepAcrossScenes", -1)) {
    active_ = std::make_unique<Scene>("Untitled", -1);
    physics_ = makeBulletPhysicsSystem();
    physics2D_ = makeBox2DPhysicsSystem();
    liveEngines().push_back(this);
}

Engine::~Engine() {
    // The teardown hooks still find this engine as the current one.
    shutdown();
    auto& engines = liveEngines();
    engines.erase(std::find(engines.begin(), engines.end(), this));
}

void Engine::shutdown() {
    const RunningScope running(this);
    // Tear down every object with its hooks, then the systems.
    routines_->clear();
    scheduler_->clear();
    std::vector<SceneObject*> roots;
    for (SceneObject* r : active_->roots_) roots.push_back(r);
    for (SceneObject* r : kept_->roots_) roots.push_back(r);
    for (SceneObject* r : roots)
        if (!r->released_) destroyNow(r);
    stopTornDownRoutines(); // any a hook started meanwhile
    detachReleased();
    for (PhysicsSystem* p : {physics_.get(), physics2D_.get()})
        if (p) {
            p->sceneUnloading(*active_);
            p->sceneUnloading(*kept_);
        }
    tweens_->stopAll();
    objects_.clear();
    components_.clear();
    for (ComponentList& l : lists_) l = {};
    for (auto& [type, list] : typeLists_) list->members.clear();
    pendingStarts_.clear();
    destroyQueue_.clear();
    componentDestroyQueue_.clear();
    released_.clear();
    detachFrom_.clear();
}

// Falls back to a memory store on first use if none was set. ownPrefs_ owns that store; prefs_
// only points at the one in use.
PreferenceStore& Engine::prefs() {
    if (!prefs_) {
        ownPrefs_ = makeMemoryPreferences();
        prefs_ = ownPrefs_.get();
    }
    return *prefs_;
}

void Engine::setAudioDevice(AudioDevice* device) { audio_->setDevice(device); }

std::string Engine::contentPath(const std::string& relative) const {
    for (const auto& [folder, dir] : contentFolders_) {
        if (relative == folder) return dir;
        if (relative.size() > folder.size() && relative.compare(0, folder.size(), folder) == 0 && relative[folder.size()] == '/')
            return dir + relative.substr(folder.size());
    }
    if (contentRoot_.empty()) return relative;
    return contentRoot_ + "/" + relative;
}

void Engine::setApplicationPaused(bool paused) {
    focusLost_ = paused;
    updateAppPause();
}

void Engine::setCovered(bool covered) {
    covered_ = covered;
    updateAppPause();
}

void Engine::updateAppPause() {
    const bool paused = focusLost_ || covered_;
    if (paused == appPaused_) return;
    appPaused_ = paused;
    trace().event("app_pause").flag("paused", paused);
    for (size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i];
        if (!c->destroyed_ && c->live_) c->onApplicationPause(paused);
    }
}

// ---------------------------------------------------------------- frame

// Calls f on every running component (live and started) of a hook's list in creation order, as
// a walk over all components would, but visiting only the ones that were live when the walk
// began: inactive level roots, hidden pages and components without the hook cost nothing per
// frame. If a member becomes live during the walk, the rest of the walk goes over every member
// from the one just visited, so a component enabled by an earlier one this frame is still
// reached in order.
template <class F>
void Engine::forEachRunning(ListId list, F f) {
    liveOf(list);
    ComponentList& l = lists_[list];
    // The components and their objects lie all over the heap, and a big scene does not fit in the
    // cache: each step asks for the component a few steps on, and for the object of a nearer one
    // (its component asked for earlier), so the walk does not wait on memory at every member.
    constexpr size_t kComponentAhead = 16, kObjectAhead = 8;
    for (size_t i = 0; i < l.live.size(); ++i) {
        if (i + kComponentAhead < l.live.size()) __builtin_prefetch(l.live[i + kComponentAhead]);
        if (i + kObjectAhead < l.live.size()) {
            const char* o = reinterpret_cast<const char*>(l.live[i + kObjectAhead]->object_);
            __builtin_prefetch(o);
            __builtin_prefetch(o + 64); // the pose: the object's first cache lines
        }
        Component* c = l.live[i];
        if (c->live_ && c->started_ && !c->destroyed_) f(c);
        if (!l.stale) continue;
        // The set changed under the walk: finish it over the members, after c.
        const size_t total = l.members.size();
        size_t at = static_cast<size_t>(std::find(l.members.begin(), l.members.end(), c) - l.members.begin());
        for (size_t j = at + 1; j < total; ++j) {
            Component* d = l.members[j];
            if (d->live_ && d->started_ && !d->destroyed_) f(d);
        }
        return;
    }
}

// ---------------------------------------------------------------- component lists

const Engine::TypeFacts& Engine::factsOf(const Component& c) {
    auto [it, added] = factsByType_.try_emplace(std::type_index(typeid(c)));
    if (added) {
        uint16_t k = 0;
        if (dynamic_cast<const Camera*>(&c)) k |= KindCamera;
        if (dynamic_cast<const MeshRenderer*>(&c)) k |= KindMeshRenderer;
        if (dynamic_cast<const AfterRenderHook*>(&c)) k |= KindAfterRenderHook;
        if (dynamic_cast<const Canvas*>(&c)) k |= KindCanvas;
        if (dynamic_cast<const RectTransform*>(&c)) k |= KindRectTransform;
        if (dynamic_cast<const Image*>(&c)) k |= KindImage;
        if (dynamic_cast<const Text*>(&c)) k |= KindText;
        if (dynamic_cast<const Button*>(&c)) k |= KindButton;
        if (dynamic_cast<const Slider*>(&c)) k |= KindSlider;
        if (dynamic_cast<const PointerTrigger*>(&c)) k |= KindPointerTrigger;
        it->second.kinds = k;
        it->second.slot = static_cast<uint16_t>(factsByType_.size() - 1);
    }
    return it->second;
}

bool Engine::TypeList::has(const Component* c) {
    const size_t slot = c->typeSlot_;
    if (slot >= bySlot.size()) bySlot.resize(slot + 1, -1);
    // Every component of a slot has the same dynamic type, so one cast answers for them all.
    if (bySlot[slot] < 0) bySlot[slot] = isA(c) ? 1 : 0;
    return bySlot[slot] == 1;
}

const Engine::TypeList& Engine::typeList(const std::type_info& type, bool (*isA)(const Component*)) const {
    auto [it, added] = typeLists_.try_emplace(std::type_index(type));
    if (added) {
        it->second = std::make_unique<TypeList>();
        TypeList& l = *it->second;
        l.isA = isA;
        for (Component* c : components_)
            if (l.has(c)) l.members.push_back(c);
    }
    return *it->second;
}

template <class Gone>
void Engine::leaveTypeLists(const std::vector<Component*>* gone, Gone isGone) {
    for (auto& [type, list] : typeLists_) {
        TypeList& l = *list;
        // A few components gone: only the lists of their types are compacted.
        bool touched = gone == nullptr;
        for (size_t i = 0; !touched && i < gone->size(); ++i) touched = l.has((*gone)[i]);
        if (touched) l.members.erase(std::remove_if(l.members.begin(), l.members.end(), isGone), l.members.end());
    }
}

Engine::ListId Engine::listOf(ComponentKind kind) {
    switch (kind) {
    case KindCamera: return ListCamera;
    case KindMeshRenderer: return ListMeshRenderer;
    case KindAfterRenderHook: return ListAfterRenderHook;
    case KindCanvas: return ListCanvas;
    default: break;
    }
    return ListCount;
}

void Engine::joinLists(Component* c) {
    const TypeFacts& facts = factsOf(*c);
    c->kinds_ = facts.kinds;
    c->typeSlot_ = facts.slot;
    for (auto& [type, list] : typeLists_)
        if (list->has(c)) list->members.push_back(c);
    c->object_->kinds_ |= c->kinds_;
    uint8_t lists = 0;
    if (c->hooks_ & HookFixedUpdate) lists |= 1u << ListFixedUpdate;
    if (c->hooks_ & HookUpdate) lists |= 1u << ListUpdate;
    if (c->hooks_ & HookLateUpdate) lists |= 1u << ListLateUpdate;
    for (ComponentKind k : {KindCamera, KindMeshRenderer, KindAfterRenderHook, KindCanvas})
        if (c->kinds_ & k) lists |= 1u << listOf(k);
    c->lists_ = lists;
    for (int i = 0; i < ListCount; ++i)
        if (lists & (1u << i)) lists_[static_cast<size_t>(i)].members.push_back(c);
}

void Engine::becameLive(Component* c) {
    c->live_ = true;
    for (int i = 0; i < ListCount; ++i)
        if (c->lists_ & (1u << i)) lists_[static_cast<size_t>(i)].stale = true;
}

const std::vector<Component*>& Engine::liveOf(ListId id) {
    ComponentList& l = lists_[id];
    if (l.stale) {
        l.live.clear();
        for (Component* c : l.members)
            if (c->live_ && !c->destroyed_) l.live.push_back(c);
        l.stale = false;
    }
    return l.live;
}

template <class Gone>
void Engine::leaveLists(uint8_t lists, Gone gone) {
    for (int i = 0; i < ListCount; ++i) {
        if (!(lists & (1u << i))) continue;
        ComponentList& l = lists_[static_cast<size_t>(i)];
        l.members.erase(std::remove_if(l.members.begin(), l.members.end(), gone), l.members.end());
        l.live.erase(std::remove_if(l.live.begin(), l.live.end(), gone), l.live.end());
    }
}

// Every list of components keeps its members in creation order, as components_ does, and a live
// list is in the order of its members. So one walk over components_ compacts them all: when the
// component the walk is at belongs to a list, it is that list's next member. Each component's
// flags are read once, however many lists it is in (a teardown of thousands of objects reads
// their memory once here instead of once a list). A list found out of that order is finished
// by its flags.
void Engine::dropDestroyedComponents() {
    struct Cursor {
        std::vector<Component*>* list = nullptr;
        size_t read = 0, write = 0;
        bool lost = false;
        bool step(Component* c, bool keep) {
            if (lost || read >= list->size() || (*list)[read] != c) return false;
            ++read;
            if (keep) (*list)[write++] = c;
            return true;
        }
        void finish() {
            std::vector<Component*>& v = *list;
            if (read == v.size()) {
                v.resize(write);
                return;
            }
            v.erase(std::move(v.begin() + static_cast<std::ptrdiff_t>(read), v.end(), v.begin() + static_cast<std::ptrdiff_t>(write)),
                    v.end());
            v.erase(std::remove_if(v.begin(), v.end(), [](Component* c) { return c->destroyed_; }), v.end());
        }
    };
    std::array<Cursor, ListCount> members, live;
    for (size_t i = 0; i < ListCount; ++i) {
        members[i].list = &lists_[i].members;
        live[i].list = &lists_[i].live;
    }
    size_t write = 0;
    const size_t total = components_.size();
    for (size_t read = 0; read < total; ++read) {
        prefetchAhead(components_, read);
        Component* c = components_[read];
        const bool keep = !c->destroyed_;
        if (keep) components_[write++] = c;
        for (uint8_t bits = c->lists_; bits != 0; bits &= static_cast<uint8_t>(bits - 1)) {
            const auto i = static_cast<size_t>(__builtin_ctz(bits));
            if (!members[i].step(c, keep)) members[i].lost = true;
            live[i].step(c, keep); // only the live ones are there
        }
    }
    components_.resize(write);
    for (size_t i = 0; i < ListCount; ++i) {
        members[i].finish();
        live[i].finish();
    }
    auto isDestroyed = [](Component* c) { return c->destroyed_; };
    leaveTypeLists(nullptr, isDestroyed);
    pendingStarts_.erase(std::remove_if(pendingStarts_.begin(), pendingStarts_.end(), isDestroyed), pendingStarts_.end());
}

const std::vector<Component*>& Engine::componentsOfKind(ComponentKind kind) {
    static const std::vector<Component*> none;
    const ListId id = listOf(kind);
    return id == ListCount ? none : lists_[id].members;
}

const std::vector<Component*>& Engine::liveComponentsOfKind(ComponentKind kind) {
    static const std::vector<Component*> none;
    const ListId id = listOf(kind);
    return id == ListCount ? none : liveOf(id);
}

void Engine::frame(double realDelta) {
    const RunningScope running(this);
    if (realDelta < 0) realDelta = 0;
    if (covered_) {
        coveredFrame(realDelta);
        return;
    }
    inFrame_ = true;
    time_.frameCount++;
    time_.realDeltaTime = static_cast<float>(realDelta);
    time_.realTime += realDelta;
    time_.unscaledDeltaTime = static_cast<float>(std::min<double>(realDelta, time_.maximumDeltaTime));
    time_.unscaledTime += time_.unscaledDeltaTime;
    time_.deltaTime = time_.unscaledDeltaTime * time_.timeScale();
    time_.time += time_.deltaTime;

    stage("deliver");
    if (frameStartHook) frameStartHook();

    stage("input");
    input_.beginFrame(pollInput());
    ui_->routePointer();

    stage("sceneSwitch");
    for (auto it = asyncLoads_.begin(); it != asyncLoads_.end();) {
        auto& op = *it;
        op->framesLoading++;
        op->progress_ = std::min(0.9f, 0.45f * static_cast<float>(op->framesLoading));
        if (op->progress_ >= 0.9f && op->allowSceneActivation && pendingScene_.empty()) {
            pendingScene_ = op->scene;
            op->progress_ = 1;
            op->done_ = true;
            it = asyncLoads_.erase(it);
        } else {
            ++it;
        }
    }
    if (!pendingScene_.empty()) {
        std::string name;
        name.swap(pendingScene_);
        switchScene(name);
    }

    stage("start");
    runPendingStarts();

    stage("physics");
    runPhysics();

    stage("update");
    forEachRunning(ListUpdate, [](Component* c) { c->update(); });

    stage("scheduled");
    scheduler_->run(time_.time, time_.realTime);
    routines_->run(time_.time, time_.realTime, time_.frameCount);

    stage("tweens");
    tweens_->advance(time_.deltaTime, time_.unscaledDeltaTime);

    stage("lateUpdate");
    forEachRunning(ListLateUpdate, [](Component* c) { c->lateUpdate(); });
    audio_->update(realDelta);

    stage("render");
    render();

    stage("endOfFrame");
    traceScreenElementToggles();
    flushDestroyed();
    inFrame_ = false;
    if (frameEndHook) frameEndHook(realDelta);
}

// The backend's events of this frame; window size, focus and quit take effect here.
InputFrame Engine::pollInput() {
    InputFrame raw;
    if (inputSource_) inputSource_->poll(raw);
    if (raw.windowSize) screenSize_ = *raw.windowSize;
    if (raw.focus) setApplicationPaused(!*raw.focus);
    if (raw.quit) quit_ = true;
    return raw;
}

void Engine::render() {
    if (!renderBackend_) return;
    FrameDrawList list;
    buildDrawList(list);
    renderBackend_->render(list);
}

// A frame while the game is covered: real time, input (not routed to the UI), the picture.
void Engine::coveredFrame(double realDelta) {
    inFrame_ = true;
    time_.frameCount++;
    time_.realDeltaTime = static_cast<float>(realDelta);
    time_.realTime += realDelta;
    time_.unscaledDeltaTime = 0;
    time_.deltaTime = 0;

    stage("input");
    InputFrame raw = pollInput();
    raw.pointer.clear();
    raw.backKey = false;
    input_.beginFrame(raw);

    stage("render");
    render();
    inFrame_ = false;
    if (frameEndHook) frameEndHook(realDelta);
}

void Engine::runPendingStarts() {
    std::vector<Component*> batch;
    batch.swap(pendingStarts_);
    for (Component* c : batch) {
        c->startQueued_ = false;
        if (c->destroyed_ || c->started_) continue;
        if (!c->live_) continue; // re-queued when it is enabled again
        c->started_ = true;
        c->start();
    }
    // The buffer goes back for the next batch, unless a start queued more meanwhile: a scene
    // that starts thousands of components at once should not grow the list from nothing again.
    batch.clear();
    if (pendingStarts_.empty()) pendingStarts_.swap(batch);
}

void Engine::runPhysics() {
    const float fixed = time_.fixedDeltaTime;
    if (fixed <= 0 || time_.deltaTime <= 0) return;
    // Game time not yet covered by physics steps.
    double pending = time_.time - time_.fixedTime;
    int steps = 0;
    while (pending >= fixed - 1e-9 && steps < time_.maxPhysicsStepsPerFrame) {
        time_.inFixedStep = true;
        time_.fixedTime += fixed;
        forEachRunning(ListFixedUpdate, [](Component* c) { c->fixedUpdate(); });
        if (physics_) physics_->step(*this, fixed);
        if (physics2D_) physics2D_->step(*this, fixed);
        time_.inFixedStep = false;
        pending = time_.time - time_.fixedTime;
        ++steps;
    }
    // Past the cap the rest of the frame's game time is dropped for physics.
    if (pending >= fixed) time_.fixedTime = time_.time - std::fmod(pending, static_cast<double>(fixed));
}

// ---------------------------------------------------------------- lifecycle

void Engine::componentAttached(Component* c) {
    components_.push_back(c);
    joinLists(c);
    if (batchDepth_ > 0) return;
    SceneObject& o = c->object();
    if (!o.activeInHierarchy()) return;
    c->awoken_ = true;
    c->awake();
    if (c->enabled_ && !c->destroyed_ && !c->live_ && o.activeInHierarchy()) {
        becameLive(c);
        c->onEnable();
        if (!c->started_ && !c->startQueued_) {
            c->startQueued_ = true;
            pendingStarts_.push_back(c);
        }
    }
}

void Engine::enableComponent(Component* c) {
    if (batchDepth_ > 0 || c->live_ || !c->object().activeInHierarchy()) return;
    if (!c->awoken_) {
        c->awoken_ = true;
        c->awake();
    }
    if (!c->enabled_ || c->destroyed_) return;
    becameLive(c);
    c->onEnable();
    if (!c->started_ && !c->startQueued_) {
        c->startQueued_ = true;
        pendingStarts_.push_back(c);
    }
}

// Only a live component gets onDisable, which keeps it paired with onEnable. live_ is cleared
// first, so a nested call from the hook returns at once.
void Engine::disableComponent(Component* c) {
    if (!c->live_) return;
    c->live_ = false;
    c->onDisable();
}

void Engine::activateComponents(SceneObject* o) {
    auto& comps = o->components_;
    auto& pendingStarts = pendingStarts_;
    for (size_t i = 0; i < comps.size(); ++i) {
        Component* c = comps[i].get();
        if (c->destroyed_) continue;
        if (!c->awoken_) {
            c->awoken_ = true;
            c->awake();
        }
        if (!o->activeInHierarchy()) return;
        if (c->enabled_ && !c->live_ && !c->destroyed_) {
            becameLive(c);
            c->onEnable();
            if (!c->started_ && !c->startQueued_) {
                c->startQueued_ = true;
                pendingStarts.push_back(c);
            }
        }
    }
}

// Parents come before children. A child switched off itself is skipped with its whole subtree,
// which stays inactive whatever its parent does.
void Engine::activate(SceneObject* obj) {
    if (!obj->activeInHierarchy()) return;
    activateComponents(obj);
    for (size_t i = 0; i < obj->children_.size(); ++i) {
        SceneObject* ch = obj->children_[i];
        if (ch->activeSelf_) activate(ch);
    }
}

void Engine::deactivate(SceneObject* obj) {
    // The objects that go inactive are collected and their routines stopped in one walk (once an
    // object, a subtree of N objects running a routine each cost N squared).
    std::vector<SceneObject*> visited;
    visited.swap(deactivatedScratch_); // a hook that deactivates more gets a fresh one
    visited.clear();
    deactivateTree(obj, visited);
    if (!routines_->empty()) {
        std::sort(visited.begin(), visited.end());
        routines_->stopWhere(
            [&visited](const SceneObject& o, const Component&) { return std::binary_search(visited.begin(), visited.end(), &o); });
    }
    if (deactivatedScratch_.capacity() < visited.capacity()) deactivatedScratch_.swap(visited);
}

void Engine::deactivateTree(SceneObject* obj, std::vector<SceneObject*>& visited) {
    for (size_t i = 0; i < obj->components_.size(); ++i) {
        Component* c = obj->components_[i].get();
        if (c->live_) {
            c->live_ = false;
            c->onDisable();
        }
    }
    visited.push_back(obj);
    for (size_t i = 0; i < obj->children_.size(); ++i) {
        SceneObject* ch = obj->children_[i];
        if (ch->activeSelf_) deactivateTree(ch, visited);
    }
}

void Engine::stopRoutines(SceneObject* obj) { routines_->stopFor(obj); }

void Engine::beginBatch() { ++batchDepth_; }

// Only the outermost endBatch wakes anything; an unmatched call is ignored. The depth is already 0
// when the hooks run, so objects they create come alive immediately.
void Engine::endBatch() {
    if (batchDepth_ == 0) return;
    if (--batchDepth_ > 0) return;
    std::vector<SceneObject*> created;
    created.swap(batchRoots_);
    // batchRoots_ holds each object created in the batch, children included, so this needs no
    // recursion and wakes them in creation order.
    for (SceneObject* o : created) {
        if (o->destroyQueued_ || !o->activeInHierarchy()) continue;
        activateComponents(o);
    }
}

// A child joins its parent's scene, so one made under a kept object is kept too; without a parent
// the object becomes a root of the active scene.
SceneObject* Engine::createObject(const std::string& name, SceneObject* parent) {
    Scene& scene = parent ? parent->scene() : *active_;
    std::unique_ptr<SceneObject> obj(new SceneObject(*this, scene, name));
    SceneObject* raw = obj.get();
    objects_.push_back(std::move(obj));
    raw->parent_ = parent;
    if (parent) parent->children_.push_back(raw);
    else scene.roots_.push_back(raw);
    if (batchDepth_ > 0) batchRoots_.push_back(raw);
    return raw;
}

template <class T>
void Engine::queueDestroy(T* target, double delay, std::vector<T*>& queue) {
    if (!target || target->destroyQueued_) return;
    if (delay > 0) {
        Ref<T> ref(target);
        scheduler_->invoke(
            nullptr,
            [this, ref] {
                if (T* t = ref.get()) destroy(t);
            },
            delay, false, time_.time, time_.realTime);
        return;
    }
    target->destroyQueued_ = true;
    queue.push_back(target);
}

void Engine::destroy(SceneObject* obj, double delay) { queueDestroy(obj, delay, destroyQueue_); }

void Engine::destroy(Component* c, double delay) { queueDestroy(c, delay, componentDestroyQueue_); }

void Engine::collectSubtree(SceneObject* obj, std::vector<SceneObject*>& out) {
    out.push_back(obj);
    for (SceneObject* c : obj->children_)
        if (!c->released_) collectSubtree(c, out); // a released child waits to leave the list
}

size_t Engine::destroyNow(SceneObject* root) {
    // The subtree list reuses one buffer (a hook that tears down more gets a fresh one).
    std::vector<SceneObject*> all;
    all.swap(subtreeScratch_);
    all.clear();
    collectSubtree(root, all);
    struct GiveBack {
        std::vector<SceneObject*>& all;
        std::vector<SceneObject*>& scratch;
        ~GiveBack() { scratch.swap(all); }
    } giveBack{all, subtreeScratch_};
    for (SceneObject* o : all) {
        o->destroyQueued_ = true;
        for (auto& c : o->components_)
            if (c->live_) {
                c->live_ = false;
                c->onDisable();
            }
    }
    for (SceneObject* o : all)
        for (auto& c : o->components_)
            if (c->awoken_ && !c->destroyed_) c->onDestroy();
    // Their routines stop in stopTornDownRoutines, once for everything torn down together.
    size_t destroyed = 0;
    for (SceneObject* o : all) {
        for (auto& c : o->components_)
            if (!c->destroyed_) {
                c->destroyed_ = true;
                ++destroyed;
            }
    }
    // Release the whole subtree; the root leaves its parent's (or scene's) list in
    // detachReleased, once for every root torn down together, so tearing down N roots is linear.
    std::vector<SceneObject*>* from = root->parent_ ? &root->parent_->children_ : &root->scene_->roots_;
    if (detachFrom_.empty() || detachFrom_.back() != from) detachFrom_.push_back(from);
    for (SceneObject* o : all) releaseObject(o);
    return destroyed;
}

void Engine::stopTornDownRoutines() {
    routines_->stopWhere([](const SceneObject& o, const Component& c) { return o.released_ || c.destroyed_; });
}

void Engine::releaseObject(SceneObject* obj) {
    // Marked; the owning vectors are compacted in flushDestroyed.
    obj->released_ = true;
    obj->children_.clear();
    released_.push_back(obj);
}

void Engine::noteScreenElementToggle(SceneObject& obj, bool wasShown) {
    for (const ScreenElementToggle& t : screenToggles_)
        if (t.object == &obj) return;
    screenToggles_.push_back({Ref<SceneObject>(obj), wasShown});
}

void Engine::traceScreenElementToggles() {
    for (const ScreenElementToggle& t : screenToggles_) {
        const SceneObject* o = t.object.get();
        if (!o || o->isDestroyed()) continue;
        const bool shown = o->activeInHierarchy();
        if (shown != t.wasShown) trace().event(shown ? "shown" : "hidden").str("object", o->path());
    }
    screenToggles_.clear();
}

void Engine::detachReleased() {
    // Roots torn down together mostly share one list (repeats in a row are not even added).
    std::sort(detachFrom_.begin(), detachFrom_.end());
    detachFrom_.erase(std::unique(detachFrom_.begin(), detachFrom_.end()), detachFrom_.end());
    for (std::vector<SceneObject*>* list : detachFrom_) {
        std::vector<SceneObject*>& v = *list;
        size_t write = 0;
        for (size_t read = 0; read < v.size(); ++read) {
            prefetchAhead(v, read);
            if (!v[read]->released_) v[write++] = v[read];
        }
        v.resize(write);
    }
    detachFrom_.clear();
}

void Engine::flushDestroyed() {
    if (destroyQueue_.empty() && componentDestroyQueue_.empty()) return;
    // Everything destroyed now is collected by address, so the compaction below never has to
    // look inside the thousands of objects and components that stay.
    std::vector<Component*> gone;
    std::vector<SceneObject*> owners; // objects that lost a component and may survive
    gone.swap(goneScratch_);
    owners.swap(ownersScratch_);
    gone.clear();
    owners.clear();
    // Components first (their objects may survive).
    std::vector<Component*> comps;
    comps.swap(componentDestroyQueue_);
    for (Component* c : comps) {
        if (c->destroyed_) continue;
        if (c->live_) {
            c->live_ = false;
            c->onDisable();
        }
        if (c->awoken_) c->onDestroy();
        c->destroyed_ = true;
        gone.push_back(c);
        owners.push_back(&c->object());
    }
    std::vector<SceneObject*> objs;
    objs.swap(destroyQueue_);
    size_t leaving = gone.size();
    for (size_t i = 0; i < objs.size(); ++i) {
        prefetchAhead(objs, i);
        if (objs[i]->released_) continue; // already released with an ancestor
        leaving += destroyNow(objs[i]);
    }
    stopTornDownRoutines();
    detachReleased();
    // Compact the owners: by the addresses destroyed when they are few (the components that stay
    // are not looked at), by their flag in one walk when they are many (no sort).
    const bool many = leaving * 8 >= components_.size();
    if (many) {
        dropDestroyedComponents();
    } else {
        for (SceneObject* o : released_)
            for (auto& c : o->components_) gone.push_back(c.get());
        std::sort(gone.begin(), gone.end());
        auto isGone = [&gone](Component* c) { return std::binary_search(gone.begin(), gone.end(), c); };
        components_.erase(std::remove_if(components_.begin(), components_.end(), isGone), components_.end());
        uint8_t lists = 0;
        for (Component* c : gone) lists |= c->lists_;
        leaveLists(lists, isGone);
        leaveTypeLists(&gone, isGone);
        pendingStarts_.erase(std::remove_if(pendingStarts_.begin(), pendingStarts_.end(), isGone), pendingStarts_.end());
    }
    std::sort(owners.begin(), owners.end());
    owners.erase(std::unique(owners.begin(), owners.end()), owners.end());
    for (SceneObject* o : owners) {
        if (o->released_) continue; // released below with its components
        auto& v = o->components_;
        v.erase(std::remove_if(v.begin(), v.end(), [](const std::unique_ptr<Component>& c) { return c->destroyed_; }), v.end());
        o->kinds_ = 0;
        for (auto& c : v) o->kinds_ |= c->kinds_;
    }
    freeReleased();
    // Hand the buffers back for the next teardown (unless a hook queued more meanwhile).
    auto keep = [](auto& buffer, auto& home) {
        buffer.clear();
        if (home.empty() && buffer.capacity() > home.capacity()) home.swap(buffer);
    };
    keep(comps, componentDestroyQueue_);
    keep(objs, destroyQueue_);
    keep(gone, goneScratch_);
    keep(owners, ownersScratch_);
}

void Engine::freeReleased() {
    if (released_.empty()) return;
    if (released_.size() * 8 >= objects_.size()) {
        for (size_t i = 0; i < objects_.size(); ++i) {
            prefetchAhead(objects_, i);
            if (objects_[i]->released_) objects_[i].reset();
        }
    } else {
        std::sort(released_.begin(), released_.end());
        for (auto& obj : objects_)
            if (std::binary_search(released_.begin(), released_.end(), obj.get())) obj.reset();
    }
    objects_.erase(std::remove(objects_.begin(), objects_.end(), nullptr), objects_.end());
    released_.clear();
}

// Moves the whole tree that contains obj, since a child cannot outlive its root. Repeating the
// call for a kept tree changes nothing.
void Engine::keepAcrossScenes(SceneObject* obj) {
    if (!obj) return;
    SceneObject* root = obj;
    while (root->parent_) root = root->parent_;
    if (root->scene_ == kept_.get()) return;
    auto& roots = root->scene_->roots_;
    roots.erase(std::remove(roots.begin(), roots.end(), root), roots.end());
    kept_->roots_.push_back(root);
    std::vector<SceneObject*> all;
    collectSubtree(root, all);
    // Each object stores its own scene, so the root alone is not enough.
    for (SceneObject* o : all) o->scene_ = kept_.get();
}

// The active scene wins when both scenes have an object at the same path.
SceneObject* Engine::find(const std::string& path) const {
    if (SceneObject* o = active_->find(path)) return o;
    return kept_->find(path);
}

// ---------------------------------------------------------------- scenes

void Engine::addScene(const std::string& name, SceneBuilder builder) {
    for (auto& [n, b] : buildList_)
        if (n == name) {
            // Replaces the builder in place, so the scene keeps its build index.
            b = std::move(builder);
            return;
        }
    buildList_.emplace_back(name, std::move(builder));
}

int Engine::sceneIndex(const std::string& name) const {
    for (size_t i = 0; i < buildList_.size(); ++i)
        if (buildList_[i].first == name) return static_cast<int>(i);
    return -1;
}

// An index outside the list gives an empty name. The reference points into buildList_, so adding a
// scene can invalidate it.
const std::string& Engine::sceneName(int index) const {
    static const std::string none;
    if (index < 0 || index >= static_cast<int>(buildList_.size())) return none;
    return buildList_[static_cast<size_t>(index)].first;
}

// Records the request for the next scene switch stage; a later request before then replaces it. An
// unknown name is logged and leaves an earlier request standing.
void Engine::loadScene(const std::string& name) {
    if (sceneIndex(name) < 0) {
        logError("loadScene: no scene named \"" + name + "\" in the build list");
        return;
    }
    pendingScene_ = name;
}

void Engine::loadScene(int buildIndex) {
    const std::string& name = sceneName(buildIndex);
    if (name.empty()) {
        logError("loadScene: no scene with build index " + std::to_string(buildIndex));
        return;
    }
    pendingScene_ = name;
}

std::shared_ptr<AsyncOperation> Engine::loadSceneAsync(const std::string& name) {
    auto op = std::make_shared<AsyncOperation>();
    op->scene = name;
    if (sceneIndex(name) < 0) {
        logError("loadSceneAsync: no scene named \"" + name + "\" in the build list");
        // Marked done so that a caller waiting for completion does not wait forever, although no
        // scene was loaded.
        op->done_ = true;
        return op;
    }
    asyncLoads_.push_back(op);
    return op;
}

// Frees the old scene's objects before it returns, so the caller must not be running inside one of
// them.
void Engine::loadSceneNow(const std::string& name) { switchScene(name); }

void Engine::switchScene(const std::string& name) {
    const int index = sceneIndex(name);
    if (index < 0) {
        logError("no scene named \"" + name + "\"");
        return;
    }
    // Tear down the old scene (kept objects stay). The roots are walked from a copy, in case a
    // hook adds or moves one; the copy and the scene's list keep their buffers from one switch
    // to the next (a fresh one each time has the allocator hand memory back and fault it in again).
    std::vector<SceneObject*> roots;
    roots.swap(switchRoots_);
    roots.assign(active_->roots_.begin(), active_->roots_.end());
    for (SceneObject* r : roots)
        if (r->scene_ == active_.get() && !r->released_) destroyNow(r);
    stopTornDownRoutines();
    detachReleased();
    if (physics_) physics_->sceneUnloading(*active_);
    if (physics2D_) physics2D_->sceneUnloading(*active_);
    // Everything torn down leaves the lists and queues before it is freed.
    dropDestroyedComponents();
    auto isDestroyed = [](Component* c) { return c->destroyed_; };
    componentDestroyQueue_.erase(std::remove_if(componentDestroyQueue_.begin(), componentDestroyQueue_.end(), isDestroyed),
                                 componentDestroyQueue_.end());
    destroyQueue_.erase(std::remove_if(destroyQueue_.begin(), destroyQueue_.end(), [](SceneObject* o) { return o->released_; }),
                        destroyQueue_.end());
    freeReleased();
    roots.clear();
    if (switchRoots_.empty()) switchRoots_.swap(roots);

    auto next = std::make_unique<Scene>(name, index);
    next->roots_.swap(active_->roots_); // the new scene takes the old list's buffer, emptied
    next->roots_.clear();
    active_ = std::move(next);
    trace().event("scene_load").str("name", name).integer("index", index);
    beginBatch();
    buildList_[static_cast<size_t>(index)].second(*this);
    endBatch();
    if (renderBackend_) renderBackend_->preload(scenePreload());
}

RenderPreload Engine::scenePreload() const {
    RenderPreload p;
    p.uiScale = ui_->scale();
    for (Component* c : components_) {
        if (c->destroyed_) continue;
        if (c->kinds_ & KindText) {
            const auto* t = static_cast<const Text*>(c);
            UiDrawItem it;
            it.kind = UiDrawItem::Kind::Text;
            it.text = t->text;
            it.fontSize = t->fontSize;
            it.align = t->alignment;
            if (const auto* rt = c->object().getComponent<RectTransform>()) {
                const Vec4 r = rt->canvasRect();
                it.w = r.z;
                it.h = r.w;
            }
            if (!it.text.empty()) p.texts.push_back(std::move(it));
            if (std::find(p.fontSizes.begin(), p.fontSizes.end(), t->fontSize) == p.fontSizes.end()) p.fontSizes.push_back(t->fontSize);
        }
        if (c->kinds_ & KindImage)
            if (const auto* img = static_cast<const Image*>(c); !img->sprite.empty()) p.sprites.push_back(img->sprite);
        if (c->kinds_ & KindMeshRenderer)
            if (const auto* m = static_cast<const MeshRenderer*>(c); !m->material.texture.empty())
                p.textures.push_back(m->material.texture);
    }
    for (std::vector<std::string>* names : {&p.sprites, &p.textures}) {
        std::sort(names->begin(), names->end());
        names->erase(std::unique(names->begin(), names->end()), names->end());
    }
    return p;
}

// Null is accepted by the frame loop: fixedUpdate still runs, but no world is stepped.
void Engine::setPhysicsSystem(std::unique_ptr<PhysicsSystem> p) { physics_ = std::move(p); }

// ---------------------------------------------------------------- draw list

void Engine::buildDrawList(FrameDrawList& out) {
    out.width = static_cast<int>(screenSize_.x);
    out.height = static_cast<int>(screenSize_.y);
    out.fog = active_->fog;
    out.sky = active_->sky;
    out.light = active_->light;
    out.pictures = pictures_.get();
    std::vector<Camera*> cams;
    for (Component* c : liveOf(ListCamera))
        if (c->live_ && !c->destroyed_) cams.push_back(static_cast<Camera*>(c));
    std::stable_sort(cams.begin(), cams.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
    // The UI first: a camera drawing into a render texture is only worth drawing while an image
    // on screen shows that texture (a lens view hidden between shots costs nothing).
    out.uiScale = ui_->scale();
    ui_->buildDrawList(out.ui);
    auto textureShown = [&out](const std::string& name) {
        return std::any_of(out.ui.begin(), out.ui.end(), [&name](const UiDrawItem& u) { return u.renderTexture == name; });
    };
    std::vector<std::pair<const Camera*, int>> drawn;
    for (Camera* cam : cams) {
        if (!cam->renderTexture.empty() && !textureShown(cam->renderTexture)) continue;
        drawn.emplace_back(cam, static_cast<int>(out.cameras.size()));
        CameraView v;
        const float aspect = cam->renderTexture.empty()
                                 ? (screenSize_.y > 0 ? screenSize_.x / screenSize_.y : 16.0f / 9.0f)
                                 : static_cast<float>(cam->textureWidth) / static_cast<float>(std::max(1, cam->textureHeight));
        v.view = cam->viewMatrix();
        v.projection = cam->projectionMatrix(aspect);
        v.position = cam->object().position();
        v.fieldOfView = cam->fieldOfView;
        v.nearClip = cam->nearClip;
        v.farClip = cam->farClip;
        v.depth = cam->depth;
        v.clear = cam->clearMode;
        v.background = cam->background;
        v.renderTexture = cam->renderTexture;
        v.textureWidth = cam->textureWidth;
        v.textureHeight = cam->textureHeight;
        v.tint = cam->tint;
        const Vec3 camPos = v.position;
        const Vec3 camFwd = cam->object().forward();
        for (Component* c : liveOf(ListMeshRenderer)) {
            if (!c->live_ || c->destroyed_) continue;
            const MeshRenderer* m = static_cast<const MeshRenderer*>(c);
            const SceneObject& o = m->object();
            if (!(cam->cullingMask & (1u << (o.layer() & 31)))) continue;
            DrawItem item;
            item.mesh = m->mesh;
            item.model = o.localToWorld();
            item.material = m->material;
            const Vec3 p = Vec3(item.model[3]);
            item.viewDepth = glm::dot(p - camPos, camFwd);
            if (item.viewDepth < -2.0f * std::max(1.0f, glm::length(Vec3(item.model[0])) + glm::length(Vec3(item.model[1])) +
                                                            glm::length(Vec3(item.model[2]))))
                continue; // well behind the camera
            if (m->material.transparent) v.transparent.push_back(std::move(item));
            else v.opaque.push_back(std::move(item));
        }
        std::sort(v.transparent.begin(), v.transparent.end(),
                  [](const DrawItem& a, const DrawItem& b) { return a.viewDepth > b.viewDepth; });
        out.cameras.push_back(std::move(v));
    }
    buildShadowCasters(cams, out);
    for (Component* c : liveOf(ListAfterRenderHook)) {
        auto* h = static_cast<AfterRenderHook*>(c);
        if (!c->live_ || c->destroyed_ || !h->draw) continue;
        int index = -1;
        for (const auto& [cam, i] : drawn)
            if (&cam->object() == &h->object()) index = i;
        h->draw(out.afterRender, index);
    }
    if (overlayHook) overlayHook(out);
}

void Engine::buildShadowCasters(const std::vector<Camera*>& cams, FrameDrawList& out) {
    if (!out.light.shadows) return;
    const Camera* source = nullptr;
    for (const Camera* cam : cams)
        if (cam->renderTexture.empty() && (cam->clearMode == ClearMode::Skybox || cam->clearMode == ClearMode::SolidColor)) {
            source = cam;
            break;
        }
    if (!source) return;
    for (Component* c : liveOf(ListMeshRenderer)) {
        if (!c->live_ || c->destroyed_) continue;
        const MeshRenderer* m = static_cast<const MeshRenderer*>(c);
        const Material& mat = m->material;
        if (!mat.castShadows || !mat.lit || mat.transparent || mat.color.a <= 0) continue;
        const SceneObject& o = m->object();
        if (!(source->cullingMask & (1u << (o.layer() & 31)))) continue;
        DrawItem item;
        item.mesh = m->mesh;
        item.model = o.localToWorld();
        item.material = mat;
        out.shadowCasters.push_back(std::move(item));
    }
}

} // namespace ls
