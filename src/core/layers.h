#pragma once
// The game's physics layers: the numbers objects are put on and the names scenes ask masks by.
#include <initializer_list>
#include <string_view>

#include "platform/physics/physics.h"

namespace Layers {
constexpr int Default = 0, TransparentFX = 1, IgnoreRaycast = kIgnoreRaycastLayer, Water = 4, UI = 5, Enemy = 8,
              Player = 9;

// What the hero's own rays and particles meet: everything a default query meets but the hero's
// own layer, or a ray from inside the capsule finds the hero.
constexpr int kBesidesPlayer = kDefaultRaycastLayers & ~(1 << Player);

// The layer of that name ("Default", "TransparentFX", "Ignore Raycast", "Water", "UI", "Enemy",
// "Player"), -1 for an unknown name.
int NameToLayer(std::string_view name);
// The bit mask of the named layers; an unknown name adds nothing and logs a warning.
int GetMask(std::initializer_list<std::string_view> names);
}  // namespace Layers
