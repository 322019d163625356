#include "shooting/ParticlePool.h"

#include <ls/Engine.h>
#include <ls/Physics.h>
#include <ls/Render.h>
#include <ls/SceneObject.h>

#include <algorithm>
#include <cmath>

namespace ls {

namespace {

constexpr int kFadeSteps = 4; // a fading look draws in this many lists of falling alpha
constexpr float kMinPixels = 2.0f;
constexpr float kPi = 3.14159265f;

// Two unit vectors across dir.
void across(const Vec3& dir, Vec3& a, Vec3& b) {
    const Vec3 helper = std::abs(dir.y) < 0.9f ? Vec3(0, 1, 0) : Vec3(1, 0, 0);
    a = glm::normalize(glm::cross(dir, helper));
    b = glm::cross(dir, a);
}

void triangle(std::vector<Vec3>& v, const Vec3& a, const Vec3& b, const Vec3& c) {
    v.push_back(a);
    v.push_back(b);
    v.push_back(c);
}

void quad(std::vector<Vec3>& v, const Vec3& c, const Vec3& x, const Vec3& y) {
    triangle(v, c - x - y, c + x - y, c + x + y);
    triangle(v, c - x - y, c + x + y, c - x + y);
}

} // namespace

void ParticlePool::awake() {
    instance = this;
    particles_.reserve(static_cast<size_t>(std::max(capacity, 0)));
}

void ParticlePool::start() {
    random_ = engine().random();
    random_.reseed(random_.next() ^ 0x5eed'f00d'ba11'0001ull);
    // Each camera draws the particles through a hook on its own object.
    for (const Ref<SceneObject>& ref : cameras) {
        SceneObject* o = ref.get();
        if (!o || !o->getComponent<Camera>()) continue;
        auto& hook = o->addComponent<AfterRenderHook>();
        Ref<ParticlePool> self = this;
        Ref<SceneObject> cam = o;
        hook.draw = [self, cam](std::vector<TriangleList>& out, int cameraIndex) {
            const ParticlePool* pool = self.get();
            const SceneObject* c = cam.get();
            if (pool && c && cameraIndex >= 0) pool->draw(out, cameraIndex, *c);
        };
    }
}

void ParticlePool::onDestroy() {
    if (instance.get() == this) instance = nullptr;
}

int ParticlePool::styleIndex(const ParticleStyle& style) {
    for (size_t i = 0; i < styles_.size(); ++i)
        if (styles_[i].name == style.name) return static_cast<int>(i);
    styles_.push_back(style);
    return static_cast<int>(styles_.size()) - 1;
}

int ParticlePool::emit(const ParticleStyle& style, const Vec3& at, const Vec3& dir, const Color& tint, int count, float floor,
                       SceneObject* anchor) {
    if (capacity <= 0 || count <= 0) return 0;
    const int s = styleIndex(style);
    const float len = glm::length(dir);
    const Vec3 axis = len > 1e-6f ? dir / len : Vec3(0, 1, 0);
    Vec3 a, b;
    across(axis, a, b);
    const float cosSpread = std::cos(glm::radians(std::clamp(style.spread, 0.0f, 180.0f)));
    // Full: the particles started first (the front of the list) make room for the new burst.
    count = std::min(count, capacity);
    if (const int over = alive() + count - capacity; over > 0) {
        particles_.erase(particles_.begin(), particles_.begin() + over);
        recycled_ += over;
    }
    for (int i = 0; i < count; ++i) {
        Particle p;
        // A direction inside the cone, even over its solid angle.
        const float cosT = 1 - static_cast<float>(random_.value()) * (1 - cosSpread);
        const float sinT = std::sqrt(std::max(0.0f, 1 - cosT * cosT));
        const float phi = 2 * kPi * static_cast<float>(random_.value());
        const Vec3 d = axis * cosT + (a * std::cos(phi) + b * std::sin(phi)) * sinT;
        p.position = at;
        p.velocity = d * random_.range(style.speedMin, style.speedMax);
        p.color = Color(style.color.r * tint.r, style.color.g * tint.g, style.color.b * tint.b, style.color.a * tint.a);
        p.life = std::max(1e-3f, random_.range(style.lifeMin, style.lifeMax));
        p.size = style.size * (1 + random_.range(-style.sizeJitter, style.sizeJitter));
        p.angle = random_.range(0.0f, 2 * kPi);
        p.spin = glm::radians(style.spin) * (random_.value() < 0.5 ? -1.0f : 1.0f) * random_.range(0.5f, 1.0f);
        if (style.headStart > 0) {
            const float h = random_.range(0.0f, style.headStart);
            p.position += p.velocity * h;
            p.age = std::min(h, 0.5f * p.life);
        }
        p.floor = floor;
        p.style = s;
        if (anchor) {
            p.anchor = anchor;
            p.local = anchor->inverseTransformPoint(at);
        }
        particles_.push_back(p);
    }
    return count;
}

void ParticlePool::update() {
    const float dt = engine().time().deltaTime;
    if (dt <= 0 || particles_.empty()) return;
    const Vec3 g = physics::gravity(engine());
    for (Particle& p : particles_) {
        p.age += dt;
        const ParticleStyle& st = styles_[static_cast<size_t>(p.style)];
        p.velocity += g * st.gravity * dt;
        if (st.drag > 0) p.velocity *= std::exp(-st.drag * dt);
        if (const SceneObject* a = p.anchor.get()) {
            p.local += p.velocity * dt;
            p.position = a->transformPoint(p.local);
        } else {
            p.position += p.velocity * dt;
        }
        if (p.position.y < p.floor) {
            p.position.y = p.floor;
            p.velocity = Vec3(0);
        }
        p.size = std::max(0.0f, p.size + st.grow * dt);
        p.angle += p.spin * dt;
    }
    particles_.erase(std::remove_if(particles_.begin(), particles_.end(), [](const Particle& p) { return p.age >= p.life; }),
                     particles_.end());
}

void ParticlePool::draw(std::vector<TriangleList>& out, int cameraIndex, const SceneObject& camera) const {
    if (particles_.empty()) return;
    const Vec3 right = camera.right(), up = camera.up(), forward = camera.forward(), eye = camera.position();
    // A particle never shrinks below about kMinPixels of a 720 px high picture, so that a burst
    // seen from the player's place 20 m off still reads.
    const Camera* lens = camera.getComponent<Camera>();
    const float perMetre = std::tan(glm::radians((lens ? lens->fieldOfView : 60.0f) * 0.5f)) / 360.0f;
    // One list per look, tint and fade step; the looks that do not fade (flashes) go on top.
    struct Batch {
        int style, step;
        Color color;
        size_t list;
    };
    std::vector<Batch> batches;
    for (int pass = 0; pass < 2; ++pass)
        for (const Particle& p : particles_) {
            if (styles_[static_cast<size_t>(p.style)].fades != (pass == 0)) continue;
            const float depth = glm::dot(p.position - eye, forward);
            if (depth < 0.05f) continue; // behind the camera
            const ParticleStyle& st = styles_[static_cast<size_t>(p.style)];
            const float left = 1 - p.age / p.life;
            const int step = st.fades ? std::clamp(static_cast<int>(std::ceil(left * kFadeSteps)), 1, kFadeSteps) : kFadeSteps;
            auto it = std::find_if(batches.begin(), batches.end(), [&](const Batch& b) {
                return b.style == p.style && b.step == step && b.color.r == p.color.r && b.color.g == p.color.g && b.color.b == p.color.b &&
                       b.color.a == p.color.a;
            });
            if (it == batches.end()) {
                TriangleList list;
                list.cameraIndex = cameraIndex;
                // Hidden behind whatever stands nearer; a flash is light and goes over everything,
                // the weapon in front of it included.
                list.depthTested = st.fades;
                list.color = p.color;
                list.color.a = p.color.a * static_cast<float>(step) / kFadeSteps;
                out.push_back(std::move(list));
                batches.push_back({p.style, step, p.color, out.size() - 1});
                it = batches.end() - 1;
            }
            std::vector<Vec3>& v = out[it->list].vertices;
            const float c = std::cos(p.angle), s = std::sin(p.angle);
            const Vec3 x = right * c + up * s, y = up * c - right * s; // the particle's turned axes
            const float r = std::max(p.size, kMinPixels * perMetre * depth);
            switch (st.shape) {
            case ParticleStyle::Shape::Quad: quad(v, p.position, x * r, y * r); break;
            case ParticleStyle::Shape::Puff:
                for (int k = 0; k < 8; ++k) {
                    const float a0 = static_cast<float>(k) * kPi / 4, a1 = a0 + kPi / 4;
                    triangle(v, p.position, p.position + (x * std::cos(a0) + y * std::sin(a0)) * r,
                             p.position + (x * std::cos(a1) + y * std::sin(a1)) * r);
                }
                break;
            case ParticleStyle::Shape::Sliver: quad(v, p.position, x * r, y * (r * 0.22f)); break;
            case ParticleStyle::Shape::Shard:
                triangle(v, p.position + x * r, p.position + (y * 0.8f - x * 0.45f) * r, p.position - (x * 0.3f + y * 0.7f) * r);
                break;
            case ParticleStyle::Shape::Streak: {
                // Along the motion as the camera sees it, at least as long as it is wide.
                Vec3 m = p.velocity - forward * glm::dot(p.velocity, forward);
                const float speed = glm::length(m);
                const Vec3 along = speed > 1e-4f ? m / speed : x;
                const Vec3 side = glm::normalize(glm::cross(forward, along));
                const float half = std::max(r, 0.5f * speed * st.stretch);
                quad(v, p.position - along * half, along * half, side * (r * 0.5f));
                break;
            }
            case ParticleStyle::Shape::Star:
                for (int k = 0; k < 6; ++k) {
                    const float t = p.angle + static_cast<float>(k) * kPi / 3;
                    const Vec3 d = right * std::cos(t) + up * std::sin(t);
                    const Vec3 w = up * std::cos(t) - right * std::sin(t);
                    const float reach = r * (k % 2 ? 0.65f : 1.0f);
                    triangle(v, p.position + w * (r * 0.22f), p.position + d * reach, p.position - w * (r * 0.22f));
                }
                quad(v, p.position, right * (r * 0.3f), up * (r * 0.3f));
                break;
            }
        }
}

} // namespace ls
