#pragma once
// Audio clips and sources. Playback state is tracked on the unscaled clock (sound does not slow
// with the time scale); the window front end turns the same calls into real sound.
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/component.h"

struct AudioClip {
  std::string name;
  float length = 1.0f;  // seconds
};

class AudioSource final : public Component {
  COMPONENT(AudioSource)
 public:
  std::shared_ptr<AudioClip> clip;
  bool loop = false;
  float volume = 1.0f;  // 0 to 1; set through SetVolume while it plays

  void Play();   // the current clip from its start
  void Stop();   // the clip and every one-shot
  void PlayOneShot(const std::shared_ptr<AudioClip>& shot);
  void SetVolume(float value);  // kept within 0 to 1, heard at once
  bool isPlaying() const;
  float time() const;  // seconds into the current clip
  int playingOneShots() const;

  // The whole game's audio pause, one per world (a part of it): a new world's sound plays.
  static bool globalPause();
  static void SetGlobalPause(bool paused);

 private:
  double startedAt_ = -1;
  std::vector<double> oneShotEnds_;
};
