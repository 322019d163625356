#pragma once
// The menu's live backdrop: sweeps the camera it sits on slowly to and fro round a point of
// the scenery, always looking at it, so the environment behind the menu's buttons is alive.
#include <ls/Component.h>
#include <ls/Math.h>

namespace ls {

class MenuBackdrop : public Component {
public:
    Vec3 focus{0, 1, 12}; // the point the camera keeps in the middle of the picture
    float distance = 14;  // metres from the focus along the ground
    float height = 1.8f;  // of the camera above the ground
    float swing = 14;     // degrees to either side of straight on
    float period = 48;    // seconds for a sweep there and back

    void start() override;
    void update() override;

    // The camera's place after `seconds` of sweeping.
    Vec3 placeAt(double seconds) const;

private:
    void place();
    double seconds_ = 0;
};

} // namespace ls
