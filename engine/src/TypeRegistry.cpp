#include <ls/Engine.h>
#include <ls/Log.h>
#include <ls/TypeRegistry.h>

#include <cmath>
#include <cstdlib>
#include <limits>

namespace ls {

float toFloat(double d) {
    if (!(std::fabs(d) <= static_cast<double>(std::numeric_limits<float>::max())))
        throw FieldError("number " + Value(d).dump() + " is beyond the range of a float");
    return static_cast<float>(d);
}

void readFloats(const Value& v, float* out, int n, const char* what) {
    if (!v.isArray() || static_cast<int>(v.items().size()) != n) throw FieldError(std::string("expected ") + what + ", got " + v.dump());
    for (int i = 0; i < n; ++i) {
        const Value& x = v.items()[static_cast<size_t>(i)];
        if (!x.isNumber()) throw FieldError(std::string("expected ") + what + ", got " + v.dump());
        out[i] = toFloat(x.asNumber());
    }
}

void FieldCodec<Color>::read(Color& out, const Value& v, FieldContext&) {
    if (v.isString()) {
        const std::string& s = v.asString();
        if ((s.size() == 7 || s.size() == 9) && s[0] == '#') {
            char* end = nullptr;
            const unsigned long x = std::strtoul(s.c_str() + 1, &end, 16);
            if (end && *end == '\0') {
                // Six digits mean opaque: "#ff8000" parses to 0xff8000, giving red 255/255 = 1,
                // green 128/255 = 0.502, blue 0 and alpha 1. With eight digits every channel sits
                // one byte higher and the lowest byte is alpha.
                if (s.size() == 7) out = Color(((x >> 16) & 255) / 255.0f, ((x >> 8) & 255) / 255.0f, (x & 255) / 255.0f, 1);
                else out = Color(((x >> 24) & 255) / 255.0f, ((x >> 16) & 255) / 255.0f, ((x >> 8) & 255) / 255.0f, (x & 255) / 255.0f);
                return;
            }
        }
        throw FieldError("expected a colour \"#rrggbb\" or [r, g, b, a], got " + v.dump());
    }
    // Three numbers get alpha 1. Any other length falls through to the four-element read, whose
    // error names the full form.
    if (v.isArray() && v.items().size() == 3) {
        float c[3];
        readFloats(v, c, 3, "[r, g, b]");
        out = Color(c[0], c[1], c[2], 1);
        return;
    }
    float c[4];
    readFloats(v, c, 4, "[r, g, b, a]");
    out = Color(c[0], c[1], c[2], c[3]);
}

SceneObject* resolveObjectRef(const Value& v, FieldContext& ctx) {
    // Null is a valid "no object" reference, unlike a path that finds nothing, which throws.
    if (v.isNull()) return nullptr;
    if (!v.isString()) throw FieldError("expected an object path, got " + v.dump());
    if (!ctx.findObject) throw FieldError("object references cannot be resolved here");
    SceneObject* o = ctx.findObject(v.asString());
    if (!o) throw FieldError("dangling reference " + v.dump());
    return o;
}

const FieldInfo* TypeInfo::findField(const std::string& n) const {
    // Starts at the most derived type, so a field declared again in a derived type hides the base
    // one.
    for (const TypeInfo* t = this; t; t = t->base) {
        auto it = t->fields.find(n);
        if (it != t->fields.end()) return &it->second;
    }
    return nullptr;
}

const OpInfo* TypeInfo::findOp(const std::string& n) const {
    for (const TypeInfo* t = this; t; t = t->base) {
        auto it = t->ops.find(n);
        if (it != t->ops.end()) return &it->second;
    }
    return nullptr;
}

TypeInfo& TypeRegistry::addInfo(const std::string& name, std::type_index type) {
    auto& slot = byName_[name];
    // The TypeInfo is allocated once per name and reused on a repeated registration, so pointers
    // to it held by byType_ or by callers stay valid.
    if (!slot) slot = std::make_unique<TypeInfo>();
    slot->name = name;
    slot->type = type;
    byType_[type] = slot.get();
    return *slot;
}

const TypeInfo* TypeRegistry::find(const std::string& name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : it->second.get();
}

const TypeInfo* TypeRegistry::find(std::type_index type) const {
    auto it = byType_.find(type);
    return it == byType_.end() ? nullptr : it->second;
}

std::vector<std::string> TypeRegistry::names() const {
    std::vector<std::string> out;
    for (const auto& [n, _] : byName_) out.push_back(n);
    return out;
}

namespace {

// Filled before main by the OpName constants at namespace scope.
std::multimap<std::type_index, std::string>& declaredOpNames() {
    static std::multimap<std::type_index, std::string> names;
    return names;
}

} // namespace

OpNameBase::OpNameBase(const std::type_info& type, const char* name) : name_(name) {
    declaredOpNames().emplace(std::type_index(type), name_);
}

std::vector<std::string> missingOpNames(const TypeInfo& type) {
    std::vector<std::string> out;
    for (const TypeInfo* t = &type; t; t = t->base) {
        const auto [first, last] = declaredOpNames().equal_range(t->type);
        for (auto it = first; it != last; ++it) {
            const OpInfo* op = type.findOp(it->second);
            if (!op) out.push_back(type.name + " calls \"" + it->second + "\" by name but registers no such operation");
            else if (op->argKind != OpArg::Kind::None)
                out.push_back(type.name + " calls \"" + it->second + "\" by name without an argument, but the operation takes one");
        }
    }
    return out;
}

TypeRegistry& registry() {
    // Built on first use, so registrations made during static initialisation of other files find
    // it ready.
    static TypeRegistry r;
    return r;
}

Value readField(const Component& c, const std::string& field) {
    const TypeInfo* t = c.typeInfo();
    const FieldInfo* f = t ? t->findField(field) : nullptr;
    // An unknown field reads as a null Value, whereas writeField throws for the same name.
    return f ? f->get(c) : Value();
}

void writeField(Component& c, const std::string& field, const Value& v, FieldContext& ctx) {
    const TypeInfo* t = c.typeInfo();
    const FieldInfo* f = t ? t->findField(field) : nullptr;
    if (!f) throw FieldError("unknown field \"" + field + "\" of " + c.typeName());
    f->set(c, v, ctx);
}

} // namespace ls
