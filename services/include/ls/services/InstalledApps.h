#pragma once
// Whether an app with a given package name is installed. A Linux desktop has no such apps, so
// the answer comes from a configured list (content/promo/installed-apps.json, a scenario's
// "installedApps"); a package not on it, or an empty list, is not installed. Every question is
// written to the trace ("app_installed" with "package" and "installed").
#include <string>
#include <vector>

namespace ls {

class Value;

class InstalledApps {
public:
    void setInstalled(std::vector<std::string> packages) { packages_ = std::move(packages); }
    const std::vector<std::string>& installed() const { return packages_; }
    bool isInstalled(const std::string& package) const;

private:
    std::vector<std::string> packages_;
};

// A list of package names: ["com.example.app", ...]. Throws ContentError naming the file, the
// JSON path and the reason when it is not one.
std::vector<std::string> installedAppsFrom(const Value& list, const std::string& file, const std::string& jsonPath);
// The list of a file {"installed": [...]}; throws ContentError for a bad or missing file.
std::vector<std::string> loadInstalledApps(const std::string& path);

} // namespace ls
