// The free-gift panel on the real first scene, opened from the main menu's gift button: every
// task name against what it opens, stores, credits and marks; the done marks after the game is
// started again on the same preference file.
#include "AdsFixture.h"

#include "play/StaticVariables.h"
#include "shell/GiftHandler.h"

#include <ls/Preferences.h>

#include <unistd.h>

#include <filesystem>
#include <map>
#include <memory>

using namespace ls;
using namespace adstest;

namespace {

const char* const kPanel = "/AdScript/Canvas/FreeGiftPopUp";
const char* const kSocialPage = "https://social.example.com/longshotgames";
const char* const kVideoChannel = "https://video.example.com/@longshotgames";
const Names kSocialTasks = {"Like", "Share", "Subscribe"};

class FreeGiftTest : public AdsTest {
protected:
    // A started game on the menu with the gift panel opened by its button and the sheet slid in.
    void openPanel() {
        prefs().setInt("firstTime", 1); // the privacy notice was accepted in an earlier run
        startGame();
        ads().OpenMenuScene();
        frame();
        ASSERT_TRUE(tap("/Canvas/MainMenu/FreeGift"));
        ASSERT_TRUE(active(kPanel));
        ASSERT_TRUE(tap(std::string(kPanel) + "/FreeGiftBtn"));
        run(0.4);
    }
    static std::string sheetPath(const std::string& child) { return std::string(kPanel) + "/Sheet/" + child; }
    GiftHandler& gift() { return *GiftHandler::_instance.get(); }

    // The social tasks whose done mark shows, and those whose button still takes presses.
    Names doneMarks() const {
        Names out;
        for (const std::string& t : kSocialTasks)
            if (active(sheetPath(t + "/Done"))) out.push_back(t);
        return out;
    }
    Names pressable() const {
        Names out;
        for (const std::string& t : kSocialTasks)
            if (must(sheetPath(t)).getComponent<Button>()->interactable) out.push_back(t);
        return out;
    }
    std::map<std::string, std::string> giftKeys() {
        std::map<std::string, std::string> out;
        for (const char* k : {"isFbLike", "isShare", "isSubscribe"}) out[k] = prefs().getString(k, "<absent>");
        return out;
    }
    Names urls() const {
        Names out;
        for (const auto& e : events("url_open")) out.push_back(e.str("url"));
        return out;
    }
    // Where the sheet stands in its parent (its anchored position's y).
    float sheetY() const { return must(std::string(kPanel) + "/Sheet").getComponent<RectTransform>()->anchoredPosition.y; }
};

TEST_F(FreeGiftTest, TheMenuButtonOpensThePanelAndItsGiftSlidesTheSheetIn) {
    prefs().setInt("firstTime", 1);
    startGame();
    ads().OpenMenuScene();
    frame();
    EXPECT_FALSE(active(kPanel));
    // Amounts other than the labels' placeholders, so the labels must be made from them.
    GiftHandler& handler = *must(kPanel).getComponent<GiftHandler>();
    handler.fbLikeCoins = 1200;
    handler.fbShareCoins = 800;
    handler.subscribeCoins = 50;
    ads().videoRewardCoins = 250;
    ASSERT_TRUE(tap("/Canvas/MainMenu/FreeGift"));
    EXPECT_EQ(pages().back(), "FreeGiftPopUp");
    EXPECT_EQ(text(sheetPath("Like/Label")), "Like and Earn 1200 Coins.");
    EXPECT_EQ(text(sheetPath("Share/Label")), "Share and Earn 800 Coins.");
    EXPECT_EQ(text(sheetPath("Subscribe/Label")), "Subscribe and Earn 50 Coins.");
    EXPECT_EQ(text(sheetPath("Video/Label")), "Watch and Earn 250 Coins.") << "the mediator's videoRewardCoins";

    const float start = sheetY();
    EXPECT_LT(start, -360) << "the sheet waits below the screen";
    ASSERT_TRUE(tap(std::string(kPanel) + "/FreeGiftBtn"));
    run(0.15);
    EXPECT_NEAR(sheetY(), start / 2, -start * 0.1f) << "linear, 0.3 s: half-way after 0.15 s";
    run(0.2);
    EXPECT_EQ(sheetY(), 0);
    const int coins = StaticVariables::totalCoins;
    ASSERT_TRUE(tap(sheetPath("Like")));
    EXPECT_EQ(StaticVariables::totalCoins, coins + 1200) << "the coins the label advertised";
}

// Each name a button of the panel passes, tapped on its button (the gift's own button, which
// the sheet covers once it is in, is called directly), and names no button passes. Only
// "ShareMenu" sends the share text: the "Share" task goes through the social network's own
// dialog, which does nothing here.
TEST_F(FreeGiftTest, EachTaskNameOpensStoresCreditsAndMarksWhatItsRowSays) {
    struct Row {
        const char* name;
        const char* button; // the panel's button that passes the name; null: Gifts called directly
        Names opened;       // URLs handed to the opener
        const char* stored; // the gift key that became "true" ...
        const char* marked; // ... and the task whose done mark shows; null: none
        int coins;          // credited
        int sharedone;      // "sharedone" after the task
        bool panelOpen;     // after the task
        Names toasts;
    };
    const std::vector<Row> rows = {
        {"Like", "Sheet/Like", {kSocialPage}, "isFbLike", "Like", 1000, 0, true, {"1000 Coins Added Successfully."}},
        {"Share", "Sheet/Share", {}, "isShare", "Share", 1000, 0, true, {"1000 Coins Added Successfully."}},
        {"Subscribe", "Sheet/Subscribe", {kVideoChannel}, "isSubscribe", "Subscribe", 1000, 0, true, {"1000 Coins Added Successfully."}},
        {"ShareMenu", "Sheet/ShareMenu", {}, nullptr, nullptr, 0, 1, true, {"Copied to the clipboard: paste it to share."}},
        {"WatchVideo", "Sheet/Video", {}, nullptr, nullptr, 0, 0, true, {"Ads are not ready. Please Tap again."}},
        {"FreeGiftBtn", nullptr, {}, nullptr, nullptr, 0, 0, true, {}}, // its button lies under the sheet now
        {"CloseBtn", "Close", {}, nullptr, nullptr, 0, 0, false, {}},
        {"like", nullptr, {}, nullptr, nullptr, 0, 0, true, {}},
        {"Like ", nullptr, {}, nullptr, nullptr, 0, 0, true, {}},
        {"", nullptr, {}, nullptr, nullptr, 0, 0, true, {}},
        {"OpenGiftPopUp", nullptr, {}, nullptr, nullptr, 0, 0, true, {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string("task \"") + row.name + "\"");
        TearDown();
        SetUp();
        const std::unique_ptr<PreferenceStore> fresh = makeMemoryPreferences();
        engine.setPreferences(fresh.get());
        profile(R"({"all": {"fillRate": 0, "retrySeconds": 1000}})"); // the video finds nothing to show
        openPanel();
        const int coins = StaticVariables::totalCoins;
        const size_t urlsBefore = urls().size(), toastsBefore = toasts().size();
        if (row.button) ASSERT_TRUE(tap(std::string(kPanel) + "/" + row.button));
        else gift().Gifts(row.name);
        const bool pendingNow = GiftHandler::isFreeCoins;
        frame();

        const Names allUrls = urls(), allToasts = toasts();
        EXPECT_EQ(Names(allUrls.begin() + static_cast<long>(urlsBefore), allUrls.end()), row.opened);
        std::map<std::string, std::string> keys{{"isFbLike", "false"}, {"isShare", "false"}, {"isSubscribe", "false"}};
        if (row.stored) keys[row.stored] = "true";
        EXPECT_EQ(giftKeys(), keys);
        EXPECT_EQ(StaticVariables::totalCoins - coins, row.coins);
        EXPECT_EQ(prefs().getInt("sharedone"), row.sharedone);
        EXPECT_EQ(Names(allToasts.begin() + static_cast<long>(toastsBefore), allToasts.end()), row.toasts);
        const Names marked = row.marked ? Names{row.marked} : Names{};
        EXPECT_EQ(doneMarks(), marked);
        Names open;
        for (const std::string& t : kSocialTasks)
            if (!row.marked || t != row.marked) open.push_back(t);
        EXPECT_EQ(pressable(), open) << "the other social tasks stay active until pressed";
        EXPECT_EQ(active(kPanel), row.panelOpen);
        EXPECT_EQ(pendingNow, std::string(row.name) == "WatchVideo") << "only the video sets the pending flag";
        run(1.1);
        EXPECT_FALSE(GiftHandler::isFreeCoins) << "cleared 1 s of game time later";
    }
}

// A task is done for good: it pays once, its button takes no more presses, the other two stay
// open until pressed, and the marks come back when the game starts again on the same file.
TEST_F(FreeGiftTest, DoneMarksSurviveARestartAndEachTaskPaysOnce) {
    namespace fs = std::filesystem;
    const fs::path file = fs::path(LS_TEST_BINARY_DIR) / ("free-gift-prefs-" + std::to_string(::getpid()) + ".sqlite");
    fs::remove(file);
    std::unique_ptr<PreferenceStore> store = openSqlitePreferences(file.string());
    engine.setPreferences(store.get());
    openPanel();
    const int coins = StaticVariables::totalCoins;
    ASSERT_TRUE(tap(sheetPath("Like")));
    EXPECT_EQ(doneMarks(), Names{"Like"});
    EXPECT_EQ(pressable(), (Names{"Share", "Subscribe"}));
    EXPECT_FALSE(tap(sheetPath("Like"))) << "a done task's button takes no press";
    gift().Gifts("Like"); // called by name once more: the page opens again, nothing is paid
    EXPECT_EQ(urls(), (Names{kSocialPage, kSocialPage}));
    EXPECT_EQ(StaticVariables::totalCoins, coins + 1000);

    // The game ends; the next one reads the same file.
    TearDown();
    engine.setPreferences(nullptr);
    store.reset();
    SetUp();
    store = openSqlitePreferences(file.string());
    engine.setPreferences(store.get());
    openPanel();
    EXPECT_EQ(giftKeys()["isFbLike"], "true");
    EXPECT_EQ(doneMarks(), Names{"Like"});
    EXPECT_EQ(pressable(), (Names{"Share", "Subscribe"}));
    EXPECT_FALSE(tap(sheetPath("Like")));

    ASSERT_TRUE(tap(sheetPath("Subscribe")));
    ASSERT_TRUE(tap(sheetPath("Share")));
    EXPECT_EQ(doneMarks(), kSocialTasks);
    EXPECT_TRUE(pressable().empty());
    EXPECT_EQ(StaticVariables::totalCoins, coins + 3000);
    EXPECT_EQ(urls(), Names{kVideoChannel}) << "a second run's trace";

    TearDown();
    engine.setPreferences(nullptr);
    store.reset();
    for (const char* suffix : {"", "-wal", "-shm", ".lock"}) fs::remove(file.string() + suffix);
    SetUp();
}

} // namespace
