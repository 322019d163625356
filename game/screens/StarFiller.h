#pragma once
// The star progress bar of play: a slider climbing half a point per frame towards the score,
// three markers placed at the star thresholds, and each star lit once the bar passes it.
#include <ls/Component.h>
#include <ls/Ref.h>

#include <string>
#include <vector>

namespace ls {

class SceneObject;
class Slider;
class Image;
class RectTransform;

class StarFiller : public Component {
public:
    static inline Ref<StarFiller> instance;

    Ref<Slider> starFiller;
    Ref<RectTransform> star_1, star_2, star_3; // the markers' rects
    int starXMax = 155;
    Ref<SceneObject> fillImg;
    std::vector<Ref<Image>> stars;
    std::vector<std::string> rewardStarsSprite;
    std::vector<Ref<SceneObject>> starCollectedEffect;
    float temp_1 = 0, temp_2 = 0, temp_3 = 0;

    void awake() override;
    void start() override;
    // After all other per-frame work.
    void lateUpdate() override;

    void SetStarsPos();
    void StarFillerSlider();

private:
    void lightStar(size_t n);
};

} // namespace ls
