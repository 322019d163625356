#include <ls/Engine.h>
#include <ls/Log.h>
#include <ls/SceneObject.h>
#include <ls/TypeRegistry.h>
#include <ls/UI.h>

#include <algorithm>
#include <mutex>
#include <unordered_set>

namespace ls {

namespace {
// Tags are a handful of names shared by many objects: each is kept once, for the program's life.
const std::string& internTag(std::string tag) {
    static std::mutex lock;
    static std::unordered_set<std::string> tags;
    std::lock_guard<std::mutex> hold(lock);
    return *tags.insert(std::move(tag)).first;
}
const std::string& untagged() {
    static const std::string& t = internTag("Untagged");
    return t;
}
} // namespace

SceneObject::SceneObject(Engine& engine, Scene& scene, std::string name)
    : engine_(&engine), scene_(&scene), name_(std::move(name)), tag_(&untagged()) {}

void SceneObject::setTag(std::string t) { tag_ = &internTag(std::move(t)); }

// A teardown or a frame over thousands of objects reads each one whole: keep it in four cache lines.
static_assert(sizeof(SceneObject) <= 256, "a scene object outgrew four cache lines");

SceneObject::~SceneObject() = default;

std::string SceneObject::path() const {
    std::string p = "/" + name_;
    for (SceneObject* a = parent_; a; a = a->parent_) p = "/" + a->name_ + p;
    return p;
}

bool SceneObject::activeInHierarchy() const {
    for (const SceneObject* o = this; o; o = o->parent_)
        if (!o->activeSelf_) return false;
    return true;
}

void SceneObject::setActive(bool active) {
    if (activeSelf_ == active) return;
    const bool parentActive = !parent_ || parent_->activeInHierarchy();
    activeSelf_ = active;
    if (!parentActive || engine_->inBatch()) return;
    // A screen element that appears or goes away is something the player notices.
    if (getComponent<RectTransform>()) engine_->noteScreenElementToggle(*this, !active);
    if (active) engine_->activate(this);
    else engine_->deactivate(this);
}

int SceneObject::siblingIndex() const {
    const auto& list = parent_ ? parent_->children_ : scene_->roots_;
    auto it = std::find(list.begin(), list.end(), this);
    return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

// Walks down one path part at a time. Empty parts are skipped, so "A//B" equals "A/B" and an empty
// path returns this object. Only the first live child with a matching name is followed; there is
// no going back to a same-named sibling.
SceneObject* SceneObject::find(const std::string& relativePath) const {
    const SceneObject* cur = this;
    size_t pos = 0;
    while (pos <= relativePath.size()) {
        size_t slash = relativePath.find('/', pos);
        const std::string part = relativePath.substr(pos, slash == std::string::npos ? std::string::npos : slash - pos);
        if (!part.empty()) {
            const SceneObject* next = nullptr;
            for (SceneObject* c : cur->children_)
                if (c->name_ == part && !c->destroyQueued_) {
                    next = c;
                    break;
                }
            if (!next) return nullptr;
            cur = next;
        }
        if (slash == std::string::npos) break;
        pos = slash + 1;
    }
    return const_cast<SceneObject*>(cur);
}

void SceneObject::setParent(SceneObject* parent, bool worldStays) {
    if (parent == parent_ || parent == this) return;
    // Walking up from the new parent finds a cycle before any link is changed; a cycle would make
    // the parent walks endless.
    for (SceneObject* a = parent; a; a = a->parent_)
        if (a == this) {
            logError("cannot parent " + path() + " under its own descendant");
            return;
        }
    // The old state and world pose must be read before relinking, since these getters walk through
    // parent_.
    const bool wasActive = activeInHierarchy();
    const Vec3 wp = position();
    const Quat wr = rotation();
    const Vec3 ws = lossyScale();

    // Taken before scene_ can change below, so a root is removed from the list of the scene it is
    // leaving.
    auto& oldList = parent_ ? parent_->children_ : scene_->roots_;
    oldList.erase(std::remove(oldList.begin(), oldList.end(), this), oldList.end());
    parent_ = parent;
    if (parent) {
        parent->children_.push_back(this);
        if (parent->scene_ != scene_) {
            // The whole subtree moves to the parent's scene, because each object holds its own
            // scene pointer.
            std::vector<SceneObject*> stack{this};
            while (!stack.empty()) {
                SceneObject* o = stack.back();
                stack.pop_back();
                o->scene_ = parent->scene_;
                for (auto* c : o->children_) stack.push_back(c);
            }
        }
    } else {
        scene_->roots_.push_back(this);
    }
    // The cached matrices still reflect the old parent, and the world setters below read through
    // the new one.
    markDirty();
    if (worldStays) {
        setPosition(wp);
        setRotation(wr);
        const Vec3 ps = parent ? parent->lossyScale() : Vec3(1);
        // Divides out the parent's scale per axis: world scale 6 under a parent of 2 gives local
        // 3. On an axis where the parent's scale is zero the world value is kept, which avoids
        // dividing by zero.
        setLocalScale(Vec3(ps.x != 0 ? ws.x / ps.x : ws.x, ps.y != 0 ? ws.y / ps.y : ws.y, ps.z != 0 ? ws.z / ps.z : ws.z));
    }
    // The object's own flag is unchanged, but the new ancestors may differ in activity, so the
    // effective state is compared before and after.
    const bool nowActive = activeInHierarchy();
    if (wasActive != nowActive && !engine_->inBatch()) {
        if (nowActive) engine_->activate(this);
        else engine_->deactivate(this);
    }
}

// The descendants' versions rise too, so comparing a saved poseVersion also reveals a move of an
// ancestor.
void SceneObject::markDirty() {
    worldDirty_ = true;
    ++poseVersion_;
    for (SceneObject* c : children_) c->markDirty();
}

uint64_t SceneObject::poseVersion() const { return poseVersion_; }

void SceneObject::updateWorld() const {
    if (!worldDirty_) return;
    Mat4 local = glm::translate(Mat4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) * glm::scale(Mat4(1.0f), localScale_);
    // Asking the parent for its matrix first refreshes any stale ancestors on the way up.
    world_ = parent_ ? parent_->localToWorld() * local : local;
    worldDirty_ = false;
}

const Mat4& SceneObject::localToWorld() const {
    updateWorld();
    return world_;
}

Mat4 SceneObject::worldToLocal() const { return glm::inverse(localToWorld()); }

void SceneObject::setLocalPosition(const Vec3& p) {
    localPosition_ = p;
    markDirty();
}
void SceneObject::setLocalRotation(const Quat& q) {
    // Unit length is needed because the matrix conversion and the rotation chain treat the
    // quaternion as a pure rotation.
    localRotation_ = glm::normalize(q);
    markDirty();
}
void SceneObject::setLocalScale(const Vec3& s) {
    localScale_ = s;
    markDirty();
}

Vec3 SceneObject::position() const { return Vec3(localToWorld()[3]); }

// Multiplies the local rotations up the chain instead of extracting them from the world matrix, so
// scale cannot distort the result.
Quat SceneObject::rotation() const {
    Quat q = localRotation_;
    for (SceneObject* a = parent_; a; a = a->parent_) q = a->localRotation_ * q;
    return glm::normalize(q);
}

// A per-axis product that ignores rotation: local (3, 1, 1) under (2, 1, 1) gives (6, 1, 1). Under
// rotated, unevenly scaled parents it is only an approximation.
Vec3 SceneObject::lossyScale() const {
    Vec3 s = localScale_;
    for (SceneObject* a = parent_; a; a = a->parent_) s *= a->localScale_;
    return s;
}

void SceneObject::setPosition(const Vec3& p) {
    if (!parent_) setLocalPosition(p);
    else setLocalPosition(Vec3(parent_->worldToLocal() * Vec4(p, 1)));
}

void SceneObject::setRotation(const Quat& q) {
    // Removes the parent's world rotation, so that parent rotation times local rotation gives q
    // again.
    if (!parent_) setLocalRotation(q);
    else setLocalRotation(glm::inverse(parent_->rotation()) * q);
}

Vec3 SceneObject::transformPoint(const Vec3& local) const { return Vec3(localToWorld() * Vec4(local, 1)); }
Vec3 SceneObject::inverseTransformPoint(const Vec3& world) const { return Vec3(worldToLocal() * Vec4(world, 1)); }
Vec3 SceneObject::transformDirection(const Vec3& local) const { return rotation() * local; }

void SceneObject::lookAt(const Vec3& target, const Vec3& worldUp) {
    Vec3 f = target - position();
    if (glm::length(f) < 1e-6f) return;
    f = glm::normalize(f);
    Vec3 r = glm::cross(worldUp, f);
    if (glm::length(r) < 1e-6f) r = glm::cross(Vec3(0, 0, 1), f);
    if (glm::length(r) < 1e-6f) r = Vec3(1, 0, 0);
    r = glm::normalize(r);
    const Vec3 u = glm::cross(f, r);
    glm::mat3 m(r, u, f); // columns: x, y, z axes of the object
    setRotation(glm::quat_cast(m));
}

void SceneObject::attach(std::unique_ptr<Component> c, uint8_t hooks) {
    c->object_ = this;
    c->hooks_ = hooks;
    Component* raw = c.get();
    components_.push_back(std::move(c));
    engine_->componentAttached(raw);
}

Component* SceneObject::addComponent(const std::string& typeName) {
    const TypeInfo* t = registry().find(typeName);
    if (!t || !t->create) return nullptr;
    auto c = t->create();
    c->type_ = t;
    Component* raw = c.get();
    attach(std::move(c), t->hooks);
    return raw;
}

Component* SceneObject::getComponent(const std::string& typeName) const {
    for (auto& c : components_)
        if (!c->destroyed_)
            for (const TypeInfo* t = c->typeInfo(); t; t = t->base)
                if (t->name == typeName) return c.get();
    return nullptr;
}

} // namespace ls
