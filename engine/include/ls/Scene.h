#pragma once
// A loaded scene: its name and build index, root objects, render settings and physics world.
#include <ls/RenderTypes.h>

#include <memory>
#include <string>
#include <vector>

namespace ls {

class SceneObject;
class PhysicsWorld;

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

private:
    friend class Engine;
    friend class SceneObject;
    std::string name_;
    int buildIndex_;
    std::vector<SceneObject*> roots_;
    std::shared_ptr<PhysicsWorld> physics_;  // made on first use, dies with the scene
};

} // namespace ls
