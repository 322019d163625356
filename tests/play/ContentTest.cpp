// The real in-game content: the scene, its ten level roots from content/levels, and the level
// root file rules; and the two in-game scenarios through the command-line runner.
#include "PlayFixture.h"

#include "Runner.h"
#include "play/Environment.h"
#include "play/LevelRootLoader.h"

#include <ls/Scene.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

using namespace ls;
using namespace playtest;

namespace {

namespace fs = std::filesystem;

std::string contentDir() { return std::string(LS_SOURCE_DIR) + "/content"; }

// Loading is a separate call and not part of the set-up, because a test may first have to set
// flags and preferences that the scene reads when it starts.
class InGameContentTest : public PlayTest {
protected:
    void load() {
        // The root comes first, since contentPath in the next line resolves against it.
        engine.setContentRoot(contentDir());
        buildSceneFile(engine, engine.contentPath("scenes/InGame.json"));
    }
};

TEST_F(InGameContentTest, SceneHoldsTenLevelRootsTenScenerySetsAndTheClipLists) {
    load();
    const LevelsHandler* h = LevelsHandler::instance.get();
    ASSERT_NE(h, nullptr);
    // A lower bound, so levels may be added without touching this test; the scenery sets, by
    // contrast, must number exactly ten.
    ASSERT_GE(h->levels.size(), 10u);
    for (size_t i = 0; i < h->levels.size(); ++i) {
        const SceneObject* root = h->levels[i].get();
        ASSERT_NE(root, nullptr);
        // Names count from 1 and indexes from 0: levels[0] is Level_1.
        EXPECT_EQ(root->name(), "Level_" + std::to_string(i + 1));
        EXPECT_FALSE(root->activeSelf());
        EXPECT_NE(root->getComponent<LevelDetails>(), nullptr);
    }
    ASSERT_EQ(h->environments.size(), 10u);
    for (const auto& env : h->environments) {
        ASSERT_NE(env.get(), nullptr);
        EXPECT_NE(env->getComponent<Environment>(), nullptr);
        EXPECT_FALSE(env->activeSelf());
    }
    const GameManager& gm = controller();
    EXPECT_EQ(gm.pointsClips.size(), 26u);
    EXPECT_EQ(find("/SoundManager")->getComponent<SoundManager>()->otherSoundsClips.size(), 13u);
    for (const char* page : {"LevelComplete", "LevelFail", "Pause", "ExtraBullets", "GameOver", "FreeGunPopup"}) {
        // Each page must exist, start hidden and carry its own name as its title text.
        SceneObject* p = find(std::string("/Canvas/Pages/") + page);
        ASSERT_NE(p, nullptr) << page;
        EXPECT_FALSE(p->activeSelf());
        EXPECT_EQ(p->find("Title")->getComponent<Text>()->text, page);
    }
}

TEST_F(InGameContentTest, FixedTestLevelThreeWithGunTwo) {
    load();
    GameManager& gm = controller();
    // The level and gun are set after loading but before the first frame, which is when the
    // controller starts the level from them.
    gm.currentLevelNumber = 3;
    gm.currentGunNum = 2;
    frame();
    const auto& levels = LevelsHandler::instance->levels;
    // Level 3 sits at index 2, and no other root may be active.
    for (size_t i = 0; i < levels.size(); ++i) EXPECT_EQ(levels[i]->activeSelf(), i == 2) << i;
    // The gun is stored counting from 0, so gun 2 is saved as 1. The default of -1 would show that
    // nothing had been stored.
    EXPECT_EQ(prefs().getInt("currentGun", -1), 1);
    EXPECT_EQ(find("/Canvas/HUD/LevelNumber")->getComponent<Text>()->text, "Level 3");
    const LevelDetails& d = *levels[2]->getComponent<LevelDetails>();
    // The expected values are read from the level's own definition, so retuning that level doesn't
    // break the test.
    EXPECT_EQ(gm.currentBullets, d.bullets);
    EXPECT_EQ(gm.targetPoints, d.thirdStarPoints);
    const int env = static_cast<int>(d.environment);
    // The environment value of the level is used as an index into the scenery list, and exactly
    // that set is active.
    for (int i = 0; i < 10; ++i) EXPECT_EQ(LevelsHandler::instance->environments[static_cast<size_t>(i)]->activeSelf(), i == env);
    EXPECT_EQ(engine.activeScene()->fog.color, Environment::instance->myFogColor);
    EXPECT_FALSE(active("/Canvas/TouchPad"));
    EXPECT_FALSE(active("/Canvas/Help"));
}

TEST_F(InGameContentTest, PastTheLastLevelThroughTheMenu) {
    // These static flags and the stored level must be in place before the scene starts, as the
    // route through the menu would leave them.
    ScreenManagerFlags::isMainMenu = true;
    LevelSelectionHandlerFlags::selectedLevel = 5;
    prefs().setInt("currentLevel", 229);
    load();
    frame();
    EXPECT_TRUE(active("/Canvas/Pages/GameOver"));
    // No level root is activated when the game is over.
    for (const auto& l : LevelsHandler::instance->levels) EXPECT_FALSE(l->activeSelf());
    const auto a = events("analytics");
    ASSERT_EQ(a.size(), 1u);
    EXPECT_EQ(a[0].str("part1"), "GAMEOVER");
    // The gun number, which a normal level start saves, is not written on this route.
    EXPECT_FALSE(prefs().hasKey("currentGun"));
}

class LevelRootLoaderTest : public PlayTest {
protected:
    // One folder per test: ctest runs the tests of this program in parallel processes.
    fs::path dir = fs::path(LS_TEST_BINARY_DIR) /
                   (std::string("play-levels-") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    void writeLevels(const std::vector<std::pair<std::string, std::string>>& files) {
        fs::remove_all(dir);
        fs::create_directories(dir / "levels");
        for (const auto& [name, text] : files) std::ofstream(dir / "levels" / name) << text;
        engine.setContentRoot(dir.string());
    }
    void loadScene() {
        build(R"({ "objects": [ { "name": "Levels", "components": [ { "type": "LevelsHandler" }, { "type": "LevelRootLoader" } ] } ] })");
    }
};

std::string levelFile(int n, const std::string& name, bool details = true, const std::string& extra = "") {
    return R"({ "level": )" + std::to_string(n) + R"(, )" + extra + R"("object": { "name": ")" + name + R"(", "active": true,
        "components": [ )" +
           (details ? R"({ "type": "LevelDetails", "bullets": )" + std::to_string(n) + " }" : std::string()) +
           R"( ], "children": [ { "name": "Board", "components": [ { "type": "MeshRenderer" } ] } ] } })";
}

TEST_F(LevelRootLoaderTest, RootsAreBuiltInactiveInLevelOrder) {
    // File names run against level numbers, so sorting by name would give the wrong order. The
    // text file must be skipped and not reported as an error.
    writeLevels({{"a.json", levelFile(2, "Second")}, {"b.json", levelFile(1, "First")}, {"notes.txt", "not a level"}});
    loadScene();
    const auto& levels = LevelsHandler::instance->levels;
    ASSERT_EQ(levels.size(), 2u);
    EXPECT_EQ(levels[0]->name(), "First");
    EXPECT_EQ(levels[1]->name(), "Second");
    for (const auto& l : levels) {
        EXPECT_FALSE(l->activeSelf()) << "a root always starts inactive";
        EXPECT_EQ(l->parent(), find("/Levels"));
    }
    EXPECT_EQ(LevelDetails::instance.get(), nullptr) << "no definition starts before its root is activated";
}

TEST_F(LevelRootLoaderTest, BadLevelFilesFailTheLoadWithFileAndReason) {
    struct Case {
        const char* what;
        std::vector<std::pair<std::string, std::string>> files;
        const char* message;
    };
    const std::vector<Case> cases = {
        {"two files for one level", {{"a.json", levelFile(1, "A")}, {"b.json", levelFile(1, "B")}}, "level 1 is also in"},
        {"a gap", {{"a.json", levelFile(1, "A")}, {"c.json", levelFile(3, "C")}}, "level 2 is missing before level 3"},
        {"no definition", {{"a.json", levelFile(1, "A", false)}}, "a level root needs a LevelDetails"},
        {"no number", {{"a.json", R"({ "object": { "name": "A" } })"}}, "$.level: expected the level number"},
        {"number zero", {{"a.json", levelFile(0, "A")}}, "$.level: expected the level number"},
        {"unknown key", {{"a.json", levelFile(1, "A", true, R"("lvl": 2, )")}}, "$.lvl: unknown key"},
        {"bad component field",
         {{"a.json", R"({ "level": 1, "object": { "components": [ { "type": "LevelDetails", "bulets": 3 } ] } })"}},
         "unknown field \"bulets\" of LevelDetails"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        writeLevels(c.files);
        try {
            loadScene();
            ADD_FAILURE() << "the load should fail";
        } catch (const ContentError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find("play-levels"), std::string::npos) << "names the file: " << e.what();
        }
        frame();
    }
}

// Runs a scenario through the command-line runner in a child process, so that a crash in the
// run shows as a failed exit code here.
std::vector<std::string> pagesOfScenario(const std::string& name) {
    const fs::path trace = fs::path(LS_TEST_BINARY_DIR) / ("play-" + name + ".jsonl");
    // A trace left by an earlier run would otherwise be read as the result of this one.
    fs::remove(trace);
    const std::string scenario = contentDir() + "/scenarios/" + name + ".json";
    auto run = [&] {
        std::vector<std::string> args = {"longshot", "--scenario", scenario, "--content", contentDir(), "--trace", trace.string()};
        std::vector<char*> argv;
        // The runner takes writable char pointers. They stay valid because args is not changed
        // after this loop.
        for (auto& a : args) argv.push_back(a.data());
        std::exit(ls::runLongshot(static_cast<int>(argv.size()), argv.data()));
    };
    // What run() does in memory stays in the child process, so the pages come back through the
    // trace file, which is read below.
    EXPECT_EXIT(run(), ::testing::ExitedWithCode(0), "") << name;
    std::vector<std::string> pages;
    std::ifstream in(trace);
    std::string line;
    while (std::getline(in, line)) {
        // Only page records count; other lines of the trace are passed over.
        if (line.find("\"kind\":\"page\"") == std::string::npos) continue;
        const size_t at = line.find("\"name\":\"");
        if (at == std::string::npos) continue;
        // The searched text is 8 characters long, so from points at the first character of the
        // value. The name ends at the next quote, which turns "name":"GameOver" into GameOver.
        const size_t from = at + 8;
        pages.push_back(line.substr(from, line.find('"', from) - from));
    }
    return pages;
}

TEST(InGameScenario, TestHitsReachTheCompletePage) {
    // The whole list is compared, so a second page or a repeated one fails the test as well.
    EXPECT_EQ(pagesOfScenario("ingame-complete"), std::vector<std::string>{"LevelComplete"});
}

TEST(InGameScenario, TestMissesReachTheExtraBulletsPage) {
    EXPECT_EQ(pagesOfScenario("ingame-extrabullets"), std::vector<std::string>{"ExtraBullets"});
}

} // namespace
