/*
 * Walks the active scene and then the persistent one, handing live objects with a given tag to a
 * visitor that either gathers them all or stops at the first.
 */
#include "platform/kit/tagged_objects.h"

#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"

namespace {
// A visitor returning false ends the whole search, the second scene included, because the return
// leaves the function.
template <class Visit>
void ForEachTagged(std::string_view tag, Visit visit) {
  for (Scene* scene : {SceneManager::GetActiveScene(), SceneManager::persistentScene()}) {
    if (scene == nullptr) continue;
    for (const auto& object : scene->objects()) {
      if (object->tag == tag && !object->destroying() && object->activeInHierarchy() && !visit(object.get())) return;
    }
  }
}
}  // namespace

void CollectTagged(std::string_view tag, std::vector<GameObject*>& out) {
  ForEachTagged(tag, [&out](GameObject* object) {
    out.push_back(object);
    return true;
  });
}

GameObject* FindTagged(std::string_view tag) {
  GameObject* found = nullptr;
  ForEachTagged(tag, [&found](GameObject* object) {
    found = object;
    return false;
  });
  return found;
}
