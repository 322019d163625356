// The behaviour both stores share. The SQLite store is also checked again after closing and
// reopening its file, so everything here must survive a restart there.
#include "PrefsTestSupport.h"

#include <ls/Trace.h>

#include <nlohmann/json.hpp>

#include <climits>
#include <functional>

namespace ls {
namespace {

using namespace prefs_test;

// Runs one set of tests against the memory store and the SQLite store, which must answer alike.
// Each store kind is a small type with an open function and a kPersists flag, and the typed
// fixture opens one in SetUp. Tests write to the store and pass their checks to
// checkNowAndAfterReopen, which repeats them on a reopened file when the kind persists. TearDown
// then requires that no write failed and nothing was logged as an error or warning.
struct MemoryStore {
    static constexpr bool kPersists = false;
    std::unique_ptr<PreferenceStore> open(const TempDir&) { return makeMemoryPreferences(); }
};

// Opens the same file name in the test's folder each time, so a second open finds what the first
// one wrote.
struct SqliteStore {
    static constexpr bool kPersists = true;
    std::unique_ptr<PreferenceStore> open(const TempDir& dir) { return openSqlitePreferences(dir.file("prefs.db")); }
};

template <class Kind>
class PreferenceStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        store = Kind().open(dir);
        ASSERT_TRUE(store);
    }
    // The store may be null here, when a reopen failed or a test closed it itself; the log is
    // checked either way.
    void TearDown() override {
        if (store) {
            EXPECT_EQ(store->failedWrites(), 0);
        }
        EXPECT_EQ(log.joined(LogLevel::Error), "");
        EXPECT_EQ(log.joined(LogLevel::Warning), "");
    }
    // Runs check on the live store, then (SQLite) on the file reopened.
    void checkNowAndAfterReopen(const std::function<void(const PreferenceStore&)>& check) {
        {
            SCOPED_TRACE("live store");
            check(*store);
        }
        // The memory store keeps nothing once destroyed, so the second round is compiled only for
        // kinds that persist.
        if constexpr (Kind::kPersists) {
            // Closed before the new open, so the second check can only see what reached the file.
            // This also ends any reference to the old store that a test took earlier.
            store.reset();
            store = Kind().open(dir);
            ASSERT_TRUE(store);
            SCOPED_TRACE("reopened store");
            check(*store);
        }
    }

    // Declared first and so destroyed last: the store closes its file and the log sink is restored
    // before the folder is removed.
    TempDir dir;
    LogCapture log;
    std::unique_ptr<PreferenceStore> store;
};

using StoreKinds = ::testing::Types<MemoryStore, SqliteStore>;
class StoreKindNames {
public:
    // Names the suites Memory and Sqlite in test output, in place of the index numbers GoogleTest
    // would use.
    template <class T>
    static std::string GetName(int) {
        return std::is_same_v<T, MemoryStore> ? "Memory" : "Sqlite";
    }
};
TYPED_TEST_SUITE(PreferenceStoreTest, StoreKinds, StoreKindNames);

TYPED_TEST(PreferenceStoreTest, AbsentKeysReadTheGivenDefault) {
    auto& s = *this->store;
    expectAbsent(s, "currentLevel");
    EXPECT_EQ(s.getInt("currentLevel"), 0);
    EXPECT_EQ(s.getInt("currentLevel", 1), 1);
    // Even the lowest int comes back as a default, so no int value is reserved to mean absent.
    EXPECT_EQ(s.getInt("currentLevel", INT_MIN), INT_MIN);
    EXPECT_EQ(s.getString("name"), "");
    EXPECT_EQ(s.getString("name", "false"), "false");
    // Writing one key leaves its neighbours absent.
    s.setInt("a", 1);
    // Keys match exactly: a different case, a trailing space or an empty key must not find "a".
    this->checkNowAndAfterReopen([](const PreferenceStore& st) {
        expectHolds(st, "a", 1);
        expectAbsent(st, "A");
        expectAbsent(st, "a ");
        expectAbsent(st, "");
    });
}

struct KindCase {
    const char* name;
    std::function<void(PreferenceStore&)> writes; // all to the key "k"
    Held last;
};

TYPED_TEST(PreferenceStoreTest, TheLastWriteDecidesValueAndKind) {
    const KindCase cases[] = {
        {"int", [](PreferenceStore& s) { s.setInt("k", 42); }, 42},
        {"int zero", [](PreferenceStore& s) { s.setInt("k", 0); }, 0},
        {"int min", [](PreferenceStore& s) { s.setInt("k", INT_MIN); }, INT_MIN},
        {"int max", [](PreferenceStore& s) { s.setInt("k", INT_MAX); }, INT_MAX},
        {"int overwritten by int",
         [](PreferenceStore& s) {
             s.setInt("k", 5);
             s.setInt("k", -6);
         },
         -6},
        {"string", [](PreferenceStore& s) { s.setString("k", "true"); }, std::string("true")},
        {"empty string", [](PreferenceStore& s) { s.setString("k", ""); }, std::string()},
        {"string then int",
         [](PreferenceStore& s) {
             s.setString("k", "7");
             s.setInt("k", 3);
         },
         3},
        {"int then string",
         [](PreferenceStore& s) {
             s.setInt("k", 3);
             s.setString("k", "x");
         },
         std::string("x")},
        {"array then int",
         [](PreferenceStore& s) {
             s.setIntArray("k", {1, 2});
             s.setInt("k", 9);
         },
         9},
        {"int then array",
         [](PreferenceStore& s) {
             s.setInt("k", 9);
             s.setIntArray("k", {4});
         },
         std::vector<int>{4}},
        {"string then empty array",
         [](PreferenceStore& s) {
             s.setString("k", "a");
             s.setIntArray("k", {});
         },
         std::vector<int>{}},
        {"array then string",
         [](PreferenceStore& s) {
             s.setIntArray("k", {1});
             s.setString("k", "");
         },
         std::string()},
        {"all three, int last",
         [](PreferenceStore& s) {
             s.setString("k", "s");
             s.setIntArray("k", {1, 2, 3});
             s.setInt("k", 1);
         },
         1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        this->store.reset();
        this->store = TypeParam().open(this->dir);
        ASSERT_TRUE(this->store);
        this->store->setString("neighbour", "untouched");
        c.writes(*this->store);
        this->checkNowAndAfterReopen([&](const PreferenceStore& s) {
            expectHolds(s, "k", c.last);
            expectHolds(s, "neighbour", std::string("untouched"));
        });
        // Start the next case from an empty file.
        this->store.reset();
        for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(this->dir.file("prefs.db") + suffix);
    }
}

// Fills an array with widely spread values of both signs. The multiplication is unsigned so that
// it wraps instead of overflowing: i = 0 gives 0, i = 1 gives -1640531535 and i = 2 gives
// 1013904226.
std::vector<int> spread(int n) {
    std::vector<int> out;
    for (int i = 0; i < n; ++i) out.push_back(static_cast<int>(static_cast<unsigned>(i) * 2654435761u));
    return out;
}

TYPED_TEST(PreferenceStoreTest, IntArraysComeBackExactly) {
    const std::pair<const char*, std::vector<int>> cases[] = {
        {"empty", {}},
        {"one", {7}},
        {"zero", {0}},
        {"negatives", {-1, -2, -300000, -1}},
        {"extremes", {INT_MIN, INT_MAX, 0, INT_MIN + 1, INT_MAX - 1}},
        {"bytes that look like text", {0x41424344, 0x00000000, 0x0a0d0900}},
        {"thousand", spread(1000)},
    };
    auto& s = *this->store;
    // All arrays are written before any is checked, so one that spilled into another key would
    // show.
    for (const auto& [key, values] : cases) s.setIntArray(key, values);
    this->checkNowAndAfterReopen([&](const PreferenceStore& st) {
        for (const auto& [key, values] : cases) expectHolds(st, key, values);
    });
    // A shorter array replaces a longer one completely.
    this->store->setIntArray("thousand", {1, 2});
    this->checkNowAndAfterReopen([](const PreferenceStore& st) { expectHolds(st, "thousand", std::vector<int>{1, 2}); });
}

TYPED_TEST(PreferenceStoreTest, KeysAndStringsAreStoredAsData) {
    // Keys and values that would break SQL built by splicing text, or C-string handling.
    const std::pair<std::string, std::string> cases[] = {
        {"", "empty key"},
        {"quote'", "it's"},
        {"x'); DROP TABLE prefs; --", "'); DELETE FROM prefs; --"},
        {"with space", "two words"},
        {"LastSavedDate1", "5249125386524016722"},
        {"ключ", "значение ✓"},
        {std::string("nul\0inside", 10), std::string("a\0b", 3)},
        {"nul", "must differ from the key with a NUL after it"},
        {"long", std::string(100000, 'z')},
        {"newlines", "line1\nline2\r\n\ttab"},
    };
    auto& s = *this->store;
    // Strings with a NUL are built with explicit lengths, 10 and 3, since a plain literal would
    // stop at the NUL. If a store cut the first of them to "nul", the later "nul" entry would
    // overwrite it and the check would fail.
    for (const auto& [key, value] : cases) s.setString(key, value);
    this->checkNowAndAfterReopen([&](const PreferenceStore& st) {
        for (const auto& [key, value] : cases) expectHolds(st, key, value);
    });
}

TYPED_TEST(PreferenceStoreTest, EachWriteEmitsOnePrefTraceLine) {
    trace().setRecording(true);
    trace().clearRecorded();
    auto& s = *this->store;
    s.setInt("totalCoins", 150);
    s.setString("isShare", "false");
    s.setIntArray("unlockedX", {0, 500, 1000});
    s.setInt("totalCoins", -3);
    const auto lines = trace().ofKind("pref");
    trace().setRecording(false);
    trace().clearRecorded();

    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0].str("key"), "totalCoins");
    EXPECT_EQ(lines[0].str("type"), "int");
    EXPECT_EQ(lines[0].num("value"), 150);
    EXPECT_EQ(lines[1].str("key"), "isShare");
    EXPECT_EQ(lines[1].str("type"), "string");
    EXPECT_EQ(lines[1].str("value"), "false");
    EXPECT_EQ(lines[2].str("key"), "unlockedX");
    EXPECT_EQ(lines[2].str("type"), "intArray");
    EXPECT_EQ(lines[2].num("count"), 3);
    EXPECT_FALSE(lines[2].has("value"));
    EXPECT_EQ(lines[3].num("value"), -3);
    for (const auto& line : lines) EXPECT_EQ(nlohmann::json::parse(line.toJson())["kind"], "pref") << line.toJson();
}

} // namespace
} // namespace ls
