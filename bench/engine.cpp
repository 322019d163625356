// Frame cost of a busy scene and the cost of delayed calls.
#include <ls/Engine.h>
#include <ls/EngineComponents.h>
#include <ls/Scheduler.h>
#include <ls/Tween.h>

#include <benchmark/benchmark.h>

namespace {

using namespace ls;

// Measures two kinds of per-frame work: whole frames of a populated scene, and the scheduler
// alone, driven directly with clock values passed in by the benchmark. Spinner gives each object
// of the first scene a rotation to update every frame; in the second benchmark it is merely the
// owner handed over with each delayed call.
class Spinner : public Component {
public:
    float angle = 0;
    void update() override {
        angle += 90.0f * object().engine().time().deltaTime;
        object().setLocalEulerAngles({0, angle, 0});
    }
};

// A frame of 2,000 active objects with one updating component each and 500 running tweens.
void BM_Frame2000Objects500Tweens(benchmark::State& state) {
    Engine e;
    for (int i = 0; i < 2000; ++i) {
        SceneObject* o = e.createObject("O" + std::to_string(i));
        o->setLocalPosition({static_cast<float>(i % 50), 0, static_cast<float>(i / 50)});
        o->addComponent<Spinner>();
        if (i < 500)
            tween::moveAxis(o, AxisY, 2, 1.5f).local().loop(LoopType::PingPong).ease(EaseType::easeInOutSine);
    }
    // One frame runs outside the loop, so whatever only the first frame has to do is not timed.
    e.frame(1.0 / 60);
    for (auto _ : state) e.frame(1.0 / 60);
    state.counters["tweens"] = e.tweens().count();
}
BENCHMARK(BM_Frame2000Objects500Tweens)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// 100,000 delayed calls scheduled and fired.
void BM_DelayedCalls100k(benchmark::State& state) {
    Engine e;
    SceneObject* o = e.createObject("Owner");
    auto& owner = o->addComponent<Spinner>();
    long fired = 0;
    for (auto _ : state) {
        const double now = e.time().time;
        for (int i = 0; i < 100000; ++i)
            e.scheduler().invoke(&owner, [&fired] { ++fired; }, (i % 100) * 0.001, false, now, e.time().realTime);
        // The delays run from 0 to 0.099 s, so a clock one second ahead makes every call due in
        // this single run.
        e.scheduler().run(now + 1, e.time().realTime);
    }
    // Guards the workload: 3 iterations must have fired exactly 300,000 calls.
    if (fired != 100000L * static_cast<long>(state.iterations())) state.SkipWithError("not every call fired");
}
BENCHMARK(BM_DelayedCalls100k)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace

BENCHMARK_MAIN();
