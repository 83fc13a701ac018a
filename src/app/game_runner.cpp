#include "app/game_runner.h"

#include "core/game_constants.h"

#include <charconv>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <utility>

#include "app/bot.h"
#include "app/fresh_start.h"
#include "app/input_recorder.h"
#include "app/input_script.h"
#include "app/install_layout.h"
#include "app/stop_signals.h"
#include "app/window_module.h"
#include "content/content.h"
#include "core/pref_data.h"
#include "frontend/display_settings.h"
#include "frontend/menu_controller.h"
#include "platform/engine/application.h"
#include "platform/engine/assets.h"
#include "platform/engine/engine.h"
#include "platform/engine/frame_loop.h"
#include "platform/engine/random.h"
#include "platform/engine/scene.h"
#include "platform/engine/time.h"
#include "platform/engine/world.h"
#include "platform/input/touch_input.h"
#include "platform/log/debug.h"
#include "platform/log/event_trace.h"
#include "platform/navigation/nav_mesh_cache.h"
#include "platform/prefs/player_prefs.h"
#include "platform/services/full_screen_ad.h"
#include "platform/services/mobile_toast.h"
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

// The same for a decimal, through strtof held to what from_chars takes (the web build's libc++
// has no from_chars for floats): no second sign, no leading space, no hexadecimal, in range.
bool ReadsAs(const std::string& text, float& value) {
  const char* first = text.data() + (text.size() > 1 && text[0] == '+' ? 1 : 0);
  if (*first == '\0' || *first == '+' || std::isspace(static_cast<unsigned char>(*first)) ||
      text.find_first_of("xX") != std::string::npos) {
    return false;
  }
  char* end = nullptr;
  errno = 0;
  const float read = std::strtof(first, &end);
  if (errno == ERANGE || end != text.data() + text.size()) return false;
  value = read;
  return true;
}

// Digits with an optional sign: an integer text, whether or not it fits.
bool IsIntegerText(const std::string& text) {
  const std::size_t first = !text.empty() && (text[0] == '+' || text[0] == '-') ? 1 : 0;
  return first < text.size() && text.find_first_not_of("0123456789", first) == std::string::npos;
}

// An integer the store cannot hold would otherwise be stored as a float that reads as 0, and the
// game's next write would replace the player's value with one counted from 0.
std::optional<std::string> CheckPref(const PrefSetting& p) {
  int integer = 0;
  if (p.forceString || !IsIntegerText(p.value) || ReadsAs(p.value, integer)) return std::nullopt;
  return "--pref " + p.key + "=" + p.value + ": the integer is outside the stored range (" +
         std::to_string(std::numeric_limits<int>::min()) + " to " + std::to_string(std::numeric_limits<int>::max()) +
         "); use --pref-string to store it as text";
}

// A value that reads as an integer is stored as one, a decimal number as a float, else a string.
void WritePref(const PrefSetting& p) {
  int integer = 0;
  float decimal = 0;
  if (!p.forceString && ReadsAs(p.value, integer)) PlayerPrefs::SetInt(p.key, integer);
  else if (!p.forceString && ReadsAs(p.value, decimal) && std::isfinite(decimal)) PlayerPrefs::SetFloat(p.key, decimal);
  else PlayerPrefs::SetString(p.key, p.value);
}

// What the player sees once when the store stops taking writes; the run keeps the progress and
// saves it if the store takes writes again before the game ends.
constexpr const char* kCannotSave = "Progress cannot be saved right now; it is kept until storage works again.";
constexpr const char* kSavedAgain = "Progress saved.";
constexpr double kSaveRetrySeconds = 10;
}  // namespace

GameRunner::GameRunner(Options options)
    : options_(std::move(options)), script_(std::make_unique<InputScript>()), 
      bot_(std::make_unique<Bot>(options_.botSkill == "novice" ? BotSkill::Novice : BotSkill::Expert)) {}

GameRunner::~GameRunner() = default;

int GameRunner::Run() {
  if (!Start()) return status_;
  while (Step()) {
  }
  return End();
}

bool GameRunner::Start() {
  if (auto error = Setup()) {
    std::fprintf(stderr, "brakvold: %s\n", error->c_str());
    EventTrace::Close();
    PlayerPrefs::Close();
    status_ = 2;
    return false;
  }
  return true;
}

int GameRunner::End() {
  const int unsaved = Finish();
  if (!error_ && EventTrace::failed()) error_ = TraceError();
  if (error_) std::fprintf(stderr, "brakvold: %s\n", error_->c_str());
  // Lost progress is the last word of the run, so no caller mistakes the summary for saved state.
  if (unsaved > 0) {
    std::fprintf(stderr, "brakvold: %d preference values could not be written to %s; this run's progress is not saved\n", unsaved,
                 StorePath().c_str());
  }
  if (const int signal = StopSignals::Received(); signal != 0) {
    std::fprintf(stderr, "brakvold: stopped by signal %d; progress saved as on quit\n", signal);
    return 128 + signal;  // what a shell reports for a program the signal ended
  }
  if (unsaved > 0) return kExitWritesLost;
  return error_ ? 2 : 0;
}

std::string GameRunner::StorePath() const { return dataDir_ + "/prefs.db"; }

std::string GameRunner::TraceError() const { return "cannot write the trace to " + options_.trace + "; the run stopped"; }

// Everything the run is given is checked before the data directory is emptied or the store
// written, so that a refused run changes nothing.
std::optional<std::string> GameRunner::Setup() {
  Engine::Reset(world_);  // a run starts from the state a fresh process has, whoever ran before in it
  Assets::SetRoot(install_layout::AssetsDirectory());
  if (!EventTrace::Open(options_.trace)) return "cannot write the trace to " + options_.trace;
  if (auto error = CheckOptions()) return error;
  if (auto error = PrepareDataDirectory()) return error;
  OpenWindow();
  if (!PlayerPrefs::Open(StorePath())) return "cannot open the preference store " + StorePath() + "; nothing was played or changed";
  PlayerPrefs::SetWriteListeners([] { MobileToast::Show(kCannotSave, true); }, [] { MobileToast::Show(kSavedAgain, false); });
  Device::SetNetwork(!options_.offline);
  Device::SetSystemMemorySize(options_.deviceMemory);
  Device::SetSystemLanguage(options_.language);
  AnalyticsLog::SetDataDirectory(dataDir_);
  AdvertisingId::SetDataDirectory(dataDir_);
  NavMeshCache::directory = (fs::path(dataDir_) / "navmesh").string();  // a warm start skips the mesh builds
  ApplyPrefSettings();
  GameConstants::LoadChoice();  // the hero, head and pet the player chose in an earlier run
  DisplaySettings::Load();  // the window opens as the player left it
  MenuController::LoadStoredQuality();  // and draws at the quality the player chose
  useBot_ = options_.bot || (!useScript_ && !window_);  // in a window a person plays
  // A person closes a full-screen ad with its button; headless, or for the bot, it closes by itself.
  FullScreenAd::SetClosesByItself(!window_ || useBot_);
  if (useScript_ && script_->setup()) ApplyRecordedSetup(*script_->setup());
  Random::InitState(options_.seed);
  if (auto error = StartRecording()) return error;
  SceneManager::LoadScene(FirstScene());
  return std::nullopt;
}

// What can be refused without touching the data directory: the settings, the service files, the
// script, the scene and the recording's file.
std::optional<std::string> GameRunner::CheckOptions() {
  for (const auto& p : options_.prefs) {
    if (auto error = CheckPref(p)) return error;
  }
  if (auto error = ApplyServiceOptions()) return error;
  RegisterContent();
  useScript_ = !options_.script.empty();
  if (useScript_) {
    if (auto error = script_->Load(options_.script)) return *error;
  }
  if (options_.scene.empty() && SceneManager::sceneCountInBuildSettings() == 0) return "the build has no scenes";
  if (FirstScene() < 0) return "unknown scene '" + options_.scene + "'";
  return CheckRecordFile();
}

// The recording starts only once the data directory is ready (it may lie in one that --fresh
// empties); a file that cannot be written is refused before, and the probe leaves nothing behind.
std::optional<std::string> GameRunner::CheckRecordFile() const {
  if (options_.record.empty()) return std::nullopt;
  std::error_code ec;
  const bool existed = fs::exists(options_.record, ec);
  const bool writable = static_cast<bool>(std::ofstream(options_.record, std::ios::app));
  if (!existed) fs::remove(options_.record, ec);
  if (!writable || fs::is_directory(options_.record, ec)) return "cannot write the recording to " + options_.record;
  return std::nullopt;
}

std::optional<std::string> GameRunner::PrepareDataDirectory() {
  dataDir_ = options_.dataDir.empty() ? DefaultDataDirectory() : options_.dataDir;
  std::error_code ec;
  if (options_.fresh) {
    if (!FreshStart::MayEmpty(dataDir_, !options_.dataDir.empty()))
      return "--fresh left your saved game in " + dataDir_ + " as it was; confirm with y at the question, or give --data-dir DIR to start fresh elsewhere";
    fs::remove_all(dataDir_, ec);
  }
  if (ec) return "cannot empty the data directory " + dataDir_ + " (" + ec.message() + ")";
  fs::create_directories(dataDir_, ec);
  if (ec) return "cannot create the data directory " + dataDir_ + " (" + ec.message() + ")";
  if (!fs::is_directory(dataDir_, ec)) return "the data directory " + dataDir_ + " is not a directory";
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

// A recorded play repeats the run it came from: the same seed, frame step and ad closing.
void GameRunner::ApplyRecordedSetup(const RecordSetup& setup) {
  options_.seed = setup.seed;
  options_.frameStep = setup.frameStep;
  FullScreenAd::SetClosesByItself(setup.adsCloseByThemselves);
}

std::optional<std::string> GameRunner::StartRecording() const {
  if (options_.record.empty()) return std::nullopt;
  return InputRecorder::Start(options_.record, {options_.seed, options_.frameStep, FullScreenAd::closesByItself()});
}

// Written once every option has been checked (CheckOptions), so a refused run changes nothing.
void GameRunner::ApplyPrefSettings() const {
  for (const auto& p : options_.prefs) WritePref(p);
}

// The first scene of the build, or the one --scene names (-1: not in the build).
int GameRunner::FirstScene() const { return options_.scene.empty() ? 0 : SceneManager::BuildIndexOf(options_.scene); }

void GameRunner::OpenWindow() {
  if (!options_.window) return;
  // A module that does not load and a window that does not open both leave the run headless.
  auto loaded = window_module::Load(options_.screenshot, dataDir_, options_.windowWidth, options_.windowHeight);
  std::optional<std::string> error;
  if (auto* failed = std::get_if<std::string>(&loaded)) {
    error = *failed;
  } else {
    window_ = std::move(std::get<std::unique_ptr<FrontEnd>>(loaded));
    error = window_->Open();
  }
  if (error) {
    Debug::LogWarning("Cannot open a window (" + *error + "); running headless");
    window_.reset();
  }
}

bool GameRunner::Step() {
  if (Application::quitRequested() || StopSignals::Received() != 0) return false;
  if (options_.seconds > 0 && Time::unscaledTime + 1e-9 >= options_.seconds) return false;
  // Headless: the fixed step, so a run repeats; in a window: the real clock, unless the play is
  // recorded or replayed, or its pictures compared, which must repeat too.
  auto step = static_cast<float>(options_.frameStep);
  if (useScript_ && script_->EndDue(Time::unscaledTime + step)) return false;
  float realStep = step;
  if (window_ && !window_->BeginFrame(realStep)) return false;
  if (window_ && !useScript_ && options_.record.empty() && !options_.fixedClock) step = realStep;
  if (useScript_) {
    if (auto error = script_->ApplyDue(Time::unscaledTime + step)) {
      error_ = error;
      return false;
    }
  }
  if (useBot_) bot_->Act(Time::unscaledTime);
  InputRecorder::EndInputPhase(Time::unscaledTime + step);
  lastStep_ = step;
  world_->Tick(step);
  if (window_) window_->EndFrame();
  Input::EndFrame();
  RetrySaving();
  if (EventTrace::failed()) {
    error_ = TraceError();
    return false;
  }
  return true;
}

// Kept progress is offered to the store again now and then, not on every write, and without
// waiting for a lock another program holds; the last try, at the end of the run, waits.
void GameRunner::RetrySaving() {
  const bool due = Time::unscaledTime >= nextSaveRetry_;
  if (PlayerPrefs::UnsavedCount() == 0 || due) nextSaveRetry_ = Time::unscaledTime + kSaveRetrySeconds;
  if (PlayerPrefs::UnsavedCount() > 0 && due) PlayerPrefs::Flush(false);  // no frame waits for another program's lock
}

int GameRunner::Finish() {
  Scene* active = SceneManager::GetActiveScene();
  const std::string scene = active != nullptr ? active->name() : "";
  InputRecorder::Stop(Time::unscaledTime + lastStep_);
  FrameLoop::NotifyApplicationQuit();
  window_.reset();
  SceneManager::UnloadAll();  // disabling the level stores its kill total
  Json summary = {{"coins", PrefData::GetCoins()},
                  {"rank", PrefData::GetPlayerRank()},
                  {"score", PrefData::GetUserScore()},
                  {"kills", PrefData::GetEnemykillData()},
                  {"scene", scene}};
  // The last try to write what was kept: what it could not write is what the run reports lost.
  const int unsaved = PlayerPrefs::Close();
  summary["unsaved"] = unsaved;
  EventTrace::Emit("summary", summary);
  // Without a trace a headless run still tells the player how it went.
  if (options_.trace.empty()) {
    std::printf("%.0f s played, ending in %s: %d coins, rank %d, score %d, %d enemies defeated\n", Time::unscaledTime,
                scene.c_str(), summary["coins"].get<int>(), summary["rank"].get<int>(), summary["score"].get<int>(),
                summary["kills"].get<int>());
  }
  EventTrace::Close();
  PlayerPrefs::SetWriteListeners(nullptr, nullptr);
  return unsaved;
}
