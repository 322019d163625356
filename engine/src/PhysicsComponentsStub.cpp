// Replaced by the physics component layer.
namespace ls {
void registerPhysicsComponents() {}
} // namespace ls
