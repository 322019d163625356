#include "ServicesFixture.h"

#include <ls/Content.h>
#include <ls/Engine.h>
#include <ls/RenderTypes.h>
#include <ls/services/AdNetworks.h>

#include <gmock/gmock.h>

namespace ls {
namespace {

using Names = std::vector<std::string>;
using ::testing::HasSubstr;

// Placeholder identifiers of the right forms (no real account's).
const std::string kAdMobUnit = "ca-app-pub-0000000000000000/1000000001";
const std::string kLumoGame = "1000001";
const std::string kIronSourceKey = "0a1b2c3d";

Value layer(const std::string& json) { return parseJson(json, "test layer"); }

// "loaded", "closed:skipped", "availabilityChanged:yes" ...
std::string describe(const AdEvent& e) {
    std::string s = e.name;
    if (e.name == "closed" || e.name == "finish") s += std::string(":") + adOutcomeName(e.outcome);
    if (e.name == "availabilityChanged") s += e.available ? ":yes" : ":no";
    if (e.name == "rewarded") s += ":" + Value(e.amount).dump();
    return s;
}

class AdNetworksTest : public ServicesTest {
protected:
    AdNetworks hub;
    Names seen;
    std::vector<double> seenAt;

    void record(AdNetwork& net) {
        net.subscribe(0, [this](const AdEvent& e) {
            seen.push_back(describe(e));
            seenAt.push_back(hub.now());
        });
    }
    void run(double seconds, double step = 0.1) {
        const int n = static_cast<int>(seconds / step + 0.5);
        for (int i = 0; i < n; ++i) hub.update(step);
    }
    std::string keyFor(const AdNetwork& net) const {
        return net.name() == AdNetworks::kLumo ? kLumoGame : net.name() == AdNetworks::kIronSource ? kIronSourceKey : "";
    }
};

struct TimelineRow {
    const char* network;
    AdFormat format;
    const char* unitId;
    const char* profile; // a layer over the built-in behaviour
    Names expected;      // every event from start-up to well after the show
};

TEST_F(AdNetworksTest, EachNetworkSendsItsOwnEventsThroughAnAdsLife) {
    const std::vector<TimelineRow> rows = {
        {"AdMob", AdFormat::Interstitial, kAdMobUnit.c_str(), "{}", {"loaded", "opening", "closed:watched"}},
        {"AdMob",
         AdFormat::Rewarded,
         kAdMobUnit.c_str(),
         R"({"AdMob": {"rewarded": {"rewardAmount": 10}}})",
         {"loaded", "opening", "started", "rewarded:10", "closed:watched"}},
        {"AdMob",
         AdFormat::Rewarded,
         kAdMobUnit.c_str(),
         R"({"all": {"outcome": "skipped"}})",
         {"loaded", "opening", "started", "closed:skipped"}},
        {"AdMob", AdFormat::Banner, kAdMobUnit.c_str(), "{}", {"loaded"}},
        {"AdMob", AdFormat::Interstitial, kAdMobUnit.c_str(), R"({"AdMob": {"all": {"fillRate": 0}}})", {"failedToLoad"}},
        {"IronSource", AdFormat::Interstitial, "DefaultInterstitial", "{}", {"ready", "opened", "showSucceeded", "closed:watched"}},
        {"IronSource", AdFormat::Interstitial, "DefaultInterstitial", R"({"all": {"outcome": "failed"}})", {"ready", "showFailed"}},
        // Keeps itself loaded: available after start-up and again after the show.
        {"IronSource",
         AdFormat::Rewarded,
         "DefaultRewardedVideo",
         "{}",
         {"availabilityChanged:yes", "opened", "started", "availabilityChanged:no", "ended", "rewarded:1", "closed:watched",
          "availabilityChanged:yes"}},
        {"Lumo Ads",
         AdFormat::Rewarded,
         "rewardedVideo",
         R"({"Lumo Ads": {"placements": {"rewardedVideo": {"outcome": "skipped"}}}})",
         {"ready", "start", "finish:skipped", "ready"}},
        {"Lumo Ads", AdFormat::Interstitial, "video", R"({"all": {"fillRate": 0, "retrySeconds": 100}})", {"error"}},
    };
    for (const TimelineRow& row : rows) {
        SCOPED_TRACE(std::string(row.network) + " " + adFormatName(row.format) + " " + row.profile);
        AdNetworks h;
        h.profile().push(layer(row.profile), "row");
        SimulatedAdNetwork& net = *h.find(row.network);
        Names names;
        net.subscribe(0, [&](const AdEvent& e) { names.push_back(describe(e)); });
        net.initialise(keyFor(net), false);
        const AdUnit unit = net.create(row.format, row.unitId);
        net.load(unit); // ignored by units that already load themselves
        for (int i = 0; i < 30 && !net.isReady(unit); ++i) h.update(0.1);
        if (net.isReady(unit)) {
            EXPECT_TRUE(net.show(unit) || std::string(row.profile).find("failed") != std::string::npos);
        }
        for (int i = 0; i < 100; ++i) h.update(0.1);
        EXPECT_EQ(names, row.expected);
        EXPECT_FALSE(h.screen().covered());
    }
}

TEST_F(AdNetworksTest, EventsArriveInTheNextUpdateNeverInsideTheCall) {
    hub.profile().push(layer(R"({"all": {"loadSeconds": 0, "showSeconds": 2}})"), "t");
    SimulatedAdNetwork& iron = hub.ironSource();
    record(iron);
    iron.initialise(kIronSourceKey, false);
    const AdUnit unit = iron.create(AdFormat::Interstitial, "DefaultInterstitial");
    EXPECT_FALSE(iron.show(unit)) << "nothing loaded yet";
    iron.load(unit);
    EXPECT_TRUE(seen.empty()) << "no event inside show or load";
    // A listener that shows as soon as the ad is ready: its own events wait for the next update.
    iron.subscribe(unit, [&](const AdEvent& e) {
        if (e.name == "ready") {
            EXPECT_TRUE(iron.show(unit));
        }
    });
    hub.update(0.1);
    EXPECT_EQ(seen, (Names{"showFailed", "ready"}));
    hub.update(0.1);
    EXPECT_EQ(seen, (Names{"showFailed", "ready", "opened", "showSucceeded"}));
    run(2.0);
    EXPECT_EQ(seen.back(), "closed:watched");
    // The card counted from the update that put it on screen: 2 s after the "opened" delivery.
    EXPECT_NEAR(seenAt.back() - seenAt[2], 2.0, 0.1 + 1e-9);
}

TEST_F(AdNetworksTest, DrawsComeFromTheGivenGeneratorAndOnlyWhenTheResultIsOpen) {
    auto fills = [](uint64_t seed, double fillRate, Random& rng) {
        AdNetworks h;
        h.setRandom(&rng);
        rng.reseed(seed);
        h.profile().push(parseJson(R"({"AdMob": {"interstitial": {"loadSeconds": 0, "fillRate": )" + Value(fillRate).dump() + "}}}", "t"),
                         "t");
        SimulatedAdNetwork& admob = h.admob();
        admob.initialise("", false);
        std::string pattern;
        for (int i = 0; i < 24; ++i) {
            const AdUnit u = admob.create(AdFormat::Interstitial, kAdMobUnit);
            admob.load(u);
            h.update(0.1);
            pattern += admob.isReady(u) ? 'F' : '-';
        }
        return pattern;
    };
    Random a, b;
    const std::string first = fills(7, 0.5, a);
    EXPECT_EQ(fills(7, 0.5, b), first) << "same seed, same fills";
    EXPECT_NE(first.find('F'), std::string::npos);
    EXPECT_NE(first.find('-'), std::string::npos);
    // A certain fill draws nothing: the generator is where a fresh one with that seed is.
    Random c, fresh(9);
    EXPECT_EQ(fills(9, 1.0, c), std::string(24, 'F'));
    EXPECT_EQ(c.next(), fresh.next());
}

TEST_F(AdNetworksTest, IdentifierFormsPerNetwork) {
    struct Row {
        const char* network;
        bool key; // true: application key, false: ad-unit id / placement
        std::string id;
        bool valid;
    };
    const std::vector<Row> rows = {
        {"AdMob", false, kAdMobUnit, true},
        {"AdMob", false, "ca-app-pub-0000000000000000/100000000", false},  // 9-digit unit
        {"AdMob", false, "ca-app-pub-000000000000000/10000000011", false}, // 15-digit publisher
        {"AdMob", false, "ca-app-pub-0000000000000000-1000000001", false}, // no slash
        {"AdMob", false, "ca-app-pux-0000000000000000/1000000001", false}, // wrong prefix
        {"AdMob", false, "", false},
        {"AdMob", true, "", true},
        {"Lumo Ads", true, kLumoGame, true},
        {"Lumo Ads", true, "100001", false},
        {"Lumo Ads", true, "10000a1", false},
        {"Lumo Ads", false, "rewardedVideo", true},
        {"Lumo Ads", false, "rewarded video", false},
        {"IronSource", true, kIronSourceKey, true},
        {"IronSource", true, "0A1B2C3D", false},
        {"IronSource", true, "0a1b2c3", false},
        {"IronSource", true, "0a1b2c3g", false},
    };
    for (const Row& r : rows) {
        AdNetwork& net = *hub.find(r.network);
        const std::string why = r.key ? net.checkAppKey(r.id) : net.checkUnitId(r.id);
        EXPECT_EQ(why.empty(), r.valid) << r.network << " " << (r.key ? "key " : "unit ") << r.id << ": " << why;
    }
}

TEST_F(AdNetworksTest, AMalformedIdentifierIsLoggedAndNeverFills) {
    hub.profile().push(layer(R"({"all": {"loadSeconds": 0.5, "retrySeconds": 1}})"), "t");
    SimulatedAdNetwork& iron = hub.ironSource();
    record(iron);
    iron.initialise("0A1B2C3D", false);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_THAT(problems[0], HasSubstr("IronSource"));
    EXPECT_THAT(problems[0], HasSubstr("0A1B2C3D"));
    const AdUnit rewarded = iron.create(AdFormat::Rewarded, "DefaultRewardedVideo");
    const AdUnit inter = iron.create(AdFormat::Interstitial, "DefaultInterstitial");
    iron.load(inter);
    run(30);
    EXPECT_FALSE(iron.isReady(rewarded));
    EXPECT_FALSE(iron.isReady(inter));
    EXPECT_EQ(seen, Names{"loadFailed"}) << "the self-loading video does not retry a key that cannot fill";

    SimulatedAdNetwork& admob = hub.admob();
    admob.initialise("", false);
    const AdUnit bad = admob.create(AdFormat::Interstitial, "ca-app-pub-123/456");
    EXPECT_EQ(problems.size(), 2u);
    std::string message;
    admob.subscribe(bad, [&](const AdEvent& e) { message = e.name + ": " + e.message; });
    admob.load(bad);
    run(1);
    EXPECT_FALSE(admob.isReady(bad));
    EXPECT_EQ(message, "failedToLoad: Invalid ad unit id");
}

TEST_F(AdNetworksTest, ProfileLayersResolveFromGeneralToParticularAndLaterLayersWin) {
    AdProfile& p = hub.profile();
    p.push(layer(R"({"all": {"showSeconds": 9, "fillRate": 0.5},
                     "Lumo Ads": {"all": {"showSeconds": 8}, "rewarded": {"showSeconds": 7},
                                  "placements": {"rewardedVideo": {"showSeconds": 6}}}})"),
           "base");
    EXPECT_EQ(p.behaviour("AdMob", AdFormat::Rewarded, "x").showSeconds, 9);
    EXPECT_EQ(p.behaviour("Lumo Ads", AdFormat::Interstitial, "video").showSeconds, 8);
    EXPECT_EQ(p.behaviour("Lumo Ads", AdFormat::Rewarded, "other").showSeconds, 7);
    EXPECT_EQ(p.behaviour("Lumo Ads", AdFormat::Rewarded, "rewardedVideo").showSeconds, 6);
    // A scenario's general setting on top still beats the base's particular one.
    p.push(layer(R"({"all": {"showSeconds": 1, "outcome": {"watched": 3, "skipped": 1}}})"), "scenario");
    const AdBehaviour b = p.behaviour("Lumo Ads", AdFormat::Rewarded, "rewardedVideo");
    EXPECT_EQ(b.showSeconds, 1);
    EXPECT_EQ(b.fillRate, 0.5);
    EXPECT_EQ(b.watched, 3);
    EXPECT_EQ(b.skipped, 1);
    EXPECT_EQ(b.failed, 0);
}

TEST_F(AdNetworksTest, BadProfilesNameTheFileThePlaceAndTheReason) {
    const std::vector<std::pair<std::string, std::string>> rows = {
        {R"([1])", "$"},
        {R"({"Admob": {}})", "$.Admob"},
        {R"({"AdMob": {"video": {}}})", "$.AdMob.video"},
        {R"({"AdMob": {"rewarded": {"fillRate": 1.5}}})", "$.AdMob.rewarded.fillRate"},
        {R"({"AdMob": {"rewarded": {"loadSeconds": -1}}})", "$.AdMob.rewarded.loadSeconds"},
        {R"({"all": {"outcome": "maybe"}})", "$.all.outcome"},
        {R"({"all": {"outcome": {"watched": 0}}})", "$.all.outcome"},
        {R"({"IronSource": {"placements": {"x": {"speed": 1}}}})", "$.IronSource.placements.x.speed"},
    };
    for (const auto& [json, where] : rows) {
        try {
            hub.profile().push(layer(json), "content/ads/bad.json");
            ADD_FAILURE() << json << " was accepted";
        } catch (const ContentError& e) {
            EXPECT_EQ(e.file(), "content/ads/bad.json");
            EXPECT_EQ(e.jsonPath(), where) << json;
            EXPECT_FALSE(e.reason().empty());
        }
    }
    EXPECT_EQ(hub.profile().behaviour("AdMob", AdFormat::Rewarded, "x").fillRate, 1) << "rejected layers change nothing";
}

// The game stands still under an ad: the cover goes on before the ad's first event and off
// only after the events that end it, so game time never moves between the show and the reward.
class GameClockProbe : public Component {
public:
    std::vector<std::string> log;
    void onApplicationPause(bool paused) override { log.push_back(paused ? "pause" : "resume"); }
};

TEST_F(AdNetworksTest, AFullScreenAdCoversTheGameUntilItsEndingEventsAreDelivered) {
    Engine engine;
    hub.attach(engine);
    hub.profile().push(layer(R"({"all": {"loadSeconds": 0, "showSeconds": 3}})"), "t");
    auto& probe = engine.createObject("Probe")->addComponent<GameClockProbe>();
    bool flag = false;
    SimulatedAdNetwork& admob = hub.admob();
    admob.initialise("", false);
    const AdUnit video = admob.create(AdFormat::Rewarded, kAdMobUnit);
    admob.load(video);
    struct Seen {
        std::string name;
        double gameTime;
        bool covered, flag;
    };
    std::vector<Seen> seenEvents;
    admob.subscribe(video, [&](const AdEvent& e) {
        seenEvents.push_back({e.name, engine.time().time, engine.covered(), flag});
        probe.log.push_back(e.name);
    });
    auto frame = [&] {
        engine.frame(1.0 / 60);
        hub.update(1.0 / 60);
    };
    for (int i = 0; i < 30; ++i) frame();
    ASSERT_TRUE(admob.isReady(video));
    // As a rewarded button does, inside a frame: raise a flag, clear it 1 s of game time later,
    // show the video.
    double shownAt = -1;
    probe.invoke(
        [&] {
            flag = true;
            probe.invoke([&] { flag = false; }, 1.0);
            shownAt = engine.time().time;
            EXPECT_TRUE(admob.show(video));
        },
        0);
    const double realAt = engine.time().realTime;
    while (engine.time().realTime < realAt + 5) frame();
    EXPECT_EQ(probe.log, (Names{"loaded", "pause", "opening", "started", "rewarded", "closed", "resume"}));
    ASSERT_EQ(seenEvents.size(), 5u);
    for (size_t i = 1; i < seenEvents.size(); ++i) {
        EXPECT_EQ(seenEvents[i].gameTime, shownAt) << seenEvents[i].name;
        EXPECT_TRUE(seenEvents[i].covered) << seenEvents[i].name;
        EXPECT_TRUE(seenEvents[i].flag) << seenEvents[i].name << ": the 1 s window is still open";
    }
    EXPECT_FALSE(engine.covered());
    EXPECT_GT(engine.time().time, shownAt);
    EXPECT_NEAR(engine.time().time - shownAt, 5 - 3, 0.1) << "game time stood still for the 3 s of the ad";
    for (int i = 0; i < 70; ++i) frame();
    EXPECT_FALSE(flag) << "the window closes once game time moves on";
    hub.setCoverHook(nullptr);
    hub.setRandom(nullptr);
}

TEST_F(AdNetworksTest, InteractiveCardsWaitForTheCloseButtonAndKeepThePointerFromTheGame) {
    AdScreen& screen = hub.screen();
    screen.setInteractive(true);
    hub.profile().push(layer(R"({"all": {"loadSeconds": 0, "showSeconds": 2}})"), "t");
    SimulatedAdNetwork& lumo = hub.lumo();
    record(lumo);
    lumo.initialise(kLumoGame, false);
    const AdUnit video = lumo.create(AdFormat::Interstitial, "video");
    hub.update(0.1);
    ASSERT_TRUE(lumo.show(video));
    hub.update(0.1);

    FrameDrawList frame; // a 1920x1080 window: 1.5 window pixels per canvas pixel
    frame.width = 1920;
    frame.height = 1080;
    frame.uiScale = 1.5f;
    screen.appendOverlay(frame);
    ASSERT_FALSE(frame.ui.empty());
    EXPECT_EQ(frame.ui[0].w, 1280);
    EXPECT_EQ(frame.ui[0].h, 720);
    const Vec4 close = AdScreen::closeRect({1280, 720});
    const Vec2 onClose((close.x + close.z / 2) * 1.5f, (close.y + close.w / 2) * 1.5f);
    auto tap = [&](Vec2 at) { return screen.filterPointer({{PointerEvent::Type::Down, at}, {PointerEvent::Type::Up, at}}); };
    EXPECT_TRUE(tap(onClose).empty()) << "too early to close, and nothing reaches the game";
    run(3);
    EXPECT_TRUE(screen.covered()) << "an interactive card waits for its close button";
    EXPECT_EQ(seen, (Names{"ready", "start"}));
    EXPECT_TRUE(tap({100, 100}).empty());
    EXPECT_TRUE(screen.covered());
    EXPECT_TRUE(tap(onClose).empty());
    hub.update(0.1);
    EXPECT_FALSE(screen.covered());
    EXPECT_EQ(seen, (Names{"ready", "start", "finish:watched", "ready"})) << "and it loads itself again";
}

TEST_F(AdNetworksTest, ABannerIsAScaledStripAtTheBottomThatTakesItsOwnTaps) {
    hub.profile().push(layer(R"({"all": {"loadSeconds": 0}})"), "t");
    SimulatedAdNetwork& admob = hub.admob();
    record(admob);
    admob.initialise("", false);
    const AdUnit banner = admob.create(AdFormat::Banner, kAdMobUnit);
    admob.load(banner);
    admob.show(banner);
    EXPECT_FALSE(admob.bannerShown(banner)) << "shown only once loaded";
    hub.update(0.1);
    EXPECT_TRUE(admob.bannerShown(banner));

    FrameDrawList frame;
    frame.width = 2560;
    frame.height = 1440;
    frame.uiScale = 2;
    hub.screen().appendOverlay(frame);
    ASSERT_FALSE(frame.ui.empty());
    const UiDrawItem& strip = frame.ui[0];
    EXPECT_EQ(strip.x, 480);
    EXPECT_EQ(strip.y, 0);
    EXPECT_EQ(strip.w, 320);
    EXPECT_EQ(strip.h, 50);

    const Vec2 onBanner(1280, 40), above(1280, 200);
    auto out = hub.screen().filterPointer({{PointerEvent::Type::Down, onBanner}, {PointerEvent::Type::Up, onBanner}});
    EXPECT_TRUE(out.empty());
    out = hub.screen().filterPointer({{PointerEvent::Type::Down, above}, {PointerEvent::Type::Up, onBanner}});
    EXPECT_EQ(out.size(), 2u) << "a press that began on the game ends on the game";
    hub.update(0.1);
    EXPECT_EQ(seen, (Names{"loaded", "opening", "leavingApplication", "closed:watched"}));

    admob.hide(banner);
    EXPECT_FALSE(admob.bannerShown(banner));
    FrameDrawList hidden;
    hub.screen().appendOverlay(hidden);
    EXPECT_TRUE(hidden.ui.empty());
    EXPECT_EQ(hub.screen().filterPointer({{PointerEvent::Type::Down, onBanner}}).size(), 1u);
}

TEST_F(AdNetworksTest, ADestroyedUnitSendsNothingMoreEvenWhenItsCardIsUp) {
    hub.profile().push(layer(R"({"all": {"loadSeconds": 0, "showSeconds": 1}})"), "t");
    SimulatedAdNetwork& admob = hub.admob();
    admob.initialise("", false);
    const AdUnit first = admob.create(AdFormat::Interstitial, kAdMobUnit);
    const AdUnit second = admob.create(AdFormat::Interstitial, kAdMobUnit);
    Names a, b;
    admob.subscribe(first, [&](const AdEvent& e) { a.push_back(e.name); });
    admob.subscribe(second, [&](const AdEvent& e) { b.push_back(e.name); });
    admob.load(first);
    admob.load(second);
    hub.update(0.1);
    ASSERT_TRUE(admob.show(first));
    hub.update(0.1);
    admob.destroy(first);
    run(2);
    EXPECT_EQ(a, (Names{"loaded", "opening"}));
    EXPECT_TRUE(admob.destroyed(first));
    EXPECT_FALSE(admob.destroyed(second));
    EXPECT_TRUE(admob.isReady(second));
    EXPECT_FALSE(hub.screen().covered()) << "the card still leaves the screen at its end";
    EXPECT_EQ(b, Names{"loaded"});
}

TEST_F(AdNetworksTest, TraceShowsCallsEventsAndTheCard) {
    hub.profile().push(layer(R"({"all": {"loadSeconds": 0, "showSeconds": 1}})"), "t");
    SimulatedAdNetwork& lumo = hub.lumo();
    lumo.initialise(kLumoGame, true);
    const AdUnit video = lumo.create(AdFormat::Rewarded, "rewardedVideo");
    hub.update(0.1);
    lumo.show(video, "Watch to earn 100 Coins");
    ASSERT_TRUE(hub.screen().card());
    EXPECT_EQ(hub.screen().card()->caption, "Watch to earn 100 Coins");
    EXPECT_TRUE(hub.screen().card()->testAd);
    run(2);
    Names lines;
    for (const TraceEvent& e : trace().ofKind("ad")) {
        EXPECT_EQ(e.str("network"), "Lumo Ads");
        lines.push_back(e.has("call") ? "call " + e.str("call") : e.has("event") ? "event " + e.str("event") : e.str("screen"));
        if (e.has("unit")) {
            EXPECT_EQ(e.str("format"), "rewarded");
        }
    }
    EXPECT_EQ(lines, (Names{"call initialise", "call create", "event ready", "call show", "card_open", "event start", "card_close",
                            "event finish", "event ready"}));
}

} // namespace
} // namespace ls
