#pragma once
// The extra-bullets offer: 2 more bullets, free the first time in a process and for a
// rewarded video after that; declining opens the fail page.
#include "play/SceneFlags.h"

#include <ls/Component.h>
#include <ls/Ref.h>

namespace ls {

class SceneObject;

class ExtraBulletsPopup : public Component, public ExtraBulletsPopupFlags {
public:
    static inline Ref<ExtraBulletsPopup> instance;
    static inline int clickCount = 0; // free-button uses of this process

    Ref<SceneObject> freeButton, videoButton;

    void awake() override;
    // The offer opens.
    void onEnable() override;

    void ExtraBulletFreeButtonClicked();
    void ExtraBulletsVideoButtonClicked();
    void Success();
    void ExtraBulletFalse();
    void CloseButtonClicked();
};

} // namespace ls
