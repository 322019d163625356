#pragma once
// The reward dispatch: when a network reports a rewarded video watched, every screen whose
// pending-reward flag is still set gets its success operation, in a fixed order (complete
// page's free coins, shop's free coins, fail page's skip, extra bullets, pause page's skip).
// Flags are tested independently: two set at once pay twice. The dispatch clears no flag.
// It sits on the mediator's object, so it is there whenever a success can arrive.
#include <ls/Component.h>
#include <ls/Ref.h>

#include <string>

namespace ls {

class RewardSuccessEvents : public Component {
public:
    static inline Ref<RewardSuccessEvents> instance;

    void awake() override;
    void Video_SuccessEvent();
    // What the flags set now would pay ("100 Coins", "a skipped level", ...), joined by " and ".
    static std::string pendingRewards();
};

} // namespace ls
