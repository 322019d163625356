#pragma once
// The start-up loading page: the publisher's logo, an animated "Loading" line and a spinner.
#include <ls/Component.h>
#include <ls/Ref.h>

#include <string>

namespace ls {

class Image;
class Text;
class SceneObject;

class LoadingPageA : public Component {
public:
    std::string corvanegameLogoSprite, tessalygamesLogoSprite;
    Ref<Image> logo;
    Ref<SceneObject> crossFadeImg;
    Ref<Text> LoadingText;
    Ref<SceneObject> rotator;
    float intervalTime = 0.2f;

    void start() override;
    void update() override;

    // Shows the logo of publisher account 0 or 1; other values leave the page as it is.
    void ShowAccount(int account);
    void LoadingAnim();
};

} // namespace ls
