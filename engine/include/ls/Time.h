#pragma once
// The engine clock. deltaTime = min(unscaled frame time, maximumDeltaTime) * timeScale.
#include <cstdint>

namespace ls {

struct Time {
    double time = 0;              // game seconds since start
    double unscaledTime = 0;      // capped frame times, unscaled
    double realTime = 0;          // real seconds since start (virtual when headless)
    float deltaTime = 0;          // game seconds of this frame
    float unscaledDeltaTime = 0;  // capped, unscaled seconds of this frame
    float realDeltaTime = 0;      // uncapped real seconds of this frame
    float fixedDeltaTime = 0.02f; // game seconds per physics step
    float maximumDeltaTime = 1.0f / 3.0f;
    int maxPhysicsStepsPerFrame = 20;
    int64_t frameCount = 0;
    double fixedTime = 0; // game time of the last physics step
    bool inFixedStep = false;

    float timeScale() const { return timeScale_; }
    // Clamped to [0, 100].
    void setTimeScale(float s) { timeScale_ = s < 0 ? 0 : (s > 100 ? 100 : s); }

private:
    float timeScale_ = 1;
};

} // namespace ls
