#pragma once
// What the promotion components do when a tap leaves the game or ends it, and the fades their
// panels share.
#include <ls/Ref.h>
#include <ls/Tween.h>

#include <string>

namespace ls {

class Component;
class Engine;
class Image;
class SceneObject;

// Opens an address through the platform's URL opener with an info line naming the tap; the
// opener itself refuses (and logs) what its allow-list does not let through. True when opened.
bool openAddress(const std::string& what, const std::string& url);
// The active scene's name, "" without one.
std::string activeSceneName(const Engine& engine);
// Quits the app: the loop ends after this frame and the engine shuts down, so the preference
// store is closed cleanly. Traced as "app_quit" with the reason.
void quitApp(Engine& engine, const std::string& reason);

// Deactivates a panel (traced as "page_close" with its name when it was open).
void closePanel(SceneObject& panel);

// The image of a scene object, or null.
Image* imageOf(const Ref<SceneObject>& object);
void setOpacity(Image* image, float alpha);
// Fades an image's opacity from where it is to `to` over `seconds` (game or real time); the
// tween belongs to `owner` and stops with it. 0 when there is no image.
TweenId fadeOpacity(Component& owner, Image* image, float to, float seconds, bool realTime);

} // namespace ls
