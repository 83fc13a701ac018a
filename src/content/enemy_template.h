#pragma once
// The city's melee enemy as a template: tagged "Enemy", a kinematic body moved by its navigation
// agent, health 100, the fire shown on death, the free-mode model and the normal model's parts,
// and the clean-up of its body on its model.
#include "platform/engine/game_object.h"

// The enemy of the spawn slots.
GameObject* BuildEnemy(Transform* parent);
// An enemy that roams the far streets: it is removed at once when it leaves every camera's view.
GameObject* BuildRoamingEnemy(Transform* parent);
