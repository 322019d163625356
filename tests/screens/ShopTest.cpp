// The gun shop: the stored price list, buying, paging, equipping and the free coins.
#include "ScreensFixture.h"
#include "shell/UpgradePage.h"

using namespace ls;
using namespace screenstest;

namespace {

class ShopTest : public ScreensTest {
protected:
    // Valid only once the Upgrade scene has been opened, since the instance is dereferenced
    // unchecked.
    UpgradePage& shop() { return *UpgradePage::_instance; }
    bool shown(const std::string& child) { return active("/Canvas/Shop/" + child); }
};

TEST_F(ShopTest, FirstVisitStoresTheDefaultsWithTheEquippedGunOwned) {
    // The bow can be equipped (free-gun popup) before the shop was ever opened.
    struct Case {
        int gun;
        std::vector<int> stored;
    };
    const std::vector<Case> cases = {{0, {0, 500, 1000, 1500, 2500}}, {1, {0, 0, 1000, 1500, 2500}}};
    for (const Case& c : cases) {
        SCOPED_TRACE("currentGun " + std::to_string(c.gun));
        if (prefs().hasKey("runOnce")) prefs().setInt("runOnce", 0); // absent in the first case
        prefs().setInt("currentGun", c.gun);
        open("Upgrade");
        EXPECT_TRUE(UpgradePage::isUpgrade);
        EXPECT_EQ(prefs().getInt("runOnce"), 1);
        EXPECT_EQ(prefs().getIntArray("unlockedX"), c.stored);
        EXPECT_EQ(shop().gunIndex, c.gun);
        for (int g = 0; g < 5; ++g) EXPECT_EQ(shown("Guns/Gun_" + std::to_string(g)), g == c.gun) << g;
        EXPECT_TRUE(shown("Select"));
        EXPECT_FALSE(shown("Buy"));
        EXPECT_FALSE(shown("Loading"));
    }
}

TEST_F(ShopTest, BuyingNeedsTheFullPrice) {
    // The two sides of the limit for gun 1, which costs 500: one coin short, and exactly enough.
    for (int coins : {499, 500}) {
        SCOPED_TRACE(std::to_string(coins) + " coins");
        prefs().setInt("totalCoins", coins);
        // Makes the shop write its default list again, so the second pass does not depend on what
        // the first one stored.
        prefs().setInt("runOnce", 0);
        open("Upgrade");
        ASSERT_TRUE(click("/Canvas/Shop/Next"));
        EXPECT_TRUE(shown("Guns/Gun_1"));
        EXPECT_FALSE(shown("Guns/Gun_0"));
        EXPECT_EQ(text("/Canvas/Shop/Buy/Price"), "500");
        EXPECT_TRUE(shown("Buy"));
        ASSERT_TRUE(click("/Canvas/Shop/Buy"));
        const bool bought = coins >= 500;
        EXPECT_EQ(prefs().getInt("totalCoins"), bought ? 0 : 499);
        EXPECT_EQ(text("/Canvas/Shop/Coins/Text"), bought ? "0" : "499");
        EXPECT_EQ(shown("Select"), bought);
        EXPECT_EQ(shown("Buy"), !bought);
        // With 499 coins entry 1 keeps its price of 500; with 500 coins it drops to 0 and the
        // balance does too.
        EXPECT_EQ(prefs().getIntArray("unlockedX"), (std::vector<int>{0, bought ? 0 : 500, 1000, 1500, 2500}));
        EXPECT_EQ(prefs().getInt("currentGun"), 0) << "buying does not equip";
    }
}

TEST_F(ShopTest, PagingAtTheEndsOnlyShowsTheOppositeButton) {
    open("Upgrade");
    EXPECT_TRUE(shown("Previous")) << "both paging buttons are laid out; paging hides one at an end";
    EXPECT_TRUE(shown("Next"));
    const std::vector<std::string> prices = {"500", "1000", "1500", "2500"};
    for (int g = 1; g <= 4; ++g) {
        SCOPED_TRACE("to gun " + std::to_string(g));
        ASSERT_TRUE(click("/Canvas/Shop/Next"));
        EXPECT_EQ(shop().gunIndex, g);
        for (int o = 0; o < 5; ++o) EXPECT_EQ(shown("Guns/Gun_" + std::to_string(o)), o == g) << o;
        EXPECT_EQ(text("/Canvas/Shop/Buy/Price"), prices[static_cast<size_t>(g - 1)]);
        EXPECT_TRUE(shown("Buy"));
        EXPECT_FALSE(shown("Select"));
        EXPECT_TRUE(shown("Previous"));
        EXPECT_EQ(shown("Next"), g < 4);
    }
    // Past the last gun: nothing but the previous button.
    must("/Canvas/Shop/Previous").setActive(false);
    shop().NextClick();
    EXPECT_EQ(shop().gunIndex, 4);
    EXPECT_TRUE(shown("Previous"));
    EXPECT_FALSE(shown("Next"));
    EXPECT_TRUE(shown("Guns/Gun_4"));

    for (int g = 3; g >= 0; --g) ASSERT_TRUE(click("/Canvas/Shop/Previous"));
    EXPECT_EQ(shop().gunIndex, 0);
    EXPECT_FALSE(shown("Previous"));
    EXPECT_TRUE(shown("Next"));
    EXPECT_TRUE(shown("Select"));
    must("/Canvas/Shop/Next").setActive(false);
    shop().PreviousClick();
    EXPECT_EQ(shop().gunIndex, 0);
    EXPECT_TRUE(shown("Next"));
    EXPECT_FALSE(shown("Previous"));
    EXPECT_TRUE(shown("Guns/Gun_0"));
}

TEST_F(ShopTest, GunsBoughtOnOneVisitAreOwnedOnTheNext) {
    prefs().setInt("totalCoins", 3000);
    open("Upgrade");
    click("/Canvas/Shop/Next");
    click("/Canvas/Shop/Next");
    ASSERT_TRUE(click("/Canvas/Shop/Buy"));
    click("/Canvas/Shop/Next");
    ASSERT_TRUE(click("/Canvas/Shop/Buy"));
    EXPECT_EQ(prefs().getInt("totalCoins"), 500);
    ASSERT_TRUE(click("/Canvas/Shop/Select"));
    EXPECT_EQ(prefs().getInt("currentGun"), 3);
    run(2.5); // loading scene, then the menu
    ASSERT_EQ(scene(), "Menu");

    open("Upgrade");
    EXPECT_EQ(prefs().getIntArray("unlockedX"), (std::vector<int>{0, 500, 0, 0, 2500}));
    EXPECT_TRUE(shown("Guns/Gun_3"));
    // Opened on a gun past the first, both ways are open.
    EXPECT_TRUE(shown("Previous"));
    EXPECT_TRUE(shown("Next"));
    click("/Canvas/Shop/Next");
    EXPECT_TRUE(shown("Buy"));
    click("/Canvas/Shop/Previous");
    click("/Canvas/Shop/Previous");
    EXPECT_TRUE(shown("Guns/Gun_2"));
    EXPECT_TRUE(shown("Select"));
    click("/Canvas/Shop/Previous");
    EXPECT_TRUE(shown("Buy"));
    EXPECT_EQ(text("/Canvas/Shop/Buy/Price"), "500");
}

TEST_F(ShopTest, SelectingGoesThroughTheLoadingSceneToTheLevelSelection) {
    prefs().setInt("totalCoins", 600);
    open("Upgrade");
    click("/Canvas/Shop/Next");
    click("/Canvas/Shop/Buy");
    ASSERT_TRUE(click("/Canvas/Shop/Select"));
    EXPECT_EQ(prefs().getInt("currentGun"), 1);
    // Select stores where to go next, and the loading scene stands between the shop and that
    // target.
    EXPECT_EQ(StaticVariables::loadScene, "Menu");
    // The scene change is seen only after another frame has run, so the scene name is checked
    // after it.
    frame();
    EXPECT_EQ(scene(), "LoadingScene");
    run(2.2);
    ASSERT_EQ(scene(), "Menu");
    EXPECT_TRUE(active("/Canvas/LevelSelection"));
    // Opening the shop raised this flag; it must be down again once the menu has come up on the
    // level selection.
    EXPECT_FALSE(UpgradePage::isUpgrade);
}

TEST_F(ShopTest, TheBowIsOwnedAfterTheFreeGunPopup) {
    prefs().setInt("runOnce", 1);
    prefs().setIntArray("unlockedX", {0, 500, 1000, 1500, 2500});
    prefs().setInt("currentGun", 1); // the popup's equip
    open("Upgrade");
    EXPECT_EQ(prefs().getIntArray("unlockedX"), (std::vector<int>{0, 0, 1000, 1500, 2500}));
    EXPECT_TRUE(shown("Guns/Gun_1"));
    EXPECT_FALSE(shown("Guns/Gun_0"));
    EXPECT_TRUE(shown("Select"));
    EXPECT_FALSE(shown("Buy"));
}

TEST_F(ShopTest, MenuStoreScreenShowsPricesOwnedAndEquipped) {
    struct Case {
        const char* what;
        bool visited; // the shop has stored its list
        std::vector<int> stored;
        int gun;
        std::vector<std::string> status;
    };
    const std::vector<Case> cases = {
        {"before the first shop visit", false, {}, 0, {"Equipped", "500", "1000", "1500", "2500"}},
        {"bow from the popup, not yet visited", false, {}, 1, {"Owned", "Equipped", "1000", "1500", "2500"}},
        {"bought guns", true, {0, 500, 0, 0, 2500}, 3, {"Owned", "500", "Owned", "Equipped", "2500"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        prefs().setInt("runOnce", c.visited ? 1 : 0);
        if (c.visited) prefs().setIntArray("unlockedX", c.stored);
        prefs().setInt("currentGun", c.gun);
        open("Menu");
        ASSERT_TRUE(click("/Canvas/MainMenu/Store"));
        for (size_t i = 0; i < 5; ++i) {
            const std::string card = "/Canvas/Store/Guns/Gun_" + std::to_string(i);
            EXPECT_EQ(text(card + "/Status"), c.status[i]) << i;
            EXPECT_EQ(active(card + "/Coin"), c.status[i] != "Owned" && c.status[i] != "Equipped") << i;
        }
    }
    ASSERT_TRUE(click("/Canvas/Store/OpenShop"));
    frame();
    EXPECT_EQ(scene(), "Upgrade");
}

TEST_F(ShopTest, FreeCoinsRewardPaysOneHundred) {
    prefs().setInt("totalCoins", 20);
    open("Upgrade");
    ASSERT_TRUE(click("/Canvas/Shop/FreeCoins"));
    EXPECT_TRUE(UpgradePage::isFreeCoins);
    // The click raises the flag and this event pays. The total of 20 + 100 = 120 also shows that
    // the reward is added once, not at both steps.
    shop().VideoSuccessEvent();
    EXPECT_EQ(prefs().getInt("totalCoins"), 120);
    EXPECT_EQ(text("/Canvas/Shop/Coins/Text"), "120");
    EXPECT_EQ(toasts(), std::vector<std::string>{"100 Coins Added Successfully."});
    // The flag is not checked right after the payout but a little over a second later, by when it
    // must have cleared.
    run(1.05);
    EXPECT_FALSE(UpgradePage::isFreeCoins);
}

} // namespace
