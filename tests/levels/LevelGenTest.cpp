// The level generator: deterministic, its output is what is committed under content/levels
// (so a hand edit or a forgotten regeneration shows here), every level is tuned from a
// measurement of its current layout, and the forty levels use every kind somewhere.
#include "tools/levelgen/LayoutDigest.h"
#include "tools/levelgen/LevelGenerator.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>

namespace {

// Generates the levels from the two JSON inputs in the source tree, the curve and the
// measurements, and checks the result as text and as numbers. generateCommitted is the common
// entry, and each test calls it afresh, so no generated state is shared. The tests then compare
// the text with the files in the tree, recompute the spare bullets from the measured scores, probe
// the layout digest and collect the kinds in use.
const std::string kSource = LS_SOURCE_DIR;

// A file that cannot be opened gives an empty string, so a missing level shows up as a text
// difference.
std::string readFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

std::vector<ls::GeneratedLevel> generateCommitted() {
    return ls::generateLevels(ls::loadCurve(kSource + "/tools/levelgen/curve.json"),
                              ls::loadMeasurements(kSource + "/tools/levelgen/measured.json"));
}

TEST(LevelGen, OutputIsDeterministicAndMatchesTheCommittedLevels) {
    const auto a = generateCommitted();
    const auto b = generateCommitted();
    ASSERT_EQ(a.size(), 40u);
    ASSERT_EQ(b.size(), a.size());
    for (size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ(a[i].text, b[i].text) << a[i].fileName;
        // The whole text is compared, so a change in spacing or key order counts as a difference
        // too.
        EXPECT_EQ(a[i].text, readFile(kSource + "/content/levels/" + a[i].fileName))
            << a[i].fileName << " differs from the generator's output: regenerate (docs/levels.md)";
        EXPECT_TRUE(a[i].measured) << a[i].fileName << ": its layout has no measurement";
    }
}

TEST(LevelGen, LevelsAreTunedFromMeasurementsWithFewerSpareBulletsLater) {
    const auto levels = generateCommitted();
    const auto measured = ls::loadMeasurements(kSource + "/tools/levelgen/measured.json");
    std::vector<int> spare;
    for (const auto& g : levels) {
        SCOPED_TRACE(g.fileName);
        // Must stop the test here, since at() below throws for a level without an entry.
        ASSERT_TRUE(measured.count(g.level));
        const std::vector<int>& points = measured.at(g.level).points;
        // The target score is reachable by the measured shots, and the bullets cover them.
        EXPECT_LE(g.third, points.back());
        // points holds the running score after each measured shot, so need becomes the number of
        // shots that first reaches the third star. Level 1 asks for 30 points and has 5 bullets
        // with 3 to spare, so two shots get there. The last entry has to reach the third star for
        // the search to end inside the list.
        int need = 1;
        while (points[static_cast<size_t>(need - 1)] < g.third) ++need;
        EXPECT_GE(g.bullets, need);
        EXPECT_LT(g.first, g.second);
        EXPECT_LT(g.second, g.third);
        spare.push_back(g.bullets - need);
    }
    // Level 1 keeps the 5 bullets and 30 points the in-game scenarios play; there is room for
    // misses early and less of it later.
    ASSERT_EQ(spare.size(), 40u);
    EXPECT_EQ(levels.front().bullets, 5);
    EXPECT_EQ(levels.front().third, 30);
    EXPECT_EQ(spare[0], 3);
    EXPECT_EQ(spare[1], 3);
    EXPECT_EQ(spare.back(), 1);
    // Spare bullets may stay equal from one level to the next but must not rise; index i belongs
    // to level i + 1.
    for (size_t i = 1; i < spare.size(); ++i) EXPECT_LE(spare[i], spare[i - 1]) << "level " << i + 1;
}

TEST(LevelGen, LayoutDigestIgnoresOnlyBulletsAndThresholds) {
    // tuned differs from base only in bullets (5 to 9) and third star points (30 to 75), so its
    // digest must match. moved shifts the board by one unit, from z 20 to 21, and must not. This
    // lets a level be retuned without its layout counting as new.
    const std::string base =
        R"({"level": 1, "object": {"name": "Level_1", "components": [{"type": "LevelDetails", "bullets": 5, "thirdStarPoints": 30}],
            "children": [{"template": "TargetBoard", "position": [0, 0, 20]}]}})";
    const std::string tuned =
        R"({"level": 1, "object": {"name": "Level_1", "components": [{"type": "LevelDetails", "bullets": 9, "thirdStarPoints": 75}],
            "children": [{"template": "TargetBoard", "position": [0, 0, 20]}]}})";
    const std::string moved =
        R"({"level": 1, "object": {"name": "Level_1", "components": [{"type": "LevelDetails", "bullets": 5, "thirdStarPoints": 30}],
            "children": [{"template": "TargetBoard", "position": [0, 0, 21]}]}})";
    EXPECT_EQ(ls::layoutDigestOf(base), ls::layoutDigestOf(tuned));
    EXPECT_NE(ls::layoutDigestOf(base), ls::layoutDigestOf(moved));
}

TEST(LevelGen, EveryKindAndMotionIsUsedSomewhere) {
    std::set<std::string> used;
    int blockerLevels = 0, droneLevels = 0;
    for (const auto& g : generateCommitted()) {
        used.insert(g.kinds.begin(), g.kinds.end());
        blockerLevels += g.text.find("\"bulletBlocker\"") != std::string::npos;
        droneLevels += g.text.find("\"drone\"") != std::string::npos;
    }
    const char* required[] = {"TargetBoard",  "HumanTarget",  "Drone",          "Balloon",       "Bottle",     "Watermelon", "Apple",
                              "Plate",        "Pot",          "BreakBoard",     "Backdrop",      "Blocker",    "Table",      "Prop_Crate",
                              "Prop_Stand",   "Prop_Swing",   "Prop_Turntable", "Prop_Waypoint", "MoveTarget", "BoxMover",   "RandomFall",
                              "RotateObject", "MoveParallel", "PingPong",       "Pingpong",      "ScaleMe",    "DisableMesh"};
    for (const char* k : required) EXPECT_TRUE(used.count(k)) << k << " is used in no level";
    EXPECT_GT(blockerLevels, 0);
    EXPECT_GT(droneLevels, 0);
}

TEST(LevelGen, TheFirstLevelsEachBringANewSetOfTargets) {
    // A new player meets levels 1-10 in a row: none repeats the mix of the level before it.
    const auto levels = generateCommitted();
    ASSERT_GE(levels.size(), 10u);
    for (size_t i = 1; i < 10; ++i) EXPECT_NE(levels[i].kinds, levels[i - 1].kinds) << levels[i].fileName << " repeats the level before";
}

} // namespace
