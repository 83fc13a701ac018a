#pragma once
// Where sources send their sound when something can play it (the window's mixer); with none set
// (headless runs, tests) sources only track their playback. Each world has its own (a part of it):
// a new world has none.
class AudioSource;
struct AudioClip;

class AudioOutput {
 public:
  virtual ~AudioOutput() = default;
  virtual void Play(const AudioSource& source, const AudioClip& clip) = 0;  // the source's track
  virtual void PlayOneShot(const AudioSource& source, const AudioClip& clip) = 0;
  virtual void Stop(const AudioSource& source) = 0;  // its track and its one-shots
  virtual void VolumeChanged(const AudioSource& source) = 0;  // what it plays now follows the new volume

  // The current world's output.
  static AudioOutput* current();
  static void SetCurrent(AudioOutput* output);
};
