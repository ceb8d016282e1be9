// What one saved value costs the frame that writes or reads it, on the SQLite store in a temporary folder.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>

#include "platform/engine/log.h"
#include "platform/prefs/sqlite_preferences.h"

namespace {

class TemporaryStore {
  public:
    TemporaryStore() {
        std::string pattern = (std::filesystem::temp_directory_path() / "hillrace-bench-XXXXXX").string();
        folder_ = mkdtemp(pattern.data());
        log_.setEchoToStandardError(false);
        store_ = std::make_unique<hr::SqlitePreferences>(folder_ / "prefs.sqlite", log_);
    }
    ~TemporaryStore() {
        store_.reset();
        std::filesystem::remove_all(folder_);
    }
    hr::SqlitePreferences& store() { return *store_; }

  private:
    std::filesystem::path folder_;
    hr::Log log_;
    std::unique_ptr<hr::SqlitePreferences> store_;
};

// One committed transaction per call, as when a coin is collected.
void setInt(benchmark::State& state) {
    TemporaryStore temporary;
    int32_t coins = 0;
    for (auto _ : state)
        temporary.store().set("Coins", ++coins);
}
BENCHMARK(setInt);

void getInt(benchmark::State& state) {
    TemporaryStore temporary;
    temporary.store().set("Coins", int32_t{120});
    for (auto _ : state)
        benchmark::DoNotOptimize(temporary.store().get("Coins"));
}
BENCHMARK(getInt);

}  // namespace

BENCHMARK_MAIN();
