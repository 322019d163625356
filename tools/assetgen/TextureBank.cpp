#include "TextureBank.h"

#include "Noise.h"
#include "Rng.h"
#include "TextMask.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace assetgen {
namespace {

constexpr float kPi = 3.14159265358979f;

using UvPaint = std::function<Rgba(float u, float v)>;

// Sets every pixel from its texture position (u right, v down, both 0..1 over the tile).
void shadeAll(Canvas& c, const UvPaint& f) {
    const auto w = static_cast<float>(c.width()), h = static_cast<float>(c.height());
    c.fill([](P) { return -1e9f; }, [&](P p) { return f(p.x / w, p.y / h); });
}

Rgba scaled(const Rgba& c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }
float clamp01(float x) { return std::clamp(x, 0.0f, 1.0f); }
float smoothstep(float a, float b, float x) {
    const float t = clamp01((x - a) / (b - a));
    return t * t * (3 - 2 * t);
}
float fract(float x) { return x - std::floor(x); }
// Distance to the nearest whole number, 0 .. 0.5.
float lineDistance(float x) { return std::fabs(x - std::round(x)); }

// ---- ground ----

void sand(Canvas& c) {
    Rng rng = Rng::forName("sand");
    const Fbm warp(rng, 2, 3), patches(rng, 4, 3), grain(rng, 64, 2);
    const Rgba base = hex("fff6e8");
    shadeAll(c, [&](float u, float v) {
        // Wind ripples across the tile, bent by a slow warp.
        const float ripple = std::sin((v * 9 + 0.9f * warp.at(u, v)) * 2 * kPi);
        const float k = 0.87f + 0.035f * ripple + 0.07f * patches.at(u, v) + 0.05f * grain.at(u, v);
        return scaled(base, k);
    });
}

void grass(Canvas& c) {
    Rng rng = Rng::forName("grass");
    const Fbm patches(rng, 4, 3), blades(rng, 32, 3, 0.6f);
    const Cells clumps(rng, 40, 0.9f);
    const Rgba light = hex("fbffe8"), dark = hex("b9d39a");
    shadeAll(c, [&](float u, float v) {
        const Cells::Hit h = clumps.at(u, v);
        const float clump = 1 - smoothstep(0.0f, 0.9f, h.f1); // bright tufts, darker between
        const float t = clamp01(0.5f + 0.45f * patches.at(u, v) + 0.3f * blades.at(u * 1.0f, v * 0.5f) + 0.25f * clump -
                                0.15f * clumps.tone(h.cell));
        return mix(dark, light, t);
    });
}

void snow(Canvas& c) {
    Rng rng = Rng::forName("snow");
    const Fbm drifts(rng, 3, 4), fine(rng, 48, 2);
    const Cells sparkle(rng, 28, 1.0f);
    const Rgba white = hex("ffffff"), blue = hex("d9e4f5");
    shadeAll(c, [&](float u, float v) {
        const float t = clamp01(0.72f + 0.4f * drifts.at(u, v) + 0.12f * fine.at(u, v));
        Rgba col = mix(blue, white, t);
        const Cells::Hit h = sparkle.at(u, v);
        if (h.f1 < 0.08f && sparkle.tone(h.cell) > 0.6f) col = mix(col, white, 0.8f);
        return col;
    });
}

void stone(Canvas& c) {
    // Flagstones: cells with mortar between, each stone its own shade.
    Rng rng = Rng::forName("stone");
    const Cells slabs(rng, 5, 0.75f);
    const Fbm grit(rng, 16, 3), stain(rng, 3, 3);
    const Rgba light = hex("f4f1ec"), mortar = hex("8d8780");
    shadeAll(c, [&](float u, float v) {
        const Cells::Hit h = slabs.at(u, v);
        const float edge = h.f2 - h.f1;
        const float k = 0.8f + 0.16f * slabs.tone(h.cell) + 0.06f * grit.at(u, v) + 0.05f * stain.at(u, v);
        const Rgba face = scaled(light, k * (0.93f + 0.07f * smoothstep(0.05f, 0.3f, edge)));
        return mix(mortar, face, smoothstep(0.04f, 0.1f, edge));
    });
}

void rock(Canvas& c) {
    Rng rng = Rng::forName("rock");
    const Fbm body(rng, 4, 5, 0.55f), cracks(rng, 6, 3);
    const Rgba light = hex("f2eee8");
    shadeAll(c, [&](float u, float v) {
        const float ridge = 1 - std::fabs(cracks.at(u, v)) * 3.5f; // near 1 along the cracks
        const float k = 0.82f + 0.16f * body.at(u, v) - 0.25f * smoothstep(0.75f, 1.0f, ridge);
        return scaled(light, k);
    });
}

// ---- built things ----

void brick(Canvas& c) {
    // Eight courses of four bricks, every other course shifted by half a brick.
    Rng rng = Rng::forName("brick");
    const Fbm grime(rng, 8, 3), grain(rng, 64, 2);
    const Rgba mortar = hex("cfc6b8"), red = hex("a8442c"), orange = hex("c0643a"), brown = hex("7e3a26");
    constexpr int kRows = 8, kColumns = 4;
    std::vector<float> tones(kRows * kColumns);
    for (float& t : tones) t = static_cast<float>(rng.uniform());
    shadeAll(c, [&](float u, float v) {
        const float y = v * kRows;
        const int row = static_cast<int>(std::floor(y));
        const float x = u * kColumns + (row % 2 ? 0.5f : 0.0f);
        const int col = static_cast<int>(std::floor(x)) % kColumns;
        const float t = tones[static_cast<size_t>(row * kColumns + col)];
        Rgba b = t < 0.5f ? mix(red, orange, t * 2) : mix(red, brown, (t - 0.5f) * 2);
        b = scaled(b, 0.92f + 0.1f * grime.at(u, v) + 0.06f * grain.at(u, v));
        const float joint = std::min(lineDistance(y) * 1.0f, lineDistance(x) * 0.5f); // in course heights
        return mix(mortar, b, smoothstep(0.035f, 0.06f, joint));
    });
}

void plaster(Canvas& c) {
    Rng rng = Rng::forName("plaster");
    const Fbm mottle(rng, 4, 4), fine(rng, 64, 2);
    const Rgba base = hex("fbf8f2");
    shadeAll(c, [&](float u, float v) { return scaled(base, 0.9f + 0.05f * mottle.at(u, v) + 0.03f * fine.at(u, v)); });
}

void metal(Canvas& c) {
    // Painted steel: even paint, faint brush marks, light scratches.
    Rng rng = Rng::forName("metal");
    const Fbm paint(rng, 3, 3), brush(rng, 96, 1);
    const Rgba base = hex("f5f6f7");
    struct Scratch {
        float u0, v0, du, dv;
    };
    std::vector<Scratch> scratches;
    for (int i = 0; i < 28; ++i)
        scratches.push_back({static_cast<float>(rng.uniform()), static_cast<float>(rng.uniform()), static_cast<float>(rng.bipolar() * 0.12),
                             static_cast<float>(rng.bipolar() * 0.05)});
    const float px = 1.0f / static_cast<float>(c.width());
    shadeAll(c, [&](float u, float v) {
        float k = 0.9f + 0.05f * paint.at(u, v) + 0.02f * brush.at(u, v * 0.05f);
        for (const Scratch& s : scratches) {
            // Distance to the scratch segment, wrapped round the tile.
            float du = u - s.u0, dv = v - s.v0;
            du -= std::round(du);
            dv -= std::round(dv);
            const float t = std::clamp((du * s.du + dv * s.dv) / (s.du * s.du + s.dv * s.dv), 0.0f, 1.0f);
            const float d = std::hypot(du - s.du * t, dv - s.dv * t);
            if (d < 1.2f * px) k += 0.06f * (1 - d / (1.2f * px));
        }
        return scaled(base, k);
    });
}

// Wood grain running along u: growth rings bent by slow noise, with fine fibres.
float grainAt(const Fbm& bend, const Fbm& fibre, float u, float v, float rings, float offset) {
    const float ring = fract(v * rings + offset + 1.4f * bend.at(u, v * 0.5f));
    const float band = smoothstep(0.0f, 0.15f, ring) * (1 - smoothstep(0.55f, 1.0f, ring));
    return 0.78f + 0.14f * band + 0.06f * fibre.at(u * 0.25f, v * 2.0f);
}

void wood(Canvas& c) {
    Rng rng = Rng::forName("wood");
    const Fbm bend(rng, 2, 3), fibre(rng, 32, 3);
    const Rgba base = hex("fff3e3");
    shadeAll(c, [&](float u, float v) { return scaled(base, grainAt(bend, fibre, u, v, 7, 0)); });
}

void planks(Canvas& c) {
    // Five boards along u with dark joints between them and staggered butt joints.
    Rng rng = Rng::forName("planks");
    const Fbm bend(rng, 2, 3), fibre(rng, 32, 3);
    constexpr int kBoards = 5;
    float tone[kBoards], shift[kBoards], butt[kBoards];
    for (int i = 0; i < kBoards; ++i) {
        tone[i] = 0.88f + 0.12f * static_cast<float>(rng.uniform());
        shift[i] = static_cast<float>(rng.uniform());
        butt[i] = static_cast<float>(rng.uniform());
    }
    const Rgba base = hex("fff3e3"), gap = hex("5a4535");
    shadeAll(c, [&](float u, float v) {
        const float y = v * kBoards;
        const int board = std::min(static_cast<int>(y), kBoards - 1);
        const float k = tone[board] * grainAt(bend, fibre, u + shift[board], y - static_cast<float>(board), 3, shift[board]);
        const float side = lineDistance(y) / kBoards * static_cast<float>(c.height());   // pixels from a joint
        const float end = lineDistance(u - butt[board]) * static_cast<float>(c.width()); // pixels from a butt joint
        return mix(gap, scaled(base, k), smoothstep(0.5f, 2.0f, std::min(side, end)));
    });
}

void crate(Canvas& c) {
    // A crate side: a frame of boards round the edge, a diagonal brace, boards behind.
    Rng rng = Rng::forName("crate");
    const Fbm bend(rng, 2, 3), fibre(rng, 32, 3), dirt(rng, 4, 3);
    const Rgba light = hex("d9a86a"), shade = hex("8a5a2e"), gap = hex("3d2816");
    const float frame = 0.13f;
    shadeAll(c, [&](float u, float v) {
        const float edge = std::min({u, v, 1 - u, 1 - v});
        const float brace = std::fabs(u - v) * 0.7071f; // distance from the diagonal
        float k;
        Rgba col;
        if (edge < frame) {
            const bool across = std::min(v, 1 - v) < std::min(u, 1 - u);
            k = across ? grainAt(bend, fibre, u, v, 6, 0.3f) : grainAt(bend, fibre, v, u, 6, 0.7f);
            col = scaled(light, k * 1.05f);
        } else if (brace < frame * 0.55f) {
            k = grainAt(bend, fibre, (u + v) * 0.5f, (u - v) * 2, 5, 0.1f);
            col = scaled(light, k);
        } else {
            const float board = v * 4;
            k = grainAt(bend, fibre, u, board - std::floor(board), 2, std::floor(board) * 0.37f);
            col = scaled(mix(shade, light, 0.55f), k);
            if (lineDistance(board) < 0.03f) col = gap;
        }
        // Dark lines where the frame and the brace meet what lies behind.
        const float lines = std::min(std::fabs(edge - frame), std::fabs(brace - frame * 0.55f) + (edge < frame ? 1.0f : 0.0f));
        col = mix(gap, col, smoothstep(0.002f, 0.008f, lines));
        return scaled(col, 0.92f + 0.08f * dirt.at(u, v));
    });
}

void fabric(Canvas& c) {
    Rng rng = Rng::forName("fabric");
    const Fbm wear(rng, 4, 3);
    const Rgba base = hex("ffffff");
    shadeAll(c, [&](float u, float v) {
        const float weave = 0.5f + 0.25f * std::sin(u * 2 * kPi * 48) + 0.25f * std::sin(v * 2 * kPi * 48);
        return scaled(base, 0.82f + 0.1f * weave + 0.06f * wear.at(u, v));
    });
}

void hay(Canvas& c) {
    Rng rng = Rng::forName("hay");
    const Fbm straw(rng, 8, 4, 0.6f), clumps(rng, 3, 2);
    const Rgba light = hex("fff0b8"), dark = hex("b8924a");
    shadeAll(c, [&](float u, float v) {
        // Strands run along u: noise squeezed across v.
        const float s = straw.at(u * 0.25f, v * 2.0f) + 0.3f * straw.at(u * 0.5f + 0.3f, v * 3.0f);
        return mix(dark, light, clamp01(0.6f + 0.9f * s + 0.2f * clumps.at(u, v)));
    });
}

// ---- plants ----

void bark(Canvas& c) {
    // Fissures run along v (up a trunk's texture range).
    Rng rng = Rng::forName("bark");
    const Fbm ridges(rng, 6, 4), plates(rng, 3, 3);
    const Rgba light = hex("f4ece2");
    shadeAll(c, [&](float u, float v) {
        const float r = std::fabs(ridges.at(u, v * 0.2f));
        const float k = 0.72f + 0.3f * smoothstep(0.02f, 0.25f, r) + 0.08f * plates.at(u, v);
        return scaled(light, k);
    });
}

void foliage(Canvas& c) {
    Rng rng = Rng::forName("foliage");
    const Cells leaves(rng, 18, 0.9f);
    const Fbm light(rng, 3, 3);
    const Rgba lit = hex("f6ffe8"), deep = hex("80966e");
    shadeAll(c, [&](float u, float v) {
        const Cells::Hit h = leaves.at(u, v);
        const float leaf = 1 - smoothstep(0.2f, 0.75f, h.f1);
        return mix(deep, lit, clamp01(0.35f + 0.45f * leaf + 0.25f * leaves.tone(h.cell) + 0.2f * light.at(u, v)));
    });
}

// ---- targets and breakables ----

void targetFace(Canvas& c, const TextMask& text) {
    // Rings of the board's three scoring zones (to the radii of its hitters: 0.6, 0.36, 0.14 of
    // the face's 0.6 m radius), thin score lines, the points of each zone printed in it.
    const float w = static_cast<float>(c.width()), r = w / 2;
    const P centre{r, r};
    Rng rng = Rng::forName("target_face");
    const Fbm paper(rng, 16, 3);
    const Rgba cream = hex("f6f1e4"), red = hex("d0312d"), gold = hex("f3c318"), ink = hex("1f1a17");
    shadeAll(c, [&](float u, float v) {
        const float d = std::hypot(u - 0.5f, v - 0.5f) * 2; // 1 at the face's edge
        Rgba col = d < 0.14f / 0.6f ? gold : d < 0.36f / 0.6f ? red : cream;
        return scaled(col, 0.96f + 0.04f * paper.at(u, v));
    });
    const float px = 1.0f;
    for (float rr : {0.98f, 0.8f, 0.6f, 0.48f, 0.36f / 0.6f * 0.999f, 0.14f / 0.6f})
        c.fill(shape::outline(shape::circle(centre, rr * r), rr > 0.97f ? 3 * px : 1.6f * px), ink);
    // The points of each zone: "5" and "10" upright above and below the centre, "25" in it.
    auto label = [&](const std::string& s, float atRadius, int size, const Rgba& colour) {
        const Mask m = text.render(s, size);
        for (float sign : {-1.0f, 1.0f}) {
            const int x = static_cast<int>(centre.x - static_cast<float>(m.width) / 2);
            const int y = static_cast<int>(centre.y + sign * atRadius * r - static_cast<float>(m.height) / 2);
            c.fillMask(m, x, y, paint::solid(colour));
            if (atRadius == 0) break;
        }
    };
    label("5", 0.8f + 0.1f, static_cast<int>(w * 0.07f), ink);
    label("10", 0.48f - 0.06f, static_cast<int>(w * 0.07f), cream);
    label("25", 0, static_cast<int>(w * 0.08f), ink);
}

void watermelon(Canvas& c) {
    // Rind: jagged dark stripes from pole to pole (u runs round the fruit), light between them so
    // the material's green shows.
    Rng rng = Rng::forName("watermelon");
    const Fbm jag(rng, 6, 3), mottle(rng, 8, 3);
    const Rgba pale = hex("ffffff"), dark = hex("557055");
    shadeAll(c, [&](float u, float v) {
        const float s = std::sin((u * 14 + 0.25f * jag.at(u, v)) * 2 * kPi);
        const float stripe = smoothstep(-0.1f, 0.35f, s);
        return scaled(mix(pale, dark, stripe), 0.92f + 0.1f * mottle.at(u, v));
    });
}

void apple(Canvas& c) {
    Rng rng = Rng::forName("apple");
    const Fbm streak(rng, 12, 3), blush(rng, 2, 3);
    const Cells dots(rng, 22, 1.0f);
    const Rgba red = hex("c8231f"), deep = hex("7d1010"), yellow = hex("e8c24a");
    shadeAll(c, [&](float u, float v) {
        // The last rows (round the bottom pole) are a plain pale patch: the stem and the leaf
        // of the apple model take their colour from their vertices there.
        if (v > 0.985f) return hex("f4eee2");
        // Streaks along v (pole to pole), a yellow blush on one side, pale lenticels.
        const float s = streak.at(u, v * 0.15f);
        Rgba col = mix(red, deep, clamp01(0.4f + 1.2f * s));
        col = mix(col, yellow, clamp01(0.4f * blush.at(u, v) - 0.05f + 0.15f * s));
        const Cells::Hit h = dots.at(u, v);
        if (h.f1 < 0.09f) col = mix(col, hex("f0d8a0"), 0.55f * (1 - h.f1 / 0.09f));
        return col;
    });
}

void terracotta(Canvas& c) {
    // Fired clay: faint wheel rings round the pot (along u), speckles.
    Rng rng = Rng::forName("terracotta");
    const Fbm rings(rng, 4, 2), speck(rng, 64, 2);
    const Rgba base = hex("fff1e6");
    shadeAll(c, [&](float u, float v) {
        const float wheel = std::sin((v * 30 + 0.5f * rings.at(u, v)) * 2 * kPi);
        return scaled(base, 0.88f + 0.04f * wheel + 0.05f * speck.at(u, v) + 0.03f * rings.at(u, v));
    });
}

void glass(Canvas& c) {
    // Straight-alpha glass for bottles: mostly see-through, two bright reflections running up
    // the side (u goes round), faint ripples of blown glass.
    Rng rng = Rng::forName("glass");
    const Fbm ripple(rng, 4, 2);
    shadeAll(c, [&](float u, float v) {
        auto band = [u](float at, float width) { return 1 - smoothstep(0.0f, width, std::fabs(u - at)); };
        const float shine = std::max(band(0.22f, 0.05f), 0.6f * band(0.32f, 0.025f));
        const float a = 0.45f + 0.05f * ripple.at(u, v) + 0.5f * shine;
        const float k = 0.85f + 0.15f * shine;
        return Rgba{k, k, k, clamp01(a)};
    });
}

} // namespace

std::vector<TextureRecipe> textureRecipes() {
    auto plain = [](void (*f)(Canvas&)) { return [f](Canvas& c, const TextMask&) { f(c); }; };
    return {
        {"sand", "light sand with wind ripples (tinted by the material)", 256, false, plain(sand)},
        {"grass", "short grass in tufts and patches (tinted)", 256, false, plain(grass)},
        {"snow", "soft snow drifts with sparkles (tinted)", 256, false, plain(snow)},
        {"stone", "flagstones with mortar, each stone its own shade (tinted)", 256, false, plain(stone)},
        {"rock", "rough rock with cracks (tinted)", 256, false, plain(rock)},
        {"brick", "red brick courses with mortar", 256, false, plain(brick)},
        {"plaster", "mottled wall plaster (tinted)", 128, false, plain(plaster)},
        {"metal", "painted steel with light scratches (tinted)", 256, false, plain(metal)},
        {"wood", "wood grain along u (tinted)", 256, false, plain(wood)},
        {"planks", "five boards along u with joints (tinted)", 256, false, plain(planks)},
        {"crate", "a crate side: frame, diagonal brace, boards", 256, false, plain(crate)},
        {"fabric", "woven cloth (tinted)", 128, false, plain(fabric)},
        {"hay", "straw strands (tinted)", 256, false, plain(hay)},
        {"bark", "bark fissures along v (tinted)", 256, false, plain(bark)},
        {"foliage", "leaf clusters (tinted)", 256, false, plain(foliage)},
        {"target_face", "target face: rings, score lines and the zones' points", 512, false, targetFace},
        {"watermelon", "watermelon rind, stripes pole to pole (tinted)", 256, false, plain(watermelon)},
        {"apple", "apple skin: red streaks, yellow blush, lenticels", 256, false, plain(apple)},
        {"terracotta", "fired clay with wheel rings (tinted)", 256, false, plain(terracotta)},
        {"glass", "see-through glass with two reflections (alpha)", 128, true, plain(glass)},
    };
}

} // namespace assetgen
