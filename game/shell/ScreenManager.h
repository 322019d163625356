#pragma once
// The screen switcher of the menu scene (main menu, settings, store, level selection). The
// menu opens on the level selection when the player comes back from a level or the shop.
#include "play/SceneFlags.h"

#include <ls/Component.h>
#include <ls/EnumNames.h>
#include <ls/Ref.h>

namespace ls {

class SceneObject;

enum class Screens : int { MENU = 0, SETTINGS = 1, STORE = 2, LEVELSELECTION = 3 };

template <>
struct EnumNames<Screens> {
    static std::vector<std::string_view> names() { return {"MENU", "SETTINGS", "STORE", "LEVELSELECTION"}; }
};

class ScreenManager : public Component, public ScreenManagerFlags {
public:
    static inline Ref<ScreenManager> instance;

    Ref<SceneObject> menuScreen, settingsScreen, storeScreen, levelSelectionScreen;
    Ref<SceneObject> currentScreen;

    void awake() override;
    void start() override;

    void ChangeScreen(Screens screen);
    // The same by the value of the enumeration (buttons pass an int).
    void ChangeScreenTo(int screen) { ChangeScreen(static_cast<Screens>(screen)); }
};

} // namespace ls
