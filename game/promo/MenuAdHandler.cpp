#include "promo/MenuAdHandler.h"

#include "promo/CorvaneXMLReader.h"
#include "promo/PromoActions.h"

#include <ls/services/Services.h>

namespace ls {

void MenuAdHandler::awake() { instance = this; }

void MenuAdHandler::MenuAdImageClick() {
    const CorvaneXMLReader* r = CorvaneXMLReader::mee.get();
    openAddress("menu ad", r ? r->MenuAdImageLink : std::string());
    services().analytics().progression(ProgressionStatus::Start, "MenuAdClicked");
    CloseMenuAd();
}

void MenuAdHandler::CloseMenuAd() { closePanel(object()); }

} // namespace ls
