// Engine costs that must stay flat per item as scenes grow:
//  - a frame of N active objects with one updating component each and N/4 running tweens
//    (ns_per_object: the frame time divided by N);
//  - tearing down N root objects, by a scene switch and by destroying each root, whose components
//    turn in the frame that removes them or do not (ns_per_root: the time divided by N, flat
//    from 2k to 64k when the teardown is linear);
//  - N delayed calls scheduled and fired.
//   taskset -c 0 build/bench/bench_engine
#include <ls/Engine.h>
#include <ls/EngineComponents.h>
#include <ls/Routine.h>
#include <ls/Scheduler.h>
#include <ls/Tween.h>

#include <benchmark/benchmark.h>

#include <string>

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

void BM_FrameObjects(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    Engine e;
    for (int i = 0; i < n; ++i) {
        SceneObject* o = e.createObject("O" + std::to_string(i));
        o->setLocalPosition({static_cast<float>(i % 50), 0, static_cast<float>(i / 50)});
        o->addComponent<Spinner>();
        if (i % 4 == 0) tween::moveAxis(o, AxisY, 2, 1.5f).local().loop(LoopType::PingPong).ease(EaseType::easeInOutSine);
    }
    e.frame(1.0 / 60);
    for (auto _ : state) e.frame(1.0 / 60);
    state.counters["tweens"] = e.tweens().count();
    state.counters["ns_per_object"] = benchmark::Counter(static_cast<double>(state.iterations()) * n,
                                                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert,
                                                         benchmark::Counter::kIs1000);
}
BENCHMARK(BM_FrameObjects)
    ->Arg(2000)
    ->Arg(8000)
    ->Arg(32000)
    ->Arg(128000)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// A component that never updates: tearing its objects down is all their last frame does.
class Still : public Component {};

// A component that starts a routine waiting for longer than any run: every root has one running
// when it is torn down.
class Waiter : public Component {
public:
    void start() override { startRoutine(waitLong()); }

private:
    static Routine waitLong() { co_await WaitSeconds{1e9}; }
};

// N roots with a component each, made outside the timing.
template <class C = Spinner>
void makeRoots(Engine& e, int n) {
    for (int i = 0; i < n; ++i) e.createObject("Root")->addComponent<C>();
    e.frame(1.0 / 60);
}

void BM_SceneSwitchRoots(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    Engine e;
    e.addScene("Empty", [](Engine&) {});
    for (auto _ : state) {
        state.PauseTiming();
        makeRoots(e, n);
        state.ResumeTiming();
        e.loadSceneNow("Empty");
    }
    if (!e.allComponents().empty()) state.SkipWithError("objects survived the switch");
}
BENCHMARK(BM_SceneSwitchRoots)
    ->Arg(2000)
    ->Arg(8000)
    ->Arg(32000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

// Every root is destroyed and the frame that removes them is timed. Destruction takes effect at
// the end of the frame, so with spinners that frame also turns every root once more: its cost is
// a frame of N updates and the teardown. With still components it is the teardown alone.
template <class C>
void destroyRoots(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    Engine e;
    std::vector<SceneObject*> roots; // one buffer: a fresh one each time measures malloc's trimming
    for (auto _ : state) {
        state.PauseTiming();
        makeRoots<C>(e, n);
        state.ResumeTiming();
        roots = e.activeScene()->roots();
        for (SceneObject* r : roots) e.destroy(r);
        e.frame(1.0 / 60);
    }
    if (!e.allComponents().empty()) state.SkipWithError("objects survived");
    state.counters["ns_per_root"] = benchmark::Counter(static_cast<double>(state.iterations()) * n,
                                                       benchmark::Counter::kIsRate | benchmark::Counter::kInvert,
                                                       benchmark::Counter::kIs1000);
}

void teardownSizes(benchmark::internal::Benchmark* b) {
    for (int n : {2000, 4000, 8000, 16000, 32000, 64000}) b->Arg(n);
    b->Unit(benchmark::kMillisecond)->Iterations(20)->Repetitions(3)->ReportAggregatesOnly(true);
}

void BM_DestroyRoots(benchmark::State& state) { destroyRoots<Spinner>(state); }
BENCHMARK(BM_DestroyRoots)->Apply(teardownSizes);

void BM_DestroyStillRoots(benchmark::State& state) { destroyRoots<Still>(state); }
BENCHMARK(BM_DestroyStillRoots)->Apply(teardownSizes);

void BM_DestroyRoutineRoots(benchmark::State& state) { destroyRoots<Waiter>(state); }
BENCHMARK(BM_DestroyRoutineRoots)->Apply(teardownSizes);

// A component that runs a routine while it is enabled.
class EnabledWaiter : public Component {
public:
    void onEnable() override { startRoutine(waitLong()); }

private:
    static Routine waitLong() { co_await WaitSeconds{1e9}; }
};

// Deactivating a parent of N children that run a routine each (reactivated outside the timing).
void BM_DeactivateRoutineTree(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    Engine e;
    SceneObject* parent = e.createObject("Parent");
    for (int i = 0; i < n; ++i) e.createObject("Child", parent)->addComponent<EnabledWaiter>();
    e.frame(1.0 / 60);
    for (auto _ : state) {
        parent->setActive(false);
        state.PauseTiming();
        parent->setActive(true);
        state.ResumeTiming();
    }
    if (e.routines().running() != static_cast<size_t>(n)) state.SkipWithError("routines did not come back");
    state.counters["ns_per_child"] = benchmark::Counter(static_cast<double>(state.iterations()) * n,
                                                        benchmark::Counter::kIsRate | benchmark::Counter::kInvert,
                                                        benchmark::Counter::kIs1000);
}
BENCHMARK(BM_DeactivateRoutineTree)
    ->Arg(2000)
    ->Arg(8000)
    ->Arg(32000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

// N calls due over the next 0.1 s (100 distinct delays), then every one fired a second later.
void BM_DelayedCalls(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    Engine e;
    SceneObject* o = e.createObject("Owner");
    auto& owner = o->addComponent<Spinner>();
    long fired = 0;
    double now = 0; // the clock moves on, as the engine's does
    for (auto _ : state) {
        for (int i = 0; i < n; ++i)
            e.scheduler().invoke(
                &owner, [&fired] { ++fired; }, (i % 100) * 0.001, false, now, now);
        now += 1;
        e.scheduler().run(now, now);
    }
    if (fired != static_cast<long>(n) * static_cast<long>(state.iterations())) state.SkipWithError("not every call fired");
    state.counters["ns_per_call"] = benchmark::Counter(static_cast<double>(state.iterations()) * n,
                                                       benchmark::Counter::kIsRate | benchmark::Counter::kInvert,
                                                       benchmark::Counter::kIs1000);
}
BENCHMARK(BM_DelayedCalls)->Arg(100000)->Arg(1600000)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace

BENCHMARK_MAIN();
