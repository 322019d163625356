#pragma once
// Pages the level grid of the level-selection screen one block of ten levels at a time. The
// grid's blocks are laid out upwards, one block every -yVal units (the handler's scroll step), so
// block k shows when the content sits at baseY + yVal * k. When the screen opens beyond the last
// block (every level done), the last block is shown.
#include <ls/Component.h>
#include <ls/Ref.h>

namespace ls {

class LevelSelectionHandler;
class RectTransform;
class SceneObject;
class Text;

class LevelGridPager : public Component {
public:
    Ref<LevelSelectionHandler> handler;
    Ref<RectTransform> content;
    Ref<SceneObject> previousBtn, nextBtn;
    Ref<Text> caption; // "Levels 11-20"
    float baseY = 0;   // the content's position with the first block shown
    int blockSize = 10;

    void start() override;

    void NextBlock();
    void PreviousBlock();
    // The block shown now (0 for levels 1 to 10).
    int block() const;
    int blockCount() const;

private:
    void show(int k);
};

} // namespace ls
