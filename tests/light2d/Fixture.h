#pragma once
// A headless engine with the 2D light registered, scenes from inline JSON, and every beam
// notification recorded in order.
#include "light2d/Light2DComponents.h"
#include "light2d/Light2DEmitter.h"

#include <ls/Content.h>
#include <ls/Engine.h>
#include <ls/EngineComponents.h>
#include <ls/SceneObject.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace light2dtest {

struct BeamEvent {
    std::string kind;   // "enter", "stay", "exit"
    std::string object; // name of the object hit
    const ls::Light2DEmitter* emitter = nullptr;
    bool operator==(const BeamEvent& o) const { return kind == o.kind && object == o.object && emitter == o.emitter; }
};

inline std::ostream& operator<<(std::ostream& os, const BeamEvent& e) { return os << e.kind << " " << e.object; }

class Light2DFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ls::registerEngineComponents();
        ls::registerLight2DComponents();
        auto record = [this](const char* kind) {
            return [this, kind](ls::SceneObject& hit, ls::Light2DEmitter& emitter) { events.push_back({kind, hit.name(), &emitter}); };
        };
        handlers_[0] = ls::Light2DEmitter::OnBeamEnter.add(record("enter"));
        handlers_[1] = ls::Light2DEmitter::OnBeamStay.add(record("stay"));
        handlers_[2] = ls::Light2DEmitter::OnBeamExit.add(record("exit"));
    }
    void TearDown() override {
        ls::Light2DEmitter::OnBeamEnter.remove(handlers_[0]);
        ls::Light2DEmitter::OnBeamStay.remove(handlers_[1]);
        ls::Light2DEmitter::OnBeamExit.remove(handlers_[2]);
    }

    void build(const std::string& json) { ls::buildScene(e, ls::parseJson(json, "inline.json"), "inline.json"); }
    ls::SceneObject* obj(const std::string& path) {
        ls::SceneObject* o = e.find(path);
        EXPECT_NE(o, nullptr) << path;
        return o;
    }
    ls::Light2DEmitter& emitter(const std::string& path) { return *obj(path)->getComponent<ls::Light2DEmitter>(); }
    void frame() { e.frame(1.0 / 60); }
    // The events recorded since the last call.
    std::vector<BeamEvent> takeEvents() {
        std::vector<BeamEvent> out;
        out.swap(events);
        return out;
    }

    ls::Engine e;
    std::vector<BeamEvent> events;

private:
    ls::Light2DEvent::HandlerId handlers_[3] = {};
};

} // namespace light2dtest
