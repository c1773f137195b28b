// Stored-settings throughput on a real file: every Set is a durable single-value write (one
// committed WAL transaction before it returns), reads come from the in-memory mirror. Writes are
// timed by the wall clock, so the waits on the file (and the periodic checkpoint) count.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/prefs/prefs_store.h"

namespace {

namespace fs = std::filesystem;

// A store file in a fresh folder under PF_BENCH_DIR (default: the system temp folder).
class FileStore {
public:
    FileStore() {
        const char* base = std::getenv("PF_BENCH_DIR");
        std::string pattern =
            ((base ? fs::path(base) : fs::temp_directory_path()) / "pf-bench-prefs-XXXXXX")
                .string();
        if (mkdtemp(pattern.data())) folder_ = pattern;
        store_ = std::make_unique<pf::PrefsStore>((folder_ / "prefs.db").string());
    }
    ~FileStore() {
        store_.reset();
        std::error_code error;
        fs::remove_all(folder_, error);
    }
    pf::PrefsStore& operator*() { return *store_; }

private:
    fs::path folder_;
    std::unique_ptr<pf::PrefsStore> store_;
};

std::vector<std::string> Keys(int count) {
    std::vector<std::string> keys;
    for (int i = 0; i < count; ++i) keys.push_back("settings.key." + std::to_string(i));
    return keys;
}

void BM_PrefsSetIntOneKey(benchmark::State& state) {
    FileStore store;
    int value = 0;
    for (auto _ : state) (*store).SetInt("score", ++value);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PrefsSetIntOneKey)->UseRealTime();

void BM_PrefsSetIntManyKeys(benchmark::State& state) {
    FileStore store;
    const auto keys = Keys(static_cast<int>(state.range(0)));
    size_t next = 0;
    int value = 0;
    for (auto _ : state) {
        (*store).SetInt(keys[next], ++value);
        next = (next + 1) % keys.size();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PrefsSetIntManyKeys)->Arg(1000)->UseRealTime();

void BM_PrefsSetString(benchmark::State& state) {
    FileStore store;
    std::string value(64, 'a');
    for (auto _ : state) {
        value[0] = static_cast<char>('a' + (value[0] - 'a' + 1) % 26);
        (*store).SetString("profile.name", value);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PrefsSetString)->UseRealTime();

void BM_PrefsGetInt(benchmark::State& state) {
    FileStore store;
    const auto keys = Keys(1000);
    for (size_t i = 0; i < keys.size(); ++i) (*store).SetInt(keys[i], static_cast<int>(i));
    size_t next = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize((*store).GetInt(keys[next], -1));
        next = (next + 1) % keys.size();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PrefsGetInt);

void BM_PrefsGetString(benchmark::State& state) {
    FileStore store;
    (*store).SetString("profile.name", std::string(64, 'n'));
    for (auto _ : state) benchmark::DoNotOptimize((*store).GetString("profile.name"));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PrefsGetString);

}  // namespace
