#include "SampleComponents.h"

#include <ls/Content.h>
#include <ls/Engine.h>
#include <ls/Routine.h>
#include <ls/Trace.h>
#include <ls/TypeRegistry.h>
#include <ls/UI.h>

namespace ls {
namespace {

// Moves its object back and forth along one axis.
class SampleBob : public Component {
public:
    Vec3 offset{0, 1, 0};
    float period = 2;
    int ease = static_cast<int>(EaseType::easeInOutSine);
    void start() override {
        // One leg takes half the period, because ping-pong goes out and back: a period of 2 means
        // 1 s each way.
        tween::move(&object(), object().localPosition() + offset, period * 0.5f).local().ease(ease).loop(LoopType::PingPong);
    }
};

class SampleSpawner;
const OpName<SampleSpawner> kSpawn{"Spawn"};

// Every `interval` seconds drops a copy of a template at a random spot and removes it later.
class SampleSpawner : public Component {
public:
    std::string templateName = "SampleCrate";
    float interval = 2;
    float lifetime = 3;
    int spawned = 0;
    void start() override { invoke(kSpawn, interval); }
    void Spawn() {
        Random& r = engine().random();
        const Vec3 p(r.range(-4.0f, 4.0f), 3, r.range(6.0f, 12.0f));
        SceneObject* o = instantiate(engine(), templateName, p, Quat(1, 0, 0, 0));
        tween::move(o, Vec3(p.x, 0.5f, p.z), 0.8f).ease(EaseType::easeOutBounce);
        engine().destroy(o, lifetime);
        ++spawned;
        trace().event("sample_spawn").integer("count", spawned);
        invoke(kSpawn, interval);
    }
};

// Counts button presses into a label, blinking it with a routine.
class SampleCounter : public Component {
public:
    Ref<Text> label;
    int count = 0;
    void Press() {
        ++count;
        if (Text* t = label.get()) t->text = "Pressed " + std::to_string(count);
        trace().event("sample_press").integer("count", count);
        startRoutine(blink(this));
    }

private:
    // Three rounds of 0.1 s dim and 0.1 s full take 0.6 s. The label is looked up again after each
    // wait, since it may have gone meanwhile.
    static Routine blink(SampleCounter* self) {
        for (int i = 0; i < 3; ++i) {
            if (Text* t = self->label.get()) t->color.a = 0.3f;
            co_await WaitSeconds{0.1};
            if (Text* t = self->label.get()) t->color.a = 1;
            co_await WaitSeconds{0.1};
        }
    }
};

} // namespace

void registerSampleComponents() {
    auto& r = registry();
    r.add<SampleBob>("SampleBob")
        .field("offset", &SampleBob::offset)
        .field("period", &SampleBob::period, 0, kFieldMaxSeconds)
        .field("ease", &SampleBob::ease);
    r.add<SampleSpawner>("SampleSpawner")
        .field("templateName", &SampleSpawner::templateName)
        .field("interval", &SampleSpawner::interval, 0, kFieldMaxSeconds)
        .field("lifetime", &SampleSpawner::lifetime, 0, kFieldMaxSeconds)
        .field("spawned", &SampleSpawner::spawned)
        .op("Spawn", &SampleSpawner::Spawn);
    r.add<SampleCounter>("SampleCounter")
        .field("label", &SampleCounter::label)
        .field("count", &SampleCounter::count)
        .op("Press", &SampleCounter::Press);
}

} // namespace ls
