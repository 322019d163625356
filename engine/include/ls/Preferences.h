#pragma once
// The persisted key/value store: ints, strings and int arrays, one kind per key.
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace ls {

enum class PrefKind : int { None, Int, String, IntArray };

class PreferenceStore {
public:
    virtual ~PreferenceStore() = default;
    virtual bool hasKey(const std::string& key) const = 0;
    virtual PrefKind kind(const std::string& key) const = 0;
    // The stored int, or def when the key is absent or holds another kind.
    virtual int getInt(const std::string& key, int def = 0) const = 0;
    // The stored string, or def when the key is absent or holds another kind.
    virtual std::string getString(const std::string& key, const std::string& def = "") const = 0;
    // The stored array, or an empty one when the key is absent or holds another kind.
    virtual std::vector<int> getIntArray(const std::string& key) const = 0;
    // Writes are durable when the call returns (SQLite store); a failed write is logged and the
    // value kept in memory for this run. A write replaces whatever kind the key held before.
    virtual void setInt(const std::string& key, int value) = 0;
    virtual void setString(const std::string& key, const std::string& value) = 0;
    virtual void setIntArray(const std::string& key, const std::vector<int>& values) = 0;
    // Writes since start that could not be made durable.
    virtual int failedWrites() const = 0;
};

// Opens (or creates) the SQLite store at path. A file that cannot be opened or fails its
// integrity check is renamed aside (path + ".broken-N") with a message, and a fresh store made.
std::unique_ptr<PreferenceStore> openSqlitePreferences(const std::string& path);
// A store that lives in memory only (tests).
std::unique_ptr<PreferenceStore> makeMemoryPreferences();

} // namespace ls
