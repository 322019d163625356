#pragma once
// The ad set-up screen's buttons for single mediator operations; the status line is the
// mediator's debugTxt.
#include <ls/Component.h>

namespace ls {

class AdsetupMenu : public Component {
public:
    void RequestAdmobInterstial();
    void ShowAdmobInterstial();
    void ShowLumoAd();
    void ShowLumoRewardedAd();
    void InitializeIronSourceIds();
    void ValidateIronSourceAd();
    void LoadIronSource();
    void ShowIronSource();
    void ShowIronSourceRewardedVideo();
};

} // namespace ls
