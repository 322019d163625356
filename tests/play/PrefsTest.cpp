// Saved progress: fresh-install defaults, read and write straight through to the store, and the
// vibrate operation.
#include "PlayFixture.h"

#include "play/GameEnumsData.h"
#include "play/HelpController.h"
#include "play/StaticVariables.h"
#include "play/Vibration.h"

#include <limits>

using namespace ls;
using namespace playtest;

namespace {

class PrefsTest : public PlayTest {};

TEST_F(PrefsTest, FreshInstallDefaults) {
    // Pairs a property with the exact key it stores under, as the two may differ: isRadeDone is
    // kept under "ratedone".
    struct Case {
        const PrefInt& property;
        const char* key;
        int fresh;
    };
    const std::vector<Case> properties = {
        {StaticVariables::CurrentGun, "currentGun", 0},
        {StaticVariables::totalCoins, "totalCoins", 0},
        {StaticVariables::currentLevel, "currentLevel", 0},
        {StaticVariables::completeIndex, "completeIndex", 0},
        {StaticVariables::CameraMoveIndex, "CameraMoveIndex", 0},
        {StaticVariables::runOnce, "runOnce", 0},
        {GameEnumsData::isRadeDone, "ratedone", 0},
        {GameEnumsData::isShareDone, "sharedone", 0},
        {HelpController::helpIndex, "helpIndex", 0},
        {SoundManager::SetMusic, "music", 1},
        {SoundManager::SetSound, "sound", 1},
    };
    for (const Case& c : properties) {
        // The value is read before the key is looked up. That order is what shows that a read
        // returns the default without storing it.
        EXPECT_STREQ(c.property.key(), c.key);
        EXPECT_EQ(c.property.get(), c.fresh) << c.key;
        EXPECT_FALSE(prefs().hasKey(c.key)) << "reading writes nothing: " << c.key;
    }
    // The pause page's switches have the opposite sense: 0 (absent) means on.
    for (const char* key : {"isMusic", "isSound", "isVibration", "firstTime"}) EXPECT_EQ(prefs().getInt(key, 0), 0) << key;
    // The sound property and the pause page's switch use separate keys, "sound" and "isSound", so
    // one can read 1 while the other reads 0.
    EXPECT_EQ(SoundManager::SetSound.get(), 1);
    EXPECT_EQ(prefs().getInt("isSound", 0), 0);
    // Gift-task flags read empty before the ad layer has written them.
    for (const std::string* key : {&GameEnumsData::isFbLike, &GameEnumsData::isShare, &GameEnumsData::isSubscribe})
        EXPECT_EQ(prefs().getString(*key, ""), "");
}

// Tests both directions: an assignment shows in the store at once, and a value put into the store
// directly is what the property returns next. The -1 defaults make a write that never happened
// visible.
TEST_F(PrefsTest, PropertiesGoStraightToTheStore) {
    StaticVariables::totalCoins = 120;
    EXPECT_EQ(prefs().getInt("totalCoins", -1), 120);
    prefs().setInt("totalCoins", 75);
    EXPECT_EQ(StaticVariables::totalCoins.get(), 75) << "nothing is cached";
    // Nothing is stored yet, so the read gives 0 and the assignment writes 1.
    StaticVariables::currentLevel = StaticVariables::currentLevel + 1;
    EXPECT_EQ(prefs().getInt("currentLevel", -1), 1);
    SoundManager::SetMusic = 0;
    EXPECT_EQ(prefs().getInt("music", -1), 0);
    GameEnumsData::isRadeDone = 1;
    EXPECT_EQ(prefs().getInt("ratedone", -1), 1);
}

// A balance edited by hand to the edge of the int range stays there instead of wrapping round.
TEST_F(PrefsTest, AddingHoldsAtTheEndsOfTheIntRange) {
    constexpr int kMax = std::numeric_limits<int>::max(), kMin = std::numeric_limits<int>::min();
    struct Case {
        int stored, amount, expected;
    };
    for (const Case& c : std::vector<Case>{{120, 35, 155}, {kMax - 50, 100, kMax}, {kMax, 1, kMax}, {kMin + 10, -100, kMin}, {-5, 5, 0}}) {
        prefs().setInt("totalCoins", c.stored);
        StaticVariables::totalCoins.add(c.amount);
        EXPECT_EQ(prefs().getInt("totalCoins", 0), c.expected) << c.stored << " + " << c.amount;
    }
}

TEST_F(PrefsTest, VibrateUnlessTheVibrationSwitchIsOff) {
    struct Case {
        int isVibration; // -1 absent
        bool buzzes;
    };
    for (const Case& c : {Case{-1, true}, Case{0, true}, Case{1, false}, Case{2, true}}) {
        SCOPED_TRACE(c.isVibration);
        if (c.isVibration >= 0) prefs().setInt("isVibration", c.isVibration);
        trace().clearRecorded();
        Vibration::Vibrate(40);
        const auto v = events("vibrate");
        ASSERT_EQ(v.size(), c.buzzes ? 1u : 0u);
        if (c.buzzes) {
            EXPECT_EQ(v[0].num("ms"), 40);
        }
    }
}

} // namespace
