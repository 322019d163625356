#include <ls/JsonString.h>
#include <ls/Value.h>

#include <cmath>
#include <cstdio>

namespace ls {

Value Value::array(std::vector<Value> items) {
    Value v;
    v.type_ = Type::Array;
    v.arr_ = std::move(items);
    return v;
}

Value Value::object() {
    Value v;
    v.type_ = Type::Object;
    return v;
}

// Turns any value into an object. An existing key is replaced in place, so keys stay unique and
// keep their position.
void Value::set(const std::string& key, Value v) {
    type_ = Type::Object;
    for (auto& m : obj_)
        if (m.first == key) {
            m.second = std::move(v);
            return;
        }
    obj_.emplace_back(key, std::move(v));
}

Value& Value::addMember(std::string key, Value v) {
    type_ = Type::Object;
    obj_.emplace_back(std::move(key), std::move(v));
    return obj_.back().second;
}

const Value* Value::find(const std::string& key) const {
    for (const auto& m : obj_)
        if (m.first == key) return &m.second;
    return nullptr;
}

static void dumpTo(std::string& out, const Value& v) {
    switch (v.type()) {
    case Value::Type::Null: out += "null"; break;
    case Value::Type::Bool: out += v.asBool() ? "true" : "false"; break;
    case Value::Type::Number: {
        const double d = v.asNumber();
        if (!std::isfinite(d)) {
            out += "null";
            break;
        }
        char b[32];
        if (d == std::floor(d) && std::fabs(d) < 1e15) std::snprintf(b, sizeof b, "%lld", static_cast<long long>(d));
        else std::snprintf(b, sizeof b, "%.9g", d);
        out += b;
        break;
    }
    case Value::Type::String: appendJsonString(out, v.asString()); break;
    case Value::Type::Array: {
        out += '[';
        bool first = true;
        for (const auto& i : v.items()) {
            if (!first) out += ',';
            first = false;
            dumpTo(out, i);
        }
        out += ']';
        break;
    }
    case Value::Type::Object: {
        out += '{';
        bool first = true;
        for (const auto& m : v.members()) {
            if (!first) out += ',';
            first = false;
            appendJsonString(out, m.first);
            out += ':';
            dumpTo(out, m.second);
        }
        out += '}';
        break;
    }
    }
}

std::string Value::dump() const {
    std::string out;
    dumpTo(out, *this);
    return out;
}

bool Value::operator==(const Value& o) const {
    if (type_ != o.type_) return false;
    switch (type_) {
    case Type::Null: return true;
    case Type::Bool: return bool_ == o.bool_;
    case Type::Number: return num_ == o.num_;
    case Type::String: return str_ == o.str_;
    case Type::Array: return arr_ == o.arr_;
    // Order matters here: objects with the same members added in a different sequence compare
    // unequal.
    case Type::Object: return obj_ == o.obj_;
    }
    return false;
}

} // namespace ls
