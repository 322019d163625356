#include "play/PageHelpers.h"

#include "play/SoundManager.h"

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
    page->setActive(true);
    trace().event("page").str("name", page->name());
}

void hide(SceneObject* obj) {
    if (obj) obj->setActive(false);
}

void show(SceneObject* obj) {
    if (obj) obj->setActive(true);
}

void setText(Text* label, const std::string& s) {
    if (label) label->text = s;
}

void collectMemory() { clearTemplateCache(); }

} // namespace ls::pages
