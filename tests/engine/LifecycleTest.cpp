#include "Fixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace ls;
using namespace lstest;

namespace {

class LifecycleTest : public ::testing::Test {
protected:
    void SetUp() override { registerTestTypes(); }
    Log log; // before the engine: its teardown still records
    Engine e;
};

TEST_F(LifecycleTest, BatchRunsAwakeThenOnEnableObjectByObjectAndSkipsInactive) {
    e.beginBatch();
    SceneObject* a = e.createObject("A");
    addRecorder(a, log, "A1");
    addRecorder(a, log, "A2");
    SceneObject* b = e.createObject("B");
    b->setActive(false);
    addRecorder(b, log, "B");
    // C is created after B but belongs to A. B is inactive and leaves no entries, so the log goes
    // straight from A's second component to C.
    SceneObject* c = e.createObject("C", a);
    addRecorder(c, log, "C");
    EXPECT_TRUE(log.empty()) << "nothing runs inside a batch";
    e.endBatch();
    EXPECT_EQ(log, (Log{"A1.awake", "A1.onEnable", "A2.awake", "A2.onEnable", "C.awake", "C.onEnable"}));
}

TEST_F(LifecycleTest, StartRunsOnceBeforeTheFirstUpdate) {
    SceneObject* a = e.createObject("A");
    addRecorder(a, log, "A");
    e.frame(1.0 / 60);
    e.frame(1.0 / 60);
    const Log expect{"A.awake", "A.onEnable", "A.start", "A.update", "A.lateUpdate", "A.update", "A.lateUpdate"};
    // How many fixed steps fall into a 1/60 s frame depends on the fixed time step, so those
    // entries are dropped before comparing.
    Log noFixed;
    for (auto& l : log)
        if (l != "A.fixedUpdate") noFixed.push_back(l);
    EXPECT_EQ(noFixed, expect);
}

TEST_F(LifecycleTest, ActivatingAnInactiveSubtreeWakesItDepthFirstOnce) {
    SceneObject* root = e.createObject("Root");
    // Switched off before anything is attached, so the recorders added below stay asleep until the
    // root is activated.
    root->setActive(false);
    SceneObject* a = e.createObject("A", root);
    SceneObject* a1 = e.createObject("A1", a);
    SceneObject* b = e.createObject("B", root);
    SceneObject* off = e.createObject("Off", root);
    // Off is inactive in its own right, so activating the root must not wake it; no Off entry
    // appears in any list below.
    off->setActive(false);
    addRecorder(root, log, "R");
    addRecorder(a, log, "A");
    addRecorder(a1, log, "A1");
    addRecorder(b, log, "B");
    addRecorder(off, log, "Off");
    EXPECT_TRUE(log.empty());
    root->setActive(true);
    EXPECT_EQ(log, (Log{"R.awake", "R.onEnable", "A.awake", "A.onEnable", "A1.awake", "A1.onEnable", "B.awake", "B.onEnable"}));
    log.clear();
    root->setActive(false);
    EXPECT_EQ(log, (Log{"R.onDisable", "A.onDisable", "A1.onDisable", "B.onDisable"}));
    log.clear();
    root->setActive(true);
    EXPECT_EQ(only(log, ".awake"), Log{}) << "awake only the first time";
    // Enabled again are R, A, A1 and B; Off still is not.
    EXPECT_EQ(only(log, ".onEnable").size(), 4u);
}

TEST_F(LifecycleTest, DestroyTakesEffectAtFrameEndAndRefsTurnNull) {
    SceneObject* a = e.createObject("A");
    SceneObject* child = e.createObject("Child", a);
    Recorder& r = addRecorder(a, log, "A");
    addRecorder(child, log, "C");
    Ref<SceneObject> ra(a), rc(child);
    Ref<Recorder> rr(r);
    e.frame(1.0 / 60);
    log.clear();

    // Destroy during update: the object still updates... this frame, and is gone after it.
    struct Killer : Component {
        Ref<SceneObject> victim;
        Log* log = nullptr;
        void update() override {
            if (SceneObject* v = victim.get()) {
                v->engine().destroy(v);
                log->push_back("destroy requested");
            }
        }
    };
    SceneObject* k = e.createObject("K");
    auto& killer = k->addComponent<Killer>();
    killer.victim = a;
    killer.log = &log;
    e.frame(1.0 / 60); // killer starts this frame, requests the destroy in update
    EXPECT_FALSE(ra) << "gone at the end of the frame";
    EXPECT_FALSE(rc) << "children go with it";
    EXPECT_FALSE(rr) << "components go with it";
    auto pos = std::find(log.begin(), log.end(), std::string("destroy requested"));
    ASSERT_NE(pos, log.end());
    // After the request the same frame's lateUpdate still ran, then onDisable and onDestroy.
    EXPECT_EQ(Log(pos + 1, log.end()), (Log{"A.lateUpdate", "C.lateUpdate", "A.onDisable", "C.onDisable", "A.onDestroy", "C.onDestroy"}));
    EXPECT_EQ(e.find("/A"), nullptr);
}

TEST_F(LifecycleTest, DestroyingManyRootsAndChildrenInOneFrameKeepsTheRestInOrder) {
    std::vector<SceneObject*> roots;
    for (int i = 0; i < 10; ++i) roots.push_back(e.createObject("R" + std::to_string(i)));
    SceneObject* parent = e.createObject("P");
    for (int i = 0; i < 10; ++i) e.createObject("C" + std::to_string(i), parent);
    // A destroyed root's onDestroy runs while the others are torn down around it: what it looks
    // up must not find an object already gone.
    struct Watcher : Component {
        std::function<void()> onGone;
        void onDestroy() override { onGone(); }
    };
    SceneObject* found = reinterpret_cast<SceneObject*>(1);
    roots[7]->addComponent<Watcher>().onGone = [&] { found = e.find("/R1"); };
    e.frame(1.0 / 60);
    for (int i : {1, 3, 5, 7}) e.destroy(roots[static_cast<size_t>(i)]);
    for (int i : {0, 2, 4, 9}) e.destroy(parent->child(static_cast<size_t>(i)));
    e.destroy(parent->child(2)); // twice: once is what happens
    e.frame(1.0 / 60);
    auto names = [](const std::vector<SceneObject*>& v) {
        std::vector<std::string> out;
        for (SceneObject* o : v) out.push_back(o->name());
        return out;
    };
    EXPECT_EQ(names(e.activeScene()->roots()), (std::vector<std::string>{"R0", "R2", "R4", "R6", "R8", "R9", "P"}));
    EXPECT_EQ(names(parent->children()), (std::vector<std::string>{"C1", "C3", "C5", "C6", "C7", "C8"}));
    EXPECT_EQ(found, nullptr);
    EXPECT_EQ(parent->child(2)->siblingIndex(), 2);
}

class Singleton : public Component {
public:
    // Static, so it outlives the scene and the engine. Being a Ref and not a raw pointer, it reads
    // null once the component is destroyed.
    static inline Ref<Singleton> instance;
    void awake() override { instance = this; }
};

// findAll's lists, kept by the lifecycle, against a cast over every live component.
struct Shape : Component {};
struct Round : Shape {};
struct Ball : Round {}; // first attached after the lists exist
struct Tagged {
    virtual ~Tagged() = default;
};
struct TaggedRound : Round, Tagged {};
struct Plain : Component {};

template <class T>
std::vector<T*> castEveryComponent(const Engine& e, bool includeInactive) {
    std::vector<T*> out;
    for (Component* c : e.allComponents())
        if (auto* t = dynamic_cast<T*>(c); t && (includeInactive || c->object().activeInHierarchy())) out.push_back(t);
    return out;
}

template <class T>
void expectFindAllAsACast(const Engine& e, const char* when) {
    for (bool inactive : {false, true})
        EXPECT_EQ(e.findAll<T>(inactive), castEveryComponent<T>(e, inactive))
            << typeid(T).name() << (inactive ? " with inactive" : "") << ", " << when;
}

void expectFindAllsAsCasts(const Engine& e, const char* when) {
    expectFindAllAsACast<Shape>(e, when);
    expectFindAllAsACast<Round>(e, when);
    expectFindAllAsACast<Ball>(e, when);
    expectFindAllAsACast<Tagged>(e, when); // a cast across to a second base
    expectFindAllAsACast<Plain>(e, when);
}

TEST_F(LifecycleTest, FindAllFollowsAttachDestroyAndSceneSwitchInCreationOrder) {
    std::vector<SceneObject*> objs;
    for (int i = 0; i < 40; ++i) {
        SceneObject* o = e.createObject("O" + std::to_string(i), i % 5 == 4 ? objs.back() : nullptr);
        if (i % 3 == 0) o->addComponent<Round>();
        if (i % 4 == 0) o->addComponent<Shape>();
        if (i % 7 == 0) o->addComponent<TaggedRound>();
        o->addComponent<Plain>();
        objs.push_back(o);
    }
    objs[9]->setActive(false);
    expectFindAllsAsCasts(e, "first calls");
    // Types the lists have not met yet, and more of those they know, after the lists exist.
    for (int i : {2, 11, 30}) objs[static_cast<size_t>(i)]->addComponent<Ball>();
    objs[5]->addComponent<TaggedRound>();
    expectFindAllsAsCasts(e, "attached later");
    // A few components and one object with a child, then most of what is left.
    e.destroy(objs[0]->getComponent<Round>());
    e.destroy(objs[3]);
    e.destroy(objs[11]->getComponent<Ball>());
    expectFindAllsAsCasts(e, "destroyed, found until released at the frame's end");
    e.frame(1.0 / 60);
    expectFindAllsAsCasts(e, "a few released");
    for (int i = 5; i < 35; ++i)
        if (i % 5 != 4) e.destroy(objs[static_cast<size_t>(i)]);
    e.frame(1.0 / 60);
    expectFindAllsAsCasts(e, "most released");
    // A scene switch keeps only the kept objects, and the lists go on after it.
    e.keepAcrossScenes(objs[35]);
    e.addScene("Next", [](Engine& eng) { eng.createObject("N")->addComponent<Ball>(); });
    e.loadSceneNow("Next");
    EXPECT_FALSE(e.findAll<Round>(true).empty());
    expectFindAllsAsCasts(e, "after the scene switch");
    e.createObject("M")->addComponent<TaggedRound>();
    expectFindAllsAsCasts(e, "attached after the switch");
}

TEST_F(LifecycleTest, StaticInstanceOfAnUnloadedSceneReadsNullAndKeptObjectsSurvive) {
    // The builders run later, when a scene is loaded, so they capture a copy of this pointer to
    // the fixture's log, which lives that long.
    Log* logp = &log;
    e.addScene("One", [logp](Engine& eng) {
        eng.createObject("S")->addComponent<Singleton>();
        addRecorder(eng.createObject("Plain"), *logp, "P");
        SceneObject* k = eng.createObject("Kept");
        // This component is what carries Kept over to scene Two; Plain lacks it and is destroyed
        // with One.
        k->addComponent<KeepAcrossScenes>();
        addRecorder(k, *logp, "K");
    });
    e.addScene("Two", [](Engine& eng) { eng.createObject("Other"); });
    e.loadScene("One");
    EXPECT_EQ(e.activeScene()->name(), "Untitled") << "a load waits for the next frame";
    e.frame(1.0 / 60);
    ASSERT_EQ(e.activeScene()->name(), "One");
    EXPECT_TRUE(Singleton::instance);
    // Scenes can also be loaded by index, counted from 0 in the order added, so 1 is Two.
    e.loadScene(1);
    e.frame(1.0 / 60);
    EXPECT_EQ(e.activeScene()->name(), "Two");
    EXPECT_FALSE(Singleton::instance) << "published singleton of the unloaded scene is null";
    EXPECT_NE(e.find("/Kept"), nullptr);
    EXPECT_EQ(e.find("/Plain"), nullptr);
    EXPECT_EQ(only(log, "P.onDestroy").size(), 1u);
    EXPECT_EQ(only(log, "K.onDestroy").size(), 0u);
}

TEST_F(LifecycleTest, AsyncLoadReportsProgressAndWaitsForActivation) {
    e.addScene("A", [](Engine& eng) { eng.createObject("a"); });
    e.addScene("B", [](Engine& eng) { eng.createObject("b"); });
    // Switches without waiting for a frame, so A is active before the asynchronous load begins.
    e.loadSceneNow("A");
    auto op = e.loadSceneAsync("B");
    op->allowSceneActivation = false;
    // Starts below 0 so that a first progress of 0 passes the check.
    float last = -1;
    for (int i = 0; i < 5; ++i) {
        e.frame(1.0 / 60);
        EXPECT_GE(op->progress(), last);
        EXPECT_LE(op->progress(), 0.9f);
        last = op->progress();
    }
    // With activation held back, progress stops at 0.9 and the old scene stays active, however
    // many frames pass.
    EXPECT_FLOAT_EQ(op->progress(), 0.9f);
    EXPECT_EQ(e.activeScene()->name(), "A");
    op->allowSceneActivation = true;
    // Allowing activation switches nothing by itself; the next frame does the switch and completes
    // the operation.
    e.frame(1.0 / 60);
    EXPECT_TRUE(op->isDone());
    EXPECT_EQ(e.activeScene()->name(), "B");
}

TEST_F(LifecycleTest, FrameOrderIsFixed) {
    std::vector<std::string> order;
    e.stageHook = [&](const char* s) { order.push_back(s); };
    e.frameStartHook = [&] { order.push_back("frameStartHook"); };
    e.frameEndHook = [&](double dt) { order.push_back("frameEndHook " + std::to_string(dt)); };
    SceneObject* a = e.createObject("A");
    addRecorder(a, log, "A");
    e.time().fixedDeltaTime = 0.01f;
    e.frame(0.02);
    EXPECT_EQ(order,
              (std::vector<std::string>{"deliver", "frameStartHook", "input", "sceneSwitch", "start", "physics", "update", "scheduled",
                                        "tweens", "lateUpdate", "render", "endOfFrame", "frameEndHook " + std::to_string(0.02)}));
    EXPECT_EQ(log, (Log{"A.awake", "A.onEnable", "A.start", "A.fixedUpdate", "A.fixedUpdate", "A.update", "A.lateUpdate"}));
}

// Feeds one frame of queued raw input per poll.
class QueuedInput : public InputSource {
public:
    std::vector<InputFrame> frames;
    void poll(InputFrame& frame) override {
        if (frames.empty()) return;
        frame = frames.front();
        frames.erase(frames.begin());
    }
};

class PauseRecorder : public Recorder {
public:
    using Recorder::Recorder;
    void onApplicationPause(bool paused) override { put(paused ? "pause" : "resume"); }
};

TEST_F(LifecycleTest, ACoveredGameStandsStillButRealTimeAndThePictureGoOn) {
    SceneObject* a = e.createObject("A");
    a->addComponent<PauseRecorder>(&log, "A");
    QueuedInput input;
    e.setInputSource(&input);
    e.frame(0.1);
    bool called = false;
    a->getComponent<PauseRecorder>()->invoke([&] { called = true; }, 0.05);
    std::vector<std::string> stages;
    e.stageHook = [&](const char* s) { stages.push_back(s); };
    log.clear();

    const double game = e.time().time, real = e.time().realTime;
    e.setCovered(true);
    input.frames.push_back({});
    input.frames.back().focus = true; // focus coming back does not uncover the game
    input.frames.push_back({});
    input.frames.back().pointer.push_back({PointerEvent::Type::Down, {10, 10}});
    for (int i = 0; i < 3; ++i) e.frame(0.1);
    EXPECT_EQ(e.time().time, game);
    EXPECT_NEAR(e.time().realTime, real + 0.3, 1e-9);
    EXPECT_EQ(e.time().deltaTime, 0);
    EXPECT_FALSE(called) << "game-time calls wait";
    EXPECT_FALSE(e.input().pointerDown()) << "the pointer is the cover's";
    EXPECT_EQ(log, Log{"A.pause"}) << "no updates while covered";
    EXPECT_EQ(stages, (std::vector<std::string>{"input", "render", "input", "render", "input", "render"}));

    e.setCovered(false);
    e.frame(0.1);
    EXPECT_TRUE(called);
    EXPECT_NEAR(e.time().time, game + 0.1, 1e-6);
    ASSERT_GE(log.size(), 3u);
    EXPECT_EQ(Log(log.begin(), log.begin() + 3), (Log{"A.pause", "A.resume", "A.fixedUpdate"})) << "the game runs again";
    // Focus loss and the cover each pause the app; it resumes when neither holds.
    log.clear();
    e.setApplicationPaused(true);
    e.setCovered(true);
    e.setCovered(false);
    e.setApplicationPaused(false);
    EXPECT_EQ(log, (Log{"A.pause", "A.resume"}));
}

// Components that override some of the per-frame hooks: directly, through a base of their
// own, privately, or added by type name. The frame walks skip the hooks a type does not have,
// so a wrongly skipped one would go silent here.
struct HookLog : Component {
    Log* log = nullptr;
    std::string tag;
    void put(const char* hook) { log->push_back(tag + "." + hook); }
};
struct OnlyUpdate : HookLog {
    void update() override { put("update"); }
};
struct FixedAndLate : HookLog {
    void fixedUpdate() override { put("fixedUpdate"); }
    void lateUpdate() override { put("lateUpdate"); }
};
struct LateOnTopOfUpdate : OnlyUpdate {
    void lateUpdate() override { put("lateUpdate"); }
};
class PrivateUpdate : public HookLog {
    void update() override { put("update"); }
};
struct NoHooks : HookLog {};

TEST_F(LifecycleTest, EachComponentGetsExactlyTheHooksItsTypeHas) {
    static_assert(componentHooks<NoHooks>() == 0);
    static_assert(componentHooks<LateOnTopOfUpdate>() == (HookUpdate | HookLateUpdate));
    static_assert(componentHooks<PrivateUpdate>() == HookUpdate);
    registry().add<FixedAndLate>("FixedAndLateForTest");
    struct Case {
        const char* tag;
        std::function<HookLog*(SceneObject*)> add;
        Log want;
    };
    const Case cases[] = {
        {"U", [](SceneObject* o) { return &o->addComponent<OnlyUpdate>(); }, {"U.update"}},
        {"FL", [](SceneObject* o) { return &o->addComponent<FixedAndLate>(); }, {"FL.fixedUpdate", "FL.lateUpdate"}},
        {"ULate", [](SceneObject* o) { return &o->addComponent<LateOnTopOfUpdate>(); }, {"ULate.update", "ULate.lateUpdate"}},
        {"P", [](SceneObject* o) { return &o->addComponent<PrivateUpdate>(); }, {"P.update"}},
        {"N", [](SceneObject* o) { return &o->addComponent<NoHooks>(); }, {}},
        {"ByName",
         [](SceneObject* o) { return static_cast<HookLog*>(o->addComponent("FixedAndLateForTest")); },
         {"ByName.fixedUpdate", "ByName.lateUpdate"}},
    };
    for (const Case& c : cases) {
        Log got;
        Engine engine;
        HookLog* h = c.add(engine.createObject("O"));
        ASSERT_NE(h, nullptr) << c.tag;
        h->log = &got;
        h->tag = c.tag;
        engine.time().fixedDeltaTime = 1.0f / 60;
        engine.frame(1.0 / 60);
        EXPECT_EQ(got, c.want) << c.tag;
    }
}

// Runs a callback in its update.
class UpdateHook : public Component {
public:
    std::function<void()> onUpdate;
    void update() override {
        // Calling an empty std::function throws, so an unset hook has to be skipped.
        if (onUpdate) onUpdate();
    }
};

TEST_F(LifecycleTest, UpdatesFollowChangesMadeEarlierInTheSameWalk) {
    SceneObject* a = e.createObject("A");
    SceneObject* b = e.createObject("B");
    SceneObject* c = e.createObject("C");
    SceneObject* idle = e.createObject("Idle");
    auto& hook = a->addComponent<UpdateHook>();
    addRecorder(b, log, "B");
    addRecorder(c, log, "C");
    addRecorder(idle, log, "Idle");
    idle->setActive(false);
    e.frame(1.0 / 60);
    c->setActive(false);                              // started, then put away
    addRecorder(e.createObject("Late"), log, "Late"); // the running set is taken again without C
    e.frame(1.0 / 60);
    log.clear();
    // A, updated first, switches B off and C back on: B is skipped, C updates this very frame.
    hook.onUpdate = [&] {
        b->setActive(false);
        c->setActive(true);
        hook.onUpdate = nullptr;
    };
    e.frame(1.0 / 60);
    EXPECT_EQ(only(log, ".update"), (Log{"C.update", "Late.update"}));
    EXPECT_EQ(only(log, ".onEnable"), Log{"C.onEnable"});
    e.frame(1.0 / 60);
    EXPECT_EQ(only(log, ".update"), (Log{"C.update", "Late.update", "C.update", "Late.update"})) << "the inactive objects stay out";
}

TEST_F(LifecycleTest, ReparentKeepsWorldOrLocalPose) {
    SceneObject* p = e.createObject("P");
    p->setLocalPosition({10, 0, 0});
    p->setLocalEulerAngles({0, 90, 0});
    p->setLocalScale({2, 2, 2});
    SceneObject* c = e.createObject("C");
    c->setLocalPosition({1, 2, 3});
    // Keeping the world pose under a parent of scale 2 means the local scale has to become 0.5,
    // which the lossy scale of 1 confirms.
    c->setParent(p, true);
    EXPECT_NEAR(glm::distance(c->position(), Vec3(1, 2, 3)), 0, 1e-4);
    EXPECT_NEAR(glm::distance(c->lossyScale(), Vec3(1)), 0, 1e-5);
    SceneObject* d = e.createObject("D");
    d->setLocalPosition({1, 0, 0});
    d->setParent(p, false);
    EXPECT_EQ(d->localPosition(), Vec3(1, 0, 0));
    // +90 about y turns local +x into world -z (left-handed, like the engine's convention).
    EXPECT_NEAR(glm::distance(d->position(), Vec3(10, 0, -2)), 0, 1e-4);
}

// Records which engine Engine::current() names in its hooks.
class CurrentProbe : public Component {
public:
    std::vector<const Engine*>* seen = nullptr;
    void update() override { seen->push_back(Engine::current()); }
    void onDestroy() override { seen->push_back(Engine::current()); }
};

TEST(EngineCurrent, NamesTheEngineWhoseHooksRunAndNeverADestroyedOne) {
    std::vector<const Engine*> seen;
    auto a = std::make_unique<Engine>();
    auto b = std::make_unique<Engine>();
    const Engine* pa = a.get();
    const Engine* pb = b.get();
    a->createObject("A")->addComponent<CurrentProbe>().seen = &seen;
    EXPECT_EQ(Engine::current(), pb) << "outside a frame: the newest engine alive";
    a->frame(1.0 / 60);
    EXPECT_EQ(seen, (std::vector<const Engine*>{pa})) << "a frame of the older engine sees that engine";
    EXPECT_EQ(Engine::current(), pb);

    a.reset(); // destroyed out of creation order: its teardown hooks still see it
    EXPECT_EQ(seen, (std::vector<const Engine*>{pa, pa}));
    EXPECT_EQ(Engine::current(), pb);

    b->createObject("B")->addComponent<CurrentProbe>().seen = &seen;
    auto c = std::make_unique<Engine>();
    const Engine* pc = c.get();
    EXPECT_EQ(Engine::current(), pc);
    b.reset(); // the older of two
    EXPECT_EQ(seen.back(), pb);
    EXPECT_EQ(Engine::current(), pc) << "the destroyed engine is not named again";
    c.reset();
    EXPECT_EQ(Engine::current(), nullptr);
}

TEST(Euler, RoundTripsAndAppliesZThenXThenY) {
    const Vec3 cases[] = {{10, 20, 30}, {0, 270, 0}, {80, 10, 350}, {300, 45, 90}};
    for (const Vec3& c : cases) {
        const Vec3 back = quatToEuler(eulerToQuat(c));
        const Quat a = eulerToQuat(c), b = eulerToQuat(back);
        // Different angles can describe one rotation, so quaternions are compared, not angles. q
        // and -q are the same rotation too, so the dot product may be 1 or -1.
        EXPECT_NEAR(std::fabs(glm::dot(a, b)), 1.0f, 1e-5f) << c.x << "," << c.y << "," << c.z;
    }
    const Quat q = eulerToQuat({90, 90, 0});
    // x first turns forward to down, then y leaves it down.
    EXPECT_NEAR(glm::distance(q * kForward, Vec3(0, -1, 0)), 0, 1e-5);
    // The plain difference is -340; adding a full turn gives 20. The reverse gives 340 - 360 =
    // -20.
    EXPECT_NEAR(deltaAngle(350, 10), 20, 1e-5);
    EXPECT_NEAR(deltaAngle(10, 350), -20, 1e-5);
}

} // namespace
