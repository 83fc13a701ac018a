#pragma once
// One set of places where a respawned enemy may be put.
#include <vector>

#include "platform/engine/ref.h"

class Transform;

struct EnemySpawnPoints {
  std::vector<Ref<Transform>> SpawnPoints;
};
