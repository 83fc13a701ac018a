/*
 * Holds the output as a plain pointer in the current world; nothing here deletes or checks it.
 */
#include "platform/audio/audio_output.h"

#include "platform/engine/world.h"

namespace {
struct WorldOutput {
  AudioOutput* output = nullptr;
};
}  // namespace

AudioOutput* AudioOutput::current() { return World::Current().Part<WorldOutput>().output; }

void AudioOutput::SetCurrent(AudioOutput* output) { World::Current().Part<WorldOutput>().output = output; }
