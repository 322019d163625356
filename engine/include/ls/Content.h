#pragma once
// Content files: JSON scenes (content/scenes/*.json, build order in content/scenes/build.json)
// and object templates (content/templates/*.json), built through the component registry.
// Format: docs/content.md. A bad file fails the load with the file, the JSON path and the reason.
#include <ls/Math.h>
#include <ls/Value.h>

#include <cstddef>
#include <stdexcept>
#include <string>

namespace ls {

class Engine;
class SceneObject;

class ContentError : public std::runtime_error {
public:
    ContentError(std::string file, std::string jsonPath, std::string reason);
    const std::string& file() const { return file_; }
    const std::string& jsonPath() const { return path_; }
    const std::string& reason() const { return reason_; }

private:
    std::string file_, path_, reason_;
};

// Limits every content file is held to (a load error beyond them, never a crash or a hang).
constexpr size_t kMaxContentFileBytes = size_t{32} << 20;
constexpr int kMaxJsonDepth = 64;   // arrays and objects inside each other in one file
constexpr int kMaxObjectDepth = 64; // objects inside each other, through children and templates

// Parses JSON text; throws ContentError naming the file with the line and column of a syntax
// error, or the JSON path of a duplicate key or of nesting beyond kMaxJsonDepth.
Value parseJson(const std::string& text, const std::string& file);
// Reads and parses a regular file of at most kMaxContentFileBytes.
Value loadJsonFile(const std::string& path);

// Builds a scene document's objects into the active scene (call inside a scene builder).
void buildScene(Engine& engine, const Value& doc, const std::string& file);
void buildSceneFile(Engine& engine, const std::string& path);
// Adds every scene of content/scenes/build.json to the build list, in order.
void registerContentScenes(Engine& engine);

// Creates a template's objects (content/templates/<name>.json), active as the template says,
// under parent (or at the scene root). Throws ContentError on a bad or missing template.
SceneObject* instantiate(Engine& engine, const std::string& templateName, SceneObject* parent = nullptr);
SceneObject* instantiate(Engine& engine, const std::string& templateName, const Vec3& position, const Quat& rotation,
                         SceneObject* parent = nullptr);
// Builds one object description (and its children) under parent; refs resolve inside the new
// tree first. Nothing of it is left when it throws.
// jsonPath is where desc sits in file, for messages.
SceneObject* buildObject(Engine& engine, const Value& desc, SceneObject* parent, const std::string& file,
                         const std::string& jsonPath = "$");
// Drops cached templates (they are read once).
void clearTemplateCache();

} // namespace ls
