#pragma once
// The melee enemy as a template: tagged "Enemy", a kinematic body moved by its navigation agent,
// the fire shown on death, the free-mode model and the normal model's parts, and the clean-up of
// its body on its model. A kind sets what differs between enemies (the city's foot soldier and the
// arena's bosses): name, colour, size, health and how hard and how often it strikes.
#include "platform/engine/game_object.h"
#include "platform/engine/math.h"

struct EnemyKind {
  const char* name;
  glm::vec4 colour;      // of the body
  float size;            // 1 is a person's height; body, reach and agent grow with it
  float health;
  float damage;          // per strike, before the player's damage rule
  float attackInterval;  // seconds between strikes
  float speed;           // metres per second
};

// The enemy of the spawn slots.
GameObject* BuildEnemy(Transform* parent);
// An enemy of the given kind whose death counts, pays and frees its slot.
GameObject* BuildEnemyOfKind(Transform* parent, const EnemyKind& kind);
// An enemy that roams the far streets: it is removed at once when it leaves every camera's view.
GameObject* BuildRoamingEnemy(Transform* parent);
