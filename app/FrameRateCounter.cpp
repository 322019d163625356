#include "FrameRateCounter.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace ls {

void FrameRateCounter::add(double interval) {
    if (!(interval > 0)) return;
    intervals_.push_back(interval);
    span_ += interval;
    // Keep what fits in one second (the newest always stays).
    while (intervals_.size() > 1 && span_ - intervals_.front() >= 1.0) {
        span_ -= intervals_.front();
        intervals_.pop_front();
    }
}

double FrameRateCounter::fps() const { return span_ > 0 ? static_cast<double>(intervals_.size()) / span_ : 0; }

double FrameRateCounter::worst() const { return intervals_.empty() ? 0 : *std::max_element(intervals_.begin(), intervals_.end()); }

std::string FrameRateCounter::label() const {
    if (intervals_.empty()) return {};
    char text[64];
    std::snprintf(text, sizeof text, "%.0f fps  worst %.1f ms", std::round(fps()), worst() * 1000);
    return text;
}

void FrameRateCounter::addLabel(FrameDrawList& frame) const {
    const std::string text = label();
    if (text.empty()) return;
    const float scale = frame.uiScale > 0 ? frame.uiScale : 1.0f;
    const float top = static_cast<float>(frame.height) / scale;
    constexpr float kW = 176, kH = 20, kMargin = 3; // clear of the game's own top-corner panels
    UiDrawItem box;
    box.x = kMargin;
    box.y = top - kMargin - kH;
    box.w = kW;
    box.h = kH;
    box.color = {0, 0, 0, 0.55f};
    UiDrawItem t = box;
    t.kind = UiDrawItem::Kind::Text;
    t.color = {1, 1, 1, 1};
    t.text = text;
    t.fontSize = 14;
    t.align = TextAlign::Center;
    frame.ui.push_back(box);
    frame.ui.push_back(t);
}

} // namespace ls
