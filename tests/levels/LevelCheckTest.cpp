// The level checker's bot on two small fixture levels (tests/levels/fixtures): one it can
// complete (a moving target, one below eye level, one behind a bullet blocker), one with too
// few bullets.
#include "tools/levelcheck/LevelSession.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

// Runs whole fixture levels through playLevel and judges them by the returned result: how the run
// ended, the totals and the log of shots. The fixture function picks the level and whether the bot
// plays to win or measures, and root gives the path prefix under which the log names struck
// objects. Paths start from the source directory, so the working directory does not matter.
ls::SessionOptions fixture(int level, bool measure = false) {
    ls::SessionOptions o;
    o.contentRoot = std::string(LS_SOURCE_DIR) + "/content";
    o.levelsDir = std::string(LS_SOURCE_DIR) + "/tests/levels/fixtures";
    o.level = level;
    o.measure = measure;
    return o;
}

std::string root(int level) { return "/Levels/Level_" + std::to_string(level) + "/"; }

TEST(LevelCheck, BotCompletesALevelThroughThePlayersInput) {
    const ls::LevelResult r = ls::playLevel(fixture(1));
    // Checked first, because the other fields say nothing about play if the level did not load.
    ASSERT_TRUE(r.loadError.empty()) << r.loadError;
    EXPECT_TRUE(r.completed) << ls::botEndName(r.end);
    EXPECT_EQ(r.end, ls::BotEnd::Completed);
    EXPECT_GE(r.points, r.target);
    EXPECT_LE(r.shots, r.bullets);
    EXPECT_EQ(r.stars, 3);
    // Every shot struck what the bot aimed at, the moving and the low target included.
    std::map<std::string, int> struck;
    for (const ls::BotShot& s : r.shotLog) {
        EXPECT_EQ(s.struck, s.aimedAt);
        ++struck[s.struck];
    }
    // operator[] yields 0 for a target that was not struck, so a missing one fails the check
    // instead of throwing.
    EXPECT_GE(struck[root(1) + "Mover"], 1);
    EXPECT_GE(struck[root(1) + "Low"], 1);
}

TEST(LevelCheck, TooFewBulletsEndsOnTheExtraBulletsOffer) {
    const ls::LevelResult r = ls::playLevel(fixture(2));
    EXPECT_FALSE(r.completed);
    EXPECT_EQ(r.end, ls::BotEnd::OutOfBullets);
    EXPECT_EQ(r.bullets, 2);
    EXPECT_EQ(r.shots, 2);
    EXPECT_EQ(r.points, 20);
    EXPECT_LT(r.points, r.target);
}

TEST(LevelCheck, MeasuringHitsEveryScoringTargetOnceAndClearsTheBlocker) {
    const ls::LevelResult r = ls::playLevel(fixture(1, true));
    EXPECT_EQ(r.end, ls::BotEnd::MeasureDone);
    std::map<std::string, int> hits;
    int blockerShots = 0;
    for (const ls::BotShot& s : r.shotLog) {
        // Blocker shots are counted apart and shots without points are dropped, which leaves only
        // the scoring hits per target.
        if (s.blocker) ++blockerShots;
        else if (s.points > 0) ++hits[s.struck];
    }
    const std::map<std::string, int> expected = {
        {root(1) + "Left", 1}, {root(1) + "Up", 1}, {root(1) + "Low", 1}, {root(1) + "Mover", 1}, {root(1) + "Hidden", 1}};
    // Comparing whole maps catches a target that was missed, one hit twice and one that was not
    // expected.
    EXPECT_EQ(hits, expected);
    EXPECT_EQ(blockerShots, 1);
    ASSERT_FALSE(r.shotLog.empty());
    EXPECT_EQ(r.shotLog.back().total, 50);
}

TEST(LevelCheck, RunsAreDeterministic) {
    const ls::LevelResult a = ls::playLevel(fixture(1));
    const ls::LevelResult b = ls::playLevel(fixture(1));
    ASSERT_EQ(a.shotLog.size(), b.shotLog.size());
    for (size_t i = 0; i < a.shotLog.size(); ++i) {
        EXPECT_EQ(a.shotLog[i].aimedAt, b.shotLog[i].aimedAt);
        EXPECT_EQ(a.shotLog[i].total, b.shotLog[i].total);
    }
    // Exact equality on purpose: identical runs take the same virtual time, and a tolerance would
    // hide drift.
    EXPECT_EQ(a.seconds, b.seconds);
}

} // namespace
