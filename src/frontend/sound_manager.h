#pragma once
// The game's one place for interface sounds and background music. Callers name a sound or a track
// by its short name; the manager maps it to a clip slot. The first manager created offers itself as
// a scene service and survives scene loads; any later one removes its whole object at creation.
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/audio_source.h"
#include "platform/engine/component.h"

class SoundManager final : public Component {
  COMPONENT(SoundManager)
 public:
  static void RegisterOperations();  // what scenes bind and scripts call, by name
  Ref<AudioSource> Sound;  // effects, played as one-shots
  Ref<AudioSource> Music;  // background music; its own loop setting decides whether a track repeats
  std::vector<std::shared_ptr<AudioClip>> Musics;  // slots of "mainmenumusic", "levelselectionmusic", "gameplaymusic"
  std::vector<std::shared_ptr<AudioClip>> Sfx;     // slots of "click", "purchased", "coinpick", "levelcomplete", "levelfailed", "typing"

  // Process-wide switches flipped by the settings panel. They are stored (1 on, 0 off) so that a
  // player who turned the music off does not hear it again at the next launch; both start on.
  static inline bool SoundCheckState = true;
  static inline bool MusicCheckState = true;
  static constexpr const char* SoundStateKey = "SoundState";
  static constexpr const char* MusicStateKey = "MusicState";
  static void SetSoundState(bool on);
  static void SetMusicState(bool on);
  // The volumes of the music and of the effects, 0 to 1 (both start at 1), stored the same way and
  // applied at once to the manager's two sources.
  static inline float MusicVolume = 1;
  static inline float EffectsVolume = 1;
  static constexpr const char* MusicVolumeKey = "MusicVolume";
  static constexpr const char* EffectsVolumeKey = "EffectsVolume";
  static void SetMusicVolume(float volume);    // kept within 0 to 1
  static void SetEffectsVolume(float volume);
  // The stored switches and volumes; a switch other than 0 or 1 stays on and a volume outside 0 to 1
  // stays 1, with a warning.
  static void LoadSwitches();

  void Awake() override;

  void PlaySoundsOneShot(const std::string& SoundName);
  void PlayMusic(const std::string& MusicName);
  void StopSFX();

  // The slot of a name (any case) in the effect or music table; -1 when it names none.
  static int SfxSlot(const std::string& name);
  static int MusicSlot(const std::string& name);

 private:
  static void ApplyVolumes();
  void StartTrack(const std::string& name, int slot, const char* op);
};
