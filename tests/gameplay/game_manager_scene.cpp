/*
 * Builds a playable level for the game manager tests and turns the captured event trace into
 * answers they can assert on. A test stores its prefs and builds the level through BuildLevel,
 * which swaps in a small progression table before anything runs; the first Step then performs the
 * level start, and StartLevel does both. The trace helpers read whatever the current capture
 * holds, so a test that restarts the capture narrows what they report.
 */
#include "game_manager_scene.h"

#include <nlohmann/json.hpp>

#include "ads/ad_network_admob.h"
#include "content/gameplay_scene.h"
#include "ads/ads_manager.h"
#include "ads/ads_remote_settings.h"
#include "core/game_constants.h"
#include "core/game_mode.h"
#include "core/pref_data.h"
#include "frontend/sound_manager.h"
#include "modes/target_manager.h"
#include "platform/animation/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/log/debug.h"
#include "platform/prefs/player_prefs.h"
#include "platform/render/camera.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"

namespace {
// Rows as a designer might type them: names in mixed case, which the level lower-cases.
std::vector<EnemysToKillForNextAbility> Rows() {
  // The index is the rank that works towards the row, and the goal grows with it: row 0, "Laser",
  // asks for 3 kills and row 6, "TearPower", for 9. Tests rely on these numbers and on the
  // "Objective i" texts.
  const char* names[] = {"Laser", "SpeedBoost", "HighJump", "HulkPower", "GrappleHook", "Rocket", "TearPower"};
  std::vector<EnemysToKillForNextAbility> rows;
  for (int i = 0; i < 7; ++i) {
    rows.push_back({names[i], "Objective " + std::to_string(i), 3 + i, false});
  }
  return rows;
}

}  // namespace

void GameManagerTest::SetUp() {
  EngineTest::SetUp();
  // These are static and outlive a test, so they are put back before each one.
  GameMode::ModeIndex = GameMode::Mode::OpenWorld;
  PrefData::ModeNumber(0);
  GameConstants::PlayerNumber = 0;
  SoundManager::SoundCheckState = true;
  SoundManager::MusicCheckState = true;
}

void GameManagerTest::TearDown() {
  GameMode::ModeIndex = GameMode::Mode::OpenWorld;
  EngineTest::TearDown();
}

GameManager* GameManagerTest::BuildLevel(int mode, int launches, int rank) {
  GameMode::ModeIndex = GameMode::FromNumber(mode);
  // Zero means "leave the stored value alone", so after a relaunch a level can be built on what
  // the previous one saved.
  if (launches != 0) PlayerPrefs::SetInt(PrefData::GameLaunch, launches);
  if (rank != 0) PlayerPrefs::SetInt(PrefData::PlayerRank, rank);
  Scene& scene = *SceneManager::CreationTarget();
  MakeBox("Ground", {0, -0.5f, 0}, {400, 1, 400});  // the shipped level stands in a world of its scene's making
  // The leading :: selects the free function; without it the name would find this member.
  gm = ::BuildLevel(scene, {.withAds = addAdsManager});
  // Set between the build and the first Step, so the level start already works with these rows.
  gm->progression._EnemysToKillForNextAbility = Rows();
  Debug::SetLogEnabled(true);  // the ads manager silences the game's lines outside debug builds
  if (addTargetManager) {
    AddTargetMode(scene, gm);
    targetsObject = scene.Find("TargetManager");
  }
  return gm;
}

GameManager* GameManagerTest::StartLevel(int mode, int launches, int rank) {
  BuildLevel(mode, launches, rank);
  Step();
  return gm;
}

std::vector<Ref<GameObject>> GameManagerTest::PowerButtons() const {
  return {gm->Laserbtn, gm->SpeedBoostbtn, gm->HighJumpbtn, gm->Hulkbtn, gm->GrapplingBtn, gm->Rocketbtn, gm->Tearsbtn};
}

int GameManagerTest::TimesShown(const Ref<GameObject>& object) const {
  int shown = 0;
  // Counts events rather than state: an object shown, hidden and shown again counts twice.
  for (const Json& line : Trace("active", "object", object->Path())) shown += line["value"] == true ? 1 : 0;
  return shown;
}

// For levels built with addAdsManager left true, since the manager is dereferenced directly.
AdsRemoteSettings& GameManagerTest::AdsSettings() const { return SceneManager::ActiveService<AdsManager>()->Settings(); }

bool GameManagerTest::Logged(const std::string& text) const { return !Trace("log", "text", text).empty(); }

bool GameManagerTest::LogMentions(const std::string& part) const {
  for (const Json& line : Trace("log")) {
    if (line["text"].get<std::string>().find(part) != std::string::npos) return true;
  }
  return false;
}

std::vector<std::string> GameManagerTest::AdCalls() const {
  std::vector<std::string> calls;
  for (const Json& line : Trace("ad")) {
    std::string call = line["op"].get<std::string>() + " " + line["format"].get<std::string>();
    // Calls without a placement keep the short form, such as "hide MREC"; others read "request
    // Interstitial CloseNextPopUp".
    if (line["placement"].is_string()) call += " " + line["placement"].get<std::string>();
    calls.push_back(call);
  }
  return calls;
}
