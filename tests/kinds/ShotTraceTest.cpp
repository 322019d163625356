// What one real shot at a bottle leaves in the trace for a player-level test: the hit with the
// struck object, its kind and points; the bullets left after every change; the labels the
// player reads as they change; the sounds by clip; the screen elements shown and hidden.
#include "KindsFixture.h"

#include <algorithm>

using namespace ls;
using namespace kindstest;

namespace {

std::vector<std::string> texts(const std::string& object) {
    std::vector<std::string> out;
    for (const auto& e : trace().ofKind("text"))
        if (e.str("object") == object) out.push_back(e.str("text"));
    return out;
}

std::vector<std::string> objectsOf(const std::string& kind) {
    std::vector<std::string> out;
    for (const auto& e : trace().ofKind(kind)) out.push_back(e.str("object"));
    return out;
}

bool contains(const std::vector<std::string>& v, const std::string& s) { return std::find(v.begin(), v.end(), s) != v.end(); }

TEST_F(KindsTest, AShotTracesTheHitBulletsLabelsSoundsAndScreenElements) {
    build(R"({ "template": "Bottle", "name": "K", "position": [0, )" + std::to_string(kShotY - 0.3f) + R"(, 20] })");
    shoot();

    const auto hit = hits();
    ASSERT_EQ(hit.size(), 1u);
    EXPECT_EQ(hit[0].str("object").rfind("/Levels/Level_1/K", 0), 0u) << hit[0].str("object");
    EXPECT_EQ(hit[0].str("objectKind"), "bottle");
    EXPECT_EQ(hit[0].num("point"), KindPoints::bottle);
    EXPECT_EQ(hit[0].num("points"), KindPoints::bottle);

    std::vector<double> left;
    for (const auto& e : trace().ofKind("bullets")) left.push_back(e.num("left"));
    EXPECT_EQ(left, (std::vector<double>{20, 19})) << "the level start, then the shot";

    EXPECT_EQ(texts("/Canvas/Bullets"), (std::vector<std::string>{"20", "19"}));
    EXPECT_EQ(texts("/Canvas/Score"), (std::vector<std::string>{"0/1000", std::to_string(KindPoints::bottle) + "/1000"}))
        << "traced when the text changes, not on every frame's refresh";
    EXPECT_EQ(texts("/Canvas/LevelNumber"), std::vector<std::string>{"Level 1"});
    EXPECT_EQ(texts("/Canvas/HitPoints/Text"), std::vector<std::string>{std::to_string(KindPoints::bottle)});
    EXPECT_EQ(texts("/Canvas/Help/Text"), (std::vector<std::string>{"Tap and hold to aim.", "Release to shoot."}));

    std::vector<std::string> clips;
    for (const auto& e : trace().ofKind("sound")) clips.push_back(e.str("clip"));
    EXPECT_TRUE(contains(clips, "shotclip")) << "the gun's own shot sound";
    EXPECT_TRUE(contains(clips, "e02")) << "the scope effect";

    EXPECT_TRUE(contains(objectsOf("shown"), "/Canvas/HitPoints")) << "the hit popup";
    EXPECT_TRUE(contains(objectsOf("shown"), "/Canvas/CrossHair"));
    EXPECT_TRUE(contains(objectsOf("hidden"), "/Canvas/CrossHair")) << "the cross-hair goes with the shot";
    EXPECT_FALSE(contains(objectsOf("shown"), "/Levels/Level_1")) << "only screen elements are traced";
}

} // namespace
