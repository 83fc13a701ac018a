#pragma once
// The city's static world: ground, a grid of roads, blocks of buildings whose walls can be climbed,
// the harbour water, and the spawn points of the enemy slots. Used by "Brakvold"; the two arenas
// get a smaller ground with walls around it.
#include <vector>

#include "platform/engine/game_object.h"

struct SpawnPointSets {
  std::vector<Ref<Transform>> openWorld;  // the slots of every mode but story mode
  std::vector<Ref<Transform>> storyMode;
};

void AddCity(Scene& scene);
void AddArena(Scene& scene, float halfSize);
SpawnPointSets AddSpawnPoints(Scene& scene, int slots, float innerRadius, float outerRadius);
