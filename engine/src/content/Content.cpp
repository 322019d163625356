/*
 * Turns JSON content into scenes, objects and components of the engine. Text is parsed into a
 * Value tree, buildTree walks it depth first to create objects and components, and component
 * fields are only queued in a BuildContext. Once the objects exist, resolveFields writes the
 * queue, so a field can name an object that comes later in the document. A template inside a tree
 * goes through instantiate, which runs both passes with a context of its own before the outer
 * queue is written. Template documents are shared through a process-wide cache.
 */
#include <ls/Content.h>
#include <ls/Engine.h>
#include <ls/Log.h>
#include <ls/TypeRegistry.h>

#include <nlohmann/json.hpp>

#include <fstream>
#include <map>
#include <set>
#include <sstream>

namespace ls {

// The base class is initialised before the members, so file and jsonPath are still whole when the
// message is joined and are moved from only afterwards. File a.json, path $.layer and reason bad
// give "a.json: $.layer: bad"; an empty path drops the middle part.
ContentError::ContentError(std::string file, std::string jsonPath, std::string reason)
    : std::runtime_error(file + ": " + (jsonPath.empty() ? std::string("") : jsonPath + ": ") + reason),
      file_(std::move(file)), path_(std::move(jsonPath)), reason_(std::move(reason)) {}

namespace {

Value fromJson(const nlohmann::json& j) {
    switch (j.type()) {
    case nlohmann::json::value_t::null: return Value();
    case nlohmann::json::value_t::boolean: return Value(j.get<bool>());
    // All three number kinds end up as double, so integers beyond 2^53 can lose their lowest
    // digits.
    case nlohmann::json::value_t::number_integer:
    case nlohmann::json::value_t::number_unsigned:
    case nlohmann::json::value_t::number_float: return Value(j.get<double>());
    case nlohmann::json::value_t::string: return Value(j.get<std::string>());
    case nlohmann::json::value_t::array: {
        Value a = Value::array();
        for (const auto& x : j) a.push(fromJson(x));
        return a;
    }
    case nlohmann::json::value_t::object: {
        Value o = Value::object();
        for (auto it = j.begin(); it != j.end(); ++it) o.set(it.key(), fromJson(it.value()));
        return o;
    }
    // Binary and discarded nodes are the kinds left over; they read as null.
    default: return Value();
    }
}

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
    SceneObject* treeRoot = nullptr;  // root of the template instance / first object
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

// Keys an object may have. "template", "components" and "children" are listed so that
// applyObjectFields lets them pass; buildTree is what reads them.
const std::set<std::string>& objectKeys() {
    static const std::set<std::string> k{"name", "active", "tag", "layer", "position", "rotation", "scale",
                                         "components", "children", "template", "keep"};
    return k;
}

SceneObject* buildTree(BuildContext& ctx, const Value& spec, SceneObject* parent, const std::string& path);

// Runs on new objects and on template instances alike. It touches only the keys that are present,
// so an instance keeps what its template set for the rest.
void applyObjectFields(BuildContext& ctx, SceneObject* obj, const Value& spec, const std::string& path) {
    for (const auto& [key, v] : spec.members()) {
        const std::string p = path + "." + key;
        if (!objectKeys().count(key)) throw ContentError(ctx.file, p, "unknown object key \"" + key + "\"");
        if (key == "name") {
            if (!v.isString()) throw ContentError(ctx.file, p, "expected a string");
            obj->setName(v.asString());
        } else if (key == "tag") {
            if (!v.isString()) throw ContentError(ctx.file, p, "expected a string");
            obj->setTag(v.asString());
        } else if (key == "layer") {
            // A fraction is cut off: 3.7 passes the check and becomes layer 3, while 31.5 is
            // refused.
            if (!v.isNumber() || v.asNumber() < 0 || v.asNumber() > 31) throw ContentError(ctx.file, p, "expected a layer 0..31");
            obj->setLayer(static_cast<int>(v.asNumber()));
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
            // A single number scales evenly: 2 means (2, 2, 2).
            if (v.isNumber()) x = Vec3(static_cast<float>(v.asNumber()));
            else readVec3(v, x, ctx.file, p);
            obj->setLocalScale(x);
        } else if (key == "keep") {
            if (!v.isBool()) throw ContentError(ctx.file, p, "expected true or false");
            if (v.asBool()) ctx.engine.keepAcrossScenes(obj);
        }
    }
}

// Finds or creates each component now but only queues its fields, because their values may name
// objects that are not built yet. Field names are checked here already, so a misspelled one stops
// the build before this context writes any field.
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
        // A template instance may already carry the component: fields then override it.
        Component* comp = obj->getComponent(type->asString());
        // With "add": true a further component is created even if the object has one of this type.
        // Without it, a second entry of the same type sets fields on the component that was found.
        const Value* add = c.find("add");
        if (!comp || (add && add->isBool() && add->asBool())) {
            // A type that cannot be created may still be listed when the object already carries
            // it.
            if (!info->create) throw ContentError(ctx.file, p + ".type", "component type \"" + type->asString() + "\" cannot be created");
            comp = obj->addComponent(type->asString());
        }
        for (const auto& [key, v] : c.members()) {
            if (key == "type" || key == "add") continue;
            if (!info->findField(key))
                throw ContentError(ctx.file, p + "." + key, "unknown field \"" + key + "\" of " + type->asString());
            ctx.fields.push_back({comp, key, &v, obj, p + "." + key});
        }
    }
}

// Sets up the object itself before the ones below it: its own fields, then components, then
// children. Children listed beside a template are added under the instance, next to those the
// template brought.
SceneObject* buildTree(BuildContext& ctx, const Value& spec, SceneObject* parent, const std::string& path) {
    if (!spec.isObject()) throw ContentError(ctx.file, path, "expected an object");
    SceneObject* obj = nullptr;
    if (const Value* t = spec.find("template")) {
        if (!t->isString()) throw ContentError(ctx.file, path + ".template", "expected a template name");
        try {
            // The nested build has its own root and queue and is complete on return, so the fields
            // queued here are written later and override the template's values.
            obj = instantiate(ctx.engine, t->asString(), parent);
        } catch (const ContentError& e) {
            // Wraps the error so that its path points at the place using the template, while the
            // inner file and path stay in the message. Each nesting level adds one such prefix.
            throw ContentError(ctx.file, path + ".template", "template \"" + t->asString() + "\": " + e.what());
        }
    } else {
        const Value* name = spec.find("name");
        // A name that is not a string falls back to "Object" here and is then refused by
        // applyObjectFields.
        obj = ctx.engine.createObject(name && name->isString() ? name->asString() : "Object", parent);
    }
    // Parents are created before their children, so the first object to get here is the root of
    // the tree.
    if (!ctx.treeRoot) ctx.treeRoot = obj;
    applyObjectFields(ctx, obj, spec, path);
    if (const Value* comps = spec.find("components")) addComponents(ctx, obj, *comps, path + ".components");
    if (const Value* kids = spec.find("children")) {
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

// Sets file on a cache hit too, since callers need it for their error messages. A document that
// fails to load or lacks "object" is not stored, so the next call reads the disk again.
std::shared_ptr<Value> templateDoc(Engine& engine, const std::string& name, std::string& file) {
    file = engine.contentPath("templates/" + name + ".json");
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
    try {
        return fromJson(nlohmann::json::parse(text));
    } catch (const nlohmann::json::parse_error& e) {
        // Line of the byte offset.
        size_t line = 1, col = 1;
        for (size_t i = 0; i < e.byte && i < text.size(); ++i) {
            if (text[i] == '\n') { ++line; col = 1; } else ++col;
        }
        throw ContentError(file, "line " + std::to_string(line) + " column " + std::to_string(col), "invalid JSON");
    }
}

Value loadJsonFile(const std::string& path) {
    // Binary mode leaves line endings untouched, so byte offsets in parse errors match the file.
    std::ifstream in(path, std::ios::binary);
    if (!in) throw ContentError(path, "", "cannot open the file");
    std::stringstream ss;
    ss << in.rdbuf();
    return parseJson(ss.str(), path);
}

// Resolves the fields before returning, so spec has to live only as long as the call. The batch is
// closed on the error path too: template builds nest inside other batches, and the begin and end
// calls must balance.
SceneObject* buildObject(Engine& engine, const Value& spec, SceneObject* parent, const std::string& file) {
    BuildContext ctx{engine, file, nullptr, {}};
    engine.beginBatch();
    SceneObject* root = nullptr;
    try {
        root = buildTree(ctx, spec, parent, "$");
        resolveFields(ctx);
    } catch (...) {
        if (root) engine.destroy(root);
        engine.endBatch();
        throw;
    }
    engine.endBatch();
    return root;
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
        const std::string path = engine.contentPath("scenes/" + name + ".json");
        // The path is copied into the callback, and the scene file is opened only when the
        // callback runs. A missing or broken scene file therefore does not show up at
        // registration.
        engine.addScene(name, [path](Engine& e) { buildSceneFile(e, path); });
    }
}

SceneObject* instantiate(Engine& engine, const std::string& templateName, SceneObject* parent) {
    std::string file;
    // Holding the document here keeps the queued value pointers good for the whole build.
    auto doc = templateDoc(engine, templateName, file);
    return buildObject(engine, *doc->find("object"), parent, file);
}

SceneObject* instantiate(Engine& engine, const std::string& templateName, const Vec3& position, const Quat& rotation,
                         SceneObject* parent) {
    std::string file;
    auto doc = templateDoc(engine, templateName, file);
    BuildContext ctx{engine, file, nullptr, {}};
    engine.beginBatch();
    SceneObject* root = nullptr;
    try {
        root = buildTree(ctx, *doc->find("object"), parent, "$.object");
        // Replaces the position and rotation the template gave its root, in world space, and
        // leaves the scale alone. It comes before resolveFields, so the object is already in place
        // when its fields are written.
        root->setPosition(position);
        root->setRotation(rotation);
        resolveFields(ctx);
    } catch (...) {
        engine.endBatch();
        throw;
    }
    engine.endBatch();
    return root;
}

// The next use of each template reads its file again, which picks up edits on disk.
void clearTemplateCache() { templates().docs.clear(); }

} // namespace ls
