#pragma once
// A headless engine with the target components registered, scenes from inline JSON, and
// timelines checked in virtual time (1/60 s frames).
#include "models/Models.h"
#include "targets/TargetComponents.h"

#include <ls/Content.h>
#include <ls/Engine.h>
#include <ls/EngineComponents.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace targetstest {

struct Sample {
    double t; // virtual seconds since the first frame
    float expected;
};

class TargetsFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ls::registerEngineComponents();
        ls::registerTargetComponents();
        ls::registerModels();
    }

    void build(const std::string& json) { ls::buildScene(e, ls::parseJson(json, "inline.json"), "inline.json"); }
    ls::SceneObject* obj(const std::string& path) {
        ls::SceneObject* o = e.find(path);
        EXPECT_NE(o, nullptr) << path;
        return o;
    }

    // Runs 1/60 s frames until the real (virtual) clock reaches t.
    void runTo(double t) {
        while (e.time().realTime < t - 1e-6) e.frame(1.0 / 60);
    }

    // Runs through the samples in order and checks value() at each.
    void expectTimeline(const std::vector<Sample>& samples, const std::function<float()>& value, float tolerance, const std::string& what) {
        for (const Sample& s : samples) {
            runTo(s.t);
            EXPECT_NEAR(value(), s.expected, tolerance) << what << " at " << s.t << " s";
        }
    }

    ls::Engine e;
};

} // namespace targetstest
