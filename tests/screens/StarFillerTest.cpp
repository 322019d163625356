// The star bar of play: marker positions from the thresholds, the climb of half a point per
// frame, and which stars and effects are lit.
#include "ScreensFixture.h"

#include "play/LevelDetails.h"
#include "screens/StarFiller.h"

using namespace ls;
using namespace screenstest;

namespace {

class StarFillerTest : public ScreensTest {
protected:
    StarFiller& bar() { return *StarFiller::instance; }
    void openWithThresholds(int first, int second, int third) {
        openLevel(1);
        LevelDetails& d = *LevelDetails::instance;
        d.firstStarPoints = first;
        d.secondStarPoints = second;
        d.thirdStarPoints = third;
        run(0.12); // the markers are placed 0.1 s after the start
    }
};

TEST_F(StarFillerTest, MarkersSitAtTheThresholds) {
    openWithThresholds(30, 60, 100);
    EXPECT_EQ(bar().temp_1, 46);
    EXPECT_EQ(bar().temp_2, 93);
    EXPECT_EQ(bar().temp_3, 155);
    EXPECT_EQ(bar().star_1->anchoredPosition, Vec2(46, 0));
    EXPECT_EQ(bar().star_2->anchoredPosition, Vec2(93, 0));
    EXPECT_EQ(bar().star_3->anchoredPosition, Vec2(155, 0));
    EXPECT_EQ(bar().starFiller->maxValue, 100);
    EXPECT_FALSE(bar().fillImg->activeSelf());
}

TEST_F(StarFillerTest, SeventyPointsLightTwoStarsHalfAPointPerFrame) {
    openWithThresholds(30, 60, 100);
    gm().currentPoints = 70;
    auto lit = [&](size_t n) { return bar().stars[n]->sprite == bar().rewardStarsSprite[n]; };
    auto effect = [&](size_t n) { return bar().starCollectedEffect[n]->activeSelf(); };
    float last = bar().starFiller->value();
    for (int i = 0; i < 200; ++i) {
        frame();
        const float v = bar().starFiller->value();
        ASSERT_EQ(v, std::min(last + 0.5f, 70.0f)) << "frame " << i;
        last = v;
        SCOPED_TRACE("value " + std::to_string(v));
        ASSERT_EQ(lit(0), v >= 30);
        ASSERT_EQ(lit(1), v >= 60);
        ASSERT_FALSE(lit(2));
        ASSERT_EQ(effect(0), v >= 30 && v < 60);
        ASSERT_EQ(effect(1), v >= 60);
        ASSERT_FALSE(effect(2));
        if (v > 0) {
            ASSERT_TRUE(bar().fillImg->activeSelf());
        }
        // The bar graphic shows the value against the third threshold.
        ASSERT_NEAR(bar().fillImg->getComponent<Image>()->fillAmount, v / 100, 1e-5);
    }
    EXPECT_EQ(last, 70);
}

} // namespace
