#pragma once
// Small steps the screens share: the click and fanfare effects, page opening with its trace
// line, labels, and the memory collect point around scene changes.
#include <string>

namespace ls {

class SceneObject;
class Text;

namespace pages {

// Plays effect `index` of the scene's sound service (nothing without one).
void playEffect(int index);
// Shows a page or screen object and writes the "page" trace line with its name.
void showPage(SceneObject* page);
void hide(SceneObject* obj);
void show(SceneObject* obj);
void setText(Text* label, const std::string& s);
// Drops cached content that nothing references any more.
void collectMemory();

} // namespace pages
} // namespace ls
