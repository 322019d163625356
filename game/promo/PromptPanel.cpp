#include "promo/PromptPanel.h"

#include "promo/PromoActions.h"

#include <ls/Engine.h>
#include <ls/SceneObject.h>
#include <ls/UI.h>

namespace ls {

namespace {
const OpName<PromptPanel> kCloseMe{"CloseMe"};
}

void PromptPanel::onEnable() {
    if (!openedBefore_) {
        openedBefore_ = true;
        firstOpening();
    }
    setOpacity(imageOf(Bg), 0);
    TweenIn();
    opened();
}

void PromptPanel::onDisable() {
    if (SceneObject* box = popup.get()) {
        tween::stop(box);
        box->setLocalScale(Vec3(1));
    }
}

void PromptPanel::TweenIn() {
    if (SceneObject* box = popup.get()) tween::scale(box, Vec3(0), 1).from().ease(EaseType::easeOutBack);
    fadeOpacity(*this, imageOf(Bg), 1, 0.5f, false);
}

void PromptPanel::closeWithTween() {
    if (SceneObject* box = popup.get()) {
        tween::stop(box); // a tween-in still running would fight the closing one
        tween::scale(box, Vec3(0), 0.2f).ease(EaseType::linear);
    }
    invoke(kCloseMe, 0.3);
}

void PromptPanel::CloseMe() { closePanel(object()); }

void PromptPanel::setDescription(const Ref<Text>& label, const std::string& configured) {
    if (Text* t = label.get()) t->text = configured + " ";
}

} // namespace ls
