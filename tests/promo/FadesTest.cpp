// The two fade components: the waits between fades run on game time, the fades themselves on
// real time, so slowing the game clock stretches the pauses but not the fades.
#include "promo/CrossFade.h"
#include "promo/CrossFadeLogo.h"

#include "screens/ScreensFixture.h"

#include <ls/SceneObject.h>
#include <ls/UI.h>

using namespace ls;

namespace promotest {
namespace {

struct Sample {
    double realTime;
    float alpha;
};

class FadesTest : public screenstest::ScreensTest {
protected:
    // Runs to each sample's real time (from the moment the object was made) and checks the
    // graphic's opacity there.
    void expectSamples(const std::vector<Sample>& samples, const std::function<float()>& alpha) {
        for (const Sample& s : samples) {
            while (engine.time().realTime - madeAt < s.realTime - 1e-9) frame();
            EXPECT_NEAR(alpha(), s.alpha, 0.06f) << "at " << s.realTime << " s";
        }
    }
    double madeAt = 0;
};

TEST_F(FadesTest, CrossFadeWaitsOnGameTimeAndFadesOnRealTime) {
    struct Row {
        float timeScale;
        bool loop;
        bool text; // a text label, otherwise an image only
        std::vector<Sample> samples;
    };
    // duration 0.5, delayTime 0.5, waitTime 1. The fade-out ends just as the next fade-in is due
    // (both 0.5 s after it started) on a normal clock; at half speed the image rests at 0 for
    // 0.5 s in between.
    const std::vector<Row> rows = {
        {1, true, true, {{0, 0}, {0.45, 0}, {0.75, 0.5}, {1.05, 1}, {1.45, 1}, {1.75, 0.5}, {2.25, 0.5}, {2.55, 1}}},
        {0.5f, true, true, {{0.95, 0}, {1.25, 0.5}, {1.55, 1}, {2.95, 1}, {3.25, 0.5}, {3.55, 0}, {4.25, 0.5}, {4.55, 1}}},
        {1, false, true, {{0.45, 0}, {1.05, 1}, {3.0, 1}}},
        {1, true, false, {{0.45, 0}, {0.75, 0.5}, {1.05, 1}, {1.75, 0.5}, {2.25, 0.5}}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string("time scale ") + std::to_string(row.timeScale) + (row.loop ? " looping" : "") +
                     (row.text ? " text" : " image"));
        engine.time().setTimeScale(row.timeScale);
        engine.beginBatch();
        SceneObject* o = engine.createObject("Faded");
        Text* text = row.text ? &o->addComponent<Text>() : nullptr;
        Image* image = &o->addComponent<Image>();
        CrossFade& fade = o->addComponent<CrossFade>();
        fade.loop = row.loop;
        engine.endBatch();
        madeAt = engine.time().realTime;
        expectSamples(row.samples, [&] { return text ? text->color.a : image->color.a; });
        if (text) {
            EXPECT_EQ(image->color.a, 1.0f) << "the text is faded, not the image";
        }
        engine.destroy(o);
        frame();
    }
}

// Hidden and shown again: transparent at once, the fade-in after the delay; the waits of the
// earlier showing do nothing.
TEST_F(FadesTest, CrossFadeStartsAfreshWhenShownAgain) {
    engine.beginBatch();
    SceneObject* o = engine.createObject("Faded");
    Text& text = o->addComponent<Text>();
    o->addComponent<CrossFade>().loop = true;
    engine.endBatch();
    madeAt = engine.time().realTime;
    expectSamples({{1.05, 1}, {1.6, 0.8}}, [&] { return text.color.a; }); // fading out since 1.5
    o->setActive(false);
    run(0.1);
    o->setActive(true);
    EXPECT_EQ(text.color.a, 0.0f);
    // The first showing's fade-in was due at 2.0; this showing's comes at 2.2.
    expectSamples({{2.15, 0}, {2.45, 0.5}, {2.75, 1}}, [&] { return text.color.a; });
}

TEST_F(FadesTest, CrossFadeLogoFadesToItsAlphaAndLoopsWithItsStartDelay) {
    struct Row {
        float timeScale;
        bool loop;
        std::vector<Sample> samples;
    };
    // alpha 0.6, duration 0.5, startDelay 1.
    const std::vector<Row> rows = {
        {1, true, {{0, 0}, {0.95, 0}, {1.25, 0.3}, {1.55, 0.6}, {1.95, 0.6}, {2.25, 0.3}, {2.55, 0}, {2.95, 0}, {3.55, 0.6}}},
        {0.5f, false, {{1.95, 0}, {2.25, 0.3}, {2.55, 0.6}, {5.0, 0.6}}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string("time scale ") + std::to_string(row.timeScale) + (row.loop ? " looping" : ""));
        engine.time().setTimeScale(row.timeScale);
        engine.beginBatch();
        SceneObject* o = engine.createObject("Logo");
        Image& image = o->addComponent<Image>();
        CrossFadeLogo& logo = o->addComponent<CrossFadeLogo>();
        logo.alpha = 0.6f;
        logo.duration = 0.5f;
        logo.isLoopType = row.loop;
        engine.endBatch();
        madeAt = engine.time().realTime;
        expectSamples(row.samples, [&] { return image.color.a; });
        engine.destroy(o);
        frame();
    }
}

} // namespace
} // namespace promotest
