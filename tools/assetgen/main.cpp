// assetgen: synthesises the game's sounds and draws its sprites and material textures.
//
//   assetgen [--out DIR] [--only NAME]... [--report] [--list]
//            [--sheet FILE.png] [--texture-sheet FILE.png] [--sound-sheet FILE.png] [--remote DIR]
//
// Writes DIR/sounds/<name>.wav (16-bit PCM mono, 22050 Hz), DIR/sprites/<name>.png (RGBA) and
// DIR/textures/<name>.png (RGB, or RGBA for see-through ones; square, tiling). DIR defaults to
// content/assets. --remote also writes the sample remote configuration (the document and its six
// pictures) into its folder. Output depends on nothing but this program: fixed seeds, no
// clock, so two runs give the same bytes.
#include "ContactSheet.h"
#include "RemoteConfigBank.h"
#include "Report.h"
#include "SoundBank.h"
#include "SpriteBank.h"
#include "TextMask.h"
#include "TextureBank.h"
#include "WavWriter.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace {

using namespace assetgen;

void usage() {
    std::fprintf(stderr,
                 "usage: assetgen [--out DIR] [--only NAME]... [--report] [--list] [--sheet FILE.png] "
                 "[--texture-sheet FILE.png] [--sound-sheet FILE.png] [--remote DIR]\n");
}

struct Options {
    std::string out = "content/assets";
    std::set<std::string> only;
    bool report = false, list = false;
    std::string sheet, textureSheet, soundSheet;
    std::string remote;
};

bool parse(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        auto value = [&](std::string& into) {
            if (i + 1 >= argc) return false;
            into = argv[++i];
            return true;
        };
        std::string v;
        if (a == "--out") {
            if (!value(o.out)) return false;
        } else if (a == "--only") {
            if (!value(v)) return false;
            o.only.insert(v);
        } else if (a == "--sheet") {
            if (!value(o.sheet)) return false;
        } else if (a == "--sound-sheet") {
            if (!value(o.soundSheet)) return false;
        } else if (a == "--texture-sheet") {
            if (!value(o.textureSheet)) return false;
        } else if (a == "--remote") {
            if (!value(o.remote)) return false;
        } else if (a == "--report") o.report = true;
        else if (a == "--list") o.list = true;
        else {
            std::fprintf(stderr, "assetgen: unknown option %s\n", a.c_str());
            return false;
        }
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    Options opt;
    if (!parse(argc, argv, opt)) {
        usage();
        return 2;
    }
    const std::vector<SoundRecipe> sounds = soundRecipes();
    const std::vector<SpriteRecipe> sprites = spriteRecipes();
    const std::vector<TextureRecipe> textures = textureRecipes();
    if (opt.list) {
        for (const SoundRecipe& s : sounds) std::printf("sound  %-22s %s\n", s.name.c_str(), s.what.c_str());
        for (const SpriteRecipe& s : sprites) std::printf("sprite %-22s %dx%d %s\n", s.name.c_str(), s.width, s.height, s.what.c_str());
        for (const TextureRecipe& t : textures) std::printf("texture %-21s %dx%d %s\n", t.name.c_str(), t.size, t.size, t.what.c_str());
        return 0;
    }
    for (const std::string& name : opt.only) {
        const bool known = std::any_of(sounds.begin(), sounds.end(), [&](const SoundRecipe& s) { return s.name == name; }) ||
                           std::any_of(sprites.begin(), sprites.end(), [&](const SpriteRecipe& s) { return s.name == name; }) ||
                           std::any_of(textures.begin(), textures.end(), [&](const TextureRecipe& t) { return t.name == name; });
        if (!known) {
            std::fprintf(stderr, "assetgen: no asset named %s (see --list)\n", name.c_str());
            return 2;
        }
    }
    auto wanted = [&](const std::string& name) { return opt.only.empty() || opt.only.count(name) > 0; };

    const std::string soundDir = opt.out + "/sounds", spriteDir = opt.out + "/sprites", textureDir = opt.out + "/textures";
    std::error_code ec;
    std::filesystem::create_directories(soundDir, ec);
    if (!ec) std::filesystem::create_directories(spriteDir, ec);
    if (!ec) std::filesystem::create_directories(textureDir, ec);
    if (ec) {
        std::fprintf(stderr, "assetgen: cannot create %s: %s\n", opt.out.c_str(), ec.message().c_str());
        return 1;
    }

    IMG_Init(IMG_INIT_PNG);
    TextMask text;
    if (!text.ok()) {
        std::fprintf(stderr, "assetgen: %s\n", text.error().c_str());
        return 1;
    }
    int failures = 0;
    std::vector<std::string> soundNames, spriteNames, textureNames;
    for (const SoundRecipe& s : sounds) {
        if (!wanted(s.name)) continue;
        const Buffer b = s.make();
        std::string error;
        if (!writeWav(soundDir + "/" + s.name + ".wav", b, kSampleRate, error)) {
            std::fprintf(stderr, "assetgen: %s\n", error.c_str());
            ++failures;
            continue;
        }
        soundNames.push_back(s.name);
        if (opt.report) std::printf("%s\n", formatFigures(s.name, measure(b), s.loops).c_str());
    }
    for (const SpriteRecipe& s : sprites) {
        if (!wanted(s.name)) continue;
        Canvas c(s.width, s.height);
        s.draw(c, text);
        std::string error;
        if (!c.savePng(spriteDir + "/" + s.name + ".png", error)) {
            std::fprintf(stderr, "assetgen: %s\n", error.c_str());
            ++failures;
            continue;
        }
        spriteNames.push_back(s.name);
    }
    for (const TextureRecipe& t : textures) {
        if (!wanted(t.name)) continue;
        Canvas c(t.size, t.size);
        t.draw(c, text);
        std::string error;
        if (!c.savePng(textureDir + "/" + t.name + ".png", error, t.alpha)) {
            std::fprintf(stderr, "assetgen: %s\n", error.c_str());
            ++failures;
            continue;
        }
        textureNames.push_back(t.name);
    }
    std::string error;
    if (!opt.textureSheet.empty() && !writeSpriteSheet(textureDir, textureNames, text, opt.textureSheet, error)) {
        std::fprintf(stderr, "assetgen: texture sheet: %s\n", error.c_str());
        ++failures;
    }
    if (!opt.sheet.empty() && !writeSpriteSheet(spriteDir, spriteNames, text, opt.sheet, error)) {
        std::fprintf(stderr, "assetgen: sheet: %s\n", error.c_str());
        ++failures;
    }
    if (!opt.soundSheet.empty() && !writeSoundSheet(soundDir, soundNames, text, opt.soundSheet, error)) {
        std::fprintf(stderr, "assetgen: sound sheet: %s\n", error.c_str());
        ++failures;
    }
    if (!opt.remote.empty()) {
        if (writeRemoteConfig(opt.remote, text, error))
            std::printf("assetgen: sample remote configuration written to %s\n", opt.remote.c_str());
        else {
            std::fprintf(stderr, "assetgen: remote configuration: %s\n", error.c_str());
            ++failures;
        }
    }
    IMG_Quit();
    std::printf("assetgen: %zu sounds, %zu sprites, %zu textures written to %s%s\n", soundNames.size(), spriteNames.size(),
                textureNames.size(), opt.out.c_str(), failures ? " (with failures)" : "");
    return failures ? 1 : 0;
}
