#include <ls/Animator.h>
#include <ls/Engine.h>
#include <ls/Log.h>

#include <algorithm>

namespace ls {

// Looks only at the last key of each track, which relies on the time order that read enforces. A
// clip without keys has length 0 and ends on its first update.
float AnimClip::length() const {
    float l = 0;
    for (const auto& tr : tracks)
        if (!tr.keys.empty()) l = std::max(l, tr.keys.back().t);
    return l;
}

void FieldCodec<AnimClip>::read(AnimClip& out, const Value& v, FieldContext& ctx) {
    if (!v.isObject()) throw FieldError("expected {\"trigger\", \"tracks\"}");
    const Value* trig = v.find("trigger");
    const Value* tracks = v.find("tracks");
    if (!trig || !trig->isString()) throw FieldError("a clip needs a \"trigger\" name");
    if (!tracks || !tracks->isArray()) throw FieldError("a clip needs \"tracks\"");
    // Built in a local and moved to out at the end, so a FieldError thrown midway leaves the
    // previous clip intact.
    AnimClip c;
    c.trigger = trig->asString();
    for (size_t i = 0; i < tracks->items().size(); ++i) {
        const Value& t = tracks->items()[i];
        const std::string at = "tracks[" + std::to_string(i) + "]";
        const Value* part = t.isObject() ? t.find("part") : nullptr;
        const Value* keys = t.isObject() ? t.find("keys") : nullptr;
        if (!part || !keys || !keys->isArray()) throw FieldError(at + ": a track needs \"part\" and \"keys\"");
        AnimTrack track;
        track.part = resolveObjectRef(*part, ctx);
        float last = -1;
        for (size_t k = 0; k < keys->items().size(); ++k) {
            const Value& kv = keys->items()[k];
            const std::string kat = at + ".keys[" + std::to_string(k) + "]";
            const Value* time = kv.isObject() ? kv.find("t") : nullptr;
            if (!time || !time->isNumber()) throw FieldError(kat + ": a key needs \"t\"");
            AnimKey key;
            key.t = static_cast<float>(time->asNumber());
            // Equal times pass. Two keys at the same t make a jump, since sample moves on to the
            // later one.
            if (key.t < last) throw FieldError(kat + ": keys must be in time order");
            last = key.t;
            if (const Value* p = kv.find("pos")) {
                readFloats(*p, &key.pos.x, 3, "[x, y, z]");
                key.hasPos = true;
            }
            if (const Value* r = kv.find("rot")) {
                readFloats(*r, &key.rot.x, 3, "[x, y, z]");
                key.hasRot = true;
            }
            track.keys.push_back(key);
        }
        c.tracks.push_back(std::move(track));
    }
    out = std::move(c);
}

// A summary for reading back: it has the length but no tracks, so read would reject it.
Value FieldCodec<AnimClip>::write(const AnimClip& c) {
    Value v = Value::object();
    v.set("trigger", c.trigger);
    v.set("length", c.length());
    return v;
}

void Animator::awake() {
    defaults_.clear();
    for (const auto& clip : clips)
        for (const auto& tr : clip.tracks) {
            SceneObject* p = tr.part.get();
            if (!p) continue;
            bool known = false;
            // A part used by several tracks or clips is recorded once, with the pose it has now.
            for (const auto& d : defaults_) known = known || d.part.get() == p;
            if (!known) defaults_.push_back({p, p->localPosition(), p->localRotation()});
        }
}

// The first clip with a matching name wins, and triggering it again restarts it. An unknown name
// leaves the current clip running.
void Animator::SetTrigger(const std::string& trigger) {
    for (size_t i = 0; i < clips.size(); ++i)
        if (clips[i].trigger == trigger) {
            clip_ = static_cast<int>(i);
            playing_ = trigger;
            time_ = 0;
            // Applies the first pose at once instead of leaving the old one until the next update.
            if (isActiveAndEnabled()) sample(clips[i], 0);
            return;
        }
}

void Animator::ResetToDefault() {
    // Stops the clip first; otherwise the next update would overwrite the restored pose.
    clip_ = -1;
    playing_.clear();
    time_ = 0;
    for (const auto& d : defaults_)
        if (SceneObject* p = d.part.get()) {
            p->setLocalPosition(d.pos);
            p->setLocalRotation(d.rot);
        }
}

void Animator::update() {
    if (clip_ < 0 || clip_ >= static_cast<int>(clips.size())) return;
    time_ += realTime ? engine().time().unscaledDeltaTime : engine().time().deltaTime;
    const AnimClip& c = clips[static_cast<size_t>(clip_)];
    sample(c, time_);
    if (time_ >= c.length()) {
        clip_ = -1; // holds the last pose, like a clip that does not loop
        playing_.clear();
    }
}

void Animator::sample(const AnimClip& clip, float t) {
    for (const auto& tr : clip.tracks) {
        SceneObject* p = tr.part.get();
        if (!p || tr.keys.empty()) continue;
        // The last key at or before t and the next one.
        size_t i = 0;
        while (i + 1 < tr.keys.size() && tr.keys[i + 1].t <= t) ++i;
        const AnimKey& a = tr.keys[i];
        const AnimKey& b = i + 1 < tr.keys.size() ? tr.keys[i + 1] : a;
        const float span = b.t - a.t;
        // With keys at 1 and 3, t = 1.5 gives 0.25. Before the first key the clamp gives 0; after
        // the last key b is a, the span is 0 and the division is skipped.
        const float f = span > 0 ? std::clamp((t - a.t) / span, 0.0f, 1.0f) : 1.0f;
        // Blends only if both keys carry a position. If just the earlier one does, it is held; if
        // just the later one does, the part stays where it is until that key is reached.
        if (a.hasPos && b.hasPos) p->setLocalPosition(a.pos + (b.pos - a.pos) * f);
        else if (a.hasPos) p->setLocalPosition(a.pos);
        if (a.hasRot && b.hasRot) p->setLocalRotation(glm::slerp(eulerToQuat(a.rot), eulerToQuat(b.rot), f));
        else if (a.hasRot) p->setLocalEulerAngles(a.rot);
    }
}

void registerAnimatorComponent() {
    registry()
        .add<Animator>("Animator")
        .field("clips", &Animator::clips)
        .field("realTime", &Animator::realTime)
        .op("SetTrigger", &Animator::SetTrigger)
        .op("ResetToDefault", &Animator::ResetToDefault);
}

} // namespace ls
