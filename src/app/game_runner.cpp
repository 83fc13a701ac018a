#include "app/game_runner.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "content/content.h"
#include "gameplay/pref_data.h"
#include "platform/engine/application.h"
#include "platform/engine/assets.h"
#include "platform/engine/frame_loop.h"
#include "platform/engine/random.h"
#include "platform/engine/scene.h"
#include "platform/engine/time.h"
#include "platform/input/touch_input.h"
#include "platform/log/debug.h"
#include "platform/log/event_trace.h"
#include "platform/navigation/nav_mesh_cache.h"
#include "platform/prefs/player_prefs.h"
#include "platform/services/full_screen_ad.h"
#include "platform/services/ad_demand.h"
#include "platform/services/advertising_id.h"
#include "platform/services/analytics_log.h"
#include "platform/services/device.h"
#include "platform/services/remote_config.h"

namespace fs = std::filesystem;

namespace {
std::string DefaultDataDirectory() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && *xdg != '\0') return std::string(xdg) + "/brakvold";
  if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') return std::string(home) + "/.local/share/brakvold";
  return ".brakvold";
}

// True when the whole text reads as a T (a leading '+' allowed).
template <class T>
bool ReadsAs(const std::string& text, T& value) {
  const char* first = text.data() + (text.size() > 1 && text[0] == '+' ? 1 : 0);
  const char* last = text.data() + text.size();
  auto [end, error] = std::from_chars(first, last, value);
  return first != last && error == std::errc() && end == last;
}

// A value that reads as an integer is stored as one, a decimal number as a float, else a string.
void WritePref(const PrefSetting& p) {
  int integer = 0;
  float decimal = 0;
  if (!p.forceString && ReadsAs(p.value, integer)) PlayerPrefs::SetInt(p.key, integer);
  else if (!p.forceString && ReadsAs(p.value, decimal) && std::isfinite(decimal)) PlayerPrefs::SetFloat(p.key, decimal);
  else PlayerPrefs::SetString(p.key, p.value);
}
}  // namespace

int GameRunner::Run() {
  if (auto error = Setup()) {
    std::fprintf(stderr, "brakvold: %s\n", error->c_str());
    EventTrace::Close();
    return 2;
  }
  auto error = Loop();
  Finish();
  if (error) {
    std::fprintf(stderr, "brakvold: %s\n", error->c_str());
    return 2;
  }
  return 0;
}

std::optional<std::string> GameRunner::Setup() {
  if (!EventTrace::Open(options_.trace)) return "cannot write the trace to " + options_.trace;
  if (auto error = PrepareDataDirectory()) return error;
  OpenWindow();
  if (!PlayerPrefs::Open(dataDir_ + "/prefs.db")) return "cannot open the preference store in " + dataDir_;
  Random::InitState(options_.seed);
  Device::SetNetwork(!options_.offline);
  Device::systemMemorySize = options_.deviceMemory;
  Device::systemLanguage = options_.language;
  AnalyticsLog::SetDataDirectory(dataDir_);
  AdvertisingId::SetDataDirectory(dataDir_);
  NavMeshCache::directory = (fs::path(dataDir_) / "navmesh").string();  // a warm start skips the mesh builds
  if (auto error = ApplyServiceOptions()) return error;
  ApplyPrefSettings();
  RegisterContent();
  useScript_ = !options_.script.empty();
  useBot_ = options_.bot || (!useScript_ && !window_);  // in a window a person plays
  // A person closes a full-screen ad with its button; headless, or for the bot, it closes by itself.
  FullScreenAd::closesByItself = !window_ || useBot_;
  if (useScript_) {
    if (auto error = script_.Load(options_.script)) return *error;
  }
  return StartFirstScene();
}

std::optional<std::string> GameRunner::PrepareDataDirectory() {
  dataDir_ = options_.dataDir.empty() ? DefaultDataDirectory() : options_.dataDir;
  std::error_code ec;
  if (options_.fresh) fs::remove_all(dataDir_, ec);
  fs::create_directories(dataDir_, ec);
  if (!fs::is_directory(dataDir_)) return "cannot create the data directory " + dataDir_;
  return std::nullopt;
}

// The ad services' demand and the remote configuration's source; a profile that cannot be read ends
// the start, as a run on made-up demand would mislead.
std::optional<std::string> GameRunner::ApplyServiceOptions() const {
  const std::string demand = options_.ads.empty() ? Assets::PathOf("ad-demand.json") : options_.ads;
  if (auto error = AdDemandProfile::Load(demand)) return error;
  ads_sdk::RemoteConfig::SetSource(options_.remoteConfig);
  return std::nullopt;
}

void GameRunner::ApplyPrefSettings() const {
  for (const auto& p : options_.prefs) WritePref(p);
}

std::optional<std::string> GameRunner::StartFirstScene() const {
  if (options_.scene.empty()) {
    if (!SceneManager::LoadScene(0)) return "the build has no scenes";
    return std::nullopt;
  }
  if (SceneManager::BuildIndexOf(options_.scene) < 0) return "unknown scene '" + options_.scene + "'";
  SceneManager::LoadScene(options_.scene);
  return std::nullopt;
}

void GameRunner::OpenWindow() {
  if (!options_.window) return;
  window_ = std::make_unique<WindowFrontEnd>(options_.screenshot, dataDir_);
  if (auto error = window_->Open()) {
    Debug::LogWarning("Cannot open a window (" + *error + "); running headless");
    window_.reset();
  }
}

std::optional<std::string> GameRunner::Loop() {
  while (!Application::quitRequested()) {
    if (options_.seconds > 0 && Time::unscaledTime + 1e-9 >= options_.seconds) break;
    // Headless: the fixed step, so a run repeats; in a window: the real clock.
    auto step = static_cast<float>(options_.frameStep);
    if (window_ && !window_->BeginFrame(step)) break;
    if (useScript_) {
      if (auto error = script_.ApplyDue(Time::unscaledTime + step)) return error;
    }
    if (useBot_) bot_.Act(Time::unscaledTime);
    FrameLoop::Tick(step);
    if (window_) window_->EndFrame();
    Input::EndFrame();
  }
  return std::nullopt;
}

void GameRunner::Finish() {
  Scene* active = SceneManager::GetActiveScene();
  const std::string scene = active != nullptr ? active->name() : "";
  FrameLoop::NotifyApplicationQuit();
  window_.reset();
  SceneManager::UnloadAll();  // disabling the level stores its kill total
  const Json summary = {{"coins", PrefData::GetCoins()},
                        {"rank", PrefData::GetPlayerRank()},
                        {"score", PrefData::GetUserScore()},
                        {"kills", PrefData::GetEnemykillData()},
                        {"scene", scene}};
  EventTrace::Emit("summary", summary);
  // Without a trace a headless run still tells the player how it went.
  if (options_.trace.empty()) {
    std::printf("%.0f s played, ending in %s: %d coins, rank %d, score %d, %d enemies defeated\n", Time::unscaledTime,
                scene.c_str(), summary["coins"].get<int>(), summary["rank"].get<int>(), summary["score"].get<int>(),
                summary["kills"].get<int>());
  }
  EventTrace::Close();
  PlayerPrefs::Close();
}
