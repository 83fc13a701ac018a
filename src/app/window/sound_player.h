#pragma once
// Real sound through SDL_mixer: a source's track plays as the music stream (looping when the
// source loops), one-shots play on free channels and overlap, and the game's audio pause
// (AudioSource::globalPause) pauses both. A clip named "click" is assets/sounds/click.wav.
// Without an audio device the game goes on silent, with a warning.
#include <map>
#include <memory>
#include <string>

#include "platform/audio/audio_output.h"

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

class SoundPlayer final : public AudioOutput {
 public:
  explicit SoundPlayer(std::string soundsDirectory) : directory_(std::move(soundsDirectory)) {}
  ~SoundPlayer() override;
  bool Open();  // false: no sound this run (logged)
  void Close();
  // Follows the global pause; once a frame.
  void Update();

  void Play(const AudioSource& source, const AudioClip& clip) override;
  void PlayOneShot(const AudioSource& source, const AudioClip& clip) override;
  void Stop(const AudioSource& source) override;
  void VolumeChanged(const AudioSource& source) override;
  // An effect of the window's own (the fight's hit and death), not one the game's sources play.
  void PlayEffect(const std::string& name, float volume);

 private:
  Mix_Chunk* Effect(const std::string& name);
  Mix_Music* Track(const std::string& name);
  int GroupOf(const AudioSource& source);
  std::string PathOf(const std::string& name) const { return directory_ + "/" + name + ".wav"; }

  std::string directory_;
  bool open_ = false;
  bool paused_ = false;
  const AudioSource* musicSource_ = nullptr;  // whose track the music stream plays
  std::map<std::string, Mix_Chunk*> effects_;  // loaded once, kept for the run; null: missing
  std::map<std::string, Mix_Music*> tracks_;
  std::map<const AudioSource*, int> groups_;  // a source's one-shot channel group (tags only, never read through)
};
