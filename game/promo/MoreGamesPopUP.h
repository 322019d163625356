#pragma once
// The more-games popup: two downloaded pictures of our other games, each a button to the
// address the configuration gives it.
#include <ls/Component.h>
#include <ls/Math.h>

#include <string>

namespace ls {

class MoreGamesPopUP : public Component {
public:
    void awake() override;
    // Springs open from a flat line (x and y from 0) over 0.5 s.
    void onEnable() override;
    void onDisable() override;

    // "MoreGamesBtn1", "MoreGamesBtn2": open that game's address; "CloseBtn": close; other
    // names do nothing.
    void OnButtonClick(const std::string& BtnName);
    void CloseMoreGamesPopup();

private:
    Vec3 normalScale_{1};
};

} // namespace ls
