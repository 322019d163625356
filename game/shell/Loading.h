#pragma once
// A timed loading bar: fills at a fixed speed while its panel is shown and opens its scene
// once full; the "Loading" line animates its dots meanwhile.
#include <ls/Component.h>
#include <ls/Ref.h>

#include <string>

namespace ls {

class Image;
class Text;

class Loading : public Component {
public:
    static inline Ref<Loading> instance;

    Ref<Image> loadingbar;
    Ref<Text> loadingText, loadingPercentage;
    bool loaded = false;
    std::string loadSceneName = "MainMenu";
    float loadingSpeed = 0.25f; // fill per second

    void awake() override;
    // The panel is shown.
    void onEnable() override;
    void update() override;

    void OpenIngameScene();
};

} // namespace ls
