#include "play/LevelRootLoader.h"

#include "play/LevelDetails.h"
#include "play/LevelsHandler.h"

#include <ls/Content.h>
#include <ls/Engine.h>
#include <ls/SceneObject.h>

#include <algorithm>
#include <filesystem>
#include <map>

namespace ls {

void LevelRootLoader::awake() {
    namespace fs = std::filesystem;
    const std::string dir = engine().contentPath(folder);
    LevelsHandler* handler = object().getComponent<LevelsHandler>();
    if (!handler) throw ContentError(dir, "", "a LevelRootLoader needs a LevelsHandler on " + object().path());

    std::vector<fs::path> files;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(dir, ec))
        if (entry.is_regular_file() && entry.path().extension() == ".json") files.push_back(entry.path());
    if (ec) throw ContentError(dir, "", "cannot read the level folder: " + ec.message());
    std::sort(files.begin(), files.end());

    // Level number -> file and its object spec.
    std::map<int, std::pair<std::string, Value>> byNumber;
    for (const fs::path& p : files) {
        const std::string file = p.string();
        Value doc = loadJsonFile(file);
        const Value* level = doc.isObject() ? doc.find("level") : nullptr;
        const Value* spec = doc.isObject() ? doc.find("object") : nullptr;
        if (!level || !level->isNumber() || level->asNumber() < 1 || level->asNumber() != static_cast<int>(level->asNumber()))
            throw ContentError(file, "$.level", "expected the level number, an integer from 1");
        if (!spec || !spec->isObject()) throw ContentError(file, "$.object", "expected the level root object");
        for (const auto& [key, v] : doc.members())
            if (key != "level" && key != "object") throw ContentError(file, "$." + key, "unknown key \"" + key + "\"");
        const int n = static_cast<int>(level->asNumber());
        if (byNumber.count(n)) throw ContentError(file, "$.level", "level " + std::to_string(n) + " is also in " + byNumber[n].first);
        // Level roots always start inactive; the controller activates one.
        Value root = *spec;
        root.set("active", false);
        byNumber.emplace(n, std::make_pair(file, std::move(root)));
    }

    std::vector<Ref<SceneObject>> roots;
    int expected = 1;
    for (auto& [n, entry] : byNumber) {
        if (n != expected) throw ContentError(entry.first, "$.level", "level " + std::to_string(expected) + " is missing before level " + std::to_string(n));
        SceneObject* root = buildObject(engine(), entry.second, &object(), entry.first);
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
