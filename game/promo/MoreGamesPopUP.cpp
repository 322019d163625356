#include "promo/MoreGamesPopUP.h"

#include "promo/CorvaneXMLReader.h"
#include "promo/PromoActions.h"

#include <ls/Engine.h>
#include <ls/SceneObject.h>
#include <ls/services/Services.h>

namespace ls {

void MoreGamesPopUP::awake() { normalScale_ = object().localScale(); }

void MoreGamesPopUP::onEnable() {
    object().setLocalScale(normalScale_);
    tween::scale(&object(), Vec3(0), 0.5f).axes(AxisX | AxisY).from().ease(EaseType::spring);
}

void MoreGamesPopUP::onDisable() { tween::stop(&object()); }

void MoreGamesPopUP::OnButtonClick(const std::string& BtnName) {
    const CorvaneXMLReader* r = CorvaneXMLReader::mee.get();
    auto game = [&](int n, const std::string& link) {
        const std::string name = "MoreGamesPopupClicked" + std::to_string(n);
        openAddress("more-games popup " + std::to_string(n), link);
        services().analytics().progression(ProgressionStatus::Start, name + activeSceneName(engine()));
    };
    if (BtnName == "MoreGamesBtn1") game(1, r ? r->MoreGamesImgLink1 : "");
    else if (BtnName == "MoreGamesBtn2") game(2, r ? r->MoreGamesImgLink2 : "");
    else if (BtnName == "CloseBtn") CloseMoreGamesPopup();
}

void MoreGamesPopUP::CloseMoreGamesPopup() { closePanel(object()); }

} // namespace ls
