// Level definitions and environments: the scenery set of the level with its fog, sky and lens
// tint; bullet blockers; the first-play hint; the level buttons.
#include "PlayFixture.h"

#include "play/Environment.h"
#include "play/HelpController.h"
#include "screens/Level.h"

#include <ls/Render.h>
#include <ls/Scene.h>

using namespace ls;
using namespace playtest;

namespace {

class LevelsTest : public PlayTest {};

TEST_F(LevelsTest, SetLevelsShowsOnlyTheLevelsSceneryWithItsFogSkyAndLens) {
    for (int env : {0, 4, 9}) {
        SCOPED_TRACE("environment " + std::to_string(env));
        Engine e;
        e.setAudioDevice(&audio);
        addTestClips(e);
        TestLevel l;
        l.environment = env;
        buildScene(e, parseJson(controllerScene({l}), "t.json"), "t.json");
        e.activeScene()->fog.enabled = false;
        e.frame(1.0 / 60);
        for (int i = 0; i < 10; ++i) EXPECT_EQ(e.find("/Environments/Env" + std::to_string(i))->activeSelf(), i == env) << i;
        const Environment* shown = e.find("/Environments/Env" + std::to_string(env))->getComponent<Environment>();
        const Environment* other = e.find("/Environments/Env" + std::to_string((env + 1) % 10))->getComponent<Environment>();
        ASSERT_FALSE(shown->myFogColor == other->myFogColor) << "the sets must differ for this test to mean anything";
        EXPECT_EQ(Environment::instance.get(), shown);
        const Scene& s = *e.activeScene();
        EXPECT_TRUE(s.fog.enabled);
        EXPECT_EQ(s.fog.color, shown->myFogColor);
        EXPECT_FLOAT_EQ(s.fog.density, shown->myFogDensity);
        EXPECT_EQ(s.sky.top, shown->mySkyBox.top);
        EXPECT_EQ(s.sky.horizon, shown->mySkyBox.horizon);
        EXPECT_EQ(s.sky.bottom, shown->mySkyBox.bottom);
        EXPECT_EQ(e.find("/Lens")->getComponent<Camera>()->tint, shown->myCamLensColor);
    }
}

TEST_F(LevelsTest, SkyFieldReadsItsThreeColoursAndRejectsOtherKeys) {
    // The object is inactive, yet its fields are still read at load. The sky mixes both notations,
    // hex strings and a number array, and the array without a fourth number must come out with
    // alpha 1.
    build(R"({ "objects": [ { "name": "E", "active": false, "components": [ { "type": "Environment",
        "mySkyBox": { "top": "#ff0000", "horizon": [0, 1, 0], "bottom": "#0000ff" } } ] } ] })");
    const Environment* env = find("/E")->getComponent<Environment>();
    EXPECT_EQ(env->mySkyBox.top, Color(1, 0, 0, 1));
    EXPECT_EQ(env->mySkyBox.horizon, Color(0, 1, 0, 1));
    EXPECT_EQ(env->mySkyBox.bottom, Color(0, 0, 1, 1));
    // The exception is caught by hand because the message matters as well: it has to name the
    // offending key so that a content author can find it. A load that succeeds reaches
    // ADD_FAILURE.
    try {
        build(R"({ "objects": [ { "name": "F", "components": [ { "type": "Environment", "mySkyBox": { "middle": "#ffffff" } } ] } ] })");
        ADD_FAILURE() << "an unknown sky key must fail the load";
    } catch (const ContentError& err) {
        EXPECT_NE(std::string(err.what()).find("unknown sky key \"middle\""), std::string::npos) << err.what();
    }
}

TEST_F(LevelsTest, BlockerHitsRemoveTheListedBlockersInOrder) {
    build(R"({ "objects": [
      { "name": "Plain", "components": [ { "type": "LevelDetails" } ] },
      { "name": "Walled", "components": [ { "type": "LevelDetails", "bulletBlocker": ["./B1", "./B2"] } ],
        "children": [ { "name": "B1" }, { "name": "B2" } ] } ] })");
    LevelDetails* plain = find("/Plain")->getComponent<LevelDetails>();
    plain->RemoveBlocker();
    frame();
    EXPECT_EQ(plain->blockerIndex, 0);

    LevelDetails* walled = find("/Walled")->getComponent<LevelDetails>();
    walled->RemoveBlocker();
    frame();
    EXPECT_EQ(find("/Walled/B1"), nullptr);
    EXPECT_NE(find("/Walled/B2"), nullptr);
    walled->RemoveBlocker();
    frame();
    EXPECT_EQ(find("/Walled/B2"), nullptr);
    EXPECT_EQ(walled->blockerIndex, 2);
    walled->RemoveBlocker(); // more blocker hits than blockers: nothing left to remove
    frame();
    EXPECT_EQ(walled->blockerIndex, 2);
}

TEST_F(LevelsTest, HintAdvancesOneSecondAfterTheFirstTouch) {
    build(R"({ "objects": [ { "name": "Help", "components": [ { "type": "HelpController", "helpText": "./Text" } ],
                              "children": [ { "name": "Text", "components": [ { "type": "RectTransform" }, { "type": "Text" } ] } ] } ] })");
    frame();
    const Text& t = *find("/Help/Text")->getComponent<Text>();
    EXPECT_EQ(t.text, "Tap and hold to aim.");
    EXPECT_EQ(HelpController::helpIndex.get(), 0);
    HelpController& help = *HelpController::instance;
    help.NextHelp();
    run(0.5);
    help.NextHelp(); // a second touch within the first second
    run(0.45);
    EXPECT_EQ(t.text, "Tap and hold to aim.");
    EXPECT_FALSE(prefs().hasKey("helpIndex"));
    run(0.1);
    EXPECT_EQ(t.text, "Release to shoot.");
    EXPECT_EQ(prefs().getInt("helpIndex", -1), 1);
    run(0.6); // the second switch lands as well
    EXPECT_EQ(t.text, "Release to shoot.");
    EXPECT_EQ(HelpController::helpIndex.get(), 1);
}

TEST_F(LevelsTest, LevelButtonsForCurrentLevelFive) {
    // Must be stored before the build, since the buttons choose their images from it.
    prefs().setInt("currentLevel", 5);
    std::string buttons;
    // Covers levels below, at and above the current one. The two-digit 12 checks that the whole
    // number after the underscore is taken from the object's name.
    for (int n : {1, 4, 5, 6, 12}) {
        // The order of the children matters: the three star images take positions 0 to 2 and the
        // number label position 3, which is how the checks below find them.
        buttons += std::string(buttons.empty() ? "" : ",") + R"({ "name": "Level_)" + std::to_string(n) + R"(",
          "components": [ { "type": "RectTransform" }, { "type": "Image" }, { "type": "Level" } ],
          "children": [ { "name": "S0", "components": [ { "type": "RectTransform" }, { "type": "Image" } ] },
                        { "name": "S1", "components": [ { "type": "RectTransform" }, { "type": "Image" } ] },
                        { "name": "S2", "components": [ { "type": "RectTransform" }, { "type": "Image" } ] },
                        { "name": "Number", "components": [ { "type": "RectTransform" }, { "type": "Text" } ] } ] })";
    }
    build(R"({ "objects": [ { "name": "Grid", "children": [ )" + buttons + " ] } ] }");
    frame();
    struct Case {
        int n;
        const char* star;
        const char* button;
    };
    // Levels below 5 have yellow stars and an enabled button. Level 5 itself is enabled but still
    // has grey stars, and anything above it is grey and disabled.
    for (const Case& c : {Case{1, "yellowStar", "levelOn"}, Case{4, "yellowStar", "levelOn"}, Case{5, "greyStar", "levelOn"},
                          Case{6, "greyStar", "levelOff"}, Case{12, "greyStar", "levelOff"}}) {
        SCOPED_TRACE("button " + std::to_string(c.n));
        SceneObject* b = find("/Grid/Level_" + std::to_string(c.n));
        const Level& level = *b->getComponent<Level>();
        EXPECT_EQ(level.levelNumber, c.n);
        EXPECT_EQ(level.levelStr, "Level_" + std::to_string(c.n));
        // The name is split at the underscore, so "Level_12" gives "Level" and "12", and the
        // second part becomes levelNumber and the label's text.
        EXPECT_EQ(level.strArr, (std::vector<std::string>{"Level", std::to_string(c.n)}));
        EXPECT_EQ(b->child(3)->getComponent<Text>()->text, std::to_string(c.n));
        EXPECT_EQ(level.levelTxt.get(), b->child(3)->getComponent<Text>());
        // The loop below indexes three stars, so the test stops here if there are not exactly
        // three.
        ASSERT_EQ(level.stars.size(), 3u);
        for (size_t i = 0; i < 3; ++i) {
            EXPECT_EQ(level.stars[i].get(), b->child(i)->getComponent<Image>());
            EXPECT_EQ(b->child(i)->getComponent<Image>()->sprite, c.star);
        }
        EXPECT_EQ(b->getComponent<Image>()->sprite, c.button);
    }
}

} // namespace
