#include "screens/Level.h"

#include "play/StaticVariables.h"
#include "screens/LevelSelectionHandler.h"

#include <ls/Log.h>
#include <ls/SceneObject.h>
#include <ls/UI.h>

#include <charconv>

namespace ls {

namespace {

std::vector<std::string> split(const std::string& s, char sep) {
    std::vector<std::string> out;
    size_t from = 0;
    for (;;) {
        const size_t at = s.find(sep, from);
        out.push_back(s.substr(from, at == std::string::npos ? std::string::npos : at - from));
        if (at == std::string::npos) return out;
        from = at + 1;
    }
}

} // namespace

void Level::start() {
    SceneObject& self = object();
    SceneObject* label = self.child(3);
    levelTxt = label ? label->getComponent<Text>() : nullptr;

    levelStr = self.name();
    strArr = split(levelStr, '_');
    if (strArr.size() < 2) {
        logError("Level: button \"" + levelStr + "\" has no number after \"_\"");
    } else {
        if (Text* t = levelTxt.get()) t->text = strArr[1];
        const std::string& n = strArr[1];
        int value = 0;
        const auto [end, ec] = std::from_chars(n.data(), n.data() + n.size(), value);
        if (ec != std::errc() || end != n.data() + n.size()) logError("Level: \"" + n + "\" is not a level number");
        else levelNumber = value;
    }

    const int current = StaticVariables::currentLevel;
    // The pictures of the level-selection screen; their usual names without one.
    const LevelSelectionHandler* sel = LevelSelectionHandler::instance.get();
    const std::string yellowStar = sel ? sel->yellowStar : "yellowStar", greyStar = sel ? sel->greyStar : "greyStar";
    const std::string levelOn = sel ? sel->levelOn : "levelOn", levelOff = sel ? sel->levelOff : "levelOff";
    stars.clear();
    for (size_t i = 0; i < 3; ++i) {
        SceneObject* ch = self.child(i);
        Image* img = ch ? ch->getComponent<Image>() : nullptr;
        stars.push_back(img);
        if (img) img->sprite = levelNumber < current ? yellowStar : greyStar;
    }
    if (Image* img = self.getComponent<Image>()) img->sprite = levelNumber <= current ? levelOn : levelOff;
}

} // namespace ls
