#pragma once
// The sound manager as the game's components reach it: a service of the scene the asker is in or
// of the objects kept across loads. A scene started on its own may lack one; the call is then
// skipped with a warning naming the caller instead of crashing. The ads manager is reached the
// same way, through AdsOrWarn (ads/ads_manager.h).
#include <string_view>

class Component;
class SoundManager;

SoundManager* SoundOrWarn(const Component& asker, std::string_view caller);
