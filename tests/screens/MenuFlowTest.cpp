// The menu scene (screens, return flags, level selection), the loading bar, the loading
// scene, the start-up page and the button press feedback.
#include "ScreensFixture.h"

#include "play/Environment.h"
#include "screens/Level.h"
#include "screens/LevelSelectionHandler.h"
#include "shell/Loading.h"
#include "shell/LoadingPageA.h"
#include "shell/MenuBackdrop.h"
#include "shell/ScreenManager.h"
#include "shell/UpgradePage.h"

#include <ls/Audio.h>
#include <ls/RenderTypes.h>
#include <ls/Tween.h>

using namespace ls;
using namespace screenstest;

namespace {

const std::string kSel = "/Canvas/LevelSelection";

class MenuFlowTest : public ScreensTest {
protected:
    // An ASSERT that fails in here ends this helper but not the test that called it, so the caller
    // carries on with its own checks.
    void openSelection() {
        open("Menu");
        ASSERT_TRUE(click("/Canvas/MainMenu/Play"));
        frame();
        ASSERT_TRUE(active(kSel));
    }
    // The scroll offset of the grid: 0 for the first block of levels and one yVal more for each
    // block after it.
    float contentY() { return must(kSel + "/Grid/Content").getComponent<RectTransform>()->anchoredPosition.y; }
};

TEST_F(MenuFlowTest, MenuOpensOnTheLevelSelectionAfterEachReturnFlag) {
    struct Case {
        const char* what;
        bool* flag;
        bool selection;
    };
    bool none = false;
    const std::vector<Case> cases = {
        {"first start", &none, false},
        {"level complete", &GameManager::isLevelComplete, true},
        {"level fail", &GameManager::isLevelFail, true},
        {"pause", &GameManager::isPause, true},
        {"shop", &UpgradePage::isUpgrade, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        *c.flag = true;
        none = false;
        open("Menu");
        EXPECT_TRUE(ScreenManager::isMainMenu);
        EXPECT_EQ(active(kSel), c.selection);
        EXPECT_EQ(active("/Canvas/MainMenu"), !c.selection);
        EXPECT_FALSE(GameManager::isLevelComplete || GameManager::isLevelFail || GameManager::isPause || UpgradePage::isUpgrade);
        EXPECT_EQ(ScreenManager::instance->currentScreen.get(), find(c.selection ? kSel : "/Canvas/MainMenu"));
    }
}

TEST_F(MenuFlowTest, ChangeScreenShowsTheChosenScreenAndIgnoresUnknownValues) {
    open("Menu");
    ScreenManager& sm = *ScreenManager::instance;
    sm.ChangeScreenTo(1);
    EXPECT_TRUE(active("/Canvas/Settings"));
    EXPECT_FALSE(active("/Canvas/MainMenu"));
    // No screen belongs to 7, so the call changes nothing: Settings stays visible and stays the
    // current screen.
    sm.ChangeScreenTo(7);
    EXPECT_TRUE(active("/Canvas/Settings"));
    EXPECT_EQ(sm.currentScreen.get(), find("/Canvas/Settings"));
    ASSERT_TRUE(click("/Canvas/Settings/Back"));
    EXPECT_TRUE(active("/Canvas/MainMenu"));
    EXPECT_FALSE(active("/Canvas/Settings"));
    ASSERT_TRUE(click("/Canvas/MainMenu/Store"));
    EXPECT_TRUE(active("/Canvas/Store"));
}

TEST_F(MenuFlowTest, FirstStartUnlocksLevelOneAndHighlightsIt) {
    openSelection();
    EXPECT_EQ(prefs().getInt("currentLevel"), 1);
    EXPECT_EQ(contentY(), 0);
    const LevelSelectionHandler& sel = *LevelSelectionHandler::instance;
    ASSERT_EQ(sel.allLevels.size(), 40u);
    for (size_t i = 0; i < sel.allLevels.size(); ++i) EXPECT_EQ(sel.allLevels[i]->object().name(), "Level_" + std::to_string(i + 1));
    EXPECT_EQ(must(kSel + "/Grid/Content/Level_1").getComponent<Image>()->sprite, sel.levelOn);
    EXPECT_EQ(must(kSel + "/Grid/Content/Level_2").getComponent<Image>()->sprite, sel.levelOff);
    EXPECT_NE(sel.levelOn, sel.levelOff);
    run(0.45);
    EXPECT_EQ(must(kSel + "/Grid/Content/Highlight").parent()->name(), "Content");
    run(0.1);
    SceneObject& button = must(kSel + "/Grid/Content/Level_1");
    EXPECT_EQ(button.child(0)->name(), "Highlight");
    EXPECT_EQ(button.childCount(), 5u);
    EXPECT_EQ(text(kSel + "/Block"), "Levels 1-10");
    EXPECT_FALSE(active(kSel + "/PreviousBlock"));
    EXPECT_TRUE(active(kSel + "/NextBlock"));
}

TEST_F(MenuFlowTest, GridScrollsToTheBlockOfTheHighestUnlockedLevel) {
    // "currentLevel" -> blocks the handler scrolls, then the block shown: past the last block of
    // buttons the grid stays on the last one.
    struct Case {
        int current, scrolled, shown;
    };
    const std::vector<Case> cases = {{10, 0, 0}, {11, 1, 1}, {15, 1, 1},   {20, 1, 1},   {21, 2, 2},
                                     {40, 3, 3}, {41, 4, 3}, {229, 22, 3}, {230, 22, 3}, {231, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE("currentLevel " + std::to_string(c.current));
        prefs().setInt("currentLevel", c.current);
        open("Menu");
        ASSERT_TRUE(click("/Canvas/MainMenu/Play"));
        const float step = LevelSelectionHandler::instance->yVal;
        EXPECT_EQ(contentY(), step * static_cast<float>(c.scrolled));
        frame();
        EXPECT_EQ(contentY(), step * static_cast<float>(c.shown));
        EXPECT_EQ(text(kSel + "/Block"), "Levels " + std::to_string(10 * c.shown + 1) + "-" + std::to_string(10 * c.shown + 10));
    }
}

TEST_F(MenuFlowTest, BlockButtonsPageTheGridWithinItsBlocks) {
    prefs().setInt("currentLevel", 25);
    openSelection();
    const float step = LevelSelectionHandler::instance->yVal;
    // Button pressed -> block shown after it, and whether each paging button is shown.
    struct Step {
        const char* button;
        int block;
        bool previous, next;
    };
    const std::vector<Step> steps = {{"NextBlock", 3, true, false},
                                     {"PreviousBlock", 2, true, true},
                                     {"PreviousBlock", 1, true, true},
                                     {"PreviousBlock", 0, false, true}};
    for (const Step& s : steps) {
        SCOPED_TRACE(std::string(s.button) + " to block " + std::to_string(s.block));
        ASSERT_TRUE(click(kSel + "/" + s.button));
        EXPECT_EQ(contentY(), step * static_cast<float>(s.block));
        EXPECT_EQ(active(kSel + "/PreviousBlock"), s.previous);
        EXPECT_EQ(active(kSel + "/NextBlock"), s.next);
    }
    // Level 25 sits in the third block; its button is on screen only while that block is shown.
    click(kSel + "/NextBlock");
    click(kSel + "/NextBlock");
    const Vec4 r = must(kSel + "/Grid/Content/Level_25").getComponent<RectTransform>()->canvasRect();
    EXPECT_GT(r.y, 0.0f);
    EXPECT_LT(r.y + r.w, 720.0f);
    const Vec4 hidden = must(kSel + "/Grid/Content/Level_5").getComponent<RectTransform>()->canvasRect();
    EXPECT_TRUE(hidden.y > 720.0f || hidden.y + hidden.w < 0.0f);
}

TEST_F(MenuFlowTest, UnlockedLevelStartsThroughTheLoadingPanelLockedOneDoesNot) {
    prefs().setInt("currentLevel", 7);
    prefs().setInt("totalCoins", 321);
    openSelection();
    EXPECT_EQ(text(kSel + "/Coins/Text"), "321");
    effects.clear();
    ASSERT_TRUE(click(kSel + "/Grid/Content/Level_8"));
    EXPECT_EQ(LevelSelectionHandler::selectedLevel, 8);
    EXPECT_FALSE(active(kSel + "/LoadingPanel"));
    run(5);
    EXPECT_EQ(scene(), "Menu");
    EXPECT_EQ(effectClips(), std::vector<std::string>{effectName(7)}) << "a locked level only clicks";

    ASSERT_TRUE(click(kSel + "/Grid/Content/Level_7"));
    EXPECT_EQ(LevelSelectionHandler::selectedLevel, 7);
    EXPECT_TRUE(active(kSel + "/LoadingPanel"));
    run(1);
    EXPECT_EQ(text(kSel + "/LoadingPanel/Percent"), "25%");
    run(2.9); // the bar passes 0.99 at about 3.96 s
    EXPECT_EQ(scene(), "Menu");
    run(0.2);
    EXPECT_EQ(scene(), "InGame");
    EXPECT_EQ(events("level_start").back().num("number"), 7);
}

TEST_F(MenuFlowTest, LoadingBarOpensItsSceneOncePastNinetyNinePercent) {
    openSelection();
    Ref<Loading> bar = must(kSel + "/LoadingPanel").getComponent<Loading>();
    bar->loadingSpeed = 0.5f;
    must(kSel + "/LoadingPanel").setActive(true);
    const double shownAt = engine.time().realTime;
    EXPECT_EQ(bar->loadingbar->fillAmount, 0);
    run(0.25);
    EXPECT_EQ(text(kSel + "/LoadingPanel/Text"), "Loading.");
    run(0.2);
    EXPECT_EQ(text(kSel + "/LoadingPanel/Text"), "Loading..");
    run(1.5); // 1.95 s: 0.975
    EXPECT_FALSE(bar->loaded);
    EXPECT_EQ(text(kSel + "/LoadingPanel/Percent"), "97%");
    while (!bar->loaded && engine.time().realTime < 3) frame();
    ASSERT_TRUE(bar->loaded);
    EXPECT_NEAR(engine.time().realTime - shownAt, 0.99 / 0.5, 1.5 / 60);
    EXPECT_EQ(bar->loadingbar->fillAmount, 1);
    EXPECT_EQ(text(kSel + "/LoadingPanel/Percent"), "100%");
    frame();
    EXPECT_EQ(scene(), "InGame");
}

TEST_F(MenuFlowTest, LoadingSceneWaitsTwoSecondsThenOpensTheNamedScene) {
    // The loading scene takes its target from this static, so it must be set before the scene
    // opens.
    StaticVariables::loadScene = "Upgrade";
    open("LoadingScene");
    run(1.95);
    EXPECT_EQ(scene(), "LoadingScene");
    // During the wait the bar stays empty; it fills only once the load itself begins.
    EXPECT_EQ(must("/Canvas/Loading/Bar/Fill").getComponent<Image>()->fillAmount, 0);
    std::vector<float> fills;
    while (scene() == "LoadingScene" && engine.time().realTime < 3) {
        frame();
        // The scene is checked again because the frame just run may have switched it, and the bar
        // then no longer exists to be looked up.
        if (scene() == "LoadingScene" && must("/Canvas/Loading/Bar/Fill").getComponent<Image>()->fillAmount > 0) {
            fills.push_back(must("/Canvas/Loading/Bar/Fill").getComponent<Image>()->fillAmount);
            EXPECT_EQ(text("/Canvas/Loading/Text"), "loading... ");
        }
    }
    EXPECT_EQ(scene(), "Upgrade");
    EXPECT_LT(engine.time().realTime, 2.1);
    ASSERT_FALSE(fills.empty());
    // Load progress is divided by 0.9 to fill the bar, so 0.45 shows as 0.5 and 0.9 would show as
    // full.
    EXPECT_NEAR(fills.front(), 0.5f, 1e-4) << "0.45 of 0.9";
}

TEST_F(MenuFlowTest, GunShopButtonOfTheLevelSelection) {
    openSelection();
    ASSERT_TRUE(click(kSel + "/Shop"));
    frame();
    EXPECT_EQ(scene(), "Upgrade");
}

TEST_F(MenuFlowTest, StartUpPageSpinsOnTheMediatorsLoadingPage) {
    open("Start");
    EXPECT_EQ(engine.sceneIndex("Start"), 0);
    EXPECT_EQ(engine.sceneIndex("Menu"), 1);
    EXPECT_TRUE(active("/AdScript/Canvas/LoadingPage"));
    SceneObject& spinner = must("/AdScript/Canvas/LoadingPage/Spinner");
    run(0.5);
    EXPECT_NEAR(spinner.eulerAngles().z, 360 - 500 * (0.5 + 1.0 / 60), 0.5) << "-500 degrees per second, from the first frame";
}

TEST_F(MenuFlowTest, StartUpPageShowsTheLogoOfTheAccount) {
    open("Start");
    LoadingPageA& page = *must("/AdScript/Canvas/LoadingPage").getComponent<LoadingPageA>();
    page.ShowAccount(1);
    EXPECT_TRUE(active("/AdScript/Canvas/LoadingPage/CrossFade"));
    EXPECT_EQ(page.logo->sprite, page.tessalygamesLogoSprite);
    EXPECT_TRUE(page.logo->preserveAspect);
    page.ShowAccount(0);
    EXPECT_FALSE(active("/AdScript/Canvas/LoadingPage/CrossFade"));
    EXPECT_EQ(page.logo->sprite, page.corvanegameLogoSprite);
    page.ShowAccount(5);
    EXPECT_EQ(page.logo->sprite, page.corvanegameLogoSprite);
    // The text animation: 0.2 s per step, 0.4 s on the last.
    EXPECT_EQ(page.LoadingText->text, "Loading");
}

// Keeps the last frame's draw list.
class KeptFrame final : public RenderBackend {
public:
    void render(const FrameDrawList& f) override { last = f; }
    int width() const override { return 1280; }
    int height() const override { return 720; }
    bool saveScreenshot(const std::string&) override { return false; }
    FrameDrawList last;
};

TEST_F(MenuFlowTest, MenuShowsALitEnvironmentBehindItsButtonsThroughASlowCamera) {
    static KeptFrame kept; // outlives the engine's pointer to it whatever fails
    engine.setRenderBackend(&kept);
    open("Menu");
    frame();
    // The window camera draws scenery in the environment's light and fog: textured, lit things
    // that throw shadows, and the menu page lets most of the picture through.
    ASSERT_TRUE(Environment::instance);
    ASSERT_FALSE(kept.last.cameras.empty());
    const CameraView& view = kept.last.cameras.front();
    EXPECT_TRUE(view.renderTexture.empty());
    const auto textured = std::count_if(view.opaque.begin(), view.opaque.end(),
                                        [](const DrawItem& d) { return d.material.lit && !d.material.texture.empty(); });
    EXPECT_GE(textured, 10);
    EXPECT_FALSE(kept.last.shadowCasters.empty());
    EXPECT_TRUE(kept.last.fog.enabled);
    EXPECT_EQ(kept.last.fog.color, Environment::instance->myFogColor);
    EXPECT_LT(must("/Canvas/MainMenu").getComponent<Image>()->color.a, 0.3f);

    // The camera sweeps: visibly within ten seconds, a few millimetres a frame, the focus
    // always straight ahead.
    SceneObject& camera = must("/Main Camera");
    const MenuBackdrop& sweep = *camera.getComponent<MenuBackdrop>();
    const Vec3 first = camera.position();
    float fastest = 0, leastFacing = 1, lowX = first.x, highX = first.x;
    for (int i = 0; i < 600; ++i) {
        const Vec3 before = camera.position();
        frame();
        const Vec3 p = camera.position();
        fastest = std::max(fastest, glm::length(p - before));
        leastFacing = std::min(leastFacing, glm::dot(camera.forward(), glm::normalize(sweep.focus - p)));
        lowX = std::min(lowX, p.x), highX = std::max(highX, p.x);
    }
    EXPECT_GT(highX - lowX, 1.0f);
    EXPECT_LT(fastest, 0.02f);
    EXPECT_GT(leastFacing, 0.999f);
    EXPECT_NEAR(camera.position().y, sweep.height, 1e-4f);
    engine.setRenderBackend(nullptr);
}

TEST_F(MenuFlowTest, ButtonsShrinkWhileHeldEvenWithTheClockStopped) {
    open("Menu");
    engine.time().setTimeScale(0);
    SceneObject& play = must("/Canvas/MainMenu/Play");
    play.getComponent<Button>()->pressed = true; // the pointer went down on it
    run(0.2);
    EXPECT_NEAR(play.localScale().x, 0.9f, 1e-4);
    EXPECT_NEAR(play.localScale().y, 0.9f, 1e-4);
    play.getComponent<Button>()->pressed = false;
    run(0.05);
    EXPECT_NEAR(play.localScale().x, 1.0f, 1e-4);
}

} // namespace

namespace {

TEST_F(MenuFlowTest, SettingsStoreTheLookAndSoundChoices) {
    open("Menu");
    ScreenManager::instance->ChangeScreenTo(1);
    Slider& slider = *must("/Canvas/Settings/Sensitivity/Slider").getComponent<Slider>();
    EXPECT_EQ(slider.value(), 100) << "100 while absent";
    EXPECT_EQ(text("/Canvas/Settings/Sensitivity/Value"), "100%");
    EXPECT_FALSE(prefs().hasKey("lookSensitivity"));
    slider.setValue(149.6f);
    EXPECT_EQ(prefs().getInt("lookSensitivity"), 150);
    slider.setValue(1000);
    EXPECT_EQ(prefs().getInt("lookSensitivity"), 300);
    EXPECT_EQ(text("/Canvas/Settings/Sensitivity/Value"), "300%");

    ASSERT_TRUE(click("/Canvas/Settings/InvertLook"));
    EXPECT_EQ(prefs().getInt("invertLook", -1), 1);
    EXPECT_TRUE(active("/Canvas/Settings/InvertLook/On"));
    click("/Canvas/Settings/InvertLook");
    EXPECT_EQ(prefs().getInt("invertLook", -1), 0);

    EXPECT_EQ(text("/Canvas/Settings/AimAddsUp/Label"), "Aim adds up across presses");
    EXPECT_FALSE(active("/Canvas/Settings/AimAddsUp/On")) << "off while absent";
    ASSERT_TRUE(click("/Canvas/Settings/AimAddsUp"));
    EXPECT_EQ(prefs().getInt("aimAddsUp", -1), 1);
    EXPECT_TRUE(active("/Canvas/Settings/AimAddsUp/On"));

    click("/Canvas/Settings/Sound");
    EXPECT_EQ(prefs().getInt("isSound", -1), 1);
    EXPECT_EQ(prefs().getInt("sound", -1), 0);
    EXPECT_TRUE(active("/Canvas/Settings/Sound/Off"));
    click("/Canvas/Settings/Music");
    EXPECT_EQ(prefs().getInt("isMusic", -1), 1);
    EXPECT_FALSE(must("/Music").getComponent<AudioSource>()->enabled());

    // A later visit shows the stored choices.
    prefs().setInt("lookSensitivity", 40);
    open("Menu");
    ScreenManager::instance->ChangeScreenTo(1);
    EXPECT_EQ(must("/Canvas/Settings/Sensitivity/Slider").getComponent<Slider>()->value(), 40);
    EXPECT_TRUE(active("/Canvas/Settings/Music/Off"));
    EXPECT_TRUE(active("/Canvas/Settings/AimAddsUp/On"));
}

} // namespace
