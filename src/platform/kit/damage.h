#pragma once
// One hit, as the kit's damage step receives it.
#include "platform/engine/game_object.h"
#include "platform/engine/ref.h"
#include "platform/kit/event.h"

struct vDamage {
  float damageValue = 0;   // health the hit takes before the game's rule; below 0 it is ignored
  Ref<GameObject> sender;  // who hit, none for the world
};

using DamageEvent = vEvent<const vDamage&>;
