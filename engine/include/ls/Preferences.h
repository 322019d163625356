#pragma once
// The persisted key/value store: ints, strings and int arrays, one kind per key.
#include <functional>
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

    // f runs once, as soon as the store knows that progress is not being saved: at once when
    // it already knows (opened read-only, or kept in memory instead of its file), otherwise at
    // the first write that fails. why is short, for the player ("the disk is full").
    void onCannotSave(std::function<void(const std::string& why)> f);
    // Why progress is not being saved, or empty while it is (or nothing has failed yet).
    const std::string& cannotSaveReason() const { return cannotSave_; }

protected:
    // Records that progress cannot be saved (the first reason stays) and tells the listener once.
    void cannotSave(const std::string& why);

private:
    std::function<void(const std::string&)> onCannotSave_;
    std::string cannotSave_;
    bool told_ = false;
};

// Opens (or creates) the SQLite store at path, checking it first (PRAGMA quick_check).
// - A damaged file (not a database, failing the check, another program's tables, a folder in
//   the way) is renamed aside (path + ".broken-N") with a message, and a fresh store made.
// - A healthy file that cannot be written (permissions, a read-only folder, a full disk, another
//   game process holding the data folder) is opened read-only: its progress is there to read,
//   writes last for this run only and are traced as not saved.
// - A file that cannot be read at all is left in place and the store lives in memory.
std::unique_ptr<PreferenceStore> openSqlitePreferences(const std::string& path);
// A store that lives in memory only (tests).
std::unique_ptr<PreferenceStore> makeMemoryPreferences();

} // namespace ls
