#include "SpriteBank.h"

#include "TextMask.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace assetgen {
namespace {

using namespace shape;

// ---- palette ----
const Rgba kWhite{1, 1, 1, 1};
const Rgba kInk = hex("1d2330");

struct Tones {
    Rgba top, bottom, rim;
};
const Tones kGold{hex("ffe889"), hex("f5a623"), hex("a35a0a")};
const Tones kSilver{hex("e3e7ec"), hex("9ea7b2"), hex("5a626d")};
const Tones kPale{hex("ffffff"), hex("c9ced6"), hex("8a929c")}; // for sprites the scenes tint
const Tones kBlue{hex("6cc0ff"), hex("2767d1"), hex("173c7c")};
const Tones kGreen{hex("8be36a"), hex("36a02c"), hex("1d5a18")};
const Tones kOrange{hex("ffc15a"), hex("ff7417"), hex("94380a")};
const Tones kGrey{hex("b9bfc7"), hex("6f7781"), hex("3e444c")};
const Tones kPurple{hex("c48bff"), hex("7a3fd6"), hex("432078")};
const Tones kRed{hex("ff7a6b"), hex("d9302a"), hex("7c1512")};

// A filled, rimmed shape with a soft shadow and a gloss on its upper part.
void bevelled(Canvas& c, const Sdf& s, const Tones& t, float y0, float y1, float rim, bool gloss = true) {
    // The whole shape goes down in the rim colour first; the gradient, shrunk by rim, then covers
    // its middle and leaves an edge of that width. y0 and y1 are canvas rows, not offsets from the
    // shape.
    c.fillShadowed(s, paint::solid(t.rim), 0, 3, 0.3f);
    c.fill(grow(s, -rim), paint::vertical(t.top, t.bottom, y0, y1));
    if (gloss) {
        // The gloss ends 45% of the way down: with y0 = 4 and y1 = 120 that is row 56.2. Rows
        // above it give a negative distance, so the intersection keeps them.
        const float mid = y0 + (y1 - y0) * 0.45f;
        c.fill(intersect(grow(s, -rim * 2), [mid](P p) { return p.y - mid; }), Rgba{1, 1, 1, 0.18f});
    }
}

// A glyph in white with a dark drop shadow, for icon buttons.
void glyph(Canvas& c, const Sdf& s, Rgba colour = kWhite) {
    // The shadow is one pixel wider than the glyph and three pixels lower, so a thin dark edge
    // also shows at the sides.
    c.fill(moved(grow(s, 1.0f), 0, 3), Rgba{0, 0, 0, 0.28f});
    c.fill(s, colour);
}

// The red "off" stroke across an icon.
void slash(Canvas& c) {
    const Sdf bar = segment({38, 38}, {90, 90}, 5);
    // The white bar is three pixels wider on each side and must come before the red one, which
    // leaves it visible as an edge that parts the stroke from the icon.
    c.fill(grow(bar, 3), kWhite);
    c.fill(bar, hex("e0342b"));
}

void roundIcon(Canvas& c, const Tones& t) { bevelled(c, circle({64, 62}, 58), t, 4, 120, 4); }

// ---- stars, coin, lock ----

void starSprite(Canvas& c, const Tones& t) {
    const float s = c.width() / 128.0f;
    const P centre{64 * s, 68 * s};
    const Sdf st = grow(star(centre, 5, 52 * s, 23 * s), 4 * s);
    bevelled(c, st, t, 8 * s, 118 * s, 5 * s, false);
    // Facets: the upper-left half of each arm a shade lighter.
    c.fill(intersect(grow(st, -9 * s), [centre](P p) { return (p.x - centre.x) + (p.y - centre.y) * 1.3f; }), Rgba{1, 1, 1, 0.22f});
}

void coin(Canvas& c) {
    bevelled(c, circle({64, 62}, 56), kGold, 6, 118, 4, false);
    // The rim colour is rebuilt with its own alpha here and below, so that the ring and the star's
    // shadow tint the gold instead of hiding it.
    c.fill(outline(circle({64, 62}, 43), 2.5f), Rgba{kGold.rim.r, kGold.rim.g, kGold.rim.b, 0.55f});
    const Sdf emboss = grow(star({64, 64}, 5, 28, 12), 2);
    c.fill(moved(emboss, 0, 2), Rgba{kGold.rim.r, kGold.rim.g, kGold.rim.b, 0.6f});
    // Rows 36 to 92 are the star's centre row 64 plus and minus its outer radius of 28.
    c.fill(emboss, paint::vertical(hex("fff4c2"), hex("f7c04a"), 36, 92));
    c.fill(ellipse({46, 38}, 16, 9), Rgba{1, 1, 1, 0.35f});
}

Sdf lockShape(float cx, float cy, float s) {
    const Sdf shackle = unite({arc({cx, cy - 10 * s}, 18 * s, 6 * s, 180, 360),
                               segment({cx - 18 * s, cy - 10 * s}, {cx - 18 * s, cy + 4 * s}, 6 * s),
                               segment({cx + 18 * s, cy - 10 * s}, {cx + 18 * s, cy + 4 * s}, 6 * s)});
    return unite(shackle, box({cx, cy + 22 * s}, 30 * s, 24 * s, 7 * s));
}

void lockSprite(Canvas& c) {
    // Angles run clockwise on screen because y grows downwards, so 180 to 360 degrees is the upper
    // half of the ring.
    const Sdf shackle = unite({arc({64, 48}, 22, 7, 180, 360), segment({42, 48}, {42, 62}, 7), segment({86, 48}, {86, 62}, 7)});
    bevelled(c, shackle, kSilver, 20, 64, 3, false);
    const Sdf body = box({64, 84}, 38, 30, 9);
    // The body starts at row 54 and the shackle's legs end at row 62, so painting the body second
    // hides the ends of the legs.
    bevelled(c, body, kGold, 54, 114, 4);
    c.fill(unite(circle({64, 78}, 8), polygon({{59, 80}, {69, 80}, {72, 100}, {56, 100}})), kInk);
}

// ---- buttons and panels ----

void levelButton(Canvas& c, const Tones& t) { bevelled(c, box({64, 62}, 58, 56, 20), t, 6, 118, 5); }

void currentLevelButton(Canvas& c) {
    c.fill(grow(box({64, 62}, 58, 56, 20), 0), Rgba{1, 0.9f, 0.3f, 0.0f});
    // The glowing edge follows the outline of an ordinary level button. The orange button after it
    // is 8 pixels smaller on each side, so the glow stays visible around it.
    c.fill(outline(box({64, 62}, 58, 56, 20), 5), paint::radial({64, 62}, 80, hex("fff3a0"), hex("ffb020")));
    bevelled(c, box({64, 62}, 50, 48, 16), kOrange, 14, 110, 4);
}

void lockedLevelButton(Canvas& c) {
    // A small padlock in the top-right corner keeps the level number in the middle readable.
    levelButton(c, kGrey);
    // At scale 0.42 the body's centre falls at row 26 + 22 * 0.42, about 35, which is where the
    // keyhole circle below is placed. Moving the padlock means moving the keyhole too.
    const Sdf l = lockShape(98, 26, 0.42f);
    c.fill(moved(l, 0, 2), Rgba{0, 0, 0, 0.3f});
    c.fill(l, hex("d8dde3"));
    // The button's own lower grey makes the keyhole look like an opening in the padlock.
    c.fill(unite(circle({98, 35}, 2.4f), box({98, 38}, 1.2f, 3.4f)), kGrey.bottom);
}

void button(Canvas& c, const Tones& t) {
    const float w = static_cast<float>(c.width()), h = static_cast<float>(c.height());
    // On a 256 by 96 canvas this gives a box centred at (128, 46) with half sizes 123 and 41 and a
    // corner radius of 36. A wider canvas lengthens the middle and leaves the corners as they are.
    bevelled(c, box({w / 2, h / 2 - 2}, w / 2 - 5, h / 2 - 7, h / 2 - 12), t, 5, h - 8, 4);
}

void panel(Canvas& c) {
    const float w = static_cast<float>(c.width()), h = static_cast<float>(c.height());
    const Sdf outer = box({w / 2, h / 2}, w / 2 - 6, h / 2 - 6, 30);
    c.fillShadowed(outer, paint::solid(hex("9cc4ff")), 0, 4, 0.35f);
    // The dark fill is inset by 6 pixels, which leaves the light blue below as a frame. Its alpha
    // of 0.96 lets a little of that blue through.
    c.fill(grow(outer, -6), paint::vertical(hex("2f4a78", 0.96f), hex("1a2744", 0.96f), 0, h));
    c.fill(outline(grow(outer, -16), 1.5f), Rgba{1, 1, 1, 0.12f});
}

// ---- icon buttons ----

Sdf pauseGlyph() { return unite(box({51, 62}, 8, 24, 3), box({77, 62}, 8, 24, 3)); }
Sdf playGlyph() { return grow(polygon({{53, 42}, {53, 82}, {86, 62}}), 4); }
Sdf retryGlyph() { return unite(arc({64, 62}, 24, 6, -40, 250), grow(polygon({{72, 24}, {94, 36}, {74, 52}}), 2)); }
Sdf nextGlyph() { return unite(grow(polygon({{44, 42}, {44, 82}, {74, 62}}), 3), box({84, 62}, 6, 22, 3)); }
Sdf homeGlyph() {
    const Sdf roof = grow(polygon({{64, 30}, {98, 62}, {30, 62}}), 3);
    const Sdf walls = box({64, 74}, 24, 18, 3);
    return subtract(unite(roof, walls), box({64, 84}, 7, 12, 2));
}
Sdf menuGlyph() { return unite({segment({42, 46}, {86, 46}, 5.5f), segment({42, 62}, {86, 62}, 5.5f), segment({42, 78}, {86, 78}, 5.5f)}); }
Sdf speakerGlyph() { return grow(polygon({{34, 52}, {46, 52}, {62, 38}, {62, 86}, {46, 72}, {34, 72}}), 2.5f); }
Sdf wavesGlyph() { return unite(arc({60, 62}, 14, 3.5f, -45, 45), arc({60, 62}, 26, 3.5f, -45, 45)); }
Sdf crossGlyph() { return unite(segment({72, 52}, {92, 72}, 4), segment({92, 52}, {72, 72}, 4)); }
Sdf noteGlyph() {
    return unite({ellipse({46, 82}, 11, 8.5f), ellipse({82, 76}, 11, 8.5f), segment({55, 82}, {55, 40}, 3.2f),
                  segment({91, 76}, {91, 34}, 3.2f), grow(polygon({{52, 36}, {94, 28}, {94, 40}, {52, 48}}), 1)});
}
Sdf phoneGlyph() { return unite(subtract(box({64, 62}, 17, 29, 6), box({64, 59}, 11, 20, 2)), circle({64, 84}, 2.5f)); }
Sdf buzzGlyph() {
    return unite(
        {arc({64, 62}, 28, 3, 150, 210), arc({64, 62}, 36, 3, 155, 205), arc({64, 62}, 28, 3, -30, 30), arc({64, 62}, 36, 3, -25, 25)});
}
Sdf cameraGlyph() { return unite(box({56, 63}, 22, 17, 6), grow(polygon({{80, 63}, {96, 50}, {96, 76}}), 2)); }

// Shared by the round buttons that have an on or off state. When off is set, grey replaces t, so
// the tones passed in have no effect, and the slash goes on last to cross the glyph.
void iconSprite(Canvas& c, const Tones& t, const Sdf& g, bool off) {
    roundIcon(c, off ? kGrey : t);
    glyph(c, g);
    if (off) slash(c);
}

// ---- crosshair and scope ----

void crosshair(Canvas& c) {
    const Sdf ring = outline(circle({64, 64}, 40), 1.6f);
    const Sdf ticks = unite({segment({64, 6}, {64, 50}, 1.6f), segment({64, 78}, {64, 122}, 1.6f), segment({6, 64}, {50, 64}, 1.6f),
                             segment({78, 64}, {122, 64}, 1.6f)});
    // Ring, ticks and dot become one shape so that the translucent edge is painted once; separate
    // fills would come out darker where the ticks cross the ring.
    const Sdf all = unite({ring, ticks, circle({64, 64}, 2.6f)});
    c.fill(grow(all, 1.6f), Rgba{0, 0, 0, 0.55f});
    c.fill(all, kWhite);
}

void scopeOverlay(Canvas& c) {
    // Width alone sets the centre and the lens radius, so the canvas has to be square. At 512 the
    // centre is (256, 256) and the radius 236.
    const float w = static_cast<float>(c.width());
    const P centre{w / 2, w / 2};
    const float lens = w / 2 - 20;
    // Black outside the lens; inside, a dark vignette towards the rim, clear in the middle.
    c.fill([=](P p) { return lens - std::hypot(p.x - centre.x, p.y - centre.y); }, Rgba{0, 0, 0, 1});
    // The extra half pixel makes the vignette overlap the inner edge of the black surround.
    c.fill(circle(centre, lens + 0.5f), [=](P p) {
        // t is 0 up to 72% of the radius and reaches 1 at the rim; the smoothstep in the next line
        // eases both ends. Halfway, at 86%, t = 0.5 and the alpha is 0.85 * 0.5 = 0.425.
        const float t = std::clamp((std::hypot(p.x - centre.x, p.y - centre.y) - lens * 0.72f) / (lens * 0.28f), 0.0f, 1.0f);
        return Rgba{0, 0, 0, 0.85f * t * t * (3 - 2 * t)};
    });
    // Duplex reticle: heavy posts from the rim, fine lines across the middle.
    const float gap = lens * 0.45f, fine = 0.9f, post = 3.2f;
    // The fine lines stop at gap, 45% of the radius, exactly where the posts begin.
    const Sdf fineLines = unite(segment({centre.x - gap, centre.y}, {centre.x + gap, centre.y}, fine),
                                segment({centre.x, centre.y - gap}, {centre.x, centre.y + gap}, fine));
    const Sdf posts = unite({segment({centre.x - lens, centre.y}, {centre.x - gap, centre.y}, post),
                             segment({centre.x + gap, centre.y}, {centre.x + lens, centre.y}, post),
                             segment({centre.x, centre.y + gap}, {centre.x, centre.y + lens}, post),
                             segment({centre.x, centre.y - lens}, {centre.x, centre.y - gap}, post)});
    c.fill(unite(fineLines, posts), Rgba{0, 0, 0, 0.9f});
    // Painted last, so the ring covers the outer ends of the posts.
    c.fill(outline(circle(centre, lens), 2.5f), Rgba{0.1f, 0.1f, 0.1f, 1});
}

// ---- logos ----

void logo(Canvas& c, const TextMask& text) {
    const float s = c.width() / 512.0f;
    const int rim = std::max(2, static_cast<int>(5 * s));
    // The largest size at which the word and its rim fit the width with a margin.
    int size = static_cast<int>(110 * s);
    Mask fillMask = text.render("LONGSHOT", size);
    while (size > 8 && fillMask.width + 2 * rim > c.width() * 0.9f) fillMask = text.render("LONGSHOT", --size);
    const Mask rimMask = text.render("LONGSHOT", size, rim);
    if (fillMask.width == 0) return;
    const int x = (c.width() - fillMask.width) / 2, y = (c.height() - fillMask.height) / 2 - static_cast<int>(6 * s);
    // A streak under the word, like a bullet's trail.
    const Sdf streak = polygon({{40 * s, 128 * s}, {470 * s, 118 * s}, {476 * s, 124 * s}, {40 * s, 134 * s}});
    c.fill(streak, paint::vertical(hex("ffd25a", 0.9f), hex("ff7417", 0.9f), 118 * s, 134 * s));
    c.fill(circle({474 * s, 121 * s}, 6 * s), hex("fff1b0"));
    c.fillMask(rimMask, x - rim + static_cast<int>(3 * s), y - rim + static_cast<int>(5 * s), paint::solid(Rgba{0, 0, 0, 0.35f}));
    c.fillMask(rimMask, x - rim, y - rim, paint::solid(hex("3a1a06")));
    c.fillMask(fillMask, x, y,
               paint::vertical(hex("fff3b0"), hex("ff8a1e"), static_cast<float>(y + fillMask.height * 0.2f),
                               static_cast<float>(y + fillMask.height * 0.85f)));
}

void publisherBadge(Canvas& c, const TextMask& text, const char* initial, const Tones& t) {
    bevelled(c, circle({128, 122}, 110), t, 10, 236, 8);
    c.fill(outline(circle({128, 122}, 90), 3), Rgba{1, 1, 1, 0.5f});
    const Mask m = text.render(initial, 130);
    // 244 is twice 122, the row of the badge's centre, so the letter is centred on the disc and
    // not on the 256-pixel canvas. The shadow is the same mask moved by (2, 4).
    c.fillMask(m, (256 - m.width) / 2 + 2, (244 - m.height) / 2 + 4, paint::solid(Rgba{0, 0, 0, 0.3f}));
    c.fillMask(m, (256 - m.width) / 2, (244 - m.height) / 2, paint::solid(kWhite));
}

// ---- ad placeholders ----

// A house-ad card for a downloaded picture that is missing: a headline and a line under it,
// each as large as fits the card's width.
void houseAdCard(Canvas& c, const TextMask& text, const char* headline, const char* byline, const Tones& t) {
    const float w = static_cast<float>(c.width()), h = static_cast<float>(c.height());
    c.fill(box({w / 2, h / 2}, w / 2, h / 2, 0), paint::vertical(t.top, t.bottom, 0, h));
    c.fill(outline(box({w / 2, h / 2}, w / 2 - 14, h / 2 - 14, 18), 3), Rgba{1, 1, 1, 0.35f});
    const Sdf streak = polygon({{0.1f * w, 0.62f * h}, {0.88f * w, 0.58f * h}, {0.9f * w, 0.6f * h}, {0.1f * w, 0.64f * h}});
    c.fill(streak, paint::vertical(hex("ffd25a", 0.9f), hex("ff7417", 0.9f), 0.58f * h, 0.64f * h));
    auto fitted = [&](const char* line, int size, float share) {
        Mask m = text.render(line, size);
        while (size > 8 && m.width > w * share) m = text.render(line, --size);
        return m;
    };
    const Mask big = fitted(headline, static_cast<int>(h * 0.22f), 0.84f);
    const Mask small = fitted(byline, static_cast<int>(h * 0.09f), 0.8f);
    const int bx = static_cast<int>((w - big.width) / 2), by = static_cast<int>(h * 0.5f) - big.height;
    c.fillMask(big, bx + 3, by + 4, paint::solid(Rgba{0, 0, 0, 0.35f}));
    c.fillMask(big, bx, by, paint::vertical(hex("fff3b0"), hex("ffb020"), static_cast<float>(by), static_cast<float>(by + big.height)));
    c.fillMask(small, static_cast<int>((w - small.width) / 2), static_cast<int>(h * 0.72f), paint::solid(kWhite));
}

// ---- weapons (facing right) ----

const Tones kMetal{hex("6a7380"), hex("2a2f37"), hex("15181d")};
const Tones kWood{hex("c0834a"), hex("7a4a22"), hex("3f2410")};

// Unlike bevelled(), the rim grows outwards by 2.5 pixels and the shape keeps its full size. That
// rim also covers the neighbouring pieces drawn earlier, which gives overlapping parts a dark
// border, so the order of calls is the depth order.
void piece(Canvas& c, const Sdf& s, const Tones& t, float y0, float y1) {
    c.fill(grow(s, 2.5f), t.rim);
    c.fill(s, paint::vertical(t.top, t.bottom, y0, y1));
}

void rifle(Canvas& c) {
    // One rough outline of stock and barrel serves as the shadow for the whole rifle, drawn before
    // the pieces and four pixels lower.
    c.fill(moved(unite(box({150, 60}, 96, 8), polygon({{14, 62}, {100, 56}, {100, 80}, {18, 96}})), 0, 4), Rgba{0, 0, 0, 0.25f});
    piece(c, polygon({{14, 64}, {88, 56}, {104, 60}, {104, 76}, {80, 80}, {22, 98}, {12, 94}}), kWood, 56, 98);
    piece(c, box({131, 66}, 30, 6, 3), kWood, 60, 72);
    piece(c, segment({150, 56}, {240, 56}, 3.5f), kMetal, 52, 60);
    piece(c, box({120, 57}, 26, 8, 3), kMetal, 49, 65);
    piece(c, polygon({{112, 64}, {126, 64}, {132, 90}, {119, 92}}), kMetal, 64, 92);
    // From 0 to 180 degrees is the lower half of the ring, so the trigger guard hangs below the
    // body.
    piece(c, arc({100, 72}, 9, 2, 0, 180), kMetal, 70, 82);
    piece(c, box({236, 50}, 2.5f, 4), kMetal, 46, 54);
}

void bow(Canvas& c) {
    const P centre{128, 146};
    const float r = 118;
    // Limbs: an arc thickest at the grip, recurved tips.
    const Sdf limbs = unite(arc(centre, r, 5, 212, 328), arc(centre, r - 3, 5, 240, 300));
    const float a0 = 212 * 3.14159265f / 180, a1 = 328 * 3.14159265f / 180;
    const P tip0{centre.x + r * std::cos(a0), centre.y + r * std::sin(a0)};
    const P tip1{centre.x + r * std::cos(a1), centre.y + r * std::sin(a1)};
    c.fill(segment(tip0, tip1, 1.2f), hex("e8e2d0"));
    // The arrow on the string, pointing up through the grip.
    piece(c, segment({128, 118}, {128, 16}, 2), kWood, 10, 120);
    piece(c, grow(polygon({{128, 4}, {136, 20}, {120, 20}}), 1), kMetal, 4, 20);
    c.fill(polygon({{128, 96}, {138, 114}, {138, 124}, {128, 110}}), hex("e0342b"));
    c.fill(polygon({{128, 96}, {118, 114}, {118, 124}, {128, 110}}), hex("e0342b"));
    piece(c, limbs, kWood, 24, 80);
    piece(c, unite(segment({tip0.x, tip0.y}, {tip0.x - 8, tip0.y + 10}, 3.5f), segment({tip1.x, tip1.y}, {tip1.x + 8, tip1.y + 10}, 3.5f)),
          kWood, 60, 90);
    piece(c, box({128, 29}, 9, 8, 4), kMetal, 20, 38);
}

void sniper(Canvas& c) {
    piece(c, polygon({{8, 64}, {80, 58}, {96, 62}, {96, 80}, {74, 82}, {58, 96}, {44, 96}, {48, 84}, {16, 96}, {6, 90}}), kMetal, 58, 96);
    piece(c, box({60, 57}, 22, 4, 2), kMetal, 53, 61); // cheek rest
    piece(c, box({126, 64}, 32, 8, 3), kMetal, 56, 72);
    piece(c, segment({150, 62}, {236, 62}, 3.5f), kMetal, 58, 66);
    piece(c, box({240, 62}, 8, 5, 1.5f), kMetal, 57, 67); // muzzle brake
    piece(c, polygon({{118, 70}, {132, 70}, {134, 90}, {120, 90}}), kMetal, 70, 90);
    piece(c, arc({106, 76}, 9, 2, 0, 180), kMetal, 72, 86);
    // Bipod folded down.
    piece(c, unite(segment({186, 66}, {176, 104}, 2.5f), segment({190, 66}, {202, 104}, 2.5f)), kMetal, 66, 104);
    // The scope: tube, bells and mounts.
    piece(c, unite(box({114, 52}, 4, 6), box({146, 52}, 4, 6)), kMetal, 46, 58);
    piece(c,
          unite({box({130, 42}, 34, 7, 6), polygon({{86, 32}, {100, 36}, {100, 48}, {86, 52}}),
                 polygon({{160, 36}, {178, 30}, {178, 54}, {160, 48}})}),
          kMetal, 30, 54);
    c.fill(box({178, 42}, 2, 10), hex("3d7bd9", 0.9f));
}

void crossbow(Canvas& c) {
    piece(c, polygon({{10, 70}, {70, 62}, {200, 62}, {200, 72}, {96, 74}, {80, 92}, {62, 92}, {68, 78}, {16, 92}, {8, 86}}), kWood, 60, 92);
    // The prod seen edge-on: a bent bar across the front, and the string back to the latch.
    const P tipTop{206, 20}, tipBottom{206, 110};
    c.fill(unite(segment(tipTop, {110, 64}, 1.2f), segment(tipBottom, {110, 64}, 1.2f)), hex("e8e2d0"));
    piece(c, arc({160, 65}, 52, 4.5f, -62, 62), kMetal, 16, 112);
    piece(c, arc({222, 66}, 10, 2.5f, -90, 90), kMetal, 56, 76); // stirrup
    // The bolt in its groove.
    piece(c, segment({112, 58}, {226, 58}, 2), kWood, 56, 60);
    piece(c, grow(polygon({{240, 58}, {226, 52}, {226, 64}}), 1), kMetal, 52, 64);
    piece(c, arc({88, 82}, 8, 2, 0, 180), kMetal, 80, 90);
}

void magnum(Canvas& c) {
    piece(c, polygon({{70, 62}, {96, 62}, {92, 74}, {80, 110}, {54, 110}, {56, 96}, {64, 72}}), kWood, 62, 110);
    piece(c, box({164, 50}, 64, 8, 3), kMetal, 42, 58);
    piece(c, box({160, 62}, 46, 5, 2.5f), kMetal, 57, 67); // under-lug
    piece(c, polygon({{70, 40}, {104, 40}, {110, 72}, {88, 80}, {66, 70}}), kMetal, 40, 80);
    piece(c, box({96, 56}, 20, 15, 5), kMetal, 41, 71); // cylinder
    c.fill(unite(segment({82, 52}, {110, 52}, 1.2f), segment({82, 61}, {110, 61}, 1.2f)), Rgba{0, 0, 0, 0.45f});
    piece(c, polygon({{66, 40}, {72, 30}, {78, 32}, {76, 42}}), kMetal, 30, 42); // hammer
    piece(c, arc({96, 80}, 10, 2, 0, 180), kMetal, 78, 92);
    piece(c, box({224, 40}, 2.5f, 3), kMetal, 37, 43);
}

// ---- small icons ----

void arrowIcon(Canvas& c) {
    const Sdf shaft = segment({30, 98}, {92, 36}, 3.5f);
    const Sdf head = grow(polygon({{110, 18}, {100, 48}, {80, 28}}), 1.5f);
    // The two vanes share the edge from (30, 98) to (44, 84), which lies on the line of the shaft,
    // so the shaft painted later covers the joint.
    const Sdf fletch = unite(polygon({{30, 98}, {18, 90}, {24, 74}, {44, 84}}), polygon({{30, 98}, {38, 110}, {54, 104}, {44, 84}}));
    // The shadow is made from the union of the three parts; one shadow per part would be darker
    // where they overlap.
    c.fill(moved(unite({shaft, head, fletch}), 0, 3), Rgba{0, 0, 0, 0.3f});
    piece(c, fletch, kRed, 74, 110);
    piece(c, shaft, kWood, 36, 98);
    piece(c, head, kSilver, 18, 48);
}

void bulletIcon(Canvas& c) {
    const Sdf tip = unite(box({64, 42}, 16, 12, 0), intersect(circle({64, 46}, 16), box({64, 36}, 16, 14)));
    // The ellipse rounds the nose, and the box cuts the result to columns 48 to 80 and rows 12 to
    // 56. The ellipse alone would reach up to row 8, so the nose ends slightly flat.
    const Sdf tipShape = intersect(unite(tip, ellipse({64, 34}, 16, 26)), box({64, 34}, 16, 22));
    const Sdf brass = box({64, 84}, 17, 30, 3);
    c.fill(moved(unite(tipShape, brass), 0, 3), Rgba{0, 0, 0, 0.3f});
    piece(c, tipShape, Tones{hex("f3a57a"), hex("b05a2a"), hex("5c2a10")}, 12, 56);
    // The case starts at row 54 and covers the last two rows of the tip, so no gap shows between
    // them.
    piece(c, brass, kGold, 54, 114);
    c.fill(box({64, 108}, 19, 4, 2), kGold.rim);
    c.fill(box({58, 84}, 3, 26, 2), Rgba{1, 1, 1, 0.35f});
}

void videoIcon(Canvas& c) {
    roundIcon(c, kPurple);
    glyph(c, cameraGlyph());
    // A play mark in the button's darker purple, so it looks cut out of the white camera body.
    c.fill(grow(polygon({{51, 55}, {51, 71}, {63, 63}}), 1), kPurple.bottom);
}

// The free-gift panel's task icons and its done mark.
void likeIcon(Canvas& c) {
    roundIcon(c, kBlue);
    const Sdf fist = unite(box({72, 76}, 20, 20, 7), segment({58, 60}, {68, 30}, 10));
    glyph(c, unite(fist, box({40, 78}, 8, 20, 3)));
    c.fill(unite({segment({60, 70}, {84, 70}, 1.5f), segment({60, 82}, {84, 82}, 1.5f)}),
           Rgba{kBlue.bottom.r, kBlue.bottom.g, kBlue.bottom.b, 0.7f});
}

void shareIcon(Canvas& c) {
    roundIcon(c, kGreen);
    const P a{42, 64}, b{84, 40}, d{84, 88};
    glyph(c, unite({circle(a, 12), circle(b, 12), circle(d, 12), segment(a, b, 4), segment(a, d, 4)}));
}

void subscribeIcon(Canvas& c) {
    roundIcon(c, kRed);
    glyph(c, box({64, 62}, 32, 23, 9));
    c.fill(grow(polygon({{55, 49}, {55, 75}, {77, 62}}), 1), kRed.bottom);
}

void doneTick(Canvas& c) {
    roundIcon(c, kGreen);
    glyph(c, unite(segment({36, 64}, {56, 84}, 9), segment({56, 84}, {94, 44}, 9)));
}

void gift(Canvas& c) {
    // These filled ellipses serve the shadow alone; the visible loops are drawn later as outlines.
    const Sdf bowLoops = unite(ellipse({50, 30}, 16, 10), ellipse({78, 30}, 16, 10));
    c.fill(moved(unite(box({64, 82}, 40, 34, 4), bowLoops), 0, 3), Rgba{0, 0, 0, 0.3f});
    piece(c, box({64, 84}, 38, 32, 4), kRed, 52, 116);
    piece(c, box({64, 52}, 46, 10, 4), kRed, 42, 62);
    // Both ribbon parts share one gradient over rows 42 to 116, so the colour runs on from the lid
    // to the box without a step.
    c.fill(unite(box({64, 84}, 7, 32), box({64, 52}, 8, 10)), paint::vertical(kGold.top, kGold.bottom, 42, 116));
    piece(c, unite(outline(ellipse({48, 30}, 15, 10), 4), outline(ellipse({80, 30}, 15, 10), 4)), kGold, 18, 42);
    // The knot goes last because it hides the place where the loops meet.
    piece(c, circle({64, 38}, 7), kGold, 31, 45);
}

void handHint(Canvas& c) {
    // The fingers merge into one outline here, so the two short strokes at the end are needed to
    // show them apart. The first segment is the pointing finger, with its tip centred at (56, 22),
    // the centre of the tap arcs as well.
    const Sdf hand = unite({segment({56, 22}, {56, 70}, 10), box({68, 86}, 26, 24, 14), segment({72, 62}, {72, 74}, 9),
                            segment({86, 66}, {86, 78}, 8.5f), segment({34, 72}, {44, 90}, 9)});
    // Taps around the fingertip.
    c.fill(unite(arc({56, 22}, 20, 2.5f, 200, 250), arc({56, 22}, 20, 2.5f, 290, 340)), Rgba{1, 1, 1, 0.9f});
    c.fill(moved(grow(hand, 4), 0, 3), Rgba{0, 0, 0, 0.3f});
    c.fill(grow(hand, 4), hex("2b3140"));
    c.fill(hand, paint::vertical(hex("ffffff"), hex("dfe4ea"), 12, 112));
    c.fill(unite(segment({64, 76}, {64, 80}, 1.2f), segment({79, 78}, {79, 82}, 1.2f)), Rgba{0.3f, 0.33f, 0.4f, 0.5f});
}

// ---- notification icons: white silhouettes the notification tints, and the app icon ----

void heartIcon(Canvas& c) {
    c.fill(grow(unite({circle({35, 38}, 18), circle({61, 38}, 18), polygon({{19, 46}, {77, 46}, {48, 78}})}), 2), kWhite);
}

void bellIcon(Canvas& c) {
    const Sdf body = unite(
        {circle({48, 34}, 16), grow(polygon({{34, 36}, {62, 36}, {68, 64}, {28, 64}}), 5), box({48, 68}, 32, 5, 3), circle({48, 17}, 5)});
    c.fill(unite(body, circle({48, 79}, 7)), kWhite);
}

void clockIcon(Canvas& c) {
    c.fill(unite({outline(circle({48, 48}, 36), 5), segment({48, 48}, {48, 24}, 4), segment({48, 48}, {65, 57}, 4)}), kWhite);
}

void starIcon(Canvas& c) { c.fill(grow(star({48, 52}, 5, 40, 17), 2), kWhite); }

void appIcon(Canvas& c) {
    bevelled(c, box({128, 126}, 112, 112, 44), kBlue, 14, 238, 8);
    // A scope reticle over the bullet streak of the logo.
    const Sdf streak = polygon({{40, 176}, {210, 150}, {216, 158}, {42, 186}});
    c.fill(streak, paint::vertical(hex("ffd25a", 0.95f), hex("ff7417", 0.95f), 150, 186));
    c.fill(circle({212, 154}, 8), hex("fff1b0"));
    const Sdf ring = outline(circle({128, 118}, 64), 9);
    const Sdf cross = unite({segment({128, 38}, {128, 84}, 6), segment({128, 152}, {128, 198}, 6), segment({48, 118}, {94, 118}, 6),
                             segment({162, 118}, {208, 118}, 6)});
    glyph(c, unite(ring, cross));
    c.fill(circle({128, 118}, 12), hex("e0342b"));
}

// Bands of light along U, three to a repeat, for the 2D light demo: under the light's radial
// mapping they are rings that travel outwards as its coordinates turn.
void lightRings(Canvas& c) {
    const float w = static_cast<float>(c.width()), h = static_cast<float>(c.height());
    c.fill(box({w / 2, h / 2}, w / 2 + 1, h / 2 + 1), [w](P p) {
        const float band = 0.5f + 0.5f * std::cos(6.2831853f * 3 * p.x / w);
        return Rgba{1, 1, 1, 0.3f + 0.7f * band};
    });
}

} // namespace

std::vector<SpriteRecipe> spriteRecipes() {
    std::vector<SpriteRecipe> r;
    auto add = [&r](std::string name, std::string what, int w, int h, std::function<void(Canvas&)> f) {
        r.push_back({std::move(name), std::move(what), w, h, [f = std::move(f)](Canvas& c, const TextMask&) { f(c); }});
    };
    add("star_on", "earned star, gold", 128, 128, [](Canvas& c) { starSprite(c, kGold); });
    add("star_off", "missing star, grey", 128, 128, [](Canvas& c) { starSprite(c, kSilver); });
    add("star_small", "small gold star", 64, 64, [](Canvas& c) { starSprite(c, kGold); });
    add("yellowStar", "gold star (level buttons)", 64, 64, [](Canvas& c) { starSprite(c, kGold); });
    add("greyStar", "pale star the scenes tint (level buttons)", 64, 64, [](Canvas& c) { starSprite(c, kPale); });
    add("level_button", "level button, open", 128, 128, [](Canvas& c) { levelButton(c, kBlue); });
    add("level_button_locked", "level button, locked, with padlock", 128, 128, lockedLevelButton);
    add("level_button_current", "level button, the next to play, with a glow", 128, 128, currentLevelButton);
    add("levelOn", "pale level button the scenes tint, open", 128, 128, [](Canvas& c) { levelButton(c, kPale); });
    add("levelOff", "pale level button the scenes tint, locked", 128, 128, [](Canvas& c) { levelButton(c, kGrey); });
    add("lock", "padlock", 128, 128, lockSprite);
    add("coin", "gold coin", 128, 128, coin);
    add("pause", "round button, pause bars", 128, 128, [](Canvas& c) { iconSprite(c, kOrange, pauseGlyph(), false); });
    add("play", "round button, play triangle", 128, 128, [](Canvas& c) { iconSprite(c, kGreen, playGlyph(), false); });
    add("retry", "round button, circular arrow", 128, 128, [](Canvas& c) { iconSprite(c, kOrange, retryGlyph(), false); });
    add("next", "round button, skip forward", 128, 128, [](Canvas& c) { iconSprite(c, kGreen, nextGlyph(), false); });
    add("home", "round button, house", 128, 128, [](Canvas& c) { iconSprite(c, kBlue, homeGlyph(), false); });
    add("menu", "round button, three bars", 128, 128, [](Canvas& c) { iconSprite(c, kBlue, menuGlyph(), false); });
    add("sound_on", "round button, speaker with waves", 128, 128,
        [](Canvas& c) { iconSprite(c, kBlue, shape::unite(speakerGlyph(), wavesGlyph()), false); });
    add("sound_off", "grey round button, speaker crossed", 128, 128,
        [](Canvas& c) { iconSprite(c, kBlue, shape::unite(speakerGlyph(), crossGlyph()), true); });
    add("music_on", "round button, notes", 128, 128, [](Canvas& c) { iconSprite(c, kBlue, noteGlyph(), false); });
    add("music_off", "grey round button, notes struck out", 128, 128, [](Canvas& c) { iconSprite(c, kBlue, noteGlyph(), true); });
    add("vibrate_on", "round button, buzzing phone", 128, 128,
        [](Canvas& c) { iconSprite(c, kBlue, shape::unite(phoneGlyph(), buzzGlyph()), false); });
    add("vibrate_off", "grey round button, phone struck out", 128, 128, [](Canvas& c) { iconSprite(c, kBlue, phoneGlyph(), true); });
    add("crosshair", "white cross-hair with a dark edge", 128, 128, crosshair);
    add("scope_overlay", "black surround of the scope with a clear lens and duplex reticle", 512, 512, scopeOverlay);
    r.push_back({"logo", "the word LONGSHOT with a bullet streak", 512, 160, [](Canvas& c, const TextMask& t) { logo(c, t); }});
    r.push_back({"logo_small", "the logo at half size", 256, 80, [](Canvas& c, const TextMask& t) { logo(c, t); }});
    r.push_back({"logo_corvane", "publisher badge C (loading page)", 256, 256,
                 [](Canvas& c, const TextMask& t) { publisherBadge(c, t, "C", kBlue); }});
    r.push_back({"logo_tessaly", "publisher badge T (loading page)", 256, 256,
                 [](Canvas& c, const TextMask& t) { publisherBadge(c, t, "T", kPurple); }});
    r.push_back({"menu_ad_dummy", "house-ad card shown when the menu-ad picture is missing", 800, 450,
                 [](Canvas& c, const TextMask& t) { houseAdCard(c, t, "LONGSHOT", "More targets, more guns: play on!", kBlue); }});
    r.push_back({"exit_ad_dummy", "house-ad card shown when the exit-ad picture is missing", 640, 360,
                 [](Canvas& c, const TextMask& t) { houseAdCard(c, t, "ONE MORE SHOT?", "Your next level is waiting", kPurple); }});
    // House ads: our other games (invented for this game), one card each.
    const struct {
        const char* sprite;
        const char* name;
        const char* line;
        Tones tones;
    } houseAds[] = {{"house_ad_0", "RIDGE RUNNER", "Downhill racing on a mountain ridge", kOrange},
                    {"house_ad_1", "HARBOR HOP", "Boat-hopping puzzles by the sea", kBlue},
                    {"house_ad_2", "ORCHARD ARCHER", "Archery among the apple trees", kGreen},
                    {"house_ad_3", "COMET COURIER", "Space deliveries against the clock", kPurple}};
    for (const auto& h : houseAds)
        r.push_back({h.sprite, std::string("house ad: ") + h.name, 640, 320,
                     [h](Canvas& c, const TextMask& t) { houseAdCard(c, t, h.name, h.line, h.tones); }});
    add("gun_0", "rifle silhouette", 256, 128, rifle);
    add("gun_1", "bow silhouette", 256, 128, bow);
    add("gun_2", "sniper rifle with scope and bipod", 256, 128, sniper);
    add("gun_3", "crossbow", 256, 128, crossbow);
    add("gun_4", "magnum revolver", 256, 128, magnum);
    add("arrow_icon", "arrow", 128, 128, arrowIcon);
    add("bullet_icon", "cartridge", 128, 128, bulletIcon);
    add("panel", "dark blue rounded panel with a light rim", 512, 384, panel);
    add("button", "green button", 256, 96, [](Canvas& c) { button(c, kGreen); });
    add("button_wide", "wide green button", 384, 96, [](Canvas& c) { button(c, kGreen); });
    add("video_icon", "round button, video camera", 128, 128, videoIcon);
    add("gift", "wrapped present", 128, 128, gift);
    add("like_icon", "round button, thumb up (free gift: like)", 128, 128, likeIcon);
    add("share_icon", "round button, three linked dots (free gift: share)", 128, 128, shareIcon);
    add("subscribe_icon", "round red button, play screen (free gift: subscribe)", 128, 128, subscribeIcon);
    add("done_tick", "round green badge, white tick (a free-gift task done)", 128, 128, doneTick);
    add("hand_hint", "pointing hand with tap marks", 128, 128, handHint);
    add("heart", "notification icon: heart, white (the notification tints it)", 96, 96, heartIcon);
    add("bell", "notification icon: bell, white", 96, 96, bellIcon);
    add("clock", "notification icon: clock face, white", 96, 96, clockIcon);
    add("star", "notification icon: star, white", 96, 96, starIcon);
    add("app_icon", "the app's icon: scope reticle over a bullet streak on a blue tile", 256, 256, appIcon);
    add("light2d_rings", "bands of light along U that repeat (2D light demo)", 256, 8, lightRings);
    return r;
}

} // namespace assetgen
