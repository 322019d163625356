#pragma once
// The house ad: a picture of one of our other games with a line of text, a background that
// fades in and a close button that comes after 2 s. Each time the panel opens it picks the
// picture: in document mode (the configuration's InternalAdsShowFromXML not 0) by the
// configuration's house-ad order list, otherwise at random without repeating a picture until
// every one has been shown. A tap on the picture opens that game's store page.
#include <ls/Component.h>
#include <ls/Math.h>
#include <ls/Ref.h>
#include <ls/Tween.h>

#include <string>
#include <vector>

namespace ls {

class Image;
class Text;
class SceneObject;

class InternalAdHandler : public Component {
public:
    static inline Ref<InternalAdHandler> instance;
    // Random mode: the picture on show; document mode: the rotating fallback. Per process.
    static inline int internalAdIndex = 0;

    int currentGameIndex = -1;                   // this game's own picture, skipped; -1: none
    Ref<Image> internalAd;                       // shows the chosen picture
    std::vector<std::string> internalAdSprites;  // one picture per promoted game (N of them)
    Ref<Text> motivationalText;                  // shows the chosen line
    std::vector<std::string> motivationsTextStr; // one line per picture
    Ref<SceneObject> closeBtn;
    Ref<SceneObject> bg;            // the background image that fades in
    std::vector<int> showIndexList; // random mode: shown since the list was cleared
    int currentXmlIndex = 0;        // document mode: the picture on show
    // The store packages of the 16 picture slots (AdClick opens slot i's page).
    std::vector<std::string> slotPackages;

    void awake() override;
    void onEnable() override;
    void onDisable() override;

    // Picks the picture and the line for this showing.
    void ChoosePicture();
    // Opens the store page of the game on show; the panel stays open.
    void AdClick();
    void CloseAd();

    // The picture on show: currentXmlIndex in document mode, internalAdIndex in random mode.
    int shownIndex() const;

private:
    bool documentMode() const;
    void chooseAtRandom(int n);
    void chooseByDocument(int n);
    bool validIndex(int i) const;
    void show(int i);

    Vec3 normalScale_{1}, closeBtnScale_{1};
    TweenId bgFade_ = 0;
};

} // namespace ls
