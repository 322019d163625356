#pragma once
// A JSON-like value used by the component registry (scene files set fields through it, tests
// and the trace read them back) without pulling a JSON library into every header.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace ls {

class Value {
public:
    enum class Type : int { Null, Bool, Number, String, Array, Object };

    Value() = default;
    Value(std::nullptr_t) {}
    Value(bool b) : type_(Type::Bool), bool_(b) {}
    Value(int i) : type_(Type::Number), num_(i) {}
    // Doubles hold integers exactly only up to 2^53; 9007199254740993 is stored as
    // 9007199254740992.
    Value(int64_t i) : type_(Type::Number), num_(static_cast<double>(i)) {}
    Value(double d) : type_(Type::Number), num_(d) {}
    Value(float f) : type_(Type::Number), num_(f) {}
    // Without this overload a string literal would convert to bool rather than std::string. s must
    // not be null.
    Value(const char* s) : type_(Type::String), str_(s) {}
    Value(std::string s) : type_(Type::String), str_(std::move(s)) {}
    static Value array(std::vector<Value> items = {});
    static Value object();

    Type type() const { return type_; }
    bool isNull() const { return type_ == Type::Null; }
    bool isBool() const { return type_ == Type::Bool; }
    bool isNumber() const { return type_ == Type::Number; }
    bool isString() const { return type_ == Type::String; }
    bool isArray() const { return type_ == Type::Array; }
    bool isObject() const { return type_ == Type::Object; }

    bool asBool() const { return bool_; }
    double asNumber() const { return num_; }
    const std::string& asString() const { return str_; }
    const std::vector<Value>& items() const { return arr_; }
    std::vector<Value>& items() { return arr_; }
    const std::vector<std::pair<std::string, Value>>& members() const { return obj_; }
    void push(Value v) { arr_.push_back(std::move(v)); }
    void set(const std::string& key, Value v);
    // Appends a member without looking for an existing one (the caller knows the key is new).
    Value& addMember(std::string key, Value v);
    const Value* find(const std::string& key) const;
    size_t size() const { return type_ == Type::Array ? arr_.size() : obj_.size(); }

    // Compact JSON text (for messages and the trace).
    std::string dump() const;
    bool operator==(const Value& o) const;

private:
    Type type_ = Type::Null;
    bool bool_ = false;
    double num_ = 0;
    std::string str_;
    std::vector<Value> arr_;
    std::vector<std::pair<std::string, Value>> obj_;
};

} // namespace ls
