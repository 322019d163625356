#pragma once
// What the simulated ad networks put on the screen: at most one full-screen card at a time
// (network name, format, a countdown, a close button once the ad may be closed; a rewarded card
// says what it earns) and the banners, 320 x 50 canvas pixels at the bottom while shown. The
// cards and banners are drawn as UI items over the game's own UI. Interactive (the desktop), a
// card that has run its seconds waits for a click on its close button; otherwise it closes by
// itself. Pointer events over a card or a shown banner never reach the game.
#include <ls/services/AdNetwork.h>

#include <ls/InputSource.h>
#include <ls/Math.h>

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace ls {

struct FrameDrawList;
struct UiDrawItem;

struct AdCard {
    std::string network;
    AdFormat format = AdFormat::Interstitial;
    std::string unitId;
    std::string caption; // rewarded cards: what the viewer earns
    bool testAd = false;
    double seconds = 0;                     // how long the ad lasts
    double elapsed = 0;                     // real seconds it has been on screen
    AdOutcome outcome = AdOutcome::Watched; // how it ends (watched or skipped)
    bool presented = false;                 // the screen has taken it over (the game is covered)
    bool closeClicked = false;              // interactive: the close button was clicked
    std::function<void()> onClosed;         // the card has left the screen
    std::function<void()> onClicked;        // the ad itself (not its close button) was clicked

    bool closable() const { return elapsed + 1e-9 >= seconds; }
    double remaining() const { return seconds > elapsed ? seconds - elapsed : 0; }
};

struct AdBanner {
    std::string network;
    std::string unitId;
    bool testAd = false;
    std::function<void()> onClicked;
};

class AdScreen {
public:
    static constexpr float kBannerWidth = 320, kBannerHeight = 50; // canvas pixels
    static constexpr float kCloseSize = 72;

    void setInteractive(bool on) { interactive_ = on; }
    bool interactive() const { return interactive_; }

    // True while a card is up (from open until it has closed).
    bool covered() const { return card_.has_value(); }
    const std::optional<AdCard>& card() const { return card_; }
    // Puts a card up; false while another one covers the screen.
    bool open(AdCard card);
    // Advances the card by real seconds; a card that has run its time closes (interactive: once
    // its close button was clicked). Returns true when a card closed (its onClosed has run).
    bool advance(double realDeltaSeconds);
    // Marks the card presented; true the first time (the game is covered from now on).
    bool present();
    // Takes the card down at once, without its onClosed (its network was destroyed).
    void drop() { card_.reset(); }

    // Banners by key (one per shown banner unit).
    void showBanner(const std::string& key, AdBanner banner) { banners_[key] = std::move(banner); }
    void hideBanner(const std::string& key) { banners_.erase(key); }
    std::vector<const AdBanner*> banners() const;

    // Appends the banners and the card to the frame's UI, in canvas pixels.
    void appendOverlay(FrameDrawList& frame);
    // Pointer events of one frame (window pixels from the bottom-left): clicks on the card's
    // close button and on the ad; taps on a banner. Returns the events that reach the game.
    std::vector<PointerEvent> filterPointer(const std::vector<PointerEvent>& events);

    // Canvas rectangles (x, y, w, h) for the given canvas size.
    static Vec4 closeRect(Vec2 canvas);
    static Vec4 bannerRect(Vec2 canvas, int index);

private:
    void appendCard(std::vector<UiDrawItem>& ui, Vec2 canvas) const;
    Vec2 canvasSize() const;
    bool inside(Vec4 rect, Vec2 windowPos) const;

    bool interactive_ = false;
    std::optional<AdCard> card_;
    std::map<std::string, AdBanner> banners_;
    // From the last drawn frame: window pixels per canvas pixel and the window size.
    float scale_ = 1;
    Vec2 window_{1280, 720};
    std::optional<Vec2> pressed_; // where the pointer went down over ad content
};

// Wraps the game's input source: pointer events go through the ad screen first.
class AdInputFilter : public InputSource {
public:
    AdInputFilter(InputSource& inner, AdScreen& screen) : inner_(inner), screen_(screen) {}
    void poll(InputFrame& frame) override;

private:
    InputSource& inner_;
    AdScreen& screen_;
};

} // namespace ls
