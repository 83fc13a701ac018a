#pragma once
// The city's static world: ground, a grid of roads, blocks of buildings whose walls can be climbed,
// the harbour water, and the spawn points of the enemy slots. Used by "Brakvold"; the boss arena
// and the hide-and-seek grounds get a smaller ground with walls around it.
#include <string>
#include <vector>

#include "platform/engine/game_object.h"

struct SpawnPointSets {
  std::vector<Ref<Transform>> openWorld;  // the slots of every mode but story mode
  std::vector<Ref<Transform>> storyMode;
};

// A static box: a collider and its look, centred at the given point.
GameObject* Block(Scene& scene, const std::string& name, Transform* parent, Vector3 centre, Vector3 size, glm::vec4 colour,
                  const char* tag = "Untagged");
void AddCity(Scene& scene);
void AddArena(Scene& scene, float halfSize);
SpawnPointSets AddSpawnPoints(Scene& scene, int slots, float innerRadius, float outerRadius);
