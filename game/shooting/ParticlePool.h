#pragma once
// Short-lived particles (splinters, shards, drops, sparks, dust, smoke, a muzzle flash) kept in
// one fixed pool. They move on game time, so slow motion slows them, and draw as camera-facing
// triangles over each listed camera's picture: one triangle list per look and fade step, so a
// burst of any size costs a handful of draws.
#include <ls/Component.h>
#include <ls/Math.h>
#include <ls/Random.h>
#include <ls/Ref.h>

#include <string>
#include <vector>

namespace ls {

class SceneObject;
struct TriangleList;

// How the particles of one look are shaped and move.
struct ParticleStyle {
    enum class Shape : int { Quad, Puff, Streak, Shard, Sliver, Star }; // Puff: a round blob
    std::string name;                                                   // "spark", "splinter", ... (traced with each burst)
    Shape shape = Shape::Quad;
    Color color{1, 1, 1, 1};              // a burst's tint multiplies it
    float size = 0.03f;                   // metres (half the quad's width)
    float sizeJitter = 0.3f;              // +- fraction of size
    float grow = 0;                       // metres of size per game second
    float lifeMin = 0.5f, lifeMax = 1.0f; // game seconds
    float speedMin = 1, speedMax = 3;     // metres per game second
    float spread = 45;                    // degrees around the burst's direction
    float gravity = 1;                    // times the world's gravity (negative rises)
    float drag = 0;                       // 1/s
    float stretch = 0;                    // streaks: length in seconds of travel
    float spin = 0;                       // degrees per game second (random sign)
    bool fades = true;                    // alpha falls to 0 over the life
    float headStart = 0;                  // game seconds: each particle starts up to this far into its flight, so a
                                          // burst caught in deep slow motion already shows its spread
};

class ParticlePool : public Component {
public:
    static inline Ref<ParticlePool> instance;

    int capacity = 384;                    // particles alive at once at most
    std::vector<Ref<SceneObject>> cameras; // objects with a Camera the particles draw over

    struct Particle {
        Vec3 position{0}, velocity{0};
        Color color{1, 1, 1, 1};
        float age = 0, life = 1, size = 0.03f, angle = 0, spin = 0;
        float floor = -1e9f; // world height it comes to rest on
        int style = 0;
        Ref<SceneObject> anchor; // when set, the particle rides along with it (a flash on its muzzle)
        Vec3 local{0};           // position in the anchor's space
    };

    void awake() override;
    void start() override;
    void update() override;
    void onDestroy() override;

    // Starts `count` particles of a style at `at`, spread around `dir` (a unit vector), tinted;
    // they stop on the height `floor`. When the pool is full the particles started first make
    // room. With an anchor they move in its space, so they stay with it. Returns the number started.
    int emit(const ParticleStyle& style, const Vec3& at, const Vec3& dir, const Color& tint, int count, float floor = -1e9f,
             SceneObject* anchor = nullptr);

    // Ends every particle at once.
    void clear() { particles_.clear(); }
    int alive() const { return static_cast<int>(particles_.size()); }
    int recycled() const { return recycled_; }
    const std::vector<Particle>& particles() const { return particles_; }
    const std::vector<ParticleStyle>& styles() const { return styles_; }
    // The triangle lists the particles give one camera (its object's pose), appended to out.
    void draw(std::vector<TriangleList>& out, int cameraIndex, const SceneObject& camera) const;
    // The generator the effects draw from: a copy of the engine's seeded generator taken at the
    // start, so effects never shift the game's own random draws.
    Random& random() { return random_; }

private:
    int styleIndex(const ParticleStyle& style);

    std::vector<Particle> particles_;
    std::vector<ParticleStyle> styles_;
    Random random_;
    int recycled_ = 0;
};

} // namespace ls
