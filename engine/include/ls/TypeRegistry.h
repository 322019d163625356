#pragma once
// Component types by name, with their fields and callable operations. Scene files set fields
// through it; buttons, delayed calls and tween completions call operations through it; tests
// and the trace read fields through it.
//
//   registry().add<LevelDetails>("LevelDetails")
//       .field("bullets", &LevelDetails::bullets)
//       .op("ShowPage", &LevelDetails::ShowPage);
#include <ls/Component.h>
#include <ls/EnumNames.h>
#include <ls/Math.h>
#include <ls/Pictures.h>
#include <ls/Ref.h>
#include <ls/SceneObject.h>
#include <ls/Value.h>

#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

namespace ls {

class Engine;

// Thrown by field readers with the reason; the content loader adds file and JSON path.
class FieldError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Ranges content number fields keep to (a load error outside them): times in seconds up to an
// hour, counts (points, coins, hits) up to a million, bullets, levels and guns by their own caps.
constexpr float kFieldMaxSeconds = 3600;
constexpr int kFieldMaxCount = 1'000'000;
constexpr int kFieldMaxBullets = 1000;
constexpr int kFieldMaxLevels = 10000;
constexpr int kFieldMaxGuns = 100;

// Handed down through the codecs on a read. Plain values ignore it; the reference codecs pass it
// to resolveObjectRef, and the vector codec forwards it to its elements.
struct FieldContext {
    Engine* engine = nullptr;
    // Resolves "/Root/Child" (absolute) or "Child/Grand" (relative to the owner); null if absent.
    std::function<SceneObject*(const std::string& path)> findObject;
};

// Value <-> field conversions. Specialise for new field types.
template <class T, class Enable = void>
struct FieldCodec;

// d as a float, or FieldError when it is beyond a float's range.
float toFloat(double d);
// d as an integer of type T, or FieldError when it has a fraction or T cannot hold it.
template <class T>
T toInteger(double d) {
    static_assert(std::is_integral_v<T>);
    if (d != std::floor(d)) throw FieldError("expected an integer, got " + Value(d).dump());
    // 2^digits is exact as a double; every value of T lies in [lower, upper).
    const double upper = std::ldexp(1.0, std::numeric_limits<T>::digits);
    const double lower = std::is_signed_v<T> ? -upper : 0.0;
    if (!(d >= lower && d < upper))
        throw FieldError("integer " + Value(d).dump() + " out of range " + std::to_string(std::numeric_limits<T>::min()) + ".." +
                         std::to_string(std::numeric_limits<T>::max()));
    return static_cast<T>(d);
}

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_arithmetic_v<T> && !std::is_same_v<T, bool>>> {
    static void read(T& out, const Value& v, FieldContext&) {
        if (v.isBool()) {
            out = static_cast<T>(v.asBool() ? 1 : 0);
            return;
        }
        if (!v.isNumber()) throw FieldError("expected a number, got " + v.dump());
        if constexpr (std::is_integral_v<T>) out = toInteger<T>(v.asNumber());
        else if constexpr (std::is_same_v<T, float>) out = toFloat(v.asNumber());
        else out = static_cast<T>(v.asNumber());
    }
    static Value write(const T& v) { return Value(static_cast<double>(v)); }
};

template <>
struct FieldCodec<bool> {
    static void read(bool& out, const Value& v, FieldContext&) {
        if (v.isBool()) out = v.asBool();
        else if (v.isNumber()) out = v.asNumber() != 0;
        else throw FieldError("expected true or false, got " + v.dump());
    }
    static Value write(const bool& v) { return Value(v); }
};

template <>
struct FieldCodec<std::string> {
    static void read(std::string& out, const Value& v, FieldContext&) {
        if (!v.isString()) throw FieldError("expected a string, got " + v.dump());
        out = v.asString();
    }
    static Value write(const std::string& v) { return Value(v); }
};

// Enumerations read from their index, or from a name when EnumNames<T> lists them.
template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_enum_v<T>>> {
    static void read(T& out, const Value& v, FieldContext&) {
        const auto names = EnumNames<T>::names();
        if (v.isString() && !names.empty()) {
            for (size_t i = 0; i < names.size(); ++i)
                if (v.asString() == names[i]) {
                    out = static_cast<T>(static_cast<int>(i));
                    return;
                }
            throw FieldError("unknown name " + v.dump());
        }
        if (!v.isNumber()) throw FieldError("expected an enumeration index, got " + v.dump());
        const int i = toInteger<int>(v.asNumber());
        if (!names.empty() && (i < 0 || i >= static_cast<int>(names.size())))
            throw FieldError("index " + v.dump() + " out of range 0.." + std::to_string(names.size() - 1));
        out = static_cast<T>(i);
    }
    static Value write(const T& v) { return Value(static_cast<int>(v)); }
};

// Fills n floats starting at out. The vector codecs below pass the address of x, so they rely on
// the components lying next to each other in x, y, z, w order.
void readFloats(const Value& v, float* out, int n, const char* what);

template <>
struct FieldCodec<Vec2> {
    static void read(Vec2& out, const Value& v, FieldContext&) { readFloats(v, &out.x, 2, "[x, y]"); }
    static Value write(const Vec2& v) { return Value::array({v.x, v.y}); }
};
template <>
struct FieldCodec<Vec3> {
    static void read(Vec3& out, const Value& v, FieldContext&) { readFloats(v, &out.x, 3, "[x, y, z]"); }
    static Value write(const Vec3& v) { return Value::array({v.x, v.y, v.z}); }
};
template <>
struct FieldCodec<Vec4> {
    static void read(Vec4& out, const Value& v, FieldContext&) { readFloats(v, &out.x, 4, "[x, y, z, w]"); }
    static Value write(const Vec4& v) { return Value::array({v.x, v.y, v.z, v.w}); }
};
template <>
struct FieldCodec<Color> {
    // [r, g, b] or [r, g, b, a], or "#rrggbb" / "#rrggbbaa".
    static void read(Color& out, const Value& v, FieldContext&);
    static Value write(const Color& c) { return Value::array({c.r, c.g, c.b, c.a}); }
};
template <>
struct FieldCodec<Quat> {
    // Euler angles in degrees.
    static void read(Quat& out, const Value& v, FieldContext&) {
        // The angles go through a temporary because the field keeps only the rotation. Writing
        // derives angles from it again, which may be a different triple for the same rotation.
        Vec3 e;
        readFloats(v, &e.x, 3, "Euler angles [x, y, z]");
        out = eulerToQuat(e);
    }
    static Value write(const Quat& q) {
        Vec3 e = quatToEuler(q);
        return Value::array({e.x, e.y, e.z});
    }
};

template <class T>
struct FieldCodec<std::vector<T>> {
    static void read(std::vector<T>& out, const Value& v, FieldContext& ctx) {
        if (!v.isArray()) throw FieldError("expected an array, got " + v.dump());
        // Elements are read into a temporary and moved over at the end, so a bad element leaves
        // the old contents of out untouched. T must be default constructible.
        std::vector<T> tmp(v.items().size());
        for (size_t i = 0; i < tmp.size(); ++i) {
            try {
                FieldCodec<T>::read(tmp[i], v.items()[i], ctx);
            } catch (const FieldError& e) {
                // Each array level puts its index in front, so a bad number in a nested array
                // reads like "[2]: [0]: expected a number, got ...".
                throw FieldError("[" + std::to_string(i) + "]: " + e.what());
            }
        }
        out = std::move(tmp);
    }
    static Value write(const std::vector<T>& v) {
        Value a = Value::array();
        for (const auto& x : v) a.push(FieldCodec<T>::write(x));
        return a;
    }
};

// An optional value: null for none.
template <class T>
struct FieldCodec<std::optional<T>> {
    static void read(std::optional<T>& out, const Value& v, FieldContext& ctx) {
        if (v.isNull()) {
            out.reset();
            return;
        }
        T tmp{};
        FieldCodec<T>::read(tmp, v, ctx);
        out = std::move(tmp);
    }
    static Value write(const std::optional<T>& v) { return v ? FieldCodec<T>::write(*v) : Value(); }
};

// A picture by its sprite name (null: none); one read from a file names a whole sprite.
template <>
struct FieldCodec<Picture> {
    static void read(Picture& out, const Value& v, FieldContext&) {
        if (v.isNull()) {
            out = {};
            return;
        }
        if (!v.isString()) throw FieldError("expected a sprite name or null, got " + v.dump());
        out = {};
        out.sprite = v.asString();
    }
    static Value write(const Picture& p) { return p ? Value(p.sprite) : Value(); }
};

SceneObject* resolveObjectRef(const Value& v, FieldContext& ctx);

template <>
struct FieldCodec<Ref<SceneObject>> {
    static void read(Ref<SceneObject>& out, const Value& v, FieldContext& ctx) { out = resolveObjectRef(v, ctx); }
    // A Ref whose target has been destroyed tests false, so it is written as an empty Value rather
    // than a path.
    static Value write(const Ref<SceneObject>& r) { return r ? Value(r->path()) : Value(); }
};

// A reference to a component: the path of its object; the first component of the type there.
template <class T>
struct FieldCodec<Ref<T>, std::enable_if_t<std::is_base_of_v<Component, T>>> {
    static void read(Ref<T>& out, const Value& v, FieldContext& ctx) {
        SceneObject* o = resolveObjectRef(v, ctx);
        if (!o) {
            out = nullptr;
            return;
        }
        T* c = o->getComponent<T>();
        if (!c) throw FieldError("object " + o->path() + " has no component of the expected type");
        out = c;
    }
    static Value write(const Ref<T>& r) { return r ? Value(r->object().path()) : Value(); }
};

struct FieldInfo {
    std::function<void(Component&, const Value&, FieldContext&)> set;
    std::function<Value(const Component&)> get;
};

// The closures in OpInfo read i or s without looking at kind, so the caller must match the
// argument to argKind. An Int operation given only a string would receive i = 0.
struct OpArg {
    enum class Kind : int { None, Int, String } kind = Kind::None;
    int i = 0;
    std::string s;
};

struct OpInfo {
    OpArg::Kind argKind = OpArg::Kind::None;
    std::function<void(Component&, const OpArg&)> call;
};

struct TypeInfo {
    std::string name;
    std::type_index type = typeid(void);
    std::function<std::unique_ptr<Component>()> create;
    uint8_t hooks = HookAll; // ComponentHook bits of the type
    std::map<std::string, FieldInfo> fields;
    std::map<std::string, OpInfo> ops;
    const TypeInfo* base = nullptr; // fields and operations inherited from a registered base

    const FieldInfo* findField(const std::string& n) const;
    const OpInfo* findOp(const std::string& n) const;
};

template <class T>
class TypeBuilder {
public:
    explicit TypeBuilder(TypeInfo& info) : info_(info) {}

    template <class F, class B>
    TypeBuilder& field(const std::string& name, F B::*member) {
        static_assert(std::is_base_of_v<B, T>, "the field must belong to the type or a base");
        info_.fields[name] = FieldInfo{
            [member](Component& c, const Value& v, FieldContext& ctx) { FieldCodec<F>::read(static_cast<T&>(c).*member, v, ctx); },
            [member](const Component& c) { return FieldCodec<F>::write(static_cast<const T&>(c).*member); }};
        return *this;
    }
    // A number field that content may set only within [min, max]: counts, times, indices.
    template <class F, class B>
    TypeBuilder& field(const std::string& name, F B::*member, std::type_identity_t<F> min, std::type_identity_t<F> max) {
        static_assert(std::is_base_of_v<B, T>, "the field must belong to the type or a base");
        static_assert(std::is_arithmetic_v<F> && !std::is_same_v<F, bool>, "ranges are for number fields");
        info_.fields[name] = FieldInfo{[member, min, max](Component& c, const Value& v, FieldContext& ctx) {
                                           F tmp{};
                                           FieldCodec<F>::read(tmp, v, ctx);
                                           if (!(tmp >= min && tmp <= max))
                                               throw FieldError(
                                                   std::string(std::is_integral_v<F> ? "expected an integer" : "expected a number") +
                                                   " from " + Value(static_cast<double>(min)).dump() + " to " +
                                                   Value(static_cast<double>(max)).dump() + ", got " + v.dump());
                                           static_cast<T&>(c).*member = tmp;
                                       },
                                       [member](const Component& c) { return FieldCodec<F>::write(static_cast<const T&>(c).*member); }};
        return *this;
    }
    // A field behind a setter and getter (for example a transform-backed property).
    template <class F>
    TypeBuilder& property(const std::string& name, std::function<F(const T&)> get, std::function<void(T&, const F&)> set) {
        info_.fields[name] = FieldInfo{[set](Component& c, const Value& v, FieldContext& ctx) {
                                           F tmp{};
                                           FieldCodec<F>::read(tmp, v, ctx);
                                           set(static_cast<T&>(c), tmp);
                                       },
                                       [get](const Component& c) { return FieldCodec<F>::write(get(static_cast<const T&>(c))); }};
        return *this;
    }
    template <class B>
    TypeBuilder& op(const std::string& name, void (B::*fn)()) {
        info_.ops[name] = OpInfo{OpArg::Kind::None, [fn](Component& c, const OpArg&) { (static_cast<T&>(c).*fn)(); }};
        return *this;
    }
    template <class B>
    TypeBuilder& op(const std::string& name, void (B::*fn)(int)) {
        info_.ops[name] = OpInfo{OpArg::Kind::Int, [fn](Component& c, const OpArg& a) { (static_cast<T&>(c).*fn)(a.i); }};
        return *this;
    }
    template <class B>
    TypeBuilder& op(const std::string& name, void (B::*fn)(const std::string&)) {
        info_.ops[name] = OpInfo{OpArg::Kind::String, [fn](Component& c, const OpArg& a) { (static_cast<T&>(c).*fn)(a.s); }};
        return *this;
    }
    template <class B>
    TypeBuilder& op(const std::string& name, void (B::*fn)(std::string)) {
        info_.ops[name] = OpInfo{OpArg::Kind::String, [fn](Component& c, const OpArg& a) { (static_cast<T&>(c).*fn)(a.s); }};
        return *this;
    }
    // Inherit the fields and operations registered for base class B.
    template <class B>
    TypeBuilder& inherits();

private:
    TypeInfo& info_;
};

class TypeRegistry {
public:
    template <class T>
    TypeBuilder<T> add(const std::string& name) {
        TypeInfo& info = addInfo(name, typeid(T));
        if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>)
            info.create = [] { return std::unique_ptr<Component>(std::make_unique<T>()); };
        info.hooks = componentHooks<T>();
        return TypeBuilder<T>(info);
    }
    const TypeInfo* find(const std::string& name) const;
    const TypeInfo* find(std::type_index type) const;
    std::vector<std::string> names() const;

private:
    TypeInfo& addInfo(const std::string& name, std::type_index type);
    std::map<std::string, std::unique_ptr<TypeInfo>> byName_;
    std::map<std::type_index, TypeInfo*> byType_;
};

// The process-wide registry.
TypeRegistry& registry();

// Defined down here because the body needs the complete TypeRegistry and the declaration of
// registry().
template <class T>
template <class B>
TypeBuilder<T>& TypeBuilder<T>::inherits() {
    // The lookup happens at this moment, so B must already be registered. There is one base slot:
    // a second inherits call replaces the first.
    info_.base = registry().find(typeid(B));
    return *this;
}

// The names the type's code (and its registered bases' code) calls by name through OpName that
// are not operations without argument of the type, one message each; empty when all are there.
std::vector<std::string> missingOpNames(const TypeInfo& type);

// Reads a registered field of a component as a Value (Null when unknown).
Value readField(const Component& c, const std::string& field);
// Sets a registered field; throws FieldError on a bad value or unknown field.
void writeField(Component& c, const std::string& field, const Value& v, FieldContext& ctx);

} // namespace ls
