#include "tools/levelgen/LevelGenerator.h"

#include "tools/levelgen/LayoutDigest.h"

#include <ls/Random.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <functional>
#include <set>
#include <stdexcept>

namespace ls {

using json = nlohmann::ordered_json;

namespace {

constexpr double kEyeY = 1.65; // the muzzle: camera height 1.6 + 0.05
constexpr double kMaxYaw = 24; // degrees each side for anything placed (the view reaches 30)
constexpr double kMinPitch = -13;
constexpr double kGap = 1.0; // degrees kept between the view boxes of two groups
constexpr double kRad = 3.14159265358979323846 / 180.0;
// Every scoring object spans at least this many degrees across the line of sight, so that it
// covers 6 pixels or more in the rifle's zoomed view (40 degrees over 720 pixels).
constexpr double kMinReadableDeg = 0.36;
// Small things are not blown up past this; farther away a bigger kind takes their place.
constexpr double kMaxItemScale = 1.2;
// Narrowest width across the line of sight at scale 1 of the board's bull and the person's head.
constexpr double kBullWidth = 0.28, kHeadWidth = 0.28;
// The backstop: its height, the side wings of the outdoor ranges (centre line and thickness)
// and the half width of the interior's room.
constexpr double kBermHeight = 2.5, kWingX = 11.7, kWingThickness = 0.6, kRoomHalfWidth = 13;

const char* const kEnvironments[] = {"desert1", "desert2", "interior", "green",  "snow",
                                     "temple",  "temple2", "temple3",  "forest", "openArea"};
// The backstop behind the targets, per environment: dark earth, timber or stone in a tone of its
// surroundings, so that the bright kinds stand out against it even through the fog, with a
// lighter cap along its top and, outdoors, side wings so its ends never stand free in the view.
struct Berm {
    const char* wall;
    const char* cap;
    bool wings;
};
const Berm kBerms[] = {{"#6b5236", "#8c6d48", true},  // desert1: packed earth
                       {"#5c3b2a", "#7a5236", true},  // desert2: red earth
                       {"#3a2a20", "#5a4330", false}, // interior: dark timber boards (the room closes the sides)
                       {"#3e3424", "#5a4a32", true},  // green: earth bank
                       {"#3a4652", "#55636f", true},  // snow: slate stone
                       {"#5a4634", "#76604a", true},  // temple: weathered stone
                       {"#3c3a2c", "#565440", true},  // temple2: mossy dark stone
                       {"#2a2230", "#3e3448", true},  // temple3: dusk stone
                       {"#2e2a1e", "#4a4230", true},  // forest: log wall
                       {"#4e3e2c", "#6a563e", true}}; // openArea: earth berm

struct V3 {
    double x = 0, y = 0, z = 0;
};

// Numbers go into the JSON with two decimals, while the boxes used for fitting keep full
// precision.
double r2(double v) { return std::round(v * 100.0) / 100.0; }
json v3(double x, double y, double z) { return json::array({r2(x), r2(y), r2(z)}); }

// A world box and the view box (yaw and pitch ranges, degrees) it covers from the muzzle.
struct Box {
    V3 lo, hi;
};
struct ViewBox {
    // Starts inside out, so the first corner sets all four limits.
    double yaw0 = 1e9, yaw1 = -1e9, pitch0 = 1e9, pitch1 = -1e9;
    bool overlaps(const ViewBox& o, double gap) const {
        // The boxes clash only if they come closer than the gap in both yaw and pitch. With a gap
        // of 1, yaw 0 to 5 and 5.5 to 9 clash, since 4.5 < 5, while 0 to 5 and 6 to 9 do not.
        return yaw0 - gap < o.yaw1 && o.yaw0 - gap < yaw1 && pitch0 - gap < o.pitch1 && o.pitch0 - gap < pitch1;
    }
};
ViewBox viewOf(const Box& b) {
    ViewBox v;
    // The three low bits of i choose low or high for x, y and z, which gives the eight corners. A
    // corner at x 2, y 2.15, z 10 lies at yaw 11.3 and pitch 2.8 degrees. The box must be in front
    // of the muzzle (z above 0), which fits checks first.
    for (int i = 0; i < 8; ++i) {
        const double x = i & 1 ? b.hi.x : b.lo.x, y = i & 2 ? b.hi.y : b.lo.y, z = i & 4 ? b.hi.z : b.lo.z;
        const double yaw = std::atan2(x, z) / kRad, pitch = std::atan2(y - kEyeY, std::hypot(x, z)) / kRad;
        v.yaw0 = std::min(v.yaw0, yaw);
        v.yaw1 = std::max(v.yaw1, yaw);
        v.pitch0 = std::min(v.pitch0, pitch);
        v.pitch1 = std::max(v.pitch1, pitch);
    }
    return v;
}

// Heights of the small kinds from their base (metres at scale 1).
struct Item {
    const char* name;
    double height;
    double width; // narrowest width across the line of sight
};
const Item kItems[] = {{"Bottle", 0.6, 0.15}, {"Apple", 0.14, 0.14}, {"Pot", 0.46, 0.4}, {"Watermelon", 0.34, 0.34}, {"Plate", 0.42, 0.42}};
enum ItemIndex { kBottle, kApple, kPot, kWatermelon, kPlate };
const char* const kBalloons[] = {"Balloon", "Prop_BalloonBlue", "Prop_BalloonYellow", "Prop_BalloonGreen"};

enum class Kind { Board, Table, Balloons, Human, Crate, BreakBoard, Stand, Swing, Turntable, Circuit };
struct KindInfo {
    Kind kind;
    int fromLevel;
    bool alwaysMoving;
};
const KindInfo kKinds[] = {{Kind::Board, 1, false},    {Kind::Table, 1, false},      {Kind::Balloons, 2, false}, {Kind::Human, 2, false},
                           {Kind::Crate, 3, false},    {Kind::BreakBoard, 4, false}, {Kind::Stand, 3, false},    {Kind::Swing, 6, true},
                           {Kind::Turntable, 8, true}, {Kind::Circuit, 10, true}};

// One placed group of the level.
struct Group {
    json object;
    Box box;         // everything that can be hit, over its whole motion
    int scoring = 0; // scoring objects
    bool moving = false;
};

class LevelBuilder {
public:
    LevelBuilder(const Curve& curve, int level)
        : curve_(curve),
          level_(level),
          p_(curve.at(level)),
          env_((level - 1) % 10),
          rng_(curve.seed * 1000003ull + static_cast<uint64_t>(level) * 7919ull),
          // Each level starts its things and balloons at its own place in their lists.
          itemCursor_((level - 1) % 5),
          balloonCursor_((level - 1) % 4) {}

    json build(int& scoringOut);

private:
    double scale() const { return p_.scale; }
    // The curve's scale, raised so that something `width` wide spans kMinReadableDeg at `distance`.
    double readableScale(double width, double distance) const {
        return std::max(scale(), distance * std::tan(kMinReadableDeg * kRad) / width);
    }
    // The next of `choices` (item indices, taken in turn) that reads at `distance` without being
    // blown up past kMaxItemScale; the widest of them when none does.
    const Item& item(double distance, std::initializer_list<int> choices = {kBottle, kApple, kPot, kWatermelon, kPlate}) {
        const std::vector<int> c(choices);
        const int n = static_cast<int>(c.size());
        for (int i = 0; i < n; ++i) {
            const Item& it = kItems[c[static_cast<size_t>(itemCursor_++ % n)]];
            if (readableScale(it.width, distance) <= kMaxItemScale) return it;
        }
        const auto widest = std::max_element(c.begin(), c.end(), [](int a, int b) { return kItems[a].width < kItems[b].width; });
        return kItems[*widest];
    }
    const char* balloon() { return kBalloons[balloonCursor_++ % 4]; }
    std::string name(const std::string& base) { return base + std::to_string(++counter_[base]); }
    bool interior() const { return env_ == 2; }
    bool fits(const Box& b, const std::vector<ViewBox>& taken) const;
    bool place(Kind kind, bool moving, std::vector<ViewBox>& taken, std::vector<Group>& out);
    Group make(Kind kind, bool moving, double x, double z);
    json itemObject(const Item& it, double x, double y, double z, const std::string& nm, double s);

    const Curve& curve_;
    int level_;
    CurvePoint p_;
    int env_;
    Random rng_;
    int itemCursor_, balloonCursor_;
    std::map<std::string, int> counter_;
};

bool LevelBuilder::fits(const Box& b, const std::vector<ViewBox>& taken) const {
    if (b.lo.z < 6 || b.hi.z > (interior() ? 43.5 : 46)) return false;
    if (interior() && (std::abs(b.lo.x) > 11.5 || std::abs(b.hi.x) > 11.5 || b.hi.y > 4.2)) return false;
    // Clear of the backstop's side wings, motion included.
    if (std::abs(b.lo.x) > kWingX - 0.5 || std::abs(b.hi.x) > kWingX - 0.5) return false;
    const ViewBox v = viewOf(b);
    if (v.yaw0 < -kMaxYaw || v.yaw1 > kMaxYaw || v.pitch0 < kMinPitch || v.pitch1 > curve_.maxPitchUp) return false;
    for (const ViewBox& t : taken)
        if (v.overlaps(t, kGap)) return false;
    return true;
}

json LevelBuilder::itemObject(const Item& it, double x, double y, double z, const std::string& nm, double s) {
    return json{{"template", it.name}, {"name", nm}, {"position", v3(x, y, z)}, {"scale", r2(s)}};
}

Group LevelBuilder::make(Kind kind, bool moving, double x, double z) {
    Group g;
    g.moving = moving;
    const double dist = std::hypot(x, z);
    const float legTime = rng_.range(2.5f, 4.5f) - static_cast<float>(p_.moving);
    const double w = rng_.range(1.5f, 3.0f); // half travel of a sliding group
    switch (kind) {
    case Kind::Board: {
        const double s = readableScale(kBullWidth, dist);
        const std::string nm = name("Board");
        json board{{"template", "TargetBoard"}, {"name", nm}, {"scale", r2(s)}};
        if (moving) {
            board["components"] = json::array({json{{"type", "MoveTarget"},
                                                    {"axis", "X"},
                                                    {"inititialPos", r2(-w)},
                                                    {"finalPos", r2(w)},
                                                    {"timeToMove", r2(legTime)},
                                                    {"easeEffect", "easeInOutSine"}}});
            g.object = json{{"name", nm + "Lane"}, {"position", v3(x, 0, z)}, {"children", json::array({board})}};
        } else {
            board["position"] = v3(x, 0, z);
            g.object = board;
        }
        const double half = 0.65 * s + (moving ? w : 0);
        g.box = {{x - half, 0, z - 0.3}, {x + half, 2.15 * s, z + 0.5}};
        g.scoring = 1;
        break;
    }
    case Kind::Human: {
        const double s = readableScale(kHeadWidth, dist);
        const std::string nm = name("Human");
        json human{{"template", "HumanTarget"}, {"name", nm}, {"scale", r2(s)}};
        if (moving) {
            human["components"] = json::array({json{{"type", "MoveTarget"},
                                                    {"axis", "X"},
                                                    {"passOver", true},
                                                    {"inititialPos", r2(-w)},
                                                    {"middlePos", 0},
                                                    {"finalPos", r2(w)},
                                                    {"timeToMove", r2(legTime)},
                                                    {"startDelay", 1},
                                                    {"middleWaitDelay", 1.5},
                                                    {"easeEffect", "linear"}}});
            g.object = json{{"name", nm + "Lane"}, {"position", v3(x, 0, z)}, {"children", json::array({human})}};
        } else {
            human["position"] = v3(x, 0, z);
            g.object = human;
        }
        const double half = 0.45 * s + (moving ? w : 0);
        g.box = {{x - half, 0, z - 1.9 * s}, {x + half, 1.8 * s, z + 0.3}}; // it tips back when hit
        g.scoring = 2;
        break;
    }
    case Kind::Table: {
        const std::string nm = name("Table");
        json children = json::array({json{{"template", "Table"}}});
        const int n = scale() < 0.8 ? 3 : 2 + static_cast<int>(rng_.range(0, 2));
        double top = 0;
        for (int i = 0; i < n; ++i) {
            const Item& it = item(dist);
            const double s = readableScale(it.width, dist);
            json o = itemObject(it, n == 2 ? (i ? 0.5 : -0.5) : -0.8 + 0.8 * i, 0.94, 0, nm + it.name + std::to_string(i + 1), s);
            // Moving tables: the things on them fall over and stand up again, each on its own beat.
            if (moving)
                o["components"] = json::array({json{{"type", "RandomFall"},
                                                    {"myParent", "."},
                                                    {"axis", "X"},
                                                    {"angle", 90},
                                                    {"fallTime", r2(2.5 + 0.7 * i)},
                                                    {"easetype_Back", "easeOutBounce"},
                                                    {"easetype_Front", "easeOutQuad"}}});
            children.push_back(o);
            top = std::max(top, it.height * s);
        }
        g.object = json{{"name", nm}, {"position", v3(x, 0, z)}, {"children", children}};
        g.box = {{x - 1.25, 0, z - 0.7}, {x + 1.25, 0.94 + top, z + 0.7}};
        g.scoring = n;
        break;
    }
    case Kind::Crate:
    case Kind::Stand: {
        const bool crate = kind == Kind::Crate;
        const std::string nm = name(crate ? "Crate" : "Stand");
        const Item& it = item(dist);
        const double s = readableScale(it.width, dist);
        const double topY = crate ? 0.8 : 1.2;
        json o = itemObject(it, 0, topY, 0, nm + it.name, s);
        if (moving)
            o["components"] = json::array(
                {crate
                     ? json{{"type", "Pingpong"}, {"x", 1.25}, {"y", 1.25}, {"time", 0.7}, {"startAfter", 1}, {"easetype", "easeInOutSine"}}
                     : json{{"type", "PingPong"}, {"x", 1.2}, {"y", 1.2}, {"time", 0.6}, {"startAfter", 1}}});
        g.object = json{{"name", nm},
                        {"position", v3(x, 0, z)},
                        {"children", json::array({json{{"template", crate ? "Prop_Crate" : "Prop_Stand"}}, o})}};
        const double half = crate ? 0.45 : 0.3;
        g.box = {{x - half, 0, z - half}, {x + half, topY + it.height * s * 1.3, z + half}};
        g.scoring = 1;
        break;
    }
    case Kind::Balloons: {
        const double s = scale();
        const std::string nm = name("Balloons");
        json children = json::array();
        json refs = json::array();
        for (int i = 0; i < 3; ++i) {
            const std::string b = "B" + std::to_string(i + 1);
            children.push_back(json{{"template", balloon()}, {"name", b}, {"position", v3(-1.0 + i, 0, 0)}, {"scale", r2(s)}});
            refs.push_back("./" + b);
        }
        json comp = moving ? json{{"type", "MoveParallel"},     {"axis", "Y"}, {"moveTo", 0.7}, {"time", 1.2}, {"buttons", refs},
                                  {"easetype", "easeInOutSine"}}
                           : json{{"type", "ScaleMe"}, {"buttons", refs}, {"time", 0.5}};
        g.object = json{{"name", nm}, {"position", v3(x, 0, z)}, {"components", json::array({comp})}, {"children", children}};
        g.box = {{x - 1.0 - 0.3 * s, 0, z - 0.3}, {x + 1.0 + 0.3 * s, 1.75 * s + (moving ? 0.7 : 0), z + 0.3}};
        g.scoring = 3;
        break;
    }
    case Kind::BreakBoard: {
        const double s = scale();
        const std::string nm = name("BreakBoard");
        json o{{"template", "BreakBoard"}, {"name", nm}, {"position", v3(x, 0, z)}, {"scale", r2(s)}};
        if (moving)
            o["components"] = json::array({json{{"type", "RandomFall"},
                                                {"myParent", "."},
                                                {"axis", "X"},
                                                {"angle", 90},
                                                {"fallTime", 3},
                                                {"easetype_Back", "easeOutBounce"},
                                                {"easetype_Front", "easeOutQuad"}}});
        g.object = o;
        const double reach = moving ? 1.7 * s : 0.3;
        g.box = {{x - 0.55 * s, 0, z - reach}, {x + 0.55 * s, 1.7 * s, z + reach}};
        g.scoring = 1;
        break;
    }
    case Kind::Swing: {
        const std::string nm = name("Swing");
        const Item& it = item(dist, {kBottle, kPlate, kApple});
        const double s = readableScale(it.width, dist);
        const double swing = rng_.range(15.0f, 25.0f);
        g.object = json{
            {"template", "Prop_Swing"},
            {"name", nm},
            {"position", v3(x, 4, z)},
            {"components",
             json::array({json{{"type", "RotateObject"}, {"pendulum_dist", r2(swing)}, {"pendumum_time", r2(rng_.range(1.4f, 2.0f))}}})},
            {"children", json::array({itemObject(it, 0, -2.5, 0, nm + it.name, s)})}};
        const double half = 2.5 * std::sin(swing * kRad) + 0.3;
        g.box = {{x - half, 1.35, z - 0.3}, {x + half, 1.55 + it.height * s, z + 0.3}};
        g.scoring = 1;
        break;
    }
    case Kind::Turntable: {
        const std::string nm = name("Turntable");
        json children = json::array();
        double top = 0;
        for (int i = 0; i < 2; ++i) {
            // A bottle (a pot far away) and a plate or, beside a bottle, a pot: never two of a
            // kind, which look like one when the turn lines them up.
            const Item& it = i == 0 ? item(dist, {kBottle, kPot})
                                    : (children.back()["template"] == "Pot" ? item(dist, {kPlate}) : item(dist, {kPot, kPlate}));
            const double s = readableScale(it.width, dist);
            children.push_back(itemObject(it, i ? 0.6 : -0.6, 0.1, 0, nm + it.name + std::to_string(i + 1), s));
            top = std::max(top, it.height * s);
        }
        g.object = json{{"template", "Prop_Turntable"},
                        {"name", nm},
                        {"position", v3(x, 0, z)},
                        {"components", json::array({json{{"type", "RotateObject"}, {"speed", r2(rng_.range(0.3f, 0.6f))}}})},
                        {"children", children}};
        g.box = {{x - 1.05, 0, z - 1.05}, {x + 1.05, 0.1 + top, z + 1.05}};
        g.scoring = 2;
        break;
    }
    case Kind::Circuit: {
        const double s = scale();
        const std::string nm = name("Circuit");
        const V3 w0{x - 2, 0.3, z}, w1{x + 2, 0.3, z}, w2{x, 0.9, z + 2};
        json path = json::array();
        json box = json::array();
        int i = 0;
        for (const V3& p : {w0, w1, w2}) {
            const std::string wp = nm + "W" + std::to_string(i++);
            path.push_back(json{{"template", "Prop_Waypoint"}, {"name", wp}, {"position", v3(p.x, p.y, p.z)}});
            box.push_back("^/Targets/" + nm + "/Path/" + wp);
        }
        json carrier{
            {"name", "Carrier"},
            {"position", v3(w0.x, w0.y, w0.z)},
            {"components",
             json::array({json{{"type", "SphereCollider"}, {"isTrigger", true}, {"radius", 0.3}},
                          json{{"type", "BoxMover"}, {"target", "."}, {"time", r2(legTime)}, {"loopBack", false}, {"box", box}}})},
            {"children",
             json::array({json{{"template", balloon()}, {"name", nm + "Balloon"}, {"position", v3(0, 0.5, 0)}, {"scale", r2(s)}}})}};
        g.object = json{{"name", nm}, {"children", json::array({carrier, json{{"name", "Path"}, {"children", path}}})}};
        g.box = {{x - 2.4, 0.3, z - 0.3}, {x + 2.4, 0.9 + 0.5 + 1.75 * s, z + 2.3}};
        g.scoring = 1;
        break;
    }
    }
    return g;
}

// Tries up to 60 random spots. On success the view box and the group are both recorded. On failure
// neither list has changed, but the random generator has moved on.
bool LevelBuilder::place(Kind kind, bool moving, std::vector<ViewBox>& taken, std::vector<Group>& out) {
    for (int attempt = 0; attempt < 60; ++attempt) {
        const double z = rng_.range(static_cast<float>(p_.nearZ), static_cast<float>(p_.farZ));
        // Keeps the centre within 20 degrees, which leaves room for the group's width up to the
        // limit of 24. At z 20 that is 7.28 to each side; from about z 27.5 on the cap of 10
        // applies.
        const double xMax = std::min(10.0, z * std::tan(20 * kRad));
        const double x = rng_.range(static_cast<float>(-xMax), static_cast<float>(xMax));
        // A group that does not fit gives back the names and items it took.
        auto saved = counter_;
        // The random generator is deliberately not saved with them: restoring it would repeat the
        // same spot on every attempt.
        const int savedItem = itemCursor_, savedBalloon = balloonCursor_;
        Group g = make(kind, moving, x, z);
        if (!fits(g.box, taken)) {
            counter_ = saved;
            itemCursor_ = savedItem;
            balloonCursor_ = savedBalloon;
            continue;
        }
        taken.push_back(viewOf(g.box));
        out.push_back(std::move(g));
        return true;
    }
    return false;
}

json LevelBuilder::build(int& scoringOut) {
    std::vector<ViewBox> taken;
    std::vector<Group> groups;
    json levelChildren = json::array();

    // The drone first: it needs a lane of its own that reaches back as it retreats.
    const bool drone = std::find(curve_.droneLevels.begin(), curve_.droneLevels.end(), level_) != curve_.droneLevels.end();
    int scoring = 0;
    if (drone) {
        for (int attempt = 0; attempt < 60; ++attempt) {
            const double z = rng_.range(static_cast<float>(p_.nearZ), static_cast<float>(std::min(p_.farZ, 30.0)));
            const double x = rng_.range(-6.0f, 6.0f);
            // The rig sits 3.2 below the ground so that the drone's hover (its local y up to 5.5)
            // stays within the height a shot can take.
            const Box b{{x - 0.6, 1.3, z - 0.4}, {x + 0.6, 2.45, z + 14.5}};
            if (!fits(b, taken)) continue;
            taken.push_back(viewOf(b));
            levelChildren.push_back(
                json{{"name", "DroneRig"},
                     {"position", v3(0, -3.2, 0)},
                     {"children", json::array({json{{"template", "Drone"},
                                                    {"name", "Drone"},
                                                    {"position", v3(x, 4.6, z - 6)},
                                                    {"components", json::array({json{{"type", "Drone"}, {"initPos", r2(z)}}})}}})}});
            scoring += 1;
            break;
        }
    }

    // Groups in a rotating order of kinds, each level starting at its own place in it.
    const int wanted = static_cast<int>(std::lround(p_.targets));
    const int kinds = static_cast<int>(std::size(kKinds));
    // Level 1 starts with a board and a table, level 2 with a person and a board, and so on.
    int cursor = (level_ * 7 + 9) % kinds;
    for (int tries = 0; scoring < wanted && tries < kinds * 3; ++tries, ++cursor) {
        const KindInfo& k = kKinds[cursor % kinds];
        if (k.fromLevel > level_) continue;
        if (k.alwaysMoving && p_.moving < 0.15) continue;
        const bool moving = k.alwaysMoving || rng_.value() < p_.moving;
        if (place(k.kind, moving, taken, groups)) scoring += groups.back().scoring;
    }

    json targets = json::array();
    for (const Group& g : groups) targets.push_back(g.object);
    levelChildren.insert(levelChildren.begin(), json{{"name", "Targets"}, {"children", targets}});

    // Bullet blockers: a steel plate halfway to a standing group, covering it from the eye.
    json blockerRefs = json::array();
    const bool blockers = std::find(curve_.blockerLevels.begin(), curve_.blockerLevels.end(), level_) != curve_.blockerLevels.end();
    if (blockers) {
        json walls = json::array();
        const int count = level_ >= 20 ? 2 : 1;
        for (const Group& g : groups) {
            if (static_cast<int>(blockerRefs.size()) >= count) break;
            if (g.moving) continue;
            const double f = 0.5;
            const V3 c{(g.box.lo.x + g.box.hi.x) / 2, (g.box.lo.y + g.box.hi.y) / 2, g.box.lo.z};
            const double w = (g.box.hi.x - g.box.lo.x) * f + 0.2, h = (g.box.hi.y - g.box.lo.y) * f + 0.2;
            const std::string nm = "Wall" + std::to_string(blockerRefs.size() + 1);
            walls.push_back(json{{"template", "Blocker"},
                                 {"name", nm},
                                 {"position", v3(c.x * f, kEyeY + (c.y - kEyeY) * f, c.z * f)},
                                 {"scale", v3(w, h, 0.15)}});
            blockerRefs.push_back("^/Blockers/" + nm);
        }
        if (!walls.empty()) levelChildren.push_back(json{{"name", "Blockers"}, {"children", walls}});
    }

    // Where every miss lands: a low wall behind the targets with a cap along its top and, outdoors,
    // a wing down each side from its ends to beside the player (indoors the room's walls close
    // the sides), an unseen catch-all behind it that fills the rest of the view, and an unseen
    // floor in front, all booking 0 points.
    const Berm& berm = kBerms[env_];
    const double zb = std::min(p_.farZ + 6, interior() ? 44.5 : 47.0);
    const double wide = 2 * (zb + 1) * std::tan(30 * kRad) + 8;
    const double tall = (zb + 1) * std::tan(20 * kRad) / std::cos(30 * kRad) + kEyeY + 4;
    const double halfWall = berm.wings ? kWingX + kWingThickness / 2 : kRoomHalfWidth;
    auto piece = [](const char* nm, const V3& at, const V3& size, const char* colour) {
        return json{{"template", "Backdrop"},
                    {"name", nm},
                    {"position", v3(at.x, at.y, at.z)},
                    {"scale", v3(size.x, size.y, size.z)},
                    {"components", json::array({json{{"type", "MeshRenderer"}, {"color", colour}}})}};
    };
    json backstop = json::array();
    backstop.push_back(piece("Wall", {0, kBermHeight / 2, zb}, {2 * halfWall, kBermHeight, 1}, berm.wall));
    backstop.push_back(piece("Cap", {0, kBermHeight + 0.1, zb - 0.05}, {2 * halfWall + 0.2, 0.2, 1.2}, berm.cap));
    if (berm.wings) {
        const double zNear = 1, length = zb - 0.5 - zNear;
        for (int side : {-1, 1})
            backstop.push_back(piece(side < 0 ? "WingLeft" : "WingRight", {side * kWingX, kBermHeight / 2, zNear + length / 2},
                                     {kWingThickness, kBermHeight, length}, berm.wall));
    }
    backstop.push_back(json{{"template", "Backdrop"},
                            {"name", "CatchAll"},
                            {"position", v3(0, tall / 2, zb + 1)},
                            {"scale", v3(wide, tall, 1)},
                            {"components", json::array({json{{"type", "DisableMesh"}}})}});
    backstop.push_back(json{{"template", "Backdrop"},
                            {"name", "Floor"},
                            {"position", v3(0, -0.5, (zb + 1.5) / 2 + 0.25)},
                            {"scale", v3(wide, 1, zb + 1.5 - 0.5)},
                            {"components", json::array({json{{"type", "DisableMesh"}}})}});
    levelChildren.push_back(json{{"name", "Backstop"}, {"children", backstop}});

    json details{{"type", "LevelDetails"}, {"environment", kEnvironments[env_]}};
    if (!blockerRefs.empty()) details["bulletBlocker"] = blockerRefs;
    if (drone && levelChildren.size() > 1) details["drone"] = "^/DroneRig/Drone";
    scoringOut = scoring;
    return json{
        {"level", level_},
        {"object", json{{"name", "Level_" + std::to_string(level_)}, {"components", json::array({details})}, {"children", levelChildren}}}};
}

// One line, with a space after each comma and colon.
std::string flat(const json& v) {
    if (v.is_object()) {
        std::string s = "{";
        for (auto it = v.begin(); it != v.end(); ++it) s += (it == v.begin() ? "" : ", ") + json(it.key()).dump() + ": " + flat(it.value());
        return s + "}";
    }
    if (v.is_array()) {
        std::string s = "[";
        for (size_t i = 0; i < v.size(); ++i) s += (i ? ", " : "") + flat(v[i]);
        return s + "]";
    }
    return v.dump();
}

// Compact where it fits on a line, one member per line otherwise.
void write(const json& v, int indent, std::string& out) {
    const std::string flat = ls::flat(v);
    // The limit of 110 counts the indent and the value, but not a key in front of it. Strings and
    // numbers always go out whole, however long, since they cannot be split.
    if (flat.size() + static_cast<size_t>(indent) <= 110 || (!v.is_object() && !v.is_array())) {
        out += flat;
        return;
    }
    const std::string pad(static_cast<size_t>(indent + 2), ' ');
    if (v.is_object()) {
        out += "{\n";
        size_t i = 0;
        for (auto it = v.begin(); it != v.end(); ++it, ++i) {
            out += pad + json(it.key()).dump() + ": ";
            write(it.value(), indent + 2, out);
            out += i + 1 < v.size() ? ",\n" : "\n";
        }
        out += std::string(static_cast<size_t>(indent), ' ') + "}";
    } else {
        out += "[\n";
        for (size_t i = 0; i < v.size(); ++i) {
            out += pad;
            write(v[i], indent + 2, out);
            out += i + 1 < v.size() ? ",\n" : "\n";
        }
        out += std::string(static_cast<size_t>(indent), ' ') + "]";
    }
}

// Rounds down to a multiple of 5: 23 gives 20, and 3 gives 0, which is why callers set a lower
// limit.
int floor5(double v) { return static_cast<int>(std::floor(v / 5.0)) * 5; }

// Bullets and thresholds from the points after each of the checker's shots.
void tune(GeneratedLevel& g, json& details, const std::vector<int>& points, const CurvePoint& p) {
    // The points are running totals and must not be empty; loadMeasurements sees to that. Example:
    // totals 10, 10, 25, 40 with a share of 0.8 and 2 spare give a third star at 30, reached by
    // shot 4, so 6 bullets, with the first and second star at 10 and 20.
    const int total = points.back();
    int third = std::max(5, floor5(p.share * total));
    // The minimum of 5 may exceed what a poor level can yield, so the total is the upper limit.
    if (third > total) third = total;
    int need = 1;
    while (need < static_cast<int>(points.size()) && points[static_cast<size_t>(need - 1)] < third) ++need;
    // Small targets round down to 0, so the minimums keep the stars apart: a third star at 5 gives
    // 1, 2 and 5.
    int first = std::max(1, floor5(third / 3.0)), second = std::max(first + 1, floor5(third * 2 / 3.0));
    if (second >= third) second = third - 1;
    if (first >= second) first = std::max(1, second - 1);
    g.bullets = need + static_cast<int>(std::lround(p.spare));
    g.first = first;
    g.second = second;
    g.third = third;
    // Looks for the first total above 0, that is, the points of the first shot that scored.
    int tP = 0;
    for (int v : points)
        if (v > 0) {
            tP = v;
            break;
        }
    // With at least 3, the three values below stay different: 1, 2 and 3. A first hit of 10 gives
    // 3, 6 and 10.
    tP = std::max(tP, 3);
    details["bullets"] = g.bullets;
    details["firstStarPoints"] = first;
    details["secondStarPoints"] = second;
    details["thirdStarPoints"] = third;
    details["fP"] = std::max(1, tP / 3);
    details["sP"] = std::max(2, tP * 2 / 3);
    details["tP"] = tP;
}

void collectKinds(const json& v, std::set<std::string>& out) {
    // Takes the template and type names at every depth; the set drops repeats and sorts them.
    if (v.is_object()) {
        if (auto t = v.find("template"); t != v.end() && t->is_string()) out.insert(t->get<std::string>());
        if (auto t = v.find("type"); t != v.end() && t->is_string()) out.insert(t->get<std::string>());
        for (auto it = v.begin(); it != v.end(); ++it) collectKinds(it.value(), out);
    } else if (v.is_array()) {
        for (const auto& e : v) collectKinds(e, out);
    }
}

} // namespace

CurvePoint Curve::at(int level) const {
    if (points.empty()) return CurvePoint{};
    // Levels before the first point take its values, and those after the last point take the last
    // ones, without extrapolation.
    if (level <= points.front().level) return points.front();
    for (size_t i = 1; i < points.size(); ++i) {
        const CurvePoint& a = points[i - 1];
        const CurvePoint& b = points[i];
        if (level <= b.level) {
            // loadCurve rejects points that do not rise in level, so the divisor is never 0 for a
            // loaded curve. Between level 10 with 0.2 and level 20 with 0.4, level 15 has t 0.5
            // and gets 0.3.
            const double t = static_cast<double>(level - a.level) / static_cast<double>(b.level - a.level);
            auto mix = [t](double x, double y) { return x + (y - x) * t; };
            CurvePoint c;
            c.level = level;
            c.targets = mix(a.targets, b.targets);
            c.nearZ = mix(a.nearZ, b.nearZ);
            c.farZ = mix(a.farZ, b.farZ);
            c.scale = mix(a.scale, b.scale);
            c.moving = mix(a.moving, b.moving);
            c.spare = mix(a.spare, b.spare);
            c.share = mix(a.share, b.share);
            return c;
        }
    }
    return points.back();
}

Curve loadCurve(const std::string& path) {
    std::ifstream in(path);
    if (!in) throw std::runtime_error(path + ": cannot read the difficulty curve");
    Curve c;
    try {
        const json doc = json::parse(in);
        c.seed = doc.at("seed").get<uint64_t>();
        c.levels = doc.at("levels").get<int>();
        // Optional, as are the blocker and drone lists below; a missing key read with at() is an
        // error.
        c.maxPitchUp = doc.value("maxPitchUp", 4.0);
        for (const auto& p : doc.at("points")) {
            CurvePoint k;
            k.level = p.at("level").get<int>();
            k.targets = p.at("targets").get<double>();
            k.nearZ = p.at("nearZ").get<double>();
            k.farZ = p.at("farZ").get<double>();
            k.scale = p.at("scale").get<double>();
            k.moving = p.at("moving").get<double>();
            k.spare = p.at("spare").get<double>();
            k.share = p.at("share").get<double>();
            // Thrown without the path, which the second handler below adds. JSON exceptions do not
            // derive from runtime_error, so they need a handler of their own.
            if (!c.points.empty() && k.level <= c.points.back().level) throw std::runtime_error("curve points must rise in level");
            // Placement draws depths between nearZ and farZ, and tune takes share as a fraction of
            // the measured total, so bad values are stopped here.
            if (k.nearZ >= k.farZ || k.scale <= 0 || k.share <= 0 || k.share > 1 || k.targets < 1)
                throw std::runtime_error("curve point for level " + std::to_string(k.level) + " is out of range");
            c.points.push_back(k);
        }
        c.blockerLevels = doc.value("blockerLevels", std::vector<int>{});
        c.droneLevels = doc.value("droneLevels", std::vector<int>{});
    } catch (const json::exception& e) {
        throw std::runtime_error(path + ": " + e.what());
    } catch (const std::runtime_error& e) {
        throw std::runtime_error(path + ": " + e.what());
    }
    if (c.points.empty() || c.levels < 1) throw std::runtime_error(path + ": the curve needs points and a level count");
    return c;
}

std::map<int, Measurement> loadMeasurements(const std::string& path) {
    std::map<int, Measurement> out;
    std::ifstream in(path);
    // No file is no error: before the first measurement every level simply takes the guessed
    // values.
    if (!in) return out;
    try {
        const json doc = json::parse(in);
        for (const auto& l : doc.at("levels")) {
            Measurement m;
            m.layout = l.at("layout").get<std::string>();
            m.points = l.at("points").get<std::vector<int>>();
            // Skipped levels are treated as not measured. This also guarantees tune a list that is
            // not empty and ends above 0.
            if (l.value("end", "") != "measured" || m.points.empty() || m.points.back() <= 0) continue;
            out[l.at("level").get<int>()] = m;
        }
    } catch (const json::exception& e) {
        throw std::runtime_error(path + ": " + e.what());
    }
    return out;
}

std::vector<GeneratedLevel> generateLevels(const Curve& curve, const std::map<int, Measurement>& measured) {
    std::vector<GeneratedLevel> out;
    for (int n = 1; n <= curve.levels; ++n) {
        LevelBuilder b(curve, n);
        int scoring = 0;
        json doc = b.build(scoring);
        GeneratedLevel g;
        g.level = n;
        char file[32];
        std::snprintf(file, sizeof file, "Level%02d.json", n);
        g.fileName = file;
        // Taken before the numbers are filled in. The digest leaves those fields out anyway, so
        // the finished file has the same digest and a measurement of it can be matched on the next
        // run.
        g.layout = layoutDigestOf(doc.dump());
        // A reference into the document, so what is set through it ends up in the text written
        // below.
        json& details = doc["object"]["components"][0];
        auto m = measured.find(n);
        // A measurement of another layout says nothing about this one and is ignored.
        if (m != measured.end() && m->second.layout == g.layout) {
            g.measured = true;
            tune(g, details, m->second.points, curve.at(n));
        } else {
            // Not measured yet: generous bullets and a guessed target, to be measured.
            g.bullets = scoring * 2 + 4;
            // For 4 scoring objects: 12 bullets and stars at 13, 26 and 40.
            g.third = 10 * scoring;
            g.first = g.third / 3;
            g.second = g.third * 2 / 3;
            details["bullets"] = g.bullets;
            details["firstStarPoints"] = g.first;
            details["secondStarPoints"] = g.second;
            details["thirdStarPoints"] = g.third;
            details["fP"] = 3;
            details["sP"] = 6;
            details["tP"] = 10;
        }
        std::string text;
        // Comes after the details are filled in, since the text is what ends up in the level file.
        write(doc, 0, text);
        g.text = text + "\n";
        std::set<std::string> kinds;
        collectKinds(doc, kinds);
        g.kinds.assign(kinds.begin(), kinds.end());
        out.push_back(std::move(g));
    }
    return out;
}

} // namespace ls
