#pragma once
// Toasts kept in memory: each stays on screen for durationSeconds of real time, and every
// show() is written to the trace ("toast" with "text").
#include <ls/services/Toasts.h>

namespace ls {

class HeadlessToasts : public Toasts {
public:
    static constexpr double kDefaultDurationSeconds = 3.5;

    explicit HeadlessToasts(double durationSeconds = kDefaultDurationSeconds);
    void show(const std::string& text) override;
    void update(double realDeltaSeconds) override;
    std::vector<std::string> active() const override;
    double durationSeconds() const { return duration_; }

private:
    struct Toast {
        std::string text;
        double age = 0;
    };
    double duration_;
    std::vector<Toast> toasts_; // oldest first
};

} // namespace ls
