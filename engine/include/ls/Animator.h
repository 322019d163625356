#pragma once
// A minimal animator: named triggers play keyframed local motions of a model's parts, and
// reset puts every animated part back in the pose it had when the animator woke.
//
//   { "type": "Animator", "clips": [ { "trigger": "GunReady", "tracks": [
//       { "part": "./Slide", "keys": [ { "t": 0, "pos": [0, 0, 0] }, { "t": 0.2, "pos": [0, 0, -0.1] } ] } ] } ] }
#include <ls/Component.h>
#include <ls/Math.h>
#include <ls/TypeRegistry.h>

#include <string>
#include <vector>

namespace ls {

struct AnimKey {
    float t = 0; // seconds from the clip start
    bool hasPos = false, hasRot = false;
    Vec3 pos{0}; // local position of the part
    Vec3 rot{0}; // local Euler angles of the part, degrees
};

struct AnimTrack {
    Ref<SceneObject> part;
    std::vector<AnimKey> keys; // ascending t
};

struct AnimClip {
    std::string trigger;
    std::vector<AnimTrack> tracks;
    float length() const;
};

template <>
struct FieldCodec<AnimClip> {
    static void read(AnimClip& out, const Value& v, FieldContext& ctx);
    static Value write(const AnimClip& c);
};

class Animator : public Component {
public:
    std::vector<AnimClip> clips;
    bool realTime = false; // advance on real time instead of game time

    // Plays the clip of that trigger from its start (an unknown trigger does nothing).
    void SetTrigger(const std::string& trigger);
    // Stops the clip and puts every animated part back in its default pose.
    void ResetToDefault();
    // The trigger of the clip playing, empty when none.
    const std::string& playing() const { return playing_; }
    float clipTime() const { return time_; }

    void awake() override;
    void update() override;

private:
    void sample(const AnimClip& clip, float t);
    struct Default {
        Ref<SceneObject> part;
        Vec3 pos;
        Quat rot;
    };
    std::vector<Default> defaults_;
    std::string playing_;
    int clip_ = -1;
    float time_ = 0;
};

void registerAnimatorComponent();

} // namespace ls
