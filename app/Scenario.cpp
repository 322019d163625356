#include "Scenario.h"

#include <ls/Content.h>
#include <ls/Engine.h>
#include <ls/Log.h>
#include <ls/UI.h>
#include <ls/services/InstalledApps.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace ls {

namespace {

bool num(const Value& v, double& out) {
    if (!v.isNumber()) return false;
    out = v.asNumber();
    return true;
}

bool inRange(const Value& v, double lo, double hi, double& out) { return num(v, out) && out >= lo && out <= hi; }

bool isInt(const Value& v) {
    return v.isNumber() && v.asNumber() == std::floor(v.asNumber()) && v.asNumber() >= std::numeric_limits<int>::min() &&
           v.asNumber() <= std::numeric_limits<int>::max();
}

std::string numText(double s) { return Value(s).dump(); }

} // namespace

bool loadScenario(const std::string& path, Scenario& out, std::string& error) {
    Value doc;
    try {
        doc = loadJsonFile(path);
    } catch (const ContentError& e) {
        error = e.what();
        return false;
    }
    return readScenario(doc, path, out, error);
}

bool readScenario(const Value& doc, const std::string& path, Scenario& out, std::string& error) {
    out.file = path;
    auto fail = [&](const std::string& where, const std::string& why) {
        error = path + ": " + where + ": " + why;
        return false;
    };
    if (!doc.isObject()) return fail("$", "a scenario is a JSON object");
    for (const auto& [key, v] : doc.members()) {
        const std::string p = "$." + key;
        double d = 0;
        if (key == "scene") {
            if (!v.isString()) return fail(p, "expected a scene name");
            out.scene = v.asString();
        } else if (key == "seconds") {
            if (!inRange(v, 0, kMaxScenarioSeconds, d) || d <= 0)
                return fail(p, "expected seconds in (0, " + numText(kMaxScenarioSeconds) + "], got " + v.dump());
            out.seconds = d;
        } else if (key == "configUrl") {
            if (!v.isString()) return fail(p, "expected the configuration document's address");
            out.configUrl = v.asString();
        } else if (key == "online") {
            if (!v.isBool()) return fail(p, "expected true or false");
            out.online = v.asBool();
        } else if (key == "installedApps") {
            try {
                out.installedApps = installedAppsFrom(v, path, p);
            } catch (const ContentError& e) {
                error = e.what();
                return false;
            }
        } else if (key == "seed") {
            if (!inRange(v, 0, kMaxExactInteger, d) || d != std::floor(d))
                return fail(p, "expected an integer from 0 to 2^53, got " + v.dump());
            out.seed = static_cast<uint64_t>(d);
        } else if (key == "step") {
            if (!inRange(v, kMinScenarioStep, 1, d))
                return fail(p, "expected seconds per frame in [" + numText(kMinScenarioStep) + ", 1], got " + v.dump());
            out.step = d;
        } else if (key == "prefs") {
            if (!v.isObject()) return fail(p, "expected an object of key: value");
            for (const auto& [k, x] : v.members()) {
                bool ok = x.isString() || isInt(x);
                if (x.isArray()) {
                    ok = true;
                    for (const auto& i : x.items()) ok = ok && isInt(i);
                }
                if (!ok) return fail(p + "." + k, "expected a 32-bit integer, a string or an array of 32-bit integers");
            }
            out.prefs = v;
        } else if (key == "inputs") {
            if (!v.isArray()) return fail(p, "expected an array");
            for (size_t i = 0; i < v.items().size(); ++i) {
                const Value& s = v.items()[i];
                const std::string ip = p + "[" + std::to_string(i) + "]";
                if (!s.isObject()) return fail(ip, "expected an object");
                ScenarioStep st;
                const Value* at = s.find("at");
                const Value* type = s.find("type");
                if (!at || !inRange(*at, 0, kMaxScenarioSeconds, st.at))
                    return fail(ip + ".at", "expected seconds from 0 to " + numText(kMaxScenarioSeconds));
                if (!type || !type->isString())
                    return fail(ip + ".type", "expected down, move, up, tap, back, click, show, pause or resume");
                const std::string t = type->asString();
                if (t == "down") st.type = ScenarioStep::Type::Down;
                else if (t == "move") st.type = ScenarioStep::Type::Move;
                else if (t == "up") st.type = ScenarioStep::Type::Up;
                else if (t == "tap") st.type = ScenarioStep::Type::Tap;
                else if (t == "back") st.type = ScenarioStep::Type::Back;
                else if (t == "click") st.type = ScenarioStep::Type::Click;
                else if (t == "show") st.type = ScenarioStep::Type::Show;
                else if (t == "pause") st.type = ScenarioStep::Type::Pause;
                else if (t == "resume") st.type = ScenarioStep::Type::Resume;
                else return fail(ip + ".type", "unknown input \"" + t + "\"");
                if (st.type == ScenarioStep::Type::Click || st.type == ScenarioStep::Type::Show) {
                    const Value* o = s.find("object");
                    if (!o || !o->isString()) return fail(ip + ".object", "a " + t + " names an object path");
                    st.object = o->asString();
                } else if (st.type != ScenarioStep::Type::Back && st.type != ScenarioStep::Type::Pause &&
                           st.type != ScenarioStep::Type::Resume) {
                    const Value* x = s.find("x");
                    const Value* y = s.find("y");
                    double dx = 0, dy = 0;
                    if (!x || !y || !inRange(*x, -kMaxPointerPixels, kMaxPointerPixels, dx) ||
                        !inRange(*y, -kMaxPointerPixels, kMaxPointerPixels, dy))
                        return fail(ip, "a pointer input needs x and y in pixels, each from -" + numText(kMaxPointerPixels) + " to " +
                                            numText(kMaxPointerPixels));
                    st.position = Vec2(static_cast<float>(dx), static_cast<float>(dy));
                }
                out.inputs.push_back(st);
            }
            std::stable_sort(out.inputs.begin(), out.inputs.end(),
                             [](const ScenarioStep& a, const ScenarioStep& b) { return a.at < b.at; });
        } else if (key == "ads") {
            if (!v.isString() && !v.isObject()) return fail(p, "expected an ad profile name or an ad profile object");
            out.ads = v;
        } else if (key == "expect") {
            if (!v.isArray()) return fail(p, "expected an array");
            for (size_t i = 0; i < v.items().size(); ++i) {
                const Value& e = v.items()[i];
                const std::string ep = p + "[" + std::to_string(i) + "]";
                const Value* kind = e.isObject() ? e.find("kind") : nullptr;
                if (!kind || !kind->isString()) return fail(ep, "an expectation needs \"kind\"");
                ScenarioExpect x;
                x.kind = kind->asString();
                for (const auto& [k, fv] : e.members()) {
                    if (k == "kind") continue;
                    if (k == "atLeast") {
                        if (!isInt(fv) || fv.asNumber() < 0)
                            return fail(ep + ".atLeast", "expected a count from 0 to 2147483647, got " + fv.dump());
                        x.atLeast = static_cast<int>(fv.asNumber());
                        continue;
                    }
                    x.fields.set(k, fv);
                }
                out.expect.push_back(std::move(x));
            }
        } else {
            return fail(p, "unknown key \"" + key + "\"");
        }
    }
    return true;
}

ScenarioInputSource::ScenarioInputSource(Engine& engine, std::vector<ScenarioStep> steps) : engine_(engine), steps_(std::move(steps)) {}

void ScenarioInputSource::poll(InputFrame& frame) {
    const double now = engine_.time().realTime;
    while (next_ < steps_.size() && steps_[next_].at <= now + 1e-9) {
        const ScenarioStep& s = steps_[next_++];
        switch (s.type) {
        case ScenarioStep::Type::Down: frame.pointer.push_back({PointerEvent::Type::Down, s.position}); break;
        case ScenarioStep::Type::Move: frame.pointer.push_back({PointerEvent::Type::Move, s.position}); break;
        case ScenarioStep::Type::Up: frame.pointer.push_back({PointerEvent::Type::Up, s.position}); break;
        case ScenarioStep::Type::Tap:
            frame.pointer.push_back({PointerEvent::Type::Down, s.position});
            frame.pointer.push_back({PointerEvent::Type::Up, s.position});
            break;
        case ScenarioStep::Type::Back: frame.backKey = true; break;
        // The window losing or regaining focus, as the desktop reports going to the background.
        case ScenarioStep::Type::Pause: frame.focus = false; break;
        case ScenarioStep::Type::Resume: frame.focus = true; break;
        case ScenarioStep::Type::Show: {
            // A test hook: activates a hidden object (the in-game test panel) in the running scene.
            if (SceneObject* o = engine_.find(s.object)) o->setActive(true);
            else {
                logError("scenario: cannot show " + s.object + " (no such object)");
                trace().event("scenario_error").str("object", s.object);
            }
            break;
        }
        case ScenarioStep::Type::Click: {
            // A real tap at the centre of the object's rectangle.
            SceneObject* o = engine_.find(s.object);
            RectTransform* rt = o ? o->getComponent<RectTransform>() : nullptr;
            if (!rt || !o->activeInHierarchy()) {
                logError("scenario: cannot click " + s.object + (o ? " (not an active UI element)" : " (no such object)"));
                trace().event("scenario_error").str("object", s.object);
                break;
            }
            const Vec4 r = rt->canvasRect();
            const float scale = engine_.ui().scale();
            const Vec2 c((r.x + r.z * 0.5f) * scale, (r.y + r.w * 0.5f) * scale);
            frame.pointer.push_back({PointerEvent::Type::Down, c});
            frame.pointer.push_back({PointerEvent::Type::Up, c});
            break;
        }
        }
    }
}

// The first field with this key decides, and a missing field is no match. Types must agree, so a
// wanted "1" does not match the number 1. Numbers may differ by just under 1e-6 to allow for
// rounding.
static bool fieldMatches(const TraceEvent& ev, const std::string& key, const Value& want) {
    for (const auto& f : ev.fields) {
        if (f.key != key) continue;
        if (want.isString()) {
            auto* s = std::get_if<std::string>(&f.value);
            return s && *s == want.asString();
        }
        if (want.isBool()) {
            auto* b = std::get_if<bool>(&f.value);
            return b && *b == want.asBool();
        }
        if (want.isNumber()) return std::fabs(ev.num(key) - want.asNumber()) < 1e-6;
        return false;
    }
    return false;
}

// An expectation without fields counts each event of its kind. Order and time are not compared,
// and one event can count for several expectations. With atLeast 0 an expectation is met by any
// run.
std::vector<std::string> checkExpectations(const std::vector<ScenarioExpect>& expect, const std::vector<TraceEvent>& events) {
    std::vector<std::string> unmet;
    for (const auto& x : expect) {
        int n = 0;
        for (const auto& ev : events) {
            if (ev.kind != x.kind) continue;
            bool ok = true;
            for (const auto& [k, v] : x.fields.members()) ok = ok && fieldMatches(ev, k, v);
            if (ok) ++n;
        }
        if (n < x.atLeast) {
            Value d = x.fields;
            unmet.push_back("expected " + std::to_string(x.atLeast) + "x " + x.kind + " " + d.dump() + ", saw " + std::to_string(n));
        }
    }
    return unmet;
}

} // namespace ls
