#pragma once
// The process-wide managers as the game's components reach them. A scene started on its own may
// lack one; the call is then skipped with a warning naming the caller instead of crashing.
#include <string_view>

class AdsManager;
class SoundManager;

AdsManager* AdsOrWarn(std::string_view caller);
SoundManager* SoundOrWarn(std::string_view caller);
