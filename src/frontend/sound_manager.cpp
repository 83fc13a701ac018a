/*
 * Maps sound and track names to clip slots and plays the clips through two sources, one for
 * effects and one for music. The switches and volumes are static, so their setters work with no
 * manager alive: each stores its value, and a volume is also passed to the kept manager's sources.
 * Awake decides which copy stays and loads the stored values. A request to play is checked against
 * the switch, the name table and the clip list, and is traced when the event trace is open.
 */
#include "frontend/sound_manager.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <nlohmann/json.hpp>
#include <string_view>

#include "frontend/lower_case.h"
#include "frontend/stored_setting.h"
#include "platform/engine/game_object.h"
#include "platform/engine/operations.h"
#include "platform/engine/scene.h"
#include "platform/log/debug.h"
#include "platform/log/event_trace.h"
#include "platform/prefs/player_prefs.h"

namespace {
// A name's position is its slot in the Sfx list, so reordering the table would play the wrong
// clips. Entries must be in lower case, because only the requested name is lower-cased before
// comparing.
constexpr std::array<std::string_view, 6> kSfxNames = {"click", "purchased", "coinpick", "levelcomplete", "levelfailed", "typing"};
constexpr std::array<std::string_view, 3> kMusicNames = {"mainmenumusic", "levelselectionmusic", "gameplaymusic"};

// The whole name has to match: "CoinPick" becomes "coinpick" and gives 2, while "mainmenu" is not
// "mainmenumusic" and gives -1.
template <std::size_t N>
int SlotOf(const std::array<std::string_view, N>& names, const std::string& name) {
  const std::string lower = ToLower(name);
  for (std::size_t i = 0; i < N; ++i) {
    if (names[i] == lower) return static_cast<int>(i);
  }
  return -1;
}

// A slot the scene left without a clip (a short list) is reported rather than read past its end.
std::shared_ptr<AudioClip> ClipAt(const std::vector<std::shared_ptr<AudioClip>>& clips, int slot, const char* list) {
  // The slot must not be negative, as only the upper end is checked here; callers turn -1 away
  // first.
  if (slot < static_cast<int>(clips.size()) && clips[slot]) return clips[slot];
  Debug::LogWarning(std::string("SoundManager: ") + list + " has no clip in slot " + std::to_string(slot) +
                    "; set the clip lists in the scene");
  return nullptr;
}

}  // namespace

int SoundManager::SfxSlot(const std::string& name) { return SlotOf(kSfxNames, name); }
int SoundManager::MusicSlot(const std::string& name) { return SlotOf(kMusicNames, name); }

void SoundManager::SetSoundState(bool on) {
  SoundCheckState = on;
  PlayerPrefs::SetInt(SoundStateKey, on ? 1 : 0);
}

void SoundManager::SetMusicState(bool on) {
  MusicCheckState = on;
  PlayerPrefs::SetInt(MusicStateKey, on ? 1 : 0);
}

void SoundManager::SetMusicVolume(float volume) {
  // NaN would come through clamp unchanged and be stored, so a value that is not finite leaves the
  // old volume in place.
  if (!std::isfinite(volume)) return;
  MusicVolume = std::clamp(volume, 0.0f, 1.0f);
  PlayerPrefs::SetFloat(MusicVolumeKey, MusicVolume);
  ApplyVolumes();
}

void SoundManager::SetEffectsVolume(float volume) {
  if (!std::isfinite(volume)) return;
  EffectsVolume = std::clamp(volume, 0.0f, 1.0f);
  PlayerPrefs::SetFloat(EffectsVolumeKey, EffectsVolume);
  ApplyVolumes();
}

void SoundManager::ApplyVolumes() {
  SoundManager* kept = SceneManager::ActiveService<SoundManager>();
  // Before the first manager exists there are no sources to set; Awake applies the volumes once it
  // has one.
  if (kept == nullptr) return;
  if (kept->Music) kept->Music->SetVolume(MusicVolume);
  if (kept->Sound) kept->Sound->SetVolume(EffectsVolume);
}

void SoundManager::LoadSwitches() {
  SoundCheckState = stored_setting::Switch(SoundStateKey, true, "SoundManager");
  MusicCheckState = stored_setting::Switch(MusicStateKey, true, "SoundManager");
  MusicVolume = stored_setting::Number(MusicVolumeKey, 0, 1, 1, "SoundManager");
  EffectsVolume = stored_setting::Number(EffectsVolumeKey, 0, 1, 1, "SoundManager");
}

// The first copy offers itself and goes with the objects kept across loads (its service with it);
// a later scene's copy finds it there and removes itself.
void SoundManager::Awake() {
  const SoundManager* kept = Service<SoundManager>();
  if (kept == nullptr) {
    // The order matters: ApplyVolumes finds the manager as a service, so it must be provided
    // first, and the stored values must be loaded before they are applied, or the sources would
    // get the starting volumes.
    gameObject()->scene()->Provide(*this);
    LoadSwitches();
    ApplyVolumes();
    DontDestroyOnLoad(gameObject());
  } else if (kept != this) {
    Destroy(gameObject());
  }
}

// Switched-off effects and unknown names end quietly; a missing source or clip is logged.
void SoundManager::PlaySoundsOneShot(const std::string& SoundName) {
  if (!SoundCheckState) return;
  const int slot = SfxSlot(SoundName);
  if (slot < 0) return;
  if (!Sound) {
    Debug::LogWarning("SoundManager: no effects source is set; the sound " + SoundName + " is skipped");
    return;
  }
  auto clip = ClipAt(Sfx, slot, "Sfx");
  if (!clip) return;
  Sound->clip = clip;
  Sound->PlayOneShot(clip);
  if (EventTrace::isOpen()) EventTrace::Emit("sound", {{"name", kSfxNames[slot]}, {"slot", slot}});
}

void SoundManager::PlayMusic(const std::string& MusicName) {
  const std::string name = ToLower(MusicName);
  // Checked ahead of the switch because every path below uses the source, even the one that stops
  // it.
  if (!Music) {
    Debug::LogWarning("SoundManager: no music source is set; the music " + name + " is skipped");
    return;
  }
  if (!MusicCheckState) {
    Music->Stop();
    // A launch with music off has no track yet: the one asked for is kept, so that switching music
    // on again plays it rather than silence. A track already set stays the one that restarts.
    const int slot = MusicSlot(name);
    // The bounds are tested here instead of through ClipAt, which would log a warning about a
    // track that is not going to be played now.
    if (!Music->clip && slot >= 0 && slot < static_cast<int>(Musics.size())) Music->clip = Musics[slot];
    if (EventTrace::isOpen()) EventTrace::Emit("music", {{"name", name}, {"slot", nullptr}, {"op", "stop"}});
    return;
  }
  const int slot = MusicSlot(name);
  if (slot < 0) {
    // A name outside the table (the settings' "mainmenu") restarts whatever track is set.
    StartTrack(name, slot, "restart");
    return;
  }
  auto clip = ClipAt(Musics, slot, "Musics");
  // Leaving before the source is touched lets the current track play on when the new one has no
  // clip.
  if (!clip) return;
  Music->clip = clip;
  StartTrack(name, slot, "play");
}

// Music must be set, which PlayMusic has checked. A slot of -1 is traced as null, so a restart
// cannot be mistaken for a numbered slot.
void SoundManager::StartTrack(const std::string& name, int slot, const char* op) {
  Music->Play();
  if (EventTrace::isOpen()) EventTrace::Emit("music", {{"name", name}, {"slot", slot < 0 ? Json(nullptr) : Json(slot)}, {"op", op}});
}

// Stops the effects source only; the music plays on.
void SoundManager::StopSFX() {
  if (Sound) Sound->Stop();
}

void SoundManager::RegisterOperations() {
  Operations::Add("PlaySoundsOneShot", &SoundManager::PlaySoundsOneShot);
  Operations::Add("PlayMusic", &SoundManager::PlayMusic);
  Operations::Add("StopSFX", &SoundManager::StopSFX);
}
