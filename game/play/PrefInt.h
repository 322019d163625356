#pragma once
// An int kept in the preference store under one key, read and written through on every use
// (nothing is cached, so two readers always see the last write):
//   static inline const PrefInt currentLevel{"currentLevel"};
//   int n = StaticVariables::currentLevel;  StaticVariables::currentLevel = n + 1;
namespace ls {

class PrefInt {
public:
    constexpr PrefInt(const char* key, int absent = 0) : key_(key), absent_(absent) {}
    PrefInt(const PrefInt&) = delete;
    PrefInt& operator=(const PrefInt&) = delete;

    const char* key() const { return key_; }
    // What the key reads as while it is absent.
    int absentValue() const { return absent_; }

    // The stored value, or absentValue() when the key is absent (or no engine runs).
    int get() const;
    // Stores the value at once; dropped with a log line when no engine runs.
    void set(int value) const;
    // Stores the value plus amount, held at the ends of the int range (a store edited by hand
    // may hold a value near them; a reward must not wrap it round to a negative balance).
    void add(int amount) const;

    operator int() const { return get(); }
    const PrefInt& operator=(int value) const {
        set(value);
        return *this;
    }

private:
    const char* key_;
    int absent_;
};

} // namespace ls
