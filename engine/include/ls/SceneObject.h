#pragma once
// A node of a scene: name, tag, layer, active flag, parent and children, transform, and an
// ordered list of components. Owned by the engine; everything else holds Ref<SceneObject>.
#include <ls/Component.h>
#include <ls/Math.h>
#include <ls/Ref.h>

#include <memory>
#include <string>
#include <vector>

namespace ls {

class Scene;

class SceneObject : public Trackable {
public:
    // The object's components in the order they were added, in the object memory beside them.
    using ComponentVector = std::vector<std::unique_ptr<Component>, objectMemory::Allocator<std::unique_ptr<Component>>>;

    ~SceneObject() override;

    const std::string& name() const { return name_; }
    void setName(std::string n) { name_ = std::move(n); }
    const std::string& tag() const { return *tag_; }
    void setTag(std::string t);
    int layer() const { return layer_; }
    void setLayer(int layer) { layer_ = static_cast<int16_t>(layer); }
    // Path from the scene root, "/InGame/Pages/LevelComplete".
    std::string path() const;

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const;
    // Runs awake/onEnable or onDisable on the subtree as it becomes (in)active.
    void setActive(bool active);

    Scene& scene() const { return *scene_; }
    Engine& engine() const { return *engine_; }
    SceneObject* parent() const { return parent_; }
    const std::vector<SceneObject*>& children() const { return children_; }
    SceneObject* child(size_t i) const { return i < children_.size() ? children_[i] : nullptr; }
    size_t childCount() const { return children_.size(); }
    int siblingIndex() const;
    // Child by relative path "A/B/C" (exact names).
    SceneObject* find(const std::string& relativePath) const;
    // worldStays: keep the world pose (local pose recomputed); otherwise keep the local pose.
    void setParent(SceneObject* parent, bool worldStays = true);
    bool isDestroyed() const { return destroyQueued_; }

    // Transform, local.
    const Vec3& localPosition() const { return localPosition_; }
    const Quat& localRotation() const { return localRotation_; }
    const Vec3& localScale() const { return localScale_; }
    Vec3 localEulerAngles() const { return quatToEuler(localRotation_); }
    void setLocalPosition(const Vec3& p);
    void setLocalRotation(const Quat& q);
    void setLocalEulerAngles(const Vec3& degrees) { setLocalRotation(eulerToQuat(degrees)); }
    void setLocalScale(const Vec3& s);
    // Transform, world.
    Vec3 position() const;
    Quat rotation() const;
    Vec3 eulerAngles() const { return quatToEuler(rotation()); }
    Vec3 lossyScale() const;
    void setPosition(const Vec3& p);
    void setRotation(const Quat& q);
    void setEulerAngles(const Vec3& degrees) { setRotation(eulerToQuat(degrees)); }
    const Mat4& localToWorld() const;
    Mat4 worldToLocal() const;
    Vec3 transformPoint(const Vec3& local) const;
    Vec3 inverseTransformPoint(const Vec3& world) const;
    Vec3 transformDirection(const Vec3& local) const;
    Vec3 forward() const { return transformDirection(kForward); }
    Vec3 up() const { return transformDirection(kUp); }
    Vec3 right() const { return transformDirection(kRight); }
    // Turns the object so its forward axis points at target.
    void lookAt(const Vec3& target, const Vec3& worldUp = kUp);
    // Bumped whenever this object's world pose may have changed.
    uint64_t poseVersion() const;

    // Components.
    template <class T, class... Args>
    T& addComponent(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *c;
        attach(std::move(c), componentHooks<T>());
        return ref;
    }
    // Adds a registered component by type name; null when the type is unknown.
    Component* addComponent(const std::string& typeName);
    template <class T>
    T* getComponent() const {
        if constexpr (constexpr uint16_t kind = ComponentKindOf<T>::value; kind != 0) {
            if (!(kinds_ & kind)) return nullptr;
            for (auto& c : components_)
                if (!c->destroyed_ && (c->kinds_ & kind)) return static_cast<T*>(c.get());
        } else {
            for (auto& c : components_)
                if (!c->destroyed_)
                    if (auto* t = dynamic_cast<T*>(c.get())) return t;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> getComponents() const {
        std::vector<T*> out;
        constexpr uint16_t kind = ComponentKindOf<T>::value;
        if (kind != 0 && !(kinds_ & kind)) return out;
        for (auto& c : components_)
            if (!c->destroyed_)
                if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    template <class T>
    T* getComponentInChildren(bool includeInactive = false) const {
        if (includeInactive || activeInHierarchy())
            if (auto* t = getComponent<T>()) return t;
        for (auto* ch : children_)
            if (auto* t = ch->getComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    Component* getComponent(const std::string& typeName) const;
    const ComponentVector& components() const { return components_; }

private:
    friend class Engine;
    friend class Scene;
    SceneObject(Engine& engine, Scene& scene, std::string name);
    void attach(std::unique_ptr<Component> c, uint8_t hooks);
    void markDirty();
    void updateWorld() const;

    // 256 bytes, four cache lines (a teardown of thousands of objects reads each one whole).
    // What the frame touches for every moving object comes first, in as few cache lines as it
    // fits (a pose change reads the children and writes the dirty marks); the rest after it.
    SceneObject* parent_ = nullptr;
    Engine* engine_;
    std::vector<SceneObject*> children_;
    Vec3 localPosition_{0};
    Quat localRotation_{1, 0, 0, 0};
    Vec3 localScale_{1};
    mutable uint64_t poseVersion_ = 1;
    mutable bool worldDirty_ = true;
    bool activeSelf_ = true;
    bool destroyQueued_ = false;
    bool released_ = false; // torn down this frame, freed at the end of it
    uint16_t kinds_ = 0;    // ComponentKind bits of its components (a superset while some wait for release)
    int16_t layer_ = 0;     // 0..31 in use (cameras' culling masks)
    mutable Mat4 world_{1.0f};
    Scene* scene_;
    ComponentVector components_;
    std::string name_;
    const std::string* tag_; // one shared copy of each tag in use (they are few)
};

template <class T>
T* Component::getComponent() const {
    return object_->getComponent<T>();
}

} // namespace ls
