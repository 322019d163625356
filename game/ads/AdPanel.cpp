#include "ads/AdPanel.h"

#include <ls/Engine.h>
#include <ls/Preferences.h>
#include <ls/SceneObject.h>
#include <ls/Trace.h>

namespace ls {

void AdPanel::Close() {
    if (!setOnClose.empty()) engine().prefs().setInt(setOnClose, 1);
    if (!object().activeSelf()) return;
    object().setActive(false);
    trace().event("page_close").str("name", object().name());
}

} // namespace ls
