#pragma once
// A loaded scene: its name and build index, root objects, render settings and physics worlds.
#include <ls/RenderTypes.h>

#include <memory>
#include <string>
#include <vector>

namespace ls {

class SceneObject;
class PhysicsWorld;
class PhysicsWorld2D;

class Scene {
public:
    Scene(std::string name, int buildIndex);
    ~Scene();
    const std::string& name() const { return name_; }
    int buildIndex() const { return buildIndex_; }
    const std::vector<SceneObject*>& roots() const { return roots_; }
    // Object by absolute path "/Root/Child" (or "Root/Child").
    SceneObject* find(const std::string& path) const;

    FogSettings fog;
    SkySettings sky;
    LightSettings light;
    Color ambient{0.45f, 0.45f, 0.5f, 1};

    PhysicsWorld& physics();
    bool hasPhysics() const { return physics_ != nullptr; }
    // The 2D world (Box2D), made on first use like the 3D one.
    PhysicsWorld2D& physics2D();
    bool hasPhysics2D() const { return physics2D_ != nullptr; }

private:
    friend class Engine;
    friend class SceneObject;
    std::string name_;
    int buildIndex_;
    std::vector<SceneObject*> roots_;
    std::shared_ptr<PhysicsWorld> physics_; // made on first use, dies with the scene
    std::shared_ptr<PhysicsWorld2D> physics2D_;
};

} // namespace ls
