#pragma once
// The process-wide managers as the game's components reach them. A scene started on its own may
// lack one; the call is then skipped with a warning naming the caller instead of crashing. The
// sound manager is a service of the scene the asker is in or of the objects kept across loads.
#include <string_view>

class AdsManager;
class Component;
class SoundManager;

AdsManager* AdsOrWarn(std::string_view caller);
SoundManager* SoundOrWarn(const Component& asker, std::string_view caller);
