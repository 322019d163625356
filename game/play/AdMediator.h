#pragma once
// The game's one way to the ad mediator. The mediator is a component of its own (kept across
// scenes) that implements AdMediator and registers itself while it lives:
//
//   class AdScript : public Component, public AdMediator {
//       void awake() override { ads::registerMediator(*this, *this); }
//       ...
//   };
//
// Every screen calls the free functions in ls::ads. While no mediator is registered (a scene
// opened directly, or the mediator not built into the game) each call is skipped, and the first
// skipped call of the process logs that there is no mediator. Toasts always go straight to the
// platform's toast service.
#include <optional>
#include <string>

namespace ls {

class Component;
class Image;

// The pages every screen reports to the mediator's page action.
enum class myPage : int { menu, upgrade, levelSelection, inGame, levelComplete, levelFail, PrelevelFail };

// The UI images of the mediator's panels that the configuration reader puts downloaded pictures
// into: the menu ad, the exit page and the two buttons of the more-games popup.
enum class AdPictureHolder : int { MenuAdImage, ExitAdImage, MoreGamesImg1, MoreGamesImg2 };

class AdMediator {
public:
    virtual ~AdMediator() = default;

    // The page action: what a page decides about the banner, interstitials, prompts and
    // progression events. `level` is the level number the page reports.
    virtual void RunActions(myPage page, int level) = 0;
    // Asks for a rewarded video; the reward goes to the pending-reward flags still set.
    virtual void ShowRewardedVideo() = 0;
    virtual void HideBannerAd() = 0;
    // The publisher account (0 or 1).
    virtual int account() const = 0;

    // Start-up hand-over from the configuration reader.
    // True while the device reports the network reachable.
    virtual bool InternetRechability() const = 0;
    // Opens the menu scene.
    virtual void OpenMenuScene() = 0;
    // Opens the menu once the menu-ad picture has arrived (or after a wait) and shows the menu ad.
    virtual void CheckMenuAd() = 0;
    virtual void ShowRatePopup() = 0;
    virtual void ShowSharePopup() = 0;
    // The configuration's "adDelay": the mediator's AdtoAdDelay, seconds between interstitials.
    virtual void setAdtoAdDelay(int seconds) = 0;
    // The panel image that shows a downloaded picture, or null when the panel has none.
    virtual Image* pictureHolder(AdPictureHolder holder) = 0;
    // The more-games page, when the configuration offers it and the device is online.
    virtual void ShowMoreGames() {}

    // The prompts' and house ads' calls.
    // Opens the game's own store page and records that the player rated ("ratedone" 1).
    virtual void RateApp() {}
    // Sends the game's share text; "sharedone" becomes 1 once it went out.
    virtual void Share() {}
    // The store page of an app (by package name) and of a publisher (by its store name), on the
    // build's store host; empty when the mediator has none.
    virtual std::string storePage(const std::string& /*package*/) const { return {}; }
    virtual std::string developerPage(const std::string& /*publisher*/) const { return {}; }
    // The game's display name and its own store page, as the share text gives them.
    virtual std::string displayName() const { return {}; }
    virtual std::string ownStorePage() const { return {}; }
};

namespace ads {

// Registers the mediator. `owner` is the component that carries it: the registration reads as
// none once `owner` is destroyed. A later registration replaces an earlier one.
void registerMediator(Component& owner, AdMediator& mediator);
// Drops the registration if `mediator` is the registered one.
void unregisterMediator(const AdMediator& mediator);
// The registered mediator, or null.
AdMediator* mediator();
// True while a mediator is registered.
bool mediatorExists();

void RunActions(myPage page, int level);
void ShowRewardedVideo();
void HideBannerAd();
// The publisher account; none without a mediator.
std::optional<int> account();
// False without a mediator.
bool InternetRechability();
void OpenMenuScene();
// Skipped without a mediator.
void setAdtoAdDelay(int seconds);
// Null without a mediator.
Image* pictureHolder(AdPictureHolder holder);
void ShowMoreGames();
void RateApp();
void Share();
// Empty without a mediator (the URL opener then refuses the empty address).
std::string storePage(const std::string& package);
std::string developerPage(const std::string& publisher);
std::string displayName();
std::string ownStorePage();
// Schedules one of the mediator's operations ("CheckMenuAd", "ShowRatePopup", "ShowSharePopup")
// as a delayed call on the mediator's component, `seconds` of game time from now; the call dies
// with the mediator.
void invokeLater(const std::string& operation, double seconds);
// Shows a toast through the platform's toast service (with or without a mediator).
void ShowToast(const std::string& text);

// Forgets the registration and the "no mediator" note (between runs in one process).
void resetForNewRun();

} // namespace ads
} // namespace ls
