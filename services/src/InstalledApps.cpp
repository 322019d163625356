#include <ls/services/InstalledApps.h>

#include <ls/Content.h>
#include <ls/Trace.h>
#include <ls/Value.h>

#include <algorithm>

namespace ls {

bool InstalledApps::isInstalled(const std::string& package) const {
    const bool found = !package.empty() && std::find(packages_.begin(), packages_.end(), package) != packages_.end();
    trace().event("app_installed").str("package", package).flag("installed", found);
    return found;
}

std::vector<std::string> installedAppsFrom(const Value& list, const std::string& file, const std::string& jsonPath) {
    if (!list.isArray()) throw ContentError(file, jsonPath, "expected an array of package names");
    std::vector<std::string> out;
    for (size_t i = 0; i < list.items().size(); ++i) {
        const Value& v = list.items()[i];
        if (!v.isString() || v.asString().empty())
            throw ContentError(file, jsonPath + "[" + std::to_string(i) + "]", "expected a package name");
        out.push_back(v.asString());
    }
    return out;
}

std::vector<std::string> loadInstalledApps(const std::string& path) {
    const Value doc = loadJsonFile(path);
    const Value* list = doc.isObject() ? doc.find("installed") : nullptr;
    if (!list) throw ContentError(path, "$", "expected an object with \"installed\"");
    for (const auto& [key, v] : doc.members())
        if (key != "installed") throw ContentError(path, "$." + key, "unknown key \"" + key + "\"");
    return installedAppsFrom(*list, path, "$.installed");
}

} // namespace ls
