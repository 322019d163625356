// The generated assets: every sound, sprite and texture name the content refers to (and the
// names the game code is built against) is a file the engine can read, the folders hold one
// format, and the generator writes the same bytes on every run.
#include <ls/WavInfo.h>

#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

const fs::path kContent = fs::path(LS_SOURCE_DIR) / "content";
const fs::path kSounds = kContent / "assets" / "sounds";
const fs::path kSprites = kContent / "assets" / "sprites";
const fs::path kTextures = kContent / "assets" / "textures";

// tolower is undefined for negative values other than EOF, hence the unsigned char parameter for
// bytes above 127.
std::string lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

// Which content keys hold asset names. Sounds: any key with "clip" in it. Sprites: any key with
// "sprite" in it, "texture" (a 2D light's material), and the level buttons' four pictures.
// Textures: a mesh renderer's "texture".
bool isClipKey(const std::string& key) { return lower(key).find("clip") != std::string::npos; }
bool isSpriteKey(const std::string& key) {
    // These names hold no "sprite" and are compared exactly, with case, while the substring test
    // below ignores case.
    static const char* extra[] = {"texture", "levelOn", "levelOff", "yellowStar", "greyStar"};
    if (lower(key).find("sprite") != std::string::npos) return true;
    return std::find(std::begin(extra), std::end(extra), key) != std::end(extra);
}

struct References {
    std::map<std::string, std::string> clips, sprites, textures; // name -> first place it is used
};

// Takes a string, or any nesting of arrays of strings. Empty strings are skipped; objects and
// numbers are passed over, and walk looks inside the objects later. emplace leaves an existing
// entry alone, which is what keeps the first place.
void addNames(const json& v, std::map<std::string, std::string>& into, const std::string& where) {
    if (v.is_string() && !v.get<std::string>().empty()) into.emplace(v.get<std::string>(), where);
    if (v.is_array())
        for (const json& x : v) addNames(x, into, where);
}

void walk(const json& v, References& refs, const std::string& file) {
    if (v.is_object()) {
        const bool meshRenderer = v.value("type", "") == "MeshRenderer";
        for (auto it = v.begin(); it != v.end(); ++it) {
            const std::string where = file + " (\"" + it.key() + "\")";
            const bool texture = meshRenderer && it.key() == "texture";
            if (isClipKey(it.key())) addNames(it.value(), refs.clips, where);
            if (isSpriteKey(it.key()) && !texture) addNames(it.value(), refs.sprites, where);
            if (texture) addNames(it.value(), refs.textures, where);
            walk(it.value(), refs, file);
        }
    } else if (v.is_array()) {
        for (const json& x : v) walk(x, refs, file);
    }
}

References contentReferences() {
    References refs;
    for (const auto& e : fs::recursive_directory_iterator(kContent)) {
        if (e.path().extension() != ".json") continue;
        std::ifstream in(e.path());
        // With exceptions off, a syntax error gives a discarded value. The failure is recorded and
        // the scan goes on, so one broken file does not hide problems in the others.
        const json doc = json::parse(in, nullptr, false);
        if (doc.is_discarded()) {
            ADD_FAILURE() << e.path() << ": not valid JSON";
            continue;
        }
        walk(doc, refs, fs::relative(e.path(), kContent).string());
    }
    return refs;
}

// Empty when the clip is fine, else the reason.
std::string checkSound(const std::string& name) {
    const fs::path p = kSounds / (name + ".wav");
    if (!fs::exists(p)) return p.string() + ": missing";
    const ls::WavInfo info = ls::readWavInfo(p.string());
    if (!info.ok()) return info.error;
    if (info.frames == 0) return p.string() + ": no samples";
    return {};
}

// Pixels are stored as four bytes each in R, G, B, A order, row by row with no padding, so pixel
// (x, y) starts at (y * width + x) * 4. alpha tells about the picture as loaded, not about rgba.
struct Picture {
    int width = 0, height = 0;
    bool alpha = false;
    std::vector<unsigned char> rgba;
    std::string error;
};

Picture loadPicture(const fs::path& p) {
    Picture pic;
    SDL_Surface* raw = IMG_Load(p.string().c_str());
    if (!raw) {
        pic.error = p.string() + ": " + IMG_GetError();
        return pic;
    }
    // Asked of the surface as loaded, since the converted one has an alpha channel in any case.
    pic.alpha = SDL_ISPIXELFORMAT_ALPHA(raw->format->format) != 0;
    if (SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0)) {
        pic.width = s->w;
        pic.height = s->h;
        SDL_LockSurface(s);
        // pitch is the byte distance between rows and may exceed w * 4, so each row is copied on
        // its own to leave the padding out.
        for (int y = 0; y < s->h; ++y) {
            const auto* row = static_cast<const unsigned char*>(s->pixels) + static_cast<size_t>(y) * s->pitch;
            pic.rgba.insert(pic.rgba.end(), row, row + s->w * 4);
        }
        SDL_UnlockSurface(s);
        SDL_FreeSurface(s);
    }
    SDL_FreeSurface(raw);
    return pic;
}

std::string checkPicture(const fs::path& folder, const std::string& name) {
    const fs::path p = folder / (name + ".png");
    if (!fs::exists(p)) return p.string() + ": missing";
    const Picture pic = loadPicture(p);
    if (!pic.error.empty()) return pic.error;
    if (pic.width <= 0 || pic.height <= 0) return p.string() + ": empty picture";
    return {};
}

TEST(ContentAssets, EveryReferencedSoundSpriteAndTextureIsAReadableFile) {
    const References refs = contentReferences();
    // Guards the scan itself: the content names all three, so an empty result is a fault.
    ASSERT_FALSE(refs.clips.empty());
    ASSERT_FALSE(refs.sprites.empty());
    ASSERT_FALSE(refs.textures.empty());
    for (const auto& [name, where] : refs.textures) {
        const std::string problem = checkPicture(kTextures, name);
        EXPECT_TRUE(problem.empty()) << "texture \"" << name << "\" used in " << where << ": " << problem;
    }
    for (const auto& [name, where] : refs.clips) {
        const std::string problem = checkSound(name);
        EXPECT_TRUE(problem.empty()) << "sound \"" << name << "\" used in " << where << ": " << problem;
    }
    for (const auto& [name, where] : refs.sprites) {
        const std::string problem = checkPicture(kSprites, name);
        EXPECT_TRUE(problem.empty()) << "sprite \"" << name << "\" used in " << where << ": " << problem;
    }
}

TEST(ContentAssets, NamesTheGameIsBuiltAgainstExist) {
    const std::vector<std::string> sprites = {"star_on",
                                              "star_off",
                                              "star_small",
                                              "level_button",
                                              "level_button_locked",
                                              "level_button_current",
                                              "lock",
                                              "coin",
                                              "pause",
                                              "play",
                                              "retry",
                                              "next",
                                              "home",
                                              "menu",
                                              "sound_on",
                                              "sound_off",
                                              "music_on",
                                              "music_off",
                                              "vibrate_on",
                                              "vibrate_off",
                                              "crosshair",
                                              "scope_overlay",
                                              "logo",
                                              "logo_small",
                                              "gun_0",
                                              "gun_1",
                                              "gun_2",
                                              "gun_3",
                                              "gun_4",
                                              "arrow_icon",
                                              "bullet_icon",
                                              "panel",
                                              "button",
                                              "button_wide",
                                              "video_icon",
                                              "gift",
                                              "hand_hint",
                                              "heart",
                                              "bell",
                                              "clock",
                                              "star",
                                              "app_icon"};
    const std::vector<std::string> sounds = {"shot_0", "shot_1", "shot_2", "shot_3", "shot_4"};
    for (const std::string& s : sprites) EXPECT_EQ(checkPicture(kSprites, s), "") << s;
    for (const std::string& s : sounds) EXPECT_EQ(checkSound(s), "") << s;
}

TEST(ContentAssets, FoldersHoldOneFormat) {
    for (const auto& e : fs::directory_iterator(kSounds)) {
        const ls::WavInfo info = ls::readWavInfo(e.path().string());
        ASSERT_TRUE(info.ok()) << info.error;
        EXPECT_EQ(info.channels, 1) << e.path();
        EXPECT_EQ(info.bitsPerSample, 16) << e.path();
        EXPECT_FALSE(info.isFloat) << e.path();
        EXPECT_EQ(info.sampleRate, 22050) << e.path();
        const bool music = e.path().stem().string().rfind("music_", 0) == 0;
        if (music) {
            EXPECT_GE(info.lengthSeconds, 15.0) << e.path();
            EXPECT_LE(info.lengthSeconds, 30.0) << e.path();
        } else {
            EXPECT_LE(info.lengthSeconds, 3.0) << e.path() << ": effects are short";
        }
    }
    for (const auto& e : fs::directory_iterator(kSprites)) {
        const Picture pic = loadPicture(e.path());
        ASSERT_TRUE(pic.error.empty()) << pic.error;
        EXPECT_TRUE(pic.alpha) << e.path() << ": no alpha channel";
    }
    // Textures tile and take mipmaps: square, a power of two on a side.
    for (const auto& e : fs::directory_iterator(kTextures)) {
        const Picture pic = loadPicture(e.path());
        ASSERT_TRUE(pic.error.empty()) << pic.error;
        EXPECT_EQ(pic.width, pic.height) << e.path();
        EXPECT_TRUE(pic.width >= 64 && (pic.width & (pic.width - 1)) == 0) << e.path() << ": " << pic.width;
    }
}

TEST(ContentAssets, ScopeOverlayIsClearInTheMiddleAndBlackAtTheCorners) {
    const Picture pic = loadPicture(kSprites / "scope_overlay.png");
    ASSERT_TRUE(pic.error.empty()) << pic.error;
    // Points at the red byte of a pixel; [3] is its alpha.
    const auto at = [&](int x, int y) { return &pic.rgba[(static_cast<size_t>(y) * pic.width + x) * 4]; };
    // Just off the centre, clear of the reticle lines; and the four corners.
    const unsigned char* lens = at(pic.width / 2 + pic.width / 10, pic.height / 2 + pic.height / 10);
    EXPECT_EQ(lens[3], 0);
    // A colour sum of 0 means red, green and blue are all 0, as bytes cannot be negative.
    for (auto [x, y] : {std::pair{0, 0}, {pic.width - 1, 0}, {0, pic.height - 1}, {pic.width - 1, pic.height - 1}}) {
        const unsigned char* c = at(x, y);
        EXPECT_EQ(c[3], 255) << x << "," << y;
        EXPECT_EQ(c[0] + c[1] + c[2], 0) << x << "," << y;
    }
}

// ---- the generator ----

// The tests folder and the tools folder sit side by side in the build tree.
fs::path assetgen() { return fs::path(LS_TEST_BINARY_DIR).parent_path() / "tools" / "assetgen" / "assetgen"; }

// The process id in the path keeps test processes running at the same time apart, and clearing the
// folder first removes leftovers of an earlier run that had the same id.
fs::path scratch(const std::string& name) {
    const fs::path d = fs::path(LS_TEST_BINARY_DIR) / ("assets-" + std::to_string(::getpid())) / name;
    fs::remove_all(d);
    fs::create_directories(d);
    return d;
}

// args goes through the shell as text, so callers quote paths themselves. Returns the exit code,
// or -1 when the command did not exit normally, so that case cannot be taken for an expected code.
int runAssetgen(const std::string& args) {
    const std::string cmd = "\"" + assetgen().string() + "\" " + args + " >/dev/null 2>&1";
    const int rc = std::system(cmd.c_str());
    return WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
}

std::string bytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

TEST(AssetGenerator, TwoRunsWriteTheSameBytes) {
    ASSERT_TRUE(fs::exists(assetgen())) << assetgen();
    // Noise-based, plucked, looped and tonal sounds; shapes-only and text-bearing pictures.
    const std::vector<std::string> sounds = {"hit_glass", "shot_1", "points_07", "music_menu"};
    const std::vector<std::string> sprites = {"logo", "gun_2", "scope_overlay"};
    // Noise-drawn, cell-drawn and text-bearing textures.
    const std::vector<std::string> textures = {"sand", "stone", "target_face"};
    std::string only;
    for (const auto& n : sounds) only += " --only " + n;
    for (const auto& n : sprites) only += " --only " + n;
    for (const auto& n : textures) only += " --only " + n;
    const fs::path a = scratch("a"), b = scratch("b");
    ASSERT_EQ(runAssetgen("--out \"" + a.string() + "\"" + only), 0);
    ASSERT_EQ(runAssetgen("--out \"" + b.string() + "\"" + only), 0);
    for (const auto& n : sounds) {
        const std::string first = bytes(a / "sounds" / (n + ".wav"));
        EXPECT_FALSE(first.empty()) << n;
        EXPECT_TRUE(first == bytes(b / "sounds" / (n + ".wav"))) << n << " differs between runs";
    }
    for (const auto& n : sprites) {
        const std::string first = bytes(a / "sprites" / (n + ".png"));
        EXPECT_FALSE(first.empty()) << n;
        EXPECT_TRUE(first == bytes(b / "sprites" / (n + ".png"))) << n << " differs between runs";
    }
    for (const auto& n : textures) {
        const std::string first = bytes(a / "textures" / (n + ".png"));
        EXPECT_FALSE(first.empty()) << n;
        EXPECT_TRUE(first == bytes(b / "textures" / (n + ".png"))) << n << " differs between runs";
        // The committed file is what the generator writes now.
        EXPECT_TRUE(first == bytes(kTextures / (n + ".png"))) << n << ": regenerate content/assets";
    }
    fs::remove_all(a.parent_path());
}

TEST(AssetGenerator, UnknownNameOrOptionIsAUsageError) {
    ASSERT_TRUE(fs::exists(assetgen())) << assetgen();
    const fs::path out = scratch("bad");
    EXPECT_EQ(runAssetgen("--out \"" + out.string() + "\" --only no_such_asset"), 2);
    EXPECT_EQ(runAssetgen("--out \"" + out.string() + "\" --loud"), 2);
    // scratch has just created the folder empty, so anything in it came from these two runs.
    EXPECT_TRUE(fs::is_empty(out)) << "nothing is written on a usage error";
    fs::remove_all(out.parent_path());
}

} // namespace
