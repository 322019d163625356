#include <ls/PhysicsWorld.h>
#include <ls/PhysicsWorld2D.h>
#include <ls/Scene.h>
#include <ls/SceneObject.h>

namespace ls {

Scene::Scene(std::string name, int buildIndex) : name_(std::move(name)), buildIndex_(buildIndex) {}
Scene::~Scene() = default;

SceneObject* Scene::find(const std::string& path) const {
    // A leading slash is optional: "/A/B" and "A/B" name the same object.
    size_t start = path.empty() || path[0] != '/' ? 0 : 1;
    const size_t slash = path.find('/', start);
    const std::string rootName = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    for (SceneObject* r : roots_)
        if (r->name() == rootName && !r->isDestroyed()) {
            if (slash == std::string::npos) return r;
            // A miss below one root moves on to the next root of the same name.
            if (SceneObject* o = r->find(path.substr(slash + 1))) return o;
        }
    return nullptr;
}

PhysicsWorld& Scene::physics() {
    if (!physics_) physics_ = std::make_shared<PhysicsWorld>();
    return *physics_;
}

PhysicsWorld2D& Scene::physics2D() {
    if (!physics2D_) physics2D_ = std::make_shared<PhysicsWorld2D>();
    return *physics2D_;
}

} // namespace ls
