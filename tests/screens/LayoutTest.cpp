// Every screen at three window sizes: each visible button and label lies inside the window, and
// no two buttons of one screen overlap.
#include "ScreensFixture.h"
#include "shell/ScreenManager.h"

#include <functional>

using namespace ls;
using namespace screenstest;

namespace {

struct Box {
    std::string path;
    Vec4 r; // x, y, w, h in canvas units
};

// Rectangles must share more than half a unit on both axes, so touching edges and rounding do not
// count. With one box ending at x = 100, a neighbour starting at 100 or 99.6 is clear of it, while
// one starting at 99 overlaps.
bool overlaps(const Vec4& a, const Vec4& b) {
    const float e = 0.5f;
    return a.x + e < b.x + b.z && b.x + e < a.x + a.z && a.y + e < b.y + b.w && b.y + e < a.y + a.w;
}

// Starts at the parent, so an object is not its own ancestor.
bool isAncestor(const SceneObject* a, const SceneObject* b) {
    for (const SceneObject* p = b->parent(); p; p = p->parent())
        if (p == a) return true;
    return false;
}

class LayoutTest : public ScreensTest {
protected:
    // Checks the visible buttons and labels under `root`; elements wholly off the window (the
    // level blocks not shown) are left out.
    void checkScreen(const std::string& root) {
        SCOPED_TRACE(root);
        SceneObject& top = must(root);
        ASSERT_TRUE(top.activeInHierarchy());
        const float s = Canvas::scaleFor(engine.screenSize(), Vec2(1280, 720));
        const Vec4 canvas(0, 0, engine.screenSize().x / s, engine.screenSize().y / s);
        std::vector<std::pair<const SceneObject*, Box>> buttons;
        std::function<void(const SceneObject*)> walk = [&](const SceneObject* o) {
            if (!o->activeSelf()) return;
            const RectTransform* rt = o->getComponent<RectTransform>();
            const bool isButton = o->getComponent<Button>() != nullptr;
            const Text* t = o->getComponent<Text>();
            if (rt && (isButton || (t && !t->text.empty()))) {
                const Vec4 r = rt->canvasRect();
                if (overlaps(r, canvas)) {
                    const float e = 0.5f;
                    EXPECT_TRUE(r.x >= -e && r.y >= -e && r.x + r.z <= canvas.z + e && r.y + r.w <= canvas.w + e)
                        << o->path() << " at " << r.x << "," << r.y << " size " << r.z << "x" << r.w << " leaves the " << canvas.z << "x"
                        << canvas.w << " canvas";
                    if (isButton) buttons.push_back({o, {o->path(), r}});
                }
            }
            for (const SceneObject* ch : o->children()) walk(ch);
        };
        walk(&top);
        EXPECT_FALSE(buttons.empty());
        for (size_t i = 0; i < buttons.size(); ++i)
            for (size_t j = i + 1; j < buttons.size(); ++j) {
                const auto& [a, ba] = buttons[i];
                const auto& [b, bb] = buttons[j];
                if (isAncestor(a, b) || isAncestor(b, a)) continue;
                EXPECT_FALSE(overlaps(ba.r, bb.r)) << ba.path << " overlaps " << bb.path;
            }
    }
};

TEST_F(LayoutTest, EveryScreenFitsTheWindowWithoutOverlappingButtons) {
    for (const Vec2 size : {Vec2(1280, 720), Vec2(1920, 1080), Vec2(1024, 768), Vec2(800, 600)}) {
        SCOPED_TRACE(std::to_string(static_cast<int>(size.x)) + "x" + std::to_string(static_cast<int>(size.y)));
        engine.setScreenSize(size);
        open("Menu");
        checkScreen("/Canvas/MainMenu");
        for (int screen : {1, 2, 3}) {
            ScreenManager::instance->ChangeScreenTo(screen);
            checkScreen(ScreenManager::instance->currentScreen->path());
        }
        prefs().setInt("currentLevel", 17); // the second block
        open("Menu");
        ScreenManager::instance->ChangeScreenTo(3);
        frame();
        checkScreen("/Canvas/LevelSelection");
        must("/Canvas/LevelSelection/LoadingPanel").setActive(true);
        for (const char* part : {"Text", "Percent", "Bar"}) {
            const Vec4 r = must(std::string("/Canvas/LevelSelection/LoadingPanel/") + part).getComponent<RectTransform>()->canvasRect();
            EXPECT_GT(r.x, 0.0f) << part;
        }

        open("Upgrade");
        checkScreen("/Canvas/Shop");
        click("/Canvas/Shop/Next");
        checkScreen("/Canvas/Shop");

        openLevel(1);
        checkScreen("/Canvas/HUD");
        for (const char* page : {"LevelComplete", "LevelFail", "Pause", "ExtraBullets", "GameOver", "FreeGunPopup"}) {
            SceneObject& p = must(std::string("/Canvas/Pages/") + page);
            p.setActive(true);
            checkScreen(p.path());
            p.setActive(false);
        }
        ls::resetGameStatics();
    }
}

} // namespace
