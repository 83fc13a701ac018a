/*
 * Looks the sound manager up through the asking component; with none, it logs a warning and
 * returns null, so callers must check.
 */
#include "frontend/manager_access.h"

#include <string>

#include "frontend/sound_manager.h"
#include "platform/engine/component.h"
#include "platform/log/debug.h"

SoundManager* SoundOrWarn(const Component& asker, std::string_view caller) {
  SoundManager* sound = asker.Service<SoundManager>();
  if (sound == nullptr) Debug::LogWarning(std::string(caller) + ": no SoundManager has been created; the sound is skipped");
  return sound;
}
