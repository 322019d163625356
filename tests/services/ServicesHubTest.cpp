/*
 * Checks the hub that hands out services: a replacement put into a slot takes effect at once, and
 * an emptied slot yields a working headless service. The trace tells them apart, because the
 * counting double records nothing there while the headless services do.
 */
#include "ServicesFixture.h"

#include <ls/services/HeadlessToasts.h>

namespace ls {
namespace {

class CountingToasts : public Toasts {
public:
    // The counter belongs to the test, so it can still be read after the hub has destroyed this
    // object.
    explicit CountingToasts(int* shown) : shown_(shown) {}
    void show(const std::string&) override { ++*shown_; }
    void update(double) override {}
    std::vector<std::string> active() const override { return {}; }

private:
    int* shown_;
};

TEST_F(ServicesTest, HubHandsOutWhatIsInstalled) {
    Toasts* first = &services().toasts();
    EXPECT_EQ(&services().toasts(), first);
    EXPECT_NE(dynamic_cast<HeadlessToasts*>(first), nullptr);

    int shown = 0;
    services().toastsImpl = std::make_unique<CountingToasts>(&shown);
    services().toasts().show("x");
    EXPECT_EQ(shown, 1);
    EXPECT_TRUE(trace().ofKind("toast").empty());

    // An emptied slot falls back to the headless service instead of crashing.
    services().toastsImpl.reset();
    services().vibratorImpl.reset();
    services().analyticsImpl.reset();
    services().urlOpenerImpl.reset();
    services().toasts().show("y");
    services().vibrator().vibrate(10);
    services().analytics().progression(ProgressionStatus::Start, "l");
    EXPECT_TRUE(services().urlOpener().open("https://example.com"));
    // One event, from "y": the earlier "x" went to the double and left no trace.
    EXPECT_EQ(trace().ofKind("toast").size(), 1u);
    EXPECT_EQ(trace().ofKind("vibrate").size(), 1u);
    EXPECT_EQ(trace().ofKind("analytics").size(), 1u);
    EXPECT_EQ(trace().ofKind("url_open").size(), 1u);

    // Reset puts fresh headless ones back: nothing left on screen from before.
    services().toasts().show("z");
    // "z" is still showing here, so an empty list afterwards means the old instance was replaced.
    resetServicesHeadless();
    EXPECT_TRUE(services().toasts().active().empty());
}

} // namespace
} // namespace ls
