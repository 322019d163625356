#include "promo/SharePopUp.h"

#include "play/AdMediator.h"
#include "promo/CorvaneXMLReader.h"

namespace ls {

void SharePopUp::firstOpening() {
    const CorvaneXMLReader* r = CorvaneXMLReader::mee.get();
    setDescription(shareDescription, r ? r->ShareDescriptionText : std::string());
}

void SharePopUp::ShareYes() {
    ads::Share();
    CloseMe();
}

void SharePopUp::ShareClose() { closeWithTween(); }

} // namespace ls
