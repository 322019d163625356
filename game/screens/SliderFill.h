#pragma once
// Shows a slider's value as the fill amount of an image (the bar graphic of the slider).
#include <ls/Component.h>
#include <ls/Ref.h>

namespace ls {

class Image;
class Slider;

class SliderFill : public Component {
public:
    Ref<Slider> slider; // the object's own slider when not set
    Ref<Image> fill;    // a filled image; its fill amount follows the value

    void awake() override;
    void lateUpdate() override;
    void apply();
};

} // namespace ls
