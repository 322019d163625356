#include "RemoteConfigBank.h"

#include "TextMask.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>

namespace assetgen {
namespace {

using namespace shape;

const char* kBaseUrl = "http://127.0.0.1:8765";

// Text centred on x with its top at y, with a soft shadow.
void title(Canvas& c, const TextMask& text, const std::string& s, int size, float cx, float y, const Paint& fill) {
    const Mask m = text.render(s, size);
    const int x = static_cast<int>(cx - m.width / 2.0f);
    c.fillMask(m, x + size / 24 + 1, static_cast<int>(y) + size / 16 + 1, paint::solid(Rgba{0, 0, 0, 0.35f}));
    c.fillMask(m, x, static_cast<int>(y), fill);
}

// A round shooting target: rings from white to red with a gold bull.
void target(Canvas& c, P centre, float r) {
    const Rgba rings[] = {hex("ffffff"), hex("e0342b"), hex("ffffff"), hex("e0342b"), hex("ffd34d")};
    c.fill(circle({centre.x + r * 0.06f, centre.y + r * 0.08f}, r), Rgba{0, 0, 0, 0.25f});
    for (int i = 0; i < 5; ++i) c.fill(circle(centre, r * (1.0f - i * 0.19f)), rings[i]);
}

// A rounded button with a word on it.
void badge(Canvas& c, const TextMask& text, const std::string& word, P centre, float halfW, float halfH) {
    const Sdf b = box(centre, halfW, halfH, halfH * 0.6f);
    c.fillShadowed(b, paint::solid(hex("1d5a18")), 0, 4, 0.3f);
    c.fill(grow(b, -4), paint::vertical(hex("8be36a"), hex("36a02c"), centre.y - halfH, centre.y + halfH));
    const Mask m = text.render(word, static_cast<int>(halfH * 1.05f));
    c.fillMask(m, static_cast<int>(centre.x - m.width / 2.0f), static_cast<int>(centre.y - m.height / 2.0f),
               paint::solid(Rgba{1, 1, 1, 1}));
}

void menuAd(Canvas& c, const TextMask& text) {
    const float w = static_cast<float>(c.width()), h = static_cast<float>(c.height());
    c.fill([](P) { return -1.0f; }, paint::vertical(hex("2a6fd6"), hex("9fd3ff"), 0, h * 0.75f));
    c.fill([h](P p) { return h * 0.72f - p.y; }, paint::vertical(hex("5fae3c"), hex("2f6e1f"), h * 0.72f, h));
    target(c, {w * 0.74f, h * 0.5f}, h * 0.3f);
    // A bullet's streak into the bull.
    c.fill(polygon({{w * 0.05f, h * 0.44f}, {w * 0.73f, h * 0.49f}, {w * 0.73f, h * 0.51f}, {w * 0.05f, h * 0.47f}}),
           paint::vertical(hex("fff1b0", 0.9f), hex("ff7417", 0.9f), h * 0.44f, h * 0.51f));
    title(c, text, "LONGSHOT", static_cast<int>(h * 0.16f), w * 0.32f, h * 0.1f,
          paint::vertical(hex("fff3b0"), hex("ff8a1e"), h * 0.1f, h * 0.26f));
    title(c, text, "40 levels, 10 places", static_cast<int>(h * 0.065f), w * 0.32f, h * 0.3f, paint::solid(hex("ffffff")));
    badge(c, text, "PLAY NOW", {w * 0.32f, h * 0.84f}, w * 0.16f, h * 0.065f);
}

void exitAd(Canvas& c, const TextMask& text) {
    const float w = static_cast<float>(c.width()), h = static_cast<float>(c.height());
    c.fill([](P) { return -1.0f; }, paint::radial({w * 0.5f, h * 0.4f}, w * 0.7f, hex("3b2a6b"), hex("120c24")));
    for (int i = 0; i < 3; ++i) target(c, {w * (0.25f + 0.25f * i), h * 0.52f}, h * 0.16f);
    title(c, text, "Leaving already?", static_cast<int>(h * 0.12f), w * 0.5f, h * 0.08f, paint::solid(hex("ffffff")));
    title(c, text, "Three more targets are waiting", static_cast<int>(h * 0.06f), w * 0.5f, h * 0.76f, paint::solid(hex("ffd34d")));
}

// A sibling game's poster: a scene drawn by `scene` and its name.
void poster(Canvas& c, const TextMask& text, const char* name, const Rgba& top, const Rgba& bottom,
            const std::function<void(Canvas&, const Sdf&, float, float)>& scene) {
    const float w = static_cast<float>(c.width()), h = static_cast<float>(c.height());
    const Sdf card = box({w / 2, h / 2}, w / 2, h / 2, w * 0.08f);
    c.fill(card, paint::vertical(top, bottom, 0, h));
    scene(c, card, w, h);
    title(c, text, name, static_cast<int>(h * 0.1f), w / 2, h * 0.08f, paint::solid(hex("ffffff")));
    badge(c, text, "GET IT", {w / 2, h * 0.86f}, w * 0.2f, h * 0.06f);
}

void hills(Canvas& c, const Sdf& card, float w, float h) {
    c.fill(
        intersect(
            polygon({{0, h * 0.75f}, {w * 0.3f, h * 0.42f}, {w * 0.55f, h * 0.68f}, {w * 0.8f, h * 0.36f}, {w, h * 0.6f}, {w, h}, {0, h}}),
            card),
        paint::vertical(hex("7bc46a"), hex("2f6e1f"), h * 0.36f, h));
    c.fill(circle({w * 0.78f, h * 0.26f}, w * 0.07f), hex("fff1b0"));
}

void waves(Canvas& c, const Sdf& card, float w, float h) {
    c.fill(intersect([h](P p) { return h * 0.62f + std::sin(p.x * 0.05f) * h * 0.02f - p.y; }, card),
           paint::vertical(hex("3aa0e0"), hex("0f3d7a"), h * 0.6f, h));
    c.fill(polygon({{w * 0.3f, h * 0.58f}, {w * 0.7f, h * 0.58f}, {w * 0.62f, h * 0.66f}, {w * 0.38f, h * 0.66f}}), hex("c0834a"));
    c.fill(polygon({{w * 0.5f, h * 0.3f}, {w * 0.5f, h * 0.56f}, {w * 0.66f, h * 0.56f}}), hex("ffffff"));
}

void icon(Canvas& c, const TextMask& text, const char* letter, const Rgba& top, const Rgba& bottom) {
    const float s = static_cast<float>(c.width());
    c.fill(box({s / 2, s / 2}, s * 0.46f, s * 0.46f, s * 0.16f), paint::vertical(top, bottom, 0, s));
    const Mask m = text.render(letter, static_cast<int>(s * 0.55f));
    c.fillMask(m, static_cast<int>((s - m.width) / 2), static_cast<int>((s - m.height) / 2), paint::solid(hex("ffffff")));
}

struct Drawn {
    RemotePicture picture;
    std::function<void(Canvas&, const TextMask&)> draw;
};

std::vector<Drawn> drawnPictures() {
    return {
        {{"menu_ad.png", "menu ad: the game's title over a target", 960, 540}, menuAd},
        {{"exit_ad.png", "exit page: three targets, \"Leaving already?\"", 800, 450}, exitAd},
        {{"more_games_1.png", "more-games button 1: Ridge Runner poster", 512, 512},
         [](Canvas& c, const TextMask& t) { poster(c, t, "Ridge Runner", hex("ffb36b"), hex("ff6f61"), hills); }},
        {{"more_games_2.png", "more-games button 2: Harbor Hop poster", 512, 512},
         [](Canvas& c, const TextMask& t) { poster(c, t, "Harbor Hop", hex("9fd3ff"), hex("2a6fd6"), waves); }},
        {{"more_games_icon_1.png", "more-games icon 1", 192, 192},
         [](Canvas& c, const TextMask& t) { icon(c, t, "R", hex("ffb36b"), hex("d9302a")); }},
        {{"more_games_icon_2.png", "more-games icon 2", 192, 192},
         [](Canvas& c, const TextMask& t) { icon(c, t, "H", hex("6cc0ff"), hex("173c7c")); }},
    };
}

} // namespace

std::vector<RemotePicture> remotePictures() {
    std::vector<RemotePicture> out;
    for (const Drawn& d : drawnPictures()) out.push_back(d.picture);
    return out;
}

std::string remoteDocument(const std::string& base) {
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
           "<!-- Sample remote configuration: every promotion on. Picture addresses point at\n"
           "     scripts/serve-config.sh on " +
           base +
           ". -->\n"
           "<CorvaneGames>\n"
           "  <MenuAd MenuAdImageurl=\"" +
           base +
           "/menu_ad.png\" MenuAdImgLink=\"https://example.com/longshot/menu-ad\"/>\n"
           "  <ExitAd ExitAdImgUrl=\"" +
           base +
           "/exit_ad.png\" ExitAdImgLink=\"https://example.com/longshot/exit-ad\"/>\n"
           "  <AdId_Details MenuAdActive=\"1\" AdsActive=\"1\" BannerAdsActive=\"1\" adDelay=\"30\" LC_Delay=\"1.5\" LF_Delay=\"1\"\n"
           "                MoreGameIconsActive=\"1\" internalAdsActive=\"1\" InternalAdsShowFromXML=\"1\"/>\n"
           "  <OneSignalId onesigID=\"00000000-0000-4000-8000-000000000000\"/>\n"
           "  <RateUs RateLevelNum=\"3_8_15\" RateDescription=\"Enjoying Longshot? A rating helps us a lot.\"/>\n"
           "  <AdsOrder AdsOrderValue=\"0_1_2_3\"/>\n"
           "  <RewardedAdsOrder RewardedAdsOrderValue=\"0_1_2\"/>\n"
           "  <InternalAdsOrder InternalAdsOrderValue=\"0_1_0_1\"/>\n"
           "  <ShareUs ShareLevelNum=\"5_10_20\" ShareDescription=\"Show your friends your best shot.\"/>\n"
           "  <ShowAdFrom showAdFromIndex=\"2\"/>\n"
           "  <MoreGames MoreGamesImageUrl1=\"" +
           base + "/more_games_1.png\" MoreGamesImageUrl2=\"" + base +
           "/more_games_2.png\"\n"
           "             MoreGamesImageLink1=\"https://example.com/ridge-runner\" "
           "MoreGamesImageLink2=\"https://example.com/harbor-hop\"/>\n"
           "  <MoreGamesIcon_1 MoreGamesIcon_1_Url=\"" +
           base +
           "/more_games_icon_1.png\" MoreGamesIcon_1_Link=\"https://example.com/ridge-runner\"/>\n"
           "  <MoreGamesIcon_2 MoreGamesIcon_2_Url=\"" +
           base +
           "/more_games_icon_2.png\" MoreGamesIcon_2_Link=\"https://example.com/harbor-hop\"/>\n"
           "</CorvaneGames>\n";
}

bool writeRemoteConfig(const std::string& dir, const TextMask& text, std::string& error) {
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec) {
        error = "cannot create " + dir + ": " + ec.message();
        return false;
    }
    for (const Drawn& d : drawnPictures()) {
        Canvas c(d.picture.width, d.picture.height);
        d.draw(c, text);
        if (!c.savePng(dir + "/" + d.picture.file, error)) return false;
    }
    const std::string path = dir + "/AdsetupXML.xml";
    std::ofstream out(path, std::ios::binary);
    out << remoteDocument(kBaseUrl);
    if (!out) {
        error = "cannot write " + path;
        return false;
    }
    return true;
}

} // namespace assetgen
