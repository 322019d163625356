#pragma once
// A drone that flies in at level start, hovers up and down, and backs away (at most twice)
// when shots score.
#include <ls/Component.h>

namespace ls {

class Drone : public Component {
public:
    float initPos = 0; // local z reached on arrival
    int _posIndex = 0; // retreats so far
    float _pos = 0;    // z of the current retreat

    void start() override;
    // The hover: local y to 5.5 and back, forever.
    void PingPong();
    // Backs away 7 units along z on real time, then hovers again.
    void MovePos();
};

} // namespace ls
