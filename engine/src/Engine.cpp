#include <ls/Audio.h>
#include <ls/Engine.h>
#include <ls/Log.h>
#include <ls/Physics.h>
#include <ls/Preferences.h>
#include <ls/Render.h>
#include <ls/Scheduler.h>
#include <ls/Trace.h>
#include <ls/UI.h>

#include <algorithm>
#include <cmath>

namespace ls {

namespace {
Engine* g_current = nullptr;
}

Engine* Engine::current() { return g_current; }

Engine::Engine()
    : tweens_(std::make_unique<TweenManager>()),
      scheduler_(std::make_unique<Scheduler>()),
      routines_(std::make_unique<RoutineRunner>()),
      ui_(std::make_unique<UiSystem>(*this)),
      audio_(std::make_unique<AudioSystem>(*this)),
      kept_(std::make_unique<Scene>("KeepAcrossScenes", -1)) {
    active_ = std::make_unique<Scene>("Untitled", -1);
    physics_ = makeBulletPhysicsSystem();
    previousCurrent_ = g_current;
    g_current = this;
}

Engine::~Engine() {
    if (g_current == this) g_current = previousCurrent_;
    shutdown();
}

void Engine::shutdown() {
    // Tear down every object with its hooks, then the systems.
    routines_->clear();
    scheduler_->clear();
    std::vector<SceneObject*> roots;
    for (SceneObject* r : active_->roots_) roots.push_back(r);
    for (SceneObject* r : kept_->roots_) roots.push_back(r);
    for (SceneObject* r : roots) destroyNow(r);
    if (physics_) {
        physics_->sceneUnloading(*active_);
        physics_->sceneUnloading(*kept_);
    }
    tweens_->stopAll();
    objects_.clear();
    components_.clear();
    liveComponents_.clear();
    liveDirty_ = true;
    pendingStarts_.clear();
    destroyQueue_.clear();
    componentDestroyQueue_.clear();
    released_.clear();
}

PreferenceStore& Engine::prefs() {
    if (!prefs_) {
        ownPrefs_ = makeMemoryPreferences();
        prefs_ = ownPrefs_.get();
    }
    return *prefs_;
}

void Engine::setAudioDevice(AudioDevice* device) { audio_->setDevice(device); }

std::string Engine::contentPath(const std::string& relative) const {
    if (contentRoot_.empty()) return relative;
    return contentRoot_ + "/" + relative;
}

void Engine::setApplicationPaused(bool paused) {
    if (paused == appPaused_) return;
    appPaused_ = paused;
    trace().event("app_pause").flag("paused", paused);
    for (size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i];
        if (!c->destroyed_ && c->live_) c->onApplicationPause(paused);
    }
}

// ---------------------------------------------------------------- frame

// Calls f on every running component (live and started) in creation order, as a walk over all
// components would, but visiting only the ones that were live when the walk began: inactive
// level roots and hidden pages cost nothing per frame. If a component becomes live during the
// walk, the rest of the walk goes over every component from the one just visited, so a
// component enabled by an earlier one this frame is still reached in order.
template <class F>
void Engine::forEachRunning(F f) {
    if (liveDirty_) {
        liveComponents_.clear();
        for (Component* c : components_)
            if (c->live_) liveComponents_.push_back(c);
        liveDirty_ = false;
    }
    const size_t total = components_.size();
    for (size_t i = 0; i < liveComponents_.size(); ++i) {
        Component* c = liveComponents_[i];
        if (c->live_ && c->started_ && !c->destroyed_) f(c);
        if (!liveDirty_) continue;
        // The set changed under the walk: finish it over the whole list, after c.
        size_t at = static_cast<size_t>(std::find(components_.begin(), components_.end(), c) - components_.begin());
        for (size_t j = at + 1; j < total; ++j) {
            Component* d = components_[j];
            if (d->live_ && d->started_ && !d->destroyed_) f(d);
        }
        return;
    }
}

void Engine::frame(double realDelta) {
    inFrame_ = true;
    if (realDelta < 0) realDelta = 0;
    time_.frameCount++;
    time_.realDeltaTime = static_cast<float>(realDelta);
    time_.realTime += realDelta;
    time_.unscaledDeltaTime = static_cast<float>(std::min<double>(realDelta, time_.maximumDeltaTime));
    time_.unscaledTime += time_.unscaledDeltaTime;
    time_.deltaTime = time_.unscaledDeltaTime * time_.timeScale();
    time_.time += time_.deltaTime;

    stage("input");
    InputFrame raw;
    if (inputSource_) inputSource_->poll(raw);
    if (raw.windowSize) screenSize_ = *raw.windowSize;
    if (raw.focus) setApplicationPaused(!*raw.focus);
    if (raw.quit) quit_ = true;
    input_.beginFrame(raw);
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
    forEachRunning([](Component* c) { c->update(); });

    stage("scheduled");
    scheduler_->run(time_.time, time_.realTime);
    routines_->run(time_.time, time_.realTime, time_.frameCount);

    stage("tweens");
    tweens_->advance(time_.deltaTime, time_.unscaledDeltaTime);

    stage("lateUpdate");
    forEachRunning([](Component* c) { c->lateUpdate(); });
    audio_->update(realDelta);

    stage("render");
    if (renderBackend_) {
        FrameDrawList list;
        buildDrawList(list);
        renderBackend_->render(list);
    }

    stage("endOfFrame");
    flushDestroyed();
    inFrame_ = false;
}

void Engine::runPendingStarts() {
    std::vector<Component*> batch;
    batch.swap(pendingStarts_);
    for (Component* c : batch) {
        c->startQueued_ = false;
        if (c->destroyed_ || c->started_) continue;
        if (!c->live_) continue;  // re-queued when it is enabled again
        c->started_ = true;
        c->start();
    }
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
        forEachRunning([](Component* c) { c->fixedUpdate(); });
        if (physics_) physics_->step(*this, fixed);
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
    if (batchDepth_ > 0) return;
    SceneObject& o = c->object();
    if (!o.activeInHierarchy()) return;
    c->awoken_ = true;
    c->awake();
    if (c->enabled_ && !c->destroyed_ && !c->live_ && o.activeInHierarchy()) {
        c->live_ = true;
        liveDirty_ = true;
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
    c->live_ = true;
        liveDirty_ = true;
    c->onEnable();
    if (!c->started_ && !c->startQueued_) {
        c->startQueued_ = true;
        pendingStarts_.push_back(c);
    }
}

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
            c->live_ = true;
        liveDirty_ = true;
            c->onEnable();
            if (!c->started_ && !c->startQueued_) {
                c->startQueued_ = true;
                pendingStarts.push_back(c);
            }
        }
    }
}

void Engine::activate(SceneObject* obj) {
    if (!obj->activeInHierarchy()) return;
    activateComponents(obj);
    for (size_t i = 0; i < obj->children_.size(); ++i) {
        SceneObject* ch = obj->children_[i];
        if (ch->activeSelf_) activate(ch);
    }
}

void Engine::deactivate(SceneObject* obj) {
    for (size_t i = 0; i < obj->components_.size(); ++i) {
        Component* c = obj->components_[i].get();
        if (c->live_) {
            c->live_ = false;
            c->onDisable();
        }
    }
    routines_->stopFor(obj);
    for (size_t i = 0; i < obj->children_.size(); ++i) {
        SceneObject* ch = obj->children_[i];
        if (ch->activeSelf_) deactivate(ch);
    }
}

void Engine::stopRoutines(SceneObject* obj) { routines_->stopFor(obj); }

void Engine::beginBatch() { ++batchDepth_; }

void Engine::endBatch() {
    if (batchDepth_ == 0) return;
    if (--batchDepth_ > 0) return;
    std::vector<SceneObject*> created;
    created.swap(batchRoots_);
    for (SceneObject* o : created) {
        if (o->destroyQueued_ || !o->activeInHierarchy()) continue;
        activateComponents(o);
    }
}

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

void Engine::destroy(SceneObject* obj, double delay) {
    if (!obj || obj->destroyQueued_) return;
    if (delay > 0) {
        Ref<SceneObject> ref(obj);
        scheduler_->invoke(nullptr, [this, ref] {
            if (SceneObject* o = ref.get()) destroy(o);
        }, delay, false, time_.time, time_.realTime);
        return;
    }
    obj->destroyQueued_ = true;
    destroyQueue_.push_back(obj);
}

void Engine::destroy(Component* c, double delay) {
    if (!c || c->destroyQueued_) return;
    if (delay > 0) {
        Ref<Component> ref(c);
        scheduler_->invoke(nullptr, [this, ref] {
            if (Component* x = ref.get()) destroy(x);
        }, delay, false, time_.time, time_.realTime);
        return;
    }
    c->destroyQueued_ = true;
    componentDestroyQueue_.push_back(c);
}

void Engine::collectSubtree(SceneObject* obj, std::vector<SceneObject*>& out) {
    out.push_back(obj);
    for (SceneObject* c : obj->children_) collectSubtree(c, out);
}

void Engine::destroyNow(SceneObject* root) {
    std::vector<SceneObject*> all;
    collectSubtree(root, all);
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
    for (SceneObject* o : all) {
        routines_->stopFor(o);
        for (auto& c : o->components_) c->destroyed_ = true;
    }
    // Detach the root, then release the whole subtree.
    auto& list = root->parent_ ? root->parent_->children_ : root->scene_->roots_;
    list.erase(std::remove(list.begin(), list.end(), root), list.end());
    root->parent_ = nullptr;
    for (SceneObject* o : all) releaseObject(o);
}

void Engine::releaseObject(SceneObject* obj) {
    // Marked; the owning vectors are compacted in flushDestroyed.
    obj->scene_ = nullptr;
    obj->children_.clear();
    released_.push_back(obj);
}

void Engine::flushDestroyed() {
    if (destroyQueue_.empty() && componentDestroyQueue_.empty()) return;
    // Everything destroyed now is collected by address, so the compaction below never has to
    // look inside the thousands of objects and components that stay.
    std::vector<Component*> gone;
    std::vector<SceneObject*> owners;  // objects that lost a component and may survive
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
        routines_->stopFor(c);
        gone.push_back(c);
        owners.push_back(&c->object());
    }
    std::vector<SceneObject*> objs;
    objs.swap(destroyQueue_);
    for (SceneObject* o : objs) {
        if (!o->scene_) continue;  // already released with an ancestor
        destroyNow(o);
    }
    for (SceneObject* o : released_)
        for (auto& c : o->components_) gone.push_back(c.get());
    // Compact the owners.
    std::sort(gone.begin(), gone.end());
    components_.erase(std::remove_if(components_.begin(), components_.end(),
                                     [&gone](Component* c) { return std::binary_search(gone.begin(), gone.end(), c); }),
                      components_.end());
    liveDirty_ = true;
    pendingStarts_.erase(std::remove_if(pendingStarts_.begin(), pendingStarts_.end(),
                                        [&gone](Component* c) { return std::binary_search(gone.begin(), gone.end(), c); }),
                         pendingStarts_.end());
    std::sort(owners.begin(), owners.end());
    owners.erase(std::unique(owners.begin(), owners.end()), owners.end());
    for (SceneObject* o : owners) {
        if (!o->scene_) continue;  // released below with its components
        auto& v = o->components_;
        v.erase(std::remove_if(v.begin(), v.end(), [](const std::unique_ptr<Component>& c) { return c->destroyed_; }), v.end());
    }
    if (!released_.empty()) {
        std::sort(released_.begin(), released_.end());
        for (auto& obj : objects_)
            if (std::binary_search(released_.begin(), released_.end(), obj.get())) obj.reset();
        objects_.erase(std::remove(objects_.begin(), objects_.end(), nullptr), objects_.end());
        released_.clear();
    }
}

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
    for (SceneObject* o : all) o->scene_ = kept_.get();
}

SceneObject* Engine::find(const std::string& path) const {
    if (SceneObject* o = active_->find(path)) return o;
    return kept_->find(path);
}

// ---------------------------------------------------------------- scenes

void Engine::addScene(const std::string& name, SceneBuilder builder) {
    for (auto& [n, b] : buildList_)
        if (n == name) {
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

const std::string& Engine::sceneName(int index) const {
    static const std::string none;
    if (index < 0 || index >= static_cast<int>(buildList_.size())) return none;
    return buildList_[static_cast<size_t>(index)].first;
}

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
        op->done_ = true;
        return op;
    }
    asyncLoads_.push_back(op);
    return op;
}

void Engine::loadSceneNow(const std::string& name) { switchScene(name); }

void Engine::switchScene(const std::string& name) {
    const int index = sceneIndex(name);
    if (index < 0) {
        logError("no scene named \"" + name + "\"");
        return;
    }
    // Tear down the old scene (kept objects stay).
    std::vector<SceneObject*> roots = active_->roots_;
    for (SceneObject* r : roots)
        if (r->scene_ == active_.get()) destroyNow(r);
    if (physics_) physics_->sceneUnloading(*active_);
    components_.erase(std::remove_if(components_.begin(), components_.end(), [](Component* c) { return c->destroyed_; }),
                      components_.end());
    liveDirty_ = true;
    pendingStarts_.erase(std::remove_if(pendingStarts_.begin(), pendingStarts_.end(), [](Component* c) { return c->destroyed_; }),
                         pendingStarts_.end());
    for (auto& obj : objects_)
        if (!obj->scene_) obj.reset();
    objects_.erase(std::remove(objects_.begin(), objects_.end(), nullptr), objects_.end());
    released_.clear();
    destroyQueue_.erase(std::remove_if(destroyQueue_.begin(), destroyQueue_.end(), [this](SceneObject* o) {
        for (auto& obj : objects_)
            if (obj.get() == o) return false;
        return true;
    }), destroyQueue_.end());
    componentDestroyQueue_.erase(std::remove_if(componentDestroyQueue_.begin(), componentDestroyQueue_.end(), [this](Component* c) {
        return std::find(components_.begin(), components_.end(), c) == components_.end();
    }), componentDestroyQueue_.end());

    active_ = std::make_unique<Scene>(name, index);
    trace().event("scene_load").str("name", name).integer("index", index);
    beginBatch();
    buildList_[static_cast<size_t>(index)].second(*this);
    endBatch();
}

void Engine::setPhysicsSystem(std::unique_ptr<PhysicsSystem> p) { physics_ = std::move(p); }

// ---------------------------------------------------------------- draw list

void Engine::buildDrawList(FrameDrawList& out) {
    out.width = static_cast<int>(screenSize_.x);
    out.height = static_cast<int>(screenSize_.y);
    out.fog = active_->fog;
    out.sky = active_->sky;
    out.light = active_->light;
    std::vector<Camera*> cams;
    std::vector<MeshRenderer*> meshes;
    std::vector<AfterRenderHook*> hooks;
    for (Component* c : components_) {
        if (!c->live_ || c->destroyed_) continue;
        if (auto* m = dynamic_cast<MeshRenderer*>(c)) meshes.push_back(m);
        else if (auto* cam = dynamic_cast<Camera*>(c)) cams.push_back(cam);
        else if (auto* h = dynamic_cast<AfterRenderHook*>(c)) hooks.push_back(h);
    }
    std::stable_sort(cams.begin(), cams.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
    // The UI first: a camera drawing into a render texture is only worth drawing while an image
    // on screen shows that texture (a lens view hidden between shots costs nothing).
    out.uiScale = ui_->scale();
    ui_->buildDrawList(out.ui);
    auto textureShown = [&out](const std::string& name) {
        return std::any_of(out.ui.begin(), out.ui.end(), [&name](const UiDrawItem& u) { return u.renderTexture == name; });
    };
    for (Camera* cam : cams) {
        if (!cam->renderTexture.empty() && !textureShown(cam->renderTexture)) continue;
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
        for (MeshRenderer* m : meshes) {
            const SceneObject& o = m->object();
            if (!(cam->cullingMask & (1u << (o.layer() & 31)))) continue;
            DrawItem item;
            item.mesh = m->mesh;
            item.model = o.localToWorld();
            item.material = m->material;
            const Vec3 p = Vec3(item.model[3]);
            item.viewDepth = glm::dot(p - camPos, camFwd);
            if (item.viewDepth < -2.0f * std::max(1.0f, glm::length(Vec3(item.model[0])) + glm::length(Vec3(item.model[1])) + glm::length(Vec3(item.model[2]))))
                continue;  // well behind the camera
            if (m->material.transparent) v.transparent.push_back(std::move(item));
            else v.opaque.push_back(std::move(item));
        }
        std::sort(v.transparent.begin(), v.transparent.end(), [](const DrawItem& a, const DrawItem& b) { return a.viewDepth > b.viewDepth; });
        out.cameras.push_back(std::move(v));
    }
    buildShadowCasters(cams, meshes, out);
    for (AfterRenderHook* h : hooks)
        if (h->draw) h->draw(out.afterRender);
    if (overlayHook) overlayHook(out);
}

void Engine::buildShadowCasters(const std::vector<Camera*>& cams, const std::vector<MeshRenderer*>& meshes,
                                FrameDrawList& out) {
    if (!out.light.shadows) return;
    const Camera* source = nullptr;
    for (const Camera* cam : cams)
        if (cam->renderTexture.empty() && (cam->clearMode == ClearMode::Skybox || cam->clearMode == ClearMode::SolidColor)) {
            source = cam;
            break;
        }
    if (!source) return;
    for (const MeshRenderer* m : meshes) {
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
