// The sound service's effect pool and switches, and the scene music under BGSound.
#include "PlayFixture.h"

#include "play/BGSound.h"

#include <ls/Audio.h>

using namespace ls;
using namespace playtest;

namespace {

// Drives the sound service through its public calls and checks the result in source state,
// recorded trace events and preferences. SetUp builds a scene with one SoundManager and a separate
// object whose looping AudioSource is paired with BGSound. Effects are started with PlaySound, and
// frame() moves time on so that clips end and their sources return to the pool. The last test
// builds its own Engine for each case, because there the preference must be in place before the
// scene starts.
class SoundTest : public PlayTest {
protected:
    void SetUp() override {
        PlayTest::SetUp();
        build(R"({ "objects": [
          { "name": "Sound", "components": [ { "type": "SoundManager", "bgSoundClips": ["bg0", "bg1"],
              "otherSoundsClips": ["e00", "e01", "e02", "e03", "e04", "e05", "e06", "e07", "e08", "e09", "e10", "e11", "e12"] } ] },
          { "name": "Music", "components": [ { "type": "AudioSource", "clip": "bg1", "loop": true, "playOnAwake": true },
                                             { "type": "BGSound" } ] } ] })");
    }
    // Looked up on each call, so it follows a replaced instance; the scene must hold a
    // SoundManager, as there is no null check.
    SoundManager& sm() { return *SoundManager::Instance(); }
    // Counts active objects rather than playing sources, so a source whose clip has ended but
    // which is not yet returned still counts as busy.
    int busy() {
        int n = 0;
        for (const auto& s : sm().myOtherSrc) n += s->object().activeSelf() ? 1 : 0;
        return n;
    }
};

TEST_F(SoundTest, CreatesOneMusicSourceAndAPoolOfTwentyFive) {
    SoundManager& s = sm();
    EXPECT_EQ(&s, find("/Sound")->getComponent<SoundManager>());
    ASSERT_NE(s.myBgSrc.get(), nullptr);
    EXPECT_EQ(s.myBgSrc->object().name(), "MyAudioSource");
    EXPECT_EQ(s.myBgSrc->object().parent(), find("/Sound"));
    EXPECT_TRUE(s.myBgSrc->loop);
    EXPECT_FLOAT_EQ(s.myBgSrc->volume, 0.5f);
    ASSERT_EQ(s.myOtherSrc.size(), 25u);
    for (const auto& src : s.myOtherSrc) {
        EXPECT_EQ(src->object().name(), "MyOtherSrc");
        EXPECT_EQ(src->object().parent(), find("/Sound"));
        EXPECT_FALSE(src->object().activeSelf());
    }
    // 26 is the one music source plus the 25 effect sources.
    EXPECT_EQ(find("/Sound")->childCount(), 26u);
}

TEST_F(SoundTest, TwentySixEffectsInOneFrameDropTheLastAndASourceIsFreeOneFrameAfterItsClip) {
    frame();
    // Cleared after the first frame, so start-up events stay out of the count below.
    trace().clearRecorded();
    // No frame runs between the calls, so no source can come back: calls 0 to 24 take all 25, and
    // call 25, asking for clip 25 % 13 = 12, finds none.
    for (int i = 0; i < 26; ++i) sm().PlaySound(i % 13);
    EXPECT_EQ(busy(), 25);
    EXPECT_EQ(events("sound").size(), 25u) << "the 26th effect is dropped";
    AudioSource& first = *sm().myOtherSrc[0];
    EXPECT_EQ(first.clip->name, "e00");
    int frames = 0;
    // The limit of 60 frames turns a clip that never ends into a failed assertion instead of a
    // hang.
    while (first.isPlaying() && frames < 60) {
        frame();
        ++frames;
    }
    ASSERT_FALSE(first.isPlaying());
    EXPECT_EQ(frames, 6) << "a 0.1 s clip at 1/60 s per frame";
    EXPECT_TRUE(first.object().activeSelf()) << "returned in the next frame, not in the one its clip ended";
    frame();
    EXPECT_FALSE(first.object().activeSelf());
    // All 25 started in the same frame with clips of equal length, so they are returned together.
    EXPECT_EQ(busy(), 0) << "every 0.1 s effect has ended";
    sm().PlaySound(12);
    EXPECT_TRUE(first.object().activeSelf());
    EXPECT_EQ(first.clip->name, "e12");
    EXPECT_EQ(busy(), 1);
}

TEST_F(SoundTest, EffectSwitch) {
    struct Case {
        int stored; // "sound"; -1 absent
        bool plays;
    };
    for (const Case& c : {Case{-1, true}, Case{1, true}, Case{0, false}}) {
        SCOPED_TRACE(c.stored);
        if (c.stored >= 0) prefs().setInt("sound", c.stored);
        trace().clearRecorded();
        sm().PlaySound(7);
        EXPECT_EQ(events("sound").size(), c.plays ? 1u : 0u);
    }
    // CheckSound flips the stored switch; effects already sounding play out.
    prefs().setInt("sound", 1);
    sm().PlaySound(8);
    sm().CheckSound();
    EXPECT_EQ(prefs().getInt("sound", -1), 0);
    EXPECT_TRUE(sm().myOtherSrc[1]->isPlaying());
    sm().CheckSound();
    EXPECT_EQ(prefs().getInt("sound", -1), 1);
}

TEST_F(SoundTest, BackgroundMusicAndItsSwitch) {
    SoundManager& s = sm();
    AudioSource& bg = *s.myBgSrc;
    s.PlayBgSound(1);
    EXPECT_TRUE(bg.isPlaying());
    EXPECT_EQ(bg.clip->name, "bg1");
    EXPECT_EQ(SoundManager::storeBgSoundIndex, 1);

    s.StopBgSound();
    EXPECT_FALSE(bg.isPlaying());
    EXPECT_FALSE(s.stopBgSound);
    EXPECT_EQ(SoundManager::storeBgSoundIndex, 1);
    auto ofMusic = [&](const char* kind) {
        std::vector<TraceEvent> out;
        for (const auto& e : events(kind))
            if (e.str("object") == bg.object().path()) out.push_back(e);
        return out;
    };
    const auto started = ofMusic("sound"), stopped = ofMusic("sound_stop");
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(started[0].str("clip"), "bg1");
    EXPECT_EQ(started[0].num("loop"), 1);
    ASSERT_EQ(stopped.size(), 1u) << "a voice that was playing";
    EXPECT_EQ(stopped[0].str("clip"), "bg1");
    s.StopBgSound();
    EXPECT_EQ(ofMusic("sound_stop").size(), 1u) << "stopping a silent source is not traced";

    struct Case {
        int stored; // "music" before CheckMusic; -1 absent
        int after;
        bool playing;
    };
    for (const Case& c : {Case{-1, 0, false}, Case{0, 1, true}, Case{1, 0, false}, Case{5, 1, true}}) {
        SCOPED_TRACE(c.stored);
        if (c.stored >= 0) prefs().setInt("music", c.stored);
        s.CheckMusic();
        EXPECT_EQ(prefs().getInt("music", -1), c.after);
        EXPECT_EQ(bg.isPlaying(), c.playing);
        if (c.playing) {
            EXPECT_EQ(bg.clip->name, "bg1") << "the stored clip starts again";
        }
    }
    prefs().setInt("music", 0);
    s.PlayBgSound(0);
    EXPECT_FALSE(bg.isPlaying()) << "music off: starting only stops";
    EXPECT_EQ(SoundManager::storeBgSoundIndex, 1);
}

TEST_F(SoundTest, InstanceFollowsTheLoadedScene) {
    SoundManager* first = SoundManager::Instance();
    ASSERT_NE(first, nullptr);
    engine.destroy(&first->object());
    build(R"({ "objects": [ { "name": "Sound2", "components": [ { "type": "SoundManager" } ] } ] })");
    // Instance must name the new component after this frame, not the destroyed one; first is not
    // used again.
    frame();
    EXPECT_EQ(SoundManager::Instance(), find("/Sound2")->getComponent<SoundManager>());
}

TEST_F(SoundTest, SceneMusicFollowsThePauseMusicSwitch) {
    struct Case {
        int isMusic; // -1 absent
        bool enabled;
    };
    for (const Case& c : {Case{-1, true}, Case{0, true}, Case{1, false}}) {
        SCOPED_TRACE(c.isMusic);
        Engine e;
        e.setAudioDevice(&audio);
        addTestClips(e);
        if (c.isMusic >= 0) e.prefs().setInt("isMusic", c.isMusic);
        buildScene(e,
                   parseJson(R"({ "objects": [ { "name": "Music", "components": [
            { "type": "AudioSource", "clip": "bg0", "loop": true, "playOnAwake": true }, { "type": "BGSound" } ] } ] })",
                             "t.json"),
                   "t.json");
        e.frame(1.0 / 60);
        AudioSource& src = *e.find("/Music")->getComponent<AudioSource>();
        EXPECT_EQ(BGSound::instance.get(), e.find("/Music")->getComponent<BGSound>());
        EXPECT_EQ(BGSound::instance->thisAudioSource.get(), &src);
        EXPECT_EQ(src.enabled(), c.enabled);
        EXPECT_EQ(src.isPlaying(), c.enabled);

        // The pause page's music switch pressed twice: back where it was.
        BGSound& bgs = *BGSound::instance;
        const int before = e.prefs().getInt("isMusic", 0);
        e.prefs().setInt("isMusic", before == 1 ? 0 : 1);
        bgs.CheckBGSound();
        EXPECT_EQ(src.enabled(), !c.enabled);
        e.prefs().setInt("isMusic", before);
        bgs.CheckBGSound();
        EXPECT_EQ(src.enabled(), c.enabled);
        EXPECT_EQ(src.isPlaying(), c.enabled);
    }
}

} // namespace
