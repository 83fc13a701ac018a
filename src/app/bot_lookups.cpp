/*
 * Both getters call Refresh first, which rebuilds the two lists in one walk when the scene's
 * address or its version differs from the last walk's, and otherwise returns at once.
 */
#include "app/bot_lookups.h"

#include "enemies/enemy_ai.h"
#include "frontend/loading_script.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"

const std::vector<Ref<EnemyAI>>& BotLookups::Enemies(const Scene& scene) {
  Refresh(scene);
  return enemies_;
}

const std::vector<Ref<LoadingScript>>& BotLookups::Loaders(const Scene& scene) {
  Refresh(scene);
  return loaders_;
}

void BotLookups::Refresh(const Scene& scene) {
  if (&scene == scene_ && scene.objectsVersion() == version_) return;
  scene_ = &scene;
  version_ = scene.objectsVersion();
  enemies_.clear();
  loaders_.clear();
  for (const auto& object : scene.objects()) {
    // The tag is compared first, so objects without it skip the EnemyAI lookup; the loader test
    // below applies to every object.
    if (object->tag == "Enemy") {
      if (auto* ai = object->GetComponent<EnemyAI>()) enemies_.emplace_back(ai);
    }
    if (auto* loader = object->GetComponent<LoadingScript>()) loaders_.emplace_back(loader);
  }
}
