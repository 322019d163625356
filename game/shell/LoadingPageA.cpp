#include "shell/LoadingPageA.h"

#include "play/AdMediator.h"

#include <ls/Engine.h>
#include <ls/Routine.h>
#include <ls/SceneObject.h>
#include <ls/UI.h>

#include <glm/gtc/quaternion.hpp>

namespace ls {

namespace {

Routine TextAnim(LoadingPageA* self) {
    co_await WaitSeconds{0};
    for (;;) {
        // Read once per round, so a changed intervalTime applies from the next round. At 0.2 a
        // round lasts 3 * 0.2 + 0.4 = 1 s.
        const double step = self->intervalTime;
        const char* lines[] = {"Loading", "Loading.", "Loading..", "Loading..."};
        for (int i = 0; i < 4; ++i) {
            if (Text* t = self->LoadingText.get()) t->text = lines[i];
            co_await WaitSeconds{i == 3 ? 2 * step : step};
        }
    }
}

} // namespace

void LoadingPageA::start() {
    if (const auto acc = ads::account()) ShowAccount(*acc);
    LoadingAnim();
}

void LoadingPageA::ShowAccount(int account) {
    if (account != 0 && account != 1) return;
    if (SceneObject* x = crossFadeImg.get()) x->setActive(account == 1);
    if (Image* l = logo.get()) {
        l->sprite = account == 0 ? corvanegameLogoSprite : tessalygamesLogoSprite;
        l->preserveAspect = true;
    }
}

void LoadingPageA::LoadingAnim() { startRoutine(TextAnim(this)); }

void LoadingPageA::update() {
    if (SceneObject* r = rotator.get()) {
        const float deg = -500.0f * engine().time().deltaTime;
        // Scaled by frame time to keep the speed steady: a 0.02 s frame turns it by -10 degrees.
        r->setRotation(glm::angleAxis(glm::radians(deg), Vec3(0, 0, 1)) * r->rotation());
    }
}

} // namespace ls
