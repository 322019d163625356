#pragma once
// Small steps the screens and the level controller share: the click and fanfare effects, page
// opening with its trace line, labels, and the memory collect point around scene changes.
#include <string>

namespace ls {

class Component;
class OpNameBase;
class SceneObject;
class Text;

namespace pages {

// Plays effect `index` of the scene's sound service (nothing without one).
void playEffect(int index);
// Shows a page or screen object; when it was not open yet, writes the "page" trace line with
// its name.
void showPage(SceneObject* page);
void hide(SceneObject* obj);
void show(SceneObject* obj);
// Sets a label the player reads; a change writes the "text" trace line.
void setText(Text* label, const std::string& s);
// Drops cached content that nothing references any more.
void collectMemory();
// Asks for a rewarded video on behalf of `page`: `pending` (the page's pending-reward flag) is
// set now and the page's operation `clearOp` clears it one second of game time later.
void askRewardedVideo(Component& page, bool& pending, const OpNameBase& clearOp);
// A level skipped through a rewarded video: vibrates, moves "currentLevel" on by one and shows
// the toast; the caller opens the next scene.
void levelSkipped();

} // namespace pages
} // namespace ls
