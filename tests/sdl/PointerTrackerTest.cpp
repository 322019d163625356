// The single pointer from mouse and touch events.
#include "sdl/PointerTracker.h"

#include <gtest/gtest.h>

namespace ls {
namespace {

using Type = PointerEvent::Type;

TEST(PointerTracker, MousePositionsAreDrawablePixelsFromTheBottomLeft) {
    PointerTracker t;
    t.setWindow({1280, 720}, {1280, 720});
    InputFrame f;
    t.mouseDown(0, 0, f);      // top-left pixel
    t.mouseMove(1279, 719, f); // bottom-right pixel
    t.mouseUp(640, 360, f);
    ASSERT_EQ(f.pointer.size(), 3u);
    EXPECT_EQ(f.pointer[0].type, Type::Down);
    // Positions are pixel centres with y flipped: row 0 is centred half a pixel below the top, 720
    // - 0.5 = 719.5.
    EXPECT_EQ(f.pointer[0].position, Vec2(0.5f, 719.5f));
    EXPECT_EQ(f.pointer[1].type, Type::Move);
    EXPECT_EQ(f.pointer[1].position, Vec2(1279.5f, 0.5f));
    EXPECT_EQ(f.pointer[2].type, Type::Up);
    EXPECT_EQ(f.pointer[2].position, Vec2(640.5f, 359.5f));
}

TEST(PointerTracker, HighDpiWindowScalesToDrawablePixels) {
    PointerTracker t;
    t.setWindow({640, 360}, {1280, 720});
    InputFrame f;
    t.mouseDown(100, 50, f);
    t.fingerDown(7, 0.25f, 0.75f, f); // ignored: the mouse holds the pointer
    t.mouseUp(100, 50, f);
    t.fingerDown(7, 0.25f, 0.75f, f);
    ASSERT_EQ(f.pointer.size(), 3u);
    EXPECT_EQ(f.pointer[0].position, Vec2(201, 619));
    EXPECT_EQ(f.pointer[2].type, Type::Down);
    EXPECT_EQ(f.pointer[2].position, Vec2(320, 180));
}

TEST(PointerTracker, FirstFingerOwnsThePointerUntilItLifts) {
    PointerTracker t;
    t.setWindow({1000, 500}, {1000, 500});
    InputFrame f;
    t.fingerDown(1, 0.1f, 0.1f, f);
    t.fingerDown(2, 0.9f, 0.9f, f); // second finger: ignored
    t.fingerMove(2, 0.8f, 0.8f, f);
    t.mouseMove(10, 10, f); // the mouse cannot move a touch
    t.mouseDown(10, 10, f);
    t.fingerMove(1, 0.2f, 0.1f, f);
    t.fingerUp(2, 0.8f, 0.8f, f);
    t.fingerUp(1, 0.2f, 0.1f, f);
    ASSERT_EQ(f.pointer.size(), 3u);
    EXPECT_EQ(f.pointer[0].type, Type::Down);
    EXPECT_EQ(f.pointer[0].position, Vec2(100, 450));
    EXPECT_EQ(f.pointer[1].type, Type::Move);
    EXPECT_EQ(f.pointer[1].position, Vec2(200, 450));
    EXPECT_EQ(f.pointer[2].type, Type::Up);
    EXPECT_FALSE(t.held());
}

TEST(PointerTracker, ReleaseLiftsAHeldPointerWhereItLastWas) {
    PointerTracker t;
    t.setWindow({100, 100}, {100, 100});
    InputFrame f;
    t.release(f);
    EXPECT_TRUE(f.pointer.empty());
    t.fingerDown(3, 0.5f, 0.5f, f);
    t.fingerMove(3, 0.25f, 0.5f, f);
    t.release(f);
    t.fingerUp(3, 0.25f, 0.5f, f); // already up
    ASSERT_EQ(f.pointer.size(), 3u);
    EXPECT_EQ(f.pointer[2].type, Type::Up);
    EXPECT_EQ(f.pointer[2].position, Vec2(25, 50));
}

} // namespace
} // namespace ls
