#include "play/LevelRootLoader.h"

#include "play/LevelDetails.h"
#include "play/LevelsHandler.h"

#include <ls/Content.h>
#include <ls/Engine.h>
#include <ls/Files.h>
#include <ls/SceneObject.h>
#include <ls/TypeRegistry.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>

namespace ls {

void LevelRootLoader::awake() {
    namespace fs = std::filesystem;
    std::string why;
    if (!isContentName(folder, why)) throw ContentError(engine().contentPath(""), object().path(), "bad level folder: " + why);
    const std::string dir = engine().contentPath(folder);
    LevelsHandler* handler = object().getComponent<LevelsHandler>();
    if (!handler) throw ContentError(dir, "", "a LevelRootLoader needs a LevelsHandler on " + object().path());

    std::vector<fs::path> files;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(dir, ec))
        if (entry.path().extension() == ".json") files.push_back(entry.path());
    if (ec) throw ContentError(dir, "", "cannot read the level folder: " + ec.message());
    std::sort(files.begin(), files.end());

    // Level number -> file and its root object. Every .json entry is read: one that is not a
    // regular file fails the load instead of being skipped.
    std::map<int, std::pair<std::string, Value>> byNumber;
    for (const fs::path& p : files) {
        const std::string file = p.string();
        Value doc = loadJsonFile(file);
        const Value* level = doc.isObject() ? doc.find("level") : nullptr;
        const Value* rootObject = doc.isObject() ? doc.find("object") : nullptr;
        const double n = level && level->isNumber() ? level->asNumber() : 0;
        if (!(n >= 1 && n <= kFieldMaxLevels) || n != std::floor(n))
            throw ContentError(file, "$.level", "expected the level number, an integer from 1 to " + std::to_string(kFieldMaxLevels));
        if (!rootObject || !rootObject->isObject()) throw ContentError(file, "$.object", "expected the level root object");
        for (const auto& [key, v] : doc.members())
            if (key != "level" && key != "object") throw ContentError(file, "$." + key, "unknown key \"" + key + "\"");
        const int number = static_cast<int>(n);
        if (const auto taken = byNumber.find(number); taken != byNumber.end())
            throw ContentError(file, "$.level", "level " + std::to_string(number) + " is also in " + taken->second.first);
        // Level roots always start inactive; the controller activates one.
        Value root = *rootObject;
        root.set("active", false);
        byNumber.emplace(number, std::make_pair(file, std::move(root)));
    }

    std::vector<Ref<SceneObject>> roots;
    int expected = 1;
    for (auto& [n, entry] : byNumber) {
        if (n != expected)
            throw ContentError(entry.first, "$.level",
                               "level " + std::to_string(expected) + " is missing before level " + std::to_string(n));
        SceneObject* root = buildObject(engine(), entry.second, &object(), entry.first, "$.object");
        if (!root->getComponent<LevelDetails>()) {
            engine().destroy(root);
            throw ContentError(entry.first, "$.object.components", "a level root needs a LevelDetails");
        }
        roots.push_back(root);
        ++expected;
    }
    handler->levels = std::move(roots);
}

} // namespace ls
