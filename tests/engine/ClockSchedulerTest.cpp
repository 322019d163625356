#include "Fixture.h"

#include <ls/Routine.h>
#include <ls/Scheduler.h>

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <memory>
#include <random>

using namespace ls;
using namespace lstest;

namespace {

class ClockTest : public ::testing::Test {
protected:
    void SetUp() override { registerTestTypes(); }
    Log log; // before the engine: its teardown still records
    Engine e;
};

TEST_F(ClockTest, DeltaIsCappedScaledAndTimeScaleClamped) {
    struct Case {
        double real;
        float scale;
        float wantDelta;
        float wantUnscaled;
    };
    const Case cases[] = {
        {0.1, 1, 0.1f, 0.1f}, {1.0, 1, 1.0f / 3, 1.0f / 3}, {0.1, 0.5f, 0.05f, 0.1f}, {0.1, 0, 0, 0.1f}, {0.1, 500, 10, 0.1f}};
    for (const Case& c : cases) {
        e.time().setTimeScale(c.scale);
        e.frame(c.real);
        EXPECT_NEAR(e.time().deltaTime, c.wantDelta, 1e-5) << c.real << " x " << c.scale;
        EXPECT_NEAR(e.time().unscaledDeltaTime, c.wantUnscaled, 1e-5);
    }
    e.time().setTimeScale(-3);
    EXPECT_EQ(e.time().timeScale(), 0);
    e.time().setTimeScale(1000);
    EXPECT_EQ(e.time().timeScale(), 100);
}

TEST_F(ClockTest, PhysicsStepsFollowGameTimeAndStopAtScaleZero) {
    SceneObject* a = e.createObject("A");
    addRecorder(a, log, "A");
    // Clearing the log makes each call count just the steps since the one before.
    auto steps = [&] {
        auto n = only(log, ".fixedUpdate").size();
        log.clear();
        return n;
    };
    runSeconds(e, 1.0);
    EXPECT_EQ(steps(), 50u) << "0.02 s steps of game time";
    e.time().setTimeScale(0.5f);
    runSeconds(e, 1.0);
    EXPECT_EQ(steps(), 25u);
    e.time().setTimeScale(0);
    runSeconds(e, 1.0);
    EXPECT_EQ(steps(), 0u);
    EXPECT_NEAR(e.time().realTime, 3.0, 1e-9) << "virtual real time advances by the given steps";
}

TEST_F(ClockTest, RandomIsSeededAndRepeatable) {
    Random a(42), b(42), c(43);
    for (int i = 0; i < 100; ++i) {
        const auto x = a.next();
        EXPECT_EQ(x, b.next());
    }
    EXPECT_NE(a.next(), c.next());
    for (int i = 0; i < 1000; ++i) {
        // The integer range leaves its upper bound out; the float range below may return it.
        const int r = a.range(3, 7);
        EXPECT_GE(r, 3);
        EXPECT_LT(r, 7);
        const float f = a.range(-1.0f, 1.0f);
        EXPECT_GE(f, -1.0f);
        EXPECT_LE(f, 1.0f);
    }
}

class DelayedCallTest : public ClockTest {};

TEST_F(DelayedCallTest, LaterCallNeverCancelsEarlierAndOrderFollowsDueTime) {
    SceneObject* o = e.createObject("O");
    Recorder& r = addRecorder(o, log, "R");
    log.clear();
    std::vector<std::string> fired;
    r.invoke([&] { fired.push_back("a@1"); }, 1.0);
    r.invoke([&] { fired.push_back("b@0.5"); }, 0.5);
    r.invoke([&] { fired.push_back("c@1"); }, 1.0);
    r.invoke(kPing, 0.75);
    runSeconds(e, 1.1);
    EXPECT_EQ(fired, (std::vector<std::string>{"b@0.5", "a@1", "c@1"}));
    EXPECT_EQ(only(log, ".Ping").size(), 1u);
}

TEST_F(DelayedCallTest, SurviveDeactivationDieWithOwner) {
    SceneObject* o = e.createObject("O");
    Recorder& r = addRecorder(o, log, "R");
    int fired = 0;
    r.invoke([&] { ++fired; }, 0.5);
    o->setActive(false);
    r.setEnabled(false);
    runSeconds(e, 1);
    EXPECT_EQ(fired, 1) << "calls keep running while the owner is disabled and inactive";
    r.invoke([&] { ++fired; }, 0.5);
    e.destroy(o);
    runSeconds(e, 1);
    EXPECT_EQ(fired, 1) << "calls die with the owner";
}

TEST_F(DelayedCallTest, GameTimeCallsWaitAtScaleZeroRealTimeOnesDoNot) {
    SceneObject* o = e.createObject("O");
    Recorder& r = addRecorder(o, log, "R");
    bool game = false, real = false;
    r.invoke([&] { game = true; }, 0.5);
    // The third argument makes the call count real time.
    r.invoke([&] { real = true; }, 0.5, true);
    e.time().setTimeScale(0);
    runSeconds(e, 2);
    EXPECT_FALSE(game);
    EXPECT_TRUE(real);
    e.time().setTimeScale(1);
    // None of the 0.5 s passed at scale 0, so the whole delay still has to run; 0.6 s covers it.
    runSeconds(e, 0.6);
    EXPECT_TRUE(game);
}

TEST_F(DelayedCallTest, AStretchedWaitUnderLowerTimeScale) {
    SceneObject* o = e.createObject("O");
    Recorder& r = addRecorder(o, log, "R");
    double firedAt = -1;
    r.invoke([&] { firedAt = e.time().realTime; }, 1.0);
    e.time().setTimeScale(0.25f);
    runSeconds(e, 5);
    EXPECT_NEAR(firedAt, 4.0, 1.0 / 60 + 1e-9) << "1 s of game time at scale 0.25 takes 4 real seconds";
}

// The scheduler against a plain model of its rules, over a seeded mix of delays (the same
// bucket, the edge of the near window, far ahead), both clocks, a paused game clock, long jumps,
// calls made while running (they wait for the next run) and owners destroyed by earlier calls.
TEST(SchedulerModel, RunsWhatAPlainSortedListWouldRun) {
    struct Pending {
        double due;
        uint64_t seq;
        bool real;
        int owner; // -1: none
        int id;
        int kill; // the owner this call destroys, -1: none
    };
    std::mt19937 rng(12345);
    auto chance = [&rng](double p) { return std::uniform_real_distribution<double>(0, 1)(rng) < p; };
    const double delays[] = {0, 0.0005, 0.0007, 0.001, 1.0 / 60, 0.25, 3.99, 4.0, 4.01, 7.5, 100};
    auto anyDelay = [&] { return chance(0.2) ? std::uniform_real_distribution<double>(0, 6)(rng) : delays[rng() % 11]; };

    Scheduler sched;
    std::vector<std::unique_ptr<Recorder>> owners;
    for (int i = 0; i < 4; ++i) owners.push_back(std::make_unique<Recorder>());
    std::vector<bool> modelAlive(4, true);
    std::vector<Pending> model;
    std::vector<int> ran, modelRan;
    uint64_t seq = 0;
    int nextId = 0;
    double game = 0, real = 0;

    // Every call records itself; some make another call, some destroy an owner. The choices are
    // drawn when the call is made and the model gets the same entry.
    std::function<void(int, bool, double)> schedule = [&](int owner, bool isReal, double delay) {
        Component* o = owner >= 0 ? owners[static_cast<size_t>(owner)].get() : nullptr;
        if (!o) owner = -1;
        const int id = nextId++;
        const bool follow = chance(0.15);
        const bool followReal = chance(0.5);
        const double followDelay = chance(0.5) ? 0.0 : anyDelay();
        const int kill = chance(0.03) ? static_cast<int>(rng() % 4) : -1;
        sched.invoke(
            o,
            [&, id, follow, followReal, followDelay, kill] {
                ran.push_back(id);
                if (follow) schedule(-1, followReal, followDelay);
                if (kill >= 0) owners[static_cast<size_t>(kill)].reset();
            },
            delay, isReal, game, real);
        model.push_back({(isReal ? real : game) + delay, seq++, isReal, owner, id, kill});
    };
    // Game-time calls first, then real-time ones, each by due time then scheduling order; calls
    // made from the run's start on wait; calls of a destroyed owner are dropped when due.
    auto runModel = [&](uint64_t limit) {
        for (bool isReal : {false, true}) {
            const double now = isReal ? real : game;
            for (;;) {
                auto best = model.end();
                for (auto it = model.begin(); it != model.end(); ++it)
                    if (it->real == isReal && it->seq < limit && it->due <= now &&
                        (best == model.end() || it->due < best->due || (it->due == best->due && it->seq < best->seq)))
                        best = it;
                if (best == model.end()) break;
                const Pending p = *best;
                model.erase(best);
                if (p.owner >= 0 && !modelAlive[static_cast<size_t>(p.owner)]) continue;
                modelRan.push_back(p.id);
                if (p.kill >= 0) modelAlive[static_cast<size_t>(p.kill)] = false;
            }
        }
    };

    for (int step = 0; step < 400; ++step) {
        const int calls = static_cast<int>(rng() % 6);
        for (int i = 0; i < calls; ++i) schedule(chance(0.6) ? static_cast<int>(rng() % 4) : -1, chance(0.3), anyDelay());
        const double dt = chance(0.05) ? 12.0 : chance(0.1) ? 0.0 : std::uniform_real_distribution<double>(0, 0.1)(rng);
        real += dt;
        if (!chance(0.15)) game += dt; // the game clock sometimes stands still
        const uint64_t limit = seq;
        sched.run(game, real);
        runModel(limit);
        ASSERT_EQ(ran, modelRan) << "step " << step;
        ASSERT_EQ(sched.pending(), model.size()) << "step " << step;
    }
    EXPECT_GT(ran.size(), 500u) << "the mix ran enough calls to mean something";
}

// Never returns by itself, so something else has to stop it. n is raised before the wait and so
// counts rounds begun; both pointers must outlive the routine.
Routine counter(int* n, Log* log) {
    for (;;) {
        ++*n;
        co_await WaitSeconds{0.1};
        log->push_back("tick");
    }
}

// Notes the frame count at the start and after each of three kinds of wait, giving four entries.
Routine frames(std::vector<int64_t>* seen, Engine* e) {
    const int64_t first = e->time().frameCount;
    seen->push_back(first);
    co_await NextFrame{};
    seen->push_back(e->time().frameCount);
    co_await WaitUntil{[e, first] { return e->time().frameCount >= first + 10; }};
    seen->push_back(e->time().frameCount);
    co_await WaitRealSeconds{0.5};
    seen->push_back(e->time().frameCount);
}

TEST_F(DelayedCallTest, RoutinesStopOnDeactivationAndWaitAsTold) {
    SceneObject* o = e.createObject("O");
    Recorder& r = addRecorder(o, log, "R");
    int n = 0, inChild = 0, beside = 0;
    r.startRoutine(counter(&n, &log));
    EXPECT_EQ(n, 1) << "a routine runs to its first wait at once";
    addRecorder(e.createObject("Child", o), log, "C").startRoutine(counter(&inChild, &log));
    addRecorder(e.createObject("Beside"), log, "B").startRoutine(counter(&beside, &log));
    runSeconds(e, 0.55);
    EXPECT_EQ(n, 6);
    o->setActive(false);
    runSeconds(e, 1);
    EXPECT_EQ(n, 6) << "deactivating the object stops its routines";
    EXPECT_EQ(inChild, 6) << "and its children's";
    EXPECT_EQ(beside, 16) << "but no one else's";
    o->setActive(true);
    runSeconds(e, 1);
    EXPECT_EQ(n, 6) << "they do not come back";

    std::vector<int64_t> seen;
    e.time().setTimeScale(0); // real-time waits go on
    r.startRoutine(frames(&seen, &e));
    runSeconds(e, 1.5);
    ASSERT_EQ(seen.size(), 4u);
    EXPECT_EQ(seen[1], seen[0] + 1);
    EXPECT_EQ(seen[2], seen[0] + 10);
    EXPECT_NEAR(static_cast<double>(seen[3] - seen[2]), 30, 1) << "0.5 real seconds while the scale is 0";
}

// Counts every 0.1 s; *ended is set when the routine's frame is destroyed (stopped, not done).
Routine ticking(int* n, bool* ended) {
    struct Mark {
        bool* ended;
        ~Mark() { *ended = true; }
    } mark{ended};
    for (;;) {
        ++*n;
        co_await WaitSeconds{0.1};
    }
}

// A component whose onDestroy starts a routine on another component.
class Starter : public Component {
public:
    Component* on = nullptr;
    int* n = nullptr;
    bool* ended = nullptr;
    void onDestroy() override { on->startRoutine(ticking(n, ended)); }
};

TEST_F(DelayedCallTest, RoutinesStopWithTheObjectsAndComponentsTornDownAndTheOthersRunOn) {
    // Each object runs a counting routine on its recorder (the last two on a second one too).
    const std::vector<std::string> names = {"Root", "Parent", "Child", "Alone", "Kept", "Other", "Stays"};
    std::vector<SceneObject*> objs;
    std::vector<Recorder*> recs, seconds;
    std::vector<int> counts(names.size() + 2, 0);
    std::deque<bool> ended(names.size() + 2, false); // addresses that stay put
    for (size_t i = 0; i < names.size(); ++i) {
        objs.push_back(e.createObject(names[i], names[i] == "Child" ? objs[1] : nullptr));
        recs.push_back(&addRecorder(objs.back(), log, names[i]));
        recs.back()->startRoutine(ticking(&counts[i], &ended[i]));
    }
    // "Alone" loses one of its two components; "Stays" keeps both.
    seconds.push_back(&addRecorder(objs[3], log, "Alone2"));
    seconds.back()->startRoutine(ticking(&counts[names.size()], &ended[names.size()]));
    e.keepAcrossScenes(objs[4]);
    // Destroying "Root" starts a routine on "Root" itself (torn down with it) ...
    int hookCount = 0, keptHookCount = 0;
    bool hookEnded = false, keptHookEnded = false;
    auto& starter = objs[0]->addComponent<Starter>();
    starter.on = recs[0], starter.n = &hookCount, starter.ended = &hookEnded;
    // ... and destroying "Alone2" one on "Stays", which lives on.
    runSeconds(e, 0.35);
    e.destroy(objs[0]);
    e.destroy(objs[1]);
    e.destroy(seconds[0]);
    auto& starter2 = objs[3]->addComponent<Starter>();
    starter2.on = recs[6], starter2.n = &keptHookCount, starter2.ended = &keptHookEnded;
    e.destroy(&starter2);
    const std::vector<int> before = counts;
    runSeconds(e, 0.5);
    struct Expect {
        size_t index;
        bool runs;
    };
    for (const Expect& x : {Expect{0, false}, Expect{1, false}, Expect{2, false}, Expect{3, true}, Expect{4, true}, Expect{5, true},
                            Expect{6, true}, Expect{names.size(), false}}) {
        SCOPED_TRACE(x.index < names.size() ? names[x.index] : "Alone2");
        EXPECT_EQ(counts[x.index] > before[x.index], x.runs);
        EXPECT_EQ(ended[x.index], !x.runs) << "a stopped routine's frame is freed at once";
    }
    EXPECT_TRUE(hookEnded) << "a routine started on an object being torn down stops with it";
    EXPECT_GT(keptHookCount, 1) << "one started by a teardown hook on a survivor runs";
    EXPECT_FALSE(keptHookEnded);

    // A scene switch stops the scene's routines; the kept object's run on.
    e.addScene("Next", [](Engine&) {});
    const int kept = counts[4];
    e.loadSceneNow("Next");
    runSeconds(e, 0.5);
    EXPECT_TRUE(ended[3] && ended[5] && ended[6] && keptHookEnded);
    EXPECT_FALSE(ended[4]);
    EXPECT_GT(counts[4], kept);
    e.destroy(objs[4]); // its routine writes to this test's counters
    e.frame(1.0 / 60);
    EXPECT_TRUE(ended[4]);
}

} // namespace
