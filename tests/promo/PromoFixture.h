#pragma once
// The real game from its first scene (the mediator with its panels from the content), the
// privacy notice already accepted unless a test says otherwise, and helpers to open a panel,
// read what it shows and list the addresses and analytics events a tap sent.
#include "promo/CorvaneXMLReader.h"
#include "promo/InternalAdHandler.h"

#include "ads/AdsFixture.h"

#include <ls/SceneObject.h>
#include <ls/UI.h>

#include <string>
#include <vector>

namespace promotest {

using adstest::Names;

inline const std::string kPanels = "/AdScript/Canvas/";

class PromoTest : public adstest::AdsTest {
protected:
    // The game with the privacy notice accepted on an earlier run.
    void startAccepted() {
        prefs().setInt("firstTime", 1);
        startGame();
    }
    ls::SceneObject& panel(const std::string& name) { return must(kPanels + name); }
    // Shows a panel as the mediator does (hidden first when it is open) and runs one frame.
    void reopen(const std::string& name) {
        ls::SceneObject& p = panel(name);
        p.setActive(false);
        p.setActive(true);
        frame();
    }
    // Every address handed to the opener, allowed or not, in order.
    Names urls() const {
        Names out;
        for (const auto& e : events("url_open")) out.push_back(e.str("url"));
        return out;
    }
    // "complete My_InternalAdClicked3", "complete GameOverAdClicked : InGame", ...
    Names analyticsFull() const {
        Names out;
        for (const auto& e : events("analytics")) {
            std::string s = e.str("status") + " " + e.str("part1");
            if (e.has("part2")) s += " " + e.str("part2");
            out.push_back(s);
        }
        return out;
    }
    // Forgets what the trace recorded so far.
    void clearTrace() { ls::trace().clearRecorded(); }
    float alpha(const std::string& path) {
        ls::Image* i = must(path).getComponent<ls::Image>();
        return i ? i->color.a : -1;
    }
    float scaleX(const std::string& path) { return must(path).localScale().x; }
};

} // namespace promotest
