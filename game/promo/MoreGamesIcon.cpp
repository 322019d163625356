#include "promo/MoreGamesIcon.h"

#include "promo/CorvaneXMLReader.h"
#include "promo/PromoActions.h"

#include <ls/Engine.h>
#include <ls/Log.h>
#include <ls/SceneObject.h>
#include <ls/UI.h>
#include <ls/services/LogText.h>
#include <ls/services/Services.h>

namespace ls {

namespace {

// An icon shows a picture only when the download had finished; without one its image stays off.
void copyPicture(const Ref<Image>& holder, const Picture& picture) {
    Image* image = holder.get();
    if (!image) return;
    image->sprite = picture.sprite;
    image->setEnabled(static_cast<bool>(picture));
}

} // namespace

void MoreGamesIcon::awake() {
    const CorvaneXMLReader* r = CorvaneXMLReader::mee.get();
    if (!r || r->moreGamesIconsActive == 0) object().setActive(false);
    instance = this;
    copyPicture(mgIconImg_1, r ? r->moreGamesIcon1Sprite : Picture{});
    copyPicture(mgIconImg_2, r ? r->moreGamescon2Sprite : Picture{});
    mgIconBundleId_1 = r ? r->moreGamesIconLink_1 : "";
    mgIconBundleId_2 = r ? r->moreGamesIconLink_2 : "";
}

void MoreGamesIcon::onEnable() {
    const bool installed = IsAppInstalled(mgIconBundleId_1);
    logInfo("more-games icons: " + quotedForLog(mgIconBundleId_1) + (installed ? " is installed" : " is not installed"));
}

void MoreGamesIcon::OnButtonClick(const std::string& BtnName) {
    const CorvaneXMLReader* r = CorvaneXMLReader::mee.get();
    auto icon = [&](int n, const std::string& link) {
        openAddress("more-games icon " + std::to_string(n), link);
        services().analytics().progression(ProgressionStatus::Start,
                                           "MoreGamesIconClicked" + std::to_string(n) + activeSceneName(engine()));
    };
    if (BtnName == "MoreGamesIcon1") icon(1, r ? r->moreGamesIconLink_1 : "");
    else if (BtnName == "MoreGamesIcon2") icon(2, r ? r->moreGamesIconLink_2 : "");
}

bool MoreGamesIcon::IsAppInstalled(const std::string& bundleID) const { return services().installedApps().isInstalled(bundleID); }

} // namespace ls
