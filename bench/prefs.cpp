// Preference store: a durable write beside a bare SQLite commit with the same settings, and
// cached reads. Both files live in one scratch folder under TMPDIR (or /tmp).
#include <ls/Preferences.h>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <unistd.h>
#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

class BenchDir {
public:
    BenchDir() : path_(fs::temp_directory_path() / ("ls-bench-prefs-" + std::to_string(getpid()) + "-" + std::to_string(next()))) {
        fs::remove_all(path_);
        fs::create_directories(path_);
    }
    ~BenchDir() {
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    BenchDir(const BenchDir&) = delete;
    BenchDir& operator=(const BenchDir&) = delete;
    std::string file(const std::string& name) const { return (path_ / name).string(); }

private:
    static int next() {
        static int n = 0;
        return ++n;
    }
    fs::path path_;
};

void BM_PrefSetInt(benchmark::State& state) {
    BenchDir dir;
    auto store = ls::openSqlitePreferences(dir.file("prefs.db"));
    int value = 0;
    for (auto _ : state) store->setInt("totalCoins", ++value);
    // The loop ignores individual results, so failures are looked up once afterwards, outside the
    // timing.
    if (store->failedWrites() != 0) state.SkipWithError("writes failed");
    state.SetItemsProcessed(state.iterations());
}
// Wall time is used because waiting for the disk barely shows up as CPU time.
BENCHMARK(BM_PrefSetInt)->UseRealTime()->Unit(benchmark::kMicrosecond);

// The same commit without the store: one prepared INSERT OR REPLACE per iteration.
void BM_RawSqliteCommit(benchmark::State& state) {
    BenchDir dir;
    sqlite3* db = nullptr;
    if (sqlite3_open(dir.file("raw.db").c_str(), &db) != SQLITE_OK ||
        sqlite3_exec(db,
                     "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL;"
                     "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value)",
                     nullptr, nullptr, nullptr) != SQLITE_OK) {
        // The message belongs to the connection, so it is read before the close. SQLite can hand
        // back a handle even when opening fails, hence the close on this path.
        state.SkipWithError(sqlite3_errmsg(db));
        sqlite3_close(db);
        return;
    }
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO prefs(key, kind, value) VALUES(?1, ?2, ?3)", -1, &stmt, nullptr);
    const std::string key = "totalCoins";
    int value = 0;
    bool failed = false;
    for (auto _ : state) {
        // SQLITE_STATIC makes SQLite use the key's bytes in place, so key must outlive every step.
        sqlite3_bind_text(stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        sqlite3_bind_int(stmt, 2, 1);
        sqlite3_bind_int64(stmt, 3, ++value);
        // No transaction is open, so each step commits on its own.
        failed |= sqlite3_step(stmt) != SQLITE_DONE;
        // A statement must be reset before it can be bound again.
        sqlite3_reset(stmt);
    }
    if (failed) state.SkipWithError("commit failed");
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_RawSqliteCommit)->UseRealTime()->Unit(benchmark::kMicrosecond);

void BM_PrefGetIntCached(benchmark::State& state) {
    BenchDir dir;
    auto store = ls::openSqlitePreferences(dir.file("prefs.db"));
    std::vector<std::string> keys;
    for (int i = 0; i < 64; ++i) {
        keys.push_back("level" + std::to_string(i) + "Stars");
        store->setInt(keys.back(), i);
    }
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(store->getInt(keys[i], -1));
        // The mask wraps 64 back to 0, which works because the key count is a power of two.
        i = (i + 1) & 63;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PrefGetIntCached);

// Start-up with a store of 10,000 keys: the integrity check alone, and the whole open (lock,
// check, reading every row). The check must stay under 5 ms.
const std::string& tenThousandKeys() {
    static BenchDir dir;
    static const std::string path = [] {
        const std::string p = dir.file("big.db");
        auto store = ls::openSqlitePreferences(p);
        for (int i = 0; i < 10000; ++i) store->setInt("level" + std::to_string(i) + "Stars", i % 4);
        return p;
    }();
    return path;
}

void BM_QuickCheck10000Keys(benchmark::State& state) {
    const std::string& path = tenThousandKeys();
    sqlite3* db = nullptr;
    sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    bool ok = true;
    for (auto _ : state) {
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &stmt, nullptr);
        ok &= sqlite3_step(stmt) == SQLITE_ROW && std::string(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0))) == "ok";
        sqlite3_finalize(stmt);
    }
    if (!ok) state.SkipWithError("quick_check did not say ok");
    sqlite3_close(db);
}
BENCHMARK(BM_QuickCheck10000Keys)->Unit(benchmark::kMillisecond);

// The check as start-up meets it: on a connection just opened, whose page cache is empty (the
// file itself is in the system's cache). Only the check is timed.
void BM_QuickCheck10000KeysFreshConnection(benchmark::State& state) {
    const std::string& path = tenThousandKeys();
    bool ok = true;
    for (auto _ : state) {
        state.PauseTiming();
        sqlite3* db = nullptr;
        sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &stmt, nullptr);
        state.ResumeTiming();
        ok &= sqlite3_step(stmt) == SQLITE_ROW && std::string(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0))) == "ok";
        state.PauseTiming();
        sqlite3_finalize(stmt);
        sqlite3_close(db);
        state.ResumeTiming();
    }
    if (!ok) state.SkipWithError("quick_check did not say ok");
}
BENCHMARK(BM_QuickCheck10000KeysFreshConnection)->Unit(benchmark::kMillisecond);

void BM_OpenStoreOf10000Keys(benchmark::State& state) {
    const std::string& path = tenThousandKeys();
    for (auto _ : state) {
        auto store = ls::openSqlitePreferences(path);
        if (store->getInt("level9999Stars", -1) != 3) state.SkipWithError("the store lost its keys");
    }
}
BENCHMARK(BM_OpenStoreOf10000Keys)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
