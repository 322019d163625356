#include "play/PageHelpers.h"

#include "play/AdMediator.h"
#include "play/SoundManager.h"
#include "play/StaticVariables.h"
#include "play/Vibration.h"

#include <ls/Component.h>

#include <ls/Content.h>
#include <ls/Log.h>
#include <ls/SceneObject.h>
#include <ls/Trace.h>
#include <ls/UI.h>

namespace ls::pages {

void playEffect(int index) {
    if (SoundManager* sm = SoundManager::Instance()) sm->PlaySound(index);
}

void showPage(SceneObject* page) {
    if (!page) {
        logWarning("a page to show is not set");
        return;
    }
    const bool wasOpen = page->activeInHierarchy();
    page->setActive(true);
    if (!wasOpen) trace().event("page").str("name", page->name());
}

void hide(SceneObject* obj) {
    if (obj) obj->setActive(false);
}

void show(SceneObject* obj) {
    if (obj) obj->setActive(true);
}

void setText(Text* label, const std::string& s) {
    if (!label || label->text == s) return;
    label->text = s;
    trace().event("text").str("object", label->object().path()).str("text", s);
}

void collectMemory() { clearTemplateCache(); }

void askRewardedVideo(Component& page, bool& pending, const OpNameBase& clearOp) {
    pending = true;
    page.invoke(clearOp, 1);
    ads::ShowRewardedVideo();
}

void levelSkipped() {
    Vibration::Vibrate(20);
    StaticVariables::currentLevel = StaticVariables::currentLevel + 1;
    ads::ShowToast("Level Skipped Successfully.");
}

} // namespace ls::pages
