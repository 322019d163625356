#include "shell/Loading.h"

#include <ls/Engine.h>
#include <ls/Routine.h>
#include <ls/UI.h>

#include <cmath>

namespace ls {

namespace {

Routine Dots(Loading* self, double firstWait) {
    co_await WaitSeconds{firstWait};
    while (!self->loaded) {
        if (Text* t = self->loadingText.get()) t->text = "Loading.";
        co_await WaitSeconds{0.2};
        if (Text* t = self->loadingText.get()) t->text = "Loading..";
        co_await WaitSeconds{0.2};
        if (Text* t = self->loadingText.get()) t->text = "Loading...";
        co_await WaitSeconds{0.2};
    }
}

} // namespace

void Loading::awake() { instance = this; }

void Loading::onEnable() {
    if (Image* bar = loadingbar.get()) bar->fillAmount = 0;
    startRoutine(Dots(this, 0.2));
}

void Loading::update() {
    if (loaded) return;
    Image* bar = loadingbar.get();
    // The bar's fill is the progress itself, so without a bar nothing advances and no scene is
    // requested.
    if (!bar) return;
    // At the default 0.25 per second, the 0.99 limit below is reached after about 4 s.
    bar->fillAmount += loadingSpeed * engine().time().deltaTime;
    if (Text* p = loadingPercentage.get()) p->text = std::to_string(static_cast<int>(std::lround(bar->fillAmount * 100))) + "%";
    if (bar->fillAmount >= 0.99f) {
        bar->fillAmount = 1;
        if (Text* p = loadingPercentage.get()) p->text = "100%";
        OpenIngameScene();
        loaded = true;
    }
}

void Loading::OpenIngameScene() { engine().loadScene(loadSceneName); }

} // namespace ls
