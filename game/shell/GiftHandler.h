#pragma once
// The free-gift panel, one of the ad mediator's overlay panels: four gift tasks (like the social
// page, share, subscribe to the video channel, watch a video), each button labelled with the
// coins it pays. A social task is done for good once pressed: its flag ("true") is stored, its
// coins are credited that first time, and its button stops taking presses with its done mark
// (the button's first child) shown. The video pays through the reward dispatch while the
// panel's pending-reward flag is set. The panel also slides its gift sheet in, closes itself and
// offers the game's share intent. Every button calls Gifts with its own name.
#include "play/SceneFlags.h"

#include <ls/Component.h>
#include <ls/Ref.h>

#include <string>

namespace ls {

class SceneObject;
class Text;

class GiftHandler : public Component, public GiftHandlerFlags {
public:
    static inline Ref<GiftHandler> _instance;

    Ref<SceneObject> popup;                    // the gift sheet that slides in
    Ref<SceneObject> fbLike, share, Subscribe; // the social tasks' buttons; first child: done mark
    int fbLikeCoins = 1000, fbShareCoins = 1000, subscribeCoins = 1000;
    Ref<Text> likeText, shareText, subscribeText, videoText;
    // The pages the like and subscribe tasks open (through the URL opener's allow-list).
    std::string socialPageLink, videoChannelLink;

    void start() override;

    // Runs the task of that name: "Like", "Share", "Subscribe", "ShareMenu", "WatchVideo",
    // "FreeGiftBtn", "CloseBtn"; any other name does nothing.
    void Gifts(const std::string& name);
    // Disables the buttons of the done social tasks and shows their done marks.
    void CheckClicks();
    // Slides the gift sheet in: 0.3 s, linear, to local y 0.
    void OpenGiftPopUp();
    // Credits `adcoins` to the player's coins.
    void AdCoins(int adcoins);
    // The reward dispatch's call for the panel's video: videoRewardCoins coins.
    void VideoSuccessEvent();
    // Clears the pending-reward flag (1 s of game time after the video was asked for).
    void IsFreeCoins();

private:
    // Stores "true" under `key`; true when the task was not done before.
    bool markDone(const std::string& key);
};

} // namespace ls
