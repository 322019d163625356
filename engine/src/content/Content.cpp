#include <ls/Content.h>
#include <ls/Engine.h>
#include <ls/Files.h>
#include <ls/Log.h>
#include <ls/TypeRegistry.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <unordered_set>

namespace ls {

ContentError::ContentError(std::string file, std::string jsonPath, std::string reason)
    : std::runtime_error(file + ": " + (jsonPath.empty() ? std::string("") : jsonPath + ": ") + reason),
      file_(std::move(file)),
      path_(std::move(jsonPath)),
      reason_(std::move(reason)) {}

namespace {

// JSON path segments ("$", ".objects", "[2]") joined, with the middle left out of very deep ones.
std::string joinPath(const std::vector<std::string>& segments) {
    constexpr size_t kShown = 12;
    std::string out;
    for (size_t i = 0; i < segments.size(); ++i) {
        if (segments.size() > 2 * kShown && i == kShown) {
            out += "...(" + std::to_string(segments.size() - 2 * kShown) + " more)...";
            i = segments.size() - kShown;
        }
        out += segments[i];
    }
    return out;
}

// Builds a Value straight from the parser's events: no recursion (the parser keeps its own
// stack), a depth limit, and duplicate keys refused instead of the last one winning.
class ValueBuilder final : public nlohmann::json_sax<nlohmann::json> {
public:
    Value root;
    // Set when the builder stopped the parse (depth, duplicate key).
    std::string stopPath, stopReason;
    // Set when the parser reported an error.
    size_t errorByte = 0;
    std::string errorToken;
    int errorId = 0;
    std::string errorWhat;

    bool null() override { return put(Value()); }
    bool boolean(bool b) override { return put(Value(b)); }
    bool number_integer(number_integer_t i) override { return put(Value(static_cast<double>(i))); }
    bool number_unsigned(number_unsigned_t u) override { return put(Value(static_cast<double>(u))); }
    bool number_float(number_float_t d, const string_t&) override { return put(Value(d)); }
    bool string(string_t& s) override { return put(Value(std::move(s))); }
    bool binary(binary_t&) override { return put(Value()); } // not produced by JSON text
    bool start_object(std::size_t) override { return open(Value::object()); }
    bool start_array(std::size_t) override { return open(Value::array()); }
    bool end_object() override { return close(); }
    bool end_array() override { return close(); }
    bool key(string_t& k) override {
        Frame& f = stack_.back();
        if (!f.keys.insert(k).second) {
            segments_.push_back("." + k);
            return stop("duplicate key \"" + k + "\" in one object");
        }
        f.key = std::move(k);
        return true;
    }
    bool parse_error(std::size_t position, const std::string& token, const nlohmann::json::exception& e) override {
        errorByte = position;
        errorToken = token;
        errorId = e.id;
        errorWhat = e.what();
        return false;
    }

private:
    struct Frame {
        Value* container;
        std::string key;
        std::unordered_set<std::string> keys;
    };

    // Where the next value goes, its path segment pushed.
    Value* put(Value v, bool opening) {
        if (stack_.empty()) {
            root = std::move(v);
            return &root;
        }
        Frame& f = stack_.back();
        if (f.container->isArray()) {
            if (opening) segments_.push_back("[" + std::to_string(f.container->items().size()) + "]");
            f.container->push(std::move(v));
            return &f.container->items().back();
        }
        if (opening) segments_.push_back("." + f.key);
        return &f.container->addMember(std::move(f.key), std::move(v));
    }
    bool put(Value v) {
        put(std::move(v), false);
        return true;
    }
    bool open(Value v) {
        if (stack_.size() >= static_cast<size_t>(kMaxJsonDepth)) {
            if (!stack_.empty()) put(Value(), true);
            return stop("nested deeper than " + std::to_string(kMaxJsonDepth) + " levels");
        }
        Value* slot = put(std::move(v), true);
        stack_.push_back(Frame{slot, {}, {}});
        return true;
    }
    bool close() {
        stack_.pop_back();
        if (!segments_.empty()) segments_.pop_back();
        return true;
    }
    bool stop(std::string reason) {
        std::vector<std::string> path{"$"};
        path.insert(path.end(), segments_.begin(), segments_.end());
        stopPath = joinPath(path);
        stopReason = std::move(reason);
        return false;
    }

    std::vector<Frame> stack_;
    std::vector<std::string> segments_; // one per open container below the root
};

// One pending field assignment, done after every object of the document exists.
struct PendingField {
    Component* component;
    std::string field;
    // Points into the document, which must therefore stay alive until resolveFields has run.
    const Value* value;
    // Starting point for relative object paths in the value.
    SceneObject* owner;
    std::string jsonPath;
};

struct BuildContext {
    Engine& engine;
    std::string file;
    SceneObject* treeRoot = nullptr; // root of the template instance / first object
    // Filled in document order and written in the same order, so of two entries for the same field
    // the later one is written last.
    std::vector<PendingField> fields;
};

void readVec3(const Value& v, Vec3& out, const std::string& file, const std::string& path) {
    try {
        // Three consecutive floats are filled starting at x, which relies on Vec3 storing x, y and
        // z next to each other.
        readFloats(v, &out.x, 3, "[x, y, z]");
    } catch (const FieldError& e) {
        throw ContentError(file, path, e.what());
    }
}

const std::set<std::string>& objectKeys() {
    static const std::set<std::string> k{"name",  "active",     "tag",      "layer",    "position", "rotation",
                                         "scale", "components", "children", "template", "keep"};
    return k;
}

SceneObject* buildTree(BuildContext& ctx, const Value& desc, SceneObject* parent, const std::string& path);

// What is being built right now, across nested template instances: the templates' names (to
// catch a template that contains itself) and the depth of objects (to stop runaway nesting).
struct BuildStack {
    std::vector<std::string> templates;
    int objectDepth = 0;
};
BuildStack& buildStack() {
    static BuildStack s;
    return s;
}

class ObjectDepthGuard {
public:
    ObjectDepthGuard(const BuildContext& ctx, const std::string& path) {
        if (buildStack().objectDepth >= kMaxObjectDepth)
            throw ContentError(ctx.file, path,
                               "objects nested deeper than " + std::to_string(kMaxObjectDepth) +
                                   " levels (children and templates together)");
        ++buildStack().objectDepth;
    }
    ~ObjectDepthGuard() { --buildStack().objectDepth; }
    ObjectDepthGuard(const ObjectDepthGuard&) = delete;
    ObjectDepthGuard& operator=(const ObjectDepthGuard&) = delete;
};

class TemplateGuard {
public:
    explicit TemplateGuard(const std::string& name) { buildStack().templates.push_back(name); }
    ~TemplateGuard() { buildStack().templates.pop_back(); }
    TemplateGuard(const TemplateGuard&) = delete;
    TemplateGuard& operator=(const TemplateGuard&) = delete;
};

// Throws when name is already being built further up: "A -> B -> A".
void checkTemplateCycle(const BuildContext& ctx, const std::string& name, const std::string& path) {
    const auto& chain = buildStack().templates;
    const auto first = std::find(chain.begin(), chain.end(), name);
    if (first == chain.end()) return;
    std::string cycle;
    for (auto it = first; it != chain.end(); ++it) cycle += *it + " -> ";
    throw ContentError(ctx.file, path, "template cycle: " + cycle + name);
}

float number(const Value& v, const BuildContext& ctx, const std::string& path) {
    try {
        return toFloat(v.asNumber());
    } catch (const FieldError& e) {
        throw ContentError(ctx.file, path, e.what());
    }
}

void applyObjectFields(BuildContext& ctx, SceneObject* obj, const Value& desc, const std::string& path) {
    for (const auto& [key, v] : desc.members()) {
        const std::string p = path + "." + key;
        if (!objectKeys().count(key)) throw ContentError(ctx.file, p, "unknown object key \"" + key + "\"");
        if (key == "name") {
            if (!v.isString()) throw ContentError(ctx.file, p, "expected a string");
            obj->setName(v.asString());
        } else if (key == "tag") {
            if (!v.isString()) throw ContentError(ctx.file, p, "expected a string");
            obj->setTag(v.asString());
        } else if (key == "layer") {
            const double d = v.isNumber() ? v.asNumber() : -1;
            if (d < 0 || d > 31 || d != std::floor(d))
                throw ContentError(ctx.file, p, "expected a layer, an integer 0..31, got " + v.dump());
            obj->setLayer(static_cast<int>(d));
        } else if (key == "active") {
            if (!v.isBool()) throw ContentError(ctx.file, p, "expected true or false");
            obj->setActive(v.asBool());
        } else if (key == "position") {
            Vec3 x;
            readVec3(v, x, ctx.file, p);
            obj->setLocalPosition(x);
        } else if (key == "rotation") {
            Vec3 x;
            readVec3(v, x, ctx.file, p);
            obj->setLocalEulerAngles(x);
        } else if (key == "scale") {
            Vec3 x;
            if (v.isNumber()) x = Vec3(number(v, ctx, p));
            else readVec3(v, x, ctx.file, p);
            obj->setLocalScale(x);
        } else if (key == "keep") {
            if (!v.isBool()) throw ContentError(ctx.file, p, "expected true or false");
            if (v.asBool()) ctx.engine.keepAcrossScenes(obj);
        }
    }
}

void addComponents(BuildContext& ctx, SceneObject* obj, const Value& list, const std::string& path) {
    if (!list.isArray()) throw ContentError(ctx.file, path, "expected an array of components");
    for (size_t i = 0; i < list.items().size(); ++i) {
        const Value& c = list.items()[i];
        const std::string p = path + "[" + std::to_string(i) + "]";
        if (!c.isObject()) throw ContentError(ctx.file, p, "expected a component object");
        const Value* type = c.find("type");
        if (!type || !type->isString()) throw ContentError(ctx.file, p, "a component needs \"type\"");
        const TypeInfo* info = registry().find(type->asString());
        if (!info) throw ContentError(ctx.file, p + ".type", "unknown component type \"" + type->asString() + "\"");
        // The operations the type's code calls by name must exist before any of them fires.
        if (const auto missing = missingOpNames(*info); !missing.empty()) throw ContentError(ctx.file, p + ".type", missing.front());
        // A template instance may already carry the component: fields then override it.
        Component* comp = obj->getComponent(type->asString());
        const Value* add = c.find("add");
        if (!comp || (add && add->isBool() && add->asBool())) {
            if (!info->create) throw ContentError(ctx.file, p + ".type", "component type \"" + type->asString() + "\" cannot be created");
            comp = obj->addComponent(type->asString());
        }
        for (const auto& [key, v] : c.members()) {
            if (key == "type" || key == "add") continue;
            if (!info->findField(key)) throw ContentError(ctx.file, p + "." + key, "unknown field \"" + key + "\" of " + type->asString());
            ctx.fields.push_back({comp, key, &v, obj, p + "." + key});
        }
    }
}

SceneObject* buildTree(BuildContext& ctx, const Value& desc, SceneObject* parent, const std::string& path) {
    if (!desc.isObject()) throw ContentError(ctx.file, path, "expected an object");
    ObjectDepthGuard depth(ctx, path);
    SceneObject* obj = nullptr;
    if (const Value* t = desc.find("template")) {
        const std::string p = path + ".template";
        if (!t->isString()) throw ContentError(ctx.file, p, "expected a template name");
        std::string why;
        if (!isContentName(t->asString(), why)) throw ContentError(ctx.file, p, "bad template name: " + why);
        checkTemplateCycle(ctx, t->asString(), p);
        try {
            obj = instantiate(ctx.engine, t->asString(), parent);
        } catch (const ContentError& e) {
            throw ContentError(ctx.file, p, "template \"" + t->asString() + "\": " + e.what());
        }
    } else {
        const Value* name = desc.find("name");
        obj = ctx.engine.createObject(name && name->isString() ? name->asString() : "Object", parent);
    }
    if (!ctx.treeRoot) ctx.treeRoot = obj;
    applyObjectFields(ctx, obj, desc, path);
    if (const Value* comps = desc.find("components")) addComponents(ctx, obj, *comps, path + ".components");
    if (const Value* kids = desc.find("children")) {
        if (!kids->isArray()) throw ContentError(ctx.file, path + ".children", "expected an array");
        for (size_t i = 0; i < kids->items().size(); ++i)
            buildTree(ctx, kids->items()[i], obj, path + ".children[" + std::to_string(i) + "]");
    }
    return obj;
}

void resolveFields(BuildContext& ctx) {
    for (const PendingField& f : ctx.fields) {
        FieldContext fc;
        fc.engine = &ctx.engine;
        SceneObject* owner = f.owner;
        SceneObject* root = ctx.treeRoot;
        Engine& engine = ctx.engine;
        // For an owner Door in a tree rooted at House, "." is Door, "./Knob" and "Knob" search
        // from Door, "^" is House, "^/Roof" searches from House, and "/House/Roof" goes to the
        // engine with its slash kept.
        fc.findObject = [owner, root, &engine](const std::string& p) -> SceneObject* {
            if (p == ".") return owner;
            if (p.rfind("./", 0) == 0) return owner->find(p.substr(2));
            if (p == "^") return root;
            if (p.rfind("^/", 0) == 0) return root ? root->find(p.substr(2)) : nullptr;
            if (!p.empty() && p[0] == '/') return engine.find(p);
            return owner->find(p);
        };
        try {
            writeField(*f.component, f.field, *f.value, fc);
        } catch (const FieldError& e) {
            throw ContentError(ctx.file, f.jsonPath, e.what());
        }
    }
}

struct TemplateCache {
    // Keyed by the resolved file path. The shared pointer lets a running build keep its document
    // when the cache is cleared.
    std::map<std::string, std::shared_ptr<Value>> docs;
};
TemplateCache& templates() {
    static TemplateCache c;
    return c;
}

std::shared_ptr<Value> templateDoc(Engine& engine, const std::string& name, std::string& file) {
    file = engine.contentPath("templates/" + name + ".json");
    std::string why;
    if (!isContentName(name, why)) throw ContentError(file, "", "bad template name: " + why);
    auto& docs = templates().docs;
    auto it = docs.find(file);
    if (it != docs.end()) return it->second;
    auto doc = std::make_shared<Value>(loadJsonFile(file));
    if (!doc->isObject() || !doc->find("object")) throw ContentError(file, "", "a template needs an \"object\"");
    docs[file] = doc;
    return doc;
}

} // namespace

Value parseJson(const std::string& text, const std::string& file) {
    ValueBuilder builder;
    if (nlohmann::json::sax_parse(text, &builder)) return std::move(builder.root);
    if (!builder.stopReason.empty()) throw ContentError(file, builder.stopPath, builder.stopReason);
    // Line and column of the byte offset.
    size_t line = 1, col = 1;
    for (size_t i = 0; i < builder.errorByte && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++line;
            col = 1;
        } else {
            ++col;
        }
    }
    std::string reason = "invalid JSON";
    if (builder.errorId == 406) {
        reason += ": the number " + builder.errorToken + " is beyond the range of a double";
    } else {
        // "[json.exception.parse_error.101] parse error at line 1, column 5: syntax error ..."
        const std::string& what = builder.errorWhat;
        const size_t colon = what.find(": ");
        if (colon != std::string::npos) reason += ": " + what.substr(colon + 2);
    }
    throw ContentError(file, "line " + std::to_string(line) + " column " + std::to_string(col), reason);
}

Value loadJsonFile(const std::string& path) {
    std::string text, reason;
    if (!readRegularFile(path, text, reason, kMaxContentFileBytes)) throw ContentError(path, "", "cannot open the file: " + reason);
    return parseJson(text, path);
}

namespace {

// One object tree built in its own batch; nothing of it is left when it fails.
SceneObject* buildRoot(Engine& engine, const Value& desc, SceneObject* parent, const std::string& file, const std::string& path,
                       const Vec3* position = nullptr, const Quat* rotation = nullptr) {
    BuildContext ctx{engine, file, nullptr, {}};
    engine.beginBatch();
    SceneObject* root = nullptr;
    try {
        root = buildTree(ctx, desc, parent, path);
        if (position) root->setPosition(*position);
        if (rotation) root->setRotation(*rotation);
        resolveFields(ctx);
    } catch (...) {
        if (SceneObject* made = root ? root : ctx.treeRoot) engine.destroy(made);
        engine.endBatch();
        throw;
    }
    engine.endBatch();
    return root;
}

} // namespace

SceneObject* buildObject(Engine& engine, const Value& desc, SceneObject* parent, const std::string& file, const std::string& jsonPath) {
    return buildRoot(engine, desc, parent, file, jsonPath);
}

// Changes the active scene: settings first, then objects. A setting that the document leaves out
// keeps the value it had.
void buildScene(Engine& engine, const Value& doc, const std::string& file) {
    if (!doc.isObject()) throw ContentError(file, "$", "a scene file is an object");
    Scene* scene = engine.activeScene();
    for (const auto& [key, v] : doc.members()) {
        const std::string p = "$." + key;
        FieldContext fc;
        fc.engine = &engine;
        try {
            if (key == "fog") {
                if (!v.isObject()) throw FieldError("expected {enabled, color, density}");
                for (const auto& [k, x] : v.members()) {
                    if (k == "enabled") FieldCodec<bool>::read(scene->fog.enabled, x, fc);
                    else if (k == "color") FieldCodec<Color>::read(scene->fog.color, x, fc);
                    else if (k == "density") FieldCodec<float>::read(scene->fog.density, x, fc);
                    else throw FieldError("unknown fog key \"" + k + "\"");
                }
            } else if (key == "sky") {
                if (!v.isObject()) throw FieldError("expected {top, horizon, bottom}");
                for (const auto& [k, x] : v.members()) {
                    if (k == "top") FieldCodec<Color>::read(scene->sky.top, x, fc);
                    else if (k == "horizon") FieldCodec<Color>::read(scene->sky.horizon, x, fc);
                    else if (k == "bottom") FieldCodec<Color>::read(scene->sky.bottom, x, fc);
                    else throw FieldError("unknown sky key \"" + k + "\"");
                }
            } else if (key == "ambient") {
                FieldCodec<Color>::read(scene->ambient, v, fc);
            } else if (key != "objects" && key != "name") {
                throw FieldError("unknown scene key \"" + key + "\"");
            }
        } catch (const FieldError& e) {
            // The path stops at the top-level key, so a bad fog density is reported at $.fog.
            throw ContentError(file, p, e.what());
        }
    }
    const Value* objs = doc.find("objects");
    if (!objs) return;
    if (!objs->isArray()) throw ContentError(file, "$.objects", "expected an array");
    BuildContext ctx{engine, file, nullptr, {}};
    engine.beginBatch();
    try {
        for (size_t i = 0; i < objs->items().size(); ++i) {
            // Makes each top-level object the root of its own tree while it is built.
            ctx.treeRoot = nullptr;
            buildTree(ctx, objs->items()[i], nullptr, "$.objects[" + std::to_string(i) + "]");
        }
        // The queue now spans several trees, so no single root fits. With null, paths starting
        // with "^" find no object in the scene's own fields.
        ctx.treeRoot = nullptr;
        resolveFields(ctx);
    } catch (...) {
        engine.endBatch();
        throw;
    }
    engine.endBatch();
}

void buildSceneFile(Engine& engine, const std::string& path) {
    // Must outlive buildScene, whose queued fields point into it.
    const Value doc = loadJsonFile(path);
    buildScene(engine, doc, path);
}

void registerContentScenes(Engine& engine) {
    const std::string file = engine.contentPath("scenes/build.json");
    const Value doc = loadJsonFile(file);
    const Value* list = doc.find("scenes");
    if (!list || !list->isArray()) throw ContentError(file, "$.scenes", "expected an array of scene names");
    for (size_t i = 0; i < list->items().size(); ++i) {
        const Value& n = list->items()[i];
        if (!n.isString()) throw ContentError(file, "$.scenes[" + std::to_string(i) + "]", "expected a scene name");
        const std::string name = n.asString();
        std::string why;
        if (!isContentName(name, why)) throw ContentError(file, "$.scenes[" + std::to_string(i) + "]", "bad scene name: " + why);
        const std::string path = engine.contentPath("scenes/" + name + ".json");
        engine.addScene(name, [path](Engine& e) { buildSceneFile(e, path); });
    }
}

SceneObject* instantiate(Engine& engine, const std::string& templateName, SceneObject* parent) {
    std::string file;
    auto doc = templateDoc(engine, templateName, file);
    TemplateGuard building(templateName);
    return buildRoot(engine, *doc->find("object"), parent, file, "$.object");
}

SceneObject* instantiate(Engine& engine, const std::string& templateName, const Vec3& position, const Quat& rotation, SceneObject* parent) {
    std::string file;
    auto doc = templateDoc(engine, templateName, file);
    TemplateGuard building(templateName);
    return buildRoot(engine, *doc->find("object"), parent, file, "$.object", &position, &rotation);
}

// The next use of each template reads its file again, which picks up edits on disk.
void clearTemplateCache() { templates().docs.clear(); }

} // namespace ls
