#include "promo/RatePopUp.h"

#include "play/AdMediator.h"
#include "promo/CorvaneXMLReader.h"

#include <ls/SceneObject.h>

namespace ls {

namespace {
void show(const Ref<SceneObject>& o, bool on) {
    if (SceneObject* x = o.get()) x->setActive(on);
}
} // namespace

void RatePopUp::firstOpening() {
    const CorvaneXMLReader* r = CorvaneXMLReader::mee.get();
    setDescription(rateDescription, r ? r->RateDescriptionText : std::string());
    show(tapToContinueBtn, false);
    show(rateBtn, false);
}

void RatePopUp::opened() {
    for (const auto& s : stars) show(s, false);
}

void RatePopUp::StarClicked(int _index) {
    show(_index >= 4 ? tapToContinueBtn : rateBtn, false);
    show(_index >= 4 ? rateBtn : tapToContinueBtn, true);
    // Stars lit by an earlier, higher choice stay lit until the panel opens again.
    for (int i = 0; i < _index && i < static_cast<int>(stars.size()); ++i) show(stars[static_cast<size_t>(i)], true);
}

void RatePopUp::RateYes() {
    ads::RateApp();
    RateClose();
}

void RatePopUp::RateClose() { closeWithTween(); }

} // namespace ls
