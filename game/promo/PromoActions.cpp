#include "promo/PromoActions.h"

#include <ls/Engine.h>
#include <ls/Log.h>
#include <ls/Scene.h>
#include <ls/SceneObject.h>
#include <ls/Trace.h>
#include <ls/UI.h>
#include <ls/services/LogText.h>
#include <ls/services/Services.h>

namespace ls {

bool openAddress(const std::string& what, const std::string& url) {
    logInfo("promo: " + what + " opens " + quotedForLog(url));
    return services().urlOpener().open(url);
}

std::string activeSceneName(const Engine& engine) { return engine.activeScene() ? engine.activeScene()->name() : std::string(); }

void quitApp(Engine& engine, const std::string& reason) {
    logInfo("promo: the app quits (" + reason + ")");
    trace().event("app_quit").str("reason", reason);
    engine.requestQuit();
}

void closePanel(SceneObject& panel) {
    if (!panel.activeSelf()) return;
    panel.setActive(false);
    trace().event("page_close").str("name", panel.name());
}

Image* imageOf(const Ref<SceneObject>& object) {
    SceneObject* o = object.get();
    return o ? o->getComponent<Image>() : nullptr;
}

void setOpacity(Image* image, float alpha) {
    if (image) image->color.a = alpha;
}

TweenId fadeOpacity(Component& owner, Image* image, float to, float seconds, bool realTime) {
    if (!image) return 0;
    Ref<Image> target(image);
    return tween::value(&owner, image->color.a, to, seconds, [target](float a) { setOpacity(target.get(), a); }).realTime(realTime).start();
}

} // namespace ls
