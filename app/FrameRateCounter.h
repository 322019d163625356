#pragma once
// The frame-rate counter: frames per second and the longest frame interval over the last
// second of buffer swaps, and the corner label that shows them.
#include <ls/RenderTypes.h>

#include <deque>
#include <string>

namespace ls {

class FrameRateCounter {
public:
    // A swap `interval` seconds after the previous one.
    void add(double interval);
    // Frames in the last second (of the intervals added), and the longest of them in seconds.
    double fps() const;
    double worst() const;
    // "60 fps  worst 17.4 ms"; empty before the first interval.
    std::string label() const;
    // The label in the top-left corner of a frame's UI (canvas pixels), drawn over everything.
    void addLabel(FrameDrawList& frame) const;

    bool shown = false;

private:
    std::deque<double> intervals_; // the last second's, oldest first
    double span_ = 0;              // their sum
};

} // namespace ls
