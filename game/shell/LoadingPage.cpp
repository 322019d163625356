#include "shell/LoadingPage.h"

#include "play/StaticVariables.h"

#include <ls/Engine.h>
#include <ls/Log.h>
#include <ls/Routine.h>
#include <ls/UI.h>

namespace ls {

namespace {

Routine LoadAfter(LoadingPage* self, float delay) {
    co_await WaitSeconds{delay};
    if (StaticVariables::loadScene.empty()) {
        logError("LoadingPage: no scene to load (loadScene is empty)");
        co_return;
    }
    self->AsyncProcess = self->engine().loadSceneAsync(StaticVariables::loadScene);
    self->AsyncProcess->allowSceneActivation = true;
}

} // namespace

void LoadingPage::start() {
    if (Image* bar = progressBar.get()) bar->fillAmount = 0;
    ChangeSceneWithDelay(2);
}

void LoadingPage::ChangeSceneWithDelay(float delay) { startRoutine(LoadAfter(this, delay)); }

void LoadingPage::update() {
    if (!AsyncProcess) return;
    // Scaled so that progress 0.9 fills the bar: 0.45 shows as half.
    if (Image* bar = progressBar.get()) bar->fillAmount = AsyncProcess->progress() / 0.9f;
    if (Text* t = LoadingText.get()) t->text = "loading... ";
}

} // namespace ls
