#include "app/window/sound_player.h"

#include <algorithm>
#include <cstdio>

#include <fcntl.h>
#include <unistd.h>

#include <SDL.h>
#include <SDL_mixer.h>

#include "platform/audio/audio_source.h"
#include "platform/log/debug.h"

namespace {
constexpr int kChannels = 16;  // one-shots that may overlap

int Volume(float volume) { return static_cast<int>(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME); }

// The sound libraries below SDL write a line to standard error for every device they probe and
// miss; the player gets one warning of ours instead, so their output is silenced while we probe.
class QuietStandardError {
 public:
  QuietStandardError() : saved_(dup(STDERR_FILENO)) {
    // Flushed before the switch, so text already waiting still reaches the real standard error.
    std::fflush(stderr);
    const int null = open("/dev/null", O_WRONLY);
    if (null >= 0) {
      dup2(null, STDERR_FILENO);
      close(null);
    }
  }
  ~QuietStandardError() {
    if (saved_ < 0) return;
    // What the libraries left in the buffer goes to /dev/null before the descriptor is put back.
    std::fflush(stderr);
    dup2(saved_, STDERR_FILENO);
    close(saved_);
  }
  QuietStandardError(const QuietStandardError&) = delete;
  QuietStandardError& operator=(const QuietStandardError&) = delete;

 private:
  int saved_;
};

// The silence ends on return, so the caller's own warning is seen. A buffer of 1024 frames at
// 44100 Hz is about 23 ms.
bool OpenAudioDevice() {
  QuietStandardError quiet;
  return SDL_InitSubSystem(SDL_INIT_AUDIO) == 0 && Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) == 0;
}
}  // namespace

SoundPlayer::~SoundPlayer() { Close(); }

bool SoundPlayer::Open() {
  if (!OpenAudioDevice()) {
    Debug::LogWarning(std::string("No sound this run: the audio device cannot be opened (") + SDL_GetError() +
                      "); SDL_AUDIODRIVER=dummy runs without a device");
    return false;
  }
  Mix_AllocateChannels(kChannels);
  open_ = true;
  AudioOutput::SetCurrent(this);
  return true;
}

void SoundPlayer::Close() {
  if (!open_) return;
  if (AudioOutput::current() == this) AudioOutput::SetCurrent(nullptr);
  Mix_HaltChannel(-1);
  Mix_HaltMusic();
  for (auto& [name, chunk] : effects_) Mix_FreeChunk(chunk);
  for (auto& [name, music] : tracks_) Mix_FreeMusic(music);
  effects_.clear();
  tracks_.clear();
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  open_ = false;
}

void SoundPlayer::Update() {
  if (!open_ || paused_ == AudioSource::globalPause()) return;
  paused_ = AudioSource::globalPause();
  if (paused_) {
    Mix_Pause(-1);
    Mix_PauseMusic();
  } else {
    Mix_Resume(-1);
    Mix_ResumeMusic();
  }
}

Mix_Chunk* SoundPlayer::Effect(const std::string& name) {
  // The null entry goes in before loading, so a file that fails is remembered and warned about
  // once, not at every play.
  auto [it, added] = effects_.emplace(name, nullptr);
  if (added) {
    it->second = Mix_LoadWAV(PathOf(name).c_str());
    if (it->second == nullptr) Debug::LogWarning("Sound " + name + " cannot be played: " + PathOf(name) + " does not load (" + Mix_GetError() + ")");
  }
  return it->second;
}

Mix_Music* SoundPlayer::Track(const std::string& name) {
  auto [it, added] = tracks_.emplace(name, nullptr);
  if (added) {
    it->second = Mix_LoadMUS(PathOf(name).c_str());
    if (it->second == nullptr) Debug::LogWarning("Music " + name + " cannot be played: " + PathOf(name) + " does not load (" + Mix_GetError() + ")");
  }
  return it->second;
}

void SoundPlayer::Play(const AudioSource& source, const AudioClip& clip) {
  Mix_Music* track = Track(clip.name);
  if (track == nullptr) return;
  musicSource_ = &source;
  Mix_VolumeMusic(Volume(source.volume));
  // -1 repeats without end; 1 plays the track once.
  Mix_PlayMusic(track, source.loop ? -1 : 1);
  if (paused_) Mix_PauseMusic();
}

void SoundPlayer::PlayOneShot(const AudioSource& source, const AudioClip& clip) {
  Mix_Chunk* effect = Effect(clip.name);
  if (effect == nullptr) return;
  // The mixer picks a free channel, so volume and group can only be set once its number is known.
  const int channel = Mix_PlayChannel(-1, effect, 0);
  if (channel < 0) return;  // every channel busy: this one is dropped, as a phone would
  Mix_Volume(channel, Volume(source.volume));
  Mix_GroupChannel(channel, GroupOf(source));
  if (paused_) Mix_Pause(channel);
}

void SoundPlayer::PlayEffect(const std::string& name, float volume) {
  if (!open_) return;
  Mix_Chunk* effect = Effect(name);
  if (effect == nullptr) return;
  const int channel = Mix_PlayChannel(-1, effect, 0);
  if (channel >= 0) Mix_Volume(channel, Volume(volume));
}

// The track follows at once; a one-shot, a fraction of a second long, is heard at the volume it
// started with, and the next one at the new volume.
void SoundPlayer::VolumeChanged(const AudioSource& source) {
  if (musicSource_ == &source) Mix_VolumeMusic(Volume(source.volume));
}

// Each source's one-shots are a channel group, so stopping a source stops its own only.
int SoundPlayer::GroupOf(const AudioSource& source) {
  // Numbers follow the order of first use: the first source gets 1, the second 2. A known source
  // keeps its number.
  auto [it, added] = groups_.emplace(&source, static_cast<int>(groups_.size()) + 1);
  return it->second;
}

void SoundPlayer::Stop(const AudioSource& source) {
  if (auto it = groups_.find(&source); it != groups_.end()) Mix_HaltGroup(it->second);
  // The stream is shared, so a source whose music was replaced by another's must not halt it.
  if (musicSource_ == &source) {
    Mix_HaltMusic();
    musicSource_ = nullptr;
  }
}
