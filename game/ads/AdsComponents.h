#pragma once
namespace ls {
// Registers the ad mediator, the reward dispatch and the ad test screens.
void registerAdsComponents();
} // namespace ls
