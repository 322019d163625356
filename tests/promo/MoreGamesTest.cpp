// Every tap that leaves the game (menu ad, more-games popup and icons, the exit page's links,
// the game-over ad): the address it opens and the analytics event it sends, with the scene's
// name where the event carries it. The more-games icons: hidden by the configuration's switch,
// pictures copied once when their scene starts, the installed-app question.
#include "PromoFixture.h"

#include "ads/AdScript.h"
#include "promo/GameOverAd.h"
#include "promo/MoreGamesIcon.h"
#include "promo/MoreGamesPopUP.h"

#include <ls/Pictures.h>

#include <functional>
#include <memory>

using namespace ls;

namespace promotest {
namespace {

class MoreGamesTest : public PromoTest {
protected:
    void SetUp() override {
        PromoTest::SetUp();
        config.MenuAdImageLink = "https://example.com/menu-ad";
        config.ExitAdImageLink = "https://example.com/exit-ad";
        config.MoreGamesImgLink1 = "https://example.com/game-1";
        config.MoreGamesImgLink2 = "https://example.com/game-2";
        config.moreGamesIconLink_1 = "https://example.com/icon-1";
        config.moreGamesIconLink_2 = "https://example.com/icon-2";
        config.moreGamesIconsActive = 1;
    }
    // A decoded picture as the reader's download leaves it.
    Picture picture(const std::string& label) {
        auto px = std::make_shared<PixelImage>();
        px->width = 3;
        px->height = 2;
        px->rgba.assign(3 * 2 * 4, 200);
        return engine.pictures().add(label, px);
    }
    Image& iconImage(int n) { return *must("/Canvas/MainMenu/MoreGames/Icon" + std::to_string(n) + "/Picture").getComponent<Image>(); }
};

TEST_F(MoreGamesTest, EveryTapOpensItsAddressAndSendsItsEvent) {
    startAccepted();
    open("Menu");
    struct Row {
        const char* what;
        std::function<void()> tap;
        Names urls;
        Names events;
        std::function<void()> after = [] {};
    };
    const std::string exit = kPanels + "ExitPopUp/Window/";
    const std::string developer = "https://play.google.com/store/apps/developer?id=";
    const std::vector<Row> rows = {
        {"menu ad picture",
         [&] {
             reopen("MenuAd");
             ASSERT_TRUE(click(kPanels + "MenuAd/Window/Picture"));
         },
         {"https://example.com/menu-ad"},
         {"start MenuAdClicked"},
         [&] { EXPECT_FALSE(active(kPanels + "MenuAd")) << "the menu ad closes"; }},
        {"menu ad with an empty link",
         [&] {
             reader().MenuAdImageLink = "";
             reopen("MenuAd");
             ASSERT_TRUE(click(kPanels + "MenuAd/Window/Picture"));
         },
         {""},
         {"start MenuAdClicked"},
         [&] { EXPECT_EQ(events("url_open").back().num("allowed"), 0) << "nothing opens"; }},
        {"more-games popup game 1",
         [&] {
             // It springs open from a flat line (x and y from 0, depth as it is) over 0.5 s.
             reopen("MoreGamesPopup");
             const Vec3 start = panel("MoreGamesPopup").localScale();
             EXPECT_LT(start.x, 0.3f);
             EXPECT_LT(start.y, 0.3f);
             EXPECT_EQ(start.z, 1.0f);
             run(0.5);
             EXPECT_FLOAT_EQ(panel("MoreGamesPopup").localScale().x, 1.0f);
             EXPECT_FLOAT_EQ(panel("MoreGamesPopup").localScale().y, 1.0f);
             clearTrace();
             ASSERT_TRUE(click(kPanels + "MoreGamesPopup/Window/Game1"));
         },
         {"https://example.com/game-1"},
         {"start MoreGamesPopupClicked1Menu"},
         [&] { EXPECT_TRUE(active(kPanels + "MoreGamesPopup")) << "the popup stays after a game link"; }},
        {"more-games popup game 2",
         [&] { ASSERT_TRUE(click(kPanels + "MoreGamesPopup/Window/Game2")); },
         {"https://example.com/game-2"},
         {"start MoreGamesPopupClicked2Menu"}},
        {"more-games popup, another button name",
         [&] { panel("MoreGamesPopup").getComponent<MoreGamesPopUP>()->OnButtonClick("MoreGamesBtn3"); },
         {},
         {},
         [&] { EXPECT_TRUE(active(kPanels + "MoreGamesPopup")); }},
        {"more-games popup close",
         [&] { ASSERT_TRUE(click(kPanels + "MoreGamesPopup/Window/Close")); },
         {},
         {},
         [&] { EXPECT_FALSE(active(kPanels + "MoreGamesPopup")); }},
        {"more-games icon 1",
         [&] { ASSERT_TRUE(click("/Canvas/MainMenu/MoreGames/Icon1")); },
         {"https://example.com/icon-1"},
         {"start MoreGamesIconClicked1Menu"}},
        {"more-games icon 2",
         [&] { ASSERT_TRUE(click("/Canvas/MainMenu/MoreGames/Icon2")); },
         {"https://example.com/icon-2"},
         {"start MoreGamesIconClicked2Menu"}},
        {"more-games icons, another button name",
         [&] { must("/Canvas/MainMenu/MoreGames").getComponent<MoreGamesIcon>()->OnButtonClick("CloseBtn"); },
         {},
         {}},
        {"exit page more games, first account",
         [&] {
             reopen("ExitPopUp");
             ASSERT_TRUE(click(exit + "MoreGames"));
         },
         {developer + "Corvane+Games"},
         {"fail MoreGamesClickedInExitMenu"}},
        {"exit page more games, second account",
         [&] {
             ads().account_ = AdScript::accountEnum::tessalygames;
             ASSERT_TRUE(click(exit + "MoreGames"));
         },
         {developer + "Tessaly+Games"},
         {"fail MoreGamesClickedInExitMenu"}},
        {"exit page more games, an account without a page",
         [&] {
             ads().account_ = static_cast<AdScript::accountEnum>(2);
             ASSERT_TRUE(click(exit + "MoreGames"));
         },
         {},
         {"fail MoreGamesClickedInExitMenu"},
         [&] { ads().account_ = AdScript::accountEnum::corvanegames; }},
        {"exit ad picture", [&] { ASSERT_TRUE(click(exit + "Picture")); }, {"https://example.com/exit-ad"}, {"fail ExitAdClickedMenu"}},
        {"exit page rate",
         [&] { ASSERT_TRUE(click(exit + "Rate")); },
         {"https://play.google.com/store/apps/details?id=com.example.longshot"},
         {},
         [&] {
             EXPECT_EQ(prefs().getInt("ratedone"), 1);
             EXPECT_TRUE(active(kPanels + "ExitPopUp")) << "the exit page stays open";
         }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        clearTrace();
        row.tap();
        EXPECT_EQ(urls(), row.urls);
        EXPECT_EQ(analyticsFull(), row.events);
        if (!row.urls.empty() && !row.events.empty()) {
            const auto& all = ls::trace().recorded();
            auto at = [&](const std::string& kind) {
                return std::find_if(all.begin(), all.end(), [&](const TraceEvent& e) { return e.kind == kind; }) - all.begin();
            };
            EXPECT_LT(at("url_open"), at("analytics")) << "the address before the event";
        }
        row.after();
    }
    ASSERT_TRUE(click(exit + "Stay"));

    // The game-over ad in the in-game scene: the fixed sibling game, a two-part event.
    openLevel(1);
    clearTrace();
    GameOverAd* ad = must("/Canvas/Pages/GameOver/GameOverAd").getComponent<GameOverAd>();
    ASSERT_NE(ad, nullptr);
    ad->GameOverAdLink();
    EXPECT_EQ(urls(), Names{"https://play.google.com/store/apps/details?id=com.example.ridgerunner"});
    EXPECT_EQ(analyticsFull(), Names{"complete GameOverAdClicked : InGame"});
}

TEST_F(MoreGamesTest, IconsHideWithTheSwitchOffAndShowOnlyPicturesThatHadArrived) {
    config.moreGamesIconsActive = 0;
    startAccepted();
    open("Menu");
    EXPECT_FALSE(active("/Canvas/MainMenu/MoreGames")) << "hidden as the scene starts";
    EXPECT_TRUE(active("/Canvas/MainMenu/Play"));

    // On: the first icon's picture had arrived when the menu was built, the second's had not.
    reader().moreGamesIconsActive = 1;
    reader().moreGamesIcon1Sprite = picture("icon 1");
    services().installedApps().setInstalled({"https://example.com/icon-1"});
    clearTrace();
    open("Menu");
    ASSERT_TRUE(active("/Canvas/MainMenu/MoreGames"));
    EXPECT_EQ(iconImage(1).sprite, reader().moreGamesIcon1Sprite.sprite);
    EXPECT_TRUE(iconImage(1).enabled());
    EXPECT_EQ(iconImage(2).sprite, "");
    EXPECT_FALSE(iconImage(2).enabled()) << "no picture, nothing drawn";
    const auto asked = events("app_installed");
    ASSERT_EQ(asked.size(), 1u) << "the first icon's app, once as the icons appear";
    EXPECT_EQ(asked[0].str("package"), "https://example.com/icon-1");
    EXPECT_EQ(asked[0].num("installed"), 1);

    // The second download finishes: this menu's icon stays empty, the next menu's has it.
    reader().moreGamescon2Sprite = picture("icon 2");
    run(0.5);
    EXPECT_EQ(iconImage(2).sprite, "");
    open("Menu");
    EXPECT_EQ(iconImage(2).sprite, reader().moreGamescon2Sprite.sprite);
    EXPECT_TRUE(iconImage(2).enabled());
    EXPECT_EQ(events("app_installed").size(), 2u);
    services().installedApps().setInstalled({});
    EXPECT_FALSE(must("/Canvas/MainMenu/MoreGames").getComponent<MoreGamesIcon>()->IsAppInstalled("https://example.com/icon-1"));
}

} // namespace
} // namespace promotest
