#include <ls/services/AdScreen.h>

#include <ls/RenderTypes.h>

#include <algorithm>
#include <cmath>

namespace ls {

namespace {

constexpr float kPanelW = 820, kPanelH = 440;
const Color kBackdrop{0.04f, 0.05f, 0.07f, 0.88f};
const Color kPanel{0.13f, 0.16f, 0.21f, 1};
const Color kAccent{1.0f, 0.83f, 0.30f, 1};
const Color kTextColor{0.93f, 0.95f, 0.98f, 1};
const Color kDim{0.62f, 0.68f, 0.76f, 1};
const Color kBarBack{0.22f, 0.27f, 0.34f, 1};
const Color kBanner{0.96f, 0.96f, 0.93f, 1};
const Color kBannerText{0.12f, 0.14f, 0.18f, 1};

UiDrawItem rect(float x, float y, float w, float h, Color c) {
    UiDrawItem i;
    i.kind = UiDrawItem::Kind::Image;
    i.x = x;
    i.y = y;
    i.w = w;
    i.h = h;
    i.color = c;
    return i;
}

UiDrawItem label(float x, float y, float w, float h, const std::string& s, float size, Color c, bool bold = false,
                 TextAlign align = TextAlign::Center) {
    UiDrawItem i = rect(x, y, w, h, c);
    i.kind = UiDrawItem::Kind::Text;
    i.text = s;
    i.fontSize = size;
    i.bold = bold;
    i.align = align;
    return i;
}

std::string formatLine(const AdCard& c) {
    std::string s = c.format == AdFormat::Rewarded ? "Rewarded video" : c.format == AdFormat::Banner ? "Banner" : "Interstitial";
    if (!c.unitId.empty()) s += "  -  " + c.unitId;
    if (c.testAd) s += "  -  test ad";
    return s;
}

std::string countdownLine(const AdCard& c) {
    const int left = static_cast<int>(std::ceil(c.remaining() - 1e-9));
    if (!c.closable()) return (c.format == AdFormat::Rewarded ? "Reward in " : "Ad ends in ") + std::to_string(left) + " s";
    if (c.format != AdFormat::Rewarded) return "You may close the ad";
    return c.outcome == AdOutcome::Watched ? "Reward earned" : "Skipped: no reward";
}

} // namespace

bool AdScreen::open(AdCard card) {
    if (card_) return false;
    card.elapsed = 0;
    card.presented = false;
    card.closeClicked = false;
    card_ = std::move(card);
    return true;
}

bool AdScreen::present() {
    if (!card_ || card_->presented) return false;
    card_->presented = true;
    return true;
}

bool AdScreen::advance(double realDeltaSeconds) {
    if (!card_ || !card_->presented) return false;
    if (realDeltaSeconds > 0 && std::isfinite(realDeltaSeconds)) card_->elapsed += realDeltaSeconds;
    if (!card_->closable() || (interactive_ && !card_->closeClicked)) return false;
    AdCard done = std::move(*card_);
    card_.reset();
    if (done.onClosed) done.onClosed();
    return true;
}

std::vector<const AdBanner*> AdScreen::banners() const {
    std::vector<const AdBanner*> out;
    for (const auto& [key, b] : banners_) out.push_back(&b);
    return out;
}

Vec2 AdScreen::canvasSize() const { return window_ / std::max(scale_, 1e-3f); }

Vec4 AdScreen::closeRect(Vec2 canvas) { return {canvas.x - kCloseSize - 24, canvas.y - kCloseSize - 24, kCloseSize, kCloseSize}; }

Vec4 AdScreen::bannerRect(Vec2 canvas, int index) {
    return {std::round((canvas.x - kBannerWidth) / 2), static_cast<float>(index) * kBannerHeight, kBannerWidth, kBannerHeight};
}

bool AdScreen::inside(Vec4 r, Vec2 windowPos) const {
    const Vec2 p = windowPos / std::max(scale_, 1e-3f);
    return p.x >= r.x && p.x <= r.x + r.z && p.y >= r.y && p.y <= r.y + r.w;
}

void AdScreen::appendCard(std::vector<UiDrawItem>& ui, Vec2 canvas) const {
    const AdCard& c = *card_;
    ui.push_back(rect(0, 0, canvas.x, canvas.y, kBackdrop));
    const float px = std::round((canvas.x - kPanelW) / 2), py = std::round((canvas.y - kPanelH) / 2);
    ui.push_back(rect(px, py, kPanelW, kPanelH, kPanel));
    ui.push_back(rect(px + 20, py + kPanelH - 50, 56, 30, kAccent));
    ui.push_back(label(px + 20, py + kPanelH - 50, 56, 30, "Ad", 20, kPanel, true));
    ui.push_back(label(px, py + kPanelH - 140, kPanelW, 60, c.network, 48, kTextColor, true));
    ui.push_back(label(px, py + kPanelH - 190, kPanelW, 40, formatLine(c), 24, kDim));
    if (c.format == AdFormat::Rewarded && !c.caption.empty())
        ui.push_back(label(px + 30, py + 170, kPanelW - 60, 60, c.caption, 30, kAccent, true));
    ui.push_back(label(px, py + 100, kPanelW, 50, countdownLine(c), 32, kTextColor));
    const float share = c.seconds > 0 ? static_cast<float>(std::min(1.0, c.elapsed / c.seconds)) : 1.0f;
    UiDrawItem bar = rect(px + 60, py + 60, kPanelW - 120, 14, kBarBack);
    ui.push_back(bar);
    bar.color = kAccent;
    bar.fillAmount = share;
    ui.push_back(bar);
    if (c.closable()) {
        const Vec4 r = closeRect(canvas);
        ui.push_back(rect(r.x, r.y, r.z, r.w, kPanel));
        ui.push_back(label(r.x, r.y, r.z, r.w, "X", 40, kTextColor, true));
    }
}

void AdScreen::appendOverlay(FrameDrawList& frame) {
    scale_ = frame.uiScale > 0 ? frame.uiScale : 1;
    window_ = Vec2(static_cast<float>(frame.width), static_cast<float>(frame.height));
    const Vec2 canvas = canvasSize();
    int index = 0;
    for (const auto& [key, b] : banners_) {
        const Vec4 r = bannerRect(canvas, index++);
        frame.ui.push_back(rect(r.x, r.y, r.z, r.w, kBanner));
        frame.ui.push_back(rect(r.x + 6, r.y + r.w - 20, 28, 14, kAccent));
        frame.ui.push_back(label(r.x + 6, r.y + r.w - 20, 28, 14, "Ad", 11, kBannerText, true));
        frame.ui.push_back(label(r.x + 40, r.y, r.z - 50, r.w, b.network + (b.testAd ? " test banner" : " banner"), 20, kBannerText, true));
    }
    if (card_) appendCard(frame.ui, canvas);
}

std::vector<PointerEvent> AdScreen::filterPointer(const std::vector<PointerEvent>& events) {
    std::vector<PointerEvent> out;
    const Vec2 canvas = canvasSize();
    for (const PointerEvent& e : events) {
        if (card_) {
            // Nothing under a card reaches the game.
            if (e.type == PointerEvent::Type::Down) pressed_ = e.position;
            if (e.type == PointerEvent::Type::Up && pressed_) {
                const Vec4 close = closeRect(canvas);
                if (card_->closable() && inside(close, *pressed_) && inside(close, e.position)) card_->closeClicked = true;
                else if (card_->onClicked) card_->onClicked();
                pressed_.reset();
            }
            continue;
        }
        int hit = -1;
        for (int i = 0; i < static_cast<int>(banners_.size()); ++i)
            if (inside(bannerRect(canvas, i), e.position)) hit = i;
        if (e.type == PointerEvent::Type::Down && hit >= 0) {
            pressed_ = e.position;
            continue;
        }
        if (pressed_ && e.type != PointerEvent::Type::Down) {
            if (e.type == PointerEvent::Type::Up) {
                if (hit >= 0) {
                    auto it = banners_.begin();
                    std::advance(it, hit);
                    if (it->second.onClicked) it->second.onClicked();
                }
                pressed_.reset();
            }
            continue;
        }
        out.push_back(e);
    }
    return out;
}

void AdInputFilter::poll(InputFrame& frame) {
    inner_.poll(frame);
    frame.pointer = screen_.filterPointer(frame.pointer);
}

} // namespace ls
