#pragma once
// A level button of the level-selection screen. Its number comes from its own name
// ("Level_12" is level 12); it shows itself unlocked up to "currentLevel" and gives every level
// below "currentLevel" three yellow stars.
#include <ls/Component.h>
#include <ls/Ref.h>

#include <string>
#include <vector>

namespace ls {

class Text;
class Image;

class Level : public Component {
public:
    Ref<Text> levelTxt;              // the number label, on child 3
    std::vector<Ref<Image>> stars;   // children 0, 1 and 2
    std::string levelStr;            // the button object's name
    std::vector<std::string> strArr; // that name split at "_"
    int levelNumber = 0;

    void start() override;
};

} // namespace ls
