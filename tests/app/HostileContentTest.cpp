// Hostile content and scenario files through the real program: each one ends the run with the
// promised exit code (2: scenario or option, 3: content) and a message naming the file, the JSON
// path and the reason. No crash, no hang (a 5 s deadline), no sanitizer report.
#include "LongshotProcess.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

std::string nested(int depth, const std::string& inner) {
    return std::string(static_cast<size_t>(depth), '[') + inner + std::string(static_cast<size_t>(depth), ']');
}

std::string deepChildren(int depth) {
    std::string s;
    for (int i = 0; i < depth; ++i) s += R"({"name":"C","children":[)";
    s += "{}";
    for (int i = 0; i < depth; ++i) s += "]}";
    return s;
}

// A small content folder that loads: a scene with a sound source, a scene whose level loader
// reads one level, a template, and a scenario opening the first scene.
const std::map<std::string, std::string>& fixture() {
    static const std::map<std::string, std::string> files = {
        {"scenes/build.json", R"({"scenes": ["Main", "Levels"]})"},
        {"scenes/Main.json", R"({"objects": [{"name": "Root", "components": [{"type": "AudioSource", "clip": "beep"}]}]})"},
        {"scenes/Levels.json",
         R"({"objects": [{"name": "Levels", "components": [{"type": "LevelsHandler"}, {"type": "LevelRootLoader"}]}]})"},
        {"levels/Level01.json", R"({"level": 1, "object": {"name": "L1", "components": [{"type": "LevelDetails", "bullets": 5}]}})"},
        {"templates/Box.json", R"({"object": {"name": "Box"}})"},
        {"scenario.json", R"({"scene": "Main", "seconds": 0.1})"},
    };
    return files;
}

struct Case {
    const char* name;
    std::map<std::string, std::string> files; // replaces or adds to the fixture
    std::vector<std::string> fifos;           // a FIFO in place of these files
    int rc;
    std::string file;  // the file the message names, relative to the case folder
    std::string where; // the JSON path after it, or a prefix of it
    std::string reason;
    std::string scene = ""; // another scene than the scenario's
};

std::string mainWith(const std::string& second) {
    return R"({"objects": [{"name": "Root", "components": [{"type": "AudioSource", "clip": "beep"}]}, )" + second + "]}";
}

TEST(HostileContent, EveryFileEndsTheRunWithItsFilePathAndReason) {
    const std::string deepArrays = nested(50000, "1");
    const std::vector<Case> cases = {
        {"the fixture itself", {}, {}, 0, "", "", ""},
        // Numbers beyond a double, or beyond what the field holds.
        {"seconds 1e400",
         {{"scenario.json", R"({"scene": "Main", "seconds": 1e400})"}},
         {},
         2,
         "scenario.json",
         "line 1 column",
         "the number 1e400 is beyond the range of a double"},
        {"bullets 1e400",
         {{"levels/Level01.json", R"({"level": 1, "object": {"components": [{"type": "LevelDetails", "bullets": 1e400}]}})"}},
         {},
         3,
         "levels/Level01.json",
         "line 1 column",
         "beyond the range of a double",
         "Levels"},
        {"a scene field 1e400",
         {{"scenes/Main.json", mainWith(R"({"name": "X", "position": [0, 1e400, 0]})")}},
         {},
         3,
         "scenes/Main.json",
         "line 1 column",
         "beyond the range of a double"},
        {"bullets 2147483648",
         {{"levels/Level01.json", R"({"level": 1, "object": {"components": [{"type": "LevelDetails", "bullets": 2147483648}]}})"}},
         {},
         3,
         "levels/Level01.json",
         "$.object.components[0].bullets",
         "out of range",
         "Levels"},
        {"negative bullets",
         {{"levels/Level01.json", R"({"level": 1, "object": {"components": [{"type": "LevelDetails", "bullets": -2}]}})"}},
         {},
         3,
         "levels/Level01.json",
         "$.object.components[0].bullets",
         "expected an integer from 0 to 1000",
         "Levels"},
        {"level number 3e9",
         {{"levels/Level01.json", R"({"level": 3e9, "object": {}})"}},
         {},
         3,
         "levels/Level01.json",
         "$.level",
         "an integer from 1 to 10000",
         "Levels"},
        {"atLeast 3e9",
         {{"scenario.json", R"({"scene": "Main", "seconds": 0.1, "expect": [{"kind": "x", "atLeast": 3e9}]})"}},
         {},
         2,
         "scenario.json",
         "$.expect[0].atLeast",
         "expected a count"},
        {"seconds 1e19",
         {{"scenario.json", R"({"scene": "Main", "seconds": 1e19})"}},
         {},
         2,
         "scenario.json",
         "$.seconds",
         "expected seconds in (0, 1000000]"},
        {"step 1e-300",
         {{"scenario.json", R"({"scene": "Main", "step": 1e-300})"}},
         {},
         2,
         "scenario.json",
         "$.step",
         "expected seconds per frame in [0.001, 1]"},
        {"currentGunNum INT_MIN",
         {{"scenes/Main.json", mainWith(R"({"name": "GM", "components": [{"type": "GameManager", "currentGunNum": -2147483648}]})")}},
         {},
         3,
         "scenes/Main.json",
         "$.objects[1].components[0].currentGunNum",
         "expected an integer from -1 to 100"},
        {"a preset preference beyond an int",
         {{"scenario.json", R"({"scene": "Main", "prefs": {"totalCoins": 1e10}})"}},
         {},
         2,
         "scenario.json",
         "$.prefs.totalCoins",
         "32-bit integer"},
        // Counts, timers and indices that the game adds to or counts down: content cannot start
        // them where the next step overflows.
        {"a video reward at INT_MAX",
         {{"scenes/Main.json", mainWith(R"({"name": "Ads", "components": [{"type": "AdScript", "videoRewardCoins": 2147483647}]})")}},
         {},
         3,
         "scenes/Main.json",
         "$.objects[1].components[0].videoRewardCoins",
         "expected an integer from 0 to 1000000"},
        {"an ad timer at INT_MIN",
         {{"scenes/Main.json", mainWith(R"({"name": "Ads", "components": [{"type": "AdScript", "admobTimer": -2147483648}]})")}},
         {},
         3,
         "scenes/Main.json",
         "$.objects[1].components[0].admobTimer",
         "expected an integer from 0 to 3600"},
        {"level pages of INT_MAX levels",
         {{"scenes/Main.json", mainWith(R"({"name": "P", "components": [{"type": "LevelGridPager", "blockSize": 2147483647}]})")}},
         {},
         3,
         "scenes/Main.json",
         "$.objects[1].components[0].blockSize",
         "expected an integer from 1 to 10000"},
        {"a waypoint index at INT_MAX",
         {{"scenes/Main.json", mainWith(R"({"name": "B", "components": [{"type": "BoxMover", "triggeredIndex": 2147483647}]})")}},
         {},
         3,
         "scenes/Main.json",
         "$.objects[1].components[0].triggeredIndex",
         "expected an integer from 0 to 1000000"},
        // Nesting: limited with a clear error instead of a stack overflow.
        {"50,000-deep arrays in a scene",
         {{"scenes/Main.json", mainWith(R"({"name": "X", "position": )" + deepArrays + "}")}},
         {},
         3,
         "scenes/Main.json",
         "$.objects[1].position[0][0]",
         "nested deeper than 64 levels"},
        {"50,000-deep arrays in a scenario",
         {{"scenario.json", R"({"scene": "Main", "prefs": {"a": )" + deepArrays + "}}"}},
         {},
         2,
         "scenario.json",
         "$.prefs.a[0][0]",
         "nested deeper than 64 levels"},
        {"5,000-deep children in a level",
         {{"levels/Level01.json", R"({"level": 1, "object": )" + deepChildren(5000) + "}"}},
         {},
         3,
         "levels/Level01.json",
         "$.object.children[0].children[0]",
         "nested deeper than 64 levels",
         "Levels"},
        {"a template that holds itself",
         {{"templates/Self.json", R"({"object": {"template": "Self"}})"}, {"scenes/Main.json", mainWith(R"({"template": "Self"})")}},
         {},
         3,
         "scenes/Main.json",
         "$.objects[1].template",
         "template cycle: Self -> Self"},
        {"two templates that hold each other",
         {{"templates/A.json", R"({"object": {"name": "A", "children": [{"template": "B"}]}})"},
          {"templates/B.json", R"({"object": {"name": "B", "children": [{"template": "A"}]}})"},
          {"scenes/Main.json", mainWith(R"({"template": "A"})")}},
         {},
         3,
         "scenes/Main.json",
         "$.objects[1].template",
         "template cycle: A -> B -> A"},
        // Names that lead out of the content folder.
        {"../ in a template name",
         {{"scenes/Main.json", mainWith(R"({"template": "../scenes/Levels"})")}},
         {},
         3,
         "scenes/Main.json",
         "$.objects[1].template",
         "leads out of the content folder"},
        {"../ in the build list",
         {{"scenes/build.json", R"({"scenes": ["Main", "../levels/Level01"]})"}},
         {},
         3,
         "scenes/build.json",
         "$.scenes[1]",
         "leads out of the content folder"},
        {"../ as the level folder",
         {{"scenes/Levels.json",
           R"({"objects": [{"name": "L", "components": [{"type": "LevelsHandler"}, {"type": "LevelRootLoader", "folder": "../levels"}]}]})"}},
         {},
         3,
         "scenes/Levels.json",
         "$.objects[0].components[1].folder",
         "leads out of the content folder",
         "Levels"},
        {"../ in a sound name",
         {{"scenes/Main.json", R"({"objects": [{"name": "R", "components": [{"type": "AudioSource", "clip": "../../scenes/Main"}]}]})"}},
         {},
         3,
         "scenes/Main.json",
         "$.objects[0].components[0].clip",
         "leads out of the content folder"},
        // Regular files only: a FIFO would block for ever.
        {"a FIFO as a sound",
         {},
         {"assets/sounds/beep.wav"},
         3,
         "scenes/Main.json",
         "$.objects[0].components[0].clip",
         "not a regular file"},
        {"a FIFO as a level file",
         {},
         {"levels/Level02.json"},
         3,
         "levels/Level02.json",
         "cannot open the file",
         "it is a FIFO, not a regular file",
         "Levels"},
        {"a FIFO as a template",
         {{"scenes/Main.json", mainWith(R"({"template": "Pipe"})")}},
         {"templates/Pipe.json"},
         3,
         "scenes/Main.json",
         "$.objects[1].template",
         "it is a FIFO, not a regular file"},
        {"a FIFO as the scenario", {}, {"scenario.json"}, 2, "scenario.json", "cannot open the file", "it is a FIFO, not a regular file"},
        // Duplicate keys, and actions whose operation does not exist.
        {"a duplicate key",
         {{"scenes/Main.json", R"({"objects": [{"name": "A", "name": "B"}]})"}},
         {},
         3,
         "scenes/Main.json",
         "$.objects[0].name",
         "duplicate key \"name\""},
        {"a duplicate scenario key",
         {{"scenario.json", R"({"scene": "Main", "seconds": 0.1, "seconds": 100})"}},
         {},
         2,
         "scenario.json",
         "$.seconds",
         "duplicate key"},
        {"a button calling an operation that is not there",
         {{"scenes/Main.json",
           mainWith(R"({"name": "B", "components": [{"type": "Button", "onClick": [{"target": "/Root", "op": "Plya"}]}]})")}},
         {},
         3,
         "scenes/Main.json",
         "$.objects[1].components[0].onClick",
         "no component of /Root has an operation \"Plya\""},
    };

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string folder = c.name;
        for (char& ch : folder)
            if (ch == '/' || ch == '.') ch = '_';
        const fs::path dir = fs::path(LS_TEST_BINARY_DIR) / "hostile" / folder;
        fs::remove_all(dir);
        auto files = fixture();
        for (const auto& [name, text] : c.files) files[name] = text;
        for (const auto& [name, text] : files) {
            fs::create_directories((dir / name).parent_path());
            std::ofstream(dir / name) << text;
        }
        for (const auto& name : c.fifos) {
            fs::create_directories((dir / name).parent_path());
            fs::remove(dir / name);
            ASSERT_EQ(mkfifo((dir / name).c_str(), 0600), 0);
        }
        std::vector<std::string> args{"--scenario", (dir / "scenario.json").string(), "--content", dir.string()};
        if (!c.scene.empty()) args.insert(args.end(), {"--scene", c.scene});
        const lstest::ProcessResult r = lstest::runLongshotProcess(args);

        EXPECT_FALSE(r.timedOut) << r.describe();
        EXPECT_EQ(r.signal, 0) << r.describe();
        EXPECT_EQ(r.exitCode, c.rc) << r.describe();
        EXPECT_EQ(r.err.find("runtime error:"), std::string::npos) << r.err;
        EXPECT_EQ(r.err.find("Sanitizer"), std::string::npos) << r.err;
        if (c.rc == 0) continue;
        const std::string named = (dir / c.file).string() + ": " + c.where;
        EXPECT_NE(r.err.find(named), std::string::npos) << "wanted " << named << "\n" << r.err;
        EXPECT_NE(r.err.find(c.reason), std::string::npos) << "wanted " << c.reason << "\n" << r.err;
    }
}

TEST(HostileContent, AFolderAsTheScenarioSaysWhatItIs) {
    const fs::path dir = fs::path(LS_TEST_BINARY_DIR) / "hostile" / "folder.json";
    fs::create_directories(dir);
    const lstest::ProcessResult r = lstest::runLongshotProcess({"--scenario", dir.string()});
    EXPECT_EQ(r.exitCode, 2) << r.describe();
    EXPECT_NE(r.err.find(dir.string() + ": cannot open the file: it is a directory, not a file"), std::string::npos) << r.err;
}

} // namespace
