#include "shell/GunCatalog.h"

#include "play/PageHelpers.h"
#include "play/StaticVariables.h"

#include <ls/Engine.h>
#include <ls/Preferences.h>
#include <ls/SceneObject.h>
#include <ls/UI.h>

#include <string>

namespace ls {

void GunCatalog::onEnable() {
    std::vector<int> list = prices;
    // The shop stores its list on its first visit; until then the defaults hold.
    if (StaticVariables::runOnce != 0) {
        const std::vector<int> stored = engine().prefs().getIntArray("unlockedX");
        for (size_t i = 0; i < stored.size() && i < list.size(); ++i) list[i] = stored[i];
    }
    const int equipped = StaticVariables::CurrentGun;
    for (size_t i = 0; i < statusTexts.size(); ++i) {
        const bool forSale = static_cast<int>(i) != equipped && i < list.size() && list[i] != 0;
        if (Text* t = statusTexts[i].get())
            t->text = static_cast<int>(i) == equipped ? "Equipped" : forSale ? std::to_string(list[i]) : "Owned";
        if (i < coinIcons.size())
            if (SceneObject* c = coinIcons[i].get()) c->setActive(forSale);
    }
}

void GunCatalog::OpenShop() {
    pages::playEffect(7);
    engine().loadScene("Upgrade");
}

} // namespace ls
