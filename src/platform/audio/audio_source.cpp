/*
 * Tracks playback as times on the unscaled clock, so the queries work with no output set; calls
 * are also forwarded to the world's output when there is one. A clip's end raises no event: the
 * queries compare the stored times with the clock when asked.
 */
#include "platform/audio/audio_source.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/audio_output.h"
#include "platform/engine/time.h"
#include "platform/engine/world.h"

namespace {
struct WorldPause {
  bool paused = false;
};
}  // namespace

bool AudioSource::globalPause() { return World::Current().Part<WorldPause>().paused; }

void AudioSource::SetGlobalPause(bool paused) { World::Current().Part<WorldPause>().paused = paused; }

void AudioSource::Play() {
  // Without a clip the start becomes -1, which isPlaying reads as stopped.
  startedAt_ = clip ? Time::unscaledTime : -1;
  if (AudioOutput* output = AudioOutput::current(); clip && output) output->Play(*this, *clip);
}

void AudioSource::Stop() {
  startedAt_ = -1;
  oneShotEnds_.clear();
  if (AudioOutput* output = AudioOutput::current()) output->Stop(*this);
}

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& shot) {
  if (!shot) return;
  const double now = Time::unscaledTime;
  // Ended one-shots are pruned here, on the next shot, because no per-frame step removes them.
  std::erase_if(oneShotEnds_, [now](double end) { return end <= now; });
  oneShotEnds_.push_back(now + shot->length);
  if (AudioOutput* output = AudioOutput::current()) output->PlayOneShot(*this, *shot);
}

bool AudioSource::isPlaying() const {
  if (startedAt_ < 0 || !clip) return false;
  return loop || Time::unscaledTime - startedAt_ < clip->length;
}

float AudioSource::time() const {
  if (!isPlaying()) return 0;
  const double elapsed = Time::unscaledTime - startedAt_;
  // A looping clip of 2 s, asked 5 s after its start, reads 1.
  return static_cast<float>(loop ? std::fmod(elapsed, clip->length) : elapsed);
}

int AudioSource::playingOneShots() const {
  const double now = Time::unscaledTime;
  return static_cast<int>(std::count_if(oneShotEnds_.begin(), oneShotEnds_.end(), [now](double end) { return end > now; }));
}

void AudioSource::SetVolume(float value) {
  // std::clamp would let NaN through, since its comparisons are false for it.
  volume = std::isnan(value) ? 0.0f : std::clamp(value, 0.0f, 1.0f);
  if (AudioOutput* output = AudioOutput::current()) output->VolumeChanged(*this);
}
