#pragma once
// Builds the level roots of the in-game scene from content/<folder>/*.json, one file per level
// root, as inactive children of its own object, and hands them to the LevelsHandler on the same
// object in level order. File format: docs/play.md.
#include <ls/Component.h>

#include <string>

namespace ls {

class LevelRootLoader : public Component {
public:
    std::string folder = "levels"; // a content name: a folder under the content root

    // Throws ContentError (file, JSON path, reason) for a bad or missing level file.
    void awake() override;
};

} // namespace ls
