// The preference store on a real file: every write is its own committed, crash-durable
// transaction and should cost microseconds; a read is an indexed lookup.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/log/debug.h"
#include "platform/prefs/player_prefs.h"

namespace {

// A store file in its own temporary folder, removed afterwards.
class TempStore {
 public:
  TempStore() {
    dir_ = std::filesystem::temp_directory_path() / ("prefs-bench-" + std::to_string(getpid()));
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    Debug::SetQuiet(true);
    PlayerPrefs::Open((dir_ / "prefs.db").string());
  }
  ~TempStore() {
    PlayerPrefs::Close();
    std::filesystem::remove_all(dir_);
  }

 private:
  std::filesystem::path dir_;
};

void BM_SetInt(benchmark::State& state) {
  TempStore store;
  int value = 0;
  for (auto _ : state) PlayerPrefs::SetInt("Coins", ++value);
}
BENCHMARK(BM_SetInt)->Unit(benchmark::kMicrosecond);

void BM_SetString(benchmark::State& state) {
  TempStore store;
  for (auto _ : state) PlayerPrefs::SetString("AdsSettings_Key", R"({"ShowRewardedAd":true,"NextInterstitialDelay":10})");
}
BENCHMARK(BM_SetString)->Unit(benchmark::kMicrosecond);

void BM_GetInt(benchmark::State& state) {
  TempStore store;
  for (int i = 0; i < 200; ++i) PlayerPrefs::SetInt("Key" + std::to_string(i), i);
  const std::string key = "Key123";
  for (auto _ : state) benchmark::DoNotOptimize(PlayerPrefs::GetInt(key));
}
BENCHMARK(BM_GetInt)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
