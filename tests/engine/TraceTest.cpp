// The trace lines themselves: no key twice on a line, and screen elements traced by what the
// player sees at the end of a frame.
#include <ls/Engine.h>
#include <ls/EngineComponents.h>
#include <ls/Log.h>
#include <ls/SceneObject.h>
#include <ls/Trace.h>
#include <ls/UI.h>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

using namespace ls;

namespace {

TEST(TraceLine, LeavesOutAFieldNamedLikeTheLinesOwnKeys) {
    std::vector<std::string> errors;
    const LogSink previous = setLogSink([&](LogLevel l, const std::string& m) {
        if (l == LogLevel::Error) errors.push_back(m);
    });
    Trace tr;
    tr.setRecording(true);
    tr.event("hit").str("kind", "bottle").integer("t", 3).str("object", "/K");
    setLogSink(previous);
    ASSERT_EQ(tr.recorded().size(), 1u);
    const auto line = nlohmann::json::parse(tr.recorded()[0].toJson());
    EXPECT_EQ(line["kind"], "hit");
    EXPECT_EQ(line["object"], "/K");
    EXPECT_EQ(line.size(), 5u) << line.dump(); // kind, frame, t, rt, object
    EXPECT_EQ(errors.size(), 2u);
}

TEST(TraceScreenElements, ShownAndHiddenFollowWhatIsVisibleAtTheEndOfTheFrame) {
    registerEngineComponents();
    Engine e;
    trace().setRecording(true);
    trace().clearRecorded();
    SceneObject* canvas = e.createObject("Canvas");
    canvas->addComponent<RectTransform>();
    SceneObject* popup = e.createObject("Popup", canvas);
    popup->addComponent<RectTransform>();
    SceneObject* closed = e.createObject("Closed", canvas);
    closed->addComponent<RectTransform>();
    closed->setActive(false);
    SceneObject* inside = e.createObject("Inside", closed);
    inside->addComponent<RectTransform>();
    SceneObject* world = e.createObject("Rock"); // not a screen element
    e.frame(1.0 / 60);
    trace().clearRecorded();

    auto lines = [] {
        std::vector<std::string> out;
        for (const auto& ev : trace().recorded())
            if (ev.kind == "shown" || ev.kind == "hidden") out.push_back(ev.kind + " " + ev.str("object"));
        return out;
    };
    popup->setActive(false);
    popup->setActive(true); // undone within the frame
    inside->setActive(false);
    inside->setActive(true); // its parent is closed: nothing changes on screen
    world->setActive(false);
    e.frame(1.0 / 60);
    EXPECT_TRUE(lines().empty()) << lines().front();

    popup->setActive(false);
    closed->setActive(true);
    EXPECT_TRUE(lines().empty()) << "written at the end of the frame";
    e.frame(1.0 / 60);
    EXPECT_EQ(lines(), (std::vector<std::string>{"hidden /Canvas/Popup", "shown /Canvas/Closed"}));

    trace().setRecording(false);
    trace().clearRecorded();
}

} // namespace
