#pragma once
// What the bot looks for in the active scene every frame (the enemies, the loading screens), found
// by one walk over the scene's objects and kept until an object joins or leaves it, so that a
// frame of play does not walk a city's worth of objects with a type test on each.
#include <cstdint>
#include <vector>

#include "platform/engine/ref.h"

class EnemyAI;
class LoadingScript;
class Scene;

class BotLookups {
 public:
  // Both in the scene's object order; the entries may since have died, been hidden or be dying.
  const std::vector<Ref<EnemyAI>>& Enemies(const Scene& scene);
  const std::vector<Ref<LoadingScript>>& Loaders(const Scene& scene);

 private:
  void Refresh(const Scene& scene);

  const Scene* scene_ = nullptr;
  std::uint64_t version_ = 0;  // the scene's objects version at the last walk
  std::vector<Ref<EnemyAI>> enemies_;
  std::vector<Ref<LoadingScript>> loaders_;
};
