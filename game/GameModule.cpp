// The game's components register here as their folders arrive.
namespace ls {
void registerGameComponents() {}
} // namespace ls
